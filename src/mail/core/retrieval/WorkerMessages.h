#pragma once

#include "store/MailInfo.h"

#include <QObject>
#include <QString>

namespace quill {

// What the workers tell the main window. Workers emit these on their own threads; the main window
// receives them on its thread (queued, or blocking-queued where a worker must wait for it).
class WorkerMessages : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A message arrived in a folder and its row is in that folder's index: when the folder is the
    // one on screen, its list shows the row too.
    void appendMail(const QString& folderPath, const quill::MAIL_INFO& row);
    // A receive pass ended with this result text ("No new messages received." and so on).
    void receiveResult(const QString& resultText);
    // A receive pass or a delivery ended: reset the progress bar.
    void receiveDone();
    // A worker ended, or a start command was refused; with notify, show the last result text as a
    // tray balloon.
    void workerDone(bool notify);
    // A folder's index changed behind the list (an IMAP worker finished it, a message was stored or
    // sent): reload it when it is the current one.
    void folderChanged(const QString& folderPath);
    // A folder that is not on screen has a new unread count.
    void folderUnreadChanged(const QString& folderPath, int unreadCount);
    // The server being worked on, for the text line of the progress window.
    void serverChanged(const QString& host);
    // Percent done of the transfer under way.
    void progress(int percent);
    // Mailboxes of IMAP accounts got local folders, or theirs went with them: the folder tree is
    // built again.
    void imapFoldersChanged();
    // A failure the user must see: shown as an error balloon.
    void errorBalloon(const QString& text);
};

} // namespace quill
