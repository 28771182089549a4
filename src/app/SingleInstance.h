#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace quill {

// One instance per user: the first process listens on a local socket that only the user can reach;
// a later one sends its whole command line there and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The user's socket: in XDG_RUNTIME_DIR when set, else in the temporary folder, named with the user id.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance; it then receives hand-overs.
    bool claim();
    // Sends a command line to the running first instance. False when none answers.
    bool handOver(const QString& commandLine, int timeoutMs = 5000) const;

signals:
    void commandLineReceived(const QString& commandLine);

private:
    void acceptConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};

} // namespace quill
