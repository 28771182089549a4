/*
 * Builds the path of the per-user data folder and joins paths; the slash ending the folder's name
 * gives DataRoot() its trailing separator.
 */
#include "app/DataRoot.h"

#include <QStandardPaths>

namespace quill {

QString DataRoot() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                    QStringLiteral("Quillmere/"));
}

QString JoinPath(const QString& folder, const QString& name) {
    // An empty folder yields the bare name, since a slash in front would turn a relative path into
    // one from the root.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace quill
