// The editor's rules without a window: snap point records and the snap search on a small fixture, the Tab
// cycling, the check words, the grid step, the canvas's drawing rectangle, the undo history's pruning and
// dependants, and the job item's stored versions behind it.

#include "EditorTestKit.h"

#include "editor/SnapState.h"
#include "editor/UndoStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <random>
#include <tuple>

using namespace editortest;

namespace {

// A snap point reduced to its kind and position, so that lists can be compared by value instead of
// by pointer. The order is kind, then x, then y, as std::tie compares. Equality is exact on the
// doubles, which works for computed positions only because SnapList rounds them first.
struct KindAt {
    int kind;
    double x, y;
    bool operator<(const KindAt& o) const
    {
        return std::tie(kind, x, y) < std::tie(o.kind, o.x, o.y);
    }
    bool operator==(const KindAt& o) const { return kind == o.kind && x == o.x && y == o.y; }
};

// Sorting makes the result independent of the order in which the points were added. Duplicates
// stay in the list, so the kinds can be counted from it.
std::vector<KindAt> SnapList(const SnapState& snaps)
{
    std::vector<KindAt> list;
    // Three decimals hide the noise of computed positions: 49.9999996 becomes 50. A tiny negative
    // value becomes -0, which still compares equal to 0.
    for (SnapPoint* s : snaps.snapPoints)
        list.push_back({s->kind, std::round(s->point.x * 1000) / 1000, std::round(s->point.y * 1000) / 1000});
    std::sort(list.begin(), list.end());
    return list;
}

// 0 stands for nothing chosen, so a test can compare one number without checking a pointer first.
int ChosenKind(const SnapState& snaps)
{
    SnapPoint* s = snaps.chosen();
    return s ? s->kind : 0;
}

// Holds one part with the points made from it. Google Test builds a new fixture object for each
// test, so a mask changed in one test does not reach the next.
class SnapFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        part.reset(RectangleAndArc());
        Extent box;
        part->extents(box, MaskSelectableAll);
        snaps.snapMask = 0x1FFF;
        snaps.addPartPoints(part.get(), nullptr, box, false);
    }
    // A search at the point: the dynamic points made afresh, then the choice within the radius.
    int chooseAt(double x, double y, double radius, bool shift = false)
    {
        SnapQuery query;
        query.current = Point3(x, y, 0);
        query.radius = radius;
        query.workingPart = part.get();
        query.shiftHeld = shift;
        snaps.findDynamic(query, false);
        snaps.findNearCursor(query.current, radius, 0.001);
        return ChosenKind(snaps);
    }

    // Declared before the snap state so that it is destroyed after it: records in the list can
    // hold pointers to this part's elements and islands.
    std::unique_ptr<Part> part;
    SnapState snaps;
};

}  // namespace

TEST_F(SnapFixture, TheRebuildListsEveryKindAtItsPlace)
{
    const std::vector<KindAt> list = SnapList(snaps);
    // Indexing the map creates a missing kind with count 0, so an absent kind shows up below as a
    // wrong count.
    std::map<int, int> counts;
    for (const KindAt& k : list)
        ++counts[k.kind];
    // Rectangle: 4 lines (8 ends, 4 middles); arc: 2 ends + its open end again, a middle, a centre and the
    // quadrants at 0, 90 and 180 degrees; two island boxes; the part's box.
    EXPECT_EQ(counts[SnapEnd], 11);
    EXPECT_EQ(counts[SnapMiddle], 5);
    EXPECT_EQ(counts[SnapCentre], 1);
    EXPECT_EQ(counts[SnapQuadrant], 3);
    EXPECT_EQ(counts[SnapIslandCorner], 8);
    EXPECT_EQ(counts[SnapIslandCentre], 2);
    EXPECT_EQ(counts[SnapBoxCorner], 4);
    EXPECT_EQ(counts[SnapBoxCentre], 1);
    // The rectangle spans 0 to 100 by 0 to 50. The arc has its centre at (200, 25) and radius 20,
    // so its box runs from 180 to 220 by 25 to 45, with its middle at (200, 35). Together they
    // give the part's box, 0 to 220 by 0 to 50, with its middle at (110, 25). Ends and island
    // corners are checked by count only.
    const std::vector<KindAt> expected = {
        {SnapQuadrant, 180, 25}, {SnapQuadrant, 200, 45}, {SnapQuadrant, 220, 25}, {SnapCentre, 200, 25},
        {SnapMiddle, 50, 50},    {SnapMiddle, 200, 45},   {SnapIslandCentre, 50, 25}, {SnapIslandCentre, 200, 35},
        {SnapBoxCorner, 0, 0},   {SnapBoxCorner, 220, 50}, {SnapBoxCentre, 110, 25}};
    for (const KindAt& k : expected)
        EXPECT_NE(std::find(list.begin(), list.end(), k), list.end()) << k.kind << " at " << k.x << "," << k.y;
}

