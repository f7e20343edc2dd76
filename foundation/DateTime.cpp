#include "foundation/DateTime.h"

#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"

#include <windows.h>

#include <cstring>

static_assert(sizeof(SYSTEMTIME) == sizeof(DateTime));
static_assert(sizeof(FILETIME) == sizeof(FileTime));

namespace {

// The platform's largest year; a typed year beyond it cannot be held.
constexpr int LastYear = 30827;

}  // namespace

SYSTEMTIME AsSystemTime(const DateTime& value)
{
    return SYSTEMTIME{value.year, value.month, value.dayOfWeek, value.day, value.hour, value.minute, value.second,
                      value.milliseconds};
}

void FromSystemTime(DateTime& value, const SYSTEMTIME& time)
{
    value.year = time.wYear;
    value.month = time.wMonth;
    value.dayOfWeek = time.wDayOfWeek;
    value.day = time.wDay;
    value.hour = time.wHour;
    value.minute = time.wMinute;
    value.second = time.wSecond;
    value.milliseconds = time.wMilliseconds;
}

// ---------------------------------------------------------------- DateTime

DateTime::DateTime(bool now)
{
    if (now)
        setNow();
}

void DateTime::setNow()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    FromSystemTime(*this, time);
}

void DateTime::clear()
{
    *this = DateTime();
}

void DateTime::copy(const DateTime& other)
{
    *this = other;
}

void DateTime::copyDate(const DateTime& other)
{
    year = other.year;
    month = other.month;
    dayOfWeek = other.dayOfWeek;
    day = other.day;
}

void DateTime::copyTime(const DateTime& other)
{
    hour = other.hour;
    minute = other.minute;
    second = other.second;
    milliseconds = other.milliseconds;
}

bool DateTime::isDateValid() const
{
    return year != 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool DateTime::isTimeValid() const
{
    return hour <= 24 && minute <= 59 && second <= 59 && milliseconds <= 999;
}

bool DateTime::isValid() const
{
    return isDateValid() && isTimeValid();
}

uint32_t DateTime::dateKey() const
{
    return (uint32_t(year) * 256 + month) * 256 + day;
}

uint32_t DateTime::timeKey() const
{
    return ((uint32_t(hour) * 256 + minute) * 256 + second) * 256 + milliseconds / 10;
}

FileTime DateTime::toFileTime() const
{
    FileTime result;
    FILETIME converted;
    SYSTEMTIME st = AsSystemTime(*this);
    if (SystemTimeToFileTime(&st, &converted)) {
        result.low = converted.dwLowDateTime;
        result.high = converted.dwHighDateTime;
    }
    return result;
}

String DateTime::dateText(bool longFormat) const
{
    String result(TheDictionary().text(251));
    if (!isDateValid())
        return String(TheDictionary().text(38));
    char buffer[260];
    SYSTEMTIME st = AsSystemTime(*this);
    if (GetDateFormatA(LOCALE_USER_DEFAULT, longFormat ? DATE_LONGDATE : DATE_SHORTDATE, &st, nullptr,
                       buffer, sizeof buffer) > 0)
        result.assign(buffer);
    return result;
}

String DateTime::timeText() const
{
    char buffer[260];
    SYSTEMTIME st = AsSystemTime(*this);
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, buffer, sizeof buffer) > 0)
        return String(buffer);
    return String(TheDictionary().text(251));
}

String DateTime::dateTimeText() const
{
    String result(TheDictionary().text(251));
    char buffer[260];
    SYSTEMTIME st = AsSystemTime(*this);
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer) > 0)
        result.assign(buffer);
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, buffer, sizeof buffer) > 0) {
        result.appendChar(' ');
        result.append(buffer);
    }
    return result;
}

int DateTime::parse(const char* text)
{
    clear();
    const char* pattern = TheLocaleChars().shortDatePattern;
    if (!pattern || !*pattern)
        return 0;
    String rest(text);
    rest.trim(0);
    int y = 0, m = 0, d = 0;
    size_t p = 0;
    size_t patternLength = std::strlen(pattern);
    auto skipRun = [&](char lower) {
        while (p < patternLength && (pattern[p] | 0x20) == lower)
            ++p;
    };
    while (p < patternLength && !rest.isEmpty()) {
        switch (pattern[p]) {
        case 'd': case 'D': d = rest.toInt(); skipRun('d'); break;
        case 'm': case 'M': m = rest.toInt(); skipRun('m'); break;
        case 'y': case 'Y': y = rest.toInt(); skipRun('y'); break;
        default:
            rest.cut(1, 1);
            ++p;
            break;
        }
    }
    if (d <= 0 || m <= 0 || y < 0)
        return 0;
    if (m > 12 && d < 13) {
        int swap = d;
        d = m;
        m = swap;
    }
    if (y < 100)
        y += y >= 70 ? 1900 : 2000;
    if (d >= 32 || m >= 13 || y > LastYear)
        return 0;
    year = uint16_t(y);
    month = uint16_t(m);
    day = uint16_t(d);
    return 1;
}

// ---------------------------------------------------------------- FileTime

FileTime::FileTime(bool now)
{
    if (now)
        setNow();
}

void FileTime::setNow()
{
    SYSTEMTIME time;
    GetLocalTime(&time);
    FILETIME converted;
    if (SystemTimeToFileTime(&time, &converted)) {
        low = converted.dwLowDateTime;
        high = converted.dwHighDateTime;
    } else {
        clear();
    }
}

void FileTime::clear()
{
    low = high = 0;
}

void FileTime::copy(const FileTime& other)
{
    low = other.low;
    high = other.high;
}

bool FileTime::isZero() const
{
    return low == 0 && high == 0;
}

DateTime FileTime::toDateTime() const
{
    DateTime result;
    FILETIME value{low, high};
    SYSTEMTIME time;
    if (FileTimeToSystemTime(&value, &time))
        FromSystemTime(result, time);
    return result;
}

int FileTime::compare(const FileTime& other) const
{
    FILETIME a{low, high};
    FILETIME b{other.low, other.high};
    return int(CompareFileTime(&a, &b));
}

// ---------------------------------------------------------------- free functions

int LocalDateText(String& out)
{
    out.assign(TheDictionary().text(251));
    char buffer[260];
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buffer, sizeof buffer) <= 0)
        return 0;
    out.assign(buffer);
    return 1;
}

int LocalTimeText(String& out)
{
    out.assign(TheDictionary().text(251));
    char buffer[260];
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buffer, sizeof buffer) <= 0)
        return 0;
    out.assign(buffer);
    return 1;
}
