/*
 * Checks how an ElementIterator walks, filters, edits and re-finds elements over the paths of an
 * island. The parameterised tests use small hand-built islands whose places can be counted by eye.
 * The property tests then build islands from seeded random numbers and compare the iterator with
 * ExpectedWalk, a plain double loop that applies the mask rules without using the iterator.
 * Positions are compared as pairs of path and element index, read straight from the iterator's
 * public fields. Where an edit is tested, the expected result is worked out before the edit, since
 * the edit shifts those indices.
 */
#include "foundation/Trig.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

class ElementIteratorTest : public UnitsTest {};
INSTANTIATE_UNITS(ElementIteratorTest);

using Place = std::pair<int, int>;   // path index, element index

// Reads the raw fields and asks nothing of the iterator, so the pair means something only while
// the iterator stands on an element.
Place PlaceOf(const ElementIterator& it)
{
    return {it.pathIndex, it.elementIndex};
}

// Two paths of lines: path 0 has 3 elements, path 1 has 5.
Island* TwoPaths()
{
    // The caller owns the island. Ordinals run through both paths: 0 to 2 are in path 0 and 3 to 7
    // in path 1, which is what the seek calls in later tests count on.
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10), Point3(10, 0)}, false));
    island->appendPath(LinePath({Point3(10, 0), Point3(8, 0), Point3(6, 0), Point3(4, 0), Point3(2, 0),
                                 Point3(0, 0)}, false, "MT"));
    return island;
}

TEST_P(ElementIteratorTest, WalkingWrapsAtBothEnds)
{
    std::unique_ptr<Island> island(TwoPaths());
    ElementIterator it(MaskContour, island.get());
    EXPECT_EQ(PlaceOf(it), Place(0, 0));
    EXPECT_EQ(it.count(), 8);
    EXPECT_TRUE(it.isAtFirst());
    // The step functions answer 1 when the move wrapped round an end of the island and 0
    // otherwise.
    EXPECT_EQ(it.retreat(), 1);
    EXPECT_EQ(PlaceOf(it), Place(1, 4));
    EXPECT_EQ(it.advance(), 1);
    EXPECT_EQ(PlaceOf(it), Place(0, 0));
    // The position is public and can be set directly. The queries below answer for whatever the
    // fields hold.
    it.elementIndex = 2;
    EXPECT_EQ(it.isLastInPath(), 1);
    EXPECT_EQ(it.isFirstInPath(), 0);
    // Crossing from one path into the next is an ordinary step, not a wrap, so the answer is 0.
    EXPECT_EQ(it.advance(), 0);
    EXPECT_EQ(PlaceOf(it), Place(1, 0));
    EXPECT_EQ(it.isFirstInPath(), 1);
    EXPECT_EQ(it.nextPath(), 1) << "no later path: back to the first";
    EXPECT_EQ(PlaceOf(it), Place(0, 0));
    EXPECT_EQ(it.previousPath(), 1);
    // Going back a path lands on that path's last element, while nextPath lands on the first.
    EXPECT_EQ(PlaceOf(it), Place(1, 4));
    // The returned copy keeps the old place and the iterator itself moves, as with a postfix
    // operator.
    ElementIterator before = it.postDecrement();
    EXPECT_EQ(PlaceOf(before), Place(1, 4));
    EXPECT_EQ(PlaceOf(it), Place(1, 3));
    EXPECT_TRUE(before.isAfter(it));
    EXPECT_TRUE(it.isAtOrBefore(before));

    // An empty slot in the middle of a path is passed over.
    delete island->path(1)->elements.at(2);
    // The slot is nulled rather than taken out, so later elements keep their indices and the walk
    // has to step over a hole.
    island->path(1)->elements.at(2) = nullptr;
    it.first();
    std::vector<Place> walked;
    do
        walked.push_back(PlaceOf(it));
    while (!it.advance());
    // 8 elements less the emptied slot. Both do loops of this kind record first and step
    // afterwards, since advance reports the wrap only once it is back at the start.
    EXPECT_EQ(walked.size(), 7u);
    EXPECT_EQ(std::count(walked.begin(), walked.end(), Place(1, 2)), 0);
}

