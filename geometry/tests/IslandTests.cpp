/*
 * Checks an island's geometry and bookkeeping: signed area, orientation, closure, extents,
 * mirroring, comparison, naming, layers, purging, leads and stored records. Several answers are
 * cached in the island (areaValid, closureState, extentMask), so many tests ask, change something,
 * and ask again to see whether the cache was kept, widened or dropped. Tolerance, layer state and
 * lead shaping come through global hooks that single tests replace and the fixture's teardown
 * clears. The record tests send islands through an archive file and back, and the last two compare
 * the path list with a plain model.
 */
#include "foundation/Trig.h"
#include "geometry/tests/IslandTestKit.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The hooks are global to the program, so a lambda installed by one test would still answer in the
// next one unless it is cleared here, even after a failed assertion has ended the test body early.
class IslandTest : public UnitsTest {
protected:
    void TearDown() override
    {
        TheGeometryHooks().setupGeometryTolerance = nullptr;
        TheGeometryHooks().layerState = nullptr;
        TheGeometryHooks().shapeLeads = nullptr;
        UnitsTest::TearDown();
    }
};
// Value-parameterised tests run only for the parameters of an instantiation, so the TEST_P cases
// of this fixture depend on this line.
INSTANTIATE_UNITS(IslandTest);

// The half disc of radius 10 above the x axis: a clockwise arc over the top, then the diameter back.
Island* HalfDisc(bool clockwise)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 1);
    // Both variants start at (-10, 0) and must chain end to start. Clockwise, the arc goes over
    // the top to (10, 0) and the line returns; counter-clockwise, the line has to come first so
    // that the arc ends back at (-10, 0).
    if (clockwise) {
        path->append(new ArcElement(0, 0, 10, 180, 0, 1));
        path->append(new LineElement(10, 0, -10, 0));
    } else {
        path->append(new LineElement(-10, 0, 10, 0));
        path->append(new ArcElement(0, 0, 10, 0, 180, 0));
    }
    island->appendPath(path);
    return island;
}

// The centre (5, 5) is off the origin, so an area that wrongly depended on position would differ
// from Pi * r * r.
Island* CircleIsland(int kind, double r, int clockwise)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT", 1);
    path->append(new CircleElement(5, 5, r, 30, clockwise));
    island->appendPath(path);
    return island;
}

// Clockwise counts as positive. The half disc has Pi * 100 / 2 = 157.0796, written to four
// decimals, which is why the comparison allows 1e-4.
TEST_P(IslandTest, SignedAreas)
{
    struct Case {
        const char* what;
        Island* island;
        double area;
    } cases[] = {
        {"unit square clockwise", PolygonIsland(IslandOuter, SquareCorners(0, 0, 1, true)), 1},
        {"unit square counter-clockwise", PolygonIsland(IslandOuter, SquareCorners(0, 0, 1, false)), -1},
        {"half disc clockwise", HalfDisc(true), 157.0796},
        {"half disc counter-clockwise", HalfDisc(false), -157.0796},
        {"circle clockwise", CircleIsland(IslandOuter, 3, 1), Pi * 9},
        {"circle counter-clockwise", CircleIsland(IslandInner, 3, 0), -Pi * 9},
        {"an open island has none", PolygonIsland(IslandOpen, SquareCorners(0, 0, 1, true)), 0},
        {"an island without elements", new Island(IslandOuter), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each island was allocated while the table was built; its turn in the loop takes
        // ownership.
        std::unique_ptr<Island> island(c.island);
        EXPECT_NEAR(island->signedArea(), c.area, 1e-4);
        // The zero answers for open and empty islands are cached too, so a valid area of 0 does
        // not mean that nothing was computed.
        EXPECT_EQ(island->areaValid, 1);
    }
}

// Standard orientation is clockwise for an outer island and counter-clockwise for an inner one.
// needsReversal asks about that alone, while needsReversalForDirection asks whether the paths'
// direction code is met, so the two can disagree: a clockwise outer island with code 2 is right
// for its kind but wrong for its code.
TEST_P(IslandTest, DirectionCodesAndOrientation)
{
    // Code 1 (compensation left) asks for the standard orientation, code 2 for the other, 0 for neither.
    struct Case {
        int kind;
        bool clockwise;
        int code;
        bool reverseForDirection, reverseForKind;
    } cases[] = {
        {IslandOuter, true, 0, false, false}, {IslandOuter, true, 1, false, false},
        {IslandOuter, true, 2, true, false},  {IslandOuter, false, 0, false, true},
        {IslandOuter, false, 1, true, true},  {IslandOuter, false, 2, false, true},
        {IslandInner, false, 0, false, false}, {IslandInner, false, 1, false, false},
        {IslandInner, false, 2, true, false},  {IslandInner, true, 0, false, true},
        {IslandInner, true, 1, true, true},    {IslandInner, true, 2, false, true},
        {IslandOpen, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.clockwise ? " cw" : " ccw") << " code " << c.code);
        std::unique_ptr<Island> island(PolygonIsland(c.kind, SquareCorners(0, 0, 10, c.clockwise), c.code));
        EXPECT_EQ(island->needsReversalForDirection(), c.reverseForDirection);
        EXPECT_EQ(island->needsReversal(), c.reverseForKind);
        if (c.kind != IslandOpen) {
            // Once the questions above have been asked, the cached area no longer tells the drawn
            // direction: a counter-clockwise outer square also answers +100.
            EXPECT_EQ(island->signedArea(), c.kind == IslandInner ? -100 : 100)
                << "the cached area takes the sign of the kind";
        }

        island->applyDirection();
        // Dropping the cached area forces it to be computed from the elements, the only way to see
        // how the contour really runs now.
        island->areaValid = 0;
        bool standard = (island->signedArea() > 0) == (c.kind == IslandOuter);
        // Code 1 must end in standard orientation and code 2 in the opposite one. Code 0 leaves
        // the contour as drawn, so it is standard exactly when the kind asked for no reversal.
        bool wanted = c.code == 1 ? true : c.code == 2 ? false : !c.reverseForKind;
        if (c.kind != IslandOpen) {
            EXPECT_EQ(standard, wanted) << "applying the direction orients for the compensation side";
        }
        // The flag describes the resulting state, not the act of turning: a counter-clockwise
        // outer square with code 0 is left alone and still counts as reversed.
        EXPECT_EQ(island->reversed, c.kind != IslandOpen && !standard);
        EXPECT_FALSE(island->needsReversalForDirection());

        // orient() ignores the direction code and goes by the kind, so a code 2 island is turned
        // back here and the flag is cleared.
        island->orient();
        island->areaValid = 0;
        if (c.kind != IslandOpen) {
            EXPECT_EQ(island->signedArea() > 0, c.kind == IslandOuter);
        }
        EXPECT_EQ(island->reversed, 0);
    }
}

