#pragma once

#include <QString>
#include <cstdint>

namespace quill {

// The numbered user-visible texts in English and German. The language is chosen once per process
// (from "Setup"/iLanguageID); any other value than German falls back to English.
enum class Language { English, German };

Language languageFromId(int32_t languageId);
void setInterfaceLanguage(Language language);
Language interfaceLanguage();

// The text of the identifier in the interface language; empty for an identifier the table lacks.
QString LoadText(int id);
QString LoadText(int id, Language language);

// Fills the printf-style placeholders %s and %d of a table text, in order ("%%" stays "%").
QString FormatText(int id, const QStringList& args);

} // namespace quill
