<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>quill::AccountDirectories</name>
    <message>
        <location filename="../../../data/accounts/AccountDirectories.cpp" line="61"/>
        <source>An account name cannot be &quot;.&quot;, &quot;..&quot; or a path.</source>
        <translation>Ein Kontoname kann nicht „.“, „..“ oder ein Pfad sein.</translation>
    </message>
    <message>
        <location filename="../../../data/accounts/AccountDirectories.cpp" line="63"/>
        <source>An account needs a name.</source>
        <translation>Ein Konto braucht einen Namen.</translation>
    </message>
    <message>
        <location filename="../../../data/accounts/AccountDirectories.cpp" line="66"/>
        <source>An account name cannot contain &quot;Local&quot; or &quot;Temp&quot;: the program keeps folders of those names.</source>
        <translation>Ein Kontoname kann „Local“ oder „Temp“ nicht enthalten: Das Programm führt Ordner dieser Namen.</translation>
    </message>
</context>
<context>
    <name>quill::AttachmentActions</name>
    <message>
        <location filename="../../../panes/display/ui/AttachmentActions.cpp" line="32"/>
        <source>The attachment &quot;%1&quot; could not be opened.</source>
        <translation>Der Anhang &quot;%1&quot; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/AttachmentActions.cpp" line="40"/>
        <source>Save attachment</source>
        <translation>Anhang speichern</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/AttachmentActions.cpp" line="47"/>
        <source>The attachment could not be saved as &quot;%1&quot;.</source>
        <translation>Der Anhang konnte nicht als &quot;%1&quot; gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>quill::AttachmentStrip</name>
    <message>
        <location filename="../../../panes/display/ui/AttachmentStrip.cpp" line="73"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/AttachmentStrip.cpp" line="75"/>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
</context>
<context>
    <name>quill::CAccountFieldsForm</name>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="82"/>
        <source>Accountname</source>
        <translation>Kontoname</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="83"/>
        <source>Visible name</source>
        <translation>Sichtbarer Name</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="84"/>
        <source>E-Mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="85"/>
        <source>Reply address</source>
        <translation>Antwortadresse</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="92"/>
        <source>Use POP3 SSL-Encryption</source>
        <translation>POP3 SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="95"/>
        <source>Use IMAP SSL-Encryption</source>
        <translation>IMAP SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="98"/>
        <source>Use SMTP SSL-Encryption</source>
        <translation>SMTP SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="99"/>
        <source>Use SMTP Authentication</source>
        <translation>SMTP-Authentifizierung benutzen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="100"/>
        <source>Advanced...</source>
        <translation>Erweitert...</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="115"/>
        <source>POP3 Server</source>
        <translation>POP3-Server</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="115"/>
        <source>POP3 Port</source>
        <translation>POP3-Port</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="116"/>
        <source>IMAP Server</source>
        <translation>IMAP-Server</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="116"/>
        <source>IMAP Port</source>
        <translation>IMAP-Port</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="117"/>
        <source>SMTP Server</source>
        <translation>SMTP-Server</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="117"/>
        <source>SMTP Port</source>
        <translation>SMTP-Port</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="139"/>
        <source>Save password ( enrypted )</source>
        <translation>Passwort speichern (verschlüsselt)</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="140"/>
        <source>Plain</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="140"/>
        <source>APOP</source>
        <translation>APOP</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="141"/>
        <source>Credentials</source>
        <translation>Anmeldedaten</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="143"/>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="144"/>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="146"/>
        <source>Authentication</source>
        <translation>Authentifizierung</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="151"/>
        <source>Use POP3 / IMAP</source>
        <translation>POP3 / IMAP benutzen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="152"/>
        <source>POP3</source>
        <translation>POP3</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="154"/>
        <source>IMAP</source>
        <translation>IMAP</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="165"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="170"/>
        <source>Leave copy of POP3 messages on server</source>
        <translation>Kopie der POP3-Nachrichten auf dem Server belassen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="171"/>
        <source>Special settings</source>
        <translation>Besondere Einstellungen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="173"/>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountFieldsForm.cpp" line="174"/>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
