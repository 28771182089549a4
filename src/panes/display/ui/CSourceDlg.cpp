/*
 * Builds a window whose text is handed over once, at construction, and put in a box that cannot be
 * edited, with a Close button below it.
 */
#include "display/ui/CSourceDlg.h"

#include "shell/DialogPlacement.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quill {

CSourceDlg::CSourceDlg(const QString& text, QWidget* parent) : QDialog(parent) {
    // Because closing deletes the dialog, it has to be created with new, and a plain pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Source"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setModal(false);
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("sourceText"));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    box->setFont(font);
    box->setPlainText(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
    resize(760, 560);
    KeepPlacement(this, QStringLiteral("Source-Window"));
}

} // namespace quill
