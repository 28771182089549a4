/*
 * Shows error texts in small self-deleting windows stacked near an anchor widget. ShowErrorBalloon
 * brings the call to the GUI thread, where showOnGuiThread either prolongs a standing balloon with
 * the same text or makes room and creates a new one. No separate list is kept: balloons are direct
 * children of the anchor's window, and their child order, oldest first, decides which is closed
 * and where each is placed. A balloon ends by its timer, a click, or the window closing or hiding.
 */
#include "mainwindow/ui/ErrorBalloon.h"

#include "app/StringTable.h"
#include "mainwindow/BalloonSettings.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QToolTip>
#include <QtMath>

namespace quill {

namespace {
constexpr int kIconSize = 16;

QList<ErrorBalloon*> standing(QWidget* window) {
    QList<ErrorBalloon*> up;
    for (ErrorBalloon* balloon : window->findChildren<ErrorBalloon*>(Qt::FindDirectChildrenOnly))
        if (balloon->isVisible())
            up << balloon;
    return up;
}

QString shortened(const QString& text) {
    if (text.size() <= ErrorBalloon::kMostCharacters)
        return text;
    // The ellipsis takes the last place, so the limit holds: 500 characters become 399 plus the
    // ellipsis, 400 in all.
    return text.left(ErrorBalloon::kMostCharacters - 1) + QChar(0x2026);
}

void showOnGuiThread(QWidget* anchor, const QString& text, int displayMs) {
    if (!anchor || !AreBalloonTipsEnabled())
        return;
    // A failing server checked often says the same again and again: one balloon says it.
    QList<ErrorBalloon*> up = standing(anchor->window());
    for (ErrorBalloon* balloon : up) {
        // The balloon holds its text already shortened, so the new text must be shortened too, or
        // a long notice would never match.
        if (balloon->text() == shortened(text)) {
            balloon->repeat(displayMs);
            return;
        }
    }
    // Closes from the oldest until two are left, so that the new one makes three. With three up, i
    // = 0 gives 3 <= 3 and closes one; i = 1 gives 4 <= 3 and stops.
    for (qsizetype i = 0; i + ErrorBalloon::kMostStanding <= up.size(); ++i)
        up[i]->close();
    auto* balloon = new ErrorBalloon(anchor, shortened(text), displayMs);
    balloon->show();
}

// The width of the text's longest line, unwrapped.
int widestLine(const QFontMetricsF& metrics, const QString& text) {
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return qCeil(widest);
}
} // namespace

ErrorBalloon::ErrorBalloon(QWidget* anchor, const QString& text, int displayMs)
    : QFrame(anchor->window(), Qt::ToolTip | Qt::FramelessWindowHint), text_(text), anchor_(anchor),
      anchorWindow_(anchor->window()) {
    setObjectName(QStringLiteral("ErrorBalloon"));
    // The balloon frees itself after closing, so a pointer to it must not be kept.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colours = QToolTip::palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(
        QIcon(QStringLiteral(":/icons/app.svg")).pixmap(QSize(kIconSize, kIconSize), devicePixelRatio()));
    auto* title = new QLabel(LoadText(101), this);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("text"));
    // Server error texts may hold markup characters; they are shown as they are.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(body, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // As wide as the text needs, wrapped at the maximum width.
    const QMargins margins = grid->contentsMargins();
    const int textWidth =
        widestLine(QFontMetricsF(body->font()), text) + margins.left() + margins.right() + 2 * frameWidth();
    // A word-wrapped label may hint at less width than its text could fill, so the unwrapped width
    // competes with the hint: 120 and 180 give 180, 120 and 600 give the limit of 250. The height
    // comes last because the wrapping depends on the width.
    const int width = qMin(qMax(sizeHint().width(), textWidth), kMaxWidth);
    setFixedSize(width, heightForWidth(width));
    placeAt(anchor);

    displayTimer_.setSingleShot(true);
    connect(&displayTimer_, &QTimer::timeout, this, &QWidget::close);
    displayTimer_.start(displayMs);
    anchorWindow_->installEventFilter(this);
}

void ErrorBalloon::placeAt(QWidget* anchor) {
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - kAnchorOffset, anchor->height()));
    // Balloons up at once stack, each after those shown before it, rather than cover each other.
    int stacked = 0;
    // Heights of 60 and 80 before this one give an offset of 60 + 4 + 80 + 4 = 148.
    for (const ErrorBalloon* other : anchorWindow_->findChildren<ErrorBalloon*>(Qt::FindDirectChildrenOnly)) {
        if (other == this)
            break;
        if (other->isVisible())
            stacked += other->height() + kStackGap;
    }
    // Kept on the anchor's screen: above the anchor point when there is no room below it.
    const QRect screen = anchor->screen()->availableGeometry();
    // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 1079, an anchor edge
    // at 1000 and a height of 100 reach 1100 > 1080, so the balloon goes to 900.
    if (at.y() + stacked + height() > screen.bottom() + 1)
        at.setY(at.y() - stacked - height());
    else
        at.setY(at.y() + stacked);
    at.setX(qBound(screen.left(), at.x(), screen.right() + 1 - width()));
    at.setY(qBound(screen.top(), at.y(), screen.bottom() + 1 - height()));
    move(at);
}

void ErrorBalloon::repeat(int displayMs) {
    ++times_;
    if (auto* title = findChild<QLabel*>(QStringLiteral("title")))
        title->setText(QStringLiteral("%1 (%2\u00d7)").arg(LoadText(101)).arg(times_));
    // The counter lengthens the title; the present width is the least, so the balloon never
    // shrinks.
    const int width = qMin(qMax(sizeHint().width(), this->width()), kMaxWidth);
    setFixedSize(width, heightForWidth(width));
    if (anchor_)
        placeAt(anchor_);
    displayTimer_.start(displayMs);
}

// This balloon no longer counts as visible here, so the others are placed without it. The pointers
// are null once the anchor or its window is destroyed.
void ErrorBalloon::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Those that came after move up into the room it leaves.
    if (anchorWindow_ && anchor_)
        for (ErrorBalloon* other : standing(anchorWindow_))
            other->placeAt(anchor_);
}

void ErrorBalloon::mousePressEvent(QMouseEvent*) {
    close();
}

bool ErrorBalloon::eventFilter(QObject* watched, QEvent* event) {
    if (watched != anchorWindow_)
        return false;
    switch (event->type()) {
    case QEvent::Close:
    case QEvent::Hide:
        close();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (anchor_)
            placeAt(anchor_);
        break;
    default:
        break;
    }
    return false;
}

void ShowErrorBalloon(QWidget* anchor, const QString& text, int displayMs) {
    if (QThread::currentThread() == qApp->thread()) {
        showOnGuiThread(anchor, text, displayMs);
        return;
    }
    QMetaObject::invokeMethod(
        qApp,
        [anchor = QPointer<QWidget>(anchor), text, displayMs] { showOnGuiThread(anchor, text, displayMs); },
        Qt::QueuedConnection);
}

} // namespace quill
