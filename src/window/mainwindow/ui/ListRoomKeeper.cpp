#include "mainwindow/ui/ListRoomKeeper.h"

#include <QDockWidget>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

namespace quill {

namespace {
// Shares of the height the list and the preview share, in per cent.
constexpr int kLeastListShare = 20;
constexpr int kShareAfterWindowResize = 40;
constexpr int kShareAfterPaneResize = 25;
constexpr int kLeastPreviewHeight = 120;
constexpr int kLeastListRows = 4;
} // namespace

ListRoomKeeper::ListRoomKeeper(QMainWindow* window, QDockWidget* listPane, QWidget* list)
    : QObject(window), window_(window), listPane_(listPane) {
    // Room for the header and a few rows; the preview keeps room for its header block.
    if (auto* table = qobject_cast<QTableView*>(list))
        list->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                               kLeastListRows * table->verticalHeader()->defaultSectionSize() +
                               2 * table->frameWidth());
    window->centralWidget()->setMinimumHeight(kLeastPreviewHeight);
    window->installEventFilter(this);
    listPane->installEventFilter(this);
}

bool ListRoomKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Filters see a resize before the window's layout has placed the panes: they are looked at
    // once that is done.
    if (event->type() == QEvent::Resize && (watched == window_ || watched == listPane_)) {
        const int share = watched == window_ ? kShareAfterWindowResize : kShareAfterPaneResize;
        QMetaObject::invokeMethod(
            this, [this, share] { keepUsable(share); }, Qt::QueuedConnection);
    }
    return false;
}

void ListRoomKeeper::keepUsable(int share) {
    const Qt::DockWidgetArea area = window_->dockWidgetArea(listPane_);
    if (!listPane_->isVisible() || listPane_->isFloating() ||
        (area != Qt::TopDockWidgetArea && area != Qt::BottomDockWidgetArea))
        return;
    const int room = listPane_->height() + window_->centralWidget()->height();
    if (listPane_->height() * 100 < room * kLeastListShare)
        window_->resizeDocks({listPane_}, {room * share / 100}, Qt::Vertical);
}

} // namespace quill
