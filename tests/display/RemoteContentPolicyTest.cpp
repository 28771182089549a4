/*
 * Checks two decisions about URLs as tables of cases: what a message page may load, given the
 * folder and trust its policy was built with and the page that asks, and where a clicked link
 * goes. Each load is put to an untrusted and a trusted policy for the same folder, so a row's two
 * flags differ exactly where trust matters.
 */
#include "display/RemoteContentPolicy.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(RemoteContentPolicy, PagesLoadTheirOwnFilesAndRemoteContentOnlyForTrustedSenders) {
    const RemoteContentPolicy untrusted("/data/Temp/message-1/", false);
    // This folder lacks the closing slash that the one above has, and both must give the same
    // answers for files. A bare prefix test on this spelling would let message-10 pass as part of
    // message-1.
    const RemoteContentPolicy trusted("/data/Temp/message-1", true);
    struct Case {
        const char* url;
        bool untrustedLoads;
        bool trustedLoads;
    };
    const Case cases[] = {
        {"file:///data/Temp/message-1/page.html", true, true},
        {"file:///data/Temp/message-1/Gr%C3%BC%C3%9Fe.png", true, true},
        {"file:///data/Temp/message-1/../message-2/a.png", false, false},
        {"file:///data/Temp/message-10/a.png", false, false},
        {"file:///data/Temp/message-1", false, false},
        {"file:///etc/passwd", false, false},
        {"file://server/data/Temp/message-1/a.png", false, false},
        {"data:image/png;base64,iVBORw0KGgo=", true, true},
        {"http://127.0.0.1:8080/p.png", false, true},
        {"HTTPS://cdn.example/p.png", false, true},
        {"ftp://ftp.example/p.png", false, false},
        {"cid:logo@example", false, false},
        {"qrc:/icons/app.svg", false, false},
        {"javascript:alert(1)", false, false},
        {"about:blank", false, false},
    };
    const QUrl page("file:///data/Temp/message-1/page.html");
    for (const Case& c : cases) {
        EXPECT_EQ(untrusted.allows(QUrl(c.url), page), c.untrustedLoads) << c.url;
        EXPECT_EQ(trusted.allows(QUrl(c.url), page), c.trustedLoads) << c.url;
    }
    // A policy built without a folder refuses even a page asking for itself.
    EXPECT_FALSE(RemoteContentPolicy().allows(page, page));
    // The page of the message shown before (another folder) gets none of this sender's trust.
    for (const char* before : {"file:///data/Temp/message-2/page.html", "http://127.0.0.1/", ""})
        EXPECT_FALSE(trusted.allows(QUrl("http://127.0.0.1:8080/p.png"), QUrl(before))) << before;
}

TEST(RemoteContentPolicy, ClickedLinksGoToTheBrowserTheComposerOrNowhere) {
    const std::pair<const char*, LinkTarget> cases[] = {
        {"https://example.com/a", LinkTarget::Browser},   {"HTTP://example.com", LinkTarget::Browser},
        {"mailto:anna@example.com", LinkTarget::Compose}, {"MAILTO:anna@example.com", LinkTarget::Compose},
        {"file:///etc/passwd", LinkTarget::Nowhere},      {"javascript:alert(1)", LinkTarget::Nowhere},
        {"ftp://example.com/x", LinkTarget::Nowhere},     {"http:relative", LinkTarget::Nowhere},
        {"smb://server/share", LinkTarget::Nowhere},
    };
    // The scheme alone does not decide: "http:relative" names no host and goes nowhere. Upper-case
    // schemes match because QUrl turns them to lower case.
    for (const auto& [url, target] : cases)
        EXPECT_EQ(LinkTargetOf(QUrl(url)), target) << url;
}
