/*
 * Reads and writes two kinds of folder file: the metadata of a single folder, and the list of all
 * folders. The metadata file is one bare record, so it is opened, read and closed here, with
 * archive errors turned into a result. The folder list carries a version and goes through the
 * shared stored-list routines. Both rely on the field tables in this file for their layout.
 */
#include "store/FolderFiles.h"

namespace quill {

ListFileResult readFolderMetadataFile(const QString& filePath, FOLDER_METADATA& metadata) {
    ListFileResult result;
    ArchiveReader in;
    if (!in.open(filePath)) {
        result.error = QStringLiteral("cannot open the file");
        return result;
    }
    try {
        // Reading goes into a local record first, so damage halfway through leaves the caller's
        // metadata as it was.
        FOLDER_METADATA read;
        readStoredRecord(in, read);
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
    writeStoredRecord(out, metadata);
    // Success is what close() reports, so a file that could not be closed properly counts as not
    // written.
    return out.close();
}

template <> std::span<const RecordField<FOLDER_METADATA>> storedFields() {
    using F = FOLDER_METADATA;
    // With no version to tell layouts apart, a change of this order or of a member's type would
    // misread existing files.
    static const RecordField<F> fields[] = {
        {"title", &F::title},
        {"textColour", &F::textColour},
        {"unreadCount", &F::unreadCount},
        {"expanded", &F::expanded},
    };
    return fields;
}

template <> std::span<const RecordField<FOLDER_SUMMARY>> storedFields() {
    using F = FOLDER_SUMMARY;
    static const RecordField<F> fields[] = {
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

ListFileResult readFoldersFile(const QString& filePath, std::vector<FOLDER_SUMMARY>& folders) {
    return loadStoredList(filePath, kFoldersFileVersion, folders);
}

bool writeFoldersFile(const QString& filePath, const std::vector<FOLDER_SUMMARY>& folders) {
    return saveStoredList(filePath, kFoldersFileVersion, folders);
}

} // namespace quill
