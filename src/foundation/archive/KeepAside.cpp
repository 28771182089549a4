/*
 * An unreadable list file is renamed to a free name built from its path and a timestamp, and the
 * outcome tells the caller whether saving must be refused.
 */
#include "archive/KeepAside.h"

#include <QFile>
#include <QFileInfo>

namespace quill {

QString KeepAside(const QString& path, const QDateTime& now) {
    const QString stem =
        path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // exists() follows links and is false for a dangling one, so links are checked separately to
    // count their names as taken.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = stem + QStringLiteral("-%1").arg(n);
    return QFile::rename(path, target) ? target : QString();
}

SetAsideOutcome SetAsideUnreadable(const QString& path, const ListFileResult& result) {
    SetAsideOutcome outcome;
    // NotOpened also covers a missing file, which leaves nothing to move.
    const bool unreadable = result.outcome == ListFileResult::Outcome::WrongVersion ||
                            result.outcome == ListFileResult::Outcome::Damaged ||
                            (result.outcome == ListFileResult::Outcome::NotOpened &&
                             (QFileInfo::exists(path) || QFileInfo(path).isSymLink()));
    if (unreadable) {
        outcome.keptAsidePath = KeepAside(path);
        outcome.saveRefused = outcome.keptAsidePath.isEmpty();
    }
    return outcome;
}

} // namespace quill
