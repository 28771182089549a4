// quillmere-cli run as a program on list files in throw-away folders.
#include "StoreFixtures.h"
#include "TestDirs.h"
#include "accounts/AccountsFile.h"
#include "cli/CliProcess.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "store/FolderFiles.h"
#include "store/FolderIndex.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quill;
using namespace quill::test;

namespace {

// The JSON text without the whitespace between tokens, to compare with the expected texts below.
QByteArray compact(const QByteArray& json) {
    // Text inside strings is copied as it stands, spaces included; outside them only spaces and
    // line feeds are dropped. A tab or carriage return between tokens would stay and make the
    // comparison fail.
    QByteArray out;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            out.append(c);
            // The character after a backslash is copied along unseen, so the \" in "\"Ann\"" does
            // not end the string. A backslash therefore must not be the last byte of the input.
            if (c == '\\')
                out.append(json[++i]);
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out.append(c);
        } else if (c != ' ' && c != '\n') {
            out.append(c);
        }
    }
    return out;
}

QJsonObject parse(const QByteArray& json) {
    // A syntax error fails the test but does not end it. The caller then gets an empty object,
    // whose members read as missing, so its own checks go on without a crash.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << json.data();
    return document.object();
}

ACCOUNT_INFO account(const QString& name, const QString& pop3, const QString& imap, const QString& smtp) {
    // Only the name and the three passwords vary, so whole accounts can be compared with ==. The
    // other values appear again in the JSON of the accounts sample and have to change together
    // with it. Members not set here keep their defaults, such as the savePassword 1 and
    // signatureIndex -1 seen there.
    ACCOUNT_INFO a;
    a.accountName = name;
    a.emailAddress = QString::fromUtf8("jörg@example.com");
    a.replyAddress = "reply@example.com";
    a.pop3Server = "pop.example.com";
    a.pop3Port = "995";
    a.imapServer = "imap.example.com";
    a.imapPort = "993";
    a.imapSsl = true;
    a.smtpServer = "smtp.example.com";
    a.smtpPort = "587";
    a.pop3User = "jorg";
    a.pop3Password = pop3;
    a.imapUser = "jorg.imap";
    a.imapPassword = imap;
    a.smtpUser = "jorg.smtp";
    a.smtpPassword = smtp;
    a.smtpSsl = 2;
    a.pop3Ssl = 1;
    a.smtpAuth = 1;
    a.pop3AuthMethod = 1;
    a.templateName = "Plain";
    // 1 stands for an IMAP account; the compose test sets 0 because it needs a POP3 one.
    a.accountType = 1;
    a.displayName = QString::fromUtf8("Jörg Example");
    a.leaveOnServer = 7;
    return a;
}

// One list file of each kind, written with the core, and its dump without the whitespace.
// Every kind's records end with an Int32, which the truncation test relies on.
struct Sample {
    // The tool tells the kind of a list from this name, so the copies made by the tests keep it
    // and differ in their folder.
    const char* fileName;
    // Only the accounts need the key; the other kinds ignore it, so that all samples can be
    // written through one signature.
    std::function<bool(const QString& path, const PasswordProtection& key)> write;
    // Members stand in the order of the file. The test of refused JSON edits this text by search
    // and replace, so a change here may need one there.
    const char* json;
};

