#pragma once

#include "store/MailInfo.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QIcon>
#include <vector>

namespace quill {

// The current folder's rows as the message list shows them: one line per row in the order of the
// rows (the window sorts the rows, the view never sorts itself), icons for priority, attachment,
// mark and read state, the sender or the recipients, subject and date, unread rows in bold.
class MessageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MessageListModel(std::vector<MAIL_INFO>& rows, QObject* parent = nullptr);

    // Tells the views that the rows were replaced (after a fill, a sort or a move).
    void reset(bool showRecipients);
    // Tells the views that rows were added at the end.
    void appended(int count);
    // Tells the views that the flags of some rows changed.
    void rowsChanged(const std::vector<int>& rows);
    void allRowsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<MAIL_INFO>& rows_;
    bool showRecipients_ = false;
    QIcon priorityIcon_, attachmentIcon_, flagIcon_, readIcon_, unreadIcon_;
    QFont boldFont_;
};

} // namespace quill
