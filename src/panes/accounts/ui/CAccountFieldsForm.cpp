/*
 * Builds the form for one account and carries its values between the widgets and an AccountFields.
 * The constructor runs the group builders, which create the widgets, and then connects their
 * signals. showFields() fills the form and fields() reads it back with the opposite conversions,
 * so a change to one usually needs the same change in the other. The SMTP user name and password
 * have no widget here: they wait in members that the credentials dialog edits. proposing_ carries
 * the state of the address proposals from one keystroke to the next.
 */
#include "accounts/ui/CAccountFieldsForm.h"

#include "accounts/AccountProposals.h"
#include "accounts/ui/CSMTPCreDlg.h"
#include "accounts/ui/PortValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quill {

namespace {

// Selects the entry, or the first one when the index lies outside the list.
void selectOrFirst(QComboBox* combo, int index) {
    // For example, with three entries the indexes -1 and 3 both select entry 0. An empty list
    // stays without a selection.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

} // namespace

CAccountFieldsForm::CAccountFieldsForm(const std::vector<SIGNATURE_INO>& signatures,
                                       const QStringList& templates, QWidget* parent)
    : QWidget(parent) {
    // The builders must run before the connections below, since the widget pointers have no value
    // until then.
    auto* lower = new QHBoxLayout;
    lower->addWidget(credentialsGroup());
    lower->addWidget(typeGroup());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(identityGroup());
    layout->addWidget(serverGroup());
    layout->addLayout(lower);
    layout->addWidget(specialGroup(signatures, templates));

    // textEdited comes from the user's typing and not from setText(), so showing an account does
    // not set off proposals.
    connect(emailAddress_, &QLineEdit::textEdited, this, &CAccountFieldsForm::proposeFromAddress);
    // The filter lets eventFilter() see when the address field loses the focus.
    emailAddress_->installEventFilter(this);
    // The three boxes use clicked rather than toggled: setChecked() in showFields() then leaves an
    // account's own port alone, while a click by the user replaces it with the default.
    connect(pop3Ssl_, &QCheckBox::clicked, this,
            [this](bool on) { pop3Port_->setText(DefaultPop3Port(on)); });
    connect(imapSsl_, &QCheckBox::clicked, this,
            [this](bool on) { imapPort_->setText(DefaultImapPort(on)); });
    connect(smtpSsl_, &QCheckBox::clicked, this,
            [this](bool on) { smtpPort_->setText(DefaultSmtpPort(on)); });
}

// The form is the first parent; adding the widget to a group's layout later moves it under that
// group. The same holds for the two helpers below.
QLineEdit* CAccountFieldsForm::addEdit(const char* objectName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QCheckBox* CAccountFieldsForm::addCheck(const QString& text, const char* objectName) {
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QString::fromLatin1(objectName));
    return check;
}

QComboBox* CAccountFieldsForm::addCombo(const QStringList& items, const char* objectName) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(objectName));
    combo->addItems(items);
    return combo;
}

QWidget* CAccountFieldsForm::identityGroup() {
    accountName_ = addEdit("accountName");
    // The name is for display only: showFields() takes it as a separate argument and fields() does
    // not return it.
    accountName_->setReadOnly(true);
    displayName_ = addEdit("displayName");
    emailAddress_ = addEdit("emailAddress");
    replyAddress_ = addEdit("replyAddress");
    auto* group = new QWidget(this);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Accountname"), accountName_);
    form->addRow(tr("Visible name"), displayName_);
    form->addRow(tr("E-Mail address"), emailAddress_);
    form->addRow(tr("Reply address"), replyAddress_);
    return group;
}

