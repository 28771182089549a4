/*
 * Adds three lock-key labels to a status bar and polls the X server to keep them current. The
 * constructor gives up before adding anything when there is no X display or no keyboard extension;
 * otherwise a timer calls refresh, which sets or blanks each label.
 */
#include "mainwindow/ui/KeyStatePanes.h"

#include "app/StringTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <X11/XKBlib.h>

namespace quill {

namespace {

constexpr int kPollMs = 250;
// The indicator names of the X keyboard extension and the texts of their panes.
constexpr std::array<const char*, 3> kIndicators = {"Caps Lock", "Num Lock", "Scroll Lock"};
// Same order as kIndicators: one index picks the indicator, its text and its pane.
constexpr std::array<int, 3> kTexts = {59137, 59138, 59139};

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

KeyStatePanes::KeyStatePanes(QStatusBar* bar) : QObject(bar) {
    Display* display = x11Display();
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!display || !XkbQueryExtension(display, &opcode, &event, &error, &major, &minor))
        return;
    for (size_t i = 0; i < panes_.size(); ++i) {
        panes_[i] = new QLabel(bar);
        panes_[i]->setObjectName(QStringLiteral("KeyState%1").arg(kTexts[i]));
        panes_[i]->setAlignment(Qt::AlignCenter);
        // Reserves the text's width, so the pane keeps its place while blank.
        panes_[i]->setMinimumWidth(panes_[i]->fontMetrics().horizontalAdvance(LoadText(kTexts[i])) + 12);
        bar->addPermanentWidget(panes_[i]);
    }
    shown_ = true;
    connect(&poll_, &QTimer::timeout, this, &KeyStatePanes::refresh);
    poll_.start(kPollMs);
    // Shows the states at once instead of after the first 250 ms.
    refresh();
}

void KeyStatePanes::refresh() {
    Display* display = x11Display();
    if (!shown_ || !display)
        return;
    for (size_t i = 0; i < panes_.size(); ++i) {
        Bool on = False;
        // True means look up only: a name the server does not know gives None, and the key counts
        // as off.
        const Atom name = XInternAtom(display, kIndicators[i], True);
        if (name == None || !XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
            on = False;
        panes_[i]->setText(on ? LoadText(kTexts[i]) : QString());
    }
}

} // namespace quill
