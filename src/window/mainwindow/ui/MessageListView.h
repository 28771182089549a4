#pragma once

#include <QTableView>

class QMimeData;
#include <vector>

namespace quill {

// The message list: full-row, multiple selection; a click on the header asks the window to sort
// (the view never sorts itself); a click in the Mark column toggles that row's mark and selects it;
// selected rows can be dragged onto the Folders tree.
class MessageListView : public QTableView {
    Q_OBJECT
public:
    explicit MessageListView(QWidget* parent = nullptr);

    // The selected row positions in list order.
    std::vector<int> selectedRowPositions() const;
    // The row of the selection mark, the row the commands act on: the row last focused (by a click
    // or the keyboard), even when a Ctrl-click deselected it or a click on empty space took the
    // focus away, as long as any row is selected; the first selected row when that row is gone;
    // -1 without a selection.
    int selectionMark() const;
    void setModel(QAbstractItemModel* model) override;
    // Selects exactly this row, makes it the mark and scrolls it into view.
    void selectOnly(int row);
    // What a drag of the selected rows carries.
    QMimeData* selectionMimeData() const;
    // Widens the date column, as set or as restored, until no date is cut in the bold of an unread
    // row and its header shows whole with the sort mark. Done again when the style or font changes.
    void fitDateColumn();

signals:
    void sortRequested(int column, Qt::SortOrder order);
    void markCellClicked(int row);
    void rowActivated(int row);
    void contextMenuAt(const QPoint& globalPos);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    int mark_ = -1;
};

} // namespace quill
