/*
 * Exercises IslandPath: its tag setters and queries, copying and comparing, measuring, mirroring,
 * offsetting, block copies and stored records. The geometry tests append a few simple elements by
 * hand and compare the results with coordinates that follow from the shapes. The record tests pass
 * data through WriteRecord and ReadRecord, starting either from a real path or from
 * HandWrittenPath, which claims the path's type id but chooses its own fields. Several tests
 * change one path step by step, so later expectations rest on earlier edits and statements cannot
 * be reordered freely.
 */
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/DxfInsertRecord.h"
#include "geometry/tests/IslandTestKit.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Adds nothing to UnitsTest. TEST_P needs a fixture class as its suite name, so the parameterised
// cases use this one and run once per parameter value, while the plain TEST cases of suite
// IslandPath run once.
class IslandPathTest : public UnitsTest {};
INSTANTIATE_UNITS(IslandPathTest);

TEST(IslandPath, ProcessKindsAndTags)
{
    // The kinds are plain numbers rather than enumerators, so the table also pins the numeric
    // values. Kind 7 is the odd one: it counts as a lead piece, yet it is neither a lead-in nor a
    // lead-out.
    struct Case {
        int kind;
        bool leadIn, leadOutOrExtension, leadPiece, bridge, chain, joined;
    } cases[] = {
        {0, false, false, false, false, false, false}, {1, true, false, true, false, false, false},
        {2, false, true, true, false, false, false},   {3, false, true, true, false, false, false},
        {4, false, false, false, true, false, false},  {5, false, false, false, true, false, false},
        {6, false, false, false, false, true, false},  {7, false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        // All rows share the expectations below, so the trace is what tells a failing kind from
        // the others.
        SCOPED_TRACE(c.kind);
        IslandPath path("CT", 1);
        path.processKind = c.kind;
        EXPECT_EQ(path.isLeadIn(), c.leadIn);
        EXPECT_EQ(path.isLeadOutOrExtension(), c.leadOutOrExtension);
        EXPECT_EQ(path.isLeadPiece(), c.leadPiece);
        EXPECT_EQ(path.isBridgeLink(), c.bridge);
        EXPECT_EQ(path.isChainLink(), c.chain);
        EXPECT_EQ(path.isJoinedLeads(), c.joined);
    }

    IslandPath connector("CT", 1);
    // The first argument comes back as the connector index (4), the second as the end (2) and the
    // fifth as the reference number (3). The seam queries on the same tag must answer with their
    // empty values, 0 and -1, rather than show connector data.
    connector.setConnectorTag(4, 2, 1, 1, 3, false);
    EXPECT_TRUE(connector.isConnectorTag());
    EXPECT_FALSE(connector.isSeamTag());
    EXPECT_EQ(connector.connectorIndex(), 4);
    EXPECT_EQ(connector.seamIndex(), 0);
    EXPECT_EQ(connector.connectorReferenceNumber(), 3);
    EXPECT_EQ(connector.seamReferenceNumber(), -1);
    EXPECT_EQ(connector.connectorEnd(), 2) << "stored as given by the tag setter";
    // For a connector, tagSubIndex and the field subIndex are separate things: the first reads 2
    // while the second reads 1. For the seam further down, the same setter shows up in subIndex
    // itself.
    connector.setTagSubIndex(2);
    EXPECT_EQ(connector.subIndex, 1);
    EXPECT_EQ(connector.tagSubIndex(), 2);

    IslandPath seam("CT", 1);
    seam.setSeamTag(3, 1, 1, 2, 1);
    EXPECT_TRUE(seam.isSeamTag());
    EXPECT_EQ(seam.seamIndex(), 3);
    EXPECT_EQ(seam.connectorEnd(), 0);
    seam.setTagSubIndex(2);
    EXPECT_EQ(seam.subIndex, 2);
    EXPECT_EQ(seam.tagSubIndex(), 2);

    IslandPath unlabelled("CT", 1);
    unlabelled.setConnectorTag(1, 0, 0, 0, -1, true);
    EXPECT_TRUE(unlabelled.isUnlabelledConnectorTag());
    // Setting the value also raises allowanceFlag, so code that writes pathValue directly would
    // have to see to the flag itself.
    unlabelled.setPathValue(2.5);
    EXPECT_EQ(unlabelled.allowanceFlag, 1);
    EXPECT_EQ(unlabelled.pathValue, 2.5);
}

TEST(IslandPath, CopiesAndComparisons)
{
    // The fields get distinctive values so that a copy which loses one can be told from a copy
    // which keeps it. The copy constructor carries name, processKind and valueA over, but leaves
    // shortEdge, basePoint and the elements at their empty state.
    IslandPath path("MT", 2);
    path.processKind = ProcessChainLink;
    path.setSeamTag(3, 1, 1, 2, 1);
    path.valueA = 7;
    path.shortEdge = 1;
    path.basePoint = Point3(5, 5);
    path.append(new LineElement(0, 0, 10, 0));
    path.append(new ArcElement(10, 5, 5, 270, 90, 0));

    IslandPath shell(path);
    EXPECT_EQ(shell.count(), 0) << "the copy constructor takes the tags, not the elements";
    EXPECT_STREQ(shell.name.c_str(), "MT");
    EXPECT_EQ(shell.processKind, ProcessChainLink);
    EXPECT_EQ(shell.valueA, 7);
    EXPECT_EQ(shell.shortEdge, 0);
    EXPECT_EQ(shell.basePoint.x, 0);

    // Unlike the copy constructor, clone brings the elements and shortEdge along. It returns a raw
    // pointer that the caller owns.
    std::unique_ptr<IslandPath> deep(path.clone());
    EXPECT_EQ(deep->count(), 2);
    EXPECT_EQ(deep->shortEdge, 1);
    EXPECT_TRUE(deep->equals(path));
    EXPECT_TRUE(deep->sameSettings(path));

    // The edits from here on add up: the name stays changed while endSelector is tested, and both
    // stay changed while the arc is reversed. Each expectation therefore isolates the newest
    // difference, and swapping the blocks would blur which comparison ignores what.
    deep->name = "mt";
    EXPECT_FALSE(deep->sameSettings(path)) << "names compare exactly";
    EXPECT_TRUE(deep->sameAs(path, false)) << "sameAs ignores names";
    deep->endSelector = 1;
    EXPECT_FALSE(deep->sameAs(path, false));
    EXPECT_TRUE(deep->sameAs(path, true)) << "the loose comparison ignores the end selector";
    // Turning one element round must fail even the loose comparison, which forgives the end
    // selector but not the geometry.
    deep->elements.at(1)->reverse();
    EXPECT_FALSE(deep->sameAs(path, true));
}

TEST_P(IslandPathTest, LengthsPointsAndEnds)
{
    IslandPath path("CT", 1);
    // The notch and the mark take up indices but add no length and give no end points. The first
    // line is therefore element 1, as the nearest element search confirms further down.
    path.append(new NotchElement(5, 60, 0, 0));
    path.append(new LineElement(0, 0, 10, 0));
    path.append(new ArcElement(10, 5, 5, 270, 90, 0));   // half a turn up to (10, 10)
    path.append(new MarkElement(Point3(1, 1), "M", 0, 0));
    EXPECT_NEAR(path.length(), 10 + 5 * Pi, 1e-9);

    Point3 p;
    // Starts at a value the call has to overwrite. The expected 90 is at right angles to the
    // line's travel along +x, so the reported angle is not the direction of travel.
    double angle = -1;
    ASSERT_TRUE(path.pointAt(0, p, &angle));
    EXPECT_POINT(p, 0, 0);
    EXPECT_NEAR(angle, 90, 1e-9);
    ASSERT_TRUE(path.pointAt(4, p, nullptr));
    EXPECT_POINT(p, 4, 0);
    // The line uses up 10 and a quarter of the circle of radius 5 uses 2.5 * Pi. That turns the
    // arc from 270 to 360 degrees about (10, 5), which gives (15, 5).
    ASSERT_TRUE(path.pointAt(10 + 2.5 * Pi, p, nullptr));
    EXPECT_POINT(p, 15, 5);
    // Distances outside the path are refused, not clamped to the nearest end.
    EXPECT_FALSE(path.pointAt(path.length() + 0.1, p, nullptr));
    EXPECT_FALSE(path.pointAt(-1, p, nullptr));

    EXPECT_POINT(path.startPoint(), 0, 0);
    EXPECT_POINT(path.endPoint(), 10, 10);
    int index = -2;
    EXPECT_NEAR(path.nearestElement(Point3(5, 1), index), 1, 1e-9);
    EXPECT_EQ(index, 1);

    // With nothing but markers there is no length and no end, and callers have to test the points
    // with IsNoPoint before they use them.
    IslandPath markers("CT", 1);
    markers.append(new NotchElement(0, 60, 0, 0));
    markers.append(new MarkElement(Point3(1, 1), "M", 0, 0));
    EXPECT_EQ(markers.length(), 0);
    EXPECT_TRUE(IsNoPoint(markers.startPoint()));
    EXPECT_TRUE(IsNoPoint(markers.endPoint()));
    IslandPath empty("CT", 1);
    // An empty path gives NoValue and also resets the index, which still held 1 from the search
    // above.
    EXPECT_EQ(empty.nearestElement(Point3(0, 0), index), NoValue);
    EXPECT_EQ(index, -1);

    // A connector element counts at the start, not at the end.
    IslandPath tagged("CT", 1);
    tagged.append(new TestConnector(Point3(-3, 0), Point3(0, 0), "TAB"));
    tagged.append(new LineElement(0, 0, 10, 0));
    tagged.append(new TestConnector(Point3(10, 0), Point3(12, 0), "TAB"));
    EXPECT_POINT(tagged.startPoint(), -3, 0);
    EXPECT_POINT(tagged.endPoint(), 10, 0);
}

TEST(IslandPath, MirrorAndReverse)
{
    IslandPath path("CT", 1);
    path.append(new LineElement(0, 0, 10, 0));
    path.append(new ArcElement(10, 5, 5, 270, 90, 0));
    path.append(new LineElement(10, 10, 3, 12));
    std::unique_ptr<IslandPath> original(path.clone());

    // Only the x of the given point matters: x becomes 2 * 4 - x, so the path's end (3, 12) lands
    // on (5, 12) and its start (0, 0) on (8, 0). The second call uses another y and must still
    // undo the first, flag included.
    path.mirrorElements(Point3(4, 100));
    EXPECT_EQ(path.mirrored, 1);
    EXPECT_POINT(path.element(0)->startPoint(), 5, 12) << "the mirrored last element comes first, reversed";
    EXPECT_POINT(path.element(2)->endPoint(), 8, 0);
    path.mirrorElements(Point3(4, -3));
    EXPECT_EQ(path.mirrored, 0);
    EXPECT_TRUE(path.equals(*original));

    // A range wholly beyond the three elements changes nothing and returns 0, whereas one that
    // merely overhangs is cut down to 0 to 2.
    EXPECT_EQ(path.reverseElements(5, 9), 0);
    EXPECT_EQ(path.reverseElements(-3, 99), 1) << "the range is clamped";
    EXPECT_POINT(path.element(0)->startPoint(), 3, 12);
    EXPECT_POINT(path.element(2)->endPoint(), 0, 0);
    // Does nothing until the process kind says joined leads. The second call then undoes the
    // reversal made above, which is why the path matches the original again.
    EXPECT_EQ(path.reverseIfJoinedLeads(), 0);
    path.processKind = ProcessJoinedLeads;
    EXPECT_EQ(path.reverseIfJoinedLeads(), 3);
    EXPECT_TRUE(path.equals(*original));
}

// Records the calls made on it. The starting values of -1 and false show whether a stage was
// opened and closed at all.
class CountingProgress : public WorkProgress {
public:
    void pushStage(int n) override { total = n; }
    void step() override { ++steps; }
    void popStage() override { closed = true; }
    int total = -1, steps = 0;
    bool closed = false;
};

TEST_P(IslandPathTest, RemoveShortElementsKeepsMarkers)
{
    // Half the tolerance, taken from the current units, keeps the pieces short whatever the unit.
    // The quarter arc of this radius is about 0.79 of the tolerance long, so it falls under the
    // limit as well.
    double tiny = UnitTolerance() / 2;
    IslandPath path("CT", 1);
    path.append(new LineElement(0, 0, 10, 0));
    path.append(new LineElement(10, 0, 10 + tiny, 0));
    path.append(new MarkElement(Point3(1, 1), "keep", 0, 0));
    path.append(new PlaceholderElement(0));
    path.append(new ArcElement(10, 0, tiny, 0, 90, 0));
    path.append(new LineElement(10, 0, 10, 10));
    CountingProgress progress;
    // The short line and the short arc go. The mark and the placeholder stay although they have no
    // length, so shortness alone must not decide.
    EXPECT_EQ(path.removeShortElements(&progress), 2);
    ASSERT_EQ(path.count(), 4);
    EXPECT_EQ(path.element(1)->kind, KindMark);
    EXPECT_EQ(path.element(2)->kind, KindPlaceholder);
    // The stage is sized by the six elements present before removal, with one step for each,
    // removed or not.
    EXPECT_EQ(progress.total, 6);
    EXPECT_EQ(progress.steps, 6);
    EXPECT_TRUE(progress.closed);
}

// Every element's end meets the next one's start.
void ExpectChained(IslandPath& path)
{
    // A path with fewer than two elements passes without a single check, so a caller that relies
    // on the number of elements must assert it separately.
    for (int i = 0; i + 1 < path.count(); ++i) {
        SCOPED_TRACE(i);
        Point3 end = path.element(i)->endPoint();
        Point3 start = path.element(i + 1)->startPoint();
        EXPECT_NEAR(end.x, start.x, 1e-6);
        EXPECT_NEAR(end.y, start.y, 1e-6);
    }
}

TEST_P(IslandPathTest, OffsetRepairsCorners)
{
    // An open U offset by 1 to the left of its travel: the corners meet where the offset lines cross.
    std::unique_ptr<IslandPath> u(LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10), Point3(10, 0)}, false));
    // A positive distance moves to the left of travel. Going up, the first leg shifts to x = -1;
    // going right, the second shifts to y = 11; going down, the third shifts to x = 11. The two
    // free ends keep their height of 0.
    EXPECT_EQ(u->offsetPath(1, 1), 0);
    ASSERT_EQ(u->count(), 3);
    EXPECT_POINT(u->element(0)->startPoint(), -1, 0);
    EXPECT_POINT(u->element(0)->endPoint(), -1, 11);
    EXPECT_POINT(u->element(1)->endPoint(), 11, 11);
    EXPECT_POINT(u->element(2)->endPoint(), 11, 0);

    // Without repair the corners stay open.
    std::unique_ptr<IslandPath> open(LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10)}, false));
    open->offsetPath(1, 0);
    EXPECT_POINT(open->element(0)->endPoint(), -1, 10);
    EXPECT_POINT(open->element(1)->startPoint(), 0, 11);

    // A line turning into an arc: the offset pieces cross, and the corner moves to the crossing.
    IslandPath mixed("CT", 1);
    // The line runs down, so its left is +x and it moves to x = 1. The clockwise arc has its left
    // on the outside and grows to radius 11. They cross where y is the root of 11 * 11 - 1 * 1 =
    // 120, about 10.95.
    mixed.append(new LineElement(0, 20, 0, 10));
    mixed.append(new ArcElement(0, 0, 10, 90, 0, 1));
    mixed.offsetPath(1, 1);
    ExpectChained(mixed);
    EXPECT_NEAR(mixed.element(1)->radius(), 11, 1e-9);
    EXPECT_POINT(mixed.element(0)->endPoint(), 1, std::sqrt(120.0));
}

