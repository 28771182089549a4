/*
 * Runs the password dialog on the GUI thread, whichever thread asks, and returns its answer to the
 * caller.
 */
#include "accounts/ui/PasswordPrompt.h"

#include "accounts/ui/CPWDialog.h"

#include <QApplication>
#include <QThread>

namespace quill {

namespace {

std::optional<QString> promptOnGuiThread(const QString& userName, const QString& server) {
    CPWDialog dialog(userName, server, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.password();
}

} // namespace

std::optional<QString> AskPassword(const QString& userName, const QString& server) {
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so the GUI thread opens
    // the dialog directly.
    if (QThread::currentThread() == app->thread())
        return promptOnGuiThread(userName, server);
    std::optional<QString> answer;
    QMetaObject::invokeMethod(
        app, [&] { answer = promptOnGuiThread(userName, server); }, Qt::BlockingQueuedConnection);
    return answer;
}

} // namespace quill
