// What the six tray fittings share: a new item reaches its class's newest parameter set, no class develops
// flat parts, dimensions out of range are refused by their position, every model build ends whatever the
// input, the first stored record of the bend is brought up to date (golden bytes), and a tee read from a
// file builds the same model before and after its ends are declared.

#include "items/further/tests/TrayTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "items/further/ItemClass1338.h"
#include "items/further/ItemClass1348.h"
#include "items/further/ItemClass1349.h"
#include "items/further/ItemClass1350.h"
#include "items/further/ItemClass1351.h"
#include "items/further/ItemClass1356.h"
#include "items/model/ItemClasses.h"
#include "items/model/tests/ItemRecordKit.h"

#include <limits>
#include <string>
#include <vector>

namespace traytest {
namespace {

std::unique_ptr<Item> MakeTrayItem(int32_t classId, int pattern, TestOwner& owner)
{
    int count = 0;
    const ItemClassEntry* rows = ItemClassTable(count);
    for (int i = 0; i < count; ++i)
        if (rows[i].classId == classId && rows[i].factory) {
            std::unique_ptr<Item> item(rows[i].factory(pattern));
            item->setOwner(&owner);
            item->ensureCalculated();
            return item;
        }
    return nullptr;
}

constexpr int32_t TrayClasses[] = {1338, 1348, 1349, 1350, 1351, 1356};

// The option that chooses the construction: the tee's first, every other class's second.
int ConstructionOptionOf(int32_t classId)
{
    return classId == ItemClass1349::TypeId ? ItemClass1349::Construction : 1;
}

struct OptionSeen {
    int32_t kind;
    int32_t label;
    double value;
    std::vector<int32_t> choices;   // of a choice option
};

struct NewestSet {
    int32_t classId;
    int pattern;
    int32_t version;
    std::vector<std::pair<int32_t, double>> parameters;   // label, default
    std::vector<OptionSeen> options;
};

std::vector<std::pair<int32_t, double>> RungBlockDefaults(double depth, double offset)
{
    return {{4538, 25}, {4539, 25}, {4540, 25}, {4541, depth}, {4544, offset}};
}

template <class T> std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::pair<int32_t, double>> WireDefaults = {{4615, 5}, {4616, 150}, {4617, 75}};
const std::vector<OptionSeen> BottomPatternSeen = {{2, 500, 0, {65, 1920, 34}}, {1, 1934, 0, {}}, {1, 1935, 0, {}}};

// Every parameter and option of each class's Part, with its default, after the first calculation.
TEST_F(TrayTest, NewItemsReachTheNewestParameterSetOfTheirPart)
{
    const NewestSet sets[] = {
        {1348, 1, 4,
         Joined(Joined({{50, 600}, {1, 100}, {3, 100}, {6, 300}, {1047, 50}}, RungBlockDefaults(300, 300)), WireDefaults),
         {{0, 4543, 3, {}}, {2, 16, 0, {4238, 4239, 4240, 4614, 4709}}, {2, 71, 0, {69, 4589}}, {2, 4590, 0, {69, 4589, 35}}}},
        {1349, 1, 7,
         Joined(Joined({{50, 600}, {1, 100}, {1118, 600}, {6, 300}, {1047, 50}}, RungBlockDefaults(300, 300)), WireDefaults),
         Joined({{2, 16, 0, {4238, 4239, 4240, 4614}}, {2, 71, 0, {69, 4589}}, {2, 16, 0, {114, 115}}}, BottomPatternSeen)},
        // The flat tee hides the branch's turn.
        {1349, 879, 7,
         Joined(Joined({{50, 600}, {1, 100}, {1118, 600}, {6, 300}, {1047, 50}}, RungBlockDefaults(300, 300)), WireDefaults),
         Joined({{2, 16, 0, {4238, 4239, 4240, 4614}}, {2, 71, 0, {69, 4589}}, {3, 16, 0, {114, 115}}}, BottomPatternSeen)},
        {1351, 1, 7,
         Joined(Joined(Joined({{50, 600}, {1, 150}, {50, 450}, {3, 20}, {120, 450}, {1047, 200}}, RungBlockDefaults(120, 80)),
                       WireDefaults),
                {{1, SpecialValueBase}}),
         Joined({{2, 967, 0, {837, 1191, 1189}}, {2, 16, 0, {4238, 4239, 4240, 4614}}, {2, 3, 0, {66, 65}}},
                BottomPatternSeen)},
        {1350, 1, 3, Joined({{50, 600}, {1, 100}, {3, 100}, {4580, 300}, {1047, 50}}, RungBlockDefaults(300, 300)),
         {{0, 4543, 3, {}}, {2, 16, 0, {4238, 4239, 4240}}, {2, 16, 0, {4219, 4220}}}},
        {1356, 1, 2, Joined({{50, 600}, {1, 100}, {120, 100}, {967, 100}, {1047, 50}}, WireDefaults),
         {{0, 4543, 3, {}}, {2, 16, 0, {4238, 4709, 4240}}}},
        {1338, 1, 5, Joined(Joined({{50, 600}, {1, 100}, {69, 300}, {1047, 50}}, RungBlockDefaults(300, 300)), WireDefaults),
         Joined({{2, 71, 0, {69, 4589}}, {2, 16, 0, {4238, 4239, 4240}}}, BottomPatternSeen)},
    };
    for (const NewestSet& set : sets) {
        auto item = MakeTrayItem(set.classId, set.pattern, owner);
        ASSERT_NE(item, nullptr) << set.classId;
        const std::string name = std::to_string(set.classId) + "/" + std::to_string(set.pattern);
        EXPECT_EQ(item->parameterSetVersion, set.version) << name;
        ASSERT_EQ(item->parameters.count(), int(set.parameters.size())) << name;
        for (int n = 0; n < item->parameters.count(); ++n) {
            EXPECT_EQ(item->parameter(n)->label, set.parameters[size_t(n)].first) << name << " parameter " << n;
            EXPECT_EQ(item->parameter(n)->value, set.parameters[size_t(n)].second) << name << " parameter " << n;
        }
        ASSERT_EQ(item->options.count(), int(set.options.size())) << name;
        for (int k = 0; k < item->options.count(); ++k) {
            const Option* o = item->option(k);
            const OptionSeen& seen = set.options[size_t(k)];
            EXPECT_EQ(o->kind, seen.kind) << name << " option " << k;
            EXPECT_EQ(o->label, seen.label) << name << " option " << k;
            EXPECT_EQ(o->value, seen.value) << name << " option " << k;
            if (auto* choice = dynamic_cast<const ChoiceOption*>(o)) {
                EXPECT_EQ(choice->choices, seen.choices) << name << " option " << k;
            }
        }
    }
    // The rung counts run from 2 to 20; the not-given widths and depths show message 3973.
    auto bend = MakeTrayItem(1348, 1, owner);
    auto* rungs = dynamic_cast<RangeOption*>(bend->option(0));
    ASSERT_NE(rungs, nullptr);
    EXPECT_EQ(rungs->minimum, 2);
    EXPECT_EQ(rungs->maximum, 20);
    EXPECT_EQ(MakeTrayItem(1349, 1, owner)->parameter(2)->specialValues, std::vector<int32_t>{3973});
    EXPECT_EQ(MakeTrayItem(1351, 1, owner)->parameter(14)->specialValues, std::vector<int32_t>{3973});
}

// Kind 9 and the rectangular category; a build of parts leaves none, a model build gives faces.
TEST_F(TrayTest, TraysDevelopNoFlatPartsOnlyAModel)
{
    for (int32_t classId : TrayClasses) {
        auto item = MakeTrayItem(classId, 1, owner);
        EXPECT_EQ(item->kind(), ItemKindModelOnly) << classId;
        EXPECT_EQ(item->category(), CategoryRectangular) << classId;
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid) << classId;
        item->buildParts(0, nullptr);
        EXPECT_EQ(item->parts.count(), 0) << classId;
        EXPECT_GT(built(*item).faces.count(), 0) << classId;
    }
}

// Pitches of 0 (or below the wire), bend angles outside (0, 180), sizes below the unit scale, a slope that
// cannot be and a radius behind the axis are refused by the position of the parameter; a rung count out of
// its range refuses the item. The model builds all the same, with numbers only.
TEST_F(TrayTest, DimensionsOutOfRangeAreRefusedByTheirPosition)
{
    struct Case {
        int32_t classId;
        std::vector<std::pair<int, double>> parameters;
        std::vector<std::pair<int, double>> options;
        int answer;
    } cases[] = {
        {1348, {{11, 0}}, {}, 11},
        {1348, {{12, -75}}, {}, 12},
        {1348, {{11, 3}}, {}, 11},
        {1348, {{10, 0}}, {}, 10},
        {1348, {{2, 0}}, {}, 2},
        {1348, {{2, 180}}, {}, 2},
        {1348, {{0, 20}}, {}, 0},
        {1348, {{4, -1}}, {}, 4},
        {1348, {}, {{0, 1}}, DimensionsRefused},
        {1348, {}, {{0, 21}}, DimensionsRefused},
        {1348, {{2, 179.5}, {3, 0}}, {}, DimensionsValid},
        {1349, {{11, 0}}, {}, 11},
        {1349, {{2, 10}}, {}, 2},
        {1349, {{2, SpecialValueBase}}, {}, DimensionsValid},
        {1351, {{12, 0}}, {}, 12},
        {1351, {{3, 90}}, {}, 3},
        {1351, {{3, 0}}, {}, 3},
        {1351, {{5, -5}}, {}, 5},
        {1351, {{2, 700}}, {}, 2},
        {1351, {{4, 200}}, {}, 4},
        {1351, {{2, 700}}, {{2, 1}}, DimensionsValid},
        {1350, {{2, 0}}, {}, 2},
        {1350, {{2, 180}}, {}, 2},
        {1350, {{2, 90}, {3, 30}}, {}, 3},
        {1350, {}, {{0, 1}}, DimensionsRefused},
        {1356, {{7, 0}}, {}, 7},
        {1356, {{0, 10}}, {}, 0},
        {1356, {{4, -1}}, {}, 4},
        {1338, {{10, 0}}, {}, 10},
        {1338, {{9, 0}}, {}, DimensionsValid},
    };
    for (const Case& c : cases) {
        auto item = MakeTrayItem(c.classId, 1, owner);
        for (const auto& [n, value] : c.parameters)
            item->parameter(n)->value = value;
        for (const auto& [k, value] : c.options)
            item->option(k)->value = value;
        item->applyOptionStates();
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.classId << " " << (c.parameters.empty() ? -1 : c.parameters[0].first);
        for (int construction = 0; construction < 5; ++construction) {
            item->option(ConstructionOptionOf(c.classId))->value = construction;
            for (const Def3DFace* f : built(*item).faces)
                for (const Point3D& p : f->corners)
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.classId;
        }
    }
}

// The model is built before anything checks the dimensions: no pitch, length or count makes it endless. A
// basket of a billionth pitch, or a trillion millimetres long, stops at the grid's cap; lengths and counts
// that are no numbers build what they can.
TEST_F(TrayTest, AModelBuildEndsWhateverTheInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int32_t classId;
        int construction;
        std::vector<std::pair<int, double>> parameters;
        std::vector<std::pair<int, double>> options;
    } cases[] = {
        {1348, ItemClass1348::Basket, {{11, 1e-9}}, {}},
        {1348, ItemClass1348::RodBasket, {{11, nan}}, {{0, nan}}},
        {1348, ItemClass1348::Ladder, {{2, nan}}, {{0, 1e9}}},
        {1350, ItemClass1350::Ladder, {{2, 0}}, {{0, nan}}},
        {1356, ItemClass1356::OffsetRodBasket, {{2, 1e12}}, {}},
        {1338, ItemClass1338::Channel, {{10, 0}}, {{2, 1}}},
    };
    for (const Case& c : cases) {
        auto item = MakeTrayItem(c.classId, 1, owner);
        item->option(ConstructionOptionOf(c.classId))->value = c.construction;
        for (const auto& [n, value] : c.parameters)
            item->parameter(n)->value = value;
        for (const auto& [k, value] : c.options)
            item->option(k)->value = value;
        // Two baskets of at most 1,000 frames and 1,000 bottom wires, four faces a bar.
        EXPECT_LE(built(*item).faces.count(), 2 * 4 * (3 * 1000 + 1000 + 4)) << c.classId;
    }
}

