#pragma once

#include "archive/ArchiveReader.h"
#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

namespace quill {

// Eight bytes a record keeps as they were read, never interpreted.
using ReservedBytes = std::array<uint8_t, 8>;

// A member holding a fixed list of texts, stored in the order fileOrder gives: fileOrder[i] is the
// index of the text stored i-th.
template <class R> struct TextArray {
    std::span<QString> (*texts)(R&);
    std::span<const int> fileOrder;
};

enum class Stored : uint8_t {
    Once,
    Twice,     // a text stored twice; the second copy counts when read
    Protected, // a text stored as a protected blob, through the file's ProtectedTexts
};

// One field of a list file's record: its name (as the cli's JSON shows it), the member it holds and
// how the file keeps it. The member's type decides the stored form: a tagged string, one byte for
// bool and uint8_t, an Int16, an Int32 for int32_t and uint32_t, a 64-bit time for int64_t, eight
// raw bytes for ReservedBytes.
template <class R> struct RecordField {
    const char* name;
    std::variant<QString R::*, bool R::*, uint8_t R::*, int16_t R::*, int32_t R::*, uint32_t R::*,
                 int64_t R::*, ReservedBytes R::*, TextArray<R>>
        member;
    Stored stored = Stored::Once;
};

// The fields of a record in the order its file stores them: the one place a record's layout is
// written. Each list file specialises it beside its record.
template <class R> std::span<const RecordField<R>> storedFields();

// How the protected texts of a record (account passwords) are read and written.
template <class R> struct ProtectedTexts {
    std::function<QString(ArchiveReader&, R&, QString R::*)> read;
    std::function<QByteArray(const R&, QString R::*)> write;
};

namespace detail {

template <class R> constexpr bool isPlainText(const RecordField<R>& field) {
    return field.stored == Stored::Once && std::holds_alternative<QString R::*>(field.member);
}

template <class R, class T> void readValue(ArchiveReader& in, R& record, T R::*member) {
    T& value = record.*member;
    if constexpr (std::is_same_v<T, QString>)
        value = in.readString();
    else if constexpr (std::is_same_v<T, bool>)
        value = in.readBool();
    else if constexpr (std::is_same_v<T, uint8_t>)
        value = in.readByte();
    else if constexpr (std::is_same_v<T, int16_t>)
        value = in.readInt16();
    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>)
        value = static_cast<T>(in.readInt32());
    else if constexpr (std::is_same_v<T, int64_t>)
        value = in.readTime64();
    else
        in.readRawInto(value.data(), qsizetype(value.size()));
}

template <class R> void readValue(ArchiveReader& in, R& record, const TextArray<R>& member) {
    const std::span<QString> texts = member.texts(record);
    for (int index : member.fileOrder)
        texts[size_t(index)] = in.readString();
}

template <class R, class T> void writeValue(ArchiveWriter& out, const R& record, T R::*member) {
    const T& value = record.*member;
    if constexpr (std::is_same_v<T, QString>)
        out.writeString(value);
    else if constexpr (std::is_same_v<T, bool>)
        out.writeBool(value);
    else if constexpr (std::is_same_v<T, uint8_t>)
        out.writeByte(value);
    else if constexpr (std::is_same_v<T, int16_t>)
        out.writeInt16(value);
    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>)
        out.writeInt32(static_cast<int32_t>(value));
    else if constexpr (std::is_same_v<T, int64_t>)
        out.writeTime64(value);
    else
        out.writeRaw(QByteArray(reinterpret_cast<const char*>(value.data()), qsizetype(value.size())));
}

template <class R> void writeValue(ArchiveWriter& out, const R& record, const TextArray<R>& member) {
    // The accessor only reads here.
    const std::span<QString> texts = member.texts(const_cast<R&>(record));
    for (int index : member.fileOrder)
        out.writeString(texts[size_t(index)]);
}

} // namespace detail