TEST_P(IslandTest, Closure)
{
    // Three sides of a square in one path and the fourth in another, stopping the given distance
    // short of (0, 0). Closure is thus judged across the path border as well as at the final gap.
    auto withGap = [](double gap) {
        auto* island = new Island(IslandOuter);
        island->appendPath(LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10), Point3(10, 0)}, false));
        island->appendPath(LinePath({Point3(10, 0), Point3(gap, 0)}, false));
        return island;
    };
    std::unique_ptr<Island> small(withGap(0.0004));
    EXPECT_TRUE(small->isClosed());
    // closureState is 0 while unknown, 1 for open and 2 for closed.
    EXPECT_EQ(small->closureState, 2);
    std::unique_ptr<Island> wide(withGap(0.02));
    EXPECT_FALSE(wide->isClosed());
    EXPECT_EQ(wide->closureState, 1);
    TheGeometryHooks().setupGeometryTolerance = [] { return 0.02; };
    EXPECT_FALSE(wide->isClosed()) << "the known state is reused";
    // Passing true discards the known state and measures again. With the hook answering 0.02, the
    // gap of 0.02 now passes as closed.
    EXPECT_TRUE(wide->isClosed(true));

    std::unique_ptr<Island> circle(CircleIsland(IslandOuter, 3, 1));
    EXPECT_TRUE(circle->isClosed());

    // Each path is a chain of its own, but the last does not come back to the first.
    std::unique_ptr<Island> apart(new Island(IslandOuter));
    apart->appendPath(LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10)}, false));
    apart->appendPath(LinePath({Point3(20, 10), Point3(20, 0), Point3(30, 0)}, false));
    EXPECT_FALSE(apart->isClosed());

    std::unique_ptr<Island> empty(new Island(IslandOuter));
    EXPECT_FALSE(empty->isClosed());
    // With no elements there is nothing to judge, so the answer is false but the state stays
    // unknown instead of being stored as open.
    EXPECT_EQ(empty->closureState, 0);
    EXPECT_TRUE(empty->setClosed(false) == false);
    // The return value is not the new state: setClosed(true) answers false here, although
    // isClosed() is true afterwards.
    EXPECT_FALSE(empty->setClosed(true));
    EXPECT_TRUE(empty->isClosed());
}

TEST_P(IslandTest, ExtentsWidenByLeadPaths)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true), 1));
    auto* leadIn = LinePath({Point3(-5, 5), Point3(0, 5)}, false);
    leadIn->processKind = ProcessLeadIn;
    // The lead-in goes in front, which moves the contour to index 1. The mark added to the contour
    // path at (50, 50) must not show in the contour's box.
    island->paths.insertAt(leadIn, 0);
    island->paths.at(1)->append(new MarkElement(Point3(50, 50), "far", 0, 0));

    Extent box;
    island->extents(box, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 10, 10);
    // The mask is kept with the box, since a cached box is of use only together with the set of
    // paths it was built for.
    EXPECT_EQ(island->extentMask, int32_t(MaskContour));

    // Moving a contour element behind the cache's back shows which boxes are recomputed.
    island->paths.at(1)->element(1)->move(Point3(0, 5));
    // The top side now lies at y = 15, yet the answer still ends at 10: the cached contour box was
    // reused and only the lead-in at x = -5 was added to it.
    island->extents(box, MaskAllPaths);
    EXPECT_POINT(box.min, -5, 0);
    EXPECT_POINT(box.max, 10, 10) << "widened by the lead-in only";
    // A box cannot be narrowed by leaving a path out, so going back to the smaller mask builds it
    // afresh, and only now does the moved side appear.
    island->extents(box, MaskContour);
    EXPECT_POINT(box.min, 0, 0);
    EXPECT_POINT(box.max, 10, 15) << "rebuilt";

    island->move(Point3(1, 2));
    island->extents(box, MaskContour);
    EXPECT_POINT(box.min, 1, 2);
    island->invalidate(false);
    EXPECT_EQ(island->extentMask, ExtentStale);

    std::unique_ptr<Island> markersOnly(new Island(IslandOuter));
    auto* path = new IslandPath("CT", 1);
    path->append(new NotchElement(3, 60, 0, 0));
    markersOnly->appendPath(path);
    // The variable still holds the square's box from the call before, so extents() has to reset it
    // even when no element contributes.
    markersOnly->extents(box, MaskAll);
    EXPECT_TRUE(box.isEmpty()) << "a notch has no box of its own";
}

