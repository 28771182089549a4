/*
 * Pins down the helpers the application starts with and runs on: command line, window placement,
 * receive timer, texts, dates and settings. Most checks compare a call with a fixed result, but
 * some change state that outlasts them. The interface language and the time zone are set for the
 * whole process, and the settings test clears the stored Setup group before and after its work.
 */
#include "TestDirs.h"
#include "app/CommandLine.h"
#include "app/DateFormat.h"
#include "app/ReceiveTimer.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/WindowPlacement.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace quill;

TEST(CommandLine, ParsesSwitchesAsTheFirstInstanceReadsThem) {
    using Keys = QMap<QString, QString>;
    struct Case {
        const char* line;
        Keys expected;
    };
    const Case cases[] = {
        {"quillmere -mailto:mailto:x@example.com", {{"mailto", "mailto:x@example.com"}}},
        {"q /EMLFILE:\"/home/u/my mail/a.eml\" -mailto:y@x",
         {{"emlfile", "/home/u/my mail/a.eml"}, {"mailto", "y@x"}}},
        {"q -mailto:first -MailTo:second", {{"mailto", "first"}}}, // the first value wins
        {"q -emlfile:\"/a b.eml", {{"emlfile", "/a b.eml"}}},      // no closing quote: the rest
        {"q -flag -mailto:", {{"flag", ""}, {"mailto", ""}}},      // colon at the end: empty value
        {"q -verbose", {{"verbose", ""}}},
        {"q - -x:1", {{"x", "1"}}},                          // empty key is dropped
        {"/usr/bin/quillmere", {{"usr/bin/quillmere", ""}}}, // a stray key from the path
        {"no switches here", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCommandLine(QString::fromUtf8(c.line)), c.expected) << c.line;
}

TEST(CommandLine, ActionsStripMailtoAndKeepQuotedPathsWhole) {
    const QString line = JoinCommandLine(
        {"/opt/my apps/quillmere", "-mailto:mailto:x@example.com", "-emlfile:/home/u/Saved Mail/a.eml"});
    // Quotes go round whatever contains a space: the whole program path, but for a switch just the
    // part after the colon, so that the parser still sees -emlfile: in front of the quoted value.
    EXPECT_EQ(
        line,
        "\"/opt/my apps/quillmere\" -mailto:mailto:x@example.com -emlfile:\"/home/u/Saved Mail/a.eml\"");
    const CommandLineActions actions = ActionsFromCommandLine(line);
    EXPECT_EQ(actions.mailto, "x@example.com");
    EXPECT_EQ(actions.emlFile, "/home/u/Saved Mail/a.eml");
    // The parser makes a stray key out of this path, yet that key must not count as an action.
    EXPECT_TRUE(ActionsFromCommandLine("/usr/bin/quillmere").isEmpty());
}

TEST(WindowPlacement, DefaultPlacementShrinksByDesktopSize) {
    // The margins are the same on opposite sides: 1920 - 2 * 384 = 1152 and 1080 - 2 * 90 = 900.
    // The smaller desktop gets narrower ones: 1280 - 2 * 85 = 1110 and 1024 - 2 * 51 = 922.
    EXPECT_EQ(DefaultWindowPlacement(QRect(0, 0, 1920, 1080)), QRect(384, 90, 1152, 900));
    EXPECT_EQ(DefaultWindowPlacement(QRect(0, 0, 1280, 1024)), QRect(85, 51, 1110, 922));
}

TEST(ReceiveTimer, PeriodFollowsMinutesWithinTheTimerRange) {
    EXPECT_EQ(ReceiveTimerPeriodMs(5), 300000);
    EXPECT_EQ(ReceiveTimerPeriodMs(1), 60000);
    EXPECT_EQ(ReceiveTimerPeriodMs(0), 60000); // never a poll without pause
    EXPECT_EQ(ReceiveTimerPeriodMs(-1), 60000);
    // A million minutes are 60,000,000,000 ms, more than an int holds, so the period stops at
    // INT_MAX instead of wrapping round.
    EXPECT_EQ(ReceiveTimerPeriodMs(1000000), INT_MAX);
}

TEST(StringTable, BothLanguagesByIdentifier) {
    EXPECT_EQ(LoadText(121, Language::English), "No mail account found. Application will exit.");
    EXPECT_EQ(LoadText(121, Language::German), "Kein E-Mail Konto gefunden. Das Programm wird beendet.");
    EXPECT_EQ(LoadText(102, Language::German),
              QString::fromUtf8("Fehler: Die Datei '%s' konnte nicht gelöscht werden.."));
    EXPECT_EQ(LoadText(323, Language::English), "English");
    EXPECT_EQ(LoadText(323, Language::German), "German");
    EXPECT_EQ(LoadText(207, Language::German), "de_DE.ISO-8859-1");
    EXPECT_EQ(LoadText(101, Language::German), "Quillmere V1.03");
    EXPECT_EQ(LoadText(142, Language::English),
              "Warning: All data will be lost!\n\nAre you sure to delete this folder ?");
    EXPECT_TRUE(LoadText(148, Language::English).isEmpty()); // not in the table
    EXPECT_EQ(languageFromId(1031), Language::German);
    EXPECT_EQ(languageFromId(1033), Language::English);
    EXPECT_EQ(languageFromId(1036), Language::English); // anything else falls back to English
}

TEST(StringTable, FillsPrintfPlaceholders) {
    // FormatText takes no language and goes by the interface language, so it is set here and the
    // test does not depend on what ran before.
    setInterfaceLanguage(Language::English);
    EXPECT_EQ(FormatText(150, {"3"}), "3 new messages received.");
    EXPECT_EQ(FormatText(157, {"Work"}),
              "Are you sure to delete the account for 'Work' ?\n\nBeware: All data will be lost!");
}

TEST(DateFormat, MonthAndDayNamesFollowTheLanguage) {
    // The expected times hold in this zone. tzset() makes the C library take up the changed TZ.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const int64_t t = LocalTimeToSeconds(2026, 3, 5, 14, 7, 9);
    EXPECT_EQ(FormatLocalTime(LoadText(119, Language::German), t, Language::German),
              QString::fromUtf8("05. März 2026 14:07"));
    EXPECT_EQ(FormatLocalTime(LoadText(119, Language::English), t, Language::English),
              "05. March 2026 14:07");
    EXPECT_EQ(FormatLocalTime("%a %A %b %d %Y %H:%M:%S %%", t, Language::German),
              "Do Donnerstag Mär 05 2026 14:07:09 %");
    EXPECT_EQ(FormatLocalTime("<br>From: %d %b %Y %H:%M:%S<br>\n", t, Language::English),
              "<br>From: 05 Mar 2026 14:07:09<br>\n");
    // Daylight saving is decided by the zone: summer time is UTC+2 in Berlin.
    EXPECT_EQ(LocalTimeToSeconds(2026, 7, 1, 12, 0, 0), 1782900000);
}

TEST(Settings, DefaultsThenValuesWrittenAtClose) {
    // Values left by an earlier run would hide the defaults.
    QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere")).remove(QStringLiteral("Setup"));
    const MailSettings defaults = MailSettings::read();
    EXPECT_EQ(defaults.selectedSignatureIndex, 0);
    EXPECT_TRUE(defaults.checkForInboxUpdates);
    EXPECT_EQ(defaults.inboxUpdatesInterval, 5);
    EXPECT_EQ(readLanguageId(), 1033);

    MailSettings changed{2, false, 15};
    changed.write();
    writeLanguageId(1031);
    // Reads the stored keys directly, so a renamed key fails here even if write() and read() still
    // agree with each other. The flag is stored as a number, 0 for false.
    QSettings raw(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
    EXPECT_EQ(raw.value("Setup/iInboxUpdatesIntervall").toInt(), 15);
    EXPECT_EQ(raw.value("Setup/bCheckForInboxUpdates").toInt(), 0);
    EXPECT_EQ(raw.value("Setup/iSelectedSignatureIndex").toInt(), 2);
    EXPECT_EQ(raw.value("Setup/iLanguageID").toInt(), 1031);
    const MailSettings back = MailSettings::read();
    EXPECT_EQ(back.inboxUpdatesInterval, 15);
    EXPECT_FALSE(back.checkForInboxUpdates);
    raw.setValue("Setup/iInboxUpdatesIntervall", 0); // as a hand-edited file may hold
    raw.sync();
    // The stored 0 is raised to 1 on reading, so the caller does not get an interval of zero.
    EXPECT_EQ(MailSettings::read().inboxUpdatesInterval, 1);
    raw.remove(QStringLiteral("Setup"));
}
