#pragma once

#include "display/RemoteContentPolicy.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <vector>

namespace quill {

// One request the engine made for a shown page, and whether the policy let it through.
struct PreviewRequest {
    QUrl url;
    bool allowed = false;
};

// Asks the message's RemoteContentPolicy about every request of its page and refuses the rest
// before anything leaves the machine.
class PreviewRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // The policy of the message shown next; forgets the requests seen so far.
    void setPolicy(const RemoteContentPolicy& policy);
    const std::vector<PreviewRequest>& requests() const { return requests_; }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    RemoteContentPolicy policy_;
    std::vector<PreviewRequest> requests_; // since the last setPolicy
};

// The web page a message is shown in, in the preview profile. It goes only where it is sent
// (showPage); the page itself never navigates: refreshes, redirects and forms are refused, and a
// clicked link, in this page or one it asks to open, is reported by linkClicked instead.
class PreviewWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PreviewWebPage(QObject* parent = nullptr);

    // Shows a page file under its message's policy (remote loads follow the sender's trust).
    void showPage(const QString& pagePath, const RemoteContentPolicy& policy);
    // Shows an empty page.
    void clear();
    const std::vector<PreviewRequest>& requests() const { return interceptor_.requests(); }

signals:
    void linkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    PreviewRequestInterceptor interceptor_;
    RemoteContentPolicy policy_;
    QUrl shown_;
};

} // namespace quill
