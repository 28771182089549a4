#pragma once

// Shared by the fuzz targets: a scratch file for loaders that read paths, splitting of the input
// into fields, and a check that ends the run loudly, so that libFuzzer keeps the input.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quill::fuzz {

// A folder of this process that lives as long as it does.
inline const QString& scratchFolder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// Writes the bytes to a file of that name in the scratch folder and returns its path.
inline QString scratchFile(const char* name, const QByteArray& bytes) {
    const QString path = scratchFolder() + u'/' + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    file.write(bytes);
    return path;
}

// The input cut into `count` pieces at the byte 0x00 (missing pieces are empty).
inline QList<QByteArray> fields(const uint8_t* data, size_t size, int count) {
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

[[noreturn]] inline void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace quill::fuzz

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::quill::fuzz::fail(#condition, detail);                                                         \
    } while (false)
