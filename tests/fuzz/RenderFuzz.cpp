// The preview renderer on a message of any bytes: no crash, and every file it writes lies inside
// the message's own folder in Temp.
#include "FuzzSupport.h"
#include "contacts/ContactStore.h"
#include "display/MessageRenderer.h"

#include <QDirIterator>
#include <QFileInfo>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = fuzz::scratchFolder() + "/root";
    // Start each run from an empty root, so that a file found by the walk below was written for
    // this input and not left behind by an earlier one.
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/Work/Inbox");
    const QString message = root + "/Work/Inbox/m.eml";
    QFile file(message);
    if (!file.open(QIODevice::WriteOnly))
        fuzz::fail("write", message);
    file.write(reinterpret_cast<const char*>(data), qsizetype(size));
    file.close();

    ContactStore contacts;
    const RenderedMessage rendered = RenderMessage(message, root, contacts);
    // A canonical path has links and ".." resolved, and is empty when nothing exists at the path.
    // With an empty own, the prefix would be a bare slash that any absolute path passes, hence the
    // isEmpty checks below.
    const QString own = QFileInfo(rendered.folder).canonicalFilePath();
    const QString temp = QFileInfo(root + "/Temp").canonicalFilePath();
    // The slash after the folder matters: without it Temp/ab would count as inside Temp.
    if (rendered.loaded)
        FUZZ_CHECK(!own.isEmpty() && own.startsWith(temp + u'/'), rendered.folder);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString written = QFileInfo(it.next()).canonicalFilePath();
        if (written == QFileInfo(message).canonicalFilePath())
            continue;
        FUZZ_CHECK(!own.isEmpty() && written.startsWith(own + u'/'), written);
    }
    return 0;
}