TEST_F(SnapFixture, TheMaskAndItsModeDecideWhatIsChosen)
{
    // Nothing with mask 0, and no dynamic points either.
    snaps.snapMask = 0;
    const int before = snaps.snapPoints.count();
    EXPECT_EQ(chooseAt(100, 50, 10), 0);
    EXPECT_EQ(snaps.snapPoints.count(), before);

    // Ends with nearest points: the corner 4 units away wins over the nearest point 1 unit away.
    snaps.snapMask = SnapBit(SnapEnd) | SnapBit(SnapNearest);
    EXPECT_EQ(chooseAt(97, 49, 10), SnapEnd);
    EXPECT_EQ(snaps.chosen()->point.x, 100);
    // Without an end in reach the nearest point is taken.
    EXPECT_EQ(chooseAt(60, 49, 5), SnapNearest);
    // The top edge passes 1 unit above the pointer, while the closest corner is about 40 away and
    // so outside the radius of 5. The tolerance allows for a computed foot point.
    EXPECT_NEAR(snaps.chosen()->point.y, 50, 1e-9);

    // A single kind number: 12 is intersections only, even beside an end.
    snaps.snapMaskMode = false;
    // With the mode off, the mask holds the kind itself and not a bit, so SnapBit is not used
    // here.
    snaps.snapMask = SnapIntersection;
    EXPECT_EQ(chooseAt(98, 49, 10), 0) << "the corner's two lines meet at their ends: no intersection there";
    snaps.snapMaskMode = true;
}

TEST(EditorSnaps, ShiftIntersectsOnlyTheTwoNearestElementsOnTheirExtensions)
{
    Prepare();
    // Three lines near the pointer: a horizontal one, a vertical one that stops short of it, and a diagonal
    // crossing the first and passing below the second's end.
    std::unique_ptr<Part> part(new Part);
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 20, 0)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(10.5, 1, 10.5, 20)}), IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(5, -5, 15, 5)}), IslandOpen));
    SnapState snaps;
    snaps.snapMask = SnapBit(SnapIntersection);
    SnapQuery query;
    // From here the diagonal is about 0.14 away, the vertical's lower end about 0.41 and the
    // horizontal 0.6, so the two nearest are the diagonal and the vertical. The diagonal reaches x
    // = 10.5 at y = 0.5, below the vertical's start at y = 1, so those two meet only when the
    // vertical is extended.
    query.current = Point3(10.4, 0.6, 0);
    query.radius = 40;
    query.workingPart = part.get();
    auto crossings = [&](bool shift) {
        // Without clearing, the crossing found by the first call could still be in the list when
        // the second is checked.
        snaps.clearPoints();
        query.shiftHeld = shift;
        snaps.findDynamic(query, false);
        std::vector<KindAt> list = SnapList(snaps);
        list.erase(std::remove_if(list.begin(), list.end(), [](const KindAt& k) { return k.kind != SnapIntersection; }),
                   list.end());
        return list;
    };
    EXPECT_EQ(crossings(false), (std::vector<KindAt>{{SnapIntersection, 10, 0}})) << "on both elements only";
    EXPECT_EQ(crossings(true), (std::vector<KindAt>{{SnapIntersection, 10.5, 0.5}}))
        << "the nearest two, the diagonal and the vertical, meet where the vertical is extended";
}

