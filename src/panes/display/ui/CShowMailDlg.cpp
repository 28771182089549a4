/*
 * Runs the window that shows one message out of a sequence. The sequence holds the rows and the
 * current position; LoadMessage turns a position into a shown message, and Open, Up, Down and a
 * message's leaving all go through it. The ribbon and the view's menus share one command table,
 * whose states are recomputed from commandContext after a load, after a command and before a menu
 * is filled. A timer marks the shown message as read, and changes are passed on by signals.
 */
#include "display/ui/CShowMailDlg.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CAttachmentExtListCtrl.h"
#include "display/ui/CChildView.h"
#include "display/ui/PagePrinting.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/DialogPlacement.h"
#include "shell/RibbonGroup.h"
#include "store/FolderTree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill {

namespace {

constexpr int kReadDelayMs = 2000;
const QString kBlank = QStringLiteral("about:blank");

// The ribbon's buttons: command, caption and, where it differs from the command's own, tool tip.
struct Button {
    int id;
    int caption;
    // A text id; 0 means the text numbered like the command itself is the tip.
    int tip;
};
constexpr Button kActionButtons[] = {
    {kCmdReply, text::kReplyButton, 0},
    {kCmdReplyAll, text::kReplyAllCaption, 0},
    {kCmdForward, text::kForwardButton, 0},
    {kCmdJunkMail, text::kJunkMailButton, 0},
    {kCmdDelete, text::kDeleteButton, text::kDeleteButtonTip},
    {kCmdPrint, text::kPrintButton, 0},
    {kCmdPrintPreview, text::kPrintPreviewButton, 0},
};
constexpr Button kStatusButtons[] = {
    {kCmdMark, text::kMarkButton, 0},
    {kCmdReadUnread, text::kReadUnreadButton, 0},
    {kCmdArchive, text::kArchiveButton, 0},
};
constexpr Button kFolderButtons[] = {
    {kCmdUp, text::kUpButton, 0},
    {kCmdDown, text::kDownButton, 0},
};
constexpr int kSenderCommands[] = {kCmdBlockSender, kCmdTrustSender, kCmdNeutralSender};

// A tool tip ends with the hint of the help key, as every tip of this window does.
QString tipText(const QString& tip) {
    return tip + u'\n' + LoadText(text::kHelpHint);
}

} // namespace

