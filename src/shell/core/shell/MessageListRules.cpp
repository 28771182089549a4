/*
 * Works out what the message list shows and in which order, from plain values and without any
 * widget. SortRows takes one of two paths: columns with a numericKey go through radixSort, the
 * others through a stable sort with CompareRows. Both paths must agree on the order, so a change
 * to a column in CompareRows needs the same change in numericKey. The remaining functions pick the
 * shown name, step the mark and compose the status text, keeping no state between calls.
 */
#include "shell/MessageListRules.h"

#include "app/StringTable.h"
#include "shell/Commands.h"
#include "store/StoreLayout.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace quill {

bool ShowsRecipients(const QString& folderDirName) {
    // The outbox must match as a whole name, whereas "sent" may stand anywhere in it, as in "Sent
    // Items".
    return folderDirName.compare(QLatin1String(kOutboxDirName), Qt::CaseInsensitive) == 0 ||
           folderDirName.contains(u"sent", Qt::CaseInsensitive);
}

QString ShownName(const QString& text) {
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>');
    if (open < 0 || close < 0)
        return text;
    QString name = text.left(std::max<qsizetype>(open - 1, 0));
    name.remove(u'"');
    name = name.trimmed();
    if (!name.isEmpty())
        return name;
    return text.mid(open + 1, close > open ? close - open - 1 : 0);
}

namespace {
template <class T> int compareValues(T a, T b) {
    // Compares instead of subtracting, which could overflow or wrap for unsigned values.
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

int CompareRows(const MAIL_INFO& a, const MAIL_INFO& b, int column, bool ascending, bool recipients) {
    int result = 0;
    switch (column) {
    case kColPriority:
        result = compareValues(static_cast<uint32_t>(a.priority), static_cast<uint32_t>(b.priority));
        break;
    case kColAttachment:
        result = compareValues(a.hasAttachments, b.hasAttachments);
        break;
    case kColMark:
        result = compareValues(static_cast<uint32_t>(a.flagged), static_cast<uint32_t>(b.flagged));
        break;
    case kColName:
        // Orders by the stored text with its quotes and case, not by what ShownName makes of it.
        result = recipients ? QString::compare(a.to, b.to, Qt::CaseSensitive)
                            : QString::compare(a.from, b.from, Qt::CaseSensitive);
        break;
    case kColSubject:
        result = QString::compare(a.subject, b.subject, Qt::CaseSensitive);
        break;
    case kColDate:
        result = compareValues(a.date, b.date);
        break;
    // An unknown column makes all rows equal, so SortRows leaves their order alone.
    default:
        break;
    }
    // QString::compare promises only a sign, so the result is brought to -1, 0 or 1 before it is
    // negated.
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
    return ascending ? result : -result;
}

namespace {
// The number a row sorts by in a column of numbers (order as CompareRows has it), if it is one.
std::optional<int64_t> numericKey(const MAIL_INFO& row, int column) {
    switch (column) {
    case kColPriority:
        return static_cast<uint32_t>(row.priority);
    case kColAttachment:
        return row.hasAttachments;
    case kColMark:
        return static_cast<uint32_t>(row.flagged);
    case kColDate:
        return row.date;
    default:
        return std::nullopt;
    }
}
// Sorts by the keys, least significant digit first, which keeps equal keys in their order: a few
// passes over the keys of a big folder (dates span some 30 bits) instead of a comparison sort.
void radixSort(std::vector<std::pair<uint64_t, uint32_t>>& keys) {
    // Eleven bits mean 2048 counters per pass, and keys of 30 bits need three passes, at shifts 0,
    // 11 and 22.
    constexpr int kDigitBits = 11;
    constexpr size_t kDigits = size_t(1) << kDigitBits;
    uint64_t largest = 0;
    for (const auto& entry : keys)
        largest = std::max(largest, entry.first);
    std::vector<std::pair<uint64_t, uint32_t>> scratch(keys.size());
    // Ends when the largest key has no bits left; the limit of 64 is tested first because a wider
    // shift is undefined.
    for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += kDigitBits) {
        std::vector<size_t> start(kDigits, 0);
        for (const auto& entry : keys)
            ++start[(entry.first >> shift) & (kDigits - 1)];
        size_t sum = 0;
        // Turns counts into start positions: 2, 0, 3 becomes 0, 2, 2.
        for (size_t& count : start)
            sum += std::exchange(count, sum);
        // Going through the keys in order keeps equal digits in sequence, on which the later
        // passes depend.
        for (const auto& entry : keys)
            scratch[start[(entry.first >> shift) & (kDigits - 1)]++] = entry;
        keys.swap(scratch);
    }
}
} // namespace

void SortRows(std::vector<MAIL_INFO>& rows, int column, bool ascending, bool recipients) {
    // The rows are put in order once: the sort moves small keys, not the rows.
    std::vector<uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    // The column alone decides whether there is a key, so the first row answers for all.
    if (!rows.empty() && numericKey(rows.front(), column)) {
        std::vector<std::pair<uint64_t, uint32_t>> keys(rows.size());
        int64_t least = std::numeric_limits<int64_t>::max();
        int64_t most = std::numeric_limits<int64_t>::min();
        for (uint32_t i = 0; i < rows.size(); ++i) {
            const int64_t key = *numericKey(rows[i], column);
            least = std::min(least, key);
            most = std::max(most, key);
            // A negative key wraps in the cast, but the subtraction below wraps back: least -5 and
            // key 3 give 8.
            keys[i] = {uint64_t(key), i};
        }
        // Distances from the first key in the wanted order, sorted stably: equal keys keep their order.
        for (auto& [key, position] : keys)
            key = ascending ? key - uint64_t(least) : uint64_t(most) - key;
        // Dates 100, 130, 110 are now 0, 30, 10 ascending or 30, 0, 20 descending; small distances
        // save passes.
        radixSort(keys);
        for (size_t i = 0; i < keys.size(); ++i)
            order[i] = keys[i].second;
    } else {
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return CompareRows(rows[a], rows[b], column, ascending, recipients) < 0;
        });
    }
    // `order` holds each index once, so no row is moved from twice.
    std::vector<MAIL_INFO> sorted;
    sorted.reserve(rows.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

int NextPosition(int mark, int count) {
    if (mark < 0 || count <= 0)
        return -1;
    // With three items, a mark at 2 goes to 0.
    return mark + 1 >= count ? 0 : mark + 1;
}

int PreviousPosition(int mark, int count) {
    if (mark < 0 || count <= 0)
        return -1;
    return mark == 0 ? count - 1 : mark - 1;
}

QString StatusPaneText(const StatusInputs& in) {
    QString text = FormatText(in.searchListFocused ? 146 : 147,
                              {QString::number(in.messages), QString::number(in.unread)});
    if (!in.resultText.isEmpty()) {
        // The dash is left out when the first part is empty.
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += in.resultText;
    }
    // syncDots of 0, 1 and 2 show one, two and three dots; values outside are clamped.
    if (in.syncing)
        text += QStringLiteral(" - ") + LoadText(325) + in.syncFolderName +
                QString(std::clamp(in.syncDots, 0, 2) + 1, u'.');
    return text;
}

} // namespace quill
