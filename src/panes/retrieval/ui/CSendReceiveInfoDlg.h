#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace quill {

// "Send & Receive" (dialog 4043): a progress bar and one line naming the server being worked on.
// It has no buttons; it closes when the workers are done, or when the user dismisses it (the
// workers go on).
class CSendReceiveInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSendReceiveInfoDlg(QWidget* parent = nullptr);

    void setServer(const QString& host);
    void setPercent(int percent);

private:
    QProgressBar* bar_ = nullptr;
    QLabel* line_ = nullptr;
};

} // namespace quill
