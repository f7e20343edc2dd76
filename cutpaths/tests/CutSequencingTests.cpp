// Cut sequencing on hand-built squares with a fixture machine: what is left alone, the marking tool, layout
// kinds, the band order from a start corner, and holes before their contours.

#include "cutpaths/CutPathLayouts.h"
#include "cutpaths/CutPathList.h"
#include "cutpaths/IslandLink.h"
#include "geometry/tests/IslandTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One layout per index; repeat counts and steps by index.
class SequencingLayouts : public CutPathLayouts {
public:
    // The two methods below index their vectors unchecked, so they need an index accepted here.
    // The fixture's default of -1 means no layout and is refused.
    bool hasLayout(int layoutIndex) const override { return layoutIndex >= 0 && layoutIndex < int(repeats.size()); }
    double pitch(int layoutIndex) const override { return steps[size_t(layoutIndex)]; }
    int repeatCount(int layoutIndex) const override { return repeats[size_t(layoutIndex)]; }
    void collectEnclosedObjects(const ObjectRef&, CursorList<ObjectRef>&) const override {}
    // Must have as many entries as steps, because hasLayout measures this vector alone.
    std::vector<int> repeats;
    std::vector<double> steps;
};

// Builds a machine of 1000 by 1000 with one tool table per name. The names also fill the tool
// order in the order given, but that order takes effect only when a test sets toolOrderOn.
std::unique_ptr<Machine> SequencingMachine(std::initializer_list<const char*> tables)
{
    auto machine = std::make_unique<Machine>();
    machine->sizeX = 1000;
    machine->sizeY = 1000;
    for (const char* name : tables) {
        auto* table = new ToolTable(name);
        // The stem is the same text that the tests give to renamePaths, which is how a contour
        // comes to name its table.
        table->stem = name;
        // Only the CT1 table receives tools; a table of another name stays empty.
        if (std::string(name) == "CT1") {
            table->tools.insertAt(new Tool("TI74", "", 1, ToolKindNumber));
            table->tools.insertAt(new Tool("TI06", "", 10, ToolKindNumber));
        }
        machine->toolTables.insertAt(table);
        machine->toolOrder.push_back(String(name));
    }
    return machine;
}

class CutSequencing : public testing::Test {
protected:
    // Ids count from 1 in the order of the calls, so the third square added is object 3 and an
    // expected order can be read straight from the test body.
    CutPath* add(double x, double y, double size, int32_t kind, const char* tool, int layout = -1)
    {
        islands.push_back(std::unique_ptr<Island>(PolygonIsland(kind, SquareCorners(x, y, size, true))));
        islands.back()->renamePaths(tool);
        CutPath* path = list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
        path->layoutIndex = layout;
        return path;
    }
    std::vector<int32_t> order() const
    {
        // Each path made by add holds one object, so the first id identifies the path.
        std::vector<int32_t> ids;
        for (int i = 0; i < list.count(); ++i)
            ids.push_back(list.at(i).objects.begin()->id);
        return ids;
    }

    // Declared before the list so that it is destroyed after it: members go in reverse order, and
    // the paths point at these islands.
    std::vector<std::unique_ptr<Island>> islands;
    CutPathList list;
};

TEST_F(CutSequencing, OnePathOrSequencingOffIsLeftAlone)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    // With a single path there is nothing to order, and sequence returns 0. Two more are added
    // before the switch is tested, so that the second 0 can come only from sequencingOff.
    add(0, 0, 50, IslandOuter, "CT1");
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 0);
    add(100, 0, 50, IslandOuter, "CT1");
    add(200, 0, 50, IslandOuter, "CT1");
    machine->sequencingOff = 1;
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 0);
    EXPECT_EQ(order(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CutSequencing, SmallHolesGoToTheMarkingTool)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    struct Case {
        double size;
        const char* tool;
    };
    // The hole of 5 moves to the marking tool; the hole of 10 keeps its cutting tool, so the limit
    // lies above 5 and no higher than 10, and a hole of exactly 10 counts as large.
    for (const Case& c : {Case{5, "MT1"}, Case{10, "CT1"}, Case{12, "CT1"}}) {
        std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(0, 0, c.size, false)));
        hole->renamePaths("CT1");
        // The return value reports whether the hole was reassigned; the contour's name is checked
        // separately, because the two could disagree.
        EXPECT_EQ(AssignMarkingTool(hole.get(), *machine), std::string(c.tool) == "MT1" ? 1 : 0) << c.size;
        EXPECT_STREQ(hole->path(0)->name.c_str(), c.tool) << c.size;
    }
}

