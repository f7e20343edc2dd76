// Part dimensions: measuring between anchors, the driven element search, a new value carried into lines,
// arcs and whole islands, and the stored form. The island moves are left behind for shapely.

#include "geometry/PartDimension.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A rectangle whose first element runs in -x: (100,0) -> (0,0) -> (0,50) -> (100,50) -> (100,0).
Island* DimensionRectangle(double x, double y)
{
    // Elements 0 and 2 lie along x, elements 1 and 3 along y; the tests address them by these
    // numbers.
    return PolygonIsland(IslandOuter, {Point3(x + 100, y), Point3(x, y), Point3(x, y + 50), Point3(x + 100, y + 50)});
}

// Gives the element at position n, counted from 0 among those MaskContour admits. The tests ask
// for a new iterator after each change rather than keep one across it.
ElementIterator DimensionAt(Island* island, int n)
{
    ElementIterator at(MaskContour, island);
    at.seek(n);
    return at;
}

// Two anchors on the part and the dimension between them.
struct DimensionFixture {
    // Must stay declared ahead of dimension: members are initialised in this order, and the
    // dimension is built from part.get(). The reverse order on destruction also lets the dimension
    // go while its part still exists.
    std::unique_ptr<Part> part;
    PartDimension dimension;

    DimensionFixture(std::initializer_list<Island*> islands, int32_t kind) : part(PartOf(islands)), dimension(part.get(), kind)
    {
    }
    int define(int islandA, int elementA, int32_t kindA, int islandB, int elementB, int32_t kindB, const Point3& text)
    {
        // Both anchors end with this call while the tests go on using the dimension, so it must
        // not keep pointers to them.
        DimensionAnchor a(part.get(), DimensionAt(part->island(islandA), elementA), kindA, 0);
        DimensionAnchor b(part.get(), DimensionAt(part->island(islandB), elementB), kindB, 0);
        return dimension.defineFromAnchors(&a, &b, text, 0);
    }
};

// Records what a dimension hands an item's pattern.
struct DimensionPatternPoint {
    // Accepts a third number and drops it; the checks read x alone or x and y.
    DimensionPatternPoint(double x, double y, double) : x(x), y(y) {}
    double x, y;
};
// Needs no base class, because drawInto takes the pattern and point types as template arguments
// and calls these two methods by name. Lines are counted, but view and style are kept for the last
// one only.
struct DimensionPatternRecorder {
    void addLine(const DimensionPatternPoint&, const DimensionPatternPoint&, int viewMask, int style)
    {
        ++lines;
        lastView = viewMask;
        lastStyle = style;
    }
    int annotateDimension(int index, const DimensionPatternPoint& at, int viewMask, int, int)
    {
        annotated = index;
        annotationX = at.x;
        annotationView = viewMask;
        return 1;
    }
    // The annotation index starts at -1, so an annotation with index 0 could still be told from
    // none.
    int lines = 0, lastView = 0, lastStyle = 0, annotated = -1, annotationView = 0;
    double annotationX = 0;
};

void WriteDimensionRing(std::ostream& out, const char* label, Island& island)
{
    out << label << " ";
    WriteRingPoints(out, island);
}

}  // namespace

class PartDimensionTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }
};

