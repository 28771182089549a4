#pragma once

#include "mainwindow/MainFrameState.h"

#include <QMainWindow>
#include <QTimer>

namespace quill {

class SplashWindow;

// The one top-level window. It owns the run's state and routes commands, timers and the command
// lines handed over by later instances.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Command identifiers of the commands this window carries.
    enum Command {
        kCmdReceive = 5053,
        kCmdOptions = 5024,
        kCmdLanguageGerman = 5099,
        kCmdLanguageEnglish = 5100,
        kCmdAbout = 57664,
        kCmdExit = 57665,
    };

    explicit CMainFrame(QWidget* parent = nullptr);

    // Runs the creation sequence behind the splash window and then acts on the process's command
    // line. False when the window cannot be used.
    bool create(const QString& commandLine);

    MainFrameState& state() { return state_; }
    const QTimer& receiveTimer() const { return receiveTimer_; }

    // Acts on a command line: the process's own, or one handed over by a later instance.
    void actOnCommandLine(const QString& commandLine);
    void runCommand(int id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QAction* addCommand(QMenu* menu, int id, const QString& text);
    void restartReceiveTimer();
    void showOptions();
    void chooseLanguage(int32_t languageId, const QString& restartMessage);
    void showAbout();

    MainFrameState state_;
    QTimer receiveTimer_;
    bool closed_ = false;
};

} // namespace quill
