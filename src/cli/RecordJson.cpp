/*
 * Converts list file records to and from JSON objects by table. Each record type has a fieldsOf
 * table pairing JSON names with member pointers; writeRecord and readRecord walk it, and
 * std::visit picks the writeValue or readValue overload for the member's C++ type. The tables thus
 * fix the names and order of the output, and a member left out of its table is neither shown nor
 * read. indexDocument uses writeRecord to wrap mail rows in a complete document.
 */
#include "cli/RecordJson.h"

#include "accounts/AccountInfo.h"
#include "cli/JsonInput.h"
#include "compose/SignatureInfo.h"
#include "contacts/ContactInfo.h"
#include "filtering/RuleInfo.h"
#include "store/FolderFiles.h"
#include "store/MailIndexFile.h"
#include "store/MailInfo.h"
#include "tasks/TaskInfo.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <variant>

namespace quill::cli {

namespace {

using ReservedBytes = std::array<uint8_t, 8>; // shown as 16 hex digits in file order
using ContactTexts = std::array<QString, CONTACT_INFO::FieldCount>;

// One member of a record: its JSON name and the struct member it shows. The member's C++ type
// decides the JSON form and, for integers, the range accepted on input.
template <class R> struct Field {
    // Used for output and input alike, so renaming one makes JSON written earlier unreadable for
    // that record.
    const char* name;
    // A member of a type not listed here cannot go into a table; a new type needs an alternative
    // plus its own writeValue and readValue.
    std::variant<QString R::*, bool R::*, uint8_t R::*, int16_t R::*, int32_t R::*, uint32_t R::*,
                 int64_t R::*, ReservedBytes R::*, ContactTexts R::*>
        member;
};

// There is no general definition: a record type without its own specialisation below does not
// build. The specialisations are told apart by their return type.
template <class R> std::span<const Field<R>> fieldsOf();

// The password members go out as the text they hold, so a dump has to load its accounts with
// loadAccountsForDump, which puts marker texts there first. The raw bytes of unreadable passwords
// are not listed; resolvePasswords brings them over from the stored file.
template <> std::span<const Field<ACCOUNT_INFO>> fieldsOf() {
    using A = ACCOUNT_INFO;
    // Static, because the returned span only points at the array and is used after the call has
    // ended.
    static const Field<A> fields[] = {
        {"accountName", &A::accountName},
        {"emailAddress", &A::emailAddress},
        {"replyAddress", &A::replyAddress},
        {"pop3Server", &A::pop3Server},
        {"pop3Port", &A::pop3Port},
        {"imapServer", &A::imapServer},
        {"imapPort", &A::imapPort},
        {"imapSsl", &A::imapSsl},
        {"smtpServer", &A::smtpServer},
        {"smtpPort", &A::smtpPort},
        {"pop3User", &A::pop3User},
        {"pop3Password", &A::pop3Password},
        {"imapUser", &A::imapUser},
        {"imapPassword", &A::imapPassword},
        {"smtpUser", &A::smtpUser},
        {"smtpPassword", &A::smtpPassword},
        {"smtpSsl", &A::smtpSsl},
        {"pop3Ssl", &A::pop3Ssl},
        {"savePassword", &A::savePassword},
        {"smtpAuth", &A::smtpAuth},
        {"pop3AuthMethod", &A::pop3AuthMethod},
        {"signatureIndex", &A::signatureIndex},
        {"templateName", &A::templateName},
        {"accountType", &A::accountType},
        {"displayName", &A::displayName},
        {"leaveOnServer", &A::leaveOnServer},
    };
    return fields;
}

template <> std::span<const Field<MAIL_INFO>> fieldsOf() {
    using M = MAIL_INFO;
    static const Field<M> fields[] = {
        {"filePath", &M::filePath},
        {"from", &M::from},
        {"to", &M::to},
        {"subject", &M::subject},
        {"date", &M::date},
        {"priority", &M::priority},
        {"hasAttachments", &M::hasAttachments},
        {"flagged", &M::flagged},
        {"reserved", &M::reserved},
        {"read", &M::read},
        {"imapUid", &M::imapUid},
    };
    return fields;
}

template <> std::span<const Field<FOLDER_METADATA>> fieldsOf() {
    using F = FOLDER_METADATA;
    static const Field<F> fields[] = {
        {"title", &F::title},
        {"textColour", &F::textColour},
        {"unreadCount", &F::unreadCount},
        {"expanded", &F::expanded},
    };
    return fields;
}

template <> std::span<const Field<FOLDER_SUMMARY>> fieldsOf() {
    using F = FOLDER_SUMMARY;
    static const Field<F> fields[] = {
        {"account", &F::account},
        {"dirName", &F::dirName},
        {"title", &F::title},
        {"path", &F::path},
        {"level", &F::level},
        {"reserved", &F::reserved},
        {"unreadCount", &F::unreadCount},
        {"expanded", &F::expanded},
        {"textColour", &F::textColour},
    };
    return fields;
}

template <> std::span<const Field<CONTACT_INFO>> fieldsOf() {
    // One member holds all the texts of a contact and is shown as a single array, so a text is
    // known by its position and not by a name.
    static const Field<CONTACT_INFO> fields[] = {
        {"fields", &CONTACT_INFO::fields},
        {"status", &CONTACT_INFO::status},
    };
    return fields;
}

template <> std::span<const Field<SIGNATURE_INO>> fieldsOf() {
    using S = SIGNATURE_INO;
    static const Field<S> fields[] = {
        {"signatureName", &S::signatureName},
        {"signatureText", &S::signatureText},
        {"signatureFile", &S::signatureFile},
        {"useFile", &S::useFile},
    };
    return fields;
}

template <> std::span<const Field<TASK_INFO>> fieldsOf() {
    using T = TASK_INFO;
    static const Field<T> fields[] = {
        {"reservedNumber", &T::reservedNumber},
        {"start", &T::start},
        {"end", &T::end},
        {"category", &T::category},
        {"description", &T::description},
        {"reservedText", &T::reservedText},
        {"location", &T::location},
        {"subject", &T::subject},
        {"colour", &T::colour},
    };
    return fields;
}

template <> std::span<const Field<RULE_INFO>> fieldsOf() {
    using R = RULE_INFO;
    static const Field<R> fields[] = {
        {"matchOperator", &R::matchOperator},
        {"ruleAccount", &R::ruleAccount},
        {"matchText", &R::matchText},
        {"reservedTime", &R::reservedTime},
        {"reservedValue", &R::reservedValue},
        {"destinationPath", &R::destinationPath},
        {"destinationFolder", &R::destinationFolder},
        {"matchField", &R::matchField},
        {"active", &R::active},
    };
    return fields;
}

// The JSON form of one member value, by its C++ type.
void writeValue(JsonWriter& out, const QString& text) {
    out.value(text);
}
// Being no template, this overload wins for bool over the integral one below, which would accept
// it too.
void writeValue(JsonWriter& out, bool flag) {
    out.value(int64_t{flag ? 1 : 0});
}
template <class Int>
requires std::is_integral_v<Int>
void writeValue(JsonWriter& out, Int number) {
    out.value(static_cast<int64_t>(number));
}
// Two digits a byte, first byte first: a 1 followed by seven zero bytes becomes
// "0100000000000000".
void writeValue(JsonWriter& out, const ReservedBytes& bytes) {
    out.value(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex()));
}
void writeValue(JsonWriter& out, const ContactTexts& texts) {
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
    // The limits are those of the member's own type, such as 0 to 255 for uint8_t or -32768 to
    // 32767 for int16_t, so the cast cannot change an accepted number.
    number = static_cast<Int>(readInteger(value, where, Limits::min(), Limits::max()));
}
void readValue(const QJsonValue& value, const QString& where, ReservedBytes& bytes) {
    const QString text = readString(value, where);
    // Checked here because QByteArray::fromHex skips characters that are not hex digits instead of
    // failing.
    const bool hexDigits = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    if (text.size() != 16 || !hexDigits)
        throw JsonInputError{where + QStringLiteral(": expected 16 hex digits")};
    const QByteArray raw = QByteArray::fromHex(text.toLatin1());
    // Sixteen checked digits give exactly eight bytes, the size of the array; fewer would leave
    // part of it unchanged and more would run past its end.
    std::copy(raw.cbegin(), raw.cend(), bytes.begin());
}
void readValue(const QJsonValue& value, const QString& where, ContactTexts& texts) {
    const QJsonArray array = readArray(value, where);
    // Texts are matched by position, so the count must be exact: with one missing, the later ones
    // would move into the wrong places. The check also keeps the index below within the array.
    if (array.size() != static_cast<qsizetype>(texts.size()))
        throw JsonInputError{where + QStringLiteral(": expected an array of %1 strings, found %2 values")
                                         .arg(texts.size())
                                         .arg(array.size())};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] =
            readString(array[static_cast<qsizetype>(i)], elementPath(where, static_cast<qsizetype>(i)));
}

} // namespace