// What the pointer search leaves in the list, slot by slot, and what the near search chooses from it.
using SnapSlot = std::tuple<int, int, double, double, PathElement*, Island*>;
// Unlike SnapList this keeps the list's own order and the unrounded coordinates, and adds the tag
// and the bound geometry. Order matters because the near search reports its results as indices
// into this list.
std::vector<SnapSlot> SnapSlots(const SnapState& snaps)
{
    std::vector<SnapSlot> slots;
    for (SnapPoint* s : snaps.snapPoints) {
        // The cast gives null for a plain record, which has no element or island; such a slot is
        // stored with two null pointers.
        auto* bound = dynamic_cast<ElementSnapPoint*>(s);
        slots.emplace_back(s->kind, s->tag, s->point.x, s->point.y, bound ? bound->element : nullptr,
                           bound ? bound->island : nullptr);
    }
    return slots;
}

// Puts each line and each circle on an island of its own. A line is given as x and y of its start,
// then of its end; a circle as centre and radius. The caller owns the part returned.
Part* LinesPart(const std::vector<std::array<double, 4>>& lines, const std::vector<std::array<double, 3>>& circles = {})
{
    auto* part = new Part;
    for (const auto& l : lines)
        part->appendIsland(KitIsland(KitPath({new LineElement(l[0], l[1], l[2], l[3])}), IslandOpen));
    for (const auto& c : circles)
        part->appendIsland(KitIsland(KitPath({new CircleElement(c[0], c[1], c[2], 0, 0)})));
    return part;
}

