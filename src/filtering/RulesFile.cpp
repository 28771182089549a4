/*
 * Stores the filtering rules as a version, a count and then the records one after another. The
 * records carry no field names, so loadRules and saveRules must handle the same fields in the same
 * order and with the same types.
 */
#include "filtering/RulesFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

ListFileResult loadRules(const QString& path, std::vector<RULE_INFO>& rules) {
    // The 16-bit operator, four strings of at least 4 bytes, the 64-bit time and three 32-bit
    // numbers: 2 + 16 + 8 + 12 = 38 bytes.
    constexpr qint64 kMinRecordBytes = 2 + 4 * 4 + 8 + 4 + 4 + 4;
    return loadVersionedList(path, kRulesFileVersion, kMinRecordBytes, rules, [](ArchiveReader& in) {
        RULE_INFO r;
        r.matchOperator = in.readInt16();
        r.ruleAccount = in.readString();
        r.matchText = in.readString();
        r.reservedTime = in.readTime64();
        r.reservedValue = in.readInt32();
        r.destinationPath = in.readString();
        r.destinationFolder = in.readString();
        r.matchField = in.readInt32();
        r.active = in.readInt32();
        return r;
    });
}

bool saveRules(const QString& path, const std::vector<RULE_INFO>& rules) {
    ArchiveWriter out;
    if (!out.open(path))
        return false;
    out.writeInt32(kRulesFileVersion);
    out.writeInt32(static_cast<int32_t>(rules.size()));
    for (const RULE_INFO& r : rules) {
        out.writeInt16(r.matchOperator);
        out.writeString(r.ruleAccount);
        out.writeString(r.matchText);
        out.writeTime64(r.reservedTime);
        out.writeInt32(r.reservedValue);
        out.writeString(r.destinationPath);
        out.writeString(r.destinationFolder);
        out.writeInt32(r.matchField);
        out.writeInt32(r.active);
    }
    // The single writes are not checked one by one; the result of close() is what the caller gets.
    return out.close();
}

} // namespace quill
