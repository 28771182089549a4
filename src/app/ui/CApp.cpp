#include "app/ui/CApp.h"

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/StringTable.h"
#include "mainwindow/ui/CMainFrame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>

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
    installTranslations(app);

    CMainFrame frame;
    QObject::connect(&instance, &SingleInstance::commandLineReceived, &frame, &CMainFrame::actOnCommandLine);
    if (!frame.create(commandLine))
        return 1;
    frame.show();
    frame.activateWindow();
    return app.exec();
}

void CApp::installTranslations(QApplication& app) {
    if (interfaceLanguage() != Language::German)
        return;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (qtTranslator_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator_);
    if (appTranslator_.load(QStringLiteral(":/i18n/quillmere_de.qm")))
        app.installTranslator(&appTranslator_);
}

} // namespace quill
