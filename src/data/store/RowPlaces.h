#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace quill {

// A 64-bit digest of a file path that is equal for paths that compare equal without regard to
// case, built piece by piece: a folder's path once, then each file name after it.
class PathDigest {
public:
    void add(QStringView text);
    // Text of a file name as the file system gives it (UTF-8).
    void addLocal8Bit(const char* bytes, size_t size);
    uint64_t value() const;

private:
    // Four UTF-16 code units at a time: one multiplication for each four characters.
    void addUnit(char16_t unit) {
        pending_ |= uint64_t(unit) << (16 * pendingUnits_);
        if (++pendingUnits_ == 4) {
            state_ = (state_ ^ pending_) * 0x100000001b3ULL;
            pending_ = 0;
            pendingUnits_ = 0;
        }
    }
    void addFolded(char32_t c);

    uint64_t state_ = 0xcbf29ce484222325ULL;
    uint64_t pending_ = 0;
    int pendingUnits_ = 0;
};

// Where each row of a folder's index starts, found by the row's file path without regard to
// letter case: what lets one row change or go without reading the index. It keeps 64-bit digests
// of the paths, not the paths (a folder of 100,000 rows costs 4 MiB); a place found is
// checked against the record it points to before anything is written there.
class RowPlaces {
public:
    static uint64_t digestOf(QStringView path) {
        PathDigest digest;
        digest.add(path);
        return digest.value();
    }

    // The places of many rows at once (faster than one by one); false when a digest came twice.
    bool insertAll(const std::vector<std::pair<uint64_t, int64_t>>& rows);
    // False, leaving the place known before, when the digest is there already.
    bool insert(uint64_t digest, int64_t place);
    std::optional<int64_t> find(uint64_t digest) const;
    void erase(uint64_t digest);
    size_t size() const { return used_; }

private:
    struct Slot {
        uint64_t digest = 0; // 0: empty
        int64_t place = 0;
    };
    size_t slotOf(uint64_t digest) const;
    void reserve(size_t rows);
    void grow();

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

} // namespace quill
