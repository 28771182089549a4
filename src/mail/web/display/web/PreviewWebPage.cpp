/*
 * Shows one local page at a time and puts two gates in front of it: acceptNavigationRequest
 * decides where frames may go, and the interceptor decides which requests may leave. Both follow
 * the policy given to showPage, which has to be in place before load starts. Clicked links end in
 * linkClicked, and those that ask for a new window take a detour through a short-lived page.
 */
#include "display/web/PreviewWebPage.h"

#include "display/web/PreviewProfile.h"

#include <QWebEngineSettings>

namespace quill {

namespace {

// The page a link with a target asks for: it reports the link's address and goes nowhere.
class LinkCatcherPage : public QWebEnginePage {
public:
    // The owner is also the QObject parent, so this page cannot outlive the object owner_ points
    // to.
    explicit LinkCatcherPage(PreviewWebPage* owner)
        : QWebEnginePage(PreviewProfile(), owner), owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
        // deleteLater waits for the event loop, so another navigation could still arrive;
        // reported_ keeps the link from being reported twice.
        if (type == NavigationTypeLinkClicked && !reported_) {
            reported_ = true;
            emit owner_->linkClicked(url);
        }
        deleteLater();
        return false;
    }

private:
    PreviewWebPage* owner_;
    bool reported_ = false;
};

} // namespace

void PreviewRequestInterceptor::setPolicy(const RemoteContentPolicy& policy) {
    policy_ = policy;
    requests_.clear();
}

void PreviewRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const bool allowed = policy_.allows(info.requestUrl(), info.firstPartyUrl());
    requests_.push_back({info.requestUrl(), allowed});
    info.block(!allowed);
}

PreviewWebPage::PreviewWebPage(QObject* parent)
    : QWebEnginePage(PreviewProfile(), parent), interceptor_(this) {
    // Set on the page and not on the shared profile, so each page applies its own policy.
    setUrlRequestInterceptor(&interceptor_);
}

void PreviewWebPage::showPage(const QString& pagePath, const RemoteContentPolicy& policy) {
    policy_ = policy;
    // Set before load, because acceptNavigationRequest lets the main frame go only to an address
    // equal to shown_.
    shown_ = QUrl::fromLocalFile(pagePath);
    interceptor_.setPolicy(policy);
    // A page from disk may reach remote addresses at all only for a trusted sender.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, policy.senderTrusted());
    load(shown_);
}

void PreviewWebPage::clear() {
    policy_ = {};
    shown_ = QUrl(QStringLiteral("about:blank"));
    interceptor_.setPolicy(policy_);
    // The page's setting outlasts a load, so what an earlier showPage turned on has to be turned
    // off here.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    load(shown_);
}

bool PreviewWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type == NavigationTypeLinkClicked) {
        emit linkClicked(url);
        return false;
    }
    // Refused by type, before the address is looked at: a reload of shown_ itself would otherwise
    // pass the comparison below.
    if (type == NavigationTypeRedirect || type == NavigationTypeFormSubmitted ||
        type == NavigationTypeBackForward || type == NavigationTypeReload)
        return false;
    return isMainFrame ? url == shown_ : policy_.allows(url, shown_);
}

QWebEnginePage* PreviewWebPage::createWindow(WebWindowType) {
    return new LinkCatcherPage(this);
}

} // namespace quill
