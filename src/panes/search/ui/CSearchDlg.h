#pragma once

#include "search/MailSearch.h"
#include "search/ui/SearchResultModel.h"
#include "store/FolderTree.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QLineEdit;
class QTableView;
class QThread;

namespace quill {

class FolderScopeBox;

// The Search pane: a folder box, a search box and a search button over the result list. Typing
// searches as the text changes (a newer text cancels the search under way) and results appear as
// each folder is done; Enter or the button search at once and then put the focus on the first
// result. Selecting a result asks for its preview; the list's context menu is the window's.
class CSearchDlg : public QWidget {
    Q_OBJECT
public:
    // The folder on screen and its rows as the window holds them, searched instead of its index.
    using ShownFolder = std::function<SearchFolder()>;
    CSearchDlg(const std::vector<MAIL_FOLDER>& folders, ShownFolder shownFolder, QWidget* parent = nullptr);
    ~CSearchDlg() override;

    // The window built its folder tree anew: the folder box follows.
    void setFolderTree(const FolderTree& tree);
    // Searches for the box's text now; `focusResults` puts the focus on the first result at the end.
    void runSearch(bool focusResults);
    bool isSearching() const;
    // Whether a search thread still runs: the one under way, or a replaced one yet to notice.
    bool searchThreadsRunning() const;

    // The selected results, in list order.
    std::vector<MAIL_INFO> selectedResults() const;
    // Whether the commands act on the results: the list has the focus, or its menu is open.
    bool resultsActive() const;
    bool hasSelectedResult() const;
    int resultCount() const;
    // Every result, in list order.
    std::vector<MAIL_INFO> resultRows() const;
    int unreadResultCount() const;
    // Up and Down: the previous or next result becomes the only one selected.
    void moveSelection(bool down);

    QLineEdit* searchBox() const { return searchBox_; }
    FolderScopeBox* folderBox() const { return folderBox_; }
    QTableView* resultList() const { return resultList_; }
    SearchResultModel* results() const { return model_; }

signals:
    // One result is selected: the window previews it.
    void resultChosen(const MAIL_INFO& row);
    // A result was double-clicked: its position among the results in list order.
    void resultActivated(int position);
    void contextMenuRequested(const QPoint& globalPos);
    // The results or their selection changed (the window updates its commands and status).
    void resultsChanged();
    void searchFinished();

private:
    void addResults(quint64 search, const QString& folderName, std::vector<MAIL_INFO> rows);
    void finishSearch(quint64 search);
    void cancelRunning();

    const std::vector<MAIL_FOLDER>& folders_;
    ShownFolder shownFolder_;
    FolderScopeBox* folderBox_;
    QLineEdit* searchBox_;
    QTableView* resultList_;
    SearchResultModel* model_;
    QTimer typingTimer_; // a search starts once typing pauses
    // The search under way: its number, its cancel flag and its thread.
    quint64 search_ = 0;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    QList<QPointer<QThread>> threads_;
    bool focusResults_ = false;
    bool searching_ = false;
    bool menuOpen_ = false;
};

} // namespace quill
