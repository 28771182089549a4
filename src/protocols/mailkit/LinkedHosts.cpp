#include "mailkit/LinkedHosts.h"

#include <QRegularExpression>
#include <QSet>

namespace quill::mailkit {

QStringList linkedHosts(const QString& html) {
    static const QRegularExpression url(QStringLiteral(R"(\b(https?)://([^/?#:"'<>\s]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Scheme and host as the page writes them, so that the page text can be matched against them.
    QStringList hosts;
    QSet<QString> seen;
    for (const QRegularExpressionMatch& match : url.globalMatch(html)) {
        const QString host = match.captured(1) + QStringLiteral("://") + match.captured(2);
        if (!seen.contains(host)) {
            seen.insert(host);
            hosts.append(host);
        }
    }
    return hosts;
}

} // namespace quill::mailkit
