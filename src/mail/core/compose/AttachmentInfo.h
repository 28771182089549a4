#pragma once

#include <QString>

namespace quill {

// One file attached to a message being written.
struct ATTACHMENT_INFO {
    QString name; // the file name shown and sent
    QString path; // the full path of the file

    bool operator==(const ATTACHMENT_INFO&) const = default;
};

} // namespace quill
