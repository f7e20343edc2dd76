// The stored record of 1226: the first parameter set (bytes built by hand) brought through the sixteen steps
// writes what a new item of the same pattern writes, and that record reads back to itself.

#include "items/branches/ItemClass1226.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"

#include <memory>
#include <string>

namespace itemtest {
namespace {

// Checks the stored form of 1226 by sending hand-built bytes through a file, the archive, the
// calculation and back to a file, then comparing bytes. The fixture supplies the folder and the
// two halves of that path, written and read. One test upgrades the first set for six patterns and
// compares it with a new item's record; the other compares the upgrade of pattern 1 with a current
// set that is also built by hand. Items must be calculated before they are written, on both sides
// of a comparison.
class Record1226Test : public BranchItemTest {
protected:
    void SetUp() override
    {
        BranchItemTest::SetUp();
        // CreateDirectoryA makes only the last folder of the path, so the parents must exist. Its
        // result is ignored because it also fails when the folder is left from an earlier run.
        CreateDirectoryA(folder().c_str(), nullptr);
    }
    static std::string folder() { return std::string(BINARY_DIR) + "/items/branches/golden/"; }
    static std::vector<uint8_t> written(Item& item, const std::string& path)
    {
        {
            // The inner block ends the archive's life before the file is read back, and close is
            // called by hand so that its result can be checked.
            Archive archive(path.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(&item), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(path);
    }
    static std::unique_ptr<Item> read(const std::string& path)
    {
        Archive archive(path.c_str(), ArchiveRead);
        // The caller owns the item. The check on the next line doesn't stop the test, so callers
        // assert on the pointer before they use it.
        std::unique_ptr<Item> item(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
        return item;
    }
};

// The first set: the main block, two branch groups and the main's pieces and three further seams.
Bytes VersionOne1226(int pattern)
{
    struct Place {
        int32_t label;
        double value;
        int32_t unitKind;
    };
    // The position in this table is the parameter number: four places for the main, then two
    // groups of seven starting at 4 and 11. The groups differ only in their rotation, 90 at number
    // 9 and 270 at number 16.
    const Place places[] = {{1087, 300, UnitKindLength}, {1089, 700, UnitKindLength}, {119, 50, UnitKindLength},
                            {77, 50, UnitKindLength},    {1088, 200, UnitKindLength}, {1090, 50, UnitKindLength},
                            {3, 45, UnitKindPlain},      {1048, 200, UnitKindLength}, {967, 0, UnitKindLength},
                            {1091, 90, UnitKindPlain},   {1047, 50, UnitKindLength}, {1088, 200, UnitKindLength},
                            {1090, 50, UnitKindLength},  {3, 45, UnitKindPlain},      {1048, 200, UnitKindLength},
                            {967, 0, UnitKindLength},    {1091, 270, UnitKindPlain},  {1047, 50, UnitKindLength}};
    std::vector<Bytes> parameters;
    for (int n = 0; n < 18; ++n) {
        // Only the main and the first group vary with the pattern; the second group keeps 200 and
        // 50 at numbers 11 and 12 for 392 too.
        double value = places[n].value;
        // The saddle-cut tee was written with its own defaults: the pipe 200, the duct 300 and 150 long.
        if (pattern == 392 && (n == 0 || n == 4 || n == 5))
            value = n == 0 ? 200 : n == 4 ? 300 : 150;
        // The second argument is the place in the display order, which in this first set equals
        // the parameter number.
        parameters.push_back(LengthParameter(places[n].label, n, value, {}, ParameterInput, places[n].unitKind));
    }
    // The same five blocks open the current set unchanged, so the upgrade has to add the options
    // numbered 5 to 23.
    const std::vector<Bytes> options = {
        ChoiceOptionBlock(1127, 0, 1, {1131, 990, 991, 1125, 992}, OptionKindChoice),
        ChoiceOptionBlock(1126, 1, 1, {1132, 990, 991, 1125, 992}, OptionKindChoice),
        RangeOptionBlock(RangeOption::TypeId, 1128, 2, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(RangeOption::TypeId, 1129, 3, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(RangeOption::TypeId, 1130, 4, 0, 0, 360, OptionKindNumber)};
    return ItemFile(ItemClass1226::TypeId, pattern, 1, parameters, options);
}

TEST_F(Record1226Test, FirstSetUpgradesToWhatANewItemWrites)
{
    for (int pattern : {1, 42, 160, 392, 830, 875}) {
        const std::string stem = folder() + "1226-" + std::to_string(pattern);
        archivetest::WriteFileBytes(stem + "-version-1.bin", VersionOne1226(pattern));
        std::unique_ptr<Item> older = read(stem + "-version-1.bin");
        // Guards the dereference below and checks that the archive made the concrete class. A
        // failure here ends the test, leaving the remaining patterns unchecked.
        ASSERT_NE(dynamic_cast<ItemClass1226*>(older.get()), nullptr);
        older->ensureCalculated();
        EXPECT_EQ(older->parameterSetVersion, ItemClass1226::CurrentVersion);
        // 147 is 4 for the main, 14 for the first two groups, 3 added places and 18 further groups
        // of 7. The count is the same for every pattern listed, even 42 with its single branch.
        EXPECT_EQ(older->parameters.count(), 147);
        EXPECT_EQ(older->options.count(), 24);
        // Like the item read from the file, this one has no owner set, so the two records are
        // written under the same conditions.
        ItemClass1226 fresh(pattern);
        fresh.ensureCalculated();
        const std::vector<uint8_t> upgraded = written(*older, stem + "-upgraded.bin");
        EXPECT_EQ(upgraded, written(fresh, stem + "-new.bin")) << pattern;

        // The current record reads and calculates to the same bytes.
        std::unique_ptr<Item> again = read(stem + "-upgraded.bin");
        ASSERT_NE(again, nullptr);
        again->ensureCalculated();
        EXPECT_EQ(written(*again, stem + "-again.bin"), upgraded) << pattern;
    }
}

// The current set of the plain tee (pattern 1) as it is stored: the display order with the reducer after the
// main, the first rotation calculated, the reducer, the patch margin and the groups 3 to 20 hidden, and the
// options no plain tee shows hidden.
Bytes CurrentVersion1226()
{
    struct Place {
        int32_t label;
        double value;
        int32_t unitKind;
        std::vector<int32_t> special;
    };
    // One template serves all twenty groups. Its rotation of 270 is the second group's; the first
    // group's 90 and the zeros of the later groups are put in below.
    const Place group[] = {{1088, 200, UnitKindLength, {}}, {1090, 50, UnitKindLength, {}},
                           {3, 45, UnitKindPlain, {}},       {1048, 200, UnitKindLength, {837}},
                           {967, 0, UnitKindLength, {}},     {1091, 270, UnitKindPlain, {}},
                           {1047, 50, UnitKindLength, {553}}};
    // Position in the vector is the parameter number, while the second argument is the display
    // place. Places 1 and 3 are skipped here for parameters 18 and 19, which are shown among the
    // main's.
    std::vector<Bytes> p = {LengthParameter(1087, 0, 300), LengthParameter(1089, 2, 700),
                            LengthParameter(119, 4, 50, {553}), LengthParameter(77, 5, 50, {553})};
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 7; ++k) {
            const Place& place = group[k];
            // Picks parameter 9 alone. With g = 1 and k = 5 the entry is parameter 16, shown at
            // place 18, and it stays an input of 270.
            const bool rotation = g == 0 && k == 5;
            p.push_back(LengthParameter(place.label, 6 + 7 * g + k, rotation ? 90 : place.value, place.special,
                                        rotation ? ParameterCalculated : ParameterInput, place.unitKind));
        }
    p.push_back(LengthParameter(1701, 1, 0, {}, ParameterHidden));
    p.push_back(LengthParameter(1703, 3, 0, {}, ParameterHidden));
    p.push_back(LengthParameter(2628, 20, 0, {}, ParameterHidden));
    // From here number and display place agree again: g = 2 starts at 21, and g = 19 with k = 6
    // gives 146, the last of the 147.
    for (int g = 2; g < 20; ++g)
        for (int k = 0; k < 7; ++k)
            p.push_back(LengthParameter(group[k].label, 21 + 7 * (g - 2) + k, 0, k == 6 ? std::vector<int32_t>{553}
                                                                                      : std::vector<int32_t>{},
                                        ParameterHidden, group[k].unitKind));
    const int32_t range = RangeOption::TypeId;
    const double largest = 2147483647.0;
    const std::vector<int32_t> allowances = {113, 114, 115}, noYes = {65, 66};
    // The second argument is the option's number and must follow the order of the list. Options 7
    // and 8 share a label and differ only by that number. Options 17 and 20 hold SpecialValueBase
    // instead of a plain number.
    const std::vector<Bytes> o = {
        ChoiceOptionBlock(1127, 0, 1, {1131, 990, 991, 1125, 992}, OptionKindChoice),
        ChoiceOptionBlock(1126, 1, 1, {1132, 990, 991, 1125, 992}, OptionKindChoice),
        RangeOptionBlock(range, 1128, 2, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(range, 1129, 3, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(range, 1130, 4, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(range, 98, 5, 0, 0, 360, OptionKindInactive, UnitKindPlain, {1471, 1472}),
        ChoiceOptionBlock(1506, 6, 0, allowances, OptionKindChoice),
        ChoiceOptionBlock(1507, 7, 0, allowances, OptionKindChoice),
        ChoiceOptionBlock(1507, 8, 0, allowances, OptionKindChoice),
        RangeOptionBlock(range, 1733, 9, 0, -100, 100, OptionKindNumber),
        RangeOptionBlock(range, 1700, 10, 0, 0, 100, OptionKindNumber),
        RangeOptionBlock(range, 1693, 11, 0, 0, 360, OptionKindNumber),
        RangeOptionBlock(range, 2297, 12, 0, 0, 150, OptionKindNumber),
        ChoiceOptionBlock(1707, 13, 0, allowances, OptionKindInactive),
        RangeOptionBlock(range, 2629, 14, 0, 0, 100, OptionKindInactive),
        RangeOptionBlock(range, 2628, 15, 0, 0, largest, OptionKindNumber),
        ChoiceOptionBlock(2798, 16, 0, {34, 2797}, OptionKindChoice),
        RangeOptionBlock(range, 3216, 17, SpecialValueBase, 5, 100, OptionKindNumber, UnitKindPlain, {44}),
        RangeOptionBlock(range, 3483, 18, 0, 0, 100, OptionKindNumber),
        ChoiceOptionBlock(3949, 19, 0, noYes, OptionKindChoice),
        RangeOptionBlock(range, 3972, 20, SpecialValueBase, 0, largest, OptionKindNumber, UnitKindPlain, {553}),
        RangeOptionBlock(range, 4109, 21, 0, -100, 100, OptionKindInactive),
        RangeOptionBlock(range, 4110, 22, 0, -100, 100, OptionKindInactive),
        ChoiceOptionBlock(4671, 23, 0, noYes, OptionKindInactive)};
    return ItemFile(ItemClass1226::TypeId, 1, ItemClass1226::CurrentVersion, p, o);
}

// The upgraded record and the golden one go to files beside each other: CTest compares them with cmp.
TEST_F(Record1226Test, FirstSetWritesTheCurrentGoldenBytes)
{
    // These names carry no pattern number, so they don't collide with the files of the test above.
    const std::string older = folder() + "1226-version-1.bin", golden = folder() + "1226-version-16.golden";
    archivetest::WriteFileBytes(older, VersionOne1226(1));
    archivetest::WriteFileBytes(golden, CurrentVersion1226());
    std::unique_ptr<Item> item = read(older);
    ASSERT_NE(item, nullptr);
    item->ensureCalculated();
    // The test above compares two outputs of the same class, so a change that alters both alike
    // would pass there. Here the expected bytes don't come from the class's own writing, which
    // makes such a change show.
    EXPECT_EQ(written(*item, folder() + "1226-version-16.rewritten"), archivetest::ReadFileBytes(golden));
}

} // namespace
} // namespace itemtest
