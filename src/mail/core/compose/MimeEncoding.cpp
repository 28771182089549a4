/*
 * Turns Qt text into the bytes that mail headers and body parts are made of. CharsetFor picks a
 * charset and EncodeText makes the bytes in it, so both have to be given the same text.
 * EncodedWords, DisplayNamePhrase and MimeParameter first pass their text through HeaderSafe and
 * then quote or escape it. Body text goes through CrLfLines, then NeedsQuotedPrintable, and then
 * QuotedPrintable if that says so; the order matters because QuotedPrintable takes CR LF alone as
 * a line end. No state is kept between calls.
 */
#include "compose/MimeEncoding.h"

#include <algorithm>

namespace quill {

namespace {

const char kHex[] = "0123456789ABCDEF";

void appendHexEscape(QByteArray& out, char prefix, uchar byte) {
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

bool fitsLatin1(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// The Q encoding of one character's bytes.
QByteArray qEncoded(const QByteArray& bytes, WordPlace place) {
    QByteArray out;
    for (const char ch : bytes) {
        const auto byte = uchar(ch);
        // The Phrase set leaves out characters such as "," and "." that have a meaning of their
        // own in an address header. A space is plain in neither place and becomes "=20".
        const bool plain = place == WordPlace::Text
                               ? byte >= '!' && byte <= '~' && byte != '=' && byte != '?' && byte != '_'
                               : (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                     (byte >= '0' && byte <= '9') || QByteArrayView("!*+-/").contains(ch);
        if (!plain)
            appendHexEscape(out, '=', byte);
        else
            out += ch;
    }
    return out;
}

} // namespace

QByteArray CharsetFor(const QString& text) {
    return fitsLatin1(text) ? QByteArrayLiteral("iso-8859-1") : QByteArrayLiteral("utf-8");
}

QByteArray EncodeText(const QString& text, const QByteArray& charset) {
    // Any charset but "utf-8" gives Latin-1, which has no bytes for characters above 0xFF, so the
    // name has to come from CharsetFor.
    return charset == "utf-8" ? text.toUtf8() : text.toLatin1();
}

QString HeaderSafe(const QString& text) {
    QString safe = text;
    // The pair goes first so that CR LF gives one space, not two. A line end left in the text
    // would end the header field early.
    safe.replace(QLatin1String("\r\n"), QLatin1String(" "));
    safe.replace(u'\r', u' ').replace(u'\n', u' ').remove(QChar(0));
    return safe;
}

QByteArray EncodedWords(const QString& text, qsizetype lineUsed, WordPlace place) {
    const QString safe = HeaderSafe(text);
    const QByteArray charset = CharsetFor(safe);
    const QByteArray head = "=?" + charset + "?Q?";
    constexpr qsizetype kMaxLine = 76;
    QByteArray out;
    QByteArray word;
    // Columns left for encoded characters once the head and the closing "?=" are counted. With 9
    // columns used and iso-8859-1 that is min(75, 67) - 15 - 2 = 50; on a continuation line it is
    // 58.
    const auto room = [&] { return std::min<qsizetype>(75, kMaxLine - lineUsed) - head.size() - 2; };
    const auto flush = [&] {
        out += head + word + "?=";
        // Called only when another piece follows, so the result never ends in a blank continuation
        // line. Readers drop the line break and space between two encoded words.
        out += "\r\n ";
        lineUsed = 1;
        word.clear();
    };
    // Sixteen columns are enough for the longest single character: four UTF-8 bytes, such as
    // "=F0=9F=98=80", take 12.
    if (!safe.isEmpty() && room() < 16) { // too little left of the first line
        out += "\r\n ";
        lineUsed = 1;
    }
    // Whole characters only: a word never ends inside the bytes of one character.
    for (qsizetype i = 0; i < safe.size(); ++i) {
        // A character above 0xFFFF is two QChars, and its halves encoded apart would not give its
        // UTF-8 bytes.
        const qsizetype length = safe[i].isHighSurrogate() && i + 1 < safe.size() ? 2 : 1;
        const QByteArray piece = qEncoded(EncodeText(safe.mid(i, length), charset), place);
        i += length - 1;
        if (!word.isEmpty() && word.size() + piece.size() > room())
            flush();
        word += piece;
    }
    if (!word.isEmpty())
        out += head + word + "?=";
    return out;
}

QByteArray DisplayNamePhrase(const QString& name, qsizetype lineUsed) {
    const QString safe = HeaderSafe(name);
    if (safe.isEmpty())
        return {};
    if (!isAscii(safe))
        return EncodedWords(safe, lineUsed, WordPlace::Phrase);
    QByteArray quoted = safe.toLatin1();
    // Backslashes are doubled first; done second, this would also double the ones just put before
    // the quotes.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

QByteArray MimeParameter(const QByteArray& name, const QString& value) {
    const QString safe = HeaderSafe(value);
    if (isAscii(safe)) {
        QByteArray quoted = safe.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return name + "=\"" + quoted + '"';
    }
    QByteArray out = name + "*=utf-8''";
    for (const char ch : safe.toUtf8()) {
        const auto byte = uchar(ch);
        // "%", "'" and "*" are not plain here because the RFC 2231 form uses them itself. An "é"
        // is C3 A9 in UTF-8 and becomes "%C3%A9".
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || QByteArrayView("!#$&+-.^_`|~").contains(ch);
        if (plain)
            out += ch;
        else
            appendHexEscape(out, '%', byte);
    }
    return out;
}

bool NeedsQuotedPrintable(const QByteArray& bytes) {
    qsizetype lineLength = 0;
    for (const char ch : bytes) {
        if (ch == '\n') {
            lineLength = 0;
            continue;
        }
        // The CR of a CR LF counts too: 997 characters before it pass, 998 do not.
        if (uchar(ch) > 0x7F || ch == 0 || ++lineLength > 998)
            return true;
    }
    return false;
}

QByteArray QuotedPrintable(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    qsizetype lineLength = 0;
    // Pieces arrive whole, so an "=XX" is never split. The limit is 75 because column 76 is kept
    // for the "=" of the soft break: with 74 used, "=E9" would reach 77 and moves to the next
    // line.
    const auto put = [&](const QByteArray& piece) {
        // A soft line break keeps every line at 76 characters or fewer.
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = uchar(bytes[i]);
        // A CR or LF outside such a pair falls through and is written as "=0D" or "=0A".
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        const bool lineEnds = i + 1 == bytes.size() || bytes[i + 1] == '\r';
        // Space at the end of a line would be lost on the way; it is written encoded.
        const bool plain =
            (byte >= 33 && byte <= 126 && byte != '=') || ((byte == ' ' || byte == '\t') && !lineEnds);
        QByteArray piece;
        if (plain)
            piece += char(byte);
        else
            appendHexEscape(piece, '=', byte);
        put(piece);
    }
    return out;
}

QByteArray CrLfLines(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        // A CR takes a following LF with it, so CR LF stays one line end while CR CR LF becomes
        // two. Text already in CR LF form comes out unchanged.
        if (ch == '\r') {
            out += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (ch == '\n') {
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace quill
