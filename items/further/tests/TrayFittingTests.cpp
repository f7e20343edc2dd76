// The fittings one by one, with the cases their descriptions single out: rung counts and where the rungs
// stand, the tee's branch not given and its flat variant, the reducer's calculated slope and its ends, the
// vertical bend's inner radius, the offset's straight, stepped-down and unreachable variants, and the
// cross's corners and arm mouths.

#include "items/further/tests/TrayTestKit.h"

#include "foundation/Trig.h"
#include "items/further/ItemClass1338.h"
#include "items/further/ItemClass1348.h"
#include "items/further/ItemClass1349.h"
#include "items/further/ItemClass1350.h"
#include "items/further/ItemClass1351.h"
#include "items/further/ItemClass1356.h"

#include <cmath>
#include <vector>

namespace traytest {
namespace {

constexpr double Same9 = 1e-9;

// ------------------------------------------------------------------------------------------------
// Horizontal bend

TEST_F(TrayTest, BendRungsStandOnTheExtensionsAndAtEqualSteps)
{
    // Defaults: W 600, R 300, E 50, rung 25 x 25 at depth 300 below the top of rails 100 high, first rung
    // 300 from the free end: f = 312.5, the rung level -262.5.
    const double W = 600, R = 300, E = 50, f = 312.5, zr = -262.5;
    auto bend = make<ItemClass1348>();
    bend->option(ItemClass1348::Construction)->value = TrayItem::Ladder;
    bend->parameter(ItemClass1348::Angle)->value = 90;
    bend->option(ItemClass1348::RungCount)->value = 4;
    const Pattern3d& ladder = built(*bend);
    EXPECT_TRUE(HasBar(ladder, Point3D(R, -(E - f), zr), W, 25, 25, 0)) << "first rung on the inlet extension";
    // At 90 degrees the outlet extension runs along -x: the last rung lies E - f from the curve's end.
    EXPECT_TRUE(HasBar(ladder, Point3D(-(E - f), R, zr), W, 25, 25, 90)) << "last rung on the outlet extension";
    for (double a : {30.0, 60.0})
        EXPECT_TRUE(HasBar(ladder, Point3D(R * cosd(a), R * sind(a), zr), W, 25, 25, a)) << a;
    const int fourRungs = ladder.faces.count();

    // Two rungs: the end ones only; the rod-joined basket has only its two end baskets, joined by three rods.
    bend->option(ItemClass1348::RungCount)->value = 2;
    EXPECT_EQ(built(*bend).faces.count(), fourRungs - 2 * 4);
    bend->option(ItemClass1348::Construction)->value = TrayItem::RodBasket;
    const int twoBaskets = built(*bend).faces.count();
    bend->option(ItemClass1348::RungCount)->value = 3;
    const int threeBaskets = built(*bend).faces.count();
    // Each short basket two frames (3 bars each), eight bottom wires and four side bars; each rod one bar.
    const int basket = 4 * (2 * 3 + 8 + 4), rod = 4;
    EXPECT_EQ(twoBaskets, 2 * basket + 3 * rod);
    EXPECT_EQ(threeBaskets, 3 * basket + 6 * rod);
}

// ------------------------------------------------------------------------------------------------
// Tee

TEST_F(TrayTest, TeeBranchWidthNotGivenIsTheMainWidth)
{
    auto tee = make<ItemClass1349>();
    tee->parameter(ItemClass1349::BranchWidth)->value = SpecialValueBase;
    tee->parameter(ItemClass1349::Width)->value = 500;
    EXPECT_EQ(tee->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(tee->W2, 500);
    EXPECT_EQ(tee->parameterValueOrFallback(ItemClass1349::BranchWidth), 500);
    EXPECT_EQ(tee->parameter(ItemClass1349::BranchWidth)->value, SpecialValueBase) << "the stored value stays";
}

// The turned tee stands its ends on their depth; 879 lies flat, hides the branch's turn and declares the
// sizes the other way round.
TEST_F(TrayTest, TheFlatTeeHidesItsTurnLiesFlatAndSwapsItsEndSizes)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int32_t, int32_t>> pairs;
        int32_t turnKind;
    } cases[] = {{1, {{1, 0}, {1, 0}, {1, 2}}, OptionKindChoice}, {879, {{0, 1}, {0, 1}, {2, 1}}, OptionKindInactive}};
    for (const Case& c : cases) {
        auto tee = make<ItemClass1349>(c.pattern);
        tee->declareConnectors();
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const ConnectorPair& pair : tee->connectorPairs)
            pairs.emplace_back(pair.first, pair.second);
        EXPECT_EQ(pairs, c.pairs) << c.pattern;
        EXPECT_EQ(tee->option(ItemClass1349::BranchTurn)->kind, c.turnKind) << c.pattern;
        Point3D low, high;
        FaceExtents(built(*tee), low, high);
        if (c.pattern == ItemClass1349::FlatPattern) {
            EXPECT_NEAR(low.z, -50, Same9);
            EXPECT_NEAR(high.z, 50, Same9);
            EXPECT_NEAR(low.y, -50, Same9) << "the branch's free end";
        }
    }
    // Option 2 = 1 turns the branch up instead of down.
    auto up = make<ItemClass1349>();
    up->option(ItemClass1349::BranchTurn)->value = 1;
    Point3D low, high;
    FaceExtents(built(*up), low, high);
    EXPECT_NEAR(high.z, 50 + 300 + 300, Same9);
}

