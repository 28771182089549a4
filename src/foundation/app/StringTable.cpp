/*
 * Finds interface texts by number and fills their placeholders. LoadText searches a table whose
 * order is checked while compiling and picks the column of the language; without a language
 * argument it uses the process-wide one, which starts as English. FormatText relies on that form.
 */
#include "app/StringTable.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <iterator>

namespace quill {

namespace {

struct Entry {
    int id;
    const char* english;
    const char* german;
};

constexpr Entry kEntries[] = {
#include "app/string_table_entries.inc"
};

// Equal neighbours fail too, so a duplicate identifier stops the build.
constexpr bool sortedById() {
    for (size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].id >= kEntries[i].id)
            return false;
    return true;
}
static_assert(sortedById(), "the string table must be sorted by identifier");
// This count has to change together with the table whenever a text is added or removed.
static_assert(std::size(kEntries) == 322);

std::atomic<Language> gLanguage{Language::English};

} // namespace

Language languageFromId(int32_t languageId) {
    return languageId == 1031 ? Language::German : Language::English;
}

void setInterfaceLanguage(Language language) {
    gLanguage = language;
}
Language interfaceLanguage() {
    return gLanguage;
}

QString LoadText(int id, Language language) {
    const auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                                     [](const Entry& e, int wanted) { return e.id < wanted; });
    // lower_bound stops at the first identifier not below the wanted one: with 5 and 7 in the
    // table, 6 lands on 7 and must be refused.
    if (it == std::end(kEntries) || it->id != id)
        return {};
    return QString::fromUtf8(language == Language::German ? it->german : it->english);
}

QString LoadText(int id) {
    return LoadText(id, gLanguage);
}

QString FormatText(int id, const QStringList& args) {
    const QString format = LoadText(id);
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            const QChar conversion = format[i + 1];
            if (conversion == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (conversion == u's' || conversion == u'd') {
                // %s and %d both insert the next argument as it is; when the arguments run out,
                // the placeholder becomes empty.
                out += next < args.size() ? args[next++] : QString();
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace quill
