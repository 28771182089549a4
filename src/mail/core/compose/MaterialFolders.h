#pragma once

#include <QString>
#include <QStringList>

namespace quill {

// Templates and emoticons ship with the program and may be added by the user. A material folder
// ("Templates", "Emoticons") is looked up in the user's data folder first, which wins, and then
// beside the program (or in the program's installed data folder).
inline constexpr char kTemplatesFolder[] = "Templates";
inline constexpr char kEmoticonsFolder[] = "Emoticons";

// The program's own folder of that name: beside the program file, or ../share/quillmere/NAME
// when installed; the first of the two that exists (the first when neither does).
QString ProgramMaterialFolder(const QString& name);
// The user's folder of that name in the data root.
QString UserMaterialFolder(const QString& name);
// Both, the user's first.
QStringList MaterialFolders(const QString& name);

} // namespace quill
