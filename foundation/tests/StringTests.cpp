#include "foundation/String.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Hooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Restores the locale characters a test changed.
struct LocaleGuard {
    LocaleChars saved = TheLocaleChars();
    ~LocaleGuard() { TheLocaleChars() = saved; }
};

TEST(String, CapacityGrowsInWholeStepsAndEmptyReleases)
{
    struct Case { int step; int reserve; int capacity; };
    const Case cases[] = {
        {32, 30, 32}, {32, 31, 64}, {32, 1, 32}, {32, 63, 96}, {0, 31, 64}, {-5, 30, 32}, {10, 9, 20}, {10, 8, 10},
    };
    for (const Case& c : cases) {
        String s(c.step);
        s.reserve(c.reserve);
        EXPECT_EQ(s.capacity(), c.capacity) << "step " << c.step << " reserve " << c.reserve;
        s.reserve(1);
        EXPECT_EQ(s.capacity(), c.capacity) << "capacity never shrinks";
    }

    String s("abc");
    s.reserve(100);
    EXPECT_STREQ(s.c_str(), "abc");
    s.assign("");
    EXPECT_EQ(s.capacity(), 0);
    EXPECT_EQ(s.buffer(), nullptr);
    ASSERT_NE(s.c_str(), nullptr);
    EXPECT_STREQ(s.c_str(), "");
    s.assign("x");
    s.reserve(0);
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(s.buffer(), nullptr);
}

TEST(String, PositionsAreOneBasedAndOutOfRangeGivesZeroByte)
{
    String s("abc1");
    EXPECT_EQ(*s.at(1), 'a');
    EXPECT_EQ(*s.at(4), '1');
    EXPECT_EQ(s.firstChar(), 'a');
    EXPECT_EQ(s.lastChar(), '1');
    EXPECT_TRUE(s.isDigitAt(4));
    EXPECT_FALSE(s.isDigitAt(3));
    EXPECT_FALSE(s.isDigitAt(5));
    for (int pos : {0, -1, 5, 1000}) {
        char* p = s.at(pos);
        EXPECT_EQ(*p, 0) << pos;
        *p = 'X'; // harmless: reset on the next out-of-range read
    }
    EXPECT_EQ(*s.at(9), 0);
    EXPECT_EQ(String().firstChar(), 0);
    EXPECT_EQ(String().lastChar(), 0);
}

TEST(String, CopiesKeepTheirOwnBuffersAndSteps)
{
    String a("hello", 8);
    String b(a, 16);
    EXPECT_TRUE(a.equals(b));
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_EQ(b.growthStep(), 16);
    b.appendChar('!');
    EXPECT_STREQ(a.c_str(), "hello");

    String c;
    c = a;
    EXPECT_STREQ(c.c_str(), "hello");
    c = c; // self-assignment keeps the text
    EXPECT_STREQ(c.c_str(), "hello");
    c.assign(c.c_str());
    EXPECT_STREQ(c.c_str(), "hello");
    c.assign(c.c_str() + 2);
    EXPECT_STREQ(c.c_str(), "llo");
    c.append(c.c_str());
    EXPECT_STREQ(c.c_str(), "llollo");
    c.insertAt(c.c_str(), 2);
    EXPECT_STREQ(c.c_str(), "lllollolollo");

    EXPECT_STREQ(a.plus(" world").c_str(), "hello world");
    EXPECT_STREQ(a.plusString(String("!")).c_str(), "hello!");
    EXPECT_STREQ(a.plusChar('?').c_str(), "hello?");
    EXPECT_STREQ(StringConcat("say ", a).c_str(), "say hello");
    EXPECT_STREQ(StringConcat(nullptr, a).c_str(), "hello");
}