TEST_P(PartDimensionTest, AnglesAndValuesFollowTheKind)
{
    // Second point left of the first: the horizontal measure runs at 180 and stays positive.
    DimensionFixture left({DimensionRectangle(0, 0)}, PartDimension::Horizontal);
    EXPECT_EQ(left.define(0, 0, DimensionAnchor::StartPointKind, 0, 0, DimensionAnchor::EndPointKind, Point3(50, -20)), 1);
    EXPECT_EQ(left.dimension.angle, 180);
    EXPECT_NEAR(left.dimension.value, 100, 1e-9);
    // The offset agrees with counting from the middle of the two points: the text at (50, -20)
    // less (50, 0) gives (0, -20).
    EXPECT_POINT(left.dimension.textOffset, 0, -20);

    // 89.7 degrees truncates to 89.
    auto* steep = new Island(IslandOpen);
    // A line of length 100 at 89.7 degrees, where rounding to the nearest degree would give 90.
    // The value must still be the true length and not a projection on the truncated angle.
    steep->appendPath(LinePath({Point3(0, 0), Point3(100 * cosd(89.7), 100 * sind(89.7))}, false));
    DimensionFixture aligned({steep}, PartDimension::Aligned);
    ElementIterator line = DimensionAt(steep, 0);
    EXPECT_EQ(aligned.dimension.defineFromElement(line, Point3(10, 50), 0), 1);
    EXPECT_EQ(aligned.dimension.angle, 89);
    EXPECT_NEAR(aligned.dimension.value, 100, 1e-9);
    ASSERT_EQ(aligned.dimension.drivenAnchors().count(), 1);
    // Defined from a single element, the dimension drives that element, which takes up the whole
    // change.
    EXPECT_EQ(aligned.dimension.drivenAnchors().at(0)->ratio, 1.0);

    // Vertical and missing anchors.
    DimensionFixture up({DimensionRectangle(0, 0)}, PartDimension::Vertical);
    up.define(0, 1, DimensionAnchor::StartPointKind, 0, 1, DimensionAnchor::EndPointKind, Point3(-10, 20));
    EXPECT_EQ(up.dimension.angle, 90);
    EXPECT_NEAR(up.dimension.value, 50, 1e-9);
    // With no part and no anchors there is nothing to measure. The direction answers -1 because 0
    // is a valid angle, and the move answers 0 for nothing done.
    PartDimension empty(nullptr, PartDimension::Aligned);
    EXPECT_EQ(empty.directionAngle(), -1);
    EXPECT_EQ(empty.measure(), 0);
    EXPECT_EQ(empty.applyValueByMovingIsland(5), 0);
}

TEST_P(PartDimensionTest, AnchorPointsByKind)
{
    auto part = PartOf({SlotIsland(), RoundHoleIsland()});
    // For a straight line the centre kind gives the same point as the midpoint, (30, 20), while
    // for the slot's arc it gives the arc's centre. On the round hole the numbers 5, 6 and 8 yield
    // its rightmost, top and bottom points.
    struct Case {
        int island, element;
        int32_t pointKind;
        double x, y;
    } cases[] = {
        {0, 0, DimensionAnchor::StartPointKind, 20, 20}, {0, 0, DimensionAnchor::EndPointKind, 40, 20},
        {0, 0, DimensionAnchor::MidPointKind, 30, 20},   {0, 0, DimensionAnchor::CentreKind, 30, 20},
        {0, 1, DimensionAnchor::CentreKind, 40, 25},     {1, 0, 5, 60, 50},
        {1, 0, 6, 50, 60},                               {1, 0, 8, 50, 40},
    };
    for (const Case& c : cases) {
        DimensionAnchor anchor(part.get(), DimensionAt(part->island(c.island), c.element), c.pointKind, 0);
        EXPECT_EQ(anchor.islandNumber, c.island);
        EXPECT_POINT(anchor.point(), c.x, c.y);
    }
    DimensionAnchor none(part.get(), DimensionAt(part->island(0), 0), DimensionAnchor::NoPointKind, 1);
    EXPECT_TRUE(IsNoPoint(none.point()));

    // A stored anchor on an island the part does not have attaches to nothing.
    DimensionAnchor stored;
    // Filled in by hand like an anchor that carries only numbers and has no element yet. Island 2
    // is one past the last, as the part has islands 0 and 1.
    stored.islandNumber = 2;
    stored.pathPosition = 0;
    stored.elementPosition = 0;
    stored.pointKind = DimensionAnchor::StartPointKind;
    EXPECT_EQ(stored.attach(part.get()), 0);
    EXPECT_TRUE(IsNoPoint(stored.point()));
    // The same anchor is used again: a failed attach must leave it able to succeed once its number
    // is valid.
    stored.islandNumber = 1;
    EXPECT_EQ(stored.attach(part.get()), 1);
    EXPECT_TRUE(stored.element() != nullptr);
}

