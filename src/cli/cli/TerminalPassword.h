#pragma once

#include <QString>
#include <optional>

namespace quill::cli {

// Asks for a password on the terminal (the prompt on standard error, typing not echoed); nothing
// when standard input is no terminal or the input ended.
std::optional<QString> askPasswordOnTerminal(const QString& prompt);

} // namespace quill::cli
