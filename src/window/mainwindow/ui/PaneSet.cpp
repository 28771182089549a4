#include "mainwindow/ui/PaneSet.h"

#include "app/StringTable.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>

namespace quill {

PaneSet::PaneSet(QMainWindow* window, CommandTable& commands, std::function<void()> changed)
    : QObject(window), window_(window), changed_(std::move(changed)) {
    struct PaneCommand {
        int id;
        const char* text;
        const char* icon;
    };
    const PaneCommand paneCommands[] = {
        {kCmdFoldersPane, QT_TRANSLATE_NOOP("quill::Menu", "Folders"), "pane-folders"},
        {kCmdMailsPane, QT_TRANSLATE_NOOP("quill::Menu", "Mails"), "pane-mails"},
        {kCmdContactsPane, QT_TRANSLATE_NOOP("quill::Menu", "Contacts"), "pane-contacts"},
        {kCmdTasksPane, QT_TRANSLATE_NOOP("quill::Menu", "Tasks"), "pane-tasks"},
        {kCmdCalendarPane, QT_TRANSLATE_NOOP("quill::Menu", "Calender"), "pane-calendar"},
        {kCmdSearchPane, QT_TRANSLATE_NOOP("quill::Menu", "Search"), "pane-search"},
        {kCmdNotesPane, QT_TRANSLATE_NOOP("quill::Menu", "Notes"), "pane-notes"},
    };
    // Each pane's command shows or hides it, ticked while it is shown.
    for (const PaneCommand& p : paneCommands)
        commands.add({.id = p.id,
                      .text = p.text,
                      .icon = p.icon,
                      .tip = p.id,
                      .ticked = true,
                      .state =
                          [this, id = p.id](const CommandContext&) {
                              return CommandState{true, isShown(id)};
                          },
                      .run =
                          [this, id = p.id] {
                              QDockWidget* dock = pane(id);
                              dock->setVisible(!dock->isVisible());
                              if (dock->isVisible())
                                  dock->raise();
                          }});
    commands.add({.id = kCmdNextPane,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Next pane"),
                  .tip = kCmdNextPane,
                  .run = [this] { focusPane(true); }});
    commands.add({.id = kCmdPreviousPane,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Previous pane"),
                  .tip = kCmdPreviousPane,
                  .run = [this] { focusPane(false); }});
}

QDockWidget* PaneSet::add(int commandId, QWidget* content, int area) {
    auto* dock = new QDockWidget(LoadText(commandId), window_);
    dock->setObjectName(QStringLiteral("Pane%1").arg(commandId));
    dock->setWidget(content);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    window_->addDockWidget(static_cast<Qt::DockWidgetArea>(area), dock);
    connect(dock, &QDockWidget::visibilityChanged, this, [this] { changed_(); });
    panes_.emplace_back(commandId, dock);
    return dock;
}

QDockWidget* PaneSet::pane(int commandId) const {
    for (const auto& [id, dock] : panes_)
        if (id == commandId)
            return dock;
    return nullptr;
}

bool PaneSet::isShown(int commandId) const {
    const QDockWidget* dock = pane(commandId);
    return dock && dock->isVisible();
}

void PaneSet::focusPane(bool next) {
    std::vector<QDockWidget*> visible;
    for (const auto& [id, dock] : panes_)
        if (!dock->isHidden())
            visible.push_back(dock);
    if (visible.empty())
        return;
    int at = -1;
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]->isAncestorOf(QApplication::focusWidget()))
            at = static_cast<int>(i);
    const int count = static_cast<int>(visible.size());
    const int target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    visible[static_cast<size_t>(target)]->raise();
    visible[static_cast<size_t>(target)]->widget()->setFocus(Qt::ShortcutFocusReason);
}

} // namespace quill