TEST_P(ElementIteratorTest, FiltersLeaveOutPathsElementsAndIslands)
{
    std::unique_ptr<Island> leadOnly(new Island(IslandOuter));
    auto* leadIn = LinePath({Point3(0, 0), Point3(1, 0)}, false);
    // Set on the path, not on its line: lead filtering works by whole paths.
    leadIn->processKind = ProcessLeadIn;
    leadOnly->appendPath(leadIn);
    ElementIterator contour(MaskContour, leadOnly.get());
    EXPECT_EQ(contour.first(), 0);
    EXPECT_EQ(contour.isValid(), 0);
    EXPECT_EQ(contour.count(), 0);
    // With nothing passing, element() gives null, so callers have to check it or isValid() before
    // using the result.
    EXPECT_EQ(contour.element(), nullptr);
    ElementIterator everything(MaskAll, leadOnly.get());
    EXPECT_EQ(everything.count(), 1);
    // The answer is the old setting, 0. The iterator stood on the lead path that is now left out,
    // so it becomes invalid at once.
    EXPECT_EQ(everything.setLeadPathsExcluded(true), 0);
    EXPECT_EQ(everything.isValid(), 0);
    EXPECT_EQ(everything.excludesLeadPaths(), 1);

    // A locked island is never valid under the selectable bit, whatever its paths hold.
    std::unique_ptr<Island> locked(TwoPaths());
    // This is what makes isSelectable() fail. The same island walks normally under masks without
    // the selectable bit.
    locked->setBuiltInLayer(1);
    ElementIterator selectable(MaskSelectableContour, locked.get());
    EXPECT_EQ(selectable.isValid(), 0);
    EXPECT_EQ(selectable.count(), 0);
    EXPECT_EQ(selectable.seek(0), 0);

    // Markers pass or not by their bits; the mask setters answer the old bit and move on.
    std::unique_ptr<Island> island(new Island(IslandOuter));
    auto* path = new IslandPath("CT", 1);
    path->append(new NotchElement(2, 60, 0, 0));
    path->append(new LineElement(0, 0, 1, 0));
    path->append(new MarkElement(Point3(1, 0), "M", 0, 0));
    island->appendPath(path);
    ElementIterator all(MaskAll, island.get());
    EXPECT_EQ(all.count(), 3);
    EXPECT_EQ(all.element()->kind, KindNotch);
    EXPECT_EQ(all.setNotchesExcluded(true), 0);
    // The iterator stood on the notch just excluded and has moved forward to the next element that
    // passes.
    EXPECT_EQ(all.element()->kind, KindLine);
    // setFilter returns the whole previous mask. It equals SkipNotches alone, so MaskAll itself
    // contributes no bits.
    EXPECT_EQ(all.setFilter(MaskAllWithMarks), uint32_t(SkipNotches));
    EXPECT_EQ(all.count(), 2);
    EXPECT_EQ(all.excludesMarks(), 0);
    EXPECT_EQ(all.setMarksExcluded(true), 0);
    EXPECT_EQ(all.count(), 1);
    // The iterator is excluding marks at this point. The step uses the mask given with it, so it
    // can reach the mark, and that mask then stays as the filter.
    PathElement* mark = all.stepUnderFilter(1, MaskAllWithMarks);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->kind, KindMark);
    EXPECT_EQ(all.filter(), uint32_t(MaskAllWithMarks));
}

TEST_P(ElementIteratorTest, InsertAndRemoveKeepTheirElement)
{
    std::unique_ptr<Island> island(TwoPaths());
    ElementIterator it(MaskContour, island.get());
    it.nextPath();
    PathElement* current = it.element();
    auto* added = new LineElement(0, 0, 1, 1);
    // Offset 0 puts the new element before the current one. The index goes from 0 to 1 so that the
    // iterator stays on the same element.
    ASSERT_EQ(it.insert(added, 0), 1);
    EXPECT_EQ(island->path(1)->element(0), added);
    EXPECT_EQ(it.elementIndex, 1);
    EXPECT_EQ(it.element(), current);

    // The largest int stands for the end of the path. The offset has to be limited without
    // overflowing when it is added to the position.
    ASSERT_EQ(it.insert(new LineElement(0, 0, 2, 2), 2147483647), 1);
    EXPECT_EQ(island->path(1)->count(), 7);
    EXPECT_EQ(island->path(1)->element(6)->endPoint().x, 2) << "after the path's last passing element";

    // Removing the last passing element of a path moves on to the next path's first.
    ElementIterator end(MaskContour, island.get());
    end.seek(2);
    ASSERT_EQ(end.isLastInPath(), 1);
    // Element 2 was the last of path 0, so no later one there can take its place and the iterator
    // goes to path 1. Path 0 keeps its other two.
    ASSERT_EQ(end.remove(0), 1);
    EXPECT_EQ(PlaceOf(end), Place(1, 0));
    EXPECT_EQ(island->path(0)->count(), 2);
}

