/*
 * Reads the balloon tip switch from the settings; a missing or non-numeric value counts as on, 0
 * as off.
 */
#include "mainwindow/BalloonSettings.h"

#include <QSettings>

namespace quill {

bool AreBalloonTipsEnabled() {
    QSettings settings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
    settings.beginGroup(QStringLiteral("Setup"));
    bool ok = false;
    const int value = settings.value(QStringLiteral("EnableBalloonTips")).toInt(&ok);
    return !ok || value != 0;
}

} // namespace quill
