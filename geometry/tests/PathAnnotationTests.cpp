// The edge labels of island paths: their lines from the seam and connector tags, merging, placement.

#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "geometry/DisplayFlags.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "geometry/ViewTransform.h"
#include "geometry/tests/IslandTestKit.h"
#include "geometry/tests/LabelFixtures.h"
#include "geometry/tests/ViewTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A null label gives an empty list, so a case that expects no label at all can be written as an
// empty list of lines. The strings are copied out of the label, which lets the vectors be compared
// by content.
std::vector<std::string> LinesOf(const PathAnnotation* label)
{
    std::vector<std::string> lines;
    if (label)
        for (const String* line : label->lines)
            lines.push_back(line->c_str());
    return lines;
}

IslandPath* Edge(const Point3& from, const Point3& to)
{
    return LinePath({from, to}, false);
}

// The edge runs from (0, 0) to (100, 0), so its midpoint is (50, 0) and its length text "100.00";
// the table of cases below counts on both. The third argument of the tag is held at 1, and the
// caller owns the path.
IslandPath* SeamEdge(int seam, int side, int reference, int letter)
{
    IslandPath* path = Edge(Point3(0, 0), Point3(100, 0));
    path->setSeamTag(seam, side, 1, reference, letter);
    return path;
}

// Runs over the same 100 long edge as the seam helper. The end selector picks both the letter and
// the offset: 1 gives "(S)" and the first offset of the job item's record, 0 gives "(D)" and the
// second.
IslandPath* ConnectorEdge(int connector, int reference, int endSelector, bool unlabelled = false)
{
    IslandPath* path = Edge(Point3(0, 0), Point3(100, 0));
    path->setConnectorTag(connector, 1, 1, endSelector, reference, unlabelled);
    return path;
}

class PathAnnotationTest : public UnitsTest {
protected:
    LabelFixtures fixtures;
};

