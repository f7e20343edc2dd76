// The model's composite operations: lofts between cross-sections, straight runs and connector solids,
// rectangular and round pieces, surface marks, bar frames and face openings.

#include "items/model/tests/ModelTestKit.h"

#include "foundation/Trig.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DBox.h"
#include "items/model/Def3DLine.h"
#include "items/model/ItemModelHooks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

using namespace itemtest;

namespace {

// The counts of curved faces below follow the segment setting 24.
class PiecesTest : public ModelTest {
protected:
    // The segment setting is written after the base set-up has run, so whatever the base leaves
    // there, the tests see 24. The face counts and polygon areas below are worked out from that
    // number.
    void SetUp() override
    {
        ModelTest::SetUp();
        takeoff().modelSegments = 24;
    }
};

// Splits the face along the diagonal from corner 0 to corner 2 and adds the two triangles. A
// triangle stored as a quad with a neighbouring corner repeated is still measured rightly, because
// one half then has no area. A square of side 100 gives 5000 + 5000.
double Area(const Def3DFace& f)
{
    const Point3D* p = f.corners;
    // Half the length of the cross product of two sides, so the result carries no sign and the
    // winding of a face does not matter.
    auto triangle = [](const Point3D& a, const Point3D& b, const Point3D& c) {
        const Point3D u = b.minus(a), v = c.minus(a);
        return 0.5 * Point3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x).length();
    };
    return triangle(p[0], p[1], p[2]) + triangle(p[0], p[2], p[3]);
}

// The lines of a model in the order in which they were added; several tests index into the result
// and so depend on that order. The pointers are borrowed from the model and must not be used after
// it is gone.
std::vector<const Def3DLine*> LinesOf(const Pattern3d& m)
{
    std::vector<const Def3DLine*> lines;
    // The kind is tested before the cast because static_cast checks nothing itself.
    for (const Def3D* e : m.entities)
        if (e->entityKind() == EntityLine)
            lines.push_back(static_cast<const Def3DLine*>(e));
    return lines;
}

// The connector boxes in the order they were added, borrowed from the model in the same way as the
// lines.
std::vector<const Def3DBox*> BoxesOf(const Pattern3d& m)
{
    std::vector<const Def3DBox*> boxes;
    for (const Def3D* e : m.entities)
        if (e->entityKind() == EntityConnectorMark)
            boxes.push_back(static_cast<const Def3DBox*>(e));
    return boxes;
}

// The edge masks in face order, so one comparison checks the number of faces, their order and
// their edges. Bit e stands for the edge from corner e to corner e + 1, the last one wrapping
// round to corner 0: 15 draws all four edges, 5 draws edges 0 and 2, 10 draws edges 1 and 3, and 0
// draws none.
std::vector<int> EdgeMasks(const Pattern3d& m)
{
    std::vector<int> masks;
    for (const Def3DFace* f : m.faces)
        masks.push_back(f->edgeMask);
    return masks;
}


// ------------------------------------------------------------------------------------------------
// Lofts

TEST_F(PiecesTest, ALoftBetweenTwoRoundsLiesOnTheCylinderAndCoversItsPolygon)
{
    // With 48 points on a round of diameter 100, neighbouring points are 7.5 degrees apart, so a
    // chord is 100 * sin(3.75°), about 6.54.
    const double d = 100, length = 200;
    const CrossSection a = CrossSection::constructRound(Point3D(0, 0, 0), d, 90, 48);
    const CrossSection b = CrossSection::constructRound(Point3D(length, 0, 0), d, 90, 48);
    Pattern3d m(item.get());
    m.loftCrossSections(a, b, 3, 0, 0, 0, 0);
    ASSERT_GT(m.faces.count(), 0);
    double area = 0;
    for (const Def3DFace* f : m.faces) {
        // Every corner has to sit at radius 50 and exactly on one of the two end planes. The
        // comparison of x is exact, so a loft that put rows of points between the ends would fail
        // here.
        for (const Point3D& c : f->corners) {
            EXPECT_NEAR(std::hypot(c.y, c.z), d / 2, 1e-9 * d);
            EXPECT_TRUE(c.x == 0 || c.x == length) << c.x;
        }
        // Corners on the cylinder do not show a gap or a face laid twice; the summed area does.
        area += Area(*f);
    }
    // The perimeter of the 48-gon times the length.
    EXPECT_NEAR(area, 48 * d * sind(3.75) * length, 1e-6);
    // Checks the closed form itself against a number worked out by hand, without using the model.
    EXPECT_NEAR(48 * d * sind(3.75), 313.935, 5e-4);

    // A section of another count has no points to pair with.
    Pattern3d none(item.get());
    // 32 points against 48: the loft must leave the model empty instead of pairing the points that
    // happen to exist.
    none.loftCrossSections(a, CrossSection::constructRound(Point3D(length, 0, 0), d, 90, 32), 3, 0, 0, 0, 0);
    EXPECT_EQ(none.faces.count(), 0);
    EXPECT_EQ(none.entities.count(), 0);
}

// The side faces are the same four for each type tested; what the type changes is the outline
// lines at the ends and the view masks of the lines along the duct.
TEST_F(PiecesTest, SharpRectanglesGetFourSideFacesTangentAndMiddleLinesAndTheTypesOutlines)
{
    const CrossSection a = CrossSection::constructRectangle(Point3D(0, 0, 0), 300, 200, 90, 12);
    const CrossSection b = CrossSection::constructRectangle(Point3D(500, 0, 0), 300, 200, 90, 12);
    // Outline lines per end: 4 quarters of N + 2 = 5 lines. Along the duct: 8 tangent lines between
    // flats and (sharp) corners and 4 at the middles of the sides.
    struct Case {
        int type;
        // The outline lines of both ends together. One end takes 4 * 5 = 20, so 40 means both ends
        // are outlined, 20 one end and 0 neither.
        int outlineLines;
        // For each view mask, how many of the 12 lines along the duct carry it.
        std::map<int, int> alongMasks;
    } cases[] = {
        {3, 40, {{36, 2}, {9, 2}, {19, 2}, {22, 2}, {26, 2}, {50, 2}}},
        {2, 40, {{54, 2}, {9, 2}, {19, 2}, {22, 2}, {26, 2}, {50, 2}}},
        {0, 20, {{54, 2}, {9, 2}, {19, 2}, {22, 2}, {26, 2}, {50, 2}}},
        {4, 0, {{0, 4}, {19, 2}, {22, 2}, {26, 2}, {50, 2}}},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.loftCrossSections(a, b, c.type, 0, 0, 0, 0);
        EXPECT_EQ(m.faces.count(), 4) << c.type;
        for (const Def3DFace* f : m.faces)
            EXPECT_EQ(f->edgeMask, 15) << c.type;
        const auto lines = LinesOf(m);
        // The outlines are expected before the lines along the duct, which is why the loop below
        // starts at outlineLines. If the loft added them in another order, the masks would be
        // counted from the wrong lines.
        ASSERT_EQ(int(lines.size()), c.outlineLines + 12) << c.type;
        std::map<int, int> along;
        for (size_t i = size_t(c.outlineLines); i < lines.size(); ++i) {
            ++along[lines[i]->viewMask];
            EXPECT_NEAR(lines[i]->to.x - lines[i]->from.x, 500, 1e-12);
        }
        EXPECT_EQ(along, c.alongMasks) << c.type;
    }
}

