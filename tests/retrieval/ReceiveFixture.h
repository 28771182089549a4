/*
 * Sets up a temporary data root with mail accounts that point at the test servers, and runs
 * receive passes over it. The add methods append an account and make its directories; context()
 * then copies the accounts and the current folder tree into what a pass needs, and receive() runs
 * one. Tests change the entries of the shared account list between passes, so a context made
 * earlier does not see later changes. The lookup methods read the folder tree and the index from
 * disk again at each call.
 */
#pragma once

#include "TestDirs.h"
#include "TestServers.h"
#include "accounts/AccountDirectories.h"
#include "accounts/AccountInfo.h"
#include "app/DataRoot.h"
#include "retrieval/ReceivePass.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QDate>
#include <QDir>

namespace quill::test {

// A data root with POP3 and IMAP accounts on the test servers, and a receive pass over it.
struct ReceiveFixture {
    TempDir dir;
    // Built from dir, which must therefore be declared first. The slash at the end matters, as
    // file names are appended directly.
    QString root = dir.path() + "/Quillmere/";
    // The add methods return references into this vector. Adding another account may move its
    // elements, so such a reference must not be used after that.
    std::vector<ACCOUNT_INFO> accounts;

    ACCOUNT_INFO& addPop3(const QString& user, bool implicitTls = true) {
        const TestServers& servers = TestServers::get();
        ACCOUNT_INFO account;
        // Numbered by the length of the list before adding, so names stay distinct across both
        // kinds: a POP3 account followed by an IMAP one gives "Pop 0" and "Imap 1".
        account.accountName = QStringLiteral("Pop %1").arg(accounts.size());
        account.emailAddress = user + "@example.com";
        account.pop3Server = QStringLiteral("localhost");
        account.pop3Ssl = implicitTls ? 1 : 0;
        // The port has to fit the TLS setting: one expects TLS from the first byte, the other
        // starts in plain text and switches to TLS on command.
        account.pop3Port = QString::number(implicitTls ? servers.pop3sPort : servers.pop3Port);
        account.pop3User = user;
        account.pop3Password = QStringLiteral("secret");
        accounts.push_back(account);
        EnsureAccountDirectories(root, account, QDate::currentDate());
        return accounts.back();
    }

    ACCOUNT_INFO& addImap(const QString& user, bool implicitTls = true) {
        const TestServers& servers = TestServers::get();
        ACCOUNT_INFO account;
        account.accountName = QStringLiteral("Imap %1").arg(accounts.size());
        account.emailAddress = user + "@example.com";
        // Marks the account as IMAP; addPop3() leaves the default.
        account.accountType = 1;
        account.imapServer = QStringLiteral("localhost");
        account.imapSsl = implicitTls;
        account.imapPort = QString::number(implicitTls ? servers.imapsPort : servers.imapPort);
        account.imapUser = user;
        account.imapPassword = QStringLiteral("secret");
        accounts.push_back(account);
        EnsureAccountDirectories(root, account, QDate::currentDate());
        return accounts.back();
    }

    // A POP3 (or IMAP) account that also sends as `user` through Postfix.
    ACCOUNT_INFO& addSender(const QString& user, bool implicitTls = false, bool imap = false) {
        const TestServers& servers = TestServers::get();
        // implicitTls is not passed on: it concerns SMTP alone, and receiving keeps the default of
        // implicit TLS.
        ACCOUNT_INFO& account = imap ? addImap(user) : addPop3(user);
        account.emailAddress = servers.address(user);
        account.smtpServer = QStringLiteral("localhost");
        account.smtpSsl = implicitTls ? 1 : 0;
        account.smtpPort = QString::number(implicitTls ? servers.smtpsPort : servers.smtpPort);
        account.smtpAuth = 1;
        account.smtpUser = user;
        account.smtpPassword = QStringLiteral("secret");
        return account;
    }

    // The folder record of an account's mailbox, its directory made as the folder tree does.
    MAIL_FOLDER imapFolder(const ACCOUNT_INFO& account, const QString& mailbox) const {
        MAIL_FOLDER folder;
        folder.dirName = mailbox;
        folder.account = account.accountName;
        folder.path = JoinPath(AccountDirectory(root, account), mailbox);
        folder.isImap = true;
        // Does nothing if the directory exists, so calling this twice for one mailbox is harmless.
        QDir().mkpath(folder.path);
        return folder;
    }

    ReceiveContext context(const QString& caFile = TestServers::get().caFile) const {
        ReceiveContext c;
        c.dataRoot = root;
        c.accounts = accounts;
        // Read from disk at this moment, so directories a pass should know must be made before the
        // call.
        c.folders = BuildFolderTree(root, accounts, 0).folders;
        c.trust.caFile = caFile;
        return c;
    }

    ReceiveOutcome receive(const QString& caFile = TestServers::get().caFile) const {
        return ReceiveAllAccounts(context(caFile));
    }

    QString folderOf(const ACCOUNT_INFO& account, const QString& dirName) const {
        // The tree is rebuilt for each lookup, which also finds folders that a pass has just
        // created.
        return FindFolder(BuildFolderTree(root, accounts, 0).folders, account.accountName, dirName).path;
    }

    std::vector<MAIL_INFO> rowsOf(const ACCOUNT_INFO& account,
                                  const QString& dirName = QStringLiteral("Inbox")) const {
        std::vector<MAIL_INFO> rows;
        LoadIndex(rows, folderOf(account, dirName));
        return rows;
    }
};

} // namespace quill::test
