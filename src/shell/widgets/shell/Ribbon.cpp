/*
 * Builds a tabbed page of grouped buttons for each main menu entry and runs its key tips. The
 * constructor fills the pages through buildPage, adds the two corner widgets and then installs an
 * event filter on the application. That filter drives the rest: a resized scroll area goes to
 * fitPage, while Alt, letters, Escape and clicks go to showKeyTips and runKeyTip. scrollers_,
 * pageButtons_, pageGroups_, groupTips_ and groupCaptions_ share the tab index, so they must grow
 * together and in tab order.
 */
#include "shell/Ribbon.h"

#include "app/StringTable.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/RibbonGroup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quill {

namespace {

// A doubled ampersand stands for a real one, so it is parked as \x01 while the single markers are
// removed: "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save &
// Close".
QString withoutMarkers(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

} // namespace

Ribbon::Ribbon(CommandTable& commands, QWidget* parent) : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("Ribbon"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("RibbonPages"));
    pages_->setDocumentMode(true);
    // A page wider than the window scrolls instead of holding the window wide.
    for (size_t i = 0; i < MainMenu().size(); ++i) {
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QWidget* page = buildPage(static_cast<int>(i));
        scroller->setWidget(page);
        // Leaves room for the horizontal scroll bar below the page, so that its appearance does
        // not cut off the buttons, which could not be scrolled to without a vertical bar.
        scroller->setMinimumHeight(page->sizeHint().height() +
                                   scroller->horizontalScrollBar()->sizeHint().height());
        pages_->addTab(scroller, withoutMarkers(MenuText(MainMenu()[i].text)));
        scrollers_.push_back(scroller);
    }

    // Left corner: the File button and the quick-access bar.
    auto* left = new QWidget(this);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(2, 0, 6, 0);
    auto* file = new QToolButton(left);
    file->setObjectName(QStringLiteral("RibbonFileButton"));
    file->setText(LoadText(133));
    file->setPopupMode(QToolButton::InstantPopup);
    file->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* fileMenu = new QMenu(file);
    fileMenu->addAction(commands_.action(kCmdSaveAs));
    // The File menu names some commands its own way; each entry follows its command's icon and
    // availability, which the command's owner may register after this menu is built.
    const auto proxy = [this, fileMenu](int id, const QString& text, int tip) {
        QAction* source = commands_.action(id);
        QAction* entry = fileMenu->addAction(text);
        entry->setToolTip(LoadText(tip));
        const auto mirror = [entry, source] {
            entry->setIcon(source->icon());
            entry->setEnabled(source->isEnabled());
        };
        // Copies the present state once; later changes arrive through the changed signal. With the
        // entry as context, the connection ends when the entry is destroyed.
        mirror();
        connect(source, &QAction::changed, entry, mirror);
        connect(entry, &QAction::triggered, source, &QAction::trigger);
    };
    proxy(kCmdPrint, MenuText(QT_TRANSLATE_NOOP("quill::Menu", "Print")), 131);
    proxy(kCmdPrintPreview, LoadText(135), 132);
    proxy(kCmdOptions, LoadText(136), 137);
    proxy(kCmdClose, LoadText(138), 139);
    file->setMenu(fileMenu);
    leftLayout->addWidget(file);
    auto* quick = new QToolBar(left);
    quick->setObjectName(QStringLiteral("QuickAccessBar"));
    quick->setIconSize(QSize(16, 16));
    for (int id : {kCmdNewMail, kCmdReply, kCmdDelete, kCmdJunkMail, kCmdPrint, kCmdNewFolder, kCmdAccounts})
        quick->addAction(commands_.action(id));
    leftLayout->addWidget(quick);
    pages_->setCornerWidget(left, Qt::TopLeftCorner);

