#include "store/RowPlaces.h"

#include <QChar>

namespace quill {

namespace {
// Slots are at most this full (in eighths), which keeps linear probing short.
constexpr size_t kMaxFillEighths = 6;
constexpr size_t kMinSlots = 64;

// The low bits of a digest pick its slot: mix all its bits into them.
uint64_t mixed(uint64_t digest) {
    digest ^= digest >> 33;
    digest *= 0xff51afd7ed558ccdULL;
    digest ^= digest >> 33;
    return digest;
}
} // namespace

uint64_t RowPlaces::digestOf(QStringView path) {
    // FNV-1a over the case-folded code points, as QString::compare folds them.
    uint64_t digest = 0xcbf29ce484222325ULL;
    for (qsizetype i = 0; i < path.size(); ++i) {
        char32_t c = path[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(path[i].unicode(), path[i + 1].unicode());
            ++i;
        }
        if (c < 0x80)
            c = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        else
            c = QChar::toCaseFolded(c);
        for (int shift = 0; shift < 32; shift += 8) {
            digest ^= (c >> shift) & 0xFF;
            digest *= 0x100000001b3ULL;
        }
    }
    return digest == 0 ? 1 : digest; // 0 marks an empty slot
}

void RowPlaces::reserve(size_t rows) {
    while (digests_.size() * kMaxFillEighths < rows * 8 || digests_.size() < kMinSlots)
        grow();
}

size_t RowPlaces::slotOf(uint64_t digest) const {
    const size_t mask = digests_.size() - 1;
    size_t slot = mixed(digest) & mask;
    while (digests_[slot] != 0 && digests_[slot] != digest)
        slot = (slot + 1) & mask;
    return slot;
}

void RowPlaces::grow() {
    std::vector<uint64_t> digests = std::move(digests_);
    std::vector<int64_t> places = std::move(places_);
    const size_t slotCount = digests.empty() ? kMinSlots : digests.size() * 2;
    digests_.assign(slotCount, 0);
    places_.assign(slotCount, 0);
    for (size_t i = 0; i < digests.size(); ++i)
        if (digests[i] != 0) {
            const size_t slot = slotOf(digests[i]);
            digests_[slot] = digests[i];
            places_[slot] = places[i];
        }
}

bool RowPlaces::insert(uint64_t digest, int64_t place) {
    if ((used_ + 1) * 8 > digests_.size() * kMaxFillEighths)
        grow();
    const size_t slot = slotOf(digest);
    if (digests_[slot] == digest)
        return false;
    digests_[slot] = digest;
    places_[slot] = place;
    ++used_;
    return true;
}

std::optional<int64_t> RowPlaces::find(uint64_t digest) const {
    if (digests_.empty())
        return std::nullopt;
    const size_t slot = slotOf(digest);
    if (digests_[slot] != digest)
        return std::nullopt;
    return places_[slot];
}

void RowPlaces::erase(uint64_t digest) {
    if (digests_.empty())
        return;
    const size_t mask = digests_.size() - 1;
    size_t hole = slotOf(digest);
    if (digests_[hole] != digest)
        return;
    // Backward-shift deletion: move up every later entry of the run that may fill the hole, so
    // that no search stops early at it.
    for (size_t next = (hole + 1) & mask; digests_[next] != 0; next = (next + 1) & mask) {
        const size_t home = mixed(digests_[next]) & mask;
        const bool reachesHole = ((next - home) & mask) >= ((next - hole) & mask);
        if (reachesHole) {
            digests_[hole] = digests_[next];
            places_[hole] = places_[next];
            hole = next;
        }
    }
    digests_[hole] = 0;
    --used_;
}

} // namespace quill
