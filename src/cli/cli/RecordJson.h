#pragma once

#include "cli/JsonWriter.h"
#include "store/MailInfo.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace quill::cli {

// Conversions between the records of the list files and JSON objects whose members are named after
// the fields and come in the order the file stores them. Defined for ACCOUNT_INFO, MAIL_INFO,
// FOLDER_METADATA, FOLDER_SUMMARY, CONTACT_INFO, SIGNATURE_INO, TASK_INFO and RULE_INFO.
// Account passwords are plain members here: hiding and resolving them is up to the caller.

template <class Record> void writeRecord(JsonWriter& out, const Record& record);

// Index rows as `dump` prints a maildb.dat: {"file": "maildb", "version": ..., "records": [...]}.
QByteArray indexDocument(const std::vector<MAIL_INFO>& rows);

// Throws JsonInputError naming the member (below `where`) that is missing or of the wrong kind.
template <class Record> Record readRecord(const QJsonObject& object, const QString& where);

} // namespace quill::cli
