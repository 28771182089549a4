#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace quill::mailkit {

// The value of the first field called `name` (compared without regard to ASCII case) in a raw
// header block: unfolded (a line break followed by white space becomes that white space), without
// the white space around it and without NUL bytes; nothing when the block has no such field.
std::optional<QByteArray> headerFieldValue(QByteArrayView block, QByteArrayView name);

} // namespace quill::mailkit
