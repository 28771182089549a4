/*
 * Creates uniquely named hidden files in a folder and clears them by their shared prefix.
 */
#include "store/IncomingFiles.h"

#include "app/DataRoot.h"

#include <QDirIterator>
#include <QFile>
#include <cstdlib>

namespace quill {

namespace {
constexpr char kIncomingPrefix[] = ".incoming-";
}

QString MakeIncomingFile(const QString& folder, int* fd) {
    // mkstemp writes the chosen name over the X's in this buffer.
    QByteArray pattern = QFile::encodeName(JoinPath(folder, QString::fromLatin1(kIncomingPrefix))) + "XXXXXX";
    *fd = ::mkstemp(pattern.data());
    return *fd < 0 ? QString() : QFile::decodeName(pattern);
}

void RemoveIncomingLeftovers(const QString& folder) {
    // Dot files are matched only with QDir::Hidden.
    QDirIterator it(folder, {QString::fromLatin1(kIncomingPrefix) + u'*'}, QDir::Files | QDir::Hidden);
    while (it.hasNext())
        QFile::remove(it.next());
}

} // namespace quill
