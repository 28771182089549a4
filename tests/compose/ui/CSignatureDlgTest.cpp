/*
 * Runs the signatures command in a real main frame, removes the middle one of three signatures and
 * checks that the positions stored elsewhere were adjusted. The account and signature files are
 * written before the frame is created, so that it starts from them. The handler for the dialog is
 * armed before the command runs. Afterwards the files are read back, so the result is checked on
 * disk as well as in the session.
 */
#include "compose/ui/CSignatureDlg.h"
#include "MainFrameFixture.h"
#include "accounts/AccountsFile.h"
#include "compose/SignaturesFile.h"
#include "mainwindow/ui/CMainFrame.h"
#include "session/Session.h"
#include "shell/Commands.h"

#include <QPushButton>
#include <QTableWidget>

using namespace quill;
using namespace quill::test;

namespace {
class SignaturesDialog : public MainFrameFixture {};
} // namespace

// Accounts point at signatures by position: removing one must leave every other account with the
// signature it had.
TEST_F(SignaturesDialog, RemovingASignatureKeepsEveryOtherAccountsSignature) {
    for (const char* name : {"First", "Second", "Third"})
        addAccount(name);
    std::vector<ACCOUNT_INFO> accounts;
    ASSERT_TRUE(loadAccounts(root + "accounts.dat", accounts).loaded());
    for (int i = 0; i < 3; ++i)
        accounts[size_t(i)].signatureIndex = i;
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", accounts));
    std::vector<SIGNATURE_INO> signatures(3);
    for (int i = 0; i < 3; ++i) {
        signatures[size_t(i)].signatureName = QStringLiteral("Signature %1").arg(i);
        signatures[size_t(i)].signatureText = QStringLiteral("Regards %1").arg(i);
    }
    ASSERT_TRUE(saveSignatures(root + "signatures.dat", signatures));

    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    // Starts at the last signature; removing position 1 must move this choice from 2 to 1.
    frame.session().settings.selectedSignatureIndex = 2;
    MessageBoxAnswerer answers; // Yes to "remove?"
    // A failing ASSERT_TRUE in here leaves just the lambda, not the test.
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CSignatureDlg*>(modal);
        ASSERT_TRUE(dialog);
        // Row 1 is the middle one, so the accounts cover a position below the removed one, the
        // removed one itself and one above it.
        dialog->findChild<QTableWidget*>("signatureList")->selectRow(1);
        dialog->findChild<QPushButton*>("removeSignature")->click();
        dialog->accept();
    });
    frame.runCommand(kCmdSignatures);

    std::vector<SIGNATURE_INO> kept;
    ASSERT_TRUE(loadSignatures(root + "signatures.dat", kept).loaded());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].signatureName, "Signature 2");
    std::vector<ACCOUNT_INFO> saved;
    ASSERT_TRUE(loadAccounts(root + "accounts.dat", saved).loaded());
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].signatureIndex, 0);
    EXPECT_EQ(saved[1].signatureIndex, -1);                        // its signature is gone: none
    EXPECT_EQ(saved[2].signatureIndex, 1);                         // still "Signature 2", now at position 1
    EXPECT_EQ(frame.session().settings.selectedSignatureIndex, 1); // the last choice follows it too
}
