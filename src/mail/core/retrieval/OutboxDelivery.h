#pragma once

#include "retrieval/ReceivePass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// A message that stayed in its Outbox, and why.
struct FailedDelivery {
    QString account;
    QString file;
    QString error;
};

struct DeliveryOutcome {
    bool refused = false; // another delivery was running on the same data (this program or another)
    int sent = 0;
    std::vector<FailedDelivery> failed;
    // What the user is told, one text per account with a failure (and per message that was sent
    // but could not be filed).
    QStringList reports;
    // The folders whose index changed (Outboxes and Sent Items), for the list on screen.
    QStringList changedFolders;
    // A folder was made (an IMAP account's sent mailbox), for the folder tree.
    bool foldersAdded = false;
};

// Sends the messages of every account's Outbox over SMTP, in index order, each to its To, Cc and
// Bcc recipients with the Bcc header removed. Each message is filed right after its own send
// succeeded: into the account's "Sent Items" (made when missing), or for an IMAP account appended
// to the server's sent mailbox (ImapFileSentMessage) and kept in the Outbox with ".sent" after its name;
// either way its Outbox row goes. A message that failed stays waiting. The SMTP password is asked for (and
// kept in the context's account for the rest of the cycle) when the account logs in and has none; an account
// without one waits (its messages count as failed, but the window reports nothing). One delivery runs at a
// time on a data root.
DeliveryOutcome DeliverAllOutboxes(ReceiveContext& context);

// The message without its Bcc header field (any letter case, with its continuation lines).
QByteArray WithoutBccHeader(const QByteArray& message);

} // namespace quill