TEST_P(ElementIteratorTest, InsertPathSplitsAtTheElement)
{
    std::unique_ptr<Island> island(TwoPaths());
    // Tags the seam on path 1 before it is split, so that the half that inherits the tag can be
    // told.
    island->path(1)->setSeamTag(4, 1, 1, 1, 1);
    ElementIterator it(MaskContour, island.get());
    it.nextPath();
    it.elementIndex = 3;
    PathElement* current = it.element();
    auto* given = new IslandPath("PT", 1);
    // The five elements of path 1 split before index 3: three stay, the given path follows as path
    // 2, and the other two become path 3. Two paths thus become four.
    ASSERT_EQ(it.insertPath(given, 0), 1);
    ASSERT_EQ(island->pathCount(), 4);
    EXPECT_EQ(island->path(1)->count(), 3);
    EXPECT_EQ(island->path(2), given);
    EXPECT_EQ(island->path(3)->count(), 2);
    EXPECT_EQ(island->path(3)->seamIndex(), 4) << "the second half keeps the tags";
    EXPECT_EQ(PlaceOf(it), Place(3, 0));
    EXPECT_EQ(it.element(), current);

    // At the first element of a path the given path goes before it.
    ElementIterator start(MaskContour, island.get());
    // Nothing lies before the first element, so there is no split and no empty first half. The old
    // path 0 just moves up to index 1.
    ASSERT_EQ(start.insertPath(new IslandPath("DT", 1), 0), 1);
    EXPECT_STREQ(island->path(0)->name.c_str(), "DT");
    EXPECT_EQ(PlaceOf(start), Place(1, 0));
}

TEST_P(ElementIteratorTest, AnchorsAreFoundAgain)
{
    std::unique_ptr<Island> island(TwoPaths());
    ElementIterator anchored(MaskContour, island.get());
    // Path 0 holds three elements, so ordinal 5 is place (1, 2).
    anchored.seek(5);
    PathElement* remembered = anchored.element();
    ASSERT_EQ(anchored.remember(), 1);
    // duplicate() carries the anchor over, whereas the copy constructor used at the end of this
    // test does not.
    std::unique_ptr<ElementIterator> twin(anchored.duplicate());
    EXPECT_TRUE(twin->isAnchored());

    ElementIterator editor(MaskContour, island.get());
    // Ordinal 3 is place (1, 0), ahead of the remembered element in the same path. Removing one
    // there and inserting two moves that element from index 2 to 1 and then to 3.
    editor.seek(3);
    editor.remove(0);
    editor.insert(new LineElement(0, 0, 3, 3), 0);
    editor.insert(new LineElement(0, 0, 3, 3), 0);
    // Asked before PlaceOf, which reads the bare indices: an anchored iterator needs a call such
    // as this one to look for its element again after other iterators have edited the path.
    EXPECT_EQ(anchored.isValid(), 1);
    EXPECT_EQ(anchored.element(), remembered);
    EXPECT_EQ(PlaceOf(anchored), Place(1, 3));
    EXPECT_EQ(twin->element(), remembered);
    EXPECT_EQ(anchored.locateAndForget(), 1);
    EXPECT_FALSE(anchored.isAnchored());

    ElementIterator plain(anchored);
    EXPECT_FALSE(plain.isAnchored()) << "a copy never takes the anchor";
}

