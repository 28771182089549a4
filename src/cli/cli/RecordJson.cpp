/*
 * Converts list file records to and from JSON objects, driven by the field table that storedFields
 * gives for each record type. For each field, std::visit finds the kind of member, memberOf
 * reaches it in the record, and the overloads of writeValue or readValue handle its C++ type. Both
 * directions use the same table, so names and order cannot drift apart. A new kind of member needs
 * an overload for writing and one for reading.
 */
#include "cli/RecordJson.h"

#include "accounts/AccountsFile.h"
#include "cli/JsonInput.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "store/FolderFiles.h"
#include "store/MailIndexFile.h"
#include "store/MailInfo.h"
#include "tasks/TasksFile.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <variant>

namespace quill::cli {

namespace {

// The JSON form of one member value, by its C++ type.
void writeValue(JsonWriter& out, const QString& text) {
    out.value(text);
}
void writeValue(JsonWriter& out, bool flag) {
    // Flags are written as 1 or 0, not as true or false, and the reader accepts only those two
    // numbers. This overload is chosen over the integer template, which would also match bool.
    out.value(int64_t{flag ? 1 : 0});
}
template <class Int>
requires std::is_integral_v<Int>
void writeValue(JsonWriter& out, Int number) {
    out.value(static_cast<int64_t>(number));
}
void writeValue(JsonWriter& out, const ReservedBytes& bytes) {
    out.value(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex()));
}
void writeValue(JsonWriter& out, std::span<const QString> texts) {
    out.beginArray();
    for (const QString& text : texts)
        out.value(text);
    out.endArray();
}

// The member value from JSON, by its C++ type; throws JsonInputError naming `where`.
void readValue(const QJsonValue& value, const QString& where, QString& text) {
    text = readString(value, where);
}
void readValue(const QJsonValue& value, const QString& where, bool& flag) {
    flag = readInteger(value, where, 0, 1) != 0;
}
template <class Int>
requires std::is_integral_v<Int>
void readValue(const QJsonValue& value, const QString& where, Int& number) {
    using Limits = std::numeric_limits<Int>;
    // The limits are those of the field's own type, so the cast cannot change the number: an
    // int32_t field refuses 2147483648 instead of wrapping to a negative value.
    number = static_cast<Int>(readInteger(value, where, Limits::min(), Limits::max()));
}
void readValue(const QJsonValue& value, const QString& where, ReservedBytes& bytes) {
    const QString text = readString(value, where);
    const bool hexDigits = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    // Checked before decoding because fromHex skips characters that are not hex digits and would
    // return fewer bytes. The 16 digits give exactly the 8 bytes copied below.
    if (text.size() != 16 || !hexDigits)
        throw JsonInputError{where + QStringLiteral(": expected 16 hex digits")};
    const QByteArray raw = QByteArray::fromHex(text.toLatin1());
    std::copy(raw.cbegin(), raw.cend(), bytes.begin());
}
void readValue(const QJsonValue& value, const QString& where, std::span<QString> texts) {
    const QJsonArray array = readArray(value, where);
    // The texts are a fixed set inside the record and cannot grow or shrink, so the array must
    // match their number exactly.
    if (array.size() != static_cast<qsizetype>(texts.size()))
        throw JsonInputError{where + QStringLiteral(": expected an array of %1 strings, found %2 values")
                                         .arg(texts.size())
                                         .arg(array.size())};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] =
            readString(array[static_cast<qsizetype>(i)], elementPath(where, static_cast<qsizetype>(i)));
}

// The member of a record a field names; a text array is the record's texts in their own order.
template <class Record, class T> T& memberOf(Record& record, T Record::*member) {
    return record.*member;
}
// The span refers to the record's own strings, so what readValue assigns through it lands in the
// record.
template <class Record> std::span<QString> memberOf(Record& record, const TextArray<Record>& member) {
    return member.texts(record);
}

} // namespace

template <class Record> void writeRecord(JsonWriter& out, const Record& record) {
    out.beginObject();
    // Read only; the text array accessor takes the record as it is.
    Record& fields = const_cast<Record&>(record);
    for (const RecordField<Record>& field : storedFields<Record>()) {
        out.key(QString::fromLatin1(field.name));
        std::visit([&](const auto& member) { writeValue(out, memberOf(fields, member)); }, field.member);
    }
    out.endObject();
}

template <class Record> Record readRecord(const QJsonObject& object, const QString& where) {
    // Only the names in the field table are looked up: a missing one throws, while additional
    // members of the object are ignored. A throw abandons the partly filled record.
    Record record;
    for (const RecordField<Record>& field : storedFields<Record>()) {
        const QString name = QString::fromLatin1(field.name);
        const QJsonValue value = requireMember(object, name, where);
        std::visit(
            [&](const auto& member) { readValue(value, memberPath(where, name), memberOf(record, member)); },
            field.member);
    }
    return record;
}

// The template bodies are in this source file, so other files can link only to the instances made
// here. A further record type needs its own line below.
#define QUILL_RECORD_JSON(Record)                                                                            \
    template void writeRecord<Record>(JsonWriter&, const Record&);                                           \
    template Record readRecord<Record>(const QJsonObject&, const QString&);

QUILL_RECORD_JSON(ACCOUNT_INFO)
QUILL_RECORD_JSON(MAIL_INFO)
QUILL_RECORD_JSON(FOLDER_METADATA)
QUILL_RECORD_JSON(FOLDER_SUMMARY)
QUILL_RECORD_JSON(CONTACT_INFO)
QUILL_RECORD_JSON(SIGNATURE_INO)
QUILL_RECORD_JSON(TASK_INFO)
QUILL_RECORD_JSON(RULE_INFO)

QByteArray indexDocument(const std::vector<MAIL_INFO>& rows) {
    // Written in the form that readDocument expects, with file, version and records. Without rows,
    // records comes out as [].
    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(QStringLiteral("maildb"));
    out.key(u"version");
    out.value(int64_t{kMailIndexVersion});
    out.key(u"records");
    out.beginArray();
    for (const MAIL_INFO& row : rows)
        writeRecord(out, row);
    out.endArray();
    out.endObject();
    return out.bytes();
}

} // namespace quill::cli
