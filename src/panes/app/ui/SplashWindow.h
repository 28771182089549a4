#pragma once

#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace quill {

// The start-up window: a picture with progress lines drawn in white, right-aligned, the newest at
// the bottom; the oldest lines go when no more fit.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // textArea: where the lines go on the picture ((100,90)-(500,200) at start-up, (50,90)-(500,200) for
    // About).
    explicit SplashWindow(const QRect& textArea, QWidget* parent = nullptr);

    void addLine(const QString& text);
    const QStringList& lines() const { return lines_; }

    // Centres the window on the screen that holds the given widget (or the primary screen).
    void centreOn(const QWidget* reference);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    QRect textArea_;
    QStringList lines_;
};

} // namespace quill
