/*
 * Reads a small text file whole and decodes it: a byte-order mark picks the encoding, and without
 * one the bytes are tried as UTF-8 or Windows-1252.
 */
#include "compose/TextFiles.h"

#include "archive/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

namespace quill {

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() >= kTextFileLimit)
        return {};
    // The read is capped too, in case the file grows after its size was checked.
    const QByteArray bytes = file.read(kTextFileLimit);
    QString text;
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
        bom && (bytes.startsWith("\xEF\xBB\xBF") || *bom != QStringConverter::Utf8)) {
        QStringDecoder decoder(*bom); // drops the byte-order mark
        text = decoder.decode(bytes);
    } else {
        text = decodeUtf8OrWindows1252(bytes);
    }
    const qsizetype zero = text.indexOf(QChar(0));
    return zero >= 0 ? text.left(zero) : text;
}

} // namespace quill
