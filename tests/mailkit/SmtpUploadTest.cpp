#include "mailkit/SmtpUpload.h"

#include <QBuffer>
#include <gtest/gtest.h>

using quill::mailkit::SmtpUpload;

namespace {

// Everything the upload hands out when asked for `room` bytes at a time, up to its first 0 (which
// curl takes as the end of the message); the number of calls in *calls.
QByteArray drain(QIODevice& message, size_t room, int* calls = nullptr) {
    SmtpUpload upload(message);
    QByteArray out;
    std::vector<char> buffer(room);
    int n = 0;
    for (;;) {
        const qint64 got = upload.read(buffer.data(), room);
        ++n;
        EXPECT_GE(got, 0);
        EXPECT_LE(got, qint64(room));
        if (got <= 0)
            break;
        out.append(buffer.data(), got);
    }
    if (calls)
        *calls = n;
    return out;
}

} // namespace

TEST(SmtpUpload, EveryLineEndsInCrLfAndNothingIsLostHoweverLittleRoomCurlOffers) {
    // A CR at the end of one 8 KiB read whose LF comes with the next, bare LFs and CRs, a final CR.
    const QByteArray head = "Subject: x\n\nline one\r\nline two\rline three\n";
    const QByteArray filler(8192 - head.size() - 1, 'a');
    QByteArray message = head + filler + "\r\nafter the cut\r";
    const QByteArray expected =
        "Subject: x\r\n\r\nline one\r\nline two\r\nline three\r\n" + filler + "\r\nafter the cut\r\n";
    for (const size_t room : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(8191), size_t(65536)}) {
        SCOPED_TRACE(room);
        QBuffer device(&message);
        device.open(QIODevice::ReadOnly);
        int calls = 0;
        EXPECT_EQ(drain(device, room, &calls), expected);
        if (room == 1) {
            EXPECT_EQ(calls, expected.size() + 1); // one byte a call, then the end
        }
    }
}

TEST(SmtpUpload, AMessageThatCannotBeReadIsAFailureNotAnEnd) {
    QBuffer closed; // never opened: every read fails
    SmtpUpload upload(closed);
    char buffer[16];
    EXPECT_EQ(upload.read(buffer, sizeof buffer), -1);
}
