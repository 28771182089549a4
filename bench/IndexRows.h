#pragma once

#include "store/MailInfo.h"

#include <QFile>
#include <QString>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace quill::bench {

// The rows of a big folder's index, shaped like real ones: full paths, display names with
// addresses, varied subjects, dates spread over two months, a quarter unread.
inline std::vector<MAIL_INFO> MakeIndexRows(const QString& folder, int count) {
    std::vector<MAIL_INFO> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        MAIL_INFO& row = rows[static_cast<size_t>(i)];
        row.filePath = folder + QStringLiteral("/e_20260305_143002_%1.eml").arg(i, 9, 16, QChar(u'0'));
        row.from = QStringLiteral("\"Sender %1\" <sender%1@example.com>").arg(i % 977);
        row.to = QStringLiteral("\"Some Receiver\" <receiver%1@example.com>").arg(i % 13);
        row.subject = QStringLiteral("Re: Quarterly report, part %1 of the planning round").arg(i);
        row.date = 1700000000 + static_cast<int64_t>((i * 7919) % 100000) * 60;
        row.hasAttachments = i % 7 == 0;
        row.read = i % 4 != 0;
    }
    return rows;
}

// Creates an empty file for every row, so that opening the folder finds each row's message.
inline void TouchRowFiles(const std::vector<MAIL_INFO>& rows) {
    for (const MAIL_INFO& row : rows)
        QFile(row.filePath).open(QIODevice::WriteOnly);
}

// Gives the folder's directory a modification time an hour back, as a folder has that was last
// changed before the user turned to it (a change within the last second makes opening it look at
// its files again).
inline void SettleFolder(const QString& folder) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
}

} // namespace quill::bench