// The floor (and lid) between the corners: edge code 2, or 7 where no extension continues it.
TEST_F(TrayTest, TeeMiddleFloorShowsItsEndsWithoutExtensions)
{
    for (const auto& [E, mask] : {std::pair(50.0, 2), std::pair(0.0, 7)}) {
        auto tee = make<ItemClass1349>(ItemClass1349::FlatPattern);
        tee->parameter(ItemClass1349::Extension)->value = E;
        int found = 0;
        for (const Def3DFace* f : built(*tee).faces)
            if (Same(f->corners[0], 0, 300, -50, Same9) && Same(f->corners[2], 1200, 900, -50, Same9)) {
                EXPECT_EQ(f->edgeMask, mask) << E;
                ++found;
            }
        EXPECT_EQ(found, 1) << E;
    }
}

// ------------------------------------------------------------------------------------------------
// Reducer

TEST_F(TrayTest, ReducerSlopeGivenOrCalculated)
{
    auto reducer = make<ItemClass1351>();
    reducer->readDimensions();
    // Centred, 600 to 450: both sides move in by 75.
    EXPECT_EQ(reducer->offset, 75);
    EXPECT_EQ(reducer->parameter(ItemClass1351::SlopeAngle)->state, ParameterInput);
    EXPECT_NEAR(reducer->slopeRun, 75 * tand(20), Same9);
    EXPECT_NEAR(reducer->narrowRun, 450 - 75 * tand(20) - 200, Same9);

    reducer->option(ItemClass1351::SlopeMode)->value = ItemClass1351::SlopeCalculated;
    reducer->readDimensions();
    EXPECT_NEAR(reducer->angle, std::atan2(450.0, 75.0) * 180 / Pi, 1e-9) << "the direction of (o, L)";
    EXPECT_EQ(reducer->straight, 0);
    EXPECT_EQ(reducer->slopeRun, 450);
    EXPECT_EQ(reducer->narrowRun, 0);
    for (int n : {ItemClass1351::SlopeAngle, ItemClass1351::Straight})
        EXPECT_EQ(reducer->parameter(n)->state, ParameterCalculated) << n;
    EXPECT_EQ(reducer->parameter(ItemClass1351::SlopeAngle)->value, 20) << "calculated, the value kept";

    // One side only: it moves by the whole difference.
    reducer->option(ItemClass1351::Offset)->value = ItemClass1351::SideOneSlopes;
    reducer->readDimensions();
    EXPECT_EQ(reducer->offset, 150);
    EXPECT_EQ(reducer->narrowShift(), 150);
}

