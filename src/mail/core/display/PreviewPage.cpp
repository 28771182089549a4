/*
 * Builds the text of the preview page by plain string searches, with no HTML parser and no state
 * between calls. HtmlBodyPage or PlainTextPage makes the page, and PictureParagraphs supplies the
 * `extra` that either one takes. CutRemoteContent, LinkInlinePart and DeclareCharset each take a
 * page and return a changed copy. Their order matters: once LinkInlinePart has replaced a "cid:"
 * reference, CutRemoteContent keeps it only if the new address holds one of `localMarkers`.
 * Addresses go in unescaped, so they must already be encoded as PageFileUrl does.
 */
#include "display/PreviewPage.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace quill {

bool IsImageFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QStringList kExtensions = {
        QStringLiteral(".jpg"),  QStringLiteral(".gif"), QStringLiteral(".png"), QStringLiteral(".bmp"),
        QStringLiteral(".jpeg"), QStringLiteral(".tif"), QStringLiteral(".psd")};
    // The suffix starts at the last dot and includes it, so "a.JPG" gives ".jpg" and matches,
    // while "a.jpg.zip" gives ".zip" and does not.
    return kExtensions.contains(fileName.mid(dot).toLower());
}

QString PictureParagraphs(const std::vector<ATTACHMENT_MIME_INFO>& attachments, const QStringList& urls) {
    QString extra;
    // Both lists are matched by index; the shorter one ends the loop, so an attachment without an
    // address gets no paragraph.
    for (size_t i = 0; i < attachments.size() && qsizetype(i) < urls.size(); ++i) {
        const ATTACHMENT_MIME_INFO& a = attachments[i];
        if (a.contentType.toLower().contains(QStringLiteral("image")) || IsImageFileName(a.fileName))
            extra += QStringLiteral("<p><img width=\"100%\" src=\"") + urls[qsizetype(i)] +
                     QStringLiteral("\"></p>");
    }
    return extra;
}

QString HtmlBodyPage(const QString& body, const QString& extra) {
    QString page = body;
    const qsizetype end = page.indexOf(QStringLiteral("</body"), 0, Qt::CaseInsensitive);
    if (end >= 0)
        page.insert(end, extra);
    else
        page += extra;
    // Links open outside the preview.
    page.replace(QStringLiteral("<a "), QStringLiteral("<a target=\"newwin\" "));
    page.replace(QStringLiteral("<A "), QStringLiteral("<a target=\"newwin\" "));
    // Background sounds: each "<bgsound ...>" text, wherever it occurs. One without a ">" after
    // it is left as it is (the engine plays no sounds).
    for (qsizetype at = page.indexOf(QStringLiteral("<bgsound")); at >= 0;
         at = page.indexOf(QStringLiteral("<bgsound"))) {
        const qsizetype close = page.indexOf(u'>', at);
        if (close < 0)
            break;
        // Removes every copy of this exact text at once. The page gets shorter on each pass, so
        // the loop ends.
        page.remove(page.mid(at, close - at + 1));
    }
    return page;
}

QString PlainTextPage(const QString& text, const QString& extra) {
    // Escaping comes first, or the line-break tags would be escaped too and show as text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral(
               "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
               "<body style=\"font-family: Trebuchet MS, sans-serif;font-size:10pt\">") +
           escaped + extra + QStringLiteral("</body></html>");
}

QString CutRemoteContent(const QString& page, const QStringList& hosts, const QStringList& localMarkers) {
    QString text = page;
    for (const QString& host : hosts)
        if (!host.isEmpty())
            text.replace(u'"' + host, QStringLiteral("\"#"));

    static const std::pair<QString, QString> kMarkers[] = {
        {QStringLiteral("url("), QStringLiteral(")")},
        {QStringLiteral("src=\""), QStringLiteral("\"")},
        {QStringLiteral("src='"), QStringLiteral("'")},
        {QStringLiteral("background=\""), QStringLiteral("\"")},
        {QStringLiteral("background='"), QStringLiteral("'")},
    };
    for (const auto& [begin, end] : kMarkers) {
        // Kept text is copied piece by piece, so a page with many references stays linear.
        QString kept;
        kept.reserve(text.size());
        qsizetype copied = 0;
        qsizetype from = 0;
        while (true) {
            const qsizetype i = text.indexOf(begin, from);
            if (i < 0)
                break;
            const qsizetype j = text.indexOf(end, i + begin.size());
            if (j < 0)
                break;
            const QStringView segment = QStringView(text).mid(i, j - i + 1);
            bool local = segment.contains(QStringLiteral("cid:"), Qt::CaseInsensitive);
            for (const QString& marker : localMarkers)
                local = local || segment.contains(marker, Qt::CaseInsensitive);
            if (local) {
                // Nothing is copied yet: `copied` stays behind, so this reference goes out with
                // the next piece kept. The search resumes one character on, inside the reference.
                from = i + 1;
                continue;
            }
            // Marker, value and closing delimiter go together: in `a src="x" b`, i is 2 and j is
            // 8, so "a " is kept and copying goes on from 9.
            kept += QStringView(text).mid(copied, i - copied);
            copied = j + 1;
            from = j + 1;
        }
        kept += QStringView(text).mid(copied);
        text = std::move(kept);
    }
    return text;
}

// The content ID is matched literally, in its own letter case and only as a whole: "cid:p1" is not
// found inside "cid:p10".
QString LinkInlinePart(const QString& page, const QString& contentId, const QString& url) {
    if (contentId.isEmpty())
        return page;
    // A whole reference ends where an attribute, a CSS url() or the text around it ends.
    const QRegularExpression reference(QStringLiteral("(?i:cid:)") + QRegularExpression::escape(contentId) +
                                       QStringLiteral("(?=[\"'\\s)>]|$)"));
    QString linked;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : reference.globalMatch(page)) {
        linked += QStringView(page).mid(copied, match.capturedStart() - copied);
        linked += url;
        copied = match.capturedEnd();
    }
    // A match cannot end at position 0, so 0 means that none was found.
    if (copied == 0)
        return page;
    linked += QStringView(page).mid(copied);
    return linked;
}

QString DeclareCharset(const QString& page) {
    if (page.contains(QStringLiteral("http-equiv")))
        return page;
    qsizetype head = page.indexOf(QStringLiteral("<head"));
    if (head < 0)
        head = page.indexOf(QStringLiteral("<HEAD"));
    const qsizetype close = head < 0 ? -1 : page.indexOf(u'>', head);
    if (close < 0)
        return page;
    QString declared = page;
    declared.insert(close + 1,
                    QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"));
    return declared;
}

QString PageFileUrl(const QString& path) {
    // Everything but letters, digits, "-._~" and "/" percent-encoded: nothing left that could end
    // an attribute, a CSS url() or an entity, whatever the file is called.
    return QStringLiteral("file://") +
           QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(path), "/"));
}

} // namespace quill
