#include "store/RowPlaces.h"

#include <QChar>
#include <QString>
#include <cstring>

namespace quill {

namespace {
// Slots are at most this full (in eighths), which keeps linear probing short.
constexpr size_t kMaxFillEighths = 6;
constexpr size_t kMinSlots = 64;

// Spreads every bit of the state over the digest, whose low bits pick a slot.
uint64_t mixed(uint64_t digest) {
    digest ^= digest >> 33;
    digest *= 0xff51afd7ed558ccdULL;
    digest ^= digest >> 33;
    return digest;
}
} // namespace

void PathDigest::addFolded(char32_t c) {
    const char32_t folded = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(folded)) {
        addUnit(QChar::highSurrogate(folded));
        addUnit(QChar::lowSurrogate(folded));
    } else {
        addUnit(char16_t(folded));
    }
}

namespace {
// Four UTF-16 code units below 0x80 in one word, upper-case letters made lower-case in one step:
// a lane gets 0x20 added where it lies within 'A'..'Z'.
constexpr uint64_t kLanes = 0x0001000100010001ULL;
bool allAscii(uint64_t units) {
    return (units & (0xFF80 * kLanes)) == 0;
}
uint64_t asciiLowered(uint64_t units) {
    const uint64_t fromA = units + (0x80 - 'A') * kLanes;     // lane >= 0x80 from 'A' on
    const uint64_t pastZ = units + (0x80 - 'Z' - 1) * kLanes; // lane >= 0x80 past 'Z'
    const uint64_t upper = fromA & ~pastZ & (0x80 * kLanes);
    return units | (upper >> 2);
}
} // namespace

void PathDigest::add(QStringView text) {
    // The case-folded code points, as QString::compare folds them.
    qsizetype i = 0;
    while (i < text.size()) {
        // Whole words of four ASCII units at a time once the pending word is empty.
        if (pendingUnits_ == 0 && i + 4 <= text.size()) {
            uint64_t units;
            std::memcpy(&units, text.utf16() + i, sizeof units);
            if (allAscii(units)) {
                state_ = (state_ ^ asciiLowered(units)) * 0x100000001b3ULL;
                i += 4;
                continue;
            }
        }
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            addUnit(unit >= 'A' && unit <= 'Z' ? unit + 32 : unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            addFolded(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else {
            addFolded(unit);
        }
        ++i;
    }
}

void PathDigest::addLocal8Bit(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) { // not ASCII: the rest as text
            add(QString::fromUtf8(bytes + i, qsizetype(size - i)));
            return;
        }
        addUnit(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
}

uint64_t PathDigest::value() const {
    uint64_t digest = (state_ ^ pending_ ^ (uint64_t(pendingUnits_) << 62)) * 0x100000001b3ULL;
    digest = mixed(digest);
    return digest == 0 ? 1 : digest; // 0 marks an empty slot
}

void RowPlaces::reserve(size_t rows) {
    while (slots_.size() * kMaxFillEighths < rows * 8 || slots_.size() < kMinSlots)
        grow();
}

size_t RowPlaces::slotOf(uint64_t digest) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = digest & mask;
    while (slots_[slot].digest != 0 && slots_[slot].digest != digest)
        slot = (slot + 1) & mask;
    return slot;
}

void RowPlaces::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kMinSlots : old.size() * 2, Slot{});
    for (const Slot& entry : old)
        if (entry.digest != 0)
            slots_[slotOf(entry.digest)] = entry;
}

bool RowPlaces::insertAll(const std::vector<std::pair<uint64_t, int64_t>>& rows) {
    reserve(used_ + rows.size());
    // The slots lie all over the table: ask for each one's memory a few rows ahead.
    constexpr size_t kAhead = 16;
    const size_t mask = slots_.size() - 1;
    bool unique = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + kAhead < rows.size())
            __builtin_prefetch(&slots_[rows[i + kAhead].first & mask], 1);
        unique &= insert(rows[i].first, rows[i].second);
    }
    return unique;
}

bool RowPlaces::insert(uint64_t digest, int64_t place) {
    if ((used_ + 1) * 8 > slots_.size() * kMaxFillEighths)
        grow();
    Slot& slot = slots_[slotOf(digest)];
    if (slot.digest == digest)
        return false;
    slot = {digest, place};
    ++used_;
    return true;
}

std::optional<int64_t> RowPlaces::find(uint64_t digest) const {
    if (slots_.empty())
        return std::nullopt;
    const Slot& slot = slots_[slotOf(digest)];
    if (slot.digest != digest)
        return std::nullopt;
    return slot.place;
}

void RowPlaces::erase(uint64_t digest) {
    if (slots_.empty())
        return;
    const size_t mask = slots_.size() - 1;
    size_t hole = slotOf(digest);
    if (slots_[hole].digest != digest)
        return;
    // Backward-shift deletion: move up every later entry of the run that may fill the hole, so
    // that no search stops early at it.
    for (size_t next = (hole + 1) & mask; slots_[next].digest != 0; next = (next + 1) & mask) {
        const size_t home = slots_[next].digest & mask;
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

} // namespace quill
