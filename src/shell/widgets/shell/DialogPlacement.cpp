/*
 * Saves a dialog's geometry to the settings through an event filter on the dialog, and restores
 * any saved geometry when KeepPlacement is called.
 */
#include "shell/DialogPlacement.h"
#include "app/Settings.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace quill {

namespace {

QString key(const QString& name) {
    return QStringLiteral("ResizableDialogs/") + name;
}

class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* dialog, QString name) : QObject(dialog), name_(std::move(name)) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Close can be followed by Hide, in which case the later write simply replaces the earlier
        // one.
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
            QSettings settings = appSettings();
            settings.setValue(key(name_), static_cast<QWidget*>(watched)->saveGeometry());
        }
        // False lets the dialog handle the event itself.
        return false;
    }

private:
    QString name_;
};

} // namespace

void KeepPlacement(QWidget* dialog, const QString& name) {
    const QSettings settings = appSettings();
    const QByteArray geometry = settings.value(key(name)).toByteArray();
    // Empty means nothing is stored under this name, so the dialog keeps its own size.
    if (!geometry.isEmpty())
        dialog->restoreGeometry(geometry);
    new PlacementKeeper(dialog, name);
}

} // namespace quill
