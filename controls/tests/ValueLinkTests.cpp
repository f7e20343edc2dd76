// The value link's conversions between program variables and control values, its range tests and the
// number-text check, all without windows.

#include "controls/Control.h"
#include "controls/ControlHooks.h"
#include "foundation/Hooks.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Link : ValueLink {
    // Tests fill intValue, doubleValue or textValue by hand, standing in for a control, so no
    // window is needed.
    explicit Link(int kind) : ValueLink(kind) {}
};

// Puts the hooks back after a test that installs them.
struct HookGuard {
    // The copy is taken when the guard is constructed, so the guard has to be declared before a
    // test changes a hook. The destructor also runs when the test returns early.
    ControlHooks saved = TheControlHooks();
    ~HookGuard() { TheControlHooks() = saved; }
};

TEST(ValueLink, LoadShowsEachVariableKindInEachControlKind)
{
    // A row fills in the expected value for its own control kind; the remaining columns are zero
    // or null and go uncompared.
    struct Case {
        const char* name;
        int controlKind;
        void (*setUp)(Link&);
        int intValue;
        unsigned unsignedValue;
        double doubleValue;
        const char* text;
    };
    // Static because setUp is a plain function pointer: a lambda converts to one only without
    // captures, and it can still name statics. A binding also refers to the variable itself, which
    // must therefore outlive the link.
    static int i42 = 42, iNeg = -7;
    static unsigned u3g = 3000000000u;
    static double d = -2.75;
    static String s;
    // Integer conversions between signed and unsigned keep the 32 bits: -7 becomes 4294967296 - 7
    // = 4294967289. In the number format, the first figure is the fewest decimals shown and the
    // second the most, so -2.75 reads "-2.75" under (1, 3) and "-2.750" under (3, 3).
    const Case cases[] = {
        {"int to text", ValueText, [](Link& l) { l.bindInt(&i42); }, 0, 0, 0, "42"},
        {"int to text, own format", ValueText, [](Link& l) { l.bindInt(&i42); l.setIntFormat("%05i"); }, 0, 0, 0, "00042"},
        {"int to double", ValueDouble, [](Link& l) { l.bindInt(&iNeg); }, 0, 0, -7.0, nullptr},
        {"int to unsigned copies the bits", ValueUnsigned, [](Link& l) { l.bindInt(&iNeg); }, 0, 4294967289u, 0, nullptr},
        {"unsigned to double", ValueDouble, [](Link& l) { l.bindUnsigned(&u3g); }, 0, 0, 3000000000.0, nullptr},
        {"unsigned to text", ValueText, [](Link& l) { l.bindUnsigned(&u3g); }, 0, 0, 0, "3000000000"},
        {"unsigned to int copies the bits", ValueInt, [](Link& l) { l.bindUnsigned(&u3g); }, int(3000000000u), 0, 0, nullptr},
        {"double to int truncates towards zero", ValueInt, [](Link& l) { l.bindDouble(&d); }, -2, 0, 0, nullptr},
        {"double to text, width and decimals", ValueText, [](Link& l) { l.bindDouble(&d); l.setNumberFormat(1, 3); }, 0, 0, 0, "-2.75"},
        {"double to text, fixed decimals", ValueText, [](Link& l) { l.bindDouble(&d); l.setNumberFormat(3, 3); }, 0, 0, 0, "-2.750"},
        {"text to text", ValueText, [](Link& l) { s = "abc"; l.bindString(&s); }, 0, 0, 0, "abc"},
    };
    for (const Case& c : cases) {
        Link link(c.controlKind);
        c.setUp(link);
        EXPECT_EQ(link.load(), 1) << c.name;
        // The switch picks the member that load filled. For text rows c.text is set; for the
        // others it is null and must not reach the string comparison.
        switch (c.controlKind) {
        case ValueInt: EXPECT_EQ(link.intValue, c.intValue) << c.name; break;
        case ValueUnsigned: EXPECT_EQ(link.unsignedValue, c.unsignedValue) << c.name; break;
        case ValueDouble: EXPECT_DOUBLE_EQ(link.doubleValue, c.doubleValue) << c.name; break;
        case ValueText: EXPECT_STREQ(link.textValue.c_str(), c.text) << c.name; break;
        }
    }
}

