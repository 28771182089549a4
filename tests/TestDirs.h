#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <sys/types.h>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quill::test {

// A throw-away folder for one test; its path is where data roots and list files go.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The permission bits of an entry (a link itself, not what it points to).
mode_t modeOf(const QString& path);

// The process umask set for one test, and the one before put back at its end.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t before_;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Bytes from a hex text such as "FF FE FF 03 61 00"; spaces and line breaks are ignored.
QByteArray hex(const char* text);
// Little-endian Int32 / tagged UTF-16 string as the list files hold them, for hand-made fixtures.
QByteArray i32(int32_t value);
QByteArray str(const QString& text);

} // namespace quill::test
