#pragma once

#include <QByteArray>
#include <QIODevice>

namespace quill::mailkit {

// A message as it goes out over SMTP: read from its device piece by piece, every line ending in
// CRLF (a bare LF or CR becomes CRLF: a server that also takes those as line ends would end the
// message at a lone dot that was not doubled, and read the rest as commands).
class SmtpUpload {
public:
    explicit SmtpUpload(QIODevice& message) : message_(message) {}

    // Fills at most `room` bytes of `buffer` with the next bytes, keeping what does not fit for
    // the next call. 0 only at the end of the message, -1 when it cannot be read.
    qint64 read(char* buffer, size_t room);

private:
    bool convertMore();

    QIODevice& message_;
    QByteArray converted_; // from convertedAt_ on, not yet handed out
    qsizetype convertedAt_ = 0;
    bool pendingCr_ = false; // the last byte read was a CR, whose LF may come with the next read
    bool ended_ = false;
};

} // namespace quill::mailkit
