#include "tasks/ui/NotesPane.h"

#include <QDir>
#include <QTimer>

namespace quill {

namespace {

constexpr int kLoadDelayMs = 1000;

} // namespace

NotesPane::NotesPane(QString path, QWidget* parent) : QTextEdit(parent), path_(std::move(path)) {
    setObjectName(QStringLiteral("PaneContent5033"));
    setAcceptRichText(true);
    setReadOnly(true); // nothing typed before the notes were read would survive their arrival
    QTimer::singleShot(kLoadDelayMs, this, &NotesPane::loadNotes);
}

void NotesPane::loadNotes() {
    if (loaded_)
        return;
    const NotesPage page = LoadNotes(path_);
    writable_ = page.writable;
    found_ = page.found;
    loaded_ = true;
    if (writable_) {
        setHtml(page.html);
        setReadOnly(false);
    } else {
        // Nothing typed here could be kept, so nothing can be typed; the user is told why.
        setPlainText(tr("The notes file '%1' could not be read or is 1 MiB or larger; it is left as it is.")
                         .arg(QDir::toNativeSeparators(path_)));
    }
    document()->setModified(false);
}

bool NotesPane::saveNotes() {
    // Before the notes were read, or when they could not be, the editor holds nothing of the user's.
    if (!loaded_ || !writable_ || (found_ && !document()->isModified()))
        return true;
    if (!SaveNotes(path_, toHtml()))
        return false;
    document()->setModified(false);
    found_ = true;
    return true;
}

} // namespace quill