TEST_F(TrayTest, ReducerEndsDepthsAndRungs)
{
    // Equal widths: no slope, both rails straight over the length.
    auto straight = make<ItemClass1351>();
    straight->parameter(ItemClass1351::Width2)->value = 600;
    straight->option(ItemClass1351::Construction)->value = TrayItem::Ladder;
    const Pattern3d& rails = built(*straight);
    EXPECT_EQ(straight->offset, 0);
    EXPECT_EQ(straight->slopeLength, 0);
    Point3D low, high;
    FaceExtents(rails, low, high);
    EXPECT_NEAR(low.x, -(300 + 25), Same9);
    EXPECT_NEAR(high.x, 300 + 25, Same9);

    // D2 not given: the narrow end keeps D1 and the closed box has no step; given, a step face closes the lid.
    auto box = make<ItemClass1351>();
    box->option(ItemClass1351::Construction)->value = TrayItem::ClosedBox;
    const int plain = built(*box).faces.count();
    box->parameter(ItemClass1351::Depth2)->value = 100;
    EXPECT_EQ(built(*box).faces.count(), plain + 1);
    box->declareConnectors();
    EXPECT_EQ(box->connectorPairs.back().second, ItemClass1351::Depth2);

    // The ladder has a rung at each end, whatever the length.
    auto ladder = make<ItemClass1351>();
    ladder->option(ItemClass1351::Construction)->value = TrayItem::Ladder;
    const int shortOne = built(*ladder).faces.count();
    ladder->parameter(ItemClass1351::Length)->value = 6000;
    EXPECT_EQ(built(*ladder).faces.count(), shortOne);
    EXPECT_TRUE(HasBar(*ladder->model, Point3D(-300 + 75, 6000 - 92.5, -(120 - 75 + 12.5)), 450, 25, 25, 0));
}

// ------------------------------------------------------------------------------------------------
// Vertical bend

TEST_F(TrayTest, VerticalBendInnerRadiusAndRailPieces)
{
    auto bend = make<ItemClass1350>();
    bend->parameter(ItemClass1350::Angle)->value = 90;
    bend->readDimensions();
    EXPECT_NEAR(bend->innerRadius, 250, Same9) << "P 300 less E 50 / tan 45";

    // Two rungs: each rail two pieces (inlet and outlet, each half the polygon) and the two end rungs.
    bend->option(ItemClass1350::RungCount)->value = 2;
    bend->option(ItemClass1350::Construction)->value = TrayItem::Ladder;
    EXPECT_EQ(built(*bend).faces.count(), 2 * 2 * 4 + 2 * 4);

    // P 0: no inner radius; the rails' joint lies at (D/2) / cos(45); the channel's outer wall is two flat
    // faces meeting at D / cos(45) on the bisector, (100, 100) before the downward bend is turned over.
    bend->parameter(ItemClass1350::RadiusBase)->value = 0;
    bend->readDimensions();
    EXPECT_EQ(bend->innerRadius, 0);
    EXPECT_NEAR(bend->jointRadius, 50 / cosd(45), Same9);
    bend->option(ItemClass1350::Construction)->value = TrayItem::Channel;
    int heelCorners = 0;
    for (const Def3DFace* f : built(*bend).faces)
        for (const Point3D& p : f->corners)
            heelCorners += Same(p, -100, -100, 300, 1e-9) ? 1 : 0;
    EXPECT_GE(heelCorners, 2) << "both heel faces reach the corner";
}

// ------------------------------------------------------------------------------------------------
// Offset