TEST_P(ElementIteratorTest, WalkingADistance)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    ElementIterator it(MaskContour, island.get());
    Point3 p(0, 0);
    // The square runs up the left side first: 10 units to (0, 10), then 5 along the top, which
    // ends on element 1 at (5, 10).
    ASSERT_EQ(it.walkDistance(15, p), 1);
    EXPECT_POINT(p, 5, 10);
    EXPECT_EQ(it.elementIndex, 1);

    it.first();
    p = Point3(0, 5);
    // A negative distance walks backwards and wraps: 5 units down to the origin, then 2 along the
    // closing element, which is number 3.
    ASSERT_EQ(it.walkDistance(-7, p), 1);
    EXPECT_POINT(p, 2, 0);
    EXPECT_EQ(it.elementIndex, 3);

    it.first();
    p = Point3(0.2, 5);
    EXPECT_EQ(it.walkDistance(3, p), 0) << "too far from the element";
    // On failure neither the point nor the position is changed, so a caller can go on using both.
    EXPECT_POINT(p, 0.2, 5);
    EXPECT_EQ(it.elementIndex, 0);

    // A contour of nothing that has a length cannot be walked.
    std::unique_ptr<Island> dots(new Island(IslandOuter));
    // Three equal points make two lines of length zero. Going round them would never use up the
    // distance, so the walk has to give up rather than loop.
    dots->appendPath(LinePath({Point3(0, 0), Point3(0, 0), Point3(0, 0)}, false));
    ElementIterator dot(MaskContour, dots.get());
    p = Point3(0, 0);
    EXPECT_EQ(dot.walkDistance(5, p), 0);
}

TEST_P(ElementIteratorTest, SplittingAndPolygonising)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    ElementIterator it(MaskContour, island.get());
    // The point is 0.05 off the left side and still accepted. The split falls on the element
    // itself, at (0, 4), and the iterator ends up on the second half.
    ASSERT_EQ(it.splitAtPoint(Point3(0.05, 4)), 1);
    EXPECT_EQ(it.count(), 5);
    EXPECT_EQ(it.elementIndex, 1);
    EXPECT_POINT(it.element()->startPoint(), 0, 4);
    EXPECT_POINT(island->path(0)->element(0)->endPoint(), 0, 4);

    std::unique_ptr<Island> round(new Island(IslandOuter));
    auto* path = new IslandPath("CT", 1);
    path->append(new LineElement(-5, 0, 0, 0));
    // Starting at 270 degrees puts the circle's start and end at (0, 0), where the two lines meet,
    // so the path stays joined once the circle becomes lines.
    path->append(new CircleElement(0, 10, 10, 270, 1));
    path->append(new LineElement(0, 0, 5, 0));
    round->appendPath(path);
    ElementIterator circle(MaskContour, round.get());
    circle.advance();
    ASSERT_EQ(circle.remember(), 1);
    ElementIterator after;
    ASSERT_EQ(circle.polygonise(0.1, &after), 1);
    // A chord strays from radius 10 by 0.1 when the cosine of its half angle is 0.99, about 8.11
    // degrees. 360 / 16.22 is 22.2, so 22 + 1 gives 23 chords.
    int expected = int(360 / (2 * arccosd(0.99, 1, false, 0))) + 1;
    EXPECT_EQ(path->count(), expected + 2);
    EXPECT_EQ(circle.elementIndex, 1);
    EXPECT_EQ(circle.isValid(), 1) << "anchored again on the first line";
    // The circle was element 1. The chords take 1 to 23, so the line behind it is now element 24,
    // and that is where the second iterator is left.
    EXPECT_EQ(after.elementIndex, expected + 1);
    EXPECT_POINT(after.element()->startPoint(), 0, 0);
    for (int i = 0; i + 1 < path->count(); ++i) {
        Point3 end = path->element(i)->endPoint();
        // Tightened so that the joints have to meet almost exactly. The default tolerance could
        // hide a small gap between chords.
        end.setTolerance(1e-9);
        EXPECT_TRUE(end.equals(path->element(i + 1)->startPoint())) << i;
    }
}

// --- randomised properties

// The walk as the rules say it should be, computed the slow way.
bool ElementPasses(const PathElement* element, uint32_t mask)
{
    // An empty slot and a base element pass under no mask, not even 0.
    if (!element || element->kind == KindBase)
        return false;
    // A marker kind drops out through its own bit or the common one; note that SkipMarks and
    // SkipMarkers are different bits. A point counts both as geometry and as a marker, a connector
    // as geometry with a bit of its own.
    switch (element->kind) {
    case KindNotch: return !(mask & (SkipNotches | SkipMarkers));
    case KindNamedNotch: return !(mask & (SkipNamedNotches | SkipMarkers));
    case KindPlaceholder: return !(mask & (SkipPlaceholders | SkipMarkers));
    case KindMark: return !(mask & (SkipMarks | SkipMarkers));
    case KindPoint: return !(mask & (SkipGeometry | SkipMarkers));
    case KindConnector: return !(mask & (SkipGeometry | SkipConnectors));
    default: return !(mask & SkipGeometry);
    }
}

