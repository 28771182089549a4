#include "display/PartFileNames.h"

#include "mailkit/SafeFileName.h"
#include "store/StoreLayout.h"

namespace quill {

namespace {

constexpr qsizetype kPageNameLength = 40;

QString numbered(const QString& name, int n) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    return dot > 0 ? name.left(dot) + suffix + name.mid(dot) : name + suffix;
}

} // namespace

QString PartFileNames::claim(const QString& name) {
    QString candidate = name;
    for (int n = 2; taken_.contains(candidate.toLower()); ++n)
        candidate = numbered(name, n);
    taken_.insert(candidate.toLower());
    return candidate;
}

QString PageFileName(const QString& subject) {
    // The folder-name rule first, then the file-name rule for what it leaves (controls, bidi
    // marks; "." and ".." become empty).
    const QString name = mailkit::safeFileName(CleanFileName(subject));
    qsizetype length = std::min(name.size(), kPageNameLength);
    if (length > 0 && length < name.size() && name[length - 1].isHighSurrogate())
        --length;
    return name.left(length) + QStringLiteral(".html");
}

} // namespace quill
