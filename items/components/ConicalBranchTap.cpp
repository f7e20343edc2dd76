/*
 * Lays out and models a conical stub on a round main as two sections, a round one at the branch
 * end and a saddle on the main, joined point by point. Pattern, opening and model take the pair
 * from buildSections, so the stub and its hole agree. The pattern and the opening put the far foot
 * at the origin, the model puts it at its place on the main.
 */
#include "items/components/ConicalBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <cmath>
#include <memory>

namespace {

constexpr int ConeLoft = 3;

} // namespace

ConicalBranchTap::ConicalBranchTap(Item* owner, double D, double d, double L, double angle, double position,
                                   double offset, double rotation, double extension, double footprint,
                                   double largeDiameter, double baseOffset)
    : BranchTap(owner), extension(extension), largeDiameter(largeDiameter), baseOffset(baseOffset)
{
    setSection(D, d, d, d / 2);
    setPlacement(L, angle, position, offset, rotation);
    this->footprint = footprint;
    setRollAngle(offset, D / 2);
    tapKind = TapKindConical;
}

void ConicalBranchTap::buildSections(const Point3D& far, int n, CrossSection& end, CrossSection& saddle)
{
    // The end's centre is measured from the middle of the foot, so half the footprint is taken off
    // the far foot first.
    const Point3D middle = far.minusX(footprint / 2);
    const Point3D E = Along(middle, Across(angle), branchLength).minusZ(offset);
    end = CrossSection::constructRound(E, depth, angle + 90, n);
    // The half footprint is foreshortened by the branch angle: 200 long at 30 degrees gives 0.5 *
    // 100 = 50.
    saddle = CrossSection::constructJoinEllipse(far, mainDiameter, sind(angle) * footprint / 2, largeDiameter / 2, angle,
                                                n, baseOffset);
    // Both sections need the same shift, because point i of one is joined to point i of the other.
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
}

void ConicalBranchTap::developStub(Passer* passer)
{
    const int n = cornerSegments();
    resetParts(1);
    CrossSection end, saddle;
    buildSections(Point3D(), n, end, saddle);
    prepareSurface(passer, (n + 8) / 2);
    developSurface(end, saddle, passer, 0, 1, [&](DevelopedSurface& surface) { surface.girthStepA = cornerStep(n); });
    addEndMarkers(extension, 0, passer ? passer->int1(0) : 0, 0, 0);
}

Island* ConicalBranchTap::openingOutline()
{
    CrossSection end, saddle;
    buildSections(Point3D(), cornerSegments(), end, saddle);
    return unrollSaddle(saddle, 1, 0);
}

void ConicalBranchTap::cutOpening(RunWrap& main, double x)
{
    std::unique_ptr<Island> outline(openingOutline());
    if (!outline)
        return;
    outline->setPathValue(-x / 2, false);
    // The outline was built with its far foot at the origin, hence position + footprint and not
    // position.
    main.placeOpening(outline.get(), position + footprint, baseOffset, rotation);
}

int ConicalBranchTap::fitsOnMain(const RunWrap& main)
{
    if (sind(angle) == 0)
        return 0;
    const double Rm = main.roundRadius(), Lm = main.length;
    // Touching still fits: on a main of radius 200 a base 300 wide may sit 50 off centre, as 50 +
    // 150 = 200.
    return reachOnMain(Rm) >= 0.2 * unitScale() && position >= 0 && position + footprint <= Lm &&
                   std::fabs(baseOffset) + largeDiameter / 2 <= Rm
               ? 1
               : 0;
}

void ConicalBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const Point3D origin = originOnMain(given);
    const Point3D P = origin.plus(position, mainDiameter / 2, 0);
    const int ns = segmentSetting();
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(P.plusX(footprint), ns, end, saddle);
    // The cone's quads between a saddle and a round end are not flat: each is split into two triangles.
    model->loftCrossSections(saddle, end, ConeLoft, 1, 0, 0, 0);
    // The end centre as buildSections finds it, so the straight run starts where the cone stops.
    const Point3D E = Along(P.plusX(footprint / 2), Across(angle), branchLength).minusZ(offset);
    model->addRoundRunSimple(extension, E, depth, angle - 90, ns, connectorEnd);
    model->addNumberLabel(E, branchNumber);
    model->endGroup();
    // Turned last and about the main's axis, so that cone, run and label go round together.
    turnGroup(P.minusY(mainDiameter / 2));
}
