#pragma once

#include "accounts/AccountInfo.h"
#include "compose/AttachmentInfo.h"
#include "compose/ImageEmbedding.h"

#include <QString>
#include <vector>

namespace quill {

// Where a composed message goes: the Outbox to be sent, or the drafts folder to be kept.
enum class StoreKind { Outbox, Draft };

// A message as the compose window holds it.
struct ComposedMessage {
    QString to; // recipients as typed
    QString cc;
    QString bcc;
    QString subject;
    QString body; // an HTML document or plain text
    bool htmlMode = true;
    std::vector<ATTACHMENT_INFO> attachments;
    bool highPriority = false;
    EmbeddableFiles embeddable; // the local files the body's pictures may come from
};

struct StoredMessage {
    bool stored = false;
    QString filePath;   // the new message file
    QString folderPath; // its folder
    QString error;      // why it was not stored, for the user
};

// The folder of the account a message of that kind goes to: its Outbox, or its drafts folder
// ("Draft" of an IMAP account, "Drafts" of a POP3 one).
QString ComposedMessageFolder(StoreKind kind, const ACCOUNT_INFO& account, const QString& dataRoot);

// Writes the message as an .eml file into the account's folder of that kind and adds its row (read,
// not flagged) to the folder's index. The file is complete before it appears under its name, its
// name (32 hexadecimal digits) is never one already there, and the row follows the file; when
// anything fails nothing is left behind.
StoredMessage StoreComposedMessage(StoreKind kind, const ComposedMessage& message,
                                   const ACCOUNT_INFO& account, const QString& dataRoot);

} // namespace quill
