/*
 * Builds the starting content of a compose window from a stored message, for a reply, a forward or
 * a draft that is opened again. BuildReply loads the .eml file, saves its attachments and pictures
 * into the window's temporary folder, and points the HTML body at the saved pictures. Except for a
 * draft, it then puts the signature and a block with the old message's header data before the
 * body. The recipients follow from the kind, and CutRemoteContent runs last, over the finished
 * text, when the contacts do not list the sender as trusted.
 */
#include "compose/ReplyBuilder.h"

#include "app/DateFormat.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "compose/ComposeRules.h"
#include "compose/TextConversion.h"
#include "compose/TextFiles.h"
#include "contacts/ContactStore.h"
#include "display/PartFileNames.h"
#include "display/PreviewPage.h"
#include "display/PrivateFiles.h"
#include "mailkit/AddressParsing.h"
#include "mailkit/MailMessage.h"

#include <QFileInfo>

namespace quill {

namespace {

using mailkit::MailAddress;
using mailkit::MailMessage;

QString subjectFor(ReplyKind kind, const QString& subject) {
    if (kind == ReplyKind::Draft)
        return subject;
    // A prefix already there is not repeated, but only the exact spelling counts: a reply to "Re:
    // Plan" keeps its subject, while one to "Fw: Plan" becomes "Re: Fw: Plan".
    if (kind == ReplyKind::Forward)
        return subject.startsWith(QLatin1String("Fw:")) ? subject : QLatin1String("Fw: ") + subject;
    return subject.startsWith(QLatin1String("Re:")) ? subject : QLatin1String("Re: ") + subject;
}

QString signatureText(const std::vector<SIGNATURE_INO>& signatures, int32_t index, bool* isHtml) {
    *isHtml = false;
    // An index outside the list, such as -1, means no signature and gives an empty text.
    if (index < 0 || size_t(index) >= signatures.size())
        return {};
    const SIGNATURE_INO& signature = signatures[size_t(index)];
    if (signature.useFile == 0)
        return signature.signatureText;
    *isHtml = signature.signatureFile.toLower().endsWith(QLatin1String(".html"));
    // The file is read anew on each call. Its name alone decides whether it is HTML; a signature
    // typed into the settings counts as plain text.
    return ReadTextFile(signature.signatureFile);
}

QString htmlHeaderBlock(const MailMessage& message, const MAIL_INFO& mail, const QString& subject,
                        const QString& date) {
    QString toLine;
    // The address is escaped before the "&nbsp;" is added, so that the entity itself is not
    // escaped. Values taken from the mail are escaped throughout this block because they are
    // placed into HTML.
    for (const MailAddress& to : message.To())
        toLine += to.address.toHtmlEscaped() + QLatin1String("&nbsp;");
    return QLatin1String(
               "<div><br><br><hr><table style=\"font-family: Tahoma; font-size: 10pt;\" width=\"100%\" "
               "cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#EEEEEE\">") +
           QLatin1String("<tr><td><b>") + LoadText(text::kFromLabel).toHtmlEscaped() +
           QLatin1String("</b><a href=\"mailto:") + message.FromAddress().toHtmlEscaped() +
           QLatin1String("\">") + mail.from.toHtmlEscaped() + QLatin1String("</a></td></tr><tr><td><b>") +
           LoadText(text::kSentLabel).toHtmlEscaped() + QLatin1String("</b>") + date.toHtmlEscaped() +
           QLatin1String("</td></tr><tr><td><b>") + LoadText(text::kToLabel).toHtmlEscaped() +
           QLatin1String("</b>") + toLine + QLatin1String("</td></tr><tr><td><b>") +
           LoadText(text::kSubjectLabel).toHtmlEscaped() + QLatin1String("</b>") + subject.toHtmlEscaped() +
           QLatin1String("</td></tr></table></div><br>");
}

// The plain-text counterpart of htmlHeaderBlock. Nothing is escaped, and both names come from the
// index row instead of the parsed message.
QString textHeaderBlock(const MAIL_INFO& mail, const QString& subject, const QString& date) {
    return LoadText(text::kOriginalMessageLine) + LoadText(text::kFromLabel) + mail.from + u'\n' +
           LoadText(text::kSentLabel) + date + u'\n' + LoadText(text::kToLabel) + mail.to + u'\n' +
           LoadText(text::kSubjectLabel) + subject + QLatin1String("\n\n");
}

// Writes the message's attachments into the folder under unique safe names.
std::vector<ATTACHMENT_INFO> saveAttachments(const MailMessage& message, const QString& folder,
                                             PartFileNames& names) {
    std::vector<ATTACHMENT_INFO> attachments;
    for (int i = 0; i < message.NumAttachments(); ++i) {
        const QString name = names.claim(message.GetAttachmentFilename(i));
        const QString path = folder + u'/' + name;
        WritePrivateFile(path, message.GetAttachmentData(i));
        attachments.push_back({name, path});
    }
    return attachments;
}

// The pictures of an HTML body go into the folder, and the body refers to them there, so that
// they travel with the new message.
QString withSavedPictures(const MailMessage& message, QString body, const QString& folder,
                          PartFileNames& names) {
    for (int i = 0; i < message.NumRelatedItems(); ++i) {
        const QString path = folder + u'/' + names.claim(message.GetRelatedFilename(i));
        // The body is pointed at the file only after it has been written; if that fails, the
        // reference stays as it was in the message.
        if (WritePrivateFile(path, message.GetRelatedData(i)))
            body = LinkInlinePart(body, message.GetRelatedContentID(i), PageFileUrl(path));
    }
    return body;
}

} // namespace

ReplyDraft BuildReply(ReplyKind kind, const MAIL_INFO& mail, const std::vector<SIGNATURE_INO>& signatures,
                      int32_t selectedSignatureIndex, const ContactStore& contacts,
                      const QString& temporaryFolder) {
    ReplyDraft draft;
    draft.subject = subjectFor(kind, mail.subject);
    MailMessage message;
    // If the file cannot be loaded, the caller gets a draft with just the subject filled in;
    // `loaded` is set only past this point.
    if (!message.LoadEml(mail.filePath))
        return draft;
    draft.loaded = true;
    draft.html = message.HasHtmlBody();
    // Files go into the window's own folder only; without one, none are written.
    const bool haveFolder = !temporaryFolder.isEmpty() && QFileInfo(temporaryFolder).isDir();
    // One set of names serves attachments and pictures, since both go into the same folder: a
    // picture called like an attachment must not overwrite it.
    PartFileNames names;
    // A reply does not take the old attachments along. Pictures are saved for each kind, as the
    // quoted body still shows them.
    if (haveFolder && (kind == ReplyKind::Forward || kind == ReplyKind::Draft))
        draft.attachments = saveAttachments(message, temporaryFolder, names);
    QString body = message.Body();
    if (haveFolder && draft.html)
        body = withSavedPictures(message, body, temporaryFolder, names);

    QString text = body;
    // A draft keeps its body as stored; adding the signature and header block again would double
    // them with each opening.
    if (kind != ReplyKind::Draft) {
        bool signatureIsHtml = false;
        QString signature = signatureText(signatures, selectedSignatureIndex, &signatureIsHtml);
        // A plain signature has to become HTML before it joins an HTML body, or its line breaks
        // would be lost. With no signature the DIV is still added, holding just the "&nbsp;".
        if (draft.html && !signatureIsHtml)
            signature = QLatin1String("<DIV style=\"font-family: Trebuchet MS;font-size:10pt\">&nbsp;") +
                        PlainTextToHtmlLines(signature) + QLatin1String("</DIV>");
        signature += QLatin1String("\n\n");
        const QString date = FormatLocalTime(LoadText(text::kQuoteDateFormat), mail.date);
        text = signature +
               (draft.html ? htmlHeaderBlock(message, mail, draft.subject, date)
                           : textHeaderBlock(mail, draft.subject, date)) +
               body;
    }

    switch (kind) {
    case ReplyKind::Draft: {
        // Rebuilt from the parsed lists: a decoded name with a comma stays one recipient.
        const auto entries = [](const QList<MailAddress>& list) {
            QStringList out;
            for (const MailAddress& address : list)
                out << RecipientEntry(address.name, address.address);
            return out.join(QLatin1String(", "));
        };
        draft.to = entries(message.To());
        draft.cc = entries(message.Cc());
        // Bcc is read from the raw header field and parsed here, while To and Cc come from the
        // message as lists. OutgoingHeaderBlock keeps that field in the files it makes.
        draft.bcc = entries(mailkit::ParseRecipients(message.GetHeaderField(QStringLiteral("Bcc"))));
        break;
    }
    case ReplyKind::Reply:
    case ReplyKind::ReplyAll: {
        QStringList to;
        for (const MailAddress& replyTo : message.ReplyTo())
            to << replyTo.address;
        // The sender's address is the fallback for a message that gives no Reply-To address.
        if (to.isEmpty())
            to << message.FromAddress();
        // To takes bare addresses, with the old To recipients after the reply address. Cc entries
        // keep their names and so go through RecipientEntry, as in a draft.
        if (kind == ReplyKind::ReplyAll) {
            for (const MailAddress& recipient : message.To())
                to << recipient.address;
            QStringList cc;
            for (const MailAddress& recipient : message.Cc())
                cc << RecipientEntry(recipient.name, recipient.address);
            draft.cc = cc.join(u',');
        }
        draft.to = to.join(u',');
        break;
    }
    // The user chooses the recipients of a forwarded message, so the fields stay empty.
    case ReplyKind::Forward:
        break;
    }

    // Must come after withSavedPictures: the body's picture links then point into the temporary
    // folder, whose URL is passed along. Drafts go through this too, judged by their own From
    // address.
    if (!contacts.IsTrustedSender(message.FromAddress()))
        text = CutRemoteContent(text, message.LinkedHosts(),
                                haveFolder ? QStringList{PageFileUrl(temporaryFolder)} : QStringList{});
    draft.body = text;
    return draft;
}

} // namespace quill