TEST_P(PartDimensionTest, GrowingAMinusXLineMovesItsEndAndTheLaterElements)
{
    DimensionFixture fixture({DimensionRectangle(0, 0)}, PartDimension::Horizontal);
    // From the first line's end (0,0) to its start (100,0): the line itself carries the change.
    fixture.define(0, 0, DimensionAnchor::EndPointKind, 0, 0, DimensionAnchor::StartPointKind, Point3(50, -20));
    PartDimension& dimension = fixture.dimension;
    EXPECT_EQ(dimension.angle, 0);
    ASSERT_EQ(dimension.candidateAnchors().count(), 2);   // the two lines along x
    ASSERT_EQ(dimension.drivenAnchors().count(), 1);
    EXPECT_EQ(dimension.drivenAnchors().at(0)->elementPosition, 0);
    EXPECT_NEAR(dimension.drivenAnchors().at(0)->ratio, 1.0, 1e-9);

    Island* island = fixture.part->island(0);
    // A change of half the tolerance counts as none: the answer is 0 and the geometry stays put.
    EXPECT_EQ(dimension.applyValue(100 + UnitTolerance() / 2, nullptr), 0);
    EXPECT_POINT(DimensionAt(island, 0).element()->endPoint(), 0, 0);

    // The change is +10 and the line runs in -x, so its end goes from (0, 0) to (-10, 0) while its
    // start stays. The later elements are shifted by -10 without being stretched: the top line,
    // for instance, now runs from (-10, 50) to (90, 50) and is still 100 long.
    EXPECT_EQ(dimension.applyValue(110, nullptr), 1);
    // Compared exactly, which also shows that the call refused above did not overwrite the stored
    // value.
    EXPECT_EQ(dimension.previousValue, 100);
    EXPECT_POINT(DimensionAt(island, 0).element()->startPoint(), 100, 0);
    EXPECT_POINT(DimensionAt(island, 0).element()->endPoint(), -10, 0);
    EXPECT_POINT(DimensionAt(island, 1).element()->startPoint(), -10, 0);
    EXPECT_POINT(DimensionAt(island, 2).element()->endPoint(), 90, 50);
    EXPECT_POINT(DimensionAt(island, 3).element()->endPoint(), 90, 0);
    EXPECT_NEAR(dimension.measure(), 110, 1e-9);
}

// The value goes from 5 to 9, a change of 4, and the radius takes half of it: 5 + 2 = 7. The half
// circle's diameter thus grows from 10 to 14, and with the start held the end moves by the full 4
// in y.
TEST_P(PartDimensionTest, AnArcAtRatioOneGrowsByHalfTheChangeAndKeepsItsStart)
{
    auto part = PartOf({SlotIsland()});
    Island* slot = part->island(0);
    PartDimension dimension(part.get(), PartDimension::Radial);
    ElementIterator arcAt = DimensionAt(slot, 1);
    ASSERT_EQ(dimension.defineFromElement(arcAt, Point3(50, 25), 0), 1);
    EXPECT_NEAR(dimension.value, 5, 1e-9);
    auto* arc = static_cast<ArcElement*>(arcAt.element());
    // Positions are copied before the change because the elements are altered in place; the arc
    // pointer itself is used again afterwards.
    Point3 start = arc->startPoint();
    Point3 laterEnd = DimensionAt(slot, 2).element()->endPoint();
    Point3 endBefore = arc->endPoint();

    EXPECT_EQ(dimension.applyValue(9, nullptr), 1);
    EXPECT_NEAR(arc->r, 7, 1e-9);
    EXPECT_POINT(arc->startPoint(), start.x, start.y);
    Point3 shift = arc->endPoint().minus(endBefore);
    // The element after the arc is carried along by exactly the shift of the arc's end, which
    // keeps the two joined.
    EXPECT_POINT(DimensionAt(slot, 2).element()->endPoint(), laterEnd.x + shift.x, laterEnd.y + shift.y);
    EXPECT_POINT(shift, 0, 4);
}