// The first stored bend (parameters 0 to 9, the rung count) gains options 1 to 3 at 0 and the wire block
// with its defaults, and is then written as the golden bytes of the current set; CTest compares the two
// files with cmp.
std::vector<itemtest::Bytes> BendFirstParameters()
{
    using namespace itemtest;
    return {LengthParameter(50, 0, 600),     LengthParameter(1, 1, 100),
            LengthParameter(3, 2, 45, {}, ParameterInput, UnitKindPlain), LengthParameter(6, 3, 300),
            LengthParameter(1047, 4, 50),    LengthParameter(4538, 5, 25),
            LengthParameter(4539, 6, 25),    LengthParameter(4540, 7, 25),
            LengthParameter(4541, 8, 300),   LengthParameter(4544, 9, 300)};
}

itemtest::Bytes BendRungCount()
{
    return itemtest::RangeOptionBlock(IntegerOption::TypeId, 4543, 0, 3, 2, 20, OptionKindInteger);
}

itemtest::Bytes BendVersionOne()
{
    return itemtest::ItemFile(1348, 1, 1, BendFirstParameters(), {BendRungCount()});
}

itemtest::Bytes BendVersionFour()
{
    using namespace itemtest;
    return ItemFile(1348, 1, 4,
                    Joined(BendFirstParameters(), {LengthParameter(4615, 10, 5), LengthParameter(4616, 11, 150),
                                                   LengthParameter(4617, 12, 75)}),
                    {BendRungCount(), ChoiceOptionBlock(16, 1, 0, {4238, 4239, 4240, 4614, 4709}, OptionKindChoice),
                     ChoiceOptionBlock(71, 2, 0, {69, 4589}, OptionKindChoice),
                     ChoiceOptionBlock(4590, 3, 0, {69, 4589, 35}, OptionKindChoice)});
}

