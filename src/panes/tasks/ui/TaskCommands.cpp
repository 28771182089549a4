/*
 * Builds the Tasks pane and ties the task grid, the commands and the calendar to the one task list
 * in the session. The model and the dialogs work on that list directly, and tasks are passed
 * around as indexes into it, so an index holds only until the list changes. New, edit and delete
 * therefore end the same way: save the list, save the column layout, then have the model rebuild
 * its rows. That rebuild also drops the calendar's filter.
 */
#include "tasks/ui/TaskCommands.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "tasks/TaskOperations.h"
#include "tasks/ui/CTaskDlg.h"
#include "tasks/ui/DayRangeCalendar.h"
#include "tasks/ui/TaskItemDelegate.h"
#include "tasks/ui/TaskListModel.h"

#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace quill {

namespace {

constexpr char kLayoutKey[] = "TaskList/Header";

} // namespace

TaskCommands::TaskCommands(CommandTable& commands, Session& session, MailTask mail, QWidget* window)
    : QObject(window), commands_(commands), session_(session), mailTask_(std::move(mail)), window_(window) {
    pane_ = new QWidget(window);
    auto* bar = new QToolBar(pane_);
    bar->setIconSize(QSize(16, 16));
    for (int id : {kCmdNewTask, kCmdEditTask, kCmdMailTask, kCmdDeleteTask})
        bar->addAction(commands.action(id));

    // The model keeps a reference to the session's list, so the session must outlive it. Edits
    // made in cells are saved through the callback.
    model_ = new TaskListModel(
        session_.tasks, [this] { return session_.saveTaskList(); }, this);
    grid_ = new QTableView(pane_);
    grid_->setObjectName(QStringLiteral("TaskList"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new TaskItemDelegate(*model_, grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // One cell at a time is selected, and the row of the current cell decides which task the
    // commands act on.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->setWordWrap(false);
    // Default widths in the order of TaskColumn. They are set before the stored header state is
    // restored, so they stand when no layout has been stored yet.
    const int widths[kTaskColumnCount] = {180, 150, 150, 50, 170, 100, 450};
    for (int column = 0; column < kTaskColumnCount; ++column)
        grid_->setColumnWidth(column, widths[column]);
    // The header can take its state back only after the model has given it its columns.
    grid_->horizontalHeader()->restoreState(appSettings().value(QLatin1String(kLayoutKey)).toByteArray());

    auto* layout = new QVBoxLayout(pane_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(grid_, 1);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TaskCommands::focusChanged);
    // A reset clears the grid's current cell without a currentChanged signal, so the reset itself
    // has to report that no task is focused any more.
    connect(model_, &QAbstractItemModel::modelReset, this, &TaskCommands::focusChanged);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex cell = grid_->indexAt(at);
        if (!cell.isValid())
            return;
        // A right click does not rely on the earlier focus: the cell under the pointer becomes
        // current first, so that the menu's commands act on the task that was clicked.
        grid_->setCurrentIndex(cell);
        QMenu menu(grid_);
        for (int id : {kCmdNewTask, kCmdEditTask, kCmdMailTask, kCmdDeleteTask})
            menu.addAction(commands_.action(id));
        emit focusChanged(); // the commands' availability follows the cell
        // The requested point is relative to the viewport, not to the grid with its header, so it
        // is the viewport that maps it to the screen.
        menu.exec(grid_->viewport()->mapToGlobal(at));
    });
    commands.add({.id = kCmdNewTask,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Create a new task..."),
                  .icon = "task-new",
                  .tip = kCmdNewTask,
                  .run = [this] { newTask(); }});
    // The other task commands act on the task of the focused cell.
    const auto whenTaskFocused = [this](const CommandContext&) {
        // Asked afresh for every state query. The run handlers below also look the task up when
        // they run, so no index is kept between the two.
        return CommandState{focusedTask() >= 0, {}};
    };
    commands.add({.id = kCmdEditTask,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Edit a task..."),
                  .icon = "task-edit",
                  .tip = kCmdEditTask,
                  .state = whenTaskFocused,
                  .run = [this] { editTask(focusedTask()); }});
    commands.add({.id = kCmdMailTask,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Mail a task..."),
                  .icon = "task-mail",
                  .tip = kCmdMailTask,
                  .state = whenTaskFocused,
                  .run = [this] { mailTask(focusedTask()); }});
    commands.add({.id = kCmdDeleteTask,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Delete task..."),
                  .icon = "task-delete",
                  .tip = kCmdDeleteTask,
                  .state = whenTaskFocused,
                  .run = [this] { deleteTask(focusedTask()); }});
}

TaskCommands::~TaskCommands() {
    saveLayout();
}

// Reads the header's widths and column order, so the grid must still exist, also when the
// destructor calls this.
void TaskCommands::saveLayout() const {
    appSettings().setValue(QLatin1String(kLayoutKey), grid_->horizontalHeader()->saveState());
}

// Turns the grid's row into an index into the session's list. The two differ while the calendar
// filters the rows: row 0 may be task 7.
int TaskCommands::focusedTask() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? model_->taskAt(current.row()) : -1;
}

