// The message view on real messages, with the real web engine offscreen.
#include "RequestListener.h"
#include "TestDirs.h"
#include "accounts/ui/Modals.h"
#include "app/StringTable.h"
#include "contacts/ContactStore.h"
#include "display/ui/AttachmentActions.h"
#include "display/ui/AttachmentStrip.h"
#include "display/ui/CChildView.h"
#include "display/ui/CSourceDlg.h"
#include "display/ui/PagePrinting.h"
#include "display/web/PreviewWebPage.h"
#include "shell/CommandAvailability.h"
#include "shell/CommandTable.h"
#include "store/FolderIndex.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

QString mailFile(const QString& name) {
    return QStringLiteral(QUILLMERE_MAIL_DATA "/") + name;
}

// Collects the addresses handed to the desktop.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    // The registration holds for the whole process and calls the method by its name, so "open"
    // must stay a slot under that name.
    explicit DesktopHandler(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Gives back exactly the schemes taken, so that the next test starts with the desktop's own
    // handling.
    ~DesktopHandler() override {
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Kept in order of arrival; the tests compare it with whole lists.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QStringList schemes_;
};

// Gives each test a fresh data folder, address book and view. The order of the members matters:
// root is built from dir, and the view takes contacts and root, so both must exist first.
// Destruction runs the other way and takes the view down before the folder it works in.
class MessageView : public ::testing::Test {
protected:
    TempDir dir;
    QString root = dir.path() + "/Quillmere/";
    ContactStore contacts;
    CChildView view{contacts, root};

    // The view is really shown, because isVisible() is true for a child only when its window is
    // visible, and the geometry checks need a finished layout.
    void SetUp() override {
        view.resize(900, 700);
        view.show();
    }

    // Shows a message and waits until its page has loaded.
    void display(const QString& file) {
        // The spy is set up before the message is shown, so that a load which ends at once is not
        // missed.
        QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
        view.DisplayMessage(file, BuildRow(file));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(loaded.wait(20000)) << file.toStdString();
    }

    // Separators become "-", so one list comparison covers the texts, their order and their
    // grouping.
    QStringList menuTexts(QMenu& menu) {
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
};

} // namespace

TEST_F(MessageView, ShowsTheMessagePageWithItsHeaderAndAttachments) {
    display(mailFile("apple-style.eml"));
    EXPECT_EQ(view.currentMessage().subject, "Fotos vom Wochenende");
    EXPECT_EQ(view.page()->url(), QUrl::fromLocalFile(view.shownPage()));
    EXPECT_TRUE(view.shownPage().startsWith(root + "Temp/message-"));
    // An ASSERT, since item(0) below would be null in an empty strip.
    ASSERT_EQ(view.strip()->count(), 2);
    EXPECT_TRUE(view.strip()->isVisible());
    EXPECT_EQ(view.strip()->item(0)->text(), "spacer.gif");
    EXPECT_EQ(view.attachmentPaths().size(), 2);
    EXPECT_LT(view.strip()->geometry().bottom(), view.browser()->geometry().top());
    EXPECT_EQ(contacts.size(), 1u); // the sender joined the address book

    display(mailFile("shift-jis.eml")); // no attachments: no strip
    EXPECT_FALSE(view.strip()->isVisible());
    EXPECT_GE(view.browser()->geometry().top(), view.actionButton()->geometry().bottom());

    view.setStripEnabled(false); // as in the message window
    display(mailFile("apple-style.eml"));
    EXPECT_FALSE(view.strip()->isVisible());
    // With the strip switched off it is not merely hidden but stays unfilled, though this message
    // has two attachments.
    EXPECT_EQ(view.strip()->count(), 0);
}

TEST_F(MessageView, RemoteContentComesOnlyForATrustedSenderAndNoScriptRuns) {
    RequestListener listener;
    QByteArray text = readBytes(QUILLMERE_DISPLAY_DATA "/hostile.eml.in");
    // The listener's port goes into the message, so whatever the page fetches arrives where it is
    // recorded.
    text.replace("@PORT@", QByteArray::number(listener.serverPort()));
    const QString file = dir.file("hostile.eml");
    writeBytes(file, text);

    display(file); // an unknown sender: the page loads with nothing from outside its folder
    EXPECT_EQ(listener.connections, 0) << listener.paths.join(' ').toStdString();

    CONTACT_INFO promo;
    promo.fields[CONTACT_INFO::EMail] = "promo@hostile.example";
    // The view shares this address book, so the next display sees the new status with no further
    // call.
    ASSERT_EQ(contacts.SetOrAddSenderStatus(promo, CONTACT_INFO::Trusted), 1);
    display(file); // trusted now: its pictures come, its scripts still do not run
    // Requests come in through the event loop, so the test polls for the picture instead of
    // checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listener.paths.contains("/picture1.png"); }, 20000))
        << listener.paths.join(' ').toStdString();
    for (const QString& path : listener.paths) {
        EXPECT_FALSE(path.endsWith("-ran")) << path.toStdString();
        EXPECT_NE(path, "/script.js");
        EXPECT_NE(path, "/refresh");
    }
}

TEST_F(MessageView, WhatCannotBeShownLeavesAnEmptyPageNeverTheLastBody) {
    display(mailFile("apple-style.eml"));
    // This is no file's name, yet display() still waits for loadFinished: the view has to load the
    // blank page, not just stop.
    display("about:blank");
    EXPECT_EQ(view.page()->url(), QUrl("about:blank"));
    EXPECT_TRUE(view.currentMessage().subject.isEmpty());
    EXPECT_TRUE(view.currentMessage().from.isEmpty());
    EXPECT_FALSE(view.strip()->isVisible());

    display(mailFile("apple-style.eml"));
    QFile::remove(root + "Temp");
    QDir(root + "Temp").removeRecursively();
    // A plain file in place of the directory makes creating a message folder below it fail,
    // whatever rights the user has.
    writeBytes(root + "Temp", "a file where the folder belongs");
    display(mailFile("alternative.eml"));
    EXPECT_EQ(view.page()->url(), QUrl("about:blank"));
    EXPECT_TRUE(view.shownPage().isEmpty());
}

TEST_F(MessageView, MenusHoldTheirCommandsAndPassTheOwnersOn) {
    // The owner's commands lend the menus their texts and availability.
    CommandTable commands;
    const std::pair<int, const char*> owned[] = {
        {kCmdBlockSender, "Block sender"},
        {kCmdTrustSender, "Trust sender"},
        {kCmdReply, "Reply"},
        {kCmdReplyAll, "Reply to all"},
        {kCmdForward, "Forward"},
        {kCmdJunkMail, "Junk-Mail"},
        {kCmdMark, "Mark"},
        {kCmdReadUnread, "Read/Unread"},
    };
    for (const auto& [id, text] : owned)
        commands.add({.id = id, .text = text});
    // The print commands get a handler that does nothing, as only their texts are compared.
    AddPrintCommands(commands, WhenMessageMarked, [](bool) {});
    bool deleteAvailable = true;
    // The flag is captured by reference, so changing it later takes effect at the next
    // commands.update().
    commands.add({.id = kCmdDelete, .text = "Delete", .state = [&deleteAvailable](const CommandContext&) {
                      return CommandState{deleteAvailable, {}};
                  }});
    int refreshed = 0;
    view.setCommands(&commands, [&] {
        commands.update(CommandContext{});
        ++refreshed;
    });
    display(mailFile("alternative.eml"));
    QMenu* action = view.actionButton()->menu();
    // Emitting the signal by hand stands for opening the menu, without a popup on the screen.
    emit action->aboutToShow();
    // The menu may word a command its own way: kCmdDelete is "Delete" in the table and in the page
    // menu, but "Put selected mails to trash" here.
    EXPECT_EQ(menuTexts(*action),
              (QStringList{"Block sender", "Trust sender", "-", "Reply", "Reply to all", "Forward",
                           "Put selected mails to trash", "Set selected mails as Junk-Mail", "Show source...",
                           "-", "Print...", "Print preview...", "-", "Flag selected items",
                           "Mark selected mails as read/unread"}));
    QMenu page;
    deleteAvailable = false;
    view.fillPageMenu(&page);
    EXPECT_EQ(menuTexts(page), (QStringList{"Copy", "Save as...", "-", "Print...", "Print preview...", "-",
                                            "Show body", "Show source...", "-", "Delete"}));
    EXPECT_FALSE(page.actions().last()->isEnabled()); // as the owner says
    // One refresh came from aboutToShow and one from fillPageMenu. That is why deleteAvailable,
    // changed between the two, already shows in the second menu.
    EXPECT_EQ(refreshed, 2);                          // brought up to date for each menu

    QSignalSpy requested(&view, &CChildView::commandRequested);
    for (QAction* a : action->actions())
        if (a->text() == "Reply" || a->text() == "Put selected mails to trash")
            a->trigger();
    EXPECT_EQ(requested.size(), 2);
    EXPECT_EQ(requested[0][0].toInt(), kCmdReply);
    EXPECT_EQ(requested[1][0].toInt(), kCmdDelete);

    // Show body and Show source are the view's own: they show the message it holds.
    for (QAction* a : page.actions())
        if (a->text() == "Show body")
            a->trigger();
    CSourceDlg* body = view.window()->findChild<CSourceDlg*>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->findChild<QPlainTextEdit*>()->toPlainText().contains("<html"));
    body->close();
    // Still the two requests from above: Show body opened its dialog without asking the owner.
    EXPECT_EQ(requested.size(), 2);
}

