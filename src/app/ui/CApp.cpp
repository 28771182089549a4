#include "app/ui/CApp.h"

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/StringTable.h"
#include "app/ui/Translations.h"
#include "mainwindow/ui/CMainFrame.h"

#include <QApplication>

namespace quill {

int CApp::run(QApplication& app) {
    const QString commandLine = JoinCommandLine(app.arguments());

    SingleInstance instance;
    if (!instance.claim()) {
        // A later instance: hand the command line to the first one and end without a window.
        instance.handOver(commandLine);
        return 0;
    }

    setInterfaceLanguage(languageFromId(readLanguageId()));
    installTranslations(app, interfaceLanguage());

    CMainFrame frame;
    QObject::connect(&instance, &SingleInstance::commandLineReceived, &frame, &CMainFrame::actOnCommandLine);
    if (!frame.create(commandLine))
        return 1;
    frame.show();
    frame.activateWindow();
    return app.exec();
}

} // namespace quill
