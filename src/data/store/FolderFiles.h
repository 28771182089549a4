#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace quill {

// metadata.dat in every folder directory: what the tree shows of the folder. No version number.
struct FOLDER_METADATA {
    QString title;
    uint32_t textColour = 0; // 0x00BBGGRR
    int32_t unreadCount = 0;
    int32_t expanded = 1;

    bool operator==(const FOLDER_METADATA&) const = default;
};

inline constexpr char kFolderMetadataFileName[] = "metadata.dat";

template <> std::span<const RecordField<FOLDER_METADATA>> storedFields();

ListFileResult readFolderMetadataFile(const QString& filePath, FOLDER_METADATA& metadata);
bool writeFolderMetadataFile(const QString& filePath, const FOLDER_METADATA& metadata);

// One row of folders.dat in the data root, a summary of the folder list written at close.
struct FOLDER_SUMMARY {
    QString account;
    QString dirName;
    QString title;
    QString path;
    int32_t level = 1;
    uint8_t reserved = 0;
    int32_t unreadCount = 0;
    int32_t expanded = 1;
    uint32_t textColour = 0;

    bool operator==(const FOLDER_SUMMARY&) const = default;
};

constexpr int32_t kFoldersFileVersion = 259;

template <> std::span<const RecordField<FOLDER_SUMMARY>> storedFields();

ListFileResult readFoldersFile(const QString& filePath, std::vector<FOLDER_SUMMARY>& folders);
bool writeFoldersFile(const QString& filePath, const std::vector<FOLDER_SUMMARY>& folders);

} // namespace quill
