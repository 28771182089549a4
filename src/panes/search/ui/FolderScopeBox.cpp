/*
 * Flattens the folder tree into the rows of a combo box and turns the chosen row back into folder
 * indexes. Rows built from the tree carry a folder index, negative for an account, and their
 * depth; folder rows also keep their directory as the tool tip. The delegate indents by the depth,
 * chosenFolders() uses it to find where an account ends, and setTree() uses the tool tip to find
 * the former choice among new rows.
 */
#include "search/ui/FolderScopeBox.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "shell/FolderTreeWidget.h"

#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>

namespace quill {

namespace {

constexpr int kFolderRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kAllFolders = -1;
constexpr int kIndentPerDepth = 20;

// Draws an entry of the open list indented by its depth.
class IndentingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves: at depth 2 the entry starts 40 pixels further in and ends
        // where it did.
        indented.rect.adjust(index.data(kDepthRole).toInt() * kIndentPerDepth, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The indent is added to the width as well, because showPopup() measures the entries
        // through this hint.
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kDepthRole).toInt() * kIndentPerDepth, 0);
    }
};

// Appends the item and then, depth first, what lies below it. An item's descendants thus follow it
// as one unbroken run of deeper rows, which chosenFolders() depends on.
void addEntries(QStandardItemModel& model, const FolderTree& tree, const FolderTreeItem& item, int depth) {
    auto* entry = new QStandardItem(item.text);
    entry->setData(item.folderIndex, kFolderRole);
    entry->setData(depth, kDepthRole);
    if (item.folderIndex >= 0) {
        entry->setIcon(FolderTreeWidget::iconFor(item.icon));
        entry->setToolTip(tree.folders[size_t(item.folderIndex)].path);
    } else {
        QFont bold = entry->font(); // an account
        bold.setBold(true);
        entry->setFont(bold);
    }
    model.appendRow(entry);
    for (const FolderTreeItem& child : item.children)
        addEntries(model, tree, child, depth + 1);
}

} // namespace

FolderScopeBox::FolderScopeBox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("searchFolderBox"));
    setItemDelegate(new IndentingDelegate(this));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(16);
    addItem(LoadText(text::kAllFolders), kAllFolders);
}

void FolderScopeBox::setTree(const FolderTree& tree) {
    // The choice is read before setModel() replaces the rows it came from. An empty text means
    // there is no choice to restore; a text with an empty path means an account, since accounts
    // get no tool tip.
    const QString chosenText = currentIndex() > 0 ? currentText() : QString();
    const QString chosenPath = itemData(currentIndex(), Qt::ToolTipRole).toString();
    auto* entries = new QStandardItemModel(this);
    auto* all = new QStandardItem(LoadText(text::kAllFolders));
    all->setData(kAllFolders, kFolderRole);
    all->setData(0, kDepthRole);
    entries->appendRow(all);
    for (const FolderTreeItem& root : tree.roots)
        addEntries(*entries, tree, root, 0);
    setModel(entries); // the box deletes the model it owned before
    setCurrentIndex(0);
    // The same folder (by its directory) or account (by its name) stays chosen.
    for (int i = 1; i < count() && !chosenText.isEmpty(); ++i)
        if (chosenPath.isEmpty() ? itemData(i, kFolderRole).toInt() < 0 && itemText(i) == chosenText
                                 : itemData(i, Qt::ToolTipRole).toString() == chosenPath)
            setCurrentIndex(i);
}

std::optional<std::vector<int>> FolderScopeBox::chosenFolders() const {
    const int chosen = currentIndex();
    // No value stands for "All folders"; an account without folders gives an empty list instead.
    if (chosen <= 0)
        return std::nullopt;
    const int folder = itemData(chosen, kFolderRole).toInt();
    if (folder >= 0)
        return std::vector<int>{folder};
    // An account: the entries below it, up to the next one at its depth.
    std::vector<int> folders;
    // With depths 0, 1, 2, 1, 0 from the chosen account on, the loop takes the three rows between
    // and stops at the second 0.
    const int depth = itemData(chosen, kDepthRole).toInt();
    for (int i = chosen + 1; i < count() && itemData(i, kDepthRole).toInt() > depth; ++i)
        folders.push_back(itemData(i, kFolderRole).toInt());
    return folders;
}

void FolderScopeBox::chooseFolder(int folderIndex) {
    // An index that no row carries leaves the choice as it was.
    for (int i = 1; i < count(); ++i)
        if (itemData(i, kFolderRole).toInt() == folderIndex)
            setCurrentIndex(i);
}

void FolderScopeBox::showPopup() {
    // Wide enough for the widest entry at its depth, with room for the scroll bar.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, view()->sizeHintForIndex(model()->index(i, 0)).width());
    view()->setMinimumWidth(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 50);
    QComboBox::showPopup();
}

} // namespace quill
