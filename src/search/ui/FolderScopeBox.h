#pragma once

#include "store/FolderTree.h"

#include <QComboBox>
#include <optional>

namespace quill {

// The search pane's folder box: "All folders", then the folders as the Folders tree shows them,
// each indented by its depth with its icon in the list (accounts are headings that cannot be
// chosen); the closed box shows the choice without indent.
class FolderScopeBox : public QComboBox {
    Q_OBJECT
public:
    explicit FolderScopeBox(QWidget* parent = nullptr);

    // Fills the box from the tree; the choice stays on the same folder when it is still there.
    void setTree(const FolderTree& tree);
    // The folder chosen (its index in the folder list); nothing for "All folders".
    std::optional<int> chosenFolder() const;
    // Chooses a folder by its index in the folder list.
    void chooseFolder(int folderIndex);

    void showPopup() override;
};

} // namespace quill