TEST_P(IslandTest, MirroringTwiceIsTheIdentity)
{
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        std::unique_ptr<Island> island(new Island(closed ? IslandOuter : IslandOpen));
        // Up the left side, along the top, then an arc about (10, 5) that bulges to the right and
        // comes down to (10, 0), where the second path takes over. The open variant ends at (3,
        // -4) instead of (0, 0).
        auto* first = LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10)}, false, "CT");
        first->append(new ArcElement(10, 5, 5, 90, 270, 1));
        auto* second = LinePath({Point3(10, 0), Point3(closed ? 0 : 3, closed ? 0 : -4)}, false, "MT");
        second->append(new MarkElement(Point3(4, 4), "M", MarkAtEnd, 1));
        island->appendPath(first);
        island->appendPath(second);
        // A gap already placed on the contour, with the piece it covers.
        island->gaps = new GapSet(2, 1, 0, nullptr);
        auto* gap = new Gap(Point3(0, 4), Point3(0, 6), nullptr);
        gap->elements.insertAt(new LineElement(0, 4, 0, 6), -1);
        island->gaps->gaps.insertAt(gap, -1);
        ASSERT_EQ(island->isClosed(), closed);
        double area = island->signedArea();
        // mirror() changes the island in place, so the copy is the reference for both comparisons
        // below.
        std::unique_ptr<Island> original(island->clone());

        ASSERT_TRUE(island->mirror(Point3(20, 0)));
        EXPECT_EQ(island->mirrored, 1);
        EXPECT_FALSE(island->sameAs(*original, true));
        // The axis is the vertical line through x = 20, so x becomes 40 - x and y stays. The gap's
        // first point goes from (0, 4) to (40, 4), but its covering line has been turned round and
        // now starts at the image of (0, 6).
        EXPECT_POINT(island->gaps->gaps.at(0)->firstPoint, 40, 4);
        EXPECT_POINT(island->gaps->gaps.at(0)->elements.at(0)->startPoint(), 40, 6);
        if (closed) {
            // Mirroring alone would flip the sign of the area; the reversal that goes with it
            // flips it back.
            EXPECT_NEAR(island->signedArea(), area, 1e-6) << "mirrored and reversed, an outline still runs clockwise";
        } else {
            Point3 start;
            ElementStartPoint(*island, start, MaskContour);
            EXPECT_POINT(start, 40, 0) << "an open island keeps the end it started from";
        }
        // 40 - (40 - x) is x again, so a second mirroring restores every coordinate, and the
        // mirrored flag toggles back to 0 rather than counting up.
        ASSERT_TRUE(island->mirror(Point3(20, 0)));
        EXPECT_EQ(island->mirrored, 0);
        EXPECT_TRUE(island->sameAs(*original, false));
        EXPECT_STREQ(island->path(0)->name.c_str(), "CT");
        EXPECT_POINT(island->gaps->gaps.at(0)->firstPoint, 0, 4);
    }

    // A gap not yet placed is laid out again on the mirrored contour.
    std::unique_ptr<Island> square(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true), 1));
    square->gaps = new GapSet(2, 1, 0, nullptr);
    // This gap has no elements yet, so there is nothing to mirror piece by piece; afterwards it
    // must have been given elements covering its width of 2.
    square->gaps->gaps.insertAt(new Gap(Point3(0, 5), Point3(2, 0), nullptr), -1);
    ASSERT_TRUE(square->mirror(Point3(20, 0)));
    ASSERT_EQ(square->gaps->gaps.count(), 1);
    EXPECT_GT(square->gaps->gaps.at(0)->elements.count(), 0);
    EXPECT_NEAR(square->gaps->gaps.at(0)->length(), 2, 1e-9);
}

TEST_P(IslandTest, CloneAndCompare)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandInner, SquareCorners(0, 0, 10, false), 2));
    island->label = "note";
    island->layer = 3;
    island->holeMark = 1;
    island->lead.inKind = 1;
    island->lead.inLength = 4;
    island->startOffset = 2;
    std::unique_ptr<Island> copy(island->clone());
    // The two islands count as the same although one label is empty, so labels take no part in the
    // comparison.
    EXPECT_TRUE(copy->sameAs(*island, false));
    EXPECT_TRUE(copy->label.isEmpty()) << "the label stays behind";
    EXPECT_EQ(copy->holeMark, 1);
    EXPECT_EQ(copy->startOffset, 2);

    copy->layer = 4;
    EXPECT_FALSE(copy->sameAs(*island, false));
    // With true as second argument a differing layer is overlooked.
    EXPECT_TRUE(copy->sameAs(*island, true));
    copy->lead.inLength = 4 + UnitTolerance() / 2;
    // The layer is set back first, so that the lead length is the only difference left for the
    // next two comparisons.
    copy->layer = 3;
    EXPECT_TRUE(copy->sameAs(*island, false)) << "lead lengths match within the unit tolerance";
    copy->lead.inLength = 5;
    EXPECT_FALSE(copy->sameAs(*island, false));
    copy->gaps = new GapSet(1, 1, 0, nullptr);
    EXPECT_FALSE(copy->sameAs(*island, true));
}