bool PathPasses(const IslandPath* path, uint32_t mask)
{
    // Kind 3 is dropped by either the lead-out bit or the extensions bit, kind 7 by the joined bit
    // alone. Kinds 0, 4, 5 and 6 pass under each mask.
    int k = path->processKind;
    return !((mask & SkipLeadIn) && k == 1) && !((mask & SkipLeadOut) && (k == 2 || k == 3)) &&
           !((mask & SkipExtensions) && k == 3) && !((mask & SkipJoinedLeads) && k == 7);
}

std::vector<Place> ExpectedWalk(Island& island, uint32_t mask)
{
    std::vector<Place> places;
    // The selectable bit is settled once for the whole island, so a locked one gives an empty walk
    // rather than a shorter one.
    if ((mask & SkipUnselectable) && !island.isSelectable())
        return places;
    for (int p = 0; p < island.pathCount(); ++p) {
        IslandPath* path = island.path(p);
        if (!path || !PathPasses(path, mask))
            continue;
        for (int e = 0; e < path->count(); ++e)
            if (ElementPasses(path->element(e), mask))
                places.emplace_back(p, e);
    }
    return places;
}

PathElement* RandomElement(std::mt19937& random, bool withHoles)
{
    double x = std::uniform_real_distribution<double>(-50, 50)(random);
    double y = std::uniform_real_distribution<double>(-50, 50)(random);
    // Without holes the draw stops at 11, so cases 12 and 13 cannot occur. Values 8 to 11 fall to
    // the default, which makes a plain line the commonest element.
    switch (std::uniform_int_distribution<int>(0, withHoles ? 13 : 11)(random)) {
    case 0: return new ArcElement(x, y, 5, 10, 100, 1);
    case 1: return new CircleElement(x, y, 3, 0, 0);
    case 2: return new NotchElement(2, 60, 0, 0);
    case 3: return new NamedNotchElement(0, 1, 0, 1);
    case 4: return new PlaceholderElement(0);
    case 5: return new MarkElement(Point3(x, y), "M", 0, 0);
    case 6: return new PointElement(x, y, 0);
    case 7: return new TestConnector(Point3(x, y), Point3(x + 1, y), "TAB");
    case 12: return new PathElement();
    case 13: return nullptr;
    default: return new LineElement(x, y, x + 3, y + 4);
    }
}

Island* RandomIsland(std::mt19937& random, bool withHoles)
{
    // 0 is listed four times among eleven entries so that ordinary paths stay common enough for
    // the lead masks to leave something to walk.
    static const int processKinds[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    auto* island = new Island(IslandOuter);
    int paths = std::uniform_int_distribution<int>(1, 6)(random);
    for (int p = 0; p < paths; ++p) {
        auto* path = new IslandPath(random() % 4 ? "CT" : "NT0", 1);
        path->processKind = processKinds[random() % std::size(processKinds)];
        // Zero is allowed on purpose: an empty path must be passed over by the walk like a
        // filtered one.
        int n = std::uniform_int_distribution<int>(0, 7)(random);
        for (int e = 0; e < n; ++e)
            path->elements.insertAt(RandomElement(random, withHoles), -1);
        island->paths.insertAt(path, -1);
    }
    // About one island in five is locked, which exercises the selectable masks in both directions.
    if (random() % 5 == 0)
        island->setBuiltInLayer(1);
    return island;
}

// Besides the named masks there are raw ones: uint32_t(-17) sets each bit but 0x10, and
// uint32_t(-385) each bit but 0x80 and 0x100.
const uint32_t TestedMasks[] = {MaskContour, MaskSelectableAll, MaskAllPaths, MaskNoLeads, MaskSelectableContour,
                                MaskAllWithMarks, 1, 0, uint32_t(-17), uint32_t(-385), 0x10, 0x100, 0x400, 0x843};

TEST(ElementIteratorProperties, WalksFollowTheRules)
{
    // The fixed seed gives the same islands on each run with a given library, so the round and
    // mask in a failure message are enough to reproduce it.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        bool withHoles = round % 3 == 0;
        std::unique_ptr<Island> island(RandomIsland(random, withHoles));
        for (uint32_t mask : TestedMasks) {
            SCOPED_TRACE(testing::Message() << "round " << round << " mask " << int32_t(mask));
            std::vector<Place> expected = ExpectedWalk(*island, mask);
            ElementIterator it(mask, island.get());
            std::vector<Place> walked;
            // The loop records before it steps, so an empty walk has to be kept out of it.
            if (it.isValid()) {
                do
                    walked.push_back(PlaceOf(it));
                while (!it.advance() && walked.size() <= expected.size());
            }
            // The size limit in the loop above lets at most one place too many through. An
            // iterator that never reports its wrap therefore fails here instead of hanging the
            // test.
            ASSERT_EQ(walked, expected);

            std::vector<Place> backwards;
            // last() answers zero when nothing passes, which guards this loop as isValid() guards
            // the first.
            if (it.last()) {
                do
                    backwards.push_back(PlaceOf(it));
                while (!it.retreat() && backwards.size() <= expected.size());
            }
            std::reverse(backwards.begin(), backwards.end());
            ASSERT_EQ(backwards, expected);

            if (withHoles)
                continue;   // counting by whole paths assumes no empty slots
            ASSERT_EQ(it.count(), int(expected.size()));
            // seek and ordinal have to be inverses at each position, and the first ordinal past
            // the end has to be refused.
            for (int k = 0; k < int(expected.size()); ++k) {
                ASSERT_EQ(it.seek(k), 1) << k;
                ASSERT_EQ(PlaceOf(it), expected[k]);
                ASSERT_EQ(it.ordinal(), k);
            }
            EXPECT_EQ(it.seek(int(expected.size())), 0);
        }
    }
}

