#include "items/components/ConeBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/BranchTap.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/ReducerBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double ConeTapAngleTol = 0.01;
// In unit scales: the shortest branch, and the margin a round keeps inside the cone it must fit.
constexpr double ConeTapShortest = 0.2;
constexpr double ConeTapFitMargin = 0.08;
constexpr double ConeTapShoeLine = 1000;
constexpr int ConeTapLoft = 3;
constexpr int ConeTapFitTrace = 96;
constexpr int ConeTapAxisViews = 45, ConeTapAxisStyle = 2;
constexpr int ConeTapSideViews = 9;
constexpr int ConeTapExtensionDouble = 2;

bool ConeTapAngleStands(double b)
{
    return sind(b) > 0;
}

} // namespace

ConeBranchTap::ConeBranchTap(Item* owner, double D1, double D2, double L, double d, double length, double b,
                             double foot, double extension, double rotation, double splitAngle, double rangeFactor)
    : PatternComponent(owner), D1(D1), D2(D2), L(L), d(d), length(length), b(b), foot(foot), extension(extension),
      rotation(rotation), splitAngle(splitAngle), rangeFactor(rangeFactor)
{
    s = VectorAngle(D1 / 2 - D2 / 2, L, false, ConeTapAngleTol);
    tanSlope = L == 0 ? 0 : (D1 / 2 - D2 / 2) / L;
}

double ConeBranchTap::footprintFor(double dd) const
{
    const double t = sind(s + b);
    return t > 0 ? cosd(s) * dd / t : 0;
}

void ConeBranchTap::placeFarFoot()
{
    F = foot + footprint;
    // A square branch has no run to the item's end to measure its length by: it stays unset (and fails the
    // length rule) rather than dividing by cos 90.
    if (length == NotSet) {
        const double c = cosd(b);
        length = c > 0 ? (L - foot - footprint) / c : 0;
    }
}

bool ConeBranchTap::baseRule(double itemLength) const
{
    if (!(footprint > 0) || foot < 0 || itemLength < F)
        return false;
    return length >= ConeTapShortest * owningItem->unitScale();
}

bool ConeBranchTap::isValid(double itemLength)
{
    return baseRule(itemLength);
}

void ConeBranchTap::setSplitIndexes(double x, int count)
{
    splitIndexes.clear();
    pointsAtAngles(x, count, splitIndexes, diameterRowValue(d));
}

bool ConeBranchTap::buildSections(const Point3D& farFoot, int n, CrossSection& end, CrossSection& saddle) const
{
    const Point3D E = Along(Along(farFoot, Across(b), length), Across(b + 90), d / 2);
    end = CrossSection::constructRound(E, d, b + 90, n);
    saddle = RoundBranchOnConeSaddle(farFoot, radiusAt(F), s, d, b, n);
    end.shiftStart(SeamShift(n));
    saddle.shiftStart(SeamShift(n));
    if (sideOffset == 0)
        return true;
    end.translate(0, 0, sideOffset);
    end.origin = end.origin.plusZ(sideOffset);
    // Each saddle point's generator, moved sideways with the branch, is traced down from above the branch
    // end to where it first meets the cone: the saddle keeps its layout, point for point.
    const double rF = radiusAt(F), axisY = farFoot.y - rF, cb = cosd(b), sb = sind(b);
    const double above = std::fabs(length) + d;
    bool met = true;
    for (Point3D* p : saddle.points) {
        if (!p)
            continue;
        const double px = p->x + above * cb, py = p->y + above * sb, pz = p->z + sideOffset;
        // Down p - t (cos b, sin b, 0) to (y - axisY)^2 + z^2 = (rF - tan (x - farFoot.x))^2.
        const double Y = py - axisY, X0 = rF - tanSlope * (px - farFoot.x);
        const double A = sb * sb - tanSlope * tanSlope * cb * cb;
        const double B = -2 * (Y * sb + X0 * tanSlope * cb);
        const double C = Y * Y + pz * pz - X0 * X0;
        double t = -1;
        auto take = [&](double root) {
            if (root >= 0 && X0 + tanSlope * cb * root > 0 && (t < 0 || root < t))
                t = root;
        };
        if (std::fabs(A) > 1e-12) {
            const double disc = B * B - 4 * A * C;
            if (disc >= 0) {
                take((-B + std::sqrt(disc)) / (2 * A));
                take((-B - std::sqrt(disc)) / (2 * A));
            }
        } else if (B != 0) {
            take(-C / B);
        }
        if (t < 0) {
            met = false;
            continue;
        }
        p->set(px - t * cb, py - t * sb, pz);
    }
    return met;
}

