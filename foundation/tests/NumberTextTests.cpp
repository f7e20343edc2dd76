#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "foundation/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

TEST(WholeNumber, ReadsWhatSpreadsheetsWriteAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"1.5e3", true, 1500}, {"1.2E+03", true, 1200}, {"1e308", true, 1e308}, {"-2.5e-2", true, -0.025},
        {"+7", true, 7}, {" 12.5\t", true, 12.5}, {"\"400\"", true, 400}, {" \" 3.25 \" ", true, 3.25},
        {".5", true, 0.5}, {"5.", true, 5}, {"1e-400", true, 0},
        // Not numbers: the old reading took what it could from the front and said nothing.
        {"", false, 0}, {"  ", false, 0}, {"word", false, 0}, {"12mm", false, 0}, {"1.5e", false, 0},
        {"1.5e+", false, 0}, {"1,5", false, 0}, {"1.2.3", false, 0}, {"--1", false, 0}, {"+-1", false, 0},
        {"1e309", false, 0}, {"-1e999", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"0x10", false, 0},
        {"\"400", false, 0}, {"\"\"", false, 0}, {".", false, 0}, {"e5", false, 0}, {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(ReadWholeNumber(std::string(c.text), value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(WholeNumber, TakesThePointWhateverTheUsersSeparatorAndKeepsTakeDecimalForStoredFiles)
{
    const char saved = TheLocaleChars().decimal;
    TheLocaleChars().decimal = ',';
    double value = 0;
    EXPECT_TRUE(ReadWholeNumber(std::string("2.75"), value));
    EXPECT_EQ(value, 2.75);
    TheLocaleChars().decimal = saved;
    // The stored files' reading still stops at the first character that is no digit.
    String stored("1.5e3");
    EXPECT_EQ(stored.takeDecimal(), 1.5);
}

TEST(IntegerField, ConvertsOnlyWhatTheFieldHolds)
{
    struct Case {
        double value;
        int lowest, highest;
        bool fits;
        int result;
    } cases[] = {
        {5, 1, INT_MAX, true, 5},
        {5.9, 1, INT_MAX, true, 5},
        {-5, 1, INT_MAX, false, 0},
        {0, 1, INT_MAX, false, 0},
        {0.5, 1, INT_MAX, false, 0},
        {4294967297.0, 1, INT_MAX, false, 0},
        {99999999999999999999999.0, 1, INT_MAX, false, 0},
        {1e308, INT_MIN, INT_MAX, false, 0},
        {2147483647.0, 1, INT_MAX, true, INT_MAX},
        {2147483648.0, 1, INT_MAX, false, 0},
        {-2147483648.0, INT_MIN, INT_MAX, true, INT_MIN},
        {-2147483649.0, INT_MIN, INT_MAX, false, 0},
        {std::numeric_limits<double>::infinity(), INT_MIN, INT_MAX, false, 0},
        {std::nan(""), INT_MIN, INT_MAX, false, 0},
        {-7.9, -10, 10, true, -7},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(IntegerInRange(c.value, c.lowest, c.highest, result), c.fits) << c.value;
        EXPECT_EQ(result, c.result) << c.value;
    }
}

TEST(CoordinateLimit, HoldsShopSizesAndRefusesTheRest)
{
    EXPECT_TRUE(WithinCoordinateLimit(0));
    EXPECT_TRUE(WithinCoordinateLimit(-120000.0));
    EXPECT_TRUE(WithinCoordinateLimit(CoordinateLimit));
    EXPECT_FALSE(WithinCoordinateLimit(1e23));
    EXPECT_FALSE(WithinCoordinateLimit(-1e308));
    EXPECT_FALSE(WithinCoordinateLimit(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(WithinCoordinateLimit(std::nan("")));
}

TEST(DeviceNames, AreKnownWithSuperscriptDigitsExtensionsAndAnyCase)
{
    const char* devices[] = {"CON", "con", "NUL.txt", "AUX.TXT", "PRN", "COM1", "com9", "LPT1.B3",
                             "CONIN$", "CONOUT$", "CLOCK$", "CON .txt", "COM\xB9", "COM\xB2", "COM\xB3.txt",
                             "LPT\xB9", "lpt\xB2", "LPT\xB3", "\\\\.\\COM1", "\\\\.\\PhysicalDrive0",
                             "//./pipe/x", "\\\\?\\COM1", "\\\\?\\C:\\jobs\\AUX.DXF", "C:\\cnc\\COM1.REL",
                             "cnc/aux.rel", "C:nul", "sub\\LPT1 .txt"};
    for (const char* name : devices)
        EXPECT_TRUE(IsDeviceName(name)) << name;
    const char* names[] = {"CONSOLE", "NULL", "COM10", "COM0", "COM", "LPT", "COMA", "COM\xB4", "ACON", "JOB.CON", "",
                           "COM\xBD", "COM1X", "\\\\?\\C:\\jobs\\OLD.OPT", "C:\\CON\\job.rel", "\\\\server\\COM1\\x",
                           "..\\sheet", "C:\\"};
    for (const char* name : names)
        EXPECT_FALSE(IsDeviceName(name)) << name;
}
