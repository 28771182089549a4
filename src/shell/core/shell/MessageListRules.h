#pragma once

#include "store/MailInfo.h"
#include "store/MessageOperations.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill {

// Columns of the message list.
enum MessageColumn {
    kColPriority = 0,
    kColAttachment = 1,
    kColMark = 2,
    kColName = 3,
    kColSubject = 4,
    kColDate = 5
};
constexpr int kMessageColumnCount = 6;

// Sent and outgoing folders show the recipients where other folders show the sender.
bool ShowsRecipients(const QString& folderDirName);

// The name shown for a sender or recipient text: the display name of "Name <address>" without
// quotes, the bare address when there is no name, the text itself otherwise.
QString ShownName(const QString& text);

// The row order of a column: negative when a sorts before b (ascending); reversed for descending.
int CompareRows(const MAIL_INFO& a, const MAIL_INFO& b, int column, bool ascending, bool recipients);
// Sorts the rows in place by a column; equal rows keep their order.
void SortRows(std::vector<MAIL_INFO>& rows, int column, bool ascending, bool recipients);

// Up and Down: the position after (or before) the mark, wrapping around; -1 without a mark or items.
int NextPosition(int mark, int count);
int PreviousPosition(int mark, int count);

// The status pane text: "%d Messages (%d unread)" of the message list (or of the search results
// while they have the focus) and the state of the background work.
struct StatusInputs {
    bool searchListFocused = false;
    int messages = 0;
    int unread = 0;
    QString resultText;
    bool syncing = false;
    QString syncFolderName;
    int syncDots = 0;
};
QString StatusPaneText(const StatusInputs& in);

} // namespace quill