const Sample kSamples[] = {
    {"accounts.dat",
     [](const QString& path, const PasswordProtection& key) {
         // The IMAP password is left empty on purpose: the dump shows it as "", while the two that
         // are set show as "(protected)".
         return saveAccounts(path, {account("Home", "pop-secret", "", "smtp-secret")}, key);
     },
     R"({"file":"accounts","version":261,"records":[{"accountName":"Home","emailAddress":"jörg@example.com",)"
     R"("replyAddress":"reply@example.com","pop3Server":"pop.example.com","pop3Port":"995",)"
     R"("imapServer":"imap.example.com","imapPort":"993","imapSsl":1,"smtpServer":"smtp.example.com",)"
     R"j("smtpPort":"587","pop3User":"jorg","pop3Password":"(protected)","imapUser":"jorg.imap",)j"
     R"j("imapPassword":"","smtpUser":"jorg.smtp","smtpPassword":"(protected)","smtpSsl":2,"pop3Ssl":1,)j"
     R"("savePassword":1,"smtpAuth":1,"pop3AuthMethod":1,"signatureIndex":-1,"templateName":"Plain",)"
     R"("accountType":1,"displayName":"Jörg Example","leaveOnServer":7}]})"},
    {"maildb.dat",
     [](const QString& path, const PasswordProtection&) {
         MAIL_INFO first;
         first.filePath = "0001.eml";
         // The quotes here, and the tab and the emoji in the subject, check escaping and
         // characters outside the 16-bit range.
         first.from = "\"Ann\" <ann@example.com>";
         first.to = "bob@example.com";
         first.subject = QString::fromUtf8("Tab\there 😀");
         first.date = 1700000000;
         first.priority = 1;
         first.hasAttachments = 1;
         // The eight reserved bytes appear in the JSON as 16 hex digits, in the same order.
         first.reserved = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
         first.read = 1;
         first.imapUid = 4711;
         // All but the path is left at its default, so the expected text also pins those: priority
         // 3 and imapUid -1.
         MAIL_INFO second;
         second.filePath = "0002.eml";
         return writeMailIndexFile(path, {first, second});
     },
     R"({"file":"maildb","version":262,"records":[{"filePath":"0001.eml","from":"\"Ann\" <ann@example.com>",)"
     R"("to":"bob@example.com","subject":"Tab\there 😀","date":1700000000,"priority":1,"hasAttachments":1,)"
     R"("flagged":0,"reserved":"0123456789abcdef","read":1,"imapUid":4711},{"filePath":"0002.eml","from":"",)"
     R"("to":"","subject":"","date":0,"priority":3,"hasAttachments":0,"flagged":0,)"
     R"("reserved":"0000000000000000","read":0,"imapUid":-1}]})"},
    {"metadata.dat",
     [](const QString& path, const PasswordProtection&) {
         // This kind has no version number in its file, hence the null in the dump. The colour is
         // unsigned: 0xFFFFFFFF has to come out as 4294967295 and not as -1.
         return writeFolderMetadataFile(path, {QString::fromUtf8("Posteingang ✉"), 0xFFFFFFFFu, 12, 0});
     },
     R"({"file":"metadata","version":null,"records":[{"title":"Posteingang ✉","textColour":4294967295,)"
     R"("unreadCount":12,"expanded":0}]})"},
    {"folders.dat",
     [](const QString& path, const PasswordProtection&) {
         // Level 2 and reserved 255 are followed by the unread count 5; the colour 0x00FF8000 is
         // shown in decimal, 16744448.
         return writeFoldersFile(path, {{"Home", "inbox", "Inbox", "Home/inbox", 2, 255, 5, 1, 0x00FF8000u}});
     },
     R"({"file":"folders","version":259,"records":[{"account":"Home","dirName":"inbox","title":"Inbox",)"
     R"("path":"Home/inbox","level":2,"reserved":255,"unreadCount":5,"expanded":1,"textColour":16744448}]})"},
    {"contacts.dat",
     [](const QString& path, const PasswordProtection&) {
         CONTACT_INFO c;
         // Each field holds its own index, so two fields that changed places would show in the
         // dump.
         for (int i = 0; i < CONTACT_INFO::FieldCount; ++i)
             c.fields[i] = QStringLiteral("f%1").arg(i);
         c.fields[CONTACT_INFO::Notation] = "line1\nline2";
         c.status = CONTACT_INFO::Trusted;
         return saveContacts(path, {c});
     },
     R"({"file":"contacts","version":260,"records":[{"fields":["f0","f1","f2","f3","f4","f5","f6","f7","f8",)"
     R"("f9","f10","f11","f12","f13","f14","f15","f16","f17","f18","f19","f20","line1\nline2"],"status":2}]})"},
    {"signatures.dat",
     [](const QString& path, const PasswordProtection&) {
         // Quotes, backslashes, a control character and a lone surrogate all survive as JSON escapes.
         const QString text = QString::fromUtf8("Best,\n\\Jörg\\ \x01") + QChar(0xD800);
         // The struct takes the file's path before the text, while the list file and the dump have
         // the text first. Keep this in mind when comparing the values with the expected JSON.
         return saveSignatures(path, {{"Work", "C:\\sig.txt", text, 0}, {"File", "/home/j/sig.txt", "", 1}});
     },
     R"({"file":"signatures","version":256,"records":[{"signatureName":"Work",)"
     R"("signatureText":"Best,\n\\Jörg\\ \u0001\ud800","signatureFile":"C:\\sig.txt","useFile":0},)"
     R"({"signatureName":"File","signatureText":"","signatureFile":"/home/j/sig.txt","useFile":1}]})"},
    {"tasks.dat",
     [](const QString& path, const PasswordProtection&) {
         // The end time INT64_MAX has to come out digit by digit. On a way through a double it
         // would be rounded to 9223372036854775808.
         return saveTasks(
             path, {{"Work", "Review", "Room 1", 1700000000, INT64_MAX, -5, "Plan\r\nQ1", "", 0xFF00FF00u}});
     },
     R"({"file":"tasks","version":257,"records":[{"reservedNumber":-5,"start":1700000000,)"
     R"("end":9223372036854775807,"category":"Work","description":"Plan\r\nQ1","reservedText":"",)"
     R"("location":"Room 1","subject":"Review","colour":4278255360}]})"},
    {"rules.dat",
     [](const QString& path, const PasswordProtection&) {
         // The struct begins with the active flag, which the file and the dump put last. IsEqual
         // appears there as 2 and Subject as 4.
         return saveRules(path, {{0, RULE_INFO::IsEqual, "Home", RULE_INFO::Subject, "invoice", -1, -1,
                                  "Home/bills", "Bills"}});
     },
     R"({"file":"rules","version":257,"records":[{"matchOperator":2,"ruleAccount":"Home","matchText":"invoice",)"
     R"("reservedTime":-1,"reservedValue":-1,"destinationPath":"Home/bills","destinationFolder":"Bills",)"
     R"("matchField":4,"active":0}]})"},
};

const Sample& sample(const char* fileName) {
    for (const Sample& s : kSamples) {
        // Compares the characters, because equal string literals need not share one address. An
        // unknown name throws, as there is no sample a reference could be returned to.
        if (qstrcmp(s.fileName, fileName) == 0)
            return s;
    }
    throw std::logic_error("no such sample");
}

// Gives each test a folder tree of its own, with settings under config and data under data. The
// test and the tool use the same key file, so the test can write protected passwords that the tool
// opens, and read back the ones the tool has stored.
class CliTest : public ::testing::Test {
protected:
    // Runs the tool with its settings and data folders inside the test's folder.
    // The cli's environment: settings and data in the test's own folder.
    QProcessEnvironment environment() const {
        // The child keeps the rest of the environment, such as the search path and the locale.
        // Only the two XDG folders are redirected, which keeps the runs away from the settings and
        // mail of whoever starts the tests.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.file("config"));
        env.insert("XDG_DATA_HOME", dir.file("data"));
        return env;
    }
    // Each call starts a new process, passes the input and closes its standard input, then waits
    // for the end. Two runs therefore share only what they leave in files. A process that crashes
    // gives exit code -1.
    CliRun run(const QStringList& args, const QByteArray& input = {}) {
        return runCliProcess(environment(), args, input);
    }

    CliRun dump(const QString& path) { return run({"dump", path}); }
    CliRun load(const QString& path, const QByteArray& json) { return run({"load", path}, json); }

    // Where a list file of the sample goes; `folder` keeps copies apart.
    QString path(const Sample& s, const QString& folder = "a") {
        // Makes the folder but not the file, so the result can also name a target that load is to
        // create.
        QDir().mkpath(dir.file(folder));
        return dir.file(folder + "/" + s.fileName);
    }
    QString writeSample(const Sample& s, const QString& folder = "a") {
        const QString p = path(s, folder);
        EXPECT_TRUE(s.write(p, key));
        return p;
    }

