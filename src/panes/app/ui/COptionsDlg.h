#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quill {

// "Options": automatic checking for POP3 mail and its interval in whole minutes.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    COptionsDlg(bool checkForInboxUpdates, int intervalMinutes, QWidget* parent = nullptr);

    bool checkForInboxUpdates() const;
    int intervalMinutes() const { return minutes_; }

    void accept() override;

private:
    QCheckBox* check_;
    QLineEdit* minutesEdit_;
    int minutes_;
};

} // namespace quill
