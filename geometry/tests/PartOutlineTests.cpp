// Outlines and holes made from parts: the remnant outline of a sheet (also written out for shapely,
// check_remnant_outlines.py), the outline prepared for output, end holes along seam lines, holes, the
// gaps of a part and the division of a path at steps.

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/TakeoffSettings.h"
#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "geometry/tests/IslandTestKit.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class PartOutlineTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
        SetCurrentDatabase(&database);
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        TheGeometryHooks().seamRecord = nullptr;
        TheGeometryHooks().seamAllowance = nullptr;
        TheGeometryHooks().connectorAllowance = nullptr;
        UnitsTest::TearDown();
    }

    Database database;
};

Island* OutlineBox(double x1, double y1, double x2, double y2)
{
    return PolygonIsland(IslandOuter, {Point3(x1, y1), Point3(x1, y2), Point3(x2, y2), Point3(x2, y1)});
}

// The nesting options stand-in: a record whose sheet margin is 5.
class MarginRecord : public Persistent {};

const DatabaseTableType& NestingOptionsWithMargin()
{
    static DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = [] { return static_cast<Persistent*>(new MarginRecord); };
        t.sheetMargin = [](const Persistent&) { return 5.0; };
        return t;
    }();
    return type;
}

} // namespace

namespace {

// Writes the sheet's boxes and its outline from each side for the outside check.
void CheckRemnantOutlines(std::ofstream& out, const char* name, const std::vector<Extent>& boxes,
                          const std::vector<int>& sides)
{
    Part sheet;
    out << "S " << name << "\n";
    for (const Extent& b : boxes) {
        sheet.appendIsland(OutlineBox(b.minX(), b.minY(), b.maxX(), b.maxY()));
        out << "B " << b.minX() << " " << b.minY() << " " << b.maxX() << " " << b.maxY() << "\n";
    }
    for (int side : sides) {
        SCOPED_TRACE(testing::Message() << name << " side " << side);
        std::unique_ptr<Part> outline(sheet.remnantOutline(side, Extent::fromBounds(0, 0, 1000, 500), 10));
        ASSERT_EQ(outline->islandCount(), 1);
        Island* island = outline->island(0);
        EXPECT_EQ(island->kind, IslandOuter);
        EXPECT_TRUE(island->isClosed());
        EXPECT_GT(island->signedArea(), 0);
        out << "O " << side << " " << (island->isClosed() ? 1 : 0) << " ";
        WriteRingPoints(out, *island);
    }
}

} // namespace

// Two sheets of three parts. On the first, one part touches the bottom edge, one lies near the top, and
// a thin strip on the left is lower than the gap; seen from each side the outline must hold them all.
// The walk all round follows the parts' silhouettes from one to the next: on the second sheet, a row, it
// comes round them all.
TEST_P(PartOutlineTest, RemnantOutlinesHoldEveryPartSeenFromTheSide)
{
    RegisterDatabaseTable(MemberNesting, &NestingOptionsWithMargin());
    EXPECT_EQ(database.sheetMargin(), 5.0);
    std::string file = std::string(BINARY_DIR) + "/geometry/remnant_outlines_" + (metric ? "metric" : "imperial") +
                       ".txt";
    std::ofstream out(file);
    out.precision(17);
    CheckRemnantOutlines(out, "scattered",
                         {Extent::fromBounds(100, 50, 300, 250), Extent::fromBounds(400, 200, 600, 495),
                          Extent::fromBounds(700, 0, 950, 150), Extent::fromBounds(40, 300, 150, 305)},
                         {0, 1, 2, 3});
    CheckRemnantOutlines(out, "row",
                         {Extent::fromBounds(100, 100, 250, 300), Extent::fromBounds(300, 100, 450, 300),
                          Extent::fromBounds(500, 100, 700, 300)},
                         {0, 1, 2, 3, 5});
    RegisterDatabaseTable(MemberNesting, nullptr);
}

TEST_P(PartOutlineTest, RemnantOutlineWithoutOuterIslandsUsesThePartBox)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOpen, {Point3(100, 100), Point3(200, 150)}));
    part.island(0)->kind = IslandOpen;
    std::unique_ptr<Part> outline(part.remnantOutline(1, Extent::fromBounds(0, 0, 400, 300), 10));
    Extent box;
    outline->extents(box, MaskContour);
    // Seen from the top: from the part's top edge down past the bottom of the sheet.
    EXPECT_NEAR(box.maxY(), 150, PointTolerance);
    EXPECT_NEAR(box.minY(), 0, PointTolerance);
    EXPECT_NEAR(box.minX(), 0, PointTolerance);
    EXPECT_NEAR(box.maxX(), 400, PointTolerance);
}