template <class Record> void writeRecord(JsonWriter& out, const Record& record) {
    out.beginObject();
    for (const Field<Record>& field : fieldsOf<Record>()) {
        out.key(QString::fromLatin1(field.name));
        // The lambda is compiled for every alternative of the variant, but only the overload for
        // the stored pointer's type runs.
        std::visit([&](auto member) { writeValue(out, record.*member); }, field.member);
    }
    out.endObject();
}

template <class Record> Record readRecord(const QJsonObject& object, const QString& where) {
    // Members outside the table keep what the struct itself gives them.
    Record record;
    for (const Field<Record>& field : fieldsOf<Record>()) {
        const QString name = QString::fromLatin1(field.name);
        // Looked up by name, so the order of members in the input does not matter. Names that the
        // table lacks are not looked at here.
        const QJsonValue value = requireMember(object, name, where);
        std::visit([&](auto member) { readValue(value, memberPath(where, name), record.*member); },
                   field.member);
    }
    return record;
}

// The template bodies are in this source file, so other files can use only the record types
// instantiated below. A new type needs its table first, then a line here.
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
    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(QStringLiteral("maildb"));
    out.key(u"version");
    // The version is the program's constant, not one read from a file. runSearch writes the same
    // three keys by itself, so a change to this frame belongs there too.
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
