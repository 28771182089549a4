#pragma once

#include <QDialog>

class QLineEdit;

namespace quill {

// The folder name dialog, for a new folder and for renaming one. A name of nothing but blanks is
// refused with the reason, and the dialog stays for another.
class FolderNameDlg : public QDialog {
    Q_OBJECT
public:
    FolderNameDlg(const QString& caption, const QString& name, QWidget* parent = nullptr);
    QString name() const;
    void accept() override;

private:
    QLineEdit* edit_;
};

} // namespace quill
