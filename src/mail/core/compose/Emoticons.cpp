/*
 * Collects emoticon files by walking each folder recursively, then sorts them by group. One `seen`
 * set is shared by all the walks, so the order of the folders passed in decides which duplicate is
 * kept.
 */
#include "compose/Emoticons.h"

#include <QDir>
#include <QSet>
#include <algorithm>

namespace quill {

namespace {

void scan(const QString& directory, const QString& group, std::vector<EMOTICON_INFO>& list,
          QSet<QString>& seen) {
    const QFileInfoList entries =
        QDir(directory).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // The group is the name of the innermost folder alone, so equally named subfolders at
            // different depths share one group.
            if (!entry.isSymLink()) // a link back up would never end
                scan(entry.filePath(), entry.fileName(), list, seen);
            continue;
        }
        const QString shownGroup = QString(group).replace(u'&', QLatin1String("&&"));
        // The key is group and file name, not the path; the first file found under a key wins.
        if (!seen.contains(shownGroup + u'/' + entry.fileName())) {
            seen.insert(shownGroup + u'/' + entry.fileName());
            list.push_back({entry.filePath(), shownGroup});
        }
    }
}

} // namespace

std::vector<EMOTICON_INFO> LoadEmoticons(const QStringList& folders) {
    std::vector<EMOTICON_INFO> list;
    QSet<QString> seen;
    for (const QString& folder : folders)
        scan(folder, QStringLiteral("Emoticons"), list, seen);
    // Stable, so files within a group keep the order in which the scan found them.
    std::stable_sort(list.begin(), list.end(), [](const EMOTICON_INFO& a, const EMOTICON_INFO& b) {
        return a.emoticonGroup < b.emoticonGroup;
    });
    return list;
}

} // namespace quill
