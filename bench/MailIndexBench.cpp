// Writing and reading the index of a big folder: 100,000 rows, as our users' folders hold.
#include "IndexRows.h"
#include "store/MailIndexFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Three benchmarks time one index file: writing it, reading it back, and reading it in turn with a
// `cat` process over the same bytes. Each builds its rows and its file in a temporary directory of
// its own. The two that read write the file before their loop, so that work stays out of the
// timings, and they check the row count in every round.
extern char** environ;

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
        // Declared inside the loop, so each read starts from a vector without capacity left by the
        // round before.
        std::vector<MAIL_INFO> rows;
        benchmark::DoNotOptimize(readMailIndexFile(path, rows));
        if (rows.size() != kRows)
            state.SkipWithError("rows lost");
        state.PauseTiming(); // freeing the rows is not part of reading them
        // Destroys the rows while the clock stands; left to the end of the scope, that would
        // happen after ResumeTiming.
        rows = {};
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["fileMiB"] = QFileInfo(path).size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadMailIndex100k)->Unit(benchmark::kMillisecond);

// `cat FILE > /dev/null`: the time to read the bytes, process start included. False when it failed.
bool catFile(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    // The list must end in a null pointer, and `file` must live until the spawn has used its
    // bytes.
    char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(file.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: `pid` names a child only if the spawn returned 0. A `cat` ended by a
    // signal fails WIFEXITED and counts as a failure.
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reading the index beside `cat` of the same file, taking turns; the goal is a ratio of at most 2.
void BM_ReadMailIndexBesideCat(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("maildb.dat");
    writeMailIndexFile(path, bench::MakeIndexRows(dir.path(), kRows));
    qint64 readNs = 0;
    qint64 catNs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!catFile(path))
            state.SkipWithError("cat failed");
        catNs += clock.nsecsElapsed();
        std::vector<MAIL_INFO> rows;
        // Restarted after `cat` has been added up, so the two times never overlap.
        clock.restart();
        readMailIndexFile(path, rows);
        readNs += clock.nsecsElapsed();
        if (rows.size() != kRows)
            state.SkipWithError("rows lost");
    }
    const double runs = double(state.iterations());
    state.counters["readMs"] = double(readNs) / runs / 1e6;
    state.counters["catMs"] = double(catNs) / runs / 1e6;
    // A ratio of the summed times: 60 ms of reading against 40 ms of `cat` gives 1.5.
    state.counters["ratio"] = double(readNs) / double(catNs);
}
BENCHMARK(BM_ReadMailIndexBesideCat)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
