/*
 * Searches mail folders for a typed text and fills a sortable table while the search is still
 * running. A search copies its folders and text, starts a thread, and that thread posts the
 * matches of a folder, and finally its end, back to the widget. Outdated searches are held off in
 * two ways: a counter makes their late posts count for nothing, and a shared flag tells the thread
 * to stop. The folder list is held by reference, so it must outlive the widget.
 */
#include "search/ui/CSearchDlg.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "search/ui/FolderScopeBox.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace quill {

namespace {

// A search starts when typing has paused this long.
constexpr int kTypingPauseMs = 200;
constexpr char kHeaderKey[] = "SearchListCtrl/Header";

} // namespace

CSearchDlg::CSearchDlg(const std::vector<MAIL_FOLDER>& folders, ShownFolder shownFolder, QWidget* parent)
    : QWidget(parent), folders_(folders), shownFolder_(std::move(shownFolder)) {
    setObjectName(QStringLiteral("PaneContent5004"));
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    folderBox_ = new FolderScopeBox(bar);
    searchBox_ = new QLineEdit(bar);
    searchBox_->setObjectName(QStringLiteral("searchBox"));
    searchBox_->setPlaceholderText(LoadText(text::kSearchCue));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMinimumWidth(220);
    bar->addWidget(folderBox_);
    bar->addWidget(searchBox_);
    QAction* search = bar->addAction(QIcon(QStringLiteral(":/icons/pane-search.svg")), LoadText(5004));
    search->setObjectName(QStringLiteral("runSearch"));

    model_ = new SearchResultModel(this);
    resultList_ = new QTableView(this);
    resultList_->setObjectName(QStringLiteral("SearchListCtrl"));
    resultList_->setModel(model_);
    resultList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resultList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultList_->setShowGrid(true);
    resultList_->setWordWrap(false);
    resultList_->setTextElideMode(Qt::ElideRight);
    resultList_->setContextMenuPolicy(Qt::CustomContextMenu);
    resultList_->verticalHeader()->hide();
    resultList_->verticalHeader()->setDefaultSectionSize(resultList_->fontMetrics().height() + 6);
    resultList_->horizontalHeader()->setSectionsMovable(true);
    resultList_->horizontalHeader()->setHighlightSections(false);
    // A click on a header sorts by it, a second click turns the order round.
    resultList_->horizontalHeader()->setSortIndicatorShown(false);
    resultList_->horizontalHeader()->setSectionsClickable(true);
    connect(resultList_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView* header = resultList_->horizontalHeader();
        // The order is derived from the header's indicator, not from the model. Repeated clicks on
        // one unmarked column give ascending, descending, then ascending again; a click on another
        // column starts at ascending.
        const Qt::SortOrder order = header->isSortIndicatorShown() &&
                                            header->sortIndicatorSection() == column &&
                                            header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
        model_->sort(column, order);
    });
    const int widths[kResultColumnCount] = {100, 30, 30, 30, 150, 320, 120};
    for (int column = 0; column < kResultColumnCount; ++column)
        resultList_->setColumnWidth(column, widths[column]);
    resultList_->horizontalHeader()->setSectionResizeMode(kResultSubject, QHeaderView::Stretch);
    // Restored after the default widths and the stretching column are set, so a saved layout
    // replaces them. With nothing stored, the empty array is rejected and the defaults stay.
    resultList_->horizontalHeader()->restoreState(
        appSettings().value(QLatin1String(kHeaderKey)).toByteArray());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(resultList_, 1);

    typingTimer_.setSingleShot(true);
    typingTimer_.setInterval(kTypingPauseMs);
    // A search started by a typing pause must not move the focus, or the next keystroke would land
    // in the result list.
    connect(&typingTimer_, &QTimer::timeout, this, [this] { runSearch(false); });
    // Each keystroke ends the search for the text before it at once.
    connect(searchBox_, &QLineEdit::textEdited, this, [this] {
        // Cancelling cannot take back matches already posted, so the number moves on as well;
        // otherwise they could still be added during the typing pause.
        ++search_;
        cancelRunning();
        typingTimer_.start();
    });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { runSearch(true); });
    connect(search, &QAction::triggered, this, [this] { runSearch(true); });
    connect(folderBox_, &QComboBox::activated, this, [this] {
        if (!searchBox_->text().isEmpty())
            runSearch(false);
    });
    connect(resultList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = resultList_->selectionModel()->selectedRows();
        // Only a single selected row is announced as chosen; a wider selection just reports that
        // the state changed.
        if (rows.size() == 1)
            if (const SearchResult* result = model_->resultAt(rows.front().row()))
                emit resultChosen(result->row);
        emit resultsChanged();
    });
    connect(resultList_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (model_->resultAt(index.row()))
            emit resultActivated(index.row());
    });
    connect(resultList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // An open menu can take the focus from the list, and resultsActive must stay true
        // meanwhile. This works as long as the connected slot returns only after the menu has
        // closed.
        menuOpen_ = true;
        emit contextMenuRequested(resultList_->viewport()->mapToGlobal(at));
        menuOpen_ = false;
    });
}