    // Reads through the core and not through the tool, since a dump hides the passwords these
    // tests have to compare.
    std::vector<ACCOUNT_INFO> loadWithKey(const QString& p) {
        std::vector<ACCOUNT_INFO> accounts;
        EXPECT_TRUE(loadAccounts(p, accounts, key).loaded());
        return accounts;
    }

    // Has to be declared before the key, whose path is built from it when the fixture is
    // constructed.
    TempDir dir;
    // The key the tool finds through XDG_CONFIG_HOME.
    PasswordProtection key{dir.file("config/Quillmere/protection.key")};
};

TEST_F(CliTest, DumpShowsEveryKindWithItsMembersInFileOrder) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.fileName);
        const CliRun r = dump(writeSample(s));
        EXPECT_EQ(r.exitCode, 0);
        // Compares text and not parsed objects, because the order of the members counts and
        // QJsonObject does not keep it.
        EXPECT_EQ(compact(r.out), QByteArray(s.json));
        EXPECT_EQ(r.err, "");
    }
    // Indented by two spaces, one member a line; the name matches in any case.
    QFile::rename(path(sample("rules.dat")), dir.file("a/RULES.DAT"));
    EXPECT_TRUE(dump(dir.file("a/RULES.DAT"))
                    .out.startsWith("{\n  \"file\": \"rules\",\n  \"version\": 257,\n"
                                    "  \"records\": [\n    {\n      \"matchOperator\": 2,\n"));
}

TEST_F(CliTest, LoadThenDumpGivesTheSameJson) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.fileName);
        const QString original = writeSample(s);
        // The tool's own output, with its indentation, serves as the input of load below.
        const QByteArray json = dump(original).out;
        // A fresh file, except for accounts: "(protected)" keeps what the file being replaced holds.
        const QString copy = path(s, "b");
        const bool accounts = QByteArray(s.fileName) == "accounts.dat";
        if (accounts)
            QFile::copy(original, copy);

        const CliRun loaded = load(copy, json);
        EXPECT_EQ(loaded.exitCode, 0) << loaded.err.data();
        EXPECT_EQ(loaded.out, "");
        EXPECT_EQ(loaded.err, "");
        // Compared with its whitespace, so the second dump must equal the first byte by byte.
        EXPECT_EQ(dump(copy).out, json);
        if (accounts) // fresh protection, same passwords
            EXPECT_EQ(loadWithKey(copy), loadWithKey(original));
        else
            EXPECT_EQ(readBytes(copy), readBytes(original));
    }
}

TEST_F(CliTest, DumpShowsWhereAFileStops) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.fileName);
        const QString p = writeSample(s);
        const QByteArray bytes = readBytes(p);
        const QJsonArray all = parse(dump(p).out)["records"].toArray();

        // Cut inside the last Int32: every record but the last is shown.
        writeBytes(p, bytes.chopped(1));
        CliRun r = dump(p);
        // Exit status 1 comes with output: what could be read is shown along with the error.
        // Status 2 is for commands that are refused and print nothing.
        EXPECT_EQ(r.exitCode, 1);
        QJsonObject shown = parse(r.out);
        // With a single record nothing remains, so the tool has to give an empty array, not leave
        // the member out.
        QJsonArray complete = all;
        complete.removeLast();
        EXPECT_EQ(shown["records"].toArray(), complete);
        // The error names where the failed read began, not where the bytes ran out. For a file of
        // 100 bytes cut to 99, the last Int32 starts at 96.
        EXPECT_TRUE(shown["error"].toString().contains(QStringLiteral("at byte %1").arg(bytes.size() - 4)))
            << r.out.data();

        if (QByteArray(s.fileName) == "metadata.dat")
            continue; // no version to be foreign
        const int32_t version = parse(s.json)["version"].toInt();
        // The version is the first Int32 of the file, so exchanging four bytes makes it foreign:
        // 261 becomes 262 for accounts. The records behind it are intact, yet none may be shown,
        // since their layout is unknown for that version.
        writeBytes(p, i32(version + 1) + bytes.mid(4));
        r = dump(p);
        EXPECT_EQ(r.exitCode, 1);
        shown = parse(r.out);
        EXPECT_EQ(shown["version"].toInt(), version + 1);
        EXPECT_EQ(shown["records"].toArray(), QJsonArray());
        EXPECT_EQ(shown["error"].toString(), QStringLiteral("unsupported version %1").arg(version + 1));
    }
}

TEST_F(CliTest, MarkChangesTheRowsWhereTheyStandAndSaysWhatChanged) {
    const QString inbox = dir.file("mail/Inbox");
    const QString bills = dir.file("mail/Bills");
    for (const char* name : {"a.eml", "b.eml", "c.eml"})
        writeMessage(inbox, name, "s@example.com", "me@example.com", QString::fromLatin1(name));
    writeMessage(bills, "d.eml", "s@example.com", "me@example.com", "d");
    // Builds the maildb.dat that mark changes. Its rows begin as read and not flagged, which the
    // states further down rely on.
    ASSERT_EQ(run({"index", inbox}).exitCode, 0);
    // The inode number tells a file changed in place from one replaced by renaming a new file over
    // it, which would bring another inode.
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(inbox + "/maildb.dat").constData(), &info), 0);
        return info.st_ino;
    };
    const ino_t indexInode = inode();
    const auto states = [](const QString& folder) {
        std::vector<MAIL_INFO> rows;
        EXPECT_TRUE(LoadIndex(rows, folder));
        // Keyed by the bare file name, with the read and flagged numbers as the pair.
        QMap<QString, QPair<int, int>> byName;
        for (const MAIL_INFO& row : rows)
            byName[QFileInfo(row.filePath).fileName()] = {row.read, row.flagged};
        return byName;
    };

    // Files of two folders, one named in another case and one twice; a name that is no message
    // fails without keeping the others from changing.
    const CliRun unread = run({"mark", inbox + "/A.EML", inbox + "/b.eml", inbox + "/b.eml", bills + "/d.eml",
                               inbox + "/x.eml", "--unread"});
    EXPECT_EQ(unread.exitCode, 1);
    const QJsonObject result = parse(unread.out);
    // Five names were given: b.eml counts once although it came twice, and x.eml fails, which
    // leaves a.eml, b.eml and d.eml. The one failure is enough for exit status 1.
    EXPECT_EQ(result["changed"].toArray().size(), 3);
    // The message was asked for as A.EML, but the result has the name under which it is stored.
    EXPECT_EQ(result["changed"].toArray()[0].toObject(),
              (QJsonObject{{"file", inbox + "/a.eml"}, {"read", 0}}));
    EXPECT_EQ(result["failed"].toArray(), QJsonArray{inbox + "/x.eml"});
    EXPECT_EQ(states(inbox),
              (QMap<QString, QPair<int, int>>{{"a.eml", {0, 0}}, {"b.eml", {0, 0}}, {"c.eml", {1, 0}}}));
    EXPECT_EQ(states(bills)["d.eml"], (QPair<int, int>{0, 0}));
    EXPECT_EQ(inode(), indexInode); // changed where the rows stand, not written anew

    // What already holds is not changed again; flags are set on their own.
    const CliRun again = run({"mark", inbox + "/a.eml", inbox + "/c.eml", "--read"});
    // c.eml was read already, so only a.eml is reported as changed. Finding nothing to do for a
    // message is no failure.
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(parse(again.out)["changed"].toArray(),
              (QJsonArray{QJsonObject{{"file", inbox + "/a.eml"}, {"read", 1}}}));
    ASSERT_EQ(run({"mark", inbox + "/c.eml", "--flag"}).exitCode, 0);
    // b.eml carries no flag, so this changes nothing and still has to succeed.
    ASSERT_EQ(run({"mark", inbox + "/b.eml", "--unflag"}).exitCode, 0);
    EXPECT_EQ(states(inbox),
              (QMap<QString, QPair<int, int>>{{"a.eml", {1, 0}}, {"b.eml", {0, 0}}, {"c.eml", {1, 1}}}));
}

