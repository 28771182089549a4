#include "display/ui/PagePrinting.h"

#include "app/StringTable.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineView>

namespace quill {

bool PrintPageTo(QWebEngineView* view, QPrinter* printer) {
    QEventLoop loop;
    bool printed = false;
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
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [view](QPrinter* target) { PrintPageTo(view, target); });
    preview.exec();
}

} // namespace quill
