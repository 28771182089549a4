/*
 * Starts xdg-open without waiting for it and shows the folder's path in a box if the launch or the
 * program fails. The process object belongs to the application, so it can outlive the widget that
 * asked, and it deletes itself through whichever of the two handlers ends the run.
 */
#include "shell/OpenFolder.h"

#include "app/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

namespace quill {

namespace {

void showPath(QWidget* parent, const QString& folder) {
    QMessageBox box(QMessageBox::Warning, LoadText(101),
                    QCoreApplication::translate("quill::OpenFolder",
                                                "No file manager could open the folder. It is here:\n\n%1")
                        .arg(QDir::toNativeSeparators(folder)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("folderPathBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

} // namespace

void OpenFolderInFileManager(QWidget* parent, const QString& folder) {
    auto* launcher = new QProcess(QCoreApplication::instance());
    // The parent may be destroyed while the program runs; the pointer then turns null and the box
    // opens without a parent.
    const QPointer<QWidget> owner(parent);
    launcher->setProgram(QStringLiteral("xdg-open"));
    launcher->setArguments({folder});
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(QProcess::nullDevice());
    // Connected before start() so that no early result is missed.
    QObject::connect(launcher, &QProcess::finished, launcher, [=](int exitCode, QProcess::ExitStatus status) {
        launcher->deleteLater();
        if (exitCode != 0 || status != QProcess::NormalExit)
            showPath(owner, folder);
    });
    // QProcess emits no finished signal when the program could not be started, so this case needs
    // its own clean-up and box.
    QObject::connect(launcher, &QProcess::errorOccurred, launcher, [=](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash or a kill ends in finished as well
        launcher->deleteLater();
        showPath(owner, folder);
    });
    launcher->start();
}

} // namespace quill
