// The branch taps on round mains: the footprints of every member (with the square branches that divided by
// tan 90 and the branches along the main that divided by sin 0), the split lists from angles and seam
// codes, the fit on the main at its limits, the opening handed to the main (value, place, the reversed
// shoe's mirror), the straight round stub measured against its girth and the main's depth, the oval
// shoe's seam layout, and the conical stub that is a straight one.

#include "items/components/ConicalBranchTap.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/components/TwinFlaredBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PartRecord.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

// A main that keeps what a tap hands it.
class TapTestMain : public RunWrap {
public:
    TapTestMain(Item* owner, double diameter, double mainLength) : RunWrap(owner), radius(diameter / 2)
    {
        length = mainLength;
    }
    void develop(const Passer*, double, int, int) override {}
    void buildModel(const Point3D&, int, int) override {}
    void placeOpening(const Island* island, double a, double o, double t) override
    {
        placed.reset(island ? island->clone() : nullptr);
        along = a;
        offset = o;
        angle = t;
    }
    void cutAlongGirth() override {}
    double roundRadius() const override { return radius; }

    std::unique_ptr<Island> placed;
    double along = 0, offset = 0, angle = 0;
    double radius;

protected:
    void drawBlank() override {}
};

// The record a part carries, as the tests' hook makes it.
class TapTestLabel : public PartRecord {
public:
    TapTestLabel(double value, double angle, int kind) : value(value), angle(angle), kind(kind) {}
    int32_t typeId() const override { return 0; }
    PartRecord* clone() const override { return new TapTestLabel(value, angle, kind); }
    double value, angle;
    int kind;
};

Extent TapOutlineBox(const Part& part)
{
    Extent box;
    if (Island* outline = OutlineIsland(part))
        outline->extents(box, MaskContour);
    return box;
}

// The corner points of every line and arc end of the outline, in order.
std::vector<Point3> TapOutlinePoints(const Part& part)
{
    std::vector<Point3> points;
    const Island* outline = OutlineIsland(part);
    for (int p = 0; outline && p < outline->pathCount(); ++p)
        for (int e = 0; e < outline->path(p)->count(); ++e) {
            const PathElement* element = outline->path(p)->element(e);
            if (element && (element->kind == KindLine || element->kind == KindArc))
                points.push_back(element->endPoint());
        }
    return points;
}

class BranchTapTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        owner.connectors[{3, 0}].connectorIndex = 3;
    }
    // The branch end is connector 3, the seam seam 1.
    static void fillBranchPasser(Passer& p)
    {
        p.addInt1(3);
        p.addInt2(1);
    }
};

// ------------------------------------------------------------------------------------------------

