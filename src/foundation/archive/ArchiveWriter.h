#pragma once

#include "archive/ArchiveError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QSaveFile;

namespace quill {

// Writes the primitives of a list file. A file-backed writer writes into a temporary file beside
// the target and renames it over the old file only at close(), so an interrupted save never leaves
// a truncated list file. A default-constructed writer collects the bytes in memory.
class ArchiveWriter {
public:
    ArchiveWriter();
    explicit ArchiveWriter(qsizetype bufferSize);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // False when the file cannot be created; nothing is written then.
    bool open(const QString& path);
    // Flushes and puts the new file in place; false when any write or the rename failed, in which
    // case the old file is left as it was.
    bool close();

    void writeInt32(int32_t value);
    void writeInt16(int16_t value);
    void writeByte(uint8_t value);
    void writeBool(bool flag) { writeByte(flag ? 1 : 0); }
    void writeString(const QString& text);
    void writeTime64(int64_t seconds);
    void writeProtected(const QByteArray& bytes);
    void writeRaw(const QByteArray& bytes);

    // The bytes written so far by an in-memory writer.
    const QByteArray& bytes() const { return buffer_; }
    // How many bytes were written since open() (or construction): where the next one goes.
    qint64 position() const { return flushed_ + buffer_.size(); }

private:
    void put(const void* data, qsizetype size);
    void putLittleEndian(uint64_t value, int bytes);
    void flushBuffer();

    std::unique_ptr<QSaveFile> file_;
    QByteArray buffer_;
    qsizetype bufferSize_;
    qint64 flushed_ = 0;
    bool failed_ = false;
};

} // namespace quill