// Runs two snap states through the same random operations, one with the plain search as the
// reference, and compares them after each step. The shapes are chosen for ties: many crossings at
// one point, equal distances and elements lying on each other, where a different visiting order
// would change the result.
TEST(EditorSnaps, IndexedPointerSearchLeavesWhatTheWholeListWalkLeaves)
{
    Prepare();
    // A fixed seed gives the same sequence on every run, so a failure reported with its case and
    // step can be repeated.
    std::mt19937 draw(183);
    // Gives multiples of a quarter from 0 to just under the span: for 100, from 0 to 99.75.
    // Quarters are exact in binary, so equal coordinates are truly equal.
    auto coordinate = [&](int span) { return static_cast<double>(draw() % (span * 4)) / 4; };
    std::vector<std::array<double, 4>> randomLines;
    for (int i = 0; i < 40; ++i)
        randomLines.push_back({coordinate(100), coordinate(100), coordinate(100), coordinate(100)});
    std::vector<std::array<double, 4>> star, lattice;
    // Opposite ends lie 40 from (50, 50), and the angle grows by about an eighth of pi, so the
    // eight lines fan out over half a turn and share their middle.
    for (int i = 0; i < 8; ++i)
        star.push_back({50 - 40 * std::cos(i * 0.3927), 50 - 40 * std::sin(i * 0.3927), 50 + 40 * std::cos(i * 0.3927),
                        50 + 40 * std::sin(i * 0.3927)});
    for (int i = 0; i <= 10; ++i) {
        lattice.push_back({0, i * 10.0, 100, i * 10.0});
        lattice.push_back({i * 10.0, 0, i * 10.0, 100});
    }
    const std::vector<std::array<double, 4>> doubled = {{0, 0, 100, 0}, {0, 0, 100, 0}, {100, 0, 0, 0}, {50, -50, 50, 50},
                                                        {50, -50, 50, 50}, {0, 0, 100, 100}};
    struct Case {
        const char* name;
        Part* part;
    } cases[] = {
        {"random lines", LinesPart(randomLines)},
        {"eight lines through one point", LinesPart(star)},
        {"a lattice: equal distances everywhere", LinesPart(lattice)},
        {"lines lying on each other", LinesPart(doubled)},
        {"circles touching and crossing lines", LinesPart({{0, 50, 100, 50}, {20, 0, 20, 100}},
                                                          {{30, 50, 10}, {50, 50, 10}, {50, 50, 10}, {80, 70, 20}})},
        {"an empty part", new Part},
    };
    // The query keeps only a pointer to this line, so it is declared outside the loops that use
    // it.
    LineElement rubber(0, 0, 1, 1);
    for (const Case& c : cases) {
        // Takes over the case's part. It is declared before the two states, so they are destroyed
        // first and their records never outlive the geometry they point at.
        std::unique_ptr<Part> part(c.part);
        SnapState plain, indexed;
        plain.plainSearch = true;
        Extent box;
        part->extents(box, MaskSelectableAll);
        SnapQuery query;
        query.workingPart = part.get();
        query.gridSpacing = Point3(10, 10, 0);
        for (int step = 0; step < 400; ++step) {
            // All random draws of a step are made before the loop over the two states. A draw
            // inside that loop would give them different input, and the comparison would mean
            // nothing.
            const unsigned op = draw() % 16;
            // Runs from -5 to 104.75, so the pointer also goes a little outside the shapes.
            const double x = coordinate(110) - 5, y = coordinate(110) - 5;
            const bool update = draw() % 4 != 0;
            // Multiples of 3 put the pointer on (50, 50), where the star's lines and two lattice
            // lines cross. Of the rest, 5 and 10 move x to the nearest multiple of 10, so 47.25
            // becomes 50. The others leave the pointer where it was drawn.
            query.current = op % 3 == 0 ? Point3(50, 50, 0) : op % 5 == 0 ? Point3(std::round(x / 10) * 10, y, 0) : Point3(x, y, 0);
            query.radius = draw() % 2 ? 30 : 4;
            query.shiftHeld = draw() % 5 == 0;
            query.gridShown = draw() % 3 == 0;
            query.rubberLine = draw() % 4 == 0 ? &rubber : nullptr;
            for (SnapState* snaps : {&plain, &indexed}) {
                snaps->snapMask = 0x1FFF;
                // The first step must rebuild, because both lists start empty and the later
                // operations work on what is there.
                if (step == 0 || op == 0) {
                    // The canvas's rebuild: the pointer's points first, then the part's.
                    snaps->clearPoints();
                    snaps->findDynamic(query, false);
                    snaps->addPartPoints(part.get(), nullptr, box, false);
                } else if (op == 1 || op == 2) {
                    // Others append points of the pointer's kinds (as the slice lines do) and drop them later.
                    snaps->snapPoints.insertAt(new SnapPoint(op == 1 ? SnapNearest : SnapIntersection, query.current, SnapTagSliceLine));
                } else if (op == 3) {
                    // The picked items' box follows the pick: appended once, then moved where it lies.
                    int first = -1;
                    for (int i = 0; i < snaps->snapPoints.count() && first < 0; ++i)
                        if (snaps->snapPoints.at(i)->tag == SnapTagSelection)
                            first = i;
                    for (int k = 0; k < 5; ++k) {
                        const Point3 corner(x + (k % 2) * 10, y + (k / 2) * 10, 0);
                        // The five records are appended in one run and removed together by their
                        // tag, so first + k stays within the run. Moving them is not followed by
                        // pointsChanged, so the indexed search must agree even when points change
                        // place without notice.
                        if (first >= 0)
                            snaps->snapPoints.at(first + k)->point = corner;
                        else
                            snaps->snapPoints.insertAt(new SnapPoint(k < 4 ? SnapBoxCorner : SnapBoxCentre, corner, SnapTagSelection));
                    }
                } else if (op == 4) {
                    // Going backwards, a removal shifts only slots already visited. Odd steps drop
                    // the slice line points, even steps the selection's.
                    for (int i = snaps->snapPoints.count() - 1; i >= 0; --i)
                        if (snaps->snapPoints.at(i)->tag == (step % 2 ? SnapTagSliceLine : SnapTagSelection))
                            snaps->snapPoints.removeAt(i, true);
                    // Removal changes the indices of later slots, so the state is told before the
                    // near search runs on the list again.
                    snaps->pointsChanged();
                } else {
                    snaps->findDynamic(query, update);
                }
                snaps->findNearCursor(query.current, query.radius, 0.001);
            }
            // A difference ends the test at once, since the lists carry over from step to step and
            // later differences would only follow from the first.
            ASSERT_EQ(SnapSlots(indexed), SnapSlots(plain)) << c.name << ", step " << step;
            ASSERT_EQ(indexed.nearSnapIndices, plain.nearSnapIndices) << c.name << ", step " << step;
            ASSERT_EQ(indexed.currentSnapIndex, plain.currentSnapIndex) << c.name << ", step " << step;
        }
    }
}