bool ConeBranchTap::sideOffsetFits(double itemLength)
{
    if (sideOffset == 0)
        return true;
    if (!(std::fabs(sideOffset) < std::min(radiusAt(foot), radiusAt(F))))
        return false;
    // Traced finer than either the pattern or the model, so that no generator between them misses.
    CrossSection end, saddle;
    const int n = std::max({diameterRowValue(d), segmentSetting(), ConeTapFitTrace});
    if (!buildSections(Point3D(F, radiusAt(F), 0), n, end, saddle))
        return false;
    // Off the axis plane the saddle sits lower on the cone and reaches past its feet along the axis.
    for (const Point3D* p : saddle.points)
        if (p && (p->x < 0 || p->x > itemLength))
            return false;
    return true;
}

void ConeBranchTap::develop(Passer* passer)
{
    resetParts(1);
    if (!(footprint > 0) || !(length > 0))
        return;
    const int n = diameterRowValue(d);
    CrossSection end, saddle;
    buildSections(Point3D(), n, end, saddle);
    if (splitIndexes.empty())
        splitIndexes.push_back(0);
    if (passer)
        passer->setDouble(ConeTapExtensionDouble, extension);
    DevelopedSurface surface(this, &end, &saddle, splitIndexes, passer, 0, 0);
    surface.girthStepA = n > 0 ? Pi * d / n : 0;
    surface.parallel = centred ? 0 : parallelSides;
    if (splitAngle > 0) {
        surface.rangeOverride = 1;
        surface.rangeStart = segmentIndexForAngle(splitAngle, n, 0);
        surface.rangeEnd = segmentIndexForAngle(360 - splitAngle, n, 0);
        surface.rangeFactor = rangeFactor;
    }
    surface.developPieces(1);
    surface.copyPiecesToOwner();
}

Island* ConeBranchTap::saddleIsland()
{
    if (!(footprint > 0))
        return nullptr;
    const int n = diameterRowValue(d);
    const double rF = radiusAt(F);
    CrossSection end, saddle;
    if (std::fabs(s) < ConeTapAngleTol || tanSlope == 0) {
        // No apex to unroll about: the cylinder's own development.
        buildSections(Point3D(F, rF, 0), n, end, saddle);
        PointList ring;
        for (const Point3D* p : saddle.points)
            ring.insertAt(p ? *p : Point3D());
        Island* island = developCylinderRing(ring, D1, 1, 1);
        if (island)
            island->reverse(true);
        return island;
    }
    // With the apex at the origin the far foot stands its axial distance from it, and the unrolled saddle
    // lands on the cone's own fan.
    buildSections(Point3D(-rF / tanSlope, rF, 0), n, end, saddle);
    Island* island = drawSaddleOnConeDevelopment(saddle, 0, std::fabs(s), 1);
    if (island)
        island->reverse(true);
    return island;
}

