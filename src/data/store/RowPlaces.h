#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace quill {

// Where each row of a folder's index starts, found by the row's file path without regard to
// letter case: what lets one row change or go without reading the index. It keeps 64-bit digests
// of the paths, not the paths (a folder of 100,000 rows costs about 3 MiB); a place found is
// checked against the record it points to before anything is written there.
class RowPlaces {
public:
    // Equal for paths that compare equal without regard to case.
    static uint64_t digestOf(QStringView path);

    void reserve(size_t rows);
    // False, leaving the place known before, when the digest is there already.
    bool insert(uint64_t digest, int64_t place);
    std::optional<int64_t> find(uint64_t digest) const;
    void erase(uint64_t digest);
    size_t size() const { return used_; }

private:
    size_t slotOf(uint64_t digest) const;
    void grow();

    std::vector<uint64_t> digests_; // 0: empty slot
    std::vector<int64_t> places_;
    size_t used_ = 0;
};

} // namespace quill