TEST(EditorSnaps, RecordsFollowTheirGeometry)
{
    Prepare();
    std::unique_ptr<Island> island(KitRectangle(0, 0, 10, 10));
    LineElement line(0, 0, 8, 6);
    CircleElement circle(5, 5, 2, 0, 0);

    // The z of 7 is there to show that a record is flattened to 0 when it is made.
    SnapPoint plain(SnapEnd, Point3(1, 2, 7), 0);
    EXPECT_EQ(plain.point.z, 0);
    plain.update(Point3(9, 9, 0));
    EXPECT_EQ(plain.point.x, 1) << "a base record keeps its point";

    struct Case {
        int kind;
        PathElement* element;
        Point3 p;
        double x, y;
    } cases[] = {
        {SnapEnd, &line, {}, 0, 0},       {SnapMiddle, &line, {}, 4, 3},
        {SnapCentre, &line, {}, 3, 3},    {SnapCentre, &circle, {}, 5, 5},
        {SnapIslandCorner, nullptr, {5, 5, 0}, 0, 0},   // the middle: all four equally near, the first wins
        {SnapIslandCorner, nullptr, {9, 1, 0}, 10, 0},
        {SnapIslandCentre, nullptr, {}, 5, 5},
    };
    for (const Case& c : cases) {
        // Every record starts at (3, 3), which is the expected answer only for the centre of a
        // straight line: a line has none, so the point stays. In the other rows a match proves
        // that update moved the record.
        ElementSnapPoint s(c.kind, Point3(3, 3, 0), c.element, island.get(), 0);
        s.update(c.p);
        EXPECT_EQ(s.point.x, c.x) << "kind " << c.kind;
        EXPECT_EQ(s.point.y, c.y) << "kind " << c.kind;
    }
}

