/*
 * Turns a stored message into an HTML page with its parts saved beside it. One name register
 * serves the page, the attachments and the inline parts, since all share one folder. The page text
 * is built up in steps: body with picture paragraphs, remote content cut, inline references
 * linked, and written last. Failed writes are recorded in the result and do not stop the
 * rendering.
 */
#include "display/MessageRenderer.h"

#include "app/DataRoot.h"
#include "contacts/ContactStore.h"
#include "display/PartFileNames.h"
#include "display/PreviewPage.h"
#include "display/PrivateFiles.h"
#include "mailkit/MailMessage.h"

namespace quill {

RenderedMessage RenderMessage(const QString& filePath, const QString& dataRoot, ContactStore& contacts) {
    RenderedMessage rendered;
    mailkit::MailMessage message;
    // "about:blank" clears the view; it is no file name.
    if (filePath == u"about:blank" || !message.LoadEml(filePath))
        return rendered;
    rendered.loaded = true;
    rendered.folder = MessageFolderFor(dataRoot, filePath);
    // Without its folder nothing is written, but the message is still read as far as it goes.
    const bool folderReady = PrepareMessageFolder(rendered.folder);
    const auto save = [folderReady](const QString& path, const QByteArray& bytes) {
        return folderReady && WritePrivateFile(path, bytes);
    };

    PartFileNames names;
    // The page claims its name first. With the subject "Plan" it is Plan.html, and an attachment
    // called plan.html is saved as "plan (2).html".
    const QString pageName =
        names.claim(PageFileName(message.GetDecodedHeaderField(QStringLiteral("Subject"))));

    std::vector<ATTACHMENT_MIME_INFO> infos;
    QStringList urls;
    for (int i = 0; i < message.NumAttachments(); ++i) {
        ATTACHMENT_MIME_INFO info{names.claim(message.GetAttachmentFilename(i)),
                                  message.GetAttachmentContentType(i).toLower(),
                                  message.GetAttachmentContentID(i)};
        const QString path = JoinPath(rendered.folder, info.fileName);
        const bool saved = save(path, message.GetAttachmentData(i));
        // Listed even when saving failed, with `saved` telling which, so positions match the
        // message's attachment numbers.
        rendered.attachments.push_back({info.fileName, info.contentType, path, saved});
        urls << PageFileUrl(path);
        // Moved only now, after its fields were copied above. infos and urls grow together, so
        // equal positions describe the same attachment.
        infos.push_back(std::move(info));
    }
    const QString extra = PictureParagraphs(infos, urls);
    QString page =
        message.HasHtmlBody() ? HtmlBodyPage(message.Body(), extra) : PlainTextPage(message.Body(), extra);

    rendered.senderAddress = message.FromAddress();
    // Trust is read before the sender is added to the contacts below, so it reflects the address
    // book as it was when the message was opened.
    rendered.senderTrusted = contacts.IsTrustedSender(rendered.senderAddress);
    // The picture paragraphs already in the page point into the message's folder, which is why
    // that folder's URL is passed along.
    if (!rendered.senderTrusted)
        page = CutRemoteContent(page, message.LinkedHosts(), {PageFileUrl(rendered.folder)});

    for (int i = 0; i < message.NumRelatedItems(); ++i) {
        const QString path = JoinPath(rendered.folder, names.claim(message.GetRelatedFilename(i)));
        // The reference is linked whether or not the file can be written; inlineFiles lists just
        // the parts that were.
        page = LinkInlinePart(page, message.GetRelatedContentID(i), PageFileUrl(path));
        if (save(path, message.GetRelatedData(i)))
            rendered.inlineFiles << path;
    }

    CONTACT_INFO sender;
    const QString name = message.FromName().trimmed();
    // A sender without a display name is filed under the address, so the contact's name is blank
    // only if both are.
    sender.fields[CONTACT_INFO::Name] = name.isEmpty() ? rendered.senderAddress : name;
    sender.fields[CONTACT_INFO::EMail] = rendered.senderAddress;
    contacts.AddSenderContact(sender);

    // The page is UTF-8, said by a byte-order mark that outranks any charset the body declares.
    rendered.pagePath = JoinPath(rendered.folder, pageName);
    rendered.pageWritten =
        WritePrivateFile(rendered.pagePath, "\xEF\xBB\xBF" + DeclareCharset(page).toUtf8());
    return rendered;
}

} // namespace quill
