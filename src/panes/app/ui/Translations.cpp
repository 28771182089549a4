/*
 * Switches the application between English and German by swapping two translators held in function
 * statics, and sets the default locale to match.
 */
#include "app/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quill {

void installTranslations(QCoreApplication& app, Language language) {
    static QTranslator qtTranslator;
    static QTranslator appTranslator;
    // Both come out before anything is loaded, so a second call for German does not install them
    // twice.
    app.removeTranslator(&qtTranslator);
    app.removeTranslator(&appTranslator);
    if (language != Language::German) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (qtTranslator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    // Installed last, so it is searched before Qt's own translation.
    if (appTranslator.load(QStringLiteral(":/i18n/quillmere_de.qm")))
        app.installTranslator(&appTranslator);
}

} // namespace quill
