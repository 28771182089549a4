#pragma once

#include <QString>
#include <QStringList>

namespace quill::mailkit {

// "http://host" / "https://host" for every http and https URL in an HTML text (in attributes and
// in plain text alike), each once, in order of first appearance. Scheme and host are taken as
// written (so they can be found in the page again), the host up to the first / ? # : " ' < > or
// white space.
QStringList linkedHosts(const QString& html);

} // namespace quill::mailkit
