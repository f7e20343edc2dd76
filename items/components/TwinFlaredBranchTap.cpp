/*
 * Builds a branch whose walls flare towards a round main, by one angle on both sides or by two
 * different ones. makeSaddle chooses the construction and hands back the wall angle that footprint
 * and flats are worked out from; buildSections pairs that saddle with the square branch end.
 * Points are laid out from the centre of the branch end, not from a foot. The uneven form also
 * yields a sideways extra offset, kept in the object, so the opening must be made before it is
 * placed.
 */
#include "items/components/TwinFlaredBranchTap.h"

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

constexpr int TwinLoft = 3;
// Stands for "same as the first flare", so a second flare of -1 degree cannot be asked for.
constexpr double SymmetricFlare = -1;

} // namespace

TwinFlaredBranchTap::TwinFlaredBranchTap(Item* owner, double D, double w, double d, double r, double L,
                                         double flare1, double position, double rotation, double extension,
                                         double offset, double flare2)
    : BranchTap(owner), flare1(flare1), flare2(flare2), extension(extension)
{
    setSection(D, w, d, r);
    setPlacement(L, 90, position, offset, rotation);
    setRollAngle(offset, D / 2);
    tapKind = TapKindTwinFlared;
    // Two equal flares are handled as the symmetric form. With w = 200, L = 100 and a flare of 45
    // degrees the footprint is 2 * 100 + 200 = 400. The parameter hides the member, hence this->.
    if (flare2 == SymmetricFlare || flare2 == flare1) {
        this->flare2 = flare1;
        footprint = 2 * tand(flare1) * L + w;
    } else {
        asymmetric = 1;
    }
    // Flares are measured from the upright and wall angles from the main: a flare of 30 is a wall
    // at 60. The members are read here, since the parameter flare2 may still hold -1.
    wallAngle1 = 90 - this->flare1;
    wallAngle2 = 90 - this->flare2;
    if (asymmetric) {
        // The skew saddle's effective wall angle decides the footprint.
        double t = wallAngle1;
        // Needs the section, placement, flares and wall angles, so it stands last. For an
        // effective angle of 60 with L = 100 and w = 200 the footprint is about 2 * 57.7 + 200 =
        // 315.
        makeSaddle(Point3D(), cornerSegments(), t);
        footprint = 2 * OverTangent(L, t) + w;
    }
}

// C is the centre of the branch end. t is an output: whatever it held is replaced by the first
// wall angle, which only the asymmetric construction may change. That one also writes extraOffset,
// so a call is not free of side effects.
CrossSection TwinFlaredBranchTap::makeSaddle(const Point3D& C, int n, double& t)
{
    t = wallAngle1;
    if (asymmetric)
        return CrossSection::constructComputedRingVertical(C, mainDiameter, width, depth, cornerRadius, branchLength,
                                                           flare1, flare2, offset, n, &extraOffset, &t);
    // Without a flare the walls are parallel and the straight branch's saddle serves. It is placed
    // from the far foot, half a width across and one length below C.
    if (flare1 == 0)
        return CrossSection::constructJoinRounded(C.plus(width / 2, -branchLength, 0), mainDiameter, width, depth,
                                                  cornerRadius, 90, offset, n, 0);
    return CrossSection::constructComputedRing(C, mainDiameter, width, depth, cornerRadius, branchLength, flare1, n,
                                               offset);
}

// Finds out by trial: the saddle is built and thrown away, and only the math error it may raise
// counts. The cheaper base test goes first.
int TwinFlaredBranchTap::fitsOnMain(const RunWrap& main)
{
    if (!BranchTap::fitsOnMain(main))
        return 0;
    // A flare so wide that the cone's generators pass the main by has no saddle on it: the saddle's
    // construction meets an impossible angle.
    const int pending = TakeMathError();
    double t = wallAngle1;
    // The trial may overwrite extraOffset, which belongs to the last real saddle, so it is put
    // back.
    const double kept = extraOffset;
    makeSaddle(Point3D(), cornerSegments(), t);
    extraOffset = kept;
    const int missed = TakeMathError();
    if (pending)
        MathError("twin-flared tap");
    return missed ? 0 : 1;
}