</context>
<context>
    <name>quill::CAccountsDlg</name>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountsDlg.cpp" line="41"/>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountsDlg.cpp" line="55"/>
        <source>Insert new account</source>
        <translation>Neues Konto anlegen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountsDlg.cpp" line="56"/>
        <source>Delete account</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAccountsDlg.cpp" line="57"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>quill::CAddAccountDlg</name>
    <message>
        <location filename="../../../panes/accounts/ui/CAddAccountDlg.cpp" line="12"/>
        <source>Add new user account</source>
        <translation>Neues Benutzerkonto hinzufügen</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAddAccountDlg.cpp" line="16"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CAddAccountDlg.cpp" line="22"/>
        <source>Please enter the unique name of the new account</source>
        <translation>Bitte geben Sie einen eindeutigen Namen für das neue Konto ein</translation>
    </message>
</context>
<context>
    <name>quill::CChildView</name>
    <message>
        <location filename="../../../panes/display/ui/CChildView.cpp" line="210"/>
        <source>Web page (*.html *.htm);;Web archive (*.mhtml)</source>
        <translation>Webseite (*.html *.htm);;Webarchiv (*.mhtml)</translation>
    </message>
</context>
<context>
    <name>quill::CChooseContactDialog</name>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="62"/>
        <source>Please choose the recipient(s)</source>
        <translation>Bitte wählen Sie den/die Empfänger</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="83"/>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="85"/>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="87"/>
        <source>Add selected</source>
        <translation>Ausgewählte hinzufügen</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="101"/>
        <source>Recipient (s)</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="102"/>
        <source>Contactlist</source>
        <translation>Kontaktliste</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CChooseContactDialog.cpp" line="103"/>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>quill::CContactDialog</name>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="21"/>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="47"/>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="57"/>
        <source>Business</source>
        <translation>Geschäftlich</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="53"/>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="62"/>
        <source>Phone 2</source>
        <translation>Telefon 2</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="75"/>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactDialog.cpp" line="77"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>quill::CContactListWnd</name>
    <message>
        <location filename="../../../panes/contacts/ui/CContactListWnd.cpp" line="112"/>
        <source>New mail....</source>
        <translation>Neue E-Mail....</translation>
    </message>
    <message>
        <location filename="../../../panes/contacts/ui/CContactListWnd.cpp" line="115"/>
        <source>Show contact details...</source>
        <translation>Kontaktdetails anzeigen...</translation>
    </message>
</context>
<context>
    <name>quill::COptionsDlg</name>
    <message>
        <location filename="../../../panes/app/ui/COptionsDlg.cpp" line="18"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/COptionsDlg.cpp" line="19"/>
        <source>Mailbox</source>
        <translation>Postfach</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/COptionsDlg.cpp" line="20"/>
        <source>Automatically check for incoming POP3 mails every </source>
        <translation>Automatisch auf neue POP3-Nachrichten prüfen, alle </translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/COptionsDlg.cpp" line="29"/>
        <source>minutes.</source>
        <translation>Minuten.</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/COptionsDlg.cpp" line="48"/>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>quill::CPWDialog</name>
    <message>
        <location filename="../../../panes/accounts/ui/CPWDialog.cpp" line="23"/>
        <source>Mailbox connect</source>
        <translation>Postfach verbinden</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CPWDialog.cpp" line="36"/>
        <source>Please enter the password for </source>
        <translation>Bitte geben Sie das Passwort ein für </translation>
    </message>
