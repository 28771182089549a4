/*
 * Reads and writes the stored settings through short-lived QSettings objects on the same store.
 * SetupGroup opens the store and enters "Setup" for each access, and numbers go through readInt,
 * which puts the caller's default in place of a missing or malformed value.
 */
#include "app/Settings.h"

#include "app/ReceiveTimer.h"

#include <QSettings>

namespace quill {

QSettings appSettings() {
    return QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
}

namespace {
// The settings of group "Setup".
struct SetupGroup {
    QSettings settings = appSettings();
    SetupGroup() { settings.beginGroup(QStringLiteral("Setup")); }
};

int32_t readInt(const QSettings& s, const char* key, int32_t fallback) {
    bool ok = false;
    const int32_t value = s.value(QLatin1String(key)).toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

MailSettings MailSettings::read() {
    SetupGroup group;
    const QSettings& s = group.settings;
    MailSettings m;
    m.selectedSignatureIndex = readInt(s, "iSelectedSignatureIndex", 0);
    m.checkForInboxUpdates = readInt(s, "bCheckForInboxUpdates", 1) != 0;
    // The limit is applied on reading, so a stored 0 reaches the caller as 1.
    m.inboxUpdatesInterval = CheckIntervalMinutes(readInt(s, "iInboxUpdatesIntervall", 5));
    return m;
}

void MailSettings::write() const {
    SetupGroup group;
    QSettings& s = group.settings;
    // Written as a number because read() converts with toInt, which would reject the text "true"
    // and fall back to the default.
    s.setValue(QStringLiteral("bCheckForInboxUpdates"), checkForInboxUpdates ? 1 : 0);
    s.setValue(QStringLiteral("iInboxUpdatesIntervall"), inboxUpdatesInterval);
    s.setValue(QStringLiteral("iSelectedSignatureIndex"), selectedSignatureIndex);
}

int32_t readLanguageId() {
    return readInt(SetupGroup().settings, "iLanguageID", kLanguageEnglish);
}

void writeLanguageId(int32_t languageId) {
    // The temporary lives until the end of this statement, and its destructor writes the change
    // out.
    SetupGroup().settings.setValue(QStringLiteral("iLanguageID"), languageId);
}

ServerTrust readServerTrust() {
    SetupGroup setup;
    ServerTrust trust;
    trust.caFile = setup.settings.value(QStringLiteral("TrustedCaFile")).toString();
    // QSettings reads an unquoted "a, b" as a list of its own.
    const QVariant hosts = setup.settings.value(QStringLiteral("AllowPlainLoginHosts"));
    // A list is joined again so that both forms take the same path below: "a" and "b" become
    // "a,b".
    const QString text =
        hosts.typeId() == QMetaType::QStringList ? hosts.toStringList().join(u',') : hosts.toString();
    for (const QString& host : text.split(u',', Qt::SkipEmptyParts))
        if (!host.trimmed().isEmpty())
            trust.plainLoginHosts << host.trimmed();
    return trust;
}

} // namespace quill
