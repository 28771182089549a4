#pragma once

#include <QChar>
#include <QString>

namespace quill {

// The small text conversions the compose window, the signature merge, the reply builder and the
// outgoing writer share. None is an HTML parser: each is a fixed sequence of searches and
// replacements.

// The frame of every HTML document made from plain text.
inline constexpr char kHtmlDocumentPrefix[] =
    "<HTML><BODY style=\"margin: 4px\"><DIV style=\"font-family: arial; font-size:10pt;\">";
inline constexpr char kHtmlDocumentSuffix[] = "</DIV></BODY></HTML>";

// The text of an HTML document's body: "<BR>" becomes a line break, tags go, the ends are
// trimmed, and the entities "&nbsp;", "&lt;", "&gt;", "&quot;", "&#39;" and "&amp;" are decoded.
QString HtmlToPlainText(const QString& html);

// The same for HTML as an HTML editor saved it: its own line breaks carry no meaning and go first;
// the lines the user sees (breaks in any letter case, the ends of paragraphs) become line feeds.
QString EditorHtmlToText(const QString& html);

// Plain text as HTML without the frame: escaped, each line feed a "<br>" (carriage returns stay).
QString PlainTextToHtmlLines(const QString& text);

// Plain text as a complete HTML document: its lines (above) in the document frame.
QString PlainTextToHtmlDocument(const QString& text);

// A font size as the compose ribbon shows it: "12", or "10,5" with the separator ','.
QString FormatPointSize(float points, QChar decimalSeparator);
// A font size typed into the ribbon: separators and spaces as typed, the longest leading number;
// 0 without one.
float ParsePointSize(const QString& text, QChar decimalSeparator);

} // namespace quill