// The fewest bytes a stored record can take: a bound on how many records a file's size can hold.
template <class R> qint64 minStoredBytes() {
    qint64 bytes = 0;
    for (const RecordField<R>& field : storedFields<R>()) {
        if (field.stored == Stored::Protected) {
            bytes += 4; // an empty blob's count
            continue;
        }
        const int copies = field.stored == Stored::Twice ? 2 : 1;
        bytes += copies * std::visit(
                              [](const auto& member) -> qint64 {
                                  using M = std::decay_t<decltype(member)>;
                                  if constexpr (std::is_same_v<M, TextArray<R>>)
                                      return qint64(member.fileOrder.size()); // a one-byte length each
                                  else {
                                      using T = std::remove_reference_t<decltype(std::declval<R&>().*member)>;
                                      if constexpr (std::is_same_v<T, QString> || sizeof(T) == 1)
                                          return 1;
                                      else if constexpr (std::is_same_v<T, int64_t> ||
                                                         std::is_same_v<T, ReservedBytes>)
                                          return 8;
                                      else
                                          return qint64(sizeof(T));
                                  }
                              },
                              field.member);
    }
    return bytes;
}

namespace detail {

// A record's fields turned into steps over byte offsets once, so that reading and writing a row
// of a big index costs no more than code written out by hand.
enum class Step : uint8_t { Texts, Bool, Byte, Int16, Int32, Time64, Raw8, Other };
struct PlannedStep {
    Step step;
    uint8_t count = 1;                 // Texts: how many plain texts in a row
    uint16_t field = 0;                // Other: the field to go through the general path
    std::array<uint32_t, 8> offsets{}; // the members' byte offsets in the record
};

template <class R, class T> uint32_t offsetOf(T R::*member) {
    static const R probe{};
    return uint32_t(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
}

template <class R> const std::vector<PlannedStep>& storedPlan() {
    static const std::vector<PlannedStep> plan = [] {
        std::vector<PlannedStep> steps;
        const std::span<const RecordField<R>> fields = storedFields<R>();
        for (size_t i = 0; i < fields.size(); ++i) {
            const RecordField<R>& field = fields[i];
            if (isPlainText(field)) {
                const uint32_t offset = offsetOf(std::get<QString R::*>(field.member));
                if (!steps.empty() && steps.back().step == Step::Texts && steps.back().count < 8)
                    steps.back().offsets[steps.back().count++] = offset;
                else
                    steps.push_back({Step::Texts, 1, 0, {offset}});
                continue;
            }
            PlannedStep planned{Step::Other, 1, uint16_t(i), {}};
            if (field.stored == Stored::Once)
                std::visit(
                    [&](const auto& member) {
                        using M = std::decay_t<decltype(member)>;
                        if constexpr (!std::is_same_v<M, TextArray<R>>) {
                            using T = std::remove_reference_t<decltype(std::declval<R&>().*member)>;
                            planned.offsets[0] = offsetOf(member);
                            if constexpr (std::is_same_v<T, bool>)
                                planned.step = Step::Bool;
                            else if constexpr (std::is_same_v<T, uint8_t>)
                                planned.step = Step::Byte;
                            else if constexpr (std::is_same_v<T, int16_t>)
                                planned.step = Step::Int16;
                            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>)
                                planned.step = Step::Int32;
                            else if constexpr (std::is_same_v<T, int64_t>)
                                planned.step = Step::Time64;
                            else if constexpr (std::is_same_v<T, ReservedBytes>)
                                planned.step = Step::Raw8;
                        }
                    },
                    field.member);
            steps.push_back(planned);
        }
        return steps;
    }();
    return plan;
}

template <class T> T& at(void* record, uint32_t offset) {
    return *reinterpret_cast<T*>(static_cast<char*>(record) + offset);
}
template <class T> const T& at(const void* record, uint32_t offset) {
    return *reinterpret_cast<const T*>(static_cast<const char*>(record) + offset);
}

} // namespace detail

