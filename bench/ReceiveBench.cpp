// A POP3 receive pass as the user runs it, against a real Dovecot started for the benchmark: 1,000
// messages of mixed size into an Inbox that holds 20,000 messages already.
#include "IndexRows.h"
#include "MixedMessages.h"
#include "TestServers.h"
#include "accounts/AccountDirectories.h"
#include "accounts/AccountInfo.h"
#include "retrieval/ReceivePass.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

// Times one call of ReceiveAllAccounts against a private mail server. With the clock paused, the
// messages are delivered to a new user and an account with a filled Inbox is built on disk; only
// the receive itself is timed. The index is then loaded again to check that old and new rows are
// all there.
constexpr int kWaiting = 1000;
constexpr int kAlreadyThere = 20000;

void BM_Pop3Receive1000Into20k(benchmark::State& state) {
    const test::TestServers servers = test::TestServers::startPrivate();
    int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString user = servers.addUser();
        for (int i = 0; i < kWaiting; ++i) {
            const QByteArray message = bench::MixedMessage(i);
            bytes += message.size();
            servers.deliver(user, message);
        }
        QTemporaryDir dir;
        const QString root = dir.path() + "/Quillmere/";
        ACCOUNT_INFO account;
        account.accountName = "Work";
        account.pop3Server = "localhost";
        account.pop3Port = QString::number(servers.pop3sPort);
        account.pop3Ssl = 1;
        account.pop3User = user;
        account.pop3Password = "secret";
        EnsureAccountDirectories(root, account, QDate::currentDate());
        // The path repeats the account name set above, so the two must change together.
        const QString inbox = root + "Work/Inbox";
        const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(inbox, kAlreadyThere);
        bench::TouchRowFiles(rows);
        SaveIndex(rows, inbox);
        ReceiveContext context;
        context.dataRoot = root;
        context.accounts = {account};
        // Built after the account's directories and the Inbox index exist on disk.
        context.folders = BuildFolderTree(root, context.accounts, 0).folders;
        context.trust.caFile = servers.caFile;
        state.ResumeTiming();

        const ReceiveOutcome outcome = ReceiveAllAccounts(context);

        state.PauseTiming();
        std::vector<MAIL_INFO> after;
        LoadIndex(after, inbox);
        // The Inbox must end with exactly 20,000 + 1,000 = 21,000 rows; fewer means loss, more
        // means doubles.
        if (outcome.total != kWaiting || after.size() != size_t(kAlreadyThere + kWaiting))
            state.SkipWithError("messages lost or doubled");
        state.ResumeTiming();
    }
    servers.stopPrivate();
    // kIsRate divides the total message count by the measured time, which UseRealTime makes
    // wall-clock time.
    state.counters["messages/s"] =
        benchmark::Counter(double(kWaiting) * double(state.iterations()), benchmark::Counter::kIsRate);
    // Average per iteration: 50 bodies of 150,000 bytes, 150 of 30,000 and 800 of 3,000 make 14.4
    // million bytes, about 13.7 MiB before headers.
    state.counters["MiB"] = double(bytes) / state.iterations() / (1024.0 * 1024.0);
}
BENCHMARK(BM_Pop3Receive1000Into20k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
