#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

struct DatePattern {
    explicit DatePattern(const char* pattern)
    {
        static_assert(sizeof saved == sizeof TheLocaleChars().shortDatePattern);
        std::memcpy(saved, TheLocaleChars().shortDatePattern, sizeof saved);
        std::snprintf(TheLocaleChars().shortDatePattern, sizeof saved, "%s", pattern);
    }
    ~DatePattern() { std::memcpy(TheLocaleChars().shortDatePattern, saved, sizeof saved); }
    char saved[80] = "";
};

using testkit::Date;

}  // namespace

TEST(DateTime, ParseInThePatternsOrder)
{
    struct Case {
        const char* pattern;
        const char* text;
        int result;
        int year, month, day;
    } cases[] = {
        {"dd/MM/yyyy", "15/03/2024", 1, 2024, 3, 15},
        {"dd/MM/yyyy", "03/15/2024", 1, 2024, 3, 15},   // typed the other way round
        {"dd/MM/yyyy", "15/03/24", 1, 2024, 3, 15},
        {"dd/MM/yyyy", "15/03/85", 1, 1985, 3, 15},
        {"dd/MM/yyyy", "1/2/99", 1, 1999, 2, 1},
        {"dd/MM/yyyy", "1/2/69", 1, 2069, 2, 1},
        {"dd/MM/yyyy", "  15/03/2024  ", 1, 2024, 3, 15},
        {"M/d/yyyy", "3/15/2024", 1, 2024, 3, 15},
        {"yyyy-MM-dd", "2024-03-15", 1, 2024, 3, 15},
        {"dd.MM.yy", "15.03.05", 1, 2005, 3, 15},
        {"dd/MM/yyyy", "32/01/2024", 0, 0, 0, 0},
        {"dd/MM/yyyy", "15/13/2024", 0, 0, 0, 0},   // month 13 and day 15: no exchange
        {"dd/MM/yyyy", "", 0, 0, 0, 0},
        {"dd/MM/yyyy", "15", 0, 0, 0, 0},
        {"dd/MM/yyyy", "15/03/99999", 0, 0, 0, 0},   // a year the record cannot hold
        {"", "15/03/2024", 0, 0, 0, 0},              // no pattern known
    };
    for (const Case& c : cases) {
        DatePattern pattern(c.pattern);
        DateTime value(true);
        EXPECT_EQ(value.parse(c.text), c.result) << c.pattern << " " << c.text;
        EXPECT_EQ(value, c.result ? Date(c.year, c.month, c.day) : DateTime()) << c.pattern << " " << c.text;
    }
}

TEST(DateTime, ValidityAndKeys)
{
    struct Case {
        DateTime value;
        bool date, time;
    } cases[] = {
        {Date(2024, 3, 15, 24, 0, 0, 0), true, true},     // hour 24 is allowed
        {Date(2024, 3, 15, 25, 0, 0, 0), true, false},
        {Date(2024, 3, 15, 12, 60, 0, 0), true, false},
        {Date(2024, 3, 15, 12, 0, 0, 1000), true, false},
        {Date(0, 3, 15), false, true},
        {Date(2024, 13, 15), false, true},
        {Date(2024, 3, 0), false, true},
        {Date(2024, 2, 31), true, true},                   // day 1..31 is all that is checked
        {DateTime(), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.isDateValid(), c.date) << c.value.year << "-" << c.value.month << "-" << c.value.day;
        EXPECT_EQ(c.value.isTimeValid(), c.time) << c.value.hour << ":" << c.value.minute;
        EXPECT_EQ(c.value.isValid(), c.date && c.time);
    }
    EXPECT_GT(Date(2024, 3, 15).dateKey(), Date(2023, 12, 31).dateKey());
    EXPECT_EQ(Date(2024, 3, 15).dateKey(), (2024u * 256 + 3) * 256 + 15);
    EXPECT_GT(Date(1, 1, 1, 10, 0, 0, 0).timeKey(), Date(1, 1, 1, 9, 59, 59, 999).timeKey());
    EXPECT_EQ(Date(1, 1, 1, 1, 2, 3, 459).timeKey(), ((1u * 256 + 2) * 256 + 3) * 256 + 45);
}

TEST(DateTime, CopiesAndFileTimeRoundTrip)
{
    DateTime a = Date(2024, 3, 15, 8, 30, 5, 250);
    DateTime b = Date(1999, 12, 31, 23, 59, 58, 10);
    DateTime c = a;
    c.copyTime(b);
    EXPECT_EQ(c, Date(2024, 3, 15, 23, 59, 58, 10));
    c.copyDate(b);
    EXPECT_EQ(c, b);
    c.clear();
    EXPECT_EQ(c, DateTime());

    FileTime stamp = a.toFileTime();
    EXPECT_FALSE(stamp.isZero());
    DateTime back = stamp.toDateTime();
    back.dayOfWeek = 0;
    EXPECT_EQ(back, a);
    EXPECT_TRUE(Date(2024, 13, 40).toFileTime().isZero());

    FileTime same;
    same.copy(stamp);
    EXPECT_EQ(stamp.compare(same), 0);
    EXPECT_EQ(Date(2023, 1, 1).toFileTime().compare(stamp), -1);
    EXPECT_EQ(stamp.compare(Date(2023, 1, 1).toFileTime()), 1);
    // 1 January 1601 is the origin of the count; a day is 864 000 000 000 intervals.
    EXPECT_EQ(Date(1601, 1, 2).toFileTime().value(), 864000000000ull);
}

TEST(DateTime, NowIsSetAndTextsFallBack)
{
    DateTime now(true);
    EXPECT_TRUE(now.isValid());
    EXPECT_GE(now.year, 2024);
    FileTime stamp(true);
    EXPECT_FALSE(stamp.isZero());
    EXPECT_LE(stamp.compare(FileTime(true)), 0);

    EXPECT_STREQ(DateTime().dateText(false).c_str(), TheDictionary().text(38));
    EXPECT_STREQ(DateTime().dateText(true).c_str(), TheDictionary().text(38));
    String shortText = Date(2024, 3, 15).dateText(false);
    String longText = Date(2024, 3, 15).dateText(true);
    EXPECT_NE(std::strstr(shortText.c_str(), "15"), nullptr) << shortText.c_str();
    EXPECT_NE(std::strstr(longText.c_str(), "2024"), nullptr) << longText.c_str();
    EXPECT_NE(std::strstr(Date(2024, 3, 15, 14, 5).timeText().c_str(), "05"), nullptr);
    String both = Date(2024, 3, 15, 14, 5).dateTimeText();
    EXPECT_STREQ(both.c_str(), (shortText.plus(" ").plusString(Date(2024, 3, 15, 14, 5).timeText())).c_str());
    EXPECT_STREQ(Date(2024, 3, 15, 25, 0).timeText().c_str(), TheDictionary().text(251));

    String text("old");
    EXPECT_EQ(LocalDateText(text), 1);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(LocalTimeText(text), 1);
    EXPECT_FALSE(text.isEmpty());
}
