#include "mainwindow/ui/CSystemTray.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace quill {

namespace {
// The first `max` UTF-16 units of `text`, one fewer when the cut would split a surrogate pair.
QString cutTo(const QString& text, int max) {
    if (text.size() <= max)
        return text;
    const int n = text.at(max - 1).isHighSurrogate() ? max - 1 : max;
    return text.left(n);
}
} // namespace

CSystemTray::Balloon CSystemTray::makeBalloon(const QString& text, const QString& title, int seconds) {
    return {cutTo(text, kBalloonTextMax), cutTo(title, kBalloonTitleMax), seconds * 1000};
}

CSystemTray::CSystemTray(QWidget* window)
    : QObject(window), window_(window), icon_(QIcon(QStringLiteral(":/icons/app.svg")), this) {
    icon_.setToolTip(QString());
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &CSystemTray::onActivated);
    // Shown even when no tray is there yet: Qt adds a visible icon as soon as the desktop's tray appears.
    icon_.show();
}

void CSystemTray::setMenu(QMenu* menu) {
    menu_.clear();
    menu_.addActions(menu->actions());
    for (QAction* action : menu_.actions()) {
        if (!action->isSeparator()) {
            menu_.setDefaultAction(action);
            break;
        }
    }
}

void CSystemTray::setHidden(bool hidden) {
    icon_.setVisible(!hidden);
}

bool CSystemTray::isHidden() const {
    return !icon_.isVisible();
}

bool CSystemTray::ShowTrayBalloon(const QString& text, const QString& title,
                                  QSystemTrayIcon::MessageIcon icon, int seconds) {
    if (!QSystemTrayIcon::supportsMessages())
        return false;
    const Balloon balloon = makeBalloon(text, title, seconds);
    icon_.showMessage(balloon.title, balloon.text, icon, balloon.msecs);
    return true;
}

void CSystemTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger)
        return;
    // A double click's first click has already run the command where both are reported.
    const bool secondClick = reason == QSystemTrayIcon::DoubleClick && sinceTrigger_.isValid() &&
                             sinceTrigger_.elapsed() <= QApplication::doubleClickInterval();
    if (reason == QSystemTrayIcon::Trigger)
        sinceTrigger_.start();
    if (secondClick)
        return;
    window_->raise();
    window_->activateWindow();
    emit defaultCommandRequested();
}

} // namespace quill
