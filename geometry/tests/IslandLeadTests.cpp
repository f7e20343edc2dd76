/*
 * Places, previews, refuses and removes leads on a square outline and on a square hole, then sets
 * leads through setLeadSettings. PickOn turns a point into the contour position that addLead,
 * previewLead and moveStartTo expect beside the point itself. Plates are built anew for each test
 * and table case, so no lead carries over. Where an island must stay unchanged, its written record
 * is compared byte by byte with one taken earlier.
 */
#include "geometry/tests/IslandTestKit.h"

#include <cstdio>
#include <memory>

namespace {

// A square plate 0..100 with a square hole 40..60: the sheet lead tool's islands.
struct Plate {
    // The third argument is the side, so the hole reaches 40 + 20 = 60; the last one is the
    // winding, opposite for outline and hole.
    std::unique_ptr<Island> outline{PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true))};
    std::unique_ptr<Island> hole{PolygonIsland(IslandInner, SquareCorners(40, 40, 20, false))};
};

// distanceTo is called for the position it fills in; the distance it returns is dropped.
ElementIterator PickOn(Island& island, const Point3& point)
{
    ElementIterator position(MaskSelectableContour, &island);
    island.distanceTo(point, &position, false);
    return position;
}

// The index counts lead-ins, not paths: n++ is reached only once isLeadIn holds. With paths
// lead-in, contour, lead-in, index 1 gives the third path. Too high an index gives nullptr.
IslandPath* LeadIn(Island& island, int index)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        if (path && path->isLeadIn() && n++ == index)
            return path;
    return nullptr;
}

// The element is used unchecked, so the island needs at least one contour element.
Point3 FirstContourStart(Island& island)
{
    ElementIterator it(MaskContour, &island);
    return it.element()->startPoint();
}

class IslandLeadTest : public ::testing::Test {
protected:
    LeadShaperInstalled shaper;
    RecordFolder folder;

    std::vector<uint8_t> Bytes(Island& island, const char* name)
    {
        std::string file = folder.path(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WriteRecord(file, &island));
        return FileBytes(file);
    }
};

} // namespace

TEST_F(IslandLeadTest, PlacedLeadStartsTheCutThereAndIsFoundUnderThePointer)
{
    // Each contour's lead is left behind for shapely: its pierce and middle must lie off the material.
    std::string file = std::string(BINARY_DIR) + "/geometry/island_leads.txt";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out) << file;

    struct Case {
        bool hole;
        Point3 at;
    };
    // All four points lie part way along a side, none on a corner, so the cut has to start in the
    // middle of an edge.
    const Case cases[] = {{false, Point3(0, 50)}, {false, Point3(70, 100)}, {true, Point3(40, 50)},
                          {true, Point3(55, 60)}};
    for (const Case& c : cases) {
        Plate plate;
        Island& island = c.hole ? *plate.hole : *plate.outline;
        PathElement* last = island.addLead(c.at, 5, PickOn(island, c.at));
        ASSERT_TRUE(last) << c.at.x << "," << c.at.y;
        EXPECT_POINT(last->endPoint(), c.at.x, c.at.y);
        EXPECT_POINT(FirstContourStart(island), c.at.x, c.at.y);
        EXPECT_EQ(island.leadCount(), 1);
        EXPECT_TRUE(island.isClosed(true));
        // Moving the start must not change the contour: 4 * 20 = 80 for the hole, 4 * 100 = 400
        // for the outline, with the lead's 5 left out by the mask.
        EXPECT_NEAR(island.length(MaskContour), c.hole ? 80 : 400, 1e-9);

        IslandPath* lead = LeadIn(island, 0);
        ASSERT_TRUE(lead);
        Point3 pierce = lead->element(0)->startPoint();
        EXPECT_NEAR(pierce.distanceTo(c.at), 5, 1e-6);
        EXPECT_EQ(island.leadAt(pierce, 0.1), 0);
        // The offset of 0.5 both ways is about 0.71 from the pierce, well beyond the 0.1 limit.
        EXPECT_EQ(island.leadAt(Point3(pierce.x + 0.5, pierce.y + 0.5), 0.1), -1) << "beside the lead";
        EXPECT_EQ(island.leadAt(Point3(30, 30), 1e9), 0) << "no limit finds the only lead";

        island.areaValid = 0;
        CursorList<Point3> ring = RingPoints(island);
        // The point count tells the reader how many lines follow before the two L lines, pierce
        // first and then middle.
        std::fprintf(out, "C %d %.10f %d\n", island.kind, island.signedArea(), int(ring.count()));
        for (const Point3& p : ring)
            std::fprintf(out, "%.10f %.10f\n", p.x, p.y);
        Point3 middle = lead->element(0)->midPoint();
        std::fprintf(out, "L %.10f %.10f\nL %.10f %.10f\n", pierce.x, pierce.y, middle.x, middle.y);
    }
    std::fclose(out);
}

