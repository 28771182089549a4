#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// One attachment of the message being shown, for the picture paragraphs below its body.
struct ATTACHMENT_MIME_INFO {
    QString fileName;
    QString contentType; // lower-case
    QString contentId;
};

// The steps that turn a message body into the preview page, each on the page text alone.

// Whether the name ends in .jpg, .gif, .png, .bmp, .jpeg, .tif or .psd (any letter case).
bool IsImageFileName(const QString& fileName);
// A full-width picture paragraph for every attachment whose type contains "image" or whose name
// is a picture's; urls[i] is the address of attachment i's saved file.
QString PictureParagraphs(const std::vector<ATTACHMENT_MIME_INFO>& attachments, const QStringList& urls);

// An HTML body: `extra` goes before "</body" (any letter case) or at the end; links get
// target="newwin"; "<bgsound ...>" elements are removed.
QString HtmlBodyPage(const QString& body, const QString& extra);
// A plain body: escaped for HTML, each line feed a "<br>", in a page of its own with `extra`.
QString PlainTextPage(const QString& text, const QString& extra);

// Cuts remote content from the page of an untrusted sender: quoted links to the linked hosts lose
// them ("\"" + host becomes "\"#"), and every url(...), src="...", src='...', background="..." and
// background='...' reference goes unless it holds "cid:" or one of `localMarkers` (any letter case).
QString CutRemoteContent(const QString& page, const QStringList& hosts, const QStringList& localMarkers);
// Points every whole "cid:" + contentId reference (the scheme in any letter case) at `url`.
QString LinkInlinePart(const QString& page, const QString& contentId, const QString& url);
// Inserts a UTF-8 Content-Type declaration after the head tag when the page has no "http-equiv".
QString DeclareCharset(const QString& page);

// The address of a saved file as it goes into the page: a file URL in which every character that
// is not a letter, a digit, "-", ".", "_", "~" or "/" is percent-encoded.
QString PageFileUrl(const QString& path);

} // namespace quill
