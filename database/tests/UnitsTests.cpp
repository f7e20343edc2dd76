#include "DatabaseTestKit.h"

#include "database/Setup.h"
#include "database/UnitComboBox.h"
#include "database/Units.h"

using namespace dbtest;

namespace {

// A database of its own, current, in the unit system a test chooses.
class UnitsTest : public ::testing::Test {
protected:
    Database db;
    void SetUp() override
    {
        Prepare();
        SetCurrentDatabase(&db);
    }
    void TearDown() override { SetCurrentDatabase(nullptr); }
    ::Setup& setup() { return db.setup(); }
    Units units() { return db.setup().units(); }
    void imperial() { setup().unitSystem = 1; }
};

constexpr uint32_t Mm = 0x20000000, Metre = 0x20000100, Inch = 0x40000000, Foot = 0x40000100;
constexpr uint32_t Gram = 0x20010000, Kilogram = 0x20010100, Ounce = 0x40010000, Pound = 0x40010100;
constexpr uint32_t Second = 0x20000, Minute = 0x20100, Hour = 0x20200;
constexpr uint32_t Squared = 1, Cubed = 2;

}  // namespace

TEST_F(UnitsTest, ConvertFollowsFactorsStepsAndPowers)
{
    struct Case {
        double value;
        uint32_t from, to;
        double expected;
    };
    const Case cases[] = {
        {2.0, Foot, Mm, 609.6},
        {609.6, Mm, Foot, 2.0},
        {1.0, Metre, Mm, 1000.0},
        {7200.0, Second, Hour, 2.0},
        {90.0, Minute, Hour, 1.5},
        {1.0, Foot | Squared, Inch | Squared, 144.0},
        {1.0, Foot | Cubed, Inch | Cubed, 1728.0},
        {1.0, Metre | Squared, Mm | Squared, 1e6},
        {1.0, Inch | Squared, Mm | Squared, 645.16},
        {1.0, Ounce, Gram, 28.3495},
        {2.0, Pound, Kilogram, 2.0 * 16 * 28.3495 / 1000},
        {5.0, Kilogram, Gram, 5000.0},
        {3.0, UnitCodeUnset, Mm, 3.0},                // unset: unchanged
        {3.0, UnitCodeUnset, UnitCodeUnset, 3.0},
        {3.0, Mm, Gram, 3.0},                         // another dimension
        {3.0, Mm, Mm | Squared, 3.0},                 // another power
        {3.0, Mm | 0x200, Mm, 3.0},                   // a length step beyond the family
        {3.0, 0x0, Mm, 3.0},                          // no system bits: the installation's (metric)
        {3.0, 0x100, Mm, 3000.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(units().convert(c.value, c.from, c.to), c.expected, 1e-9 * (1 + c.expected))
            << std::hex << c.from << " -> " << c.to;

    imperial();
    EXPECT_DOUBLE_EQ(units().convert(3.0, 0x0, Inch), 3.0) << "system 0 is the imperial installation's";
    EXPECT_DOUBLE_EQ(units().convert(1.0, 0x100, Mm), 304.8);
}

TEST_F(UnitsTest, UnitNamesByDimensionSystemStepAndPower)
{
    struct Case {
        uint32_t code;
        int message;
    };
    const Case cases[] = {
        {Mm, 1419}, {Inch, 1420}, {Metre, 1421}, {Foot, 1422}, {Mm | Squared, 2186}, {Metre | Squared, 1912},
        {Mm | Cubed, 2187}, {Metre | Cubed, 2188}, {Inch | Squared, 2189}, {0x40000101, 1436},
        {Inch | Cubed, 2190}, {Foot | Cubed, 2191}, {Gram, 2192}, {Kilogram, 1734}, {Ounce, 2193},
        {Pound, 1435}, {Gram | Squared, -1}, {Second, 617}, {Minute, 2194}, {Hour, 2602}, {Hour | Squared, -1},
        {0x30000, 2195}, {0x30100, -1}, {0x40000, 2196}, {0x50000, 1237}, {0x50100, 3075}, {UnitCodeUnset, -1},
        {0x0, 1419}, {Mm | 0x200, -1}, {0x10000000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(units().unitNameMessage(c.code), c.message) << std::hex << c.code;
    imperial();
    EXPECT_EQ(units().unitNameMessage(0x0), 1420);
    EXPECT_EQ(UnitCode(0x101).nameMessage(), 1436);
}

TEST_F(UnitsTest, LengthsAreasAndWeightsFormatInEitherSystem)
{
    struct Case {
        int system;
        int decimals;
        double value;
        uint32_t code;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, 1250.5, 0x0, "1250.50 mm"},
        {0, 0, 2.26, Metre | Squared, "2.3 m\xB2"},
        {0, 2, 12.5, Kilogram, "12.500 kg"},
        {1, 1, 30.0, 0x0, "30.00 in"},
        {1, 1, 4.5, Foot | Squared, "4.50 ft\xB2"},
        {1, 0, 7.0, Pound, "7.0 lb"},
        {1, 2, 1.5, Hour, "1.500 hr"},
    };
    for (const Case& c : cases) {
        setup().unitSystem = c.system;
        setup().displayDecimals = c.decimals;
        String format;
        units().numberFormat(&format, 0);
        String text;
        text.format(format.c_str(), c.value);
        units().unitLabel(&text, c.code);
        EXPECT_STREQ(text.c_str(), c.expected);
    }
}

TEST_F(UnitsTest, RangesNumberFormatsAndPrecision)
{
    String out;
    EXPECT_STREQ(units().formatRange(&out, Kilogram, Metre)->c_str(), "kg/m");
    EXPECT_STREQ(units().formatRange(&out, Mm, UnitCodeUnset)->c_str(), "mm");
    EXPECT_STREQ(units().formatRange(&out, 0x30100, Metre)->c_str(), "per m");
    EXPECT_STREQ(units().formatRange(&out, UnitCodeUnset, UnitCodeUnset)->c_str(), "");
    EXPECT_STREQ(UnitCode(Foot).format(&out, Minute)->c_str(), "ft/min");

    setup().displayDecimals = 2;
    EXPECT_STREQ(units().numberFormat(&out, 0)->c_str(), "%1.3f");
    EXPECT_STREQ(units().numberFormat(&out, 5)->c_str(), "%1.0f");
    int shown = 0, precision = 0;
    EXPECT_EQ(units().decimals(&shown, &precision), 3);
    EXPECT_EQ(shown, 3);
    int low = -1, high = -1;
    setup().secondaryDecimals = 1;
    units().secondaryDecimals(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);

    EXPECT_DOUBLE_EQ(units().tolerance(), 0.001);
    setup().geometryTolerance = 0.002;
    EXPECT_DOUBLE_EQ(units().geometryTolerance(), 0.01);
    setup().geometryTolerance = 0.05;
    EXPECT_DOUBLE_EQ(units().geometryTolerance(), 0.05);
    imperial();
    EXPECT_DOUBLE_EQ(units().tolerance(), 0.00005);
    EXPECT_EQ(units().decimals(nullptr, nullptr), 5);
    EXPECT_EQ(units().systemBits(), uint32_t(UnitImperialBits));
}

TEST_F(UnitsTest, CodeEqualityAndBits)
{
    struct Case {
        uint32_t a, b;
        bool equal;
    };
    const Case cases[] = {
        {0x0, Mm, true},             // a length without system takes the installation's
        {0x0, Inch, false},
        {Gram, Gram, true},
        {0x10000, Gram, false},      // weights compare their own bits
        {Second, 0x20020000, true},  // time has no system
        {Mm, Metre, false},
        {Mm, Mm | Squared, false},
        {UnitCode::currency(3).value(), 0x30040000, true},
        {UnitCode::currency(3).value(), 0x40000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitCode(c.a).equals(c.b), c.equal) << std::hex << c.a << " " << c.b;

    EXPECT_EQ(UnitCode::currency(0).value(), 0x40000u);
    EXPECT_EQ(UnitCode::currency(16).value(), 0x40000u);
    UnitCode code(0xF00);
    code.nextStep();
    EXPECT_EQ(code.value(), 0x1000u) << "step 15 carries into bit 12";
    UnitCode length(0x100);
    length.applyCurrentSystem();
    EXPECT_EQ(length.value(), Metre);
    UnitCode time(Minute);
    time.applyCurrentSystem();
    EXPECT_EQ(time.value(), Minute);
    EXPECT_TRUE(UnitCode(0x0).isCurrentSystemLength());
    EXPECT_FALSE(UnitCode(Inch).isCurrentSystemLength());
    UnitCode cleared(Mm);
    cleared.clear();
    EXPECT_FALSE(cleared.isSet());
    UnitCode combined;
    EXPECT_EQ(UnitCode(0x100).combine(&combined, Squared)->value(), 0x101u);
}

TEST_F(UnitsTest, CurrenciesConvertByRateAndDecorate)
{
    EXPECT_DOUBLE_EQ(units().currencyRecord(0).rate, 1.0) << "an empty list answers the blank currency";
    EXPECT_EQ(setup().ensureCurrencies(), 0);
    ASSERT_EQ(setup().currencies.count(), 16);
    Currency& base = *setup().currencies.at(0);
    EXPECT_STREQ(base.code.c_str(), "GBP");
    EXPECT_STREQ(base.prefix.c_str(), "\xA3");
    Currency& euro = *setup().currencies.at(2);
    euro.code.assign("EUR");
    euro.suffix.assign("EUR");
    euro.rate = 1.25;

    EXPECT_DOUBLE_EQ(units().convert(100.0, UnitCode::currency(0), UnitCode::currency(2)), 125.0);
    EXPECT_DOUBLE_EQ(units().convert(125.0, UnitCode::currency(2), UnitCode::currency(0)), 100.0);
    String text("12.50");
    units().unitLabel(&text, UnitCode::currency(0));
    EXPECT_STREQ(text.c_str(), "\xA3" "12.50");
    text.assign("10.00");
    units().unitLabel(&text, UnitCode::currency(2));
    EXPECT_STREQ(text.c_str(), "10.00 EUR");
    EXPECT_EQ(&units().currencyRecord(40), &base) << "out of range: the default currency";
    for (int index : {-1, 16}) {
        setup().defaultCurrency = index;
        EXPECT_EQ(setup().ensureCurrencies(), 0) << index;
    }
    setup().defaultCurrency = 15;
    EXPECT_EQ(setup().ensureCurrencies(), 15);
    EXPECT_EQ(units().currencyIndex(UnitCode(0x20040100)), -1) << "only step 0 names a currency";
}

TEST_F(UnitsTest, UnitComboBoxOffersTheFamilyOfTheBoundCode)
{
    auto texts = [](const UnitComboBox& box) {
        std::string all;
        for (int i = 0; i < box.count(); ++i)
            all += std::string(box.entry(i)->text.c_str()) + ";";
        return all;
    };
    UnitCode unset(UnitCodeUnset);
    UnitComboBox none(&unset, true);
    EXPECT_EQ(texts(none), "None;");
    EXPECT_FALSE(none.enabled);
    EXPECT_EQ(none.selection, 0);

    UnitCode length(0x100);
    UnitComboBox all(&length, true);
    EXPECT_EQ(texts(all), "mm;m;in;ft;");
    all.toControl();
    EXPECT_EQ(all.selection, 1);
    UnitComboBox own(&length, false);
    EXPECT_EQ(texts(own), "mm;m;");

    // A length of the installation's system is stored without system bits, so it follows the installation.
    own.selection = 0;
    own.fromControl();
    EXPECT_EQ(length.value(), 0u);
    all.selection = 3;
    all.fromControl();
    EXPECT_EQ(length.value(), Foot);

    UnitCode time(Minute);
    UnitComboBox times(&time, false);
    EXPECT_EQ(texts(times), "sec;min;hr;");
    time = UnitCode(Kilogram);
    times.toControl();
    EXPECT_EQ(texts(times), "g;kg;") << "a variable of another kind re-binds";
    EXPECT_EQ(times.selection, 1);
}
