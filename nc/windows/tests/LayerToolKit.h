/*
 * Gives every test a fresh database content and drawing to run the dialog or its logic on. SetUp
 * fills the layer table, adds the machine whose tool stems match the tools of the cut records,
 * then builds three islands and hands each to both the drawing and one layer record. The layers
 * and the drawing thus point at the same islands, and TearDown deletes the records before the
 * drawing. Only the first layer starts with names; the other two begin without an assignment.
 */
#pragma once
// The layer tool dialog tests' fixture: a layer table of two cut layers and an uncut one, a machine with a
// plasma and a marking table, and a drawing of three layers (an outline, a hole and a text line), each
// layer record holding its elements.

#include "nc/tests/NcTestKit.h"
#include "nc/windows/LayerToolDialog.h"

#include "database/Setup.h"
#include "foundation/TypeRegistry.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/LayerToolAssignment.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace layertools {

// A closed rectangle from (x, y).
inline Island* LayerRectangle(double x, double y, double w, double h, int kind)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT");
    // Each side starts where the one before ended, and the fourth returns to (x, y); the hole runs
    // from (150, 50) to (250, 150) and back.
    path->append(new LineElement(x, y, x + w, y));
    path->append(new LineElement(x + w, y, x + w, y + h));
    path->append(new LineElement(x + w, y + h, x, y + h));
    path->append(new LineElement(x, y + h, x, y));
    island->appendPath(path);
    return island;
}

inline LayerToolAssignment* TableRecord(const char* name, const char* tool, int32_t colour, int32_t kind, int32_t option)
{
    auto* record = new LayerToolAssignment(name, tool, name, colour);
    record->recordKind = kind;
    record->option1 = option;
    // Both options get one number, so a test can tell the record by either: 2 means IGNORE in the
    // table as set up.
    record->option2 = option;
    return record;
}

class LayerToolTest : public nctest::NcTest {
protected:
    void SetUp() override
    {
        NcTest::SetUp();
        machinetest::Prepare();
        // A static's initialiser runs once in the process, so later tests do not register the
        // types again.
        static bool registered = [] {
            RegisterLayerTable();
            RegisterType<LayerToolAssignment>(LayerToolAssignment::TypeId);
            return true;
        }();
        (void)registered;
        LayerTable& table = *LayersOf(*db);
        // The tests count on this order: after the none entry at 0, CUT is choice 1, ENGRAVE 2 and
        // IGNORE 3.
        table.add(TableRecord("CUT", "CT1", 1, LayerKindCut, 1));
        table.add(TableRecord("ENGRAVE", "MT1", 3, LayerKindCut, 0));
        table.add(TableRecord("IGNORE", "NT0", 8, LayerKindUncut, 2));
        auto* machine = new Machine;
        machine->name = "Table";
        for (auto [name, stem] : {std::pair{"Plasma", "CT1"}, std::pair{"Pen", "MT1"}}) {
            auto* tool = new ToolTable(name);
            tool->stem = stem;
            machine->toolTables.insertAt(tool);
        }
        MachinesOf(*db).machines.insertAt(machine);

        drawing = std::make_unique<Part>();
        Island* outline = LayerRectangle(0, 0, 400, 200, IslandOuter);
        Island* hole = LayerRectangle(150, 50, 100, 100, IslandInner);
        auto* note = new Island(IslandOuter);
        auto* stroke = new IslandPath("CT");
        stroke->append(new LineElement(20, 20, 120, 20));
        note->appendPath(stroke);
        for (Island* island : {outline, hole, note})
            drawing->islands.insertAt(island);
        // HOLES has colour 5, which no table record uses, so a colour brought by an assignment
        // shows up as a change.
        const struct {
            const char* name;
            int32_t colour;
            Island* elements;
        } layerPlan[] = {{"OUTLINE", 1, outline}, {"HOLES", 5, hole}, {"NOTES", 3, note}};
        for (const auto& plan : layerPlan) {
            auto* layer = new LayerToolAssignment(plan.name, "", "", plan.colour);
            layer->setObject(0, plan.elements);
            layers.insertAt(layer);
        }
        layers.at(0)->layerRef = "CUT";
        layers.at(0)->tool = "CT1";
    }
    void TearDown() override
    {
        layers.deleteAllObjects();
        drawing.reset();
        NcTest::TearDown();
    }

    std::unique_ptr<Part> drawing;
    DynPtrArray<LayerToolAssignment> layers;
};

} // namespace layertools
