#pragma once

#include "tasks/NotesFile.h"

#include <QTextEdit>

namespace quill {

// The Notes pane: one page of notes edited in place. It is read a second after the window came
// up, and written back at close when it was read and has been changed (or there was no file), so
// an untouched file keeps its bytes.
class NotesPane : public QTextEdit {
    Q_OBJECT
public:
    NotesPane(QString path, QWidget* parent = nullptr);

    void loadNotes();
    // At close: writes the notes when they were read and changed; true when nothing was lost.
    bool saveNotes();
    bool notesLoaded() const { return loaded_; }

private:
    QString path_;
    bool loaded_ = false;
    bool writable_ = false;
    bool found_ = false;
};

} // namespace quill