// Reads one record, field by field in stored order. Runs of plain texts are read at once (they share
// one allocation, which makes the rows of a big index much cheaper to load).
template <class R>
void readStoredRecord(ArchiveReader& in, R& record,
                      const std::type_identity_t<ProtectedTexts<R>>* protectedTexts = nullptr) {
    using detail::at;
    using detail::Step;
    for (const detail::PlannedStep& planned : detail::storedPlan<R>()) {
        const uint32_t offset = planned.offsets[0];
        switch (planned.step) {
        case Step::Texts: {
            std::array<QString*, 8> texts;
            for (uint8_t i = 0; i < planned.count; ++i)
                texts[i] = &at<QString>(&record, planned.offsets[i]);
            in.readStrings(std::span<QString* const>(texts.data(), planned.count));
            break;
        }
        case Step::Bool:
            at<bool>(&record, offset) = in.readBool();
            break;
        case Step::Byte:
            at<uint8_t>(&record, offset) = in.readByte();
            break;
        case Step::Int16:
            at<int16_t>(&record, offset) = in.readInt16();
            break;
        case Step::Int32:
            at<int32_t>(&record, offset) = in.readInt32();
            break;
        case Step::Time64:
            at<int64_t>(&record, offset) = in.readTime64();
            break;
        case Step::Raw8:
            in.readRawInto(&at<ReservedBytes>(&record, offset), 8);
            break;
        case Step::Other: {
            const RecordField<R>& field = storedFields<R>()[planned.field];
            if (field.stored == Stored::Protected) {
                const auto member = std::get<QString R::*>(field.member);
                record.*member = protectedTexts->read(in, record, member);
                break;
            }
            if (field.stored == Stored::Twice)
                in.readString(); // the first copy
            std::visit([&](const auto& member) { detail::readValue(in, record, member); }, field.member);
            break;
        }
        }
    }
}

template <class R>
void writeStoredRecord(ArchiveWriter& out, const R& record,
                       const std::type_identity_t<ProtectedTexts<R>>* protectedTexts = nullptr) {
    using detail::at;
    using detail::Step;
    for (const detail::PlannedStep& planned : detail::storedPlan<R>()) {
        const uint32_t offset = planned.offsets[0];
        switch (planned.step) {
        case Step::Texts:
            for (uint8_t i = 0; i < planned.count; ++i)
                out.writeString(at<QString>(&record, planned.offsets[i]));
            break;
        case Step::Bool:
            out.writeBool(at<bool>(&record, offset));
            break;
        case Step::Byte:
            out.writeByte(at<uint8_t>(&record, offset));
            break;
        case Step::Int16:
            out.writeInt16(at<int16_t>(&record, offset));
            break;
        case Step::Int32:
            out.writeInt32(at<int32_t>(&record, offset));
            break;
        case Step::Time64:
            out.writeTime64(at<int64_t>(&record, offset));
            break;
        case Step::Raw8:
            out.writeRaw(QByteArray::fromRawData(
                reinterpret_cast<const char*>(&at<ReservedBytes>(&record, offset)), 8));
            break;
        case Step::Other: {
            const RecordField<R>& field = storedFields<R>()[planned.field];
            if (field.stored == Stored::Protected) {
                out.writeProtected(protectedTexts->write(record, std::get<QString R::*>(field.member)));
                break;
            }
            const int copies = field.stored == Stored::Twice ? 2 : 1;
            for (int copy = 0; copy < copies; ++copy)
                std::visit([&](const auto& member) { detail::writeValue(out, record, member); },
                           field.member);
            break;
        }
        }
    }
}

// A versioned list file of these records, read whole; records before a damage stay in the list.
template <class R>
ListFileResult loadStoredList(const QString& path, int32_t version, std::vector<R>& records,
                              const std::type_identity_t<ProtectedTexts<R>>* protectedTexts = nullptr) {
    return loadVersionedList(path, version, minStoredBytes<R>(), records, [&](ArchiveReader& in) {
        R record;
        readStoredRecord(in, record, protectedTexts);
        return record;
    });
}

// Writes a versioned list file whole, in place of the old one only once it is complete;
// recordStarts, when given, receives where each record starts.
template <class R>
bool saveStoredList(const QString& path, int32_t version, const std::vector<R>& records,
                    const std::type_identity_t<ProtectedTexts<R>>* protectedTexts = nullptr,
                    qsizetype bufferSize = 0, std::vector<int64_t>* recordStarts = nullptr) {
    ArchiveWriter out = bufferSize > 0 ? ArchiveWriter(bufferSize) : ArchiveWriter();
    if (!out.open(path))
        return false;
    out.writeInt32(version);
    out.writeInt32(static_cast<int32_t>(records.size()));
    if (recordStarts) {
        recordStarts->clear();
        recordStarts->reserve(records.size());
    }
    for (const R& record : records) {
        if (recordStarts)
            recordStarts->push_back(out.position());
        writeStoredRecord(out, record, protectedTexts);
    }
    return out.close();
}

} // namespace quill
