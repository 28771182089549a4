#include "app/ui/CApp.h"

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/StringTable.h"
#include "app/TerminationSignals.h"
#include "app/ui/Translations.h"
#include "mainwindow/ui/CMainFrame.h"

#include <QApplication>

namespace quill {

int CApp::run(QApplication& app) {
    // Caught from the start; acted on once the window exists (below).
    TerminationSignals termination;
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
    // SIGTERM and SIGINT close the window as the user would, so nothing is lost; one that comes
    // while the window is still being made ends the program once it is made.
    bool terminated = false;
    bool made = false;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &frame, [&] {
        terminated = true;
        if (!made)
            return;
        frame.keepUnsentMessages();
        frame.close();
        QCoreApplication::quit();
    });
    if (!frame.create(commandLine))
        return 1;
    made = true;
    if (terminated) {
        frame.close();
        return 0;
    }
    frame.show();
    frame.activateWindow();
    return app.exec();
}

} // namespace quill
