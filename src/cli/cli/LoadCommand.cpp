/*
 * Replaces a list file with the records of a JSON document read from the input. The file name
 * picks the record type, and load then runs parseDocument and readDocument for that type. Both
 * report a problem by throwing JsonInputError, which load turns into a message and a failure code.
 * The save comes last, so a document refused at any point never reaches it.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonInput.h"
#include "cli/ListFileTypes.h"
#include "cli/RecordJson.h"

#include <QJsonDocument>
#include <limits>
#include <type_traits>

namespace quill::cli {

namespace {

QJsonObject parseDocument(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(error.offset);
        // lastIndexOf gives -1 when there is no line break before the error, which makes lineStart
        // 0. With the last break at byte 9 and the error at byte 12, lineStart is 10 and the
        // column is 3. Columns count bytes, not characters.
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        throw JsonInputError{QStringLiteral("invalid JSON at line %1, column %2: %3")
                                 .arg(before.count('\n') + 1)
                                 .arg(error.offset - lineStart + 1)
                                 .arg(error.errorString())};
    }
    if (!document.isObject())
        throw JsonInputError{QStringLiteral("the JSON must be an object with file, version and records")};
    return document.object();
}

// Every record of the document, checked against the file type; throws JsonInputError.
template <class Record>
std::vector<Record> readDocument(const ListFileType<Record>& type, const QJsonObject& document) {
    const QString file =
        readString(requireMember(document, QStringLiteral("file"), {}), QStringLiteral("file"));
    if (file != type.name)
        throw JsonInputError{QStringLiteral("file: expected \"%1\", found \"%2\"").arg(type.name, file)};

    const QJsonValue version = requireMember(document, QStringLiteral("version"), {});
    // A type without a version still needs the member, given as null; leaving it out is refused by
    // requireMember.
    if (!type.version) {
        if (!version.isNull())
            throw JsonInputError{
                QStringLiteral("version: expected null (%1.dat has no version)").arg(type.name)};
    } else if (const int64_t n =
                   readInteger(version, QStringLiteral("version"), std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
               n != *type.version) {
        throw JsonInputError{QStringLiteral("version: expected %1, found %2").arg(*type.version).arg(n)};
    }

    const QJsonArray array =
        readArray(requireMember(document, QStringLiteral("records"), {}), QStringLiteral("records"));
    // The save function for this type accepts one record only; checking here gives a message that
    // tells the count instead of a general write failure.
    if (!type.version && array.size() != 1)
        throw JsonInputError{QStringLiteral("records: %1.dat holds exactly 1 record, found %2")
                                 .arg(type.name)
                                 .arg(array.size())};
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        // The index becomes part of the path, so an error inside the third record starts with
        // records[2].
        const QString where = elementPath(QStringLiteral("records"), i);
        records.push_back(readRecord<Record>(readObject(array[i], where), where));
    }
    return records;
}

template <class Record> int load(const ListFileType<Record>& type, const QString& path) {
    std::vector<Record> records;
    try {
        records = readDocument(type, parseDocument(readAllInput()));
        // Only accounts carry passwords, and the branch is dropped at compile time for the other
        // record types. The passwords must be resolved before the check and the save, as the
        // records from the JSON need not hold the real ones.
        if constexpr (std::is_same_v<Record, ACCOUNT_INFO>) {
            QStringList warnings;
            resolvePasswords(records, path, warnings);
            for (const QString& warning : warnings)
                printWarning(warning);
            if (!passwordsCanBeProtected(records)) {
                printError(QStringLiteral("%1: cannot protect the passwords: no usable key at %2")
                               .arg(path, PasswordProtection::defaultKeyPath()));
                return kExitFailure;
            }
        }
    } catch (const JsonInputError& e) {
        printError(e.message);
        return kExitFailure;
    }
    if (!type.save(path, records)) {
        printError(QStringLiteral("%1: cannot write the file").arg(path));
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

int runLoad(const QString& path) {
    // The generic lambda makes one load for each record type. An empty result means that the file
    // name is unknown, which is distinct from a load that ran and failed.
    const std::optional<int> exitCode =
        visitListFileType(path, [&](const auto& type) { return load(type, path); });
    if (!exitCode) {
        printError(unknownListFileMessage(path));
        return kExitFailure;
    }
    return *exitCode;
}

} // namespace quill::cli