TEST(String, EditingOperations)
{
    struct Case { const char* name; const char* start; void (*edit)(String&); const char* expected; };
    const Case cases[] = {
        {"append null", "ab", [](String& s) { s.append(nullptr); }, "ab"},
        {"append repeated", "ab", [](String& s) { s.appendRepeated('-', 3); }, "ab---"},
        {"append repeated none", "ab", [](String& s) { s.appendRepeated('-', -2); }, "ab"},
        {"drop right", "abcdef", [](String& s) { s.dropRight(2); }, "abcd"},
        {"drop right all", "abc", [](String& s) { s.dropRight(3); }, ""},
        {"drop right none", "abc", [](String& s) { s.dropRight(0); }, "abc"},
        {"insert repeated at 1", "abc", [](String& s) { s.insertRepeated('x', 1, 2); }, "xxabc"},
        {"insert repeated at end", "abc", [](String& s) { s.insertRepeated('x', 0, 1); }, "abcx"},
        {"insert repeated before last", "abc", [](String& s) { s.insertRepeated('x', -1, 1); }, "abxc"},
        {"insert repeated clamped", "abc", [](String& s) { s.insertRepeated('x', -9, 1); }, "xabc"},
        {"insert repeated past end", "abc", [](String& s) { s.insertRepeated('x', 9, 1); }, "abcx"},
        {"insert at 2", "abc", [](String& s) { s.insertAt("XY", 2); }, "aXYbc"},
        {"insert at 0 appends", "abc", [](String& s) { s.insertAt("XY", 0); }, "abcXY"},
        {"insert past end appends", "abc", [](String& s) { s.insertAt("XY", 4); }, "abcXY"},
        {"upper ASCII only", "aZ\xe9", [](String& s) { s.toUpper(); }, "AZ\xe9"},
        {"lower ASCII only", "aZ\xc9", [](String& s) { s.toLower(); }, "az\xc9"},
        {"trim both", " \ta b\t ", [](String& s) { s.trim(0); }, "a b"},
        {"trim right", " a ", [](String& s) { s.trim(1); }, " a"},
        {"trim left", " a ", [](String& s) { s.trim(-1); }, "a "},
        {"trim blanks only", " \t ", [](String& s) { s.trim(0); }, ""},
        {"keep range", "abcdef", [](String& s) { s.keepRange(2, 4); }, "bcd"},
        {"keep range swapped", "abcdef", [](String& s) { s.keepRange(4, 2); }, "bcd"},
        {"keep range to end", "abcdef", [](String& s) { s.keepRange(3, 0); }, "cdef"},
        {"keep range past end", "abcdef", [](String& s) { s.keepRange(5, 99); }, "ef"},
        {"keep range from end", "abcdef", [](String& s) { s.keepRange(-1, 0); }, "ef"},
        {"file chars", "a\"b'c*d,e/f:g;h<i=j>k?l\\m`n|o", [](String& s) { s.replaceFileChars(); },
         "a#b#c#d#e#f#g#h#i#j#k#l#m#n#o"},
        {"trim zeros keep point", "12.500", [](String& s) { s.trimZeros(false); }, "12.5"},
        {"trim zeros drop point", "12.500", [](String& s) { s.trimZeros(true); }, "12.5"},
        {"trim zeros whole", "12.000", [](String& s) { s.trimZeros(true); }, "12"},
        {"trim zeros lone zero", "0", [](String& s) { s.trimZeros(true); }, "0"},
        {"trim zeros zero point", "0.000", [](String& s) { s.trimZeros(true); }, "0"},
    };
    for (const Case& c : cases) {
        String s(c.start);
        c.edit(s);
        EXPECT_STREQ(s.c_str(), c.expected) << c.name;
        EXPECT_EQ(s.length(), static_cast<int>(std::string(c.expected).size())) << c.name;
    }
}

TEST(String, CutReturnsTheRangeAndClosesTheGap)
{
    struct Case { const char* start; int first, last; const char* cut; const char* rest; };
    const Case cases[] = {
        {"abcdef", 2, 3, "bc", "adef"},
        {"abcdef", 3, 2, "bc", "adef"},
        {"abcdef", 5, 99, "ef", "abcd"},
        {"abcdef", 1, 6, "abcdef", ""},
        {"abcdef", 7, 9, "", "abcdef"},
        {"abcdef", -1, 0, "ef", "abcd"},
        {"", 1, 2, "", ""},
    };
    for (const Case& c : cases) {
        String s(c.start);
        String part = s.cut(c.first, c.last);
        EXPECT_STREQ(part.c_str(), c.cut) << c.start << " " << c.first << ".." << c.last;
        EXPECT_STREQ(s.c_str(), c.rest) << c.start << " " << c.first << ".." << c.last;
    }
}

