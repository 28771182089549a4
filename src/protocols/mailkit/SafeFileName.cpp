#include "mailkit/SafeFileName.h"

namespace quill::mailkit {

namespace {

constexpr qsizetype maxNameBytes = 200;
constexpr qsizetype maxExtensionLength = 16;

// Control characters (C0, DEL, C1) and the reserved characters of the Windows file systems.
bool isUnsafe(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || QStringView(u"\":\\;?/|<>*").contains(c);
}

// Marks and overrides that change the direction of the text ("invoice\u202Efdp.exe" shows as
// "invoiceexe.pdf"), dropped without a trace.
bool isBidiControl(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

// The longest start of `text` whose UTF-8 form fits into `bytes`, never splitting a character.
QString fittingStart(const QString& text, qsizetype bytes) {
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype step = text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const qsizetype size = text.mid(end, step).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        end += step;
    }
    return text.left(end);
}

QString shortened(const QString& name) {
    if (name.toUtf8().size() <= maxNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= maxExtensionLength ? name.mid(dot) : QString();
    const QString base = name.left(name.size() - extension.size());
    return fittingStart(base, maxNameBytes - extension.toUtf8().size()).trimmed() + extension;
}

} // namespace

QString safeFileName(const QString& name) {
    QString cleaned = name.mid(qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    cleaned.removeIf(isBidiControl);
    for (QChar& c : cleaned) {
        if (isUnsafe(c))
            c = u' ';
    }
    cleaned = shortened(cleaned.trimmed());
    if (cleaned.isEmpty() || cleaned == u"." || cleaned == u"..")
        return {};
    return cleaned;
}

} // namespace quill::mailkit