TEST_F(BranchTapTest, FootprintsOfTheMembers)
{
    Item* o = item.get();
    struct Case {
        const char* name;
        std::unique_ptr<BranchTap> tap;
        double footprint;
    };
    Case cases[] = {
        {"shoe h 90 at 45", std::make_unique<ShoeBranchTap>(o, 400, 200, 200, -1, 100, 45, 0, 0, 90, 0, 0, 90, 0, 0, 0), 300},
        {"tapered at 45", RoundTaperedBranchTap(o, 400, 150, 100, 45, 0, 0, 90, 0), 350},
        {"flared by 0", RoundFlaredBranchTap(o, 400, 150, 100, 0, 0, 0, 0, 90, 0, FlaredBranchTap::NoLimit,
                                             FlaredBranchTap::NoLimit), 150},
        {"twin-flared by 20", RoundTwinFlaredBranchTap(o, 400, 150, 100, 20, 0, 90, 0, 0), 2 * tand(20) * 100 + 150},
        {"straight at 45", RoundStraightBranchTap(o, 400, 150, 100, 45, 0, 0, 90, 0, 0, 0), 150 / sind(45)},
        // Square walls and heels: the straight branch, and no division by tan 90.
        {"tapered at 90", RoundTaperedBranchTap(o, 400, 150, 100, 90, 0, 0, 90, 0), 150},
        {"shoe at 90", RoundShoeBranchTap(o, 400, 150, 100, 90, 0, 0, 90, 0, 0, 90), 150},
        // Along the main there is no foot: nothing divides by sin 0.
        {"straight at 0", RoundStraightBranchTap(o, 400, 150, 100, 0, 0, 0, 90, 0, 0, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.tap->footprint, c.footprint, 1e-9) << c.name;
    EXPECT_EQ(TakeMathError(), 0);
}

// A branch of 16 segments; seam codes swap 1001 and 1002 on a branch no deeper than wide.
TEST_F(BranchTapTest, SplitAnglesFromAnglesAndSeamCodes)
{
    DatabaseTableType sixteen;
    sixteen.segmentsForDiameter = [](const Persistent&, double) { return 16; };
    dbtest::TestTableRegistration<MemberDiameters> registration("Diameter.BRX", sixteen);
    Database withTable;
    SetCurrentDatabase(&withTable);
    struct Restore {
        Database* db;
        ~Restore() { SetCurrentDatabase(db); }
    } restore{db};

    auto tap = RoundStraightBranchTap(item.get(), 400, 200, 100, 90, 0, 0, 90, 0, 0, 0);
    tap->setSplitAngles(0, 1);
    EXPECT_EQ(tap->splitList, (std::vector<int32_t>{0}));
    tap->setSplitAngles(45, 4);
    ASSERT_EQ(tap->splitList.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(Item::angleForSegmentIndex(tap->splitList[i], 16, 0), 45 + 90.0 * i, 1e-9) << i;
    // More pieces than segments: each index once.
    tap->setSplitAngles(0, 32);
    EXPECT_EQ(std::set<int32_t>(tap->splitList.begin(), tap->splitList.end()).size(), tap->splitList.size());
    EXPECT_LT(tap->splitList.size(), 32u);

    std::vector<int32_t> swapped, plain;
    item->seamPositionPoints(1001, 2, swapped, 16, 1, 0);
    item->seamPositionPoints(1001, 2, plain, 16, 0, 0);
    ASSERT_NE(swapped, plain);
    auto wide = OvalStraightBranchTap(item.get(), 400, 300, 150, 100, 90, 0, 0, 90, 0, 0, 0);
    wide->setSplitAngles(1001, 2);
    EXPECT_EQ(wide->splitList, swapped);
    auto deep = OvalStraightBranchTap(item.get(), 400, 150, 300, 100, 90, 0, 0, 90, 0, 0, 0);
    deep->setSplitAngles(1001, 2);
    EXPECT_EQ(deep->splitList, plain);
}

// A main of D 400 and length 1000.
TEST_F(BranchTapTest, FitsOnMainAtTheLimits)
{
    TapTestMain main(item.get(), 400, 1000);
    struct Case {
        double w, d, angle, position, offset;
        int fits;
    } cases[] = {
        {1000, 200, 90, 0, 0, 1},      // the foot fills the main
        {1000, 200, 90, -0.1, 0, 0},   // before its start
        {1000, 200, 90, 0.1, 0, 0},    // past its end
        {200, 200, 90, 300, 100, 1},   // |offset| + d / 2 = R
        {200, 200, 90, 300, 100.1, 0},
        {200, 200, 0, 300, 0, 0},      // along the main
        {200, 200, 180, 300, 0, 0},
    };
    for (const Case& c : cases) {
        StraightBranchTap tap(item.get(), 400, c.w, c.d, -1, 100, c.angle, c.position, c.offset, 90, 0, 0, 0, 0);
        EXPECT_EQ(tap.fitsOnMain(main), c.fits) << c.w << " " << c.angle << " " << c.position << " " << c.offset;
    }
    EXPECT_EQ(TakeMathError(), 0);
    // Flares of 10 and 30 degrees across the main: the 30 degree wall of a 200 branch passes a 400 main by.
    TapTestMain wider(item.get(), 800, 2000);
    EXPECT_EQ(OvalTwinFlaredBranchTap(item.get(), 800, 200, 200, 150, 10, 300, 90, 0, 0, 30)->fitsOnMain(wider), 1);
    EXPECT_EQ(TakeMathError(), 0);
    EXPECT_EQ(OvalTwinFlaredBranchTap(item.get(), 400, 200, 200, 150, 10, 300, 90, 0, 0, 30)->fitsOnMain(main), 0);
}

TEST_F(BranchTapTest, OpeningsGoToTheFarFootWithHalfTheValue)
{
    TapTestMain main(item.get(), 400, 1000);
    auto tap = RoundStraightBranchTap(item.get(), 400, 200, 150, 60, 300, 40, 120, 0, 0, 0);
    tap->cutOpening(main, 4);
    ASSERT_TRUE(main.placed);
    for (const IslandPath* path : main.placed->paths)
        EXPECT_EQ(path->pathValue, -2);
    EXPECT_NEAR(main.along, 300 + 200 / sind(60), 1e-9);
    EXPECT_EQ(main.offset, 40);
    EXPECT_EQ(main.angle, 120);

    // A reversed shoe cuts its opening mirrored, from the position on.
    auto shoe = RoundShoeBranchTap(item.get(), 400, 200, 150, 45, 300, 0, 90, 0, 0, 90);
    shoe->cutOpening(main, 0);
    ASSERT_TRUE(main.placed);
    Extent plain;
    main.placed->extents(plain, MaskContour);
    EXPECT_NEAR(main.along, 300 + shoe->footprint, 1e-9);
    shoe->reversed = 1;
    shoe->cutOpening(main, 0);
    Extent mirrored;
    main.placed->extents(mirrored, MaskContour);
    EXPECT_EQ(main.along, 300);
    EXPECT_NEAR(mirrored.min.x, -plain.max.x, 1e-9);
    EXPECT_NEAR(mirrored.max.x, -plain.min.x, 1e-9);
    // The opening spans the shoe's foot along the main.
    EXPECT_NEAR(plain.max.x - plain.min.x, shoe->footprint, 1e-6);
}

// d 200 on D 400 at 90 degrees: the end edge is the girth, each generator L and the main's depth below the
// top line, and the opening 200 along the main by 400 asin(0.5) round it. One piece carries its diameter.
TEST_F(BranchTapTest, StraightRoundStubIsItsGirthByItsGenerators)
{
    TheItemModelHooks().makePartLabel = [](double value, double angle, int kind) -> PartRecord* {
        return new TapTestLabel(value, angle, kind);
    };
    const double D = 400, d = 200, L = 150, R = D / 2;
    auto tap = RoundStraightBranchTap(item.get(), D, d, L, 90, 300, 0, 90, 50, 0, 0);
    Passer passer;
    fillBranchPasser(passer);
    tap->developStub(&passer);
    ASSERT_EQ(tap->parts.count(), 1);
    const Part& piece = *tap->parts.at(0);
    const Extent box = TapOutlineBox(piece);
    EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-9 * d);
    // The deepest generator stands where the branch's side meets the main at d / 2 across.
    EXPECT_NEAR(box.max.y - box.min.y, L + R - std::sqrt(R * R - d * d / 4), 1e-9 * d);
    // The end edge is the straight one across the whole girth.
    const std::vector<Point3> points = TapOutlinePoints(piece);
    const auto spans = [&](double y) {
        double low = 1e300, high = -1e300;
        for (const Point3& p : points)
            if (std::fabs(p.y - y) < 1e-9) {
                low = std::min(low, p.x);
                high = std::max(high, p.x);
            }
        return high - low > Pi * d - 1e-6;
    };
    ASSERT_NE(spans(box.max.y), spans(box.min.y));
    const double endY = spans(box.max.y) ? box.max.y : box.min.y;
    int generators = 0;
    for (const Point3& p : points) {
        // Every point of the saddle edge lies L + depth from the end edge, the depth that of its girth place.
        const double height = std::fabs(endY - p.y);
        if (height < 1e-9)
            continue;
        const double theta = (p.x - box.min.x) / (d / 2) * 180 / Pi;
        EXPECT_NEAR(height, L + SaddleDepth(R, d / 2, 90, 0, theta), 1e-9 * d) << p.x;
        ++generators;
    }
    // Fitting the finished piece leaves out the points of nearly straight stretches.
    EXPECT_GE(generators, 30);
    auto* label = dynamic_cast<TapTestLabel*>(piece.attachment);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->value, d);
    EXPECT_EQ(label->angle, 180);
    EXPECT_EQ(label->kind, 0);

    std::unique_ptr<Island> opening(tap->openingOutline());
    ASSERT_TRUE(opening);
    Extent hole;
    opening->extents(hole, MaskContour);
    EXPECT_NEAR(hole.max.x - hole.min.x, d, 1e-9 * d);
    EXPECT_NEAR(hole.max.y - hole.min.y, D * std::asin(0.5), 1e-9 * d);
    EXPECT_NEAR(hole.max.x, 0, 1e-9 * d) << "its origin at the far foot";
}

// Three and four pieces of the oval shoe's seam layout; a round shoe keeps the angles.
TEST_F(BranchTapTest, OvalShoeSplitsByItsSeamLayout)
{
    auto oval = OvalShoeBranchTap(item.get(), 400, 300, 150, 100, 45, 0, 0, 90, 0, 0, 0, 0, 0);
    oval->setOvalSeamLayout();
    const int n = 48, c = (n + 8) / 4, b = (3 * n + 24) / 4;
    oval->setSplitAngles(0, 4);
    EXPECT_EQ(oval->splitList, (std::vector<int32_t>{c, b, b + 1, c - 1}));
    EXPECT_EQ(oval->mirrorPieces, 1);
    oval->setSplitAngles(0, 3);
    EXPECT_EQ(oval->splitList, (std::vector<int32_t>{0, c + 1, b - 1}));

    auto round = RoundShoeBranchTap(item.get(), 400, 200, 100, 45, 0, 0, 90, 0, 0, 90);
    round->setOvalSeamLayout();
    round->setSplitAngles(0, 4);
    EXPECT_EQ(round->splitList.size(), 4u);
    EXPECT_EQ(round->splitList[0], 0);
    EXPECT_EQ(round->mirrorPieces, 0);
}

// A cone whose base is the branch, set under its end, is the straight stub; a base wider than the main does
// not fit.
TEST_F(BranchTapTest, ConicalStubOfEqualDiametersIsTheStraightStub)
{
    const double D = 400, d = 200, L = 150;
    for (double offset : {0.0, 50.0}) {
        ConicalBranchTap cone(item.get(), D, d, L, 90, 300, offset, 90, 0, d, d, -offset);
        // The cone stands on the other side: its end lies at -offset.
        auto straight = RoundStraightBranchTap(item.get(), D, d, L, 90, 300, -offset, 90, 0, 0, 0);
        Passer a, b;
        fillBranchPasser(a);
        fillBranchPasser(b);
        cone.developStub(&a);
        straight->developStub(&b);
        ASSERT_EQ(cone.parts.count(), 1);
        ASSERT_EQ(straight->parts.count(), 1);
        // The same saddle on the main: the same opening.
        std::unique_ptr<Island> coneHole(cone.openingOutline()), straightHole(straight->openingOutline());
        Extent h1, h2;
        coneHole->extents(h1, MaskContour);
        straightHole->extents(h2, MaskContour);
        for (auto [a, b] : {std::pair{h1.min.x, h2.min.x}, {h1.max.x, h2.max.x}, {h1.max.y - h1.min.y, h2.max.y - h2.min.y}})
            EXPECT_NEAR(a, b, 1e-6) << offset;
        EXPECT_NEAR(coneHole->length(MaskContour), straightHole->length(MaskContour), 1e-6) << offset;
        // The same surface, laid out by triangles against parallel generators: the end edge's girth alike,
        // the generators within the triangulation's spread.
        const Extent coneBox = TapOutlineBox(*cone.parts.at(0)), straightBox = TapOutlineBox(*straight->parts.at(0));
        EXPECT_NEAR(coneBox.max.x - coneBox.min.x, straightBox.max.x - straightBox.min.x, 1e-6 * Pi * d) << offset;
        EXPECT_NEAR(coneBox.max.y - coneBox.min.y, straightBox.max.y - straightBox.min.y, 5e-4 * L) << offset;
    }
    TapTestMain main(item.get(), D, 1000);
    EXPECT_EQ(ConicalBranchTap(item.get(), D, d, L, 90, 300, 0, 90, 0, 300, 300, 0).fitsOnMain(main), 1);
    EXPECT_EQ(ConicalBranchTap(item.get(), D, d, L, 90, 300, 0, 90, 0, 300, 300, 60).fitsOnMain(main), 0);
    EXPECT_EQ(ConicalBranchTap(item.get(), D, d, L, 90, 300, 0, 90, 0, 300, 420, 0).fitsOnMain(main), 0);
}

} // namespace
} // namespace itemtest
