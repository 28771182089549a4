#include "display/ui/CShowMailDlg.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CAttachmentExtListCtrl.h"
#include "display/ui/CChildView.h"
#include "display/ui/PagePrinting.h"
#include "filtering/SenderTrust.h"
#include "retrieval/ui/ImapFolderCommands.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/DialogPlacement.h"
#include "shell/RibbonGroup.h"
#include "store/FolderTree.h"
#include "store/MessageOperations.h"
#include "store/StoreLayout.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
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

CShowMailDlg::CShowMailDlg(Session& session, std::function<void(ReplyKind, const MAIL_INFO&)> reply,
                           QWidget* parent)
    : QDialog(parent), session_(session), reply_(std::move(reply)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("ShowMailWindow"));
    setWindowTitle(tr("Show mail"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(false);
    imap_ = std::make_unique<ImapFolderCommands>(
        session_.accounts, session_.dataRoot(), this,
        [this](const QString& text) { QMessageBox::warning(this, LoadText(101), text); });

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ShowMailRibbon"));
    buildRibbon(bar);
    view_ = new CChildView(session_.contacts, session_.dataRoot(), this);
    view_->setStripEnabled(false);
    view_->setKeyTarget(this); // Escape in the page closes the window
    view_->setCommandStates([this](int id) { return stateOf(id); });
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

void CShowMailDlg::buildRibbon(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto addAction = [this](int id, const QString& caption, const QString& tip) {
        auto* action = new QAction(caption, this);
        if (const char* icon = CommandIcon(id))
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        action->setToolTip(tipText(tip.isEmpty() ? caption : tip));
        action->setCheckable(id == kCmdMark || id == kCmdReadUnread);
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        actions_.insert(id, action);
        return action;
    };
    const auto addButtons = [&](int caption, const auto& buttons) {
        const RibbonGroup group = AddRibbonGroup(row, bar, LoadText(caption));
        for (const Button& b : buttons) {
            const QString tip = LoadText(b.tip ? b.tip : b.id);
            QToolButton* button = LargeRibbonButton(group.box);
            button->setDefaultAction(addAction(b.id, LoadText(b.caption), tip));
            button->setObjectName(QStringLiteral("ShowMailButton%1").arg(b.id));
            group.buttons->addWidget(button);
        }
        return group;
    };
    const RibbonGroup action = addButtons(text::kActionGroup, kActionButtons);
    security_ = LargeRibbonButton(action.box);
    security_->setObjectName(QStringLiteral("ShowMailButton%1").arg(kCmdSecurity));
    security_->setText(LoadText(text::kSecurityButton));
    security_->setToolTip(tipText(LoadText(text::kSecurityButton)));
    security_->setIcon(QIcon(QStringLiteral(":/icons/block-sender.svg")));
    security_->setCheckable(true);
    security_->setPopupMode(QToolButton::InstantPopup);
    auto* senders = new QMenu(security_);
    for (const int id : kSenderCommands)
        senders->addAction(addAction(id, MenuText(CommandText(id)), LoadText(id)));
    security_->setMenu(senders);
    action.buttons->addWidget(security_);
    addButtons(text::kStatusGroup, kStatusButtons);
    addButtons(text::kFolderGroup, kFolderButtons);
    row->addStretch();
}

void CShowMailDlg::Open(std::vector<MAIL_INFO> sequence, int position, const MAIL_FOLDER& folderRecord,
                        bool searchMode) {
    sequence_ = MessageSequence(std::move(sequence), position);
    record_ = folderRecord;
    searchMode_ = searchMode;
    LoadMessage(sequence_.current());
}

void CShowMailDlg::LoadMessage(int position) {
    readTimer_.stop();
    if (position >= 0 && position < sequence_.size()) {
        sequence_.moveTo(position);
        const MAIL_INFO& row = *sequence_.currentRow();
        view_->DisplayMessage(row.filePath, row);
        readTimer_.start();
    } else {
        view_->DisplayMessage(kBlank, MAIL_INFO{});
    }
    attachments_->setAttachments(view_->attachments());
    attachments_->setEnabled(!view_->attachments().empty());
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    updateCommandStates();
}

CommandState CShowMailDlg::stateOf(int id) const {
    MessageWindowContext context;
    context.sequenceEmpty = sequence_.empty();
    context.searchMode = searchMode_;
    context.hasFolderRecord = !record_.path.isEmpty() && !record_.account.isEmpty();
    context.recordAccount = record_.account;
    context.recordDirName = record_.dirName;
    context.recordIsImap = record_.isImap;
    if (const MAIL_INFO* row = sequence_.currentRow()) {
        context.currentFlagged = row->flagged != 0;
        context.currentUnread = row->read == 0;
    }
    return StateOfMessageWindowCommand(id, context);
}

void CShowMailDlg::updateCommandStates() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const CommandState state = stateOf(it.key());
        it.value()->setEnabled(state.enabled);
        if (it.value()->isCheckable())
            it.value()->setChecked(state.checked.value_or(false));
    }
    const CommandState security = stateOf(kCmdSecurity);
    security_->setEnabled(security.enabled);
    security_->setChecked(security.checked.value_or(false));
}