// Here edges 1 and 3 of a face lie at the two ends and edges 0 and 2 run along. Hiding the ends
// turns 15 into 5 on a straight side but leaves the kinked pair at 11 and 14, each half lacking
// one edge along. A connector shown as a solid at end 1 takes edge 1 away, which gives 13.
TEST_F(PiecesTest, FlatSidesTakeOneFaceWhenStraightAndTwoWhenKinked)
{
    // The kink lifts the middle point of the first end by 10 out of the line between its
    // neighbours, while the second end stays straight. One bent end is enough for two faces.
    const Point3D a0(0, 0, 0), a1(0, 50, 0), a2(0, 100, 0), kink(0, 50, 10);
    const Point3D b0(100, 0, 0), b1(100, 50, 0), b2(100, 100, 0);
    struct Case {
        const char* what;
        Point3D middle;
        int hideEnds, connectorEnds, solids, kind;
        std::vector<int> masks;
        // The thirdMask expected on each face. It follows the connector ends alone: 10 comes with
        // the connector whether or not it is shown as a solid.
        int third;
    } cases[] = {
        {"straight", a1, 0, 0, 0, 1, {15}, 0},
        {"kinked", kink, 0, 0, 0, 1, {11, 14}, 0},
        {"straight, ends hidden", a1, 1, 0, 0, 1, {5}, 0},
        {"kinked, ends hidden", kink, 1, 0, 0, 1, {11, 14}, 0},
        {"straight at a connector shown as a solid", a1, 0, 1, 1, 1, {13}, 10},
        {"straight at a connector not shown", a1, 0, 1, 0, 1, {15}, 10},
        {"kinked at a connector shown as a solid", kink, 0, 1, 1, 1, {11, 14}, 10},
        {"owner of kind 10 with solids", a1, 0, 0, 1, 10, {}, 0},
    };
    for (const Case& c : cases) {
        // The owner's kind and the solids setting are not part of the model and last from one case
        // to the next, so each case sets both.
        owner.kind = c.kind;
        showConnectorsAsSolids(c.solids);
        Pattern3d m(item.get());
        m.addFlatSideFaces(a0, c.middle, a2, b0, b1, b2, c.hideEnds, c.connectorEnds);
        EXPECT_EQ(EdgeMasks(m), c.masks) << c.what;
        for (const Def3DFace* f : m.faces)
            EXPECT_EQ(f->thirdMask, c.third) << c.what;
    }
}

// Asked to, a model splits a flat side whose two flats lie skew into triangles and keeps a planar one whole.
TEST_F(PiecesTest, SkewFlatSidesSplitIntoTrianglesWhenAsked)
{
    const Point3D a0(0, 0, 0), a1(0, 50, 0), a2(0, 100, 0), b0(100, 0, 0), b1(100, 50, 0), b2(100, 100, 0);
    // The three points at this end still lie on one straight line, tilted from z -30 to z 30. No
    // middle point is kinked, so only the twist between the two ends can cause the split.
    const Point3D s0(100, 0, -30), s1(100, 50, 0), s2(100, 100, 30);
    const struct {
        const char* what;
        Point3D b0, b1, b2;
        int faces;
    } cases[] = {{"planar", b0, b1, b2, 1}, {"skew", s0, s1, s2, 2}};
    for (const auto& c : cases) {
        Pattern3d m(item.get());
        // The choice belongs to the one model and is made before its faces are added.
        m.setSplitSkewFlats();
        m.addFlatSideFaces(a0, a1, a2, c.b0, c.b1, c.b2, 0, 0);
        EXPECT_EQ(m.faces.count(), c.faces) << c.what;
    }
}

// With 24 points a quarter has six faces. Mask 10 draws only their end edges. Next to a flat the
// first face gains edge 0 (10 + 1 = 11) and the last gains edge 2 (10 + 4 = 14), which are the
// tangent lines. A connector shown as a solid leaves just edge 3, giving 8 on all six, tangent
// lines included.
TEST_F(PiecesTest, CornerFacesDrawTheirTangentLinesOnlyNextToFlats)
{
    // Rounded rectangle: both flats; a round: none.
    const CrossSection ra = CrossSection::construct(Point3D(0, 0, 0), 300, 200, 50, 50, 90, 24, 0);
    const CrossSection rb = CrossSection::construct(Point3D(400, 0, 0), 300, 200, 50, 50, 90, 24, 0);
    // Diameter 200 and no flats: the neighbouring quarters join smoothly, so there is no tangent
    // line to draw.
    const CrossSection ca = CrossSection::constructRound(Point3D(0, 0, 0), 200, 90, 24);
    const CrossSection cb = CrossSection::constructRound(Point3D(400, 0, 0), 200, 90, 24);
    struct Case {
        const CrossSection *a, *b;
        int noEdges, connectorEnds, solids;
        std::vector<int> masks;
    } cases[] = {
        {&ra, &rb, 0, 0, 0, {11, 10, 10, 10, 10, 14}},
        {&ca, &cb, 0, 0, 0, {10, 10, 10, 10, 10, 10}},
        {&ra, &rb, 1, 0, 0, {0, 0, 0, 0, 0, 0}},
        {&ra, &rb, 0, 1, 1, {8, 8, 8, 8, 8, 8}},
        {&ra, &rb, 0, 1, 0, {11, 10, 10, 10, 10, 14}},
    };
    for (const Case& c : cases) {
        showConnectorsAsSolids(c.solids);
        Pattern3d m(item.get());
        m.addCornerFaces(1, *c.a, *c.b, 0, c.noEdges, c.connectorEnds);
        EXPECT_EQ(EdgeMasks(m), c.masks) << c.noEdges << c.connectorEnds << c.solids;
        for (const Def3DFace* f : m.faces)
            EXPECT_EQ(f->outlineMask, 15);
    }
}

