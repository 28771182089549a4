/*
 * Takes group and other access away from new files through POSIX umask.
 */
#include "archive/FileRights.h"

#include <sys/stat.h>

namespace quill {

void KeepNewFilesPrivate() {
    ::umask(077);
}

} // namespace quill
