/*
 * Prints a list file as one JSON object with its type name, version and records. runDump lets
 * visitListFileType choose the type from the path, and the dump template then loads and writes
 * that type's records.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/ListFileTypes.h"
#include "cli/RecordJson.h"

namespace quill::cli {

namespace {

template <class Record> int dump(const ListFileType<Record>& type, const QString& path) {
    std::vector<Record> records;
    const ListFileResult result = type.load(path, records);
    // Only a file that could not be opened ends without JSON; other outcomes go on, so records
    // read before the damage are still printed.
    if (result.outcome == ListFileResult::Outcome::NotOpened) {
        printError(QStringLiteral("%1: %2").arg(
            path, QFileInfo::exists(path) ? result.error : QStringLiteral("no such file")));
        return kExitFailure;
    }

    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(type.name);
    out.key(u"version");
    if (result.version)
        out.value(int64_t{*result.version});
    else
        out.null();
    out.key(u"records");
    out.beginArray();
    for (const Record& record : records)
        writeRecord(out, record);
    out.endArray();
    // The error key appears only after an incomplete load, and the exit code below follows the
    // same test.
    if (!result.loaded()) {
        out.key(u"error");
        out.value(result.error);
    }
    out.endObject();

    return printDocument(out.bytes(), result.loaded() ? kExitOk : kExitIncomplete);
}

} // namespace

int runDump(const QString& path) {
    const std::optional<int> exitCode =
        visitListFileType(path, [&](const auto& type) { return dump(type, path); });
    if (!exitCode) {
        printError(unknownListFileMessage(path));
        return kExitFailure;
    }
    return *exitCode;
}

} // namespace quill::cli
