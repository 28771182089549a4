/*
 * Reads one line from the terminal with echo switched off and restores the saved terminal settings
 * afterwards.
 */
#include "cli/TerminalPassword.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace quill::cli {

std::optional<QString> askPasswordOnTerminal(const QString& prompt) {
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        // Clears just the echo bit; line editing stays as it was. TCSAFLUSH also discards input
        // typed before the prompt.
        silent.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(char(c));
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputc('\n', stderr);
    // A bare Enter gives an empty password, while end of input before any character gives nothing.
    if (c == EOF && line.empty())
        return std::nullopt;
    return QString::fromLocal8Bit(line);
}

} // namespace quill::cli
