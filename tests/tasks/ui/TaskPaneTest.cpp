// The Tasks pane as a user works with it: new, edit, mail and delete, the grid's cells, the
// calendar's filter; every change is in tasks.dat as soon as it is made.
#include "MainFrameFixture.h"
#include "app/DateFormat.h"
#include "compose/ui/CSendMailDlg.h"
#include "mainwindow/ui/CMainFrame.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "tasks/TasksFile.h"
#include "tasks/ui/DayRangeCalendar.h"
#include "tasks/ui/DurationEdit.h"
#include "tasks/ui/TaskCommands.h"
#include "tasks/ui/TaskListModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace quill;
using namespace quill::test;

namespace {

TASK_INFO task(const QString& subject, int64_t start, int64_t end, const QString& location = {}) {
    TASK_INFO t;
    t.subject = subject;
    t.start = start;
    t.end = end;
    t.location = location;
    return t;
}

class TaskPane : public MainFrameFixture {
protected:
    std::unique_ptr<CMainFrame> open(const std::vector<TASK_INFO>& tasks) {
        addAccount();
        EXPECT_TRUE(saveTasks(root + "tasks.dat", tasks));
        auto frame = std::make_unique<CMainFrame>();
        if (!frame->create(QString()))
            return nullptr;
        frame->show();
        commands = frame->findChild<TaskCommands*>();
        return frame;
    }
    std::vector<TASK_INFO> saved() const {
        std::vector<TASK_INFO> tasks;
        loadTasks(root + "tasks.dat", tasks);
        return tasks;
    }
    TaskCommands* commands = nullptr;
};

const int64_t kTen = LocalTimeToSeconds(2026, 12, 14, 10, 0, 0);

} // namespace

TEST_F(TaskPane, NewTaskThenCancelChangesNothingAndOkKeepsItAtOnce) {
    const auto frame = open({task("Standup", kTen, kTen + 900)});
    ASSERT_TRUE(commands);
    onNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    frame->runCommand(kCmdNewTask);
    EXPECT_EQ(frame->session().tasks.size(), 1u);
    EXPECT_EQ(saved().size(), 1u);

    onNextModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("taskSubject")->setText("Dentist's visit");
        dialog->findChild<QTextEdit*>("taskDescription")->setPlainText("Bring <card>\nand money");
        static_cast<QDialog*>(dialog)->accept();
    });
    frame->runCommand(kCmdNewTask);
    ASSERT_EQ(saved().size(), 2u); // written when made, not at close
    EXPECT_EQ(saved()[1].subject, "Dentist's visit");
    EXPECT_EQ(commands->model()->rowCount(), 2);

    // Mail task: a compose window with the subject and the escaped description.
    commands->grid()->setCurrentIndex(commands->model()->index(1, kTaskSubject));
    frame->updateCommandStates();
    frame->runCommand(kCmdMailTask);
    CSendMailDlg* mail = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CSendMailDlg*>(w))
            mail = dlg;
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->findChild<QLineEdit*>("subject")->text(), "Dentist's visit");
    MessageBoxAnswerer answers;
    const QPointer<CSendMailDlg> closing(mail);
    mail->close(); // asks whether to keep a draft
    ASSERT_TRUE(waitFor([&] { return closing.isNull(); }));
    answers.texts.clear();

    // Delete names the task inside the quotes unchanged, and the file follows at once.
    frame->runCommand(kCmdDeleteTask);
    EXPECT_EQ(answers.texts, QStringList{"Are you sure to delete the task 'Dentist's visit' ?"});
    EXPECT_EQ(saved().size(), 1u);
}

TEST_F(TaskPane, GridCellsEditTheirFieldsAndTheCalendarFiltersByDay) {
    const auto frame = open({task("Review", kTen, kTen + 90 * 60, "Office"),
                             task("Night shift", kTen + 13 * 3600, kTen + 15 * 3600, "Work")});
    ASSERT_TRUE(commands);
    TaskListModel* model = commands->model();
    EXPECT_EQ(model->index(0, kTaskDuration).data().toString(), "0 d 01:30:00");

    // Start to 14:00: the end follows to 15:30.
    model->setData(model->index(0, kTaskStart),
                   QDateTime::fromSecsSinceEpoch(LocalTimeToSeconds(2026, 12, 14, 14, 0, 0)), Qt::EditRole);
    EXPECT_EQ(saved()[0].end, LocalTimeToSeconds(2026, 12, 14, 15, 30, 0));
    // A length of 2 days.
    model->setData(model->index(0, kTaskDuration), qlonglong(172800), Qt::EditRole);
    EXPECT_EQ(saved()[0].end - saved()[0].start, 172800);
    model->setData(model->index(0, kTaskDuration), qlonglong(5400), Qt::EditRole);

    // The Location drop-down offers the column's texts; picking "Work" sets the location only.
    EXPECT_EQ(model->choicesFor(kTaskLocation), (QStringList{"Office", "Work"}));
    QTableView* grid = commands->grid();
    const QModelIndex location = model->index(0, kTaskLocation);
    grid->setCurrentIndex(location);
    grid->edit(location);
    auto* box = grid->findChild<QComboBox*>();
    ASSERT_TRUE(box);
    box->setCurrentIndex(box->findText("Work"));
    emit box->activated(box->currentIndex());
    EXPECT_TRUE(waitFor([&] { return saved()[0].location == "Work"; }));
    EXPECT_EQ(saved()[0].category, "");

    // The calendar's day shows the tasks wholly within it; the night shift runs past midnight.
    auto* calendar = frame->findChild<QCalendarWidget*>();
    ASSERT_TRUE(calendar);
    calendar->setSelectedDate(QDate(2026, 12, 13));
    calendar->setSelectedDate(QDate(2026, 12, 14));
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, kTaskSubject).data().toString(), "Review");
    EXPECT_TRUE(frame->pane(kCmdTasksPane)->isVisible());

    // A range of days shows the night shift too: Shift with an arrow key, with a click, or a drag.
    auto* view = calendar->findChild<QAbstractItemView*>();
    ASSERT_TRUE(view);
    const auto cellOf = [&](int day) { // a day of mid-December, shown once in the month view
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex cell = view->model()->index(row, column);
                if (cell.data().toString() == QString::number(day))
                    return view->visualRect(cell).center();
            }
        return QPoint();
    };
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(model->rowCount(), 2);
    QTest::keyClick(view, Qt::Key_Right); // a plain key chooses one day again
    EXPECT_EQ(model->rowCount(), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellOf(14));
    EXPECT_EQ(model->rowCount(), 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellOf(16));
    EXPECT_EQ(model->rowCount(), 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellOf(16)); // one day again
    EXPECT_EQ(model->rowCount(), 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cellOf(13));
    QMouseEvent move(QEvent::MouseMove, cellOf(15), view->viewport()->mapToGlobal(cellOf(15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cellOf(15));
    EXPECT_EQ(model->rowCount(), 2);

    // A drag let go off the days (on the day names) ends too: the next plain key chooses one day.
    auto* range = qobject_cast<DayRangeCalendar*>(calendar);
    ASSERT_TRUE(range);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cellOf(20));
    QMouseEvent across(QEvent::MouseMove, cellOf(22), view->viewport()->mapToGlobal(cellOf(22)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &across);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                        view->visualRect(view->model()->index(0, 3)).center());
    QCoreApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(range->firstDay(), range->lastDay());
}
