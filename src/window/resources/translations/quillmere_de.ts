<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>quill::COptionsDlg</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Mailbox</source>
        <translation>Postfach</translation>
    </message>
    <message>
        <source>Automatically check for incoming POP3 mails every </source>
        <translation>Automatisch auf neue POP3-Nachrichten prüfen, alle </translation>
    </message>
    <message>
        <source>minutes.</source>
        <translation>Minuten.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>quill::AccountDirectories</name>
    <message>
        <source>An account name cannot be &quot;.&quot;, &quot;..&quot; or a path.</source>
        <translation>Ein Kontoname kann nicht „.“, „..“ oder ein Pfad sein.</translation>
    </message>
    <message>
        <source>An account needs a name.</source>
        <translation>Ein Konto braucht einen Namen.</translation>
    </message>
    <message>
        <source>An account name cannot contain &quot;Local&quot; or &quot;Temp&quot;: the program keeps folders of those names.</source>
        <translation>Ein Kontoname kann „Local“ oder „Temp“ nicht enthalten: Das Programm führt Ordner dieser Namen.</translation>
    </message>
</context>
<context>
    <name>quill::PortValidator</name>
    <message>
        <source>A port is a number from 1 to 65535.</source>
        <translation>Ein Port ist eine Zahl von 1 bis 65535.</translation>
    </message>
</context>
<context>
    <name>quill::CAccountFieldsForm</name>
    <message>
        <source>Accountname</source>
        <translation>Kontoname</translation>
    </message>
    <message>
        <source>Visible name</source>
        <translation>Sichtbarer Name</translation>
    </message>
    <message>
        <source>E-Mail address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Reply address</source>
        <translation>Antwortadresse</translation>
    </message>
    <message>
        <source>Use POP3 SSL-Encryption</source>
        <translation>POP3 SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <source>Use IMAP SSL-Encryption</source>
        <translation>IMAP SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <source>Use SMTP SSL-Encryption</source>
        <translation>SMTP SSL-Verschlüsselung benutzen</translation>
    </message>
    <message>
        <source>Use SMTP Authentication</source>
        <translation>SMTP-Authentifizierung benutzen</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Erweitert...</translation>
    </message>
    <message>
        <source>POP3 Server</source>
        <translation>POP3-Server</translation>
    </message>
    <message>
        <source>POP3 Port</source>
        <translation>POP3-Port</translation>
    </message>
    <message>
        <source>IMAP Server</source>
        <translation>IMAP-Server</translation>
    </message>
    <message>
        <source>IMAP Port</source>
        <translation>IMAP-Port</translation>
    </message>
    <message>
        <source>SMTP Server</source>
        <translation>SMTP-Server</translation>
    </message>
    <message>
        <source>SMTP Port</source>
        <translation>SMTP-Port</translation>
    </message>
    <message>
        <source>Save password ( enrypted )</source>
        <translation>Passwort speichern (verschlüsselt)</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>APOP</source>
        <translation>APOP</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Anmeldedaten</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Authentifizierung</translation>
    </message>
    <message>
        <source>Use POP3 / IMAP</source>
        <translation>POP3 / IMAP benutzen</translation>
    </message>
    <message>
        <source>POP3</source>
        <translation>POP3</translation>
    </message>
    <message>
        <source>IMAP</source>
        <translation>IMAP</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Leave copy of POP3 messages on server</source>
        <translation>Kopie der POP3-Nachrichten auf dem Server belassen</translation>
    </message>
    <message>
        <source>Special settings</source>
        <translation>Besondere Einstellungen</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
</context>
<context>
    <name>quill::CAccountsDlg</name>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <message>
        <source>Insert new account</source>
        <translation>Neues Konto anlegen</translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>quill::CAddAccountDlg</name>
    <message>
        <source>Add new user account</source>
        <translation>Neues Benutzerkonto hinzufügen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Please enter the unique name of the new account</source>
        <translation>Bitte geben Sie einen eindeutigen Namen für das neue Konto ein</translation>
    </message>
</context>
<context>
    <name>quill::CPWDialog</name>
    <message>
        <source>Mailbox connect</source>
        <translation>Postfach verbinden</translation>
    </message>
    <message>
        <source>Please enter the password for </source>
        <translation>Bitte geben Sie das Passwort ein für </translation>
    </message>
</context>
<context>
    <name>quill::CSMTPCreDlg</name>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Separate SMTP credentials</source>
        <translation>Eigene SMTP-Anmeldedaten</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