// ------------------------------------------------------------------------------------------------
// Straight runs and connector solids

TEST_F(PiecesTest, ARunOfNoLengthIsOnlyItsConnectorWhenConnectorsShowAsSolids)
{
    // With connectors shown as solids a run of length 0 gives one box and no faces, for an owner
    // of kind 1 and of kind 10 alike. With solids off the same call still makes faces and no box.
    struct Case {
        int solids, kind;
        bool faces;
        size_t boxes;
    } cases[] = {{1, 1, false, 1}, {0, 1, true, 0}, {1, 10, false, 1}};
    for (const Case& c : cases) {
        showConnectorsAsSolids(c.solids);
        owner.kind = c.kind;
        Pattern3d m(item.get());
        m.addRectangularRun(0, Point3D(0, 0, 0), 300, 200, 0, 3, 0, 0, 1, 0);
        EXPECT_EQ(m.faces.count() > 0, c.faces) << c.solids << " " << c.kind;
        EXPECT_EQ(BoxesOf(m).size(), c.boxes) << c.solids << " " << c.kind;
    }
}

// The group angle turns the finished run about the origin, its connector included. With 90 the far
// end (0, 1000, 0) goes to (-1000, 0, 0), and the width of 300 that lay across x now lies across
// y.
TEST_F(PiecesTest, ARunGoesAlongItsAngleAndTheGroupAngleTurnsItWithItsConnector)
{
    showConnectorsAsSolids(true);
    struct Case {
        double groupAngle;
        Point3D low, high, box;
    } cases[] = {
        // Angle 0 runs along +y; width across x, height along z.
        {0, Point3D(-150, 0, -100), Point3D(150, 1000, 100), Point3D(0, 1000, 0)},
        {90, Point3D(-1000, -150, -100), Point3D(0, 150, 100), Point3D(-1000, 0, 0)},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addRectangularRun(1000, Point3D(0, 0, 0), 300, 200, 0, 3, 0, c.groupAngle, 2, 0);
        Point3D low, high;
        FaceExtents(m, low, high);
        EXPECT_TRUE(Same(low, c.low.x, c.low.y, c.low.z, 1e-9)) << c.groupAngle;
        EXPECT_TRUE(Same(high, c.high.x, c.high.y, c.high.z, 1e-9)) << c.groupAngle;
        const auto boxes = BoxesOf(m);
        ASSERT_EQ(boxes.size(), 1u);
        // endIndex counts from zero while the calls name ends from one, so end 2 is stored as 1.
        EXPECT_EQ(boxes[0]->endIndex, 1);
        EXPECT_TRUE(Same(boxes[0]->origin, c.box.x, c.box.y, c.box.z, 1e-9)) << c.groupAngle;
    }
}

// Stands in for the connector records: only connector 7 exists, with a length of 60. For another
// index it returns false and leaves the output as it was.
bool ConnectorWithLength(int index, ConnectorRecordFacts& out)
{
    if (index != 7)
        return false;
    out.length = 60;
    return true;
}

// Half of the connector's length of 60 is the 30 by which a box moves in a two-size mode. A reset
// acts before the box is placed: mode 3 with a reset ends as 0 and its box stays at y 0. The
// second pass adds no box but still carries out the reset.
TEST_F(PiecesTest, ConnectorSolidsComeOnceMoveForTwoSizesAndResetTheirMode)
{
    TheItemModelHooks().connectorRecord = ConnectorWithLength;
    showConnectorsAsSolids(true);
    struct Case {
        const char* what;
        int mode, resetMode, secondPass;
        size_t boxes;
        double y;   // the box origin, moved along angle + 90 = +y
        int modeAfter;
    } cases[] = {
        {"one size", 0, 0, 0, 1, 0, 0},
        {"two sizes: half the connector's depth on", 1, 0, 0, 1, 30, 1},
        {"two sizes, reset to one", 3, 1, 0, 1, 0, 0},
        {"second pass", 1, 0, 1, 0, 0, 1},
        {"second pass with reset", 1, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        ConnectorReferenceFacts reference;
        reference.connectorIndex = 7;
        reference.mode = c.mode;
        // The reference is stored for end 2, the end named in the call below, and written afresh
        // for each case because the call may change its mode.
        owner.connectors[{2, 0}] = reference;
        item->secondPass = c.secondPass;
        Pattern3d m(item.get());
        m.addConnectorSolid(Point3D(0, 0, 0), 0, 2, 0, c.resetMode, 0, 0);
        const auto boxes = BoxesOf(m);
        ASSERT_EQ(boxes.size(), c.boxes) << c.what;
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0]->endIndex, 1) << c.what;
            EXPECT_TRUE(Same(boxes[0]->origin, 0, c.y, 0, 1e-12)) << c.what;
            // Only the origin moves. The anchor keeps the point that was passed in, even where the
            // box is shifted by 30.
            EXPECT_TRUE(Same(boxes[0]->anchor, 0, 0, 0)) << c.what;
        }
        // The extra parentheses are needed: the comma inside the braces would otherwise split the
        // macro's arguments.
        EXPECT_EQ((owner.connectors[{2, 0}].mode), c.modeAfter) << c.what;
    }
    // The item is shared with the model built next, and the last case left it in its second pass,
    // which adds no box whatever the solids setting is.
    item->secondPass = 0;

    // Not shown as solids: nothing.
    showConnectorsAsSolids(false);
    Pattern3d m(item.get());
    m.addConnectorSolid(Point3D(0, 0, 0), 0, 2, 0, 0, 0, 0);
    EXPECT_EQ(m.entities.count(), 0);
}

// Two boxes with different ends are added so that turning the wrong one, or both, would show. The
// axis point is stored as a position, not a direction, so the origin is subtracted before
// comparing.
TEST_F(PiecesTest, TurningAConnectorBoxFindsItByItsEnd)
{
    showConnectorsAsSolids(true);
    Pattern3d m(item.get());
    m.addConnectorSolid(Point3D(100, 0, 0), 0, 1, 0, 0, 0, 0);
    m.addConnectorSolid(Point3D(200, 0, 0), 0, 2, 0, 0, 0, 0);
    m.turnConnectorBox(2, 90);
    const auto boxes = BoxesOf(m);
    ASSERT_EQ(boxes.size(), 2u);
    // The first axis pointed along +x and now along +y; the box of end 1 is untouched.
    EXPECT_TRUE(Same(boxes[1]->axisPoint1.minus(boxes[1]->origin), 0, 1, 0, 1e-12));
    EXPECT_TRUE(Same(boxes[0]->axisPoint1.minus(boxes[0]->origin), 1, 0, 0, 1e-12));
    // Nothing is checked after this call; it only has to return when it finds no box.
    m.turnConnectorBox(3, 90);   // no such end
}