// Whether the process waits for a lock on a whole file or directory that another one holds.
bool waitsForLock(qint64 processId) {
    // The kernel lists a blocked request with "->" before its kind and the id of the waiting
    // process further on. The spaces around the id keep 12 from matching 123.
    std::ifstream locks("/proc/locks");
    const std::string waiting = " " + std::to_string(processId) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(waiting) != std::string::npos)
            return true;
    return false;
}

TEST_F(CliTest, AFolderIsChangedByOneProgramAtATime) {
    const QString inbox = dir.file("mail/Inbox");
    writeMessage(inbox, "a.eml", "s@example.com", "me@example.com", "a");
    ASSERT_EQ(run({"index", inbox}).exitCode, 0);
    const auto read = [&] { // as stored, without waiting for the folder
        std::vector<MAIL_INFO> rows;
        EXPECT_TRUE(readMailIndexFile(inbox + "/maildb.dat", rows).loaded());
        // -1 stands for an index without rows and cannot be mistaken for the read states 0 and 1.
        return rows.empty() ? -1 : rows.front().read;
    };
    // Another program (the window, say) is changing the folder: the mark waits until it is done.
    const int directory = ::open(QFile::encodeName(inbox).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock belongs to this open directory and goes away when its last descriptor is closed.
    // O_CLOEXEC matters for that: a descriptor inherited by the child would keep the lock held
    // after the close below, and the child would wait for itself.
    ASSERT_EQ(::flock(directory, LOCK_EX), 0);
    qint64 child = 0;
    bool waited = false;
    // The kill condition serves as a hook here. runCliProcess asks it again and again while the
    // child runs, after telling the process id through the last callback, so the id is known
    // before the first question.
    const CliRun marked = runCliProcess(environment(), {"mark", inbox + "/a.eml", "--unread"}, {},
                                        {-1,
                                         [&] {
                                             // Acts once, and only when the child is seen blocked.
                                             // The row must then still be read, which shows that
                                             // mark waits before it changes anything; without this
                                             // check a quick child could pass unnoticed.
                                             if (!waited && waitsForLock(child)) {
                                                 waited = true;
                                                 EXPECT_EQ(read(), 1);
                                                 ::close(directory); // done: the mark goes on
                                             }
                                             // Never asks for a kill: the child is to end by
                                             // itself once the lock is free. If it does not, the
                                             // deadline in runCliProcess ends the run and fails
                                             // the test.
                                             return false;
                                         },
                                         [&](qint64 processId) { child = processId; }});
    EXPECT_TRUE(waited);
    EXPECT_EQ(marked.exitCode, 0) << marked.err.constData();
    EXPECT_EQ(read(), 0);
}

TEST_F(CliTest, RefusedCommandsPrintNothingAndExit2) {
    // This also makes the folder a, and the cases build on it: a/tasks.dat has a known name but
    // does not exist, a/notes.dat has a name that is no list file, and the folder of
    // missing/contacts.dat is not there at all.
    const QString contacts = writeSample(sample("contacts.dat"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"mend", contacts}, "unknown command: mend"},
        {{"show", dir.file("a/missing.eml")}, "cannot read the message"},
        {{"index", dir.file("nowhere")}, "no such folder"},
        {{"index", dir.file("a"), "--fast"}, "index: unknown option --fast"},
        {{"index", dir.file("a"), "--rebuild", "--rebuild"}, "--rebuild is given twice"},
        {{"search", "x", "--folder"}, "--folder needs a value"},
        {{"dump"}, "dump: arguments are missing"},
        {{"dump", contacts, contacts}, "unexpected argument"},
        {{"help", "mend"}, "no command named mend"},
        {{"dump", dir.file("a/tasks.dat")}, "no such file"},
        {{"dump", dir.file("a")}, "not a list file"},
        {{"load", dir.file("a/notes.dat")}, "not a list file"},
        {{"load", dir.file("missing/contacts.dat")}, "cannot write"},
        {{"mark", dir.file("a/m.eml"), "--read", "--unread"}, "give one of --read"},
        {{"mark", dir.file("a/m.eml")}, "give one of --read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Each command gets valid contacts JSON on its standard input, so the load cases can fail
        // only because of their target.
        const CliRun r = run(c.args, sample("contacts.dat").json);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Looks for a part of the message, so the prefix and the hint after it may change without
        // touching this table.
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.data();
    }
}

TEST_F(CliTest, FollowsTheCommandLineConventions) {
    const CliRun version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(QString(version.out).contains(QRegularExpression("^quillmere-cli \\d+\\.\\d+\n$")))
        << version.out.data();

    const CliRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* line :
         {"usage: quillmere-cli dump FILE\n", "       quillmere-cli move FOLDER DESTINATION",
          "       quillmere-cli help [COMMAND]\n", "Exit status: "})
        EXPECT_TRUE(help.out.contains(line)) << line;
    // Both spellings have to lead to the manual of the one command, on standard output and with
    // status 0, because help that was asked for is no error.
    for (const QStringList& args : {QStringList{"help", "index"}, QStringList{"index", "--help"}}) {
        const CliRun one = run(args);
        EXPECT_EQ(one.exitCode, 0);
        EXPECT_TRUE(one.out.startsWith("usage: quillmere-cli index FOLDER [--rebuild]\n\nindex opens"))
            << one.out.data();
    }

    // A usage error is one line and where to read more, nothing of the manual.
    const CliRun wrong = run({"index", "--fast", dir.file("a")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err,
              "quillmere-cli: index: unknown option --fast\nTry 'quillmere-cli help index' for more.\n");

    // "--help" as an option's value is that value; compose's own checks are usage errors too.
    const CliRun subject = run({"compose", "--subject", "--help"});
    EXPECT_EQ(subject.exitCode, 2);
    EXPECT_TRUE(subject.err.endsWith("are needed\nTry 'quillmere-cli help compose' for more.\n"))
        << subject.err.data();

    // Options stand anywhere; after "--" a word is taken as it stands.
    writeMessage(dir.file("mail/Inbox"), "a.eml", "s@example.com", "me@example.com", "--rebuild");
    const CliRun before = run({"index", "--rebuild", dir.file("mail/Inbox")});
    ASSERT_EQ(before.exitCode, 0) << before.err.data();
    // The option before or after the folder must give the same output, byte by byte.
    EXPECT_EQ(before.out, run({"index", dir.file("mail/Inbox"), "--rebuild"}).out);
    // The subject of the message above is itself "--rebuild". Behind "--" the word is the text to
    // search for and finds that one message, and is not taken as an option.
    const CliRun found = run({"search", "--folder", dir.file("mail/Inbox"), "--", "--rebuild"});
    ASSERT_EQ(found.exitCode, 0) << found.err.data();
    EXPECT_EQ(parse(found.out)["records"].toArray().size(), 1);
}

TEST_F(CliTest, ComposeRefusesRecipientsTheWindowRefuses) {
    // The data root must exist before the accounts can be saved in it. The tool finds the account
    // Home there through XDG_DATA_HOME.
    ASSERT_TRUE(QDir().mkpath(dir.file("data/Quillmere")));
    ACCOUNT_INFO home = account("Home", "", "", "");
    home.accountType = 0; // POP3: its drafts folder is made here
    ASSERT_TRUE(saveAccounts(dir.file("data/Quillmere/accounts.dat"), {home}, key));
    writeBytes(dir.file("body.txt"), "Hi\n");
    // Passes --to and --cc even when they are empty. An empty recipient thus gets past the check
    // for missing options and must be refused by the check of the addresses, as the second case
    // below expects.
    const auto compose = [&](const QString& to, const QString& cc, bool draft = false) {
        QStringList args{"compose", "--account",         "Home", "--to", to, "--cc", cc, "--subject", "Hi",
                         "--text",  dir.file("body.txt")};
        if (draft)
            args << "--draft";
        return run(args);
    };
    const struct {
        // In the last case the To address and the first Cc address are good; one malformed entry
        // in a list is enough to refuse the message.
        const char *to, *cc;
    } refused[] = {{"not-an-address", ""}, {"", ""}, {"bob@example.com", "ann@example.com; Ann <ann@>"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.to);
        const CliRun c = compose(r.to, r.cc);
        EXPECT_EQ(c.exitCode, 2);
        EXPECT_EQ(c.out, "");
        EXPECT_TRUE(c.err.contains("Please enter a valid email address of the recipient.")) << c.err.data();
    }
    // With options missing, the command reports those and does not get as far as the bad address.
    EXPECT_TRUE(run({"compose", "--to", "not-an-address"}).err.contains("are needed"));
    // None of the refused runs may have left a message behind. This has to be checked before the
    // good one is sent below.
    EXPECT_TRUE(QDir(dir.file("data/Quillmere/Home/Outbox")).entryList({"*.eml"}).isEmpty());

    // A draft may still be unfinished, as in the window; a good message goes to the Outbox.
    const CliRun draft = compose("not-an-address", "", true);
    EXPECT_EQ(draft.exitCode, 0) << draft.err.data();
    // The comma and space at the end of the Cc list leave an empty entry, which must not count as
    // a bad address.
    const CliRun good = compose("Bob <bob@example.com>", "ann@example.com, ");
    EXPECT_EQ(good.exitCode, 0) << good.err.data();
    // Exactly one: the draft was saved without landing among the messages to be sent.
    EXPECT_EQ(QDir(dir.file("data/Quillmere/Home/Outbox")).entryList({"*.eml"}).size(), 1);
}

TEST_F(CliTest, LoadRefusesBadJsonAndKeepsTheOldFile) {
    // Each case edits the sample's JSON and names the problem it makes.
    const struct {
        // Chooses the sample by its file name; the edited text is loaded over a fresh copy of that
        // sample.
        const char* fileName;
        const char* from;
        const char* to;
        // A part of the expected error, which names the member by its path, counting records from
        // 0. The ranges follow the width of each member: imapUid is a signed 32-bit number, so
        // 2147483648 is one too many; reserved is one byte, colour an unsigned 32-bit number and
        // matchOperator a signed 16-bit one.
        const char* message;
    } cases[] = {
        {"tasks.dat", R"("start":)", R"("start")", "invalid JSON at line 1, column "},
        {"tasks.dat", R"({"file")", R"([{"file")", "invalid JSON"},
        {"rules.dat", R"("file":"rules")", R"("file":"tasks")", R"(file: expected "rules", found "tasks")"},
        {"signatures.dat", R"("version":256)", R"("version":255)", "version: expected 256, found 255"},
        {"metadata.dat", R"("version":null)", R"("version":1)", "version: expected null"},
        {"tasks.dat", R"("records":[{)", R"("records":[7,{)", "records[0]: expected an object"},
        {"signatures.dat", R"(,"useFile":1)", "", "records[1].useFile: missing"},
        {"contacts.dat", R"("status":2)", R"("status":"2")", "records[0].status: expected an integer"},
        {"maildb.dat", R"("priority":1,)", R"("priority":1.5,)", "records[0].priority: expected an integer"},
        {"maildb.dat", R"("imapUid":-1)", R"("imapUid":2147483648)",
         "records[1].imapUid: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {"folders.dat", R"("reserved":255)", R"("reserved":256)",
         "records[0].reserved: 256 is out of range (0 to 255)"},
        {"tasks.dat", R"("colour":4278255360)", R"("colour":-1)",
         "records[0].colour: -1 is out of range (0 to 4294967295)"},
        {"rules.dat", R"("matchOperator":2)", R"("matchOperator":32768)", "(-32768 to 32767)"},
        {"accounts.dat", R"("imapSsl":1)", R"("imapSsl":2)",
         "records[0].imapSsl: 2 is out of range (0 to 1)"},
        {"maildb.dat", R"("0123456789abcdef")", R"("0123456789abcde")",
         "records[0].reserved: expected 16 hex digits"},
        {"maildb.dat", R"("0123456789abcdef")", R"("0123456789abcdeg")",
         "records[0].reserved: expected 16 hex digits"},
        {"contacts.dat", R"("f20",)", "", "records[0].fields: expected an array of 22 strings"},
        {"contacts.dat", R"("f3")", "3", "records[0].fields[3]: expected a string"},
        {"metadata.dat", R"("records":[)",
         R"("records":[{"title":"","textColour":0,"unreadCount":0,"expanded":0},)",
         "records: metadata.dat holds exactly 1 record, found 2"},
        {"accounts.dat", R"("imapPassword":"")", R"j("imapPassword":"(protected)")j",
         R"(records[0].imapPassword: account "Home" has no stored imapPassword to keep)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileName) + " " + c.to);
        const Sample& s = sample(c.fileName);
        const QString p = writeSample(s);
        const QByteArray before = readBytes(p);
        QByteArray json(s.json);
        // Guards the table against changes in the samples: an edit that matches nothing would load
        // valid JSON and test no refusal.
        ASSERT_TRUE(json.contains(c.from));
        // Replaces every match, which is harmless because each text of the table occurs once in
        // its sample. A new case has to keep to that, or it changes more than it names.
        json.replace(c.from, c.to);

        const CliRun r = load(p, json);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.data();
        // Byte by byte the old file, even where the first record was good and a later one bad. The
        // whole document therefore has to be checked before the file is touched.
        EXPECT_EQ(readBytes(p), before);
    }
}

TEST_F(CliTest, PasswordsAreNeverShownAndUnreadableOnesKeepTheirStoredForm) {
    // Home's passwords are under the tool's key, Away's under someone else's.
    const QString p = dir.file("accounts.dat");
    const QString away = dir.file("away.dat");
    ASSERT_TRUE(saveAccounts(p, {account("Home", "pop-secret", "", "smtp-secret")}, key));
    ASSERT_TRUE(saveAccounts(away, {account("Away", "away-secret", "", "away-secret")},
                             PasswordProtection(dir.file("stranger.key"))));
    // Joins the two files into one. Each begins with eight bytes, the version and the number of
    // records as Int32s; behind those only records follow. The new header says 2, and Home's
    // record is followed by Away's, still protected under the other key.
    writeBytes(p, i32(kAccountsFileVersion) + i32(2) + readBytes(p).mid(8) + readBytes(away).mid(8));

    const CliRun shown = dump(p);
    EXPECT_EQ(shown.exitCode, 0);
    // Both accounts' passwords contain this word, so one search covers all of them.
    EXPECT_FALSE(shown.out.contains("secret"));
    const QJsonArray records = parse(shown.out)["records"].toArray();
    ASSERT_EQ(records.size(), 2);
    // Home's empty password shows as empty. Away's IMAP password is empty as well, but without its
    // key the tool cannot know that and has to call it unreadable like the others.
    const char* expected[2][3] = {{"(protected)", "", "(protected)"},
                                  {"(unreadable)", "(unreadable)", "(unreadable)"}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject a = records[i].toObject();
        EXPECT_EQ(a["pop3Password"].toString(), expected[i][0]);
        EXPECT_EQ(a["imapPassword"].toString(), expected[i][1]);
        EXPECT_EQ(a["smtpPassword"].toString(), expected[i][2]);
    }

    // Loaded back: Home keeps its passwords, and Away the stored form of its own, which opens under
    // its key. "(unreadable)" where nothing unreadable is stored is saved empty, with a warning.
    QJsonObject document = parse(shown.out);
    // Qt hands out JSON arrays and objects as copies, so the change is put back level by level:
    // the object into the array, the array into the document.
    QJsonArray edited = document["records"].toArray();
    QJsonObject home = edited[0].toObject();
    home["imapPassword"] = "(unreadable)";
    edited[0] = home;
    document["records"] = edited;
    const CliRun loaded = load(p, QJsonDocument(document).toJson());
    EXPECT_EQ(loaded.exitCode, 0);
    // One warning, for Home's IMAP password. The three unreadable ones of Away are kept as stored
    // and give none.
    EXPECT_EQ(loaded.err.count("warning"), 1) << loaded.err.data();
    EXPECT_TRUE(loaded.err.contains(R"(records[0].imapPassword of account "Home" was unreadable)"))
        << loaded.err.data();
    const std::vector<ACCOUNT_INFO> accounts = loadWithKey(p);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0], account("Home", "pop-secret", "", "smtp-secret"));
    std::vector<ACCOUNT_INFO> underItsKey;
    ASSERT_TRUE(loadAccounts(p, underItsKey, PasswordProtection(dir.file("stranger.key"))).loaded());
    ASSERT_EQ(underItsKey.size(), 2u);
    // Only the second record is compared, because Home's passwords are not protected under this
    // key.
    EXPECT_EQ(underItsKey[1], account("Away", "away-secret", "", "away-secret"));
}

