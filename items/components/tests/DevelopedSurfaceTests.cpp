#include "items/components/DevelopedSurface.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/SurfaceMesh.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace itemtest {
namespace {

constexpr int N = 48;
constexpr int C = N + 8;

// Side A through the origin, side B along +y at the distance (the sections stand in x-z planes).
struct Sections {
    CrossSection a, b;
};

Sections RoundPair(double dA, double dB, double distance, double rise = 0)
{
    return {CrossSection::constructRound(Point3D(0, 0, 0), dA, 0, N),
            CrossSection::constructRound(Point3D(0, distance, rise), dB, 0, N)};
}

Sections RectangleToRound(double width, double height, double d, double distance, double offsetX = 0)
{
    return {CrossSection::constructRectangle(Point3D(0, 0, 0), width, height, 0, N),
            CrossSection::constructRound(Point3D(offsetX, distance, 0), d, 0, N)};
}

// A cone: side B collapses to the apex.
Sections ConeToApex(double d, double distance)
{
    Sections s{CrossSection::constructRound(Point3D(0, 0, 0), d, 0, N), CrossSection(N)};
    s.b.kind = SectionRound;
    for (int i = 0; i < s.a.pointCount(); ++i)
        s.b.points.insertAt(new Point3D(0, distance, 0));
    return s;
}

std::vector<IslandPath*> OutlinePaths(Part& part)
{
    std::vector<IslandPath*> paths;
    for (int i = 0; i < part.islandCount(); ++i)
        if (part.island(i)->kind == IslandOuter)
            for (int p = 0; p < part.island(i)->pathCount(); ++p)
                paths.push_back(part.island(i)->path(p));
    return paths;
}

std::vector<IslandPath*> SeamPaths(Part& part)
{
    std::vector<IslandPath*> seams;
    for (IslandPath* path : OutlinePaths(part))
        if (path->toolingMode == ToolingSeam)
            seams.push_back(path);
    return seams;
}

// The outline paths after the first seam edge (side A) or after the second (side B), up to the next seam.
std::vector<IslandPath*> SidePaths(Part& part, bool sideA)
{
    std::vector<IslandPath*> side;
    int seams = 0;
    for (IslandPath* path : OutlinePaths(part)) {
        if (path->toolingMode == ToolingSeam) {
            ++seams;
            continue;
        }
        if (seams == (sideA ? 1 : 2))
            side.push_back(path);
    }
    return side;
}

int CountKind(const std::vector<IslandPath*>& paths, int kind)
{
    int count = 0;
    for (const IslandPath* path : paths)
        for (int e = 0; e < path->count(); ++e)
            count += path->element(e)->kind == kind;
    return count;
}

double OuterArea(Part& part)
{
    for (int i = 0; i < part.islandCount(); ++i)
        if (part.island(i)->kind == IslandOuter)
            return part.island(i)->signedArea();
    return 0;
}

class DevelopedSurfaceTest : public ComponentTest {
protected:
    // Ends 1 (side A) and 2 (side B), seam 1 on both side edges.
    std::unique_ptr<DevelopedSurface> surface(Sections& s, std::vector<int32_t> splits)
    {
        passer.ints1.clear();
        passer.ints2.clear();
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt1(2);
        passer.addInt2(1);
        return std::make_unique<DevelopedSurface>(item.get(), &s.a, &s.b, splits, &passer, 0, 0);
    }
    Passer passer;
};

TEST_F(DevelopedSurfaceTest, EqualSectionsOffsetAlongTheirNormalGiveARectangle)
{
    Sections s = RoundPair(200, 200, 300);
    ASSERT_NEAR(s.a.pointAt(5).distanceTo(s.b.pointAt(5)), 300, 1e-9);
    auto developed = surface(s, {0});
    developed->developPieces(0);
    ASSERT_EQ(developed->parts.count(), 1);
    EXPECT_NEAR(developed->turnAngle, 90, 1e-9);
    double girth = 0;
    for (int i = 1; i < s.a.pointCount(); ++i)
        girth += s.a.pointAt(i - 1).distanceTo(s.a.pointAt(i));
    Part& part = *developed->parts.at(0);
    Extent box;
    part.extents(box, MaskAllPaths);
    EXPECT_NEAR(box.maxX() - box.minX(), girth, 1e-6);
    EXPECT_NEAR(box.maxY() - box.minY(), 300, 1e-6);
    EXPECT_NEAR(OuterArea(part), girth * 300, 1e-3);
    DumpOutlines("surface_rectangle", part, girth * 300);

    developed->copyPiecesToOwner();
    EXPECT_EQ(item->parts.count(), 1);
}

TEST_F(DevelopedSurfaceTest, ParallelDevelopmentStepsByTheGirthStep)
{
    Sections s = RoundPair(200, 200, 300, 40);
    auto developed = surface(s, {0});
    developed->parallel = 1;
    developed->girthStepA = Pi * 200 / N;
    developed->pieceStart = 0;
    developed->pieceEnd = C;
    developed->developPiece();
    const auto& a = developed->flatA;
    ASSERT_EQ(int(a.size()), C + 1);
    double total = 0;
    for (int w = 1; w <= C; ++w) {
        EXPECT_NEAR(a[size_t(w)].y, a[0].y, 1e-12) << w;
        const double step = a[size_t(w)].x - a[size_t(w - 1)].x;
        if (developed->zoneEnd(w - 1, 0, 1) != 0) {
            EXPECT_NEAR(step, developed->girthStepA, 1e-12) << w;
        }
        total += step;
        // Side B lies below by each generator's length.
        EXPECT_NEAR(a[size_t(w)].y - developed->flatB[size_t(w)].y, s.a.pointAt(w).distanceTo(s.b.pointAt(w)), 1e-9);
    }
    EXPECT_NEAR(total, Pi * 200, 1e-9);
}

// The damper at end A of a round run developed by parallel lines: its two spindle holes half the girth
// apart, set in from side A; a mark code gives a point mark; a piece that does not cover an angle gets no
// hole there; without a damper record, none.
TEST_F(DevelopedSurfaceTest, DamperSpindleHolesFallOnThePiecesThatCoverTheirAngles)
{
    DamperReferenceFacts damper;
    damper.holeSize = 10;
    damper.secondHoleSize = 12;
    damper.inset = 30;
    damper.position = 270;
    owner.dampers = {damper};
    auto holes = [](Part& part) {
        std::vector<std::pair<Point3, double>> found;
        for (int i = 0; i < part.islandCount(); ++i) {
            IslandPath* path = part.island(i)->path(0);
            if (part.island(i)->kind == IslandInner && path && path->element(0)->kind == KindCircle)
                found.push_back({path->element(0)->centre(), path->element(0)->radius()});
        }
        return found;
    };
    Sections s = RoundPair(200, 200, 300);
    for (int pieces : {1, 2}) {
        auto developed = surface(s, pieces == 1 ? std::vector<int32_t>{0} : std::vector<int32_t>{0, C / 2});
        developed->parallel = 1;
        developed->girthStepA = Pi * 200 / N;
        developed->developPieces(0);
        ASSERT_EQ(developed->parts.count(), pieces);
        std::vector<std::pair<Point3, double>> all;
        for (int p = 0; p < pieces; ++p)
            for (const auto& hole : holes(*developed->parts.at(p)))
                all.push_back(hole);
        ASSERT_EQ(all.size(), 2u) << pieces;
        if (pieces == 1) {
            // 270 degrees and, brought round, 90 degrees: both on the one piece, a quarter and three
            // quarters of the girth along, each with its own size.
            EXPECT_NEAR(std::fabs(all[0].first.x - all[1].first.x), Pi * 200 / 2, 1e-6);
            EXPECT_NEAR(all[0].second + all[1].second, 11, 1e-9);
        }
    }
    owner.dampers.clear();
    auto plain = surface(s, {0});
    plain->parallel = 1;
    plain->girthStepA = Pi * 200 / N;
    plain->developPieces(0);
    EXPECT_TRUE(holes(*plain->parts.at(0)).empty());
}

TEST_F(DevelopedSurfaceTest, ConeApexStaysAtTheOriginWhileTheGeneratorTurns)
{
    Sections s = ConeToApex(200, 300);
    auto developed = surface(s, {0});
    developed->pieceStart = 0;
    developed->pieceEnd = C;
    developed->developPiece();
    const double slant = std::hypot(300, 100);
    for (int w = 0; w <= C; ++w) {
        EXPECT_NEAR(developed->flatB[size_t(w)].x, 0, 1e-12);
        EXPECT_NEAR(developed->flatB[size_t(w)].y, 0, 1e-12);
        EXPECT_NEAR(std::hypot(developed->flatA[size_t(w)].x, developed->flatA[size_t(w)].y), slant, 1e-9) << w;
    }
}

// Every developed triangle keeps its true side lengths, and every outline is closed and clockwise (the
// shapely check measures the dumped rings too).
TEST_F(DevelopedSurfaceTest, RandomSectionPairsKeepTrueLengths)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> size(100, 600), shift(-150, 150);
    for (int round = 0; round < 12; ++round) {
        const double w = size(random), h = size(random), d = size(random), length = size(random);
        Sections s = round % 3 == 0   ? RectangleToRound(w, h, d, length, shift(random))
                     : round % 3 == 1 ? RoundPair(d, h, length, shift(random))
                                      : ConeToApex(d, length);
        auto developed = surface(s, {0, C / 2});
        developed->developPieces(0);
        ASSERT_EQ(developed->parts.count(), 2) << round;
        // Developing piece by piece again, to read the flat points.
        const double scale = std::max({w, h, d, length});
        for (int piece = 0; piece < 2; ++piece) {
            developed->pieceStart = developed->splitIndexes[size_t(piece)];
            developed->pieceEnd = piece == 0 ? developed->splitIndexes[1] : s.a.pointCount() - 1;
            developed->developPiece();
            const auto &fa = developed->flatA, &fb = developed->flatB;
            auto flat = [](const Point3& p, const Point3& q) { return std::hypot(p.x - q.x, p.y - q.y); };
            for (int w = developed->pieceStart + 1; w <= developed->pieceEnd; ++w) {
                const size_t k = size_t(w - developed->pieceStart);
                const Point3D &ap = s.a.pointAt(w - 1), &ak = s.a.pointAt(w), &bp = s.b.pointAt(w - 1),
                              &bk = s.b.pointAt(w);
                EXPECT_NEAR(flat(fa[k - 1], fa[k]), ap.distanceTo(ak), 1e-9 * scale) << round << " " << w;
                EXPECT_NEAR(flat(fb[k - 1], fb[k]), bp.distanceTo(bk), 1e-9 * scale) << round << " " << w;
                EXPECT_NEAR(flat(fa[k], fb[k]), ak.distanceTo(bk), 1e-9 * scale) << round << " " << w;
                EXPECT_NEAR(flat(fb[k - 1], fa[k]), bp.distanceTo(ak), 1e-9 * scale) << round << " " << w;
            }
        }
        for (int piece = 0; piece < 2; ++piece) {
            Part& part = *developed->parts.at(piece);
            EXPECT_GT(OuterArea(part), 0) << round;
            for (int i = 0; i < part.islandCount(); ++i) {
                if (part.island(i)->kind == IslandOuter) {
                    EXPECT_TRUE(part.island(i)->isClosed(true)) << round;
                }
            }
            DumpOutlines(("surface_random_" + std::to_string(round) + "_" + std::to_string(piece)).c_str(), part);
        }
    }
}

