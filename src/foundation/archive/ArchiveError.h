#pragma once

#include <QtGlobal>
#include <stdexcept>
#include <string>

namespace quill {

// Raised by ArchiveReader for a read past the end of the file (or a length that claims more than
// is left) and by either side when used the wrong way round. Every list-file loader catches it.
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(const std::string& what, qint64 offset) : std::runtime_error(what), offset_(offset) {}
    // Byte position in the file where the failing read started.
    qint64 offset() const { return offset_; }

private:
    qint64 offset_;
};

} // namespace quill
