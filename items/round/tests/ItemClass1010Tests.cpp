// The round straight duct: its stored record brought from the first parameter set to the current one
// (golden bytes built by hand), its checks (a length taken from the sheet must make a run), its openings,
// its length unit, and the damper parts its job item's damper references ask for.

#include "items/round/ItemClass1010.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/round/RoundItemClasses.h"

#include <memory>
#include <string>

namespace itemtest {
namespace {

enum : int { Diameter, Length, AllowanceEnd1, AllowanceEnd2, OpeningWidth, OpeningHeight };

class RoundStraightTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static bool installed = [] {
            InstallRoundItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    std::unique_ptr<ItemClass1010> make(int pattern)
    {
        auto item = std::make_unique<ItemClass1010>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    static std::vector<Point3> holeCentres(const Part& part)
    {
        std::vector<Point3> centres;
        for (const Island* island : part.islands)
            if (island && island->kind == IslandInner)
                centres.push_back(island->path(0)->element(0)->centre());
        return centres;
    }
    std::string goldenPath(const char* name) const { return std::string(BINARY_DIR) + "/items/round/golden/" + name; }

    TestOwner owner;
};

// The record as the first parameter set stored it: the diameter, length and two allowances, and the seam's
// angle; and as the current set stores it for pattern 40 (the length unit and the extra width shown, the
// openings hidden, the length unit's choices the millimetre and the metre).
Bytes VersionOne()
{
    return ItemFile(1010, 40, 1,
                    {LengthParameter(76, 0, 400), LengthParameter(120, 1, 1000), LengthParameter(119, 2, 25),
                     LengthParameter(77, 3, 25)},
                    {RangeOptionBlock(RangeOption::TypeId, 98, 0, 0, 0, 360, OptionKindNumber)});
}

Bytes VersionEight()
{
    return ItemFile(1010, 40, 8,
                    {LengthParameter(76, 0, 400), LengthParameter(120, 1, 1000, {553}), LengthParameter(119, 2, 25, {553}),
                     LengthParameter(77, 3, 25, {553}), LengthParameter(1387, 4, 0, {}, ParameterHidden),
                     LengthParameter(1386, 5, 0, {142}, ParameterHidden)},
                    {RangeOptionBlock(RangeOption::TypeId, 98, 0, 0, 0, 360, OptionKindNumber),
                     ChoiceOptionBlock(112, 1, 0, {113, 114, 115}, OptionKindChoice),
                     ChoiceOptionBlock(2515, 2, 0, {1419, 1421}, OptionKindChoice),
                     RangeOptionBlock(RangeOption::TypeId, 3568, 3, 0, 0, 100, OptionKindNumber),
                     ChoiceOptionBlock(2797, 4, 0, {2601, 1352, 1353}, OptionKindInactive),
                     ChoiceOptionBlock(4671, 5, 0, {65, 66}, OptionKindInactive)});
}

std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The upgraded record and the golden one go to files beside each other: CTest compares them with cmp.
TEST_F(RoundStraightTest, FirstRecordUpgradesToTheCurrentSetAndWritesItsGoldenBytes)
{
    CreateDirectoryA(goldenPath("").c_str(), nullptr);
    const std::string older = goldenPath("1010-version-1.bin"), golden = goldenPath("1010-version-8.golden"),
                      written = goldenPath("1010-version-8.rewritten");
    archivetest::WriteFileBytes(older, VersionOne());
    archivetest::WriteFileBytes(golden, VersionEight());
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<ItemClass1010*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1010::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 6);
    EXPECT_EQ(item->options.count(), 6);
    {
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(AsText(archivetest::ReadFileBytes(written)), AsText(VersionEight().v));

    // A current record reads and calculates to itself.
    Archive again(golden.c_str(), ArchiveRead);
    std::unique_ptr<Item> current(again.readObjectAs<Item>());
    ASSERT_NE(current, nullptr);
    current->ensureCalculated();
    EXPECT_EQ(current->parameterSetVersion, ItemClass1010::CurrentVersion);
    EXPECT_EQ(current->parameters.count(), 6);
}

// A length not given comes from the sheet and must make a run; the openings must fit the girth and the run.
TEST_F(RoundStraightTest, ChecksByTheSheetTheGirthAndTheRun)
{
    struct Case {
        const char* name;
        int pattern;
        double section;   // 0: no blank list
        std::vector<std::pair<int, double>> values;
        int answer;
        double lengthShown;
    } cases[] = {
        {"given length", 40, 0, {}, DimensionsValid, SpecialValueBase},
        {"from the sheet", 40, 2500, {{Length, SpecialValueBase}}, DimensionsValid, 2450},
        {"no sheet to take it from", 40, 0, {{Length, SpecialValueBase}}, Length, -50},
        {"sheet shorter than the allowances", 40, 40, {{Length, SpecialValueBase}}, Length, -10},
        {"diameter below the unit scale", 40, 0, {{Diameter, 20}}, Diameter, SpecialValueBase},
        {"length below its minimum", 40, 0, {{Length, 4}}, Length, SpecialValueBase},
        {"opening taller than half the girth", 78, 0, {{OpeningWidth, 100}, {OpeningHeight, 650}}, OpeningHeight, 0},
        {"opening wider than the run", 78, 0, {{Length, 300}, {OpeningWidth, 310}}, OpeningWidth, 0},
    };
    for (const Case& c : cases) {
        owner.hasBlankList = c.section > 0;
        owner.sheetLength = c.section;
        auto item = make(c.pattern);
        for (const auto& [n, value] : c.values)
            item->parameter(n)->value = value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        if (c.lengthShown != 0) {
            EXPECT_NEAR(item->parameter(Length)->fallback, c.lengthShown, 1e-9) << c.name;
        }
    }
}

TEST_F(RoundStraightTest, OptionFourKeepsOneOpeningOrBoth)
{
    const double girth = 400 * Pi;
    const std::vector<double> expected[] = {{girth / 4, 3 * girth / 4}, {girth / 4}, {3 * girth / 4}};
    for (int which = 0; which < 3; ++which) {
        auto item = make(78);
        item->parameter(Length)->value = 300;
        item->parameter(OpeningWidth)->value = 100;
        item->option(4)->value = which;
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1);
        std::vector<double> ys;
        for (const Point3& centre : holeCentres(*item->parts.at(0))) {
            EXPECT_NEAR(centre.x, 150, 1e-9);
            ys.push_back(centre.y);
        }
        ASSERT_EQ(ys.size(), expected[which].size()) << which;
        for (size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], expected[which][i], 1e-9) << which;
    }
}

// The length in the large unit: metres in a metric database, feet in an imperial one.
TEST_F(RoundStraightTest, LengthInTheLargeUnit)
{
    for (bool imperial : {false, true}) {
        GetDatabase().setup().unitSystem = imperial ? 1 : 0;
        auto item = make(40);
        item->option(2)->value = 1;
        item->parameter(Length)->value = 3;
        item->readDimensions();
        EXPECT_NEAR(item->runLength, imperial ? 36 : 3000, 1e-9) << imperial;
        item->setSize(imperial ? 36 : 3000);
        EXPECT_NEAR(item->parameterValue(Length), 3, 1e-9) << imperial;
        auto* unit = dynamic_cast<ChoiceOption*>(item->option(2));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->choices, imperial ? std::vector<int32_t>({1420, 1422}) : std::vector<int32_t>({1419, 1421}));
    }
}