TEST_F(TrayTest, OffsetStraightSteppedAndUnreachable)
{
    // No offset: a straight tray of the length.
    auto straight = make<ItemClass1356>();
    straight->parameter(ItemClass1356::Length)->value = 1000;
    straight->parameter(ItemClass1356::Offset)->value = 0;
    straight->option(ItemClass1356::Construction)->value = ItemClass1356::OffsetBox;
    Point3D low, high;
    FaceExtents(built(*straight), low, high);
    EXPECT_TRUE(Same(low, 0, -50, -300, Same9));
    EXPECT_TRUE(Same(high, 1000, 50, 300, Same9));
    EXPECT_EQ(straight->tangentLength, 0);

    // A step up and a step down of 200 over 1000: mirror images whose pieces meet at mitred joints (the
    // four edges of each joint shared by the two pieces; only the tray's two ends stay open).
    for (double S : {200.0, -200.0}) {
        auto stepped = make<ItemClass1356>();
        stepped->parameter(ItemClass1356::Length)->value = 1000;
        stepped->parameter(ItemClass1356::Offset)->value = S;
        stepped->option(ItemClass1356::Construction)->value = ItemClass1356::OffsetBox;
        const Pattern3d& m = built(*stepped);
        EXPECT_GT(stepped->tangentLength, 0) << S;
        EXPECT_NEAR(NormaliseAngle(stepped->slopeAngle), NormaliseAngle(2 * stepped->halfTurn), 1e-6) << S;
        EXPECT_EQ(EdgesByUse(m), (std::map<int, int>{{1, 8}, {2, 3 * 4 + 2 * 4}})) << S;
        FaceExtents(m, low, high);
        EXPECT_NEAR(S > 0 ? high.y : low.y, S + (S > 0 ? 50 : -50), Same9) << S;
    }

    // A bend of radius D that cannot reach the step: no tangent, square joints, the slope straight from the
    // end of the first straight to the start of the last.
    auto unreachable = make<ItemClass1356>();
    unreachable->parameter(ItemClass1356::Length)->value = 150;
    unreachable->readDimensions();
    unreachable->workOutSlope();
    EXPECT_EQ(unreachable->tangentLength, 0);
    EXPECT_EQ(unreachable->halfTurn, 0);
    EXPECT_NEAR(unreachable->slopeAngle, std::atan2(100.0, 50.0) * 180 / Pi, 1e-9);
    EXPECT_NEAR(unreachable->slopeLength, std::hypot(50.0, 100.0), Same9);
}

// ------------------------------------------------------------------------------------------------
// Cross

TEST_F(TrayTest, CrossCornersAndArmMouths)
{
    // Curved corners: per quadrant 24 wall faces, 24 floor triangles, the mouth triangle and the arm's
    // three sides. Flat corners: one wall on the chord and one triangle to the centre instead.
    for (const auto& [flat, faces] : {std::pair(0, 4 * (24 + 24 + 1 + 3)), std::pair(1, 4 * (1 + 1 + 1 + 3))}) {
        auto cross = make<ItemClass1338>();
        cross->option(ItemClass1338::FlatCorners)->value = flat;
        EXPECT_EQ(built(*cross).faces.count(), faces) << flat;
    }
    // The mouth triangles (floor to the centre) show their mouth line only where no arm continues it.
    for (const auto& [E, mask] : {std::pair(50.0, 0), std::pair(0.0, 1)}) {
        auto cross = make<ItemClass1338>();
        cross->parameter(ItemClass1338::Extension)->value = E;
        int mouths = 0;
        for (const Def3DFace* f : built(*cross).faces)
            if (Same(f->corners[2], 0, 0, -50, Same9) && Same(f->corners[3], f->corners[0].x, f->corners[0].y, -50, 0) &&
                std::fabs(f->corners[0].distanceTo(f->corners[1]) - 600) < 1e-9) {
                EXPECT_EQ(f->edgeMask, mask) << E;
                ++mouths;
            }
        EXPECT_EQ(mouths, 4) << E;
    }
    // The wire size is not used by the model.
    for (int construction : {TrayItem::Channel, TrayItem::Ladder, TrayItem::ClosedBox}) {
        auto a = make<ItemClass1338>(), b = make<ItemClass1338>();
        for (auto* cross : {a.get(), b.get()}) {
            cross->option(ItemClass1338::Construction)->value = construction;
            cross->option(ItemClass1338::BottomPattern)->value = 1;
        }
        b->parameter(ItemClass1338::WireBlock)->value = 50;
        EXPECT_EQ(Corners(built(*a)), Corners(built(*b))) << construction;
        EXPECT_EQ(built(*a).entities.count(), built(*b).entities.count()) << construction;
    }
}

} // namespace
} // namespace traytest