TEST(ValueLink, SaveParsesTextsIntoEachVariableKind)
{
    struct Case {
        const char* text;
        int expectedInt;
        unsigned expectedUnsigned;
        double expectedDouble;
    };
    // The parser skips leading text up to the number and ignores what follows, so "  abc 17xyz"
    // gives 17. "-12.5" is cut towards zero to -12 for an int. 4000000000 still fits an unsigned,
    // whose maximum is 4294967295. Empty text stores zero and still counts as a success.
    const Case cases[] = {
        {"17", 17, 17, 17.0},
        {"  abc 17xyz", 17, 17, 17.0},
        {"-12.5", -12, 0, -12.5}, // a negative number has no unsigned value
        {"4000000000", INT_MAX, 4000000000u, 4000000000.0},
        {"", 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        // Starting from 99 proves that save really wrote: the zero expected for empty text could
        // otherwise be the initial value.
        int i = 99;
        unsigned u = 99;
        double d = 99;
        // A link holds one bound variable at a time, so the same text needs three links to reach
        // three variable kinds.
        Link a(ValueText), b(ValueText), e(ValueText);
        a.bindInt(&i);
        b.bindUnsigned(&u);
        e.bindDouble(&d);
        a.textValue = b.textValue = e.textValue = c.text;
        EXPECT_EQ(a.save(), 1);
        EXPECT_EQ(b.save(), 1);
        EXPECT_EQ(e.save(), 1);
        // INT_MAX in the table is a marker meaning "do not compare the int", not an expected
        // result.
        if (c.expectedInt != INT_MAX) { // beyond int's range: whatever the string parser makes of it
            EXPECT_EQ(i, c.expectedInt) << c.text;
        }
        EXPECT_EQ(u, c.expectedUnsigned) << c.text;
        EXPECT_DOUBLE_EQ(d, c.expectedDouble) << c.text;
    }
}

TEST(ValueLink, NothingBoundOrNoControlSideChangesNothing)
{
    // With nothing bound, save and validate answer 1 but load answers 0, as there is no value to
    // show. Callers can't treat the three results alike.
    Link link(ValueText);
    link.textValue = "5";
    EXPECT_EQ(link.save(), 1) << "saving with nothing bound counts as success";
    EXPECT_EQ(link.load(), 0);
    EXPECT_EQ(link.validate(), 1);

    int v = 3;
    // Here the variable exists but the control side has no kind, so both directions answer 0 and
    // the variable keeps its 3.
    Link none(ValueNone);
    none.bindInt(&v);
    EXPECT_EQ(none.save(), 0);
    EXPECT_EQ(none.load(), 0);
    EXPECT_EQ(v, 3);

    // Binding answers the previous variable; null unbinds.
    EXPECT_EQ(link.bindInt(&v), nullptr);
    EXPECT_EQ(link.variableKind(), ValueInt);
    // Unbinding hands back the variable bound until now and resets the kind to ValueNone.
    EXPECT_EQ(link.bindInt(nullptr), &v);
    EXPECT_EQ(link.variableKind(), ValueNone);
}

TEST(ValueLink, DoublesOutsideTheTargetRangeAreHeldAtItsEnds)
{
    // 1e12 is beyond both integer types. Converting such a double directly is undefined in C++, so
    // the link has to limit the value before the cast.
    double d = 1e12;
    Link toInt(ValueInt), toUnsigned(ValueUnsigned);
    toInt.bindDouble(&d);
    toUnsigned.bindDouble(&d);
    toInt.load();
    toUnsigned.load();
    EXPECT_EQ(toInt.intValue, INT_MAX);
    EXPECT_EQ(toUnsigned.unsignedValue, UINT_MAX);
    // -5.9 is cut towards zero to -5 for the int. The unsigned target gets 0, unlike a negative
    // int, whose bits are copied.
    d = -5.9;
    toInt.load();
    toUnsigned.load();
    EXPECT_EQ(toInt.intValue, -5);
    EXPECT_EQ(toUnsigned.unsignedValue, 0u) << "a negative double has no unsigned truncation";
}

TEST(ValueLink, KeepExactLeavesAnUntouchedFieldAtFullPrecision)
{
    double value = 1.23456789;
    Link link(ValueText);
    link.bindDouble(&value);
    link.setNumberFormat(1, 3);
    // With keep exact on, save compares the text with what load showed. While it still reads
    // "1.235", the variable keeps 1.23456789 instead of taking the rounded figure.
    link.setKeepExact(true);
    ASSERT_EQ(link.load(), 1);
    EXPECT_STREQ(link.textValue.c_str(), "1.235");
    EXPECT_EQ(link.save(), 1);
    EXPECT_DOUBLE_EQ(value, 1.23456789);

    // Changed text is parsed and stored even with keep exact on.
    link.textValue = "1.5";
    EXPECT_EQ(link.save(), 1);
    EXPECT_DOUBLE_EQ(value, 1.5);

    // Without keep exact the shown rounding is what gets stored.
    value = 1.23456789;
    // The value is loaded again after the switch so the text is once more "1.235"; this time save
    // parses it and the digits beyond the third decimal are lost.
    link.setKeepExact(false);
    link.load();
    link.save();
    EXPECT_DOUBLE_EQ(value, 1.235);
}

TEST(ValueLink, RangeTestsByTheVariableKind)
{
    double d = 0;
    Link link(ValueDouble);
    link.bindDouble(&d);
    // The upper limit itself belongs to the range: 10 passes and 10.0001 fails. The test reads the
    // control's value, not the variable, which stays 0 throughout.
    link.setRange(0, 10);
    link.doubleValue = 10;
    EXPECT_EQ(link.validate(), 1);
    link.doubleValue = 10.0001;
    EXPECT_EQ(link.validate(), 0);
    link.doubleValue = -0.0001;
    EXPECT_EQ(link.validate(), 0);
    EXPECT_DOUBLE_EQ(d, 0.0) << "validate never stores";
    // doubleValue is still -0.0001 here, which a range of 0 to 0 would refuse. So the zeros
    // reported afterwards mean "no range", not a range holding just zero.
    link.clearRange();
    EXPECT_EQ(link.validate(), 1);
    EXPECT_EQ(link.rangeMinimum(), 0.0);
    EXPECT_EQ(link.rangeMaximum(), 0.0);

    // Text into an int variable is truncated before the test.
    int i = 0;
    Link text(ValueText);
    text.bindInt(&i);
    text.setRange(0, 10);
    // "10.9" becomes 10, which is within 0 to 10, whereas "11" stays 11 and fails.
    text.textValue = "10.9";
    EXPECT_EQ(text.validate(), 1);
    text.textValue = "11";
    EXPECT_EQ(text.validate(), 0);

    // Unsigned values compare by their unsigned value.
    unsigned u = 0;
    Link big(ValueUnsigned);
    big.bindUnsigned(&u);
    // The limit lies above INT_MAX on purpose. Read as a signed int, 3000000000 would be
    // -1294967296 and fall below the minimum of 0.
    big.setRange(0, 3500000000.0);
    big.unsignedValue = 3000000000u;
    EXPECT_EQ(big.validate(), 1);
    big.unsignedValue = 4000000000u;
    EXPECT_EQ(big.validate(), 0);

    // A text variable is never out of range.
    String s;
    Link strings(ValueText);
    strings.bindString(&s);
    // "500" would fail 0 to 1 as a number, but the bound variable is a String, so the range does
    // not apply.
    strings.setRange(0, 1);
    strings.textValue = "500";
    EXPECT_EQ(strings.validate(), 1);
}

TEST(ValueLink, FeetAndInchesLengths)
{
    struct Case {
        double inches;
        const char* text;
    };
    // A foot is 12 inches, so 30 splits into 2 feet and 6 inches. Whole feet keep the dash without
    // an inch figure, lengths under a foot drop the feet part, and one leading minus covers both
    // parts: -18 is -(12 + 6).
    const Case cases[] = {
        {30.0, "2'-6\""},
        {24.0, "2'-"},
        {6.5, "6.5\""},
        {-18.0, "-1'-6\""},
        {0.0, "0\""},
    };
    for (const Case& c : cases) {
        double value = c.inches;
        Link link(ValueText);
        link.bindDouble(&value);
        link.setNumberMode(NumberFeetInches);
        // With no decimals required, whole inches show as 6 and not 6.0, while 6.5 keeps its half.
        link.setNumberFormat(0, 3);
        ASSERT_EQ(link.load(), 1);
        EXPECT_STREQ(link.textValue.c_str(), c.text) << c.inches;
        // Overwriting the variable makes sure the value compared below comes from parsing the
        // text, including the open-ended "2'-".
        value = 1e9;
        ASSERT_EQ(link.save(), 1);
        EXPECT_DOUBLE_EQ(value, c.inches) << c.text;
    }
    // Typed forms the parser takes.
    const Case typed[] = {{30.0, "2' 6"}, {30.0, "2'6\""}, {30.5, "2'-6.5"}, {36.0, "3'"}, {7.0, "7"}};
    // A blank, a dash or nothing may separate feet from inches, and the closing inch mark is
    // optional. A bare number counts as inches, so "7" is 7 and "3'" is 36.
    for (const Case& c : typed) {
        double value = 0;
        Link link(ValueText);
        link.bindDouble(&value);
        link.setNumberMode(NumberFeetInches);
        link.textValue = c.text;
        link.save();
        EXPECT_DOUBLE_EQ(value, c.inches) << c.text;
    }
}

TEST(ValueLink, UserLengthsFollowTheDatabaseUnits)
{
    HookGuard guard;
    // Static so that the capture-free hook lambdas can read it, and so a later change is seen by
    // hooks already installed.
    static bool imperial = false;
    TheControlHooks().lengthsImperial = [] { return imperial; };
    TheControlHooks().lengthDecimals = [](int* shown, int* precision) {
        *shown = imperial ? 1 : 2;
        *precision = imperial ? 5 : 3;
    };
    double value = 30.0;
    Link link(ValueText);
    link.bindDouble(&value);
    // The hook's decimal counts are fetched at this call: metric gives 2 shown and 3 at most.
    link.setUserLengthFormat();
    EXPECT_EQ(link.numberWidth(), 2);
    EXPECT_EQ(link.numberDecimals(), 3);
    link.load();
    EXPECT_STREQ(link.textValue.c_str(), "30.00");

    imperial = true;
    // The units switch to feet and inches, but the decimals stay as fetched: the inches show two,
    // not the one that the hook would now report for imperial. Calling setUserLengthFormat again
    // would be needed to pick up new counts.
    link.load();
    EXPECT_STREQ(link.textValue.c_str(), "2'-6.00\"") << "units are read at each conversion";
    link.textValue = "1'-1";
    link.save();
    EXPECT_DOUBLE_EQ(value, 13.0);
    imperial = false;

    // Without a database: metric, 1 and 3 decimals.
    TheControlHooks() = ControlHooks();
    // With default hooks in place the format has to work without any database.
    Link plain(ValueText);
    plain.setUserLengthFormat();
    EXPECT_FALSE(plain.feetAndInches());
    EXPECT_EQ(plain.numberWidth(), 1);
    EXPECT_EQ(plain.numberDecimals(), 3);
}

TEST(ValueLink, FormatsThatWouldReadMissingArgumentsFallBackToTheDefault)
{
    int v = 5;
    Link link(ValueText);
    link.bindInt(&v);
    // "%s" would take the int for a pointer, "%i%i" would read a second argument that isn't
    // passed, and "%n" would write through one. A lone "%" and text without a conversion are
    // refused too, so the value still shows as "5".
    for (const char* bad : {"%s", "%i%i", "no conversion", "%", "%n"}) {
        link.setIntFormat(bad);
        link.load();
        EXPECT_STREQ(link.textValue.c_str(), "5") << bad;
    }
    // One integer conversion may carry flags and a width, with literal text around it; "%%" counts
    // as text. "%+3d" pads +5 to three characters.
    link.setIntFormat("[%+3d%%]");
    link.load();
    EXPECT_STREQ(link.textValue.c_str(), "[ +5%]");
}

TEST(ValueLink, NumberTextCheck)
{
    struct Case {
        int mode;
        const char* text;
        bool accepted;
    };
    // The empty text and a lone sign are accepted, so text that is merely the start of a number
    // passes. Feet and inches mode takes marks in feet-then-inches order, with at most one blank
    // or dash after the apostrophe and one decimal separator in the whole text.
    const Case cases[] = {
        {NumberPlain, "", true},
        {NumberPlain, "-", true},
        {NumberPlain, "+", true},
        {NumberPlain, "12.5", true},
        {NumberPlain, "-.5", true},
        {NumberPlain, "1.2.3", false},
        {NumberPlain, "1e5", false},
        {NumberPlain, "2'", false},
        {NumberPlain, "1 2", false},
        {NumberPlain, "--1", false},
        {NumberFeetInches, "2'-6\"", true},
        {NumberFeetInches, "2' 6\"", true},
        {NumberFeetInches, "2'6.5\"", true},
        {NumberFeetInches, "6\"", true},
        {NumberFeetInches, "-2'-6", true},
        {NumberFeetInches, "6\"2'", false},     // inches before feet
        {NumberFeetInches, "2 '6", false},      // blank before the apostrophe
        {NumberFeetInches, "2'  6", false},     // two blanks
        {NumberFeetInches, "2'--6", false},     // two dashes
        {NumberFeetInches, "2''", false},
        {NumberFeetInches, "6\"\"", false},
        {NumberFeetInches, "1.5'.5", false},    // two decimal separators
        {NumberFeetInches, "2'x", false},
    };
    for (const Case& c : cases) {
        Link link(ValueText);
        link.setNumberMode(c.mode);
        EXPECT_EQ(link.isNumberText(c.text), c.accepted) << c.mode << " " << c.text;
    }
    // The separator is the user's.
    const char saved = TheLocaleChars().decimal;
    // With a comma as separator the point is no longer part of a number, so the two are not
    // interchangeable.
    TheLocaleChars().decimal = ',';
    Link link(ValueText);
    EXPECT_TRUE(link.isNumberText("12,5"));
    EXPECT_FALSE(link.isNumberText("12.5"));
    // The locale characters are shared by the whole process, so leaving the comma would change
    // later tests. The EXPECT checks above carry on after a failure, so this line is still
    // reached.
    TheLocaleChars().decimal = saved;
}

} // namespace
