/*
 * Edits the tasks of the caller's list in place, one at a time. load() copies a task into the
 * fields and store() writes the fields back to the task at task_; step() and accept() call store()
 * before they move on or close. The dialog holds a reference to the list, so the list must outlive
 * it. Cancel drops the edits of the task on screen, but tasks stored by an earlier step stay
 * changed.
 */
#include "tasks/ui/CTaskDlg.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "shell/DialogPlacement.h"
#include "tasks/ui/DurationEdit.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill {

namespace {

// The object name is what findChild() can look the button up by; the parent owns the button.
QToolButton* actionButton(const QString& text, const char* icon, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CTaskDlg::CTaskDlg(std::vector<TASK_INFO>& tasks, int task, MailTask mailTask, std::function<bool()> save,
                   QWidget* parent)
    : QDialog(parent), tasks_(tasks), task_(task), mailTask_(std::move(mailTask)), save_(std::move(save)) {
    setWindowTitle(tr("Tasks"));
    setObjectName(QStringLiteral("taskDialog"));
    subject_ = new QLineEdit(this);
    subject_->setObjectName(QStringLiteral("taskSubject"));
    location_ = new QLineEdit(this);
    location_->setObjectName(QStringLiteral("taskLocation"));
    description_ = new QTextEdit(this);
    description_->setObjectName(QStringLiteral("taskDescription"));
    start_ = new QDateTimeEdit(this);
    start_->setObjectName(QStringLiteral("taskStart"));
    start_->setCalendarPopup(true);
    start_->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    duration_ = new DurationEdit(this);

    auto* actions = new QGroupBox(LoadText(text::kTaskActions), this);
    auto* mail = actionButton(LoadText(text::kMailTask), ":/icons/task-mail.svg", "mailTask", actions);
    auto* previous = actionButton(LoadText(text::kPreviousTask), ":/icons/up.svg", "previousTask", actions);
    auto* next = actionButton(LoadText(text::kNextTask), ":/icons/down.svg", "nextTask", actions);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->addWidget(mail);
    actionRow->addWidget(previous);
    actionRow->addWidget(next);
    actionRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("Subject"), subject_);
    form->addRow(tr("Location"), location_);
    form->addRow(tr("Date "), start_);
    form->addRow(tr("Duration"), duration_);
    form->addRow(tr("Description"), description_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(actions);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);
    resize(520, 460);
    KeepPlacement(this, QStringLiteral("Task-Window"));

    connect(mail, &QToolButton::clicked, this, [this] {
        if (task_ >= 0 && size_t(task_) < tasks_.size())
            mailTask_(tasks_[size_t(task_)]);
    });
    connect(previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(next, &QToolButton::clicked, this, [this] { step(1); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CTaskDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTaskDlg::reject);
    // Comes last, as it writes into the fields created above.
    load(task_);
}

void CTaskDlg::load(int task) {
    // A position outside the list leaves the fields as they are; store() ignores it likewise.
    if (task < 0 || size_t(task) >= tasks_.size())
        return;
    const TASK_INFO& t = tasks_[size_t(task)];
    subject_->setText(t.subject);
    location_->setText(t.location);
    description_->setPlainText(t.description);
    start_->setDateTime(QDateTime::fromSecsSinceEpoch(t.start));
    // The dialog edits a length where the task keeps an end: start 1000 and end 4600 show as 3600
    // seconds.
    duration_->setSeconds(t.end - t.start);
}

void CTaskDlg::store() {
    if (task_ < 0 || size_t(task_) >= tasks_.size())
        return;
    TASK_INFO& t = tasks_[size_t(task_)];
    t.subject = subject_->text();
    t.location = location_->text();
    t.description = description_->toPlainText();
    t.start = start_->dateTime().toSecsSinceEpoch();
    // The end follows from the new start, so moving the start moves the whole task: with a length
    // of 3600, a start changed from 1000 to 2000 gives the end 5600.
    t.end = t.start + duration_->seconds();
}

void CTaskDlg::step(int by) {
    // Without tasks the remainder below would divide by zero.
    if (tasks_.empty())
        return;
    // This has to happen while task_ still names the task on screen; after the change of task_ the
    // fields would overwrite its neighbour.
    store();
    save_();
    const int count = static_cast<int>(tasks_.size());
    // In C++ the remainder of a negative number is negative, hence the added count: with three
    // tasks, a step back from 0 gives -1, then 2, and a step on from 2 gives 0.
    task_ = ((task_ + by) % count + count) % count;
    load(task_);
}

void CTaskDlg::accept() {
    // This changes the list in memory but does not call save_, so writing it after OK is left to
    // the caller.
    store();
    QDialog::accept();
}

} // namespace quill
