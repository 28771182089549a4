/*
 * Decides from a file's name and content whether it may be opened. The cheap extension list is
 * asked first, then the MIME database twice, by name and by content, and one hit is enough to
 * refuse. The extension and MIME type lists are built once, on first use.
 */
#include "display/AttachmentSafety.h"

#include <QMimeDatabase>

namespace quill {

namespace {

// Entries are lower case and keep their dot, the form in which the caller looks an extension up.
const QStringList& dangerousExtensions() {
    static const QStringList kList = {
        // The Windows programs, scripts and shortcuts.
        QStringLiteral(".exe"), QStringLiteral(".com"), QStringLiteral(".bat"), QStringLiteral(".scr"),
        QStringLiteral(".cpl"), QStringLiteral(".cmd"), QStringLiteral(".bas"), QStringLiteral(".inf"),
        QStringLiteral(".reg"), QStringLiteral(".lnk"), QStringLiteral(".msc"), QStringLiteral(".msi"),
        QStringLiteral(".msp"), QStringLiteral(".pif"), QStringLiteral(".sct"), QStringLiteral(".shs"),
        QStringLiteral(".vb"), QStringLiteral(".vbe"), QStringLiteral(".vbs"), QStringLiteral(".wsc"),
        QStringLiteral(".wsf"), QStringLiteral(".wsh"), QStringLiteral(".hta"), QStringLiteral(".ins"),
        QStringLiteral(".isp"), QStringLiteral(".js"), QStringLiteral(".jse"),
        // The Linux launchers.
        QStringLiteral(".desktop"), QStringLiteral(".sh"), QStringLiteral(".run"),
        QStringLiteral(".appimage"), QStringLiteral(".jar")};
    return kList;
}

// MIME types (and their sub-types) that run something when opened.
bool runsSomething(const QMimeType& type) {
    static const QStringList kRunnable = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-executable-script"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-mswinurl"),
    };
    if (!type.isValid())
        return false;
    // inherits() is true for the type itself and for its descendants, so a sub-type need not be
    // listed.
    for (const QString& runnable : kRunnable)
        if (type.inherits(runnable))
            return true;
    // Catches types the list lacks by their name alone. The match is broad: application/postscript
    // contains "script" and is refused as well.
    return type.name().contains(QStringLiteral("script")) ||
           type.name().endsWith(QStringLiteral("-executable"));
}

} // namespace

bool IsSafeToOpen(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the whole string is taken as the name.
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension counts here: "invoice.pdf.EXE" yields ".exe" and is refused, while
    // "a.exe.txt" yields ".txt" and goes on to the MIME checks.
    if (dot >= 0 && dangerousExtensions().contains(name.mid(dot).toLower()))
        return false;
    const QMimeDatabase mime;
    // The name is matched in its stripped form, but the content needs the full path to open the
    // file. The second look finds a program or script whose extension claims something harmless,
    // such as a shell script called notes.txt.
    return !runsSomething(mime.mimeTypeForFile(name, QMimeDatabase::MatchExtension)) &&
           !runsSomething(mime.mimeTypeForFile(path, QMimeDatabase::MatchContent));
}

} // namespace quill
