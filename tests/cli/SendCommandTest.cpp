// quillmere-cli compose and send, run as a user scripts them, against the test servers.
#include "ReceiveFixture.h"
#include "accounts/AccountsFile.h"
#include "mailkit/MailMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Composes and sends in separate runs of the program, which have only the data root in common:
// what `compose` stores in the Outbox is what a later `send` finds.
class SendCommand : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/TrustedCaFile", servers.caFile);
        settings.sync();
    }

    // `args` starts with the command's name. `exitCode` must not be null, as it is written without
    // a check. An empty `workingDirectory` leaves the child in the folder of the test.
    QJsonObject run(const QStringList& args, int* exitCode, const QString& workingDirectory = {}) {
        // Saved before each start, so a change a test made to f.accounts takes effect in the next
        // run.
        EXPECT_TRUE(saveAccounts(f.root + "accounts.dat", f.accounts));
        QProcess p;
        if (!workingDirectory.isEmpty())
            p.setWorkingDirectory(workingDirectory);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", f.dir.path());
        p.setProcessEnvironment(env);
        p.start(QUILLMERE_CLI_PATH, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        *exitCode = p.exitCode();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
};

} // namespace

TEST_F(SendCommand, ComposesAndSendsAsTheWindowDoes) {
    const QString to = servers.addUser();
    f.addSender(servers.addUser());
    writeBytes(f.dir.file("body.txt"), "Grüße,\nAnn\n");
    // The name holds a space, a comma and a semicolon, any of which could split it if it were
    // handled as part of a list.
    writeBytes(f.dir.file("Bericht; Q3, final.pdf"), "%PDF");
    int exitCode = -1;
    const QJsonObject composed =
        run({"compose", "--account", "pop 0", "--to", "Bob <" + servers.address(to) + ">", "--subject",
             "Figures", "--text", f.dir.file("body.txt"), "--attach", f.dir.file("Bericht; Q3, final.pdf"),
             "--priority", "1"},
            &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QString file = composed["file"].toString();
    // Composing only stores the message in the account's Outbox; nothing leaves before `send`.
    EXPECT_TRUE(file.contains("/Pop 0/Outbox/")) << file.toStdString();

    const QJsonObject sent = run({"send"}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(sent["sent"].toInt(), 1);
    EXPECT_TRUE(sent["failed"].toArray().isEmpty());
    // The mail server delivers on its own after it has taken the message, so the mailbox may still
    // be empty when `send` has ended.
    ASSERT_TRUE(servers.waitForMessages(to, 1));
    mailkit::MailMessage arrived;
    ASSERT_TRUE(arrived.LoadEml(servers.messageFiles(to).value(0)));
    EXPECT_EQ(arrived.GetHeaderField("X-Priority"), "1");
    ASSERT_EQ(arrived.NumAttachments(), 1); // a name with "," and ";" stays one attachment
    // The raw file is checked as well, since the count above depends on how MailMessage parses the
    // name.
    EXPECT_TRUE(readBytes(servers.messageFiles(to).value(0)).contains("filename=\"Bericht; Q3, final.pdf\""));
    EXPECT_EQ(arrived.GetAttachmentData(0), "%PDF");
    // A message that was sent must leave the Outbox, or the next `send` would find it again.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The program's emoticons are found beside it wherever the command is started from: one written
// into the body travels inside the message, not as a path of this machine.
TEST_F(SendCommand, ComposeEmbedsTheProgramsEmoticonsFromAnyFolder) {
    f.addSender(servers.addUser());
    const QString emoticon = QFileInfo(QUILLMERE_CLI_PATH).absolutePath() + "/Emoticons/Symbols/heart.png";
    // Guards the setup: without the picture there would be nothing to embed, and the checks below
    // would fail for a misleading reason.
    ASSERT_TRUE(QFileInfo::exists(emoticon));
    writeBytes(f.dir.file("body.html"), ("<p>Thanks <img src=\"" + emoticon + "\"></p>").toUtf8());
    // An empty working folder, so a lookup relative to it finds no Emoticons folder.
    TempDir elsewhere;
    int exitCode = -1;
    const QString file = run({"compose", "--account", "Pop 0", "--to", "bob@example.com", "--subject",
                              "Thanks", "--html", f.dir.file("body.html")},
                             &exitCode, elsewhere.path())["file"]
                             .toString();
    ASSERT_EQ(exitCode, 0);
    const QByteArray stored = readBytes(file);
    // The picture is referred to by its content ID, and the path written in the HTML must be gone
    // from the stored message.
    EXPECT_TRUE(stored.contains("cid:")) << stored.constData();
    EXPECT_FALSE(stored.contains(emoticon.toUtf8()));
}

TEST_F(SendCommand, AFailedSendNamesTheFileAndItsError) {
    // Composing makes no login, so the wrong password shows only when `send` runs.
    f.addSender(servers.addUser()).smtpPassword = "wrong";
    writeBytes(f.dir.file("body.html"), "<p>Hi</p>");
    int exitCode = -1;
    const QString file = run({"compose", "--account", "Pop 0", "--to", servers.address(servers.addUser()),
                              "--subject", "Hi", "--html", f.dir.file("body.html")},
                             &exitCode)["file"]
                             .toString();
    ASSERT_EQ(exitCode, 0);
    const QJsonObject sent = run({"send"}, &exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(sent["sent"].toInt(), 0);
    const QJsonArray failed = sent["failed"].toArray();
    ASSERT_EQ(failed.size(), 1);
    // The same path that `compose` printed, so a script can match a failure to its message.
    EXPECT_EQ(failed[0].toObject()["file"].toString(), file);
    // 535 is the SMTP reply for a failed login.
    EXPECT_TRUE(failed[0].toObject()["error"].toString().contains("535"));
    // The message stays in the Outbox and can be sent once the password is right.
    EXPECT_TRUE(QFileInfo::exists(file));

    // An unknown account gives exit code 2, unlike the 1 of a failed delivery.
    run({"compose", "--account", "Nobody", "--to", "x@example.com", "--subject", "s", "--text", "/dev/null"},
        &exitCode);
    EXPECT_EQ(exitCode, 2);
}

TEST_F(SendCommand, ADataRootThatOnlyHoldsItsAccountsIsMadeReadyWithoutStrayWarnings) {
    // Made with `load accounts.dat` only: no folder of any account exists yet.
    f.addSender(servers.addUser());
    TempDir bare;
    const QString root = bare.path() + "/Quillmere/";
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", f.accounts));
    writeBytes(bare.file("body.txt"), "Hi\n");
    // run() is not used here, because it points the program at the fixture's own data root and
    // does not read standard error.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", bare.path());
    p.setProcessEnvironment(env);
    p.start(QUILLMERE_CLI_PATH, {"compose", "--account", "Pop 0", "--to", "x@example.com", "--subject", "s",
                                 "--text", bare.file("body.txt")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), ""); // only the cli's own messages, and there are none
    const QString file = QJsonDocument::fromJson(p.readAllStandardOutput()).object()["file"].toString();
    EXPECT_TRUE(file.startsWith(root + "Pop 0/Outbox/")) << file.toStdString();
    // The Inbox is made as well, although composing needs only the Outbox.
    EXPECT_TRUE(QFileInfo::exists(root + "Pop 0/Inbox"));
}