// ------------------------------------------------------------------------------------------------
// Rectangular pieces

TEST_F(PiecesTest, MitredBoxesLeaveOutTheSideTheirStyleNames)
{
    // The masks list the sides first and then the two end faces, which open ends leave out. Style
    // -1 keeps all four sides, 0 and 4 drop one, and 6 drops two. For a continued piece 14 lacks
    // edge 0 and 7 lacks edge 3, because the third side has its start edge in another place in its
    // corner order.
    struct Case {
        int style, openEnds, startEdges;
        std::vector<int> masks;
    } cases[] = {
        {-1, 0, 1, {15, 15, 15, 15, 15, 15}},
        {6, 1, 1, {15, 15}},
        {0, 0, 1, {15, 15, 15, 15, 15}},
        // A continued piece hides its start rectangle's edges on the sides; its start face keeps them.
        {-1, 0, 0, {14, 14, 7, 14, 15, 15}},
        {-1, 1, 0, {14, 14, 7, 14}},
        {4, 0, 1, {15, 15, 15, 15, 15}},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addMitredBox(Point3D(0, 0, 0), 200, 100, 500, c.style, c.openEnds, 0, c.startEdges, 90, 90);
        EXPECT_EQ(EdgeMasks(m), c.masks) << c.style << " " << c.openEnds << " " << c.startEdges;
    }
    // Start edges 0 hides exactly the start rectangle: the edges at x 0.
    Pattern3d m(item.get());
    m.addMitredBox(Point3D(0, 0, 0), 200, 100, 500, -1, 1, 0, 0, 90, 90);
    for (const Def3DFace* f : m.faces)
        for (int e = 0; e < 4; ++e) {
            // An edge lies on the start rectangle only when both its corners have x 0; the edges
            // along the piece touch x 0 at one corner. The comparison works both ways: a hidden
            // edge elsewhere fails as well as a drawn one at the start.
            const bool atStart = f->corners[e].x == 0 && f->corners[(e + 1) % 4].x == 0;
            EXPECT_EQ((f->edgeMask >> e & 1) == 0, atStart);
        }
    // A mitred end spans the full width across y, its line slanted at the cut.
    Pattern3d mitred(item.get());
    // The second end is cut at 45 degrees. Half the width is 100, so the slanted line reaches 100
    // / cos(45°), about 141.4, to each side of (500, 0). That is 100 in x and 100 in y, hence x
    // from 400 to 600 with y still at -100 and 100.
    mitred.addMitredBox(Point3D(0, 0, 0), 200, 100, 500, -1, 0, 0, 1, 90, 45);
    const Point3D* top = mitred.faces.at(0)->corners;
    EXPECT_TRUE(Same(top[3], 500 - 100, -100, 50, 1e-9));
    EXPECT_TRUE(Same(top[2], 500 + 100, 100, 50, 1e-9));
}

TEST_F(PiecesTest, SectionPiecesRunAlongTheirTurnsAndBetweenTwoPointsStayLevel)
{
    Pattern3d m(item.get());
    // The far point is 50 higher, yet the piece does not climb: its length is the distance in
    // space, 111.8, laid out level along the plan direction +y. The extents in z therefore stay at
    // half the height, -5 to 5.
    m.addSectionPieceBetween(Point3D(0, 0, 0), Point3D(0, 100, 50), 20, 10);
    Point3D low, high;
    FaceExtents(m, low, high);
    EXPECT_NEAR(std::hypot(100.0, 50.0), 111.803, 5e-4);
    EXPECT_TRUE(Same(low, -10, 0, -5, 1e-9));
    EXPECT_TRUE(Same(high, 10, std::hypot(100.0, 50.0), 5, 1e-9));

    showConnectorsAsSolids(true);
    // Style 7 builds no side at all but can still carry its connectors; style 1 leaves out one
    // side of four. End marks add one box at each end.
    struct Case {
        int style, endMarks;
        int faces;
        size_t boxes;
    } cases[] = {{7, 0, 0, 0}, {7, 1, 0, 2}, {-1, 0, 4, 0}, {1, 1, 3, 2}};
    for (const Case& c : cases) {
        Pattern3d p(item.get());
        p.addSectionPiece(Point3D(0, 0, 0), 200, 100, 500, c.endMarks, c.style, 0, 0, 0, 90, 90, 1);
        EXPECT_EQ(p.faces.count(), c.faces) << c.style << " " << c.endMarks;
        const auto boxes = BoxesOf(p);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes == 2) {
            EXPECT_TRUE(Same(boxes[0]->origin, 0, 0, 0, 1e-9));
            EXPECT_TRUE(Same(boxes[1]->origin, 500, 0, 0, 1e-9));
            EXPECT_EQ(boxes[1]->endIndex, 1);
        }
    }
}

// The faces of a bend by its open side and heel and throat styles, with the segment setting 24: a curved
// side has one face per segment, the extensions have four sides less the open one.
TEST_F(PiecesTest, RectangularBendsBuildTheSidesTheirStylesAsk)
{
    // Counts are written as sums so that each part can be followed. The plain bend is four sides
    // of 24 faces and two extensions of four, 104 in all. Opening a side removes its 24 faces and
    // one from each extension, leaving 78. A straight throat is one face instead of 24.
    struct Case {
        int openSide, straightThroat, heelStyle;
        int faces;
    } cases[] = {
        {-1, 0, 0, 4 * 24 + 8},
        {0, 0, 0, 3 * 24 + 6},
        {3, 0, 0, 3 * 24 + 6},
        // Two heel panels, each cheek swept to the heel's middle line plus two triangles.
        {-1, 0, 2, 24 + 2 + 2 * (24 + 2) + 8},
        {-1, 0, 1, 24 + 3 + 2 * (24 + 2) + 8},
        {-1, 1, 0, 1 + 24 + 2 * 24 + 8},
        {-1, 1, 1, 1 + 3 + 2 * 3 + 8},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addRectangularBend(Point3D(0, 0, 0), 300, 200, 100, 150, 90, 0, c.openSide, c.straightThroat, c.heelStyle);
        EXPECT_EQ(m.faces.count(), c.faces) << c.openSide << " " << c.straightThroat << " " << c.heelStyle;
    }
    // A curved bend lies between its throat and heel radii, and its extensions reach from both ends.
    Pattern3d m(item.get());
    m.addRectangularBend(Point3D(0, 0, 0), 300, 200, 100, 150, 90, 0, -1, 0, 0);
    Point3D low, high;
    FaceExtents(m, low, high);
    // The throat radius is 100 and the width 300, so the heel lies at 400. The extensions of 150
    // run back past both ends to -150 in x and in y, and half the height of 200 gives z -100 to
    // 100.
    EXPECT_TRUE(Same(low, -150, -150, -100, 1e-9));
    EXPECT_TRUE(Same(high, 400, 400, 100, 1e-9));
    // The heel side left open: no face of the bend reaches the heel's radius beyond the extensions.
    Pattern3d open(item.get());
    open.addRectangularBend(Point3D(0, 0, 0), 300, 200, 100, 150, 90, 0, 3, 0, 0);
    for (const Def3DFace* f : open.faces) {
        bool allHeel = true;
        // A corner counts as heel when it is at radius 400 from the bend's centre, or lies in an
        // extension, where x or y is negative. The check after the loop then considers only faces
        // whose first corner is inside the quarter of the bend itself.
        for (const Point3D& c : f->corners)
            allHeel = allHeel && (std::fabs(std::hypot(c.x, c.y) - 400) < 1e-9 || c.x < 0 || c.y < 0);
        EXPECT_FALSE(allHeel && f->corners[0].x > 0 && f->corners[0].y > 0);
    }
    EXPECT_EQ(open.faces.count(), 3 * 24 + 6);
}

