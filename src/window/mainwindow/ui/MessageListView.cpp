#include "mainwindow/ui/MessageListView.h"

#include "shell/FolderTreeWidget.h"

#include "shell/MessageListRules.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace quill {

void MessageListView::fitDateColumn() {
    if (!model() || model()->columnCount() <= kColDate)
        return;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    // Every date of the list has this shape (day.month.year hour:minute).
    const QString longest = QStringLiteral("00.00.0000 00:00").replace(u'0', widest);
    const int cellMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int cell = metrics.horizontalAdvance(longest) + 2 * cellMargin + 1; // and the grid line
    const int needed = std::max(cell, horizontalHeader()->sectionSizeHint(kColDate));
    if (columnWidth(kColDate) < needed)
        setColumnWidth(kColDate, needed);
}

void MessageListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitDateColumn();
}

MessageListView::MessageListView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("MailListCtrl"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSortingEnabled(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setIconSize(QSize(16, 16));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(22);
    // The header records the order; the window sorts the rows and refills the list.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &MessageListView::sortRequested);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowActivated(index.row());
    });
}

std::vector<int> MessageListView::selectedRowPositions() const {
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int MessageListView::selectionMark() const {
    if (!model() || !selectionModel() || !selectionModel()->hasSelection())
        return -1;
    if (mark_ >= 0 && mark_ < model()->rowCount())
        return mark_;
    const std::vector<int> selected = selectedRowPositions();
    return selected.empty() ? -1 : selected.front();
}

void MessageListView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    mark_ = -1;
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The mark moves with the focused row and stays when the focus goes nowhere.
                if (current.isValid())
                    mark_ = current.row();
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { mark_ = -1; });
}

void MessageListView::selectOnly(int row) {
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, kColName);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void MessageListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A plain click in the Mark column toggles the row's mark and selects the row as any click does.
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == kColMark &&
        event->modifiers() == Qt::NoModifier)
        emit markCellClicked(index.row());
    QTableView::mousePressEvent(event);
}

void MessageListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The Mark cell toggles on its press; the second click of a double click does nothing more.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == kColMark)
        return;
    QTableView::mouseDoubleClickEvent(event);
}

void MessageListView::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuAt(event->globalPos());
}

QMimeData* MessageListView::selectionMimeData() const {
    QByteArray encoded;
    for (int r : selectedRowPositions())
        encoded += QByteArray::number(r) + '\n';
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMessageRowsMimeType), encoded);
    return data;
}

void MessageListView::startDrag(Qt::DropActions) {
    const std::vector<int> rows = selectedRowPositions();
    if (rows.empty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(selectionMimeData());
    // A small picture of the dragged rows, held at (10, 10).
    const QString label = tr("%n message(s)", nullptr, static_cast<int>(rows.size()));
    QPixmap picture(fontMetrics().horizontalAdvance(label) + 34, 22);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setBrush(palette().highlight());
    p.setPen(palette().highlight().color().darker());
    p.drawRoundedRect(picture.rect().adjusted(0, 0, -1, -1), 4, 4);
    QIcon(QStringLiteral(":/icons/mail-read.svg")).paint(&p, QRect(4, 3, 16, 16));
    p.setPen(palette().highlightedText().color());
    p.drawText(picture.rect().adjusted(26, 0, 0, 0), Qt::AlignVCenter, label);
    p.end();
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(10, 10));
    drag->exec(Qt::MoveAction);
}

} // namespace quill