TEST_F(DevelopedSurfaceTest, PiecesCarryMatchNumbersAndMirroredSeamFlags)
{
    struct Case {
        const char* name;
        std::vector<int32_t> splits;
        int mirrorMode;
        std::vector<int> labels;   // start and end label of each piece
        std::vector<int> flags;    // start and end seam flag of each piece
    } cases[] = {
        {"one piece", {0}, 0, {1, 1}, {0, 1}},
        {"one piece mirrored", {0}, 1, {1, 1}, {0, 1}},
        {"two halves", {0, C / 2}, 0, {1, 2, 2, 1}, {0, 1, 0, 1}},
        {"three, mode 1", {0, 14, 28}, 1, {1, 2, 2, 3, 3, 1}, {1, 1, 0, 0, 1, 1}},
        {"three, mode 2", {0, 14, 28}, 2, {1, 2, 2, 3, 3, 1}, {0, 0, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Sections s = RoundPair(200, 300, 250);
        auto developed = surface(s, c.splits);
        developed->setMirrorMode(c.mirrorMode);
        developed->developPieces(0);
        ASSERT_EQ(developed->parts.count(), int(c.splits.size())) << c.name;
        std::vector<int> labels, flags;
        for (Part* part : developed->parts)
            for (IslandPath* seam : SeamPaths(*part)) {
                labels.push_back(seam->letterNumber);
                flags.push_back(seam->subIndex);
            }
        EXPECT_EQ(labels, c.labels) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

TEST_F(DevelopedSurfaceTest, SplitIndexesCountFromTheFirstSplitPoint)
{
    Sections s = RoundPair(200, 200, 300);
    const Point3D startPoint = s.a.pointAt(14);
    auto developed = surface(s, {14, 42, 0});
    EXPECT_EQ(developed->splitIndexes, (std::vector<int32_t>{0, 28, 42}));
    EXPECT_TRUE(s.a.pointAt(0).isNear(startPoint, 1e-9));
    EXPECT_EQ(developed->relativeIndex(0), 42);
    EXPECT_EQ(developed->relativeIndex(20), 6);
}

TEST_F(DevelopedSurfaceTest, IslandOnTheSeamShowsOnFirstAndLastPieceWithoutNotches)
{
    Sections s = RoundPair(200, 200, 300);
    auto developed = surface(s, {0, C / 2});
    Island square(IslandInner);
    auto* path = new IslandPath("CT", 0);
    path->append(new LineElement(-10, -10, -10, 10));
    path->append(new NotchElement(5, 90, 1, 1));
    path->append(new LineElement(-10, 10, 10, 10));
    path->append(new LineElement(10, 10, 10, -10));
    path->append(new LineElement(10, -10, -10, -10));
    square.appendPath(path);
    developed->placedIslands.insertAt(new SurfacePlacedIsland(&square, 100, 0));
    developed->developPieces(0);
    ASSERT_EQ(developed->parts.count(), 2);
    for (int piece = 0; piece < 2; ++piece) {
        Part& part = *developed->parts.at(piece);
        Island* placed = nullptr;
        for (int i = 0; i < part.islandCount(); ++i)
            if (part.island(i)->kind == IslandInner)
                placed = part.island(i);
        ASSERT_NE(placed, nullptr) << piece;
        EXPECT_EQ(CountKind({placed->path(0)}, KindNotch), 0) << piece;
        Extent island, whole;
        placed->extents(island, MaskAllPaths);
        for (int i = 0; i < part.islandCount(); ++i) {
            if (part.island(i)->kind == IslandOuter)
                part.island(i)->extents(whole, MaskAllPaths);
        }
        // Centred 100 up the generator from side B: at the start of the first piece, the end of the last.
        const double x = (island.minX() + island.maxX()) / 2;
        EXPECT_NEAR(x, piece == 0 ? whole.minX() : whole.maxX(), 1e-6) << piece;
        EXPECT_NEAR((island.minY() + island.maxY()) / 2 - whole.minY(), 100, 1e-6) << piece;
    }
}

// An opening the surface cannot lay out (its mesh holds no pair of generator lines to lay it by) is
// reported after the development, for the owner to refuse its build; an opening placed is not.
TEST_F(DevelopedSurfaceTest, AnOpeningNoPieceTookIsReported)
{
    Sections s = RoundPair(200, 200, 300);
    DynPtrArray<SurfaceMesh> meshes;
    auto* lone = new SurfaceMesh;
    lone->developedA.insertAt(Point3(0, 300));
    lone->developedB.insertAt(Point3(0, 0));
    meshes.insertAt(lone);
    auto developed = surface(s, {0, C / 2});
    developed->surfaceMeshes = &meshes;
    developed->developPieces(0);
    EXPECT_EQ(developed->parts.count(), 2);
    EXPECT_EQ(developed->firstUnplacedMesh(), 0);
    auto without = surface(s, {0, C / 2});
    without->developPieces(0);
    EXPECT_EQ(without->firstUnplacedMesh(), -1);
    meshes.deleteAllObjects();
}

TEST_F(DevelopedSurfaceTest, SlicesStripsFromSideAInOrder)
{
    Sections s = RoundPair(200, 200, 300);
    auto developed = surface(s, {0, C / 2});
    developed->sliceCount = 3;
    developed->developPieces(0);
    ASSERT_EQ(developed->parts.count(), 6);
    double girth = 0;
    for (int i = 1; i <= C / 2; ++i)
        girth += s.a.pointAt(i - 1).distanceTo(s.a.pointAt(i));
    for (int k = 0; k < 6; ++k) {
        Part& part = *developed->parts.at(k);
        Extent box;
        part.extents(box, MaskAllPaths);
        // Side A lies at y = 300; strip j spans 300 - 100 j down to 200 - 100 j.
        EXPECT_NEAR(box.maxY(), 300 - 100 * (k % 3), 1e-6) << k;
        EXPECT_NEAR(box.minY(), 200 - 100 * (k % 3), 1e-6) << k;
        EXPECT_NEAR(OuterArea(part), girth * 100, 1e-3) << k;
        DumpOutlines(("surface_strip_" + std::to_string(k)).c_str(), part, girth * 100);
    }
}

TEST(DevelopedSurfaceTables, TransitionCodes)
{
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int expected[9][9] = {
        {0, 0, 10, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 9, 9, 0, 0, 0, 0}, {10, 0, 2, 7, 6, 4, 3, 5, 0},
        {0, 0, 7, 8, 8, 0, 0, 0, 0},  {0, 0, 6, 8, 8, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (int a : kinds)
        for (int b : kinds)
            EXPECT_EQ(TransitionCode(a, b), expected[a][b]) << a << " " << b;
    EXPECT_EQ(TransitionCode(-1, 2), 0);
}

TEST(DevelopedSurfaceTables, MarkSpacing)
{
    struct Case {
        int setting, n, spacing;
    } cases[] = {{0, 48, 0}, {1, 48, 6}, {2, 48, 4}, {3, 48, 2}, {1, 4, 1}, {2, 8, 1}, {3, 16, 1},
                 {4, 48, 1}, {5, 48, 2}, {6, 48, 3}, {7, 48, 6}, {8, 48, 0}, {-1, 48, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MarkSpacingFor(c.setting, c.n), c.spacing) << c.setting << " " << c.n;
}

TEST_F(DevelopedSurfaceTest, MarksOnTheRoundSideOfARectangleToRoundTransition)
{
    // Spacing setting 2 with N 48: every 4th zone boundary, and always at the points beside the quadrant
    // points. A boundary reached by a zero-length step gets none: going down side B, the points before
    // the round's repeated quadrant points (55, 41, 27, 13). So 4 beside the quadrant points and 12 spaced.
    takeoff().componentOptionB = 2;
    Sections s = RectangleToRound(400, 300, 250, 300);
    auto developed = surface(s, {0});
    EXPECT_EQ(developed->markSpacing, 4);
    developed->developPieces(0);
    Part& part = *developed->parts.at(0);
    EXPECT_EQ(CountKind(SidePaths(part, false), KindNotch), 16);
    EXPECT_EQ(CountKind(SidePaths(part, true), KindNotch), 0);

    takeoff().componentOptionB = 0;
    Sections again = RectangleToRound(400, 300, 250, 300);
    auto unspaced = surface(again, {0});
    unspaced->developPieces(0);
    EXPECT_EQ(CountKind(SidePaths(*unspaced->parts.at(0), false), KindNotch), 4);
}

TEST_F(DevelopedSurfaceTest, CornersOfASharpRectangleAndAnOvalSide)
{
    // A sharp rectangle side with a corner value: a notch path entering and leaving each of the four
    // turns, and the notch of the corner setting at both piece ends (the piece starts on a quadrant point).
    Sections rectangles{CrossSection::constructRectangle(Point3D(0, 0, 0), 400, 300, 0, N),
                        CrossSection::constructRectangle(Point3D(0, 300, 0), 400, 300, 0, N)};
    auto developed = surface(rectangles, {0});
    developed->cornerValueA = 5;
    developed->developPieces(0);
    int plain = 0, named = 0;
    for (IslandPath* path : SidePaths(*developed->parts.at(0), true)) {
        if (path->count() != 1)
            continue;
        if (const auto* notch = dynamic_cast<const NamedNotchElement*>(path->element(0))) {
            EXPECT_EQ(notch->notchIndex, takeoff().notchIndexA);
            ++named;
        } else if (path->element(0)->kind == KindNotch) {
            ++plain;
        }
    }
    EXPECT_EQ(plain, 8);
    EXPECT_EQ(named, 2);

    // An oval side marks the same turns with mark elements instead.
    Sections ovals{CrossSection::constructOval(Point3D(0, 0, 0), 500, 200, 0, N, 0),
                   CrossSection::constructOval(Point3D(0, 300, 0), 500, 200, 0, N, 0)};
    ASSERT_EQ(ovals.a.kind, SectionOvalLying);
    auto oval = surface(ovals, {0});
    oval->cornerValueA = 5;
    oval->developPieces(0);
    EXPECT_EQ(CountKind(SidePaths(*oval->parts.at(0), true), KindMark), 8);
}

TEST_F(DevelopedSurfaceTest, DeductionElementAndEndMarks)
{
    // The deduction element: the size given, the item's notch size override winning; nothing for 0.
    struct Case {
        double size, override_;
        bool added;
        double drawn;
    } cases[] = {{6, -1, true, 6}, {0, -1, false, 0}, {6, 3, true, 3}, {0, 3, true, 3}, {6, 0, false, 0}};
    for (const Case& c : cases) {
        item->resetParts(1);
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->beginPath(1, 0);
        item->lineBy(10, 0);
        if (c.override_ >= 0)
            item->setNotchSizeOverride(c.override_);
        else
            item->clearNotchSizeOverride();
        EXPECT_EQ(item->addDeductionElement(c.size), c.added) << c.size << " " << c.override_;
        const PathElement* last = item->lastElement();
        if (c.added) {
            ASSERT_EQ(last->kind, KindNotch);
            EXPECT_EQ(static_cast<const NotchElement*>(last)->size, c.drawn);
        } else {
            EXPECT_EQ(last->kind, KindLine);
        }
    }
    item->clearNotchSizeOverride();

    // The end marks of the last part: connector paths with the first switch, untagged cut paths with the
    // second; a path already ending in a mark keeps one.
    struct Switches {
        int a, b, connectorMarks, plainMarks;
    } switches[] = {{0, 0, 0, 0}, {1, 0, 2, 0}, {0, 1, 0, 1}, {1, 1, 2, 1}};
    for (const Switches& w : switches) {
        takeoff().groupingOptionA = w.a;
        takeoff().groupingOptionB = w.b;
        item->resetParts(1);
        item->useEndConnector(1, 0, 1, 0);
        item->beginPart();
        item->beginIsland(IslandOuter, 1);
        item->beginConnectorPath(1, 0);
        item->lineBy(100, 0);
        item->finishPath();
        item->beginPath(1, 0);
        item->lineBy(0, -50);
        item->finishPath();
        item->beginConnectorPath(1, 0);
        item->lineBy(-100, 0);
        item->finishPath();
        item->beginPath(1, 0);
        item->lineBy(0, 50);
        item->addMarkElement(1);
        item->finishPath();
        item->finishIsland(0, 0);
        item->finishPart(0, 0);
        item->finishLastPartMarks();
        item->finishLastPartMarks();
        std::vector<IslandPath*> connectors, plain;
        for (IslandPath* path : OutlinePaths(*item->parts.at(0)))
            (path->toolingMode == ToolingConnector ? connectors : plain).push_back(path);
        EXPECT_EQ(CountKind(connectors, KindMark), w.connectorMarks) << w.a << w.b;
        // The last plain path carried its own mark already.
        EXPECT_EQ(CountKind(plain, KindMark), w.plainMarks + 1) << w.a << w.b;
    }
}

} // namespace
} // namespace itemtest