TEST(EditorRules, TabCyclingCheckWordsGridStepAndDrawingRectangle)
{
    Prepare();
    // Stepping on from 13 wraps to 0 and stepping back from 0 wraps to 13, so the index stays
    // between 0 and 13.
    EXPECT_EQ(NextSnapIndex(13, true, PartEditor::SnapNameCount), 0);
    EXPECT_EQ(NextSnapIndex(0, false, PartEditor::SnapNameCount), 13);
    EXPECT_EQ(NextSnapIndex(4, true, PartEditor::SnapNameCount), 5);

    // 0x22 has two bits set, 0x20 and 0x02, and gives two texts, each ended by a line break. The
    // value 1 gives its text without a line break, and 0 has a text of its own.
    EXPECT_EQ(std::string(CheckStatusText(0x22).c_str()), DictionaryString(1337) + "\n" + DictionaryString(1339) + "\n");
    EXPECT_EQ(std::string(CheckStatusText(1).c_str()), DictionaryString(1336));
    EXPECT_EQ(std::string(CheckStatusText(0).c_str()), DictionaryString(2299) + "\n");

    const struct {
        double height, step;
    } grids[] = {{250, 50}, {100, 10}, {1000, 100}, {400, 50}, {30, 5}, {0.7, 0.1}};
    // The step is 1 or 5 times a power of ten, which divides these heights into 5 to 10 steps: 250
    // / 50 is 5, 400 / 50 is 8, 100 / 10 is 10.
    for (const auto& g : grids)
        EXPECT_DOUBLE_EQ(AutoGridStep(g.height), g.step) << g.height;

    const auto sides = [](const IntRect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    // The margin is 5 per cent of the width on all four sides, so 400 gives 20 at top and bottom
    // too, whatever the height. The second argument comes off the bottom as well: 280 - 27 = 253
    // in the next check.
    EXPECT_EQ(sides(CanvasDrawingRect(IntRect(0, 0, 400, 300), 0)), (std::vector<int>{20, 20, 380, 280}));
    EXPECT_EQ(sides(CanvasDrawingRect(IntRect(0, 0, 400, 300), 27)), (std::vector<int>{20, 20, 380, 253}));

    const DraftingChange leave = DraftingTransition(StateDrafting, false, false);
    EXPECT_EQ(leave.state, StateInspection);
    EXPECT_EQ(leave.menu, MenuInspection);
    EXPECT_EQ(DraftingTransition(StateDrafting, false, true).mode, ModeDrafting) << "answered no: drafting stays";
    EXPECT_EQ(DraftingTransition(StateInspection, true, false).state, StateOneCommand);
    EXPECT_TRUE(DraftingTransition(StateInspection, false, false).startDefault);
}

namespace {

// A part of n elements: one island of n short lines.
Part* LinesPart(int n)
{
    // The lines run end to end from (0, 0) to (n, 0), so n is exactly the number of elements the
    // undo history counts for such a part.
    auto* path = new IslandPath("CT");
    for (int i = 0; i < n; ++i)
        path->append(new LineElement(i, 0, i + 1, 0));
    auto* part = new Part;
    part->appendIsland(KitIsland(path, IslandOpen));
    return part;
}

// Makes a step whose snapshot has the given number of elements and which names part "1", the text
// latestFor is asked for. Passing a parent makes the step a dependant of that one.
UndoStep* StepOf(const char* text, int elements, UndoStep* parent = nullptr)
{
    auto* step = new UndoStep(text, parent, 0);
    step->snapshot = LinesPart(elements);
    step->addPartText("1");
    return step;
}

}  // namespace

TEST(EditorUndoHistory, PruningByLevelsAndElementsAndTheStepText)
{
    Prepare();
    UndoHistory history;
    std::vector<UndoStep*> pushed;
    for (int i = 0; i < 11; ++i) {
        // Pruning comes before the append and leaves room for one more step. On the eleventh round
        // the history holds 10, is cut to 9 and grows back to 10.
        history.prune(10, 1);
        pushed.push_back(StepOf("x", 1));
        history.append(pushed.back());
    }
    EXPECT_EQ(history.count(), 10);
    EXPECT_EQ(history.at(0), pushed[1]) << "the eleventh push dropped the oldest";

    history.clear();
    history.append(StepOf("big", 6000));
    history.append(StepOf("bigger", 5000));
    EXPECT_EQ(history.undoElementCount, 11000);
    // Two steps are far below the limit of 10 levels, so it is the element total of 11000 that
    // costs the older one its place. The total must fall by that step's 6000.
    history.prune(10, 1);
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoElementCount, 5000);

    EXPECT_EQ(std::string(UndoHistory::stepText("  Move").c_str()), " Move");
    // White space at the start, tab included, shrinks to one space. A tab after the text instead
    // begins the key name, which is cut off, as the F4 case below shows.
    EXPECT_EQ(std::string(UndoHistory::stepText("\t Move").c_str()), " Move");
    // A step named by a menu text shows without its mnemonic and key.
    EXPECT_EQ(std::string(UndoHistory::stepText("E&xtend").c_str()), " Extend");
    EXPECT_EQ(std::string(UndoHistory::stepText("Zoom &Out\tF4").c_str()), " Zoom Out");
    EXPECT_EQ(std::string(UndoHistory::stepText("R && D").c_str()), " R & D");
}

