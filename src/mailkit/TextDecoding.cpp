/*
 * Turns bytes with a charset label into a QString. Latin-1 and Windows-1252 labels share one
 * decoder; UTF-8, ASCII, missing and unknown labels go to decodeUtf8OrWindows1252(); the others go
 * through iconv.
 */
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
    // Each pass yields at most 4096 bytes; a full buffer (E2BIG) merely starts another pass.
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, out - buffer);
        if (result != size_t(-1) || errno == E2BIG)
            continue;
        utf8.append(replacement);
        if (errno != EILSEQ)
            break; // a sequence cut off by the end of the text
        // An invalid byte becomes one U+FFFD and is stepped over; without the step the loop would
        // meet the same byte forever.
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    *text = QString::fromUtf8(utf8);
    return true;
}

} // namespace

QString decodeText(QByteArrayView bytes, QByteArrayView charset) {
    const QByteArray label = charset.toByteArray().trimmed().toLower();
    // The label is already trimmed and lower-cased here, so " Latin1" matches too.
    if (isOneOf(label, {"iso-8859-1", "iso_8859-1", "iso8859-1", "latin1", "l1", "windows-1252", "cp1252",
                        "x-cp1252"}))
        return decodeWindows1252(bytes);
    QString text;
    if (label.isEmpty() || isOneOf(label, {"utf-8", "utf8", "us-ascii", "ascii"}) ||
        !convertWithIconv(bytes, label, &text))
        return decodeUtf8OrWindows1252(bytes);
    return text;
}

} // namespace quill::mailkit