// Passing places of one path, in order.
std::vector<int> PassingInPath(Island& island, uint32_t mask, int pathIndex)
{
    std::vector<int> indices;
    for (const Place& place : ExpectedWalk(island, mask))
        if (place.first == pathIndex)
            indices.push_back(place.second);
    return indices;
}

TEST(ElementIteratorProperties, EditsKeepThePosition)
{
    std::mt19937 random(77);
    // Offsets reach past both ends of short paths, and the largest int provokes overflow in code
    // that adds the offset to a position.
    const int steps[] = {-3, -2, -1, 0, 1, 2, 3, 2147483647};
    for (int round = 0; round < 300; ++round) {
        std::unique_ptr<Island> island(RandomIsland(random, false));
        // Removing elements may make an island unselectable, which the selectable masks would then skip.
        static const uint32_t editMasks[] = {MaskContour, MaskAllPaths, MaskNoLeads, MaskAllWithMarks, 1, 0};
        uint32_t mask = editMasks[random() % std::size(editMasks)];
        for (int edit = 0; edit < 6; ++edit) {
            // Worked out anew for each edit, because the one before may have shifted indices,
            // split a path or emptied the walk.
            std::vector<Place> walk = ExpectedWalk(*island, mask);
            if (walk.empty())
                break;
            SCOPED_TRACE(testing::Message() << "round " << round << " edit " << edit << " mask " << mask);
            int k = int(random() % walk.size());
            ElementIterator it(mask, island.get());
            ASSERT_EQ(it.seek(k), 1);
            PathElement* current = it.element();
            std::vector<int> inPath = PassingInPath(*island, mask, it.pathIndex);
            // j is the position among the passing elements of the path, not the raw index. Offsets
            // passed to insert and remove count in these steps, so filtered elements in between do
            // not count.
            int j = int(std::find(inPath.begin(), inPath.end(), it.elementIndex) - inPath.begin());
            int n = steps[random() % std::size(steps)];

            // Another iterator remembers some element and must find it again afterwards.
            ElementIterator watcher(mask, island.get());
            // The watcher may land on the same element as the editing iterator, so the edit can
            // also hit what is remembered.
            watcher.seek(int(random() % walk.size()));
            PathElement* watched = watcher.element();
            watcher.remember();

            switch (random() % 3) {
            case 0: {
                // Added in 64 bits, since j + 2147483647 overflows an int as soon as j is 1. With
                // passing indices {1, 3, 4} and j = 1, n = -3 is held at the first and gives 1,
                // while n = 2 runs past the end and gives 4 + 1 = 5.
                long long target = (long long)j + n;
                int at = target >= (long long)inPath.size() ? inPath.back() + 1
                                                            : inPath[size_t(std::max<long long>(target, 0))];
                auto* added = new LineElement(0, 0, 1, 1);
                IslandPath* path = island->path(it.pathIndex);
                ASSERT_EQ(it.insert(added, n), 1);
                EXPECT_EQ(path->element(at), added) << "n " << n;
                EXPECT_EQ(it.element(), current);
                break;
            }
            case 1: {
                // Here the offset is cut to 100 first, so the sum stays small, and then held
                // inside the path. Unlike insert, remove has no place behind the last element:
                // with three passing elements and j = 1, the largest int picks the third.
                int victimAt = inPath[size_t(std::clamp(j + std::clamp(n, -100, 100), 0, int(inPath.size()) - 1))];
                // Fetched before the edit, because removing the last passing element can move the
                // iterator, and so its pathIndex, to another path.
                IslandPath* path = island->path(it.pathIndex);
                PathElement* victim = path->element(victimAt);
                // A remembered element that leaves the island cannot be found again, so the anchor
                // is dropped first and the check after the switch passes this watcher by.
                if (victim == watched)
                    watcher.anchor = nullptr;
                // The element the walk would reach after the current one.
                ElementIterator next(it);
                next.advance();
                // Read before the removal, while the indices still fit. On a walk of one element
                // the step wraps onto itself, so following equals current and there is no
                // successor to compare below.
                PathElement* following = next.element();
                ASSERT_EQ(it.remove(n), 1);
                EXPECT_EQ(path->elements.indexOf(victim), -1);
                if (victim != current) {
                    EXPECT_EQ(it.element(), current);
                } else if (following != current) {
                    EXPECT_EQ(it.element(), following);
                }
                break;
            }
            default: {
                auto* given = LinePath({Point3(0, 0), Point3(1, 0)}, false, "PT");
                ASSERT_EQ(it.insertPath(given, int(random() % 3)), 1);
                EXPECT_GE(island->paths.indexOf(given), 0);
                // Whether the path was split or the new one merely put beside it, the iterator has
                // to stay on its element, even though its path index may have changed.
                EXPECT_EQ(it.element(), current);
                break;
            }
            }
            if (watcher.isAnchored()) {
                EXPECT_EQ(watcher.isValid(), 1);
                EXPECT_EQ(watcher.element(), watched);
            }
        }
    }
}

