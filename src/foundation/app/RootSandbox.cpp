/*
 * Sets the web engine's environment switch when the effective user is root; a variable that is
 * already set, whatever its value, is left alone.
 */
#include "app/RootSandbox.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>

namespace quill {

bool TurnOffWebSandboxForRoot(const char* program) {
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArray("1"));
    std::fprintf(stderr, "%s: the message preview's sandbox is off because the program runs as root\n",
                 program);
    return true;
}

} // namespace quill
