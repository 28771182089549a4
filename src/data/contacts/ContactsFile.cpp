/*
 * Loads and saves the address book as a versioned list by handing each call to the shared
 * stored-list routines, with the table here giving the layout of a contact record.
 */
#include "contacts/ContactsFile.h"

namespace quill {

namespace {
// The file's field order: E-Mail before Name, then the private and business numbers interleaved.
constexpr int kFileOrder[CONTACT_INFO::FieldCount] = {1,  0, 2,  3,  4,  5,  6,  11, 7,  12, 8,
                                                      13, 9, 14, 10, 15, 16, 17, 18, 19, 20, 21};
} // namespace

template <> std::span<const RecordField<CONTACT_INFO>> storedFields() {
    using C = CONTACT_INFO;
    // Entry order is file order: the texts come first, rearranged by kFileOrder (the eighth one is
    // fields[11]), then status.
    static const RecordField<C> fields[] = {
        {"fields", TextArray<C>{[](C& c) { return std::span<QString>(c.fields); }, kFileOrder}},
        {"status", &C::status},
    };
    return fields;
}

ListFileResult loadContacts(const QString& path, std::vector<CONTACT_INFO>& contacts) {
    return loadStoredList(path, kContactsFileVersion, contacts);
}

bool saveContacts(const QString& path, const std::vector<CONTACT_INFO>& contacts) {
    return saveStoredList(path, kContactsFileVersion, contacts);
}

} // namespace quill
