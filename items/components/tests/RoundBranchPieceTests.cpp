// The round branch piece: the cone's sector against its closed form (radii, sweep, both arcs' lengths), the
// full cone's pieces meeting at the apex with the seam allowance, rings and seam-angle pieces that add up
// to the sector, the damper holes on the outer arc, the one-piece seam check, the largest round on a
// cylinder, a join outline across a seam edge, and the piece that is not a cone. Then the tap on a flat
// wall: the square stub, the boot's heel and slot, and the angles that divided by tan 90 and sin 0.

#include "items/components/FlatWallRoundTap.h"
#include "items/components/ReducerBranchModel.h"
#include "items/components/RoundBranchPiece.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DFace.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

// Connector references 1 and 2 are the cone's ends, seam 1 (10 and 10) its seam.
void FillConePasser(Passer& p)
{
    p.addInt1(1);
    p.addInt1(2);
    p.addInt2(1);
    p.addInt2(1);
}

// The radii of the outline's arcs and their lengths, in order.
std::vector<std::pair<double, double>> ConeArcs(const Part& part)
{
    std::vector<std::pair<double, double>> arcs;
    const Island* outline = OutlineIsland(part);
    for (int p = 0; outline && p < outline->pathCount(); ++p)
        for (int e = 0; e < outline->path(p)->count(); ++e) {
            PathElement* element = outline->path(p)->element(e);
            if (element && element->kind == KindArc)
                arcs.emplace_back(element->radius(), element->length());
        }
    return arcs;
}

double SectorArea(double Ro, double Ri, double sweep)
{
    return Pi * (Ro * Ro - Ri * Ri) * sweep / 360;
}

class ConeTest : public ComponentTest {
protected:
    std::unique_ptr<RoundBranchPiece> cone(double D1, double D2, double L)
    {
        return std::make_unique<RoundBranchPiece>(item.get(), D1, D2, L, 0, 0, 0, 0, 1, 0, 90);
    }
    void develop(RoundBranchPiece& piece)
    {
        Passer passer;
        FillConePasser(passer);
        piece.develop(&passer, 0, nullptr, 0);
    }
};

TEST_F(ConeTest, SectorMatchesTheClosedForm)
{
    for (bool swapped : {false, true}) {
        auto piece = swapped ? cone(200, 400, 300) : cone(400, 200, 300);
        develop(*piece);
        ASSERT_EQ(piece->parts.count(), 1);
        EXPECT_NEAR(piece->sweep, 113.842, 5e-4);
        EXPECT_NEAR(piece->innerRadius, 316.228, 5e-4);
        EXPECT_NEAR(piece->outerRadius, 632.456, 5e-4);
        const auto arcs = ConeArcs(*piece->parts.at(0));
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_NEAR(arcs[0].second, 400 * Pi, 400e-6);
        EXPECT_NEAR(arcs[1].second, 200 * Pi, 400e-6);
        const double area = SectorArea(piece->outerRadius, piece->innerRadius, piece->sweep);
        EXPECT_NEAR(piece->parts.at(0)->area(), area, area * 1e-6);
        if (!swapped)
            DumpOutlines("cone_sector", *piece->parts.at(0), area);
    }
}

// The sector's corners take the takeoff's end marks: the two arcs' ends by the connector switch, the first
// seam edge's by the seam switch, and the last corner only when its seam and connector both take an
// allowance (seam 1 does, the ends here do not).
TEST_F(ConeTest, SectorEndMarksFollowTheirSwitches)
{
    struct Switches {
        int connectors, seams, marks;
    } switches[] = {{0, 0, 0}, {1, 0, 2}, {0, 1, 1}, {1, 1, 3}};
    for (const Switches& w : switches) {
        takeoff().groupingOptionA = w.connectors;
        takeoff().groupingOptionC = w.seams;
        auto piece = cone(400, 200, 300);
        develop(*piece);
        ASSERT_EQ(piece->parts.count(), 1);
        int marks = 0;
        const Island* outline = OutlineIsland(*piece->parts.at(0));
        for (int p = 0; outline && p < outline->pathCount(); ++p)
            for (int e = 0; e < outline->path(p)->count(); ++e)
                marks += outline->path(p)->element(e)->kind == KindMark;
        EXPECT_EQ(marks, w.marks) << w.connectors << " " << w.seams;
    }
    takeoff().groupingOptionA = takeoff().groupingOptionC = 0;
}

