#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

class ContactStore;

// One saved attachment of a rendered message, in message order.
struct RenderedAttachment {
    QString fileName; // as saved (cleaned and made unique)
    QString contentType;
    QString path;
    bool saved = false;
};

// What rendering one message produced.
struct RenderedMessage {
    bool loaded = false;      // the message file was read; otherwise the view shows an empty page
    bool pageWritten = false; // the page file is in place; otherwise the view is cleared as well
    QString folder;           // the message's private folder in Temp, the only place its page may load from
    QString pagePath;
    std::vector<RenderedAttachment> attachments;
    QStringList inlineFiles;
    QString senderAddress;
    bool senderTrusted = false; // remote content was left in the page
};

// Renders a stored message for the preview: loads the file, saves its attachments and inline parts
// into the message's own folder (MessageFolderFor), builds a UTF-8 HTML page in which inline
// references point to the saved parts, picture attachments follow the body and, unless the sender
// is trusted, remote references are cut, and writes it there. Adds the sender to the address book
// when no contact has that address. Nothing is kept between two calls.
RenderedMessage RenderMessage(const QString& filePath, const QString& dataRoot, ContactStore& contacts);

} // namespace quill
