#include "shell/MessageListRules.h"

#include "app/StringTable.h"
#include "shell/Commands.h"
#include "store/StoreLayout.h"

#include <QStringList>

#include <algorithm>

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

void SortRows(std::vector<MAIL_INFO>& rows, int column, bool ascending, bool recipients) {
    std::stable_sort(rows.begin(), rows.end(), [&](const MAIL_INFO& a, const MAIL_INFO& b) {
        return CompareRows(a, b, column, ascending, recipients) < 0;
    });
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
