#pragma once

#include <QString>

namespace quill {

// "Save attachment as": copies the shown attachment's file to the place the user chose, with the
// rights the user's own umask gives. The copy is written beside the target and takes its place only
// once complete, so a failed save leaves a file already there whole. False when anything failed.
bool ExportAttachment(const QString& savedFile, const QString& target);

} // namespace quill