TEST_P(IslandPathTest, OffsetPassesOverElementsOfNoLength)
{
    // A line of no length has no direction to move along: the corner is repaired across it, and it stays
    // in the chain at the corner.
    struct Case {
        const char* name;
        std::vector<Point3> points;
        std::vector<Point3> corners;   // where the offset pieces meet, in order
    };
    const Case cases[] = {
        {"at a corner", {Point3(0, 0), Point3(0, 10), Point3(0, 10), Point3(10, 10), Point3(10, 0)},
         {Point3(-0.5, 10.5), Point3(-0.5, 10.5), Point3(10.5, 10.5)}},
        {"twice at a corner", {Point3(0, 0), Point3(0, 10), Point3(0, 10), Point3(0, 10), Point3(10, 10)},
         {Point3(-0.5, 10.5), Point3(-0.5, 10.5), Point3(-0.5, 10.5)}},
        {"on a straight run", {Point3(0, 0), Point3(0, 5), Point3(0, 5), Point3(0, 10), Point3(10, 10)},
         {Point3(-0.5, 5), Point3(-0.5, 5), Point3(-0.5, 10.5)}},
        {"at the start", {Point3(0, 0), Point3(0, 0), Point3(0, 10), Point3(10, 10)},
         {Point3(-0.5, 0), Point3(-0.5, 10.5)}},
    };
    // corners[i] is the end of element i, so the list stops one short of the path's last element.
    // In the straight run the neighbours are parallel and have no crossing, and the pieces simply
    // meet at (-0.5, 5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IslandPath> path(LinePath(c.points, false));
        path->offsetPath(0.5, 1);
        // An open path has one element fewer than it has points. The exact count shows that the
        // line of no length is not dropped and that no joint is added.
        ASSERT_EQ(path->count(), int(c.points.size()) - 1);
        ExpectChained(*path);
        for (size_t i = 0; i < c.corners.size(); ++i)
            EXPECT_POINT(path->element(int(i))->endPoint(), c.corners[i].x, c.corners[i].y) << i;
    }
}