TEST(ElementIteratorProperties, MirroringTwiceIsTheIdentity)
{
    std::mt19937 random(4711);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        // A star-shaped polygon, some of whose edges are arcs bulging outwards.
        int n = std::uniform_int_distribution<int>(3, 12)(random);
        // Sorting the angles makes the corners run counter-clockwise round the origin, which the
        // bulge direction below relies on.
        std::vector<double> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(std::uniform_real_distribution<double>(0, 360)(random));
        std::sort(angles.begin(), angles.end());
        auto* path = new IslandPath("CT", 1);
        std::vector<Point3> corners;
        for (double a : angles) {
            double r = std::uniform_real_distribution<double>(10, 30)(random);
            corners.emplace_back(r * cosd(a), r * sind(a));
        }
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last corner back to the first, so the outline closes.
            Point3 a = corners[size_t(i)], b = corners[size_t((i + 1) % n)];
            if (random() % 3 == 0) {
                Point3 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
                Point3 centre;
                double radius, start, end;
                bool clockwise;
                // Going counter-clockwise, the edge's direction less 90 degrees points outwards:
                // from (10, 0) to (0, 10) the direction is 135, so the bulge goes towards 45. Its
                // height is a fifth of the chord, about 2.8 there.
                Point3 bulge = mid.offsetPolar(0.2 * a.distanceTo(b), a.angleTo(b) - 90);
                if (ArcThroughThreePoints(a, bulge, b, centre, radius, start, end, clockwise)) {
                    path->append(new ArcElement(centre.x, centre.y, radius, start, end, clockwise));
                    // Skips the straight edge below. When no arc fits the three points, control
                    // falls through to it, so each edge is added exactly once.
                    continue;
                }
            }
            path->append(LineElement::fromPoints(a, b));
        }
        std::unique_ptr<Island> island(new Island(random() % 2 ? IslandOuter : IslandOpen));
        island->appendPath(path);
        double axis = std::uniform_real_distribution<double>(-40, 40)(random);
        // Cloned before the first mirroring, since mirror changes the island in place.
        std::unique_ptr<Island> original(island->clone());
        island->mirror(Point3(axis, 0));
        island->mirror(Point3(axis, 0));
        EXPECT_TRUE(island->sameAs(*original, false));
        // The area carries the direction of travel in its sign, so a contour left reversed would
        // show here even if its outline matched. The margin allows for rounding in two
        // reflections.
        EXPECT_NEAR(island->signedArea(), original->signedArea(), 1e-6);
    }
}

} // namespace
