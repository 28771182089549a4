/*
 * Answers from the address alone, with no file or network access, what a shown page may load and
 * where a clicked link goes.
 */
#include "display/RemoteContentPolicy.h"

#include <QDir>

namespace quill {

RemoteContentPolicy::RemoteContentPolicy(QString messageFolder, bool senderTrusted)
    : messageFolder_(messageFolder.isEmpty() ? QString() : QDir::cleanPath(messageFolder)),
      senderTrusted_(senderTrusted) {}

bool RemoteContentPolicy::allows(const QUrl& url, const QUrl& document) const {
    const QString scheme = url.scheme().toLower();
    if (scheme == u"data")
        return true;
    if (scheme == u"http" || scheme == u"https")
        return senderTrusted_ && insideFolder(document);
    // All other schemes end here too; insideFolder refuses whatever is not "file".
    return insideFolder(url);
}

bool RemoteContentPolicy::insideFolder(const QUrl& url) const {
    if (url.scheme().toLower() != u"file" || messageFolder_.isEmpty() || !url.host().isEmpty())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    // The added slash keeps out siblings: with the folder "/t/m1", "/t/m10/a" fails, as does the
    // folder itself. Cleaning first resolves ".." parts.
    return path.startsWith(messageFolder_ + u'/') && path.size() > messageFolder_.size() + 1;
}

LinkTarget LinkTargetOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return LinkTarget::Browser;
    if (scheme == u"mailto")
        return LinkTarget::Compose;
    return LinkTarget::Nowhere;
}

} // namespace quill
