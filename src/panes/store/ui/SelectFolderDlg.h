#pragma once

#include "store/FolderTree.h"

#include <QDialog>

class QPushButton;

namespace quill {

class FolderTreeWidget;

// "Select folder": the folder tree built from the same directories as the Folders pane; OK only
// for a folder other than the source folder.
class SelectFolderDlg : public QDialog {
    Q_OBJECT
public:
    SelectFolderDlg(const FolderTree& tree, const QString& sourceFolderPath, QWidget* parent = nullptr);
    // The chosen folder (level -1 when none).
    MAIL_FOLDER selectedFolder() const;

private:
    void updateOk();

    FolderTree tree_;
    QString sourcePath_;
    FolderTreeWidget* view_;
    QPushButton* ok_;
};

} // namespace quill