// Extents and masks fix the pieces here. The box spreads 20 to each side of its centre at x 100.
// The taper's mask 5 draws the edges along it and not those at its ends, and corner 1 of its first
// face is at the far end, at half of 100 and half of 50.
TEST_F(PiecesTest, CentredBoxesTapersAndFlangeFrames)
{
    Pattern3d box(item.get());
    box.addCentredBox(Point3D(100, 0, 0), 40, 20, 10, 0);
    Point3D low, high;
    FaceExtents(box, low, high);
    EXPECT_EQ(box.faces.count(), 6);
    EXPECT_TRUE(Same(low, 80, -10, -5, 1e-9));
    EXPECT_TRUE(Same(high, 120, 10, 5, 1e-9));

    Pattern3d taper(item.get());
    taper.addRectangularTaper(Point3D(0, 0, 0), 300, 200, Point3D(400, 0, 0), 100, 50, 0, 0);
    EXPECT_EQ(EdgeMasks(taper), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_TRUE(Same(taper.faces.at(0)->corners[1], 400, 50, 25));

    showConnectorsAsSolids(true);
    Pattern3d frame(item.get());
    // A flange of 30 on each side widens 300 by 200 to 360 by 260, flat at z 0. The last argument
    // is -1 here and gives no box although solids are shown; the 90 further down gives one.
    frame.addFlangeFrame(Point3D(0, 0, 0), 300, 200, 30, 30, 30, 30, 0, -1);
    EXPECT_EQ(EdgeMasks(frame), (std::vector<int>{10, 10, 10, 10}));
    EXPECT_TRUE(BoxesOf(frame).empty());
    FaceExtents(frame, low, high);
    EXPECT_TRUE(Same(low, -180, -130, 0, 1e-9));
    EXPECT_TRUE(Same(high, 180, 130, 0, 1e-9));
    Pattern3d withBox(item.get());
    withBox.addFlangeFrame(Point3D(0, 0, 0), 300, 200, 30, 30, 30, 30, 0, 90);
    EXPECT_EQ(BoxesOf(withBox).size(), 1u);
}

// ------------------------------------------------------------------------------------------------
// Round pieces

TEST_F(PiecesTest, RoundPiecesAreCylindersWithAnOptionalCollarAndConnector)
{
    showConnectorsAsSolids(true);
    // A collar extends the cylinder backwards from its start: 50 makes the lowest x -50, and the
    // connector box moves back with it. A connector end of -1 means no box.
    struct Case {
        int connectorEnd;
        double collar;
        double lowX;
        size_t boxes;
    } cases[] = {{-1, 0, 0, 0}, {1, 0, 0, 1}, {1, 50, -50, 1}};
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addRoundCone(Point3D(0, 0, 0), 200, 200, 300, 0, c.connectorEnd, 0, c.collar);
        Point3D low, high;
        FaceExtents(m, low, high);
        EXPECT_NEAR(low.x, c.lowX, 1e-9);
        EXPECT_NEAR(high.x, 300, 1e-9);
        for (const Def3DFace* f : m.faces)
            for (const Point3D& p : f->corners)
                EXPECT_NEAR(std::hypot(p.y, p.z), 100, 1e-9);
        const auto boxes = BoxesOf(m);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(Same(boxes[0]->origin, -c.collar, 0, 0, 1e-9));
        }
    }
    Pattern3d simple(item.get());
    simple.addRoundConeDefault(Point3D(0, 0, 0), 200, 300, 90, 0);
    EXPECT_TRUE(BoxesOf(simple).empty());
    Point3D low, high;
    FaceExtents(simple, low, high);
    EXPECT_TRUE(Same(high, 100, 300, 100, 1e-9)) << "turned a quarter about z";

    // A frustum from 200 to 100 turned 270 about y runs along +z, its radius falling linearly with z.
    Pattern3d cone(item.get());
    cone.addRoundCone(Point3D(10, 20, 30), 200, 100, 400, 0, -1, 270, 0);
    ASSERT_FALSE(cone.faces.isEmpty());
    FaceExtents(cone, low, high);
    EXPECT_NEAR(low.z, 30, 1e-9);
    EXPECT_NEAR(high.z, 430, 1e-9);
    // The radius falls from 100 to 50 over a length of 400, which is 1 for every 8 along z. At z
    // 230 it is 100 - 200 / 8 = 75.
    for (const Def3DFace* f : cone.faces)
        for (const Point3D& p : f->corners)
            EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 100 - (p.z - 30) / 8, 1e-9);
    // Turned about z as well: along +x turned by 270 about y and then 90 about z still runs along +z.
    Pattern3d both(item.get());
    // The order of the turns shows here. Turning about y first points the cone along +z, which the
    // turn about z cannot change. Turned about z first, it would run along +y, and the extents in
    // z would be its radius.
    both.addRoundCone(Point3D(0, 0, 0), 200, 100, 400, 90, -1, 270, 0);
    FaceExtents(both, low, high);
    EXPECT_NEAR(high.z, 400, 1e-9);
    EXPECT_NEAR(low.z, 0, 1e-9);
}

