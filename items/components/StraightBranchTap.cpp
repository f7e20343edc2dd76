/*
 * Builds a branch with parallel walls on a round main: its flat stub, the hole it needs and its
 * model. One construction, buildSections, makes the ring at the branch end and the ring where the
 * walls meet the main, and stub, opening and model all start from that pair; only the widened
 * opening makes a saddle of its own. The constructor's setters fill the inherited section and
 * placement that the rest relies on. A branch along the main is turned away by each drawing method
 * before anything is divided by the sine of its angle.
 */
#include "items/components/StraightBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <utility>

namespace {

// The view masks and line styles of the branch's axis and centre lines.
constexpr int StraightAxisViews = 45, StraightAxisStyle = 2;
constexpr int StraightMainAxisViews = 9;
constexpr int StraightConnectorLineViews = 63, StraightConnectorLineStyle = 4;
// The masks combine by bits: 9 and 36 share none and together give the 45 of the branch axis,
// while 63 sets all six low bits.
constexpr int StraightSideViews = 9, StraightPlanViews = 36;
// The height of the band a flush branch shows, in unit scales.
constexpr double FlushBandHeight = 0.04;
// The end edge's path value travels in the passer's third double.
constexpr int ExtensionDouble = 2;

} // namespace

StraightBranchTap::StraightBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle,
                                     double position, double offset, double rotation, double extension,
                                     double cutBackAngle, double cutBackFactor, int flush)
    : BranchTap(owner), extension(extension), cutBackAngle(cutBackAngle), cutBackFactor(cutBackFactor), flush(flush)
{
    setSection(D, w, d, r);
    // Must come before the footprint: liesAlongMain reads the stored angle, not the parameter.
    // With w = 200 the foot is 200 long at 90 degrees and 400 at 30.
    setPlacement(L, angle, position, offset, rotation);
    // Along the main there is no foot to measure: 0 rather than a division by sin 0.
    footprint = liesAlongMain() ? 0 : w / sind(angle);
    setRollAngle(offset, D / 2);
    tapKind = TapKindStraight;
}

bool StraightBranchTap::liesAlongMain() const
{
    // Only an exact zero counts. A very flat branch still has a foot, though a long one: at 0.5
    // degrees about 115 times the width.
    return sind(angle) == 0;
}

// The sixth value is tested for non-zero, unlike the others, where -1 means none: passing -1 there
// turns the connector annotation on.
void StraightBranchTap::setAnnotationParameters(int a1, int a2, int a3, int a4, int a5, int a6, int a7)
{
    const int given[7] = {a1, a2, a3, a4, a5, a6, a7};
    std::copy(given, given + 7, annotations);
}

RoundDevelopment StraightBranchTap::makeRoundDevelopment()
{
    return RoundDevelopment::constructRoundedRectangle(mainDiameter, width, depth, cornerRadius, angle, offset,
                                                       cornerSegments(), 0.0, 0.0, 0, 90.0);
}

void StraightBranchTap::buildSections(const Point3D& origin, int modelSegments, CrossSection& end,
                                      CrossSection& saddle)
{
    // Both rings take the same count, so that point i of one faces point i of the other when they
    // are joined. The model may use another count than the development.
    const int n = modelSegments ? segmentSetting() : cornerSegments();
    const Point3D P = origin.plus(position, mainDiameter / 2, offset);
    const Point3D F = P.plusX(footprint);
    // E is the centre of the branch end: from the far foot up the wall by the length, then half
    // the width back across the branch. At 90 degrees with w = 200 and a length of 300, F lies 200
    // beyond P and E 100 beyond P, 300 above the top line.
    const Point3D E = Along(Along(F, Across(angle), branchLength), Across(angle + 90), width / 2);
    end = MakeRoundedCrossSection(E, width, depth, cornerRadius, angle + 90, n, 0);
    saddle = CrossSection::constructJoinRounded(F, mainDiameter, width, depth, cornerRadius, angle, offset, n, 0);
    // Both rings shift by the same number of points; shifting one alone would twist the surface
    // between them.
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
    if (flatDepth > 0) {
        // The flats run round the main: each side's foot on the main's axis, below its foot on the top line.
        const double back = (mainDiameter / 2) / sind(angle);
        end.respaceFlats(0);
        // The distance back is measured along the slanting wall: for a main of 400 at 30 degrees
        // it is 200 / 0.5 = 400. The last argument tells the near side, at P, from the far side,
        // at F, and taking off the offset brings both feet into the plane of the main's axis.
        saddle.fitObliqueArc(mainDiameter, flatDepth, offset, angle, Along(P.minusZ(offset), Across(angle + 180), back), 1);
        saddle.fitObliqueArc(mainDiameter, flatDepth, offset, angle, Along(F.minusZ(offset), Across(angle + 180), back), 0);
    }
}

