/*
 * Gives tests access to real mail servers that an outside script starts, stops and restarts, and
 * to the mail folders those servers use. The script's state folder holds servers.env, from which
 * read() fills the ports, paths and ids of a TestServers object. Tests then take a user with
 * addUser(), put messages straight into its Maildir with deliver(), and count or list the files
 * there to see what the servers stored. Problems are reported as Google Test failures, after which
 * the code goes on.
 */
#include "TestServers.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill::test {

namespace {

// Changes the owner of this one path, not of what lies below it, so callers pass each folder and
// file they make. It does nothing without a known uid or when the tests don't run as root, since
// only root may give files away.
void chownTree(const QString& path, int uid, int gid) {
    if (uid < 0 || geteuid() != 0)
        return;
    [[maybe_unused]] const int ignored = ::chown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(gid));
}

// INBOX, in any letter case, is the Maildir itself; other mailboxes are dotted folders inside it.
// With homes "/h", user "user0003" and mailbox "Archive" the result is
// "/h/user0003/Maildir/.Archive".
QString maildirOf(const QString& homes, const QString& user, const QString& mailbox) {
    const QString root = homes + "/" + user + "/Maildir";
    return mailbox.compare(QStringLiteral("INBOX"), Qt::CaseInsensitive) == 0 ? root : root + "/." + mailbox;
}

} // namespace

namespace {

bool runScript(const QString& command, const QString& state) {
    QProcess script;
    script.start(QStringLiteral(QUILLMERE_SERVERS_SCRIPT), {command, state});
    if (script.waitForFinished(60000) && script.exitCode() == 0)
        return true;
    ADD_FAILURE() << "mailservers " << command.toStdString() << ": "
                  << script.readAllStandardError().toStdString();
    return false;
}

} // namespace

const TestServers& TestServers::get() {
    // Read once per process, at the first call; the environment variable takes precedence over the
    // state folder set at build time.
    static const TestServers servers =
        read(qEnvironmentVariable("QUILLMERE_TEST_SERVERS", QStringLiteral(QUILLMERE_SERVERS_STATE)));
    return servers;
}

TestServers TestServers::startPrivate() {
    // Beside the shared servers' folder, which the servers' users can reach (a test's own
    // temporary folder is the test's alone).
    const QString folder = QStringLiteral(QUILLMERE_SERVERS_STATE "-private-%1").arg(getpid());
    runScript(QStringLiteral("start"), folder);
    return read(folder);
}

// Meant for an object from startPrivate(): it deletes the whole state folder, which for the object
// from get() is the one shared by all tests.
void TestServers::stopPrivate() const {
    runScript(QStringLiteral("stop"), state_);
    QDir(state_).removeRecursively();
}

TestServers TestServers::read(const QString& state) {
    {
        TestServers s;
        s.state_ = state;
        QFile env(s.state_ + "/servers.env");
        if (!env.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "the test mail servers are not running (no " << env.fileName().toStdString()
                          << ")";
        // Each line is split at its first "=", so a value may contain more of them. Blank lines,
        // lines without a key and unknown keys are skipped, and a key that is absent leaves its
        // member at the default.
        for (const QByteArray& line : env.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq <= 0)
                continue;
            const QByteArray key = line.left(eq);
            const QString value = QString::fromUtf8(line.mid(eq + 1));
            if (key == "IMAP_PORT")
                s.imapPort = value.toInt();
            else if (key == "IMAPS_PORT")
                s.imapsPort = value.toInt();
            else if (key == "POP3_PORT")
                s.pop3Port = value.toInt();
            else if (key == "POP3S_PORT")
                s.pop3sPort = value.toInt();
            else if (key == "SMTP_PORT")
                s.smtpPort = value.toInt();
            else if (key == "SMTPS_PORT")
                s.smtpsPort = value.toInt();
            else if (key == "MAIL_DOMAIN")
                s.mailDomain = value;
            else if (key == "CA_FILE")
                s.caFile = value;
            else if (key == "OTHER_CA_FILE")
                s.otherCaFile = value;
            else if (key == "USER_COUNT")
                s.userCount_ = value.toInt();
            else if (key == "HOMES")
                s.homes_ = value;
            else if (key == "MAIL_UID")
                s.mailUid_ = value.toInt();
            else if (key == "MAIL_GID")
                s.mailGid_ = value.toInt();
        }
        return s;
    }
}

