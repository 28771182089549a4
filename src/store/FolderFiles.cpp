/*
 * Stores folder data in two binary forms: a single metadata record with neither version nor count,
 * and a list of folder summaries headed by both. The fields carry no names in the file, so each
 * reader must take them in exactly the order its writer puts them. Readers answer with a
 * ListFileResult, writers with the result of opening or closing the file.
 */
#include "store/FolderFiles.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

// The fields go into a local record first, and `metadata` is assigned only after the last one was
// read. A file that ends too early therefore leaves the caller's values as they were.
ListFileResult readFolderMetadataFile(const QString& filePath, FOLDER_METADATA& metadata) {
    ListFileResult result;
    ArchiveReader in;
    if (!in.open(filePath)) {
        result.error = QStringLiteral("cannot open the file");
        return result;
    }
    try {
        FOLDER_METADATA read;
        read.title = in.readString();
        read.textColour = static_cast<uint32_t>(in.readInt32());
        read.unreadCount = in.readInt32();
        read.expanded = in.readInt32();
        metadata = read;
        result.outcome = ListFileResult::Outcome::Loaded;
    } catch (const ArchiveError& e) {
        result.outcome = ListFileResult::Outcome::Damaged;
        result.errorOffset = e.offset();
        result.error = QStringLiteral("%1 at byte %2").arg(QString::fromStdString(e.what())).arg(e.offset());
    }
    return result;
}

bool writeFolderMetadataFile(const QString& filePath, const FOLDER_METADATA& metadata) {
    ArchiveWriter out;
    if (!out.open(filePath))
        return false;
    out.writeString(metadata.title);
    out.writeInt32(static_cast<int32_t>(metadata.textColour));
    out.writeInt32(metadata.unreadCount);
    out.writeInt32(metadata.expanded);
    return out.close();
}

ListFileResult readFoldersFile(const QString& filePath, std::vector<FOLDER_SUMMARY>& folders) {
    // 16 bytes for four strings at 4 each, 4 for the level, 1 for the reserved byte and 12 for the
    // last three numbers: 33.
    constexpr qint64 kMinRecordBytes = 4 * 4 + 4 + 1 + 3 * 4;
    return loadVersionedList(filePath, kFoldersFileVersion, kMinRecordBytes, folders, [](ArchiveReader& in) {
        FOLDER_SUMMARY f;
        f.account = in.readString();
        f.dirName = in.readString();
        f.title = in.readString();
        f.path = in.readString();
        f.level = in.readInt32();
        f.reserved = in.readByte();
        f.unreadCount = in.readInt32();
        f.expanded = in.readInt32();
        // The cast keeps the bits: 0xFF000000 is stored as -16777216 and comes back as 0xFF000000.
        f.textColour = static_cast<uint32_t>(in.readInt32());
        return f;
    });
}

bool writeFoldersFile(const QString& filePath, const std::vector<FOLDER_SUMMARY>& folders) {
    ArchiveWriter out;
    if (!out.open(filePath))
        return false;
    out.writeInt32(kFoldersFileVersion);
    out.writeInt32(static_cast<int32_t>(folders.size()));
    for (const FOLDER_SUMMARY& f : folders) {
        out.writeString(f.account);
        out.writeString(f.dirName);
        out.writeString(f.title);
        out.writeString(f.path);
        out.writeInt32(f.level);
        out.writeByte(f.reserved);
        out.writeInt32(f.unreadCount);
        out.writeInt32(f.expanded);
        out.writeInt32(static_cast<int32_t>(f.textColour));
    }
    return out.close();
}

} // namespace quill
