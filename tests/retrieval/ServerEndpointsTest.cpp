/*
 * Checks which servers may be sent a login without encryption, and that this decision reaches the
 * endpoints built for an account. The first test puts host names straight to the rule; the second
 * stores a host list and a CA file in the settings, reads them into one trust value and builds
 * POP3, IMAP and SMTP endpoints from it.
 */
#include "retrieval/ServerEndpoints.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace quill;

TEST(ServerEndpoints, APlainLoginGoesOnlyToLoopbackAndToTheHostsTheUserListed) {
    const QStringList listed = {"mail.lan", "192.168.1.5"};
    // Names match whole, after trimming and without regard to case: " mail.lan " passes, while
    // "mail.lan.evil.com" fails although it begins with a listed name.
    const struct {
        const char* host;
        bool allowed;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.2", true},
        {"::1", true},
        {"[::1]", true},
        {"localhost", true},
        {"LocalHost", true},
        {"bridge.localhost", true},
        {"mail.lan", true},
        {"MAIL.LAN", true},
        {" mail.lan ", true},
        {"192.168.1.5", true},
        {"192.168.1.6", false},
        {"mail.lan.evil.com", false},
        {"localhost.evil.com", false},
        {"imap.example.com", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainLoginAllowed(QString::fromLatin1(c.host), listed), c.allowed) << c.host;
    // The same name passed above, so only the list let it through.
    EXPECT_FALSE(PlainLoginAllowed("mail.lan", {}));
}

TEST(ServerEndpoints, TheSettingNamesTheHostsAndEveryEndpointCarriesIt) {
    QSettings settings("Quillmere", "Quillmere");
    // The space and the two trailing commas must not yield entries: two hosts result.
    settings.setValue("Setup/AllowPlainLoginHosts", "pop.lan, smtp.lan,,");
    settings.setValue("Setup/TrustedCaFile", "/etc/extra-ca.pem");
    settings.sync();
    const ServerTrust trust = readServerTrust();
    // Removed before the checks, so that the second read below finds no list.
    settings.remove("Setup/AllowPlainLoginHosts");
    settings.remove("Setup/TrustedCaFile");
    EXPECT_EQ(trust.plainLoginHosts, QStringList({"pop.lan", "smtp.lan"}));
    EXPECT_EQ(trust.caFile, "/etc/extra-ca.pem");
    EXPECT_TRUE(readServerTrust().plainLoginHosts.isEmpty()); // empty by default

    ACCOUNT_INFO account;
    account.pop3Server = "pop.lan";
    account.imapServer = "imap.example.com";
    account.smtpServer = "smtp.lan";
    account.smtpAuth = 1;
    EXPECT_TRUE(Pop3EndpointOf(account, "pw", trust).plainLoginAllowed);
    // Neither loopback nor listed, hence refused under the same trust.
    EXPECT_FALSE(ImapEndpointOf(account, trust).plainLoginAllowed);
    EXPECT_TRUE(SmtpEndpointOf(account, "pw", trust).plainLoginAllowed);
    EXPECT_EQ(ImapEndpointOf(account, trust).extraCaFile, "/etc/extra-ca.pem");
}
