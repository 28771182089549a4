/*
 * Checks the loading and saving of the notes page against real files in a temporary folder. Raw
 * bytes are written, loaded and compared as text, then text is saved and compared as bytes. The
 * steps of the first test share one path, so their order matters.
 */
#include "tasks/NotesFile.h"
#include "TestDirs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(NotesFile, ReadsUtf8WithoutItsMarkAndOlderFilesAsWindows1252) {
    TempDir dir;
    const QString path = dir.file("notes.html");
    // Must run before the first write: a missing file gives the default page and stays writable.
    const NotesPage none = LoadNotes(path);
    EXPECT_EQ(none.html, DefaultNotesPage());
    EXPECT_TRUE(none.writable);
    EXPECT_FALSE(none.found);

    struct Case {
        QByteArray bytes;
        QString html;
    };
    // Literals break before "e" because a hex escape swallows following hex digits: \x9Fe would be
    // one oversized value.
    const Case cases[] = {
        {"\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
         "e</p>",
         QString::fromUtf8("<p>Grüße</p>")},
        {"<p>Gr\xFC\xDF"
         "e \x80</p>",
         QString::fromUtf8("<p>Grüße €</p>")},                               // an older file
        {"\xEF\xBB<p>x</p>", QString::fromUtf8("\xC3\xAF\xC2\xBB<p>x</p>")}, // not a whole mark: kept
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", QString(QChar(0xFEFF)) + "x"},         // only the first mark goes
        {"", DefaultNotesPage()},
    };
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        const NotesPage page = LoadNotes(path);
        EXPECT_EQ(page.html, c.html) << c.bytes.toStdString();
        EXPECT_TRUE(page.writable);
    }

    // 1 MiB or more is not shown, and never written over.
    writeBytes(path, QByteArray(1024 * 1024, 'x'));
    EXPECT_EQ(LoadNotes(path).html, DefaultNotesPage());
    EXPECT_FALSE(LoadNotes(path).writable);
    writeBytes(path, QByteArray(1024 * 1024 - 1, 'x'));
    EXPECT_TRUE(LoadNotes(path).writable);

    // The expected bytes start at <p>, so saving adds no mark.
    ASSERT_TRUE(SaveNotes(path, QString::fromUtf8("<p>Ωμέγα</p>")));
    EXPECT_EQ(readBytes(path), QByteArray("<p>\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1</p>"));
}

TEST(NotesFile, SavedNotesAreTheUsersAloneAlsoWhereOthersCouldReadTheOldFile) {
    TempDir dir;
    const QString path = dir.file("notes.html");
    writeBytes(path, "<p>old</p>");
    // Starting from mode 0644 shows that saving doesn't carry the old permissions over.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    ASSERT_TRUE(SaveNotes(path, "<p>new</p>"));
    EXPECT_EQ(readBytes(path), "<p>new</p>");
    EXPECT_EQ(modeOf(path), 0600u);
}
