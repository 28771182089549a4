#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quill {

// The program's settings: QSettings("Quillmere", "Quillmere").
QSettings appSettings();

enum LanguageId : int32_t { kLanguageEnglish = 1033, kLanguageGerman = 1031 };

// The mail settings the main window holds while it runs: read once at its creation, written once
// at its close (QSettings("Quillmere", "Quillmere"), group "Setup").
struct MailSettings {
    int32_t selectedSignatureIndex = 0;
    bool checkForInboxUpdates = true;
    int32_t inboxUpdatesInterval = 5; // minutes

    static MailSettings read();
    void write() const;
};

// "Setup"/"iLanguageID": read at process start, written by the language commands.
int32_t readLanguageId();
void writeLanguageId(int32_t languageId);

// What the settings say about trusting mail servers.
struct ServerTrust {
    // "Setup"/"TrustedCaFile": a PEM file of certificate authorities that connections to mail
    // servers trust besides the system's; empty when there is none.
    QString caFile;
    // "Setup"/"AllowPlainLoginHosts": servers (comma-separated host names) that may receive a
    // login over a connection without TLS; empty by default.
    QStringList plainLoginHosts;
};
ServerTrust readServerTrust();

} // namespace quill
