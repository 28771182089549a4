// `quillmere-cli render`: a message rendered as the preview does, and loaded in the real web engine
// against a listener on loopback that counts every connection the page makes.
#include "RequestListener.h"
#include "TestDirs.h"
#include "contacts/ContactsFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quill;
using namespace quill::test;

namespace {

// What one run left behind. An exit code of -1 stands for a crash, and `json` is empty when
// standard output held no JSON object.
struct RenderRun {
    int exitCode = -1;
    QJsonObject json;
    QByteArray err;
};

class RenderCommand : public ::testing::Test {
protected:
    // Runs the cli with the user's folders in this test's folder, keeping the event loop (and so
    // the listener) running meanwhile.
    // The tests may run as root, where the web engine's sandbox must be off; `sandboxSetting`
    // false leaves that to the program.
    RenderRun render(const QStringList& args, bool sandboxSetting = true) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each variable points to a folder of its own name below `home`, which dataRoot() relies
        // on. No contacts or settings of the user running the tests are touched.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            env.insert(name, home.file(name));
        env.remove("XDG_RUNTIME_DIR"); // as in a container: Qt warns of it
        env.remove("QUILLMERE_QT_MESSAGES");
        // An inherited value is removed as well, or it would hide what the program decides by
        // itself.
        if (sandboxSetting)
            env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        else
            env.remove("QTWEBENGINE_DISABLE_SANDBOX");
        p.setProcessEnvironment(env);
        // waitForFinished() would block this thread, and the listener could not accept a
        // connection; the loop serves both. The signal is connected before the start so that an
        // early end is not missed.
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        // Bounds the wait, as finished() is not emitted for a program that fails to start. With
        // `loop` as its context, the timer is dropped when this call returns and cannot end a
        // later one.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        p.start(QUILLMERE_CLI_PATH, QStringList{"render"} + args);
        loop.exec();
        RenderRun run;
        // The exit code has no meaning after a crash, so -1 takes its place and fails a comparison
        // with 0 or 2.
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        run.err = p.readAllStandardError();
        return run;
    }

    QString dataRoot() const { return home.file("XDG_DATA_HOME") + "/Quillmere/"; }

    // The hostile message pointing at the listener.
    QString hostileMessage() {
        // The listener's port is known only at run time, so the template carries a placeholder,
        // and every occurrence of it is replaced.
        QByteArray text = readBytes(QUILLMERE_DISPLAY_DATA "/hostile.eml.in");
        text.replace("@PORT@", QByteArray::number(listener.serverPort()));
        writeBytes(home.file("hostile.eml"), text);
        return home.file("hostile.eml");
    }

    TempDir home;
    // gtest makes a new fixture object for each test, so the connections and paths recorded here
    // are those of one test.
    RequestListener listener;
};

// A missing key gives an empty list, and an element that is not a string gives an empty string, so
// either shows up as a difference in the comparison.
QStringList strings(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& v : array.toArray())
        list << v.toString();
    return list;
}

} // namespace

TEST_F(RenderCommand, PrintsThePageAndTheSavedPartsAndAddsTheSender) {
    const RenderRun run = render({QUILLMERE_MAIL_DATA "/apple-style.eml"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString page = run.json["page"].toString();
    EXPECT_TRUE(page.startsWith(dataRoot() + "Temp/message-")) << page.toStdString();
    EXPECT_TRUE(QFileInfo(page).isFile());
    const QString folder = QFileInfo(page).path();
    // The lists are compared in order. The attachments lie in the page's own folder, and the
    // picture shown in the text is reported under "inline" instead.
    EXPECT_EQ(strings(run.json["attachments"]),
              (QStringList{folder + "/spacer.gif", folder + "/Rechnung.pdf"}));
    EXPECT_EQ(strings(run.json["inline"]), QStringList{folder + "/dot.png"});
    // The list of requests belongs to --load; without it the key is absent, not empty.
    EXPECT_FALSE(run.json.contains("requests"));

    std::vector<CONTACT_INFO> contacts;
    ASSERT_TRUE(loadContacts(dataRoot() + "contacts.dat", contacts).loaded());
    // The data root started out empty, so this one contact can only come from the rendering.
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].fields[CONTACT_INFO::Name], "Lena Schmidt");
}

