// Sheets nested in the machine's orientation (kinds 0 to 3) and committed as layouts: back on the sheet
// they avoid its occupied part and keep the usable area; the placed outlines go to shapely, which checks
// that they lie inside and apart and that each is the part the raster placed, turned back to the sheet
// (layouts_check.py).

#include "nesting/GapFillPass.h"
#include "nesting/NestGroup.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

class MachineCommitTest : public nesttest::NestingTest {};

TEST_F(MachineCommitTest, EveryMachineKindCommitsLayoutsWhereTheSheetIsFree)
{
    std::ofstream out(std::string(BINARY_DIR) + "/nesting/machinekinds.txt");
    const double gap = 6;
    options().partGap = gap;
    options().edgeMargin = 4;
    // The last two runs draw the part 20 degrees off and let the rotation search turn it back.
    for (int round = 0; round < 6; ++round) {
        const int kind = round < 4 ? round : (round - 4) * 2;
        const bool tilted = round >= 4;
        const double c = std::cos(tilted ? 0.349066 : 0), s = std::sin(tilted ? 0.349066 : 0);
        auto at = [&](double x, double y) { return Point3(x * c - y * s, x * s + y * c); };
        Job ownJob;
        auto* item = new JobItem;
        auto* jobPart = new JobPart(item, PartOf({PolygonIsland(IslandOuter, {at(0, 0), at(100, 0), at(100, 30),
                                                                              at(30, 30), at(30, 70), at(0, 70)})})
                                              .release(),
                                    0, 0, 1, 9, 0);
        jobPart->number = 1;
        item->parts.insertAt(jobPart);
        ownJob.items.insertAt(item);
        auto* occupied = new PartList;
        occupied->add(MakeRectanglePart(Extent::fromBounds(0, 0, 120, 200), IslandOuter, "CT", 0));
        Sheet sheet(0, 0, nesttest::SheetOutline(400, 200, "K"), nullptr, occupied);
        NestGroup group;
        PartCandidate* candidate = group.addCandidate(std::make_unique<PartCandidate>(jobPart, Point3(400, 200), kind));
        ASSERT_TRUE(candidate->prepare(gap / 2, 1.0, tilted, Point3()));
        EXPECT_EQ(candidate->baseAngle != 0, tilted);
        // A quarter turn, so that a mirror must run the angle the other way.
        candidate->shapeOrientations = 2;
        SheetRun run(&group, gap / 2, sheet, kind);
        ASSERT_EQ(run.InitRemnantSheet(1.0), 1);
        NestOptions chosen = options();
        chosen.partGap = gap / 2;
        chosen.autoNest.positionStep = 1;
        GapFillPass pass;
        const int placed = pass.run(run, chosen, nullptr, false);
        ASSERT_GT(placed, 2) << kind;
        ASSERT_EQ(run.commit(), placed);
        out << "kind " << kind << " sheet 400 200 margin 4 gap " << gap << " cell 1 obstacle 0 0 120 200 layouts "
            << placed << "\n";
        for (int i = 0; i < sheet.layouts.layouts.count(); ++i) {
            NestLayout* layout = sheet.layouts.layouts.at(i);
            const Extent box = layout->extent(false);
            EXPECT_GE(box.minX(), 120 + gap / 2 - 1) << kind;
            EXPECT_GE(box.minY(), 4 - 1e-6) << kind;
            EXPECT_LE(box.maxX(), 396 + 1e-6) << kind;
            EXPECT_LE(box.maxY(), 196 + 1e-6) << kind;
            std::unique_ptr<Part> built(jobPart->makeOutputPart(OutputWithTools, nullptr));
            built->place(layout->position, layout->angle, PlaceTurnTo | PlaceOrigin, MaskContour);
            out << "ring ";
            WriteFineRing(out, *built->island(0), 0.01);
            // Where the raster put the part, in the machine's frame, turned back to the sheet.
            const SheetPlacement& p = *run.placementList()[size_t(i)];
            std::unique_ptr<Part> expected(candidate->partCopy()->clone());
            expected->rotate(Point3(0, 0), p.quad * 90.0, false);
            expected->move(candidate->worldPositionFor(p.cell, p.quad));
            OrientForMachine(*expected, kind);
            out << "ring ";
            WriteFineRing(out, *expected->island(0), 0.01);
        }
    }
}

} // namespace
