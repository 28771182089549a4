/*
 * Paints a frameless window from a picture drawn once at construction, with text lines laid over
 * it. Adding a line only appends to the list and repaints; the paint handler picks the font size
 * and works out which of the newest lines fit. The full list is kept, so lines that scrolled out
 * are still in it.
 */
#include "app/ui/SplashWindow.h"

#include "app/StringTable.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace quill {

namespace {

QPixmap drawSplashPicture() {
    QPixmap picture(520, 240);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 520, 240);
    sky.setColorAt(0, QColor(0x1c, 0x3d, 0x6e));
    sky.setColorAt(1, QColor(0x0b, 0x1a, 0x33));
    p.fillRect(picture.rect(), sky);

    // A quill: a curved vane and its shaft.
    QPainterPath vane;
    // The outline runs up one side to the tip at (170, 24) and back down the other.
    vane.moveTo(40, 190);
    vane.cubicTo(60, 120, 110, 50, 170, 24);
    vane.cubicTo(150, 80, 110, 150, 48, 196);
    vane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawPath(vane);
    p.setPen(QPen(QColor(0xff, 0xf4, 0xd6), 2));
    p.drawLine(QPointF(36, 206), QPointF(150, 48));

    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(100, 20, 400, 56), Qt::AlignRight | Qt::AlignVCenter, LoadText(57344));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(100, 80, 500, 80);
    return picture;
}

} // namespace

SplashWindow::SplashWindow(const QRect& textArea, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(drawSplashPicture()),
      textArea_(textArea) {
    setWindowTitle(QStringLiteral("Initizlizing ..."));
    setFixedSize(picture_.size());
    setCursor(Qt::WaitCursor);
}

void SplashWindow::addLine(const QString& text) {
    lines_ << text;
    // Paints at once instead of waiting for the event loop, so the line appears even while the
    // caller goes on working.
    repaint();
}

void SplashWindow::centreOn(const QWidget* reference) {
    QScreen* screen =
        reference && reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    // Without any screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    // Arial, light, with lines 12 pixels high.
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Light);
    // Tries 12 pixels downwards until a line is at most 12 high. If none fits, size 7 remains and
    // the real line height is used below.
    for (int size = 12; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= 12)
            break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    // At least one line is drawn, however low the area. With an area 111 high and lines of 12, 9
    // fit; of 11 lines, drawing starts at index 2.
    const int fitting = qMax(1, textArea_.height() / lineHeight);
    const qsizetype first = qMax<qsizetype>(0, lines_.size() - fitting);
    int y = textArea_.top();
    for (qsizetype i = first; i < lines_.size(); ++i, y += lineHeight) {
        // A line wider than the area is cut at its end with an ellipsis.
        const QString shown = metrics.elidedText(lines_[i], Qt::ElideRight, textArea_.width());
        p.drawText(QRect(textArea_.left(), y, textArea_.width(), lineHeight), Qt::AlignRight | Qt::AlignTop,
                   shown);
    }
}

} // namespace quill