</context>
<context>
    <name>quill::Menu</name>
    <message>
        <source>Send &amp;&amp; Receive</source>
        <translation>Senden &amp;&amp; Empfangen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Reply to all</source>
        <translation>Allen antworten</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Weiterleiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Junk-Mail</source>
        <translation>Junk-E-Mail</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Print preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Block sender</source>
        <translation>Absender sperren</translation>
    </message>
    <message>
        <source>Trust sender</source>
        <translation>Absender vertrauen</translation>
    </message>
    <message>
        <source>Neutral sender</source>
        <translation>Absender neutral</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Markieren</translation>
    </message>
    <message>
        <source>Read/Unread</source>
        <translation>Gelesen/Ungelesen</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivieren</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Rename folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>&amp;Menu bar</source>
        <translation>&amp;Menüleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Mails</source>
        <translation>E-Mails</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Calender</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>UI Theme S&amp;witcher Toolbar</source>
        <translation>Design-&amp;Auswahlleiste</translation>
    </message>
    <message>
        <source>Accounts...</source>
        <translation>Konten...</translation>
    </message>
    <message>
        <source>Emoticons...</source>
        <translation>Emoticons...</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Rules...</source>
        <translation>Regeln...</translation>
    </message>
    <message>
        <source>Signatures...</source>
        <translation>Signaturen...</translation>
    </message>
    <message>
        <source>Templates...</source>
        <translation>Vorlagen...</translation>
    </message>
    <message>
        <source>Rebuild folder DB</source>
        <translation>Ordnerdatenbank neu aufbauen</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>&amp;About Quillmere...</source>
        <translation>&amp;Über Quillmere...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Mark all messages in folder as read</source>
        <translation>Alle Nachrichten im Ordner als gelesen markieren</translation>
    </message>
    <message>
        <source>Mark all messages in folder as unread</source>
        <translation>Alle Nachrichten im Ordner als ungelesen markieren</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Delete all messages </source>
        <translation>Alle Nachrichten löschen</translation>
    </message>
    <message>
        <source>Full folder synchronisation...</source>
        <translation>Vollständige Ordnersynchronisation...</translation>
    </message>
    <message>
        <source>Move...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>Receiver</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>CC Receiver</source>
        <translation>CC-Empfänger</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>EMail source</source>
        <translation>E-Mail-Quelltext</translation>
    </message>
    <message>
        <source>Show source...</source>
        <translation>Quelltext anzeigen...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Create a new task...</source>
        <translation>Neuen Termin erstellen...</translation>
    </message>
    <message>
        <source>Edit a task...</source>
        <translation>Termin bearbeiten...</translation>
    </message>
    <message>
        <source>Mail a task...</source>
        <translation>Termin per E-Mail senden...</translation>
    </message>
    <message>
        <source>Delete task...</source>
        <translation>Termin löschen...</translation>
    </message>
    <message>
        <source>Next pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <source>Previous pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <source>&amp;Mail</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Put selected mails to trash</source>
        <translation>Ausgewählte E-Mails in den Papierkorb legen</translation>
    </message>
    <message>
        <source>Set selected mails as Junk-Mail</source>
        <translation>Ausgewählte E-Mails als Junk-E-Mail kennzeichnen</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Flag selected items</source>
        <translation>Ausgewählte Elemente markieren</translation>
    </message>
    <message>
        <source>Mark selected mails as read/unread</source>
        <translation>Ausgewählte E-Mails als gelesen/ungelesen markieren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Show body</source>
        <translation>Nachrichtentext anzeigen</translation>
    </message>
</context>
<context>
    <name>quill::MailActions</name>
    <message>
        <source>Rename folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <source>The message could not be saved as '%1'.</source>
        <translation>Die Nachricht konnte nicht als '%1' gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>quill::CSourceDlg</name>
    <message>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
</context>
<context>
    <name>quill::FolderTreeWidget</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Set color</source>
        <translation>Farbe festlegen</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>Weitere...</translation>
    </message>
</context>
<context>
    <name>quill::FolderNameDlg</name>
    <message>
        <source>Foldername</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>A folder needs a name.</source>
        <translation>Ein Ordner braucht einen Namen.</translation>
    </message>
</context>
<context>
    <name>quill::SelectFolderDlg</name>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>quill::MessageListView</name>
    <message numerus="yes">
        <source>%n message(s)</source>
        <translation>
            <numerusform>%n Nachricht</numerusform>
            <numerusform>%n Nachrichten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quill::AttachmentActions</name>
    <message>
        <source>The attachment &quot;%1&quot; could not be opened.</source>
        <translation>Der Anhang &quot;%1&quot; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Save attachment</source>
        <translation>Anhang speichern</translation>
    </message>
    <message>
        <source>The attachment could not be saved as &quot;%1&quot;.</source>
        <translation>Der Anhang konnte nicht als &quot;%1&quot; gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>quill::AttachmentStrip</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
