/*
 * Carries out the ribbon's formatting commands on a QTextEdit and filters what is pasted or
 * dropped into it. Character formats are built as a QTextCharFormat holding just the property to
 * change and go through mergeFormat(), which leaves the other properties alone. Lists, indents and
 * alignment work on whole paragraphs and return from execute() before that merge.
 */
#include "compose/ui/HtmlEditor.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

namespace quill {

HtmlEditor::HtmlEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("htmlEditor"));
    setAcceptRichText(true);
    // Tab moves on to the next control instead of inserting a tab character.
    setTabChangesFocus(true);
}

QString HtmlEditor::documentHtml() const {
    return toHtml();
}

void HtmlEditor::setDocumentHtml(const QString& html) {
    setHtml(html.startsWith(QChar(0xFEFF)) ? html.mid(1) : html);
}

// The selection changes; without one, what is typed next.
void HtmlEditor::mergeFormat(const QTextCharFormat& format) {
    mergeCurrentCharFormat(format);
}

// Starts a list of the style, or ends it if the caret's paragraph is already in one of that style.
// A list of the other style is not ended but falls through to createList(), so Numbering inside a
// bullet list gives numbers.
void HtmlEditor::toggleList(int style) {
    QTextCursor cursor = textCursor();
    if (QTextList* list = cursor.currentList(); list && list->format().style() == style) {
        // The same button again ends the list for these paragraphs.
        QTextBlockFormat block = cursor.blockFormat();
        // QTextList::remove() adds the list's indent to the paragraph, hence the indent of 0
        // below. The format was copied while the paragraph was still in the list and names that
        // list by its object index; without the -1, setting it would put the paragraph back. The
        // list may be deleted with its last paragraph, so it is not used after this.
        list->remove(cursor.block());
        block.setIndent(0);
        block.setObjectIndex(-1);
        cursor.setBlockFormat(block);
        return;
    }
    cursor.createList(QTextListFormat::Style(style));
}

// Inside a list the indent of the whole list changes and never falls below 1: Outdent at 1 gives
// max(1, 0) = 1. Outside a list the paragraph's own indent changes, down to 0.
void HtmlEditor::changeIndent(int step) {
    QTextCursor cursor = textCursor();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        format.setIndent(std::max(1, format.indent() + step));
        list->setFormat(format);
        return;
    }
    QTextBlockFormat block = cursor.blockFormat();
    block.setIndent(std::max(0, block.indent() + step));
    cursor.setBlockFormat(block);
}

void HtmlEditor::execute(Command command) {
    // Toggles look at the format at the caret, which decides for the whole selection even if the
    // selection is mixed.
    const QTextCharFormat current = currentCharFormat();
    QTextCharFormat format;
    switch (command) {
    case Command::ClearFormatting: {
        QTextCursor cursor = textCursor();
        // Formats are set here and not merged, since merging an empty format would change nothing.
        // The second call also makes the text typed next plain.
        cursor.setCharFormat(QTextCharFormat());
        setCurrentCharFormat(QTextCharFormat());
        return;
    }
    case Command::Bold:
        // Any weight above normal counts as bold, so a semi-bold heading becomes normal at the
        // first click.
        format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Command::Italic:
        format.setFontItalic(!current.fontItalic());
        break;
    case Command::Underline:
        format.setFontUnderline(!current.fontUnderline());
        break;
    case Command::Strikethrough:
        format.setFontStrikeOut(!current.fontStrikeOut());
        break;
    case Command::Subscript:
    case Command::Superscript: {
        // Both share one property, the vertical alignment, so choosing one replaces the other and
        // choosing it again returns to normal.
        const auto wanted = command == Command::Subscript ? QTextCharFormat::AlignSubScript
                                                          : QTextCharFormat::AlignSuperScript;
        format.setVerticalAlignment(current.verticalAlignment() == wanted ? QTextCharFormat::AlignNormal
                                                                          : wanted);
        break;
    }
    case Command::Bullets:
        toggleList(QTextListFormat::ListDisc);
        return;
    case Command::Numbering:
        toggleList(QTextListFormat::ListDecimal);
        return;
    case Command::Indent:
    case Command::Outdent:
        changeIndent(command == Command::Indent ? 1 : -1);
        return;
    case Command::AlignLeft:
        // AlignAbsolute keeps left as left in right-to-left paragraphs, where Qt would otherwise
        // swap the sides.
        setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        return;
    case Command::Center:
        setAlignment(Qt::AlignHCenter);
        return;
    case Command::AlignRight:
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return;
    case Command::Justify:
        setAlignment(Qt::AlignJustify);
        return;
    }
    mergeFormat(format);
}

void HtmlEditor::setFontFace(const QString& face) {
    QTextCharFormat format;
    format.setFontFamilies({face});
    mergeFormat(format);
}

void HtmlEditor::setFontPoints(float points) {
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(format);
}

void HtmlEditor::setTextColour(const QColor& colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFormat(format);
}

void HtmlEditor::setHighlightColour(const QColor& colour) {
    QTextCharFormat format;
    format.setBackground(colour);
    mergeFormat(format);
}

// Stores the path as the picture's name and not its data, so documentHtml() refers to the file by
// that path.
void HtmlEditor::insertPicture(const QString& path) {
    QTextImageFormat picture;
    picture.setName(path);
    textCursor().insertImage(picture);
}

void HtmlEditor::contextMenuEvent(QContextMenuEvent* event) {
    event->accept(); // the editor shows no menu of its own
}

// Pasted or dropped content never brings pictures of other files or of the web into the
// message: only text and formatting come in.
bool HtmlEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasHtml() || source->hasText();
}

// HTML is preferred when the source offers both forms. It is loaded into a separate document
// first, so that pictures can be taken out before the rest reaches the message.
void HtmlEditor::insertFromMimeData(const QMimeData* source) {
    if (source->hasHtml()) {
        QTextDocument pasted;
        pasted.setHtml(source->html());
        // Picture references of a pasted page are dropped; their alternative is not kept either.
        QTextCursor scan(&pasted);
        // A picture stands in the document text as one object replacement character. Each pass
        // deletes the one found and searches on from there; a null cursor means none is left.
        while (!(scan = pasted.find(QString(QChar::ObjectReplacementCharacter), scan)).isNull())
            scan.removeSelectedText();
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        return;
    }
    textCursor().insertText(source->text());
}

} // namespace quill
