/*
 * Reads and writes the contact list as a versioned binary file. Both directions walk kFileOrder,
 * which maps a position in the file to an index in the fields array, so loading and saving cannot
 * drift apart in their order. A status number closes each record.
 */
#include "contacts/ContactsFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

namespace {
// The file's field order: E-Mail before Name, then the private and business numbers interleaved.
constexpr int kFileOrder[CONTACT_INFO::FieldCount] = {1,  0, 2,  3,  4,  5,  6,  11, 7,  12, 8,
                                                      13, 9, 14, 10, 15, 16, 17, 18, 19, 20, 21};
} // namespace

ListFileResult loadContacts(const QString& path, std::vector<CONTACT_INFO>& contacts) {
    // 4 bytes for each string and 4 for the status: with 22 fields that is 92.
    constexpr qint64 kMinRecordBytes = CONTACT_INFO::FieldCount * 4 + 4;
    return loadVersionedList(path, kContactsFileVersion, kMinRecordBytes, contacts, [](ArchiveReader& in) {
        CONTACT_INFO c;
        // The first string read goes to fields[1] and the second to fields[0]; the eighth goes to
        // fields[11] and the ninth to fields[7].
        for (int field : kFileOrder)
            c.fields[field] = in.readString();
        c.status = in.readInt32();
        return c;
    });
}

bool saveContacts(const QString& path, const std::vector<CONTACT_INFO>& contacts) {
    ArchiveWriter out;
    if (!out.open(path))
        return false;
    out.writeInt32(kContactsFileVersion);
    out.writeInt32(static_cast<int32_t>(contacts.size()));
    for (const CONTACT_INFO& c : contacts) {
        for (int field : kFileOrder)
            out.writeString(c.fields[field]);
        out.writeInt32(c.status);
    }
    return out.close();
}

} // namespace quill