CSearchDlg::~CSearchDlg() {
    appSettings().setValue(QLatin1String(kHeaderKey), resultList_->horizontalHeader()->saveState());
    // Cancel comes before the wait, so that closing need not last as long as a full search.
    // Threads already deleted have turned into null pointers and are skipped.
    cancelRunning();
    for (const QPointer<QThread>& thread : threads_)
        if (thread)
            thread->wait();
}

void CSearchDlg::setFolderTree(const FolderTree& tree) {
    folderBox_->setTree(tree);
}

// Only this side's hold on the flag is dropped; the running thread shares ownership and can go on
// reading it. Nothing is waited for here, so an old thread may still be ending while a new one
// starts.
void CSearchDlg::cancelRunning() {
    if (cancelled_)
        *cancelled_ = true;
    cancelled_.reset();
    searching_ = false;
}

void CSearchDlg::runSearch(bool focusResults) {
    // Enter or the button can come within the typing pause; a timer left running would then repeat
    // the same search and drop the wish to focus the results.
    typingTimer_.stop();
    cancelRunning();
    const quint64 search = ++search_;
    model_->clear();
    emit resultsChanged();
    focusResults_ = focusResults;
    const QString text = searchBox_->text();
    // An empty text ends at once without a thread, but still emits searchFinished, so listeners
    // see an end in this case too.
    if (text.isEmpty()) {
        resultList_->unsetCursor();
        emit searchFinished();
        return;
    }

    // The folders in the list's order (or the one chosen), each with its display name.
    const SearchFolder shown = shownFolder_();
    // `folders` and `names` must grow in step, because the thread reports a position in `folders`
    // and uses it to find the name. If folders 1 and 3 are chosen, they take positions 0 and 1 in
    // both lists.
    std::vector<SearchFolder> folders;
    QStringList names;
    const std::optional<std::vector<int>> chosen = folderBox_->chosenFolders();
    for (size_t i = 0; i < folders_.size(); ++i) {
        if (chosen && std::find(chosen->begin(), chosen->end(), static_cast<int>(i)) == chosen->end())
            continue;
        const MAIL_FOLDER& folder = folders_[i];
        if (!shown.path.isEmpty() && folder.path == shown.path)
            folders.push_back(shown);
        else
            folders.push_back({folder.path, std::nullopt});
        names << folder.title;
    }

    // Each search gets a flag of its own. Setting a shared one back to false would let a cancelled
    // thread carry on.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    searching_ = true;
    resultList_->setCursor(Qt::BusyCursor);
    QPointer<CSearchDlg> pane(this);
    // The thread works on copies, since the folder list and the search box belong to the window
    // and may change meanwhile.
    QThread* thread = QThread::create([pane, search, folders = std::move(folders), names, text, cancelled] {
        SearchFolders(
            folders, text,
            [&](size_t folder, std::vector<MAIL_INFO> rows) {
                QMetaObject::invokeMethod(
                    pane, [pane, search, name = names[qsizetype(folder)], rows = std::move(rows)]() mutable {
                        pane->addResults(search, name, std::move(rows));
                    });
            },
            [cancelled] { return cancelled->load(); });
        // Posted after the matches, and Qt delivers calls queued for one object in order, so the
        // end arrives behind the last rows. A cancelled search posts it too; the number then
        // decides whether it counts.
        QMetaObject::invokeMethod(pane, [pane, search] { pane->finishSearch(search); });
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Finished threads delete themselves and leave null entries, which are dropped here so the
    // list does not grow with every search.
    threads_.removeAll(nullptr);
    threads_.append(thread);
    thread->start();
}

void CSearchDlg::addResults(quint64 search, const QString& folderName, std::vector<MAIL_INFO> rows) {
    if (search != search_)
        return; // a search that was replaced
    model_->append(folderName, std::move(rows));
    emit resultsChanged();
}

void CSearchDlg::finishSearch(quint64 search) {
    // Without this check the end of a replaced search would clear the busy state of the one now
    // running.
    if (search != search_)
        return;
    searching_ = false;
    resultList_->unsetCursor();
    // Selecting the first row also triggers the selection handler, so the first match is announced
    // as chosen.
    if (focusResults_ && model_->rowCount() > 0) {
        resultList_->setFocus();
        resultList_->selectRow(0);
        resultList_->setCurrentIndex(model_->index(0, 0));
    }
    emit resultsChanged();
    emit searchFinished();
}

bool CSearchDlg::isSearching() const {
    return searching_;
}

// Unlike isSearching, this stays true while a cancelled thread is still winding down.
bool CSearchDlg::searchThreadsRunning() const {
    return std::any_of(threads_.begin(), threads_.end(),
                       [](const QPointer<QThread>& thread) { return thread && thread->isRunning(); });
}

std::vector<MAIL_INFO> CSearchDlg::selectedResults() const {
    QModelIndexList rows = resultList_->selectionModel()->selectedRows();
    // The selection model promises no order, so the rows are sorted to return the messages from
    // top to bottom.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<MAIL_INFO> selected;
    for (const QModelIndex& index : rows)
        if (const SearchResult* result = model_->resultAt(index.row()))
            selected.push_back(result->row);
    return selected;
}

bool CSearchDlg::resultsActive() const {
    return menuOpen_ || resultList_->hasFocus();
}

bool CSearchDlg::hasSelectedResult() const {
    return resultList_->selectionModel()->hasSelection();
}

int CSearchDlg::resultCount() const {
    return model_->rowCount();
}

std::vector<MAIL_INFO> CSearchDlg::resultRows() const {
    std::vector<MAIL_INFO> rows;
    rows.reserve(model_->results().size());
    for (const SearchResult& result : model_->results())
        rows.push_back(result.row);
    return rows;
}

int CSearchDlg::unreadResultCount() const {
    int unread = 0;
    for (const SearchResult& result : model_->results())
        unread += result.row.read == 0 ? 1 : 0;
    return unread;
}

void CSearchDlg::moveSelection(bool down) {
    const int count = model_->rowCount();
    if (count == 0)
        return;
    const int current = resultList_->currentIndex().isValid() ? resultList_->currentIndex().row() : -1;
    // With no current row, either direction goes to row 0. Otherwise the ends hold: in a list of
    // five, down from row 4 gives 5, clamped to 4, and up from row 0 stays at 0.
    const int next = std::clamp(current < 0 ? 0 : current + (down ? 1 : -1), 0, count - 1);
    resultList_->selectRow(next);
    resultList_->setCurrentIndex(model_->index(next, 0));
}

} // namespace quill
