/*
 * Converts the message block by block; read refills only once the converted bytes are handed out,
 * and a CR waits in pendingCr_ across blocks.
 */
#include "mailkit/SmtpUpload.h"

#include <algorithm>
#include <cstring>

namespace quill::mailkit {

bool SmtpUpload::convertMore() {
    char raw[8192];
    const qint64 n = message_.read(raw, qint64(sizeof raw));
    if (n < 0)
        return false;
    converted_.clear();
    convertedAt_ = 0;
    if (n == 0) {
        ended_ = true;
        if (pendingCr_)
            converted_ = "\r\n";
        pendingCr_ = false;
        return true;
    }
    for (qint64 i = 0; i < n; ++i) {
        const char c = raw[i];
        // With the blocks "a\r" and "\nb", the CR becomes CRLF here and the LF is skipped: one
        // line end, not two.
        if (pendingCr_) {
            converted_ += "\r\n";
            pendingCr_ = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r')
            pendingCr_ = true;
        else if (c == '\n')
            converted_ += "\r\n";
        else
            converted_ += c;
    }
    return true;
}

qint64 SmtpUpload::read(char* buffer, size_t room) {
    // A block holding just a CR converts to nothing yet, and returning 0 for it would end the
    // message early.
    while (convertedAt_ == converted_.size() && !ended_)
        if (!convertMore())
            return -1;
    const qsizetype n = qsizetype(std::min(room, size_t(converted_.size() - convertedAt_)));
    std::memcpy(buffer, converted_.constData() + convertedAt_, size_t(n));
    convertedAt_ += n;
    return n;
}

} // namespace quill::mailkit
