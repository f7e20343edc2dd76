/*
 * Shapes a branch that leaves a cone at an angle and is turned upright by one mitre, both as flat
 * blanks and as a model. The constructor derives the turn, the mitre and the lower segment's
 * length, and mitreCentre and topCentre turn these into points measured from the far foot. develop
 * checks that the lower segment has a length, then hands over to two separate surfaces or to one
 * blank. buildModel makes the same check and lofts through the same points, with the foot placed
 * on the main.
 */
#include "items/components/ReducerElbowBranchTap.h"

#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"
#include "items/model/SectionVectors.h"

#include <cmath>

namespace {

constexpr int ElbowTapLoft = 3;
constexpr int ElbowTapLineViews = 63, ElbowTapLineStyle = 4;
constexpr int ElbowTopLengthDouble = 2;
// The section kind the blank's marks are sized for.
constexpr int ElbowMarkSection = 2;

} // namespace

ReducerElbowBranchTap::ReducerElbowBranchTap(Item* owner, double D1, double D2, double coneLength,
                                             double eccentricity, double d, double L, double angle, double position,
                                             double topLength, double extension, double cutBackAngle)
    : ReducerBranchTap(owner, D1, D2, coneLength, eccentricity, d, L, angle, position, extension, cutBackAngle),
      topLength(topLength)
{
    // The mitre plane halves the turn from the branch angle to upright, and cutting the round
    // aslant stretches it to an oval. At angle 45 halfTurn is 22.5, and d 200 gives a mitre 216.5
    // long.
    halfTurn = (90 - angle) / 2;
    mitreLength = d / cosd(halfTurn);
    // A branch at 0 lies in the cone: no lower segment rather than a division by sin 0.
    const double sa = sind(angle);
    // The height left of L after the top length, the mitre's rise and the cone's tilt is laid back
    // onto the slanting branch. With L 400, topLength 100, d 200, angle 45 and no tilt this is
    // (300 - 82.8) / 0.7071 = 307.1. Too small an L makes it zero or negative, which
    // elbowDevelopable turns away.
    lowerLength = sa > 0 ? ((L - topLength) - sind(halfTurn) * mitreLength - sind(tilt) * rest) / sa : 0;
}

Point3D ReducerElbowBranchTap::mitreCentre(const Point3D& farFoot) const
{
    // lowerLength runs up the side above the far foot, the outside of the turn. The mitre climbs
    // back from there, so half its length reaches the centre.
    return Along(Along(farFoot, Across(angle), lowerLength), Across(180 - halfTurn), mitreLength / 2);
}

Point3D ReducerElbowBranchTap::topCentre(const Point3D& farFoot) const
{
    // topLength counts from the mitre's high end, on the inside of the turn, so the centre first
    // rises by half the mitre's height.
    return mitreCentre(farFoot).plusY(sind(halfTurn) * mitreLength / 2 + topLength);
}

void ReducerElbowBranchTap::develop(Passer* passer, int oneBlank)
{
    resetParts(1);
    if (!elbowDevelopable())
        return;
    const int n = cornerSegments();
    // Stands in for a null passer; it is declared at this level because the reference below must
    // outlive both calls.
    Passer none;
    const Passer& given = passer ? *passer : none;
    if (oneBlank)
        drawOneBlank(given, n);
    else
        developTwoSurfaces(given, n);
}

