/*
 * Shows a progress bar above one line of text; the caller feeds both through the two setters, and
 * nothing in this code closes the window.
 */
#include "retrieval/ui/CSendReceiveInfoDlg.h"

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quill {

CSendReceiveInfoDlg::CSendReceiveInfoDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSendReceiveInfoDlg"));
    setWindowTitle(tr("Send & Receive"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress6052"));
    bar_->setRange(0, 100);
    bar_->setValue(5);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("text6053"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(line_);
    // 316 x 43 dialog units
    setMinimumWidth(fontMetrics().averageCharWidth() * 316 / 4);
}

void CSendReceiveInfoDlg::setServer(const QString& host) {
    line_->setText(host);
}

void CSendReceiveInfoDlg::setPercent(int percent) {
    // QProgressBar ignores a value outside its range, so without the clamp 130 would leave the bar
    // where it stood instead of showing 100.
    bar_->setValue(std::clamp(percent, 0, 100));
}

} // namespace quill