// The job item's end sizes are put in the cone's order, the bigger at the big end, whichever end of the
// piece that is; sizes already in order, or not yet known, stay.
TEST_F(ConeTest, JobItemEndSizesFollowTheCone)
{
    struct Case {
        double D1, D2, size1, size2, expected1, expected2;
    } cases[] = {
        {400, 200, 200, 400, 400, 200},
        {200, 400, 400, 200, 200, 400},
        {400, 200, 400, 200, 400, 200},
        {400, 200, 0, 400, 0, 400},
    };
    for (const Case& c : cases) {
        owner.connectors[{1, 0}].firstSize = c.size1;
        owner.connectors[{2, 0}].firstSize = c.size2;
        auto piece = cone(c.D1, c.D2, 300);
        develop(*piece);
        auto sizeOf = [&](int end) { return owner.connectors[std::pair(end, 0)].firstSize; };
        EXPECT_EQ(sizeOf(1), c.expected1) << c.D1 << " " << c.size1;
        EXPECT_EQ(sizeOf(2), c.expected2) << c.D1 << " " << c.size1;
        develop(*piece);
        EXPECT_EQ(sizeOf(1), c.expected1) << "again";
    }
}

TEST_F(ConeTest, EqualEndsAreNeverACone)
{
    auto piece = cone(300, 300, 500);
    EXPECT_EQ(piece->cone, 0);
    develop(*piece);
    ASSERT_GE(piece->parts.count(), 1);
    EXPECT_TRUE(ConeArcs(*piece->parts.at(0)).empty());
    // The girth by the length, with at most the seam's and the two connectors' allowances round it.
    const double area = piece->parts.at(0)->area();
    EXPECT_GT(area, 300 * Pi * 500 * 0.999);
    EXPECT_LT(area, (300 * Pi + 20) * (500 + 32) * 1.001);
}

TEST_F(ConeTest, FullConePiecesMeetAtTheApexWithTheSeamAllowance)
{
    auto piece = cone(400, 0, 300);
    piece->setSeamAngles(0, 3);
    develop(*piece);
    ASSERT_EQ(piece->parts.count(), 3);
    const double Ro = piece->outerRadius, half = piece->halfSweep;
    EXPECT_NEAR(Ro, std::hypot(200, 300), 1e-9);
    EXPECT_NEAR(3 * 2 * half, 360 * 200 / Ro, 1e-9);
    // The sector and the allowance beside its second edge: a strip of 10 along the edge, less the triangle
    // its bevel cuts off at the apex.
    const double b = std::min(180 - half, 45.0);
    const double expected = SectorArea(Ro, 0, 2 * half) + 10 * Ro - 10 * (10 / tand(b)) / 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(piece->parts.at(i)->area(), expected, expected * 1e-6);
        DumpOutlines(("cone_full_" + std::to_string(i)).c_str(), *piece->parts.at(i), expected);
    }

    // A cap whose edge (8.54) is shorter than the bevel's run (10): the allowance narrows to the triangle
    // between the bevel and the outer end, and every outline still closes.
    auto cap = cone(16, 0, 3);
    cap->setSeamAngles(0, 3);
    develop(*cap);
    ASSERT_EQ(cap->parts.count(), 3);
    const double s = std::hypot(8, 3), capHalf = cap->halfSweep, capB = std::min(180 - capHalf, 45.0);
    ASSERT_LT(s, 10 / tand(capB));
    const double capArea = SectorArea(s, 0, 2 * capHalf) + s * s * tand(capB) / 2;
    for (int i = 0; i < 3; ++i) {
        Island* outline = OutlineIsland(*cap->parts.at(i));
        ASSERT_TRUE(outline);
        EXPECT_TRUE(outline->isClosed()) << i;
        EXPECT_NEAR(cap->parts.at(i)->area(), capArea, capArea * 1e-6) << i;
        DumpOutlines(("cone_cap_" + std::to_string(i)).c_str(), *cap->parts.at(i), capArea);
    }
}

