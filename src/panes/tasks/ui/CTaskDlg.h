#pragma once

#include "tasks/TaskInfo.h"

#include <QDialog>
#include <functional>
#include <vector>

class QDateTimeEdit;
class QLineEdit;
class QTextEdit;

namespace quill {

class DurationEdit;

// The task dialog on one task of the list: subject, location, description, start and length,
// with Mail task, Previous task and Next task. OK stores the task shown; Previous and Next store
// it before they move on (from the first to the last and round).
class CTaskDlg : public QDialog {
    Q_OBJECT
public:
    using MailTask = std::function<void(const TASK_INFO&)>;
    // `save` writes the task list; Previous and Next call it after they stored the task shown.
    CTaskDlg(std::vector<TASK_INFO>& tasks, int task, MailTask mailTask, std::function<bool()> save,
             QWidget* parent = nullptr);

    int currentTask() const { return task_; }
    void accept() override;

private:
    void load(int task);
    void store();
    void step(int by);

    std::vector<TASK_INFO>& tasks_;
    int task_;
    MailTask mailTask_;
    std::function<bool()> save_;
    QLineEdit* subject_;
    QLineEdit* location_;
    QTextEdit* description_;
    QDateTimeEdit* start_;
    DurationEdit* duration_;
};

} // namespace quill
