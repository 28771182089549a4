#pragma once

#include <QString>

namespace quill {

inline constexpr char kNotesFileName[] = "notes.html";

// What reading notes.html gave: the page to show, and whether the file may be written back (it
// was read, or there was none). A file that exists but could not be read, or is too big to show,
// is never overwritten.
struct NotesPage {
    QString html;
    bool writable = false;
    bool found = false; // the file was there
};

// The page shown when there are no notes: pale yellow, one empty Arial 10-point paragraph.
QString DefaultNotesPage();

// Reads the notes: UTF-8, or Windows-1252 for older files that are not valid UTF-8; a UTF-8
// byte-order mark is dropped. A missing or empty file gives the default page; a file of 1 MiB
// or more gives the default page and is left alone.
NotesPage LoadNotes(const QString& path);
// Writes the page as UTF-8 without a byte-order mark, through a temporary file; false when it
// could not be written (the old file then stays).
bool SaveNotes(const QString& path, const QString& html);

} // namespace quill
