#pragma once

#include <QByteArray>
#include <QString>

namespace quill {

// The encodings the outgoing writer needs (RFC 2045, 2047, 2231). Every text leaves here as
// "iso-8859-1" when each of its characters fits that set, and as "utf-8" otherwise.

// "iso-8859-1" or "utf-8" for the text, and the text's bytes in it.
QByteArray CharsetFor(const QString& text);
QByteArray EncodeText(const QString& text, const QByteArray& charset);

// A header text safe on one line: line breaks become spaces, zero characters go.
QString HeaderSafe(const QString& text);

// Where encoded words stand: in unstructured text (a subject), or as a display name, where
// fewer characters may stand unencoded (RFC 2047 section 5).
enum class WordPlace { Text, Phrase };

// The text as RFC 2047 "Q" encoded words; in text every byte outside "!".."~" and each of "=", "?",
// "_" is written as "=XX". No line holding them grows beyond 76 characters: words after the first
// start a continuation line (CR LF and a space). `lineUsed` is how much of the first line is
// taken already (the field name).
QByteArray EncodedWords(const QString& text, qsizetype lineUsed, WordPlace place = WordPlace::Text);

// A display name for an address header: as a quoted string when it is ASCII, as encoded words
// otherwise; empty for an empty name.
QByteArray DisplayNamePhrase(const QString& name, qsizetype lineUsed);

// A parameter of a Content-Type or Content-Disposition line: name="value" for ASCII values,
// name*=utf-8''percent-encoded (RFC 2231) otherwise.
QByteArray MimeParameter(const QByteArray& name, const QString& value);

// True when the bytes need quoted-printable: a byte outside ASCII, a zero byte, or a line longer
// than 998 bytes.
bool NeedsQuotedPrintable(const QByteArray& bytes);
// Quoted-printable (RFC 2045 6.7) of text whose line ends are CR LF: lines of at most 76
// characters, the CR LF line ends kept as they are.
QByteArray QuotedPrintable(const QByteArray& bytes);

// Line ends made CR LF (CR LF, lone CR and lone LF each).
QByteArray CrLfLines(const QByteArray& bytes);

} // namespace quill
