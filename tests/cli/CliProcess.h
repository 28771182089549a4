#pragma once

// quillmere-cli run by the tests as a child process (the target defines QUILLMERE_CLI_PATH).

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quill::test {

struct CliRun {
    int exitCode = -1; // -1: it did not end by itself (killed)
    QByteArray out;
    QByteArray err;
};

// Bounds of a run: no file it writes may grow past `fileSizeLimit` bytes (a write past it fails
// as on a full disk), and it is killed with SIGKILL after `killAfterMs` unless it ended before.
struct CliLimits {
    qint64 fileSizeLimit = -1;
    int killAfterMs = -1;
};

inline CliRun runCliProcess(const QProcessEnvironment& env, const QStringList& args,
                            const QByteArray& input = {}, CliLimits limits = {}) {
    QProcess process;
    process.setProcessEnvironment(env);
    if (limits.fileSizeLimit >= 0)
        process.setChildProcessModifier([size = limits.fileSizeLimit] {
            const rlimit limit{rlim_t(size), rlim_t(size)};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
    process.start(QStringLiteral(QUILLMERE_CLI_PATH), args);
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    if (limits.killAfterMs < 0) {
        EXPECT_TRUE(process.waitForFinished(120000));
    } else if (!process.waitForFinished(limits.killAfterMs)) {
        process.kill();
        process.waitForFinished();
    }
    CliRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace quill::test
