/*
 * Drives the limit checker with hand-made server streams and compares its verdict with a table.
 * The streams are cut into pieces of different sizes, because the verdict must depend on the bytes
 * and not on how the connection delivers them. A second test covers the state that outlives one
 * call: a broken checker stays broken, and its limits can be put back to the defaults.
 */
#include "mailkit/ImapResponseLimits.h"

#include <gtest/gtest.h>

using quill::mailkit::ImapResponseLimits;

namespace {

// Feeds `stream` in pieces of `piece` bytes, as a connection hands it over.
bool feed(ImapResponseLimits& limits, const QByteArray& stream, qsizetype piece) {
    // The last piece may be shorter, hence the min. Feeding stops at the first refusal, so the
    // error read afterwards belongs to that piece.
    for (qsizetype at = 0; at < stream.size(); at += piece)
        if (!limits.take(stream.constData() + at, size_t(std::min(piece, stream.size() - at))))
            return false;
    return true;
}

struct Case {
    const char* name;
    QByteArray stream;
    ImapResponseLimits::Limits limits;
    bool passes;
};

} // namespace

TEST(ImapResponseLimits, HoldsLinesLiteralsAndAnswersToTheirLimitsWhereverTheStreamIsCut) {
    // In order: line, literal and whole answer, in bytes. The long line below has 5 + 60 + 2 = 67
    // bytes, just over 64.
    const ImapResponseLimits::Limits small{64, 100, 400};
    const QByteArray longLine = "* OK " + QByteArray(60, 'x') + "\r\n";
    const QByteArray untagged = "* 1 EXISTS\r\n";
    // An announced literal counts before it arrives: three answers of 117 bytes and a fourth line
    // of 24 make 375, and only the announced 90 pass 400. In the last row the stream has 403
    // bytes; were the fake tagged line believed, the count would begin anew and end at 365, within
    // the limit.
    const Case cases[] = {
        {"short lines", "* OK ready\r\na1 OK done\r\n", small, true},
        {"a line over the limit", longLine, small, false},
        {"a line over the limit without a line end", "* OK " + QByteArray(100, 'x'), small, false},
        {"a literal within the limit, its bytes not counted as a line",
         "* 1 FETCH (BODY[] {90}\r\n" + QByteArray(90, 'y') + " UID 7)\r\na2 OK\r\n", small, true},
        {"a literal of a line end's bytes", "* 1 FETCH (BODY[] {4}\r\n\r\n\r\n UID 7)\r\na2 OK\r\n", small,
         true},
        {"a literal announced larger than the limit", "* 1 FETCH (BODY[] {101}\r\n", small, false},
        {"a literal of 4 GiB", "* 1 FETCH (BODY[] {4294967296}\r\n", {1 << 20, 1 << 20, 1 << 30}, false},
        {"a literal of more digits than any number holds",
         "* 1 FETCH (BODY[] {" + QByteArray(40, '9') + "}\r\n",
         {1 << 20, 1 << 20, 1 << 30},
         false},
        {"two literals in one answer, over its limit",
         "* 1 FETCH (BODY[] {90}\r\n" + QByteArray(90, 'y') + ")\r\n* 2 FETCH (BODY[] {90}\r\n" +
             QByteArray(90, 'y') + ")\r\n* 3 FETCH (BODY[] {90}\r\n" + QByteArray(90, 'y') + ")\r\n" +
             "* 4 FETCH (BODY[] {90}\r\n",
         small, false},
        {"untagged lines without end", untagged.repeated(40), small, false},
        {"a tagged line ends the answer, so the next begins anew",
         (untagged.repeated(20) + "a3 OK\r\n").repeated(3), small, true},
        {"a literal's text that looks like a line end and a tag is not one",
         "* 1 FETCH (BODY[] {20}\r\n\r\na4 OK fake\r\n\r\n)\r\n" + untagged.repeated(30), small, false},
    };
    // Pieces of one byte split every CRLF and every literal header; 4096 hands over each of these
    // streams whole.
    for (const Case& c : cases)
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(4096)}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            ImapResponseLimits limits;
            limits.setLimits(c.limits);
            EXPECT_EQ(feed(limits, c.stream, piece), c.passes) << limits.error().toStdString();
            EXPECT_EQ(limits.broken(), !c.passes);
        }
}

TEST(ImapResponseLimits, StaysBrokenOnceALimitIsPassedAndResetsToTheDefaults) {
    ImapResponseLimits limits;
    limits.setLimits({8, 8, 8});
    EXPECT_FALSE(limits.take("* OK too long\r\n", 15));
    EXPECT_TRUE(limits.error().contains("line")) << limits.error().toStdString();
    // These 6 bytes would fit the limit of 8; they are refused because the earlier line already
    // broke the stream.
    EXPECT_FALSE(limits.take("a OK\r\n", 6));
    limits.resetLimits();
    EXPECT_EQ(limits.limits().line, ImapResponseLimits::kLine);
    EXPECT_EQ(limits.limits().literal, ImapResponseLimits::kLiteral);
    EXPECT_EQ(limits.limits().response, ImapResponseLimits::kResponse);
}
