/*
 * Registers the program-wide commands and carries them out with modal dialogs, message boxes and a
 * short-lived About window. Results go into the shared session, and the hooks then let the owner
 * catch up: one after accounts may have changed, one after the options dialog. The hooks are
 * called without a check for emptiness, so all three must be set before a command runs.
 */
#include "app/ui/AppCommands.h"

#include "accounts/ui/CAccountsDlg.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/SplashWindow.h"
#include "compose/MaterialFolders.h"
#include "compose/Templates.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"

#include <QMessageBox>
#include <QTimer>

namespace quill {

namespace {
// Three seconds, after which the About window closes by itself.
constexpr int kAboutDurationMs = 3000;
} // namespace

AppCommands::AppCommands(CommandTable& commands, Session& session, Hooks hooks, QWidget* window)
    : QObject(window), session_(session), hooks_(std::move(hooks)), window_(window) {
    commands.add({.id = kCmdAccounts,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Accounts..."),
                  .icon = "accounts",
                  .tip = kCmdAccounts,
                  .state = WhenIdle,
                  .run = [this] { openAccounts(0, true); }});
    commands.add({.id = kCmdProperties,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Properties"),
                  .icon = "accounts",
                  .tip = kCmdProperties,
                  .run = [this] {
                      // With no folder open, Properties falls back to the account at index 0.
                      const MAIL_FOLDER* folder = hooks_.currentFolder();
                      openAccounts(folder ? session_.accountIndexOf(*folder) : 0, false);
                  }});
    commands.add({.id = kCmdOptions,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Options..."),
                  .icon = "options",
                  .tip = kCmdOptions,
                  .run = [this] { showOptions(); }});
    // Each language is named in itself.
    commands.add({.id = kCmdLanguageGerman, .text = "Deutsch", .icon = "languages", .run = [this] {
                      // The restart message is written in the language being chosen and not passed
                      // through translation, so it reads correctly whatever language is running
                      // now.
                      chooseLanguage(
                          kLanguageGerman,
                          QStringLiteral("Bitte starten Sie das Programm neu um die Sprache zu wechseln."));
                  }});
    commands.add({.id = kCmdLanguageEnglish, .text = "English", .icon = "languages", .run = [this] {
                      chooseLanguage(kLanguageEnglish,
                                     QStringLiteral("Please restart the software to change the language."));
                  }});
    commands.add({.id = kCmdAbout,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "&About Quillmere..."),
                  .icon = "about",
                  .tip = kCmdAbout,
                  .run = [this] { showAbout(); }});
}

void AppCommands::openAccounts(int preselected, bool rebuildAfterwards) {
    const size_t accountsBefore = session_.accounts.size();
    // While the main window is not visible the dialog gets no parent. It works on the session's
    // own account list, which is why the count taken above can be compared after it closes.
    CAccountsDlg dialog(session_.accounts, session_.signatures,
                        TemplateCatalogue(MaterialFolders(QLatin1String(kTemplatesFolder))),
                        session_.dataRoot(), preselected, window_->isVisible() ? window_ : nullptr);
    dialog.exec();
    // Properties rebuilds nothing, except after an account (and its folders) went away.
    if (!rebuildAfterwards && session_.accounts.size() >= accountsBefore)
        return;
    // The directories are made before the hook runs, so that they exist by the time the tree is
    // built again.
    session_.ensureAccountDirectories();
    hooks_.foldersChanged();
}

void AppCommands::showOptions() {
    COptionsDlg dialog(session_.settings.checkForInboxUpdates, session_.settings.inboxUpdatesInterval,
                       window_);
    if (dialog.exec() == QDialog::Accepted) {
        session_.settings.checkForInboxUpdates = dialog.checkForInboxUpdates();
        session_.settings.inboxUpdatesInterval = dialog.intervalMinutes();
    }
    // Called after Cancel as well, with the settings unchanged in that case.
    hooks_.optionsChanged();
}

void AppCommands::chooseLanguage(int32_t languageId, const QString& restartMessage) {
    // The choice is only stored here; the running program keeps its language, hence the message.
    writeLanguageId(languageId);
    QMessageBox::information(window_, LoadText(57344), restartMessage);
}

void AppCommands::showAbout() {
    // Both corner points belong to the rectangle, so the text area is 451 by 111 pixels.
    auto* about = new SplashWindow(QRect(QPoint(50, 90), QPoint(500, 200)), window_);
    // The window is shown without blocking and outlives this function, so it deletes itself on
    // closing.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setCursor(Qt::ArrowCursor);
    about->addLine(LoadText(57344));
    about->centreOn(window_);
    about->show();
    // The window is also the timer's context object: if it is destroyed sooner, the pending close
    // is dropped.
    QTimer::singleShot(kAboutDurationMs, about, &QWidget::close);
}

} // namespace quill
