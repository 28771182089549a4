/*
 * Decodes a binary archive held in memory. open() loads the whole file, and the typed reads then
 * take their bytes one after another from the current position, so callers must ask for fields in
 * the order they were written. Numbers are little-endian. Bad or missing data ends in an
 * ArchiveError carrying a position, not in a default value.
 */
#include "archive/ArchiveReader.h"

#include "archive/Windows1252.h"

#include <QFile>
#include <QtEndian>

namespace quill {

bool ArchiveReader::open(const QString& path) {
    // Resets the position and drops the old data, so a failed open leaves a closed, empty reader.
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data_ = file.readAll();
    // readAll() returns what it got even when reading breaks off, so only the error state reveals
    // a partial file.
    if (file.error() != QFileDevice::NoError) {
        data_.clear();
        return false;
    }
    open_ = true;
    return true;
}

void ArchiveReader::close() {
    data_.clear();
    pos_ = 0;
    open_ = false;
}

void ArchiveReader::failRead(qint64 count, const char* what) const {
    // Tested first, because a closed reader has no data and would otherwise be reported as a file
    // that ended early.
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
    // The bytes 05 mean 5 characters of 8 bits, FF 2C 01 mean 300 of them, and FF FE FF 03 mean 3
    // UTF-16 units.
    const uint8_t b = readByte();
    if (b < 0xFF)
        return b;
    uint16_t w = qFromLittleEndian<uint16_t>(take(2, "a string length"));
    if (w == 0xFFFE) {
        *unicode = true;
        const uint8_t b2 = readByte();
        if (b2 < 0xFF)
            return b2;
        // After the tag FFFE has no special meaning any more and is simply the length 65,534.
        w = qFromLittleEndian<uint16_t>(take(2, "a string length"));
    }
    if (w < 0xFFFF)
        return w;
    const uint32_t d = qFromLittleEndian<uint32_t>(take(4, "a string length"));
    if (d < 0xFFFFFFFFu)
        return d;
    return qFromLittleEndian<uint64_t>(take(8, "a string length"));
}

QString ArchiveReader::readString() {
    // Kept so that the error points to where the string begins, not behind its length.
    const qint64 start = pos_;
    bool unicode = false;
    const uint64_t length = readStringLength(&unicode);
    const uint64_t bytes = unicode ? length * 2 : length;
    // The length is tested as well as the byte count because doubling can wrap: 2^63 units would
    // give 0 bytes and pass the second test alone. Both tests come before memory is allocated for
    // the text.
    if (length > static_cast<uint64_t>(remaining()) || bytes > static_cast<uint64_t>(remaining()))
        throw ArchiveError("end of file inside a string", start);
    const char* p = take(static_cast<qint64>(bytes), "a string");
    if (!unicode)
        return decodeWindows1252(QByteArrayView(p, static_cast<qsizetype>(bytes)));
    // The length counts 16-bit units, so a character outside the basic plane takes two.
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, static_cast<qsizetype>(length), text.data());
    return text;
}

QByteArray ArchiveReader::readProtected(int32_t maxBytes, bool* tooLarge) {
    const qint64 start = pos_;
    const int32_t count = readInt32();
    if (count < 0)
        throw ArchiveError("negative blob length", start);
    if (count > remaining())
        throw ArchiveError("end of file inside a protected blob", start);
    if (tooLarge)
        *tooLarge = count >= maxBytes;
    // The limit itself is already too large. The bytes are still consumed to keep the next field
    // in place, and tooLarge tells this empty result from that of a zero count.
    if (count >= maxBytes) {
        take(count, "a protected blob");
        return {};
    }
    return readRaw(count);
}

QByteArray ArchiveReader::readRaw(qsizetype count) {
    const char* p = take(count, "raw bytes");
    // Copies the bytes, so the result stays valid after close() or another open().
    return QByteArray(p, count);
}

} // namespace quill