TEST_P(IslandPathTest, OffsetJoinsRunOnStepsInTheChain)
{
    // Two runs in the same direction with a step: the joint goes between them, not at the end.
    IslandPath overlap("CT", 1);
    // The distance of 0 leaves the lines where they are, so just the repair is at work. The joint
    // runs backwards from (10, 0) to (8, 0) as element 1, and the third line is there to show that
    // it was not put at the end.
    overlap.append(new LineElement(0, 0, 10, 0));
    overlap.append(new LineElement(8, 0, 20, 0));
    overlap.append(new LineElement(20, 0, 20, 5));
    overlap.offsetPath(0, 1);
    ASSERT_EQ(overlap.count(), 4);
    EXPECT_POINT(overlap.element(1)->startPoint(), 10, 0);
    EXPECT_POINT(overlap.element(1)->endPoint(), 8, 0);
    ExpectChained(overlap);

    // A gap ahead: the first run is stretched to the second, and a joint of no length is not added.
    IslandPath gap("CT", 1);
    gap.append(new LineElement(0, 0, 10, 0));
    gap.append(new LineElement(12, 0, 20, 0));
    gap.append(new LineElement(20, 0, 20, 5));
    gap.offsetPath(0, 1);
    ASSERT_EQ(gap.count(), 3);
    EXPECT_POINT(gap.element(0)->endPoint(), 12, 0);
    ExpectChained(gap);
}

