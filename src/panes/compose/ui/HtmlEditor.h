#pragma once

#include <QColor>
#include <QTextEdit>

namespace quill {

// The HTML body editor of the compose window: rich text editing in a QTextEdit, each formatting
// command of the ribbon applied to the selection (or to what is typed next), no context menu.
class HtmlEditor : public QTextEdit {
    Q_OBJECT
public:
    enum class Command {
        ClearFormatting,
        Bold,
        Italic,
        Underline,
        Strikethrough,
        Subscript,
        Superscript,
        Bullets,
        Numbering,
        Indent,
        Outdent,
        AlignLeft,
        Center,
        AlignRight,
        Justify,
    };

    explicit HtmlEditor(QWidget* parent = nullptr);

    // The document as HTML, and set from HTML (a leading byte-order mark is dropped).
    QString documentHtml() const;
    void setDocumentHtml(const QString& html);

    void execute(Command command);
    void setFontFace(const QString& face);
    void setFontPoints(float points);
    void setTextColour(const QColor& colour);
    void setHighlightColour(const QColor& colour);
    // Inserts a picture from a file at the caret.
    void insertPicture(const QString& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void mergeFormat(const QTextCharFormat& format);
    void toggleList(int style);
    void changeIndent(int step);
};

} // namespace quill
