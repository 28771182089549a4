#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace quill {

class CommandTable;

// The ribbon: one page per top-level menu of the main menu, each menu's entries as buttons in
// groups split at the separators (captions from the string table), sub-menus as drop-down buttons;
// a File button, a quick-access bar, About and a theme chooser. Key tips: pressing and releasing
// Alt shows a letter on every button of the page; typing it runs the button. A page narrower than
// its buttons shows its groups from the right as icons alone (the text in the tool tip), as many
// as it takes to fit.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    Ribbon(CommandTable& commands, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QComboBox* themeChooser() const { return themes_; }
    // The key tip of each button of a page, in order ("A", "B", ...), and of each group.
    QStringList keyTips(int page) const;
    // Shows or hides the key tip labels of the current page.
    void showKeyTips(bool show);
    bool keyTipsShown() const { return keyTipsShown_; }
    // Runs the button of the current page with that key tip; false when there is none.
    bool runKeyTip(const QString& tip);
    // How many groups of the page show their buttons as icons alone.
    int collapsedGroups(int page) const;

signals:
    void themeChosen(const QString& styleName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPage(int menuIndex);
    // Collapses groups from the right, or expands them, until the page fits its width.
    void fitPage(size_t page);

    CommandTable& commands_;
    QTabWidget* pages_;
    QComboBox* themes_;
    std::vector<QWidget*> scrollers_;
    std::vector<std::vector<QToolButton*>> pageButtons_;
    std::vector<std::vector<std::vector<QToolButton*>>> pageGroups_;
    std::vector<QStringList> groupTips_;
    std::vector<std::vector<QLabel*>> groupCaptions_;
    std::vector<QWidget*> tipLabels_;
    bool keyTipsShown_ = false;
    bool altAlone_ = false;
};

} // namespace quill
