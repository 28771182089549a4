/*
 * Pins the binary form that ArchiveWriter produces and ArchiveReader accepts, then checks round
 * trips, old string forms, cut or hostile lengths, work through real files, and the helpers that
 * replace files and choose their rights. Most tests build their input with a writer in memory or
 * from hex text and hand it to a reader. Numbers carry no type tag, so reads have to repeat the
 * order and widths of the writes; one wrong width shifts everything after it. Tests that touch
 * files work in a temporary folder of their own.
 */
#include "TestDirs.h"
#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "archive/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quill;
using quill::test::hex;

namespace {

// The writer is never opened on a file, so what the callback writes stays in memory and bytes()
// can return it.
QByteArray written(const std::function<void(ArchiveWriter&)>& write) {
    ArchiveWriter w;
    write(w);
    return w.bytes();
}

QString repeated(qsizetype n) {
    return QString(n, QChar(u'x'));
}

} // namespace

TEST(Archive, PrimitivesHaveTheirExactBytes) {
    // FF FE FF marks UTF-16 text; the length in code units follows, then the units with the low
    // byte first. A null string is written like an empty one, with length 0.
    EXPECT_EQ(written([](auto& w) { w.writeString(QString()); }), hex("FF FE FF 00"));
    EXPECT_EQ(written([](auto& w) { w.writeString("abc"); }), hex("FF FE FF 03 61 00 62 00 63 00"));
    EXPECT_EQ(written([](auto& w) { w.writeInt32(-1); }), hex("FF FF FF FF"));
    // 261 is 0x0105, so the low byte 05 comes first.
    EXPECT_EQ(written([](auto& w) { w.writeInt32(261); }), hex("05 01 00 00"));
    EXPECT_EQ(written([](auto& w) { w.writeInt16(257); }), hex("01 01"));
    EXPECT_EQ(written([](auto& w) { w.writeTime64(-2); }), hex("FE FF FF FF FF FF FF FF"));
    EXPECT_EQ(written([](auto& w) {
                  w.writeBool(true);
                  w.writeBool(false);
              }),
              hex("01 00"));
    // A protected blob is its length as an Int32, here 2, followed by the bytes as they are.
    EXPECT_EQ(written([](auto& w) { w.writeProtected(QByteArray("\x01\x02", 2)); }),
              hex("02 00 00 00 01 02"));
}

TEST(Archive, StringLengthTakesTheShortestForm) {
    // After the tag, one byte holds lengths up to 254. From 255 on, FF leads to two bytes, as in
    // 300 = 0x012C, written 2C 01. 65534 would fit two bytes but takes FF FF and four bytes,
    // because FF followed by FE FF is how the Unicode tag itself looks.
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    const Case cases[] = {
        {254, hex("FF FE FF FE")},
        {255, hex("FF FE FF FF FF 00")},
        {300, hex("FF FE FF FF 2C 01")},
        {65533, hex("FF FE FF FF FD FF")},
        {65534, hex("FF FE FF FF FF FF FE FF 00 00")},
    };
    for (const Case& c : cases) {
        const QString text = repeated(c.length);
        const QByteArray bytes = written([&](auto& w) { w.writeString(text); });
        EXPECT_EQ(bytes.left(c.prefix.size()), c.prefix) << c.length;
        // Each code unit takes two bytes: for 254 that is 4 + 508 = 512 bytes, with no terminator.
        EXPECT_EQ(bytes.size(), c.prefix.size() + 2 * c.length) << c.length;
        ArchiveReader r(bytes);
        EXPECT_EQ(r.readString(), text) << c.length;
        EXPECT_EQ(r.remaining(), 0);
    }
}

TEST(Archive, ReadsBackEveryPrimitive) {
    const QString astral = QString::fromUtf8("a\xF0\x9F\x98\x80z"); // U+1F600 is a surrogate pair
    const QByteArray bytes = written([&](auto& w) {
        w.writeInt32(INT32_MIN);
        w.writeInt16(-3);
        w.writeByte(0xAB);
        w.writeTime64(1700000000);
        w.writeString(astral);
        w.writeString(QString::fromUtf8("Grüße"));
    });
    // The numbers before the string take 4 + 2 + 1 + 8 = 15 bytes, so its tag starts at offset 15.
    EXPECT_EQ(bytes.mid(15, 4), hex("FF FE FF 04")); // four code units for three characters
    ArchiveReader r(bytes);
    EXPECT_EQ(r.readInt32(), INT32_MIN);
    EXPECT_EQ(r.readInt16(), -3);
    EXPECT_EQ(r.readByte(), 0xAB);
    EXPECT_EQ(r.readTime64(), 1700000000);
    EXPECT_EQ(r.readString(), astral);
    EXPECT_EQ(r.readString(), QString::fromUtf8("Grüße"));
}

