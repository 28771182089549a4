/*
 * Rewrites the local picture references of an HTML body into "cid:" references and lists the files
 * that must travel with the message. EmbedReferencedImages searches the text for body backgrounds
 * and then for image sources, turns each value into a local path, and asks EmbeddableFiles::allows
 * before accepting it. An accepted file gets a fresh content ID, which goes both into the HTML and
 * into the related list, so the two always match.
 */
#include "compose/ImageEmbedding.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace quill {

namespace {

// The local file an attribute value names, or empty for a URL or a relative path.
QString localFileOf(const QString& reference) {
    if (reference.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(reference).toLocalFile();
    // Web addresses are not absolute paths, so they come back empty and the caller leaves them
    // alone.
    return QDir::isAbsolutePath(reference) ? reference : QString();
}

QString decodedReference(QString value) {
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return value;
}

QString newContentId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String("@quillmere");
}

} // namespace

bool EmbeddableFiles::allows(const QString& path) const {
    // Compares real locations: links and ".." are resolved first, so a path that only looks as if
    // it lies inside an allowed folder does not pass. The result is empty when the file does not
    // exist.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return false;
    for (const QString& file : files)
        if (QFileInfo(file).canonicalFilePath() == real)
            return true;
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added slash keeps the match to whole folder names: root "/a/b" does not admit
        // "/a/bc/x.png".
        if (!root.isEmpty() && real.startsWith(root + u'/'))
            return true;
    }
    return false;
}

EmbeddedBody EmbedReferencedImages(const QString& html, const EmbeddableFiles& allowed) {
    EmbeddedBody result{html, {}};
    QString& text = result.html;
    struct Attribute {
        QLatin1String tag;
        QLatin1String name;
    };
    for (const Attribute& attribute : {Attribute{QLatin1String("<body"), QLatin1String("background=\"")},
                                       Attribute{QLatin1String("<img"), QLatin1String("src=\"")}}) {
        qsizetype pos = 0;
        while (true) {
            // Searched without regard to case in the text itself: a lower-cased copy can differ in
            // length ("İ").
            pos = text.indexOf(attribute.tag, pos, Qt::CaseInsensitive);
            if (pos < 0)
                break;
            pos = text.indexOf(attribute.name, pos, Qt::CaseInsensitive);
            if (pos < 0)
                break;
            pos += attribute.name.size();
            const qsizetype end = text.indexOf(u'"', pos);
            // No closing quotation mark: nothing after it is a value of this tag.
            if (end < 0)
                break;
            const QString value = text.mid(pos, end - pos);
            // The decoded form serves only to find the file; the raw `value` is kept because the
            // replacement below must match the text as written.
            const QString file = localFileOf(decodedReference(value));
            if (value.isEmpty() || value.contains(QLatin1String("cid:"), Qt::CaseInsensitive) ||
                file.isEmpty() || !allowed.allows(file)) {
                // Moves past the closing quotation mark so the search goes on and does not find
                // the same value again.
                pos = end + 1;
                continue;
            }
            const QString id = newContentId();
            result.related.push_back({file, id});
            // Replaces every occurrence of the value, so a picture used several times under the
            // same spelling gets one ID and one related entry.
            text.replace(value, QLatin1String("cid:") + id);
            // The replacement may have shifted text anywhere, so the search starts over. It still
            // ends, because replaced values now hold "cid:" and are skipped.
            pos = 0;
        }
    }
    return result;
}

} // namespace quill