TEST_P(PathAnnotationTest, LinesOfTheTagsAndSwitches)
{
    // Two connector records with two offsets each. Reference 1 reads the first record, so selector
    // 1 shows 12.5 and selector 0 shows "30.0"; reference 9 is past the end and makes the label
    // fall back to the connector's name.
    FixtureJobItem item{{{true, {12.5, 30}}, {true, {40, 7.25}}}};
    const JobItem* job = AsJobItem(item);
    DisplayFlags plain;
    DisplayFlags names;
    names.showSeamNames = 1;
    names.showConnectorNames = 1;
    DisplayFlags offsets;
    offsets.showConnectorOffsets = 1;
    DisplayFlags lengths;
    lengths.showPathLengths = 1;
    // Sets the allowance on a finished path and hands the path back, so that it fits into a
    // one-line factory. The label shows the amount without its sign: -5 reads "5.0".
    auto withValue = [](IslandPath* path, double value) {
        path->pathValue = value;
        return path;
    };
    // The path is a factory, not a pointer, so a path is made when its case runs and is freed with
    // it. The flags are held by reference, so the DisplayFlags objects above have to outlive the
    // table.
    struct Case {
        const char* name;
        std::function<IslandPath*()> path;
        const JobItem* job;
        const DisplayFlags& flags;
        std::vector<std::string> lines;
    };
    // The expected order of lines is the reference number, the name, the side or end mark, then
    // the offset or the path length. Seam side 1 reads F and side 0 reads M, with letter 1 added
    // as "a"; on side 2 the mark is left out, even though a letter is set.
    const Case cases[] = {
        {"seam 1, side F, letter a, reference 3", [] { return SeamEdge(1, 1, 3, 1); }, job, plain, {"S3", "(Fa)"}},
        {"with the seam's name", [] { return SeamEdge(1, 1, 3, 1); }, job, names, {"S3", "Pittsburgh", "(Fa)"}},
        {"side M without a letter", [] { return SeamEdge(2, 0, 1, 0); }, job, plain, {"S1", "(M)"}},
        {"no job item: no number", [] { return SeamEdge(1, 1, 3, 1); }, nullptr, plain, {"(Fa)"}},
        {"no side mark on a side of neither kind", [] { return SeamEdge(1, 2, 3, 1); }, job, plain, {"S3"}},
        {"a seam without a record: no label", [] { return SeamEdge(7, 0, 3, 0); }, job, plain, {}},
        {"a connector marking its ends, selector set, S at the first end", [] { return ConnectorEdge(2, 2, 1); },
         job, plain, {"C2", "(S)"}},
        {"selector clear", [] { return ConnectorEdge(2, 2, 0); }, job, plain, {"C2", "(D)"}},
        {"a connector that marks no ends, with its name", [] { return ConnectorEdge(1, 1, 0); }, job, names,
         {"C1", "Drive cleat"}},
        {"the offset of the selected end", [] { return ConnectorEdge(2, 1, 1); }, job, offsets,
         {"C1", "(S)", "12.5"}},
        {"the other end's offset", [] { return ConnectorEdge(2, 1, 0); }, job, offsets, {"C1", "(D)", "30.0"}},
        {"no job item: the extra allowance", [&] { return withValue(ConnectorEdge(2, 2, 1), -5); }, nullptr, plain,
         {"5.0"}},
        {"no job item, no allowance: the name", [] { return ConnectorEdge(2, 2, 1); }, nullptr, plain,
         {"TDC flange"}},
        {"a reference the job item lacks", [] { return ConnectorEdge(2, 9, 1); }, job, plain, {"TDC flange"}},
        {"an unlabelled connector", [] { return ConnectorEdge(2, 2, 1, true); }, job, plain, {}},
        {"an untagged path shows its extra allowance", [&] { return withValue(Edge(Point3(), Point3(0, 40)), 2.5); },
         job, plain, {"2.5"}},
        {"and nothing without one", [] { return Edge(Point3(), Point3(0, 40)); }, job, plain, {}},
        {"path lengths follow", [] { return SeamEdge(1, 0, 3, 0); }, job, lengths, {"S3", "(M)", "100.00"}},
        {"even where nothing else shows", [] { return Edge(Point3(), Point3(0, 40)); }, job, lengths, {"40.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IslandPath> path(c.path());
        // The caller owns the label, which points back to its path without owning it. Declared
        // after the path, the label is destroyed first.
        std::unique_ptr<PathAnnotation> label(BuildPathAnnotation(*path, c.job, c.flags));
        EXPECT_EQ(LinesOf(label.get()), c.lines);
        if (!label)
            continue;
        EXPECT_EQ(label->path, path.get());
        // The anchor is the midpoint of the edge. The paths in the table are either 100 long on
        // the x axis, giving (50, 0), or 40 long on the y axis, giving (0, 20), so the length
        // tells which one to expect.
        EXPECT_POINT(label->position, path->length() == 100 ? 50 : 0, path->length() == 100 ? 0 : 20);
    }
}

// The seam tag is the same one that yields "S3" and "(Fa)" in the first case of the table, so the
// null result comes from the path holding nothing but a notch and not from its tag.
TEST_P(PathAnnotationTest, APathWithoutLengthHasNoAnchorAndNoLabel)
{
    IslandPath path("CT");
    path.append(new NotchElement(5, 60, 1, 1));
    path.setSeamTag(1, 1, 1, 3, 1);
    FixtureJobItem item;
    EXPECT_EQ(BuildPathAnnotation(path, AsJobItem(item), DisplayFlags()), nullptr);
}

INSTANTIATE_UNITS(PathAnnotationTest);

// --- collecting and merging

// An open island of edges whose left normals point at the given angles, each edge 20 long and starting
// where the one before ended; a null entry is an empty path, NaN an untagged edge.
Island* Fan(const std::vector<double>& normals)
{
    auto* island = new Island(IslandOpen);
    Point3 at(0, 0);
    for (double normal : normals) {
        // NaN is the one value that differs from itself. It has to be caught here, because NaN < 0
        // is false and it would otherwise go on into the direction of a tagged edge.
        if (normal != normal) {
            island->appendPath(Edge(at, Point3(at.x + 20, at.y)));
            at.x += 20;
            continue;
        }
        // A negative number stands for the empty path. The position is not moved, so the next edge
        // starts where the last real one ended.
        if (normal < 0) {
            island->appendPath(new IslandPath("CT"));
            continue;
        }
        // The left normal is 90 degrees ahead of the direction of travel, so a normal of 90 gives
        // an edge running along +x. The tagged edges carry identical tags and so identical lines;
        // whether two of them merge then depends on what lies between them and on the merge
        // switch.
        double direction = normal - 90;
        Point3 to(at.x + 20 * cosd(direction), at.y + 20 * sind(direction));
        IslandPath* path = Edge(at, to);
        path->setSeamTag(1, 0, 1, 4, 0);
        island->appendPath(path);
        at = to;
    }
    return island;
}

class CollectTest : public ::testing::Test {
protected:
    LabelFixtures fixtures;
    FixtureJobItem item;
    DisplayFlags flags;
    ViewTransform view;
    Part part;
};

TEST_F(CollectTest, EqualNeighboursMergeAtTheirMidpointTheShorterWayRound)
{
    // A plain average of 10 and 350 would be 180, pointing the opposite way; the shorter way round
    // leads through 0. The edges run at -80 and 260 degrees.
    part.appendIsland(Fan({10, 350}));
    EXPECT_EQ(view.collectAnnotations(&part, AsJobItem(item), flags, true), 1);
    ASSERT_EQ(view.annotationCount(), 1);
    PathAnnotation* label = view.annotation(0);
    EXPECT_NEAR(label->angle, 0, 1e-9);
    Point3 first, second;
    // Distance 10 is the middle of a 20 long edge. The midpoints are about (1.74, -9.85) and
    // (1.74, -29.54), so the merged label belongs at about (1.74, -19.70).
    part.island(0)->path(0)->pointAt(10, first, nullptr);
    part.island(0)->path(1)->pointAt(10, second, nullptr);
    EXPECT_POINT(label->position, (first.x + second.x) / 2, (first.y + second.y) / 2);
    EXPECT_EQ(LinesOf(label), (std::vector<std::string>{"S4", "(M)"}));
}

TEST_F(CollectTest, RunsOfLabels)
{
    const double empty = -1, untagged = std::nan("");
    struct Case {
        const char* name;
        std::vector<double> normals;
        bool merge;
        int labels;
    } cases[] = {
        {"an empty path between does not end the run", {90, empty, 90}, true, 1},
        {"a path without a label does", {90, untagged, 90}, true, 2},
        {"without merging every label stays", {90, 90, 90}, false, 3},
        {"three in a row become one", {90, 90, 90}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own part and view, so labels collected for one case cannot enter the
        // count of the next.
        Part shown;
        shown.appendIsland(Fan(c.normals));
        ViewTransform fresh;
        EXPECT_EQ(fresh.collectAnnotations(&shown, AsJobItem(item), flags, c.merge), c.labels);
        EXPECT_EQ(fresh.annotationCount(), c.labels);
    }
}

TEST_F(CollectTest, LeadPathsWithTheirEdgesTagsStayUnlabelled)
{
    // A lead-in takes the tags of the edge it leads to; its label would merge with the edge's and pull it
    // towards the lead.
    Island* island = Fan({90});
    // Copying the edge gives the lead its seam tag, and the process kind set below is what tells
    // the two apart. Once the lead is inserted at 0, the edge has moved to index 1, which is why
    // the label must point to path 1.
    IslandPath* leadIn = new IslandPath(*island->path(0));
    leadIn->append(new LineElement(-20, 0, 0, 0));
    leadIn->processKind = ProcessLeadIn;
    island->paths.insertAt(leadIn, 0);
    part.appendIsland(island);
    EXPECT_EQ(view.collectAnnotations(&part, AsJobItem(item), flags, true), 1);
    // The middle of the edge from 0 to 20. A label merged with one on the lead would lie further
    // left.
    EXPECT_POINT(view.annotation(0)->position, 10, 0);
    EXPECT_EQ(view.annotation(0)->path, island->path(1));
}

TEST_F(CollectTest, TheRunCrossesIslandsAndSeamDrawingLabelsStandAlone)
{
    part.appendIsland(Fan({90}));
    part.appendIsland(Fan({90}));
    // Both islands hold the same edge with the same tag, so a run that goes on from one island to
    // the next leaves one label.
    EXPECT_EQ(view.collectAnnotations(&part, AsJobItem(item), flags, true), 1);
    view.clearAnnotations();
    EXPECT_EQ(view.annotationCount(), 0);
    // Only seam 2 carries its drawing; its labels are never merged.
    part.island(0)->path(0)->tableIndex = 2;
    part.island(1)->path(0)->tableIndex = 2;
    part.appendIsland(Fan({90}));
    // The third island keeps seam 1 and adds nothing. The first two have equal lines and angles
    // and gave one merged label above; here they count as two.
    EXPECT_EQ(view.collectSeamDrawingAnnotations(&part, AsJobItem(item), flags), 2);
}

TEST(PartCaption, TheBendDescriptionCentredOnTheContours)
{
    Part part;
    part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(10, 20, 100, true)));
    ViewTransform view;
    // Without bends the caption stays empty and the result is 0. The square spans 10 to 110 by 20
    // to 120, hence the centre (60, 70) expected once there is a bend.
    EXPECT_EQ(view.setCaption(&part), 0);
    EXPECT_TRUE(view.caption.isEmpty());
    part.addBend(0, -90, 1, 0, 0);
    EXPECT_EQ(view.setCaption(&part), 1);
    // Compared with the description the bends give themselves, so this checks that the text is
    // passed on; the wording is checked in the dictionary case further down.
    EXPECT_STREQ(view.caption.c_str(), part.bends->describe().c_str());
    EXPECT_POINT(view.captionPosition, 60, 70);
    view.clearAnnotations();
    EXPECT_TRUE(view.caption.isEmpty());
}

// --- placement

TEST(PathAnnotationLayout, AboutLevelEdgesGetOneLineOthersAStackBesideTheEdge)
{
    ViewTransform view;
    view.flipY = 1;
    view.originX = 200;
    view.originY = 100;
    // A made-up font of 7 by 12 pixels per character keeps the expected positions independent of
    // the installed fonts.
    auto measure = [](const char* text) { return IntPoint(7 * int(std::strlen(text)), 12); };
    auto label = [](double angle) {
        auto* made = new PathAnnotation(nullptr, Point3(0, 0), angle);
        made->lines.insertAt(new String("S3"), -1);
        made->lines.insertAt(new String("(Fa)"), -1);
        return std::unique_ptr<PathAnnotation>(made);
    };
    struct Placed {
        std::string text;
        int x, y;
    };
    // For the one-line label, 49 / 2 is cut to 24 and the box from y 88 to 100 ends at the
    // anchor's row. In the stack at angle 0 the block starts at x = 200; "S3" is 14 wide in a
    // block of 28 and so starts at 214 to line up on the right.
    struct Case {
        double angle;
        std::vector<Placed> placed;
    } cases[] = {
        // Above the edge: one line of 7 characters (49 x 12) pushed up by half its height.
        {90, {{"S3 (Fa)", 200 - 24, 100 - 6 - 6}}},
        {270, {{"S3 (Fa)", 200 - 24, 100 - 6 + 6}}},
        // Right of the edge: a block 28 wide, 24 high, pushed right by half its width; lines right-aligned.
        {0, {{"S3", 200 - 14 + 14 + 14, 100 - 12}, {"(Fa)", 200 - 14 + 14, 100}}},
        // Left of it, left-aligned.
        {180, {{"S3", 200 - 14 - 14, 100 - 12}, {"(Fa)", 200 - 14 - 14, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto placed = label(c.angle)->layout(view, measure);
        ASSERT_EQ(placed.size(), c.placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_STREQ(placed[i].text.c_str(), c.placed[i].text.c_str());
            EXPECT_EQ(placed[i].at.x, c.placed[i].x);
            EXPECT_EQ(placed[i].at.y, c.placed[i].y);
        }
    }
}

TEST(PathAnnotationLayout, ALabelAboveALevelEdgeIsDrawnAsOneLineOfText)
{
    Canvas canvas(200, 100);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 100, 60);
    auto* label = new PathAnnotation(nullptr, Point3(0, 0), 90);
    label->lines.insertAt(new String("S3"), -1);
    label->lines.insertAt(new String("(Fa)"), -1);
    view.annotations.insertAt(label, -1);
    view.drawAnnotations();
    int first = canvas.firstInkRow(), last = canvas.lastInkRow();
    int textHeight = canvas.dc().textExtent("S3").y;
    // A blank canvas gives -1 here. Without this check, the two comparisons below could pass with
    // nothing drawn.
    ASSERT_NE(first, -1);
    // Two stacked lines would cover about twice the height of "S3", so a span within one text
    // height shows that the lines were joined.
    EXPECT_LE(last - first, textHeight) << "one line";
    EXPECT_LT(last, 60) << "above the edge";
}

} // namespace

namespace {

// The bend words of the caption, read from the built dictionary in English and in German (language 1).
TEST(PartCaption, TheBendDescriptionReadsInTheDictionarysWords)
{
    // Kind 1 is added by its angle through addBend, the other kind by its offset through
    // addPositionedBend. The sign of the angle gives the direction word: -90 reads "Down 90<".
    // Language 0 gives the French words of the last row.
    struct Case {
        int language;
        bool metric;
        int kind;
        double offset, angle;
        const char* text;
    } cases[] = {
        {Dictionary::BaseLanguage, true, 1, 0, -90, "Bends: Down 90<"},
        {Dictionary::BaseLanguage, false, 2, 120, 0, "Bend lines: Up 120.00"},
        {1, true, 1, 0, -90, "Kantungen: Ab 90<"},
        {0, false, 2, 120, 0, "Lignes de pli : Haut 120.00"},
    };
    // Static, so the lambda can read it without a capture and sees the value that each case
    // assigns after the hook is set.
    static bool metric;
    TheGeometryHooks().isMetric = [] { return metric; };
    RegisterFrameworkTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(TheDictionary().openWithLanguage(BINARY_DIR "/diction.ary", c.language));
        metric = c.metric;
        Part part;
        part.appendIsland(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
        if (c.kind == 1)
            part.addBend(c.offset, c.angle, 0, 0, 0);
        else
            part.addPositionedBend(c.offset, c.angle, 0);
        ViewTransform view;
        EXPECT_EQ(view.setCaption(&part), 1);
        EXPECT_STREQ(view.caption.c_str(), c.text);
    }
    // The hooks and the dictionary are shared by the whole process. Both are put back so that
    // later tests find no unit hook and the base language.
    TheGeometryHooks().isMetric = nullptr;
    TheDictionary().openWithLanguage(BINARY_DIR "/diction.ary", Dictionary::BaseLanguage);
}

} // namespace
