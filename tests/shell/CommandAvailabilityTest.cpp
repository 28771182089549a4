/*
 * Checks the plain functions that decide what the user interface offers: which commands are
 * enabled or ticked, how message rows are sorted, and which texts and positions are shown. The
 * availability tests are tables: a base context describes an ordinary situation, each case changes
 * a copy of it, and one rule judges the result. A case therefore names only what differs, and an
 * edit to the base context shifts the meaning of the cases that rely on it. The sorting test
 * instead compares SortRows with a reference order made from CompareRows.
 */
#include "shell/CommandAvailability.h"
#include "shell/Commands.h"
#include "shell/MessageListRules.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace quill;

TEST(CommandAvailability, FollowsTheStateOfTheWindow) {
    // The base state is a local folder: currentIsImap is not set, so cases that need an IMAP
    // folder turn it on themselves. Of the read states only anyRead is set, which is why marking
    // all unread is on offer and marking all read is not.
    CommandContext inbox;
    inbox.currentDirName = "Inbox";
    inbox.rowCount = 5;
    inbox.hasSelectionMark = true;
    inbox.anyRead = true;

    using Rule = CommandState (*)(const CommandContext&);
    struct Case {
        const char* what;
        Rule rule;
        std::function<void(CommandContext&)> change;
        bool enabled;
    };
    // Some folder names are spelt in unusual case, such as deleted ITEMS, because the rules must
    // match them whatever their case. Archive 2026 must count as an archive although its name
    // carries a year.
    const Case cases[] = {
        {"send while idle", WhenIdle, [](auto&) {}, true},
        {"send while busy", WhenIdle, [](auto& c) { c.busy = true; }, false},
        {"full sync of a local folder", WhenIdleInImapFolder, [](auto&) {}, false},
        {"full sync of an IMAP folder", WhenIdleInImapFolder, [](auto& c) { c.currentIsImap = true; }, true},
        {"full sync while busy", WhenIdleInImapFolder,
         [](auto& c) {
             c.currentIsImap = true;
             c.busy = true;
         },
         false},
        {"reply without a mark", WhenMessageMarked, [](auto& c) { c.hasSelectionMark = false; }, false},
        {"reply from the search list", WhenMessageMarked,
         [](auto& c) {
             // The mark set here belongs to the message list. While the search list has the focus
             // it must not count; only searchListHasMark does, as the next case shows.
             c.searchListFocused = true;
             c.hasSelectionMark = true;
         },
         false},
        {"reply from a marked search list", WhenMessageMarked,
         [](auto& c) {
             c.searchListFocused = true;
             c.searchListHasMark = true;
         },
         true},
        {"delete in Inbox", DeleteState, [](auto&) {}, true},
        {"delete in Deleted Items", DeleteState, [](auto& c) { c.currentDirName = "deleted ITEMS"; }, false},
        {"delete from the search list", DeleteState, [](auto& c) { c.searchListFocused = true; }, false},
        {"junk in Junk E-mail", JunkState, [](auto& c) { c.currentDirName = "Junk E-Mail"; }, false},
        {"archive in an archive", ArchiveState, [](auto& c) { c.currentDirName = "Archive 2026"; }, false},
        {"archive in an IMAP folder", ArchiveState, [](auto& c) { c.currentIsImap = true; }, false},
        {"mark without rows", FlagState, [](auto& c) { c.rowCount = 0; }, false},
        {"mark all read with all read", MarkAllReadState, [](auto&) {}, false},
        {"mark all unread with one read", MarkAllUnreadState, [](auto&) {}, true},
        {"rename Inbox", FolderChangeState, [](auto&) {}, false},
        {"rename Resent", FolderChangeState, [](auto& c) { c.currentDirName = "Resent"; }, false},
        {"delete a user folder", FolderChangeState, [](auto& c) { c.currentDirName = "Bills"; }, true},
        {"delete all of an empty folder", DeleteAllState, [](auto& c) { c.rowCount = 0; }, false},
        {"save as without rows", SaveAsState, [](auto& c) { c.rowCount = 0; }, false},
        {"save as a marked search result", SaveAsState,
         [](auto& c) {
             // With no rows in the folder, only the mark in the search list can enable the
             // command, so the case fails if the rule still looks at the row count.
             c.rowCount = 0;
             c.searchListFocused = true;
             c.searchListHasMark = true;
         },
         true},
        {"move from the search list", MoveCopyState, [](auto& c) { c.searchListFocused = true; }, false},
        {"copy from the message list", MoveCopyState, [](auto&) {}, true},
        {"down in the search list with results", UpDownState,
         [](auto& c) {
             c.searchListFocused = true;
             // Has to be set here because a context starts with searchListEmpty true; the next
             // case relies on that default.
             c.searchListEmpty = false;
         },
         true},
        {"down in an empty search list", UpDownState, [](auto& c) { c.searchListFocused = true; }, false},
    };
    for (const Case& c : cases) {
        CommandContext context = inbox;
        c.change(context);
        EXPECT_EQ(c.rule(context).enabled, c.enabled) << c.what;
    }

    // The tick state is optional, and an empty one equals neither true nor false, so the two
    // checks below also require that the rule reports a state at all.
    CommandContext marked = inbox;
    marked.markedRowFlagged = true;
    EXPECT_EQ(FlagState(marked).checked, true);
    marked.searchListFocused = true; // then also shown without a tick
    EXPECT_EQ(FlagState(marked).checked, false);
}

