#pragma once

#include "StoreFixtures.h"
#include "TestDirs.h"
#include "accounts/AccountsFile.h"
#include "app/StringTable.h"
#include "app/ui/Translations.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace quill::test {

// Runs `act` on the next modal window once it is up (the command under test blocks in exec()).
inline void onNextModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(20);
}

// Answers every message box that comes up (with its default button, or Yes) and keeps its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* fallback = box->defaultButton();
            (yes ? yes : fallback ? fallback : box->buttons().front())->click();
        });
        poll_.start(10);
    }
    QStringList texts;

private:
    QTimer poll_;
};

// How long a test waits at most for what it expects. Generous: on a loaded machine timers fire and
// windows come up late, and a test whose expectation holds never waits that long.
constexpr int kWaitMs = 60000;

// Runs the event loop (timers fire, queued calls arrive, closed windows are deleted) until
// `condition` holds; false when it still does not after `timeoutMs`.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = kWaitMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

// A fresh data root with one POP3 account "Work" whose Inbox holds some messages, and settings
// that start empty; the main window made in a test works on it.
class MainFrameFixture : public ::testing::Test {
protected:
    TempDir home;
    QString root;

    void SetUp() override {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        root = home.path() + "/Quillmere/";
        QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere")).clear();
    }
    void TearDown() override {
        setInterfaceLanguage(Language::English);
        installTranslations(*qApp, Language::English);
        QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere")).clear();
    }

    void addAccount(const QString& name = QStringLiteral("Work")) {
        std::vector<ACCOUNT_INFO> accounts;
        loadAccounts(root + "accounts.dat", accounts);
        ACCOUNT_INFO a;
        a.accountName = name;
        a.emailAddress = name.toLower() + "@example.com";
        accounts.push_back(a);
        QDir().mkpath(root);
        ASSERT_TRUE(saveAccounts(root + "accounts.dat", accounts));
    }

    // Messages in Work/Inbox: subject "Message i", dated i days after 2025-12-30.
    void addMessages(int count, const QString& folder = QStringLiteral("Work/Inbox")) {
        for (int i = 0; i < count; ++i) {
            const QDate day = QDate(2025, 12, 30).addDays(i);
            writeMessage(root + folder, QStringLiteral("m%1.eml").arg(i),
                         QStringLiteral("s%1@example.com").arg(i), "work@example.com",
                         QStringLiteral("Message %1").arg(i),
                         QStringLiteral("X-Date-Note: %1\r\n").arg(day.toString(Qt::ISODate)));
            // The fixture's Date header is fixed; give each message its own date.
            QByteArray bytes = readBytes(root + folder + QStringLiteral("/m%1.eml").arg(i));
            bytes.replace("Thu, 05 Mar 2026 14:30:02 +0100",
                          QLocale::c().toString(day, "ddd, dd MMM yyyy").toUtf8() + " 10:00:00 +0000");
            writeBytes(root + folder + QStringLiteral("/m%1.eml").arg(i), bytes);
        }
    }
};

} // namespace quill::test