void ConeBranchTap::buildModel(const Point3D& origin, int connectorEnd, int branchNumber)
{
    Pattern3d* model = owningItem->model;
    if (!model || !(footprint > 0) || !(length > 0))
        return;
    const int ns = segmentSetting();
    const Point3D foot3 = origin.plus(F, radiusAt(F), 0);
    CrossSection end, saddle;
    model->beginGroup();
    buildSections(foot3, ns, end, saddle);
    // The shoe's quads twist: it lofts in triangles.
    model->loftCrossSections(saddle, end, ConeTapLoft, parallelSides ? 0 : 1, 0, 0, 0);
    const Point3D E = end.origin;
    model->addRoundRun(extension, E, d, b + 270, ns, ConeTapLoft, 1, 0.0, connectorEnd, 0);
    model->addNumberLabel(E, branchNumber);
    // The branch axis down to the cone's axis.
    const double down = E.y - origin.y;
    const double sb = sind(b);
    if (sb > 0)
        model->addLine(E, Along(E, Across(b + 180), down / sb), ConeTapAxisViews, ConeTapAxisStyle);
    model->annotateDimension(-1, E, ConeTapSideViews, 0, 0);
    model->endGroup();
    // The branch stands on top at rotation 90: any other turns it round the cone's axis.
    if (rotation != 90)
        model->rotateGroup(origin, rotation - 90, 0, 0);
}

// --- the straight branch

ConeStraightBranch::ConeStraightBranch(Item* owner, double D1, double D2, double L, double d, double length, double b,
                                       double foot, double extension, double rotation, double splitAngle,
                                       double rangeFactor, int centredForm)
    : ConeBranchTap(owner, D1, D2, L, d, length, b, foot, extension, rotation, splitAngle, rangeFactor),
      givenDiameter(d)
{
    centred = centredForm;
    if (!ConeTapAngleStands(b))
        return;
    footprint = footprintFor(d);
    if (this->foot == NotSet)
        this->foot = centred ? L / 2 : (L - footprint) / 2;
    if (centred) {
        // Where the branch axis meets the cone's axis: the cone must hold the round there. A square branch
        // meets it straight below its foot (the radius over tan 90 is 0, not a division by it).
        const double at = this->foot - OverTangent(radiusAt(this->foot), b);
        this->d = largestFit(at);
        footprint = footprintFor(this->d);
        this->foot -= footprint / 2;
    }
    placeFarFoot();
}

double ConeStraightBranch::largestFit(double x)
{
    RoundBranchPiece cone(owningItem, D1, D2, L, 0, 0, 0, 0, 1, 0, 90);
    const int n = std::max(diameterRowValue(givenDiameter), segmentSetting());
    return cone.largestInscribedDiameter(x, b, n) - ConeTapFitMargin * owningItem->unitScale();
}

bool ConeStraightBranch::isValid(double itemLength)
{
    if (!centred && footprint > 0 && largestFit(foot) < d)
        return false;
    return baseRule(itemLength);
}

void ConeStraightBranch::develop(Passer* passer)
{
    ConeBranchTap::develop(passer);
    // The centred branch's size is the cone's to choose: the job item learns it with its end's record.
    if (centred && parts.count() > 0)
        addConnectorStripForSizes(d, d, foot, passer ? passer->int1(0) : 0, nullptr, 0);
}

// --- the branch placed by the height of its end

ConeOffsetBranch::ConeOffsetBranch(Item* owner, double D1, double D2, double L, double d, double offset, double b,
                                   double foot, double extension, double rotation, double splitAngle,
                                   double rangeFactor)
    : ConeBranchTap(owner, D1, D2, L, d, NotSet, b, foot, extension, rotation, splitAngle, rangeFactor), offset(offset)
{
    if (!ConeTapAngleStands(b))
        return;
    const double k = OverTangent(1, b);   // tan(90 - b), 0 for a square branch
    if (this->foot == NotSet)
        this->foot = (L - k * (offset - D1 / 2) - d) / (tanSlope * k + 2);
    footprint = footprintFor(d);
    F = this->foot + footprint;
    // The end stands at the offset above the cone's axis: its far side rises from the far foot.
    const double rise = offset - radiusAt(F) - (d / 2) * cosd(b);
    length = rise / sind(b);
    const double t = tanSlope * this->foot + (offset - D1 / 2);
    positionAlong = t + tanSlope * (d + OverTangent(t, b));
}

