#pragma once

#include <QString>
#include <QUrl>

namespace quill {

// What a shown message's page may load, asked of every request the web engine makes for it:
// files inside the message's own folder and data: URLs always; http and https only when the
// sender is trusted and the request is made for a page of this message's folder (so a page still
// on screen from the message before never borrows this one's trust); nothing else (no ftp, no file
// elsewhere, no other scheme).
class RemoteContentPolicy {
public:
    RemoteContentPolicy() = default;
    RemoteContentPolicy(QString messageFolder, bool senderTrusted);

    // `document` is the address of the page the request is made for (the engine's first party).
    bool allows(const QUrl& url, const QUrl& document) const;
    bool senderTrusted() const { return senderTrusted_; }

private:
    bool insideFolder(const QUrl& url) const;

    QString messageFolder_; // cleaned, without a trailing separator; empty allows no file
    bool senderTrusted_ = false;
};

// Where a link the user clicked in a shown message goes.
enum class LinkTarget {
    Browser, // http and https: the desktop's web browser
    Compose, // mailto: a new message
    Nowhere, // everything else
};
LinkTarget LinkTargetOf(const QUrl& url);

} // namespace quill