TEST(IslandPath, BlockInsertCopies)
{
    IslandPath block("CT", 1);
    // The base point is the spot of the block that lands on the insertion point. The first line
    // starts exactly there, so its copies start at the insertion point plus the grid step.
    block.basePoint = Point3(1, 0);
    block.append(new LineElement(1, 0, 2, 0));
    block.append(new LineElement(2, 0, 2, 1));

    DxfInsertRecord insert;
    insert.x = 100;
    insert.y = 50;
    insert.scaleX = insert.scaleY = 2;
    insert.rotation = 90;
    insert.columnCount = 3;
    insert.rowCount = 2;
    insert.columnSpacing = 10;
    insert.rowSpacing = 20;
    DynPtrArray<PathElement> copies;
    ASSERT_EQ(block.insertBlockCopies(copies, insert), 1);
    // Two rows of three columns with two elements each make 12. Copies come row by row, hence
    // index (1 * 3 + 2) * 2 = 10 for the one picked below.
    ASSERT_EQ(copies.count(), 12);
    // Row 1, column 2: the column step (10, 0) and row step (0, 20) turned by 90 degrees.
    PathElement* placed = copies.at((1 * 3 + 2) * 2);
    // The grid step (20, 20) turns into (-20, 20). The scale of 2 applies to the line, which grows
    // from 1 to 2 and points up, but not to the spacing.
    EXPECT_POINT(placed->startPoint(), 100 - 20, 50 + 20);
    EXPECT_POINT(placed->endPoint(), 100 - 20, 50 + 20 + 2);
    // The copies belong to the caller, and the array must be empty before the refused grids are
    // tried, since its count is checked at the end.
    copies.deleteAllObjects();

    // A grid that no drawing holds is a damaged file: nothing is produced.
    insert.columnCount = 100000;
    // The product of 10,000,000,000 copies does not fit in 32 bits, so the limit has to hold
    // before a plain int multiplication could wrap. A negative column count is refused in the same
    // way.
    insert.rowCount = 100000;
    EXPECT_EQ(block.insertBlockCopies(copies, insert), 0);
    insert.columnCount = -2;
    insert.rowCount = 3;
    EXPECT_EQ(block.insertBlockCopies(copies, insert), 0);
    EXPECT_EQ(copies.count(), 0);
}