// A damper on end 1: two holes half a girth apart at its inset and position; with its blade flag a blade disc
// of its own, cut from the gauge the job item found; without a damper neither.
TEST_F(RoundStraightTest, DamperHolesAndBladeFromTheJobItemsDampers)
{
    DamperReferenceFacts damper;
    damper.holeFlag = 1;
    damper.bladeFlag = 1;
    damper.holeSize = 10;
    damper.secondHoleSize = 10;
    damper.inset = 60;
    damper.position = 45;
    damper.bladeDiameter = 390;
    damper.bladeGauge = 3;
    owner.dampers = {damper};
    auto item = make(41);
    item->developFlatPattern();
    ASSERT_EQ(item->parts.count(), 2);
    const double girth = 400 * Pi;
    const std::vector<Point3> holes = holeCentres(*item->parts.at(0));
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_NEAR(holes[0].x, 60, 1e-9);
    EXPECT_NEAR(holes[0].y, girth / 8, 1e-9);
    EXPECT_NEAR(holes[1].y - holes[0].y, girth / 2, 1e-9);
    const Part& blade = *item->parts.at(1);
    EXPECT_EQ(std::string(blade.name.c_str()), std::string(TheDictionary().text(3487)) + " 1");
    EXPECT_EQ(blade.jobValue1, 3);
    ASSERT_EQ(blade.islandCount(), 1);
    EXPECT_NEAR(blade.island(0)->path(0)->element(0)->radius(), 195, 1e-9);

    owner.dampers.clear();
    auto plain = make(41);
    plain->developFlatPattern();
    ASSERT_EQ(plain->parts.count(), 1);
    EXPECT_TRUE(holeCentres(*plain->parts.at(0)).empty());
}

} // namespace
} // namespace itemtest
