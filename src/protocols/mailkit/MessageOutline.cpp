#include "mailkit/MessageOutline.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace quill::mailkit {

namespace {
constexpr qint64 kReadPiece = 256 * 1024;

// Where the next line that begins with "--" starts (the line the bytes begin with is known not
// to), or -1. Looks for dashes with memchr: base64 content, most of a big message, has none.
qsizetype nextBoundaryCandidate(QByteArrayView bytes) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* at = begin + 1; at < end;) {
        const auto* dash = static_cast<const char*>(std::memchr(at, '-', size_t(end - at)));
        if (!dash || dash + 1 >= end)
            return -1;
        if (dash[-1] == '\n' && dash[1] == '-')
            return dash - begin;
        at = dash + 1;
    }
    return -1;
}
} // namespace

void MessageOutline::add(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        if (inContent_ && line_.isEmpty() && !skippingLine_ && bytes.size() >= 2 && !bytes.startsWith("--")) {
            // Inside a part's content, at the start of a line that is no boundary: on to the
            // next line that begins with "--", past everything between.
            if (const qsizetype next = nextBoundaryCandidate(bytes); next >= 0) {
                bytes = bytes.sliced(next);
                continue;
            }
            const qsizetype lastNewline = bytes.lastIndexOf('\n');
            if (lastNewline < 0) {
                skippingLine_ = true; // the rest of this line comes with the next bytes
                return;
            }
            bytes = bytes.sliced(lastNewline + 1); // the start of a line that ends later
            continue;
        }
        const qsizetype newline = bytes.indexOf('\n');
        if (newline < 0) {
            addPiece(bytes, false);
            return;
        }
        addPiece(bytes.first(newline + 1), true);
        bytes = bytes.sliced(newline + 1);
    }
}

void MessageOutline::addPiece(QByteArrayView piece, bool endsLine) {
    if (!skippingLine_) {
        line_ += piece;
        // In a part's content a line is dropped as soon as it cannot be a boundary.
        if (inContent_ && line_.size() >= 2 && !line_.startsWith("--")) {
            skippingLine_ = true;
            line_.clear();
        }
    }
    if (endsLine)
        endLine();
}

void MessageOutline::endLine() {
    if (!skippingLine_) {
        if (!inContent_) {
            outline_ += line_;
            inContent_ = line_ == "\n" || line_ == "\r\n"; // the empty line ends a header block
        } else if (line_.startsWith("--")) {
            outline_ += line_;
            inContent_ = false; // a part's header block may follow
        }
    }
    line_.clear();
    skippingLine_ = false;
}

QByteArray MessageOutline::take() {
    if (!line_.isEmpty())
        endLine();
    QByteArray outline = std::move(outline_);
    *this = MessageOutline();
    return outline;
}

bool MessageOutline::readFile(const QString& path, QByteArray& outline) {
    // Plain reads into one buffer per thread: an index rebuild reads thousands of files.
    thread_local std::vector<char> buffer(kReadPiece);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    MessageOutline builder;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            builder.add(QByteArrayView(buffer.data(), n));
    ::close(fd);
    outline = builder.take();
    return n == 0;
}

} // namespace quill::mailkit