</context>
<context>
    <name>quill::CRulesDlg</name>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="41"/>
        <source>Rules (POP3 only)</source>
        <translation>Regeln (nur POP3)</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="47"/>
        <source>All accounts</source>
        <translation>Alle Konten</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="24"/>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="24"/>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="24"/>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="25"/>
        <source>To or CC</source>
        <translation>An oder CC</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="25"/>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="25"/>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="29"/>
        <source>contains</source>
        <translation>enthält</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="29"/>
        <source>contains not</source>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="29"/>
        <source>is equal</source>
        <translation>ist gleich</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="60"/>
        <source>Apply rule</source>
        <translation>Regel anwenden</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="64"/>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="65"/>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="66"/>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="67"/>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="68"/>
        <source>Folder --&gt;</source>
        <translation>Ordner --&gt;</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="73"/>
        <source>Add new rule</source>
        <translation>Neue Regel hinzufügen</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="98"/>
        <source>Applied rules</source>
        <translation>Angewendete Regeln</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/CRulesDlg.cpp" line="90"/>
        <source>Delete selected rule</source>
        <translation>Gewählte Regel löschen</translation>
    </message>
</context>
<context>
    <name>quill::CSMTPCreDlg</name>
    <message>
        <location filename="../../../panes/accounts/ui/CSMTPCreDlg.cpp" line="13"/>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CSMTPCreDlg.cpp" line="14"/>
        <source>Separate SMTP credentials</source>
        <translation>Eigene SMTP-Anmeldedaten</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CSMTPCreDlg.cpp" line="21"/>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <location filename="../../../panes/accounts/ui/CSMTPCreDlg.cpp" line="22"/>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>quill::CSendMailDlg</name>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="71"/>
        <source>Send mail...</source>
        <translation>Nachricht senden...</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="143"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="145"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="184"/>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="185"/>
        <source>Cc:</source>
        <translation>Cc:</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="186"/>
        <source>Bcc:</source>
        <translation>Bcc:</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="187"/>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="191"/>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="106"/>
        <source>Attachment(s)</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSendMailDlg.cpp" line="388"/>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>quill::CSendReceiveInfoDlg</name>
    <message>
        <location filename="../../../panes/retrieval/ui/CSendReceiveInfoDlg.cpp" line="12"/>
        <source>Send &amp; Receive</source>
        <translation>Senden &amp; Empfangen</translation>
    </message>
</context>
<context>
    <name>quill::CShowMailDlg</name>
    <message>
        <location filename="../../../panes/display/ui/CShowMailDlg.cpp" line="66"/>
        <source>Show mail</source>
        <translation>E-Mail anzeigen</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/CShowMailDlg.cpp" line="85"/>
        <source>Attachment(s)</source>
        <translation>Anhänge</translation>
    </message>
</context>
<context>
    <name>quill::CSignatureDlg</name>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="24"/>
        <source>Signatures</source>
        <translation>Signaturen</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="38"/>
        <source>Use text</source>
        <translation>Text verwenden</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="40"/>
        <source>Use a file</source>
        <translation>Eine Datei verwenden</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="48"/>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="50"/>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/CSignatureDlg.cpp" line="162"/>
        <source>TXT Files (*.txt);;HTML Files (*.html)</source>
        <translation>TXT-Dateien (*.txt);;HTML-Dateien (*.html)</translation>
    </message>
</context>
<context>
    <name>quill::CSourceDlg</name>
    <message>
        <location filename="../../../panes/display/ui/CSourceDlg.cpp" line="15"/>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
</context>
<context>
    <name>quill::CTaskDlg</name>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="37"/>
        <source>Tasks</source>
        <translation>Termine</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="62"/>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="63"/>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="64"/>
        <source>Date </source>
        <translation>Datum </translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="65"/>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/CTaskDlg.cpp" line="66"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>quill::Compose</name>
    <message>
        <location filename="../../../mail/core/compose/OutgoingWriter.cpp" line="64"/>
        <source>The message cannot be written: %1</source>
        <translation>Die Nachricht kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <location filename="../../../mail/core/compose/OutgoingWriter.cpp" line="83"/>
        <location filename="../../../mail/core/compose/OutgoingWriter.cpp" line="103"/>
        <source>The file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location filename="../../../mail/core/compose/OutgoingStore.cpp" line="82"/>
        <source>The folder &quot;%1&quot; of the account &quot;%2&quot; does not exist.</source>
        <translation>Der Ordner „%1“ des Kontos „%2“ existiert nicht.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/compose/OutgoingStore.cpp" line="95"/>
        <location filename="../../../mail/core/compose/OutgoingStore.cpp" line="105"/>
        <source>The message cannot be written into &quot;%1&quot;: %2</source>
        <translation>Die Nachricht kann nicht in „%1“ geschrieben werden: %2</translation>
    </message>
    <message>
        <location filename="../../../mail/core/compose/OutgoingStore.cpp" line="128"/>
        <source>The message cannot be added to the folder &quot;%1&quot;.</source>
        <translation>Die Nachricht kann nicht in den Ordner „%1“ aufgenommen werden.</translation>
    </message>
