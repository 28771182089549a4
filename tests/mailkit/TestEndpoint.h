#pragma once

#include "mailkit/CurlSession.h"

namespace quill::test {

// Where a mailkit client reaches a test server as `user`: localhost on that port. The time-outs
// leave room for Dovecot's authentication penalty (up to 15 s after the tests' wrong passwords,
// all from 127.0.0.1) and a loaded machine.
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
    e.connectTimeoutSeconds = 30;
    e.stallTimeoutSeconds = 30;
    return e;
}

} // namespace quill::test
