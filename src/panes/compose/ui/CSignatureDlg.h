#pragma once

#include "compose/SignatureInfo.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quill {

// The signatures dialog: the list of signatures with names edited in place, each a typed text or
// a file. Every change of selection and OK write signatures.dat; Cancel keeps what was changed in
// the list in memory.
class CSignatureDlg : public QDialog {
    Q_OBJECT
public:
    // `save` writes the list to signatures.dat (false when it could not); `removed` is told the
    // position of a signature taken out of the list.
    CSignatureDlg(std::vector<SIGNATURE_INO>& signatures, std::function<bool()> save,
                  std::function<void(int)> removed, QWidget* parent = nullptr);

    void accept() override;

private:
    void refill(int select);
    void showRow(int row);
    // Copies the controls into the signature shown.
    void keepEdits();
    void addSignature();
    void removeSignature();
    void chooseFile();
    void updateEnabled();

    std::vector<SIGNATURE_INO>& signatures_;
    std::function<bool()> save_;
    std::function<void(int)> removed_;
    int shown_ = -1;
    bool filling_ = false;
    QTableWidget* list_;
    QRadioButton* useText_;
    QRadioButton* useFile_;
    QPlainTextEdit* text_;
    QLineEdit* file_;
    QPushButton* browse_;
};

} // namespace quill