TEST_F(PiecesTest, AnOvalDomeStandsOnItsBaseAndRisesAlongMinusX)
{
    // A round dome of diameter 300 and height 50 at (10, 0, 0): every corner on the half ellipsoid, the
    // crown at x = -40; a negative height turns it towards +x.
    for (double sense : {1.0, -1.0}) {
        Pattern3d m(item.get());
        // These start values differ from the expected 300 and 0, so outputs that were never
        // written would be noticed.
        double first = 0, last = -1;
        // The height argument is twice the rise: 100 lifts the crown 50 above the base. Its sign
        // picks the direction, so -100 puts the crown at x 60.
        m.addOvalDomeSegment(Point3D(10, 0, 0), sense * 100, 300, 300, 0, 6, &first, &last);
        ASSERT_FALSE(m.faces.isEmpty());
        EXPECT_EQ(first, 300);
        EXPECT_EQ(last, 0);
        Point3D low, high;
        FaceExtents(m, low, high);
        EXPECT_NEAR(sense > 0 ? low.x : high.x, 10 - sense * 50, 1e-9);
        EXPECT_NEAR(sense > 0 ? high.x : low.x, 10, 1e-9);
        for (const Def3DFace* f : m.faces)
            for (const Point3D& p : f->corners) {
                // The distance from the base over the rise and the radius over 150; on the half
                // ellipsoid their squares add up to 1.
                const double u = (p.x - 10) / 50, v = std::hypot(p.y, p.z) / 150;
                EXPECT_NEAR(u * u + v * v, 1, 1e-9);
            }
    }
    // A base of no size builds nothing.
    Pattern3d none(item.get());
    none.addOvalDomeSegment(Point3D(0, 0, 0), 100, 0, 300, 0, 0);
    EXPECT_TRUE(none.faces.isEmpty());
}

TEST_F(PiecesTest, AQuadrantPieceClosesItsQuarterArcWithTwoRadii)
{
    // The quarter has 24 points and so 23 chords, each spanning 90 / 23 degrees at radius 100.
    // Together with the two radii the outline is about 357.05 long, and times 300 the area is
    // about 107115. A face closing either end would raise the sum.
    showConnectorsAsSolids(true);
    for (int end : {-1, 0}) {
        Pattern3d m(item.get());
        m.addQuadrantPiece(Point3D(0, 0, 0), 200, 200, 300, 0, end);
        double area = 0;
        for (const Def3DFace* f : m.faces) {
            area += Area(*f);
            for (const Point3D& p : f->corners) {
                EXPECT_GE(p.y, -1e-9);
                EXPECT_GE(p.z, -1e-9);
                EXPECT_LE(std::hypot(p.y, p.z), 100 + 1e-9);
            }
        }
        // The 23 chords of the quarter arc and the two radii, along the length.
        EXPECT_NEAR(area, 300 * (2 * 100 + 23 * 200 * sind(90.0 / 23 / 2)), 1e-6) << end;
        const auto boxes = BoxesOf(m);
        ASSERT_EQ(boxes.size(), end < 0 ? 0u : 1u);
        if (end == 0) {
            // Zero-based as elsewhere: end 0 becomes -1, yet the box is still added. Only a
            // negative end leaves it out.
            EXPECT_EQ(boxes[0]->endIndex, -1);
        }
    }
}

TEST_F(PiecesTest, EllipsoidsAreCutShortAtTheirEndsAndReportTheirEndRadii)
{
    // The half axes are 100, 60 and 40, and e1 and e2 shorten the ends at -x and +x. The first
    // radii reported belong to the +x end: at x 50, y is 60 * sqrt(0.75), about 51.96. The last
    // belong to the other end: at x -80, y is 60 * 0.6 = 36. The z radii are two thirds of these.
    // Asking for slabs leaves the surface and the radii as they are.
    struct Case {
        double e1, e2;
        int slabs;
        double lowX, highX, yFirst, yLast;
    } cases[] = {
        {0, 0, 0, -100, 100, 0, 0},
        {20, 50, 0, -80, 50, 60 * std::sqrt(1 - 0.25), 60 * std::sqrt(1 - 0.64)},
        // A cut beyond the whole length stops at the tip.
        {500, 0, 0, -100, 100, 0, 0},
        {20, 50, 5, -80, 50, 60 * std::sqrt(1 - 0.25), 60 * std::sqrt(1 - 0.64)},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        // No radius can be negative, so an output left unwritten fails the comparison.
        double yFirst = -1, zFirst = -1, yLast = -1, zLast = -1;
        m.addEllipsoidPiece(Point3D(0, 0, 0), 200, 120, 80, c.e1, c.e2, 24, &yFirst, &zFirst, &yLast, &zLast,
                            c.slabs);
        Point3D low, high;
        FaceExtents(m, low, high);
        EXPECT_NEAR(low.x, c.lowX, 1e-9) << c.e1 << " " << c.e2;
        EXPECT_NEAR(high.x, c.highX, 1e-9) << c.e1 << " " << c.e2;
        EXPECT_NEAR(yFirst, c.yFirst, 1e-9);
        EXPECT_NEAR(zFirst, c.yFirst * 40 / 60, 1e-9);
        EXPECT_NEAR(yLast, c.yLast, 1e-9);
        EXPECT_NEAR(zLast, c.yLast * 40 / 60, 1e-9);
        for (const Def3DFace* f : m.faces) {
            // The flats of a round have no length: only their collapsed faces keep edges.
            if (Area(*f) > 1e-9) {
                EXPECT_EQ(f->edgeMask, 0);
            }
            for (const Point3D& p : f->corners) {
                const double r = p.x * p.x / 1e4 + p.y * p.y / 3600 + p.z * p.z / 1600;
                EXPECT_NEAR(r, 1, 1e-9);
            }
        }
    }
    // The pointers are optional.
    Pattern3d m(item.get());
    // The count that was 24 above is 0 as well, and faces must still come.
    m.addEllipsoidPiece(Point3D(0, 0, 0), 200, 120, 80, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_GT(m.faces.count(), 0);
}

// ------------------------------------------------------------------------------------------------
// Surface marks

TEST_F(PiecesTest, GridMarksSpreadOverTheSpan)
{
    Pattern3d lines(item.get());
    lines.addGridMarks(Point3D(0, 0, 0), 400, 200, 1000, 300, 150, 0, 40, 80, 1);
    const auto l = LinesOf(lines);
    // Four lines across the width, then three along the span (400 / 150 + 1).
    ASSERT_EQ(l.size(), 4u + 3u);
    // The lines are centred in the length: four lines at a pitch of 300 cover 900 of 1000, which
    // leaves 50 at each end. Across, three lines at 150 lie at -150, 0 and 150.
    const double xs[] = {50, 350, 650, 950};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Same(l[size_t(i)]->from, xs[i], -200, -100, 1e-9));
        EXPECT_TRUE(Same(l[size_t(i)]->to, xs[i], 200, -100, 1e-9));
        EXPECT_EQ(l[size_t(i)]->style, 8);
        EXPECT_EQ(l[size_t(i)]->viewMask, 63);
    }
    EXPECT_TRUE(Same(l[4]->from, 0, -150, -100, 1e-9));
    EXPECT_TRUE(Same(l[6]->to, 1000, 150, -100, 1e-9));

    Pattern3d rectangles(item.get());
    rectangles.addGridMarks(Point3D(0, 0, 0), 400, 200, 1000, 300, 150, 0, 40, 80, 2);
    std::map<double, int> columns;
    const auto r = LinesOf(rectangles);
    // Each rectangle is four lines in a row. The first and the third start at opposite corners, so
    // the mean of their x is the rectangle's centre. It is rounded to a millionth so that equal
    // columns fall on the same map key.
    for (size_t i = 0; i < r.size(); i += 4)
        ++columns[std::round((r[i]->from.x + r[i + 2]->from.x) / 2 * 1e6) / 1e6];
    // 1000 / 300 gives three columns centred in the length, and 400 / 150 gives two rows, so there
    // are six rectangles.
    EXPECT_EQ(columns, (std::map<double, int>{{200, 2}, {500, 2}, {800, 2}}));

    Pattern3d none(item.get());
    // An unknown kind and a pitch of 0 must each leave the model empty.
    none.addGridMarks(Point3D(0, 0, 0), 400, 200, 1000, 300, 150, 0, 40, 80, 3);
    none.addGridMarks(Point3D(0, 0, 0), 400, 200, 1000, 0, 150, 0, 40, 80, 1);
    EXPECT_EQ(none.entities.count(), 0);
}

