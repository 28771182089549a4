#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdint>

namespace quill::cli {

// A problem in the JSON given to `load`. The message starts with the path of the value in the
// document, e.g. "records[3].priority: expected an integer".
struct JsonInputError {
    QString message;
};

// Path of a member or of an array element below the value at `where` ("" is the document).
QString memberPath(const QString& where, const QString& name);
QString elementPath(const QString& where, qsizetype index);

// Each of these throws JsonInputError naming `where` when the value is missing or not as expected.
QJsonValue requireMember(const QJsonObject& object, const QString& name, const QString& where);
QJsonObject readObject(const QJsonValue& value, const QString& where);
QJsonArray readArray(const QJsonValue& value, const QString& where);
QString readString(const QJsonValue& value, const QString& where);
// An integer from min to max; a fraction or a number outside the range is refused.
int64_t readInteger(const QJsonValue& value, const QString& where, int64_t min, int64_t max);

} // namespace quill::cli
