/*
 * Reads little-endian numbers, length-prefixed strings and raw bytes from a regular file through a
 * window held in memory. The typed reads get their bytes from take, while refill moves the window
 * up to the current position. open reports failure by its result, whereas reads, skips and seeks
 * throw ArchiveError. Strings from readStrings share reference-counted blocks that do not depend
 * on the window or the open file.
 */
#include "archive/ArchiveReader.h"

#include "archive/Windows1252.h"

#include <QFile>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

// Big enough that a refill is rare, small enough to stay in the cache.
constexpr qint64 kWindowBytes = 256 * 1024;

} // namespace

ArchiveReader::~ArchiveReader() {
    // Closing leaves the string block alone; releaseBlock then gives up only the reader's own
    // reference, so strings handed out earlier stay valid.
    close();
    releaseBlock();
}

bool ArchiveReader::open(const QString& path) {
    // The old file is closed first, so a failed open leaves the reader closed and not on the
    // previous file.
    close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // Only a regular file has a size the later bounds checks can rest on; a directory can be
    // opened for reading as well and is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = info.st_size;
    open_ = true;
    return true;
}

void ArchiveReader::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    window_.clear();
    windowStart_ = 0;
    pos_ = 0;
    size_ = 0;
    open_ = false;
}

// On return the window starts at pos_. It is capped at the end of the file, so a count beyond the
// rest of the file is not noticed here.
void ArchiveReader::refill(qint64 count, const char* what) {
    if (fd_ < 0)
        failRead(count, what);
    // Keep the unread tail (none after a skip past the window), then read on after it.
    const qint64 kept = std::max<qint64>(windowStart_ + window_.size() - pos_, 0);
    // A small request reads ahead: 4 bytes with 1 MiB left fetch 262144. A larger request widens
    // the window, and near the end only the rest is read.
    const qint64 wanted = std::min(std::max(count, kWindowBytes), size_ - pos_);
    // The same buffer serves every refill.
    if (kept > 0)
        std::memmove(window_.data(), window_.constData() + (pos_ - windowStart_), size_t(kept));
    // This must follow the move: near the end of the file the buffer shrinks, which could cut off
    // a tail still lying at its old place.
    window_.resize(wanted);
    windowStart_ = pos_;
    qint64 filled = kept;
    while (filled < wanted) {
        const ssize_t n =
            ::pread(fd_, window_.data() + filled, size_t(wanted - filled), off_t(pos_ + filled));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means end of file and a negative value a read error; both lower size_, so that skip
        // and seek keep to the shorter length afterwards.
        if (n <= 0) {
            // The file became shorter than it was at open.
            size_ = pos_ + filled;
            failRead(count, what);
        }
        filled += n;
    }
}

void ArchiveReader::skip(qint64 count) {
    // The count is compared with what is left because pos_ + count could overflow for a huge
    // count.
    if (!open_ || count < 0 || count > size_ - pos_)
        failRead(count, "skipped bytes");
    pos_ += count;
}

void ArchiveReader::seek(qint64 position) {
    // size_ itself is allowed, being the position just after the last byte.
    if (!open_ || position < 0 || position > size_)
        throw ArchiveError("a position outside the file", position);
    pos_ = position;
    // A target inside the window keeps the buffered bytes. Going back before it must empty the
    // window, since refill uses pos_ - windowStart_ as an offset into the buffer and a negative
    // one would point outside.
    if (position < windowStart_ || position > windowStart_ + window_.size()) {
        window_.resize(0);
        windowStart_ = position;
    }
}

void ArchiveReader::failRead(qint64 count, const char* what) const {
    if (!open_)
        throw ArchiveError("archive is not open for reading", pos_);
    throw ArchiveError(
        std::string(count < 0 ? "negative length while reading " : "end of file while reading ") + what,
        pos_);
}

int32_t ArchiveReader::readInt32() {
    return qFromLittleEndian<int32_t>(take(4, "a 32-bit number"));
}
int16_t ArchiveReader::readInt16() {
    return qFromLittleEndian<int16_t>(take(2, "a 16-bit number"));
}
uint8_t ArchiveReader::readByte() {
    return static_cast<uint8_t>(*take(1, "a byte"));
}
bool ArchiveReader::readBool() {
    return readByte() != 0;
}
int64_t ArchiveReader::readTime64() {
    return qFromLittleEndian<int64_t>(take(8, "a time"));
}

// Length escapes: a byte below FF is the length of an 8-bit string; FF then FFFE is the Unicode tag,
// after which the same scheme repeats once; FF..FF widens the length to 16, 32 and 64 bits.
uint64_t ArchiveReader::readStringLength(bool* unicode) {
    *unicode = false;
    // The length counts characters, not bytes. FF 2C 01 gives 300: FF announces 16 bits, and 012C
    // is below FFFF.
    const uint8_t b = readByte();
    if (b < 0xFF)
        return b;
    uint16_t w = qFromLittleEndian<uint16_t>(take(2, "a string length"));
    if (w == 0xFFFE) {
        *unicode = true;
        const uint8_t b2 = readByte();
        if (b2 < 0xFF)
            return b2;
        // The tag is not looked for again, so FFFE at this place is the plain length 65534.
        w = qFromLittleEndian<uint16_t>(take(2, "a string length"));
    }
    if (w < 0xFFFF)
        return w;
    const uint32_t d = qFromLittleEndian<uint32_t>(take(4, "a string length"));
    if (d < 0xFFFFFFFFu)
        return d;
    return qFromLittleEndian<uint64_t>(take(8, "a string length"));
}