TEST_F(MessageView, KeysInThePageGoToTheMessageListButCopyStays) {
    QWidget list;
    view.setKeyTarget(&list);
    struct Recorder : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent*>(e)->key();
            // Returning false lets the event go on to the list; the recorder only watches.
            return false;
        }
    } recorder;
    list.installEventFilter(&recorder);
    display(mailFile("alternative.eml"));
    // The web engine takes its keys in an inner widget, the focus proxy, so the events are sent
    // there and not to the browser widget.
    QWidget* input = view.browser()->focusProxy();
    ASSERT_NE(input, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(input, &down);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(input, &copy);
    EXPECT_EQ(recorder.keys, QList<int>{Qt::Key_Down});
}

TEST_F(MessageView, ClickedLinksGoToTheDesktopOnlyForTheWebAndMail) {
    // file and ftp are registered too, so that a link wrongly passed on would be recorded here
    // instead of reaching the real desktop.
    DesktopHandler desktop({"http", "https", "mailto", "file", "ftp"});
    for (const char* url : {"https://example.com/a", "mailto:anna@example.com", "file:///etc/passwd",
                            "ftp://example.com/x", "javascript:alert(1)"})
        emit view.page()->linkClicked(QUrl(url));
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl("https://example.com/a"), QUrl("mailto:anna@example.com")}));
}

