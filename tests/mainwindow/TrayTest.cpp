/*
 * Tests the error balloons beside a window, the tray icon with its menu and messages, and the SVG
 * icons in the resources. The balloon tests call ShowErrorBalloon and then search the
 * application's top-level widgets for what is visible. Requests from other threads and deletions
 * are queued, so a test runs the event loop with waitFor, or flushes with deliverPosted, before it
 * judges the outcome. The stored EnableBalloonTips value is shared by these tests and has to be
 * removed after use. The tray tests find the QSystemTrayIcon as a child of CSystemTray and emit
 * its signal themselves.
 */
#include "TestDirs.h"
#include "app/StringTable.h"
#include "mainwindow/BalloonSettings.h"
#include "mainwindow/ui/CSystemTray.h"
#include "mainwindow/ui/ErrorBalloon.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QSvgRenderer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace quill;

namespace {

// Stores the value with the type it is given, so a test can tell the number 0 from the text "0".
// An invalid QVariant removes the key, which is the state of a user who never chose. The QSettings
// object is local, so its destructor writes the change out.
void setBalloonTips(const QVariant& value) {
    QSettings settings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
    settings.beginGroup(QStringLiteral("Setup"));
    if (value.isValid())
        settings.setValue(QStringLiteral("EnableBalloonTips"), value);
    else
        settings.remove(QStringLiteral("EnableBalloonTips"));
}

// How long a test waits at most for what it expects; generous, for a loaded machine.
constexpr int kWaitMs = 60000;

// Runs the event loop until `done` holds or `ms` milliseconds have passed; whether `done` holds.
bool waitFor(const std::function<bool()>& done, int ms = kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without running
    // any event, and a timeout is reported only right after a failed test.
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents does not carry out deleteLater requests made at this loop level, so they
        // are sent explicitly. Otherwise closed balloons would pile up while a test waits.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Delivers what was posted so far (queued calls, deletions of closed balloons); no timer runs.
void deliverPosted() {
    // The order matters: a queued call delivered first may close a widget and post its deletion,
    // which the second line then carries out.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Balloons are windows of their own, so they are found among the top-level widgets and not among
// the anchor's children. The visibility check drops those that are closed but not yet deleted.
QList<ErrorBalloon*> visibleBalloons() {
    QList<ErrorBalloon*> balloons;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* balloon = qobject_cast<ErrorBalloon*>(w); balloon && balloon->isVisible())
            balloons << balloon;
    }
    return balloons;
}

// Without a label of that name the result is a telling text instead of a null dereference, so the
// comparison in the test fails and names the label.
QString labelText(const ErrorBalloon* balloon, const char* name) {
    const auto* label = balloon->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

// A main window stand-in with the message list as the anchor.
class BalloonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setGeometry(60, 50, 600, 400);
        list_ = new QWidget(&window_);
        list_->setGeometry(10, 20, 300, 200);
        window_.show();
        // Balloon positions are derived from the window's place on the screen, so no test may
        // start before the window is really up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_, kWaitMs));
    }
    void TearDown() override {
        // The balloons are closed and deleted while window_ and list_ still exist, and none is
        // left over for the next test to count. The setting is removed last, so a test that
        // switched balloons off does not silence the following ones.
        for (ErrorBalloon* balloon : visibleBalloons())
            balloon->close();
        deliverPosted();
        setBalloonTips(QVariant());
    }

    QWidget window_;
    // Owned by window_ as its child, so it is not deleted here.
    QWidget* list_ = nullptr;
};

} // namespace

TEST(BalloonSettingsTest, BalloonTipsAreOnUnlessTheValueIsANumberEqualToZero) {
    setBalloonTips(QVariant());
    EXPECT_TRUE(AreBalloonTipsEnabled());
    setBalloonTips(0);
    EXPECT_FALSE(AreBalloonTipsEnabled());
    // A settings file may hand a number back as text, so "0" has to count as zero just like the
    // integer.
    setBalloonTips(QStringLiteral("0"));
    EXPECT_FALSE(AreBalloonTipsEnabled());
    setBalloonTips(1);
    EXPECT_TRUE(AreBalloonTipsEnabled());
    setBalloonTips(7);
    EXPECT_TRUE(AreBalloonTipsEnabled());
    // Text that is no number must not be read as 0, which is what a plain conversion to int would
    // return.
    setBalloonTips(QStringLiteral("off"));
    EXPECT_TRUE(AreBalloonTipsEnabled());
    setBalloonTips(QVariant());
}

