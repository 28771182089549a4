#pragma once

#include "compose/Emoticons.h"
#include "compose/ui/HtmlEditor.h"

#include <QColor>
#include <QWidget>
#include <vector>

class QComboBox;
class QFontComboBox;
class QToolButton;

namespace quill {

// The compose window's ribbon: clipboard, font, paragraph, attachment, edit mode, flag and
// emoticons groups. It only reports what the user chose; the window applies it.
class ComposeRibbon : public QWidget {
    Q_OBJECT
public:
    ComposeRibbon(const std::vector<EMOTICON_INFO>& emoticons, QWidget* parent = nullptr);

    // Text-Only mode: the button shows pressed, the formatting groups are unavailable.
    void setTextOnly(bool textOnly);
    void setHighPriority(bool high);
    QString fontFace() const;
    float fontPoints() const { return points_; }
    QColor textColour() const { return textColour_; }
    QColor highlightColour() const { return highlightColour_; }

signals:
    void paste();
    void copy();
    void cut();
    void format(HtmlEditor::Command command);
    void fontFaceChosen(const QString& face);
    void fontPointsChosen(float points);
    void textColourChosen(const QColor& colour);
    void highlightColourChosen(const QColor& colour);
    void addAttachments();
    void toggleTextOnly();
    void togglePriority();
    void emoticonChosen(int index);

private:
    QToolButton* button(const char* icon, int label, int tip, const char* objectName);
    QToolButton* colourButton(const char* icon, int label, QColor& colour, QColor automatic,
                              void (ComposeRibbon::*chosen)(const QColor&), const char* objectName);
    void sizeEntered();

    QFontComboBox* face_;
    QComboBox* size_;
    QChar decimalSeparator_;
    float points_ = 12.0f;
    QColor textColour_{255, 0, 0};
    QColor highlightColour_{255, 255, 0};
    QToolButton* textOnly_;
    QToolButton* priority_;
    std::vector<QWidget*> htmlOnly_;
};

} // namespace quill
