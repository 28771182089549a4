/*
 * Implements the shared helpers that tests use for scratch folders, raw file bytes, permission
 * bits and the umask. The byte builders are meant to be joined with +, so a test can spell out an
 * expected file piece by piece.
 */
#include "TestDirs.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quill::test {

TempDir::TempDir() {
    EXPECT_TRUE(dir_.isValid());
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

ScopedUmask::ScopedUmask(mode_t mask) : before_(::umask(mask)) {}

ScopedUmask::~ScopedUmask() {
    ::umask(before_);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike
    // to the caller.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray hex(const char* text) {
    QByteArray compact(text);
    compact.replace(' ', "").replace('\n', "");
    return QByteArray::fromHex(compact);
}

QByteArray i32(int32_t value) {
    QByteArray out(4, '\0');
    qToLittleEndian<int32_t>(value, out.data());
    return out;
}

QByteArray str(const QString& text) {
    QByteArray out = hex("FF FE FF");
    // "ab" becomes FF FE FF 02 61 00 62 00; 300 units take the longer form, FF FE FF FF 2C 01 and
    // then the text.
    if (text.size() < 0xFF) {
        out.append(char(text.size()));
    } else {
        out.append(char(0xFF));
        out.append(char(text.size() & 0xFF)).append(char(text.size() >> 8));
    }
    for (QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

} // namespace quill::test
