#pragma once

#include <QComboBox>
#include <QStringList>

namespace quill {

// A To, Cc or Bcc field: typed recipients separated by "," or ";", the contacts ("Name <address>")
// offered in its list, and while typing a pop-up of the contacts matching what follows the last
// separator; choosing one puts it in place of that part.
class RecipientField : public QComboBox {
    Q_OBJECT
public:
    RecipientField(const QStringList& contactEntries, QWidget* parent = nullptr);

    QString recipients() const { return currentText(); }
    void setRecipients(const QString& text) { setEditText(text); }
    // The size of the completion pop-up, when it is not the platform's.
    void setPopupSize(const QSize& size);
};

} // namespace quill
