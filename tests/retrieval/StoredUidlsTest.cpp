#include "retrieval/StoredUidls.h"
#include "TestDirs.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

// The checked-in list: two stored ids, one whose store was under way when the program was
// killed and whose file arrived, one whose file did not, and a line cut short.
TEST(StoredUidls, ReadsTheReferenceListAndRewritesItWithTheIdsStillOnTheServer) {
    TempDir dir;
    writeBytes(dir.file("e_1.eml"), "message");
    QByteArray reference = readBytes(QUILLMERE_RETRIEVAL_DATA "/pop3-uidls.txt.in");
    reference.replace("@STORED@", dir.file("e_1.eml").toUtf8())
        .replace("@MISSING@", dir.file("e_2.eml").toUtf8());
    writeBytes(dir.file("pop3-uidls.txt"), reference);

    StoredUidls stored(dir.path());
    ASSERT_TRUE(stored.load());
    EXPECT_TRUE(stored.contains("000000016b1eedbb"));
    EXPECT_TRUE(stored.contains("000000026b1eedbb"));
    EXPECT_TRUE(stored.contains("000000036b1eedbb"));
    EXPECT_FALSE(stored.contains("000000046b1eedbb"));
    EXPECT_FALSE(stored.contains("000000056b1eed"));
    EXPECT_FALSE(stored.contains("000000056b1eedbb"));

    EXPECT_FALSE(stored.add("with space", dir.file("x.eml")));
    ASSERT_TRUE(stored.add("000000066b1eedbb", dir.file("e_3.eml")));
    EXPECT_TRUE(stored.contains("000000066b1eedbb"));
    ASSERT_TRUE(stored.keepOnly({"000000026b1eedbb", "000000036b1eedbb", "000000066b1eedbb", "other"}));
    EXPECT_EQ(readBytes(dir.file("pop3-uidls.txt")),
              "Quillmere POP3 UIDLs 1\n000000026b1eedbb\n000000036b1eedbb\n000000066b1eedbb\n");

    writeBytes(dir.file("pop3-uidls.txt"), "something else\n");
    EXPECT_FALSE(stored.load()); // never taken for an empty list
}
