/*
 * Builds a branch that stands square on a round main and spreads towards it with equally sloped
 * walls. Everything is placed from the far foot on the main's top line: buildSections makes the
 * end and the saddle from it, the development and the model join the two, and the opening unrolls
 * the saddle alone. The footprint worked out in the constructor links the far foot to the branch's
 * centre, so it must be set before any of these run. The optional neck sits between the cone and
 * the straight extension.
 */
#include "items/components/TaperedBranchTap.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

namespace {

constexpr int TaperedLoft = 3;

} // namespace

TaperedBranchTap::TaperedBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle,
                                   double position, double offset, double rotation, double extension, double neck,
                                   double stripValue1, double stripValue2)
    : BranchTap(owner), extension(extension), neck(neck), stripValue1(stripValue1), stripValue2(stripValue2)
{
    // With w = 200, L = 100 and walls at 45 degrees the footprint is 200 + 2 * 100 = 400; at 90
    // degrees it stays 200.
    setSection(D, w, d, r);
    setPlacement(L, angle, position, offset, rotation);
    // Each wall's run as L cos / sin: walls at 90 degrees add nothing (the straight branch) instead of
    // dividing by tan 90, which is 0.
    footprint = w + 2 * OverTangent(L, angle);
    setRollAngle(offset, D / 2);
    tapKind = TapKindTapered;
}

// The across value goes to the saddle only; the end takes its sideways place from the far point. A
// caller that wants the end off centre must therefore put the offset into that point too, as
// openingOutline and buildModel do.
void TaperedBranchTap::buildSections(const Point3D& far, double across, int n, CrossSection& end, CrossSection& saddle)
{
    // The end's centre is half a footprint back from the far foot, since both walls spread by the
    // same amount.
    const Point3D E = far.plus(-footprint / 2, branchLength, 0);
    end = MakeRoundedCrossSection(E, width, depth, cornerRadius, 180, n, 0);
    saddle = CrossSection::constructJoinRoundedSplayed(far, mainDiameter, width, depth, cornerRadius, angle,
                                                       branchLength, across, n);
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
}

// Works with the far foot at the zero point, as the blank depends only on how end and saddle lie
// to each other.
void TaperedBranchTap::developStub(Passer* passer)
{
    const int n = cornerSegments();
    resetParts(1);
    CrossSection end, saddle;
    buildSections(Point3D(), offset, n, end, saddle);
    prepareSurface(passer, (n + 8) / 2);
    developSurface(end, saddle, passer, 0, 0, [&](DevelopedSurface& surface) {
        // With a neck the corner value covers neck and extension together, for example 50 + 100 =
        // 150. Without one the surface keeps the value it already has.
        if (neck != 0)
            surface.cornerValueA = neck + extension;
        surface.girthStepA = cornerStep(n);
    });
    // Follows the development because the markers belong to the finished blank. Without a passer
    // the value taken from it is 0.
    addEndMarkers(extension, neck, passer ? passer->int1(0) : 0, stripValue1, stripValue2);
}

Island* TaperedBranchTap::openingOutline()
{
    const int n = cornerSegments();
    CrossSection end, saddle;
    // The far foot is at x = 0, matching the 0 given to unrollSaddle, and the segment count is the
    // stub's, so hole and saddle edge correspond point for point.
    buildSections(Point3D(0, mainDiameter / 2, offset), offset, n, end, saddle);
    return unrollSaddle(saddle, 1, 0);
}

void TaperedBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const Point3D origin = originOnMain(given);
    const Point3D P = origin.plus(position, mainDiameter / 2, offset);
    const int ns = segmentSetting();
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(P.plusX(footprint), offset, ns, end, saddle);
    model->loftCrossSections(saddle, end, TaperedLoft, 1, 0, 0, 0);
    // The same centre as in buildSections, reached here from the near foot.
    const Point3D E = P.plus(footprint / 2, branchLength, 0);
    if (neck > 0)
        model->addStraightRun(neck, E, width, depth, -1, 0.0, ns, TaperedLoft, 1, 0.0, -1, 2, 0);
    // The runs are stacked: with a neck of 50 the extension starts 50 above the cone's end,
    // without one directly on it. Only the extension receives the connector; the neck is given -1.
    model->addStraightRun(extension, E.plusY(neck > 0 ? neck : 0), width, depth, -1, 0.0, ns, TaperedLoft, 1, 0.0,
                          connectorEnd, 2, 0);
    model->addNumberLabel(E, branchNumber);
    model->endGroup();
    // P carries the radius and the offset; taking both off again gives the point on the main's
    // axis about which the branch turns.
    turnGroup(P.plus(0, -mainDiameter / 2, -offset));
}

std::unique_ptr<TaperedBranchTap> RoundTaperedBranchTap(Item* owner, double D, double diameter, double L,
                                                        double angle, double position, double offset,
                                                        double rotation, double extension)
{
    // Without a neck the branch has one straight run, and both strip values are 0.
    return std::make_unique<TaperedBranchTap>(owner, D, diameter, diameter, -1, L, angle, position, offset, rotation,
                                              extension, 0, 0, 0);
}

std::unique_ptr<TaperedBranchTap> OvalTaperedBranchTap(Item* owner, double D, double w, double d, double L,
                                                       double angle, double position, double offset, double rotation,
                                                       double extension, double neck, double stripValue1,
                                                       double stripValue2)
{
    return std::make_unique<TaperedBranchTap>(owner, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                              neck, stripValue1, stripValue2);
}
