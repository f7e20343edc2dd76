// Cut sequencing on hand-built squares with a fixture machine: what is left alone, the marking tool, layout
// kinds, the band order from a start corner, and holes before their contours.

#include "cutpaths/CutPathLayouts.h"
#include "cutpaths/CutPathList.h"
#include "geometry/tests/IslandTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One layout per index; repeat counts and steps by index.
class SequencingLayouts : public CutPathLayouts {
public:
    bool hasLayout(int layoutIndex) const override { return layoutIndex >= 0 && layoutIndex < int(repeats.size()); }
    double pitch(int layoutIndex) const override { return steps[size_t(layoutIndex)]; }
    int repeatCount(int layoutIndex) const override { return repeats[size_t(layoutIndex)]; }
    void collectEnclosedObjects(const ObjectRef&, CursorList<ObjectRef>&) const override {}
    std::vector<int> repeats;
    std::vector<double> steps;
};

std::unique_ptr<Machine> SequencingMachine(std::initializer_list<const char*> tables)
{
    auto machine = std::make_unique<Machine>();
    machine->sizeX = 1000;
    machine->sizeY = 1000;
    for (const char* name : tables) {
        auto* table = new ToolTable(name);
        table->stem = name;
        if (std::string(name) == "CT1") {
            table->tools.insertAt(new Tool("TI74", "", 1, ToolKindNumber));
            table->tools.insertAt(new Tool("TI06", "", 10, ToolKindNumber));
        }
        machine->toolTables.insertAt(table);
        machine->toolOrder.push_back(String(name));
    }
    return machine;
}

class CutSequencing : public testing::Test {
protected:
    CutPath* add(double x, double y, double size, int32_t kind, const char* tool, int layout = -1)
    {
        islands.push_back(std::unique_ptr<Island>(PolygonIsland(kind, SquareCorners(x, y, size, true))));
        islands.back()->renamePaths(tool);
        CutPath* path = list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
        path->layoutIndex = layout;
        return path;
    }
    std::vector<int32_t> order() const
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < list.count(); ++i)
            ids.push_back(list.at(i).objects.begin()->id);
        return ids;
    }

    std::vector<std::unique_ptr<Island>> islands;
    CutPathList list;
};

TEST_F(CutSequencing, OnePathOrSequencingOffIsLeftAlone)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    add(0, 0, 50, IslandOuter, "CT1");
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 0);
    add(100, 0, 50, IslandOuter, "CT1");
    add(200, 0, 50, IslandOuter, "CT1");
    machine->sequencingOff = 1;
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 0);
    EXPECT_EQ(order(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CutSequencing, SmallHolesGoToTheMarkingTool)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    struct Case {
        double size;
        const char* tool;
    };
    for (const Case& c : {Case{5, "MT1"}, Case{10, "CT1"}, Case{12, "CT1"}}) {
        std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(0, 0, c.size, false)));
        hole->renamePaths("CT1");
        EXPECT_EQ(AssignMarkingTool(hole.get(), *machine), std::string(c.tool) == "MT1" ? 1 : 0) << c.size;
        EXPECT_STREQ(hole->path(0)->name.c_str(), c.tool) << c.size;
    }
}

TEST_F(CutSequencing, LayoutsOfOtherRepeatCountsStayApart)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    SequencingLayouts layouts;
    layouts.repeats = {2, 3};
    layouts.steps = {5.0, 5.0};
    for (int i = 0; i < 6; ++i)
        add(i * 100.0, 0, 50, IslandOuter, "CT1", i % 2);
    EXPECT_EQ(list.sequence(machine.get(), &layouts), 1);
    std::vector<int> kinds;
    for (int i = 0; i < list.count(); ++i)
        kinds.push_back(list.at(i).repeatCount);
    EXPECT_EQ(kinds, (std::vector<int>{3, 3, 3, 2, 2, 2})) << "the larger repeat count first, never mixed";
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i).sequence, i);
}

