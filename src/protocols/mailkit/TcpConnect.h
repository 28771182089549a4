#pragma once

#include <QString>

namespace quill::mailkit {

// Opens a TCP connection to host:port (any of its addresses, IPv4 or IPv6), waiting at most
// `timeoutSeconds` for each address. The socket descriptor (blocking, close-on-exec), or -1 with
// the reason in *error.
int ConnectTcp(const QString& host, int port, int timeoutSeconds, QString* error);

} // namespace quill::mailkit
