#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace quill {

class CommandTable;
class Session;
struct MAIL_FOLDER;

// The commands of the program as a whole: Accounts, Properties, Options, the two languages and
// About.
class AppCommands : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<const MAIL_FOLDER*()> currentFolder; // for Properties: its account
        std::function<void()> foldersChanged;              // accounts came or went
        std::function<void()> optionsChanged;              // the receive timer's settings
    };
    AppCommands(CommandTable& commands, Session& session, Hooks hooks, QWidget* window);

    // The accounts dialog on the account at `preselected`; the tree is built again afterwards when
    // asked, or when an account (and its folders) went away.
    void openAccounts(int preselected, bool rebuildAfterwards);

private:
    void showOptions();
    void chooseLanguage(int32_t languageId, const QString& restartMessage);
    void showAbout();

    Session& session_;
    Hooks hooks_;
    QWidget* window_;
};

} // namespace quill
