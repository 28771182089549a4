// Showing a message in the preview: rendering a 5 MB message with 20 inline pictures and a 100 KB
// HTML newsletter (page and parts written), each beside the time to copy the same file, as `cp`.
#include "contacts/ContactStore.h"
#include "display/MessageRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace quill;

namespace {

// Cuts the encoded text into lines of 76 characters, each closed by CRLF, the last one included,
// so a part boundary can follow directly. For 190,000 raw bytes that is 253,336 characters in
// 3,334 lines, the last one 28 long; with the line ends the part body takes 260,004 bytes, and 20
// of them make about 5 MB.
QByteArray base64Lines(const QByteArray& raw) {
    const QByteArray encoded = raw.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// An HTML body showing 20 inline pictures of about 190 KB each: a 5 MB file.
QByteArray largeMessage() {
    // The seed is fixed, so each run builds the same bytes and its timings can be set against
    // those of another run.
    std::mt19937 random(7);
    QByteArray html = "<html><head><title>Photos</title></head><body><p>The photos of the weekend:</p>\r\n";
    QByteArray parts;
    for (int i = 0; i < 20; ++i) {
        // The cid: address must equal the Content-ID written for the part below, there in angle
        // brackets, or the page would show no picture for it.
        html += "<p><img src=\"cid:photo" + QByteArray::number(i) + "@example.com\" width=\"640\"></p>\r\n";
        QByteArray picture(190000, Qt::Uninitialized);
        // Fills the whole uninitialized buffer, keeping the low byte of each random number.
        for (char& c : picture)
            c = static_cast<char>(random());
        // Swaps three bytes for the three that open a JPEG file; the size stays 190,000 and the
        // rest stays noise.
        picture.replace(0, 3, "\xFF\xD8\xFF");
        parts += "--rel\r\nContent-Type: image/jpeg; name=\"photo" + QByteArray::number(i) +
                 ".jpg\"\r\nContent-ID: <photo" + QByteArray::number(i) +
                 "@example.com>\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(picture);
    }
    html += "</body></html>\r\n";
    return "From: Lena Schmidt <lena@example.com>\r\nTo: anna@example.com\r\nSubject: Photos\r\n"
           "Date: Sun, 27 Oct 2024 02:30:00 +0100\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/related; boundary=\"rel\"; type=\"text/html\"\r\n\r\n"
           "--rel\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" +
           html + parts + "--rel--\r\n";
}

// A 100 KB newsletter: tables, styles, tracked links and remote pictures from a few hosts.
QByteArray newsletter() {
    QByteArray html =
        "<html><head><style>td{font-family:Arial} .b{background:url(http://cdn.shop.example/bg.png)}"
        "</style></head><body><table width=\"600\">";
    // The size ends the loop, not the row count: the row that reaches 100,000 bytes is the last,
    // and i only numbers links, pictures and offers. The picture host is i % 4, so rows 0 to 7 use
    // img0 to img3 twice.
    for (int i = 0; html.size() < 100000; ++i)
        html += "<tr><td class=\"b\"><a href=\"https://click.shop.example/c?u=" + QByteArray::number(i) +
                "&amp;id=42\"><img src=\"https://img" + QByteArray::number(i % 4) + ".shop.example/p/" +
                QByteArray::number(i) + ".jpg\" width=\"120\" alt=\"Offer\"></a></td><td><b>Offer " +
                QByteArray::number(i) +
                "</b> \xE2\x80\x93 only this week: sch\xC3\xB6ne Sachen f\xC3\xBCr Sie." + "</td></tr>\r\n";
    html += "</table><img src=\"http://tracker.example.com/open.gif\"></body></html>\r\n";
    return "From: Shop <news@shop.example>\r\nTo: anna@example.com\r\nSubject: This week's offers\r\n"
           "Date: Tue, 14 Nov 2023 09:15:00 +0100\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
           html;
}

// The old copy has to go first because QFile::copy does not overwrite an existing file. Removing
// it happens before the timer starts, so only the copying is counted.
double copySeconds(const QString& from, const QString& to) {
    QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    QFile::copy(from, to);
    return timer.nsecsElapsed() / 1e9;
}

// Writes the message once, then copies and renders that same file in each iteration. The two sums
// are kept by hand, because the benchmark's own clock covers only the rendering.
void renderBenchmark(benchmark::State& state, const QByteArray& message, int inlineParts) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("message.eml"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(message);
    out.close();
    ContactStore contacts;
    double copied = 0;
    double rendering = 0;
    for (auto _ : state) {
        // The copy is made while the clock is paused, so it does not count as rendering time.
        state.PauseTiming();
        copied += copySeconds(file, dir.filePath(QStringLiteral("copy.eml")));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const RenderedMessage rendered = RenderMessage(file, dir.filePath(QStringLiteral("root")), contacts);
        rendering += timer.nsecsElapsed() / 1e9;
        // A page that was not written, or a wrong number of inline files, voids the result, so a
        // fast failure cannot pass for a fast rendering. The large message must give 20 files and
        // the newsletter none, as its pictures are all remote.
        if (!rendered.pageWritten || rendered.inlineFiles.size() != inlineParts)
            state.SkipWithError("the message was not rendered");
    }
    state.counters["fileMiB"] = message.size() / (1024.0 * 1024.0);
    state.counters["cpSeconds"] = copied / double(state.iterations());
    // Both sums cover the same iterations, so their number cancels out: 0.3 s of rendering over
    // 0.1 s of copying gives 3.
    state.counters["xCp"] = rendering / copied; // rendering time as a multiple of copying the file
}

void BM_RenderLargeMessage(benchmark::State& state) {
    renderBenchmark(state, largeMessage(), 20);
}
BENCHMARK(BM_RenderLargeMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderNewsletter(benchmark::State& state) {
    renderBenchmark(state, newsletter(), 0);
}
BENCHMARK(BM_RenderNewsletter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
