#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace quill {

inline constexpr char kStoredUidlsFileName[] = "pop3-uidls.txt";

// The unique ids (UIDL) of the POP3 messages of one account that are safely in the store, kept in
// the account's directory. A server forgets messages marked for deletion when a session dies
// before QUIT, and keeps them all with "leave copy on server": this list keeps every later pass
// from storing them again.
//
// The file is text: the line "Quillmere POP3 UIDLs 1", then one line per message: its id, or,
// for a message being stored, its id, a space and the path of the file it is stored as. That line
// is flushed to the disk before the file enters its folder, so whichever moment a crash chooses,
// the next pass knows whether the message is in the store (its file exists) or not. A line that a
// crash cut short has no line feed and is ignored. At the end of a pass the file is rewritten
// whole (through a temporary file) with the bare ids the server still lists.
class StoredUidls {
public:
    explicit StoredUidls(QString accountDirectory);

    // Reads the file; a missing file is an empty list. False when it exists but cannot be read
    // (or is not such a list): the pass must then not go on, or it would store everything again.
    bool load();
    bool contains(const QByteArray& uidl) const { return uidls_.contains(uidl); }
    // Records that the message with this id is about to be stored as filePath, and flushes that
    // to the disk; false when that failed (the message must then not be stored).
    bool add(const QByteArray& uidl, const QString& filePath);
    // Takes back an id whose message could not be stored after all.
    void forget(const QByteArray& uidl) { uidls_.remove(uidl); }
    // Keeps only the ids in `onServer` and writes the file whole; false when the write failed.
    bool keepOnly(const QSet<QByteArray>& onServer);

    QString path() const { return path_; }

private:
    QString path_;
    QSet<QByteArray> uidls_;
};

} // namespace quill
