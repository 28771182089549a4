// Signatures, templates and emoticons: what a new message starts with.
#include "TestDirs.h"
#include "compose/ComposeRules.h"
#include "compose/Emoticons.h"
#include "compose/Signatures.h"
#include "compose/Templates.h"
#include "compose/TextFiles.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

// The rows share one file name, so ReadTextFile has to choose the decoding from the bytes alone. A
// byte order mark is dropped, and a zero byte ends the text. The size limit is exclusive:
// kTextFileLimit - 1 bytes are read whole, while kTextFileLimit bytes give an empty string.
TEST(TextFiles, ReadsUtf8Utf16AndOldWindowsFiles) {
    TempDir dir;
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F\x65 \xF0\x9F\x98\x80", QString::fromUtf8("Grüße 😀")},
        {"\xEF\xBB\xBFMit BOM", "Mit BOM"},
        {hex("FF FE 4B 00 F6 00 6C 00 6E 00"), QString::fromUtf8("Köln")},
        {"Gr\xFC\xDF\x65 \x80", QString::fromUtf8("Grüße €")}, // not UTF-8: Windows-1252
        {QByteArray("until\0after", 11), "until"},
        {QByteArray(kTextFileLimit - 1, 'a'), QString(kTextFileLimit - 1, u'a')},
        {QByteArray(kTextFileLimit, 'a'), ""}, // too large
    };
    for (const auto& c : cases) {
        writeBytes(dir.file("t.txt"), c.bytes);
        EXPECT_EQ(ReadTextFile(dir.file("t.txt")), c.text) << c.bytes.left(20).toStdString();
    }
    // A missing file gives the same empty string as one that is too large, so a caller can't tell
    // the two apart by the returned text.
    EXPECT_EQ(ReadTextFile(dir.file("missing.txt")), "");
}

// The account's signatureIndex chooses the entry, and the index used is written back through the
// last argument. Text that is not HTML is escaped for an HTML message and its line breaks become
// <br>. The two closing newlines are added even when the index names no signature.
TEST(Signatures, FollowTheSendingAccountAndAreEscapedInHtml) {
    TempDir dir;
    writeBytes(dir.file("sig.HTML"), "<b>Bold</b>\nline");
    writeBytes(dir.file("sig.txt"), "A & B\nline");
    // In these rows the last field tells where the text comes from: 0 takes the third field as it
    // stands, 1 reads the file named in the second.
    const std::vector<SIGNATURE_INO> signatures = {
        {"Text", "", "Best <regards>\nAnn", 0},
        {"Html file", dir.file("sig.HTML"), "", 1},
        {"Text file", dir.file("sig.txt"), "", 1},
    };
    ACCOUNT_INFO account;
    // No row uses index 5, so the first check of selected can pass only if the call really wrote
    // to it.
    int32_t selected = 5;
    const struct {
        int32_t index;
        bool html;
        const char* expected;
    } cases[] = {
        {0, true, "Best &lt;regards&gt;<br>Ann\n\n"},
        {0, false, "Best <regards>\nAnn\n\n"},
        {1, true, "<b>Bold</b>\nline\n\n"}, // HTML by its extension in any case, kept as it is
        {2, true, "A &amp; B<br>line\n\n"},
        {-1, true, "\n\n"}, // none chosen
        {3, true, "\n\n"},  // outside the list
    };
    for (const auto& c : cases) {
        account.signatureIndex = c.index;
        EXPECT_EQ(SignatureForCompose(signatures, true, &account, c.html, selected), c.expected) << c.index;
        // Indexes outside the list, here -1 and 3, are handed back unchanged too. Code that reads
        // selected afterwards must check its range before using it on the list.
        EXPECT_EQ(selected, c.index);
    }
    // The sending account is gone: the signature used last stays.
    selected = 0;
    // Without an account the index is taken from selected, so 0 brings back the first signature.
    EXPECT_EQ(SignatureForCompose(signatures, true, nullptr, false, selected), "Best <regards>\nAnn\n\n");
    // Signatures switched off, or an empty list, give a wholly empty result. That differs from an
    // index without a signature, which still gives the two newlines.
    EXPECT_EQ(SignatureForCompose(signatures, false, &account, true, selected), "");
    EXPECT_EQ(SignatureForCompose({}, true, &account, true, selected), "");
}