TEST_P(IslandTest, NamesAndPathSettings)
{
    std::unique_ptr<Island> island(new Island(IslandOuter));
    auto* leadIn = LinePath({Point3(-5, 0), Point3(0, 0)}, false, "PT", 0);
    leadIn->processKind = ProcessLeadIn;
    auto* untooled = LinePath({Point3(0, 0), Point3(0, 10)}, false, "nt0", 0);
    auto* tooled = LinePath({Point3(0, 10), Point3(10, 10), Point3(0, 0)}, false, "MT", 2);
    island->appendPath(leadIn);
    island->appendPath(untooled);
    island->appendPath(tooled);
    // The lead-in is passed over because it is not contour, and "nt0" because it names no tool, in
    // lower case too. That leaves MT, while primaryNameAll() takes the very first path, lead or
    // not.
    EXPECT_STREQ(island->primaryName().c_str(), "MT");
    EXPECT_STREQ(island->primaryNameAll().c_str(), "PT");
    EXPECT_FALSE(island->isUntooled());
    EXPECT_EQ(island->directionCode(), 2);
    // The new code reaches the contour path but not the lead-in, which keeps its 0.
    island->setDirectionCode(1);
    EXPECT_EQ(leadIn->directionCode, 0);
    EXPECT_EQ(tooled->directionCode, 1);
    island->renamePaths("CT");
    // Renaming must not give a tool to a path that had none, so "nt0" survives.
    EXPECT_STREQ(untooled->name.c_str(), "nt0");
    EXPECT_STREQ(tooled->name.c_str(), "CT");
    EXPECT_STREQ(leadIn->name.c_str(), "PT") << "lead paths keep their names";
    EXPECT_FALSE(island->hasBridgeLink());
    tooled->processKind = ProcessBridgeSecond;
    EXPECT_TRUE(island->hasBridgeLink());
    EXPECT_FALSE(island->hasChainLink());

    std::unique_ptr<Island> bare(new Island(IslandOuter));
    // An island without paths falls back to the untooled name.
    EXPECT_STREQ(bare->primaryName().c_str(), "NT0");
    EXPECT_TRUE(bare->isUntooled());
}

TEST_P(IslandTest, LayersAndVisibility)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true), 1));
    struct Case {
        int builtIn;
        bool accepted, selectable;
        int layer;
    } cases[] = {{1, true, false, -1}, {2, true, true, -2}, {0, true, true, 0}, {5, false, true, 0},
                 {-1, false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builtIn);
        // Reset each time, so that a refused number shows as 0 and not as the layer of the case
        // before.
        island->layer = 0;
        EXPECT_EQ(island->setBuiltInLayer(c.builtIn), c.accepted);
        EXPECT_EQ(island->layer, c.layer);
        EXPECT_EQ(island->isSelectable(), c.selectable);
    }

    // Table layers answer through the database; without a record they show and do not lock.
    island->layer = 7;
    EXPECT_TRUE(island->isSelectable());
    // The return value tells whether the table has a record. Here layer 7 is hidden and layer 8
    // locked, either of which rules out selection, and layer 12 has no record at all.
    TheGeometryHooks().layerState = [](int layer, bool& shown, bool& locked) {
        shown = layer != 7;
        locked = layer == 8;
        return layer < 10;
    };
    EXPECT_FALSE(island->layerShown());
    EXPECT_FALSE(island->isSelectable());
    island->layer = 8;
    EXPECT_TRUE(island->layerLocked());
    island->layer = 12;
    EXPECT_TRUE(island->isSelectable());

    // Marks alone draw nothing; a connector alone draws only through a tool name.
    std::unique_ptr<Island> markers(new Island(IslandOuter));
    auto* marks = new IslandPath("CT", 0);
    marks->append(new MarkElement(Point3(1, 1), "M", 0, 0));
    markers->appendPath(marks);
    EXPECT_FALSE(markers->isDrawable());
    EXPECT_TRUE(markers->isPlaceholder());
    std::unique_ptr<Island> tab(new Island(IslandOuter));
    auto* tabPath = new IslandPath("NT0", 0);
    tabPath->append(new TestConnector(Point3(0, 0), Point3(5, 0), "TAB"));
    tab->appendPath(tabPath);
    EXPECT_FALSE(tab->isDrawable());
    // Only the name changes between the two checks, from the untooled one to a tool, and that
    // alone makes the connector drawable.
    tabPath->name = "CT";
    EXPECT_TRUE(tab->isDrawable());

    std::unique_ptr<Island> text(new Island(IslandOuter));
    auto* tagged = new IslandPath("CT", 0);
    tagged->append(new TestConnector(Point3(0, 0), Point3(5, 0), "autoText"));
    tagged->append(new LineElement(5, 0, 5, 5));
    text->appendPath(tagged);
    // The connector's text decides this, even with a real line beside it in the path; with another
    // text the same island is an ordinary one.
    EXPECT_TRUE(text->isPlaceholder());
    static_cast<TestConnector*>(tagged->element(0))->text = "OTHER";
    EXPECT_FALSE(text->isPlaceholder());
}