TEST(String, FormatKeepsLongTextWhole)
{
    String s("old");
    s.format("%d-%s", 42, "x");
    EXPECT_STREQ(s.c_str(), "42-x");
    s.appendFormat("/%.2f", 1.5);
    EXPECT_STREQ(s.c_str(), "42-x/1.50");
    s.format("%zu|%lld|%5.1f|%-3s|", sizeof(int), -5LL, 2.25, "a");
    EXPECT_STREQ(s.c_str(), "4|-5|  2.2|a  |");

    std::string longText(5000, 'q');
    s.format("<%s>", longText.c_str());
    EXPECT_EQ(s.length(), 5002);
    EXPECT_EQ(s.lastChar(), '>');
    s.appendFormat("%s", longText.c_str());
    EXPECT_EQ(s.length(), 10002);

    // Arguments that point into the string itself.
    String t("abc");
    t.format("%s%s", t.c_str(), t.c_str());
    EXPECT_STREQ(t.c_str(), "abcabc");
    t.appendFormat("%s", t.c_str());
    EXPECT_STREQ(t.c_str(), "abcabcabcabc");

    const char* none = nullptr;
    t.appendFormat(none);
    EXPECT_STREQ(t.c_str(), "abcabcabcabc");
    t.format(none);
    EXPECT_STREQ(t.c_str(), "");
}

TEST(String, Comparisons)
{
    EXPECT_TRUE(String().equals(String()));
    EXPECT_TRUE(String("abc").equals(String("abc")));
    EXPECT_FALSE(String("abc").equals(String("abd")));
    EXPECT_FALSE(String("abc").equals(String("ab")));

    EXPECT_TRUE(String().equalsNoCase(nullptr));
    EXPECT_TRUE(String().equalsNoCase(""));
    EXPECT_FALSE(String("A").equalsNoCase(nullptr));
    EXPECT_TRUE(String("Hello").equalsNoCase("hELLO"));
    EXPECT_FALSE(String("Hello").equalsNoCase("Hell"));

    struct Path { const char* a; const char* b; bool equal; };
    const Path paths[] = {
        {"C:\\Jobs\\A.job", "c:/jobs/a.JOB", true}, {"C:\\Jobs", "C:\\Jobs\\", false},
        {"", nullptr, true}, {"", "", true}, {"", "a", false}, {"a", nullptr, false}, {"ab", "a", false},
    };
    for (const Path& p : paths)
        EXPECT_EQ(String(p.a).comparePath(p.b) == 0, p.equal) << p.a << " vs " << (p.b ? p.b : "(null)");
    EXPECT_GT(String("ab").comparePath("a"), 0);
    EXPECT_LT(String("").comparePath("a"), 0);
}

