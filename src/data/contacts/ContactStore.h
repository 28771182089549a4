#pragma once

#include "archive/KeepAside.h"
#include "archive/ListFileResult.h"
#include "contacts/ContactInfo.h"

#include <QMutex>
#include <QObject>
#include <vector>

namespace quill {

// What became of reading contacts.dat at start-up. A file that could not be read and could not be
// moved aside either is never written (saveRefused).
struct ContactsLoadResult {
    ListFileResult file;
    SetAsideOutcome setAside;
};

// The address book: one ordered list of contacts for the whole run, identified by their position.
// It is the only owner of the list; every operation takes its lock (the contacts lock), so worker
// threads may add senders while the window reads. Addresses are compared lower-cased, exactly.
class ContactStore : public QObject {
    Q_OBJECT
public:
    explicit ContactStore(QObject* parent = nullptr);

    // Replaces the list with what contacts.dat at `path` holds and remembers the path for save().
    // A file of another version, a damaged one or one that exists but cannot be opened is first
    // moved aside (KeepAside); the contacts read before a damage stay in the list.
    ContactsLoadResult load(const QString& path);
    // Writes the whole list to the loaded path through a temporary file. False when nothing was
    // written (no path, an unreadable file that could not be kept aside, or a failed write).
    bool save() const;

    // Appends the contact as neutral unless a contact with its e-mail address exists already or
    // the address is empty. True when it was appended.
    bool AddSenderContact(CONTACT_INFO contact);
    // Whether some contact with this address is trusted (the first ones may be neutral or
    // blocked). An empty address is never trusted.
    bool IsTrustedSender(const QString& address) const;
    // Whether mail from this address is junk: the first contact with the address that is blocked
    // or trusted decides (neutral ones are passed over); an address without one is not junk.
    bool IsBlockedSender(const QString& address) const;
    // Sets the status of every contact with this address; returns how many there were (the
    // caller saves).
    int SetSenderStatus(const QString& address, CONTACT_INFO::Status status);
    // The same, but a sender without a contact is appended as `sender` with that status; returns
    // how many contacts were changed or appended (0 only for an empty address).
    int SetOrAddSenderStatus(CONTACT_INFO sender, CONTACT_INFO::Status status);
    // Gives each sender's contacts the status (blocked and trusted add a missing sender, neutral
    // does not) and writes the address book, under one lock. When the write fails the list is left
    // as it was before and -1 is returned; otherwise how many contacts changed or were added
    // (nothing is written when none were).
    int SetSendersStatusAndSave(const std::vector<CONTACT_INFO>& senders, CONTACT_INFO::Status status);

    // Writes one text of the contact at that position; false (nothing changed) for a position
    // outside the address book or for the status.
    bool SetContactField(size_t index, CONTACT_INFO::Field field, const QString& text);

    std::vector<CONTACT_INFO> contacts() const;
    size_t size() const;

signals:
    // A sender was appended. Emitted on the thread that added it; windows connect queued.
    void contactAdded();
    // The trust status of contacts changed.
    void statusChanged();

private:
    int setStatusLocked(const QString& lowerAddress, CONTACT_INFO::Status status);

    mutable QMutex contactsLock_;
    std::vector<CONTACT_INFO> contacts_;
    QString path_;
    bool saveRefused_ = false;
};

} // namespace quill