TEST_F(CliTest, EveryRunMakesTheDataRootAndTheSettingsFolderTheUsersAlone) {
    const QString root = dir.file("data/Quillmere");
    const QString settings = dir.file("config/Quillmere");
    const QString contacts = writeSample(sample("contacts.dat"));
    // The first round starts without the folders, so the run has to make them with the right mode.
    // The second finds them open to others and has to narrow them.
    for (bool existing : {false, true}) {
        for (const QString& folder : {root, settings}) {
            // Removing the settings folder also removes a key file in it. The dumped contacts hold
            // no passwords, so the run does not depend on one.
            QDir(folder).removeRecursively();
            if (existing) { // as an older version or another program left it
                ASSERT_TRUE(QDir().mkpath(folder));
                // chmod gives exactly 0755, while the mode that mkpath leaves depends on the umask
                // of whoever runs the tests.
                ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
            }
        }
        const QString settingsFile = settings + "/Quillmere.conf";
        if (existing) {
            QFile file(settingsFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Setup]\n");
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(settingsFile).constData(), 0644), 0);
        }
        // The dumped file lies outside both folders: even a command that only reads elsewhere has
        // to put their rights in order.
        EXPECT_EQ(dump(contacts).exitCode, 0);
        EXPECT_EQ(modeOf(root), 0700u) << existing;
        EXPECT_EQ(modeOf(settings), 0700u) << existing;
        if (existing) {
            EXPECT_EQ(modeOf(settingsFile), 0600u);
        }
    }
}

