// The part outline builder of the part-file readers: joining, closing, classification, circles, layer
// codes and leads drawn in the file.

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "geometry/Part.h"
#include "geometry/PartOutlineBuilder.h"
#include "geometry/tests/IslandTestKit.h"

#include <cstring>
#include <memory>

namespace {

class PartOutlineBuilderTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
        database.setup().defaultLayer = "CT";
        database.setup().defaultCompensation = 1;
        SetCurrentDatabase(&database);
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        UnitsTest::TearDown();
    }

    Database database;
};

// Lines through the points in order.
void Polyline(PartOutlineBuilder& builder, std::initializer_list<Point3> points, int leadMarker = 0)
{
    const Point3* previous = nullptr;
    for (const Point3& p : points) {
        if (previous)
            builder.addLine(*previous, p, leadMarker);
        previous = &p;
    }
}

void CounterClockwiseSquare(PartOutlineBuilder& builder, double x, double y, double size)
{
    Polyline(builder, {Point3(x, y), Point3(x + size, y), Point3(x + size, y + size), Point3(x, y + size), Point3(x, y)});
}

} // namespace

TEST_P(PartOutlineBuilderTest, LinesJoinExactlyAndOutlinesCloseWithinAHundredth)
{
    PartOutlineBuilder builder(1);
    ASSERT_EQ(builder.beginPart(), 1);
    EXPECT_EQ(builder.addLine(Point3(0, 0), Point3(10, 0), 0), 1);
    EXPECT_EQ(builder.addLine(Point3(10.005, 0.005), Point3(10, 10), 0), 1);
    EXPECT_EQ(builder.path->element(1)->startPoint().x, 10);
    EXPECT_EQ(builder.path->element(1)->startPoint().y, 0);
    EXPECT_EQ(builder.addLine(Point3(5, 5), Point3(5, 5), 0), 0);
    // Joined onto the path's end it would have no length.
    EXPECT_EQ(builder.addLine(Point3(3, 3), Point3(10, 10), 0), 0);
    EXPECT_EQ(builder.path->count(), 2);

    struct Case {
        double gap;
        int mode;
        int32_t kind;
        int32_t compensation;
    };
    for (const Case& c : {Case{0.01, 1, IslandOuter, 1}, Case{0.02, 1, IslandOpen, 0}, Case{0.02, 0, IslandOpen, 1},
                          Case{0, 0, IslandOuter, 1}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " mode " << c.mode);
        PartOutlineBuilder square(c.mode);
        square.beginPart();
        Polyline(square, {Point3(0, 0), Point3(0, 10), Point3(10, 10), Point3(10, 0), Point3(c.gap, 0)});
        std::unique_ptr<Part> part(square.takePart());
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->islandCount(), 1);
        Island* island = part->island(0);
        EXPECT_EQ(island->kind, c.kind);
        EXPECT_EQ(island->path(0)->directionCode, c.compensation);
        PathElement* last = island->path(0)->element(3);
        if (c.kind == IslandOuter) {
            EXPECT_EQ(last->endPoint().x, 0);
            EXPECT_EQ(last->endPoint().y, 0);
        } else {
            EXPECT_EQ(last->endPoint().x, c.gap);
        }
    }
}

