#pragma once

#include <QString>
#include <optional>

namespace quill {

// Asks for the password of userName on server with the "Mailbox connect" dialog: the typed password
// on OK (possibly empty), nothing on Cancel. Callable from any thread: a worker waits while the GUI
// thread shows the dialog, so the GUI thread must be running its event loop and must not be waiting
// for that worker.
std::optional<QString> AskPassword(const QString& userName, const QString& server);

} // namespace quill