TEST_F(ConeTest, RingsAndSeamPiecesAddUpToTheSector)
{
    auto rings = cone(400, 200, 300);
    rings->ringCount = 3;
    develop(*rings);
    rings->cutIntoRings();
    ASSERT_EQ(rings->parts.count(), 3);
    const double Ri = rings->innerRadius, Ro = rings->outerRadius, theta = rings->sweep;
    for (int i = 0; i < 3; ++i) {
        const double inner = Ri + i * (Ro - Ri) / 3, outer = Ri + (i + 1) * (Ro - Ri) / 3;
        const double area = SectorArea(outer, inner, theta);
        EXPECT_NEAR(rings->parts.at(i)->area(), area, area * 1e-6) << i;
        DumpOutlines(("cone_ring_" + std::to_string(i)).c_str(), *rings->parts.at(i), area);
    }

    auto pieces = cone(400, 200, 300);
    pieces->setSeamAngles(0, 3);
    develop(*pieces);
    pieces->regroupParts();
    ASSERT_EQ(pieces->parts.count(), 3);
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double area = SectorArea(Ro, Ri, theta / 3);
        EXPECT_NEAR(pieces->parts.at(i)->area(), area, area * 1e-6) << i;
        sum += pieces->parts.at(i)->area();
        DumpOutlines(("cone_seam_piece_" + std::to_string(i)).c_str(), *pieces->parts.at(i), area);
    }
    EXPECT_NEAR(sum, SectorArea(Ro, Ri, theta), sum * 1e-6);
}

TEST_F(ConeTest, DamperHolesLieOnTheArcSetInFromTheOuterRadius)
{
    DamperReferenceFacts damper;
    damper.holeFlag = 1;
    damper.holeSize = damper.secondHoleSize = 10;
    damper.inset = 20;
    owner.dampers.push_back(damper);
    auto piece = cone(400, 200, 300);
    develop(*piece);
    ASSERT_EQ(piece->parts.count(), 1);
    std::vector<Point3> centres;
    for (Island* island : piece->parts.at(0)->islands) {
        const PathElement* e = island && island->kind == IslandInner ? island->path(0)->element(0) : nullptr;
        if (e && e->kind == KindCircle) {
            EXPECT_NEAR(const_cast<PathElement*>(e)->radius(), 5, 1e-9);
            centres.push_back(e->centre());
        }
    }
    ASSERT_EQ(centres.size(), 2u);
    const double r = std::hypot(200, 600) - 20, half = 360 * 200 / std::hypot(200, 600) / 2;
    EXPECT_NEAR(centres[0].x, r * cosd(180 + half), 1e-9);
    EXPECT_NEAR(centres[0].y, r * sind(180 + half), 1e-9);
    EXPECT_NEAR(centres[1].x, -r, 1e-9);
    EXPECT_NEAR(centres[1].y, 0, 1e-9);

    // A record without holes draws none, and so does a reference that names no record at all.
    auto holesDrawn = [&] {
        develop(*piece);
        int holes = 0;
        for (Island* island : piece->parts.at(0)->islands)
            holes += island && island->kind == IslandInner;
        return holes;
    };
    owner.dampers[0].holeFlag = 0;
    EXPECT_EQ(holesDrawn(), 0);
    owner.dampers.clear();
    EXPECT_EQ(holesDrawn(), 0);
}

TEST_F(ConeTest, SeamFitAndTheLargestRound)
{
    // 400 to 200 over 20: a sector of 352.9 degrees leaves 7.1, the two allowances of 10 take 11.2.
    EXPECT_EQ(cone(400, 200, 20)->seamFits(1), 0);
    EXPECT_EQ(cone(400, 200, 50)->seamFits(1), 1);
    auto twoPieces = cone(400, 200, 20);
    twoPieces->setSeamAngles(0, 2);
    EXPECT_EQ(twoPieces->seamFits(1), 1);

    auto cylinder = std::make_unique<RoundBranchPiece>(item.get(), 400, 400, 1000, 0, 0, 0, 0, 0, 1, 90);
    const double fit = cylinder->largestInscribedDiameter(500, 90, 48);
    EXPECT_LE(fit, 400);
    EXPECT_GE(fit, 400 - 0.04 * item->unitScale() - 1e-9);
    // On a cone the branch's far side stands where the cone is narrower.
    EXPECT_LT(cone(400, 200, 300)->largestInscribedDiameter(100, 90, 48), 2 * cone(400, 200, 300)->radiusAt(100));
}

