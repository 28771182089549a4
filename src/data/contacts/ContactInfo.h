/*
 * Holds one address-book entry as an array of texts picked by the Field numbers, with the status
 * kept apart from them.
 */
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace quill {

// One address-book entry: 22 texts and the sender trust status.
struct CONTACT_INFO {
    // These values index the array directly, so FieldCount must stay one past the last: 21 + 1 =
    // 22.
    enum Field {
        Name = 0,
        EMail = 1,
        Group = 2,
        Street = 3,
        Zip = 4,
        City = 5,
        Phone = 6, // private numbers 6..10
        Phone2 = 7,
        Mobile = 8,
        Fax = 9,
        PrivateNumber5 = 10,
        BusinessPhone = 11, // business numbers 11..15
        BusinessPhone2 = 12,
        BusinessMobile = 13,
        BusinessFax = 14,
        BusinessNumber5 = 15,
        ReservedText = 16,
        BusinessEMail = 17,
        BusinessStreet = 18,
        BusinessZip = 19,
        BusinessCity = 20,
        Notation = 21,
        FieldCount = 22,
    };
    enum Status { Neutral = 0, Blocked = 1, Trusted = 2 };

    std::array<QString, FieldCount> fields;
    // Outside the array, so no Field value reaches it.
    int32_t status = Neutral;

    bool operator==(const CONTACT_INFO&) const = default;
};

} // namespace quill
