// Byte layouts and load rules of the list files, checked against hand-made fixtures.
#include "TestDirs.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "store/FolderFiles.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace quill;
using namespace quill::test;

using Outcome = ListFileResult::Outcome;

TEST(ContactsFile, WritesFieldsInFileOrderAndReadsThemBack) {
    TempDir dir;
    CONTACT_INFO c;
    for (int i = 0; i < CONTACT_INFO::FieldCount; ++i)
        c.fields[i] = QStringLiteral("f%1").arg(i);
    c.status = CONTACT_INFO::Trusted;
    ASSERT_TRUE(saveContacts(dir.file("contacts.dat"), {c}));

    QByteArray expected = i32(260) + i32(1);
    for (int field : {1, 0, 2, 3, 4, 5, 6, 11, 7, 12, 8, 13, 9, 14, 10, 15, 16, 17, 18, 19, 20, 21})
        expected += str(QStringLiteral("f%1").arg(field));
    expected += i32(2);
    EXPECT_EQ(readBytes(dir.file("contacts.dat")), expected);

    std::vector<CONTACT_INFO> loaded;
    EXPECT_TRUE(loadContacts(dir.file("contacts.dat"), loaded).loaded());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], c);
}

TEST(ListFiles, EmptyListsAreVersionAndZeroCount) {
    TempDir dir;
    ASSERT_TRUE(saveContacts(dir.file("c"), {}));
    ASSERT_TRUE(saveTasks(dir.file("t"), {}));
    ASSERT_TRUE(saveRules(dir.file("r"), {}));
    ASSERT_TRUE(saveSignatures(dir.file("s"), {}));
    ASSERT_TRUE(writeMailIndexFile(dir.file("m"), {}));
    ASSERT_TRUE(writeFoldersFile(dir.file("f"), {}));
    EXPECT_EQ(readBytes(dir.file("c")), i32(260) + i32(0));
    EXPECT_EQ(readBytes(dir.file("t")), i32(257) + i32(0));
    EXPECT_EQ(readBytes(dir.file("r")), i32(257) + i32(0));
    EXPECT_EQ(readBytes(dir.file("s")), i32(256) + i32(0));
    EXPECT_EQ(readBytes(dir.file("m")), i32(262) + i32(0));
    EXPECT_EQ(readBytes(dir.file("f")), i32(259) + i32(0));
}

TEST(ListFiles, ForeignVersionsLoadNothing) {
    TempDir dir;
    struct Case {
        int32_t version;
        std::function<ListFileResult(const QString&)> load;
    };
    const Case cases[] = {
        {261,
         [](const QString& p) {
             std::vector<CONTACT_INFO> v;
             auto r = loadContacts(p, v);
             EXPECT_TRUE(v.empty());
             return r;
         }},
        {255,
         [](const QString& p) {
             std::vector<SIGNATURE_INO> v;
             auto r = loadSignatures(p, v);
             EXPECT_TRUE(v.empty());
             return r;
         }},
        {256,
         [](const QString& p) {
             std::vector<TASK_INFO> v;
             auto r = loadTasks(p, v);
             EXPECT_TRUE(v.empty());
             return r;
         }},
        {258,
         [](const QString& p) {
             std::vector<RULE_INFO> v;
             auto r = loadRules(p, v);
             EXPECT_TRUE(v.empty());
             return r;
         }},
        {261,
         [](const QString& p) {
             std::vector<MAIL_INFO> v;
             auto r = readMailIndexFile(p, v);
             EXPECT_TRUE(v.empty());
             return r;
         }},
    };
    for (const Case& c : cases) {
        writeBytes(dir.file("x.dat"), i32(c.version) + i32(1) + QByteArray(200, '\0'));
        const ListFileResult r = c.load(dir.file("x.dat"));
        EXPECT_EQ(r.outcome, Outcome::WrongVersion) << c.version;
        EXPECT_EQ(r.version, c.version);
        EXPECT_EQ(c.load(dir.file("missing.dat")).outcome, Outcome::NotOpened);
    }
}

