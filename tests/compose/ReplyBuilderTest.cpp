// Reply, reply to all, forward and reopened drafts, built from stored messages.
#include "compose/ReplyBuilder.h"
#include "TestDirs.h"
#include "app/StringTable.h"
#include "contacts/ContactStore.h"
#include "store/FolderIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Covers the awkward address forms: a sender name with markup in it, several To addresses, and a
// Cc name whose quoted comma must not split it in two.
const QByteArray kPlain = "From: \"Ann <b>Example</b>\" <ann@example.com>\r\n"
                          "To: me@example.com, bob@example.org, carol@example.net\r\n"
                          "Cc: \"Smith, Dave\" <dave@example.com>\r\n"
                          "Subject: RE: Plans\r\nDate: Thu, 05 Mar 2026 14:30:02 +0100\r\n"
                          "Content-Type: text/plain; charset=utf-8\r\n\r\nSee you <soon> & later\r\n";

// A multipart/mixed message whose first part is multipart/related: the HTML body with its inline
// picture, found by the Content-ID logo@x. After it come two attachments that both call themselves
// a.txt, the second with "../" in front in its Content-Disposition.
const QByteArray kHtml =
    "From: Tracker <news@tracker.example>\r\nTo: me@example.com\r\n"
    "Reply-To: replies@tracker.example\r\nSubject: Fwd: News\r\n"
    "Date: Thu, 05 Mar 2026 14:30:02 +0100\r\nMIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
    "--m\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n"
    "--r\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
    "<html><body><p>Hi</p><img src=\"cid:logo@x\"><img src=\"http://tracker.example/pixel.png\">"
    "</body></html>\r\n"
    "--r\r\nContent-Type: image/png; name=\"logo.png\"\r\nContent-ID: <logo@x>\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\naGVsbG8=\r\n--r--\r\n"
    "--m\r\nContent-Type: text/plain; name=\"a.txt\"\r\nContent-Disposition: attachment; "
    "filename=\"a.txt\"\r\n\r\none\r\n"
    "--m\r\nContent-Type: text/plain; name=\"a.txt\"\r\nContent-Disposition: attachment; "
    "filename=\"../a.txt\"\r\n\r\ntwo\r\n--m--\r\n";

struct Replies {
    TempDir dir;
    // Computed from dir, and members are initialised in the order of their declaration, so dir has
    // to stay above this line.
    QString temp = dir.file("compose-1");
    ContactStore contacts;

    Replies() { QDir().mkpath(temp); }
    // Goes through a real file because the builder reads the message from the row's path; with an
    // unreadable path just the subject is filled in, as the first test shows.
    MAIL_INFO stored(const QByteArray& bytes, const char* name) {
        writeBytes(dir.file(name), bytes);
        return BuildRow(dir.file(name));
    }
    // The default position -1 goes with an empty list and means that no signature is put in.
    ReplyDraft build(ReplyKind kind, const MAIL_INFO& mail, const std::vector<SIGNATURE_INO>& signatures = {},
                     int32_t signature = -1) {
        return BuildReply(kind, mail, signatures, signature, contacts, temp);
    }
};

} // namespace

TEST(ReplyBuilder, SubjectsGetTheirPrefixOnce) {
    Replies r;
    MAIL_INFO mail;
    mail.filePath = r.dir.file("missing.eml"); // not readable: only the subject is set
    const struct {
        ReplyKind kind;
        const char* subject;
        const char* expected;
    } cases[] = {
        {ReplyKind::Reply, "RE: Plans", "Re: RE: Plans"}, // the test is case-sensitive
        {ReplyKind::ReplyAll, "Re: Plans", "Re: Plans"},  {ReplyKind::Forward, "Fwd: News", "Fw: Fwd: News"},
        {ReplyKind::Forward, "Fw: News", "Fw: News"},     {ReplyKind::Draft, "Re: Plans", "Re: Plans"},
    };
    for (const auto& c : cases) {
        mail.subject = c.subject;
        const ReplyDraft draft = r.build(c.kind, mail);
        EXPECT_EQ(draft.subject, c.expected);
        EXPECT_FALSE(draft.loaded);
        EXPECT_TRUE(draft.body.isEmpty() && draft.to.isEmpty());
    }
}