TEST_F(CutSequencing, LayoutsOfOtherRepeatCountsStayApart)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    SequencingLayouts layouts;
    layouts.repeats = {2, 3};
    layouts.steps = {5.0, 5.0};
    // Layouts alternate 0, 1, 0, 1 along the row, so the paths arrive fully mixed. The steps are
    // equal, which leaves the repeat count as the only thing that can separate them.
    for (int i = 0; i < 6; ++i)
        add(i * 100.0, 0, 50, IslandOuter, "CT1", i % 2);
    EXPECT_EQ(list.sequence(machine.get(), &layouts), 1);
    std::vector<int> kinds;
    // The test never sets repeatCount on a path: sequence fills it in from the path's layout.
    for (int i = 0; i < list.count(); ++i)
        kinds.push_back(list.at(i).repeatCount);
    EXPECT_EQ(kinds, (std::vector<int>{3, 3, 3, 2, 2, 2})) << "the larger repeat count first, never mixed";
    // After a successful run each path's sequence number equals its index in the list, counted
    // from 0.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i).sequence, i);
}

// Steps that differ by less than 1.0 share a run, so the band order may put the farther step first; a whole
// unit apart, the smaller step's run comes first wherever its parts lie.
TEST_F(CutSequencing, StepsHalfAUnitApartShareARunAWholeUnitApartDoNot)
{
    for (double otherStep : {5.5, 6.0}) {
        SCOPED_TRACE(otherStep);
        auto machine = SequencingMachine({"CT1", "MT1"});
        machine->sequencingMode = 1;
        SequencingLayouts layouts;
        layouts.repeats = {2, 2};
        layouts.steps = {5.0, otherStep};
        // A fresh list per round; the fixture's own would still hold the paths of the round
        // before.
        CutPathList sheet;
        std::vector<std::unique_ptr<Island>> owned;
        for (int layout : {0, 1}) {
            // The part with the smaller step stands at x = 500 and the other at x = 0, so the
            // order by step and the order by place disagree and the result tells which one
            // decided.
            owned.emplace_back(PolygonIsland(IslandOuter, SquareCorners(layout == 0 ? 500 : 0, 0, 50, true)));
            owned.back()->renamePaths("CT1");
            sheet.addPath(ObjectRef(layout + 1), owned.back().get())->layoutIndex = layout;
        }
        EXPECT_EQ(sheet.sequence(machine.get(), &layouts), 1);
        // For 5.5 the steps differ by 0.5, both parts share a run and layout 1 at x = 0 comes
        // first. For 6.0 the difference is a full 1.0, the runs part, and layout 0 with step 5.0
        // leads.
        EXPECT_EQ(sheet.at(0).layoutIndex, otherStep < 6.0 ? 1 : 0);
    }
}

TEST_F(CutSequencing, StartCornerThreeTakesColumnsFromTheRightAndEachFromTheTop)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    machine->startCorner = 3;
    SequencingLayouts layouts;
    int index = 0;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            // Every square has its own layout index, but all have repeat count 1 and step 0, so
            // they form a single run and position alone decides.
            layouts.repeats.push_back(1);
            layouts.steps.push_back(0);
            add(column * 200.0, row * 200.0, 50, IslandOuter, "CT1", index++);
        }
    machine->sequencingMode = 1;
    EXPECT_EQ(list.sequence(machine.get(), &layouts), 1);
    // Ids run up each column from the bottom: column 3 holds 7, 8, 9.
    std::vector<int32_t> ids = order();
    // The check stops the test here on a wrong count, since the lines below read up to index 5.
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 3), (std::vector<int32_t>{9, 8, 7}))
        << "the rightmost column first, from the top";
    // Only membership is asked of the middle column, so this test leaves the direction in which it
    // is run through open.
    for (int i = 3; i < 6; ++i)
        EXPECT_TRUE(ids[size_t(i)] >= 4 && ids[size_t(i)] <= 6) << "then the middle column";
}

