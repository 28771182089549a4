#include "mainwindow/ui/CMainFrame.h"
#include "TestDirs.h"
#include "app/DateFormat.h"
#include "app/Settings.h"
#include "app/ui/Translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;

namespace {

// Runs `act` on the next modal window once it is up (the command under test blocks in exec()).
void onNextModal(std::function<void(QWidget*)> act) {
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

QStringList menuTitles(const QMainWindow& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    return titles;
}

class MainFrameTest : public ::testing::Test {
protected:
    void TearDown() override {
        setInterfaceLanguage(Language::English);
        installTranslations(*qApp, Language::English);
        QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere")).remove(QStringLiteral("Setup"));
    }
};

} // namespace

TEST_F(MainFrameTest, LanguageChosenAtStartShowsInMenusDialogsAndDates) {
    struct Case {
        Language language;
        QStringList menus;
        QString optionsTitle;
        QString cancel;
        QString march;
    };
    const Case cases[] = {
        {Language::English, {"&File", "E&xtras", "&Help"}, "Options", "Cancel", "March"},
        {Language::German,
         {"&Datei", "E&xtras", "&Hilfe"},
         "Optionen",
         "Abbrechen",
         QString::fromUtf8("März")},
    };
    for (const Case& c : cases) {
        setInterfaceLanguage(c.language);
        installTranslations(*qApp, c.language);
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        EXPECT_EQ(frame.windowTitle(), "Quillmere V1.03");
        EXPECT_EQ(menuTitles(frame), c.menus);
        EXPECT_EQ(FormatLocalTime("%B", LocalTimeToSeconds(2026, 3, 15, 12, 0, 0)), c.march);

        QString title;
        QString cancelText;
        onNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            cancelText = modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            static_cast<QDialog*>(modal)->reject();
        });
        frame.runCommand(CMainFrame::kCmdOptions);
        EXPECT_EQ(title, c.optionsTitle);
        EXPECT_EQ(cancelText, c.cancel);
    }
}

TEST_F(MainFrameTest, OptionsDialogRestartsTheReceiveTimer) {
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    EXPECT_TRUE(frame.receiveTimer().isActive());
    EXPECT_EQ(frame.receiveTimer().interval(), 5 * 60000);

    onNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("intervalMinutes")->setText("2");
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(CMainFrame::kCmdOptions);
    EXPECT_EQ(frame.state().settings.inboxUpdatesInterval, 2);
    EXPECT_EQ(frame.receiveTimer().interval(), 2 * 60000);

    // Not a whole number: the dialog says so and stays open; unchecking then stops the timer.
    bool warned = false;
    onNextModal([&](QWidget* modal) {
        modal->findChild<QLineEdit*>("intervalMinutes")->setText("soon");
        onNextModal([&, modal](QWidget* box) {
            warned = qobject_cast<QMessageBox*>(box) != nullptr;
            static_cast<QDialog*>(box)->accept();
            QTimer::singleShot(50, [modal] {
                modal->findChild<QLineEdit*>("intervalMinutes")->setText("3");
                modal->findChild<QCheckBox*>("checkForInboxUpdates")->setChecked(false);
                static_cast<QDialog*>(modal)->accept();
            });
        });
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(CMainFrame::kCmdOptions);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(frame.state().settings.checkForInboxUpdates);
    EXPECT_EQ(frame.state().settings.inboxUpdatesInterval, 3);
    EXPECT_FALSE(frame.receiveTimer().isActive());
}

TEST_F(MainFrameTest, LanguageCommandTakesEffectAtTheNextStart) {
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    QString message;
    onNextModal([&](QWidget* modal) {
        message = static_cast<QMessageBox*>(modal)->text();
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(CMainFrame::kCmdLanguageGerman);
    EXPECT_EQ(message, "Bitte starten Sie das Programm neu um die Sprache zu wechseln.");
    EXPECT_EQ(readLanguageId(), 1031);
    EXPECT_EQ(interfaceLanguage(), Language::English);
    EXPECT_EQ(menuTitles(frame).first(), "&File");

    onNextModal([&](QWidget* modal) {
        message = static_cast<QMessageBox*>(modal)->text();
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(CMainFrame::kCmdLanguageEnglish);
    EXPECT_EQ(message, "Please restart the software to change the language.");
    EXPECT_EQ(readLanguageId(), 1033);
}
