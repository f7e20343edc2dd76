// What contour work reads of a machine through the geometry's look-ups, filled when the machine tables
// register: the kerf of the tool table a layer names for the part's material (the table only read), the
// pre-kerfed switch and the acute-corner relief; and plain notches cut with those kerfs.

#include "MachineTestKit.h"

#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/LineElement.h"
#include "geometry/NotchApplier.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <memory>

using namespace machinetest;

namespace {

// A plasma table "CT1" whose kerf item is 2 for mild steel of 1.0, and a pen table "MT1" without one.
void Equip(Machine& machine)
{
    auto* plasma = new ToolTable("Plasma");
    plasma->stem = "CT1";
    plasma->items.insertAt(new ToolItem("TI04", "Kerf", ToolKindNumber));
    auto* steel = new ToolMaterialRecord(*plasma, "Mild Steel", 1.0);
    steel->rows.at(0)->numbers = {2.0};
    auto* pen = new ToolTable("Pen");
    pen->stem = "MT1";
    machine.toolTables.insertAt(plasma);
    machine.toolTables.insertAt(pen);
}

TEST(ContourLookUps, KerfWidthOfTheTableALayerNames)
{
    Prepare();
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}, {2.0, 14}}}});
    Machine machine;
    Equip(machine);
    auto width = TheGeometryHooks().toolKerfWidth;
    ASSERT_NE(width, nullptr) << "the machine tables fill the look-up when they register";
    struct Case {
        const char* layer;
        int gauge;
        double width;
    } cases[] = {
        {"CT1", 0, 2}, {"CT", 0, 2},   // by stem, and by type: the first cutting table
        {"CT9", 0, 0},                 // no table of that stem
        {"MT1", 0, 0},                 // a table without a kerf
        {"CT1", 1, 0},                 // no record for that gauge: nothing is added for it
        {"XX", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(width(machine, c.layer, 0, c.gauge), c.width) << c.layer << " gauge " << c.gauge;
    EXPECT_EQ(machine.toolTable(0)->materialRecords.count(), 1) << "a look-up never changes a shared table";

    IslandPath cut("CT1", 1);
    IslandOffset kerf(0, &machine, 0, 0);
    EXPECT_EQ(kerf.halfKerf(cut), 1);
    EXPECT_EQ(NotchApplier::halfToolValue(&cut, &machine, 0, 0), 1);

    EXPECT_FALSE(TheGeometryHooks().machinePreKerfed(machine));
    machine.preKerfed = 1;
    EXPECT_TRUE(TheGeometryHooks().machinePreKerfed(machine));
    EXPECT_FALSE(TheGeometryHooks().machineRelievesAcuteCorners(machine));
    machine.ncOption7 = 1;
    EXPECT_TRUE(TheGeometryHooks().machineRelievesAcuteCorners(machine));
    EXPECT_TRUE(TheGeometryHooks().machineHasTools(machine));
    EXPECT_FALSE(TheGeometryHooks().machineHasTools(Machine())) << "a machine without tool tables applies no tools";
}

// A square with one plain notch at its top right corner, every edge on the plasma layer.
std::unique_ptr<Part> NotchedSquare()
{
    auto* path = new IslandPath("CT1", 1);
    path->append(new LineElement(0, 0, 0, 50));
    path->append(new LineElement(0, 50, 50, 50));
    path->append(new NotchElement(5, 90, 1, 0));
    path->append(new LineElement(50, 50, 50, 0));
    path->append(new LineElement(50, 0, 0, 0));
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto part = std::make_unique<Part>();
    part->appendIsland(island);
    return part;
}

std::vector<Point3> Starts(Part& part)
{
    std::vector<Point3> points;
    for (PathElement* e : part.island(0)->path(0)->elements)
        points.push_back(e->startPoint());
    return points;
}

TEST(ContourLookUps, NotchesAreCutWithHalfTheKerfOfBothTables)
{
    Prepare();
    TestMaterialTable materials({{"Mild Steel", {{1.0, 20}}}});
    Machine machine;
    Equip(machine);

    // By hand: the notch cut with both offsets 1 (half of "TI04" = 2), and with none.
    auto byHand = [](double offset) {
        std::unique_ptr<Part> part = NotchedSquare();
        ElementIterator it(MaskAll, part->island(0));
        it.seek(2);
        auto* notch = static_cast<NotchElement*>(it.element());
        EXPECT_EQ(notch->cutInto(it, offset, offset), 1);
        it.locateElement(notch);
        it.replaceCurrent(nullptr, true);
        part->island(0)->purgeEmptyPaths(true);
        return Starts(*part);
    };
    const std::vector<Point3> moved = byHand(1), unmoved = byHand(0);
    ASSERT_EQ(moved.size(), unmoved.size());
    double shift = 0;
    for (size_t i = 0; i < moved.size(); ++i)
        shift = std::max(shift, Distance(moved[i], unmoved[i], 0));
    ASSERT_GT(shift, 0.1) << "the offsets move the notch's sides";

    struct Case {
        const char* name;
        int preKerfed;
        bool withMachine;
        const std::vector<Point3>& expected;
    } cases[] = {{"pre-kerfed", 1, true, moved}, {"post-kerfed", 0, true, unmoved}, {"no machine", 1, false, unmoved}};
    for (const Case& c : cases) {
        machine.preKerfed = c.preKerfed;
        std::unique_ptr<Part> part = NotchedSquare();
        NotchApplier applier(part.get(), c.withMachine ? &machine : nullptr, 0, 0);
        EXPECT_EQ(applier.applied, 1) << c.name;
        const std::vector<Point3> got = Starts(*part);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-9) << c.name << " point " << i;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-9) << c.name << " point " << i;
        }
    }
}

} // namespace
