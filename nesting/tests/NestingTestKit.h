#pragma once
// The nesting tests' fixture: a scratch database with the nesting options installed, and a job of small
// square parts with the pieces each still has to give.

#include "cutpaths/CutPathClasses.h"
#include "database/DatabaseMerger.h"
#include "database/tests/DatabaseTestKit.h"
#include "geometry/GeometryClasses.h"
#include "geometry/tests/IslandTestKit.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingClasses.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace nesttest {

inline void RegisterNestingTestClasses()
{
    static bool done = [] {
        RegisterGeometryClasses();
        RegisterMachineTables();
        RegisterJobClasses();
        RegisterCutPathClasses();
        RegisterNestingClasses();
        return true;
    }();
    (void)done;
}

// A square part of the given side with its lower left corner at the origin, and a square hole in its
// middle when asked.
inline Part* SquarePart(double side, double hole = 0)
{
    auto* part = new Part;
    part->appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, side, true), 1));
    if (hole > 0) {
        const double at = (side - hole) / 2;
        part->appendIsland(PolygonIsland(IslandInner, SquareCorners(at, at, hole, false), 2));
    }
    return part;
}

// A sheet outline from the origin, named.
inline Part* SheetOutline(double w, double h, const char* name)
{
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
    part->name = name;
    return part;
}

class NestingTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        RegisterNestingTestClasses();
        DatabaseFolderTest::SetUp();
    }

    NestOptions& options() { return *static_cast<NestOptions*>(db->member(MemberNesting)); }
    void setLayoutMode(bool on) { options().strips.mode = on ? 2 : 0; }

    // One job item per part, the part with that many pieces still to nest.
    JobPart* addPart(int remaining, double side = 100, double hole = 0)
    {
        auto* item = new JobItem;
        auto* part = new JobPart(item, SquarePart(side, hole), 0, 0, 1, remaining, 0);
        part->number = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        return part;
    }

    Job job;
};

// With the material table and the real merger: sheets and remnant files carry materials.
class StockTest : public NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterCustomFields();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
    }
};

} // namespace nesttest