// --- the branch with a shoe

ConeShoeBranch::ConeShoeBranch(Item* owner, double D1, double D2, double L, double d, double length, double b,
                               double foot, double shoeAngle, double extension, double rotation, double splitAngle,
                               double rangeFactor)
    : ConeBranchTap(owner, D1, D2, L, d, length, b, foot, extension, rotation, splitAngle, rangeFactor),
      shoeAngle(shoeAngle)
{
    parallelSides = 0;
    if (!ConeTapAngleStands(b))
        return;
    footprint = footprintFor(d);
    if (this->foot == NotSet)
        this->foot = (L - footprint) / 2;
    placeFarFoot();
}

double ConeShoeBranch::heelFoot() const
{
    if (!(footprint > 0))
        return NotSet;
    // The end's near side, with the far foot on the cone's top line.
    const double x = F + length * cosd(b) - d * sind(b);
    const double y = radiusAt(F) + length * sind(b) + d * cosd(b);
    const double us = owningItem->unitScale();
    const Point3 from(x, y);
    const Point3 to = from.offsetPolar(ConeTapShoeLine * us, b - shoeAngle + 180);
    // The heel line x + t ux meets the top line D1/2 - tanSlope x at t in (0, 1].
    const double ux = to.x - from.x, uy = to.y - from.y;
    const double denominator = uy + tanSlope * ux;
    if (denominator == 0)
        return NotSet;
    const double t = (D1 / 2 - tanSlope * x - y) / denominator;
    if (!(t > 0) || t > 1)
        return NotSet;
    return x + t * ux;
}

bool ConeShoeBranch::isValid(double itemLength)
{
    const double us = owningItem->unitScale();
    if (!(shoeAngle > 0) || length < ConeTapShortest * us)
        return false;
    const double heel = heelFoot();
    if (heel == NotSet || heel < 0)
        return false;
    return baseRule(itemLength);
}

bool ConeShoeBranch::buildSections(const Point3D& farFoot, int n, CrossSection& end, CrossSection& saddle) const
{
    const bool met = ConeBranchTap::buildSections(farFoot, n, end, saddle);
    const Point3D E = end.origin;
    saddle = CrossSection::constructRound(E, d, b + 90, n);
    saddle.shiftStart(SeamShift(n));
    // The cone's axis at the D1 end, in the frame the far foot is given in.
    const double rF = radiusAt(F);
    const double ax = farFoot.x - F, ay = farFoot.y - rF, az = farFoot.z;
    const double ux = -sind(b), uy = cosd(b);   // across the branch, towards its near side
    for (Point3D* p : saddle.points) {
        if (!p)
            continue;
        const double across = std::clamp(((p->x - E.x) * ux + (p->y - E.y) * uy) / (d / 2), -1.0, 1.0);
        const double phi = b - shoeAngle * std::max(0.0, across);
        const double wx = -cosd(phi), wy = -sind(phi);
        const double X = p->x - ax, Y = p->y - ay, Z = p->z - az;
        const double r0 = D1 / 2 - tanSlope * X;
        // (Y + t wy)^2 + Z^2 = (r0 - tanSlope wx t)^2: the first crossing down the line.
        const double A = wy * wy - tanSlope * tanSlope * wx * wx;
        const double B = 2 * (Y * wy + r0 * tanSlope * wx);
        const double C = Y * Y + Z * Z - r0 * r0;
        double t = -1;
        if (std::fabs(A) > 1e-12) {
            const double q = B * B - 4 * A * C;
            if (q >= 0) {
                const double root = std::sqrt(q);
                const double t1 = (-B - root) / (2 * A), t2 = (-B + root) / (2 * A);
                const double lo = std::min(t1, t2), hi = std::max(t1, t2);
                t = lo >= 0 ? lo : hi;
            }
        } else if (B != 0) {
            t = -C / B;
        }
        if (t > 0)
            p->set(p->x + t * wx, p->y + t * wy, p->z);
    }
    return met;
}
