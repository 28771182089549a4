#include "store/MailIndexFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

#include <cstring>

namespace quill {

namespace {
// The index of a big folder runs to tens of megabytes: write it in large pieces.
constexpr qsizetype kIndexWriteBuffer = 256 * 1024;
} // namespace

ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows) {
    constexpr qint64 kMinRowBytes = 4 * 4 + 8 + 4 * 3 + 8 + 4 * 2;
    return loadVersionedList(filePath, kMailIndexVersion, kMinRowBytes, rows, [](ArchiveReader& in) {
        MAIL_INFO row;
        row.filePath = in.readString();
        row.from = in.readString();
        row.to = in.readString();
        row.subject = in.readString();
        row.date = in.readTime64();
        row.priority = in.readInt32();
        row.hasAttachments = in.readInt32();
        row.flagged = in.readInt32();
        const QByteArray reserved = in.readRaw(8);
        std::memcpy(row.reserved.data(), reserved.constData(), 8);
        row.read = in.readInt32();
        row.imapUid = in.readInt32();
        return row;
    });
}

bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows) {
    ArchiveWriter out(kIndexWriteBuffer);
    if (!out.open(filePath))
        return false;
    out.writeInt32(kMailIndexVersion);
    out.writeInt32(static_cast<int32_t>(rows.size()));
    for (const MAIL_INFO& row : rows) {
        out.writeString(row.filePath);
        out.writeString(row.from);
        out.writeString(row.to);
        out.writeString(row.subject);
        out.writeTime64(row.date);
        out.writeInt32(row.priority);
        out.writeInt32(row.hasAttachments);
        out.writeInt32(row.flagged);
        out.writeRaw(QByteArray(reinterpret_cast<const char*>(row.reserved.data()), 8));
        out.writeInt32(row.read);
        out.writeInt32(row.imapUid);
    }
    return out.close();
}

} // namespace quill