QWidget* CAccountFieldsForm::serverGroup() {
    pop3Server_ = addEdit("pop3Server");
    pop3Port_ = addEdit("pop3Port");
    pop3Ssl_ = addCheck(tr("Use POP3 SSL-Encryption"), "pop3Ssl");
    imapServer_ = addEdit("imapServer");
    imapPort_ = addEdit("imapPort");
    imapSsl_ = addCheck(tr("Use IMAP SSL-Encryption"), "imapSsl");
    smtpServer_ = addEdit("smtpServer");
    smtpPort_ = addEdit("smtpPort");
    smtpSsl_ = addCheck(tr("Use SMTP SSL-Encryption"), "smtpSsl");
    smtpAuth_ = addCheck(tr("Use SMTP Authentication"), "smtpAuth");
    auto* advanced = new QPushButton(tr("Advanced..."), this);
    advanced->setObjectName(QStringLiteral("advanced"));
    // In a dialog, push buttons are auto-default, so Enter in a field could otherwise open the
    // credentials.
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, this, &CAccountFieldsForm::editSmtpCredentials);

    auto* group = new QWidget(this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    // One entry per protocol, so that the loop below lays out all three alike.
    const struct {
        QString server;
        QString port;
        QLineEdit* serverEdit;
        QLineEdit* portEdit;
        QCheckBox* tls;
    } rows[] = {
        {tr("POP3 Server"), tr("POP3 Port"), pop3Server_, pop3Port_, pop3Ssl_},
        {tr("IMAP Server"), tr("IMAP Port"), imapServer_, imapPort_, imapSsl_},
        {tr("SMTP Server"), tr("SMTP Port"), smtpServer_, smtpPort_, smtpSsl_},
    };
    // Each protocol takes two grid rows: the edits go to rows 0, 2 and 4, and the SSL boxes to
    // rows 1, 3 and 5. The loop ends with row at 6.
    int row = 0;
    for (const auto& r : rows) {
        r.portEdit->setMaximumWidth(60);
        // The edit is the validator's parent and so deletes it.
        r.portEdit->setValidator(new PortValidator(r.portEdit));
        grid->addWidget(new QLabel(r.server, group), row, 0);
        grid->addWidget(r.serverEdit, row, 1);
        grid->addWidget(new QLabel(r.port, group), row, 2);
        grid->addWidget(r.portEdit, row, 3);
        grid->addWidget(r.tls, row + 1, 1);
        row += 2;
    }
    grid->addWidget(smtpAuth_, row, 1);
    // The button starts at row 5 and spans two rows and two columns, which puts it beside both the
    // SMTP SSL box and the authentication box in row 6.
    grid->addWidget(advanced, row - 1, 2, 2, 2);
    return group;
}

QWidget* CAccountFieldsForm::credentialsGroup() {
    userName_ = addEdit("userName");
    password_ = addEdit("password");
    password_->setEchoMode(QLineEdit::Password);
    savePassword_ = addCheck(tr("Save password ( enrypted )"), "savePassword");
    // The position in this list is the stored pop3AuthMethod: 0 for Plain, 1 for APOP. Reordering
    // the entries would change the meaning of saved accounts.
    authMethod_ = addCombo({tr("Plain"), tr("APOP")}, "authMethod");
    auto* group = new QGroupBox(tr("Credentials"), this);
    auto* form = new QFormLayout(group);
    form->addRow(tr("Username"), userName_);
    form->addRow(tr("Password"), password_);
    form->addRow(savePassword_);
    form->addRow(tr("Authentication"), authMethod_);
    return group;
}

