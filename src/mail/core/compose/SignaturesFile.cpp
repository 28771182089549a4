/*
 * Reads and writes the signature list through the shared record-list functions. The field table
 * names the members that are stored, and both directions pass the same version number so that they
 * agree.
 */
#include "compose/SignaturesFile.h"

namespace quill {

template <> std::span<const RecordField<SIGNATURE_INO>> storedFields() {
    using S = SIGNATURE_INO;
    // Static because the returned span only points at the table.
    static const RecordField<S> fields[] = {
        {"signatureName", &S::signatureName},
        {"signatureText", &S::signatureText}, // the text comes before the file path
        {"signatureFile", &S::signatureFile},
        {"useFile", &S::useFile},
    };
    return fields;
}

ListFileResult loadSignatures(const QString& path, std::vector<SIGNATURE_INO>& signatures) {
    return loadStoredList(path, kSignaturesFileVersion, signatures);
}

bool saveSignatures(const QString& path, const std::vector<SIGNATURE_INO>& signatures) {
    return saveStoredList(path, kSignaturesFileVersion, signatures);
}

} // namespace quill
