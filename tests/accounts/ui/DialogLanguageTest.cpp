/*
 * Builds the account dialogs, and the mailkit text for a refused plain login, under English and
 * German and compares what the user would read with fixed strings. installTranslations changes
 * state shared by the whole process, so it has to run before a dialog or text is made, and both
 * tests finish with English installed.
 */
#include "accounts/ui/CAccountsDlg.h"
#include "accounts/ui/CAddAccountDlg.h"
#include "accounts/ui/CPWDialog.h"
#include "accounts/ui/CSMTPCreDlg.h"
#include "app/StringTable.h"
#include "app/ui/Translations.h"
#include "mailkit/CurlSession.h"

#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace quill;

TEST(AccountDialogs, TitlesInTheInterfaceLanguage) {
    std::vector<ACCOUNT_INFO> accounts(1);
    // Factories instead of finished dialogs, because each language pass needs dialogs built after
    // its own translations are installed. Their order must match the order of the titles in the
    // table below.
    const std::function<std::unique_ptr<QDialog>()> make[] = {
        [&] {
            return std::make_unique<CAccountsDlg>(accounts, std::vector<SIGNATURE_INO>{}, QStringList{}, "",
                                                  0);
        },
        [] { return std::make_unique<CAddAccountDlg>(""); },
        [] { return std::make_unique<CSMTPCreDlg>("", ""); },
        [] { return std::make_unique<CPWDialog>("", ""); },
    };
    const struct {
        Language language;
        QStringList titles;
        QString close;
    } cases[] = {
        {Language::English, {"Accounts", "Add new user account", "Advanced", "Mailbox connect"}, "Close"},
        {Language::German,
         {"Konten", QString::fromUtf8("Neues Benutzerkonto hinzufügen"), "Erweitert", "Postfach verbinden"},
         QString::fromUtf8("Schließen")},
    };
    for (const auto& c : cases) {
        installTranslations(*qApp, c.language);
        QStringList titles;
        for (const auto& dialog : make)
            titles << dialog()->windowTitle();
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(make[0]()->findChild<QPushButton*>("close")->text(), c.close);
    }
    // German is the last case of the table, and tests that run later in this process would
    // otherwise inherit it.
    installTranslations(*qApp, Language::English);
}

TEST(ConnectionErrors, ARefusedPlainLoginIsExplainedInTheInterfaceLanguage) {
    installTranslations(*qApp, Language::German);
    const QString german = mailkit::PlainLoginRefusedText("mail.example.com");
    installTranslations(*qApp, Language::English);
    const QString english = mailkit::PlainLoginRefusedText("mail.example.com");
    EXPECT_TRUE(german.startsWith("mail.example.com ") && german.contains("Kennwort nicht gesendet"))
        << german.toStdString();
    EXPECT_TRUE(english.startsWith("mail.example.com ") && english.contains("password was not sent"))
        << english.toStdString();
}
