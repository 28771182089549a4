/*
 * Builds the compose window and carries a message from its widgets to the store. The constructor
 * creates the ribbon, the fields, both editors and the attachment list, then fills the body from a
 * template; callers may then replace recipients, subject and body and add attachments. htmlMode_
 * decides which of the two editors holds the body, and the list widget only mirrors attachments_.
 * Sending, closing and keeping as a draft gather the state through fields() and write it with
 * StoreComposedMessage(). finished_ is set once closing needs no question, and closeEvent() goes
 * by it.
 */
#include "compose/ui/CSendMailDlg.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "app/WindowPlacement.h"
#include "compose/ComposeRules.h"
#include "compose/MaterialFolders.h"
#include "compose/Signatures.h"
#include "compose/Templates.h"
#include "compose/TextConversion.h"
#include "compose/ui/ComposeRibbon.h"
#include "compose/ui/HtmlEditor.h"
#include "compose/ui/RecipientField.h"
#include "contacts/ui/CChooseContactDialog.h"
#include "session/Session.h"
#include "shell/DialogPlacement.h"
#include "store/StoreLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill {

namespace {

// Below this the fields, the buttons and the text no longer fit; a smaller saved size is not used.
constexpr QSize kLeastWindowSize(560, 420);

QStringList contactEntries(const Session& session) {
    QStringList entries;
    for (const CONTACT_INFO& contact : session.contacts.contacts())
        entries << RecipientEntry(contact.fields[CONTACT_INFO::Name], contact.fields[CONTACT_INFO::EMail]);
    return entries;
}

// Called from the member initialisers, because QTemporaryDir takes its template when it is
// constructed. The parent folder is prepared first, since QTemporaryDir does not create missing
// parents. It replaces the X characters with random ones, so windows open at the same time get
// separate folders.
QString temporaryTemplate(const QString& dataRoot) {
    const QString temp = JoinPath(dataRoot, QLatin1String(kTempDirName));
    MakePrivatePath(temp);
    return JoinPath(temp, QStringLiteral("compose-XXXXXX"));
}

} // namespace