TEST_P(IslandTest, PurgingAndRemovingElements)
{
    std::unique_ptr<Island> island(new Island(IslandOuter));
    auto* keptEmpty = new IslandPath("CT", 1);
    auto* emptied = LinePath({Point3(0, 0), Point3(0, 10)}, false);
    auto* holey = LinePath({Point3(0, 10), Point3(10, 10), Point3(10, 0), Point3(0, 0)}, false);
    island->appendPath(keptEmpty);
    island->appendPath(emptied);
    island->appendPath(holey);
    // Deleting an element and leaving a null in its slot is the state the purge works on; the slot
    // has to be nulled, or the path would still hold a dead pointer.
    delete emptied->elements.at(0);
    emptied->elements.at(0) = nullptr;
    delete holey->elements.at(1);
    holey->elements.at(1) = nullptr;
    // Called only to fill the area cache, so that the check after the purge shows the purge
    // dropped it.
    island->signedArea();
    // The answer counts removed element slots, one from each of two paths, not removed paths.
    EXPECT_EQ(island->purgeEmptyPaths(true), 2);
    EXPECT_EQ(island->areaValid, 0);
    ASSERT_EQ(island->pathCount(), 2);
    EXPECT_EQ(island->path(0), keptEmpty) << "a path that was empty before is kept";
    EXPECT_EQ(island->path(1)->count(), 2);

    // From the second element of the last path to its end.
    ElementIterator from(MaskContour, island.get());
    ElementIterator to(MaskContour, island.get());
    from.advance();
    to.last();
    EXPECT_EQ(island->removeElementRange(from, to, true, true), 1);
    // Both positions were on the second of the path's two elements, which has just gone, so the
    // same pair now finds nothing to remove.
    EXPECT_EQ(island->removeElementRange(to, from, true, true), 0);
    ElementIterator all(MaskContour, island.get());
    EXPECT_EQ(all.count(), 1);
    ElementIterator onlyOne(MaskContour, island.get());
    // A range is inclusive at both ends, so one position given twice removes that single element.
    EXPECT_EQ(island->removeElementRange(onlyOne, onlyOne, true, true), 1);
    EXPECT_EQ(island->pathCount(), 1) << "the emptied path went, the empty one stayed";

    std::unique_ptr<Island> kinds(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    kinds->path(0)->append(new NamedNotchElement(0, 1, 0, 2));
    // The four sides hold indices 0 to 3, so the notch is element 4. It is also the one left when
    // the lines are removed below.
    static_cast<NamedNotchElement*>(kinds->path(0)->element(4))->notchIndex = 5;
    kinds->resetNamedNotches();
    EXPECT_EQ(static_cast<NamedNotchElement*>(kinds->path(0)->element(4))->notchIndex, 0);
    kinds->removeElementsOfKind(KindLine);
    EXPECT_EQ(kinds->path(0)->count(), 1);
}

TEST_P(IslandTest, LeadPathsComeAndGo)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, false), 1));
    // Each path goes in at the front, so the contour is always last and leads come before it in
    // the list.
    auto addLeadPath = [&island](int processKind) {
        auto* path = LinePath({Point3(-1, 0), Point3(0, 0)}, false, "CT", 1);
        path->processKind = processKind;
        island->paths.insertAt(path, 0);
    };
    for (int k : {ProcessLeadIn, ProcessLeadOut, ProcessExtension, ProcessJoinedLeads})
        addLeadPath(k);
    island->lead.inKind = 1;
    island->lead.overcut = -2;
    EXPECT_EQ(island->removeLeadInPaths(), 1);
    EXPECT_EQ(island->removeLeadInPaths(), 0);
    // The answer is the overcut that was set in the lead, and taking the paths out clears it, so a
    // second call returns 0.
    EXPECT_EQ(island->removeExtensionPaths(), -2);
    EXPECT_EQ(island->removeExtensionPaths(), 0);
    EXPECT_TRUE(island->removeLeads());
    EXPECT_EQ(island->pathCount(), 1);

    // Applying leads walks the island as it will be cut; a shaper that builds nothing still keeps the settings.
    TheGeometryHooks().shapeLeads = [](Island& target, Lead& lead, bool) {
        target.lead.assign(lead);
        return false;
    };
    Lead settings;
    settings.inKind = 1;
    settings.inLength = 3;
    EXPECT_FALSE(island->applyLeads(settings));
    EXPECT_EQ(island->lead.inKind, 1);
    EXPECT_EQ(island->lead.inLength, 3);
    // A counter-clockwise outer contour is turned for the shaper's sake and has to be turned back
    // even when the shaper fails.
    EXPECT_LT(island->signedArea(), 0) << "the island is back in the direction it had";

    // Static, because a lambda without captures can still write to it.
    static bool seenReversed;
    TheGeometryHooks().shapeLeads = [](Island& target, Lead& lead, bool reversed) {
        seenReversed = reversed;
        auto* path = LinePath({Point3(-3, 0), Point3(0, 0)}, false, "CT", 1);
        path->processKind = ProcessLeadIn;
        target.paths.insertAt(path, 0);
        target.lead.assign(lead);
        return true;
    };
    EXPECT_TRUE(island->reapplyLeads());
    EXPECT_TRUE(seenReversed) << "the counter-clockwise outline is cut reversed";
    EXPECT_EQ(island->pathCount(), 2);
    // The lead-in is removed, the contour reversed and the shaper called again. Keeping the old
    // lead as well would give three paths. The outline now runs clockwise, so the shaper is told
    // it is not reversed.
    EXPECT_TRUE(island->reverse(true));
    EXPECT_EQ(island->pathCount(), 2) << "the lead is built again, not reversed with the contour";
    EXPECT_EQ(island->path(0)->processKind, ProcessLeadIn);
    EXPECT_FALSE(seenReversed);
}