TEST(Archive, ReadsOldEightBitStringsAsWindows1252) {
    // Without the Unicode tag the text has one byte per character. The first length is the single
    // byte 04, the second is FF with 2C 01, which is 300. Bytes 80 and 9F tell Windows-1252 from
    // Latin-1, where they are control characters and not € and Ÿ.
    ArchiveReader r(hex("04 80 E4 9F 41"
                        "FF 2C 01") +
                    QByteArray(300, 'q'));
    EXPECT_EQ(r.readString(), QString::fromUtf8("€äŸA"));
    EXPECT_EQ(r.readString(), QString(300, QChar(u'q')));
}

TEST(Archive, AnyNonZeroByteIsTrue) {
    ArchiveReader r(hex("02 00 FF"));
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_TRUE(r.readBool());
}

TEST(Archive, ReadingPastTheEndRaisesInsteadOfReturningPart) {
    const QByteArray cases[] = {
        hex("01 02 03"),                      // Int32 cut
        hex("FF FE FF 03 61 00 62"),          // string cut inside its text
        hex("FF FE"),                         // string cut inside its tag
        hex("FF FE FF FF FF FF FF FF FF 7F"), // 32-bit length claiming 2 GiB code units
        hex("FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 0F"), // 64-bit length
        hex("FF FF FF FF FF FF FF FF 7F 41"), // 8-bit string with a huge 32-bit length
    };
    for (const QByteArray& bytes : cases) {
        ArchiveReader r(bytes);
        // Only the first case has three bytes, so the size picks the Int32 read for it and the
        // string read for the others. The huge lengths have to raise ArchiveError as well; a
        // failed allocation would throw another type and fail here.
        EXPECT_THROW(bytes.size() == 3 ? (void)r.readInt32() : (void)r.readString(), ArchiveError)
            << bytes.toHex().constData();
    }
    ArchiveReader time(hex("01 02 03 04 05 06 07"));
    EXPECT_THROW(time.readTime64(), ArchiveError);
    // The length 16 is below the limit of 4096, so it is the missing bytes that must raise, not
    // the limit.
    ArchiveReader blob(hex("10 00 00 00 01 02"));
    EXPECT_THROW(blob.readProtected(4096), ArchiveError);
    // Here the length is -1. It must raise and not be skipped like a blob that is merely too
    // large.
    ArchiveReader negative(hex("FF FF FF FF"));
    EXPECT_THROW(negative.readProtected(4096), ArchiveError);
}

TEST(Archive, ErrorsNameTheOffsetWhereTheReadStarted) {
    ArchiveReader r(hex("01 00 00 00 FF FE FF 05 41 00"));
    r.readInt32();
    try {
        r.readString();
        FAIL() << "no error";
    } catch (const ArchiveError& e) {
        // The Int32 fills bytes 0 to 3 and the string begins at 4. That start is reported,
        // although the data runs out only later, inside the text that begins at byte 8.
        EXPECT_EQ(e.offset(), 4);
    }
}

TEST(Archive, OversizedBlobIsSkippedAndTheReaderStaysAligned) {
    // The length is 0x1000 = 4096, equal to the limit, and already counts as too large. The reader
    // still has to step over all 4096 bytes, or the next Int32 would be made of 07 bytes instead
    // of 2A, which is 42.
    QByteArray bytes = hex("00 10 00 00") + QByteArray(4096, '\x07') + hex("2A 00 00 00");
    ArchiveReader r(bytes);
    bool tooLarge = false;
    EXPECT_TRUE(r.readProtected(4096, &tooLarge).isEmpty());
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(r.readInt32(), 42);
}

TEST(Archive, UnopenedReaderRaises) {
    ArchiveReader r;
    // Reading without data raises, while a failed open is reported by its return value.
    EXPECT_THROW(r.readByte(), ArchiveError);
    EXPECT_FALSE(r.open("/nonexistent/file.dat"));
}

