/*
 * Presents a vector of mail rows, owned elsewhere, as a table for a Qt view. The model holds only
 * a reference, so whoever changes the vector must then call the matching notification: reset,
 * appended, rowsChanged or allRowsChanged. Cells are computed from the vector on request, and one
 * flag switches the name column, its tooltip and its heading between sender and recipient.
 */
#include "mainwindow/ui/MessageListModel.h"

#include "app/DateFormat.h"
#include "app/StringTable.h"
#include "shell/MessageListRules.h"

#include <QApplication>

namespace quill {

// The rows must outlive the model. The bold font is derived from the application font once, here,
// so a later font change does not reach it.
MessageListModel::MessageListModel(std::vector<MAIL_INFO>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), priorityIcon_(QStringLiteral(":/icons/priority-high.svg")),
      attachmentIcon_(QStringLiteral(":/icons/attachment.svg")),
      flagIcon_(QStringLiteral(":/icons/flag.svg")), readIcon_(QStringLiteral(":/icons/mail-read.svg")),
      unreadIcon_(QStringLiteral(":/icons/mail-unread.svg")), boldFont_(QApplication::font()) {
    boldFont_.setBold(true);
}

// For a replaced list: views drop their selection and indexes into the old rows. The name heading
// is announced too because its text depends on the flag.
void MessageListModel::reset(bool showRecipients) {
    beginResetModel();
    showRecipients_ = showRecipients;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, kColName, kColName);
}

// Call this after the rows are in the vector, with a count of at least 1. With 10 rows now present
// and a count of 2, rows 8 to 9 are announced.
void MessageListModel::appended(int count) {
    const int total = static_cast<int>(rows_.size());
    beginInsertRows({}, total - count, total - 1);
    endInsertRows();
}

void MessageListModel::rowsChanged(const std::vector<int>& rows) {
    for (int r : rows)
        emit dataChanged(index(r, 0), index(r, kMessageColumnCount - 1));
}

void MessageListModel::allRowsChanged() {
    // An empty list has no last row, so there would be no valid range to announce.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, kMessageColumnCount - 1));
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a table cell has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMessageColumnCount;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    // Also covers an index whose row lies past the end of a vector that has since shrunk.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    const MAIL_INFO& row = rows_[static_cast<size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case kColName:
            return ShownName(showRecipients_ ? row.to : row.from);
        case kColSubject:
            return row.subject;
        case kColDate:
            // A date of 0 counts as no date and leaves the cell blank.
            return row.date ? FormatLocalTime(QStringLiteral("%d.%m.%Y %H:%M"), row.date) : QString();
        default:
            return {};
        }
    case Qt::DecorationRole:
        switch (column) {
        case kColPriority:
            // Lower numbers are more urgent: 2 shows the icon, 3 does not.
            return row.priority < 3 ? priorityIcon_ : QVariant();
        case kColAttachment:
            return row.hasAttachments == 1 ? attachmentIcon_ : QVariant();
        case kColMark:
            return row.flagged == 1 ? flagIcon_ : QVariant();
        case kColName:
            return row.read ? readIcon_ : unreadIcon_;
        default:
            return {};
        }
    case Qt::FontRole:
        // Unread rows are bold from the name column onwards; columns before it keep the default
        // font.
        return row.read == 0 && column >= kColName ? QVariant(boldFont_) : QVariant();
    case Qt::ToolTipRole:
        // The tooltip gives the whole stored field, while the cell shows what ShownName makes of
        // it.
        return column == kColName ? (showRecipients_ ? row.to : row.from) : QVariant();
    default:
        return {};
    }
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // The three icon columns have no heading text, so the icon stands for it and the tooltip names
    // it.
    if (role == Qt::DecorationRole) {
        switch (section) {
        case kColPriority:
            return priorityIcon_;
        case kColAttachment:
            return attachmentIcon_;
        case kColMark:
            return flagIcon_;
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case kColPriority:
            return LoadText(107);
        case kColAttachment:
            return LoadText(109);
        case kColMark:
            return LoadText(110);
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case kColName:
        return LoadText(showRecipients_ ? 280 : 288);
    case kColSubject:
        return LoadText(112);
    case kColDate:
        return LoadText(113);
    default:
        return {};
    }
}

Qt::ItemFlags MessageListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

} // namespace quill