TEST_F(CliTest, LoadProtectsPlainPasswordsAndKeepsProtectedOnesByNameElsePosition) {
    const QString p = dir.file("accounts.dat");
    ASSERT_TRUE(saveAccounts(p,
                             {account("Home", "home-pop", "home-imap", "home-smtp"),
                              account("Work", "work-pop", "work-imap", "work-smtp")},
                             key));
    // Work moves to the front; Office takes position 1, where Work was.
    QJsonObject document = parse(dump(p).out);
    QJsonArray records = document["records"].toArray();
    // Moved to the front with its POP3 password still "(protected)", its IMAP password given in
    // plain text and its SMTP password emptied. This covers the three things load can do with a
    // password.
    QJsonObject work = records[1].toObject();
    work["imapPassword"] = QString::fromUtf8("new-imap-pässword");
    work["smtpPassword"] = "";
    // A copy of Home's record under a new name, with all three passwords as "(protected)". Home
    // itself is gone from the new list.
    QJsonObject office = records[0].toObject();
    office["accountName"] = "Office";
    records = {work, office};
    document["records"] = records;

    const CliRun loaded = load(p, QJsonDocument(document).toJson());
    EXPECT_EQ(loaded.exitCode, 0) << loaded.err.data();
    EXPECT_EQ(loaded.err, "");
    const std::vector<ACCOUNT_INFO> accounts = loadWithKey(p);
    ASSERT_EQ(accounts.size(), 2u);
    // Work stands at 0 now but is found by its name at the stored position 1, so it keeps work-pop
    // and not home-pop.
    EXPECT_EQ(accounts[0], account("Work", "work-pop", QString::fromUtf8("new-imap-pässword"), ""));
    // No stored account is called Office, so its place decides: position 1 held Work, and Office
    // takes Work's passwords, although its record was copied from Home's.
    EXPECT_EQ(accounts[1], account("Office", "work-pop", "work-imap", "work-smtp"));

    // The new password is stored protected and shown as such.
    EXPECT_FALSE(readBytes(p).contains(QString::fromUtf8("pässword").toUtf8()));
    // List files store text as UTF-16, so a plain password would escape the search for its UTF-8
    // form above. The 16 bytes are the eight code units of "new-imap".
    const QByteArray utf16(reinterpret_cast<const char*>(u"new-imap"), 16);
    EXPECT_FALSE(readBytes(p).contains(utf16));
    const CliRun shown = dump(p);
    EXPECT_FALSE(shown.out.contains("new-imap"));
    // A new password given in plain text looks in the next dump like one that was there before.
    EXPECT_EQ(parse(shown.out)["records"][0]["imapPassword"].toString(), "(protected)");
}

} // namespace

