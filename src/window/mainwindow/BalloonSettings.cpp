/*
 * Reads one number from the settings; toInt's flag tells a stored 0 from a missing or non-numeric
 * value.
 */
#include "mainwindow/BalloonSettings.h"
#include "app/Settings.h"

#include <QSettings>

namespace quill {

bool AreBalloonTipsEnabled() {
    QSettings settings = appSettings();
    settings.beginGroup(QStringLiteral("Setup"));
    bool ok = false;
    const int value = settings.value(QStringLiteral("EnableBalloonTips")).toInt(&ok);
    return !ok || value != 0;
}

} // namespace quill