// The order matters: buildFields() creates subject_, send_ and from_, which the tab order and
// startBody() read further down. The two folder lists are looked up once and reused by fields() to
// say where pictures may come from.
CSendMailDlg::CSendMailDlg(Session& session, const QString& shownFolderAccount, QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), shownFolderAccount_(shownFolderAccount),
      temporary_(temporaryTemplate(session.dataRoot())),
      templateFolders_(MaterialFolders(QLatin1String(kTemplatesFolder))),
      emoticonFolders_(MaterialFolders(QLatin1String(kEmoticonsFolder))) {
    // An accepted close also destroys the object, so whoever keeps a pointer to the window needs a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("sendMailWindow"));
    setWindowTitle(tr("Send mail..."));
    setWindowIcon(QIcon(QStringLiteral(":/icons/mail-new.svg")));

    const std::vector<EMOTICON_INFO> emoticons = LoadEmoticons(emoticonFolders_);
    // Kept in the order in which the ribbon receives the emoticons: emoticonChosen carries only an
    // index, and insertEmoticon() looks it up here.
    for (const EMOTICON_INFO& emoticon : emoticons)
        emoticonPaths_.push_back(emoticon.emoticonPath);
    ribbon_ = new ComposeRibbon(emoticons, this);
    html_ = new HtmlEditor(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("textEditor"));
    // Tab leaves the editor instead of inserting a tab character, so the order set below can reach
    // the Send button from here.
    text_->setTabChangesFocus(true);
    QFont textFont = QApplication::font();
    textFont.setPixelSize(18);
    text_->setFont(textFont);
    // Matches the initial htmlMode_ of true; from then on setBody() decides which editor is
    // visible.
    text_->hide();
    text_->installEventFilter(this);

    attachmentList_ = new QListWidget(this);
    attachmentList_->setObjectName(QStringLiteral("attachments"));
    attachmentList_->setViewMode(QListView::IconMode);
    attachmentList_->setIconSize(QSize(32, 32));
    attachmentList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    attachmentList_->setAcceptDrops(true);
    attachmentList_->viewport()->setAcceptDrops(true);
    attachmentList_->setDragDropMode(QAbstractItemView::DropOnly);
    attachmentList_->setMaximumHeight(80);
    // Key presses arrive at the list itself and drag and drop events at its viewport, so the
    // filter has to sit on both.
    attachmentList_->installEventFilter(this);
    attachmentList_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ribbon_);
    layout->addWidget(buildFields());
    layout->addWidget(html_, 1);
    layout->addWidget(text_, 1);
    layout->addWidget(new QLabel(tr("Attachment(s)"), this));
    layout->addWidget(attachmentList_);

    // Clipboard commands go to the editor in use, looked up at each click. The formatting commands
    // below are wired to the HTML editor alone, as plain text has no formatting.
    connect(ribbon_, &ComposeRibbon::paste, this, [this] { htmlMode_ ? html_->paste() : text_->paste(); });
    connect(ribbon_, &ComposeRibbon::copy, this, [this] { htmlMode_ ? html_->copy() : text_->copy(); });
    connect(ribbon_, &ComposeRibbon::cut, this, [this] { htmlMode_ ? html_->cut() : text_->cut(); });
    connect(ribbon_, &ComposeRibbon::format, html_, &HtmlEditor::execute);
    connect(ribbon_, &ComposeRibbon::fontFaceChosen, html_, &HtmlEditor::setFontFace);
    connect(ribbon_, &ComposeRibbon::fontPointsChosen, html_, &HtmlEditor::setFontPoints);
    connect(ribbon_, &ComposeRibbon::textColourChosen, html_, &HtmlEditor::setTextColour);
    connect(ribbon_, &ComposeRibbon::highlightColourChosen, html_, &HtmlEditor::setHighlightColour);
    connect(ribbon_, &ComposeRibbon::addAttachments, this, &CSendMailDlg::chooseAttachments);
    connect(ribbon_, &ComposeRibbon::toggleTextOnly, this, &CSendMailDlg::switchMode);
    connect(ribbon_, &ComposeRibbon::togglePriority, this, [this] {
        highPriority_ = !highPriority_;
        ribbon_->setHighPriority(highPriority_);
    });
    connect(ribbon_, &ComposeRibbon::emoticonChosen, this, &CSendMailDlg::insertEmoticon);

    setTabOrder(subject_, html_);
    setTabOrder(html_, text_);
    setTabOrder(text_, send_);

    // Takes the larger value in each direction: a layout that needs 600 x 300 gives a minimum of
    // 600 x 420.
    setMinimumSize(layout->minimumSize().expandedTo(kLeastWindowSize));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(ComposeWindowPlacement(screen->availableGeometry()));
    KeepPlacement(this, QStringLiteral("SendMail-Window"));
    startBody();
    html_->setFocus();
}

CSendMailDlg::~CSendMailDlg() = default;