TEST_F(CutSequencing, AHoleOnAToolOfNoGroupStillComesBeforeItsContour)
{
    auto machine = SequencingMachine({"CT1", "MT1"});
    machine->toolOrderOn = 1;
    // Replaces the order made with the machine, which also named MT1. The hole's tool now belongs
    // to no group while grouping is on.
    machine->toolOrder = {String("CT1")};
    add(0, 0, 100, IslandOuter, "CT1");
    // The hole spans 40 to 60 inside the contour from 0 to 100 and is added after it, so the given
    // order is wrong and the sequencing must move it forward.
    add(40, 40, 20, IslandInner, "MT1");
    add(300, 0, 100, IslandOuter, "CT1");
    EXPECT_EQ(list.sequence(machine.get(), nullptr), 1);
    std::vector<int32_t> ids = order();
    ASSERT_EQ(ids.size(), 3u) << "no path is lost";
    // An id that is not in the list gives the position 3, one past the end, so a lost hole fails
    // the comparison below as well.
    auto at = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at(2), at(1)) << "the hole before the contour that encloses it";
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i).sequence, i);
}

}  // namespace

namespace {

// Random sheets of holed parts in every start corner and mode: no hole is cut after the contour around it.
// The orders go to cut_order.txt for check_cut_order.py, which tests containment with shapely.
TEST(CutSequencingProperty, EveryHoleComesBeforeItsContour)
{
    std::ofstream out(std::string(BINARY_DIR) + "/cutpaths/cut_order.txt");
    // The fixed seed repeats the same run of sheets, and the generator carries on from one case to
    // the next, so the 24 cases have different positions.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.0, 30.0);
    int cases = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int mode = 0; mode < 3; ++mode)
            for (int grouped = 0; grouped < 2; ++grouped) {
                auto machine = SequencingMachine({"CT1", "MT1"});
                machine->startCorner = corner;
                machine->sequencingMode = mode;
                machine->toolOrderOn = grouped;
                std::vector<std::unique_ptr<Island>> islands;
                CutPathList list;
                // Outer contours and holes are given opposite directions, and ids again count up
                // from 1.
                auto add = [&](int32_t kind, double x, double y, double size) {
                    islands.emplace_back(PolygonIsland(kind, SquareCorners(x, y, size, kind == IslandOuter)));
                    islands.back()->renamePaths("CT1");
                    list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
                };
                for (int part = 0; part < 12; ++part) {
                    // Parts of 100 stand on a pitch of 150 and shift by less than 30, so
                    // neighbours stay more than 20 apart and a hole can lie in no contour but its
                    // own.
                    double x = (part % 4) * 150.0 + jitter(random), y = (part / 4) * 150.0 + jitter(random);
                    // One hole is added before the contour and one after it. They span 20 to 45
                    // and 60 to 90 in x, so they do not overlap, and the second is out of order
                    // until the list is sequenced.
                    add(IslandInner, x + 20, y + 20, 25);
                    add(IslandOuter, x, y, 100);
                    add(IslandInner, x + 60, y + 55, 30);
                }
                list.sequence(machine.get(), nullptr);
                // Each case starts with a header that ends in the number of paths; exactly that
                // many lines follow, each with an island kind and its box, in cutting order.
                out << "case " << corner << ' ' << mode << ' ' << grouped << ' ' << list.count() << '\n';
                for (int i = 0; i < list.count(); ++i) {
                    Extent box;
                    list.at(i).island->extents(box, MaskContour);
                    out << list.at(i).island->kind << ' ' << box.minX() << ' ' << box.minY() << ' ' << box.maxX()
                        << ' ' << box.maxY() << '\n';
                    if (list.at(i).island->kind != IslandOuter)
                        continue;
                    // Only paths later in the order are tested: one that an earlier outer contour
                    // encloses would be cut after the contour around it.
                    for (int j = i + 1; j < list.count(); ++j)
                        EXPECT_FALSE(list.at(i).island->encloses(*list.at(j).island, true))
                            << "corner " << corner << " mode " << mode << " grouped " << grouped;
                }
                ++cases;
            }
    // Four corners times three modes times two groupings.
    EXPECT_EQ(cases, 24);
}