void StraightBranchTap::developStub(Passer* passer)
{
    // Reset before the early return, so that a branch along the main does not keep the parts of an
    // earlier call.
    resetParts(1);
    if (liesAlongMain())
        return;
    const int n = cornerSegments();
    CrossSection end, saddle;
    buildSections(Point3D(), 0, end, saddle);
    // An empty list becomes one entry at 0, the stub in one piece; the size test at the end relies
    // on this.
    if (splitList.empty())
        splitList.push_back(0);
    // Set before the development, which is handed the same passer. The passer may be null.
    if (passer)
        passer->setDouble(ExtensionDouble, extension);
    developSurface(end, saddle, passer, flatDepth > 0 ? n / 2 - 2 : 0, 1, [&](DevelopedSurface& surface) {
        if (cutBackAngle > 0) {
            surface.rangeOverride = 1;
            surface.rangeFactor = cutBackFactor;
            // The range lies symmetrically about 180 degrees: a cut-back angle of 30 runs from the
            // segment at 30 to the one at 330. At 0 or below the surface keeps its own range
            // settings.
            surface.rangeStart = segmentIndexForAngle(cutBackAngle, n, 0);
            surface.rangeEnd = segmentIndexForAngle(360 - cutBackAngle, n, 0);
        }
        surface.girthStepA = cornerStep(n);
        surface.parallel = 1;
    });
    // A round branch in one piece rolls into the round it was cut for: it carries its diameter.
    if (splitList.size() == 1 && flatWidth == 0 && flatDepth == 0)
        setPartAttachment(cornerDiameter, 180, 0);
}

Island* StraightBranchTap::openingOutline()
{
    if (liesAlongMain())
        return nullptr;
    CrossSection end, saddle;
    // The origin is moved back so that the far foot falls on x = 0, the reference given to
    // unrollSaddle. With modelSegments 0 the hole has as many points round it as the stub's saddle
    // edge. The caller owns the outline.
    buildSections(Point3D(-(position + footprint), 0, 0), 0, end, saddle);
    return unrollSaddle(saddle, 1, 0);
}

Island* StraightBranchTap::widenedOpeningOutline(double along, double across)
{
    // Each extra is split between two sides: a width of 200 widened by 10 gives a radius of 105.
    // The negated tests below also turn away a NaN.
    const double radiusAlong = (width + along) / 2, radiusAcross = (depth + across) / 2;
    if (liesAlongMain() || !(radiusAlong > 0) || !(radiusAcross > 0))
        return nullptr;
    const int n = cornerSegments();
    // From the far foot, as openingOutline's saddle: the offset rides in the section's own lift.
    CrossSection saddle = CrossSection::constructJoinEllipse(Point3D(0, mainDiameter / 2, 0), mainDiameter,
                                                             radiusAlong, radiusAcross, angle, n, offset);
    saddle.shiftStart(SeamShift(n));
    return unrollSaddle(saddle, 1, 0);
}

