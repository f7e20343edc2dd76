// NC file numbering: defaults, the limits, padding, the step grid and counters near the 32-bit maximum.
// Every file written here is kept under build/nc/naming/ for the configparser check.

#include "nc/NcFileNaming.h"
#include "foundation/tests/TestKit.h"
#include "nc/tests/NcTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NcNaming : public nctest::NcTest {
protected:
    // The settings file of that name with this text, in the scratch folder.
    void writeSettings(const char* fileName, const std::string& lines)
    {
        ASSERT_TRUE(dbtest::WriteBytes(path(fileName).c_str(), "[CNC FILENAMES]\n" + lines));
    }
    // Keeps a copy of a written file for the Python check.
    void keep(const char* fileName, const char* as)
    {
        String kept(BINARY_DIR "/nc/naming/");
        CreateDirectoryA(kept.c_str(), nullptr);
        kept.append(as);
        CopyFileA(path(fileName).c_str(), kept.c_str(), FALSE);
    }
};

TEST_F(NcNaming, AbsentKeysTakeTheirDefaults)
{
    NcFileNaming naming(folder.path.c_str(), 0);
    EXPECT_EQ(naming.minimumFileNumber, 1);
    EXPECT_EQ(naming.maximumFileNumber, 99999999);
    EXPECT_EQ(naming.padToLength, 1);
    EXPECT_EQ(naming.nextSheetNumber, 1);
    EXPECT_EQ(naming.stepValue, 1);
    EXPECT_EQ(naming.writeNcForGroup, 1);
    EXPECT_STREQ(naming.nextName(1).c_str(), "1");
    ASSERT_EQ(naming.save(), 1);
    keep("NC.INI", "defaults.INI");
    NcFileNaming lathe(folder.path.c_str(), NcFileNaming::LatheKind);
    EXPECT_STREQ(FileNamePart(lathe.path().c_str(), false).c_str(), "LATHE.INI");
    EXPECT_EQ(lathe.nextSheetNumber, 1) << "numbered apart from NC.INI";
}

TEST_F(NcNaming, LimitsAndPadding)
{
    writeSettings("NC.INI", "MINIMUM FILE NUMBER=500\nMAXIMUM FILE NUMBER=100\nPAD TO LENGTH=0\nNEXT SHEET NUMBER=1\n");
    NcFileNaming naming(folder.path.c_str(), 0);
    EXPECT_STREQ(naming.nextName(1).c_str(), "100");
    EXPECT_EQ(naming.minimumFileNumber, 100);
    EXPECT_EQ(naming.maximumFileNumber, 500);
    EXPECT_EQ(naming.nextSheetNumber, 101);
    ASSERT_EQ(naming.save(), 1);
    NcFileNaming reread(folder.path.c_str(), 0);
    EXPECT_EQ(reread.padToLength, 1) << "pad 0 is written back as 1";
    keep("NC.INI", "exchanged.INI");

    struct Case {
        int pad, number;
        const char* name;
    } cases[] = {{8, 7, "00000007"}, {2, 123, "123"}, {-3, 42, "42"}, {5, 42, "00042"}};
    for (const Case& c : cases) {
        naming.padToLength = c.pad;
        EXPECT_STREQ(naming.formatNumber(c.number).c_str(), c.name) << "pad " << c.pad;
    }
    naming.padToLength = 5000000;
    EXPECT_EQ(naming.formatNumber(7).length(), NcFileNaming::MaximumPad) << "a huge pad is taken as 255";
}

// Values of a damaged file that no program name can be made of: each refused with its key, its default taken.
TEST_F(NcNaming, ValuesOutsideTheirRangesAreRefusedNamingTheKey)
{
    writeSettings("LATHE.INI", "MINIMUM FILE NUMBER=-1\nMAXIMUM FILE NUMBER=-5\nPAD TO LENGTH=100000\n"
                               "NEXT SHEET NUMBER=-7\nSTEP VALUE=-2\nWRITE NC FOR GROUP=9\n");
    testkit::Messages told;
    NcFileNaming lathe(folder.path.c_str(), NcFileNaming::LatheKind);
    EXPECT_EQ(lathe.minimumFileNumber, 1);
    EXPECT_EQ(lathe.maximumFileNumber, 99999999);
    EXPECT_EQ(lathe.padToLength, 1);
    EXPECT_EQ(lathe.nextSheetNumber, 1);
    EXPECT_EQ(lathe.stepValue, 1);
    EXPECT_EQ(lathe.writeNcForGroup, 1);
    EXPECT_STREQ(lathe.nextName(1).c_str(), "1") << "never \"-00001\"";
    ASSERT_EQ(told.count(), 1u);
    EXPECT_NE(told[0].text.find("LATHE.INI"), std::string::npos) << told[0].text;
    for (const char* key : {"MINIMUM FILE NUMBER = -1", "MAXIMUM FILE NUMBER = -5", "PAD TO LENGTH = 100000",
                            "NEXT SHEET NUMBER = -7", "STEP VALUE = -2", "WRITE NC FOR GROUP = 9"})
        EXPECT_NE(told[0].text.find(key), std::string::npos) << key << "\n" << told[0].text;
}

TEST_F(NcNaming, CounterPassesTheMaximumAndRestarts)
{
    writeSettings("NC.INI", "MINIMUM FILE NUMBER=10\nNEXT SHEET NUMBER=99999999\n");
    NcFileNaming naming(folder.path.c_str(), 0);
    EXPECT_STREQ(naming.nextName(1).c_str(), "99999999");
    EXPECT_EQ(naming.nextSheetNumber, 100000000);
    EXPECT_STREQ(naming.nextName(1).c_str(), "10");

    naming.maximumFileNumber = 2147483647;
    naming.nextSheetNumber = 2147483646;
    EXPECT_STREQ(naming.nextName(5).c_str(), "2147483646");
    EXPECT_EQ(naming.nextSheetNumber, 10) << "past the 32-bit range: back to the minimum, never negative";
    ASSERT_EQ(naming.save(), 1);
    keep("NC.INI", "restarted.INI");
}

TEST_F(NcNaming, AlignNextOntoTheStepGrid)
{
    struct Case {
        int next, step, maximum, base, expected;
    } cases[] = {
        {103, 10, 99999999, 100, 110}, {100, 10, 99999999, 100, 100}, {23, 10, 99999999, 5, 25},
        {23, 10, 24, 5, 1},            {47, 0, 99999999, 40, 47},     {103, 10, 99999999, 110, 110},
        {2147483640, 1000, 2147483647, 5, 1},
    };
    for (const Case& c : cases) {
        NcFileNaming naming(folder.path.c_str(), 0);
        naming.nextSheetNumber = c.next;
        naming.stepValue = c.step;
        naming.maximumFileNumber = c.maximum;
        naming.alignNext(c.base);
        EXPECT_EQ(naming.nextSheetNumber, c.expected) << "next " << c.next << " step " << c.step << " base " << c.base;
        EXPECT_GE(naming.stepValue, 1);
    }
}

}
