#include "windows/items/ItemSearch.h"

#include "ItemWindowsTestKit.h"
#include "foundation/tests/TestKit.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

namespace {

using testkit::ScratchFolder;

TEST(ItemSearch, WholeValuesMatchWithStarsWithoutRegardToCase)
{
    itemtests::RegisterItemWindowTestClasses();
    ScratchFolder scratch;
    struct SearchItem {
        const char* file;
        int pattern;
        const char* alias;
    };
    const SearchItem items[] = {{"Taper.ITM", 12, "TR-12"}, {"tee.ITM", 120, "T-120"}, {"Bend.ITM", 7, ""}};
    for (const SearchItem& made : items) {
        JobItem item;
        item.patternNumber = made.pattern;
        item.itemReference = made.alias;
        ASSERT_TRUE(item.saveToFile((scratch / made.file).c_str(), 0)) << made.file;
    }
    ASSERT_TRUE(testkit::WriteBytes((scratch / "Broken.ITM").c_str(), "not an item"));

    struct SearchCase {
        const char* file;
        const char* text;
        int mode;
        bool found;
    };
    const SearchCase cases[] = {
        {"Taper.ITM", "T*", SearchByFileName, true},
        {"tee.ITM", "T*", SearchByFileName, true},
        {"Bend.ITM", "T*", SearchByFileName, false},
        {"Taper.ITM", "taper", SearchByFileName, true},
        {"Taper.ITM", "tape", SearchByFileName, false},
        {"Taper.ITM", "12", SearchByPatternNumber, true},
        {"tee.ITM", "12", SearchByPatternNumber, false},
        {"tee.ITM", "12*", SearchByPatternNumber, true},
        {"Taper.ITM", "12*", SearchByPatternNumber, true},
        {"tee.ITM", "t-120", SearchByPatternAlias, true},
        {"Taper.ITM", "*12", SearchByPatternAlias, true},
        {"Bend.ITM", "*", SearchByPatternAlias, true},
        {"Broken.ITM", "*", SearchByPatternNumber, false},
        {"Taper.ITM", "*", 40, false},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(MatchItemFile((scratch / c.file).c_str(), c.text, c.mode, nullptr), c.found)
            << c.file << " " << c.text << " mode " << c.mode;

    CursorList<String> excluded;
    String other = scratch / "Taper.ITM";
    for (int i = 1; i <= other.length(); ++i)
        if (*other.at(i) == '/')
            *other.at(i) = '\\';
    other.toUpper();
    excluded.insertAt(other);
    EXPECT_FALSE(MatchItemFile((scratch / "Taper.ITM").c_str(), "*", SearchByFileName, &excluded));
}

}  // namespace
