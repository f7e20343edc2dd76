#include "items/components/FlaredBranchTap.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FlareAngleTol = 0.01;
constexpr int FlareLoft = 3;
// The four-arc saddle's shape codes.
enum : int { FlareSharp = 2, FlareDeep = 3, FlareWide = 4, FlareRound = 5 };
// The margin a flared tap keeps from both ends of the main, in unit scales.
constexpr double FlareEndMargin = 0.04;

// A tangent angle above 180 lies below the main's axis: none.
double UpperTangent(double R, double h, double H, double z)
{
    const double t = NormaliseAngle(MainCircleTangentAngle(R, h, H, z));
    return t > 180 ? 0 : t;
}

// The surface between the saddle and the end, point by point, in triangles (Pattern3d drops those whose
// corners meet): planar faces that close where a sharp end's corner, a single point, faces the saddle's arc
// or a deep end's fitted flats face the main.
void JoinSectionsWithTriangles(Pattern3d& model, const CrossSection& saddle, const CrossSection& end)
{
    const int count = std::min(saddle.pointCount(), end.pointCount());
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const Point3D a0 = saddle.pointAt(i), a1 = saddle.pointAt(j), b0 = end.pointAt(i), b1 = end.pointAt(j);
        // Only the edges along the two sections show.
        model.addTriangle(a0, a1, b1, 1, -1);
        model.addTriangle(a0, b1, b0, 2, -1);
    }
}

} // namespace

FlaredBranchTap::FlaredBranchTap(Item* owner, double D, double w, double d, double r, double L, double flare,
                                 double tilt, double position, double offset, double rotation, double extension,
                                 double limit1, double limit2)
    : BranchTap(owner), flare(flare), tilt(tilt), extension(extension)
{
    setSection(D, w, d, r);
    setPlacement(L, 90, position, offset, rotation);
    footprint = 2 * tand(flare) * L + w;
    computeWallAngles(limit1, limit2);
    setRollAngle(offset, D / 2);
    tapKind = TapKindFlared;
}

void FlaredBranchTap::computeWallAngles(double limit1, double limit2)
{
    const double R = mainDiameter / 2, H = R + branchLength, d = depth;
    if (limit1 != NoLimit) {
        const double a = NormaliseAngle(90 - arcsind(limit1, R, false, FlareAngleTol));
        wallAngle1 = std::max(a, UpperTangent(R, d / 2, H, offset));
    } else {
        wallAngle1 = MainCircleMeetAngle(R, d / 2, H, offset, tilt, 0);
    }
    if (limit2 != NoLimit) {
        const double a = NormaliseAngle(arcsind(limit2, R, false, FlareAngleTol) + 90);
        wallAngle2 = std::min(a, 180 - UpperTangent(R, d / 2, H, -offset));
    } else {
        wallAngle2 = 180 - MainCircleMeetAngle(R, d / 2, H, -offset, tilt, 0);
    }
    const double a1 = wallAngle1, a2 = wallAngle2;
    // The sweep between the two walls runs over the top, from a1 up to a2.
    const double sweep = SweepAngle(a2, a1, true);
    if (cornerRadius <= 0) {
        seamAngle1 = seamAngle2 = a2 - sweep / 2;
    } else if (flatDepth > 0) {
        seamAngle1 = 90 - arcsind(flatDepth / 2 + offset, R, false, FlareAngleTol);
        seamAngle2 = arcsind(flatDepth / 2 - offset, R, false, FlareAngleTol) + 90;
    } else {
        const double u = H - R * sind(a1), v = H - R * sind(a2);
        seamAngle1 = seamAngle2 = a1 + sweep * u / (u + v);
    }
    const double reach = flatDepth / 2 + offset;
    if (NormaliseAngle(180 - MainCircleTangentAngle(R, 0, H, -reach)) < NormaliseAngle(seamAngle1))
        seamAngle1 = seamAngle2 = 90;
    if (NormaliseAngle(MainCircleTangentAngle(R, 0, H, reach)) > NormaliseAngle(seamAngle2))
        seamAngle1 = seamAngle2 = 90;
}

int FlaredBranchTap::shapeCode() const
{
    if (cornerRadius <= 0)
        return FlareSharp;
    if (flatDepth > 0)
        return FlareDeep;
    return flatWidth > 0 ? FlareWide : FlareRound;
}