TEST_F(RenderCommand, AFileWithoutAHeaderShowsItsText) {
    const QString file = home.file("digest-part.txt");
    // The first line holds a colon, much as a header line does, and no blank line follows it; the
    // text must still reach the page.
    writeBytes(file, "Minutes of the meeting: all agreed.\nNext meeting on Friday.\n");
    const RenderRun run = render({file});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(readBytes(run.json["page"].toString()).contains("Next meeting on Friday."));
}

TEST_F(RenderCommand, RunAsRootItTurnsTheSandboxOffAndSaysSo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only as root";
    const RenderRun run = render({QUILLMERE_MAIL_DATA "/apple-style.eml", "--load"}, false);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("sandbox is off because the program runs as root")) << run.err.constData();
}

// Standard error carries the cli's own messages only, not Qt's or the web engine's, even where
// the desktop's runtime folder is not set.
TEST_F(RenderCommand, StandardErrorHoldsOnlyTheCommandsOwnMessages) {
    const RenderRun run = render({hostileMessage(), "--load"}, false);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The text after the last line break is an empty piece, hence the test for an empty line. The
    // sandbox notice, printed when run as root, must carry the prefix too.
    for (const QByteArray& line : run.err.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("quillmere-cli: ")) << run.err.constData();
}

TEST_F(RenderCommand, AFileThatCannotBeReadIsAnError) {
    // The second path exists but is a folder, so a check for existence alone would let it through.
    for (const QString& path : {home.file("missing.eml"), home.path()}) {
        const RenderRun run = render({path});
        EXPECT_EQ(run.exitCode, 2) << path.toStdString();
        EXPECT_TRUE(run.err.contains("cannot read the message")) << run.err.constData();
    }
    EXPECT_EQ(render({home.file("missing.eml"), "--loud"}).exitCode, 2);
}

TEST_F(RenderCommand, AnUntrustedSendersPageReachesNothingOutsideItsFolder) {
    const RenderRun run = render({hostileMessage(), "--load"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Counted by the listener itself, so a connection shows up here even if the program's own list
    // of requests left it out.
    EXPECT_EQ(listener.connections, 0) << listener.paths.join(' ').toStdString();
    const QString folder = QFileInfo(run.json["page"].toString()).path();
    int allowed = 0;
    for (const QJsonValue& request : run.json["requests"].toArray()) {
        const QUrl url(request["url"].toString());
        const bool inFolder = url.isLocalFile() && QFileInfo(url.toLocalFile()).path() == folder;
        // Refused requests are listed too and may point anywhere; only the allowed ones must lie
        // directly in the page's folder.
        if (request["allowed"].toBool()) {
            ++allowed;
            EXPECT_TRUE(inFolder) << url.toString().toStdString();
        }
    }
    // Shows that the page was really loaded; a page that never opened would make no connections
    // either.
    EXPECT_GE(allowed, 2); // the page and its inline logo
}

TEST_F(RenderCommand, ATrustedSendersPageShowsRemotePicturesButRunsNoScript) {
    CONTACT_INFO promo;
    promo.fields[CONTACT_INFO::EMail] = "promo@hostile.example";
    promo.status = CONTACT_INFO::Trusted;
    // Nothing has run yet in this test, so the folder for contacts.dat does not exist. The contact
    // must be saved before render(), which starts the process that reads it.
    QDir().mkpath(dataRoot());
    ASSERT_TRUE(saveContacts(dataRoot() + "contacts.dat", {promo}));

    const RenderRun run = render({hostileMessage(), "--load"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // These requests show that remote loading was on, so the absence of script requests below is
    // not just the result of a page that loaded nothing.
    EXPECT_TRUE(listener.paths.contains("/picture1.png")) << listener.paths.join(' ').toStdString();
    EXPECT_TRUE(listener.paths.contains("/picture2.png"));
    for (const QString& path : listener.paths) {
        EXPECT_FALSE(path.endsWith("-ran")) << path.toStdString(); // no script ran
        EXPECT_NE(path, "/script.js");                             // nor was fetched
        EXPECT_NE(path, "/refresh");                               // the page never navigates
    }
    for (const QJsonValue& request : run.json["requests"].toArray()) {
        // Trust opens the way to remote pictures, not to files of this machine: any such request
        // that is listed must be refused.
        if (request["url"].toString().startsWith("file:///etc/")) {
            EXPECT_FALSE(request["allowed"].toBool());
        }
    }
}
