/*
 * Turns stored seconds into local-time text and local calendar fields back into seconds. The
 * formatter splits the time with localtime_r and walks the format once, replacing each conversion;
 * names come from the tables here, so the process locale does not affect them. The overload
 * without a language uses the interface language.
 */
#include "app/DateFormat.h"

#include <ctime>

namespace quill {

namespace {

// The month tables are indexed by tm_mon, which runs from 0 for January to 11.
const char* const kMonthsEn[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthsDe[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                 "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kMonthsShortEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthsShortDe[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
// The day tables start with Sunday because tm_wday is 0 on Sunday.
const char* const kDaysEn[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDaysDe[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                               "Donnerstag", "Freitag", "Samstag"};
const char* const kDaysShortEn[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDaysShortDe[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

QString two(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString FormatLocalTime(const QString& format, int64_t seconds, Language language) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    // Fails when the year does not fit into tm; the caller then gets an empty text.
    if (!localtime_r(&t, &tm))
        return {};
    const bool de = language == Language::German;
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A % at the very end has no conversion character after it and is copied like ordinary
        // text.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const QChar c = format[++i];
        switch (c.unicode()) {
        case 'a':
            out += QString::fromUtf8((de ? kDaysShortDe : kDaysShortEn)[tm.tm_wday]);
            break;
        case 'A':
            out += QString::fromUtf8((de ? kDaysDe : kDaysEn)[tm.tm_wday]);
            break;
        case 'b':
            out += QString::fromUtf8((de ? kMonthsShortDe : kMonthsShortEn)[tm.tm_mon]);
            break;
        case 'B':
            out += QString::fromUtf8((de ? kMonthsDe : kMonthsEn)[tm.tm_mon]);
            break;
        case 'd':
            out += two(tm.tm_mday);
            break;
        case 'e':
            // Padded with a blank where %d pads with a zero: the fifth gives " 5".
            out += QString::number(tm.tm_mday).rightJustified(2, u' ');
            break;
        case 'H':
            out += two(tm.tm_hour);
            break;
        case 'I':
            // On the 12-hour clock both midnight and noon are 12: hour 0 gives "12", hour 13 gives
            // "01".
            out += two(tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12);
            break;
        case 'j':
            // tm_yday counts from 0, so the first of January gives "001".
            out += QString::number(tm.tm_yday + 1).rightJustified(3, u'0');
            break;
        case 'm':
            out += two(tm.tm_mon + 1);
            break;
        case 'M':
            out += two(tm.tm_min);
            break;
        case 'p':
            out += tm.tm_hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'S':
            out += two(tm.tm_sec);
            break;
        case 'y':
            // tm_year counts from 1900: 2024 is stored as 124, which gives "24".
            out += two(tm.tm_year % 100);
            break;
        case 'Y':
            out += QString::number(tm.tm_year + 1900);
            break;
        case 'Z':
            out += QString::fromLocal8Bit(tm.tm_zone ? tm.tm_zone : "");
            break;
        case '%':
            out += u'%';
            break;
        default:
            out += u'%';
            out += c;
            break;
        }
    }
    return out;
}

QString FormatLocalTime(const QString& format, int64_t seconds) {
    return FormatLocalTime(format, seconds, interfaceLanguage());
}

int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second) {
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime find out whether daylight saving applies; the 0 left by the
    // initialiser would declare standard time and shift summer times by the daylight saving
    // offset.
    tm.tm_isdst = -1;
    // mktime carries fields that are out of range, so 31 April becomes 1 May. It returns -1 for a
    // time it cannot represent.
    return static_cast<int64_t>(mktime(&tm));
}

} // namespace quill
