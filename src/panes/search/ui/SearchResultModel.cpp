/*
 * Holds the search results as a flat table and keeps them in the order the user picked while more
 * arrive. append() adds a batch at the end and then sorts the whole list again by the remembered
 * column; sort() remembers a column and goes the same way through applySort(). Cells are worked
 * out from the stored rows on request in data(), while sorting uses separate keys from sortKey().
 * Row numbers change with a sort, so applySort() also remaps the persistent indexes that views
 * hold.
 */
#include "search/ui/SearchResultModel.h"

#include "app/DateFormat.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "shell/MessageListRules.h"

#include <QApplication>
#include <algorithm>
#include <numeric>

namespace quill {

namespace {

// What a column sorts by: the flags as "A" (off) or "B" (on), the texts, the date.
QVariant sortKey(const MAIL_INFO& row, const QString& folderName, int column) {
    // A column gives the same kind of key for all rows, text or number, and applySort() picks its
    // comparison by that. Flags become 0 or 1, so ascending order puts the unset ones first:
    // priority 2 gives 1, priority 3 gives 0. The sender sorts by the stored text, not by the
    // ShownName() form on screen.
    switch (column) {
    case kResultFolder:
        return folderName;
    case kResultPriority:
        return row.priority < 3 ? 1 : 0;
    case kResultAttachment:
        return row.hasAttachments != 0 ? 1 : 0;
    case kResultMark:
        return row.flagged != 0 ? 1 : 0;
    case kResultFrom:
        return row.from;
    case kResultSubject:
        return row.subject;
    default:
        return qlonglong(row.date);
    }
}

} // namespace

SearchResultModel::SearchResultModel(QObject* parent)
    : QAbstractTableModel(parent), priorityIcon_(QStringLiteral(":/icons/priority-high.svg")),
      attachmentIcon_(QStringLiteral(":/icons/attachment.svg")),
      flagIcon_(QStringLiteral(":/icons/flag.svg")), readIcon_(QStringLiteral(":/icons/mail-read.svg")),
      unreadIcon_(QStringLiteral(":/icons/mail-unread.svg")), boldFont_(QApplication::font()) {
    boldFont_.setBold(true);
}

// The sort column and order survive, so the results of the next search come in the same order.
void SearchResultModel::clear() {
    beginResetModel();
    results_.clear();
    endResetModel();
}

void SearchResultModel::append(const QString& folderName, std::vector<MAIL_INFO> rows) {
    // An empty batch has no valid row range to announce: its last row would lie before its first.
    if (rows.empty())
        return;
    const int first = static_cast<int>(results_.size());
    // The range includes its last row: three rows added to five are announced as 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (MAIL_INFO& row : rows)
        results_.push_back({std::move(row), folderName});
    endInsertRows();
    applySort(); // results found later join the order the user chose
}

// The pointer leads into the vector, so it is good only until the next append(), sort() or
// clear().
const SearchResult* SearchResultModel::resultAt(int row) const {
    return row >= 0 && row < static_cast<int>(results_.size()) ? &results_[size_t(row)] : nullptr;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kResultColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    const SearchResult* result = resultAt(index.row());
    if (!index.isValid() || !result)
        return {};
    const MAIL_INFO& row = result->row;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kResultFolder:
            return result->folderName;
        case kResultFrom:
            return ShownName(row.from);
        case kResultSubject:
            return row.subject;
        case kResultDate:
            // A date of 0 shows as an empty cell rather than as the start of the epoch.
            return row.date ? FormatLocalTime(QStringLiteral("%d.%m.%Y %H:%M"), row.date) : QString();
        default:
            return {};
        }
    case Qt::DecorationRole:
        switch (index.column()) {
        case kResultPriority:
            return row.priority <= 2 ? priorityIcon_ : QVariant();
        case kResultAttachment:
            return row.hasAttachments == 1 ? attachmentIcon_ : QVariant();
        case kResultMark:
            return row.flagged == 1 ? flagIcon_ : QVariant();
        case kResultFrom:
            return row.read ? readIcon_ : unreadIcon_;
        default:
            return {};
        }
    case Qt::FontRole:
        return row.read == 0 ? QVariant(boldFont_) : QVariant();
    // The last part of the path is cut off: "a/b/c" gives "a/b".
    case Qt::ToolTipRole:
        // Folders of different accounts may share a name: the folder's directory tells them apart.
        if (index.column() == kResultFolder)
            return row.filePath.section(u'/', 0, -2);
        return index.column() == kResultFrom ? QVariant(row.from) : QVariant();
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DecorationRole) {
        switch (section) {
        case kResultPriority:
            return priorityIcon_;
        case kResultAttachment:
            return attachmentIcon_;
        case kResultMark:
            return flagIcon_;
        default:
            return {};
        }
    }
    // The ids stand in the order of SearchResultColumn, since the section is the index; a new
    // column needs its id at the same place.
    const int ids[kResultColumnCount] = {text::kFolderColumn, text::kPriorityColumn, text::kAttachmentColumn,
                                         text::kMarkColumn,   text::kFromColumn,     text::kSubjectColumn,
                                         text::kDateColumn};
    // Icon columns show no text in the header: their name moves to the tool tip.
    const bool iconColumn =
        section == kResultPriority || section == kResultAttachment || section == kResultMark;
    // This check has to come before the section is used as an index below.
    if (section < 0 || section >= kResultColumnCount)
        return {};
    if (role == Qt::ToolTipRole && iconColumn)
        return LoadText(ids[section]);
    if (role == Qt::DisplayRole && !iconColumn)
        return LoadText(ids[section]);
    return {};
}

void SearchResultModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    applySort();
}

void SearchResultModel::applySort() {
    // A negative column leaves the rows as they stand, and later batches simply follow at the end.
    if (sortColumn_ < 0)
        return;
    // Views save their selection as persistent indexes on this signal, so it has to come before
    // any row moves.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Row numbers are sorted instead of the results, because the way from old row to new row is
    // needed afterwards. Results C, A, B give order 1, 2, 0 and newRow 2, 0, 1: C moves from row 0
    // to row 2.
    std::vector<size_t> order(results_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto before = [this](size_t a, size_t b) {
        const QVariant left = sortKey(results_[a].row, results_[a].folderName, sortColumn_);
        const QVariant right = sortKey(results_[b].row, results_[b].folderName, sortColumn_);
        return left.typeId() == QMetaType::QString ? left.toString().localeAwareCompare(right.toString()) < 0
                                                   : left.toLongLong() < right.toLongLong();
    };
    // Descending order swaps the operands instead of negating the result: equal rows then still
    // compare as not less, as the sort demands, and keep their order among themselves.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sortOrder_ == Qt::AscendingOrder ? before(a, b) : before(b, a);
    });
    std::vector<SearchResult> sorted;
    sorted.reserve(results_.size());
    std::vector<int> newRow(results_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRow[order[i]] = static_cast<int>(i);
        // Moving is possible here because the comparisons, which read results_, are over and each
        // row number occurs once in the order.
        sorted.push_back(std::move(results_[order[i]]));
    }
    results_ = std::move(sorted);
    // The selection and the current row follow their results.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& old : from)
        to << index(newRow[size_t(old.row())], old.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace quill