// Creates the buttons, the recipient fields, the subject and the sender box, and selects the
// sender, so it must run before anything asks sendingAccount(). Only the column with the recipient
// and subject fields stretches when the window grows.
QWidget* CSendMailDlg::buildFields() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    send_ = new QPushButton(QIcon(QStringLiteral(":/icons/send.svg")), tr("Send"), box);
    send_->setObjectName(QStringLiteral("send"));
    auto* cancel = new QPushButton(tr("Cancel"), box);
    cancel->setObjectName(QStringLiteral("cancel"));
    grid->addWidget(send_, 0, 0);
    grid->addWidget(cancel, 1, 0);
    connect(send_, &QPushButton::clicked, this, &CSendMailDlg::send);
    // Goes through closeEvent(), so Cancel asks about the draft just as the window's close button
    // does.
    connect(cancel, &QPushButton::clicked, this, &CSendMailDlg::close);

    const QStringList contacts = contactEntries(session_);
    to_ = new RecipientField(contacts, box);
    to_->setObjectName(QStringLiteral("to"));
    to_->setPopupSize(QSize(400, 80));
    cc_ = new RecipientField(contacts, box);
    cc_->setObjectName(QStringLiteral("cc"));
    bcc_ = new RecipientField(contacts, box);
    bcc_->setObjectName(QStringLiteral("bcc"));
    subject_ = new QLineEdit(box);
    subject_->setObjectName(QStringLiteral("subject"));
    from_ = new QComboBox(box);
    from_->setObjectName(QStringLiteral("from"));
    // The visible text is the address, while the account name travels as item data for
    // sendingAccount() to search by. Entries follow the order of session_.accounts, so a position
    // in that list is also an index in the box at this point.
    for (const ACCOUNT_INFO& account : session_.accounts)
        from_->addItem(account.emailAddress, account.accountName);
    from_->setCurrentIndex(DefaultSendingAccount(session_.accounts, shownFolderAccount_));

    const auto row = [&](int at, const QString& label, QWidget* field) {
        grid->addWidget(new QLabel(label, box), at, 1);
        grid->addWidget(field, at, 2);
    };
    // "..." beside a recipient field opens the recipient chooser on what it holds.
    const auto chooser = [&](int at, RecipientField* field, const char* name) {
        auto* choose = new QToolButton(box);
        choose->setObjectName(QLatin1String(name));
        choose->setText(QStringLiteral("..."));
        grid->addWidget(choose, at, 3);
        // Captured by value, because the click comes long after the locals of buildFields() are
        // gone. The contacts are read at the click, so the chooser shows the list as it is then. A
        // cancelled dialog leaves the field as it was.
        connect(choose, &QToolButton::clicked, this, [this, field] {
            CChooseContactDialog dialog(field->recipients(), session_.contacts.contacts(), this);
            if (dialog.exec() == QDialog::Accepted)
                field->setRecipients(dialog.recipientAddresses());
        });
    };
    row(0, tr("To:"), to_);
    row(1, tr("Cc:"), cc_);
    row(2, tr("Bcc:"), bcc_);
    row(3, tr("Subject:"), subject_);
    chooser(0, to_, "chooseTo");
    chooser(1, cc_, "chooseCc");
    chooser(2, bcc_, "chooseBcc");
    grid->addWidget(new QLabel(tr("From:"), box), 0, 4);
    grid->addWidget(from_, 0, 5);
    grid->setColumnStretch(2, 1);
    return box;
}

// Null when nothing is selected or when the chosen account is no longer in the list, so callers
// must test the result. The pointer refers into session_.accounts and must not be kept across a
// change to that list.
const ACCOUNT_INFO* CSendMailDlg::sendingAccount() const {
    // Held by name: an account deleted while the window is open is gone, not another one.
    const int at = AccountPosition(session_.accounts, from_->currentData().toString());
    return from_->currentIndex() >= 0 && at >= 0 ? &session_.accounts[size_t(at)] : nullptr;
}

// Two accounts can be involved: the template is merged for the account of the shown folder, while
// the signature is picked for the sending account. Without an account for the shown folder, a null
// account goes to MergeTemplate().
void CSendMailDlg::startBody() {
    const int current = AccountPosition(session_.accounts, shownFolderAccount_);
    const ACCOUNT_INFO* account = current >= 0 ? &session_.accounts[size_t(current)] : nullptr;
    const QString signature =
        SignatureForCompose(session_.signatures, from_->currentIndex() >= 0, sendingAccount(), true,
                            session_.settings.selectedSignatureIndex);
    html_->setDocumentHtml(MergeTemplate(account, signature, templateFolders_));
}

void CSendMailDlg::PrefillRecipient(const QString& address) {
    to_->setRecipients(address);
    subject_->setFocus();
}

// The subject is set in either case, but the body only when the shown folder has an account;
// otherwise a caller that needs the text must use setBody(), as ComposeCommands::mailto() does.
// The body is merged anew from the template, so it replaces whatever the editor held instead of
// being inserted into it.
void CSendMailDlg::ComposeFromText(const QString& subject, const QString& htmlText) {
    subject_->setText(subject);
    const int current = AccountPosition(session_.accounts, shownFolderAccount_);
    if (current < 0)
        return;
    const QString signature =
        SignatureForCompose(session_.signatures, from_->currentIndex() >= 0, sendingAccount(), true,
                            session_.settings.selectedSignatureIndex);
    setBody(MergeTemplate(&session_.accounts[size_t(current)], signature, templateFolders_, htmlText), true);
    html_->setFocus();
}

