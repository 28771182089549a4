#include "app/ui/CApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The message view's web engine shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    quill::CApp application;
    return application.run(app);
}