// --- stored records

class PathRecordTest : public ::testing::Test {
protected:
    // Must run before a path is read, because elements of a class that is not registered are
    // passed over instead of being built.
    void SetUp() override { RegisterIslandTypes(); }
    RecordFolder files;
};

// Builds a path with many fields set away from zero, so that one lost on the way through a record
// shows up. The caller owns the result.
IslandPath* TaggedPath()
{
    auto* path = LinePath({Point3(0, 0), Point3(0, 10), Point3(10, 10)}, false, "BT01", 2);
    path->append(new MarkElement(Point3(5, 5), "text", MarkAtEnd, 2));
    path->append(new ArcElement(10, 5, 5, 90, 270, 1));
    path->elements.at(0)->setLabel("M*");
    path->mirrored = 1;
    path->processKind = ProcessBridgeFirst;
    path->setConnectorTag(5, 1, 1, 1, 2, true);
    path->valueA = 1.25;
    path->valueB = -3.5;
    path->pathValue = 0.75;
    path->letterNumber = 3;
    path->endHoleRequest = 1;
    return path;
}

TEST_F(PathRecordTest, WritesReadsAndWritesAgainByteIdentical)
{
    std::unique_ptr<IslandPath> path(TaggedPath());
    std::string first = files.path("first.dat"), second = files.path("second.dat");
    ASSERT_TRUE(WriteRecord(first, path.get()));
    // Starts at -1, so the later 0 proves that the read set it.
    int error = -1;
    std::unique_ptr<IslandPath> back(ReadRecord<IslandPath>(first, error));
    ASSERT_TRUE(back);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(back->equals(*path));
    EXPECT_TRUE(back->sameSettings(*path));
    EXPECT_EQ(back->mirrored, 1);
    EXPECT_EQ(back->processKind, ProcessBridgeFirst);
    EXPECT_EQ(back->valueB, -3.5);
    ASSERT_TRUE(back->element(0)->label);
    EXPECT_STREQ(back->element(0)->label->text.c_str(), "M*");
    // A field that is written but not read back would return to its default and change the second
    // file, which catches losses that the comparisons above do not look at.
    ASSERT_TRUE(WriteRecord(second, back.get()));
    EXPECT_EQ(FileBytes(first), FileBytes(second));
}