TEST_F(CliTest, SearchGoesThroughEveryFolderOfTheDataRootInTheWindowsOrder) {
    const QString root = dir.file("data/Quillmere/");
    QDir().mkpath(root);
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", {account("Home", "", "", "")}, key));
    // The .eml files named here are never made; the search has to answer from the rows of the
    // index. Every row has the same sender, so a search for the sender finds all of them.
    const auto mailRow = [](const QString& path, const QString& subject) {
        MAIL_INFO row;
        row.filePath = path;
        row.subject = subject;
        row.from = QString::fromUtf8("Σοφία <sofia@example.gr>");
        return row;
    };
    for (const char* folder : {"Home/Inbox", "Local/Deleted Items"}) {
        QDir().mkpath(root + folder);
        ASSERT_TRUE(writeMailIndexFile(root + folder + "/maildb.dat",
                                       {mailRow(root + folder + "/a.eml", "Quarterly report"),
                                        mailRow(root + folder + "/b.eml", "Lunch")}));
    }
    // The capitals have to match "Σοφία" in the From field, so ignoring case must work beyond
    // ASCII and with accents.
    const CliRun found = run({"search", "ΣΟΦΊΑ"});
    ASSERT_EQ(found.exitCode, 0) << found.err.constData();
    const QJsonObject result = parse(found.out);
    EXPECT_EQ(result["file"].toString(), "maildb");
    const QJsonArray rows = result["records"].toArray();
    ASSERT_EQ(rows.size(), 4);
    // The folder of the account comes before the local one, and inside a folder the rows keep the
    // order of its index: a.eml, then b.eml.
    EXPECT_TRUE(rows[0].toObject()["filePath"].toString().endsWith("Home/Inbox/a.eml"));
    EXPECT_TRUE(rows[3].toObject()["filePath"].toString().endsWith("Local/Deleted Items/b.eml"));

    const CliRun report = run({"search", "REPORT", "--folder", root + "Local/Deleted Items"});
    ASSERT_EQ(report.exitCode, 0);
    // Both folders have a matching report, but --folder limits the search to one of them, so one
    // row is found instead of two.
    EXPECT_EQ(parse(report.out)["records"].toArray().size(), 1);
    EXPECT_EQ(run({"search", "x", "--folder", dir.file("missing")}).exitCode, 2);
}