// Sorting by any column, either way, gives the order a stable sort by CompareRows gives: equal
// values keep their order, and priorities and marks compare as the unsigned numbers they are.
TEST(MessageListRules, SortingByEveryColumnIsStableAndFollowsCompareRows) {
    // The fixed seed gives a build the same rows on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<MAIL_INFO> rows(300);
    // Most fields are drawn from a few values, so 300 rows hold many ties: seven senders leave
    // about 43 rows each. Only ties can show whether a sort is stable.
    for (size_t i = 0; i < rows.size(); ++i) {
        MAIL_INFO& row = rows[i];
        row.filePath = QString::number(i); // tells the rows apart
        // The remainder is 0 to 3, so priorities run from -1 to 2. Read as unsigned, -1 becomes
        // 4294967295 and sorts above 2, where a signed comparison would put it below 0. The -1 in
        // flagged serves the same purpose.
        row.priority = int32_t(random() % 4) - 1;
        row.hasAttachments = int32_t(random() % 2);
        row.flagged = random() % 5 == 0 ? -1 : int32_t(random() % 2);
        row.from = QStringLiteral("Sender %1").arg(random() % 7);
        row.to = QStringLiteral("receiver%1").arg(random() % 5);
        row.subject = random() % 2 ? QStringLiteral("Re: plan") : QStringLiteral("plan");
        // The dates fall on twenty possible days, and about a third are moved before 1970: the
        // latest of those is 1700000000 + 19 * 86400 - 1800000000 = -98358400. Negative dates thus
        // take part in the sorting.
        row.date = 1700000000 + int64_t(random() % 20) * 86400 - (random() % 3 == 0 ? 1800000000 : 0);
    }
    for (int column = 0; column < kMessageColumnCount; ++column)
        for (const bool ascending : {true, false})
            for (const bool recipients : {false, true}) {
                std::vector<MAIL_INFO> expected = rows;
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const MAIL_INFO& a, const MAIL_INFO& b) {
                                     // CompareRows itself handles the direction, and the stable
                                     // sort keeps rows that compare as 0 in their order,
                                     // descending too. Merely reversing an ascending result would
                                     // turn ties round and fail.
                                     return CompareRows(a, b, column, ascending, recipients) < 0;
                                 });
                std::vector<MAIL_INFO> sorted = rows;
                SortRows(sorted, column, ascending, recipients);
                // Whole rows are compared, filePath included, so two tied rows that changed places
                // are noticed even when the sorted column looks right.
                ASSERT_EQ(sorted, expected)
                    << "column " << column << (ascending ? " ascending" : " descending");
            }
}

