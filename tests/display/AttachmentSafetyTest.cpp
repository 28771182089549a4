/*
 * Checks two grounds on which IsSafeToOpen refuses a file: the extension of its name and the first
 * bytes of its content. The first test varies only the name, under a folder that need not exist;
 * the second gives every content a .jpg name, so that the content alone decides.
 */
#include "display/AttachmentSafety.h"
#include "TestDirs.h"

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(AttachmentSafety, DangerousExtensionsAreJudgedOnTheLastNameAfterTrailingDotsAndSpaces) {
    // "setup.exe . ." is judged as .exe, while "a.exe\b.txt" is judged as .txt, because a
    // backslash separates folders just as a slash does.
    const std::pair<const char*, bool> cases[] = {
        {"invoice.PDF.exe", false},
        {"setup.Exe", false},
        {"script.js", false},
        {"module.vb", false},
        {"photo.jpg.lnk", false},
        {"setup.exe.", false},
        {"setup.exe . .", false},
        {"tool.bat ", false},
        {"start.desktop", false},
        {"install.sh", false},
        {"setup.run", false},
        {"App.AppImage", false},
        {"lib.jar", false},
        {"page.HTA", false},
        {"archive.zip", true},
        {"readme", true},
        {"page.html", true},
        {"a.exe\\b.txt", true},
        {"/home/u/a.exe/b.txt", true},
        {"report.exe.pdf", true},
        {"notes.txt", true},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafeToOpen(QString("/nowhere/") + name), safe) << name;
}

TEST(AttachmentSafety, ContentThatRunsIsRefusedWhateverItsName) {
    TempDir dir;
    // The first literal is split after \x7f because a hex escape takes in every hex digit that
    // follows, and the E of ELF is one.
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray("\x7f"
                    "ELF\x02\x01\x01") +
             QByteArray(64, '\0'),
         false},
        {"#!/bin/sh\nrm -rf ~\n", false},
        {"[Desktop Entry]\nType=Application\nExec=sh -c evil\n", false},
        {"Dear Anna,\nthe minutes.\n", true},
        {QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(32, '\0'), true},
    };
    int n = 0;
    for (const auto& [content, safe] : cases) {
        const QString path = dir.file(QString("holiday%1.jpg").arg(++n));
        writeBytes(path, content);
        EXPECT_EQ(IsSafeToOpen(path), safe) << content.left(16).toStdString();
    }
}
