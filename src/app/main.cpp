#include "app/ui/CApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    quill::CApp application;
    return application.run(app);
}
