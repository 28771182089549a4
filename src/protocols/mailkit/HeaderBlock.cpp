#include "mailkit/HeaderBlock.h"

namespace quill::mailkit {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The end of the field that starts at `pos`: the start of the next line that does not begin with
// white space, or the end of the block.
qsizetype fieldEnd(QByteArrayView block, qsizetype pos) {
    for (;;) {
        const qsizetype newline = block.indexOf('\n', pos);
        if (newline < 0)
            return block.size();
        pos = newline + 1;
        if (pos >= block.size() || !isBlank(block[pos]))
            return pos;
    }
}

QByteArray unfolded(QByteArrayView raw) {
    QByteArray value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r' || c == '\n' || c == '\0')
            continue;
        value.append(c);
    }
    return value.trimmed();
}

} // namespace

std::optional<QByteArray> headerFieldValue(QByteArrayView block, QByteArrayView name) {
    for (qsizetype pos = 0; pos < block.size();) {
        const qsizetype end = fieldEnd(block, pos);
        const QByteArrayView field = block.sliced(pos, end - pos);
        const qsizetype colon = field.indexOf(':');
        if (colon >= 0 && field.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return unfolded(field.sliced(colon + 1));
        pos = end;
    }
    return std::nullopt;
}

} // namespace quill::mailkit
