/*
 * Reads and writes the notes page as one HTML text. LoadNotes always returns a page to show, and
 * its flags tell the caller whether SaveNotes may be used on that path afterwards.
 */
#include "tasks/NotesFile.h"

#include "archive/FileReplacement.h"
#include "archive/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

namespace quill {

namespace {

constexpr qint64 kTooBigBytes = 1024 * 1024;

} // namespace

QString DefaultNotesPage() {
    return QStringLiteral(
        "<HTML><BODY style=\"margin: 4px; background-color: #ffffe0\"><DIV style=\"font-family: "
        "arial; font-size:10pt;\">&nbsp;</DIV></BODY></HTML>");
}

NotesPage LoadNotes(const QString& path) {
    QFile file(path);
    // Writable although not found, so that a first save can create the file.
    if (!file.exists())
        return {DefaultNotesPage(), true, false};
    if (file.size() >= kTooBigBytes || !file.open(QIODevice::ReadOnly))
        return {DefaultNotesPage(), false, true};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {DefaultNotesPage(), false, true};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Only the one mark above is dropped: a second U+FEFF is text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // Stateless decoding also reports a sequence cut off at the end of the file as an error, so
    // such bytes take the Windows-1252 path too.
    QString html = utf8.decode(bytes);
    if (utf8.hasError())
        html = decodeWindows1252(bytes); // written by an older version
    return {html.isEmpty() ? DefaultNotesPage() : html, true, true};
}

bool SaveNotes(const QString& path, const QString& html) {
    return ReplaceFile(path, html.toUtf8());
}

} // namespace quill
