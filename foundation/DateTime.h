#pragma once
// Points in time, both in local time: the broken-down calendar record of stored records and of every date
// shown to the user, and the 64-bit stamp used to compare file times and ages.

#include "foundation/String.h"

#include <cstdint>

class FileTime;

// The platform's 16-byte system-time record, field for field; archives store it as these 16 bytes.
// All zero means "no date".
class DateTime {
public:
    explicit DateTime(bool now = false);

    uint16_t year = 0;
    uint16_t month = 0;        // 1..12
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;          // 1..31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    void setNow();
    void clear();
    void copy(const DateTime& other);
    void copyDate(const DateTime& other);
    void copyTime(const DateTime& other);
    bool isDateValid() const;
    bool isTimeValid() const;
    bool isValid() const;
    uint32_t dateKey() const;
    uint32_t timeKey() const;
    FileTime toFileTime() const;
    String dateText(bool longFormat = false) const;
    String timeText() const;
    String dateTimeText() const;
    // Reads a typed date in the order of the user's short date pattern; 1 when a date was read.
    int parse(const char* text);

    bool operator==(const DateTime& other) const = default;
};

// The system-time record, field for field, for the system's date calls (defined where <windows.h> is).
struct _SYSTEMTIME;
_SYSTEMTIME AsSystemTime(const DateTime& value);
void FromSystemTime(DateTime& value, const _SYSTEMTIME& time);
static_assert(sizeof(DateTime) == 16, "stored as the 16-byte system-time record");

// 100-nanosecond intervals since 1 January 1601, held as the platform's two 32-bit halves; 0 means "no time".
class FileTime {
public:
    explicit FileTime(bool now = false);

    uint32_t low = 0;
    uint32_t high = 0;

    void setNow();
    void clear();
    void copy(const FileTime& other);
    bool isZero() const;
    DateTime toDateTime() const;
    int compare(const FileTime& other) const;
    uint64_t value() const { return (uint64_t(high) << 32) | low; }
    void setValue(uint64_t v) { low = uint32_t(v); high = uint32_t(v >> 32); }
};
static_assert(sizeof(FileTime) == 8, "stored as the 8-byte file-time record");

int LocalDateText(String& out);
int LocalTimeText(String& out);
