// The arithmetic of the editor's value dialogs, without a window: the search radius checks, the simplify
// track bars, the scale factor and sizes, the translate codes and displacement, the part information lines.

#include "EditorTestKit.h"

#include "editor/DialogRules.h"
#include "editor/PartPieces.h"
#include "editor/ToolUseRules.h"
#include "geometry/ArcElement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace editortest;

// Two tables check the two directions of one conversion. The stored pair, a switch and a radius,
// becomes two check boxes, and the boxes become the pair again. The unlimited radius shows as the
// first box and a finite one as the second, but with the switch off neither box is set, whatever
// the radius.
TEST(EditorDialogRules, TheSearchRadiusChecksShowAndGiveTheSetting)
{
    const struct {
        int on;
        double radius;
        bool unlimited, fromPick;
    } shown[] = {{1, UnlimitedSearchRadius, true, false}, {1, 25, false, true}, {0, 25, false, false}};
    for (const auto& k : shown) {
        // Seeded with the opposite of the expected result, so a call that leaves either output
        // untouched fails.
        bool unlimited = !k.unlimited, fromPick = !k.fromPick;
        SnapRadiusChecks(k.on, k.radius, unlimited, fromPick);
        EXPECT_EQ(unlimited, k.unlimited) << k.radius;
        EXPECT_EQ(fromPick, k.fromPick) << k.radius;
    }
    // With neither box set the radius comes back as unlimited and the 25 passed in is dropped, so
    // switching off does not keep the picked radius.
    const struct {
        bool unlimited, fromPick;
        int on;
        double radius;
    } given[] = {{false, false, 0, UnlimitedSearchRadius}, {false, true, 1, 25}, {true, false, 1, UnlimitedSearchRadius}};
    for (const auto& k : given) {
        // Neither start value is an expected result, so both outputs have to be written by the
        // call.
        int on = -1;
        double radius = 0;
        SnapRadiusFromChecks(k.unlimited, k.fromPick, 25, on, radius);
        EXPECT_EQ(on, k.on);
        EXPECT_EQ(radius, k.radius);
    }
}

TEST(EditorDialogRules, SimplifyTrackBarsTakeTheNearestEntryAndTheUnsetToleranceShowsAsEntryThree)
{
    EXPECT_DOUBLE_EQ(ShownSimplifyTolerance(2147483647.0, true), 0.1);
    EXPECT_DOUBLE_EQ(ShownSimplifyTolerance(2147483647.0, false), 1 / 128.0);
    EXPECT_DOUBLE_EQ(ShownSimplifyTolerance(0.3, true), 0.3);
    // Three tolerances share one bar. The first row has three different values and still gives the
    // single position 2, and the second shows that a large value such as 5 stops at position 6.
    const struct {
        double a, b, c;
        int position;
    } cases[] = {{0.04, 0.06, 0.05, 2}, {5, 5, 5, 6}, {0, 0, 0, 0}, {0.15, 0.15, 0.15, 3}};
    for (const auto& k : cases)
        EXPECT_EQ(SimplifyTolerancePosition(k.a, k.b, k.c, true), k.position) << k.a << ' ' << k.b << ' ' << k.c;
    // Half way between 10 and 15 the lower wins.
    EXPECT_EQ(NearestTableIndex(SimplifyAngles(), 12.5), 2);
    EXPECT_EQ(NearestTableIndex(SimplifyAngles(), 90), 6);
}

