#pragma once

#include "compose/AttachmentInfo.h"
#include "compose/SignatureInfo.h"
#include "store/MailInfo.h"

#include <QString>
#include <vector>

namespace quill {

class ContactStore;

enum class ReplyKind { Reply, ReplyAll, Forward, Draft };

// What a compose window starts with when it answers, forwards or reopens a stored message.
struct ReplyDraft {
    QString subject;
    bool loaded = false; // false: the message could not be read; only the subject is set
    QString to;
    QString cc;
    QString bcc;
    QString body; // HTML when `html`, else plain text
    bool html = false;
    std::vector<ATTACHMENT_INFO> attachments;
};

// Builds the reply, reply to all, forward or reopened draft of the message in `mail`: the subject
// with "Re: " or "Fw: ", the recipients, the signature, a header block quoting the message (every
// text in it escaped for HTML), its body with remote content cut unless the sender is trusted, and
// for a forward or a draft its attachments. Files the new message carries (attachments, the
// pictures of an HTML body) are written under safe, unique names into `temporaryFolder`, the
// compose window's own; the body refers to its pictures there.
ReplyDraft BuildReply(ReplyKind kind, const MAIL_INFO& mail, const std::vector<SIGNATURE_INO>& signatures,
                      int32_t selectedSignatureIndex, const ContactStore& contacts,
                      const QString& temporaryFolder);

} // namespace quill
