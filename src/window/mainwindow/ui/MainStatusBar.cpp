/*
 * Fills the window's status bar with a message pane, counts, a progress bar and key-state panes,
 * and adds the command that toggles the bar. Tip text reaches the message pane by two paths, both
 * ending in showTip: status-tip events caught by the event filter, and the bar's own
 * messageChanged signal.
 */
#include "mainwindow/ui/MainStatusBar.h"

#include "shell/CommandTable.h"
#include "shell/Commands.h"

#include "app/StringTable.h"
#include "mainwindow/ui/KeyStatePanes.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace quill {

namespace {
constexpr int kIdleTextId = 57345;
}

MainStatusBar::MainStatusBar(QMainWindow* window, CommandTable& commands) : QObject(window) {
    // The handlers keep the window pointer, so they must not be called after the window is gone.
    // The tick is read from the bar itself, with no separate flag to keep in step.
    commands.add({.id = kCmdStatusBar,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "&Status Bar"),
                  .icon = "status-bar",
                  .tip = kCmdStatusBar,
                  .ticked = true,
                  .state =
                      [window](const CommandContext&) {
                          return CommandState{true, window->statusBar()->isVisible()};
                      },
                  .run = [window] { window->statusBar()->setVisible(!window->statusBar()->isVisible()); }});
    QStatusBar* bar = window->statusBar();
    message_ = new QLabel(bar);
    message_->setObjectName(QStringLiteral("StatusMessage"));
    message_->setFixedWidth(180);
    counts_ = new QLabel(bar);
    counts_->setObjectName(QStringLiteral("StatusCounts"));
    counts_->setMinimumWidth(100);
    progress_ = new QProgressBar(bar);
    progress_->setFixedWidth(120);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // All permanent: a temporary message of the bar would hide the others.
    bar->addPermanentWidget(message_);
    // Stretch 1 gives the spare width to the counts; the panes around them stay fixed.
    bar->addPermanentWidget(counts_, 1);
    bar->addPermanentWidget(progress_);
    keyStates_ = new KeyStatePanes(bar);
    // Qt sends an empty text when a temporary message ends, which restores the idle text.
    connect(bar, &QStatusBar::messageChanged, this, &MainStatusBar::showTip);
    window->installEventFilter(this);
    showTip(QString());
}

bool MainStatusBar::eventFilter(QObject*, QEvent* event) {
    // Taken before the window would show the tip as a temporary message over the counts.
    if (event->type() != QEvent::StatusTip)
        return false;
    // Returning true afterwards keeps the event from the window's own handling.
    showTip(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
}

void MainStatusBar::showTip(const QString& tip) {
    message_->setText(tip.isEmpty() ? LoadText(kIdleTextId) : tip);
}

} // namespace quill