// Steps that differ by less than 1.0 share a run, so the band order may put the farther step first; a whole
// unit apart, the smaller step's run comes first wherever its parts lie.
TEST_F(CutSequencing, StepsHalfAUnitApartShareARunAWholeUnitApartDoNot)
{
    for (double otherStep : {5.5, 6.0}) {
        SCOPED_TRACE(otherStep);
        auto machine = SequencingMachine({"CT1", "MT1"});
        machine->sequencingMode = 1;
        SequencingLayouts layouts;
        layouts.repeats = {2, 2};
        layouts.steps = {5.0, otherStep};
        CutPathList sheet;
        std::vector<std::unique_ptr<Island>> owned;
        for (int layout : {0, 1}) {
            owned.emplace_back(PolygonIsland(IslandOuter, SquareCorners(layout == 0 ? 500 : 0, 0, 50, true)));
            owned.back()->renamePaths("CT1");
            sheet.addPath(ObjectRef(layout + 1), owned.back().get())->layoutIndex = layout;
        }
        EXPECT_EQ(sheet.sequence(machine.get(), &layouts), 1);
        EXPECT_EQ(sheet.at(0).layoutIndex, otherStep < 6.0 ? 1 : 0);
    }
}

TEST_F(CutSequencing, StartCornerThreeTakesColumnsFromTheRightAndEachFromTheTop)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    machine->startCorner = 3;
    SequencingLayouts layouts;
    int index = 0;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            layouts.repeats.push_back(1);
            layouts.steps.push_back(0);
            add(column * 200.0, row * 200.0, 50, IslandOuter, "CT1", index++);
        }
    machine->sequencingMode = 1;
    EXPECT_EQ(list.sequence(machine.get(), &layouts), 1);
    // Ids run up each column from the bottom: column 3 holds 7, 8, 9.
    std::vector<int32_t> ids = order();
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 3), (std::vector<int32_t>{9, 8, 7}))
        << "the rightmost column first, from the top";
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(ids[size_t(i)] >= 4 && ids[size_t(i)] <= 6) << "then the middle column";
}

TEST_F(CutSequencing, AHoleOnAToolOfNoGroupStillComesBeforeItsContour)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    machine->toolOrderOn = 1;
    machine->toolOrder = {String("CT1")};
    add(0, 0, 100, IslandOuter, "CT1");
    add(40, 40, 20, IslandInner, "MT1");
    add(300, 0, 100, IslandOuter, "CT1");
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 1);
    std::vector<int32_t> ids = order();
    ASSERT_EQ(ids.size(), 3u) << "no path is lost";
    auto at = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at(2), at(1)) << "the hole before the contour that encloses it";
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i).sequence, i);
}

}  // namespace

namespace {

// Random sheets of holed parts in every start corner and mode: no hole is cut after the contour around it.
// The orders go to cut_order.txt for check_cut_order.py, which tests containment with shapely.
TEST(CutSequencingProperty, EveryHoleComesBeforeItsContour)
{
    std::ofstream out(std::string(BINARY_DIR) + "/cutpaths/cut_order.txt");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.0, 30.0);
    int cases = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int mode = 0; mode < 3; ++mode)
            for (int grouped = 0; grouped < 2; ++grouped) {
                auto machine = SequencingMachine({"CT1", "MT1"});
                machine->startCorner = corner;
                machine->sequencingMode = mode;
                machine->toolOrderOn = grouped;
                std::vector<std::unique_ptr<Island>> islands;
                CutPathList list;
                auto add = [&](int32_t kind, double x, double y, double size) {
                    islands.emplace_back(PolygonIsland(kind, SquareCorners(x, y, size, kind == IslandOuter)));
                    islands.back()->renamePaths("CT1");
                    list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
                };
                for (int part = 0; part < 12; ++part) {
                    double x = (part % 4) * 150.0 + jitter(random), y = (part / 4) * 150.0 + jitter(random);
                    add(IslandInner, x + 20, y + 20, 25);
                    add(IslandOuter, x, y, 100);
                    add(IslandInner, x + 60, y + 55, 30);
                }
                list.sequence(machine.get(), nullptr);
                out << "case " << corner << ' ' << mode << ' ' << grouped << ' ' << list.count() << '\n';
                for (int i = 0; i < list.count(); ++i) {
                    Extent box;
                    list.at(i).island->extents(box, MaskContour);
                    out << list.at(i).island->kind << ' ' << box.minX() << ' ' << box.minY() << ' ' << box.maxX()
                        << ' ' << box.maxY() << '\n';
                    if (list.at(i).island->kind != IslandOuter)
                        continue;
                    for (int j = i + 1; j < list.count(); ++j)
                        EXPECT_FALSE(list.at(i).island->encloses(*list.at(j).island, true))
                            << "corner " << corner << " mode " << mode << " grouped " << grouped;
                }
                ++cases;
            }
    EXPECT_EQ(cases, 24);
}

}  // namespace
