// The machine's import filters that reshape parts: leads another system drew into an outline, and the
// islands the machine keeps apart by their tool names.

#include "exchange/ImportLeadFilter.h"
#include "exchange/PartImport.h"

#include "costing/imports/DosPartFileImporter.h"
#include "exchange/tests/ImportTestKit.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"

#include <memory>
#include <vector>

namespace {

// Builds small parts by hand and checks how the import filters reshape them, first by calling
// DetectOutlineLeads on its own and then through PartImport::applyImportFilters with a machine's
// settings. The builders below return bare island pointers that go straight into a part.
// RegisterIslandTypes runs at the start of each test, before an island is built. The checks then
// read the islands back from the part, because a filter may change both their shape and their
// order.
class ImportFilterTest : public importtest::ImportFolderTest {};

// A 100 x 50 rectangle cut clockwise as one closed chain through the given points between its corners.
Island* ChainIsland(const std::vector<Point3>& points)
{
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath(points, true, "CT1"));
    return island;
}

// The lead-in climbs from 5 below the lower left corner, the lead-out runs 5 past it to the left, and a
// 5 x 5 piece closes the chain between their ends, as a program that returns to its pierce point draws it.
Island* RectangleWithDrawnLead()
{
    // The corner (0, 0) is not among the points: it is where the two overlong sides cross. Five
    // points closed into a chain give five lines, the last being the slanted piece from (-5, 0) to
    // (0, -5).
    return ChainIsland({Point3(0, -5), Point3(0, 50), Point3(100, 50), Point3(100, 0), Point3(-5, 0)});
}

// The same corner cut off by a 5 x 5 chamfer: a piece across a right angle, but no lead on either side.
Island* ChamferedRectangle()
{
    // Also five lines, but the sides stop 5 short of the corner instead of crossing there, which
    // is what tells a chamfer from a lead.
    return ChainIsland({Point3(0, 5), Point3(0, 50), Point3(100, 50), Point3(100, 0), Point3(5, 0)});
}

Island* CircleIsland(double x, double y, double radius, const char* tool)
{
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath(tool);
    path->append(new CircleElement(x, y, radius, 0, 0));
    island->appendPath(path);
    return island;
}

// Lead elements fall outside MaskContour, so an outline with a lead on a path of its own still
// counts just its sides.
int ContourCount(Island& island)
{
    return ElementIterator(MaskContour, &island).count();
}

}  // namespace