// --- stored records

class IslandRecordTest : public ::testing::Test {
protected:
    // Reading creates objects from their stored type ids, so the classes must be registered before
    // any record is read; repeated calls do nothing.
    void SetUp() override { RegisterIslandTypes(); }
    RecordFolder files;
};

// An island with nearly every stored field away from its default, so that a field skipped in
// writing or reading shows up as a difference. The caller owns it.
Island* StoredIsland()
{
    auto* island = PolygonIsland(IslandInner, SquareCorners(2, 2, 6, false), 1);
    auto* second = new IslandPath("MT", 2);
    second->append(new CircleElement(5, 5, 1, 0, 1));
    second->setSeamTag(2, 1, 1, 1, 0);
    island->appendPath(second);
    island->label = "hole";
    island->mirrored = 1;
    // Set by hand, because the square and the circle inside it do not form one chain that could be
    // measured as closed.
    island->setClosed(true);
    island->lead.inKind = CustomLeadKind + 2;
    island->lead.inShape = LinePath({Point3(0, 0), Point3(3, 4)}, false);
    island->lead.inName = "hook";
    island->lead.outKind = 1;
    island->lead.outLength = 2.5;
    island->lead.loopAngle = 45;
    Lead gapLead;
    gapLead.outKind = 3;
    gapLead.outLength = 1;
    island->gaps = new GapSet(1.5, 2, 1, &gapLead);
    island->gaps->pending = 0;
    // The gap lies on the square's left side, x = 2, from y = 3 to 4.5. Its covering line is 1.5
    // long, and the mark sits at the middle, 3.75.
    auto* gap = new Gap(Point3(2, 3), Point3(2, 4.5), &gapLead);
    gap->elements.insertAt(new LineElement(2, 3, 2, 4.5), -1);
    gap->elements.insertAt(new MarkElement(Point3(2, 3.75), "", 32, 1.5), -1);
    island->gaps->gaps.insertAt(gap, -1);
    island->reversed = 1;
    island->layer = -2;
    // Both flags read as 1 when a record does not hold them, so 0 is the value that proves they
    // were stored.
    island->checkMark = 0;
    island->keepFlag = 0;
    return island;
}

TEST_F(IslandRecordTest, WritesReadsAndWritesAgainByteIdentical)
{
    std::unique_ptr<Island> island(StoredIsland());
    std::string first = files.path("first.dat"), second = files.path("second.dat");
    ASSERT_TRUE(WriteRecord(first, island.get()));
    // Starts at a value no clean read returns, so the 0 below must have come from the archive.
    int error = -1;
    std::unique_ptr<Island> back(ReadRecord<Island>(first, error));
    ASSERT_TRUE(back);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(back->sameAs(*island, false));
    // Checked separately, since sameAs() does not look at labels.
    EXPECT_STREQ(back->label.c_str(), "hole");
    EXPECT_EQ(back->closureState, 2);
    ASSERT_TRUE(back->lead.inShape);
    EXPECT_STREQ(back->lead.inName.c_str(), "hook");
    EXPECT_EQ(back->lead.loopAngle, 45);
    ASSERT_TRUE(back->gaps);
    ASSERT_EQ(back->gaps->gaps.count(), 1);
    EXPECT_EQ(back->gaps->gaps.at(0)->elements.count(), 2);
    EXPECT_NEAR(back->gaps->gaps.at(0)->length(), 1.5, 1e-9);
    EXPECT_EQ(back->layer, -2);
    EXPECT_EQ(back->checkMark, 0);
    EXPECT_EQ(back->keepFlag, 0);
    // The box is not part of the record; a freshly read island has to compute it on first use.
    EXPECT_EQ(back->extentMask, ExtentStale);
    ASSERT_TRUE(WriteRecord(second, back.get()));
    // Equal bytes also cover fields that sameAs() does not compare, as long as they are written.
    EXPECT_EQ(FileBytes(first), FileBytes(second));
}

