// Opening a folder of 100,000 messages: its index read, the rows sorted by date and the message
// list filled and drawn, as the main window does when the folder is opened.
#include "mainwindow/MessageListRules.h"
#include "mainwindow/ui/MessageListModel.h"
#include "mainwindow/ui/MessageListView.h"
#include "store/FolderIndex.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quill;

namespace {

void BM_OpenAndFillFolder100k(benchmark::State& state) {
    QTemporaryDir dir;
    {
        std::vector<MAIL_INFO> rows(100000);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].filePath =
                dir.filePath(QStringLiteral("e_20260305_143002_%1.eml").arg(i, 9, 16, QChar(u'0')));
            rows[i].from = QStringLiteral("\"Sender %1\" <sender%1@example.com>").arg(i % 977);
            rows[i].to = QStringLiteral("receiver@example.com");
            rows[i].subject = QStringLiteral("Quarterly report number %1").arg(i);
            rows[i].date = 1700000000 + static_cast<int64_t>((i * 7919) % 100000) * 60;
            rows[i].read = i % 4 != 0;
        }
        SaveIndex(rows, dir.path());
    }
    std::vector<MAIL_INFO> current;
    MessageListModel model(current);
    MessageListView view;
    view.setModel(&model);
    view.resize(1000, 600);
    view.show();
    for (auto _ : state) {
        OpenFolderIndex(current, dir.path());
        SortRows(current, kColDate, false, false);
        model.reset(false);
        view.selectOnly(0);
        QApplication::processEvents(); // layout and paint of the visible rows
        if (current.size() != 100000)
            state.SkipWithError("rows lost");
    }
    state.counters["rows"] = 100000;
}
BENCHMARK(BM_OpenAndFillFolder100k)->Unit(benchmark::kMillisecond)->UseRealTime();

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
