/*
 * Builds the compose window's row of control groups and turns each click, pick or entry into a
 * signal; nothing here touches the message itself. The constructor makes the controls through
 * button(), colourButton() and addGroup() and collects those that need an HTML body in htmlOnly_,
 * which setTextOnly() later switches together. The chosen size and the two colours live in
 * members, so a colour button can apply its last colour again and an unusable size entry can fall
 * back to the last good one. The two checkable buttons get their lasting state from setTextOnly()
 * and setHighPriority().
 */
#include "compose/ui/ComposeRibbon.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "compose/TextConversion.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill {

namespace {

// The locale's decimal separator, read once: its surrounding blanks removed, "." when none is left.
QChar localeDecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint().trimmed();
    // A separator of several characters is represented by its first one only, because the size
    // functions take a single QChar.
    return separator.isEmpty() ? QChar(u'.') : separator.front();
}

// A group: its controls above, its caption below, a line after it.
QGridLayout* addGroup(QHBoxLayout* row, QWidget* parent, int caption) {
    // The box becomes the parent of whatever the caller puts in the returned grid: controls are
    // created as children of the ribbon and reparented when the grid takes them.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    column->addLayout(grid);
    // The stretch takes up the spare height, so captions stay at the bottom edge even when one
    // group's controls are lower than another's.
    column->addStretch();
    auto* label = new QLabel(LoadText(caption), box);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    column->addWidget(label);
    row->addWidget(box);
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    return grid;
}

} // namespace

// Makes a flat, icon-only button whose picture comes from the resources: "copy" loads
// ":/icons/copy.svg". A tip of 0 means there is no separate tip text and the label serves as the
// tooltip, as for Cut.
QToolButton* ComposeRibbon::button(const char* icon, int label, int tip, const char* objectName) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(objectName));
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    b->setText(LoadText(label));
    b->setToolTip(tip ? LoadText(tip) : LoadText(label));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

// Makes a split button: its main part applies the current colour again, its arrow opens a menu
// that changes the colour first. The lambdas keep a reference to colour, so it must be a member of
// the ribbon and not a local of the caller; chosen is the signal to send. The tip text must have
// the id right after the label's.
QToolButton* ComposeRibbon::colourButton(const char* icon, int label, QColor& colour, QColor automatic,
                                         void (ComposeRibbon::*chosen)(const QColor&),
                                         const char* objectName) {
    QToolButton* b = button(icon, label, label + 1, objectName);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(b);
    // "Automatic" is the colour the button starts with.
    menu->addAction(tr("Automatic"), this, [this, &colour, automatic, chosen] {
        colour = automatic;
        emit(this->*chosen)(colour);
    });
    menu->addAction(tr("More Colors..."), this, [this, &colour, chosen] {
        // Cancelling the dialog returns an invalid colour; the old one then stays and no signal
        // goes out.
        const QColor picked = QColorDialog::getColor(colour, this);
        if (picked.isValid()) {
            colour = picked;
            emit(this->*chosen)(colour);
        }
    });
    b->setMenu(menu);
    connect(b, &QToolButton::clicked, this, [this, &colour, chosen] { emit(this->*chosen)(colour); });
    return b;
}