// Reading into an island that was in use: what is not stored must not survive from before.
TEST_F(IslandRecordTest, ReadingIntoAnIslandInUseDropsItsUnstoredState)
{
    std::unique_ptr<Island> stored(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    std::string file = files.path("plain.dat");
    ASSERT_TRUE(WriteRecord(file, stored.get()));

    // The target is deliberately full: gaps, custom lead, two paths, and below also gap lead
    // templates and start offsets.
    std::unique_ptr<Island> island(StoredIsland());
    Lead gapLeads;
    gapLeads.inKind = gapLeads.outKind = 1;
    gapLeads.inLength = gapLeads.outLength = 2;
    island->buildGapLeadTemplates(gapLeads);
    ASSERT_TRUE(island->gapLeadIn && island->gapLeadOut);
    island->startOffset = 3;
    island->splitStart = 1;
    island->holeMark = 1;
    {
        Archive archive(file.c_str(), ArchiveRead, 0, ArchiveIgnoreAll);
        // Reads into the existing object instead of creating one, so nothing is reset by a
        // constructor and the read itself has to clear what the record lacks.
        ASSERT_TRUE(archive.ioObject(island.get()));
    }
    EXPECT_EQ(island->gapLeadIn, nullptr);
    EXPECT_EQ(island->gapLeadOut, nullptr);
    EXPECT_EQ(island->startOffset, 0);
    EXPECT_EQ(island->splitStart, 0);
    EXPECT_EQ(island->holeMark, 0);
    // The plain island was stored without gaps, so the old set has to be gone, not merely left
    // alone.
    EXPECT_EQ(island->gaps, nullptr);
    EXPECT_EQ(island->pathCount(), 1);
    EXPECT_TRUE(island->sameAs(*stored, false));
}

// An island block as a writer from before gaps, layers and check marks left it: it ends after its paths.
class OlderIsland : public Persistent {
public:
    // Carries the real island's id, so the reader creates an Island and runs its own reading code
    // on this shorter block.
    int32_t typeId() const override { return Island::TypeId; }
    int io(Archive& archive) override
    {
        // The order of these calls is the layout of the block: label, mirrored, kind, lead and
        // closure as the fixed part, then the path count and the paths. Changing it would make the
        // block unreadable as an island.
        String label("old");
        int32_t mirrored = 0, kind = IslandOuter, closure = 0;
        archive.ioString(label);
        archive.ioInt(mirrored);
        archive.ioInt(kind);
        archive.ioObject(&lead);
        archive.ioInt(closure);
        archive.endFixedPart();
        int n = int(paths.size());
        archive.ioCount(n);
        for (Persistent* path : paths)
            archive.writeObject(path);
        return archive.endBlock();
    }
    Lead lead;
    std::vector<Persistent*> paths;   // not owned
};

// Its type id is not registered, so a reader meets a well-formed block that it has no class for.
class UnknownPath : public Persistent {
public:
    int32_t typeId() const override { return 777001; }
    int io(Archive& archive) override
    {
        int32_t contents = 5;
        archive.ioInt(contents);
        return archive.endBlock();
    }
};

TEST_F(IslandRecordTest, OlderBlocksAndUnknownPaths)
{
    std::unique_ptr<IslandPath> square(LinePath(SquareCorners(0, 0, 4, true), true));
    OlderIsland older;
    older.paths = {square.get()};
    std::string file = files.path("older.dat");
    ASSERT_TRUE(WriteRecord(file, &older));
    int error = -1;
    std::unique_ptr<Island> island(ReadRecord<Island>(file, error));
    ASSERT_TRUE(island);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(island->pathCount(), 1);
    EXPECT_EQ(island->gaps, nullptr);
    // The block ends before these fields, so they must take their defaults: layer 0, not reversed,
    // and both flags set.
    EXPECT_EQ(island->layer, 0);
    EXPECT_EQ(island->checkMark, 1);
    EXPECT_EQ(island->keepFlag, 1);
    EXPECT_EQ(island->reversed, 0);
    EXPECT_NEAR(island->signedArea(), 16, 1e-9);

    // Elements are read leniently, paths strictly: an unknown path class fails the island.
    UnknownPath alien;
    // The first path is readable and comes before the unknown one, yet the result is null: an
    // island is not returned with only part of its contour.
    older.paths = {square.get(), &alien};
    ASSERT_TRUE(WriteRecord(file, &older));
    std::unique_ptr<Island> failed(ReadRecord<Island>(file, error));
    EXPECT_FALSE(failed);
    EXPECT_NE(error & ArchiveUnknownType, 0);
}

// The purge of emptied paths in one pass keeps what removing them one by one kept: the paths in their order,
// a path that was empty before and a null slot where they stood, the elements' count and the answer; on
// islands of emptied, holey, untouched and null paths drawn at random, all paths emptied, none, and none at all.
TEST_P(IslandTest, PurgeInOnePassKeepsWhatOneByOneKept)
{
    auto plainPurge = [](Island& island) {
        int removed = 0;
        // Walks backwards, so that removing a path does not shift the slots still to be visited.
        for (int i = island.paths.count() - 1; i >= 0; --i) {
            IslandPath* path = island.paths.at(i);
            if (!path)
                continue;
            const int lost = path->elements.compact(true);
            removed += lost;
            // Both conditions are needed: a path that was empty before loses nothing and therefore
            // stays.
            if (lost > 0 && path->count() == 0)
                island.paths.removeAt(i, true);
        }
        return removed;
    };
    // Each slot: -1 a null path, else the path's elements' start x in order.
    auto shape = [](Island& island) {
        std::vector<std::vector<double>> slots;
        for (IslandPath* path : island.paths) {
            slots.emplace_back();
            if (!path) {
                slots.back().push_back(-1);
                continue;
            }
            for (PathElement* e : path->elements)
                slots.back().push_back(e ? e->startPoint().x : -2);
        }
        return slots;
    };
    // The fixed seed makes the random islands the same in every run, so a failure can be repeated.
    std::mt19937 random(11);
    // Per island: how many paths, and the chance in eight of a path emptied, holey, null or empty before.
    const struct {
        int paths, emptied, holey, null, empty;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 8, 0, 0, 0}, {40, 8, 0, 0, 0}, {40, 0, 0, 0, 0}, {40, 3, 2, 1, 1},
                 {200, 4, 1, 1, 1}, {200, 1, 4, 0, 2}, {65, 2, 2, 2, 2}};
    for (const auto& c : cases)
        for (int round = 0; round < 3; ++round) {
            // Both islands from the same draws: a clone would leave out the null slots.
            auto build = [&c](Island& island, std::mt19937 draws) {
                int x = 0;
                for (int p = 0; p < c.paths; ++p) {
                    const int pick = int(draws() % 8);
                    // One draw from 0 to 7 settles null or empty. With null 1 and empty 1, a 0
                    // gives a null slot, a 1 an empty path, and 2 to 7 a path with three lines.
                    if (pick < c.null) {
                        island.paths.insertAt(nullptr, -1);
                        continue;
                    }
                    auto* path = new IslandPath("CT", 1);
                    island.appendPath(path);
                    if (pick < c.null + c.empty)
                        continue;
                    // x runs on across the paths, so each line has its own start x and the shape
                    // shows exactly which elements are left and in what order. The markers -1 and
                    // -2 cannot clash with it.
                    for (int k = 0; k < 3; ++k, ++x)
                        path->append(new LineElement(x, 0, x + 1, 0));
                    const bool emptied = int(draws() % 8) < c.emptied, holey = int(draws() % 8) < c.holey;
                    for (int k = 0; k < 3; ++k)
                        if (emptied || (holey && k == 1)) {
                            delete path->elements.at(k);
                            path->elements.at(k) = nullptr;
                        }
                }
            };
            Island island(IslandOuter);
            auto plain = std::make_unique<Island>(IslandOuter);
            // The engine is passed by value, so both islands see the same draws and the outer one
            // does not move.
            build(island, random);
            build(*plain, random);
            // Moves the outer engine on for the next round. A path takes at most three draws, so
            // 200 paths use 600 and the rounds do not overlap.
            random.discard(1000);
            ASSERT_EQ(shape(*plain), shape(island));
            const int expected = plainPurge(*plain);
            EXPECT_EQ(island.purgeEmptyPaths(true), expected) << c.paths << " paths, round " << round;
            EXPECT_EQ(shape(island), shape(*plain)) << c.paths << " paths, round " << round;
            // The single pass must also shrink the list's storage to the same size.
            EXPECT_EQ(island.paths.capacity(), plain->paths.capacity()) << c.paths << " paths, round " << round;
        }
}

