#pragma once

#include "compose/AttachmentInfo.h"
#include "compose/OutgoingStore.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quill {

class ComposeRibbon;
class HtmlEditor;
class Session;
class RecipientField;

// The window in which one message is written. Modeless, any number at once, each deleting itself
// when closed. Send stores the message in the sending account's Outbox and asks for delivery;
// closing asks whether to keep it in the account's drafts folder.
class CSendMailDlg : public QWidget {
    Q_OBJECT
public:
    // `shownFolderAccount`: the account of the folder shown in the main window (empty for Local),
    // whose template and identity a new message starts with.
    CSendMailDlg(Session& session, const QString& shownFolderAccount, QWidget* owner);
    ~CSendMailDlg() override;

    // To := the address, and the subject gets the focus.
    void PrefillRecipient(const QString& address);
    // A message about something: the subject, and with an account of the shown folder a body
    // started again with the HTML text before the signature.
    void ComposeFromText(const QString& subject, const QString& htmlText);

    // What reply, forward and reopened drafts fill in.
    void setRecipients(const QString& to, const QString& cc, const QString& bcc);
    void setSubject(const QString& subject);
    void setBody(const QString& body, bool html);
    void addAttachment(const ATTACHMENT_INFO& attachment);
    // This window's own folder for files that belong to its message (forwarded attachments,
    // pictures of a quoted message); removed with the window.
    QString temporaryFolder() const { return temporary_.path(); }

    // The program is ending without a user to ask: the message is kept in the drafts folder and the
    // window closes.
    void keepAsDraft();

    bool htmlMode() const { return htmlMode_; }
    const std::vector<ATTACHMENT_INFO>& attachments() const { return attachments_; }

signals:
    // A message was stored into this folder (the main window shows it anew when it is the one shown).
    void stored(const QString& folderPath);
    // Sent: delivery of the Outboxes is asked for.
    void sendRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFields();
    void startBody();
    void send();
    // Stores the message; false (after telling the user) when it was not stored.
    bool store(StoreKind kind);
    ComposedMessage fields() const;
    const ACCOUNT_INFO* sendingAccount() const;
    void switchMode();
    void chooseAttachments();
    void refillAttachments();
    void insertEmoticon(int index);

    Session& session_;
    QString shownFolderAccount_;
    QTemporaryDir temporary_;
    QStringList templateFolders_;
    QStringList emoticonFolders_;
    std::vector<QString> emoticonPaths_;
    std::vector<ATTACHMENT_INFO> attachments_;
    bool htmlMode_ = true;
    bool highPriority_ = false;
    bool finished_ = false; // sent: closing asks nothing

    ComposeRibbon* ribbon_;
    RecipientField* to_;
    RecipientField* cc_;
    RecipientField* bcc_;
    QComboBox* from_;
    QLineEdit* subject_;
    HtmlEditor* html_;
    QPlainTextEdit* text_;
    QListWidget* attachmentList_;
    QPushButton* send_;
};

} // namespace quill
