/*
 * Opens, saves and drags out attachments that exist as local files, given by path. The three
 * functions are independent of one another and keep no state; failures are reported to the user in
 * message boxes, not to the caller.
 */
#include "display/ui/AttachmentActions.h"

#include "app/StringTable.h"
#include "display/AttachmentExport.h"
#include "display/AttachmentSafety.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace quill {

namespace {

// Marks drag data as coming from this program.
constexpr char kDragMarkerFormat[] = "Quillmere_3BCFE9D1_6D61_4cb6_9D0B_3BB3F643CA82";

} // namespace

// Each path is handled on its own: one that is refused or fails gets its message, and the loop
// goes on with the next.
void OpenAttachments(QWidget* parent, const QStringList& paths) {
    for (const QString& path : paths) {
        if (!IsSafeToOpen(path))
            QMessageBox::critical(parent, LoadText(101), LoadText(160));
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            QMessageBox::critical(parent, LoadText(101),
                                  QCoreApplication::translate("quill::AttachmentActions",
                                                              "The attachment \"%1\" could not be opened.")
                                      .arg(QFileInfo(path).fileName()));
    }
}

void SaveAttachmentAs(QWidget* parent, const QString& path) {
    // Suggests the attachment's own name in the home directory. An empty result means the dialog
    // was cancelled.
    const QString target = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("quill::AttachmentActions", "Save attachment"),
        QDir::home().filePath(QFileInfo(path).fileName()));
    if (target.isEmpty())
        return;
    // The dialog asked before an existing file is replaced.
    if (!ExportAttachment(path, target))
        QMessageBox::critical(parent, LoadText(101),
                              QCoreApplication::translate("quill::AttachmentActions",
                                                          "The attachment could not be saved as \"%1\".")
                                  .arg(QDir::toNativeSeparators(target)));
}

void DragAttachmentsOut(QWidget* source, const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // The drag takes ownership of the data, and Qt deletes the drag object itself, so neither is
    // deleted here.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    data->setData(QString::fromLatin1(kDragMarkerFormat), QByteArray(1, '\0'));
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    // Blocks until the drop or its cancellation. Only copying is offered, so a target is not
    // invited to move the files away.
    drag->exec(Qt::CopyAction);
    for (const QString& path : paths)
        if (!IsSafeToOpen(path))
            QMessageBox::critical(source, LoadText(101), LoadText(322));
}

} // namespace quill