std::string TrayGoldenPath(const char* name)
{
    return std::string(BINARY_DIR) + "/items/further/golden/" + name;
}

std::unique_ptr<Item> ReadTrayItem(const std::string& path)
{
    Archive archive(path.c_str(), ArchiveRead);
    std::unique_ptr<Item> item(archive.readObjectAs<Item>());
    return archive.failed() ? nullptr : std::move(item);
}

void WriteTrayItem(const std::string& path, Item& item)
{
    Archive archive(path.c_str(), ArchiveWrite);
    ASSERT_EQ(archive.writeObject(&item), 1);
    ASSERT_EQ(archive.close(), 1);
}

TEST_F(TrayTest, TheFirstBendRecordUpgradesToTheGoldenBytes)
{
    CreateDirectoryA(TrayGoldenPath("").c_str(), nullptr);
    const std::string older = TrayGoldenPath("1348-version-1.bin"), golden = TrayGoldenPath("1348-version-4.golden"),
                      written = TrayGoldenPath("1348-version-4.rewritten");
    archivetest::WriteFileBytes(older, BendVersionOne());
    archivetest::WriteFileBytes(golden, BendVersionFour());
    std::unique_ptr<Item> item = ReadTrayItem(older);
    ASSERT_NE(dynamic_cast<ItemClass1348*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1348::CurrentVersion);
    WriteTrayItem(written, *item);
    EXPECT_EQ(archivetest::ReadFileBytes(written), BendVersionFour().v);
}