// The order of the folders decides: the user's Plain.html hides the program's file of that name,
// and the catalogue lists the name once, without its extension. Files that are not templates, such
// as notes.txt, are left out.
TEST(Templates, TheUsersTemplateWinsAndReferToItsOwnPictures) {
    TempDir dir;
    const QString user = dir.file("user"), program = dir.file("program");
    QDir().mkpath(user);
    QDir().mkpath(program);
    writeBytes(program + "/Blue.html",
               "<html><body>%%SIGNATURE%%<img src=\"%%TEMPLATE_PATH%%/wave.png\"></body></html>");
    writeBytes(program + "/Plain.html", "program's");
    writeBytes(user + "/Plain.html", "<p>%%SIGNATURE%%</p><p>%%SIGNATURE%%</p>");
    writeBytes(user + "/notes.txt", "not a template");
    const QStringList folders{user, program};
    EXPECT_EQ(TemplateCatalogue(folders), (QStringList{"Blue", "Plain"}));

    ACCOUNT_INFO account;
    account.templateName = "Blue";
    // %%TEMPLATE_PATH%% becomes the folder the template was found in plus the template's name, so
    // Blue looks for its pictures in program/Blue. The merge also writes the tag as <IMG. The
    // picture itself does not exist here, as only text is merged.
    EXPECT_EQ(MergeTemplate(&account, "Ann\n\n", folders),
              "<html><body>Ann\n\n<IMG src=\"" + program + "/Blue/wave.png\"></body></html>");
    account.templateName = "Plain";
    // The optional last argument goes in front of the signature at both placeholders, not just at
    // the first.
    EXPECT_EQ(MergeTemplate(&account, "S", folders, "Lead "), "<p>Lead S</p><p>Lead S</p>");
    // No template of that name (or none named): the built-in one; without signatures nothing is added.
    for (const char* name : {"Default", "", "../program/Blue"}) {
        // Seen from either folder, "../program/Blue" would lead to an existing file. Getting the
        // built-in template shows that a name can't be used as a path.
        account.templateName = name;
        EXPECT_EQ(MergeTemplate(&account, "", folders), QString(kBuiltInTemplate).remove("%%SIGNATURE%%"));
    }
    // The signature is inserted without escaping, so the caller must pass text that is already fit
    // for HTML, as SignatureForCompose returns it in HTML mode.
    EXPECT_EQ(MergeTemplate(nullptr, "<img>", folders),
              QString(kBuiltInTemplate).replace("%%SIGNATURE%%", "<img>"));
}

TEST(Emoticons, GroupedByFolderWithTheUsersFirst) {
    TempDir dir;
    const QString user = dir.file("user"), program = dir.file("program");
    for (const QString& path : {program + "/Faces", program + "/Tom & Jerry", user + "/Faces"})
        QDir().mkpath(path);
    for (const QString& file :
         {program + "/smile.png", program + "/Faces/wink.png", program + "/Faces/sad.png",
          program + "/Tom & Jerry/cat.svg", user + "/Faces/wink.png"})
        writeBytes(file, "x");
    QFile::link(program, program + "/Faces/loop"); // a folder linked back up is not followed
    // Five pictures give four entries, because the user's Faces/wink.png replaces the program's
    // file of the same group and name. The user's pictures come first within a group, which is why
    // wink stands before sad.
    std::vector<EMOTICON_INFO> list = LoadEmoticons({user, program});
    ASSERT_EQ(list.size(), 4u);
    // A picture lying directly in a root folder has no subfolder to name its group, so it gets the
    // group "Emoticons".
    EXPECT_EQ(list[0].emoticonGroup, "Emoticons");
    EXPECT_EQ(list[0].emoticonPath, program + "/smile.png");
    EXPECT_EQ(list[1], (EMOTICON_INFO{user + "/Faces/wink.png", "Faces"}));
    EXPECT_EQ(list[2], (EMOTICON_INFO{program + "/Faces/sad.png", "Faces"}));
    // Qt reads a single & in a label as the mark of a shortcut key, so the group name doubles it.
    // The path keeps the single one, or the file would not be found.
    EXPECT_EQ(list[3], (EMOTICON_INFO{program + "/Tom & Jerry/cat.svg", "Tom && Jerry"}));
}

