/*
 * Shows one stored message: RenderMessage turns its file into a page and saved attachments,
 * DisplayMessage keeps the results in members, and the header is painted from the kept row while
 * child widgets carry the page, the strip and the button. clearMessage empties the same state.
 * Menus are filled when they are about to be shown; the view's own commands run directly, the
 * others leave through commandRequested. An event filter takes the key presses meant for the page.
 * paintEvent and layoutChildren use matching fixed offsets, so a change to one usually needs the
 * other.
 */
#include "display/ui/CChildView.h"

#include "app/DateFormat.h"
#include "app/StringTable.h"
#include "contacts/ContactStore.h"
#include "display/BodyText.h"
#include "display/MessageRenderer.h"
#include "display/ui/AttachmentStrip.h"
#include "display/ui/CSourceDlg.h"
#include "display/ui/PreviewMenus.h"
#include "display/web/PreviewWebPage.h"
#include "shell/CommandTable.h"
#include "store/MessageOperations.h"

#include <QApplication>
#include <QChildEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWebEngineView>

namespace quill {

namespace {

constexpr int kActionButtonId = 6001;
constexpr int kActionTextId = 223;
constexpr int kToTextId = 320;
constexpr int kFromTextId = 321;
constexpr int kHeaderExtra = 45; // below the caption band: sender, date, recipients and the button
constexpr int kStripHeight = 25;

// Drops every double quote for display, so "Ann Lee" <ann> is drawn as Ann Lee <ann>; the kept row
// is not changed.
QString withoutQuotes(QString text) {
    return text.remove(u'"');
}

// Where a clicked link goes: http and https to the desktop's browser, mailto to the desktop's mail
// handler (the composer takes it over once it exists), nothing else anywhere.
void followLink(const QUrl& url) {
    if (LinkTargetOf(url) != LinkTarget::Nowhere)
        QDesktopServices::openUrl(url);
}

} // namespace

CChildView::CChildView(ContactStore& contacts, QString dataRoot, QWidget* parent)
    : QWidget(parent), contacts_(contacts), dataRoot_(std::move(dataRoot)) {
    setObjectName(QStringLiteral("MessageView"));
    setAutoFillBackground(true);

    browser_ = new QWebEngineView(this);
    browser_->setObjectName(QStringLiteral("MessagePage"));
    page_ = new PreviewWebPage(browser_);
    browser_->setPage(page_);
    browser_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Filters the browser from the start, so that eventFilter also sees the child widgets added to
    // it later.
    browser_->installEventFilter(this);
    connect(browser_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        fillPageMenu(&menu);
        menu.exec(browser_->mapToGlobal(at));
    });
    connect(page_, &PreviewWebPage::linkClicked, this, &followLink);

    actionButton_ = new QToolButton(this);
    actionButton_->setObjectName(QStringLiteral("ActionButton%1").arg(kActionButtonId));
    actionButton_->setText(LoadText(kActionTextId));
    actionButton_->setPopupMode(QToolButton::InstantPopup);
    actionButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* actionMenu = new QMenu(actionButton_);
    // Refilled at each opening, because the enabled and ticked states are copied into the entries
    // and would otherwise go stale.
    connect(actionMenu, &QMenu::aboutToShow, this, [this, actionMenu] {
        actionMenu->clear();
        fillMenu(actionMenu, PreviewActionMenu());
    });
    actionButton_->setMenu(actionMenu);

    strip_ = new AttachmentStrip(this);
    strip_->hide();
    // Comes last, since it uses the page and the strip and lays out the button and the browser,
    // all of which must exist by then.
    clearMessage();
}

// Switching off empties the strip at once. Switching on does not refill it; that happens with the
// next DisplayMessage.
void CChildView::setStripEnabled(bool enabled) {
    stripEnabled_ = enabled;
    if (!enabled)
        strip_->clear();
    layoutChildren();
}

void CChildView::setKeyTarget(QWidget* target) {
    keyTarget_ = target;
}

// The view keeps the pointer without owning the table. With no table, the owner's entries stay
// enabled and carry just the text and icon that the menu itself gives.
void CChildView::setCommands(CommandTable* commands, std::function<void()> refresh) {
    commands_ = commands;
    refreshCommands_ = std::move(refresh);
}

