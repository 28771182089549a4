#pragma once

#include "archive/ArchiveError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace quill {

// Reads the primitives of a list file (little-endian integers, tagged UTF-16 or old 8-bit strings,
// 64-bit times, length-prefixed opaque blobs) in the file's fixed order. A file is read through a
// window of a few hundred kilobytes that is refilled as the reading moves on, so a big index never
// sits in memory twice. Every read checks the bytes left in the file first, so a damaged length
// never makes it allocate or read past the end: it raises ArchiveError instead, as it does when
// the file ends early because another program cut it meanwhile.
class ArchiveReader {
public:
    ArchiveReader() = default;
    // Reads from these bytes instead of a file.
    explicit ArchiveReader(QByteArray bytes)
        : window_(std::move(bytes)), size_(window_.size()), open_(true) {}
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // False when the file does not exist or cannot be read.
    bool open(const QString& path);
    void close();

    int32_t readInt32();
    int16_t readInt16();
    uint8_t readByte();
    bool readBool();
    QString readString();
    // Reads consecutive strings into the targets. Their characters go into blocks of 16 KiB
    // that the strings read from one file share (a big index holds hundreds of thousands
    // of short ones: allocating and freeing each on its own costs more than reading them).
    void readStrings(std::span<QString* const> targets);
    void readStrings(std::initializer_list<QString*> targets) {
        readStrings(std::span<QString* const>(targets.begin(), targets.size()));
    }
    int64_t readTime64();
    // An Int32 byte count and that many bytes. A blob of maxBytes or more is skipped (the reader
    // stays on the next field) and comes back empty with *tooLarge set.
    QByteArray readProtected(int32_t maxBytes, bool* tooLarge = nullptr);
    QByteArray readRaw(qsizetype count);
    // The next `count` bytes into `target`.
    void readRawInto(void* target, qsizetype count);

    // The stored bytes of the next string (two per character when *unicode, else 8-bit
    // Windows-1252), valid until the next read.
    QByteArrayView readStringBytes(bool* unicode);
    // Passes over bytes without reading them.
    void skip(qint64 count);
    // Goes back or on to a byte position of the file (at most its size).
    void seek(qint64 position);

    qint64 position() const { return pos_; }
    qint64 remaining() const { return size_ - pos_; }
    qint64 size() const { return size_; }

private:
    // The next `count` bytes, valid until the next read, or ArchiveError when fewer are left (or
    // the reader is not open).
    const char* take(qint64 count, const char* what) {
        if (!open_ || count < 0 || count > size_ - pos_) [[unlikely]]
            failRead(count, what);
        if (pos_ + count > windowStart_ + window_.size()) [[unlikely]]
            refill(count, what);
        const char* p = window_.constData() + (pos_ - windowStart_);
        pos_ += count;
        return p;
    }
    // Moves the window to start at pos_ and holds at least `count` bytes in it.
    void refill(qint64 count, const char* what);
    [[noreturn]] void failRead(qint64 count, const char* what) const;
    uint64_t readStringLength(bool* unicode);

    // Room for `units` characters in the current shared block, which holds one more reference for
    // each string placed in it.
    char16_t* placeInBlock(qsizetype units);
    void releaseBlock();

    QByteArray window_;      // the bytes from windowStart_ on that were read so far
    qint64 windowStart_ = 0; // the file offset of the window's first byte
    qint64 pos_ = 0;
    qint64 size_ = 0;
    int fd_ = -1; // the file being read; -1 for bytes given in memory
    bool open_ = false;
    QArrayData* block_ = nullptr; // the shared block being filled, while this reader refers to it
    char16_t* blockNext_ = nullptr;
    qsizetype blockLeft_ = 0;
};

} // namespace quill