</context>
<context>
    <name>quill::CChildView</name>
    <message>
        <source>Web page (*.html *.htm);;Web archive (*.mhtml)</source>
        <translation>Webseite (*.html *.htm);;Webarchiv (*.mhtml)</translation>
    </message>
</context>
<context>
    <name>quill::PagePrinting</name>
    <message>
        <source>The message could not be printed.</source>
        <translation>Die Nachricht konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>quill::KeptAsideNotice</name>
    <message>
        <source>%1 could not be read, nor be moved aside. It is left as it is and will not be written.</source>
        <translation>%1 konnte weder gelesen noch beiseitegelegt werden. Die Datei bleibt unverändert und wird nicht überschrieben.</translation>
    </message>
    <message>
        <source>%1 could not be read. It was kept as %2, and a new one will be written.</source>
        <translation>%1 konnte nicht gelesen werden. Die Datei wurde als %2 aufbewahrt, und eine neue wird angelegt.</translation>
    </message>
</context>
<context>
    <name>quill::Connection</name>
    <message>
        <source>%1 offers no encrypted connection (STARTTLS is missing or was refused), so the password was not sent. Turn on SSL for this server in the account, or ask the provider for its encrypted port.</source>
        <translation>%1 bietet keine verschlüsselte Verbindung an (STARTTLS fehlt oder wurde abgelehnt), daher wurde das Kennwort nicht gesendet. Schalten Sie SSL für diesen Server im Konto ein, oder fragen Sie den Anbieter nach seinem verschlüsselten Port.</translation>
    </message>
</context>
<context>
    <name>quill::Receive</name>
    <message>
        <source>The account &quot;%1&quot; has no Inbox folder.</source>
        <translation>Das Konto „%1“ hat keinen Posteingang.</translation>
    </message>
    <message>
        <source>Cannot read %1; nothing was received.</source>
        <translation>%1 kann nicht gelesen werden; es wurde nichts empfangen.</translation>
    </message>
    <message>
        <source>Cannot write into the folder %1.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Other mail work is running; try again when it has ended.</source>
        <translation>Eine andere E-Mail-Aufgabe läuft noch; bitte versuchen Sie es danach erneut.</translation>
    </message>
    <message>
        <source>The server&apos;s copy of &quot;%1&quot; was not found; synchronise the folder and try again.</source>
        <translation>Die Kopie von „%1“ auf dem Server wurde nicht gefunden; bitte gleichen Sie den Ordner ab und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>quill::MailTransfers</name>
    <message>
        <source>This account has no junk folder on the server.</source>
        <translation>Dieses Konto hat auf dem Server keinen Junk-E-Mail-Ordner.</translation>
    </message>
    <message>
        <source>This account has no junk folder.</source>
        <translation>Dieses Konto hat keinen Junk-Mail-Ordner.</translation>
    </message>
    <message>
        <source>Waiting for the server...</source>
        <translation>Warte auf den Server …</translation>
    </message>
</context>
<context>
    <name>quill::SenderTrust</name>
    <message>
        <source>The address book could not be saved, so the sender was not blocked.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher wurde der Absender nicht blockiert.</translation>
    </message>
    <message>
        <source>The address book could not be saved, so the sender was not trusted.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher wurde der Absender nicht als vertrauenswürdig eingestuft.</translation>
    </message>
    <message>
        <source>The address book could not be saved, so the sender&apos;s status did not change.</source>
        <translation>Das Adressbuch konnte nicht gespeichert werden, daher blieb der Status des Absenders unverändert.</translation>
    </message>
</context>
<context>
    <name>quill::CSendReceiveInfoDlg</name>
    <message>
        <source>Send &amp; Receive</source>
        <translation>Senden &amp; Empfangen</translation>
    </message>
</context>
<context>
    <name>quill::CSendMailDlg</name>
    <message>
        <source>Send mail...</source>
        <translation>Nachricht senden...</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Cc:</source>
        <translation>Cc:</translation>
    </message>
    <message>
        <source>Bcc:</source>
        <translation>Bcc:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Attachment(s)</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>quill::ComposeRibbon</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>More Colors...</source>
        <translation>Weitere Farben...</translation>
    </message>
