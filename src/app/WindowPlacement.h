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

} // namespace quill
