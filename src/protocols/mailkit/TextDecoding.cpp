#include "mailkit/TextDecoding.h"

#include "archive/Windows1252.h"
#include "mailkit/GMimeSupport.h"

#include <cerrno>
#include <iconv.h>

namespace quill::mailkit {

namespace {

bool isOneOf(const QByteArray& label, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (label == name)
            return true;
    }
    return false;
}

// Converts through iconv; false when iconv does not know the charset.
bool convertWithIconv(QByteArrayView bytes, const QByteArray& charset, QString* text) {
    parserOptions(); // GMime's table of charset aliases is set up with GMime
    iconv_t cd = iconv_open("UTF-8", g_mime_charset_iconv_name(charset.constData()));
    if (cd == iconv_t(-1))
        return false;
    static const char replacement[] = "\xEF\xBF\xBD";
    QByteArray utf8;
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = errno; // before anything else can change it
        utf8.append(buffer, out - buffer);
        if (result != size_t(-1) || error == E2BIG)
            continue;
        utf8.append(replacement);
        if (error != EILSEQ)
            break; // a sequence cut off by the end of the text
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    *text = QString::fromUtf8(utf8);
    return true;
}

// Whether the bytes hold at least one well-formed UTF-8 sequence of two or more bytes.
bool hasUtf8Sequence(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char lead = p[i];
        const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        if (length == 0 || i + length > n)
            continue;
        bool valid = true;
        for (int k = 1; k < length; ++k)
            valid = valid && (p[i + k] & 0xC0) == 0x80;
        if (valid)
            return true;
    }
    return false;
}

} // namespace

QString decodeText(QByteArrayView bytes, QByteArrayView charset) {
    const QByteArray label = charset.toByteArray().trimmed().toLower();
    if (isOneOf(label, {"iso-8859-1", "iso_8859-1", "iso8859-1", "latin1", "l1", "windows-1252", "cp1252",
                        "x-cp1252"}))
        return decodeWindows1252(bytes);
    // Declared UTF-8 with real multi-byte characters stays UTF-8 (a stray bad byte becomes U+FFFD);
    // without any, invalid bytes mean a mislabelled 8-bit text.
    if (isOneOf(label, {"utf-8", "utf8"}) && hasUtf8Sequence(bytes))
        return QString::fromUtf8(bytes);
    QString text;
    if (label.isEmpty() || isOneOf(label, {"utf-8", "utf8", "us-ascii", "ascii"}) ||
        !convertWithIconv(bytes, label, &text))
        return decodeUtf8OrWindows1252(bytes);
    return text;
}

QString decodeHeaderText(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    gchar* decoded = g_mime_utils_header_decode_text(parserOptions(), utf8.constData());
    const QString text = QString::fromUtf8(decoded);
    g_free(decoded);
    return text;
}

} // namespace quill::mailkit