TEST_P(PartDimensionTest, RelativePointsFollowTheChangedBox)
{
    DimensionFixture fixture({DimensionRectangle(0, 0)}, PartDimension::Horizontal);
    fixture.define(0, 0, DimensionAnchor::EndPointKind, 0, 0, DimensionAnchor::StartPointKind, Point3(50, -20));
    auto* marks = new IslandPath("MT");
    marks->append(new LineElement(50, 10, 50, 40));
    fixture.part->island(0)->appendPath(marks);
    std::vector<RelativeElementPoints> points(1);
    points[0].position = ElementIterator(MaskNoLeads, fixture.part->island(0));
    // The contour is path 0 and the marking was appended behind it, so the position is set to path
    // 1 by hand.
    points[0].position.pathIndex = 1;
    // Shares and kinds are parallel lists, one entry per point. The changed box is 110 wide from x
    // = -10 and 50 high, so (0.5, 0.2) gives (-10 + 55, 10) = (45, 10). The entry with NoValue
    // leaves the end where the shift put it, at x = 50 - 10 = 40.
    points[0].shares = {Point3(0.5, 0.2), Point3(NoValue, NoValue)};
    points[0].pointKinds = {DimensionAnchor::StartPointKind, DimensionAnchor::EndPointKind};
    EXPECT_EQ(fixture.dimension.applyValue(110, &points), 1);
    // The marking came after the driven line and moved with it; then its start went to its share of the
    // box, which now runs from -10 to 100 in x, and its fixed end stayed.
    EXPECT_POINT(marks->element(0)->startPoint(), 45, 10);
    EXPECT_POINT(marks->element(0)->endPoint(), 40, 40);
}

TEST_P(PartDimensionTest, MovingAnIslandKeepsItsShapeAndGivesTheValue)
{
    // One file for each unit system, otherwise the second run of this test would overwrite the
    // first.
    std::ofstream out(std::string(BINARY_DIR) + (metric ? "/geometry/dimension_moves_metric.txt"
                                                        : "/geometry/dimension_moves_imperial.txt"));
    struct Case {
        const char* name;
        double secondSize;   // the second island's height; the first is 50
        double newValue;
        int movedIsland;
    } cases[] = {{"equal-areas", 50, 60, 0}, {"smaller-second", 20, 35, 1}, {"shrink-equal", 50, 20, 0}};
    // The first square covers 2500. Against an equal second island the first one moves; against a
    // second of 50 x 20 = 1000 the smaller second one does. For "equal-areas" the distance shrinks
    // from 150 to 60, so the first goes 90 to the right and its side lands at 140, 60 short of
    // 200. For "smaller-second" the second goes 115 to the left, to x = 85.
    for (const Case& c : cases) {
        auto* secondIsland = PolygonIsland(IslandOuter, {Point3(200, 0), Point3(200, c.secondSize),
                                                         Point3(250, c.secondSize), Point3(250, 0)});
        auto* firstIsland = PolygonIsland(IslandOuter, SquareCorners(0, 0, 50, true));
        DimensionFixture fixture({firstIsland, secondIsland}, PartDimension::Horizontal);
        // From the first square's right side to the second island's left side: 150.
        fixture.define(0, 2, DimensionAnchor::StartPointKind, 1, 0, DimensionAnchor::StartPointKind, Point3(100, 70));
        EXPECT_TRUE(fixture.dimension.onTwoIslands());
        EXPECT_FALSE(fixture.dimension.onOneIsland());
        EXPECT_NEAR(fixture.dimension.value, 150, 1e-9);
        out << "CASE " << c.name << " " << (metric ? "metric" : "imperial") << "\n";
        // Bound once and written both before and after, so the island must be moved in place and
        // not replaced.
        Island& moved = *fixture.part->island(c.movedIsland);
        WriteDimensionRing(out, "BEFORE", moved);
        Extent firstBox, secondBox;
        firstIsland->extents(firstBox, MaskContour);
        EXPECT_EQ(fixture.dimension.applyValueByMovingIsland(c.newValue), 1) << c.name;
        WriteDimensionRing(out, "AFTER", moved);
        // The signed difference, here negative in each case: -90, -115 and -130. It is written
        // after the two rings so that a reader can compare the move with it.
        out << "CHANGE " << c.newValue - 150 << "\n";
        EXPECT_NEAR(fixture.dimension.measure(), c.newValue, 1e-9) << c.name;
        Extent after;
        firstIsland->extents(after, MaskContour);
        // Tells which island moved: the first box must shift when the first was expected to go and
        // stay exactly as it was otherwise.
        EXPECT_EQ(after.minX() != firstBox.minX(), c.movedIsland == 0) << c.name;
    }
}