// Whether segments ab and cd cross or touch away from both ends of ab (a shared end point is a joint).
bool SegmentsMeet(const Point3& a, const Point3& b, const Point3& c, const Point3& d)
{
    // Twice the signed area of the triangle p, q, r: positive with r to the left of the line from
    // p to q, negative to its right, zero on it.
    auto side = [](const Point3& p, const Point3& q, const Point3& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    // Each segment must have its ends strictly on opposite sides of the other. For a (0, 0), b (2,
    // 0), c (1, -1), d (1, 1) the values are 2, -2, -2 and 2, a crossing. With d at (1, 0) the
    // last is 0, and the pair does not count.
    return ((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9)) &&
           ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9));
}

// Seeded random rows of rectangles (either orientation), some chained to their right-hand neighbour at
// facing points in overcut, plain or gap mode, then sequenced by machines of every start corner and mode:
// the cut of each path followed element by element, with a straight move wherever one element does not end
// where the next begins, never crosses the contour of a part outside that path's chain.
TEST(ChainSequencing, ChainedCutsKeepClearOfTheOtherPartsOverRandomLayouts)
{
    std::mt19937 random(20261230);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    int chains = 0;
    for (int round = 0; round < 48; ++round) {
        SCOPED_TRACE(round);
        auto machine = SequencingMachine({"CT1", "MT1"});
        machine->startCorner = round % 4;
        // Rounds 0 to 3 run mode 0 in all four corners, 4 to 7 mode 1 and 8 to 11 mode 2. Round 12
        // starts again, so 48 rounds try each pairing four times.
        machine->sequencingMode = (round / 4) % 3;
        const int rows = 2 + round % 2, columns = 3 + round % 3;
        std::vector<std::unique_ptr<Island>> islands;
        // The sides of each part as first drawn. They are kept apart from the islands because
        // linking moves contours from one island to another and sequencing may rearrange them.
        std::vector<std::vector<std::pair<Point3, Point3>>> contours;
        std::vector<Extent> boxes;
        CutPathList list;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const double w = uniform(60, 140), h = uniform(60, 140);
                // Each part stays within 20 to 180 of its cell of 200, so two neighbours are at
                // least 40 apart. With a width of at most 140 the upper bound is 40 or more, so
                // the range is never empty.
                const double x = c * 200 + uniform(20, 180 - w), y = r * 200 + uniform(20, 180 - h);
                const bool clockwise = uniform(0, 1) < 0.5;
                const std::vector<Point3> corners =
                    clockwise ? std::vector<Point3>{Point3(x, y), Point3(x, y + h), Point3(x + w, y + h), Point3(x + w, y)}
                              : std::vector<Point3>{Point3(x, y), Point3(x + w, y), Point3(x + w, y + h), Point3(x, y + h)};
                islands.emplace_back(PolygonIsland(IslandOuter, corners));
                islands.back()->renamePaths("CT1");
                contours.emplace_back();
                for (size_t k = 0; k < corners.size(); ++k)
                    contours.back().emplace_back(corners[k], corners[(k + 1) % corners.size()]);
                boxes.push_back(Extent::fromBounds(x, y, x + w, y + h));
                list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
            }
        // Stops one column short so that the neighbour is in the same row. Links to both sides of
        // a part build longer chains, up to a whole row of five.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c + 1 < columns; ++c) {
                if (uniform(0, 1) < 0.4)
                    continue;
                const int a = r * columns + c, b = a + 1;
                const Extent& left = boxes[size_t(a)];
                const Extent& right = boxes[size_t(b)];
                auto* link = new ChLink;
                link->settings.size = uniform(2, 15);
                // The sign selects the mode: 0.5, 0 and -1 take turns from round to round, so a
                // round uses one value for all its links.
                link->settings.overcut = std::vector<double>{0.5, 0, -1}[size_t(round % 3)];
                // Both points keep 5 away from the corners. Parts are at least 60 high, which
                // leaves a range of 50 or more.
                link->p1 = Point3(left.maxX(), uniform(left.minY() + 5, left.maxY() - 5));
                link->p2 = Point3(right.minX(), uniform(right.minY() + 5, right.maxY() - 5));
                // Object ids are part indexes plus one, matching the addPath call above.
                link->obj1 = ObjectRef(a + 1);
                link->obj2 = ObjectRef(b + 1);
                // An accepted link belongs to the list from here on; a refused one is still the
                // test's and has to be deleted.
                if (link->applyTo(list, 0))
                    ++chains;
                else
                    delete link;
            }
        list.sequence(machine.get(), nullptr);
        for (int i = 0; i < list.count(); ++i) {
            const CutPath& path = list.at(i);
            if (!path.island)
                continue;
            // The parts of the path's own chain are left out, because the cut runs along their
            // contours and through them at the links. Every other part must stay untouched.
            std::vector<bool> own(islands.size(), false);
            for (const ObjectRef& ref : path.objects)
                own[size_t(ref.id - 1)] = true;
            std::vector<std::pair<Point3, Point3>> cut;
            // Set once per cut path and carried over from one contour to the next, so the move
            // between two contours of the same island is checked too. The travel from one cut path
            // to another is not part of the test.
            const PathElement* previous = nullptr;
            for (IslandPath* ip : path.island->paths)
                for (PathElement* e : ip->elements) {
                    // A gap above 1e-6 becomes a straight segment of its own. Smaller differences
                    // count as rounding, and the elements as joined.
                    if (previous && previous->endPoint().distanceTo(e->startPoint()) > 1e-6)
                        cut.emplace_back(previous->endPoint(), e->startPoint());
                    cut.emplace_back(e->startPoint(), e->endPoint());
                    previous = e;
                }
            for (const auto& [from, to] : cut)
                for (size_t k = 0; k < contours.size(); ++k)
                    if (!own[k])
                        for (const auto& [c, d] : contours[k])
                            EXPECT_FALSE(SegmentsMeet(from, to, c, d))
                                << "path " << i << " crosses part " << k + 1 << " from (" << from.x << ", " << from.y
                                << ") to (" << to.x << ", " << to.y << ")";
        }
    }
    // The rounds offer 360 pairs of neighbours, and about six in ten are tried. Without this bound
    // the test would pass even if every link were refused, with nothing chained to check.
    EXPECT_GT(chains, 60) << "the rounds chained enough parts to mean something";
}

}  // namespace

