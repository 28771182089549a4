// Opening a folder in the file manager, with a stand-in for the desktop's xdg-open.
#include "shell/OpenFolder.h"
#include "TestDirs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

class OpenFolder : public ::testing::Test {
protected:
    OpenFolder() : path(qgetenv("PATH")) {
        QDir().mkpath(dir.file("bin"));
        qputenv("PATH", QFile::encodeName(dir.file("bin")));
        // Closes each box that shows the path, keeping its text.
        QObject::connect(&boxes, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                box->accept();
            }
        });
        boxes.start(5);
    }
    ~OpenFolder() override { qputenv("PATH", path); }

    // An xdg-open that notes the folder it was asked for, then ends with `exitCode`.
    void desktopAnswers(int exitCode) {
        const QString script = dir.file("bin/xdg-open");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                       .arg(dir.file("asked"), QString::number(exitCode))
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Every launch has ended: its process object is gone.
    static bool launchesEnded() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
    }

    TempDir dir;
    QByteArray path;
    QTimer boxes;
    QStringList shown;
};

} // namespace

TEST_F(OpenFolder, ShowsThePathWhenNoFileManagerCanOpenIt) {
    const QString folder = dir.file("Quillmere/Templates");
    OpenFolderInFileManager(nullptr, folder); // no xdg-open at all
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 60000);
    EXPECT_TRUE(shown[0].endsWith("\n\n" + folder)) << shown[0].toStdString();

    desktopAnswers(3); // xdg-open found nothing to open it with
    OpenFolderInFileManager(nullptr, folder);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 60000);
    EXPECT_EQ(shown[1], shown[0]);

    desktopAnswers(0);
    OpenFolderInFileManager(nullptr, folder);
    QTRY_VERIFY_WITH_TIMEOUT(launchesEnded(), 60000);
    EXPECT_EQ(shown.size(), 2);
    QFile asked(dir.file("asked"));
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    EXPECT_EQ(asked.readAll(), (folder + "\n" + folder + "\n").toUtf8());
}
