#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace quill {

// What became of loading one list file. Loaders fill their list with every record read completely
// and say here why they stopped; each caller decides from this what it keeps.
struct ListFileResult {
    enum class Outcome {
        Loaded,       // the whole file was read
        NotOpened,    // missing or unreadable
        WrongVersion, // a version this program does not read; no records were read
        Damaged,      // the file ended (or a length was impossible) inside a record
    };

    Outcome outcome = Outcome::NotOpened;
    std::optional<int32_t> version; // as read from the file, when it has one
    qint64 errorOffset = -1;        // byte position of the failing read (Damaged)
    qint64 recordsEnd = -1;         // byte position after the last record (Loaded); bytes beyond it
                                    // belong to no record
    int32_t records = -1;           // how many records the file holds (Loaded)
    QString error;                  // a short English description for logs and the CLI

    bool loaded() const { return outcome == Outcome::Loaded; }
};

} // namespace quill
