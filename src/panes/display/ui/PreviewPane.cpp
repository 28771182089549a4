/*
 * Ties the message view to the window's command table and delays showing a message while the
 * selection moves. A chosen row waits in pending_ until the single-shot timer fires, so rows
 * passed over quickly are not loaded.
 */
#include "display/ui/PreviewPane.h"

#include "display/ui/CChildView.h"
#include "display/ui/PagePrinting.h"
#include "shell/CommandTable.h"

#include <QAction>

namespace quill {

namespace {
constexpr int kShowDelayMs = 150;
const QString kBlank = QStringLiteral("about:blank");
} // namespace

PreviewPane::PreviewPane(CommandTable& commands, ContactStore& contacts, const QString& dataRoot,
                         std::function<void()> refreshStates, QWidget* parent)
    : QObject(parent), commands_(commands) {
    view_ = new CChildView(contacts, dataRoot, parent);
    view_->setCommands(&commands_, std::move(refreshStates));
    connect(view_, &CChildView::commandRequested, this, [this](int id) {
        if (messageList_)
            messageList_->setFocus(Qt::OtherFocusReason);
        // Queued, so the command runs from the event loop after the view's signal has returned,
        // with the focus already moved.
        QMetaObject::invokeMethod(
            this, [this, id] { commands_.trigger(id); }, Qt::QueuedConnection);
    });
    AddPrintCommands(commands_, WhenMessageMarked, [this](bool preview) { print(preview); });
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kShowDelayMs);
    connect(&showTimer_, &QTimer::timeout, this,
            [this] { view_->DisplayMessage(pending_.filePath, pending_); });
}

void PreviewPane::setMessageList(QWidget* list) {
    messageList_ = list;
    view_->setKeyTarget(list);
}

void PreviewPane::showSoon(const MAIL_INFO& row) {
    pending_ = row;
    // Starting a running timer begins its wait anew: with rows arriving at 0 and 100 ms, only the
    // second is shown, at about 250 ms.
    showTimer_.start();
}

void PreviewPane::clear() {
    // Without this a waiting row would replace the blank page when its time is up.
    showTimer_.stop();
    view_->DisplayMessage(kBlank, MAIL_INFO{});
}

void PreviewPane::print(bool preview) {
    if (view_->shownPage().isEmpty())
        return;
    if (preview)
        PreviewPagePrint(view_->window(), view_->browser());
    else
        PrintPage(view_->window(), view_->browser());
}

} // namespace quill
