#pragma once

#include "actions/ui/MailTransfers.h"
#include "store/MailFolder.h"
#include "store/MessageOperations.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace quill {

class CommandTable;
class MailView;
class Session;

// The message and folder commands of a window that shows a folder: new, rename and delete folder,
// mark all, delete all, rebuild, mark and read/unread, delete, archive, move, copy, junk, save as,
// the clipboard, the source and import. Each picks the local or the IMAP way for the folders
// involved; the IMAP way works on the server off the window's thread.
class MailActions : public QObject {
    Q_OBJECT
public:
    MailActions(CommandTable& commands, Session& session, MailView& view, QWidget* window,
                std::function<void(const QString&)> showErrorBalloon);

    // The junk half of Junk-Mail, and the move of Trust sender out of the junk folder.
    void moveSelectionToJunk();
    void moveSelectionTo(const MAIL_FOLDER& destination);
    // The selected rows dragged onto a folder of the tree.
    void dropSelectionOn(int folderIndex);

private:
    void newFolder();
    void renameFolder();
    void deleteFolder();
    void markAll(bool read);
    void deleteAllMessages();
    void rebuildFolderIndex();
    void toggleSelected(int32_t MAIL_INFO::*field);
    void deleteSelection();
    // Delete (no destination), move or copy of the list's selection, done where the folders lie.
    void transferSelection(const MAIL_FOLDER* destination, bool copy);
    // The list after a transfer: shown again from the first selected position, and the counts.
    void showTransfer(const MailTransfers::Transferred& done, int firstPosition);
    void transferToChosenFolder(bool copy);
    void archiveSelection();
    void saveSelectedAs();
    void copyToClipboard(ClipboardPart part);
    void showSource();
    void importMail();

    CommandTable& commands_;
    Session& session_;
    MailView& view_;
    QWidget* window_;
    MailTransfers transfers_;
};

} // namespace quill
