#include "app/DataRoot.h"
#include "app/RootSandbox.h"
#include "app/ui/CApp.h"
#include "archive/FileRights.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The user's mail, settings and key are the user's alone, from the first file on.
    quill::KeepNewFilesPrivate();
    quill::MakeUserFoldersPrivate();
    quill::TurnOffWebSandboxForRoot("quillmere");
    // The message view's web engine shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QGuiApplication::setQuitOnLastWindowClosed(true);
    quill::CApp application;
    return application.run(app);
}
