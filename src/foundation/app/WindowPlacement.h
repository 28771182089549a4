#pragma once

#include <QRect>

namespace quill {

// The main window's first placement on a desktop: shrunk by a fifteenth of the width and a
// twentieth of the height on each side on desktops up to 1280 pixels wide, by a fifth and a
// twelfth on wider ones.
inline QRect DefaultWindowPlacement(const QRect& desktop) {
    const int w = desktop.width();
    const int h = desktop.height();
    const int dx = w <= 1280 ? w / 15 : w / 5;
    const int dy = w <= 1280 ? h / 20 : h / 12;
    return desktop.adjusted(dx, dy, -dx, -dy);
}

// A compose window's first placement: shrunk by a fourteenth of the width and an eighteenth of the
// height on each side on desktops up to 1280 pixels wide, by a quarter and an eleventh on wider ones.
inline QRect ComposeWindowPlacement(const QRect& desktop) {
    const int w = desktop.width();
    const int h = desktop.height();
    const int dx = w < 1281 ? w / 14 : w / 4;
    const int dy = w < 1281 ? h / 18 : h / 11;
    return desktop.adjusted(dx, dy, -dx, -dy);
}

} // namespace quill