void CShowMailDlg::runCommand(int id) {
    if (!stateOf(id).enabled)
        return;
    const MAIL_INFO* row = sequence_.currentRow();
    switch (id) {
    case kCmdReply:
    case kCmdReplyAll:
    case kCmdForward:
        if (row)
            reply_(id == kCmdReply      ? ReplyKind::Reply
                   : id == kCmdReplyAll ? ReplyKind::ReplyAll
                                        : ReplyKind::Forward,
                   *row);
        break;
    case kCmdPrint:
    case kCmdPrintPreview:
        print(id == kCmdPrintPreview);
        break;
    case kCmdMark:
        toggle(&MAIL_INFO::flagged);
        break;
    case kCmdReadUnread:
        readTimer_.stop();
        toggle(&MAIL_INFO::read);
        break;
    case kCmdUp:
    case kCmdDown:
        sequence_.step(id == kCmdDown);
        LoadMessage(sequence_.current());
        break;
    case kCmdDelete:
        deleteMessage();
        break;
    case kCmdJunkMail:
    case kCmdBlockSender:
        setSenderStatus(CONTACT_INFO::Blocked);
        moveToJunk();
        break;
    case kCmdTrustSender:
        setSenderStatus(CONTACT_INFO::Trusted);
        break;
    case kCmdNeutralSender:
        setSenderStatus(CONTACT_INFO::Neutral);
        break;
    case kCmdArchive:
        archiveMessage();
        break;
    default:
        break;
    }
    updateCommandStates();
}

void CShowMailDlg::markRead() {
    const MAIL_INFO* row = sequence_.currentRow();
    if (!row || row->read)
        return;
    if (sequence_.setCurrentState(1, std::nullopt))
        emit rowChanged(*sequence_.currentRow());
    updateCommandStates();
}

void CShowMailDlg::toggle(int32_t MAIL_INFO::*field) {
    const MAIL_INFO* row = sequence_.currentRow();
    if (!row)
        return;
    const int32_t value = row->*field ? 0 : 1;
    const bool written = field == &MAIL_INFO::read ? sequence_.setCurrentState(value, std::nullopt)
                                                   : sequence_.setCurrentState(std::nullopt, value);
    if (written)
        emit rowChanged(*sequence_.currentRow());
}

void CShowMailDlg::setSenderStatus(int status) {
    const MAIL_INFO* row = sequence_.currentRow();
    if (!row)
        return;
    const auto newStatus = static_cast<CONTACT_INFO::Status>(status);
    const int changed =
        session_.contacts.SetSendersStatusAndSave(SendersOfMessages({row->filePath}), newStatus);
    if (changed < 0) {
        QMessageBox::critical(this, LoadText(101), SenderStatusNotSavedText(newStatus));
        return;
    }
    // Shown again: remote content now follows the sender's new standing.
    if (changed > 0)
        view_->DisplayMessage(row->filePath, *row);
    if (status == CONTACT_INFO::Blocked) {
        // One confirmation for each contact blocked.
        for (int i = 0; i < changed; ++i)
            QMessageBox::information(this, LoadText(101), LoadText(text::kSenderBlocked));
    } else {
        QMessageBox::information(
            this, LoadText(101),
            LoadText(status == CONTACT_INFO::Trusted ? text::kSenderTrusted : text::kSenderNeutral));
    }
}

