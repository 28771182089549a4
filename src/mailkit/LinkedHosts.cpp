/*
 * Scans the HTML text with one regular expression, without parsing markup, and gathers the
 * distinct scheme-and-host strings.
 */
#include "mailkit/LinkedHosts.h"

#include <QRegularExpression>

namespace quill::mailkit {

QStringList linkedHosts(const QString& html) {
    static const QRegularExpression url(QStringLiteral(R"(\b(https?)://([^/?#:"'<>\s]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList hosts;
    for (const QRegularExpressionMatch& match : url.globalMatch(html)) {
        const QString host = match.captured(1).toLower() + QStringLiteral("://") + match.captured(2);
        // The comparison is case-sensitive, so hosts that differ only in letter case stay separate
        // entries.
        if (!hosts.contains(host))
            hosts.append(host);
    }
    return hosts;
}

} // namespace quill::mailkit
