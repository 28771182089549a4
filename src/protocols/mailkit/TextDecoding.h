#pragma once

#include <QByteArrayView>
#include <QString>

namespace quill::mailkit {

// Text in the named charset (a MIME charset parameter) to Unicode. A missing, unknown, US-ASCII or
// UTF-8 label reads as UTF-8 where valid, else as Windows-1252, since such labels are often wrong; an
// ISO-8859-1 label reads as Windows-1252, its superset in practice (as web browsers do). Bytes the
// charset does not define become U+FFFD.
QString decodeText(QByteArrayView bytes, QByteArrayView charset);

// A header value with its RFC 2047 encoded words ("=?charset?Q?...?=") decoded; other text stays.
QString decodeHeaderText(const QString& value);

} // namespace quill::mailkit
