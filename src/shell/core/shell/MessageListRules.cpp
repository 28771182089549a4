#include "shell/MessageListRules.h"

#include "app/StringTable.h"
#include "shell/Commands.h"
#include "store/StoreLayout.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <optional>

namespace quill {

bool ShowsRecipients(const QString& folderDirName) {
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
        result = recipients ? QString::compare(a.to, b.to, Qt::CaseSensitive)
                            : QString::compare(a.from, b.from, Qt::CaseSensitive);
        break;
    case kColSubject:
        result = QString::compare(a.subject, b.subject, Qt::CaseSensitive);
        break;
    case kColDate:
        result = compareValues(a.date, b.date);
        break;
    default:
        break;
    }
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
} // namespace

void SortRows(std::vector<MAIL_INFO>& rows, int column, bool ascending, bool recipients) {
    // The rows are put in order once: the sort moves small keys, not the rows.
    std::vector<uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    if (!rows.empty() && numericKey(rows.front(), column)) {
        std::vector<std::pair<int64_t, uint32_t>> keys(rows.size());
        for (uint32_t i = 0; i < rows.size(); ++i)
            keys[i] = {*numericKey(rows[i], column), i};
        // Equal keys keep their order, as a stable sort keeps it.
        std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
            if (a.first != b.first)
                return ascending ? a.first < b.first : b.first < a.first;
            return a.second < b.second;
        });
        for (size_t i = 0; i < keys.size(); ++i)
            order[i] = keys[i].second;
    } else {
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return CompareRows(rows[a], rows[b], column, ascending, recipients) < 0;
        });
    }
    std::vector<MAIL_INFO> sorted;
    sorted.reserve(rows.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

int NextPosition(int mark, int count) {
    if (mark < 0 || count <= 0)
        return -1;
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
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += in.resultText;
    }
    if (in.syncing)
        text += QStringLiteral(" - ") + LoadText(325) + in.syncFolderName +
                QString(std::clamp(in.syncDots, 0, 2) + 1, u'.');
    return text;
}

} // namespace quill