ComposeRibbon::ComposeRibbon(const std::vector<EMOTICON_INFO>& emoticons, QWidget* parent)
    : QWidget(parent), decimalSeparator_(localeDecimalSeparator()) {
    setObjectName(QStringLiteral("composeRibbon"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    QGridLayout* clipboard = addGroup(row, this, text::kClipboardGroup);
    QToolButton* paste = button("paste", text::kPaste, text::kPasteTip, "paste");
    paste->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    paste->setIconSize(QSize(32, 32));
    clipboard->addWidget(paste, 0, 0, 2, 1);
    QToolButton* copy = button("copy", text::kCopy, text::kCopyTip, "copy");
    QToolButton* cut = button("cut", text::kCut, 0, "cut");
    clipboard->addWidget(copy, 0, 1);
    clipboard->addWidget(cut, 1, 1);
    connect(paste, &QToolButton::clicked, this, &ComposeRibbon::paste);
    connect(copy, &QToolButton::clicked, this, &ComposeRibbon::copy);
    connect(cut, &QToolButton::clicked, this, &ComposeRibbon::cut);

    QGridLayout* font = addGroup(row, this, text::kFontGroup);
    face_ = new QFontComboBox(this);
    face_->setObjectName(QStringLiteral("fontFace"));
    face_->setToolTip(LoadText(text::kFontFaceTip));
    // The face is set before currentFontChanged is connected, so building the ribbon sends no
    // fontFaceChosen.
    face_->setCurrentFont(QFont(QStringLiteral("Arial")));
    face_->setMaximumWidth(160);
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setToolTip(LoadText(text::kFontSizeTip));
    size_->setEditable(true);
    // A typed size that is not in the list is used but does not become a new list entry.
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (const float points :
         {8.f, 9.f, 10.f, 10.5f, 11.f, 12.f, 14.f, 16.f, 18.f, 20.f, 24.f, 28.f, 36.f, 48.f, 72.f})
        size_->addItem(FormatPointSize(points, decimalSeparator_));
    // Adding the first item to the empty box made it current, so the text has to be set to the
    // starting size of points_ after the list is filled.
    size_->setEditText(FormatPointSize(points_, decimalSeparator_));
    size_->setMaximumWidth(70);
    font->addWidget(face_, 0, 0, 1, 6);
    font->addWidget(size_, 0, 6, 1, 3);
    connect(face_, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& chosen) { emit fontFaceChosen(chosen.family()); });
    // Two ways lead to sizeEntered(): finishing the edit with Enter or by leaving the field, and
    // picking an entry of the list.
    connect(size_->lineEdit(), &QLineEdit::editingFinished, this, &ComposeRibbon::sizeEntered);
    connect(size_, &QComboBox::activated, this, &ComposeRibbon::sizeEntered);
    // One row per character format button. The tooltip is looked up at label + 1, so each label's
    // text id must be followed directly by the id of its tip.
    const struct {
        const char* icon;
        int label;
        HtmlEditor::Command command;
        const char* name;
    } formats[] = {
        {"format-clear", text::kClearFormatting, HtmlEditor::Command::ClearFormatting, "clearFormatting"},
        {"format-bold", text::kBold, HtmlEditor::Command::Bold, "bold"},
        {"format-italic", text::kItalic, HtmlEditor::Command::Italic, "italic"},
        {"format-underline", text::kUnderline, HtmlEditor::Command::Underline, "underline"},
        {"format-strikethrough", text::kStrikethrough, HtmlEditor::Command::Strikethrough, "strikethrough"},
        {"format-subscript", text::kSubscript, HtmlEditor::Command::Subscript, "subscript"},
        {"format-superscript", text::kSuperscript, HtmlEditor::Command::Superscript, "superscript"},
    };
    int column = 0;
    for (const auto& f : formats) {
        QToolButton* b = button(f.icon, f.label, f.label + 1, f.name);
        connect(b, &QToolButton::clicked, this, [this, command = f.command] { emit format(command); });
        font->addWidget(b, 1, column++);
        htmlOnly_.push_back(b);
    }
    // The automatic colours given here repeat the initial values of textColour_ and
    // highlightColour_ in the class; change both places together, or "Automatic" will no longer be
    // the starting colour.
    font->addWidget(colourButton("text-colour", text::kTextColour, textColour_, QColor(255, 0, 0),
                                 &ComposeRibbon::textColourChosen, "textColour"),
                    1, column++);
    font->addWidget(colourButton("highlight-colour", text::kHighlightColour, highlightColour_,
                                 QColor(255, 255, 0), &ComposeRibbon::highlightColourChosen,
                                 "highlightColour"),
                    1, column++);
    // Fetches the two colour buttons back from the grid. The seven formats fill columns 0 to 6 and
    // the colours 7 and 8, so column is 9 here and the positions read are 8 and 7. A control added
    // to this row between them and this point would shift both.
    htmlOnly_.push_back(font->itemAtPosition(1, column - 1)->widget());
    htmlOnly_.push_back(font->itemAtPosition(1, column - 2)->widget());
    htmlOnly_.push_back(face_);
    htmlOnly_.push_back(size_);

    QGridLayout* paragraph = addGroup(row, this, text::kParagraphGroup);
    // The row type of formats has no name, so it is taken from an element of that array.
    const std::remove_reference_t<decltype(formats[0])> paragraphs[] = {
        {"list-bullets", text::kBullets, HtmlEditor::Command::Bullets, "bullets"},
        {"list-numbers", text::kNumbering, HtmlEditor::Command::Numbering, "numbering"},
        {"indent-less", text::kDecreaseIndent, HtmlEditor::Command::Outdent, "decreaseIndent"},
        {"indent-more", text::kIncreaseIndent, HtmlEditor::Command::Indent, "increaseIndent"},
        {"align-left", text::kAlignLeft, HtmlEditor::Command::AlignLeft, "alignLeft"},
        {"align-center", text::kCenter, HtmlEditor::Command::Center, "center"},
        {"align-right", text::kAlignRight, HtmlEditor::Command::AlignRight, "alignRight"},
        {"align-justify", text::kJustify, HtmlEditor::Command::Justify, "justify"},
    };
    // Four buttons to a row: index 5, Center, lands in row 1, column 1. The bound 8 must match the
    // number of entries above.
    for (int i = 0; i < 8; ++i) {
        QToolButton* b =
            button(paragraphs[i].icon, paragraphs[i].label, paragraphs[i].label + 1, paragraphs[i].name);
        connect(b, &QToolButton::clicked, this,
                [this, command = paragraphs[i].command] { emit format(command); });
        paragraph->addWidget(b, i / 4, i % 4);
        htmlOnly_.push_back(b);
    }

    const auto largeButton = [this](const char* icon, int label, int tip, const char* name) {
        QToolButton* b = button(icon, label, tip, name);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        return b;
    };
    QToolButton* add =
        largeButton("attachment", text::kAddAttachment, text::kAddAttachmentTip, "addAttachment");
    addGroup(row, this, text::kAttachmentGroup)->addWidget(add, 0, 0);
    connect(add, &QToolButton::clicked, this, &ComposeRibbon::addAttachments);

    textOnly_ = largeButton("text-only", text::kTextOnly, text::kTextOnlyTip, "textOnly");
    // A click flips a checkable button before its signal is sent. The receiver therefore has to
    // call setTextOnly() with the mode really in force, also when it declines the change; the
    // priority button works the same way with setHighPriority().
    textOnly_->setCheckable(true);
    addGroup(row, this, text::kEditModeGroup)->addWidget(textOnly_, 0, 0);
    connect(textOnly_, &QToolButton::clicked, this, &ComposeRibbon::toggleTextOnly);

    priority_ = largeButton("priority-high", text::kSetPriority, 0, "setPriority");
    priority_->setCheckable(true);
    addGroup(row, this, text::kFlagGroup)->addWidget(priority_, 0, 0);
    connect(priority_, &QToolButton::clicked, this, &ComposeRibbon::togglePriority);

    QToolButton* choose =
        largeButton("emoticons", text::kChooseEmoticon, text::kChooseEmoticonTip, "emoticons");
    choose->setPopupMode(QToolButton::InstantPopup);
    auto* gallery = new QMenu(choose);
    gallery->setObjectName(QStringLiteral("emoticonGallery"));
    QString group;
    for (size_t i = 0; i < emoticons.size(); ++i) {
        // A new section starts whenever the group differs from the previous entry's, so entries of
        // one group must be adjacent to share a section. The test for i == 0 gives the first entry
        // a section even if its group name is empty, which equals the initial value of group.
        if (emoticons[i].emoticonGroup != group || i == 0) {
            group = emoticons[i].emoticonGroup;
            gallery->addSection(QString(group).replace(QLatin1String("&&"), QLatin1String("&")));
        }
        // A file that is not a picture shows no image.
        QAction* item = gallery->addAction(QIcon(emoticons[i].emoticonPath),
                                           QFileInfo(emoticons[i].emoticonPath).fileName());
        // The signal carries the position in the list given to the constructor, which the ribbon
        // does not keep; the receiver must look it up in a list of the same order.
        connect(item, &QAction::triggered, this, [this, i] { emit emoticonChosen(int(i)); });
    }
    choose->setMenu(gallery);
    addGroup(row, this, text::kEmoticonsGroup)->addWidget(choose, 0, 0);
    htmlOnly_.push_back(choose);
    row->addStretch();
}

QString ComposeRibbon::fontFace() const {
    return face_->currentFont().family();
}

// Takes over the size in the box. If parsing gives no positive number, points_ stays as it was,
// the box shows it again and no signal is sent. An accepted entry is rewritten in the standard
// form too. Setting the text from code does not raise editingFinished, so this does not call
// itself.
void ComposeRibbon::sizeEntered() {
    const float points = ParsePointSize(size_->currentText(), decimalSeparator_);
    if (points > 0)
        points_ = points;
    size_->setEditText(FormatPointSize(points_, decimalSeparator_));
    if (points > 0)
        emit fontPointsChosen(points_);
}

// Controls missing from htmlOnly_ stay usable in both modes, so a new formatting control has to be
// added to that list. setChecked() does not raise clicked, so calling this from the handler of
// toggleTextOnly causes no loop.
void ComposeRibbon::setTextOnly(bool textOnly) {
    textOnly_->setChecked(textOnly);
    for (QWidget* control : htmlOnly_)
        control->setEnabled(!textOnly);
}

void ComposeRibbon::setHighPriority(bool high) {
    priority_->setChecked(high);
}

} // namespace quill
