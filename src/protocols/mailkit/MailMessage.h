#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace quill::mailkit {

// A display name and an address taken from an address header.
struct MailAddress {
    QString name;
    QString address;
    bool operator==(const MailAddress&) const = default;
};

// One Internet message (RFC 5322 with MIME), read from and written to an .eml file. This is the
// only face of the MIME library to the rest of the program. Reading never throws and never
// crashes on malformed input: a message is read as far as it can be; a file that cannot be read at
// all leaves a message without headers.
//
// Attachments and related items: see the definition at the top of MailMessage.cpp.
class MailMessage {
public:
    MailMessage();
    ~MailMessage();
    // A moved-from message may only be destroyed or assigned to.
    MailMessage(MailMessage&&) noexcept;
    MailMessage& operator=(MailMessage&&) noexcept;

    // False when the file cannot be read or holds nothing that parses as a message; the message is
    // then empty.
    bool LoadEml(const QString& path);
    bool LoadFromBytes(const QByteArray& bytes);
    // Loads only the headers and the tree of parts (see MessageOutline), leaving every part empty:
    // headers, dates and the lists of attachments and related items are those of the whole
    // message, their contents are not. False as LoadEml.
    bool LoadEmlOutline(const QString& path);
    // Writes the message (as parsed, or as changed by SetHtmlBody / AddRelatedFile).
    bool SaveEml(const QString& path) const;
    QByteArray ToBytes() const;

    // The first header field of that name (compared without regard to case), unfolded, as it
    // stands (encoded words left as they are). Empty when absent.
    QString GetHeaderField(const QString& name) const;
    // The same with RFC 2047 encoded words decoded (any charset the library knows), trimmed.
    QString GetDecodedHeaderField(const QString& name) const;
    // The whole header block as it stands in the file.
    QByteArray RawHeader() const;

    QString FromName() const; // decoded display name, may be empty
    QString FromAddress() const;
    QList<MailAddress> To() const;
    QList<MailAddress> Cc() const;
    QList<MailAddress> ReplyTo() const;

    // True when the message has a text/html body part.
    bool HasHtmlBody() const;
    // The HTML body when there is one, else the plain text body, decoded to Unicode through its
    // charset (an unknown charset is read as UTF-8 where valid, else Windows-1252).
    QString Body() const;
    // The charset name of the body part Body() returns ("utf-8", "iso-8859-1", ...), lower-case;
    // empty when the part names none.
    QString Charset() const;

    int NumAttachments() const;
    // The file name of an attachment: without any directory part and cleaned so that it is safe
    // as a file name in any folder; never empty (a name is made up when the message gives none).
    QString GetAttachmentFilename(int index) const;
    QString GetAttachmentContentType(int index) const; // "image/png", lower-case
    QString GetAttachmentContentID(int index) const;   // without angle brackets
    // Writes the decoded attachment as directory/GetAttachmentFilename(index).
    bool SaveAttachedFile(int index, const QString& directory) const;
    // The decoded content of an attachment (a message/rfc822 one as the whole inner message).
    QByteArray GetAttachmentData(int index) const;

    int NumRelatedItems() const;
    QString GetRelatedFilename(int index) const;  // safe file name, as for attachments
    QString GetRelatedContentID(int index) const; // without angle brackets
    bool SaveRelatedItem(int index, const QString& directory) const;
    QByteArray GetRelatedData(int index) const;

    // Scheme plus host ("https://example.com") of every http and https link of the HTML body,
    // as written there, each once, in order of first appearance.
    QStringList LinkedHosts() const;

    // The Date header in local time; nothing when there is none or it does not parse.
    std::optional<QDateTime> get_LocalDate() const;
    // The same moment as seconds since 1970, without the cost of a conversion to local time.
    std::optional<qint64> DateSecsSinceEpoch() const;

    // Replaces the body with an HTML body (keeping attachments and related items).
    void SetHtmlBody(const QString& html);
    // Adds a file as a related item of the HTML body; returns its new Content-ID (without angle
    // brackets), or an empty text when the file cannot be read.
    QString AddRelatedFile(const QString& path);

    // The file name a message fetched over POP3 is stored under:
    // "e_%04d%02d%02d_%02d%02d%02d_%06x%03x.eml" from the message date, the low 24 bits of a
    // millisecond tick count and a process-wide counter 0..999 (sleeps 1 ms so that two names
    // made in a row differ).
    QString Pop3FileName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quill::mailkit
