// The store on big folders: rebuilding the index of 10,000 messages of mixed size, compared with
// just reading the same files, and appending, marking and removing one row in an index of 100,000
// rows.
#include "IndexRows.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"
#include "store/MailIndexFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

using namespace quill;

namespace {

constexpr int kMessages = 10000;

QByteArray base64Lines(qsizetype bytes, std::mt19937& random) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = static_cast<char>(random());
    QByteArray encoded = raw.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

// 70% short text messages, 28% with an attachment of 20-120 KB, 2% with 0.5-1.5 MB.
QByteArray makeMessage(int i, std::mt19937& random) {
    QByteArray head = QStringLiteral("From: \"Sender %1\" <sender%1@example.com>\r\n"
                                     "To: receiver@example.com\r\n"
                                     "Subject: =?utf-8?q?Bericht_%2_=C3=BCber_das_Quartal?=\r\n"
                                     "Date: Thu, 05 Mar 2026 14:%3:02 +0100\r\n"
                                     "Message-ID: <%2@example.com>\r\nMIME-Version: 1.0\r\n")
                          .arg(i % 500)
                          .arg(i)
                          .arg(i % 60, 2, 10, QChar(u'0'))
                          .toUtf8();
    QByteArray text;
    const int lines = 30 + static_cast<int>(random() % 120);
    for (int l = 0; l < lines; ++l)
        text += "Line " + QByteArray::number(l) + " of a perfectly ordinary message body, nothing more.\r\n";
    const unsigned kind = random() % 100;
    if (kind < 70)
        return head + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + text;
    const qsizetype attachment = kind < 98 ? 20000 + random() % 100000 : 500000 + random() % 1000000;
    return head +
           "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n\r\n" +
           text +
           "--b1\r\nContent-Type: application/pdf; name=\"report.pdf\"\r\n"
           "Content-Disposition: attachment; filename=\"report.pdf\"\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           base64Lines(attachment, random) + "--b1--\r\n";
}

struct Folder {
    QTemporaryDir dir;
    qint64 bytes = 0;
    Folder() {
        std::mt19937 random(42);
        for (int i = 0; i < kMessages; ++i) {
            QFile f(dir.filePath(QStringLiteral("%1.eml").arg(i, 6, 10, QChar(u'0'))));
            f.open(QIODevice::WriteOnly);
            bytes += f.write(makeMessage(i, random));
        }
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads every file of the folder once, as `cat folder/* > /dev/null` does.
qint64 readAllFiles(const QString& path) {
    qint64 total = 0;
    QDirIterator it(path, QDir::Files);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (qint64 n; (n = f.read(buffer.data(), buffer.size())) > 0;)
            total += n;
    }
    return total;
}

void BM_RebuildFolder10k(benchmark::State& state) {
    Folder& f = folder();
    double readSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(readAllFiles(f.dir.path()));
        readSeconds += timer.nsecsElapsed() / 1e9;
        state.ResumeTiming();
        const std::vector<MAIL_INFO> rows = RebuildIndex(f.dir.path());
        if (rows.size() != kMessages)
            state.SkipWithError("rows lost");
    }
    state.counters["messages/s"] =
        benchmark::Counter(double(kMessages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["folderMiB"] = f.bytes / (1024.0 * 1024.0);
    state.counters["catSeconds"] = readSeconds / state.iterations();
    state.counters["peakRssMiB"] = peakRssKiB() / 1024.0;
}
BENCHMARK(BM_RebuildFolder10k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AppendOneRowTo100k(benchmark::State& state) {
    QTemporaryDir dir;
    SaveIndex(bench::MakeIndexRows(dir.path(), 100000), dir.path());
    int n = 0;
    for (auto _ : state) {
        MAIL_INFO row;
        row.filePath = dir.filePath(QStringLiteral("new-%1.eml").arg(n++));
        AppendRows({row}, dir.path());
    }
}
BENCHMARK(BM_AppendOneRowTo100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a receive pass does per message: the new file and its row enter a folder of 100,000 rows.
void BM_StoreReceivedMessageIn100k(benchmark::State& state) {
    QTemporaryDir dir;
    SaveIndex(bench::MakeIndexRows(dir.path(), 100000), dir.path());
    int n = 0;
    for (auto _ : state) {
        const QString ready = dir.filePath(QStringLiteral(".incoming-%1").arg(n));
        QFile file(ready);
        file.open(QIODevice::WriteOnly);
        file.write("From: a@example.com\r\nSubject: new\r\n\r\nbody\r\n");
        file.close();
        MAIL_INFO row;
        row.subject = QStringLiteral("new");
        if (!AddMessageFile(ready, dir.path(), QStringLiteral("new-%1.eml").arg(n++), row))
            state.SkipWithError("not stored");
    }
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, dir.path());
    if (rows.size() != size_t(100000 + n))
        state.SkipWithError("rows lost");
}
BENCHMARK(BM_StoreReceivedMessageIn100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the read timer does for every message looked at: one row of a folder of 100,000 rows
// becomes read (and the next unread one, at each step).
void BM_MarkOneRowReadIn100k(benchmark::State& state) {
    QTemporaryDir dir;
    SaveIndex(bench::MakeIndexRows(dir.path(), 100000), dir.path());
    std::vector<MAIL_INFO> shown; // the rows on screen, as the window loaded them
    LoadIndex(shown, dir.path());
    const std::vector<MAIL_INFO> before = shown;
    // Row after row becomes read, or unread again once every row was visited.
    size_t changes = 0;
    for (auto _ : state) {
        const int position = int(changes++ % shown.size());
        const int32_t read = shown[size_t(position)].read ? 0 : 1;
        if (!SetShownRowStates(shown, dir.path(), {position}, read, std::nullopt))
            state.SkipWithError("not marked");
    }
    std::vector<MAIL_INFO> after;
    LoadIndex(after, dir.path());
    size_t differing = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differing += after[i].read != before[i].read;
    if (after.size() != before.size() || after != shown || (changes <= shown.size() && differing != changes))
        state.SkipWithError("rows lost or not marked");
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_MarkOneRowReadIn100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delete or a move out of a big folder: one row after another leaves an index of 100,000 rows,
// enough of them for the compaction of the index (once a quarter of its records are removed
// ones) to be part of the time.
void BM_RemoveOneRowFrom100k(benchmark::State& state) {
    QTemporaryDir dir;
    const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(dir.path(), 100000);
    SaveIndex(rows, dir.path());
    size_t removed = 0;
    for (auto _ : state) {
        if (removed == rows.size() || !RemoveRows({rows[removed++ * 7 % rows.size()]}, dir.path()))
            state.SkipWithError("not removed");
    }
    std::vector<MAIL_INFO> after;
    const ListFileResult read = readMailIndexFile(dir.filePath(QStringLiteral("maildb.dat")), after);
    if (after.size() != rows.size() - removed)
        state.SkipWithError("rows lost");
    state.counters["removed"] = double(removed);
    state.counters["recordsLeft"] = read.records; // below 100,000 once the index was compacted
}
BENCHMARK(BM_RemoveOneRowFrom100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40000);

} // namespace
