#pragma once

#include <QDialog>

namespace quill {

// "Source": a text (the raw message or its body) in a read-only monospaced box. Modeless; it
// deletes itself when closed.
class CSourceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSourceDlg(const QString& text, QWidget* parent = nullptr);
};

} // namespace quill