TEST_F(ConeTest, AJoinOutlineAcrossASeamEdgeIsCutOnBothSides)
{
    auto piece = cone(400, 200, 300);
    develop(*piece);
    const double a = 180 - piece->halfSweep, R = (piece->innerRadius + piece->outerRadius) / 2;
    // Keep: no quarter turn; the angle brings the first seam angle 0 to d = -180, half a sweep back.
    piece->beginPart();
    Island placed(IslandInner);
    auto* placedPath = new IslandPath("CT", 0);
    placedPath->append(new CircleElement(R * cosd(a + piece->sweep / 2), R * sind(a + piece->sweep / 2), 40, 0, 1));
    placed.appendPath(placedPath);
    piece->addJoinOutline(placed, 0, 1);
    int circles = 0;
    for (Island* island : piece->currentPart->islands)
        circles += island != nullptr;
    EXPECT_EQ(circles, 2);
    piece->finishPart(0, 0);
}

// A patch of a cone's surface bounded by two slant distances and two angles round the axis unrolls to a
// piece of an annulus: (rho2^2 - rho1^2) / 2 times the angles' difference shrunk by the sine of the half
// angle. The cone's axis leans at 30 degrees in the fitting's frame.
TEST_F(ConeTest, SaddleUnrolledOntoTheConeDevelopment)
{
    const double half = VectorAngle(100, 300, false, 0.01), axis = 30;
    const double rho1 = 350, rho2 = 550, phi1 = 40, phi2 = 130;
    CrossSection saddle = CrossSection::constructEmpty();
    auto put = [&](double rho, double phi) {
        const double x = rho * cosd(half), r = rho * sind(half);
        const double y = r * sind(phi), z = r * cosd(phi);
        saddle.points.insertAt(new Point3D(x * cosd(axis) - y * sind(axis), x * sind(axis) + y * cosd(axis), z));
    };
    const int steps = 400;
    for (int i = 0; i < steps; ++i)
        put(rho1, phi1 + (phi2 - phi1) * i / steps);
    for (int i = 0; i < steps; ++i)
        put(rho1 + (rho2 - rho1) * i / steps, phi2);
    for (int i = 0; i < steps; ++i)
        put(rho2, phi2 - (phi2 - phi1) * i / steps);
    for (int i = 0; i <= steps; ++i)
        put(rho2 - (rho2 - rho1) * i / steps, phi1);
    std::unique_ptr<Island> island(item->drawSaddleOnConeDevelopment(saddle, axis, half, 0));
    ASSERT_TRUE(island);
    EXPECT_TRUE(island->isClosed());
    const double area = (rho2 * rho2 - rho1 * rho1) / 2 * (phi2 - phi1) * Pi / 180 * sind(half);
    EXPECT_NEAR(std::fabs(island->signedArea()), area, area * 1e-4);
}