namespace {

// A sheet for comparing the searches: holed squares, circles, open lines and arcs that may be cut either
// way, on a lattice so that many distances tie exactly and some start points coincide, in several layouts.
struct MixedSheet {
    // Comes before the list for the same reason as in the fixture: the paths point at the islands
    // and must go first.
    std::vector<std::unique_ptr<Island>> islands;
    CutPathList list;
    SequencingLayouts layouts;

    explicit MixedSheet(unsigned seed)
    {
        std::mt19937 random(seed);
        // Takes the remainder of the raw generator output. The standard fixes that output for a
        // given seed, while it leaves the results of its distributions to each library.
        auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        // Layouts 0 and 1 are alike in repeat count and step, so they can share a run; layout 2
        // differs in both.
        layouts.repeats = {1, 1, 2};
        layouts.steps = {0, 0, 80};
        auto add = [&](Island* island, int layout) {
            // About one path in five names the marking tool, so that grouping by tool has
            // something to separate.
            island->renamePaths(pick(5) == 0 ? "MT1" : "CT1");
            islands.emplace_back(island);
            CutPath* path = list.addPath(ObjectRef(int32_t(islands.size())), island);
            path->layoutIndex = layout;
        };
        const int count = 60 + pick(60);
        for (int i = 0; i < count; ++i) {
            // Up to 119 items fall on 144 lattice points 50 apart, so some share a point and
            // others lie at exactly equal distances.
            const double x = pick(12) * 50.0, y = pick(12) * 50.0;
            // One sheet in several layouts; the others in one, so that the groups are large.
            const int layout = seed == 1 ? pick(4) - 1 : -1;
            switch (pick(5)) {
            case 0:
                // The contour is added ahead of its hole, so the given order is wrong for each
                // such pair. The hole starts 10 inside and is at most 20 wide, which keeps it
                // within the 40 of the square.
                add(PolygonIsland(IslandOuter, SquareCorners(x, y, 40, true)), layout);
                add(PolygonIsland(IslandInner, SquareCorners(x + 10, y + 10, 10 + pick(3) * 5, false)), layout);
                break;
            case 1: {
                auto* circle = new Island(IslandOuter);
                auto* path = new IslandPath("CT1", 1);
                // The start angle is one of four quarter turns, so circles on the same lattice
                // point may begin at different places.
                path->append(new CircleElement(x + 20, y + 20, 5 + pick(3) * 5, pick(4) * 90.0, 1));
                circle->appendPath(path);
                add(circle, layout);
                break;
            }
            case 2: {
                auto* open = new Island(IslandOpen);
                open->appendPath(LinePath({Point3(x, y), Point3(x + 30, y + pick(3) * 10.0)}, false, "CT1"));
                add(open, layout);
                break;
            }
            case 3: {
                auto* arc = new Island(IslandOpen);
                auto* path = new IslandPath("CT1", 1);
                // The arc begins at 180 degrees on a radius of 20 round (x + 20, y), which is the
                // point (x, y) itself: the same start as a line on that lattice point.
                path->append(new ArcElement(x + 20, y, 20, 180, pick(2) ? 0 : 90, 1));
                arc->appendPath(path);
                add(arc, layout);
                break;
            }
            default:
                add(PolygonIsland(IslandOuter, SquareCorners(x, y, 20 + pick(3) * 10, pick(2) == 0)), layout);
            }
        }
        // Two frames round the whole sheet, the outer one first, whose boxes meet every other: the outer one
        // must still be cut after all, the inner one among them.
        if (seed == 4) {
            // The parts reach from 0 to at most 590. The inner frame spans -10 to 610 and the
            // outer one -20 to 620, so both enclose every part.
            add(PolygonIsland(IslandOuter, SquareCorners(-20, -20, 640, true)), -1);
            add(PolygonIsland(IslandOuter, SquareCorners(-10, -10, 620, true)), -1);
        }
    }

