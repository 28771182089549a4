#pragma once

#include "TestServers.h"

#include <QByteArray>
#include <QString>

namespace quill::bench {

// Message number `i` of a mailbox of mixed size, as a real one: mostly small, every fifth with a
// 30 KB part, every twentieth with an attachment of 150 KB.
inline QByteArray MixedMessage(int i) {
    const int size = i % 20 == 0 ? 150000 : i % 5 == 0 ? 30000 : 3000;
    QByteArray body(size, 'x');
    for (int at = 76; at < body.size(); at += 78)
        body.replace(at, 2, "\r\n");
    return test::testMessage(QStringLiteral("Message %1").arg(i), body + "\r\n");
}

} // namespace quill::bench