void CSendMailDlg::setRecipients(const QString& to, const QString& cc, const QString& bcc) {
    to_->setRecipients(to);
    cc_->setRecipients(cc);
    bcc_->setRecipients(bcc);
}

void CSendMailDlg::setSubject(const QString& subject) {
    subject_->setText(subject);
}

// The one place where htmlMode_ changes after construction, which keeps the flag, the visible
// editor and the ribbon in step. The editor that gets hidden keeps its old content, but fields()
// no longer reads it.
void CSendMailDlg::setBody(const QString& body, bool html) {
    htmlMode_ = html;
    if (html)
        html_->setDocumentHtml(body);
    else
        text_->setPlainText(body);
    html_->setVisible(html);
    text_->setVisible(!html);
    ribbon_->setTextOnly(!html);
}

// Paths are not compared, so adding the same file twice lists it twice.
void CSendMailDlg::addAttachment(const ATTACHMENT_INFO& attachment) {
    attachments_.push_back(attachment);
    refillAttachments();
}

// Converts the body of the current editor and hands it to the other one. Formatting does not
// survive a round trip: on the way back the HTML is built from the plain text, not from the
// document left in the hidden editor.
void CSendMailDlg::switchMode() {
    if (htmlMode_) {
        setBody(EditorHtmlToText(html_->documentHtml()), false);
        text_->setFocus();
    } else {
        setBody(PlainTextToHtmlDocument(text_->toPlainText()), true);
        html_->setFocus();
    }
}

// Takes a snapshot of the widgets at the moment of the call. The body is read from the editor that
// matches htmlMode_, so the two always belong together.
ComposedMessage CSendMailDlg::fields() const {
    ComposedMessage m;
    m.to = to_->recipients();
    m.cc = cc_->recipients();
    m.bcc = bcc_->recipients();
    m.subject = subject_->text();
    m.htmlMode = htmlMode_;
    m.body = htmlMode_ ? html_->documentHtml() : text_->toPlainText();
    m.attachments = attachments_;
    m.highPriority = highPriority_;
    // Pictures travel only from the program's material and this window's own folder.
    m.embeddable.folders = templateFolders_ + emoticonFolders_ + QStringList{temporary_.path()};
    return m;
}

bool CSendMailDlg::store(StoreKind kind) {
    const ACCOUNT_INFO* account = sendingAccount();
    if (!account) {
        QMessageBox::critical(this, windowTitle(), LoadText(text::kCheckAccountSettings));
        return false;
    }
    // A failure is reported here, and the false result makes send() and closeEvent() keep the
    // window open with the message still in it.
    const StoredMessage stored = StoreComposedMessage(kind, fields(), *account, session_.dataRoot());
    if (!stored.stored) {
        QMessageBox::critical(this, windowTitle(), stored.error);
        return false;
    }
    // The local variable named stored hides the signal of the same name, hence the explicit this.
    emit this->stored(stored.folderPath);
    return true;
}

