#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "contacts/ContactInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kContactsFileVersion = 260;

template <> std::span<const RecordField<CONTACT_INFO>> storedFields();

// contacts.dat. Contacts read before a damage stay in the list.
ListFileResult loadContacts(const QString& path, std::vector<CONTACT_INFO>& contacts);
bool saveContacts(const QString& path, const std::vector<CONTACT_INFO>& contacts);

} // namespace quill
