#pragma once

#include "store/FolderTree.h"

#include <QComboBox>
#include <optional>

namespace quill {

// The search pane's folder box: "All folders", then the accounts and their folders as the Folders
// tree shows them, each indented by its depth with its icon in the list; the closed box shows the
// choice without indent. Choosing an account searches all its folders.
class FolderScopeBox : public QComboBox {
    Q_OBJECT
public:
    explicit FolderScopeBox(QWidget* parent = nullptr);

    // Fills the box from the tree; the choice stays on the same folder when it is still there.
    void setTree(const FolderTree& tree);
    // The folders chosen (their indexes in the folder list): the one folder, or every folder
    // of the account chosen; nothing for "All folders".
    std::optional<std::vector<int>> chosenFolders() const;
    // Chooses a folder by its index in the folder list.
    void chooseFolder(int folderIndex);

    void showPopup() override;
};

} // namespace quill