TEST_F(ImportFilterTest, LeadsDrawnIntoAnOutlineAreFoundByTheMachinesLeadLength)
{
    RegisterIslandTypes();
    struct Case {
        const char* name;
        Island* (*shape)();
        // A short lead must be strictly below the length (5 against 10 passes, 5 against 5 does
        // not), while an exact one must equal it. With both on at 5, the exact rule alone lets the
        // lead through.
        bool shortLeads, exactLeads;
        double length;
        bool found;
    } cases[] = {
        {"a short lead within the length", RectangleWithDrawnLead, true, false, 10, true},
        {"a short lead as long as the length", RectangleWithDrawnLead, true, false, 5, false},
        {"an exact lead of the length", RectangleWithDrawnLead, false, true, 5, true},
        {"an exact lead of another length", RectangleWithDrawnLead, false, true, 8, false},
        {"both options, either passes", RectangleWithDrawnLead, true, true, 5, true},
        {"neither option", RectangleWithDrawnLead, false, false, 10, false},
        {"a length below ten unit tolerances", RectangleWithDrawnLead, true, true, 0, false},
        {"a chamfer is put back", ChamferedRectangle, true, false, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = PartOf({c.shape(), CircleIsland(50, 25, 10, "CT1")});
        OutlineLeadTest test{c.shortLeads, c.exactLeads, c.length};
        EXPECT_EQ(DetectOutlineLeads(*part, test), c.found ? 1 : 0);
        ASSERT_EQ(part->islandCount(), 2);
        // Fetched after the call, so the checks see whatever island the filter left in first
        // place.
        Island* outline = part->island(0);
        EXPECT_EQ(outline->lead.inKind != 0, c.found);
        EXPECT_EQ(ContourCount(*part->island(1)), 1) << "the hole is left alone";
        if (!c.found) {
            EXPECT_EQ(ContourCount(*outline), 5) << "the drawing stays as it was";
            continue;
        }
        // Five lines less the slanted closing piece, with the two overlong sides cut back to the
        // corner.
        EXPECT_EQ(ContourCount(*outline), 4) << "the rectangle without the lead's pieces";
        EXPECT_TRUE(outline->isClosed(true));
        // The lead's length is the 5 by which the side overran the corner, not the slanted piece,
        // which is about 7.07 long.
        EXPECT_NEAR(outline->lead.inLength, 5, 1e-9);
        EXPECT_NEAR(outline->signedArea(), 5000, 1e-6);
        Extent box;
        outline->extents(box, MaskContour);
        // With the drawn lead still in the contour, both minima would be -5.
        EXPECT_NEAR(box.min.x, 0, 1e-9);
        EXPECT_NEAR(box.min.y, 0, 1e-9);
    }
}

TEST_F(ImportFilterTest, TheFiltersTakeDrawnLeadsAndKeepTheMachinesSpecialIslandsApart)
{
    RegisterIslandTypes();
    Machine machine;
    machine.modifyImportOn = 1;
    machine.importOption72 = 1;
    // The drawn lead of 5 lies below this 10, as in the first row of the table above.
    machine.importValue76 = 10;
    machine.importToolList = "MT1,PT1";
    machine.importOption79 = 0;

    std::unique_ptr<JobItem> item(NewPartJobItem("plate.nc"));
    auto* part = new Part();
    // Put in first on purpose: finding it last afterwards shows that the filter moved it.
    part->appendIsland(CircleIsland(20, 25, 5, "MT1"));
    part->appendIsland(RectangleWithDrawnLead());
    part->appendIsland(CircleIsland(80, 25, 5, "CT1"));
    item->addPart(part, -1, -1);

    PartImport import;
    import.applyImportFilters(*item, &machine);
    Part& result = *item->parts.at(0)->geometry;
    ASSERT_EQ(result.islandCount(), 3);
    Island* marked = nullptr;
    int outlines = 0;
    for (int i = 0; i < result.islandCount(); ++i) {
        Island* island = result.island(i);
        bool special = island->primaryNameAll().equals("MT1");
        EXPECT_EQ(island->layer, special ? -1 : 0) << island->primaryNameAll().c_str();
        if (special)
            marked = island;
        if (island->kind == IslandOuter) {
            ++outlines;
            EXPECT_EQ(ContourCount(*island), 4);
            EXPECT_NE(island->lead.inKind, 0);
        }
    }
    // The checks inside the loop run just for an outer island, so this count proves they ran.
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(marked, result.island(2)) << "the marked island is grouped behind the others";
}

TEST_F(ImportFilterTest, AnOutlineWithoutADrawnLeadKeepsTheLeadItHad)
{
    RegisterIslandTypes();
    LeadShaperInstalled shaper;
    Island* outline =
        PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, 50), Point3(100, 50), Point3(100, 0)});
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    ASSERT_TRUE(outline->applyLeads(lead));
    // Remembered before the filter runs. Being more than one, an unchanged count later shows that
    // the lead's path survived.
    const int paths = outline->pathCount();
    ASSERT_GT(paths, 1) << "the lead has a path of its own";
    auto part = PartOf({outline});
    // Both options are on and the lead of 5 is below 10, yet nothing is found: the lead lies
    // outside the contour, whose four sides meet at plain corners.
    EXPECT_EQ(DetectOutlineLeads(*part, {true, true, 10}), 0);
    EXPECT_EQ(part->island(0), outline);
    EXPECT_EQ(outline->lead.inKind, 1);
    EXPECT_NEAR(outline->lead.inLength, 5, 1e-9);
    EXPECT_EQ(outline->pathCount(), paths);
    EXPECT_EQ(ContourCount(*outline), 4);
}