    // Right corner: About and the theme chooser.
    auto* right = new QWidget(this);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(6, 0, 2, 0);
    themes_ = new QComboBox(right);
    themes_->setObjectName(QStringLiteral("ThemeChooser"));
    themes_->addItems(QStyleFactory::keys());
    themes_->setToolTip(LoadText(103));
    // textActivated comes only from a choice by the user, so setting the chooser from code does
    // not emit themeChosen.
    connect(themes_, &QComboBox::textActivated, this, &Ribbon::themeChosen);
    rightLayout->addWidget(themes_);
    auto* about = new QToolButton(right);
    about->setDefaultAction(commands_.action(kCmdAbout));
    about->setAutoRaise(true);
    rightLayout->addWidget(about);
    pages_->setCornerWidget(right, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    // Ignored makes the layout disregard the ribbon's preferred width, so wide pages do not hold
    // the window open; the height stays at the size hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Filtering the application catches Alt and the tip letters whichever widget has the focus. It
    // comes after the pages are built, so fitPage finds its vectors filled.
    qApp->installEventFilter(this);
    // The labels sit over the buttons of the page being left, so they go when the tab changes.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { showKeyTips(false); });
}

// Turns one top-level menu into a row of groups and appends the page's buttons, groups, tips and
// captions to the member vectors. The page has no parent yet; the caller's scroll area takes
// ownership of it.
QWidget* Ribbon::buildPage(int menuIndex) {
    const TopMenu& menu = MainMenu()[static_cast<size_t>(menuIndex)];
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    std::vector<QToolButton*> buttons;
    std::vector<std::vector<QToolButton*>> groupButtons;
    QStringList groups;
    std::vector<QLabel*> captions;

    int group = 0;
    QWidget* box = nullptr;
    QHBoxLayout* boxButtons = nullptr;
    // Opens a new group and makes it the target of the buttons that follow. Caption ids run on
    // from the menu's base: with a base of 200, the third group (group = 2) loads string 202. The
    // group's key tip is the caption's first two letters in capitals, "Folders" giving "FO".
    const auto startGroup = [&] {
        const QString caption = LoadText(menu.groupCaptionBase + group);
        const RibbonGroup added = AddRibbonGroup(row, page, caption);
        box = added.box;
        boxButtons = added.buttons;
        groups << caption.left(2).toUpper();
        captions.push_back(added.caption);
        groupButtons.emplace_back();
        ++group;
    };
    // The first group has no separator before it, so it is opened here; without it the first
    // button would have no box. N separators thus make N + 1 groups, and each needs a caption
    // string.
    startGroup();
    for (const MenuEntry& entry : menu.entries) {
        if (entry.kind == MenuEntry::Separator) {
            startGroup();
            continue;
        }
        QToolButton* button = LargeRibbonButton(box);
        if (entry.kind == MenuEntry::Command) {
            // With a default action the button follows the command's text, icon, tip and enabled
            // state, and a click triggers the command.
            button->setDefaultAction(commands_.action(entry.id));
        } else {
            button->setText(RibbonText(MenuText(entry.text)));
            if (entry.icon)
                button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.icon))));
            auto* sub = new QMenu(button);
            commands_.fillMenu(sub, entry.items);
            button->setMenu(sub);
            button->setPopupMode(QToolButton::InstantPopup);
        }
        // The tip repeats the text because fitPage may reduce the button to its icon.
        if (entry.kind != MenuEntry::Command) // a command's button has its command's tip
            button->setToolTip(button->text());
        boxButtons->addWidget(button);
        buttons.push_back(button);
        // The same button is listed by page for key tips and by group for collapsing.
        groupButtons.back().push_back(button);
    }
    // Takes the spare width, so the groups stay together at the left.
    row->addStretch();
    pageButtons_.push_back(std::move(buttons));
    pageGroups_.push_back(std::move(groupButtons));
    groupTips_.push_back(groups);
    groupCaptions_.push_back(std::move(captions));
    return page;
}

// Runs on each resize of the page's scroll area. It does not remember the previous state but works
// the layout out afresh, so widening the window brings the text back by the same path.
void Ribbon::fitPage(size_t page) {
    auto* scroller = static_cast<QScrollArea*>(scrollers_[page]);
    QWidget* content = scroller->widget();
    const int room = scroller->width();
    auto& groups = pageGroups_[page];
    const auto setStyle = [](const std::vector<QToolButton*>& group, Qt::ToolButtonStyle style) {
        for (QToolButton* button : group) {
            button->setToolButtonStyle(style);
            button->setIconSize(style == Qt::ToolButtonIconOnly ? QSize(16, 16) : QSize(28, 28));
        }
        // The group's size follows now, not at the next layout pass, so the page's is right.
        if (!group.empty())
            group.front()->parentWidget()->layout()->activate();
    };
    // Start from every group whole, then collapse from the right while it does not fit.
    for (const auto& group : groups)
        setStyle(group, Qt::ToolButtonTextUnderIcon);
    // The hint is measured again after each collapsed group. With room for 700 and a hint of 900,
    // a right group that saves 120 leaves 780; the next one saving 100 leaves 680, and the loop
    // stops. If every group is collapsed and the page is still too wide, the scroll area scrolls.
    for (size_t i = groups.size(); i-- > 0 && content->sizeHint().width() > room;)
        setStyle(groups[i], Qt::ToolButtonIconOnly);
}

