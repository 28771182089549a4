#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace quill {

// One instance per user: the first process holds a lock file and listens on a local socket that
// only the user can reach, both in the user's private runtime folder; a later one sends its whole
// command line there and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The user's private runtime folder (XDG_RUNTIME_DIR, or Qt's 0700 fallback).
    static QString defaultDirectory();

    explicit SingleInstance(QString directory = defaultDirectory(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance. It then receives hand-overs, unless its socket
    // cannot be set up; it stays the first instance all the same.
    bool claim();
    // Sends a command line to the running first instance, waiting for it to listen while it starts.
    // False when none answers in time or the command line is too long to be one.
    bool handOver(const QString& commandLine, int timeoutMs = 5000) const;

    QString serverName() const;

signals:
    void commandLineReceived(const QString& commandLine);

private:
    void acceptConnection();

    QString directory_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace quill
