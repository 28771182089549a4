/*
 * Reads and writes the list of signatures as a versioned binary file. saveSignatures writes the
 * version, the count and then the records; loadSignatures passes loadVersionedList a function that
 * reads one record. The records carry no field names, so both functions must keep the same field
 * order and types.
 */
#include "compose/SignaturesFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

ListFileResult loadSignatures(const QString& path, std::vector<SIGNATURE_INO>& signatures) {
    // Three strings at 4 bytes or more plus the 4 bytes of useFile make 16; a field added to the
    // record changes this sum too.
    constexpr qint64 kMinRecordBytes = 3 * 4 + 4;
    return loadVersionedList(path, kSignaturesFileVersion, kMinRecordBytes, signatures,
                             [](ArchiveReader& in) {
                                 SIGNATURE_INO s;
                                 s.signatureName = in.readString();
                                 s.signatureText = in.readString(); // the text comes before the file path
                                 s.signatureFile = in.readString();
                                 s.useFile = in.readInt32();
                                 return s;
                             });
}

bool saveSignatures(const QString& path, const std::vector<SIGNATURE_INO>& signatures) {
    ArchiveWriter out;
    if (!out.open(path))
        return false;
    out.writeInt32(kSignaturesFileVersion);
    out.writeInt32(static_cast<int32_t>(signatures.size()));
    for (const SIGNATURE_INO& s : signatures) {
        out.writeString(s.signatureName);
        out.writeString(s.signatureText);
        out.writeString(s.signatureFile);
        out.writeInt32(s.useFile);
    }
    // The single writes are not checked one by one, so the result of close is what the caller
    // learns about them.
    return out.close();
}

} // namespace quill
