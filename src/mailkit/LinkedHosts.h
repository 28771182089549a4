#pragma once

#include <QString>
#include <QStringList>

namespace quill::mailkit {

// "http://host" / "https://host" for every http and https URL in an HTML text (in attributes and
// in plain text alike), each once, in order of first appearance. The scheme is lower-cased; the
// host is taken as written, up to the first / ? # : " ' < > or white space.
QStringList linkedHosts(const QString& html);

} // namespace quill::mailkit