TEST_F(ConeTest, ReducerBranchModelStandsOnTheCone)
{
    ReducerBranchModel branch(item.get(), 150, 300, 0, 400, 200, 600, 0, 0, 50);
    EXPECT_LT(branch.startAngle, branch.endAngle);
    Pattern3d model(item.get());
    item->model = &model;
    branch.buildModel(Point3D(), 3);
    item->model = nullptr;
    ASSERT_GT(model.faces.count(), 0);
    for (const Def3DFace* face : model.faces)
        for (const Point3D& p : face->corners)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// The branch's foot lies on the main: every corner of its model below the branch end lies on the cone (its
// end offsets the radii's difference: centred on the x axis), every corner from the end up on the branch's
// round of d about its axis. On a straight main the base strip is symmetric about the top, between the
// tangent angles of the one circle; an extension of 0 is a run of no length.
TEST_F(ConeTest, ReducerBranchModelFootLiesOnTheMain)
{
    struct Case {
        double D1, D2, offset, extension;
    } cases[] = {{400, 200, 0, 50}, {400, 200, 40, 50}, {300, 300, 0, 0}, {300, 300, -30, 80}};
    const double d = 150, H = 300, length = 600;
    for (const Case& c : cases) {
        const double o = (c.D1 - c.D2) / 2;
        ReducerBranchModel branch(item.get(), d, H, c.offset, c.D1, c.D2, length, o, o, c.extension);
        EXPECT_NEAR(branch.dy, 0, 1e-12);
        EXPECT_NEAR(branch.dz, 0, 1e-12);
        if (c.D1 == c.D2 && c.offset == 0) {
            EXPECT_NEAR(branch.startAngle + branch.endAngle, 180, 1e-9);
        }
        Pattern3d model(item.get());
        item->model = &model;
        branch.buildModel(Point3D(), 3);
        item->model = nullptr;
        ASSERT_GT(model.faces.count(), 0) << c.D2 << " " << c.offset;
        int onCone = 0, onBranch = 0;
        for (const Def3DFace* face : model.faces)
            for (const Point3D& p : face->corners) {
                if (p.y >= H - 1e-9) {
                    EXPECT_NEAR(std::hypot(p.x - length / 2, p.z + c.offset), d / 2, 1e-9 * H);
                    ++onBranch;
                    continue;
                }
                const double radius = c.D1 / 2 - (c.D1 - c.D2) / 2 * p.x / length;
                EXPECT_NEAR(std::hypot(p.y, p.z), radius, 1e-9 * H) << c.D2 << " " << c.offset;
                ++onCone;
            }
        EXPECT_GT(onCone, 0);
        EXPECT_GT(onBranch, 0);
    }
}

// ------------------------------------------------------------------------------------------------

TEST_F(ComponentTest, FlatWallTapFootprintsAndOpenings)
{
    struct Case {
        const char* name;
        double angle, L;
        int boot;
        double heel, footprint, openingArea;
    };
    const double r = 75;
    const Case cases[] = {
        {"square_stub", 90, 100, 0, 0, 150, Pi * r * r},
        {"boot_at_45", 45, 100, 1, 100, 250, 100 * 150 + Pi * r * r},
        // A square boot has no heel: the quotient that divided by tan 90 is 0.
        {"boot_at_90", 90, 100, 1, 0, 150, Pi * r * r},
        {"stub_at_60", 60, 100, 0, 0, 150 / sind(60), Pi * r * r / sind(60)},
    };
    // The ellipse is a polygon of n steps round its parameter.
    const int n = item->diameterRowValue(150);
    const double ellipsePolygon = n * sind(360.0 / n) / (2 * Pi);
    for (const Case& c : cases) {
        FlatWallRoundTap tap(item.get(), 150, 0, c.L, c.angle, 50, 0, c.boot, 0, 0, 0, 0, 3, -1, 1, 0);
        EXPECT_NEAR(tap.heel, c.heel, 1e-9) << c.name;
        EXPECT_NEAR(tap.footprint, c.footprint, 1e-9) << c.name;
        std::unique_ptr<Island> opening(tap.openingOutline());
        ASSERT_TRUE(opening) << c.name;
        const double expected = c.boot || c.angle == 90 ? c.openingArea : c.openingArea * ellipsePolygon;
        EXPECT_NEAR(std::fabs(opening->signedArea()), expected, expected * 1e-9) << c.name;
        Passer passer;
        passer.addInt1(1);
        passer.addInt2(1);
        tap.develop(&passer);
        ASSERT_GE(tap.parts.count(), 1) << c.name;
        for (Part* part : tap.parts) {
            EXPECT_GT(part->area(), 0) << c.name;
            DumpOutlines((std::string("flat_wall_") + c.name).c_str(), *part);
        }
    }
    // A tap lying in the wall develops nothing and cuts no opening.
    FlatWallRoundTap lying(item.get(), 150, 0, 100, 0, 50, 0, 0, 0, 0, 0, 0, 3, -1, 1, 0);
    lying.develop(nullptr);
    EXPECT_EQ(lying.parts.count(), 0);
    EXPECT_EQ(lying.openingOutline(), nullptr);
    FlatWallRoundTap lyingBoot(item.get(), 150, 0, 100, 0, 50, 0, 1, 0, 0, 0, 0, 3, -1, 1, 0);
    EXPECT_TRUE(std::isfinite(lyingBoot.footprint));
}

} // namespace
} // namespace itemtest
