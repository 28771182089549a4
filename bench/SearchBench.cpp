// Searching every folder of a big store as the Search pane does: 1,000,000 index rows in 50 folders.
#include "IndexRows.h"
#include "search/MailSearch.h"
#include "store/MailIndexFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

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
    for (auto _ : state) {
        size_t hits = 0;
        SearchFolders(folders, text, [&](size_t, std::vector<MAIL_INFO> rows) { hits += rows.size(); });
        if (hits != kFolders)
            state.SkipWithError("wrong number of hits");
    }
    state.counters["rows"] = double(kFolders) * kRowsPerFolder;
}
BENCHMARK(BM_SearchMillionRowsInFiftyFolders)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