TEST_F(IslandLeadTest, PreviewAndRefusedPlacementsLeaveTheIslandAsItWas)
{
    Plate plate;
    Island& outline = *plate.outline;
    ASSERT_TRUE(outline.addLead(Point3(0, 50), 5, PickOn(outline, Point3(0, 50))));
    // Taken with one lead already placed, so the comparisons below also show that this lead
    // survives.
    std::vector<uint8_t> before = Bytes(outline, "before");

    std::unique_ptr<IslandPath> preview(outline.previewLead(Point3(100, 30), 5, PickOn(outline, Point3(100, 30))));
    ASSERT_TRUE(preview);
    EXPECT_POINT(preview->element(preview->count() - 1)->endPoint(), 100, 30);
    EXPECT_EQ(Bytes(outline, "preview"), before);

    // A pick on the hole handed to the outline would start the outline's cut on the hole's contour.
    struct Refused {
        const char* what;
        ElementIterator position;
        double length;
    };
    // The first two rows pair a usable length with a position that is not on the outline; the
    // third has a position on it but length 0.
    const Refused refused[] = {{"other island", PickOn(*plate.hole, Point3(40, 50)), 5},
                               {"no island", ElementIterator(), 5},
                               {"no length", PickOn(outline, Point3(100, 30)), 0}};
    for (const Refused& r : refused) {
        EXPECT_FALSE(outline.addLead(Point3(40, 50), r.length, r.position)) << r.what;
        std::unique_ptr<IslandPath> none(outline.previewLead(Point3(40, 50), r.length, r.position));
        EXPECT_FALSE(none) << r.what;
        EXPECT_EQ(Bytes(outline, "refused"), before) << r.what;
    }
    ElementIterator onHole = PickOn(*plate.hole, Point3(40, 50));
    EXPECT_FALSE(outline.moveStartTo(Point3(40, 50), &onHole, false, 0));
    EXPECT_EQ(Bytes(outline, "moved"), before);
}

TEST_F(IslandLeadTest, AddingAndRemovingALeadGivesBackTheStoredIsland)
{
    Plate plate;
    Island& hole = *plate.hole;
    hole.isClosed();   // the stored closure is a cache that placing a lead fills in
    std::vector<uint8_t> plain = Bytes(hole, "plain");
    ASSERT_TRUE(hole.addLead(Point3(40, 40), 4, PickOn(hole, Point3(40, 40))));
    // Without this check, an addLead that changed nothing would pass the final comparison.
    EXPECT_NE(Bytes(hole, "led"), plain);
    // One lead means index 0 alone is valid; the refused call must leave it for the next line to
    // remove.
    EXPECT_FALSE(hole.removeLead(1));
    EXPECT_TRUE(hole.removeLead(0));
    EXPECT_EQ(hole.leadCount(), 0);
    EXPECT_EQ(Bytes(hole, "removed"), plain);
}

TEST_F(IslandLeadTest, LeadSettingsOfTheDialog)
{
    struct Case {
        double length;
        int setting;
        int flag;
        bool in;
        bool out;
    };
    // A lead-in needs both a length and the setting; the flag adds a lead-out only then, so the
    // last two rows get neither despite flag 1.
    const Case cases[] = {{5, 1, 1, true, true}, {5, 1, 0, true, false}, {0, 1, 1, false, false},
                          {5, 0, 1, false, false}};
    for (const Case& c : cases) {
        Plate plate;
        plate.outline->setLeadSettings(c.length, c.setting, c.flag);
        // leadCount is 1 in the first row even though a lead-out is there too, so the lead-out is
        // looked for among the paths.
        bool out = false;
        for (IslandPath* path : plate.outline->paths)
            out = out || path->processKind == ProcessLeadOut;
        EXPECT_EQ(plate.outline->leadCount() == 1, c.in) << c.length << " " << c.setting << " " << c.flag;
        EXPECT_EQ(out, c.out) << c.length << " " << c.setting << " " << c.flag;
        EXPECT_EQ(plate.outline->lead.hasLeadIn(), c.in);
    }
    Plate plate;
    EXPECT_FALSE(plate.outline->setLeadSettings(-1, 1, 0));
}
