#pragma once

#include "store/MailInfo.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <vector>

namespace quill {

// One search result: a copy of the row as found, and the display name of its folder.
struct SearchResult {
    MAIL_INFO row;
    QString folderName;
};

enum SearchResultColumn {
    kResultFolder = 0,
    kResultPriority,
    kResultAttachment,
    kResultMark,
    kResultFrom,
    kResultSubject,
    kResultDate,
    kResultColumnCount
};

// The search results as the result list shows them, like the message list with the folder first.
// Results are added as they are found, in the order found until the user sorts by a column.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(QObject* parent = nullptr);

    void clear();
    void append(const QString& folderName, std::vector<MAIL_INFO> rows);
    const std::vector<SearchResult>& results() const { return results_; }
    // The result of a list row; null for a stale row.
    const SearchResult* resultAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts by the column (as the header's click asks), and keeps later results in that order.
    void sort(int column, Qt::SortOrder order) override;

private:
    void applySort();

    std::vector<SearchResult> results_;
    QIcon priorityIcon_, attachmentIcon_, flagIcon_, readIcon_, unreadIcon_;
    QFont boldFont_;
    int sortColumn_ = -1; // found order until the user sorts
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace quill