TEST(EditorDialogRules, SimplifyBarsLeftAloneKeepTypedValuesAndAMovedBarOverwritesThem)
{
    double t[3] = {0.04, 0.06, 0.05};
    double angle = 12;
    SimplifyPositions p;
    // An angle of 12 lies 2 from the entry 10 and 3 from 15, so the bar stands at index 2 although
    // 12 is not the value of that entry.
    p.fromValues(t, angle, true);
    EXPECT_EQ(p.tolerance, 2);
    EXPECT_EQ(p.angle, 2);
    // Nothing moved: the typed values stay.
    p.toValues(t, angle, true);
    // Writing an unmoved bar back would round what was typed: the angle 12 would turn into 10.
    EXPECT_DOUBLE_EQ(t[0], 0.04);
    EXPECT_DOUBLE_EQ(angle, 12);
    // The tolerance bar moved: all three take its entry; the angle stays.
    p.tolerance = 5;
    p.toValues(t, angle, true);
    for (double v : t)
        EXPECT_DOUBLE_EQ(v, 0.5);
    EXPECT_DOUBLE_EQ(angle, 12);
    // The position just applied is remembered next to the bar's own, which is how a moved bar is
    // told from one left alone.
    EXPECT_EQ(p.appliedTolerance, 5);
    // The tolerance is one unit of the last decimal shown, with the decimals held between 1 and 6:
    // 0 gives the same as 1, and 9 the same as 6.
    const struct {
        int decimals;
        double tolerance;
    } lengths[] = {{1, 0.1}, {3, 0.001}, {6, 0.000001}, {0, 0.1}, {9, 0.000001}};
    for (const auto& k : lengths)
        EXPECT_DOUBLE_EQ(SimplifyLengthTolerance(k.decimals), k.tolerance) << k.decimals;
}