    // Each path's first object, start point and end point in cutting order, and the sequence numbers.
    std::vector<double> outcome() const
    {
        std::vector<double> values;
        for (int i = 0; i < list.count(); ++i) {
            const CutPath& path = list.at(i);
            // Walks all paths of the island to find where the cut really begins and ends. An
            // island without elements gives the origin for both. A line or arc cut the other way
            // shows up as start and end exchanged.
            ElementIterator it(MaskAllPaths, path.island);
            Point3 start = it.first() && it.element() ? it.element()->startPoint() : Point3();
            Point3 end = it.last() && it.element() ? it.element()->endPoint() : Point3();
            // Eight numbers per path in a fixed order. Two outcomes are equal only if the order,
            // numbering, starts and ends all agree.
            values.insert(values.end(), {double(path.objects.begin()->id), double(path.sequence), start.x, start.y,
                                         end.x, end.y, path.startPoint.x, path.startPoint.y});
        }
        return values;
    }
};

// The grids of the sequencing against the search of every pair: the same order, the same starts and the
// same directions, in every mode and start corner, grouped by tool or not.
TEST(CutSequencingSearch, IndexedSearchesGiveThePlainOrder)
{
    int differentFromGiven = 0;
    for (unsigned seed = 1; seed <= 4; ++seed)
        for (int corner = 0; corner < 4; ++corner)
            for (int mode = 0; mode < 3; ++mode)
                for (int grouped = 0; grouped < 2; ++grouped) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << " corner " << corner << " mode " << mode
                                                    << " grouped " << grouped);
                    auto machine = SequencingMachine({"CT1", "MT1"});
                    machine->startCorner = corner;
                    machine->sequencingMode = mode;
                    machine->toolOrderOn = grouped;
                    std::vector<double> outcomes[2];
                    for (int plain = 0; plain < 2; ++plain) {
                        // A new sheet for each search, since sequence reorders the list in place.
                        // The same seed gives both searches the same input.
                        MixedSheet sheet(seed);
                        std::vector<double> given = sheet.outcome();
                        // The switch is static and so affects every list in the process. It is
                        // turned back right after the call, or later tests would run with the
                        // plain search too.
                        CutPathList::plainSearch = plain != 0;
                        // Seed 3 runs without layouts, so the null argument is covered as well;
                        // seed 2 passes layouts, though its paths all have index -1.
                        sheet.list.sequence(machine.get(), seed == 3 ? nullptr : &sheet.layouts);
                        CutPathList::plainSearch = false;
                        outcomes[plain] = sheet.outcome();
                        // Counted for the indexed run only, so each combination adds at most one.
                        differentFromGiven += plain == 0 && outcomes[plain] != given;
                    }
                    // Compared without tolerance: on a sheet full of equal distances, both
                    // searches must also settle every tie in the same way.
                    EXPECT_EQ(outcomes[0], outcomes[1]);
                    if (seed == 4) {
                        MixedSheet sheet(seed);
                        sheet.list.sequence(machine.get(), &sheet.layouts);
                        // The frames are the last two islands added, so the outer one is second
                        // from the end. Its island pointer still finds it after the paths have
                        // been reordered.
                        const Island* frame = sheet.islands[sheet.islands.size() - 2].get();
                        EXPECT_EQ(sheet.list.findPathByIsland(frame), sheet.list.count() - 1)
                            << "the outer frame is cut after every contour inside it";
                    }
                }
    // Four seeds, four corners, three modes and two groupings make 96. An outcome equal to the
    // input would lower the count, as it would if sequence did nothing.
    EXPECT_EQ(differentFromGiven, 96) << "every sheet was reordered, so the comparison means something";
}