TEST(String, FindAndFindChar)
{
    String s("abcb");
    struct Case { const char* text; int start; bool ignoreCase; int expected; };
    const Case cases[] = {
        {"b", 1, false, 2}, {"b", 3, false, 4}, {"b", -1, false, 4}, {"b", 0, false, 2}, {"b", -9, false, 2},
        {"B", 1, false, 0}, {"B", 1, true, 2}, {"cb", 1, false, 3}, {"bcbx", 1, false, 0}, {"", 1, false, 0},
        {nullptr, 1, false, 0}, {"b", 5, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.find(c.text, c.start, c.ignoreCase), c.expected) << (c.text ? c.text : "(null)") << " " << c.start;
    EXPECT_EQ(String().find("a"), 0);

    EXPECT_EQ(s.findChar('b'), 2);
    EXPECT_EQ(s.findChar('b', 3), 4);
    EXPECT_EQ(s.findChar('b', 4, -1), 4);
    EXPECT_EQ(s.findChar('b', 3, -1), 2);
    EXPECT_EQ(s.findChar('a', 4, -1), 1);
    EXPECT_EQ(s.findChar('z'), 0);
    EXPECT_EQ(s.findChar('a', 0), 0);
    EXPECT_EQ(s.findChar('a', 5, -1), 0);
}

TEST(String, CompareNatural)
{
    struct Case { const char* a; const char* b; bool ignoreCase; bool ignoreBlanks; int expected; };
    const Case cases[] = {
        {"a2", "a10", false, false, -1},
        {"a10", "a2", false, false, 1},
        {"a10", "a10", false, false, 0},
        {"", "a", false, false, 1},
        {"a", "", false, false, -1},
        {"", "", false, false, 0},
        {"ab", "abc", false, false, -1},
        {"abc", "ABC", false, false, 1},
        {"abc", "ABC", true, false, 0},
        {"-5", "3", false, false, -1},
        {"x-5", "x3", false, false, -1},
        {"9", "a", false, false, -1},
        {"a", "9", false, false, 1},
        {"a", "a9", false, false, -1},
        {"  a2 ", "a2", false, true, 0},
        {"a  b", "a b", false, true, 0},
        {"   ", "a", false, true, 1},
        {"Item 2", "Item 12", false, false, -1},
        {"007", "7", false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.a).compareNatural(c.b, c.ignoreCase, c.ignoreBlanks), c.expected)
            << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(String, MatchWildcard)
{
    struct Case { const char* text; const char* pattern; bool ignoreCase; bool expected; };
    const Case cases[] = {
        {"A.ITM", "*.ITM", false, true},
        {"A.B.ITM", "*.ITM", false, true},
        {"A.ITM.ITM", "*.ITM", false, true},
        {"A.ITM.TXT", "*.ITM", false, false},
        {"A.ITMX", "*.ITM", false, false},
        {"a.itm", "*.ITM", false, false},
        {"a.itm", "*.ITM", true, true},
        {"ABC", "A?C", false, true},
        {"AC", "A?C", false, false},
        {"ABC", "A*", false, true},
        {"ABC", "A**C", false, true},
        {"ABC", "*", false, true},
        {"ABC", "B*", false, false},
        {"mississippi", "*sip*", false, true},
        {"mississippi", "m*iss*ppi", false, true},
        {"mississippi", "m*iss*ppix", false, false},
        {"ABC", "", false, false},
        {"ABC", nullptr, false, false},
        {"", "", false, true},
        {"", nullptr, false, true},
        {"", "*", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(String(c.text).matchWildcard(c.pattern, c.ignoreCase), c.expected)
            << '"' << c.text << "\" vs \"" << (c.pattern ? c.pattern : "(null)") << '"';
}

TEST(String, TakeNumbers)
{
    struct IntCase { const char* text; int value; const char* rest; };
    const IntCase ints[] = {
        {"123", 123, ""}, {"-x", 0, "x"}, {"+7 a", 7, " a"}, {"-42,1", -42, ",1"}, {"x1", 0, "x1"},
        {"99999999999", 2147483647, ""}, {"-99999999999", -2147483647 - 1, ""},
    };
    for (const IntCase& c : ints) {
        String s(c.text);
        EXPECT_EQ(s.takeInt(), c.value) << c.text;
        EXPECT_STREQ(s.c_str(), c.rest) << c.text;
    }

    String u("-5");
    EXPECT_EQ(u.takeUnsigned(), 0u);
    EXPECT_STREQ(u.c_str(), "-5");
    u.assign("+4000000000z");
    EXPECT_EQ(u.takeUnsigned(), 4000000000u);
    EXPECT_STREQ(u.c_str(), "z");

    struct DecimalCase { const char* text; double value; const char* rest; };
    const DecimalCase decimals[] = {
        {"2.34", 2.34, ""}, {"-0.5mm", -0.5, "mm"}, {".25", 0.25, ""}, {"7", 7.0, ""}, {"1.2.3", 1.2, ".3"},
        {"+3.", 3.0, ""}, {"abc", 0.0, "abc"}, {"0.1", 0.1, ""},
    };
    for (const DecimalCase& c : decimals) {
        String s(c.text);
        EXPECT_EQ(s.takeDecimal(), c.value) << c.text;
        EXPECT_STREQ(s.c_str(), c.rest) << c.text;
    }

    LocaleGuard guard;
    TheLocaleChars().decimal = ',';
    String comma("3,75;");
    EXPECT_EQ(comma.takeDecimal(), 3.75);
    EXPECT_STREQ(comma.c_str(), ";");
}

TEST(String, TakeLengthFeetAndInches)
{
    struct Case { const char* text; bool imperial; double inches; const char* rest; };
    const Case cases[] = {
        {"2'-6\"", true, 30, ""},
        {"-2'-6\"", true, -30, ""},
        {"-0'-6\"", true, -6, ""},
        {"2' 6", true, 30, ""},
        {"2'6.5\" x", true, 30.5, " x"},
        {"2'", true, 24, ""},
        {"6\"", true, 6, ""},
        {"  7.25", true, 7.25, ""},
        {"12.5", false, 12.5, ""},
        {"2'-6\"", false, 2, "'-6\""},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_DOUBLE_EQ(s.takeLength(c.imperial), c.inches) << c.text;
        EXPECT_STREQ(s.c_str(), c.rest) << c.text;
    }
}

TEST(String, TakeTextPieces)
{
    String s("Bolt_2\\x \"a b\"c");
    EXPECT_STREQ(s.takeToken().c_str(), "Bolt_2\\x");
    EXPECT_STREQ(s.c_str(), " \"a b\"c");
    s.assign("\"a b\"c rest");
    EXPECT_STREQ(s.takeToken().c_str(), "a bc");
    EXPECT_STREQ(s.c_str(), " rest");

    String f(" one , two,,three ");
    EXPECT_STREQ(f.takeField(',').c_str(), "one");
    EXPECT_STREQ(f.takeField(',').c_str(), "two");
    EXPECT_STREQ(f.takeField(',').c_str(), "");
    EXPECT_STREQ(f.takeField(',').c_str(), "three");
    EXPECT_TRUE(f.isEmpty());

    struct Leading { const char* text; const char* stops; int mode; const char* run; const char* rest; };
    const Leading cases[] = {
        {"  +=abc", "", 0, "  +=", "abc"},
        {"--\"q\" x", "", 0, "--", "\"q\" x"},
        {"..;x", ";", 0, "..", ";x"},
        {"   abc", "", 1, "   ", "abc"},
        {"  x", " ", 1, "", "  x"},
        {"len \"3 ft\" = 12", "", 2, "len \"3 ft\" = ", "12"},
        {"abc-5", "", 2, "abc", "-5"},
        {"a\nb 5", "\n", 2, "a", "\nb 5"},
        {"no number", "", 2, "no number", ""},
    };
    for (const Leading& c : cases) {
        String t(c.text);
        EXPECT_STREQ(t.takeLeading(c.stops, c.mode).c_str(), c.run) << c.text << " mode " << c.mode;
        EXPECT_STREQ(t.c_str(), c.rest) << c.text << " mode " << c.mode;
    }

    String n("Width: 24.5 in");
    EXPECT_EQ(n.toDouble(), 24.5);
    EXPECT_STREQ(n.c_str(), " in");
    n.assign("Qty -3 pcs");
    EXPECT_EQ(n.toInt(), -3);
    n.assign("none");
    EXPECT_EQ(n.toInt(), 0);
    EXPECT_TRUE(n.isEmpty());
}

TEST(String, SetIntAndSetFixed)
{
    LocaleGuard guard;
    struct IntCase { int value; bool grouping; const char* text; };
    const IntCase ints[] = {
        {0, false, "0"}, {7, false, "7"}, {-15, false, "-15"}, {12345678, true, "12,345,678"},
        {12345678, false, "12345678"}, {999, true, "999"}, {1000, true, "1,000"},
        {-2147483647 - 1, true, "-2,147,483,648"}, {2147483647, false, "2147483647"},
    };
    for (const IntCase& c : ints)
        EXPECT_STREQ(String("old").setInt(c.value, c.grouping).c_str(), c.text) << c.value;

    struct FixedCase { double value; int minD, maxD; bool grouping; const char* text; };
    const FixedCase fixed[] = {
        {2.5, 0, 3, false, "2.5"},
        {2, 2, 3, false, "2.00"},
        {-0.25, 0, 2, false, "-0.25"},
        {2.125, 0, 2, false, "2.13"},
        {-2.126, 0, 2, false, "-2.13"},
        {2.999, 0, 2, false, "3"},
        {0.0001, 0, 2, false, "0"},
        {-0.0001, 0, 2, false, "0"},
        {1234567.891, 2, 2, true, "1,234,567.89"},
        {1.23456789, 0, 9, false, "1.234568"},
        {1.5, 4, 2, false, "1.50"},
        {1.5, 0, -1, false, "2"},
        {0.1, 0, 6, false, "0.1"},
        {5000000000.0, 0, 0, true, "5,000,000,000"},
    };
    for (const FixedCase& c : fixed)
        EXPECT_STREQ(String().setFixed(c.value, c.minD, c.maxD, c.grouping).c_str(), c.text) << c.value;

    TheLocaleChars().decimal = ',';
    TheLocaleChars().thousands = '.';
    EXPECT_STREQ(String().setFixed(1234.5, 2, 2, true).c_str(), "1.234,50");
    TheLocaleChars().thousands = 0;
    EXPECT_STREQ(String().setInt(1234567, true).c_str(), "1234567");
}

TEST(String, FormatNumberFeetAndInches)
{
    struct Case { double value; int minD, maxD; bool imperial; const char* text; };
    const Case cases[] = {
        {30, 0, 2, true, "2'-6\""},
        {24, 0, 2, true, "2'-"},
        {6, 0, 2, true, "6\""},
        {0, 0, 2, true, "0\""},
        {-30, 0, 2, true, "-2'-6\""},
        {30.25, 0, 2, true, "2'-6.25\""},
        {30.5, 2, 2, true, "2'-6.50\""},
        {35.999, 0, 2, true, "3'-"},
        {-0.001, 0, 2, true, "0\""},
        {30.5, 0, 2, false, "30.5"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(String().formatNumber(c.value, c.minD, c.maxD, false, c.imperial).c_str(), c.text) << c.value;

    // What formatNumber writes, takeLength reads back.
    for (double v : {30.0, -30.0, 6.5, 24.0, 145.25}) {
        String s;
        s.formatNumber(v, 0, 2, false, true);
        EXPECT_DOUBLE_EQ(s.takeLength(true), v) << s.c_str();
    }
}

TEST(String, AngleAndHoursMinutes)
{
    LocaleGuard guard;
    struct Case { double value; int parts; const char* text; };
    const Case cases[] = {
        {45.6, 0, "46"}, {45.5, 1, "45:30"}, {45.999, 1, "46:00"}, {2.25, 1, "2:15"},
        {45.5125, 2, "45:30:45"}, {10.99999, 2, "11:00:00"}, {-1.5, 1, "-1:30"}, {0.0, 2, "0:00:00"},
    };
    for (const Case& c : cases) {
        String s("old");
        FormatAngle(s, c.value, c.parts);
        EXPECT_STREQ(s.c_str(), c.text) << c.value << " parts " << c.parts;
    }
    String h;
    FormatHoursMinutes(h, 7.75, 1);
    EXPECT_STREQ(h.c_str(), "7:45");
    FormatHoursMinutes(h, 7.75, 0);
    EXPECT_STREQ(h.c_str(), "8");
    TheLocaleChars().time = '.';
    FormatHoursMinutes(h, 7.75, 1);
    EXPECT_STREQ(h.c_str(), "7.45");
}

TEST(String, AddCountedKeepsRepeatCounts)
{
    struct Case { const char* start; const char* add; const char* expected; };
    const Case cases[] = {
        {"", "A", "A"},
        {"A", "A", "A(2)"},
        {"A(2)", "A", "A(3)"},
        {"Bolt(2),Nut", "Bolt", "Bolt(3),Nut"},
        {"Bolt,Nut", "Nut", "Bolt,Nut(2)"},
        {"Bolt,Nut", "Bolt", "Bolt(2),Nut"},
        {"Bolt,Nut", "Washer", "Bolt,Nut,Washer"},
        {"WingNut", "Nut", "WingNut,Nut"},
        {"Nuts,Nut(9)", "Nut", "Nuts,Nut(10)"},
        {"Nut(x)", "Nut", "Nut(x),Nut"},
    };
    for (const Case& c : cases) {
        String s(c.start);
        s.addCounted(c.add, ',');
        EXPECT_STREQ(s.c_str(), c.expected) << c.start << " + " << c.add;
    }
    String s;
    for (int i = 0; i < 3; ++i)
        s.addCounted("A", ',');
    EXPECT_STREQ(s.c_str(), "A(3)");
}

TEST(String, IsIdentifier)
{
    struct Case { const char* text; bool fix; bool identifier; const char* after; };
    const Case cases[] = {
        {"ab_c^d e", true, false, "AB-C~D-E"},
        {"ab_c^d e", false, false, "ab_c^d e"},
        {"Ab-1|~^_", false, true, "Ab-1|~^_"},
        {"ok_1", true, true, "OK-1"},
        {"", true, true, ""},
        {"a.b", true, false, "A-B"},
    };
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.isIdentifier(c.fix), c.identifier) << c.text;
        EXPECT_STREQ(s.c_str(), c.after) << c.text;
    }
}

TEST(String, SyncLengthAfterOutsideWrites)
{
    String s;
    s.reserve(40);
    std::snprintf(s.buffer(), static_cast<size_t>(s.capacity()), "%s", "written outside");
    EXPECT_TRUE(s.syncLength());
    EXPECT_EQ(s.length(), 15);
    s.buffer()[0] = 0;
    EXPECT_FALSE(s.syncLength());
    EXPECT_EQ(s.buffer(), nullptr);
    EXPECT_FALSE(String().syncLength());
}

TEST(String, SplitQuotedNames)
{
    const char* probe = "split_probe.itm";
    std::FILE* f = std::fopen(probe, "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    String names("\"split_probe.itm\" \" no such file.itm \"  \"\"");
    DynPtrArray<String> array;
    EXPECT_EQ(names.splitQuotedNames(array, "./"), 2);
    ASSERT_EQ(array.count(), 2);
    EXPECT_STREQ(array.at(0)->c_str(), "./split_probe.itm");
    EXPECT_STREQ(array.at(1)->c_str(), "no such file.itm");
    EXPECT_STREQ(names.c_str(), "\"split_probe.itm\" \" no such file.itm \"  \"\"") << "the string itself is kept";
    array.deleteAllObjects();

    String plain("a\"b");
    EXPECT_EQ(plain.splitQuotedNames(array, nullptr), 2);
    EXPECT_STREQ(array.at(1)->c_str(), "b");
    array.deleteAllObjects();
    std::remove(probe);
}

TEST(CharBuffer, GrowsInSixteensAndInsertsByPosition)
{
    CharBuffer b("abc");
    EXPECT_STREQ(b.c_str(), "abc");
    EXPECT_EQ(b.capacity(), 16);
    b.appendChar('d');
    b.insertChar('0', 1);
    b.insertChar('Z', 0);
    b.insertChar('y', -1);
    b.insertChar('!', 99);
    EXPECT_STREQ(b.c_str(), "0abcdyZ!");
    EXPECT_EQ(*b.at(2), 'a');
    EXPECT_EQ(*b.at(9), 0);
    EXPECT_EQ(*b.at(0), 0);
    b.assign("0123456789abcdef");
    EXPECT_EQ(b.capacity(), 32);
    EXPECT_STREQ(b.toString().c_str(), "0123456789abcdef");
    CharBuffer copy(b);
    b.clear();
    EXPECT_STREQ(b.c_str(), "");
    EXPECT_EQ(b.capacity(), 0);
    EXPECT_STREQ(copy.c_str(), "0123456789abcdef");
    CharBuffer none(nullptr);
    EXPECT_EQ(none.length(), 0);
    EXPECT_STREQ(none.c_str(), "");
}

TEST(WideString, ConvertsFromTheAnsiCodePage)
{
    WideString w("Duct 90");
    EXPECT_EQ(w.count(), 8);
    EXPECT_EQ(std::wstring(w.c_str()), L"Duct 90");
    w.assign(nullptr);
    EXPECT_EQ(w.count(), 0);
    EXPECT_EQ(std::wstring(w.c_str()), L"");
    w.assign("\xe9");
    EXPECT_EQ(w.count(), 2);
}

} // namespace