// A three-faced outer wall survives a reload only on a square bend: at 45 degrees the next upgrade makes it
// two-faced.
TEST_F(TrayTest, AThreeFacedOuterWallStaysOnlyOnASquareBend)
{
    CreateDirectoryA(TrayGoldenPath("").c_str(), nullptr);
    for (const auto& [angle, after] : {std::pair(45.0, 2.0), std::pair(90.0, 1.0)}) {
        auto bend = make<ItemClass1348>();
        bend->parameter(ItemClass1348::Angle)->value = angle;
        bend->option(ItemClass1348::OuterWall)->value = 1;
        const std::string path = TrayGoldenPath("1348-outer-wall.bin");
        WriteTrayItem(path, *bend);
        std::unique_ptr<Item> again = ReadTrayItem(path);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->option(ItemClass1348::OuterWall)->value, 1) << "as stored";
        again->ensureCalculated();
        EXPECT_EQ(again->option(ItemClass1348::OuterWall)->value, after) << angle;
    }
}

// A tee read from a file and built before it joins a job builds the model its ends would give it: the
// branch turned down (any pattern but 879) or lying flat (879).
TEST_F(TrayTest, ATeeFromAFileBuildsTheSameModelBeforeAndAfterItsEndsAreDeclared)
{
    CreateDirectoryA(TrayGoldenPath("").c_str(), nullptr);
    for (int pattern : {1, ItemClass1349::FlatPattern}) {
        ItemClass1349 stored(pattern);
        const std::string path = TrayGoldenPath("1349-tee.bin");
        WriteTrayItem(path, stored);
        std::unique_ptr<Item> tee = ReadTrayItem(path);
        ASSERT_NE(tee, nullptr);
        const std::vector<CornerKey> before = Corners(built(*tee));
        Point3D low, high;
        FaceExtents(*tee->model, low, high);
        // Turned, the branch's free end hangs E + R + W/2 below the main run's axis; flat, all lies within
        // the depth.
        EXPECT_NEAR(low.z, pattern == ItemClass1349::FlatPattern ? -50 : -(50 + 300 + 600 / 2), 1e-9) << pattern;
        tee->setOwner(&owner);
        tee->declareConnectors();
        EXPECT_EQ(Corners(built(*tee)), before) << pattern;
    }
}

} // namespace
} // namespace traytest
