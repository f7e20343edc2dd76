// The rectangular branches on round mains: the saddle tap (a square sloped wall, centring, a front that
// misses the main, the connector allowance taken once, the elliptic opening) and the branch stub (wrap,
// halves and four walls by the overhang, the cross-shaped blank round a panel).

#include "items/components/RectangularBranchStub.h"
#include "items/components/RectangularSaddleTap.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RunWrap.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

// The rectangular branch's end is connector 1 (allowance 12), its seam seam 1.
void FillRectangularPasser(Passer& p)
{
    p.addInt1(1);
    p.addInt2(1);
}

int CountOfKind(const Part& part, int kind)
{
    int n = 0;
    for (const Island* island : part.islands)
        for (int p = 0; island && p < island->pathCount(); ++p)
            for (int e = 0; e < island->path(p)->count(); ++e)
                n += island->path(p)->element(e)->kind == kind ? 1 : 0;
    return n;
}

using RectangularBranchTest = ComponentTest;

// D 400, w 200, d 100, L 300 with an extension of 40; angle 0: the sloped wall stands square.
TEST_F(RectangularBranchTest, SquareSlopedWallGivesRectangularFronts)
{
    RectangularSaddleTap tap(item.get(), 400, 200, 100, 300, 0, 100, 0, 90, 40, 0, 0, 1000, 0, 1);
    EXPECT_EQ(tap.footprint, 200);
    EXPECT_NEAR(tap.slant, 300 - 40, 1e-12);
    tap.onePiece = 0;
    Passer passer;
    passer.addInt2(1);
    tap.developStub(&passer);
    ASSERT_EQ(tap.parts.count(), 4);
    // Fronts A and B: each a rectangle w by the wall's height down to the main at its angle.
    const double R = 200, height = R + 300 - R * sind(tap.wallAngle1);
    for (int n : {0, 1}) {
        Island* outline = OutlineIsland(*tap.parts.at(n));
        ASSERT_NE(outline, nullptr);
        Extent box;
        outline->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, 200, 1e-9) << n;
        EXPECT_NEAR(box.max.y - box.min.y, height, 1e-9) << n;
        EXPECT_NEAR(std::fabs(outline->signedArea()), 200 * height, 1e-6) << n;
    }
}

TEST_F(RectangularBranchTest, PositionNotGivenCentresTheTap)
{
    RectangularSaddleTap square(item.get(), 400, 200, 100, 300, 0, RectangularSaddleTap::NotGiven, 0, 90, 40, 0, 0,
                                1000, 0, 1);
    EXPECT_EQ(square.position, 400);
    // Sloped by 30 degrees over L - ext: the foot grows by tan 30 x 260, half of it on each side.
    RectangularSaddleTap sloped(item.get(), 400, 200, 100, 300, 30, RectangularSaddleTap::NotGiven, 0, 90, 40, 0, 0,
                                1000, 0, 1);
    EXPECT_NEAR(sloped.position, (800 - tand(30) * 260) / 2, 1e-9);
    EXPECT_NEAR(sloped.position * 2 + sloped.footprint, 1000, 1e-9);
}

// A front 50 past the main (offset 100 + d / 2 = 250 > R 200).
TEST_F(RectangularBranchTest, FrontsThatMissTheMainTakeAnAngleNeverTheMarker)
{
    const double R = 200;
    RectangularSaddleTap zero(item.get(), 400, 200, 300, 300, 0, 100, 100, 90, 0, 0, 0, 1000, 0, 1);
    EXPECT_EQ(zero.wallAngle1, 0);
    for (int mode : {0, 2}) {
        RectangularSaddleTap tangent(item.get(), 400, 200, 300, 300, 0, 100, 100, 90, 0, 0, 0, 1000, 0, mode);
        EXPECT_NEAR(tangent.wallAngle1, NormaliseAngle(MainCircleTangentAngle(R, 150, R + 300, 100)), 1e-9) << mode;
        EXPECT_LT(tangent.drop1, 2 * R + 1) << "a drop of the main's size at most";
    }
    RoundRunWrap main(item.get(), 400, 1000, 0, 0, nullptr);
    EXPECT_EQ(zero.fitsOnMain(main), 0) << "sub-kind 0 stands on the main";
    RectangularSaddleTap fits(item.get(), 400, 200, 300, 300, 0, 100, 0, 90, 0, 0, 0, 1000, 0, 1);
    EXPECT_EQ(fits.fitsOnMain(main), 1);
}

// End connector 1 takes 12 off L once: a second development and a model after it find L shortened already.
TEST_F(RectangularBranchTest, ConnectorAllowanceIsTakenOnce)
{
    RectangularSaddleTap tap(item.get(), 400, 200, 100, 300, 20, 100, 0, 90, 40, 0, 0, 1000, 1, 1);
    Passer passer;
    FillRectangularPasser(passer);
    tap.developStub(&passer);
    EXPECT_EQ(tap.branchLength, 288);
    EXPECT_EQ(tap.extension, 28);
    const double footprint = tap.footprint;
    tap.developStub(&passer);
    EXPECT_EQ(tap.branchLength, 288);
    takeoff().connectorsInModels = 1;
    Pattern3d model(item.get());
    item->model = &model;
    tap.buildModel(Point3D(), 1, 0);
    item->model = nullptr;
    EXPECT_EQ(tap.branchLength, 288);
    EXPECT_EQ(tap.footprint, footprint);
    EXPECT_GT(model.faces.count(), 0);
}

