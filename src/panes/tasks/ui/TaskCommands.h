#pragma once

#include "tasks/TaskInfo.h"

#include <QObject>
#include <functional>

class QTableView;
class QWidget;

namespace quill {

class DayRangeCalendar;

class CommandTable;
class Session;
class TaskListModel;

// The Tasks pane and its commands: the task grid under a tool bar, New (5085), Edit (5086),
// Mail (5087) and Delete (5088) task, and the calendar's filter. Every change of a task is
// written to tasks.dat when it is made.
class TaskCommands : public QObject {
    Q_OBJECT
public:
    // `mailTask` opens a compose window with a subject and the start of an HTML body.
    using MailTask = std::function<void(const QString& subject, const QString& htmlText)>;
    TaskCommands(CommandTable& commands, Session& session, MailTask mail, QWidget* window);
    ~TaskCommands() override;

    // The pane's content: the tool bar and the grid.
    QWidget* pane() const { return pane_; }
    QTableView* grid() const { return grid_; }
    TaskListModel* model() const { return model_; }
    // The task of the grid's focused cell; -1 for none.
    int focusedTask() const;
    // The calendar's selection: the grid shows the tasks wholly within these days (local time).
    void showDays(const QDate& first, const QDate& last);
    // The days chosen in the calendar (also when chosen again) show their tasks; `showPane` brings
    // the Tasks pane up.
    void followCalendar(DayRangeCalendar* calendar, std::function<void()> showPane);
    // Runs the commands on a task as the grid's menu does.
    void newTask();
    void editTask(int task);
    void mailTask(int task);
    void deleteTask(int task);

signals:
    // The grid's selection changed (the window updates the commands' availability).
    void focusChanged();

private:
    void saveLayout() const;

    CommandTable& commands_;
    Session& session_;
    MailTask mailTask_;
    QWidget* window_;
    QWidget* pane_;
    QTableView* grid_;
    TaskListModel* model_;
};

} // namespace quill