</context>
<context>
    <name>quill::ComposeRibbon</name>
    <message>
        <location filename="../../../panes/compose/ui/ComposeRibbon.cpp" line="72"/>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeRibbon.cpp" line="76"/>
        <source>More Colors...</source>
        <translation>Weitere Farben...</translation>
    </message>
</context>
<context>
    <name>quill::Connection</name>
    <message>
        <location filename="../../../protocols/mailkit/CurlSession.cpp" line="70"/>
        <source>%1 offers no encrypted connection (STARTTLS is missing or was refused), so the password was not sent. Turn on SSL for this server in the account, or ask the provider for its encrypted port.</source>
        <translation>%1 bietet keine verschlüsselte Verbindung an (STARTTLS fehlt oder wurde abgelehnt), daher wurde das Kennwort nicht gesendet. Schalten Sie SSL für diesen Server im Konto ein, oder fragen Sie den Anbieter nach seinem verschlüsselten Port.</translation>
    </message>
</context>
<context>
    <name>quill::DurationEdit</name>
    <message>
        <location filename="../../../panes/tasks/ui/DurationEdit.cpp" line="16"/>
        <source> d</source>
        <translation> T</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/DurationEdit.cpp" line="42"/>
        <source>d</source>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>quill::FolderNameDlg</name>
    <message>
        <location filename="../../../panes/store/ui/FolderNameDlg.cpp" line="18"/>
        <source>Foldername</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <location filename="../../../panes/store/ui/FolderNameDlg.cpp" line="33"/>
        <source>A folder needs a name.</source>
        <translation>Ein Ordner braucht einen Namen.</translation>
    </message>
</context>
<context>
    <name>quill::FolderTreeWidget</name>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="26"/>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="27"/>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="28"/>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="29"/>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="30"/>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="31"/>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="32"/>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="183"/>
        <source>Set color</source>
        <translation>Farbe festlegen</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/FolderTreeWidget.cpp" line="193"/>
        <source>More...</source>
        <translation>Weitere...</translation>
    </message>
</context>
<context>
    <name>quill::KeptAsideNotice</name>
    <message>
        <location filename="../../../panes/app/ui/KeptAsideNotice.cpp" line="15"/>
        <source>%1 could not be read, nor be moved aside. It is left as it is and will not be written.</source>
        <translation>%1 konnte weder gelesen noch beiseitegelegt werden. Die Datei bleibt unverändert und wird nicht überschrieben.</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/KeptAsideNotice.cpp" line="19"/>
        <source>%1 could not be read. It was kept as %2, and a new one will be written.</source>
        <translation>%1 konnte nicht gelesen werden. Die Datei wurde als %2 aufbewahrt, und eine neue wird angelegt.</translation>
    </message>
</context>
<context>
    <name>quill::MailActions</name>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="150"/>
        <source>Rename folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="313"/>
        <source>The message could not be saved as &apos;%1&apos;.</source>
        <translation>Die Nachricht konnte nicht als &apos;%1&apos; gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>quill::MailTransfers</name>
    <message>
        <location filename="../../../panes/actions/ui/MailTransfers.cpp" line="115"/>
        <source>This account has no junk folder on the server.</source>
        <translation>Dieses Konto hat auf dem Server keinen Junk-E-Mail-Ordner.</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailTransfers.cpp" line="117"/>
        <source>This account has no junk folder.</source>
        <translation>Dieses Konto hat keinen Junk-Mail-Ordner.</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailTransfers.cpp" line="71"/>
        <location filename="../../../panes/actions/ui/MailTransfers.cpp" line="135"/>
        <location filename="../../../panes/actions/ui/MailTransfers.cpp" line="153"/>
        <source>Waiting for the server...</source>
        <translation>Warte auf den Server …</translation>
    </message>