TEST(EditorUndoHistory, DroppingDependantsRollsTheirStoredVersionsBack)
{
    Prepare();
    std::unique_ptr<JobItem> item(KitItem("versions", {LinesPart(3)}));
    UndoHistory history;
    UndoStep* first = StepOf("first", 3);
    history.append(first);
    // A later step that stored the part's next version in the item.
    DynPtrArray<Part> sections(false);
    sections.insertAt(LinesPart(5));
    ASSERT_EQ(item->replacePartWithSections(0, sections, nullptr, 0), 1);
    // The parent makes this step depend on the first, and jobEntry ties it to the version the item
    // has just stored. Dropping the step needs that link to know which version to roll back.
    UndoStep* second = StepOf("second", 5, first);
    second->jobEntry = item->partRefs.at(0);
    history.append(second);
    UndoStep* third = StepOf("third", 1, second);
    history.append(third);
    EXPECT_EQ(history.latestFor("1"), third);
    EXPECT_EQ(item->canRestorePart(0), 1);

    // The first step itself stays and what was built on it goes, down through the chain: the
    // second is its child and the third the second's, so 3 steps become 1.
    history.dropDependents(first, item.get());
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(first->children.count(), 0);
    EXPECT_EQ(item->partRefs.count(), 0) << "the version the dropped step stored is rolled back";
    // Three lines again instead of the section's five, so the geometry came back and not only the
    // bookkeeping.
    EXPECT_EQ(item->parts.at(0)->geometry->island(0)->path(0)->count(), 3);
}

TEST(EditorJobParts, SectionsAreNumberedBelowTheirPartAndRestoreWhole)
{
    Prepare();
    std::unique_ptr<JobItem> item(ThreePartItem());
    EXPECT_EQ(std::string(item->parts.at(2)->label().c_str()), "3/3");
    DynPtrArray<Part> sections(false);
    sections.insertAt(LinesPart(1));
    sections.insertAt(LinesPart(2));
    ASSERT_EQ(item->replacePartWithSections(2, sections, nullptr, 0), 1);
    // One of three parts was replaced by two sections: 3 - 1 + 2 = 4. The sections keep their
    // part's number and add their own, so the last is 3-2.
    ASSERT_EQ(item->parts.count(), 4);
    EXPECT_EQ(std::string(item->parts.at(3)->numberText().c_str()), "3-2");

    std::unique_ptr<JobItem> copy(new JobItem);
    copy->assign(*item);
    EXPECT_EQ(copy->parts.at(3)->partRef, copy->partRefs.at(0)) << "a copy's sections point at its own reference";

    // One placed section is enough to block the restore, though the other has no pieces placed.
    item->parts.at(2)->placed = 1;
    EXPECT_EQ(item->canRestorePart(0), 0);
    EXPECT_EQ(item->restorePart(0), nullptr) << "a section with pieces placed keeps the split";
    item->parts.at(2)->placed = 0;
    // The index counts the stored versions, not the parts: 0 is the only version here, and it
    // belongs to part number 3.
    JobPart* restored = item->restorePart(0);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(item->parts.count(), 3);
    EXPECT_EQ(restored->number, 3);
    EXPECT_EQ(restored->geometry->islandCount(), 2) << "the rectangle and arc again";
}