// The order matters: the view exists before the subsystems receive this window, and all commands
// are registered before buildRibbon, which fetches their actions by id and changes them.
CShowMailDlg::CShowMailDlg(Session& session, const RegisterCommands& registerCommands, QWidget* parent)
    : QDialog(parent), session_(session), commands_(new CommandTable(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ShowMailWindow"));
    setWindowTitle(tr("Show mail"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(false);
    view_ = new CChildView(session_.contacts, session_.dataRoot(), this);
    view_->setStripEnabled(false);
    view_->setKeyTarget(this); // Escape in the page closes the window
    registerOwnCommands();
    registerCommands(*commands_, *this);
    // A command may change the row or the position, so the buttons are brought up to date after
    // it.
    commands_->setAfterCommand([this] { updateCommandStates(); });
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ShowMailRibbon"));
    buildRibbon(bar);
    view_->setCommands(commands_, [this] { updateCommandStates(); });
    // The view's menus ask for the window's commands; they run once the menu has closed.
    connect(view_, &CChildView::commandRequested, this, [this](int id) {
        QMetaObject::invokeMethod(
            this, [this, id] { runCommand(id); }, Qt::QueuedConnection);
    });
    attachmentLabel_ = new QLabel(tr("Attachment(s)"), this);
    attachments_ = new CAttachmentExtListCtrl(this);
    attachments_->setFixedHeight(72);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    layout->addWidget(attachmentLabel_);
    layout->addWidget(attachments_);

    readTimer_.setSingleShot(true);
    readTimer_.setInterval(kReadDelayMs);
    connect(&readTimer_, &QTimer::timeout, this, &CShowMailDlg::markRead);
    resize(900, 700);
    KeepPlacement(this, QStringLiteral("ShowMail-Window"));
}

CShowMailDlg::~CShowMailDlg() = default;

void CShowMailDlg::registerOwnCommands() {
    // The sequence moves its own position first; LoadMessage then shows wherever it stands. The
    // lambda is copied into both commands, so it may outlive this function.
    const auto step = [this](bool down) {
        sequence_.step(down);
        LoadMessage(sequence_.current());
    };
    commands_->add({.id = kCmdUp, .icon = "up", .state = WhenMessageShown, .run = [step] { step(false); }});
    commands_->add(
        {.id = kCmdDown, .icon = "down", .state = WhenMessageShown, .run = [step] { step(true); }});
    AddPrintCommands(*commands_, WhenMessageShown, [this](bool preview) { print(preview); });
}

void CShowMailDlg::buildRibbon(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Changes the table's shared action itself, and the button then follows it through
    // setDefaultAction.
    row->setSpacing(2);
    // The ribbon names the commands its own way, each tip ending with the help hint.
    const auto present = [this](int id, const QString& caption, const QString& tip) {
        QAction* action = commands_->action(id);
        action->setText(caption);
        // With an empty icon text, Qt derives it from the text just set, so no earlier one remains
        // on the button.
        action->setIconText(QString());
        action->setToolTip(tipText(tip.isEmpty() ? caption : tip));
        return action;
    };
    const auto addButtons = [&](int caption, const auto& buttons) {
        const RibbonGroup group = AddRibbonGroup(row, bar, LoadText(caption));
        for (const Button& b : buttons) {
            // For example, Delete has a tip of its own, while Reply takes the text numbered
            // kCmdReply; if that is empty, present falls back to the caption.
            const QString tip = LoadText(b.tip ? b.tip : b.id);
            QToolButton* button = LargeRibbonButton(group.box);
            button->setDefaultAction(present(b.id, LoadText(b.caption), tip));
            button->setObjectName(QStringLiteral("ShowMailButton%1").arg(b.id));
            group.buttons->addWidget(button);
        }
        return group;
    };
    const RibbonGroup action = addButtons(text::kActionGroup, kActionButtons);
    // This button has no action of the table behind it: it just opens the menu of sender commands,
    // and updateCommandStates sets whether it is enabled and checked.
    security_ = LargeRibbonButton(action.box);
    security_->setObjectName(QStringLiteral("ShowMailButton%1").arg(kCmdSecurity));
    security_->setText(LoadText(text::kSecurityButton));
    security_->setToolTip(tipText(LoadText(text::kSecurityButton)));
    security_->setIcon(QIcon(QStringLiteral(":/icons/block-sender.svg")));
    security_->setCheckable(true);
    security_->setPopupMode(QToolButton::InstantPopup);
    auto* senders = new QMenu(security_);
    for (const int id : kSenderCommands) {
        QAction* sender = commands_->action(id);
        sender->setToolTip(tipText(sender->text()));
        senders->addAction(sender);
    }
    security_->setMenu(senders);
    action.buttons->addWidget(security_);
    addButtons(text::kStatusGroup, kStatusButtons);
    addButtons(text::kFolderGroup, kFolderButtons);
    row->addStretch();
}

// Replaces the sequence, the folder record and the mode before loading, because the command states
// computed at the end of LoadMessage depend on all three.
void CShowMailDlg::Open(std::vector<MAIL_INFO> sequence, int position, const MAIL_FOLDER& folderRecord,
                        bool searchMode) {
    sequence_ = MessageSequence(std::move(sequence), position);
    record_ = folderRecord;
    searchMode_ = searchMode;
    LoadMessage(sequence_.current());
}

void CShowMailDlg::LoadMessage(int position) {
    // Stopped before anything changes, so that the time spent on the previous message does not
    // count for this one: after 1.5 seconds on one message and a step down, the next gets its full
    // 2 seconds.
    readTimer_.stop();
    if (position >= 0 && position < sequence_.size()) {
        sequence_.moveTo(position);
        const MAIL_INFO& row = *sequence_.currentRow();
        view_->DisplayMessage(row.filePath, row);
        readTimer_.start();
    } else {
        // Reached for a position below 0 or past the end, as with an empty sequence. The path
        // cannot be loaded, which makes the view clear itself, and the timer stays stopped.
        view_->DisplayMessage(kBlank, MAIL_INFO{});
    }
    // Must follow DisplayMessage, which is what fills the view's attachments.
    attachments_->setAttachments(view_->attachments());
    attachments_->setEnabled(!view_->attachments().empty());
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    updateCommandStates();
}

CommandContext CShowMailDlg::commandContext() const {
    CommandContext context;
    MessageWindowContext& c = context.messageWindow;
    c.sequenceEmpty = sequence_.empty();
    c.searchMode = searchMode_;
    // The record counts as a folder only with both its path and its account filled in.
    c.hasFolderRecord = !record_.path.isEmpty() && !record_.account.isEmpty();
    c.recordAccount = record_.account;
    c.recordDirName = record_.dirName;
    c.recordIsImap = record_.isImap;
    // With no current row, the flagged and unread fields keep their defaults.
    if (const MAIL_INFO* row = sequence_.currentRow()) {
        c.currentFlagged = row->flagged != 0;
        c.currentUnread = row->read == 0;
    }
    return context;
}

void CShowMailDlg::updateCommandStates() {
    const CommandContext context = commandContext();
    commands_->update(context);
    const CommandState security = ShownReadUnreadState(context);
    security_->setEnabled(security.enabled);
    // A state without a checked value shows as unchecked.
    security_->setChecked(security.checked.value_or(false));
}

void CShowMailDlg::runCommand(int id) {
    // Refreshed first, so that the trigger is judged by the present state and not by the one from
    // when the menu was opened.
    updateCommandStates();
    commands_->trigger(id);
}

QAction* CShowMailDlg::action(int id) const {
    return commands_->action(id);
}

void CShowMailDlg::markRead() {
    const MAIL_INFO* row = sequence_.currentRow();
    // Nothing is written or announced for a message that is already read, or when the sequence has
    // no current row.
    if (!row || row->read)
        return;
    // The empty second value leaves the flag alone. The signal goes out only when the change
    // succeeded, and carries the row as it stands afterwards.
    if (sequence_.setCurrentState(1, std::nullopt))
        emit rowChanged(*sequence_.currentRow());
    updateCommandStates();
}

// Does not refresh the command states itself; for a change made by a command, the hook set in the
// constructor does.
void CShowMailDlg::setShownState(std::optional<int32_t> read, std::optional<int32_t> flagged) {
    if (sequence_.currentRow() && sequence_.setCurrentState(read, flagged))
        emit rowChanged(*sequence_.currentRow());
}

// Renders the file again, so that a changed standing of the sender takes effect. Unlike
// LoadMessage, it leaves the read timer, the focus and the attachment list alone.
void CShowMailDlg::showAgain() {
    if (const MAIL_INFO* row = sequence_.currentRow())
        view_->DisplayMessage(row->filePath, *row);
}

MAIL_FOLDER CShowMailDlg::ownFolder() const {
    const QString path = sequence_.currentFolderPath();
    MAIL_FOLDER folder;
    folder.level = -1;
    if (path.isEmpty())
        return folder;
    folder = FindFolderByPath(session_.folders, path);
    // The record stands in only outside search mode, where it is the folder the sequence came
    // from, and only if its path matches the message's folder. Otherwise the result keeps its
    // negative level, which callers must check.
    if (folder.level < 0 && !searchMode_ && SameFolder(record_.path, path))
        folder = record_; // the folder list is being built anew; the window's own record holds
    return folder;
}

// Does not take the row out of the sequence itself. That must have happened by the time the signal
// returns, or the current position would still name the message that left.
void CShowMailDlg::shownMessageLeft(const QString& filePath, const QString& sourceFolder,
                                    const QString& destination) {
    emit messageMoved(filePath, sourceFolder, destination);
    if (sequence_.empty())
        readTimer_.stop(); // the moved message stays in view, with nothing left to act on
    else
        LoadMessage(sequence_.current());
}

void CShowMailDlg::print(bool preview) {
    // The shown page is empty after a failed load or when no page could be written, so there would
    // be nothing to print.
    if (sequence_.empty() || view_->shownPage().isEmpty())
        return;
    if (preview)
        PreviewPagePrint(this, view_->browser());
    else
        PrintPage(this, view_->browser());
}

} // namespace quill