</context>
<context>
    <name>quill::Menu</name>
    <message>
        <location filename="../../../panes/retrieval/ui/SendReceiveCommands.cpp" line="35"/>
        <source>Send &amp;&amp; Receive</source>
        <translation>Senden &amp;&amp; Empfangen</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="26"/>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="72"/>
        <source>Reply</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="78"/>
        <source>Reply to all</source>
        <translation>Allen antworten</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="84"/>
        <source>Forward</source>
        <translation>Weiterleiten</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MessageCommands.cpp" line="20"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/FilteringCommands.cpp" line="32"/>
        <source>Junk-Mail</source>
        <translation>Junk-E-Mail</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/PagePrinting.cpp" line="20"/>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/PagePrinting.cpp" line="26"/>
        <source>Print preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="38"/>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/FilteringCommands.cpp" line="33"/>
        <source>Block sender</source>
        <translation>Absender sperren</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/FilteringCommands.cpp" line="34"/>
        <source>Trust sender</source>
        <translation>Absender vertrauen</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/FilteringCommands.cpp" line="35"/>
        <source>Neutral sender</source>
        <translation>Absender neutral</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MessageCommands.cpp" line="18"/>
        <source>Mark</source>
        <translation>Markieren</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MessageCommands.cpp" line="19"/>
        <source>Read/Unread</source>
        <translation>Gelesen/Ungelesen</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MessageCommands.cpp" line="21"/>
        <source>Archive</source>
        <translation>Archivieren</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="40"/>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="45"/>
        <source>Rename folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="51"/>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/MailBrowser.cpp" line="67"/>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/MailBrowser.cpp" line="73"/>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/CMainFrame.cpp" line="298"/>
        <source>&amp;Menu bar</source>
        <translation>&amp;Menüleiste</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/MainStatusBar.cpp" line="23"/>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="21"/>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="22"/>
        <source>Mails</source>
        <translation>E-Mails</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="23"/>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="24"/>
        <source>Tasks</source>
        <translation>Termine</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="25"/>
        <source>Calender</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="26"/>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="27"/>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/ThemeBar.cpp" line="27"/>
        <source>UI Theme S&amp;witcher Toolbar</source>
        <translation>Design-&amp;Auswahlleiste</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/AppCommands.cpp" line="26"/>
        <source>Accounts...</source>
        <translation>Konten...</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="57"/>
        <source>Emoticons...</source>
        <translation>Emoticons...</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/AppCommands.cpp" line="40"/>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <location filename="../../../panes/filtering/ui/FilteringCommands.cpp" line="92"/>
        <source>Rules...</source>
        <translation>Regeln...</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="32"/>
        <source>Signatures...</source>
        <translation>Signaturen...</translation>
    </message>
    <message>
        <location filename="../../../panes/compose/ui/ComposeCommands.cpp" line="52"/>
        <source>Templates...</source>
        <translation>Vorlagen...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="74"/>
        <source>Rebuild folder DB</source>
        <translation>Ordnerdatenbank neu aufbauen</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="119"/>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="81"/>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/AppCommands.cpp" line="55"/>
        <source>&amp;About Quillmere...</source>
        <translation>&amp;Über Quillmere...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="57"/>
        <source>Mark all messages in folder as read</source>
        <translation>Alle Nachrichten im Ordner als gelesen markieren</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="63"/>
        <source>Mark all messages in folder as unread</source>
        <translation>Alle Nachrichten im Ordner als ungelesen markieren</translation>
    </message>
    <message>
        <location filename="../../../panes/app/ui/AppCommands.cpp" line="32"/>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="69"/>
        <source>Delete all messages </source>
        <translation>Alle Nachrichten löschen</translation>
    </message>
    <message>
        <location filename="../../../panes/retrieval/ui/SendReceiveCommands.cpp" line="44"/>
        <source>Full folder synchronisation...</source>
        <translation>Vollständige Ordnersynchronisation...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="84"/>
        <source>Move...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="89"/>
        <source>Copy...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="105"/>
        <source>Sender</source>
        <translation>Absender</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="106"/>
        <source>Receiver</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="107"/>
        <source>CC Receiver</source>
        <translation>CC-Empfänger</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="108"/>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="109"/>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="110"/>
        <source>EMail source</source>
        <translation>E-Mail-Quelltext</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="115"/>
        <location filename="../../../panes/display/ui/PreviewMenus.cpp" line="15"/>
        <source>Show source...</source>
        <translation>Quelltext anzeigen...</translation>
    </message>
    <message>
        <location filename="../../../panes/actions/ui/MailActions.cpp" line="94"/>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/CMainFrame.cpp" line="308"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/MailBrowser.cpp" line="55"/>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/TaskCommands.cpp" line="80"/>
        <source>Create a new task...</source>
        <translation>Neuen Termin erstellen...</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/TaskCommands.cpp" line="89"/>
        <source>Edit a task...</source>
        <translation>Termin bearbeiten...</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/TaskCommands.cpp" line="95"/>
        <source>Mail a task...</source>
        <translation>Termin per E-Mail senden...</translation>
    </message>
    <message>
        <location filename="../../../panes/tasks/ui/TaskCommands.cpp" line="101"/>
        <source>Delete task...</source>
        <translation>Termin löschen...</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="48"/>
        <source>Next pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <location filename="../../mainwindow/ui/PaneSet.cpp" line="52"/>
        <source>Previous pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="46"/>
        <source>&amp;Mail</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="70"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="76"/>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="83"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="25"/>
        <source>Put selected mails to trash</source>
        <translation>Ausgewählte E-Mails in den Papierkorb legen</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="28"/>
        <source>Set selected mails as Junk-Mail</source>
        <translation>Ausgewählte E-Mails als Junk-E-Mail kennzeichnen</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="100"/>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="31"/>
        <source>Flag selected items</source>
        <translation>Ausgewählte Elemente markieren</translation>
    </message>
    <message>
        <location filename="../../../shell/core/shell/Commands.cpp" line="34"/>
        <source>Mark selected mails as read/unread</source>
        <translation>Ausgewählte E-Mails als gelesen/ungelesen markieren</translation>
    </message>
    <message>
        <location filename="../../../shell/widgets/shell/Ribbon.cpp" line="83"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/PreviewMenus.cpp" line="43"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/PreviewMenus.cpp" line="44"/>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location filename="../../../panes/display/ui/PreviewMenus.cpp" line="49"/>
        <source>Show body</source>
        <translation>Nachrichtentext anzeigen</translation>
    </message>
