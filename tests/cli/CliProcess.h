#pragma once

// quillmere-cli run by the tests as a child process (the target defines QUILLMERE_CLI_PATH).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quill::test {

struct CliRun {
    int exitCode = -1; // -1: it did not end by itself (killed)
    QByteArray out;
    QByteArray err;
};

// Bounds of a run: no file it writes may grow past `fileSizeLimit` bytes (a write past it fails
// as on a full disk), and it is killed with SIGKILL as soon as `killWhen` holds, unless it ended
// before. `killWhen` looks at what the run left so far (files in a folder, messages on a server);
// it is asked once right after the start and then every millisecond or so.
struct CliLimits {
    qint64 fileSizeLimit = -1;
    std::function<bool()> killWhen;
    std::function<void(qint64 processId)> started = {}; // told the child's process id once it runs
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
    if (limits.started)
        limits.started(process.processId());
    process.write(input);
    process.closeWriteChannel();
    if (!limits.killWhen) {
        EXPECT_TRUE(process.waitForFinished(120000));
    } else {
        const QDeadlineTimer deadline(120000);
        bool ended = false;
        while (!ended && !limits.killWhen() && !deadline.hasExpired())
            ended = process.waitForFinished(1);
        EXPECT_FALSE(deadline.hasExpired()) << "the run neither ended nor met its kill condition";
        if (!ended && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    CliRun run;
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace quill::test