// The orders the sequencing gave on the mixed sheets (a hundred or two paths each) before it was made faster
// for sheets of thousands, by machine, seed, mode and grouping, over the four start corners: every sheet
// must still be cut as then. The machines: cutting and marking tools in an order; one cutting table and no
// order, so that the marking paths are untooled; both tables and no order, so that one group takes all.
TEST(CutSequencingSearch, OrdersStayAsTheyWere)
{
    struct Row {
        int machineKind;
        unsigned seed;
        int mode;
        bool grouped;
        uint64_t digest;
    };
    // Three machines, three seeds, three modes and two groupings make 54 rows. Rows without
    // grouping have the same digest for all three machines, because the tool tables and their
    // order matter here only when grouping is on.
    const Row rows[] = {
        {0, 1, 0, false, 0x5a1769953dd86b33ull},
        {0, 1, 0, true, 0x331bd7ca5eb53fe3ull},
        {0, 1, 1, false, 0xf8af003fc6c286a1ull},
        {0, 1, 1, true, 0xb96226079017a78bull},
        {0, 1, 2, false, 0x7bfe5a7307de28edull},
        {0, 1, 2, true, 0x59a2efb55a453941ull},
        {0, 2, 0, false, 0x76ef9c3fb9f204ebull},
        {0, 2, 0, true, 0xeda2118f1df96d23ull},
        {0, 2, 1, false, 0x1b0f9af53f1fc177ull},
        {0, 2, 1, true, 0xa34185e946690f43ull},
        {0, 2, 2, false, 0xd4f4df6a3f4773efull},
        {0, 2, 2, true, 0x66417d65b1385fadull},
        {0, 3, 0, false, 0x186367a34a27bdf3ull},
        {0, 3, 0, true, 0x86dd4b1ea22dcf33ull},
        {0, 3, 1, false, 0x194923c84e61a0ffull},
        {0, 3, 1, true, 0x560ff29d4d6dc0b9ull},
        {0, 3, 2, false, 0xb1b23236065a2b99ull},
        {0, 3, 2, true, 0xae41d0d23dcd2d5full},
        {1, 1, 0, false, 0x5a1769953dd86b33ull},
        {1, 1, 0, true, 0x9efaab21d0d36e23ull},
        {1, 1, 1, false, 0xf8af003fc6c286a1ull},
        {1, 1, 1, true, 0x92144f0141414657ull},
        {1, 1, 2, false, 0x7bfe5a7307de28edull},
        {1, 1, 2, true, 0x4c5e7cf79cf865f1ull},
        {1, 2, 0, false, 0x76ef9c3fb9f204ebull},
        {1, 2, 0, true, 0xb0f1f46febd231fbull},
        {1, 2, 1, false, 0x1b0f9af53f1fc177ull},
        {1, 2, 1, true, 0x895ce798daaf0e55ull},
        {1, 2, 2, false, 0xd4f4df6a3f4773efull},
        {1, 2, 2, true, 0x100ee25f7d937bbfull},
        {1, 3, 0, false, 0x186367a34a27bdf3ull},
        {1, 3, 0, true, 0xdfbfbfd2bc37a443ull},
        {1, 3, 1, false, 0x194923c84e61a0ffull},
        {1, 3, 1, true, 0x187c126f6e3d86dbull},
        {1, 3, 2, false, 0xb1b23236065a2b99ull},
        {1, 3, 2, true, 0x96df5f0a98c53913ull},
        {2, 1, 0, false, 0x5a1769953dd86b33ull},
        {2, 1, 0, true, 0x4ce6380a2f871d3bull},
        {2, 1, 1, false, 0xf8af003fc6c286a1ull},
        {2, 1, 1, true, 0x979a18d9b61109e3ull},
        {2, 1, 2, false, 0x7bfe5a7307de28edull},
        {2, 1, 2, true, 0x9fc30732d6eab227ull},
        {2, 2, 0, false, 0x76ef9c3fb9f204ebull},
        {2, 2, 0, true, 0x4bdbbe0f682131ebull},
        {2, 2, 1, false, 0x1b0f9af53f1fc177ull},
        {2, 2, 1, true, 0x66b0b8a62ef625d5ull},
        {2, 2, 2, false, 0xd4f4df6a3f4773efull},
        {2, 2, 2, true, 0x7772374cba7310d1ull},
        {2, 3, 0, false, 0x186367a34a27bdf3ull},
        {2, 3, 0, true, 0x3cc5459d7b5413a3ull},
        {2, 3, 1, false, 0x194923c84e61a0ffull},
        {2, 3, 1, true, 0x7c2b772c7203dd6full},
        {2, 3, 2, false, 0xb1b23236065a2b99ull},
        {2, 3, 2, true, 0xa9acbac0403127a5ull},
    };
    std::string actual;
    for (const Row& row : rows) {
        // The starting value and the multiplier below are part of the recorded numbers: changing
        // either one invalidates every row of the table.
        uint64_t digest = 1469598103934665603ull;
        // One digest runs through all four corners in this order, so a mismatch names the machine,
        // seed, mode and grouping but not the corner.
        for (int corner = 0; corner < 4; ++corner) {
            // Kind 0 keeps the tool order filled in by SequencingMachine. Kind 1 lacks the marking
            // table, and both higher kinds lose the order.
            auto machine = row.machineKind == 1 ? SequencingMachine({"CT1"}) : SequencingMachine({"CT1", "MT1"});
            if (row.machineKind > 0)
                machine->toolOrder.clear();
            machine->startCorner = corner;
            machine->sequencingMode = row.mode;
            machine->toolOrderOn = row.grouped;
            MixedSheet sheet(row.seed);
            sheet.list.sequence(machine.get(), row.seed == 3 ? nullptr : &sheet.layouts);
            for (double value : sheet.outcome()) {
                char text[64];
                // Adding 0.0 turns a negative zero into a positive one, which would otherwise
                // print with a minus sign and change the digest. Six decimals hide rounding
                // differences far below the size of the geometry.
                std::snprintf(text, sizeof text, "%.6f;", value + 0.0);
                // Mixes in one byte at a time, exclusive or first and then the multiplication, as
                // FNV-1a does. The cast keeps the byte between 0 and 255 even where char is
                // signed.
                for (const char* c = text; *c; ++c)
                    digest = (digest ^ uint8_t(*c)) * 1099511628211ull;
            }
        }
        char line[128];
        // Written in the form of a table row, with the digest padded to 16 digits, so the printed
        // text can replace the table after an intended change of the order.
        std::snprintf(line, sizeof line, "        {%d, %u, %d, %s, 0x%016llxull},\n", row.machineKind,
                      row.seed, row.mode, row.grouped ? "true" : "false", (unsigned long long)digest);
        actual += line;
        EXPECT_EQ(digest, row.digest) << line;
    }
    // Prints all 54 rows, not just the failing ones, and nothing when every digest agrees.
    if (testing::Test::HasFailure())
        std::printf("%s", actual.c_str());
}

}  // namespace
