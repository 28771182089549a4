/*
 * Prints the page of a web view, either after the print dialog or from a preview. Both ways end in
 * PrintPageTo, which makes the view's asynchronous printing look like a plain call by running a
 * local event loop until the view reports the end. The printer must therefore live until that call
 * returns, which the callers ensure by keeping it on their stack around exec().
 */
#include "display/ui/PagePrinting.h"

#include "app/StringTable.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineView>

namespace quill {

void AddPrintCommands(CommandTable& commands, CommandState (*state)(const CommandContext&),
                      const std::function<void(bool preview)>& print) {
    // Both commands share one callback and differ in the flag they pass. The lambdas copy `print`,
    // as the caller's object may be gone when a command runs.
    commands.add({.id = kCmdPrint,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Print..."),
                  .icon = "print",
                  .tip = kCmdPrint,
                  .state = state,
                  .run = [print] { print(false); }});
    commands.add({.id = kCmdPrintPreview,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Print preview..."),
                  .icon = "print-preview",
                  .tip = kCmdPrintPreview,
                  .state = state,
                  .run = [print] { print(true); }});
}

bool PrintPageTo(QWebEngineView* view, QPrinter* printer) {
    QEventLoop loop;
    bool printed = false;
    // Connected before printing starts, so the signal cannot be missed. The lambda refers to
    // locals of this call, which is why the connection is cut before returning.
    const auto connection = QObject::connect(view, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        printed = ok;
        loop.quit();
    });
    view->print(printer);
    loop.exec();
    QObject::disconnect(connection);
    return printed;
}

void PrintPage(QWidget* parent, QWebEngineView* view) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintPageTo(view, &printer))
        QMessageBox::critical(
            parent, LoadText(101),
            QCoreApplication::translate("quill::PagePrinting", "The message could not be printed."));
}

void PreviewPagePrint(QWidget* parent, QWebEngineView* view) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    // The preview asks for its pages through this signal, and may do so again, for example after a
    // change of page layout.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [view](QPrinter* target) { PrintPageTo(view, target); });
    preview.exec();
}

} // namespace quill
