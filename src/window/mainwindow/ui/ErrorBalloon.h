#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace quill {

// How long an error balloon stays up unless something closes it earlier.
constexpr int kErrorBalloonDisplayMs = 10000;

// A short error notice near the message list: a small frameless window with the program's title and
// icon over the word-wrapped text. It stays up for its display time unless it is clicked itself or the
// anchor's window closes; it follows the anchor when that window moves or is resized, so the user can
// go on working and still read it.
class ErrorBalloon : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 250;
    // The balloon's top left lies this far left of the anchor's right edge, on its bottom edge.
    static constexpr int kAnchorOffset = 200;
    static constexpr int kStackGap = 4;
    // At most this many stand at once; a new one closes the oldest.
    static constexpr int kMostStanding = 3;
    // A longer text is cut here, so that a balloon always fits on the screen.
    static constexpr int kMostCharacters = 400;

    ErrorBalloon(QWidget* anchor, const QString& text, int displayMs);

    QString text() const { return text_; }
    // The same notice came again: it stays for its display time from now and counts the times.
    void repeat(int displayMs);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAt(QWidget* anchor);

    QString text_;
    int times_ = 1;
    QPointer<QWidget> anchor_;
    QPointer<QWidget> anchorWindow_;
    QTimer displayTimer_;
};

// Shows `text` as an error balloon at `anchor` when "Setup"/"EnableBalloonTips" allows it; nothing when
// the anchor is gone by then. Callable from any thread: off the GUI thread the balloon is handed to the
// GUI thread and the call returns at once. Several balloons may be up at a time, stacked in the order
// they came and kept on the screen; a text already up is not shown twice (that balloon stays longer).
void ShowErrorBalloon(QWidget* anchor, const QString& text, int displayMs = kErrorBalloonDisplayMs);

} // namespace quill