TEST(MessageListRules, NamesSortingAndNavigation) {
    const std::pair<QString, QString> names[] = {
        {"\"Anna Smith\" <anna@example.com>", "Anna Smith"},
        {"<bob@example.com>", "bob@example.com"},
        {"Carl & Co <c@example.com>", "Carl & Co"},
        {"plain@example.com", "plain@example.com"},
        {"", ""},
    };
    for (const auto& [text, shown] : names)
        EXPECT_EQ(ShownName(text), shown) << text.toStdString();
    EXPECT_TRUE(ShowsRecipients("Sent Items"));
    // Outbox is matched in any case but as a whole name, so a folder that merely starts with it,
    // like Outbox old, still shows senders.
    EXPECT_TRUE(ShowsRecipients("OUTBOX"));
    EXPECT_FALSE(ShowsRecipients("Outbox old"));
    EXPECT_FALSE(ShowsRecipients("Inbox"));

    std::vector<MAIL_INFO> rows(3);
    rows[0].date = 1767225600; // 2026-01-01
    rows[1].date = 1735689600; // 2025-01-01
    rows[2].date = 1704067200; // 2024-01-01
    rows[0].from = "b";
    rows[1].from = "B";
    rows[2].from = "a";
    SortRows(rows, kColDate, true, false);
    EXPECT_EQ(rows[0].date, 1704067200);
    EXPECT_EQ(rows[2].date, 1767225600);
    // After the date sort the rows stand as a, B, b. Ordinal order goes by character code, B 66, a
    // 97, b 98, so B moves to the front; a sort that ignored case would leave a there.
    SortRows(rows, kColName, true, false); // ordinal: "B" < "a" < "b"
    EXPECT_EQ(rows[0].from, "B");
    EXPECT_EQ(rows[2].from, "b");

    // Positions wrap round: from 4, the last of five, on to 0, and from 0 back to 4. Without a
    // current position (-1), or in an empty list, the next position is -1, even when the position
    // passed in is 0.
    EXPECT_EQ(NextPosition(4, 5), 0);
    EXPECT_EQ(PreviousPosition(0, 5), 4);
    EXPECT_EQ(NextPosition(-1, 5), -1);
    EXPECT_EQ(NextPosition(0, 0), -1);

    StatusInputs status;
    status.messages = 10;
    status.unread = 3;
    EXPECT_EQ(StatusPaneText(status), "10 Messages (3 unread)");
    status.resultText = "No new messages received.";
    status.syncing = true;
    status.syncFolderName = "INBOX";
    // One dot more than syncDots is shown, so 1 gives INBOX followed by two dots.
    status.syncDots = 1;
    EXPECT_EQ(StatusPaneText(status),
              "10 Messages (3 unread) - No new messages received. - Synchronising IMAP: INBOX..");
}

TEST(CommandAvailability, MessageWindowCommandsFollowItsSequenceFolderAndMode) {
    CommandContext inbox;
    // A reference into inbox, so the fields set below become part of the base context that each
    // case copies.
    MessageWindowContext& shown = inbox.messageWindow;
    shown.sequenceEmpty = false;
    shown.hasFolderRecord = true;
    shown.recordAccount = "Work";
    shown.recordDirName = "Inbox";
    shown.currentUnread = true;

    using Rule = CommandState (*)(const CommandContext&);
    struct Case {
        const char* what;
        Rule rule;
        std::function<void(MessageWindowContext&)> change;
        bool enabled;
        // Empty means that the rule must report no tick state; false means a toggle that is shown
        // unpressed. The two do not compare equal.
        std::optional<bool> checked;
    };
    const auto search = [](MessageWindowContext& c) { c.searchMode = true; };
    // Search mode turns off the commands that change the message in its folder, while
    // WhenMessageShown still allows its own. The base message is unread, yet read/unread is
    // expected unpressed in search mode: there the toggle does not show the message's state.
    const Case cases[] = {
        {"reply", WhenMessageShown, [](auto&) {}, true, {}},
        {"down with nothing left", WhenMessageShown, [](auto& c) { c.sequenceEmpty = true; }, false, {}},
        {"block sender from the search", WhenMessageShown, search, true, {}},
        {"delete", ShownDeleteState, [](auto&) {}, true, {}},
        {"delete without a folder", ShownDeleteState, [](auto& c) { c.hasFolderRecord = false; }, false, {}},
        {"delete from the search", ShownDeleteState, search, false, {}},
        {"mark from the search", ShownFlagState, search, false, false},
        {"read from the search", ShownReadUnreadState, search, false, false},
        {"archive from the search", ShownArchiveState, search, false, {}},
        {"mark, pressed when flagged", ShownFlagState, [](auto& c) { c.currentFlagged = true; }, true, true},
        {"read/unread, pressed when unread", ShownReadUnreadState, [](auto&) {}, true, true},
        {"read/unread of a read message", ShownReadUnreadState, [](auto& c) { c.currentUnread = false; },
         true, false},
        {"archive", ShownArchiveState, [](auto&) {}, true, {}},
        {"archive in a yearly archive",
         ShownArchiveState,
         [](auto& c) { c.recordDirName = "ARCHIVE 2026"; },
         false,
         {}},
        {"archive in an IMAP folder", ShownArchiveState, [](auto& c) { c.recordIsImap = true; }, false, {}},
        {"mark without an account", ShownFlagState, [](auto& c) { c.recordAccount.clear(); }, false, false},
    };
    for (const Case& c : cases) {
        CommandContext context = inbox;
        // Only the message window's part is altered and the main list's fields keep their
        // defaults, so the rules have to give their answers from messageWindow.
        c.change(context.messageWindow);
        const CommandState state = c.rule(context);
        EXPECT_EQ(state.enabled, c.enabled) << c.what;
        EXPECT_EQ(state.checked, c.checked) << c.what;
    }
}
