// Writing and reading the index of a big folder: 100,000 rows, as our users' folders hold.
#include "IndexRows.h"
#include "store/MailIndexFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

constexpr int kRows = 100000;

void BM_WriteMailIndex100k(benchmark::State& state) {
    QTemporaryDir dir;
    const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(dir.path(), kRows);
    const QString path = dir.filePath("maildb.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(writeMailIndexFile(path, rows));
    state.counters["rows"] = kRows;
    state.counters["fileMiB"] = QFileInfo(path).size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteMailIndex100k)->Unit(benchmark::kMillisecond);

void BM_ReadMailIndex100k(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("maildb.dat");
    writeMailIndexFile(path, bench::MakeIndexRows(dir.path(), kRows));
    for (auto _ : state) {
        std::vector<MAIL_INFO> rows;
        benchmark::DoNotOptimize(readMailIndexFile(path, rows));
        if (rows.size() != kRows)
            state.SkipWithError("rows lost");
    }
    state.counters["rows"] = kRows;
    state.counters["fileMiB"] = QFileInfo(path).size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadMailIndex100k)->Unit(benchmark::kMillisecond);

} // namespace
