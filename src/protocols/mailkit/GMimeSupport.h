#pragma once

// The small pieces of glue between GMime and Qt that every mailkit file uses. Only mailkit
// includes this header: GMime stays out of the rest of the program.

#include <QByteArray>
#include <QList>
#include <memory>

// GLib uses "signals" as a field name; Qt defines it as a macro.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace quill::mailkit {

struct MailAddress;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Owns one reference to a GObject (a GMime message, part, stream, ...).
template <typename T> using GRef = std::unique_ptr<T, GObjectUnref>;

// Whether a value GMime returns is there: a missing one comes as NULL or as "".
inline bool hasText(const char* text) {
    return text && *text;
}

// Initialises GMime once per process (thread-safe) and returns the lenient parser options every
// parse uses: loose RFC 2047, parameter and address rules, undeclared 8-bit text read as UTF-8
// where valid, else Windows-1252.
GMimeParserOptions* parserOptions();

// The bytes of a whole MIME object (message or part) as GMime writes it, with LF line ends.
QByteArray objectBytes(GMimeObject* object);
// Appends the mailboxes of an address list (a group's members in its place), decoded.
void appendMailboxes(InternetAddressList* list, QList<MailAddress>& out);

// The content of a leaf part with its transfer encoding (base64, quoted-printable, ...) undone.
QByteArray decodedContent(GMimePart* part);

} // namespace quill::mailkit