QString TestServers::addUser() const {
    // The users were made when the servers started (Dovecot reads its users file again at most
    // once a second); each test takes the next one, counted in a file shared by the test processes.
    const int fd =
        ::open(QFile::encodeName(state_ + "/next-user").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The read below takes at most 15 bytes, so the zeroed buffer stays terminated for atoi().
    char text[16] = {};
    int next = -1;
    // The exclusive lock covers reading and writing the number, so two processes can't take the
    // same user. If the file holds "7", this call takes 7 and leaves "8"; a new, empty file counts
    // as 0. Closing the descriptor releases the lock.
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) {
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        next = n > 0 ? std::atoi(text) : 0;
        const QByteArray written = QByteArray::number(next + 1);
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, written.constData(), size_t(written.size()), 0) != written.size())
            next = -1;
    }
    if (fd >= 0)
        ::close(fd);
    if (next < 0 || next >= userCount_)
        ADD_FAILURE() << "no test mail user left (" << userCount_ << " made)";
    // Padded to four digits, so 7 gives "user0007".
    const QString name = QStringLiteral("user%1").arg(next, 4, 10, QChar(u'0'));
    // Parents come before their subfolders, and each gets its owner right after it is made;
    // folders made by root would otherwise be closed to the mail servers' user for writing.
    for (const char* sub : {"", "/Maildir", "/Maildir/new", "/Maildir/cur", "/Maildir/tmp"}) {
        const QString path = homes_ + "/" + name + sub;
        QDir().mkpath(path);
        chownTree(path, mailUid_, mailGid_);
    }
    return name;
}

QString TestServers::deliver(const QString& user, const QByteArray& message, const QString& mailbox,
                             bool seen) const {
    const QString dir = maildirOf(homes_, user, mailbox);
    // A missing "cur" means the mailbox doesn't exist yet, so a test can deliver to a new mailbox
    // without creating it first.
    if (!QFileInfo::exists(dir + "/cur")) {
        for (const char* sub : {"", "/new", "/cur", "/tmp"}) {
            QDir().mkpath(dir + sub);
            chownTree(dir + sub, mailUid_, mailGid_);
        }
        // The empty "maildirfolder" file is how Maildir++ marks a folder as a subfolder of another
        // Maildir.
        QFile marker(dir + "/maildirfolder");
        marker.open(QIODevice::WriteOnly);
        marker.close();
        chownTree(marker.fileName(), mailUid_, mailGid_);
    }
    const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The message is written under "tmp" and renamed when complete, so a server looking into "new"
    // or "cur" can't pick up half a message. Mode and owner are set before the rename for the same
    // reason: the server may open the file as soon as it appears.
    const QString tmp = dir + "/tmp/" + unique;
    QFile file(tmp);
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size())
        ADD_FAILURE() << "cannot deliver a message";
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    chownTree(tmp, mailUid_, mailGid_);
    // In Maildir, the ":2,S" ending marks a message as seen, and flagged names belong in "cur"; an
    // unseen one goes to "new" without flags. A server may later move that file to "cur", so the
    // returned path needn't stay valid.
    const QString target = seen ? dir + "/cur/" + unique + ":2,S" : dir + "/new/" + unique;
    QFile::rename(tmp, target);
    return target;
}

QString TestServers::maildir(const QString& user, const QString& mailbox) const {
    return maildirOf(homes_, user, mailbox);
}

// Files still in "tmp" are not counted, as their delivery isn't finished. A mailbox that doesn't
// exist counts as 0.
int TestServers::messageCount(const QString& user, const QString& mailbox) const {
    const QString dir = maildirOf(homes_, user, mailbox);
    return int(QDir(dir + "/new").entryList(QDir::Files).size() +
               QDir(dir + "/cur").entryList(QDir::Files).size());
}

bool TestServers::waitForMessages(const QString& user, int count, int seconds) const {
    const QDeadlineTimer deadline(std::chrono::seconds{seconds});
    // Counts before looking at the deadline, so messages already there are found even with 0
    // seconds. More messages than asked for also end the wait.
    while (messageCount(user) < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QStringList TestServers::messageFiles(const QString& user, const QString& mailbox) const {
    const QString dir = maildirOf(homes_, user, mailbox);
    QStringList files;
    for (const char* sub : {"/new", "/cur"})
        for (const QString& name : QDir(dir + sub).entryList(QDir::Files))
            files << dir + sub + "/" + name;
    // Compares file names without their folder, so "new" and "cur" are mixed into one order. A
    // message keeps its place when it moves to "cur" and gains flags. Names made by deliver() are
    // random, so the order says nothing about which came first.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return files;
}

// Keeps the state folder and doesn't read servers.env again, so this object goes on using the
// ports it was filled with.
void TestServers::restart() const {
    QProcess script;
    script.start(QStringLiteral(QUILLMERE_SERVERS_SCRIPT), {QStringLiteral("restart"), state_});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        ADD_FAILURE() << "the test mail servers did not restart: "
                      << script.readAllStandardError().toStdString();
}

// The date is fixed, but each message gets a new Message-ID, so two with the same subject can
// still be told apart. The three values are filled in by one arg() call, which leaves a "%1"
// inside a subject as it is. The body is appended unchanged after the blank line, so its line ends
// are up to the caller.
QByteArray testMessage(const QString& subject, const QByteArray& body, const QString& from) {
    return QStringLiteral("From: %1\r\nTo: someone@example.com\r\nSubject: %2\r\n"
                          "Date: Thu, 05 Mar 2026 14:30:02 +0100\r\nMessage-ID: <%3@example.com>\r\n"
                          "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n")
               .arg(from, subject, QUuid::createUuid().toString(QUuid::WithoutBraces))
               .toUtf8() +
           body;
}

} // namespace quill::test
