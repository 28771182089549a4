#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "compose/SignatureInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kSignaturesFileVersion = 256;

template <> std::span<const RecordField<SIGNATURE_INO>> storedFields();

// signatures.dat. Signatures read before a damage stay in the list.
ListFileResult loadSignatures(const QString& path, std::vector<SIGNATURE_INO>& signatures);
bool saveSignatures(const QString& path, const std::vector<SIGNATURE_INO>& signatures);

} // namespace quill