// The one-piece wrap and the sloped wall; four pieces: fronts A and B, the upright wall and the sloped one.
TEST_F(RectangularBranchTest, PiecesOfTheSaddleTap)
{
    for (int subKind : {0, 1, 2}) {
        RectangularSaddleTap tap(item.get(), 400, 200, 100, 300, 20, 100, 0, 90, 40, 0, subKind, 1000, 0, 1);
        Passer passer;
        passer.addInt2(1);
        tap.developStub(&passer);
        EXPECT_EQ(tap.parts.count(), 2) << subKind;
        tap.onePiece = 0;
        tap.developStub(&passer);
        EXPECT_EQ(tap.parts.count(), 4) << subKind;
        for (const Part* part : tap.parts) {
            Island* outline = OutlineIsland(*part);
            ASSERT_NE(outline, nullptr) << subKind;
            EXPECT_TRUE(outline->isClosed(true)) << subKind;
            DumpOutlines(("saddle_tap_" + std::to_string(subKind)).c_str(), *part);
        }
    }
}

// Sub-kind 2's opening follows the ellipse where the sloped wall cuts the main: its near end reaches out
// by tan(angle) times the drop at a1 and a2, beyond the rectangle of sub-kind 0.
TEST_F(RectangularBranchTest, EllipticOpeningReachesPastTheFoot)
{
    const double angle = 30, R = 200;
    RectangularSaddleTap plane(item.get(), 400, 200, 300, 300, angle, 100, 0, 90, 40, 0, 0, 1000, 0, 1);
    RectangularSaddleTap elliptic(item.get(), 400, 200, 300, 300, angle, 100, 0, 90, 40, 0, 2, 1000, 0, 1);
    std::unique_ptr<Island> rectangle(plane.openingOutline()), ellipse(elliptic.openingOutline());
    Extent a, b;
    rectangle->extents(a, MaskContour);
    ellipse->extents(b, MaskContour);
    EXPECT_NEAR(a.max.x - a.min.x, plane.footprint, 1e-9);
    const double reach = tand(angle) * (R - R * sind(elliptic.wallAngle1));
    EXPECT_NEAR(b.max.x - b.min.x, elliptic.footprint + reach, 1e-6);
    EXPECT_NEAR(b.max.y - b.min.y, a.max.y - a.min.y, 1e-6) << "both run round the main from a1 to a2";
    EXPECT_TRUE(ellipse->isClosed(true));
}

// ------------------------------------------------------------------------------------------------

// D 400, w 200, L 300, extension 40.
TEST_F(RectangularBranchTest, BranchStubPiecesByOverhang)
{
    struct Case {
        double d, offset;
        int pieces, parts;
    } cases[] = {{100, 0, 1, 1}, {100, 0, 2, 2}, {100, 0, 4, 4}, {100, 0, 3, 0}, {500, 0, 1, 4}, {300, 100, 2, 4}};
    for (const Case& c : cases) {
        RectangularBranchStub stub(item.get(), 400, 200, c.d, 300, 100, c.offset, 90, 40, nullptr, nullptr, 0);
        Passer passer;
        passer.addInt2(1);
        stub.develop(&passer, c.pieces);
        ASSERT_EQ(stub.parts.count(), c.parts) << c.d << " " << c.pieces;
        int notches = 0;
        for (const Part* part : stub.parts) {
            EXPECT_TRUE(OutlineIsland(*part)->isClosed(true)) << c.d;
            notches += CountOfKind(*part, KindNotch);
        }
        if (c.d > 400) {
            EXPECT_GT(notches, 0) << "seam notches at the extension";
        }
    }
}

// A panel on top: one blank, the top with the four walls folded out round it, the panel's hole in its middle.
TEST_F(RectangularBranchTest, PanelMakesOneCrossShapedBlank)
{
    const double D = 400, R = D / 2, w = 200, d = 100, L = 300;
    RectanglePanel panel(item.get(), 150, 60, 0);
    RectangularBranchStub stub(item.get(), D, w, d, L, 100, 0, 90, 0, &panel, nullptr, 0);
    Passer passer;
    passer.addInt2(3);   // no seam reference: no flaps
    stub.develop(&passer, 1);
    ASSERT_EQ(stub.parts.count(), 1);
    const Part& blank = *stub.parts.at(0);
    Island* outline = OutlineIsland(blank);
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isClosed(true));
    // The walls: two fronts w by h and two cheeks d by h less the main's segment above their foot.
    const double a1 = stub.wallAngle1, a2 = stub.wallAngle2, h = R + L - R * sind(a1);
    const double sweep = (a2 - a1) * Pi / 180;
    const double segment = R * R / 2 * (sweep - std::sin(sweep));
    const double area = w * d + 2 * w * h + 2 * (d * h - segment);
    EXPECT_NEAR(std::fabs(outline->signedArea()), area, 1e-6 * area);
    EXPECT_EQ(blank.islandCount(), 2) << "the outline and the panel's hole";
    DumpOutlines("cross_shaped_blank", blank, area);
}

} // namespace
} // namespace itemtest