void StraightBranchTap::buildModel(const Point3D& given, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model || liesAlongMain())
        return;
    const int ns = segmentSetting();
    const Point3D origin = originOnMain(given);
    model->beginGroup();
    CrossSection end, saddle;
    buildSections(origin, 1, end, saddle);
    if (flush) {
        // The band at the opening: the saddle, and its copy lifted a little as the end.
        CrossSection lifted, unused;
        // The sections are built a second time because only the saddle is wanted, as the ring to
        // be lifted. It replaces the end for the loft alone; E below is still the true branch end.
        buildSections(origin, 1, unused, lifted);
        lifted.translate(0, FlushBandHeight * unitScale(), 0);
        end = std::move(lifted);
    }
    if (flatDepth > 0)
        JoinRingsWithSeamEdges(&saddle.points, &end.points, model, -1, 15, -1, ns / 2, 0);
    else
        model->loftCrossSections(saddle, end, 2, 0, 0, 0, 0);

    // The same three points as in buildSections; a change to one must be made in both, or the
    // straight run no longer starts at the centre of the end ring.
    const Point3D P = origin.plus(position, mainDiameter / 2, offset);
    const Point3D F = P.plusX(footprint);
    const Point3D E = Along(Along(F, Across(angle), branchLength), Across(angle + 90), width / 2);
    model->addStraightRun(extension, E, width, depth, cornerRadius, angle + 270, ns, 3, 1, 0.0, connectorEnd, 2, 0);
    model->addNumberLabel(E, branchNumber);
    // Where the branch axis meets the main's axis.
    const double axisLength = branchLength + OverTangent(width / 2, angle);
    const Point3D A = Along(E, Across(angle + 180), mainHalfWidth() / sind(angle) + axisLength);
    if (!owningItem->secondPass)
        annotate(*model, origin, E, A);
    model->endGroup();
    // The branch is laid out upright and turned only once its group is closed, about the point on
    // the main's axis at its position. The lines and annotations were added inside the group for
    // this reason.
    turnGroup(origin.plusX(position));
}

// The lines to the axis and the values a[1] to a[4] depend on the owner's setting; a[0], a[6] and
// the connector flag at the branch end do not.
void StraightBranchTap::annotate(Pattern3d& model, const Point3D& origin, const Point3D& E, const Point3D& A)
{
    const int* a = annotations;
    if (owningItem->ownerSetting()) {
        model.addLine(E, A, StraightAxisViews, StraightAxisStyle);
        // Past 180 degrees of rotation, and only with a linked main, the axis line starts lower by
        // that main's flat.
        const bool below = mainLink && rotation > 180;
        const Point3D start = below ? origin.minusY(mainLink->flat) : origin;
        model.addLine(start, A, StraightMainAxisViews, StraightAxisStyle);
        model.annotateDimension(a[1], MidPoint3D(E, A), StraightSideViews, 0, 0);
        model.annotateDimension(a[2], A, StraightSideViews, 0, 0);
        model.annotateDimension(a[3], A, StraightPlanViews, 0, 0);
        model.annotateDimension(a[4], MidPoint3D(A, origin), StraightSideViews, 0, 0);
    }
    model.annotateDimension(a[0], E, StraightSideViews, 0, 0);
    model.annotateDimension(a[6], E, StraightPlanViews, 0, 0);
    if (a[5])
        model.annotateConnector(E, StraightSideViews, 0, 1, 0);
    if (model.connectorsWanted()) {
        if (!flush)
            model.addLine(E, A, StraightConnectorLineViews, StraightConnectorLineStyle);
        // A tap that is the whole item shows the main's connector where the branch meets it.
        if (owningItem->classFlagB() == 0)
            model.addConnectorSolid(A, 180.0, 1, 1, 1, 0, 0.0);
    }
}

std::unique_ptr<StraightBranchTap> RoundStraightBranchTap(Item* owner, double D, double diameter, double L,
                                                          double angle, double position, double offset,
                                                          double rotation, double extension, double cutBackAngle,
                                                          double cutBackFactor)
{
    // A radius of -1 with equal width and depth gives the full circle. This form is never flush.
    return std::make_unique<StraightBranchTap>(owner, D, diameter, diameter, -1, L, angle, position, offset, rotation,
                                               extension, cutBackAngle, cutBackFactor, 0);
}

std::unique_ptr<StraightBranchTap> OvalStraightBranchTap(Item* owner, double D, double w, double d, double L,
                                                         double angle, double position, double offset,
                                                         double rotation, double extension, double cutBackAngle,
                                                         int flush)
{
    // The cut-back factor is fixed at 0, so with a cut-back angle above 0 the saddle edge's value
    // outside the range becomes 0.
    return std::make_unique<StraightBranchTap>(owner, D, w, d, -1, L, angle, position, offset, rotation, extension,
                                               cutBackAngle, 0, flush);
}
