#pragma once

#include "store/MailInfo.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace quill {

class CChildView;
class CommandTable;
class ContactStore;

// The preview in the main window's centre: the message view, showing the message the list's
// selection rests on 150 ms after it got there; the commands chosen in the view's menus run as
// the window's own (after the message list takes the focus), and Print and Print preview print
// the page shown.
class PreviewPane : public QObject {
    Q_OBJECT
public:
    // `refreshStates` brings the command table's availability up to date before a menu shows.
    PreviewPane(CommandTable& commands, ContactStore& contacts, const QString& dataRoot,
                std::function<void()> refreshStates, QWidget* parent);

    CChildView* view() const { return view_; }
    // The message list: keys typed in the page go there, and it takes the focus before a command.
    void setMessageList(QWidget* list);
    // Shows the row's message once the selection has rested for 150 ms (a later call replaces it).
    void showSoon(const MAIL_INFO& row);
    // An empty page, at once.
    void clear();

private:
    void print(bool preview);

    CommandTable& commands_;
    CChildView* view_ = nullptr;
    QWidget* messageList_ = nullptr;
    QTimer showTimer_; // timer 200 of the main window
    MAIL_INFO pending_;
};

} // namespace quill