QWidget* CAccountFieldsForm::typeGroup() {
    auto* group = new QGroupBox(tr("Use POP3 / IMAP"), this);
    // Both buttons have the group box as parent, which makes them exclusive: checking one clears
    // the other.
    radioPop3_ = new QRadioButton(tr("POP3"), group);
    radioPop3_->setObjectName(QStringLiteral("radioPop3"));
    radioImap_ = new QRadioButton(tr("IMAP"), group);
    radioImap_->setObjectName(QStringLiteral("radioImap"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(radioPop3_);
    column->addWidget(radioImap_);
    column->addStretch();
    return group;
}

QWidget* CAccountFieldsForm::specialGroup(const std::vector<SIGNATURE_INO>& signatures,
                                          const QStringList& templates) {
    // "None" takes position 0, so each signature stands one place after its index in the vector.
    // showFields() and fields() add and subtract that one.
    QStringList signatureChoices{tr("None")};
    for (const SIGNATURE_INO& s : signatures)
        signatureChoices << s.signatureName;
    signature_ = addCombo(signatureChoices, "signature");
    template_ = addCombo(templates, "template");
    leaveOnServer_ = addCheck(tr("Leave copy of POP3 messages on server"), "leaveOnServer");
    auto* group = new QGroupBox(tr("Special settings"), this);
    auto* form = new QFormLayout(group);
    form->addRow(tr("Signature"), signature_);
    form->addRow(tr("Template"), template_);
    form->addRow(leaveOnServer_);
    return group;
}

// Fills every control from the account. It relies on signals that setText() and setChecked() do
// not send, so neither proposals nor default ports overwrite the values.
void CAccountFieldsForm::showFields(const QString& accountName, const AccountFields& f) {
    accountName_->setText(accountName);
    displayName_->setText(f.displayName);
    emailAddress_->setText(f.emailAddress);
    replyAddress_->setText(f.replyAddress);
    pop3Server_->setText(f.pop3Server);
    pop3Port_->setText(f.pop3Port);
    pop3Ssl_->setChecked(f.pop3Ssl);
    imapServer_->setText(f.imapServer);
    imapPort_->setText(f.imapPort);
    imapSsl_->setChecked(f.imapSsl);
    smtpServer_->setText(f.smtpServer);
    smtpPort_->setText(f.smtpPort);
    smtpSsl_->setChecked(f.smtpSsl);
    smtpAuth_->setChecked(f.smtpAuth);
    userName_->setText(f.userName);
    password_->setText(f.password);
    savePassword_->setChecked(f.savePassword);
    // An unknown method falls back to Plain. In the next step account type 1 checks IMAP and any
    // other value POP3.
    selectOrFirst(authMethod_, f.pop3AuthMethod);
    (f.accountType == 1 ? radioImap_ : radioPop3_)->setChecked(true);
    // Index -1 selects "None" and index 2 selects entry 3. An index past the last signature also
    // ends at "None", and fields() then returns -1.
    selectOrFirst(signature_, f.signatureIndex + 1);
    // A name that is not in the list gives -1 and so selects the first template; fields() will
    // then return that template's name instead of the old one.
    selectOrFirst(template_, template_->findText(f.templateName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    leaveOnServer_->setChecked(f.leaveOnServer);
    // These two are kept for the credentials dialog and for fields().
    smtpUser_ = f.smtpUser;
    smtpPassword_ = f.smtpPassword;
}

// Texts are returned exactly as they stand in the edits, with no trimming or checking, and ports
// remain strings.
AccountFields CAccountFieldsForm::fields() const {
    AccountFields f;
    f.displayName = displayName_->text();
    f.emailAddress = emailAddress_->text();
    f.replyAddress = replyAddress_->text();
    f.pop3Server = pop3Server_->text();
    f.pop3Port = pop3Port_->text();
    f.pop3Ssl = pop3Ssl_->isChecked();
    f.imapServer = imapServer_->text();
    f.imapPort = imapPort_->text();
    f.imapSsl = imapSsl_->isChecked();
    f.smtpServer = smtpServer_->text();
    f.smtpPort = smtpPort_->text();
    f.smtpSsl = smtpSsl_->isChecked();
    f.smtpAuth = smtpAuth_->isChecked();
    f.userName = userName_->text();
    f.password = password_->text();
    f.savePassword = savePassword_->isChecked();
    f.smtpUser = smtpUser_;
    f.smtpPassword = smtpPassword_;
    // Only 0 and 1 come back, so another account type passed to showFields() returns as 0.
    f.accountType = radioImap_->isChecked() ? 1 : 0;
    f.pop3AuthMethod = authMethod_->currentIndex();
    // Undoes the shift for "None": entry 0 gives -1, entry 3 gives 2.
    f.signatureIndex = signature_->currentIndex() - 1;
    f.templateName = template_->currentText();
    f.leaveOnServer = leaveOnServer_->isChecked();
    return f;
}

// Overwrites all three ports, including any typed by hand, so it does not suit an existing
// account.
void CAccountFieldsForm::proposeDefaultPorts() {
    pop3Port_->setText(DefaultPop3Port(pop3Ssl_->isChecked()));
    smtpPort_->setText(DefaultSmtpPort(smtpSsl_->isChecked()));
    imapPort_->setText(DefaultImapPort(imapSsl_->isChecked()));
}

bool CAccountFieldsForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the address field ends the running proposal, so the next edit of the address starts
    // with proposing_ false.
    if (watched == emailAddress_ && event->type() == QEvent::FocusOut)
        proposing_ = false;
    // The event is passed on, so the edit still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void CAccountFieldsForm::proposeFromAddress(const QString& address) {
    // The proposal starts from what the fields hold now and from the flag left by the previous
    // keystroke; ProposeFromAddress() updates this copy.
    AccountProposal p{pop3Server_->text(), smtpServer_->text(), imapServer_->text(), userName_->text(),
                      proposing_};
    ProposeFromAddress(address, p);
    // All four fields are written back, changed or not. The address edit itself is not touched, so
    // the user's cursor stays where it is.
    pop3Server_->setText(p.pop3Server);
    smtpServer_->setText(p.smtpServer);
    imapServer_->setText(p.imapServer);
    userName_->setText(p.userName);
    proposing_ = p.active;
}

// The dialog starts with the current values, and Cancel leaves both members as they were. Accepted
// values reach the account when fields() is next read.
void CAccountFieldsForm::editSmtpCredentials() {
    CSMTPCreDlg dialog(smtpUser_, smtpPassword_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    smtpUser_ = dialog.userName();
    smtpPassword_ = dialog.password();
}

} // namespace quill