// Writes a path block the way older or foreign writers did; which fields go in is up to the test.
class HandWrittenPath : public Persistent {
public:
    // Borrowing the path's id makes the reader build an IslandPath from this block.
    int32_t typeId() const override { return IslandPath::TypeId; }
    int io(Archive& archive) override
    {
        String name("CT");
        int32_t zero = 0, direction = 1;
        archive.ioString(name);
        // The same zero serves for mirrored and for the process kind. The order of these calls is
        // the stored layout and must match what IslandPath reads.
        archive.ioInt(zero);
        archive.ioInt(zero);
        archive.ioInt(direction);
        int n = int(elements.size());
        archive.ioCount(n);
        for (Persistent* element : elements)
            archive.writeObject(element);
        // No count is written for these values, so the block just ends after the last one. That is
        // how a row imitates a writer that knew fewer fields.
        for (int32_t value : tail)
            archive.ioInt(value);
        return archive.endBlock();
    }
    std::vector<Persistent*> elements;   // not owned
    std::vector<int32_t> tail;           // fields from the tooling mode on
};

// An element class no program registered.
class AlienElement : public Persistent {
public:
    int32_t typeId() const override { return 424242; }
    int io(Archive& archive) override
    {
        // Some content is needed so that passing over the element means skipping real data.
        double stuff[3] = {1, 2, 3};
        for (double& v : stuff)
            archive.ioDouble(v);
        return archive.endBlock();
    }
};