TEST_F(PiecesTest, MarksAreCopiedOntoTheDuctFacesTheyName)
{
    // The mark lies on the top face at z 50 and slopes in y from -20 to 20, so a mirrored copy can
    // be told from a straight one.
    const Def3DLine mark(Point3D(0, -20, 50), Point3D(100, 20, 50), 63, 8);
    const Point3D c(0, 0, 0);
    struct Case {
        int faces, parallel;
        // The faces are bits: 1 top, 2 bottom, 4 the side at y 150, 8 the side at y -150; 15 gives
        // all four copies in that order. On the sides the mark's y becomes z with its sign turned,
        // so -20 goes to 20. With parallel 0 the bottom copy and the copy at y -150 are mirrored.
        // The x values stay 0 and 100.
        std::vector<std::vector<double>> ends;   // from y, from z, to y, to z of each copy
    } cases[] = {
        {0, 1, {}},
        {1, 1, {{-20, 50, 20, 50}}},
        {2, 1, {{-20, -50, 20, -50}}},
        {2, 0, {{20, -50, -20, -50}}},
        {4, 1, {{150, 20, 150, -20}}},
        {8, 1, {{-150, 20, -150, -20}}},
        {8, 0, {{-150, -20, -150, 20}}},
        {15, 1, {{-20, 50, 20, 50}, {-20, -50, 20, -50}, {150, 20, 150, -20}, {-150, 20, -150, -20}}},
    };
    for (const Case& k : cases) {
        Pattern3d m(item.get());
        m.copyToDuctFaces(mark, 300, 100, c, k.faces, k.parallel);
        const auto l = LinesOf(m);
        ASSERT_EQ(l.size(), k.ends.size()) << k.faces;
        for (size_t i = 0; i < l.size(); ++i) {
            EXPECT_TRUE(Same(l[i]->from, 0, k.ends[i][0], k.ends[i][1], 1e-9)) << k.faces << " " << k.parallel;
            EXPECT_TRUE(Same(l[i]->to, 100, k.ends[i][2], k.ends[i][3], 1e-9)) << k.faces << " " << k.parallel;
        }
    }
}

TEST_F(PiecesTest, HatchProfileCrossAndZigzagMarks)
{
    Pattern3d zig(item.get());
    zig.addHatchMarks(Point3D(0, 0, 0), 3, 1, 1, 500, 300, 100);
    auto l = LinesOf(zig);
    ASSERT_EQ(l.size(), 6u) << "three strokes on top and bottom";
    // Top copies: strokes +x, -x, +x joined end to start.
    const int top[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const Def3DLine* s = l[size_t(top[i])];
        // The strokes go back and forth over 400 in x, four fifths of 500, while y falls by 80
        // each time. Three of them make 240, four fifths of 300.
        EXPECT_NEAR(s->to.x - s->from.x, i == 1 ? -400 : 400, 1e-9);
        EXPECT_NEAR(s->from.y - s->to.y, 80, 1e-9);
        if (i > 0) {
            EXPECT_TRUE(Same(s->from, l[size_t(top[i - 1])]->to.x, l[size_t(top[i - 1])]->to.y, 50, 1e-9));
        }
    }
    Pattern3d none(item.get());
    none.addHatchMarks(Point3D(0, 0, 0), 0, 0, 1, 500, 300, 100);
    // A stroke count of 0 above and a profile mode of 0 here both draw nothing.
    none.addProfileMarks(Point3D(0, 0, 0), 0, 1, 500, 300, 100);
    EXPECT_EQ(none.entities.count(), 0);

    struct Profile {
        int mode, withBottom;
        size_t lines;
    } profiles[] = {{1, 0, 4}, {1, 1, 8}, {2, 0, 5}, {2, 1, 10}};
    for (const Profile& p : profiles) {
        Pattern3d m(item.get());
        m.addProfileMarks(Point3D(0, 0, 0), p.mode, p.withBottom, 500, 300, 100);
        EXPECT_EQ(LinesOf(m).size(), p.lines) << p.mode << " " << p.withBottom;
    }

    Pattern3d cross(item.get());
    cross.addCrossMarks(Point3D(0, 0, 0), 1000, 400, 300, 1);
    l = LinesOf(cross);
    ASSERT_EQ(l.size(), 8u);
    for (const Def3DLine* s : l)
        EXPECT_NEAR(s->from.distanceTo(s->to), 240, 1e-9);

    // Turned, the zigzag lies on the two sides of the 300 by 100 duct.
    Pattern3d turned(item.get());
    turned.addZigzagMark(Point3D(0, 0, 0), 1, 300, 100, 360);
    l = LinesOf(turned);
    ASSERT_EQ(l.size(), 16u);
    // On the sides y is half the width of 300, and z may not pass half the height of 100. The
    // lines must lie flat on the duct, not merely near it.
    for (const Def3DLine* s : l) {
        EXPECT_NEAR(std::fabs(s->from.y), 150, 1e-9);
        EXPECT_NEAR(std::fabs(s->to.y), 150, 1e-9);
        EXPECT_LE(std::fabs(s->from.z), 50 + 1e-9);
    }
    EXPECT_NEAR(l.back()->to.x, 360, 1e-9);

    Pattern3d circle(item.get());
    circle.addStandingCircle(Point3D(0, 0, 0), 50);
    EXPECT_EQ(circle.entities.count(), 2);
}

