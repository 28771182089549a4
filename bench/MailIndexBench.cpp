// Writing and reading the index of a big folder: 100,000 rows, as our users' folders hold.
#include "store/MailIndexFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

constexpr int kRows = 100000;

std::vector<MAIL_INFO> makeRows() {
    std::vector<MAIL_INFO> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        MAIL_INFO row;
        row.filePath =
            QStringLiteral("/home/someone/.local/share/Quillmere/Work/Inbox/%1_POP3_1734000000.eml")
                .arg(i, 8, 10, QChar(u'0'));
        row.from = QStringLiteral("Sender Number %1").arg(i % 997);
        row.to = QStringLiteral("\"Some Receiver\" <receiver%1@example.com>").arg(i % 13);
        row.subject = QStringLiteral("Re: Quarterly report, part %1 of the planning round").arg(i);
        row.date = 1700000000 + i * 60;
        row.priority = 3;
        row.hasAttachments = i % 7 == 0;
        row.read = i % 3 != 0;
        rows.push_back(row);
    }
    return rows;
}

void BM_WriteMailIndex100k(benchmark::State& state) {
    const std::vector<MAIL_INFO> rows = makeRows();
    QTemporaryDir dir;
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
    writeMailIndexFile(path, makeRows());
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
