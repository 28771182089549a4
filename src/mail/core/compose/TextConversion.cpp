#include "compose/TextConversion.h"

#include <QRegularExpression>
#include <cmath>

namespace quill {

namespace {

bool isTrimmedSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

QString trimmed(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isTrimmedSpace(text[from]))
        ++from;
    while (to > from && isTrimmedSpace(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// The body's content: what stands between the body tag's ">" and "</BODY"; the whole text when
// it has no end tag.
QString bodyContent(const QString& text) {
    // Searched without regard to case in the text itself: an upper-cased copy can be longer ("ß").
    qsizetype start = 0;
    const qsizetype body = text.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive);
    if (body >= 0) {
        const qsizetype close = text.indexOf(u'>', body + 5);
        start = close >= 0 ? close + 1 : body + 5;
    }
    const qsizetype end = text.indexOf(QLatin1String("</BODY"), start, Qt::CaseInsensitive);
    return end >= 0 ? text.mid(start, end - start) : text;
}

// Removes tags from the first "<" to the first ">" while a ">" follows the first "<". One pass:
// a ">" standing before the first "<" ends the removal, and everything after it stays.
QString withoutTags(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'<', at);
        const qsizetype close = text.indexOf(u'>', at);
        if (open < 0 || close < 0 || close <= open)
            break;
        out += QStringView(text).mid(at, open - at);
        at = close + 1;
    }
    out += QStringView(text).mid(at);
    return out;
}

} // namespace

QString HtmlToPlainText(const QString& html) {
    QString text = bodyContent(html);
    text.replace(QLatin1String("<BR>"), QLatin1String("\n"));
    text = trimmed(withoutTags(text));
    // Text made into HTML here is escaped, so the way back decodes what the escaping wrote.
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString EditorHtmlToText(const QString& html) {
    QString text = html;
    text.remove(u'\r');
    text.remove(u'\n');
    // The lines the user sees: a break in any letter case, and the end of each paragraph (an empty
    // paragraph holds a break of its own, which is not a second line).
    static const QRegularExpression breakEndingBlock(
        QStringLiteral("<br\\s*/?>\\s*(</(p|div|li|h[1-6])\\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</(p|div|li|h[1-6])\\s*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(breakEndingBlock, QStringLiteral("\\1"));
    text.replace(lineBreak, QStringLiteral("<BR>"));
    text.replace(blockEnd, QStringLiteral("<BR>"));
    return HtmlToPlainText(text);
}

QString PlainTextToHtmlLines(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QLatin1String("<br>"));
    return html;
}

QString PlainTextToHtmlDocument(const QString& text) {
    return QLatin1String(kHtmlDocumentPrefix) + PlainTextToHtmlLines(text) +
           QLatin1String(kHtmlDocumentSuffix);
}

QString FormatPointSize(float points, QChar decimalSeparator) {
    if (points == std::floor(points))
        return QString::asprintf("%.0f", double(points));
    return QString::asprintf("%.1f", double(points)).replace(u'.', decimalSeparator);
}

float ParsePointSize(const QString& text, QChar decimalSeparator) {
    QString number = text;
    number.replace(decimalSeparator, u'.');
    number.remove(u' ');
    // The longest leading decimal number, read the same whatever the program's locale.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = leading.match(number);
    return match.hasMatch() ? match.captured().toFloat() : 0.0f;
}

} // namespace quill
