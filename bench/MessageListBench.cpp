// Opening a folder of 100,000 messages: its index read and checked against the folder's files (their
// names looked at once after the start, and again whenever the directory changed), the rows sorted
// by date and the message list filled and drawn, as the main window does when the folder is
// opened; and switching between two such folders.
#include "IndexRows.h"
#include "mainwindow/ui/MessageListModel.h"
#include "mainwindow/ui/MessageListView.h"
#include "shell/MessageListRules.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"
#include "store/MailFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

void BM_OpenAndFillFolder100k(benchmark::State& state) {
    QTemporaryDir dir;
    MAIL_FOLDER folder;
    folder.path = dir.path();
    folder.dirName = QFileInfo(dir.path()).fileName();
    folder.account = QStringLiteral("Local");
    const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(dir.path(), 100000);
    bench::TouchRowFiles(rows);
    SaveIndex(rows, dir.path());
    bench::SettleFolder(dir.path());
    std::vector<MAIL_INFO> current;
    MessageListModel model(current);
    MessageListView view;
    view.setModel(&model);
    view.resize(1000, 600);
    view.show();
    const auto open = [&] {
        OpenShownFolder(folder, current);
        SortRows(current, kColDate, false, false);
        model.reset(false);
        view.selectOnly(0);
        QApplication::processEvents(); // layout and paint of the visible rows
    };
    // The first open since the start also looks at the folder's files, and draws the list for the
    // first time.
    QElapsedTimer first;
    first.start();
    open();
    state.counters["firstOpenMs"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        open();
        if (current.size() != 100000)
            state.SkipWithError("rows lost");
    }
    state.counters["rows"] = 100000;
}
BENCHMARK(BM_OpenAndFillFolder100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The user's whole action of switching from one folder of 100,000 messages to another, as the main
// window does it: the folder left is let go, the one chosen opened (its index read and checked
// against its files), sorted, filled and drawn.
void BM_SwitchFolders100k(benchmark::State& state) {
    QTemporaryDir dir;
    std::vector<MAIL_FOLDER> folders(2);
    for (int f = 0; f < 2; ++f) {
        MAIL_FOLDER& folder = folders[size_t(f)];
        folder.path = dir.filePath(QStringLiteral("Folder%1").arg(f));
        folder.dirName = QStringLiteral("Folder%1").arg(f);
        folder.account = QStringLiteral("Local");
        QDir().mkpath(folder.path);
        const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(folder.path, 100000);
        bench::TouchRowFiles(rows);
        SaveIndex(rows, folder.path);
        bench::SettleFolder(folder.path);
    }
    std::vector<MAIL_INFO> current;
    MessageListModel model(current);
    MessageListView view;
    view.setModel(&model);
    view.resize(1000, 600);
    view.show();
    // Both were open once since the start (which looks at their files).
    OpenShownFolder(folders[1], current);
    OpenShownFolder(folders[0], current);
    int shown = 0;
    for (auto _ : state) {
        shown = 1 - shown;
        OpenShownFolder(folders[size_t(shown)], current);
        SortRows(current, kColDate, false, false);
        model.reset(false);
        view.selectOnly(0);
        QApplication::processEvents();
        if (current.size() != 100000 || !current.front().filePath.startsWith(folders[size_t(shown)].path))
            state.SkipWithError("wrong folder or rows lost");
    }
    state.counters["rows"] = 100000;
}
BENCHMARK(BM_SwitchFolders100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
