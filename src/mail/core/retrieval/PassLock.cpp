#include "retrieval/PassLock.h"

#include "app/DataRoot.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

PassLock::PassLock(const QString& dataRoot, Work work) {
    MakePrivatePath(dataRoot);
    const QString name =
        work == Work::Receive ? QStringLiteral(".receive.lock") : QStringLiteral(".send.lock");
    fd_ = ::open(QFile::encodeName(JoinPath(dataRoot, name)).constData(),
                 O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0)
        ::fchmod(fd_, 0600); // an older version's lock file may be readable by others
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

PassLock::~PassLock() {
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace quill