int Ribbon::collapsedGroups(int page) const {
    int collapsed = 0;
    // fitPage styles a group as a whole, so its first button speaks for all. Empty groups are not
    // counted.
    for (const auto& group : pageGroups_[static_cast<size_t>(page)])
        collapsed += !group.empty() && group.front()->toolButtonStyle() == Qt::ToolButtonIconOnly;
    return collapsed;
}

// Button letters come first, in button order, and the group tips after them; showKeyTips relies on
// the first part matching pageButtons_ index by index.
QStringList Ribbon::keyTips(int page) const {
    QStringList tips;
    const auto& buttons = pageButtons_[static_cast<size_t>(page)];
    for (size_t i = 0; i < buttons.size(); ++i)
        tips << QString(QChar(u'A' + static_cast<char16_t>(i)));
    return tips + groupTips_[static_cast<size_t>(page)];
}

void Ribbon::showKeyTips(bool show) {
    // Old labels go first in either case, so showing twice in a row rebuilds them instead of
    // stacking a second set.
    for (QWidget* label : tipLabels_)
        label->deleteLater();
    tipLabels_.clear();
    keyTipsShown_ = show;
    if (!show)
        return;
    const auto place = [this](const QString& text, QWidget* over) {
        // The label belongs to the window, not to the button, so it is not clipped by the button
        // or the scroll area.
        auto* tip = new QLabel(text, window());
        tip->setObjectName(QStringLiteral("KeyTip"));
        tip->setStyleSheet(QStringLiteral("background:#2b2f36;color:white;border-radius:3px;padding:0 3px;"));
        tip->adjustSize();
        // Centred on the bottom edge of its target: a tip 12 wide over a button 60 wide starts at
        // 30 - 6 = 24, mapped to window coordinates.
        tip->move(over->mapTo(window(),
                              QPoint(over->width() / 2 - tip->width() / 2, over->height() - tip->height())));
        tip->show();
        tip->raise();
        tipLabels_.push_back(tip);
    };
    const size_t page = static_cast<size_t>(pages_->currentIndex());
    const QStringList tips = keyTips(pages_->currentIndex());
    const auto& buttons = pageButtons_[page];
    for (size_t i = 0; i < buttons.size(); ++i)
        place(tips[static_cast<qsizetype>(i)], buttons[i]);
    const auto& captions = groupCaptions_[page];
    for (size_t i = 0; i < captions.size(); ++i)
        place(groupTips_[page][static_cast<qsizetype>(i)], captions[i]);
}

// Turns the letter back into a button index: "c" becomes C, and C - A = 2 picks the third button.
// The two-letter group tips fail the length check, and a character below A gives a negative index.
bool Ribbon::runKeyTip(const QString& tip) {
    if (tip.size() != 1)
        return false;
    const auto& buttons = pageButtons_[static_cast<size_t>(pages_->currentIndex())];
    const int index = tip.at(0).toUpper().unicode() - u'A';
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return false;
    // The labels go before the click, since the click may open a menu or run a command at once.
    showKeyTips(false);
    buttons[static_cast<size_t>(index)]->click();
    return true;
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here, some for objects being built or torn down: only
    // keys and clicks, which go to whole widgets, are looked at.
    const QEvent::Type type = event->type();
    // Handled before the visibility test below, so that pages are fitted even while the ribbon is
    // hidden. The widget already has its new width when the event arrives.
    if (type == QEvent::Resize) {
        const auto scroller = std::find(scrollers_.begin(), scrollers_.end(), watched);
        if (scroller != scrollers_.end())
            fitPage(static_cast<size_t>(scroller - scrollers_.begin()));
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress)
        return false;
    // Keys and clicks in other windows, dialogs included, must not drive this window's key tips.
    if (!isVisible() || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Each key press sets this anew, so it stays true only if Alt was the last key pressed. In
        // Alt+F the F clears it, and releasing Alt then shows no tips.
        altAlone_ = key->key() == Qt::Key_Alt;
        if (keyTipsShown_) {
            if (key->key() == Qt::Key_Escape) {
                showKeyTips(false);
                return true;
            }
            if (!key->text().isEmpty() && key->text().at(0).isLetter()) {
                // The letter is consumed even when no button has it, so it does not end up in the
                // focused widget; the tips then stay on show.
                runKeyTip(key->text());
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && altAlone_ && !key->isAutoRepeat()) {
            // Cleared so that the next toggle needs a new press of Alt.
            altAlone_ = false;
            showKeyTips(!keyTipsShown_);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && keyTipsShown_) {
        showKeyTips(false);
    }
    return false;
}

} // namespace quill
