#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace quill::mailkit {

// Follows what an IMAP server sends, line by line and literal by literal ("{N}" at the end of a
// line announces N bytes that follow it), and holds it to limits before the IMAP library keeps any
// of it, so that a hostile or broken server costs an error, never unbounded memory: the length of
// a line, the size of a literal, and the bytes of one response (everything up to the tagged line
// that completes a command).
class ImapResponseLimits {
public:
    static constexpr int64_t kLine = 1 << 20;
    static constexpr int64_t kLiteral = 1 << 20;
    // Any other answer (mailbox lists, selections, stores): the IMAP library's parsed form of many
    // short lines is many times their bytes.
    static constexpr int64_t kResponse = int64_t(8) << 20;

    struct Limits {
        int64_t line = kLine;
        int64_t literal = kLiteral;
        int64_t response = kResponse;
    };

    // The limits for what the server sends from now on (set before the command is sent).
    void setLimits(Limits limits) { limits_ = limits; }
    void resetLimits() { limits_ = Limits(); }
    const Limits& limits() const { return limits_; }

    // Takes the next bytes the server sent; false once they pass a limit, and for ever after.
    bool take(const char* data, size_t size);
    bool broken() const { return !error_.isEmpty(); }
    // Which limit the server passed, for an error message.
    QString error() const { return error_; }

private:
    bool lineEnded();
    bool fail(QString error);

    Limits limits_;
    int64_t lineLength_ = 0;
    int64_t responseLength_ = 0;
    int64_t literalLeft_ = 0;
    bool atLineStart_ = true;
    bool taggedLine_ = false;
    QByteArray lineTail_; // the last bytes of the line, enough to read a literal's announcement
    QString error_;
};

} // namespace quill::mailkit