TEST_P(PartDimensionTest, StoredFormAndOrder)
{
    RecordFolder folder;
    DimensionFixture fixture({DimensionRectangle(0, 0)}, PartDimension::Horizontal);
    fixture.define(0, 0, DimensionAnchor::EndPointKind, 0, 0, DimensionAnchor::StartPointKind, Point3(50, -20));
    ASSERT_TRUE(WriteRecord(folder.path("dimension.rec"), &fixture.dimension));
    int error = 0;
    // The returned object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<PartDimension> read(ReadRecord<PartDimension>(folder.path("dimension.rec"), error));
    ASSERT_TRUE(read);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(read->kind, PartDimension::Horizontal);
    EXPECT_EQ(read->value, 100);
    EXPECT_POINT(read->textOffset, 0, -20);
    ASSERT_EQ(read->drivenAnchors().count(), 1);
    // The dimension was read without a part. setPart ties its anchors to the elements of the live
    // one, so points and elements are asked for only after this call.
    read->setPart(fixture.part.get());
    EXPECT_POINT(read->first->point(), 0, 0);
    EXPECT_POINT(read->second->point(), 100, 0);
    // Compares addresses: the driven anchor must lead to the part's own element, not to an equal
    // copy.
    EXPECT_TRUE(read->drivenAnchors().at(0)->element() == DimensionAt(fixture.part->island(0), 0).element());

    // The greater kind first, then the value that is not greater.
    PartDimension radial(nullptr, PartDimension::Radial), small(nullptr, PartDimension::Horizontal);
    // Same kind as the one read, with 50 against 100, so the value alone decides.
    small.value = 50;
    EXPECT_TRUE(radial.comesBefore(*read));
    EXPECT_FALSE(read->comesBefore(radial));
    EXPECT_TRUE(small.comesBefore(*read));
    EXPECT_FALSE(read->comesBefore(small));
    // Equal kind and value answer true, even for a dimension compared with itself.
    EXPECT_TRUE(read->comesBefore(*read));

    // Extension lines, the dimension line both ways, the annotation at its middle.
    DimensionDrawing lines = read->drawing();
    ASSERT_EQ(lines.strokes.size(), 4u);
    // The extension line begins 4 away from the measured point (0, 0) and runs to the level of the
    // text, y = -20. The last stroke ends at the same distance of 4 from the second point, (100,
    // 0).
    EXPECT_POINT(lines.strokes[0].from, 0, -4);
    EXPECT_POINT(lines.strokes[0].to, 0, -20);
    EXPECT_POINT(lines.annotationAt, 50, -20);
    EXPECT_POINT(lines.strokes[3].to, 100, -4);
    DimensionPatternRecorder pattern;
    // The 3 passed here comes back as the index of the annotation. Lines and annotation carry
    // different view masks, which is why the recorder keeps them in separate fields.
    read->drawInto<DimensionPatternRecorder, DimensionPatternPoint>(pattern, 3);
    EXPECT_EQ(pattern.lines, 4);
    EXPECT_EQ(pattern.lastView, 2);
    EXPECT_EQ(pattern.lastStyle, 63);
    EXPECT_EQ(pattern.annotated, 3);
    EXPECT_EQ(pattern.annotationView, 63);
    EXPECT_NEAR(pattern.annotationX, 50, 1e-9);
}

INSTANTIATE_UNITS(PartDimensionTest);
