#pragma once

#include <QString>
#include <QUrl>

namespace quill {

// What a shown message's page may load, asked of every request the web engine makes for it:
// files inside the message's own folder and data: URLs always; http and https only when the
// sender is trusted; nothing else (no ftp, no file elsewhere, no other scheme).
class RemoteContentPolicy {
public:
    RemoteContentPolicy() = default;
    RemoteContentPolicy(QString messageFolder, bool senderTrusted);

    bool allows(const QUrl& url) const;
    bool senderTrusted() const { return senderTrusted_; }

private:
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