TEST_F(BalloonTest, NothingIsShownWhenBalloonTipsAreOff) {
    setBalloonTips(0);
    ShowErrorBalloon(list_, QStringLiteral("POP3 login failed!"));
    // Without this flush the check could pass merely because a queued request had not been handled
    // yet.
    deliverPosted();
    EXPECT_TRUE(visibleBalloons().isEmpty());
}

TEST_F(BalloonTest, ShowsTitleAndTextBelowTheAnchorsRightPart) {
    const QString text = QStringLiteral("POP3 login failed! Please check your password and login settings.");
    ShowErrorBalloon(list_, text);
    const QList<ErrorBalloon*> balloons = visibleBalloons();
    ASSERT_EQ(balloons.size(), 1);
    const ErrorBalloon* balloon = balloons.first();
    EXPECT_EQ(labelText(balloon, "title"), LoadText(101));
    EXPECT_EQ(labelText(balloon, "text"), text);
    // The anchor is 300 wide and 200 high. The balloon's left edge lies 200 before the anchor's
    // right edge, at x = 100, and its top lies at the anchor's lower edge, at y = 200.
    EXPECT_EQ(balloon->geometry().topLeft(), list_->mapToGlobal(QPoint(300 - 200, 200)));
    // The same point seen from the window: the list sits at (10, 20), so (100, 200) becomes (110,
    // 220). This catches a balloon placed relative to the wrong widget.
    EXPECT_EQ(balloon->geometry().topLeft(), window_.mapToGlobal(QPoint(10 + 100, 20 + 200)));
    EXPECT_LE(balloon->width(), ErrorBalloon::kMaxWidth);
    // A tool tip window that is neither modal nor active takes no keyboard focus from the user's
    // work.
    EXPECT_TRUE(balloon->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_FALSE(balloon->isModal());
    EXPECT_FALSE(balloon->isActiveWindow());
}

TEST_F(BalloonTest, AsWideAsTheTextNeedsAndWrappedAtTheMaximumWidth) {
    ShowErrorBalloon(list_, QStringLiteral("Timeout"));
    QList<ErrorBalloon*> balloons = visibleBalloons();
    ASSERT_EQ(balloons.size(), 1);
    const auto* label = balloons.first()->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_TRUE(label);
    EXPECT_LT(balloons.first()->width(), ErrorBalloon::kMaxWidth);
    // Less than two line heights means the short text stands on a single line.
    EXPECT_LT(label->height(), 2 * label->fontMetrics().height());
    // Closed so that the next search finds only the long one; a closed balloon is no longer
    // visible even before its deletion.
    balloons.first()->close();

    ShowErrorBalloon(list_,
                     QStringLiteral("Could not connect to the server imap.example.org on port 993: the "
                                    "connection timed out after several attempts, please try again later."));
    balloons = visibleBalloons();
    ASSERT_EQ(balloons.size(), 1);
    label = balloons.first()->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_TRUE(label);
    EXPECT_EQ(balloons.first()->width(), ErrorBalloon::kMaxWidth);
    // More than two line heights shows that the text was wrapped and not cut off at the maximum
    // width.
    EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
    // The height has to follow from the wrapped text; a window lower than its size hint would hide
    // the last lines.
    EXPECT_GE(balloons.first()->height(), balloons.first()->sizeHint().height());
}

TEST_F(BalloonTest, MarkupInTheTextIsShownAsItIs) {
    ShowErrorBalloon(list_, QStringLiteral("<b>NO</b> [AUTHENTICATIONFAILED]"));
    const QList<ErrorBalloon*> balloons = visibleBalloons();
    ASSERT_EQ(balloons.size(), 1);
    const auto* label = balloons.first()->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_TRUE(label);
    // Server replies can contain angle brackets. With automatic format detection QLabel would take
    // this one for rich text and swallow the tags.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(BalloonTest, ClosesByItselfAfterItsDisplayTime) {
    // Up together: the one with the shorter time goes first, the other stays for its own time.
    ShowErrorBalloon(list_, QStringLiteral("gone soon"), 150);
    // Ten times the longest wait, so this balloon cannot run out by itself while the test watches
    // the other one.
    ShowErrorBalloon(list_, QStringLiteral("gone later"), 10 * kWaitMs);
    ASSERT_EQ(visibleBalloons().size(), 2);
    EXPECT_TRUE(waitFor([] { return visibleBalloons().size() == 1; }));
    ASSERT_EQ(visibleBalloons().size(), 1);
    EXPECT_EQ(labelText(visibleBalloons().first(), "text"), QStringLiteral("gone later"));
}

TEST_F(BalloonTest, SeveralCanBeUpAtOnce) {
    ShowErrorBalloon(list_, QStringLiteral("first"));
    ShowErrorBalloon(list_, QStringLiteral("second"));
    QStringList texts;
    for (const ErrorBalloon* balloon : visibleBalloons())
        texts << labelText(balloon, "text");
    // The order of topLevelWidgets is not defined, so the texts are sorted before they are
    // compared.
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    const QList<ErrorBalloon*> balloons = visibleBalloons();
    ASSERT_EQ(balloons.size(), 2);
    EXPECT_FALSE(balloons[0]->geometry().intersects(balloons[1]->geometry())); // each readable
}

TEST_F(BalloonTest, ARepeatedNoticeShowsOnceAndOnlyAFewStandAllOnTheScreen) {
    // Five equal requests end in one balloon whose title carries the count, here " (5×)" after the
    // usual title.
    for (int i = 0; i < 5; ++i)
        ShowErrorBalloon(list_, QStringLiteral("The server imap.example.org could not be reached."));
    ASSERT_EQ(visibleBalloons().size(), 1);
    EXPECT_EQ(labelText(visibleBalloons().first(), "title"), LoadText(101) + QString::fromUtf8(" (5\u00d7)"));

    // The window low on the screen: the stack grows upwards, and every balloon stays on the screen.
    const QRect screen = window_.screen()->availableGeometry();
    // QRect::bottom() is top + height - 1, hence the + 1. On a screen with rows 0 to 767 a window
    // 400 high moves to y = 368 and ends exactly on row 767, leaving no room below it.
    window_.move(window_.x(), screen.bottom() - window_.height() + 1);
    // Eight different texts, so none is merged with another. Together with the repeated notice
    // above that makes nine, more than may stand at once.
    for (int i = 0; i < 8; ++i)
        ShowErrorBalloon(list_, QString("The server %1.example.org refused the connection.").arg(i));
    const QList<ErrorBalloon*> up = visibleBalloons();
    ASSERT_EQ(up.size(), ErrorBalloon::kMostStanding);
    QStringList texts;
    for (const ErrorBalloon* balloon : up) {
        // "The server " has 11 characters, so the character at index 11 is the digit that tells
        // the notices apart.
        texts << labelText(balloon, "text").mid(11, 1);
        EXPECT_TRUE(screen.contains(balloon->frameGeometry())) << balloon->frameGeometry().y();
        for (const ErrorBalloon* other : up)
            EXPECT_TRUE(other == balloon || !other->geometry().intersects(balloon->geometry()));
    }
    texts.sort();
    EXPECT_EQ(texts, QStringList({"5", "6", "7"})); // the newest

    // A text of any length fits: it is cut.
    ShowErrorBalloon(list_, QString("Connection refused. ").repeated(500));
    const QList<ErrorBalloon*> now = visibleBalloons();
    // Other balloons may still be standing beside the new one, so it is looked up by the start of
    // its text. The text was 20 × 500 = 10000 characters long before the cut.
    const auto cut = std::find_if(now.begin(), now.end(), [](const ErrorBalloon* b) {
        return labelText(b, "text").startsWith("Connection refused.");
    });
    ASSERT_NE(cut, now.end());
    EXPECT_EQ(labelText(*cut, "text").size(), ErrorBalloon::kMostCharacters);
    EXPECT_TRUE(screen.contains((*cut)->frameGeometry()));
}

TEST_F(BalloonTest, StaysUpWhileTheUserWorksAndClosesOnlyWhenClickedOrWithTheWindow) {
    ShowErrorBalloon(list_, QStringLiteral("POP3 login failed!"));
    ASSERT_EQ(visibleBalloons().size(), 1);
    // The pointer is good only while the balloon is up; after the click that closes it the test
    // looks at visibleBalloons() alone.
    ErrorBalloon* balloon = visibleBalloons().first();

    // A click elsewhere, a menu and a context menu leave it up.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), list_->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list_, &press);
    QMenu menu(&window_);
    menu.addAction(QStringLiteral("Reply"));
    menu.popup(window_.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, kWaitMs));
    menu.hide();
    // Sent as if asked for by the keyboard, so no mouse button is involved and only the request
    // itself could close the balloon.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), list_->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list_, &request);
    EXPECT_EQ(visibleBalloons().size(), 1);

    // It goes along when the window moves.
    const QPoint before = balloon->pos();
    window_.move(window_.pos() + QPoint(40, 10));
    EXPECT_TRUE(waitFor([&] { return balloon->pos() == before + QPoint(40, 10); }));
    EXPECT_EQ(visibleBalloons().size(), 1);

    // A click on it closes it.
    QMouseEvent onIt(QEvent::MouseButtonPress, QPointF(5, 5), balloon->mapToGlobal(QPointF(5, 5)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Closing may finish through the event loop, so the result is awaited and not read at once.
    QApplication::sendEvent(balloon, &onIt);
    EXPECT_TRUE(waitFor([] { return visibleBalloons().isEmpty(); }));

    // And closing the window takes it along.
    ShowErrorBalloon(list_, QStringLiteral("closing"));
    ASSERT_EQ(visibleBalloons().size(), 1);
    window_.close();
    EXPECT_TRUE(waitFor([] { return visibleBalloons().isEmpty(); }));
}

TEST_F(BalloonTest, ShownOnTheGuiThreadWhenAskedForFromAWorker) {
    const QString text = QStringLiteral("Connection refused");
    // Widgets may be touched only on the GUI thread, so a call from a worker has to be passed on
    // as a queued request.
    QThread* worker = QThread::create([this, text] { ShowErrorBalloon(list_, text); });
    worker->start();
    // The worker does not wait for the GUI thread, which is blocked here until the worker has ended.
    ASSERT_TRUE(worker->wait(kWaitMs));
    delete worker;
    // No events have run since the worker started, so a balloon visible here would have been made
    // on the worker's thread.
    EXPECT_TRUE(visibleBalloons().isEmpty());
    ASSERT_TRUE(waitFor([] { return !visibleBalloons().isEmpty(); }));
    const ErrorBalloon* balloon = visibleBalloons().first();
    // A widget belongs to the thread that created it, which makes this the proof of where the
    // balloon was built.
    EXPECT_EQ(balloon->thread(), QApplication::instance()->thread());
    EXPECT_EQ(labelText(balloon, "text"), text);
}

TEST_F(BalloonTest, NothingWhenTheAnchorIsGoneBeforeTheGuiThreadGetsTo) {
    // A list of its own and not list_, because it is deleted halfway through the test.
    auto* list = new QWidget(&window_);
    QThread* worker = QThread::create([list] { ShowErrorBalloon(list, QStringLiteral("late")); });
    worker->start();
    ASSERT_TRUE(worker->wait(kWaitMs));
    delete worker;
    // Deleted after the worker has ended but before its request is delivered. The request must
    // notice that its anchor is gone instead of using a dangling pointer.
    delete list;
    deliverPosted(); // the worker's request, handed to the GUI thread
    EXPECT_TRUE(visibleBalloons().isEmpty());
}

TEST(TrayTest, BalloonTextAndTitleAreCut) {
    // The time goes in as seconds and comes out as milliseconds: 10 becomes 10000. Both texts are
    // below their limits and pass unchanged.
    const CSystemTray::Balloon shortOne =
        CSystemTray::makeBalloon(QStringLiteral("3 new messages"), QStringLiteral("Quillmere V1.03"), 10);
    EXPECT_EQ(shortOne.text, QStringLiteral("3 new messages"));
    EXPECT_EQ(shortOne.title, QStringLiteral("Quillmere V1.03"));
    EXPECT_EQ(shortOne.msecs, 10000);

    const CSystemTray::Balloon longOne =
        CSystemTray::makeBalloon(QString(300, QLatin1Char('t')), QString(100, QLatin1Char('h')), 3);
    EXPECT_EQ(longOne.text, QString(255, QLatin1Char('t')));
    EXPECT_EQ(longOne.title, QString(63, QLatin1Char('h')));
    EXPECT_EQ(longOne.msecs, 3000);

    // Texts of exactly 255 and 63 characters must come through whole, which rules out a limit that
    // is one too low.
    const CSystemTray::Balloon exact =
        CSystemTray::makeBalloon(QString(255, QLatin1Char('t')), QString(63, QLatin1Char('h')), 1);
    EXPECT_EQ(exact.text.size(), 255);
    EXPECT_EQ(exact.title.size(), 63);

    EXPECT_TRUE(CSystemTray::makeBalloon(QStringLiteral("x"), QString(), 10).title.isEmpty());

    // A character outside the BMP that straddles the limit is left out whole.
    const QString emoji = QString::fromUcs4(U"\U0001F4E7");
    const CSystemTray::Balloon pair = CSystemTray::makeBalloon(QString(254, QLatin1Char('t')) + emoji,
                                                               QString(62, QLatin1Char('h')) + emoji, 10);
    EXPECT_EQ(pair.text, QString(254, QLatin1Char('t')));
    EXPECT_EQ(pair.title, QString(62, QLatin1Char('h')));
}

TEST(TrayTest, CreatedShownWithTheApplicationIconAndNoToolTip) {
    QWidget window;
    CSystemTray tray(&window);
    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->icon().isNull());
    // An icon can be non-null and still have nothing to draw, for example when its file cannot be
    // read, so a pixmap is requested too.
    EXPECT_FALSE(icon->icon().pixmap(16, 16).isNull());
    EXPECT_TRUE(icon->toolTip().isEmpty());
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(tray.isHidden());
    EXPECT_EQ(tray.parent(), &window);
}

TEST(TrayTest, HiddenStateIsKept) {
    QWidget window;
    CSystemTray tray(&window);
    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(icon);
    // Both the tray's own flag and the visibility of the real icon are checked, in both
    // directions, so that they cannot drift apart.
    tray.setHidden(true);
    EXPECT_TRUE(tray.isHidden());
    EXPECT_FALSE(icon->isVisible());
    tray.setHidden(false);
    EXPECT_FALSE(tray.isHidden());
    EXPECT_TRUE(icon->isVisible());
}

TEST(TrayTest, MenuOffersTheGivenActionsWithTheFirstAsDefault) {
    QWidget window;
    CSystemTray tray(&window);
    QMenu mail;
    QAction* sendReceive = mail.addAction(QStringLiteral("Send && Receive"));
    mail.addSeparator();
    QAction* compose = mail.addAction(QStringLiteral("New"));
    QMenu* security = mail.addMenu(QStringLiteral("Security"));
    security->addAction(QStringLiteral("Block sender"));
    tray.setMenu(&mail);

    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(icon);
    const QMenu* menu = icon->contextMenu();
    ASSERT_TRUE(menu);
    // Compares the QAction pointers, so the tray menu has to hold the very same objects in the
    // same order, including the separator and the submenu's action.
    EXPECT_EQ(menu->actions(), mail.actions());
    EXPECT_EQ(menu->defaultAction(), sendReceive);
    // The default is set on the tray's menu only. On the shared one it would show the entry in
    // bold in the main window too.
    EXPECT_EQ(mail.defaultAction(), nullptr);

    // Shared actions: the main window's enabling shows in the tray menu too.
    sendReceive->setEnabled(false);
    EXPECT_FALSE(menu->actions().first()->isEnabled());

    // A separator cannot be run, so the default has to be the first real action, here compose.
    QMenu startsWithSeparator;
    startsWithSeparator.addSeparator();
    startsWithSeparator.addAction(compose);
    tray.setMenu(&startsWithSeparator);
    // The pointer was fetched before the second setMenu, so the QMenu object must be kept and
    // refilled, not replaced.
    EXPECT_EQ(menu->actions(), startsWithSeparator.actions());
    EXPECT_EQ(menu->defaultAction(), compose);
}

TEST(TrayTest, ASingleOrDoubleActivationAsksForTheDefaultCommandOnce) {
    QWidget window;
    CSystemTray tray(&window);
    int requests = 0;
    QObject::connect(&tray, &CSystemTray::defaultCommandRequested, [&requests] { ++requests; });
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(icon);
    // These reasons have other meanings or none, so they must not start the default command.
    for (auto reason : {QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown})
        emit icon->activated(reason);
    EXPECT_EQ(requests, 0);
    // KDE and GNOME report a single activation only.
    QElapsedTimer beforeTrigger; // started before the tray's own
    beforeTrigger.start();
    emit icon->activated(QSystemTrayIcon::Trigger);
    QElapsedTimer sinceTrigger; // started after the tray's own
    sinceTrigger.start();
    EXPECT_EQ(requests, 1);
    // Where a double click is reported after its first click's activation, it runs nothing more
    // (unless a loaded machine held this test longer than the double-click time meanwhile).
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    // This clock started before the tray's own and so shows at least as much time. If it is still
    // below the interval, the tray's is too, and the double click must have been ignored.
    if (beforeTrigger.elapsed() < QApplication::doubleClickInterval()) {
        EXPECT_EQ(requests, 1);
    }
    // Brings the count to a known value whichever way the check above went, so that the last
    // expectation can be exactly 2.
    requests = 1;
    // One that comes once the double-click time is over is a new request.
    waitFor([&] { return sinceTrigger.elapsed() > QApplication::doubleClickInterval(); });
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(requests, 2);
}

TEST(TrayTest, BalloonOnlyWhereTheDesktopHasBalloons) {
    QWidget window;
    CSystemTray tray(&window);
    // The return value has to say whether the desktop can show messages, so the test holds with
    // and without that support.
    EXPECT_EQ(tray.ShowTrayBalloon(QStringLiteral("2 new messages"), LoadText(101),
                                   QSystemTrayIcon::Information, 10),
              QSystemTrayIcon::supportsMessages());
}

TEST(IconsTest, EveryIconLoadsAndDrawsAtSixteenAndThirtyTwoPixels) {
    const QStringList names = {
        QStringLiteral("app"),
        QStringLiteral("folder"),
        QStringLiteral("folder-inbox"),
        QStringLiteral("folder-sent"),
        QStringLiteral("folder-deleted"),
        QStringLiteral("folder-drafts"),
        QStringLiteral("folder-junk"),
        QStringLiteral("folder-outbox"),
        QStringLiteral("folder-local"),
        QStringLiteral("account"),
        QStringLiteral("priority-high"),
        QStringLiteral("attachment"),
        QStringLiteral("flag"),
        QStringLiteral("mail-read"),
        QStringLiteral("mail-unread"),
        QStringLiteral("send-receive"),
        QStringLiteral("mail-new"),
        QStringLiteral("reply"),
        QStringLiteral("reply-all"),
        QStringLiteral("forward"),
        QStringLiteral("delete"),
        QStringLiteral("junk"),
        QStringLiteral("print"),
        QStringLiteral("print-preview"),
        QStringLiteral("block-sender"),
        QStringLiteral("trust-sender"),
        QStringLiteral("neutral-sender"),
        QStringLiteral("mark"),
        QStringLiteral("read-unread"),
        QStringLiteral("archive"),
        QStringLiteral("folder-new"),
        QStringLiteral("folder-rename"),
        QStringLiteral("folder-delete"),
        QStringLiteral("up"),
        QStringLiteral("down"),
        QStringLiteral("accounts"),
        QStringLiteral("options"),
        QStringLiteral("rules"),
        QStringLiteral("signatures"),
        QStringLiteral("templates"),
        QStringLiteral("emoticons"),
        QStringLiteral("rebuild"),
        QStringLiteral("import"),
        QStringLiteral("languages"),
        QStringLiteral("about"),
        QStringLiteral("menu-bar"),
        QStringLiteral("status-bar"),
        QStringLiteral("pane-folders"),
        QStringLiteral("pane-mails"),
        QStringLiteral("pane-contacts"),
        QStringLiteral("pane-tasks"),
        QStringLiteral("pane-calendar"),
        QStringLiteral("pane-search"),
        QStringLiteral("pane-notes"),
        QStringLiteral("theme"),
        QStringLiteral("save-as"),
        QStringLiteral("close"),
        QStringLiteral("copy"),
        QStringLiteral("move"),
        QStringLiteral("clipboard"),
        QStringLiteral("source"),
        QStringLiteral("task-new"),
        QStringLiteral("task-edit"),
        QStringLiteral("task-mail"),
        QStringLiteral("task-delete"),
        QStringLiteral("refresh"),
    };
    for (const QString& name : names) {
        const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
        // Parsed directly first, so an absent or broken resource fails under its own path rather
        // than as an empty picture.
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid()) << path.toStdString();
        // One common drawing area keeps the icons equal in scale and sharp at 16 pixels and its
        // multiples.
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 16, 16)) << path.toStdString();
        for (int size : {16, 32}) {
            const QImage image = QIcon(path).pixmap(size, size).toImage();
            // Must stop the test on failure, because the loops below read pixels up to this size.
            ASSERT_EQ(image.size(), QSize(size, size)) << path.toStdString();
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128;
            // A file can be valid and still draw next to nothing. More than a twentieth of the
            // pixels must be mostly opaque: 256 / 20 gives 12, so at least 13 at size 16, and 1024
            // / 20 gives 51, so at least 52 at size 32.
            EXPECT_GT(opaque, size * size / 20) << path.toStdString() << " at " << size;
        }
    }
}