MAIL_FOLDER CShowMailDlg::ownFolder() const {
    const QString path = sequence_.currentFolderPath();
    MAIL_FOLDER folder;
    folder.level = -1;
    if (path.isEmpty())
        return folder;
    folder = FindFolderByPath(session_.folders, path);
    if (folder.level < 0 && !searchMode_ && SameFolder(record_.path, path))
        folder = record_; // the folder list is being built anew; the window's own record holds
    return folder;
}

std::optional<MAIL_FOLDER> CShowMailDlg::folderToMoveFrom() {
    const MAIL_INFO* row = sequence_.currentRow();
    if (!row)
        return std::nullopt;
    const MAIL_FOLDER own = ownFolder();
    if (own.level >= 0)
        return own;
    QMessageBox::critical(this, LoadText(101),
                          FormatText(text::kCouldNotMoveFile, {QFileInfo(row->filePath).fileName()}));
    return std::nullopt;
}

void CShowMailDlg::moveToJunk() {
    const std::optional<MAIL_FOLDER> found = folderToMoveFrom();
    if (!found)
        return;
    const MAIL_FOLDER& own = *found;
    if (own.isImap) {
        if (const std::optional<MAIL_FOLDER> junk = imap_->junkFolderOf(own, session_.folders))
            imapTransfer(own, &*junk);
        return;
    }
    const MAIL_FOLDER junk = FindFolder(session_.folders, own.account, QLatin1String(kJunkDirName));
    if (junk.level < 0)
        QMessageBox::critical(
            this, LoadText(101),
            QCoreApplication::translate("quill::CMainFrame", "This account has no junk folder."));
    else if (!SameFolder(junk.path, own.path))
        moveTo(junk.path);
}

void CShowMailDlg::deleteMessage() {
    const std::optional<MAIL_FOLDER> found = folderToMoveFrom();
    if (!found)
        return;
    const MAIL_FOLDER& own = *found;
    if (own.isImap)
        imapTransfer(own, nullptr);
    else
        moveTo(DeletedItemsFolderOf(session_.accountDirectoryOf(&own)));
}

void CShowMailDlg::archiveMessage() {
    bool created = false;
    const QString archive = EnsureArchiveFolder(session_.dataRoot(), QDate::currentDate(), &created);
    if (created)
        emit foldersAdded();
    moveTo(archive);
}

void CShowMailDlg::moveTo(const QString& destination) {
    const MAIL_INFO* row = sequence_.currentRow();
    const QString source = sequence_.currentFolderPath();
    if (!row || SameFolder(destination, source))
        return;
    const QString filePath = row->filePath;
    const TransferOutcome outcome = sequence_.moveCurrentTo(destination);
    for (const QString& name : outcome.failedFileNames)
        QMessageBox::critical(this, LoadText(101), FormatText(text::kCouldNotMoveFile, {name}));
    if (outcome.transferred > 0)
        afterRemoval(filePath, source, destination);
}

void CShowMailDlg::imapTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination) {
    std::vector<MAIL_INFO> rows{*sequence_.currentRow()};
    const QString filePath = rows.front().filePath;
    const auto copyLocally = [&] { TransferMessages(rows, source.path, {0}, destination->path, true); };
    if (!imap_->transfer(source, destination, rows, {0}, copyLocally))
        return;
    sequence_.removeCurrent();
    afterRemoval(filePath, source.path, destination ? destination->path : QString());
}

void CShowMailDlg::afterRemoval(const QString& filePath, const QString& sourceFolder,
                                const QString& destination) {
    emit messageMoved(filePath, sourceFolder, destination);
    if (sequence_.empty())
        readTimer_.stop(); // the moved message stays in view, with nothing left to act on
    else
        LoadMessage(sequence_.current());
}

void CShowMailDlg::print(bool preview) {
    if (sequence_.empty() || view_->shownPage().isEmpty())
        return;
    if (preview)
        PreviewPagePrint(this, view_->browser());
    else
        PrintPage(this, view_->browser());
}

} // namespace quill
