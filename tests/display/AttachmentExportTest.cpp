/*
 * Runs ExportAttachment on real files in a temporary folder: a good copy must replace the target,
 * and one that cannot be made must leave the target and its folder as they were.
 */
#include "display/AttachmentExport.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(AttachmentExport, ASavedCopyReplacesTheTargetWithTheUsersUsualRights) {
    TempDir dir;
    const QString part = dir.file("part.pdf");
    writeBytes(part, "%PDF attachment");
    ASSERT_TRUE(QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner)); // as shown
    const QString target = dir.file("Invoice.pdf");
    writeBytes(target, "an older invoice");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));

    // With a mask of 022 an ordinary new file gets 0666 less 022, that is 0644, so the mode
    // checked below shows that the 0600 of neither file is carried over.
    ScopedUmask umask(022);
    ASSERT_TRUE(ExportAttachment(part, target));
    EXPECT_EQ(readBytes(target), "%PDF attachment");
    EXPECT_EQ(modeOf(target), 0644u);
}

TEST(AttachmentExport, AFailedSaveLeavesTheFileAlreadyThereWhole) {
    TempDir dir;
    const QString target = dir.file("Invoice.pdf");
    QDir().mkpath(dir.file("Temp"));
    // The shown part went away (the message was shown again), or is no file.
    for (const QString& part : {dir.file("Temp/gone.pdf"), dir.file("Temp")}) {
        writeBytes(target, "an older invoice");
        EXPECT_FALSE(ExportAttachment(part, target)) << part.toStdString();
        EXPECT_EQ(readBytes(target), "an older invoice") << part.toStdString();
    }
    // Hidden files are listed too, so a partial copy left beside the target would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Invoice.pdf"});
}