</context>
<context>
    <name>quill::MessageListView</name>
    <message numerus="yes">
        <location filename="../../mainwindow/ui/MessageListView.cpp" line="147"/>
        <source>%n message(s)</source>
        <translation>
            <numerusform>%n Nachricht</numerusform>
            <numerusform>%n Nachrichten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quill::NotesPane</name>
    <message>
        <location filename="../../../panes/tasks/ui/NotesPane.cpp" line="33"/>
        <source>The notes file &apos;%1&apos; could not be read or is 1 MiB or larger; it is left as it is.</source>
        <translation>Die Notizdatei &apos;%1&apos; konnte nicht gelesen werden oder ist 1 MiB oder größer; sie bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>quill::OpenFolder</name>
    <message>
        <location filename="../../../shell/widgets/shell/OpenFolder.cpp" line="17"/>
        <source>No file manager could open the folder. It is here:

%1</source>
        <translation>Kein Dateimanager konnte den Ordner öffnen. Er liegt hier:

%1</translation>
    </message>
</context>
<context>
    <name>quill::PagePrinting</name>
    <message>
        <location filename="../../../panes/display/ui/PagePrinting.cpp" line="54"/>
        <source>The message could not be printed.</source>
        <translation>Die Nachricht konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>quill::PortValidator</name>
    <message>
        <location filename="../../../panes/accounts/ui/PortValidator.cpp" line="23"/>
        <source>A port is a number from 1 to 65535.</source>
        <translation>Ein Port ist eine Zahl von 1 bis 65535.</translation>
    </message>