TEST(ArchiveFile, WriterReplacesTheFileOnlyAtClose) {
    quill::test::TempDir dir;
    const QString path = dir.file("list.dat");
    quill::test::writeBytes(path, "old");
    {
        ArchiveWriter w(16); // a small buffer, so bytes reach the temporary file before close
        ASSERT_TRUE(w.open(path));
        for (int i = 0; i < 100; ++i)
            w.writeInt32(i);
        // The 400 bytes written have overflowed the 16-byte buffer many times, yet the target must
        // not show any of them before close.
        EXPECT_EQ(quill::test::readBytes(path), "old");
        // destroyed without close: an interrupted save leaves the old file
    }
    EXPECT_EQ(quill::test::readBytes(path), "old");
    ArchiveWriter w(16);
    ASSERT_TRUE(w.open(path));
    w.writeString("abc");
    w.writeInt32(7);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(quill::test::readBytes(path), hex("FF FE FF 03 61 00 62 00 63 00 07 00 00 00"));
}

TEST(ArchiveFile, WriterFailsWhereNoFileCanBeMade) {
    ArchiveWriter w;
    EXPECT_FALSE(w.open("/nonexistent-dir/list.dat"));
    // close fails too, so a caller that checks only its result still learns that nothing was
    // saved.
    EXPECT_FALSE(w.close());
}

TEST(Archive, StringsReadTogetherAreWholeAndIndependent) {
    // Unicode, an old 8-bit string (Windows-1252), an empty one and a long one.
    const QByteArray bytes = written([](auto& w) {
                                 w.writeString(QString::fromUtf8("Jürgen Ωμέγα"));
                                 w.writeString(QString());
                                 w.writeString(repeated(300));
                             }) +
                             hex("04 80 E4 9F 41");
    ArchiveReader r(bytes);
    QString a, b, c, d;
    // The targets are filled in the order of the file, whatever form each string has there.
    r.readStrings({&a, &b, &c, &d});
    EXPECT_EQ(r.remaining(), 0);
    EXPECT_EQ(a, QString::fromUtf8("Jürgen Ωμέγα"));
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(c, repeated(300));
    EXPECT_EQ(d, QString::fromUtf8("€äŸA"));
    EXPECT_EQ(a.utf16()[a.size()], 0); // each ends as a QString must

    // Changing or dropping one leaves the others as they were.
    a.append(QStringLiteral(" und mehr Text, der nicht mehr in den Block passt"));
    c.clear();
    d[0] = u'E';
    EXPECT_EQ(a, QString::fromUtf8("Jürgen Ωμέγα und mehr Text, der nicht mehr in den Block passt"));
    EXPECT_EQ(d, QString::fromUtf8("EäŸA"));
    // kept shares its data with d; once d is reset below, kept has to hold that data by itself.
    QString kept = d;
    a = QString();
    d = QString();
    EXPECT_EQ(kept, QString::fromUtf8("EäŸA"));
    kept.append(u'!'); // the last owner may grow it in place
    EXPECT_EQ(kept, QString::fromUtf8("EäŸA!"));

    // A string cut short raises the error as readString does.
    ArchiveReader cut(bytes.left(10));
    // Ten bytes are the four of the prefix and three code units, so the first string already lacks
    // text.
    EXPECT_THROW(cut.readStrings({&a, &b}), ArchiveError);
}

TEST(Archive, AFileIsReadThroughItsWindowAcrossRefills) {
    quill::test::TempDir dir;
    // Strings longer than the window and many short ones, across several refills.
    std::vector<QString> texts;
    // Rows 7, 1007 and 2007 have more than 200000 characters; rows whose number divides by 40 are
    // empty.
    for (int i = 0; i < 3000; ++i)
        texts.push_back(i % 1000 == 7 ? repeated(200000 + i)
                                      : QStringLiteral("row %1 ").arg(i).repeated(i % 40));
    ArchiveWriter w;
    ASSERT_TRUE(w.open(dir.file("strings.dat")));
    for (const QString& t : texts)
        w.writeString(t);
    ASSERT_TRUE(w.close());
    std::vector<QString> read(texts.size());
    {
        ArchiveReader r;
        ASSERT_TRUE(r.open(dir.file("strings.dat")));
        for (size_t i = 0; i < texts.size(); i += 2) {
            if (i + 1 < texts.size())
                r.readStrings({&read[i], &read[i + 1]});
            else
                read[i] = r.readString();
        }
        EXPECT_EQ(r.remaining(), 0);
        EXPECT_THROW(r.readInt32(), ArchiveError);
    }
    // Strings read one after another share blocks: each stays whole once the reader is gone, and
    // growing one leaves its neighbours as they were.
    EXPECT_EQ(read, texts);
    // Grows the first string of each pair, whose neighbour came from the same readStrings call. An
    // append that wrote on into shared memory would show in the odd entries.
    for (size_t i = 0; i < read.size(); i += 2)
        read[i].append(QStringLiteral("grown"));
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], i % 2 ? texts[i] : texts[i] + QStringLiteral("grown")) << i;
}