// ------------------------------------------------------------------------------------------------
// Bar frames and face openings

TEST_F(PiecesTest, BarFramesPlacePortalsByPitchAndCentreOnRequest)
{
    Pattern3d frame(item.get());
    frame.addBarFrame(Point3D(0, 0, 0), 600, 400, 1000, 40, 500, 1000, 0, 0, 0, 0);
    // Only the portals' cross bars run across y: bars 40 wide about x 230 and 730.
    std::set<long> crossBarXs;
    for (const Def3DFace* f : frame.faces) {
        double lowY = 1e300, highY = -1e300;
        for (const Point3D& c : f->corners)
            lowY = std::min(lowY, c.y), highY = std::max(highY, c.y);
        // The cross bars are the only ones that extend far in y; bars along x or z are just 40
        // thick there. The limit of 500 lies between the two sizes. Rounding x to whole numbers
        // merges corners that differ only by floating-point noise.
        if (highY - lowY > 500)
            for (const Point3D& c : f->corners)
                crossBarXs.insert(std::lround(c.x));
    }
    EXPECT_EQ(crossBarXs, (std::set<long>{210, 250, 710, 750}));
    EXPECT_FALSE(frame.groupOpen);
    Point3D low, high;
    FaceExtents(frame, low, high);
    EXPECT_NEAR(low.z, -200, 1e-9);
    EXPECT_NEAR(high.z, 200, 1e-9);
    EXPECT_NEAR(low.y, -300, 1e-9);
    EXPECT_NEAR(high.y, 300, 1e-9);
    EXPECT_NEAR(high.x, 1000, 1e-9);

    Pattern3d centred(item.get());
    // The last argument moves the frame back by half its length, so 0 to 1000 becomes -500 to 500.
    centred.addBarFrame(Point3D(0, 0, 0), 600, 400, 1000, 40, 500, 1000, 0, 0, 0, 1);
    FaceExtents(centred, low, high);
    EXPECT_NEAR(high.x, 500, 1e-9);
    EXPECT_NEAR(low.x, -500, 1e-9);
}

TEST_F(PiecesTest, ADiamondOpeningLeavesFourCornerTriangles)
{
    Pattern3d m(item.get());
    m.addQuadFace(Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(100, 100, 0), Point3D(0, 100, 0), 15, -1, 0, 0);
    // The face passed in is taken out of the model and replaced by the triangles, so four faces
    // remain and not five.
    m.cutFaceOpening(m.faces.at(0), 1);
    ASSERT_EQ(m.faces.count(), 4);
    const Point3D corners[] = {Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(100, 100, 0), Point3D(0, 100, 0)};
    for (int i = 0; i < 4; ++i) {
        const Def3DFace* f = m.faces.at(i);
        // Only edge 0 is drawn, the long side between corners 0 and 1, which is a side of the
        // diamond. The two short sides lie on the old outline. With legs of 50 each triangle has
        // an area of 50 * 50 / 2 = 1250.
        EXPECT_EQ(f->edgeMask, 1);
        const Point3D* p = f->corners;
        EXPECT_TRUE(Same(p[2], corners[i].x, corners[i].y, 0)) << "the right angle at the face's corner";
        EXPECT_NEAR(p[0].distanceTo(p[2]), 50, 1e-12);
        EXPECT_NEAR(p[1].distanceTo(p[2]), 50, 1e-12);
        EXPECT_NEAR(Area(*f), 1250, 1e-9);
    }

    // Another shape only removes the face; a face of no model is read but stays its caller's.
    Pattern3d removed(item.get());
    removed.addQuadFace(Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(100, 100, 0), Point3D(0, 100, 0), 15, -1, 0, 0);
    removed.cutFaceOpening(removed.faces.at(0), 2);
    EXPECT_EQ(removed.faces.count(), 0);
    // This face lives on the stack, so the model must neither take it over nor delete it. Its
    // corners are read again after the cut to show that it is unchanged.
    Def3DFace loose(Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(100, 100, 0), Point3D(0, 100, 0), 15, -1, 0, 0, 0);
    removed.cutFaceOpening(&loose, 1);
    EXPECT_EQ(removed.faces.count(), 4);
    EXPECT_TRUE(Same(loose.corners[2], 100, 100, 0));
}

TEST_F(PiecesTest, AnEllipticalOpeningFansTheFaceCornersToAnInscribedEllipse)
{
    // An end face across x, 200 wide and 100 high: the opening turns about y to the face's normal.
    Pattern3d m(item.get());
    m.addQuadFace(Point3D(0, 0, 0), Point3D(0, 200, 0), Point3D(0, 200, 100), Point3D(0, 0, 100), 15, -1, 0, 0);
    m.cutFaceOpening(m.faces.at(0), 0);
    // Four quarters of 24 / 4 segments, one triangle each.
    ASSERT_EQ(m.faces.count(), 24);
    double area = 0;
    for (const Def3DFace* f : m.faces) {
        area += Area(*f);
        // The face lies in the plane x 0; an opening left in plan would give corners away from
        // that plane.
        for (const Point3D& p : f->corners)
            EXPECT_NEAR(p.x, 0, 1e-9);
    }
    // The face less the inscribed 24-gon of the 100 by 50 ellipse.
    EXPECT_NEAR(area, 200 * 100 - 0.5 * 24 * 100 * 50 * sind(15), 1e-6);
}

// ------------------------------------------------------------------------------------------------
// The bend model as DXF faces, for the ezdxf check

TEST_F(PiecesTest, SavesABendModelAsDxfFaces)
{
    // The plain bend once more, with its 4 * 24 + 8 = 104 faces.
    Pattern3d m(item.get());
    m.addRectangularBend(Point3D(0, 0, 0), 300, 200, 100, 150, 90, 0, -1, 0, 0);
    const std::string folder = std::string(BINARY_DIR) + "/items/model";
    const std::string path = folder + "/bend_model.dxf";
    // A failed save ends the test here, before the file of expected faces is opened, so no new
    // expectation is written for a drawing that was not saved.
    ASSERT_EQ(m.saveDxf(path.c_str()), 1);
    std::ofstream expected(folder + "/bend_dxf_expected.txt");
    WriteExpectedFaces(expected, path, m);
}

} // namespace