void TwinFlaredBranchTap::buildSections(const Point3D& C, int n, CrossSection& end, CrossSection& saddle)
{
    end = MakeRoundedCrossSection(C, width, depth, cornerRadius, 180, n, 0);
    double t = wallAngle1;
    saddle = makeSaddle(C, n, t);
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
    if (flatDepth <= 0)
        return;
    // Each wall's flat from its foot on the main's axis, below its foot on the top line.
    const double across = extraOffset + offset;
    const Point3D nearFoot = C.plus(-footprint / 2, -branchLength, -offset);
    // The way down the wall from the top line to the axis: for a main of 400 and t = 60 it is 200
    // / 0.866, about 231.
    const double back = (mainDiameter / 2) / sind(t);
    end.respaceFlats(0);
    saddle.fitObliqueArc(mainDiameter, flatDepth, across, t, Along(nearFoot, Across(t + 180), back), 1);
    // The far wall mirrors the near one: its angle is 180 - t, and its foot on the axis lies
    // outwards on the other side, at 300 degrees instead of 240 for t = 60.
    saddle.fitObliqueArc(mainDiameter, flatDepth, across, 180 - t,
                         Along(nearFoot.plusX(footprint), Across(360 - t), back), 0);
}

void TwinFlaredBranchTap::developStub(Passer* passer)
{
    const int n = cornerSegments();
    resetParts(1);
    // Starts from 0, as openingOutline does, so that no value from an earlier saddle is carried
    // into this one.
    extraOffset = 0;
    CrossSection end, saddle;
    buildSections(Point3D(), n, end, saddle);
    prepareSurface(passer, 0);
    developSurface(end, saddle, passer, flatDepth > 0 ? n / 2 - 2 : 0, 0,
                   [&](DevelopedSurface& surface) { surface.girthStepA = cornerStep(n); });
}

Island* TwinFlaredBranchTap::openingOutline()
{
    extraOffset = 0;
    const double R = mainDiameter / 2;
    CrossSection end, saddle;
    // Unlike the other branches, the ring stands at its true position along the main, so
    // unrollSaddle is given the far foot's x, position + footprint, instead of 0.
    buildSections(Point3D(position + footprint / 2, R + branchLength, offset), cornerSegments(), end, saddle);
    return unrollSaddle(saddle, 1, position + footprint);
}

void TwinFlaredBranchTap::cutOpening(RunWrap& main, double x)
{
    // The outline is owned here and deleted on return, so placeOpening must not hold on to the
    // pointer.
    std::unique_ptr<Island> outline(openingOutline());
    if (!outline)
        return;
    outline->setPathValue(-x / 2, false);
    // Relies on openingOutline having run just before: it sets the extraOffset that is added to
    // the offset here.
    main.placeOpening(outline.get(), position + footprint, offset + extraOffset, rotation);
}

void TwinFlaredBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const Point3D origin = originOnMain(given);
    const double R = mainDiameter / 2;
    const Point3D P = origin.plus(position, R, 0);
    // The centre of the branch end, from which buildSections, the straight run and the label all
    // start. The offset is added here because P leaves it out.
    const Point3D C = P.plus(footprint / 2, branchLength, offset);
    const int ns = segmentSetting();
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(C, ns, end, saddle);
    if (flatDepth > 0)
        JoinRingsWithSeamEdges(&saddle.points, &end.points, model, -1, 15, -1, ns / 2, 0);
    else
        // The flared quads between saddle and end are not flat: each is split into two triangles.
        model->loftCrossSections(saddle, end, TwinLoft, 1, 0, 0, 0);
    model->addStraightRun(extension, C, width, depth, cornerRadius, 0.0, ns, TwinLoft, 1, 0.0, connectorEnd, 2, 0);
    model->addNumberLabel(C, branchNumber);
    model->endGroup();
    // P has no offset, so only the radius is taken off to reach the main's axis below the middle
    // of the branch.
    turnGroup(P.plus(footprint / 2, -R, 0));
}

std::unique_ptr<TwinFlaredBranchTap> RoundTwinFlaredBranchTap(Item* owner, double D, double diameter, double L,
                                                              double flare1, double position, double rotation,
                                                              double extension, double offset)
{
    return std::make_unique<TwinFlaredBranchTap>(owner, D, diameter, diameter, -1, L, flare1, position, rotation,
                                                 extension, offset, SymmetricFlare);
}

std::unique_ptr<TwinFlaredBranchTap> OvalTwinFlaredBranchTap(Item* owner, double D, double w, double d, double L,
                                                             double flare1, double position, double rotation,
                                                             double extension, double offset, double flare2)
{
    // A flare2 of -1, or one equal to flare1, makes this symmetric too; any other value selects
    // the uneven saddle.
    return std::make_unique<TwinFlaredBranchTap>(owner, D, w, d, -1, L, flare1, position, rotation, extension, offset,
                                                 flare2);
}
