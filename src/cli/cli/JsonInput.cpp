/*
 * Reads typed values out of parsed JSON and throws JsonInputError, with the path of the offending
 * value, on the first mismatch. Callers build that path with memberPath and elementPath as they
 * descend: "records" becomes "records[2]" and then "records[2].name".
 */
#include "cli/JsonInput.h"

#include <QVariant>
#include <cmath>

namespace quill::cli {

namespace {
// Never returns, which is why the callers need no return or else after it.
[[noreturn]] void fail(const QString& where, const QString& problem) {
    throw JsonInputError{where.isEmpty() ? problem : where + QStringLiteral(": ") + problem};
}
} // namespace

QString memberPath(const QString& where, const QString& name) {
    return where.isEmpty() ? name : where + u'.' + name;
}

QString elementPath(const QString& where, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(where).arg(index);
}

QJsonValue requireMember(const QJsonObject& object, const QString& name, const QString& where) {
    const auto it = object.constFind(name);
    // A member that is present but null passes here; the read functions then refuse it by type.
    if (it == object.constEnd())
        fail(memberPath(where, name), QStringLiteral("missing"));
    return *it;
}

QJsonObject readObject(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        fail(where, QStringLiteral("expected an object"));
    return value.toObject();
}

QJsonArray readArray(const QJsonValue& value, const QString& where) {
    if (!value.isArray())
        fail(where, QStringLiteral("expected an array"));
    return value.toArray();
}

QString readString(const QJsonValue& value, const QString& where) {
    if (!value.isString())
        fail(where, QStringLiteral("expected a string"));
    return value.toString();
}

// Accepts whole numbers from min to max, both included. With 0 to 255, 300 fails as out of range
// and 2.5 as no integer.
int64_t readInteger(const QJsonValue& value, const QString& where, int64_t min, int64_t max) {
    if (!value.isDouble())
        fail(where, QStringLiteral("expected an integer"));
    // The parser keeps integers that fit in 64 bits exactly; anything else arrives as a double.
    const QVariant number = value.toVariant();
    QString shown;
    if (number.typeId() == QMetaType::LongLong) {
        const qlonglong n = number.toLongLong();
        if (n >= min && n <= max)
            return n;
        shown = QString::number(n);
    } else {
        // A whole number such as 1e20 passes this test but exceeds 64 bits, so it is reported as
        // out of range.
        const double d = number.toDouble();
        if (!std::isfinite(d) || std::floor(d) != d)
            fail(where, QStringLiteral("expected an integer"));
        shown = QString::number(d, 'g', 17);
    }
    fail(where, QStringLiteral("%1 is out of range (%2 to %3)").arg(shown).arg(min).arg(max));
}

} // namespace quill::cli