// Rendering comes first and the members change after it. When the file cannot be loaded, the view
// is cleared, so the previous message does not stay under a new selection.
void CChildView::DisplayMessage(const QString& filePath, const MAIL_INFO& row) {
    const RenderedMessage rendered = RenderMessage(filePath, dataRoot_, contacts_);
    if (!rendered.loaded) {
        clearMessage();
        return;
    }
    currentFile_ = filePath;
    current_ = row;
    attachmentPaths_.clear();
    for (const RenderedAttachment& a : rendered.attachments)
        attachmentPaths_ << a.path;
    attachments_ = rendered.attachments;
    // The attachments are kept in attachments_ even when the strip is off, because an owner with a
    // list of its own reads them from there.
    strip_->setAttachments(stripEnabled_ ? rendered.attachments : std::vector<RenderedAttachment>{});
    if (rendered.pageWritten) {
        shownPage_ = rendered.pagePath;
        // Whether the page may fetch remote content is decided anew for each message, from the
        // folder and the sender's trust that the renderer reports.
        page_->showPage(rendered.pagePath, RemoteContentPolicy(rendered.folder, rendered.senderTrusted));
    } else {
        // Never the last message's body under this one's header.
        shownPage_.clear();
        page_->clear();
    }
    // The layout must follow the filling of the strip, because the number of items decides whether
    // the strip is shown and where the page begins.
    layoutChildren();
    repaint();
}

void CChildView::clearMessage() {
    current_.from.clear();
    current_.to.clear();
    current_.subject.clear();
    // Zero stands for no date; paintEvent then draws none.
    current_.date = 0;
    current_.priority = 0;
    current_.hasAttachments = 0;
    current_.read = 0;
    currentFile_.clear();
    shownPage_.clear();
    attachmentPaths_.clear();
    attachments_.clear();
    page_->clear();
    strip_->clear();
    layoutChildren();
    repaint();
}

// ---------------------------------------------------------------- menus and commands

void CChildView::fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    // The owner's states are brought up to date before the loop below copies them from its
    // actions.
    if (refreshCommands_)
        refreshCommands_();
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Separator) {
            menu->addSeparator();
            continue;
        }
        const int id = entry.id;
        // The owner's command lends its text and icon where the menu gives none.
        const Command* command = commands_ ? commands_->command(id) : nullptr;
        // The menu's own text wins, then the command's, then an empty one. The text of the owner's
        // QAction is not used, so captions set on it elsewhere do not show up here.
        QAction* action = menu->addAction(MenuText(entry.text ? entry.text : command ? command->text : ""));
        action->setObjectName(QStringLiteral("command%1").arg(id));
        if (const char* icon = entry.icon ? entry.icon : command ? command->icon : nullptr)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        // The view's own commands depend on a message being shown, not on the owner's table, and
        // the loop moves on before the owner's state could be applied.
        if (const auto own = viewCommand(id)) {
            action->setEnabled(!currentFile_.isEmpty());
            connect(action, &QAction::triggered, this, [this, own] { (this->*own)(); });
            continue;
        }
        if (commands_) {
            const QAction* shared = commands_->action(id);
            // The entry is a separate action that copies the shared one's state as it is now. An
            // id without a command in the table is disabled.
            action->setEnabled(command && shared->isEnabled());
            if (shared->isCheckable()) {
                action->setCheckable(true);
                action->setChecked(shared->isChecked());
            }
        }
        // Only the id is sent out; the shared action is not triggered here, so the owner decides
        // when the command runs.
        connect(action, &QAction::triggered, this, [this, id] { emit commandRequested(id); });
    }
}

void CChildView::fillPageMenu(QMenu* menu) {
    fillMenu(menu, PreviewPageMenu());
}

// Looks the id up in a small table of member functions. The null result is what makes fillMenu
// treat a command as the owner's, so a new command of the view must be entered here.
CChildView::ViewCommand CChildView::viewCommand(int id) {
    // The commands about the page, and the source of the message it shows.
    const std::pair<int, ViewCommand> own[] = {
        {kCmdCopyPage, &CChildView::copySelection},
        {kCmdSavePageAs, &CChildView::savePageAs},
        {kCmdShowBody, &CChildView::showBody},
        {kCmdShowSource, &CChildView::showSource},
    };
    for (const auto& [ownId, run] : own)
        if (ownId == id)
            return run;
    return nullptr;
}

void CChildView::copySelection() {
    page_->triggerAction(QWebEnginePage::Copy);
}