TEST(RulesFile, KeepsTheRulesReadCompletelyBeforeACut) {
    TempDir dir;
    std::vector<RULE_INFO> rules(4);
    for (int i = 0; i < 4; ++i) {
        rules[i].matchOperator = static_cast<int16_t>(i % 3);
        rules[i].ruleAccount = QStringLiteral("Work");
        rules[i].matchText = QStringLiteral("invoice %1").arg(i);
        rules[i].destinationPath = QStringLiteral("/data/Work/Bills");
        rules[i].destinationFolder = QStringLiteral("Bills");
        rules[i].matchField = RULE_INFO::Subject;
    }
    ASSERT_TRUE(saveRules(dir.file("rules.dat"), rules));
    QByteArray bytes = readBytes(dir.file("rules.dat"));
    // One record, byte for byte: Int16 operator first, then the texts, time, -1, path, folder, field, active.
    const QByteArray first = QByteArray::fromHex("0000") + str("Work") + str("invoice 0") +
                             QByteArray(8, '\0') + i32(-1) + str("/data/Work/Bills") + str("Bills") + i32(4) +
                             i32(1);
    EXPECT_EQ(bytes.mid(8, first.size()), first);

    writeBytes(dir.file("rules.dat"), bytes.left(bytes.size() - 20));
    std::vector<RULE_INFO> loaded;
    const ListFileResult r = loadRules(dir.file("rules.dat"), loaded);
    EXPECT_EQ(r.outcome, Outcome::Damaged);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[2], rules[2]);
}

TEST(ListFiles, ADamagedCountNeverAllocatesOnTrust) {
    TempDir dir;
    writeBytes(dir.file("tasks.dat"), i32(257) + i32(INT32_MAX));
    std::vector<TASK_INFO> tasks;
    EXPECT_EQ(loadTasks(dir.file("tasks.dat"), tasks).outcome, Outcome::Damaged);
    EXPECT_TRUE(tasks.empty());
    writeBytes(dir.file("tasks.dat"), i32(257) + i32(-5)); // a negative count holds no records
    EXPECT_TRUE(loadTasks(dir.file("tasks.dat"), tasks).loaded());
    EXPECT_TRUE(tasks.empty());
}

TEST(TasksFile, RecordLayoutAndRoundTrip) {
    TempDir dir;
    TASK_INFO t{"Work", "Review", "Room 4", 1700000000, 1700005400, 7, "Line 1\nLine 2", "kept", 0x0000FF};
    ASSERT_TRUE(saveTasks(dir.file("tasks.dat"), {t}));
    QByteArray start(8, '\0'), end(8, '\0');
    qToLittleEndian<int64_t>(t.start, start.data());
    qToLittleEndian<int64_t>(t.end, end.data());
    EXPECT_EQ(readBytes(dir.file("tasks.dat")), i32(257) + i32(1) + i32(7) + start + end + str("Work") +
                                                    str("Line 1\nLine 2") + str("kept") + str("Room 4") +
                                                    str("Review") + i32(0xFF));
    std::vector<TASK_INFO> loaded;
    ASSERT_TRUE(loadTasks(dir.file("tasks.dat"), loaded).loaded());
    EXPECT_EQ(loaded, std::vector<TASK_INFO>{t});
}

TEST(SignaturesFile, TextComesBeforeTheFilePath) {
    TempDir dir;
    SIGNATURE_INO s{"Signature #1", "/home/u/sig.html", "Regards", 1};
    ASSERT_TRUE(saveSignatures(dir.file("signatures.dat"), {s}));
    EXPECT_EQ(readBytes(dir.file("signatures.dat")),
              i32(256) + i32(1) + str("Signature #1") + str("Regards") + str("/home/u/sig.html") + i32(1));
    std::vector<SIGNATURE_INO> loaded;
    ASSERT_TRUE(loadSignatures(dir.file("signatures.dat"), loaded).loaded());
    EXPECT_EQ(loaded, std::vector<SIGNATURE_INO>{s});
}