// An outline no other closed outline holds is outer, one held once is a hole, whatever its direction in
// the file and whether it comes before or after the outline that holds it.
TEST_P(PartOutlineBuilderTest, ContoursAreClassifiedByContainmentAndOriented)
{
    for (bool holeFirst : {false, true}) {
        SCOPED_TRACE(holeFirst ? "hole first" : "outline first");
        PartOutlineBuilder builder(0);
        builder.beginPart();
        auto outline = [&] {
            Polyline(builder, {Point3(0, 0), Point3(0, 100), Point3(100, 100), Point3(100, 0), Point3(0, 0)});
            builder.closeOutline(1);
        };
        auto hole = [&] {
            CounterClockwiseSquare(builder, 40, 40, 20);
            builder.closeOutline(1);
        };
        if (holeFirst) {
            hole();
            outline();
        } else {
            outline();
            hole();
        }
        // A part inside the hole is outer again.
        CounterClockwiseSquare(builder, 45, 45, 5);
        std::unique_ptr<Part> part(builder.takePart());
        ASSERT_EQ(part->islandCount(), 3);
        Island* outer = part->island(holeFirst ? 1 : 0);
        Island* inner = part->island(holeFirst ? 0 : 1);
        Island* inHole = part->island(2);
        EXPECT_EQ(outer->kind, IslandOuter);
        EXPECT_EQ(inner->kind, IslandInner);
        EXPECT_EQ(inHole->kind, IslandOuter);
        EXPECT_NEAR(outer->signedArea(), 10000, 1e-6);
        EXPECT_NEAR(inner->signedArea(), -400, 1e-6);
        EXPECT_NEAR(inHole->signedArea(), 25, 1e-6);
    }
    PartOutlineBuilder alone(1);
    alone.beginPart();
    CounterClockwiseSquare(alone, 0, 0, 10);
    std::unique_ptr<Part> part(alone.takePart());
    EXPECT_EQ(part->island(0)->kind, IslandOuter);
    EXPECT_GT(part->island(0)->signedArea(), 0);
}

TEST_P(PartOutlineBuilderTest, WholeTurnsBecomeCircles)
{
    struct Case {
        const char* what;
        int mode;
        int leadMarker;
        bool halves;
        int32_t kind;
        int count;
    };
    const Case cases[] = {{"0 to 0", 0, 0, false, KindCircle, 1},
                          {"0 to 0 marked as lead", 0, 1, false, KindArc, 1},
                          {"two halves, layer defaults", 1, 0, true, KindCircle, 1},
                          {"two halves, file leads", 0, 0, true, KindArc, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartOutlineBuilder builder(c.mode);
        builder.beginPart();
        if (c.halves) {
            EXPECT_EQ(builder.addArc(Point3(50, 50), 20, 0, 180, 0, 0), 1);
            EXPECT_EQ(builder.addArc(Point3(50, 50), 20, 180, 360, 0, 0), 1);
        } else {
            EXPECT_EQ(builder.addArc(Point3(50, 50), 20, 0, 360, 0, c.leadMarker), 1);
        }
        ASSERT_EQ(builder.path->count(), c.halves ? 2 : 1);
        EXPECT_EQ(builder.path->element(0)->kind, c.halves ? KindArc : c.kind);
        if (c.leadMarker)
            continue;
        std::unique_ptr<Part> part(builder.takePart());
        ASSERT_EQ(part->islandCount(), 1);
        IslandPath* path = part->island(0)->path(0);
        ASSERT_EQ(path->count(), c.count);
        EXPECT_EQ(path->element(0)->kind, c.kind);
        EXPECT_POINT(path->element(0)->centre(), 50, 50);
    }
    PartOutlineBuilder builder(0);
    builder.beginPart();
    EXPECT_EQ(builder.addArc(Point3(0, 0), 0, 0, 90, 0, 0), 0);
    EXPECT_EQ(builder.addCircle(Point3(0, 0), -1, 0, 0, 0), 0);
}

namespace {

// Machines that hold every tool table but "CT4".
const DatabaseTableType& MachinesWithToolTables()
{
    static MachineListAnswers answers = [] {
        MachineListAnswers a;
        a.hasToolTable = [](const Persistent&, const char* stem) { return std::strcmp(stem, "CT4") != 0; };
        return a;
    }();
    static DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = [] { return new Persistent; };
        t.machineList = &answers;
        return t;
    }();
    return type;
}

} // namespace

