#pragma once

#include "mailkit/CurlSession.h"

namespace quill::test {

// Where a mailkit client reaches a test server as `user`: localhost on that port, short time-outs.
inline mailkit::ServerEndpoint testEndpoint(int port, bool implicitTls, const QString& user,
                                            const QString& caFile,
                                            const QString& password = QStringLiteral("secret")) {
    mailkit::ServerEndpoint e;
    e.host = QStringLiteral("localhost");
    e.port = port;
    e.implicitTls = implicitTls;
    e.user = user;
    e.password = password;
    e.extraCaFile = caFile;
    e.connectTimeoutSeconds = 10;
    e.stallTimeoutSeconds = 10;
    return e;
}

} // namespace quill::test