TEST(MailIndexFile, RowLayoutKeepsTheReservedBytes) {
    TempDir dir;
    MAIL_INFO row;
    row.filePath = "/data/Work/Inbox/a.eml";
    row.from = "Anna";
    row.to = "bob@example.com";
    row.subject = QString::fromUtf8("Grüße");
    row.date = 1700000000;
    row.priority = 1;
    row.hasAttachments = 1;
    row.flagged = 1;
    row.reserved = {1, 2, 3, 4, 5, 6, 7, 8};
    row.read = 0;
    row.pendingRemoval = 1; // never stored
    row.imapUid = 4711;
    ASSERT_TRUE(writeMailIndexFile(dir.file("maildb.dat"), {row}));
    QByteArray date(8, '\0');
    qToLittleEndian<int64_t>(row.date, date.data());
    EXPECT_EQ(readBytes(dir.file("maildb.dat")), i32(262) + i32(1) + str(row.filePath) + str("Anna") +
                                                     str("bob@example.com") + str(row.subject) + date +
                                                     i32(1) + i32(1) + i32(1) + hex("0102030405060708") +
                                                     i32(0) + i32(4711));
    std::vector<MAIL_INFO> loaded;
    ASSERT_TRUE(readMailIndexFile(dir.file("maildb.dat"), loaded).loaded());
    row.pendingRemoval = 0;
    EXPECT_EQ(loaded, std::vector<MAIL_INFO>{row});
}

// A row removed in place keeps its record's length: the reserved bytes carry the removal mark and
// the path's last character becomes "~", so that no reader takes it for a message file; it counts
// as read, so that no reader counts it among the unread.
TEST(MailIndexFile, ARemovedRowsLayoutKeepsItsLengthAndNamesNoFile) {
    TempDir dir;
    MAIL_INFO first;
    first.filePath = "/data/Work/Inbox/a.eml";
    first.read = 0;
    MAIL_INFO second;
    second.filePath = "/data/Work/Inbox/b.eml";
    ASSERT_TRUE(writeMailIndexFile(dir.file("maildb.dat"), {first, second}));
    InPlaceChange remove;
    remove.remove = true;
    const std::optional<MAIL_INFO> was =
        changeMailIndexRowInPlace(dir.file("maildb.dat"), 8, "/DATA/Work/Inbox/A.EML", remove);
    ASSERT_TRUE(was);
    EXPECT_EQ(was->read, 0);
    const QByteArray noDate(8, '\0');
    const QByteArray rest = str("") + str("") + str("") + noDate + i32(3) + i32(0) + i32(0);
    EXPECT_EQ(readBytes(dir.file("maildb.dat")), i32(262) + i32(2) + str("/data/Work/Inbox/a.em~") + rest +
                                                     hex("514D2D676F6E6501") + i32(1) + i32(-1) +
                                                     str("/data/Work/Inbox/b.eml") + rest +
                                                     hex("0000000000000000") + i32(0) + i32(-1));
    std::vector<MAIL_INFO> loaded;
    const ListFileResult read = readMailIndexFile(dir.file("maildb.dat"), loaded);
    ASSERT_TRUE(read.loaded());
    EXPECT_EQ(read.records, 2);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].filePath, second.filePath);
    // Gone once: it cannot be removed or changed again.
    EXPECT_FALSE(changeMailIndexRowInPlace(dir.file("maildb.dat"), 8, "/data/Work/Inbox/a.em~", remove));
}

