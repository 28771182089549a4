#pragma once

#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

namespace quill {

class CShowMailDlg;
class CommandTable;
class Session;

// The commands for filing and sender trust: Rules... (5023), Junk-Mail (5027), Block sender
// (5102), Trust sender (5103) and Neutral sender (5105), in the main window and, on the message
// shown, in a message window. The moves themselves are the actions module's (hooks).
class FilteringCommands : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<const MAIL_FOLDER*()> currentFolder;
        // The messages the commands act on: the search results' selection while that list has
        // the focus, else the message list's.
        std::function<std::vector<MAIL_INFO>()> selectedMessages;
        // Whether those are the message list's own, which alone are moved.
        std::function<bool()> actsOnMessageList;
        // Moves the message list's selection to the junk folder of the folder shown; nothing
        // when that is the junk folder.
        std::function<void()> moveSelectionToJunk;
        // Moves the message list's selection to the folder.
        std::function<void(const MAIL_FOLDER& destination)> moveSelectionTo;
    };
    FilteringCommands(CommandTable& commands, Session& session, Hooks hooks, QWidget* window);

    // Registers Junk-Mail and the sender commands of a message window, on the message it shows:
    // Junk-Mail blocks its sender, as Block sender does, and then calls `moveToJunk`.
    static void addMessageWindowCommands(CommandTable& commands, Session& session, CShowMailDlg& window,
                                         std::function<void()> moveToJunk);

private:
    // What giving the selection's senders a status did.
    struct SenderChange {
        int senders = 0; // the selection's senders
        int changed = 0; // contacts changed or added, 0 when the save failed
        bool saved = true;
    };
    // Blocks the senders of the selection and moves it to the junk folder (where it is not there already).
    SenderChange blockSenders();
    void trustSenders();
    void makeSendersNeutral();
    // Gives the senders of the selection the status and saves the address book; tells the user
    // when it could not be saved.
    SenderChange setSendersStatus(int status);
    bool showsJunkFolder() const;

    Session& session_;
    Hooks hooks_;
    QWidget* window_;
};

} // namespace quill