QByteArrayView ArchiveReader::readStringBytes(bool* unicode) {
    const qint64 start = pos_;
    uint64_t length = 0;
    // Most strings are short Unicode ones: FF FE FF and a length byte, read at once.
    const qint64 inWindow = windowStart_ + window_.size() - pos_;
    // The short cut needs all four bytes in the window already; otherwise readStringLength decodes
    // the same prefix step by step. FF FE FF 03 means three characters in the next six bytes.
    const auto* head = inWindow >= 4
                           ? reinterpret_cast<const uint8_t*>(window_.constData() + (pos_ - windowStart_))
                           : nullptr;
    if (head && head[0] == 0xFF && head[1] == 0xFE && head[2] == 0xFF && head[3] < 0xFF) {
        *unicode = true;
        length = head[3];
        pos_ += 4;
    } else {
        length = readStringLength(unicode);
    }
    const uint64_t bytes = *unicode ? length * 2 : length;
    // The length is tested by itself as well because doubling can wrap: 2^63 characters would come
    // out as 0 bytes and pass the second test.
    if (length > static_cast<uint64_t>(remaining()) || bytes > static_cast<uint64_t>(remaining()))
        throw ArchiveError("end of file inside a string", start);
    return {take(static_cast<qint64>(bytes), "a string"), static_cast<qsizetype>(bytes)};
}

namespace {

QString decodeString(const char* bytes, qsizetype size, bool unicode) {
    if (!unicode)
        return decodeWindows1252(QByteArrayView(bytes, size));
    QString text(size / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes, size / 2, text.data());
    return text;
}

} // namespace

QString ArchiveReader::readString() {
    bool unicode = false;
    const QByteArrayView bytes = readStringBytes(&unicode);
    return decodeString(bytes.data(), bytes.size(), unicode);
}

// Reads one string for each target and copies them together into one block. The targets are
// assigned only after the last read, so an exception on the way leaves all of them unchanged.
void ArchiveReader::readStrings(std::span<QString* const> targets) {
    // The characters of all strings, each followed by the terminating zero QString keeps.
    QVarLengthArray<char16_t, 1024> chars;
    QVarLengthArray<qsizetype, 8> lengths;
    for (size_t i = 0; i < targets.size(); ++i) {
        bool unicode = false;
        const QByteArrayView bytes = readStringBytes(&unicode);
        const qsizetype at = chars.size();
        if (unicode) {
            chars.resize(at + bytes.size() / 2);
            qFromLittleEndian<char16_t>(bytes.data(), bytes.size() / 2, chars.data() + at);
        } else {
            const QString text = decodeWindows1252(bytes);
            chars.append(reinterpret_cast<const char16_t*>(text.constData()), text.size());
        }
        // The length leaves out the zero appended next: "ab" and "c" take five units, with lengths
        // 2 and 1, and the second string starts at unit 3.
        lengths.append(chars.size() - at);
        chars.append(u'\0');
    }
    char16_t* part = placeInBlock(chars.size());
    std::memcpy(part, chars.constData(), size_t(chars.size()) * sizeof(char16_t));
    qsizetype index = 0;
    for (QString* target : targets) {
        const qsizetype length = lengths[index++];
        // The QString built below takes over a reference without adding one, so each string needs
        // its own count here.
        block_->ref();
        *target =
            QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(block_), part, length));
        part += length + 1;
    }
}

char16_t* ArchiveReader::placeInBlock(qsizetype units) {
    // Each string is a view of its part of a block, as QString's own data pointer allows; the
    // block goes with the last string that refers to it.
    constexpr qsizetype kBlockUnits = 8 * 1024;
    // When the rest of the block is too small it stays unused and a new block begins; a request
    // above 8192 units gets a block of its own size.
    if (units > blockLeft_) {
        releaseBlock();
        auto [header, data] = QTypedArrayData<char16_t>::allocate(std::max(units, kBlockUnits));
        if (!header)
            throw std::bad_alloc();
        // A fresh block starts with a count of one, which is the reader's own reference and keeps
        // the block alive while parts are handed out.
        block_ = header;
        blockNext_ = data;
        blockLeft_ = std::max(units, kBlockUnits);
    }
    char16_t* place = blockNext_;
    blockNext_ += units;
    blockLeft_ -= units;
    return place;
}

void ArchiveReader::releaseBlock() {
    // deref returns false once the count reaches zero; until then strings still use the block, and
    // the last of them frees it.
    if (block_ && !block_->deref())
        QTypedArrayData<char16_t>::deallocate(block_);
    block_ = nullptr;
    blockNext_ = nullptr;
    blockLeft_ = 0;
}

// Reads a 32-bit length and that many bytes. A blob of maxBytes or more comes back empty, and
// tooLarge tells it apart from one that really is empty.
QByteArray ArchiveReader::readProtected(int32_t maxBytes, bool* tooLarge) {
    const qint64 start = pos_;
    const int32_t count = readInt32();
    if (count < 0)
        throw ArchiveError("negative blob length", start);
    if (count > remaining())
        throw ArchiveError("end of file inside a protected blob", start);
    if (tooLarge)
        *tooLarge = count >= maxBytes;
    if (count >= maxBytes) {
        // The oversized blob is still consumed, so the next read starts at the field after it.
        take(count, "a protected blob");
        return {};
    }
    return readRaw(count);
}

void ArchiveReader::readRawInto(void* target, qsizetype count) {
    std::memcpy(target, take(count, "raw bytes"), size_t(count));
}

QByteArray ArchiveReader::readRaw(qsizetype count) {
    const char* p = take(count, "raw bytes");
    // The bytes are copied, so the result outlives the next refill of the window.
    return QByteArray(p, count);
}

} // namespace quill
