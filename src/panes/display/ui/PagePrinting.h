#pragma once

#include <functional>

class QPrinter;
class QWebEngineView;
class QWidget;

namespace quill {

class CommandTable;
struct CommandContext;
struct CommandState;

// Registers "Print..." and "Print preview..." of a window that shows a message's page, available
// by the rule; `print` is told whether a preview is asked for.
void AddPrintCommands(CommandTable& commands, CommandState (*state)(const CommandContext&),
                      const std::function<void(bool preview)>& print);

// Prints the page the view shows to the printer and waits, keeping the window responsive, until
// the engine is done. False when printing failed.
bool PrintPageTo(QWebEngineView* view, QPrinter* printer);
// "Print...": the print dialog, then the page; a failure is reported.
void PrintPage(QWidget* parent, QWebEngineView* view);
// "Print preview...": the page in a print preview window.
void PreviewPagePrint(QWidget* parent, QWebEngineView* view);

} // namespace quill
