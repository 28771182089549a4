#include "mailkit/ImapResponseLimits.h"

#include <algorithm>
#include <cstring>

namespace quill::mailkit {

namespace {

// "{", up to 20 digits, "}" and the CR: enough of a line's end to read a literal's announcement.
constexpr qsizetype kTail = 24;
// More digits than this make a size no limit allows (and no 64-bit number holds).
constexpr qsizetype kMaxDigits = 18;

bool allDigits(const QByteArray& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool ImapResponseLimits::fail(QString error) {
    error_ = std::move(error);
    return false;
}

bool ImapResponseLimits::take(const char* data, size_t size) {
    if (broken())
        return false;
    size_t at = 0;
    while (at < size) {
        if (literalLeft_ > 0) {
            const int64_t n = std::min<int64_t>(literalLeft_, int64_t(size - at));
            literalLeft_ -= n;
            at += size_t(n);
            continue; // after its literal the line goes on
        }
        if (atLineStart_) {
            // "* ..." and "+ ..." are untagged answers and continuation requests; any other line
            // is the tagged one that completes a command.
            taggedLine_ = data[at] != '*' && data[at] != '+';
            atLineStart_ = false;
        }
        const auto* end = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const size_t n = end ? size_t(end - (data + at)) : size - at;
        lineLength_ += int64_t(n);
        responseLength_ += int64_t(n) + (end ? 1 : 0);
        lineTail_.append(data + at + (n > size_t(kTail) ? n - size_t(kTail) : 0),
                         qsizetype(std::min(n, size_t(kTail))));
        if (lineTail_.size() > kTail)
            lineTail_.remove(0, lineTail_.size() - kTail);
        if (lineLength_ > limits_.line)
            return fail(QStringLiteral("the server sent a line longer than %1 bytes").arg(limits_.line));
        if (responseLength_ > limits_.response)
            return fail(QStringLiteral("the server's answer is longer than %1 bytes").arg(limits_.response));
        at += n;
        if (end) {
            ++at;
            if (!lineEnded())
                return false;
        }
    }
    return true;
}

bool ImapResponseLimits::lineEnded() {
    QByteArray tail = lineTail_;
    lineTail_.clear();
    lineLength_ = 0;
    if (tail.endsWith('\r'))
        tail.chop(1);
    if (tail.endsWith('}')) {
        // "... {123}" announces a literal of 123 bytes, followed by the rest of the same line.
        tail.chop(1);
        const qsizetype open = tail.lastIndexOf('{');
        QByteArray digits = open >= 0 ? tail.mid(open + 1) : tail;
        if (digits.endsWith('+'))
            digits.chop(1);
        if (allDigits(digits)) {
            const int64_t size = digits.size() > kMaxDigits ? INT64_MAX : digits.toLongLong();
            if (open < 0 || size > limits_.literal)
                return fail(
                    QStringLiteral("the server announced %1 bytes where at most %2 were expected")
                        .arg(open < 0 ? QString::fromLatin1("{" + digits + "}") : QString::number(size))
                        .arg(limits_.literal));
            if (responseLength_ + size > limits_.response)
                return fail(
                    QStringLiteral("the server's answer is longer than %1 bytes").arg(limits_.response));
            literalLeft_ = size;
            responseLength_ += size;
            return true;
        }
    }
    if (taggedLine_)
        responseLength_ = 0;
    atLineStart_ = true;
    return true;
}

} // namespace quill::mailkit