// A folder without an index is opened as the window opens it; one whose index cannot be written
// still shows its rows, and says so.
TEST_F(CliTest, IndexAndSearchWorkOnFoldersWithoutAWritableIndex) {
    const QString fresh = dir.file("mail/Fresh");
    writeMessage(fresh, "a.eml", "s@example.com", "me@example.com", "Quarterly report");
    writeMessage(fresh, "b.eml", "s@example.com", "me@example.com", "Lunch");
    // No index command ran before, so the search has to build the rows from the message files
    // itself.
    const CliRun found = run({"search", "report", "--folder", fresh});
    ASSERT_EQ(found.exitCode, 0) << found.err.constData();
    EXPECT_EQ(parse(found.out)["records"].toArray().size(), 1);

    const QString stuck = dir.file("mail/Stuck");
    writeMessage(stuck, "a.eml", "s@example.com", "me@example.com", "One");
    ASSERT_TRUE(QDir().mkpath(stuck + "/maildb.dat")); // the index can be neither read nor written
    const CliRun indexed = run({"index", stuck});
    // Status 1 along with the rows: the folder was read, but the result could not be kept for the
    // next time.
    EXPECT_EQ(indexed.exitCode, 1);
    EXPECT_EQ(parse(indexed.out)["records"].toArray().size(), 1);
    EXPECT_TRUE(indexed.err.contains("the index could not be saved")) << indexed.err.constData();
    const CliRun searched = run({"search", "One", "--folder", stuck});
    EXPECT_EQ(searched.exitCode, 1);
    EXPECT_TRUE(searched.err.contains("no index")) << searched.err.constData();
}

TEST_F(CliTest, MoveTakesTheMessagesAlongAndNeverOverwrites) {
    const QString inbox = dir.file("mail/Inbox");
    const QString bills = dir.file("mail/Bills");
    for (const char* name : {"a.eml", "b.eml", "c.eml"})
        writeMessage(inbox, name, "s@example.com", "me@example.com", QString::fromLatin1(name));
    // Has the same file name as a message of the inbox but other content, which sets up the clash
    // below.
    writeMessage(bills, "b.eml", "other@example.com", "me@example.com", "Already here");

    const CliRun one = run({"move", inbox, bills, "A.EML"});
    ASSERT_EQ(one.exitCode, 0) << one.err.constData();
    // The name was given in capitals and still finds a.eml.
    EXPECT_EQ(parse(one.out)["moved"].toInt(), 1);

    const CliRun rest = run({"move", inbox, bills});
    EXPECT_EQ(rest.exitCode, 1);
    // Without names everything left is taken. c.eml moves and b.eml is held back by its namesake,
    // so one message is moved, one has failed and the status is 1.
    EXPECT_EQ(parse(rest.out)["moved"].toInt(), 1);
    EXPECT_EQ(parse(rest.out)["failed"].toArray(), QJsonArray{"b.eml"});
    EXPECT_TRUE(readBytes(bills + "/b.eml").contains("Already here"));
    std::vector<MAIL_INFO> left, moved;
    ASSERT_TRUE(LoadIndex(left, inbox));
    ASSERT_TRUE(LoadIndex(moved, bills));
    ASSERT_EQ(left.size(), 1u);
    // The message that could not move must still be in the index of its old folder, not only on
    // disk.
    EXPECT_TRUE(left[0].filePath.endsWith("/b.eml"));
    // a.eml and c.eml have arrived beside the b.eml that was there from the start.
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(run({"move", inbox, dir.file("missing")}).exitCode, 2);

    // A name that is no message of the folder fails; a path inside the folder is taken as its name.
    writeMessage(inbox, "d.eml", "s@example.com", "me@example.com", "d");
    // Three kinds of name: one that fits no message, a path inside the source folder, which is
    // valid, and a path in another folder. The last must fail although the inbox has a b.eml of
    // its own; taking only the end of the path would pick the wrong message.
    const CliRun named = run({"move", inbox, bills, "typo.eml", inbox + "/d.eml", bills + "/b.eml"});
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_EQ(parse(named.out)["moved"].toInt(), 1);
    // The failed names are given back as they were typed, in the order of the arguments.
    EXPECT_EQ(parse(named.out)["failed"].toArray(), (QJsonArray{"typo.eml", bills + "/b.eml"}));
    EXPECT_TRUE(QFileInfo::exists(bills + "/d.eml"));
    // The slash at the end must not hide that source and destination are one folder.
    const CliRun same = run({"move", inbox, inbox + "/"});
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_TRUE(same.err.contains("the same")) << same.err.constData();

    // A folder of an IMAP account mirrors the server: moving its files here is refused, both ways.
    const QString root = dir.file("data/Quillmere/");
    ACCOUNT_INFO imap = account("Mirror", "", "", "");
    imap.accountType = 1;
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", {imap}));
    const QString mailbox = root + "Mirror/Projects";
    writeMessage(mailbox, "m.eml", "s@example.com", "me@example.com", "On the server");
    // The second folder is an ordinary one in both cases, so it is the mailbox that causes the
    // refusal, whether as source or as destination.
    for (const QStringList& args :
         {QStringList{"move", mailbox, bills}, QStringList{"move", bills, mailbox}}) {
        const CliRun refused = run(args);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.contains("IMAP account")) << refused.err.constData();
    }
    EXPECT_TRUE(QFileInfo::exists(mailbox + "/m.eml"));
    ASSERT_TRUE(LoadIndex(moved, bills));
    // a, b, c and d, as before the refused moves. LoadIndex replaces what the vector held from the
    // earlier call; otherwise the count would be 7.
    EXPECT_EQ(moved.size(), 4u);
}