</context>
<context>
    <name>quill::Receive</name>
    <message>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="70"/>
        <location filename="../../../mail/core/retrieval/ReceivePass.cpp" line="52"/>
        <source>The account &quot;%1&quot; has no Inbox folder.</source>
        <translation>Das Konto „%1“ hat keinen Posteingang.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="76"/>
        <source>Cannot read %1; nothing was received.</source>
        <translation>%1 kann nicht gelesen werden; es wurde nichts empfangen.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/ImapSync.cpp" line="120"/>
        <location filename="../../../mail/core/retrieval/ImapSync.cpp" line="152"/>
        <location filename="../../../mail/core/retrieval/ImapSync.cpp" line="235"/>
        <location filename="../../../mail/core/retrieval/ImapSync.cpp" line="255"/>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="119"/>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="131"/>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="159"/>
        <source>Cannot write into the folder %1.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="152"/>
        <location filename="../../../mail/core/retrieval/Pop3Receive.cpp" line="172"/>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/ImapSync.cpp" line="141"/>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="290"/>
        <location filename="../../../mail/core/retrieval/ReceivePass.cpp" line="71"/>
        <source>Other mail work is running; try again when it has ended.</source>
        <translation>Eine andere E-Mail-Aufgabe läuft noch; bitte versuchen Sie es danach erneut.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/ImapMessageOps.cpp" line="60"/>
        <source>The server&apos;s copy of &quot;%1&quot; was not found; synchronise the folder and try again.</source>
        <translation>Die Kopie von „%1“ auf dem Server wurde nicht gefunden; bitte gleichen Sie den Ordner ab und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>quill::SelectFolderDlg</name>
    <message>
        <location filename="../../../panes/store/ui/SelectFolderDlg.cpp" line="14"/>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>quill::Send</name>
    <message>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="253"/>
        <source>Sending from the account &apos;%1&apos; through %2 failed.</source>
        <translation>Das Senden vom Konto „%1“ über %2 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="142"/>
        <source>The message &quot;%1&quot; was sent, but the server of the account &quot;%2&quot; did not store it in &quot;%3&quot;: %4</source>
        <translation>Die Nachricht „%1“ wurde gesendet, aber der Server des Kontos „%2“ hat sie nicht in „%3“ abgelegt: %4</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="163"/>
        <source>No SMTP password was given.</source>
        <translation>Es wurde kein SMTP-Passwort angegeben.</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="186"/>
        <source>The message cannot be read: %1</source>
        <translation>Die Nachricht kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location filename="../../../mail/core/retrieval/OutboxDelivery.cpp" line="196"/>
        <source>The message has no recipient.</source>
        <translation>Die Nachricht hat keinen Empfänger.</translation>
    </message>
</context>
<context>
    <name>quill::SenderTrust</name>
    <message>
        <location filename="../../../data/filtering/SenderTrust.cpp" line="34"/>
        <source>The address book could not be saved, so the sender was not blocked.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher wurde der Absender nicht blockiert.</translation>
    </message>
    <message>
        <location filename="../../../data/filtering/SenderTrust.cpp" line="37"/>
        <source>The address book could not be saved, so the sender was not trusted.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher wurde der Absender nicht als vertrauenswürdig eingestuft.</translation>
    </message>
    <message>
        <location filename="../../../data/filtering/SenderTrust.cpp" line="31"/>
        <source>The address book could not be saved, so the sender&apos;s status did not change.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher blieb der Status des Absenders unverändert.</translation>
    </message>
</context>
</TS>
