#pragma once

#include "display/MessageRenderer.h"
#include "shell/CommandAvailability.h"
#include "shell/Commands.h"
#include "store/MailInfo.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QMenu;
class QToolButton;
class QWebEngineView;

namespace quill {

class AttachmentStrip;
class ContactStore;
class CommandTable;
class PreviewWebPage;

// The message view: a header block it paints itself (subject, sender, recipients, date and the
// "Action..." button), the strip of attachments and the web view with the message's page. It
// shows one stored message at a time (DisplayMessage); the message commands of its menus are not
// its own: it asks its owner to run them (commandRequested), except the ones about its page.
class CChildView : public QWidget {
    Q_OBJECT
public:
    CChildView(ContactStore& contacts, QString dataRoot, QWidget* parent = nullptr);

    // Renders the message file and shows it with the row's header; a file that cannot be read
    // ("about:blank" among them) clears the view, and so does a page that cannot be written.
    void DisplayMessage(const QString& filePath, const MAIL_INFO& row);
    // Whether the attachment strip is filled and shown (the message window lists them itself).
    void setStripEnabled(bool enabled);
    // Keys typed while the page has the focus go to this widget instead; Ctrl+C copies.
    void setKeyTarget(QWidget* target);
    // The owner's commands, for the view's menus: named, drawn, available and ticked as there;
    // `refresh` brings their availability up to date before a menu opens.
    void setCommands(CommandTable* commands, std::function<void()> refresh);

    const MAIL_INFO& currentMessage() const { return current_; }
    const QString& currentFile() const { return currentFile_; }
    const QStringList& attachmentPaths() const { return attachmentPaths_; }
    // The shown message's attachments as saved for it (also while the strip is off).
    const std::vector<RenderedAttachment>& attachments() const { return attachments_; }
    QString shownPage() const { return shownPage_; }
    QWebEngineView* browser() const { return browser_; }
    PreviewWebPage* page() const { return page_; }
    AttachmentStrip* strip() const { return strip_; }
    QToolButton* actionButton() const { return actionButton_; }
    // Builds the page's context menu (as a right click shows it).
    void fillPageMenu(QMenu* menu);

    // The commands of the view's own, about the shown page and message.
    void copySelection();
    void savePageAs();
    void showBody();
    void showSource();

signals:
    // One of the owner's commands was chosen in the view's menus.
    void commandRequested(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    // The view's own work for a command of its menus; null for its owner's commands.
    using ViewCommand = void (CChildView::*)();
    static ViewCommand viewCommand(int id);
    int captionHeight() const;
    void layoutChildren();
    void clearMessage();

    ContactStore& contacts_;
    QString dataRoot_;
    MAIL_INFO current_;
    QString currentFile_;
    QString shownPage_;
    QStringList attachmentPaths_;
    std::vector<RenderedAttachment> attachments_;
    bool stripEnabled_ = true;
    QWidget* keyTarget_ = nullptr;
    CommandTable* commands_ = nullptr;
    std::function<void()> refreshCommands_;
    QToolButton* actionButton_ = nullptr;
    AttachmentStrip* strip_ = nullptr;
    QWebEngineView* browser_ = nullptr;
    PreviewWebPage* page_ = nullptr;
};

} // namespace quill