TEST_P(PartOutlineTest, PrepareOutlineSetsAllowancesAndDropsOtherIslands)
{
    TheGeometryHooks().connectorAllowance = [](int, int which) { return which == 3 ? 3.0 : 0.0; };
    database.takeoff().partValue = 1.5;
    struct Case {
        int partOption;
        int keepFlag;
        int islandsLeft;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "partOption " << c.partOption << " keepFlag " << c.keepFlag);
        database.takeoff().partOption = c.partOption;
        Part part;
        auto* outer = new Island(IslandOuter);
        const Point3 corners[5] = {Point3(0, 0), Point3(0, 100), Point3(100, 100), Point3(100, 0), Point3(0, 0)};
        for (int i = 0; i < 4; ++i)
            outer->appendPath(LinePath({corners[i], corners[i + 1]}, false));
        outer->path(0)->setSeamTag(4, 0, 0, 1, 0);
        outer->path(1)->setSeamTag(4, 1, 0, 1, 0);
        outer->path(2)->setConnectorTag(2, 1, 0, 0, 1, false);
        outer->path(2)->pathValue = 2;
        outer->path(1)->append(new NotchElement(NotchSizeOfSeam, 60, 1, 1));
        Lead lead;
        lead.inKind = 1;
        lead.inLength = 5;
        outer->applyLeads(lead);
        part.appendIsland(outer);
        Island* hole = PolygonIsland(IslandInner, SquareCorners(40, 40, 20, false));
        hole->keepFlag = c.keepFlag;
        part.appendIsland(hole);

        EXPECT_EQ(part.prepareOutline(5, 7), 1);
        ASSERT_EQ(part.islandCount(), c.islandsLeft);
        ASSERT_EQ(outer->pathCount(), 4);
        const double values[4] = {5, 7, 3 + 1.5 + 2, 0};
        for (int i = 0; i < 4; ++i) {
            IslandPath* path = outer->path(i);
            EXPECT_DOUBLE_EQ(path->pathValue, values[i]) << "path " << i;
            EXPECT_EQ(path->tableIndex, i < 3 ? -1 : 0) << "path " << i;
            EXPECT_EQ(path->allowanceFlag, 0) << "path " << i << ": raised at once";
        }
        Extent box;
        outer->extents(box, MaskContour);
        EXPECT_POINT(box.min, -5, 0);
        EXPECT_POINT(box.max, 106.5, 107);
        EXPECT_EQ(outer->lead.inKind, 0);
    }
    database.takeoff().partOption = 0;
}

TEST_P(PartOutlineTest, AddHoleMakesACircleOrAPointAtTheFront)
{
    Part part;
    part.appendIsland(OutlineBox(0, 0, 100, 100));
    part.addHole(Point3(20, 30), 0);
    part.addHole(Point3(50, 50), 2);
    ASSERT_EQ(part.islandCount(), 3);
    for (int i : {0, 1}) {
        Island* hole = part.island(i);
        EXPECT_EQ(hole->kind, IslandInner);
        ASSERT_EQ(hole->pathCount(), 1);
        EXPECT_STREQ(hole->path(0)->name.c_str(), "CT");
        EXPECT_EQ(hole->path(0)->directionCode, 1);
    }
    PathElement* circle = part.island(0)->path(0)->element(0);
    ASSERT_EQ(circle->kind, KindCircle);
    EXPECT_DOUBLE_EQ(circle->radius(), 2);
    EXPECT_POINT(circle->centre(), 50, 50);
    PathElement* point = part.island(1)->path(0)->element(0);
    EXPECT_EQ(point->kind, KindPoint);
    EXPECT_POINT(point->startPoint(), 20, 30);
}

