/*
 * Turns bytes into Unicode text, trying strict UTF-8 first and falling back to a byte-by-byte
 * table decoder that has no failing input.
 */
#include "archive/Windows1252.h"

namespace quill {

namespace {
// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr char16_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, so without the cast bytes from 0x80 up could turn negative and
        // miss the table. Byte 0x92 reads entry 18, U+2019.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControlRange[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace quill

#include <QStringDecoder>

namespace quill {

QString decodeUtf8OrWindows1252(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing into a QString runs the decoding here; hasError() below is only meaningful
    // afterwards. Stateless makes a sequence cut off at the end count as an error.
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}

} // namespace quill