void FlaredBranchTap::buildSections(const Point3D& axisMiddle, int n, int shift, CrossSection& end,
                                    CrossSection& saddle)
{
    const double R = mainDiameter / 2;
    end = MakeRoundedCrossSection(axisMiddle.plus(0, R + branchLength, offset), width, depth, cornerRadius, 180, n, 0);
    // The arcs stand about the main's axis.
    saddle = CrossSection::constructFourArcs(axisMiddle, mainDiameter, footprint, wallAngle1, wallAngle2, n,
                                             seamAngle1, seamAngle2, shapeCode());
    const bool fitted = flatDepth > 0 && cornerRadius > 0;
    if (!shift && !fitted)
        return;
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
    if (!fitted)
        return;
    end.respaceFlats(0);
    saddle.fitObliqueArc(mainDiameter, flatDepth, offset, 90, axisMiddle.minusX(footprint / 2), 1);
    saddle.fitObliqueArc(mainDiameter, flatDepth, offset, 90, axisMiddle.plusX(footprint / 2), 0);
}

void FlaredBranchTap::developStub(Passer* passer)
{
    const int n = cornerSegments();
    resetParts(1);
    CrossSection end, saddle;
    buildSections(Point3D(), n, 1, end, saddle);
    prepareSurface(passer, 0);
    const bool fitted = flatDepth > 0 && cornerRadius > 0;
    developSurface(end, saddle, passer, fitted ? n / 2 - 2 : 0, 0, [&](DevelopedSurface& surface) {
        if (flatDepth == 0) {
            // The points on both sides of the four quarter points.
            const int k = n + 8;
            surface.forcedMarks = {n + 7, k / 2 - 1, 3 * k / 4 - 1, k / 4 - 1, 1, k / 2 + 1, 3 * k / 4 + 1, k / 4 + 1};
        }
        surface.girthStepA = cornerStep(n);
        surface.splitBOverride = 1;
        if (cornerRadius <= 0)
            surface.cornerValueA = extension;
    });
    if (width == depth || cornerRadius > 0)
        addEndMarkers(extension, 0, passer ? passer->int1(0) : 0, 0, 0);
}

Island* FlaredBranchTap::openingOutline()
{
    // The foot lies along the main from position to position + footprint and round it from a1 to a2; its
    // origin, like every tap's, at the far end and at the girth of the branch's offset (cutOpening).
    const double D = mainDiameter;
    const double reference = arccosd(offset, D / 2, false, FlareAngleTol);
    const double arc = NormaliseAngle(wallAngle2 - wallAngle1) * D * Pi / 360;
    const double top = (wallAngle2 - reference) * D * Pi / 360;
    drawRoundedRectangle(arc, footprint, 0, 0, 1, 0, top, 0);
    Island* island = takeLooseIsland();
    if (island)
        island->move(Point3(-footprint, 0));
    return island;
}

int FlaredBranchTap::fitsOnMain(const RunWrap& main)
{
    const double Rm = main.roundRadius(), Lm = main.length;
    const double margin = FlareEndMargin * unitScale();
    if (!(margin <= position && position + footprint <= Lm - margin))
        return 0;
    // The branch end's edge across the main, at the end's height: clear of the main's circle.
    const double x = Rm + branchLength;
    const double y0 = offset - cornerRadius, y1 = offset + cornerRadius;
    const double nearest = std::hypot(x, std::clamp(0.0, y0, y1));
    return nearest > Rm ? 1 : 0;
}

void FlaredBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const Point3D origin = originOnMain(given);
    const Point3D axisMiddle = origin.plusX(position + footprint / 2);
    const int ns = segmentSetting();
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(axisMiddle, ns, 0, end, saddle);
    const int shape = shapeCode();
    if (shape == FlareSharp || shape == FlareDeep)
        JoinSectionsWithTriangles(*model, saddle, end);
    else
        model->loftCrossSections(saddle, end, FlareLoft, 1, 0, 0, 0);
    const Point3D E = axisMiddle.plus(0, mainDiameter / 2 + branchLength, offset);
    model->addStraightRun(extension, E, width, depth, cornerRadius, 0.0, ns, FlareLoft, 1, 0.0, connectorEnd, 2, 0);
    model->addNumberLabel(E, branchNumber);
    model->endGroup();
    // Round the main's axis: a turn about the top of the main would lift the branch off it.
    turnGroup(axisMiddle);
}

std::unique_ptr<FlaredBranchTap> RoundFlaredBranchTap(Item* owner, double D, double diameter, double L, double flare,
                                                      double tilt, double position, double offset, double rotation,
                                                      double extension, double limit1, double limit2)
{
    return std::make_unique<FlaredBranchTap>(owner, D, diameter, diameter, -1, L, flare, tilt, position, offset,
                                             rotation, extension, limit1, limit2);
}