TEST_F(PathRecordTest, OlderAndForeignBlocks)
{
    LineElement a(0, 0, 1, 0), b(1, 0, 1, 1);
    AlienElement alien;
    // In the row {2, 3, 0, 5, 2} the legacy index 5 replaces the table index 3, and the legacy end
    // 2 becomes the sub index. In the row with mode 9 the allowance is still taken, so a mode out
    // of range does not stop the reading.
    struct Case {
        const char* what;
        std::vector<int32_t> tail;   // mode, table index, sub index, legacy index, legacy end, allowance ...
        int mode, table, sub, reference, allowance, letter;
    } cases[] = {
        {"ends after the sub index", {0, 0, 0}, 0, 0, 0, -1, 0, 0},
        {"a bare table index is a seam", {0, 3, 1, 0, 0}, ToolingSeam, 3, 1, -1, 0, 0},
        {"mode 4 with an index is a seam", {4, 2, 0, 0, 0}, ToolingSeam, 2, 0, -1, 0, 0},
        {"the legacy pair is a connector", {2, 3, 0, 5, 2}, ToolingConnector, 5, 2, -1, 0, 0},
        {"a mode above 6 reads as none", {9, 0, 0, 0, 0, 1}, ToolingNone, 0, 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandWrittenPath old;
        // The unknown element sits in the middle, so b can be read correctly only if the skip ends
        // exactly where b begins.
        old.elements = {&a, &alien, &b};
        old.tail = c.tail;
        std::string file = files.path("old.dat");
        ASSERT_TRUE(WriteRecord(file, &old));
        int error = -1;
        std::unique_ptr<IslandPath> path(ReadRecord<IslandPath>(file, error));
        ASSERT_TRUE(path);
        EXPECT_EQ(error, 0) << "an unknown element class is passed over";
        ASSERT_EQ(path->count(), 2);
        EXPECT_POINT(path->element(1)->endPoint(), 1, 1);
        EXPECT_EQ(path->toolingMode, c.mode);
        EXPECT_EQ(path->tableIndex, c.table);
        EXPECT_EQ(path->subIndex, c.sub);
        EXPECT_EQ(path->referenceNumber, c.reference);
        EXPECT_EQ(path->allowanceFlag, c.allowance);
        EXPECT_EQ(path->pathValue, 0);
        EXPECT_EQ(path->letterNumber, c.letter);
    }
}

TEST_F(PathRecordTest, DamagedCountIsReported)
{
    HandWrittenPath damaged;
    LineElement a(0, 0, 1, 0);
    damaged.elements = {&a};
    std::string file = files.path("damaged.dat");
    ASSERT_TRUE(WriteRecord(file, &damaged));
    // Patch the element count to a number the block cannot hold.
    std::vector<uint8_t> bytes = FileBytes(file);
    bool patched = false;
    // The count follows name, mirrored, process kind and direction: find it by its value before the line.
    for (size_t i = 0; i + 8 <= bytes.size(); ++i) {
        int32_t value, following;
        std::memcpy(&value, &bytes[i], 4);
        std::memcpy(&following, &bytes[i + 4], 4);
        // The value 1 alone is not enough, since the direction just before the count is also 1.
        // The type id of the line that follows settles it.
        if (value == 1 && following == LineElement::TypeId) {
            const int32_t huge = 50000000;
            std::memcpy(&bytes[i], &huge, 4);
            patched = true;
            break;
        }
    }
    // Without a patch the file would be intact, and the expectations below would fail for a
    // misleading reason.
    ASSERT_TRUE(patched);
    {
        // The inner scope closes the stream, so the bytes are on file before ReadRecord opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    int error = 0;
    std::unique_ptr<IslandPath> path(ReadRecord<IslandPath>(file, error));
    EXPECT_FALSE(path) << "a damaged path is not handed back as good";
    // Tests the one bit, because the error value may carry others as well.
    EXPECT_NE(error & ArchiveBadLength, 0);
}

} // namespace
