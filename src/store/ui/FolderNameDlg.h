#pragma once

#include <QDialog>

class QLineEdit;

namespace quill {

// The folder name dialog, for a new folder and for renaming one.
class FolderNameDlg : public QDialog {
    Q_OBJECT
public:
    FolderNameDlg(const QString& caption, const QString& name, QWidget* parent = nullptr);
    QString name() const;

private:
    QLineEdit* edit_;
};

} // namespace quill