void ReducerElbowBranchTap::developTwoSurfaces(const Passer& passer, int n)
{
    const int a1 = passer.int1(0), a2 = passer.int1(1), s1 = passer.int2(0);
    const double v = passer.doubleAt(0);
    const double step = cornerStep(n);
    const Point3D C = mitreCentre(Point3D()), T = topCentre(Point3D());
    CrossSection top = CrossSection::constructRound(T, width, 180, n);
    CrossSection mitre = CrossSection::constructOvalByFlats(C, mitreLength / 2, width / 2, 180 - halfTurn, n, 0, 0);
    // Cloned before any shift: the two segments start the same oval at opposite seams, and
    // shiftStart changes the section it is called on.
    CrossSection upperMitre = mitre.clone();
    // The upper segment's seam lies opposite the lower segment's.
    top.shiftStart(-SeamShift(n));
    upperMitre.shiftStart(-SeamShift(n));
    if (splitList.empty())
        splitList.push_back(0);
    // The ends are listed in the order of the surface's sections, top then mitre. The mitre takes
    // the lower end connector a1 here and again in the lower segment, so both sides of the joint
    // are made alike.
    Passer upper;
    upper.addInt1(a2);
    upper.addInt1(a1);
    upper.addInt2(s1);
    upper.setDouble(ElbowTopLengthDouble, topLength);
    {
        DevelopedSurface surface(this, &top, &upperMitre, splitList, &upper, 0, 0);
        surface.girthStepA = step;
        surface.parallel = 1;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    Passer lower;
    lower.addInt1(a1);
    lower.addInt1(0);
    lower.addInt2(s1);
    lower.addDouble(v);
    mitre.shiftStart(SeamShift(n));
    CrossSection saddle = buildSaddle(Point3D(), n);
    DevelopedSurface surface(this, &mitre, &saddle, splitList, &lower, 0, 0);
    // The range runs symmetrically round the branch: a cutBackAngle of 60 covers 60 to 300
    // degrees.
    if (cutBackAngle > 0) {
        surface.rangeOverride = 1;
        surface.rangeStart = segmentIndexForAngle(cutBackAngle, n, 0);
        surface.rangeEnd = segmentIndexForAngle(360 - cutBackAngle, n, 0);
    }
    surface.fixedStep = step;
    surface.connectorValueA = 1;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

void ReducerElbowBranchTap::drawOneBlank(const Passer& passer, int n)
{
    const int a1 = passer.int1(0), a2 = passer.int1(1), s1 = passer.int2(0);
    const double v = passer.doubleAt(0);
    const double c0 = connectorValue0(a1), c1 = connectorValue1(a1), k = cutToolDimension();
    const double p = seamValue0(s1), q = seamValue1(s1);
    const double d = width;
    const double G = Pi * d + q + p;
    // Height of the blank along its seam edges. The upper segment is turned half round against the
    // lower one, so its shortest side, topLength, continues the lower one's lowerLength side and
    // one mitre curve serves both.
    const double H = extension + topLength + lowerLength + k + c1 + c0;
    RoundDevelopment M = RoundDevelopment::constructRoundPlain(d, 90 - halfTurn, n);
    RoundDevelopment K = RoundDevelopment::constructTwoCylinders(q1, q2, eccentricity, tilt, d, angle, n);
    for (RoundDevelopment* development : {&M, &K}) {
        development->addMark((n + 8) / 2, 0);
        development->addMark(0, 0);
    }
    ItemDevelopmentPen pen(*this, ElbowMarkSection);
    beginPart();
    // The mitre: a marked line across the blank, where the two segments meet. A cut there would make two
    // blanks of the one: it is scribed, on the line layer.
    beginIsland(IslandOpen, 1);
    beginUnnamedPath();
    lineBy(q, 0);
    M.draw(pen, 1, 0, -1, -1, 1, 0);
    lineBy(p, 0);
    finishPath();
    finishIsland(0, 0);

    // Climbs from the mitre line to the corner on the cone's side, which ties the outline to the
    // scribed line. The tool width k is shared equally by the two segments: with lowerLength 300,
    // topLength 100, no extension, c0 and c1 5 and k 2, H is 412, of which 306 lies above the line
    // and 106 below.
    moveByPolar(c1 + k / 2 + lowerLength, 90);
    beginIsland(IslandOuter, 1);
    useSeam(s1, 0, 0, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(H, 270);
    finishPath();
    useEndConnector(a2, 0, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    lineByPolar(G, 180);
    finishPath();
    useSeam(s1, 1, 0, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(H, 90);
    finishPath();
    // The edge on the cone, its middle (outside the cut-back range) carrying the lower end's value.
    const int e = cutBackAngle > 0 ? segmentIndexForAngle(cutBackAngle, n, 0) : 0;
    beginPath(LeftSide, CutLayer);
    lineBy(q, 0);
    if (e >= 1)
        K.draw(pen, 1, 0, 1, e, 1, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    K.draw(pen, 1, 0, e + 1, n - e + 8, 1, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    if (e >= 1)
        K.draw(pen, 1, 0, n - e + 9, n + 8, 1, 0);
    lineBy(p, 0);
    finishPath();
    finishIsland(1, std::trunc(v));
    finishPart(0, 0);
}

void ReducerElbowBranchTap::buildModel(const Point3D& origin, int connectorEnd, int)
{
    Pattern3d* model = owningItem->model;
    if (!model || !elbowDevelopable())
        return;
    const int ns = segmentSetting();
    const Point3D F = origin.plus(cosd(tilt) * farAlong, q2, 0);
    const Point3D C = mitreCentre(F), T = topCentre(F);
    CrossSection saddle = buildSaddle(F, ns);
    // Both lofts share this one section, so they meet exactly at the mitre. Unlike in the
    // development, all three sections start on the same seam side, which keeps the lofts from
    // twisting.
    CrossSection mitre = CrossSection::constructOvalByFlats(C, mitreLength / 2, width / 2, 180 - halfTurn, ns, 0, 0);
    mitre.shiftStart(SeamShift(ns));
    CrossSection top = CrossSection::constructRound(T, width, 180, ns);
    top.shiftStart(SeamShift(ns));
    model->loftCrossSections(saddle, mitre, ElbowTapLoft, 0, 0, 0, 0);
    model->loftCrossSections(mitre, top, ElbowTapLoft, 0, 0, 0, 0);
    model->addRoundRun(extension, T, width, 0.0, ns, ElbowTapLoft, 1, 0.0, connectorEnd, 0);
    model->addLine(T, T.plusY(extension), ElbowTapLineViews, ElbowTapLineStyle);
}
