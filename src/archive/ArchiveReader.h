#pragma once

#include "archive/ArchiveError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace quill {

// Reads the primitives of a list file (little-endian integers, tagged UTF-16 or old 8-bit strings,
// 64-bit times, length-prefixed opaque blobs) in the file's fixed order. The whole file is read
// into memory at open; every read checks the bytes left first, so a damaged length never makes
// it allocate or read past the end: it raises ArchiveError instead.
class ArchiveReader {
public:
    ArchiveReader() = default;
    explicit ArchiveReader(QByteArray bytes) : data_(std::move(bytes)), open_(true) {}

    // False when the file does not exist or cannot be read.
    bool open(const QString& path);
    void close();

    int32_t readInt32();
    int16_t readInt16();
    uint8_t readByte();
    bool readBool();
    QString readString();
    int64_t readTime64();
    // An Int32 byte count and that many bytes. A blob of maxBytes or more is skipped (the reader
    // stays on the next field) and comes back empty with *tooLarge set.
    QByteArray readProtected(int32_t maxBytes, bool* tooLarge = nullptr);
    QByteArray readRaw(qsizetype count);

    qint64 position() const { return pos_; }
    qint64 remaining() const { return data_.size() - pos_; }
    qint64 size() const { return data_.size(); }

private:
    // The next `count` bytes, or ArchiveError when fewer are left (or the reader is not open).
    const char* take(qint64 count, const char* what) {
        if (!open_ || count < 0 || count > data_.size() - pos_) [[unlikely]]
            failRead(count, what);
        const char* p = data_.constData() + pos_;
        pos_ += count;
        return p;
    }
    [[noreturn]] void failRead(qint64 count, const char* what) const;
    uint64_t readStringLength(bool* unicode);

    QByteArray data_;
    qint64 pos_ = 0;
    bool open_ = false;
};

} // namespace quill