TEST(ReplyBuilder, PlainTextMessagesAreAnsweredInTextOnly) {
    Replies r;
    const MAIL_INFO mail = r.stored(kPlain, "plain.eml");
    const ReplyDraft reply = r.build(ReplyKind::Reply, mail, {{"S", "", "Ann\nExample", 0}}, 0);
    EXPECT_FALSE(reply.html);
    // kPlain has no Reply-To, so From supplies the recipient, reduced to the bare address without
    // its display name.
    EXPECT_EQ(reply.to, "ann@example.com");
    EXPECT_TRUE(reply.cc.isEmpty());
    // The signature comes first, set off by an empty line, and the quoted header block starts
    // below it with the sender as the row gives it.
    EXPECT_TRUE(reply.body.startsWith("Ann\nExample\n\n" + LoadText(508) + LoadText(321) + mail.from + "\n"));
    // The header block repeats the draft's new subject, not the stored one: "RE: Plans" has
    // already become "Re: RE: Plans" here.
    EXPECT_TRUE(reply.body.contains(LoadText(506) + "Re: RE: Plans\n\n"));
    EXPECT_TRUE(reply.body.endsWith("See you <soon> & later\r\n")); // text stays text

    const ReplyDraft all = r.build(ReplyKind::ReplyAll, mail);
    // The sender comes first, then the To addresses in their own order, joined by a comma without
    // a space.
    EXPECT_EQ(all.to, "ann@example.com,me@example.com,bob@example.org,carol@example.net");
    EXPECT_EQ(all.cc, "\"Smith, Dave\" <dave@example.com>"); // still one recipient
}

TEST(ReplyBuilder, HtmlRepliesEscapeWhatTheyQuoteAndCutRemoteContent) {
    Replies r;
    MAIL_INFO mail = r.stored(kHtml, "html.eml");
    // Changes the row but not the file. The quoted header block takes the sender from the row,
    // while the recipient still comes from the Reply-To in the stored message.
    mail.from = "Tracker <script>alert(1)</script>";
    const ReplyDraft reply = r.build(ReplyKind::Reply, mail);
    EXPECT_TRUE(reply.html);
    EXPECT_EQ(reply.to, "replies@tracker.example");
    EXPECT_TRUE(reply.body.startsWith(
        "<DIV style=\"font-family: Trebuchet MS;font-size:10pt\">&nbsp;</DIV>\n\n<div><br><br><hr>"));
    EXPECT_FALSE(reply.body.contains("<script>"));
    EXPECT_TRUE(reply.body.contains("Tracker &lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(reply.body.contains("tracker.example/pixel.png")); // an untrusted sender's remote picture
    EXPECT_TRUE(reply.attachments.empty());
    // The inline picture travels on from the window's own folder.
    EXPECT_FALSE(reply.body.contains("cid:logo@x"));
    EXPECT_TRUE(reply.body.contains(QUrl::fromLocalFile(r.temp + "/logo.png").toString()));
    EXPECT_EQ(readBytes(r.temp + "/logo.png"), "hello");

    const ReplyDraft forward = r.build(ReplyKind::Forward, mail);
    EXPECT_EQ(forward.subject, "Fw: Fwd: News");
    EXPECT_TRUE(forward.to.isEmpty() && forward.cc.isEmpty());
    ASSERT_EQ(forward.attachments.size(), 2u); // two files of the same name both kept
    EXPECT_NE(forward.attachments[0].path, forward.attachments[1].path);
    for (const ATTACHMENT_INFO& a : forward.attachments) {
        // The second part asks for "../a.txt", which would land one level above the compose
        // folder. Its directory must still be r.temp itself.
        EXPECT_EQ(QFileInfo(a.path).absolutePath(), r.temp);
        EXPECT_TRUE(QFileInfo::exists(a.path));
    }
}

TEST(ReplyBuilder, AReopenedDraftKeepsEverythingAsItWas) {
    Replies r;
    // The encoded name holds its comma as =2C and has no quotes around it. Once decoded it needs
    // them, or "Müller, Jürgen" would read as two recipients.
    const QByteArray draftBytes =
        "From: \"Home\" <ann@example.com>\r\nTo: =?utf-8?Q?M=C3=BCller=2C_J=C3=BCrgen?= <j@example.de>\r\n"
        "Cc: c@example.com\r\nBCc: hidden@example.com\r\nSubject: Re: Plans\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n\r\nDraft text\r\n";
    // A signature is offered at position 0 so that the body check below can show that a draft
    // ignores it.
    const ReplyDraft draft =
        r.build(ReplyKind::Draft, r.stored(draftBytes, "draft.eml"), {{"S", "", "sig", 0}}, 0);
    EXPECT_EQ(draft.subject, "Re: Plans");
    EXPECT_EQ(draft.to, "\"Müller, Jürgen\" <j@example.de>"); // the decoded comma stays in the name
    EXPECT_EQ(draft.cc, "c@example.com");
    EXPECT_EQ(draft.bcc, "hidden@example.com");
    EXPECT_EQ(draft.body, "Draft text\r\n"); // no signature, no header block
}
