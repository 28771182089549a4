/*
 * Loads the message file anew on each call and returns its body unrendered.
 */
#include "display/BodyText.h"

#include "mailkit/MailMessage.h"

namespace quill {

QString MessageBodyText(const QString& messageFile) {
    mailkit::MailMessage message;
    return message.LoadEml(messageFile) ? message.Body() : QString();
}

} // namespace quill