TEST(FolderFiles, MetadataAndSummaryLayouts) {
    TempDir dir;
    ASSERT_TRUE(writeFolderMetadataFile(dir.file("metadata.dat"), {"Bills & more", 0x00FF0000, 3, 0}));
    EXPECT_EQ(readBytes(dir.file("metadata.dat")), str("Bills & more") + i32(0xFF0000) + i32(3) + i32(0));
    FOLDER_METADATA m;
    ASSERT_TRUE(readFolderMetadataFile(dir.file("metadata.dat"), m).loaded());
    EXPECT_EQ(m, (FOLDER_METADATA{"Bills & more", 0x00FF0000, 3, 0}));

    writeBytes(dir.file("metadata.dat"), str("Cut") + i32(1));
    FOLDER_METADATA untouched;
    EXPECT_EQ(readFolderMetadataFile(dir.file("metadata.dat"), untouched).outcome, Outcome::Damaged);
    EXPECT_EQ(untouched, FOLDER_METADATA{}); // defaults stay

    FOLDER_SUMMARY f{"Work", "Inbox", "Inbox", "/data/Work/Inbox", 1, 0, 2, 1, 0x00123456};
    ASSERT_TRUE(writeFoldersFile(dir.file("folders.dat"), {f}));
    EXPECT_EQ(readBytes(dir.file("folders.dat")), i32(259) + i32(1) + str("Work") + str("Inbox") +
                                                      str("Inbox") + str("/data/Work/Inbox") + i32(1) +
                                                      hex("00") + i32(2) + i32(1) + i32(0x123456));
    std::vector<FOLDER_SUMMARY> loaded;
    ASSERT_TRUE(readFoldersFile(dir.file("folders.dat"), loaded).loaded());
    EXPECT_EQ(loaded, std::vector<FOLDER_SUMMARY>{f});
}

// Every loader, given every cut of a valid file and random damage, stops cleanly: no crash, no
// allocation on a damaged length, and "Loaded" only for the whole file.
TEST(ListFiles, EveryLoaderSurvivesCutsAndDamage) {
    TempDir dir;
    const QString path = dir.file("x.dat");
    CONTACT_INFO contact;
    contact.fields[CONTACT_INFO::EMail] = "a@example.com";
    MAIL_INFO row;
    row.filePath = "/m/1.eml";
    row.subject = QString(300, QChar(u's')); // a 16-bit string length
    struct Kind {
        std::function<bool()> save;
        std::function<ListFileResult()> load;
    };
    const Kind kinds[] = {
        {[&] {
             return saveContacts(path, {contact, contact});
         },
         [&] {
             std::vector<CONTACT_INFO> v;
             return loadContacts(path, v);
         }},
        {[&] {
             return saveSignatures(path, {{"n", "f", "t", 0}});
         },
         [&] {
             std::vector<SIGNATURE_INO> v;
             return loadSignatures(path, v);
         }},
        {[&] {
             return saveTasks(path, {TASK_INFO{}, TASK_INFO{}});
         },
         [&] {
             std::vector<TASK_INFO> v;
             return loadTasks(path, v);
         }},
        {[&] { return saveRules(path, {RULE_INFO{}}); },
         [&] {
             std::vector<RULE_INFO> v;
             return loadRules(path, v);
         }},
        {[&] {
             return writeMailIndexFile(path, {row, row});
         },
         [&] {
             std::vector<MAIL_INFO> v;
             return readMailIndexFile(path, v);
         }},
        {[&] { return writeFoldersFile(path, {FOLDER_SUMMARY{}}); },
         [&] {
             std::vector<FOLDER_SUMMARY> v;
             return readFoldersFile(path, v);
         }},
        {[&] {
             return writeFolderMetadataFile(path, {"t", 1, 2, 3});
         },
         [&] {
             FOLDER_METADATA m;
             return readFolderMetadataFile(path, m);
         }},
    };
    std::mt19937 random(7);
    for (const Kind& kind : kinds) {
        ASSERT_TRUE(kind.save());
        const QByteArray whole = readBytes(path);
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            writeBytes(path, whole.left(cut));
            EXPECT_FALSE(kind.load().loaded()) << cut;
        }
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = whole;
            for (int flips = 0; flips < 3; ++flips)
                damaged[random() % damaged.size()] = char(random() % 256);
            writeBytes(path, damaged);
            kind.load(); // any outcome but a crash
        }
    }
}
