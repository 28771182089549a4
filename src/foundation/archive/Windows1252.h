#pragma once

#include <QByteArrayView>
#include <QString>

namespace quill {

// Old 8-bit texts were written in the Windows-1252 code page; this decodes them to Unicode.
// Bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code point.
QString decodeWindows1252(QByteArrayView bytes);

} // namespace quill

namespace quill {

// Text of unknown encoding: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeUtf8OrWindows1252(QByteArrayView bytes);

} // namespace quill
