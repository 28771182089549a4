#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// One picture the compose window offers for insertion.
struct EMOTICON_INFO {
    QString emoticonPath;
    QString emoticonGroup; // the name of its folder, each "&" doubled for display

    bool operator==(const EMOTICON_INFO&) const = default;
};

// Every file of the emoticon folders and their subfolders, sorted by group: files directly in a
// folder form the group "Emoticons", a subfolder's files the group of its name. A file in an
// earlier folder hides the one of the same group and name in a later folder.
std::vector<EMOTICON_INFO> LoadEmoticons(const QStringList& folders);

} // namespace quill
