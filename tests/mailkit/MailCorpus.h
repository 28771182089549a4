#pragma once

#include "mailkit/MailMessage.h"

#include <QString>
#include <ostream>

namespace quill::mailkit {

// Readable addresses in test failure messages.
inline void PrintTo(const MailAddress& address, std::ostream* os) {
    *os << '"' << address.name.toStdString() << "\" <" << address.address.toStdString() << '>';
}

} // namespace quill::mailkit

namespace quill::test {

// A message file of tests/data/mail (see the README.md there).
inline QString mailFile(const QString& name) {
    return QStringLiteral(QUILLMERE_MAIL_DATA "/") + name;
}

} // namespace quill::test