TEST_F(MessageView, ThePageCanBePrinted) {
    display(mailFile("related-inline-image.eml"));
    QPrinter printer;
    // Writing a PDF needs no printer on the machine that runs the test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("out.pdf"));
    ASSERT_TRUE(PrintPageTo(view.browser(), &printer));
    // The file is read right after the call, so PrintPageTo may return only when the output is
    // complete. "%PDF" is how a PDF file begins.
    EXPECT_TRUE(readBytes(dir.file("out.pdf")).startsWith("%PDF"));
}

TEST(AttachmentActions, DangerousFilesAreNeverOpenedAndWarnedAboutAfterADrag) {
    TempDir dir;
    DesktopHandler desktop({"file"});
    for (const char* name : {"a.txt", "run.bat", "b.pdf", "tool.js"})
        writeBytes(dir.file(name), "content");
    QStringList texts;
    const auto answer = [&texts](QMessageBox* box) {
        texts << box->text();
        box->accept();
    };
    // Has to be set up before the call: the box is modal and holds the call up until something
    // answers it.
    whenModal<QMessageBox>(answer);
    // run.bat stands in the middle to show that a refused file does not stop the ones after it:
    // a.txt and b.pdf both open, with one warning.
    OpenAttachments(nullptr, {dir.file("a.txt"), dir.file("run.bat"), dir.file("b.pdf")});
    EXPECT_EQ(desktop.opened,
              (QList<QUrl>{QUrl::fromLocalFile(dir.file("a.txt")), QUrl::fromLocalFile(dir.file("b.pdf"))}));
    EXPECT_EQ(texts, QStringList{LoadText(160)});

    texts.clear();
    whenModal<QMessageBox>(answer);
    QWidget source;
    DragAttachmentsOut(&source, {dir.file("tool.js"), dir.file("a.txt")});
    // A different text from the one for opening: 160 goes with a refusal to open, 322 with the
    // warning after a drag.
    EXPECT_EQ(texts, QStringList{LoadText(322)});
    EXPECT_EQ(desktop.opened.size(), 2); // a drag opens nothing
}

TEST(AttachmentActions, TheStripOpensEverySelectedSafeFile) {
    TempDir dir;
    DesktopHandler desktop({"file"});
    std::vector<RenderedAttachment> attachments;
    for (const char* name : {"a.txt", "setup.bat", "c.png"}) {
        writeBytes(dir.file(name), "x");
        // Type, content and flag are the same for all three, so only the name can set setup.bat
        // apart.
        attachments.push_back({name, "application/octet-stream", dir.file(name), true});
    }
    AttachmentStrip strip;
    strip.setAttachments(attachments);
    strip.selectAll();
    int blocked = 0;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // Adds 1 only for the text of a refused opening, so another box would be closed but not
        // counted.
        blocked += box->text() == LoadText(160);
        box->accept();
    });
    strip.openSelected();
    EXPECT_EQ(blocked, 1);
    // Two of the three selected files, a.txt and c.png, reach the desktop.
    EXPECT_EQ(desktop.opened.size(), 2);
}

#include "MessageViewTest.moc"
