#include "items/components/ShoeBranchTap.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/model/RoundDevelopment.h"
#include "items/model/SectionVectors.h"

#include <memory>

namespace {

constexpr int ShoeLoft = 3;
// The pieces that lie level when the stub is cut in four (1-based).
constexpr int ShoeLevelPieceA = 1, ShoeLevelPieceB = 3;

} // namespace

ShoeBranchTap::ShoeBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle,
                             double position, double offset, double rotation, double extension, int reversed,
                             double h, double neck, double stripValue1, double stripValue2)
    : BranchTap(owner), extension(extension), reversed(reversed), frontAngle(h), neck(neck),
      stripValue1(stripValue1), stripValue2(stripValue2)
{
    setSection(D, w, d, r);
    setPlacement(L, angle, position, offset, rotation);
    // The heel's run along the main as L cos / sin: a square heel (90) adds nothing instead of dividing by
    // tan 90, which is 0.
    footprint = (w * sind(h) - L * cosd(h)) + OverTangent(L * sind(h) + w * cosd(h), angle);
    setRollAngle(offset, D / 2);
    tapKind = TapKindShoe;
}

void ShoeBranchTap::buildSections(const Point3D& far, double across, int n, CrossSection& end, CrossSection& saddle)
{
    const double h = frontAngle;
    // The seam layout starts at the corner of a lying oval's flat; the end section knows no corner start on
    // other shapes, and the saddle must pair with it point by point.
    const int layout = ovalSeamLayout && width > depth ? 1 : 0;
    const Point3D E = Along(Along(far, Across(h), branchLength), Across(h + 90), width / 2);
    end = MakeRoundedCrossSection(E, width, depth, cornerRadius, h + 90, n, layout);
    saddle = CrossSection::constructJoinRoundedAngled(far, mainDiameter, width, depth, cornerRadius, angle,
                                                      branchLength, across, n, 0, layout, h);
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
    if (flatDepth <= 0)
        return;
    // The heel's flat from the near foot along the heel, the front's from the far foot along the front,
    // each from its foot on the main's axis.
    const Point3D onAxis = far.minusZ(across);
    const Point3D heelFoot = Along(onAxis.minusX(footprint), Across(angle + 180), (mainDiameter / 2) / sind(angle));
    const Point3D frontFoot = Along(onAxis, Across(h + 180), (mainDiameter / 2) / sind(h));
    end.respaceFlats(0);
    saddle.fitObliqueArc(mainDiameter, flatDepth, across, angle, heelFoot, 1);
    saddle.fitObliqueArc(mainDiameter, flatDepth, across, h, frontFoot, 0);
}

void ShoeBranchTap::developStub(Passer* passer)
{
    const int n = cornerSegments();
    resetParts(1);
    // The main's top line at y = 0, its axis D / 2 below and offset across.
    CrossSection end, saddle;
    buildSections(Point3D(), offset, n, end, saddle);
    prepareSurface(passer, (n + 8) / 2);
    developSurface(end, saddle, passer, flatDepth > 0 ? n / 2 - 2 : 0, 1, [&](DevelopedSurface& surface) {
        if (neck != 0)
            surface.cornerValueA = neck + extension;
        surface.girthStepA = cornerStep(n);
        if (mirrorPieces)
            surface.setMirrorMode(1);
        surface.forcedMarks.insert(surface.forcedMarks.end(), extraMarks.begin(), extraMarks.end());
        if (splitList.size() > 2)
            surface.levelPieces = {ShoeLevelPieceA, ShoeLevelPieceB};
    });
    addEndMarkers(extension, neck, passer ? passer->int1(0) : 0, stripValue1, stripValue2);
}

Island* ShoeBranchTap::openingOutline()
{
    const int n = cornerSegments();
    CrossSection end, saddle;
    buildSections(Point3D(0, mainDiameter / 2, offset), offset, n, end, saddle);
    return unrollSaddle(saddle, 1, 0);
}

void ShoeBranchTap::cutOpening(RunWrap& main, double x)
{
    std::unique_ptr<Island> outline(openingOutline());
    if (!outline)
        return;
    outline->setPathValue(-x / 2, false);
    // A reversed shoe's front stands at the near end: the opening mirrored, from the position on.
    if (reversed)
        outline->mirror(Point3(0, 0));
    main.placeOpening(outline.get(), reversed ? position : position + footprint, offset, rotation);
}

void ShoeBranchTap::setSplitAngles(double startAngle, int count)
{
    if (!(ovalForm && ovalSeamLayout && (count == 3 || count == 4))) {
        BranchTap::setSplitAngles(startAngle, count);
        return;
    }
    const int n = cornerSegments();
    const int quarter = (n + 8) / 4, threeQuarters = (3 * n + 24) / 4;
    splitList.clear();
    if (count == 4) {
        splitList = {quarter, threeQuarters, threeQuarters + 1, quarter - 1};
        mirrorPieces = 1;
    } else {
        splitList = {0, quarter + 1, threeQuarters - 1};
    }
}

void ShoeBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const Point3D origin = originOnMain(given);
    // A reversed shoe is built as the plain one on the other side and turned half round.
    const double across = reversed ? -offset : offset;
    const double turnY = reversed ? 180 : 0;
    const int ns = segmentSetting();
    const Point3D P = origin.plus(position, mainDiameter / 2, across);
    const Point3D F = P.plusX(footprint);
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(F, across, ns, end, saddle);
    if (flatDepth > 0)
        JoinRingsWithSeamEdges(&saddle.points, &end.points, model, -1, 15, -1, ns / 2, 0);
    else
        model->loftCrossSections(saddle, end, ShoeLoft, 0, 0, 0, 0);
    const Point3D E = Along(Along(F, Across(frontAngle), branchLength), Across(frontAngle + 90), width / 2);
    if (neck > 0)
        model->addStraightRun(neck, E, width, depth, -1, frontAngle - 90, ns, ShoeLoft, 1, 0.0, -1, 2, 0);
    model->addStraightRun(extension, Along(E, Across(frontAngle), neck > 0 ? neck : 0), width, depth, -1,
                          frontAngle - 90, ns, ShoeLoft, 1, 0.0, connectorEnd, 2, 0);
    model->addNumberLabel(E, branchNumber);
    model->endGroup();
    const double turnX = reversed ? rotation - 90 : 90 - rotation;
    if (turnX != 0 || turnY != 0)
        model->rotateGroup(P.plus(footprint / 2, -mainDiameter / 2, -across), turnX, turnY, 0);
}

std::unique_ptr<ShoeBranchTap> RoundShoeBranchTap(Item* owner, double D, double diameter, double L, double angle,
                                                  double position, double offset, double rotation, double extension,
                                                  int reversed, double h)
{
    return std::make_unique<ShoeBranchTap>(owner, D, diameter, diameter, -1, L, angle, position, offset, rotation,
                                           extension, reversed, h, 0, 0, 0);
}

std::unique_ptr<ShoeBranchTap> OvalShoeBranchTap(Item* owner, double D, double w, double d, double L, double angle,
                                                 double position, double offset, double rotation, double extension,
                                                 int reversed, double neck, double stripValue1, double stripValue2)
{
    auto tap = std::make_unique<ShoeBranchTap>(owner, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                               reversed, 90, neck, stripValue1, stripValue2);
    tap->ovalForm = 1;
    return tap;
}
