/*
 * Holds one rule as plain values: the account it is for, the comparison to make and the
 * destination.
 */
#pragma once

#include <QString>
#include <cstdint>

namespace quill {

// One filter rule for incoming POP3 mail.
struct RULE_INFO {
    enum Operator : int16_t { Contains = 0, ContainsNot = 1, IsEqual = 2 };
    enum Field : int32_t { From = 0, To = 1, Cc = 2, ToOrCc = 3, Subject = 4, Message = 5 };

    int32_t active = 1;
    // A plain integer can hold a number outside Operator; the matcher then finds no match.
    int16_t matchOperator = Contains;
    QString ruleAccount;
    int32_t matchField = From;
    QString matchText;
    int64_t reservedTime = 0;
    int32_t reservedValue = -1;
    QString destinationPath;
    QString destinationFolder;

    bool operator==(const RULE_INFO&) const = default;
};

} // namespace quill
