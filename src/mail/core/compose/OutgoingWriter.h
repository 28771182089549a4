#pragma once

#include "compose/AttachmentInfo.h"
#include "compose/ImageEmbedding.h"
#include "mailkit/MailMessage.h"

#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <optional>
#include <vector>

namespace quill {

// Everything an outgoing message file holds.
struct OutgoingParts {
    mailkit::MailAddress from;
    std::optional<mailkit::MailAddress> replyTo;
    QList<mailkit::MailAddress> to;
    QList<mailkit::MailAddress> cc;
    QList<mailkit::MailAddress> bcc; // kept in the file ("BCc:"); never sent
    QString subject;
    QString body; // empty: the message has no body part
    bool html = true;
    std::vector<RelatedFile> related; // pictures of an HTML body
    std::vector<ATTACHMENT_INFO> attachments;
    bool highPriority = false;
    QDateTime date;
};

inline constexpr char kMimePreamble[] = "This is a multi-part message in MIME format";

// A boundary: a fresh UUID in its 36-character form.
QByteArray NewBoundary();

// The header block of the file, CR LF line ends, without the empty line that ends it.
QByteArray OutgoingHeaderBlock(const OutgoingParts& parts, const QByteArray& boundary);

// Writes the whole message: the header block, the preamble, the body part (with its pictures as
// a multipart/related part) and each attachment in Base64. False with `error` set when an
// attachment or picture cannot be read or the device cannot be written.
bool WriteOutgoingMessage(const OutgoingParts& parts, const QByteArray& header, const QByteArray& boundary,
                          QIODevice& out, QString* error);

} // namespace quill