// Invalid recipients stop the sending outright, while an empty subject or body is only a question;
// any answer but Yes returns to the message. The checks run before store(), so nothing reaches the
// Outbox until all of them have passed.
void CSendMailDlg::send() {
    if (!HasValidRecipients(to_->recipients(), cc_->recipients(), bcc_->recipients())) {
        QMessageBox::critical(this, windowTitle(), LoadText(text::kInvalidRecipient));
        return;
    }
    if (subject_->text().isEmpty() &&
        QMessageBox::warning(this, windowTitle(), LoadText(text::kNoSubjectQuestion),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!BodyHasText(htmlMode_ ? html_->documentHtml() : text_->toPlainText()) &&
        QMessageBox::warning(this, windowTitle(), LoadText(text::kNoTextQuestion),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!store(StoreKind::Outbox))
        return;
    // Must be set before close(), or closeEvent() would ask whether to save a message that is
    // already in the Outbox.
    finished_ = true;
    close();
    // Still valid after close(): Qt defers the deletion asked for by WA_DeleteOnClose until
    // control is back in the event loop. The message is already stored by now, so delivery can
    // find it.
    emit sendRequested();
}

// Calls StoreComposedMessage() directly and not store(), whose message boxes would wait for a user
// who is not there. A failure goes to the log, and setting finished_ keeps closeEvent() from
// asking.
void CSendMailDlg::keepAsDraft() {
    if (const ACCOUNT_INFO* account = sendingAccount()) {
        const StoredMessage kept =
            StoreComposedMessage(StoreKind::Draft, fields(), *account, session_.dataRoot());
        if (!kept.stored)
            qWarning().noquote() << "An open message could not be kept as a draft:" << kept.error;
    }
    finished_ = true;
    close();
}

void CSendMailDlg::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // Cancel (and so Escape) goes back to the message: only No throws it away.
    const auto answer =
        QMessageBox::question(this, windowTitle(), LoadText(text::kSaveInDraftsQuestion),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // The draft is written only for Yes, since the test stops early for Cancel and for No. If
    // writing fails, the close is refused, so the text is still there for another try.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !store(StoreKind::Draft))) {
        event->ignore();
        return;
    }
    // A further close() before the deferred deletion then asks nothing.
    finished_ = true;
    event->accept();
}

// Sees Escape only when the focused child has not used the key itself. It takes the same path as
// Cancel, with the question in closeEvent().
void CSendMailDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Handles events of the text editor and the attachment list before they do: true ends the event
// here, false lets the widget process it as usual.
bool CSendMailDlg::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Y redoes in the text editor, as Ctrl+Z undoes.
    if (watched == text_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        text_->redo();
        return true;
    }
    if (watched == attachmentList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Positions in attachments_, as put into each item by refillAttachments().
        QList<int> rows;
        for (const QListWidgetItem* item : attachmentList_->selectedItems())
            rows << item->data(Qt::UserRole).toInt();
        // Highest first, so that an erase does not move the positions still to come. With A, B, C,
        // D and rows 1 and 3, erasing 3 and then 1 leaves A and C; going upwards, D would have
        // moved to 2 once B was gone, and 3 would lie past the end.
        std::sort(rows.begin(), rows.end(), std::greater<>());
        for (const int row : rows)
            attachments_.erase(attachments_.begin() + row);
        refillAttachments();
        return true;
    }
    if (watched == attachmentList_->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop)) {
        // Qt derives the drag enter and drag move events from QDropEvent, so one cast serves all
        // three types.
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            // A drop can mix several kinds of URL. Only those that name an existing local file are
            // added; folders and web links are passed over without a message.
            for (const QUrl& url : drop->mimeData()->urls())
                if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
                    attachments_.push_back({QFileInfo(url.toLocalFile()).fileName(), url.toLocalFile()});
            refillAttachments();
        }
        // Keeps the event from the list's own drop handling.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSendMailDlg::chooseAttachments() {
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), QString(), tr("All Files (*)"));
    for (const QString& file : files) {
        const QFileInfo info(file);
        // One unusable file is reported and skipped, and the rest are still added. A cancelled
        // chooser returns an empty list, so the loop does nothing.
        if (!info.isFile()) {
            QMessageBox::critical(this, windowTitle(), LoadText(text::kAttachmentError));
            continue;
        }
        attachments_.push_back({info.fileName(), info.absoluteFilePath()});
    }
    refillAttachments();
}

// Rebuilds the whole list from attachments_. It has to follow each change of that vector, because
// the Delete key trusts the positions stored in the items; stale ones would remove the wrong
// attachments.
void CSendMailDlg::refillAttachments() {
    attachmentList_->clear();
    const QFileIconProvider icons;
    for (size_t i = 0; i < attachments_.size(); ++i) {
        auto* item = new QListWidgetItem(icons.icon(QFileInfo(attachments_[i].path)), attachments_[i].name,
                                         attachmentList_);
        item->setData(Qt::UserRole, int(i));
    }
}

// Does nothing in text mode or for an index outside the loaded emoticons. The path inserted comes
// from emoticonFolders_, which fields() names among the folders that pictures may be embedded
// from.
void CSendMailDlg::insertEmoticon(int index) {
    if (htmlMode_ && index >= 0 && size_t(index) < emoticonPaths_.size())
        html_->insertPicture(emoticonPaths_[size_t(index)]);
}

} // namespace quill
