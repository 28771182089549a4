#pragma once

#include "cli/Arguments.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quill::cli {

// `dump FILE`: prints the list file as JSON on standard output. Returns the exit code.
int runDump(const QString& path);

// `load FILE`: writes the list file from the JSON on standard input, or leaves it untouched and
// says why on standard error. Returns the exit code.
int runLoad(const QString& path);

// `index FOLDER [--rebuild]`: opens the folder's index as the window does (rebuilding it when it is
// missing, unreadable or of another version, or when asked) and prints its rows as dump does.
int runIndex(const QString& folder, bool rebuild);

// `search TEXT [--folder DIR]`: finds the rows of every folder of the data root (or of the one
// folder) whose subject, sender or receivers contain the text, as the Search pane does, and prints
// them as index does.
int runSearch(const QString& text, const QString& folder);

// `show EMLFILE`: prints what the mail kit reads from one message as JSON.
int runShow(const QString& path);

// `render EMLFILE [--load]`: renders the message as the preview does (the sender joins the user's
// contacts.dat) and prints the page and saved parts as JSON; with load, also loads the page
// offscreen in the preview's web engine profile and prints every request it made.
int runRender(const QString& path, bool load);

// `receive [--account NAME]...`: one receive pass over the user's accounts (or the named ones) as
// the window's receive command runs it; prints the result text and each account's outcome.
// Exit status 0 when every account succeeded, 1 otherwise.
int runReceive(const QStringList& accountNames);

// `sync ACCOUNT FOLDER [--full]`: downloads or synchronises one folder of an IMAP account as opening
// it in the window does (with --full, as the full synchronisation command does); prints as receive.
int runSync(const QString& account, const QString& folder, bool full);

// `compose --account NAME --to ADDRESSES [--cc ADDRESSES] [--bcc ADDRESSES] --subject TEXT
// (--text FILE | --html FILE) [--attach FILE]... [--priority 1..5] [--draft]`: writes the message into
// the account's Outbox (or drafts folder) as the compose window does; prints its file as JSON.
int runCompose(const ParsedArguments& arguments);

// `move FOLDER DESTINATION [FILE]...`: moves the folder's messages (or the named files of it) into
// the destination folder as the window's Move does, indexes kept in step; prints how many moved and
// which could not. Exit status 0 when every one moved, 1 otherwise.
int runMove(const QString& folder, const QString& destination, const QStringList& fileNames);

// `mark FILE... (--read | --unread | --flag | --unflag)`: sets the state of the files' rows as the
// window's commands do, each folder opened as the window opens it; prints the rows changed and the
// files that are no message of their folder or whose index could not be changed. Exit status 0
// when nothing failed, 1 otherwise.
int runMark(const QStringList& files, std::optional<int32_t> read, std::optional<int32_t> flagged);

// `send`: delivers every account's Outbox as the window's send command does (without the receive
// pass that Send & Receive adds); prints how many were sent and which failed with their errors.
// Exit status 0 when nothing failed, 1 otherwise.
int runSend();

} // namespace quill::cli