TEST_P(PartOutlineBuilderTest, LayerCodesNameToolLayers)
{
    const char* withMachines[12] = {"NT0", "CT2", "CT", "MT1", "PT1", "DT4", "CT3", "CT1", "CT6", "BT1", "BT2", "NT0"};
    const char* withoutMachines[12] = {"NT0", "CT", "CT", "MT", "PT", "DT", "CT", "CT", "CT", "BT", "BT", "NT0"};
    PartOutlineBuilder builder(1);
    for (int code = 0; code <= 11; ++code) {
        builder.setLayerCode(code);
        EXPECT_STREQ(builder.pathLayer.c_str(), withoutMachines[code]) << code;
    }
    Database withTables;
    RegisterDatabaseTable(MemberMachines, &MachinesWithToolTables());
    SetCurrentDatabase(&withTables);
    for (int code = 0; code <= 11; ++code) {
        builder.setLayerCode(code);
        EXPECT_STREQ(builder.pathLayer.c_str(), withMachines[code]) << code;
    }
    SetCurrentDatabase(&database);
    RegisterDatabaseTable(MemberMachines, nullptr);

    // The layer latches when the path gets its first element.
    builder.reset(0);
    builder.beginPart();
    builder.setLayerCode(3);
    Polyline(builder, {Point3(0, 0), Point3(10, 0)});
    builder.setLayerCode(4);
    builder.closeOutline(1);
    Polyline(builder, {Point3(0, 20), Point3(10, 20)});
    std::unique_ptr<Part> part(builder.takePart());
    ASSERT_EQ(part->islandCount(), 2);
    EXPECT_STREQ(part->island(0)->path(0)->name.c_str(), "MT");
    EXPECT_STREQ(part->island(1)->path(0)->name.c_str(), "PT");
}

// The file draws the lead as an excursion from the contour and back: it becomes the island's lead.
TEST_P(PartOutlineBuilderTest, LeadRunsBecomeTheIslandsLead)
{
    LeadShaperInstalled shaper;
    PartOutlineBuilder builder(0);
    builder.beginPart();
    Polyline(builder, {Point3(0, 0), Point3(0, 50)});
    Polyline(builder, {Point3(0, 50), Point3(-10, 50), Point3(0, 50)}, 1);
    Polyline(builder, {Point3(0, 50), Point3(0, 100), Point3(100, 100), Point3(100, 0), Point3(0, 0)});
    std::unique_ptr<Part> part(builder.takePart());
    ASSERT_EQ(part->islandCount(), 1);
    Island* island = part->island(0);
    EXPECT_EQ(island->kind, IslandOuter);
    EXPECT_EQ(island->lead.inKind, 1);
    EXPECT_DOUBLE_EQ(island->lead.inLength, 10);
    ElementIterator contour(MaskContour, island);
    EXPECT_EQ(contour.count(), 5);
    ElementIterator all(MaskAll, island);
    do
        EXPECT_EQ(all.element()->leadMarker, 0);
    while (!all.advance());
    bool leadIn = false;
    for (IslandPath* path : island->paths)
        if (path->processKind == ProcessLeadIn) {
            leadIn = true;
            EXPECT_POINT(path->endPoint(), 0, 50);
        }
    EXPECT_TRUE(leadIn);
}

TEST_P(PartOutlineBuilderTest, AnswersOfTheCommandsWithoutAPartOrPath)
{
    PartOutlineBuilder builder(0);
    // The readers report "No part definition" on this answer.
    EXPECT_EQ(builder.closeOutline(1), 0);
    EXPECT_EQ(builder.addLine(Point3(0, 0), Point3(1, 0), 0), 0);
    EXPECT_EQ(builder.addPoint(Point3(0, 0)), nullptr);
    EXPECT_EQ(builder.takePart(), nullptr);
    EXPECT_EQ(builder.beginPart(), 1);
    // ... and "Multiple/Recursive Part Definition" on this one.
    EXPECT_EQ(builder.beginPart(), 0);

    PathElement* point = builder.addPoint(Point3(3, 4));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->kind, KindPoint);
    EXPECT_EQ(builder.addPoint(Point3(5, 5)), nullptr);
    EXPECT_EQ(builder.lastElement(), point);
    builder.closeOutline(1);
    std::unique_ptr<Part> part(builder.takePart());
    ASSERT_EQ(part->islandCount(), 1);
    EXPECT_EQ(part->island(0)->kind, IslandOpen);
    EXPECT_EQ(part->island(0)->path(0)->directionCode, 0);
}

INSTANTIATE_UNITS(PartOutlineBuilderTest);
