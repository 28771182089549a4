#pragma once

#include <QString>

namespace quill {

// "Show body": the message file's body as the preview takes it (the HTML source when there is an
// HTML body, else the plain text); empty when the file cannot be read.
QString MessageBodyText(const QString& messageFile);

} // namespace quill
