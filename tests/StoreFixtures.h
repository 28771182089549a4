/*
 * Puts small messages on disk for store tests and makes index rows readable when a check fails. A
 * written file holds From, To, Subject and Date, then the caller's extra headers, and a one-line
 * body that repeats the subject.
 */
#pragma once

#include "TestDirs.h"
#include "store/MailInfo.h"

#include <QDir>
#include <QString>

namespace quill {
// Readable index rows in test failure messages.
inline void PrintTo(const MAIL_INFO& row, std::ostream* os) {
    *os << '{' << row.filePath.toStdString() << " read " << row.read << " flagged " << row.flagged << " uid "
        << row.imapUid << " \"" << row.subject.toStdString() << "\"}";
}
} // namespace quill

namespace quill::test {

// Writes a small message file; returns its path.
inline QString writeMessage(const QString& folder, const QString& name, const QString& from,
                            const QString& to, const QString& subject, const QString& extraHeaders = {}) {
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    // Extra headers land right before MIME-Version, so each must bring its own \r\n or it would
    // fuse with that header.
    writeBytes(path,
               QStringLiteral("From: %1\r\nTo: %2\r\nSubject: %3\r\nDate: Thu, 05 Mar 2026 14:30:02 +0100\r\n"
                              "%4MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
                              "Hello %3\r\n")
                   .arg(from, to, subject, extraHeaders)
                   .toUtf8());
    return path;
}

} // namespace quill::test