// Widens the days to whole days in local time. A single day, with first equal to last, runs from
// 00:00:00 to 23:59:59 of that day.
void TaskCommands::showDays(const QDate& first, const QDate& last) {
    model_->showWithin(QDateTime(first, QTime(0, 0, 0)).toSecsSinceEpoch(),
                       QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch());
}

void TaskCommands::followCalendar(DayRangeCalendar* calendar, std::function<void()> showPane) {
    connect(calendar, &DayRangeCalendar::daysChosen, this,
            [this, showPane = std::move(showPane)](const QDate& first, const QDate& last) {
                // The filter is set before the pane comes up. Since new, edit and delete remove
                // the filter, choosing the same day again is what brings it back.
                showDays(first, last);
                showPane();
            });
}

// The new task is put at the end of the list before the dialog opens, because the dialog edits a
// task in place by its index. With 3 tasks in the list the new one gets index 3.
void TaskCommands::newTask() {
    session_.tasks.push_back(NewTask(QDateTime::currentSecsSinceEpoch()));
    const int task = static_cast<int>(session_.tasks.size()) - 1;
    CTaskDlg dialog(
        session_.tasks, task, [this](const TASK_INFO& t) { mailTask_(t.subject, TaskMailBody(t)); },
        [this] { return session_.saveTaskList(); }, window_);
    // The size is compared again because the dialog was given the list itself; erasing past its
    // end would be undefined.
    if (dialog.exec() != QDialog::Accepted && task < static_cast<int>(session_.tasks.size()))
        session_.tasks.erase(session_.tasks.begin() + task); // Cancel takes the new task away again
    session_.saveTaskList();
    saveLayout();
    model_->showAll();
}

// The range check also covers the -1 that focusedTask() gives when no cell is focused.
void TaskCommands::editTask(int task) {
    if (task < 0 || size_t(task) >= session_.tasks.size())
        return;
    CTaskDlg dialog(
        session_.tasks, task, [this](const TASK_INFO& t) { mailTask_(t.subject, TaskMailBody(t)); },
        [this] { return session_.saveTaskList(); }, window_);
    dialog.exec();
    session_.saveTaskList(); // OK, and Previous or Next before a Cancel, changed the tasks
    saveLayout();
    model_->showAll();
}

void TaskCommands::mailTask(int task) {
    if (task >= 0 && size_t(task) < session_.tasks.size())
        mailTask_(session_.tasks[size_t(task)].subject, TaskMailBody(session_.tasks[size_t(task)]));
}

void TaskCommands::deleteTask(int task) {
    if (task < 0 || size_t(task) >= session_.tasks.size())
        return;
    if (QMessageBox::warning(window_, LoadText(101),
                             FormatText(text::kDeleteTaskQuestion, {session_.tasks[size_t(task)].subject}),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The tasks behind the erased one move down by one, so the rows held by the model are out of
    // date until showAll() below. After deleting task 1 of 0 to 3, the old task 2 is task 1.
    session_.tasks.erase(session_.tasks.begin() + task);
    session_.saveTaskList();
    saveLayout();
    model_->showAll();
}

} // namespace quill