TEST(EditorPartPieces, EachOutlineTakesItsHolesAndThePiecesRunByColumnsThenUpwards)
{
    Prepare();
    // Three outlines: one with a hole (and a part lying in that hole), one above it, one to the right.
    Part part;
    part.appendIsland(KitRectangle(0, 0, 100, 100));
    part.appendIsland(KitRectangle(300, 0, 100, 100));
    part.appendIsland(KitIsland(KitPath({new CircleElement(50, 50, 30, 0, 0)}), IslandInner));
    part.appendIsland(KitRectangle(0, 200, 100, 100));
    // This square spans 45 to 55, inside the circle of radius 30 about (50, 50). It lies in the
    // hole and not in material, so it counts as an outline of its own.
    part.appendIsland(KitRectangle(45, 45, 10, 10));
    DynPtrArray<Part> list;
    list.insertAt(part.clone(0), -1);
    // The result counts the pieces split off and leaves out the one that stays in the source part:
    // 3 are returned, but the list ends with 4.
    EXPECT_EQ(SeparatePieces(*list.at(0), list), 3);
    ASSERT_EQ(list.count(), 4);
    SortPieces(list);
    // Order is by left edge first, then by lower edge: the two pieces at x 0 come as y 0 and y
    // 200, before those at 45 and 300. The first has two islands because the hole went with its
    // outline.
    const struct {
        double minX, minY;
        int islands;
    } expected[] = {{0, 0, 2}, {0, 200, 1}, {45, 45, 1}, {300, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        Extent box;
        list.at(i)->invalidate(true, true, true);
        list.at(i)->extents(box, 2220);
        EXPECT_NEAR(box.minX(), expected[i].minX, 1e-9) << i;
        EXPECT_NEAR(box.minY(), expected[i].minY, 1e-9) << i;
        EXPECT_EQ(list.at(i)->islandCount(), expected[i].islands) << i;
    }
    // The list holds pointers to parts on the heap, so they have to be deleted explicitly.
    list.deleteAllObjects();
    // One piece: nothing separated.
    Part single;
    single.appendIsland(KitRectangle(0, 0, 100, 100));
    single.appendIsland(KitIsland(KitPath({new CircleElement(50, 50, 30, 0, 0)}), IslandInner));
    DynPtrArray<Part> none;
    EXPECT_EQ(SeparatePieces(single, none), 0);
    EXPECT_EQ(single.islandCount(), 2);
}

TEST(EditorDialogRules, ScaleFollowsTheFactorOrTheNewSize)
{
    ScaleValues inches(100, 50);
    // The sizes are divided by 25.4: 100 becomes 3.937 and 50 becomes 1.9685, which the tolerance
    // just accepts as 1.969.
    inches.chooseConversion(1);
    EXPECT_NEAR(inches.newWidth, 3.937, 0.0005);
    EXPECT_NEAR(inches.newHeight, 1.969, 0.0005);
    ScaleValues wider(100, 50);
    wider.typeNewWidth(200);
    EXPECT_DOUBLE_EQ(wider.factor, 2);
    EXPECT_DOUBLE_EQ(wider.newHeight, 100);
    // The factor is taken from the original height and not from the 100 shown after the previous
    // entry: 25 / 50 = 0.5, and the width follows as 100 * 0.5.
    wider.typeNewHeight(25);
    EXPECT_DOUBLE_EQ(wider.factor, 0.5);
    EXPECT_DOUBLE_EQ(wider.newWidth, 50);
    ScaleValues flat(0, 50);
    // No factor can be derived from a width of 0, so the typed width leaves it at 1.
    flat.typeNewWidth(30);
    EXPECT_DOUBLE_EQ(flat.factor, 1) << "a part of width 0";
    flat.typeFactor(3);
    // Measuring again replaces the original sizes but keeps the factor of 3, giving 10 * 3 and 20
    // * 3.
    flat.remeasure(10, 20);
    EXPECT_DOUBLE_EQ(flat.newWidth, 30);
    EXPECT_DOUBLE_EQ(flat.newHeight, 60);
}

TEST(EditorDialogRules, TranslateResolvesMarkCodesAndTakesTheTargetAsOffsetWithoutAFromPoint)
{
    TranslateCodes codes;
    // Codes count the points from 1, so two points make base + 1 and base + 2 valid. The bare base
    // refers to no point; in the moves below it stands for a coordinate not given.
    codes.points = {Point3(10, 20), Point3(-5, 7)};
    EXPECT_FALSE(codes.isCode(TranslateBaseCode));
    EXPECT_TRUE(codes.isCode(TranslateBaseCode + 2));
    EXPECT_FALSE(codes.isCode(TranslateBaseCode + 3));
    EXPECT_EQ(codes.resolveX(TranslateBaseCode + 2), -5);
    EXPECT_EQ(codes.resolveY(TranslateBaseCode + 1), 20);
    EXPECT_EQ(codes.resolveX(42), 42);

    // A missing from coordinate counts as 0. In the third row only x is given, so the move is 30 -
    // 5 = 25 and 40 - 0 = 40, and one coordinate is enough for fromGiven. The last row goes from
    // the second mark to the first: 10 - (-5) = 15 and 20 - 7 = 13.
    const struct {
        double fx, fy, tx, ty;
        Point3 displacement, centre;
        bool fromGiven;
    } cases[] = {
        {TranslateBaseCode, TranslateBaseCode, 30, 40, Point3(30, 40), Point3(0, 0), false},
        {TranslateBaseCode, TranslateBaseCode, TranslateBaseCode + 1, TranslateBaseCode + 1, Point3(10, 20), Point3(0, 0), false},
        {5, TranslateBaseCode, 30, 40, Point3(25, 40), Point3(5, 0), true},
        {TranslateBaseCode + 2, TranslateBaseCode + 2, TranslateBaseCode + 1, TranslateBaseCode + 1, Point3(15, 13),
         Point3(-5, 7), true},
    };
    for (const auto& k : cases) {
        Point3 displacement, centre;
        bool fromGiven = !k.fromGiven;
        TranslateMove(codes, k.fx, k.fy, k.tx, k.ty, displacement, centre, fromGiven);
        EXPECT_EQ(fromGiven, k.fromGiven) << k.fx;
        EXPECT_NEAR(displacement.x, k.displacement.x, 1e-12) << k.fx;
        EXPECT_NEAR(displacement.y, k.displacement.y, 1e-12) << k.fx;
        EXPECT_NEAR(centre.x, k.centre.x, 1e-12) << k.fx;
        EXPECT_NEAR(centre.y, k.centre.y, 1e-12) << k.fx;
    }
    // The comparison is exact: distance 0 must give a plain zero at whatever angle, even one
    // beyond a full turn.
    for (double angle : {0.0, 37.0, 400.0}) {
        const Point3 p = TranslateToPoint(0, angle);
        EXPECT_TRUE(p.x == 0 && p.y == 0) << angle;
    }
    const Point3 p = TranslateToPoint(10, 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 10, 1e-12);
    double distance = 0, angle = 0;
    TranslateDistanceAngle(Point3(3, 4), distance, angle);
    EXPECT_DOUBLE_EQ(distance, 5);
    EXPECT_NEAR(angle, std::atan2(4.0, 3.0) * 180 / 3.14159265358979323846, 0.01);
    // Both limits belong to the valid range.
    for (double a : {-360.0, 0.0, 360.0})
        EXPECT_TRUE(TranslateAngleValid(a)) << a;
    for (double a : {-360.5, 361.0})
        EXPECT_FALSE(TranslateAngleValid(a)) << a;
}

TEST(EditorDialogRules, PartInformationCountsIslandsByToolLayerAndCutSide)
{
    Prepare();
    Part part;
    part.appendIsland(KitRectangle(0, 0, 100, 50));
    part.appendIsland(KitRectangle(200, 0, 100, 50));
    part.appendIsland(KitIsland(KitPath({new LineElement(0, 100, 50, 100)}, "MT"), IslandOpen));
    // The vectors are compared whole, so the order of the lines matters as well as the counts. The
    // 2 matches the closed rectangles, the 1 the open path, the 3 all islands, and the 9 the 4 + 4
    // + 1 elements.
    const std::vector<std::pair<int, int>> plain = {{1009, 2}, {219, 1}, {1039, 3}, {265, 9}};
    EXPECT_EQ(PartInfoCounts(part, MaskContour, false), plain);
    // The flag changes the code of the first line; its count and the other lines stay the same.
    const std::vector<std::pair<int, int>> withItem = {{1038, 2}, {219, 1}, {1039, 3}, {265, 9}};
    EXPECT_EQ(PartInfoCounts(part, MaskContour, true), withItem);
}

TEST(EditorDialogRules, ARectangularHoleWithTooLargeARadiusBecomesASlot)
{
    // The radius is limited to half the smaller side, so 8 on a height of 10 becomes 5 and the
    // short sides vanish. On a square all four sides go, leaving four arcs that form a circle.
    // Zero and negative radii give sharp corners; the radius column is not compared there, as
    // there are no arcs.
    const struct {
        double w, h, r;
        int lines, arcs;
        double radius;
    } cases[] = {{40, 10, 8, 2, 4, 5}, {40, 10, 0, 4, 0, 0}, {40, 10, -3, 4, 0, 0}, {40, 10, 2, 4, 4, 2},
                 {10, 10, 9, 0, 4, 5}};
    for (const auto& k : cases) {
        // The elements come back as raw pointers owned by the caller, hence the deletes at the end
        // of each case.
        std::vector<PathElement*> outline = RectangleHoleOutline(k.w, k.h, k.r, Point3(100, 50), 0);
        int lines = 0, arcs = 0;
        Extent box;
        for (size_t i = 0; i < outline.size(); ++i) {
            PathElement* e = outline[i];
            if (auto* arc = dynamic_cast<ArcElement*>(e)) {
                ++arcs;
                EXPECT_DOUBLE_EQ(arc->r, k.radius) << k.r;
            } else {
                ++lines;
                // A slot keeps its long sides only.
                if (k.r > k.h / 2 && k.w > k.h) {
                    EXPECT_DOUBLE_EQ(e->startPoint().y, e->endPoint().y) << "no vertical edge";
                }
            }
            // One closed chain.
            const Point3 next = outline[(i + 1) % outline.size()]->startPoint();
            // The index of the next element wraps round, so the last end is also checked against
            // the first start.
            EXPECT_NEAR(e->endPoint().distanceTo(next), 0, 1e-9) << k.w << 'x' << k.h << " r " << k.r << " at " << i;
        }
        EXPECT_EQ(lines, k.lines) << k.r;
        EXPECT_EQ(arcs, k.arcs) << k.r;
        for (PathElement* e : outline)
            delete e;
    }
}

TEST(EditorToolUseRules, AClosedIslandInsideOneIslandIsInsideAndInsideTwoOutside)
{
    Prepare();
    Part part;
    part.appendIsland(KitRectangle(0, 0, 300, 300));
    part.appendIsland(KitRectangle(50, 50, 200, 200));
    part.appendIsland(KitRectangle(100, 100, 100, 100));
    part.appendIsland(KitRectangle(400, 0, 50, 50));
    // The squares are nested three deep, followed by one standing apart. The second lies inside
    // one island and is inner; the third lies inside two and is outer again.
    const int expected[] = {IslandOuter, IslandInner, IslandOuter, IslandOuter};
    for (int n = 0; n < 4; ++n) {
        // Each taken as drawn, the wrong way round for the side it gets.
        part.island(n)->kind = IslandOpen;
        EXPECT_EQ(ToolUseCutSide(part, *part.island(n)), expected[n]) << n;
        // The call does more than return the side: afterwards the island's direction must already
        // fit it.
        EXPECT_FALSE(part.island(n)->needsReversal()) << n;
    }
}

TEST(EditorToolUseRules, ConsecutivePickedElementsOfOnePathEndUpInOneNewPath)
{
    Prepare();
    Part part;
    part.appendIsland(KitRectangle(0, 0, 100, 50));
    Island* island = part.island(0);
    IslandPath* path = island->path(0);
    // The pointers are kept because the path is about to be split, and comparing them shows that
    // the same elements are moved and not copied.
    PathElement* e[4] = {path->element(0), path->element(1), path->element(2), path->element(3)};
    // Picking the middle two of four elements cuts the path in three, e0, then e1 with e2, then
    // e3. The result is the number of elements reassigned.
    EXPECT_EQ(AssignPaths(part, {{island, e[1]}, {island, e[2]}}, "MT", ProcessContour), 2);
    ASSERT_EQ(island->paths.count(), 3);
    const struct {
        const char* name;
        std::vector<PathElement*> elements;
    } paths[] = {{"CT", {e[0]}}, {"MT", {e[1], e[2]}}, {"CT", {e[3]}}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(island->path(i)->name.c_str(), paths[i].name) << i;
        ASSERT_EQ(island->path(i)->count(), static_cast<int>(paths[i].elements.size())) << i;
        for (size_t k = 0; k < paths[i].elements.size(); ++k)
            EXPECT_EQ(island->path(i)->element(static_cast<int>(k)), paths[i].elements[k]) << i;
    }
    // The last one joins the path before it; an element already so assigned stays.
    EXPECT_EQ(AssignPaths(part, {{island, e[3]}, {island, e[1]}}, "MT", ProcessContour), 1);
    // Once e3 has moved, its old path is empty and gone, so three paths become two. Only e3
    // counted, since e1 was already in place.
    ASSERT_EQ(island->paths.count(), 2);
    EXPECT_EQ(island->path(1)->count(), 3);
    // Right compensation: the element stays a contour element in a path of that side, none is lost with
    // the leads taken away.
    EXPECT_EQ(AssignPaths(part, {{island, e[0]}}, "MT", 2), 1);
    int elements = 0;
    for (IslandPath* p : island->paths) {
        elements += p->count();
        // The 2 passed in place of a process kind ends up as the direction code, while the kind
        // stays contour.
        EXPECT_EQ(p->processKind, ProcessContour);
        if (p->elements.indexOf(e[0]) >= 0)
            EXPECT_EQ(p->directionCode, 2);
    }
    EXPECT_EQ(elements, 4);
}
