// The Notes pane across starts: read a second after the window, written back at close only when
// read and changed, so an untouched or unreadable file keeps its bytes.
#include "tasks/ui/NotesPane.h"
#include "MainFrameFixture.h"
#include "mainwindow/ui/CMainFrame.h"
#include "tasks/NotesFile.h"

#include <QTest>

using namespace quill;
using namespace quill::test;

namespace {

// Replaces the page's text as typing does (an edit the document counts as a change).
void type(NotesPane* notes, const QString& text) {
    notes->selectAll();
    notes->insertPlainText(text);
}

class NotesPaneTest : public MainFrameFixture {
protected:
    // Starts the window, waits until the notes were read, lets `act` work on them, closes.
    void session(const std::function<void(NotesPane*)>& act, bool waitForNotes = true) {
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        auto* notes = frame.findChild<NotesPane*>();
        ASSERT_TRUE(notes);
        if (waitForNotes) {
            ASSERT_TRUE(waitFor([&] { return notes->notesLoaded(); }));
        }
        act(notes);
        frame.close();
    }
    QString notesFile() const { return root + "notes.html"; }
};

} // namespace

TEST_F(NotesPaneTest, TheFirstStartShowsTheDefaultPageAndClosingKeepsIt) {
    addAccount();
    session([](NotesPane* notes) {
        EXPECT_TRUE(notes->notesLoaded());
        EXPECT_EQ(notes->document()->toPlainText().trimmed(), QString(QChar(0xA0)).trimmed());
    });
    ASSERT_TRUE(QFileInfo::exists(notesFile()));
    // An edit is kept in UTF-8.
    session([](NotesPane* notes) { type(notes, QString::fromUtf8("Anruf bei Müller ☎")); });
    EXPECT_TRUE(QString::fromUtf8(readBytes(notesFile())).contains(QString::fromUtf8("Anruf bei Müller ☎")));
}

TEST_F(NotesPaneTest, UntouchedUnreadOrTooBigNotesKeepTheirBytes) {
    addAccount();
    const QByteArray mine = "<html><body><p style=\"color:red\">Meine Notizen</p></body></html>";
    writeBytes(notesFile(), mine);
    session([](NotesPane* notes) { EXPECT_TRUE(notes->toPlainText().contains("Meine Notizen")); });
    EXPECT_EQ(readBytes(notesFile()), mine); // nothing changed, nothing written

    // Closed before the notes were read: the editor's empty page never replaces them.
    session([](NotesPane* notes) { type(notes, "typed too early"); }, false);
    EXPECT_EQ(readBytes(notesFile()), mine);

    // Too big to show: the pane says so, takes no typing and leaves the file alone.
    const QByteArray big = "<p>" + QByteArray(1024 * 1024, 'x') + "</p>";
    writeBytes(notesFile(), big);
    session([](NotesPane* notes) {
        EXPECT_TRUE(notes->toPlainText().contains("is left as it is"));
        EXPECT_TRUE(notes->isReadOnly());
        notes->setFocus();
        QTest::keyClicks(notes, "new");
        EXPECT_FALSE(notes->toPlainText().contains("new"));
    });
    EXPECT_EQ(readBytes(notesFile()), big);
}
