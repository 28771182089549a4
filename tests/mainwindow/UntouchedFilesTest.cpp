// Starting and closing the program on a data root of every kind of file changes none of them.
#include "MainFrameFixture.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "mainwindow/ui/CMainFrame.h"
#include "tasks/TasksFile.h"
#include "tasks/ui/NotesPane.h"

#include <QDirIterator>
#include <map>

using namespace quill;
using namespace quill::test;

namespace {

// Maps each file's path relative to root to its full contents. Hidden files are included, so a
// stray one is noticed as well.
std::map<QString, QByteArray> filesUnder(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path.mid(root.size())] = readBytes(path);
    }
    return files;
}

using UntouchedFiles = MainFrameFixture;

} // namespace

TEST_F(UntouchedFiles, AStartAndANormalCloseLeaveEveryFileAsItWas) {
    addAccount();
    addMessages(3);
    CONTACT_INFO ann;
    ann.fields[CONTACT_INFO::Name] = "Ann";
    ann.fields[CONTACT_INFO::EMail] = "ann@example.com";
    ann.status = CONTACT_INFO::Trusted;
    // The data files are written with the program's own save functions, so a start finds them
    // readable and has no cause to treat them as foreign.
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {ann}));
    RULE_INFO rule;
    rule.ruleAccount = "Work";
    rule.matchText = "invoice";
    rule.destinationPath = root + "Work/Inbox";
    rule.destinationFolder = "Inbox";
    ASSERT_TRUE(saveRules(root + "rules.dat", {rule}));
    SIGNATURE_INO signature;
    signature.signatureName = "Work";
    signature.signatureText = "Regards";
    ASSERT_TRUE(saveSignatures(root + "signatures.dat", {signature}));
    TASK_INFO task;
    task.subject = "Review";
    task.start = 1765700000;
    task.end = 1765703600;
    ASSERT_TRUE(saveTasks(root + "tasks.dat", {task}));
    writeBytes(root + "notes.html", "<html><body><p>Notes</p></body></html>");

    // The ASSERT macros return from the lambda only, so a failure in here is recorded but does not
    // end the test.
    const auto session = [] {
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        const NotesPane* notes = frame.findChild<NotesPane*>();
        ASSERT_TRUE(notes);
        // Closing earlier would test a notes pane that had not read its file yet.
        ASSERT_TRUE(waitFor([&] { return notes->notesLoaded(); })); // read after a second
        frame.close();
    };
    session(); // the first start makes what a data root lacks (folders, indexes, states)
    // The baseline is taken after the first session, so only what the second one does is compared.
    const std::map<QString, QByteArray> before = filesUnder(root);
    session();
    const std::map<QString, QByteArray> after = filesUnder(root);
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.contains(name)) << name.toStdString();
        EXPECT_EQ(after.at(name), bytes) << name.toStdString();
    }
    // Every earlier name was found again above, so equal counts also mean that no file was added.
    EXPECT_EQ(after.size(), before.size());
}