// Paths appended one at a time keep their order whatever the list's storage does, and the list is moved to
// new storage only a few times however long the contour (a fixed step of 32 moved a list of 20,000 paths over 600
// times); with null slots put in beside them, after a purge has shrunk the list, and on no paths at all.
TEST(IslandPathList, AppendedPathsKeepTheirOrderAndTheListGrowsByHalves)
{
    const struct {
        int paths, nullEvery, purgedEvery, moves;   // moves: the most storage changes allowed
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {31, 0, 0, 1}, {32, 0, 0, 2}, {33, 0, 0, 2}, {65, 0, 0, 4},
                 {20000, 0, 0, 24}, {5000, 7, 0, 24}, {5000, 0, 3, 30}, {3000, 5, 2, 30}};
    for (const auto& c : cases) {
        Island island(IslandOuter);
        std::vector<IslandPath*> expected;
        int moves = 0;
        auto append = [&](int count) {
            for (int p = 0; p < count; ++p) {
                const int capacity = island.paths.capacity();
                // Zero means no nulls, and testing it first also avoids a division by zero. With
                // 7, slots 0, 7, 14 and so on are null.
                if (c.nullEvery && p % c.nullEvery == 0) {
                    island.paths.insertAt(nullptr, -1);
                    expected.push_back(nullptr);
                } else {
                    auto* path = new IslandPath("CT", 1);
                    path->append(new LineElement(p, 0, p + 1, 0));
                    island.appendPath(path);
                    expected.push_back(path);
                }
                // Counts a change of capacity across one append. The shrinking done by the purge
                // happens outside this function and is not counted.
                moves += island.paths.capacity() != capacity;
                ASSERT_GT(island.paths.capacity(), island.paths.count()) << c.paths << " paths";
            }
        };
        append(c.paths);
        if (c.purgedEvery) {
            // Every so many paths emptied and purged, then as many again appended to the shrunk list.
            std::vector<IslandPath*> kept;
            for (size_t i = 0; i < expected.size(); ++i) {
                IslandPath* path = expected[i];
                // Each path holds a single line, so nulling that one empties it and the purge
                // deletes the path. Its pointer must therefore leave the expected list, while null
                // slots at the same positions are kept.
                if (path && i % size_t(c.purgedEvery) == 0) {
                    delete path->elements.at(0);
                    path->elements.at(0) = nullptr;
                } else {
                    kept.push_back(path);
                }
            }
            island.purgeEmptyPaths(true);
            expected = kept;
            append(c.paths);
        }
        ASSERT_EQ(island.paths.count(), int(expected.size())) << c.paths << " paths";
        for (int i = 0; i < island.paths.count(); ++i)
            ASSERT_EQ(island.paths.at(i), expected[size_t(i)]) << c.paths << " paths, slot " << i;
        // Both rounds of appending count towards the limit, so growth after the purge has to be as
        // sparing as before it.
        EXPECT_LE(moves, c.moves) << c.paths << " paths";
    }
}

} // namespace