// To needs at least one address, and one bad entry in To, Cc or Bcc fails the whole message.
// Commas and semicolons both separate entries, except inside quotation marks, and empty entries
// left by a trailing separator are skipped.
TEST(ComposeRules, ChecksBeforeSending) {
    const struct {
        const char *to, *cc, *bcc;
        bool valid;
    } recipients[] = {
        {"Bob <bob@example.com>", "", "", true},
        {"bob@example.com; \"Smith, Ann\" <ann@example.org>, ", "carl@example.net (Carl)", "", true},
        {"", "", "", false},
        {" , ", "", "", false},
        {"", "bob@example.com", "", false}, // Cc alone is not enough
        {"bob@example", "", "", false},     // no dot
        {"bob.example.com", "", "", false}, // no at sign
        {"not-an-address", "", "", false},
        {"bob@example.com, not-an-address", "", "", false}, // each entry counts
        {"bob@example.com", "Ann <>", "", false},
        {"bob@example.com", "", "ann@", false},
    };
    for (const auto& r : recipients)
        EXPECT_EQ(HasValidRecipients(r.to, r.cc, r.bcc), r.valid) << r.to << " | " << r.cc << " | " << r.bcc;
    EXPECT_FALSE(BodyHasText("<HTML><BODY><IMG src=\"cid:x\">&nbsp;<BR></BODY></HTML>")); // a picture alone
    EXPECT_TRUE(BodyHasText("a<tag>b")); // as typed in Text-Only
    EXPECT_FALSE(BodyHasText(" \r\n\t"));
}

// The link is split at & before the percent codes are decoded, so %26 in the subject stays text
// instead of starting a new field. A further to= is joined to the first address, and unknown
// fields are ignored.
TEST(ComposeRules, MailtoLinksFillTheirFields) {
    const MailtoLink link = ParseMailtoLink(
        "ann@example.com?subject=Caf%C3%A9%20%26%20more&cc=bob@example.org&body=Line%201%0ALine%202"
        "&to=carol@example.net&unknown=x");
    EXPECT_EQ(link.to, "ann@example.com, carol@example.net");
    EXPECT_EQ(link.cc, "bob@example.org");
    EXPECT_EQ(link.subject, "Café & more");
    EXPECT_EQ(link.body, "Line 1\nLine 2");
    EXPECT_EQ(ParseMailtoLink("J%C3%BCrgen%20%3Cj@example.de%3E").to, "Jürgen <j@example.de>");
    EXPECT_EQ(ParseMailtoLink("").to, "");
}

TEST(ComposeRules, SendingAccountAndRecipientCompletion) {
    std::vector<ACCOUNT_INFO> accounts(2);
    accounts[0].accountName = "Home";
    accounts[1].accountName = "Work";
    // The result is a position in the list. An unknown name falls back to the first account, and
    // -1 is returned only when there are no accounts; AccountPosition has no such fallback.
    EXPECT_EQ(DefaultSendingAccount(accounts, "Work"), 1);
    EXPECT_EQ(DefaultSendingAccount(accounts, "work"), 0); // compared exactly
    EXPECT_EQ(DefaultSendingAccount(accounts, ""), 0);     // a Local folder
    EXPECT_EQ(DefaultSendingAccount({}, "Home"), -1);
    EXPECT_EQ(AccountPosition(accounts, "Gone"), -1);

    // Only the text after the last separator is being typed, so that alone filters the
    // suggestions, without its leading spaces.
    EXPECT_EQ(RecipientFilterText("ann@example.com,   bo"), "bo");
    EXPECT_EQ(RecipientFilterText("ann@example.com; bo"), "bo");
    EXPECT_EQ(RecipientFilterText("bo"), "bo");
    // The unfinished last entry is replaced and the earlier ones are kept. The closing separator
    // lets the next recipient be typed at once.
    EXPECT_EQ(CompleteRecipient("ann@example.com, bo", "Bob <bob@example.com>"),
              "ann@example.com, Bob <bob@example.com>, ");
    EXPECT_EQ(CompleteRecipient("bo", "Bob <bob@example.com>"), "Bob <bob@example.com>, ");

    EXPECT_EQ(RecipientEntry("", "a@example.com"), "a@example.com");
    EXPECT_EQ(RecipientEntry("Ann Example", "a@example.com"), "Ann Example <a@example.com>");
    // Without the quotation marks the comma would split this name into two entries. Quotation
    // marks inside a name are escaped with a backslash for the same reason.
    EXPECT_EQ(RecipientEntry("Doe, John", "j@example.com"), "\"Doe, John\" <j@example.com>");
    EXPECT_EQ(RecipientEntry("Say \"hi\"", "h@example.com"), "\"Say \\\"hi\\\"\" <h@example.com>");
}
