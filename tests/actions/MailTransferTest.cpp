/*
 * Checks which route a delete, move or copy takes between folders, and how local folders are
 * created, deleted and searched for the junk folder. The routing test works on folder descriptions
 * alone, while the second test acts on real directories below a temporary one.
 */
#include "actions/MailTransfer.h"

#include "TestDirs.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Fills in a description and creates nothing on disk: folder("Work", "Inbox", true) has the path
// /data/Work/Inbox. A test that touches files has to set path to a real directory itself, as is
// done for trips below.
MAIL_FOLDER folder(const char* account, const char* dirName, bool imap) {
    MAIL_FOLDER f;
    f.account = account;
    f.dirName = dirName;
    f.path = QStringLiteral("/data/%1/%2").arg(account, dirName);
    f.isImap = imap;
    f.level = 1;
    return f;
}

} // namespace

TEST(MailTransfer, EachDeleteMoveAndCopyTakesTheRouteOfItsFolders) {
    const MAIL_FOLDER local = folder("Local", "Bills", false);
    const MAIL_FOLDER work = folder("Work", "Inbox", true);
    const MAIL_FOLDER workArchive = folder("Work", "Archive", true);
    const MAIL_FOLDER home = folder("Home", "Inbox", true);
    const MAIL_FOLDER otherLocal = folder("Local", "Trips", false);
    // A null destination means a delete. The source reference and the destination pointer refer to
    // the folders declared above, which must outlive the table.
    struct Case {
        const char* what;
        const MAIL_FOLDER& source;
        const MAIL_FOLDER* destination;
        bool copy;
        TransferRoute route;
    };
    // The copy flag changes the route for one pairing: from IMAP into local, a move is
    // ServerToLocal but a copy is Local. The other pairings take the same route either way.
    const Case cases[] = {
        {"delete in a local folder", local, nullptr, false, TransferRoute::Local},
        {"delete in an IMAP folder", work, nullptr, false, TransferRoute::Server},
        {"move between local folders", local, &otherLocal, false, TransferRoute::Local},
        {"move within an IMAP account", work, &workArchive, false, TransferRoute::Server},
        {"move across IMAP accounts", work, &home, false, TransferRoute::AcrossAccounts},
        {"move from local into IMAP", local, &work, false, TransferRoute::IntoServer},
        {"move from IMAP into local", work, &local, false, TransferRoute::ServerToLocal},
        {"copy between local folders", local, &otherLocal, true, TransferRoute::Local},
        {"copy from IMAP into local", work, &local, true, TransferRoute::Local},
        {"copy within an IMAP account", work, &workArchive, true, TransferRoute::Server},
        {"copy across IMAP accounts", work, &home, true, TransferRoute::AcrossAccounts},
        {"copy from local into IMAP", local, &work, true, TransferRoute::IntoServer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteOfTransfer(c.source, c.destination, c.copy), c.route) << c.what;
}

TEST(MailTransfer, LocalFoldersAreMadeAndRemovedAndTheJunkFolderFoundInTheList) {
    TempDir dir;
    const QString account = dir.path() + "/Local";
    QDir().mkpath(account);
    ASSERT_TRUE(CreateMailFolder(nullptr, account, "Trips", dir.path(), {}));
    EXPECT_TRUE(QFileInfo(account + "/Trips").isDir());
    EXPECT_FALSE(CreateMailFolder(nullptr, account, "Trips", dir.path(), {})); // there already

    MAIL_FOLDER trips = folder("Local", "Trips", false);
    trips.path = account + "/Trips";
    // Starts as true so that the check for false proves DeleteMailFolder has set it.
    bool localLeft = true;
    EXPECT_TRUE(DeleteMailFolder(nullptr, trips, {}, &localLeft));
    EXPECT_FALSE(localLeft);
    EXPECT_FALSE(QFileInfo::exists(account + "/Trips"));

    const std::vector<MAIL_FOLDER> folders = {folder("Work", "Inbox", true), folder("Local", "Bills", false),
                                              folder("Local", kJunkDirName, false)};
    // The match goes by account: Bills belongs to Local and so gets Local's junk folder, and the
    // Inbox of Work must not be given that same folder.
    const std::optional<MAIL_FOLDER> junk = JunkFolderOf(folders, folders[1]);
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->path, folders[2].path);
    EXPECT_FALSE(JunkFolderOf(folders, folders[0])); // the Work account has none
}
