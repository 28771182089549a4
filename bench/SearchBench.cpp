// Searching every folder of a big store as the Search pane does: 1,000,000 index rows in 50 folders.
#include "IndexRows.h"
#include "search/MailSearch.h"
#include "store/MailIndexFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

// The two sizes multiply to the 1,000,000 rows in the benchmark's name; the expected number of
// hits below follows from kFolders alone.
constexpr int kFolders = 50;
constexpr int kRowsPerFolder = 20000;

void BM_SearchMillionRowsInFiftyFolders(benchmark::State& state) {
    QTemporaryDir dir;
    std::vector<SearchFolder> folders;
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = dir.filePath(QStringLiteral("Folder %1").arg(f));
        QDir().mkpath(folder);
        writeMailIndexFile(folder + QStringLiteral("/maildb.dat"),
                           bench::MakeIndexRows(folder, kRowsPerFolder));
        folders.push_back({folder, std::nullopt});
    }
    // One subject per folder holds the text, in another letter case.
    const QString text = QStringLiteral("REPORT, PART 12345 OF");
    // Taking turns with the search: reading the same index files whole, as cat would.
    qint64 searchNs = 0;
    qint64 readNs = 0;
    // One buffer of 1 MiB serves every file, allocated ahead of the loop so that neither
    // measurement includes it.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        size_t hits = 0;
        // The callback may run more than once in a search, so the rows of each call are added up.
        SearchFolders(folders, text, [&](size_t, std::vector<MAIL_INFO> rows) { hits += rows.size(); });
        searchNs += clock.nsecsElapsed();
        // With one matching subject per folder the search must find exactly 50 rows. Fewer would
        // mean a skipped folder or a comparison that minds letter case, and the time would then
        // say nothing.
        if (hits != kFolders)
            state.SkipWithError("wrong number of hits");
        // Reading the files runs with the benchmark's clock paused and has its own sum in readNs.
        state.PauseTiming();
        clock.restart();
        qint64 bytes = 0;
        for (const SearchFolder& folder : folders) {
            QFile file(folder.path + QStringLiteral("/maildb.dat"));
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("index not read");
            // read() returns 0 at the end of the file and -1 on an error, and both end the loop.
            for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
                bytes += n;
        }
        readNs += clock.nsecsElapsed();
        // Uses the byte count, so the compiler cannot treat the sum as unneeded.
        benchmark::DoNotOptimize(bytes);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(kFolders) * kRowsPerFolder;
    state.counters["readFilesMs"] = double(readNs) / double(state.iterations()) / 1e6;
    // Both sums span the same iterations, so no division by their number is needed. A value of 2
    // means that searching took twice as long as reading the files.
    state.counters["ratio"] = double(searchNs) / double(readNs);
}
BENCHMARK(BM_SearchMillionRowsInFiftyFolders)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
