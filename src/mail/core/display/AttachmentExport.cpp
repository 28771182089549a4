/*
 * Passes the copy to the shared file replacement, with the rights for exported files.
 */
#include "display/AttachmentExport.h"

#include "archive/FileReplacement.h"

namespace quill {

bool ExportAttachment(const QString& savedFile, const QString& target) {
    return ReplaceFileWithCopy(savedFile, target, ExportedFileRights());
}

} // namespace quill