// Three seam lines ask for end holes; the middle one is too short for them, and the third still gets its
// holes.
TEST_P(PartOutlineTest, EndHolesGoOnEverySeamLineWithRoom)
{
    static int seamStandIn;
    TheGeometryHooks().seamRecord = [](int) { return reinterpret_cast<const Seam*>(&seamStandIn); };
    TheGeometryHooks().seamAllowance = [](const Seam&, int) { return 8.0; };
    TakeoffSettings& takeoff = database.takeoff();
    takeoff.seamValue1 = 10;
    takeoff.seamValue2 = 0;
    takeoff.seamMode = 4;

    Part part;
    auto* outer = new Island(IslandOuter);
    outer->appendPath(LinePath({Point3(0, 0), Point3(0, 200)}, false));
    outer->appendPath(LinePath({Point3(0, 200), Point3(20, 200)}, false));
    outer->appendPath(LinePath({Point3(20, 200), Point3(200, 200)}, false));
    for (IslandPath* path : outer->paths) {
        path->setSeamTag(1, 0, 1, 1, 0);
        path->endHoleRequest = 1;
    }
    part.appendIsland(outer);

    EXPECT_EQ(part.addEndHoles(), 4);
    ASSERT_EQ(part.islandCount(), 5);
    std::vector<Point3> centres;
    for (int i = 0; i < 4; ++i) {
        PathElement* hole = part.island(i)->path(0)->element(0);
        ASSERT_EQ(hole->kind, KindCircle);
        EXPECT_DOUBLE_EQ(hole->radius(), 5);
        centres.push_back(hole->centre());
    }
    // Each hole goes to the front: the last made comes first.
    EXPECT_POINT(centres[3], 0, 50);
    EXPECT_POINT(centres[2], 0, 150);
    EXPECT_POINT(centres[1], 65, 200);
    EXPECT_POINT(centres[0], 155, 200);
    for (IslandPath* path : outer->paths)
        EXPECT_EQ(path->endHoleRequest, 0);
    EXPECT_EQ(part.addEndHoles(), 0);
}

TEST_P(PartOutlineTest, CollectGapsClonesTheGapsOfEveryIsland)
{
    Part part;
    EXPECT_EQ(part.collectGaps(), nullptr);
    part.appendIsland(OutlineBox(0, 0, 100, 100));
    part.appendIsland(OutlineBox(200, 0, 300, 100));
    part.appendIsland(OutlineBox(400, 0, 500, 100));
    part.island(0)->setGaps(2, 2, 0, nullptr);
    part.island(2)->setGaps(3, 1, 0, nullptr);
    std::unique_ptr<GapSet> gaps(part.collectGaps());
    ASSERT_NE(gaps, nullptr);
    EXPECT_EQ(gaps->gaps.count(), 3);
    EXPECT_EQ(gaps->pending, 1);
    EXPECT_EQ(gaps->width, 0);
    EXPECT_NE(gaps->gaps.at(0), part.island(0)->gaps->gaps.at(0));
}

namespace {

// 100 long: a line of 40, a quarter arc of 30 and a line of 30.
IslandPath* HundredPath()
{
    double r = 30 / (Pi / 2);
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 0, 40, 0));
    path->append(new ArcElement(40, r, r, 270, 0, 0));
    path->append(new LineElement(40 + r, r, 40 + r, r + 30));
    return path;
}

std::vector<double> PieceLengths(IslandPath& path)
{
    std::vector<double> lengths;
    for (PathElement* element : path.elements)
        lengths.push_back(element->length());
    return lengths;
}

std::vector<int> Values(CursorList<int>& list)
{
    return std::vector<int>(list.begin(), list.end());
}

} // namespace

TEST_P(PartOutlineTest, DivideCutsLinesAndArcsAtTheSteps)
{
    std::unique_ptr<IslandPath> even(HundredPath());
    CursorList<int> indices;
    double step = 30;
    EXPECT_NEAR(even->divide(step, indices, true, true), 100.0 / 3, PointTolerance);
    EXPECT_NEAR(step, 100.0 / 3, 1e-9);
    EXPECT_EQ(Values(indices), (std::vector<int>{0, 1, 3, 5}));
    std::vector<double> pieces = PieceLengths(*even);
    ASSERT_EQ(pieces.size(), 5u);
    const double evenPieces[5] = {100.0 / 3, 40 - 100.0 / 3, 200.0 / 3 - 40, 70 - 200.0 / 3, 30};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(pieces[i], evenPieces[i], PointTolerance) << i;
    EXPECT_EQ(even->element(2)->kind, KindArc);
    EXPECT_EQ(even->element(3)->kind, KindArc);

    std::unique_ptr<IslandPath> plain(HundredPath());
    CursorList<int> places;
    step = 30;
    EXPECT_NEAR(plain->divide(step, places, false, false), 10, PointTolerance);
    EXPECT_EQ(step, 30);
    EXPECT_EQ(Values(places), (std::vector<int>{1, 3, 5}));
    pieces = PieceLengths(*plain);
    const double plainPieces[6] = {30, 10, 20, 10, 20, 10};
    ASSERT_EQ(pieces.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(pieces[i], plainPieces[i], PointTolerance) << i;

    // A division that falls on an element's end splits nothing.
    std::unique_ptr<IslandPath> onJoint(HundredPath());
    CursorList<int> joints;
    step = 40;
    onJoint->divide(step, joints, false, false);
    EXPECT_EQ(Values(joints), (std::vector<int>{1, 3}));
    EXPECT_EQ(onJoint->count(), 4);
}

INSTANTIATE_UNITS(PartOutlineTest);