</context>
<context>
    <name>quill::CSignatureDlg</name>
    <message>
        <source>Signatures</source>
        <translation>Signaturen</translation>
    </message>
    <message>
        <source>Use text</source>
        <translation>Text verwenden</translation>
    </message>
    <message>
        <source>Use a file</source>
        <translation>Eine Datei verwenden</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>TXT Files (*.txt);;HTML Files (*.html)</source>
        <translation>TXT-Dateien (*.txt);;HTML-Dateien (*.html)</translation>
    </message>
</context>
<context>
    <name>quill::Compose</name>
    <message>
        <source>The message cannot be written: %1</source>
        <translation>Die Nachricht kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; of the account &quot;%2&quot; does not exist.</source>
        <translation>Der Ordner „%1“ des Kontos „%2“ existiert nicht.</translation>
    </message>
    <message>
        <source>The message cannot be written into &quot;%1&quot;: %2</source>
        <translation>Die Nachricht kann nicht in „%1“ geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The message cannot be added to the folder &quot;%1&quot;.</source>
        <translation>Die Nachricht kann nicht in den Ordner „%1“ aufgenommen werden.</translation>
    </message>
</context>
<context>
    <name>quill::Send</name>
    <message>
        <source>Sending from the account &apos;%1&apos; through %2 failed.</source>
        <translation>Das Senden vom Konto „%1“ über %2 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The message &quot;%1&quot; was sent, but the server of the account &quot;%2&quot; did not store it in &quot;%3&quot;: %4</source>
        <translation>Die Nachricht „%1“ wurde gesendet, aber der Server des Kontos „%2“ hat sie nicht in „%3“ abgelegt: %4</translation>
    </message>
    <message>
        <source>The message cannot be read: %1</source>
        <translation>Die Nachricht kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The message has no recipient.</source>
        <translation>Die Nachricht hat keinen Empfänger.</translation>
    </message>
</context>
<context>
    <name>quill::CChooseContactDialog</name>
    <message>
        <source>Please choose the recipient(s)</source>
        <translation>Bitte wählen Sie den/die Empfänger</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Ausgewählte entfernen</translation>
    </message>
    <message>
        <source>Add selected</source>
        <translation>Ausgewählte hinzufügen</translation>
    </message>
    <message>
        <source>Recipient (s)</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Contactlist</source>
        <translation>Kontaktliste</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>quill::CRulesDlg</name>
    <message>
        <source>Rules (POP3 only)</source>
        <translation>Regeln (nur POP3)</translation>
    </message>
    <message>
        <source>All accounts</source>
        <translation>Alle Konten</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>To or CC</source>
        <translation>An oder CC</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>enthält</translation>
    </message>
    <message>
        <source>contains not</source>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <source>is equal</source>
        <translation>ist gleich</translation>
    </message>
    <message>
        <source>Apply rule</source>
        <translation>Regel anwenden</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Folder --&gt;</source>
        <translation>Ordner --&gt;</translation>
    </message>
    <message>
        <source>Add new rule</source>
        <translation>Neue Regel hinzufügen</translation>
    </message>
    <message>
        <source>Applied rules</source>
        <translation>Angewendete Regeln</translation>
    </message>
    <message>
        <source>Delete selected rule</source>
        <translation>Gewählte Regel löschen</translation>
    </message>
</context>
<context>
    <name>quill::CTaskDlg</name>
    <message>
        <source>Tasks</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Date </source>
        <translation>Datum </translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>quill::DurationEdit</name>
    <message>
        <source> d</source>
        <translation> T</translation>
    </message>
    <message>
        <source>d</source>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>quill::CContactListWnd</name>
    <message>
        <source>New mail....</source>
        <translation>Neue E-Mail....</translation>
    </message>
    <message>
        <source>Show contact details...</source>
        <translation>Kontaktdetails anzeigen...</translation>
    </message>
</context>
<context>
    <name>quill::CContactDialog</name>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Geschäftlich</translation>
    </message>
    <message>
        <source>Phone 2</source>
        <translation>Telefon 2</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>quill::CShowMailDlg</name>
    <message>
        <source>Show mail</source>
        <translation>E-Mail anzeigen</translation>
    </message>
    <message>
        <source>Attachment(s)</source>
        <translation>Anhänge</translation>
    </message>
</context>
<context>
    <name>quill::NotesPane</name>
    <message>
        <source>The notes file '%1' could not be read or is 1 MiB or larger; it is left as it is.</source>
        <translation>Die Notizdatei '%1' konnte nicht gelesen werden oder ist 1 MiB oder größer; sie bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>quill::OpenFolder</name>
    <message>
        <source>No file manager could open the folder. It is here:

%1</source>
        <translation>Kein Dateimanager konnte den Ordner öffnen. Er liegt hier:

%1</translation>
    </message>
</context>
</TS>
