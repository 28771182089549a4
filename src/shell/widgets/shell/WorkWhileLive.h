#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quill {

// Runs `work` on a worker thread and returns when it has ended, the window meanwhile painted and
// its timers served, so a server that is slow to answer never freezes it. A busy box with `text`
// shows once the work takes longer than a moment. The user's clicks and keys wait until the work
// has ended: what the user sees stays what the work acts on.
void RunWhileWindowLives(QWidget* window, const QString& text, const std::function<void()>& work);

} // namespace quill