void CChildView::savePageAs() {
    // A message can be shown without a page when the page could not be written; there is nothing
    // to save then.
    if (shownPage_.isEmpty())
        return;
    // The dialog keeps the title Qt gives a save dialog.
    const QString target =
        QFileDialog::getSaveFileName(this, QString(), QDir::home().filePath(QFileInfo(shownPage_).fileName()),
                                     tr("Web page (*.html *.htm);;Web archive (*.mhtml)"));
    if (target.isEmpty())
        return;
    // The format follows the name's ending, not the filter picked in the dialog: "note.MHTML"
    // becomes a single archive file, while "note.htm" or plain "note" is saved as HTML with its
    // resources beside it.
    const bool archive = target.endsWith(QStringLiteral(".mhtml"), Qt::CaseInsensitive);
    page_->save(target, archive ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void CChildView::showBody() {
    // The text is read from the message file, not from the rendered page, so this also works when
    // no page was written.
    if (!currentFile_.isEmpty())
        (new CSourceDlg(MessageBodyText(currentFile_), window()))->show();
}

void CChildView::showSource() {
    if (!currentFile_.isEmpty())
        (new CSourceDlg(MessageSourceText(currentFile_), window()))->show();
}

// ---------------------------------------------------------------- keys

bool CChildView::eventFilter(QObject* watched, QEvent* event) {
    // The engine puts its input widget into the view; its keys are watched as the view's.
    if (watched == browser_ && event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            // Qt sends ShortcutOverride before the KeyPress of the same stroke. Both are kept from
            // the page, but copying happens at the second, so one Ctrl+C copies once.
            if (event->type() == QEvent::KeyPress)
                copySelection();
            return true;
        }
        if (event->type() == QEvent::KeyPress && keyTarget_) {
            keyTarget_->setFocus(Qt::OtherFocusReason);
            // A new event is built for the target; sendEvent returns after it has been handled, so
            // it can live on the stack.
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                key->count());
            QApplication::sendEvent(keyTarget_, &forwarded);
        }
        // A key press ends here even without a key target, so the page itself gets none. Other
        // ShortcutOverride events pass on to the page's widget.
        return event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- header block

int CChildView::captionHeight() const {
    // Both the painted band and the layout below it take their height from here, which keeps them
    // in step when the style changes.
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void CChildView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect client = rect();
    const int h = captionHeight();

    // The caption band with the subject (drawn as text, never as markup).
    const QRect band(client.left() + 1, client.top() + 1, client.width() - 2, h);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, palette().color(QPalette::Midlight));
    shade.setColorAt(1, palette().color(QPalette::Button));
    p.fillRect(band, shade);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(band.bottomLeft(), band.bottomRight());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::ButtonText));
    const QRect caption = band.adjusted(6, 0, -6, 0);
    // The subject is cut with an ellipsis to the band's inner width, 6 pixels in from either side.
    p.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               p.fontMetrics().elidedText(current_.subject, Qt::ElideRight, caption.width()));

    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    if (current_.date != 0) {
        // Ends at the same column as the button in layoutChildren. In a view 800 wide, right() is
        // 799: the date spans 548 to 772 and the button 653 to 772.
        const QRect r1(client.right() - 251, client.top() + 33, 225, h);
        const QString date = FormatLocalTime(QStringLiteral("%d. %B %Y %H:%M:%S"), current_.date);
        p.drawText(r1, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(date, Qt::ElideRight, r1.width()));
    }
    const QString to = withoutQuotes(current_.to);
    if (!to.isEmpty()) {
        // Stops short of the button: at a width of 800 the line runs from 5 to 648, and the button
        // starts at 653.
        const QRect r(client.left() + 5, client.top() + 55, client.right() - 155, p.fontMetrics().height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(LoadText(kToTextId) + to, Qt::ElideRight, r.width()));
    }
    const QString from = withoutQuotes(current_.from);
    if (!from.isEmpty()) {
        QFont sender(QStringLiteral("Trebuchet MS"));
        sender.setPointSize(13);
        p.setFont(sender);
        p.setPen(QColor(0, 0, 255));
        // Kept clear of the date on the right: at a width of 800 it spans 5 to 523, and the date
        // starts at 548. The height comes from the larger sender font, which must be set on the
        // painter first.
        const QRect r(client.left() + 5, client.top() + 32, client.right() - 280, p.fontMetrics().height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(LoadText(kFromTextId) + from, Qt::ElideRight, r.width()));
    }
}

void CChildView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

// Stacks the header, the strip and the page from top to bottom. With a caption of 24 the strip
// starts at 1 + 24 + 45 = 70; one of 25 pixels puts the page at 95, and without a strip the page
// moves up to 70.
void CChildView::layoutChildren() {
    const QRect client = rect();
    actionButton_->setGeometry(client.right() - 146, client.top() + 51, 120, 20);
    int y = client.top() + 1 + captionHeight() + kHeaderExtra;
    if (stripEnabled_ && strip_->count() > 0) {
        int height = kStripHeight;
        // From four items on, room for a horizontal scroll bar is added, so that it does not cover
        // the icons. The count is the test, not the real width of the items.
        if (strip_->count() >= 4)
            height += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        strip_->setGeometry(client.left() + 4, y, client.width() - 2 * client.left() - 4, height);
        strip_->show();
        y += height;
    } else {
        strip_->hide();
    }
    // QRect's bottom() is the last row inside, hence the + 1: with a height of 600 and y at 70,
    // the page gets 599 - 70 + 1 = 530 rows and reaches the lower edge.
    browser_->setGeometry(client.left(), y, client.width(), client.bottom() - y + 1);
}

} // namespace quill
