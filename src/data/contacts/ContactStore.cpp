/*
 * Keeps the address book in memory, answers whether a sender is trusted or blocked, and writes the
 * list back to the file it came from. Callers load first: until then path_ is empty and saving
 * fails. Methods that change the list do so under contactsLock_ and emit any signal only after
 * releasing it, because the mutex is not recursive and a directly connected slot that calls back
 * into the store would deadlock. Apart from SetSendersStatusAndSave, changes stay in memory until
 * save is called.
 */
#include "contacts/ContactStore.h"

#include "contacts/ContactsFile.h"

#include <QMutexLocker>

namespace quill {

namespace {

bool sameAddress(const CONTACT_INFO& contact, const QString& lowerAddress) {
    return contact.fields[CONTACT_INFO::EMail].toLower() == lowerAddress;
}

} // namespace

ContactStore::ContactStore(QObject* parent) : QObject(parent) {}

ContactsLoadResult ContactStore::load(const QString& path) {
    std::vector<CONTACT_INFO> read;
    ContactsLoadResult result;
    // Disk work goes into a local list without the lock, so other threads can go on using the old
    // one until the swap.
    result.file = loadContacts(path, read);
    result.setAside = SetAsideUnreadable(path, result.file);
    QMutexLocker lock(&contactsLock_);
    contacts_ = std::move(read);
    path_ = path;
    saveRefused_ = result.setAside.saveRefused;
    return result;
}

bool ContactStore::save() const {
    QMutexLocker lock(&contactsLock_);
    if (path_.isEmpty() || saveRefused_)
        return false;
    return saveContacts(path_, contacts_);
}

bool ContactStore::AddSenderContact(CONTACT_INFO contact) {
    const QString address = contact.fields[CONTACT_INFO::EMail].toLower();
    if (address.isEmpty())
        return false;
    {
        QMutexLocker lock(&contactsLock_);
        // Search and append share one lock; otherwise two threads could both miss the address and
        // add it twice.
        for (const CONTACT_INFO& stored : contacts_)
            if (sameAddress(stored, address))
                return false;
        contact.status = CONTACT_INFO::Neutral;
        contacts_.push_back(std::move(contact));
    }
    emit contactAdded();
    return true;
}

bool ContactStore::IsTrustedSender(const QString& address) const {
    const QString lower = address.toLower();
    if (lower.isEmpty())
        return false;
    QMutexLocker lock(&contactsLock_);
    for (const CONTACT_INFO& contact : contacts_)
        if (sameAddress(contact, lower) && contact.status == CONTACT_INFO::Trusted)
            return true;
    return false;
}

bool ContactStore::IsBlockedSender(const QString& address) const {
    const QString lower = address.toLower();
    if (lower.isEmpty())
        return false;
    QMutexLocker lock(&contactsLock_);
    // With contacts for one address that are neutral, trusted and blocked in that order, the
    // trusted one decides and the result is false.
    for (const CONTACT_INFO& contact : contacts_)
        if (sameAddress(contact, lower) && contact.status != CONTACT_INFO::Neutral)
            return contact.status == CONTACT_INFO::Blocked;
    return false;
}

int ContactStore::SetSenderStatus(const QString& address, CONTACT_INFO::Status status) {
    const QString lower = address.toLower();
    if (lower.isEmpty())
        return 0;
    int changed = 0;
    {
        QMutexLocker lock(&contactsLock_);
        changed = setStatusLocked(lower, status);
    }
    if (changed > 0)
        emit statusChanged();
    return changed;
}

bool ContactStore::SetContactField(size_t index, CONTACT_INFO::Field field, const QString& text) {
    if (field < 0 || field >= CONTACT_INFO::FieldCount)
        return false;
    QMutexLocker lock(&contactsLock_);
    if (index >= contacts_.size())
        return false;
    contacts_[index].fields[size_t(field)] = text;
    return true;
}

// The caller must hold contactsLock_. The count includes contacts that already had the status, so
// zero means that the address is unknown.
int ContactStore::setStatusLocked(const QString& lowerAddress, CONTACT_INFO::Status status) {
    int changed = 0;
    for (CONTACT_INFO& contact : contacts_)
        if (sameAddress(contact, lowerAddress)) {
            contact.status = status;
            ++changed;
        }
    return changed;
}

int ContactStore::SetOrAddSenderStatus(CONTACT_INFO sender, CONTACT_INFO::Status status) {
    const QString lower = sender.fields[CONTACT_INFO::EMail].toLower();
    if (lower.isEmpty())
        return 0;
    int changed = 0;
    {
        QMutexLocker lock(&contactsLock_);
        changed = setStatusLocked(lower, status);
        if (changed == 0) {
            sender.status = status;
            contacts_.push_back(std::move(sender));
        }
    }
    // The count is still 0 after an append, which is how the two signals are told apart.
    if (changed > 0) {
        emit statusChanged();
        return changed;
    }
    emit contactAdded();
    return 1;
}

int ContactStore::SetSendersStatusAndSave(const std::vector<CONTACT_INFO>& senders,
                                          CONTACT_INFO::Status status) {
    int changed = 0;
    bool added = false;
    {
        QMutexLocker lock(&contactsLock_);
        // A full copy, taken before the first change, so a failed write can undo both new statuses
        // and added contacts.
        std::vector<CONTACT_INFO> before = contacts_;
        for (const CONTACT_INFO& sender : senders) {
            const QString lower = sender.fields[CONTACT_INFO::EMail].toLower();
            if (lower.isEmpty())
                continue;
            // An address listed twice finds the contact added on its first turn, so it is not
            // added again.
            const int found = setStatusLocked(lower, status);
            changed += found;
            if (found == 0 && status != CONTACT_INFO::Neutral) {
                contacts_.push_back(sender);
                contacts_.back().status = status;
                ++changed;
                added = true;
            }
        }
        if (changed == 0)
            return 0;
        // Still under the lock, so no other thread sees the new statuses before they are saved or
        // undone.
        if (path_.isEmpty() || saveRefused_ || !saveContacts(path_, contacts_)) {
            contacts_ = std::move(before);
            return -1;
        }
    }
    emit statusChanged();
    if (added)
        emit contactAdded();
    return changed;
}

std::vector<CONTACT_INFO> ContactStore::contacts() const {
    QMutexLocker lock(&contactsLock_);
    return contacts_;
}

size_t ContactStore::size() const {
    QMutexLocker lock(&contactsLock_);
    return contacts_.size();
}

} // namespace quill