TEST(FileReplacement, TheNewFileHasTheGivenRightsWhateverTheOldOneAllowed) {
    quill::test::TempDir dir;
    const QString source = dir.file("source.bin");
    quill::test::writeBytes(source, QByteArray(200 * 1024, 'x') + "end"); // more than one piece
    // The wanted mode follows from the given rights alone: an old 0644 must not widen the new
    // file, nor an old 0600 narrow it.
    const struct {
        const char* name;
        mode_t oldMode; // 0: no old file
        QFileDevice::Permissions rights;
        mode_t want;
    } cases[] = {
        {"new, private", 0, kPrivateFileRights, 0600},
        {"over a file others could read", 0644, kPrivateFileRights, 0600},
        {"over a private file, for everyone to read", 0600,
         kPrivateFileRights | QFileDevice::ReadGroup | QFileDevice::ReadOther, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool copy : {false, true}) {
            const QString path = dir.file(copy ? "copied" : "written");
            // Clears what the case before left, so that the old mode is the one set below or there
            // is no old file.
            QFile::remove(path);
            if (c.oldMode != 0) {
                quill::test::writeBytes(path, "old");
                // Set explicitly, because the mode of a newly made file also depends on the umask.
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.oldMode), 0);
            }
            ASSERT_TRUE(copy ? ReplaceFileWithCopy(source, path, c.rights)
                             : ReplaceFile(path, "new", c.rights));
            EXPECT_EQ(quill::test::readBytes(path), copy ? quill::test::readBytes(source) : "new");
            EXPECT_EQ(quill::test::modeOf(path), c.want);
        }
    }
}

TEST(FileReplacement, AFailedCopyLeavesTheOldFileWholeAndNoTemporaryFile) {
    quill::test::TempDir dir;
    const QString target = dir.file("target.txt");
    QDir().mkpath(dir.file("folder"));
    // One source cannot be opened because it does not exist, the other because it is a folder and
    // has no bytes to copy.
    for (const char* source : {"missing.bin", "folder"}) {
        quill::test::writeBytes(target, "precious");
        EXPECT_FALSE(ReplaceFileWithCopy(dir.file(source), target, kPrivateFileRights)) << source;
        EXPECT_EQ(quill::test::readBytes(target), "precious") << source;
    }
    // Hidden files are listed too, so a leftover temporary file shows even if its name starts with
    // a dot. The folder itself is not listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target.txt"});
    EXPECT_FALSE(ReplaceFile(dir.file("no-such-folder/file.txt"), "x", kPrivateFileRights));
}

TEST(FileRights, ExportedFilesFollowTheUsersUmask) {
    // The rights are 0666 without the bits of the mask: 022 gives 0644, 027 gives 0640, 002 gives
    // 0664 and 077 gives 0600.
    const std::pair<mode_t, QFileDevice::Permissions> cases[] = {
        {022, kPrivateFileRights | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {027, kPrivateFileRights | QFileDevice::ReadGroup},
        {002, kPrivateFileRights | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther},
        {077, kPrivateFileRights},
    };
    for (const auto& [mask, rights] : cases) {
        quill::test::ScopedUmask umask(mask);
        EXPECT_EQ(ExportedFileRights(), rights) << mask;
        // The system call returns the mask that was in force and sets a new one, so passing the
        // same mask reads it without a change. The :: is needed because the local object has the
        // same name.
        EXPECT_EQ(::umask(mask), mask); // reading it left it as it was
    }
}
