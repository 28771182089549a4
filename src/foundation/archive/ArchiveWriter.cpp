/*
 * Integers, times, texts and blobs become little-endian bytes that gather in one buffer, which
 * goes to the QSaveFile whenever it reaches the size limit. Without an open file nothing drains
 * the buffer, so it holds the whole output. A failed write is only remembered, and close() reports
 * it, so callers must check what close() returns.
 */
#include "archive/ArchiveWriter.h"

#include "archive/FileRights.h"

#include <QSaveFile>
#include <QtEndian>

namespace quill {

namespace {
constexpr qsizetype kDefaultBufferSize = 64 * 1024;
}

ArchiveWriter::ArchiveWriter() : bufferSize_(kDefaultBufferSize) {}
ArchiveWriter::ArchiveWriter(qsizetype bufferSize) : bufferSize_(bufferSize) {}
ArchiveWriter::~ArchiveWriter() = default; // an uncommitted QSaveFile removes its temporary file

bool ArchiveWriter::open(const QString& path) {
    file_ = std::make_unique<QSaveFile>(path);
    // Readable by the user alone, whatever the file it replaces allowed.
    if (!file_->open(QIODevice::WriteOnly) || !file_->setPermissions(kPrivateFileRights)) {
        file_.reset();
        return false;
    }
    // Anything collected in memory before this call is dropped, so position() counts from the
    // file's first byte.
    buffer_.clear();
    buffer_.reserve(bufferSize_);
    flushed_ = 0;
    failed_ = false;
    return true;
}

bool ArchiveWriter::close() {
    if (!file_)
        return false;
    flushBuffer();
    // The flush comes first because its write can still set failed_; without a commit, the reset
    // below discards the temporary file.
    const bool ok = !failed_ && file_->commit();
    file_.reset();
    return ok;
}

void ArchiveWriter::flushBuffer() {
    if (!file_ || buffer_.isEmpty())
        return;
    if (!failed_ && file_->write(buffer_) != buffer_.size())
        failed_ = true;
    // Counted even after a failure, so position() keeps advancing though later pieces are dropped.
    flushed_ += buffer_.size();
    buffer_.clear();
}

void ArchiveWriter::put(const void* data, qsizetype size) {
    buffer_.append(static_cast<const char*>(data), size);
    if (file_ && buffer_.size() >= bufferSize_)
        flushBuffer();
}

void ArchiveWriter::putLittleEndian(uint64_t value, int bytes) {
    unsigned char out[8];
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
    put(out, bytes);
}

void ArchiveWriter::writeInt32(int32_t value) {
    putLittleEndian(static_cast<uint32_t>(value), 4);
}
void ArchiveWriter::writeInt16(int16_t value) {
    putLittleEndian(static_cast<uint16_t>(value), 2);
}
void ArchiveWriter::writeByte(uint8_t value) {
    put(&value, 1);
}
void ArchiveWriter::writeTime64(int64_t seconds) {
    putLittleEndian(static_cast<uint64_t>(seconds), 8);
}

// Tag FF FE FF, then the length in the shortest form (FF escapes to 16 bits, FFFF to 32 bits),
// then the UTF-16LE code units.
void ArchiveWriter::writeString(const QString& text) {
    static const unsigned char tag[3] = {0xFF, 0xFE, 0xFF};
    put(tag, 3);
    const uint64_t n = static_cast<uint64_t>(text.size());
    if (n < 0xFF) {
        putLittleEndian(n, 1);
    } else if (n < 0xFFFE) {
        // 300 characters give FF 2C 01. A length of 0xFFFE would give FF FE FF, the same bytes as
        // the tag, so it takes the 32-bit form.
        putLittleEndian(0xFF, 1);
        putLittleEndian(n, 2);
    } else {
        static const unsigned char escape32[3] = {0xFF, 0xFF, 0xFF};
        put(escape32, 3);
        putLittleEndian(n, 4);
    }
    const qsizetype start = buffer_.size();
    buffer_.resize(start + text.size() * 2);
    // data() is asked for only after the resize, which may move the buffer.
    qToLittleEndian<char16_t>(text.utf16(), text.size(), buffer_.data() + start);
    if (file_ && buffer_.size() >= bufferSize_)
        flushBuffer();
}

void ArchiveWriter::writeProtected(const QByteArray& bytes) {
    writeInt32(static_cast<int32_t>(bytes.size()));
    writeRaw(bytes);
}

void ArchiveWriter::writeRaw(const QByteArray& bytes) {
    put(bytes.constData(), bytes.size());
}

} // namespace quill
