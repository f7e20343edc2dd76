#include "items/components/ReducerBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ReducerNotGiven = 2147483647.0;
constexpr double ReducerAngleTol = 0.01;
// The join on a cone meets a conical branch; a round one is the limit of a vanishing half angle. Below
// about 3e-4 degrees the apex lies so far off that rounding outgrows the taper: at this one a branch of
// 150 on a cone of 400 keeps its radius to within 6e-4.
constexpr double ReducerRoundBranchTaper = 3e-4;
// Half angles below this (degrees) are a cylinder: the join on a cone would put its apex out of reach.
constexpr double ReducerCylinderHalfAngle = 1e-6;
constexpr int ReducerLoft = 3;
constexpr int ReducerLineViews = 63, ReducerLineStyle = 4;
constexpr int ReducerExtensionDouble = 2;

} // namespace

namespace {

// The join on a cone, at the limit, loses the last digits near the feet, where each point's height round
// the cone comes from a square root of a small difference: up to 0.2 mm across a branch of 150. Each point
// is put back onto the branch generator of its own outline angle (a whole segment's step round the
// branch) where that generator meets the cone, which keeps the generators of the saddle and of the branch
// end parallel, so the stub's faces stay flat.
void ReducerSettleOnCone(CrossSection& saddle, const Point3D& axisPoint, double footRadius, double halfAngle,
                         double r, double angle, int n)
{
    const double ca = cosd(angle), sa = sind(angle), k = tand(halfAngle);
    const double step = n > 0 ? 360.0 / n : 0;
    for (Point3D* p : saddle.points) {
        if (!p || step == 0)
            continue;
        const double dx = p->x - axisPoint.x, dy = p->y - axisPoint.y;
        const double along = dx * ca + dy * sa;
        const double across = dx * sa - dy * ca;   // towards the far side
        const double theta = std::round(VectorAngle(p->z, across, false, ReducerAngleTol) / step) * step;
        const double cx = axisPoint.x + r * cosd(theta) * sa, cy = axisPoint.y - r * cosd(theta) * ca;
        const double cz = r * sind(theta);
        // Where the generator c + t (cos a, sin a) meets y^2 + z^2 = (footRadius - x tan)^2.
        const double m = footRadius - cx * k;
        const double A = sa * sa - ca * ca * k * k;
        const double B = 2 * cy * sa + 2 * m * ca * k;
        const double C = cy * cy + cz * cz - m * m;
        double t = along;
        if (std::fabs(A) > 1e-12) {
            // A generator that grazes the cone (a branch as wide as the cone holds) may miss it by a
            // rounding: it touches it where it comes nearest.
            const double root = std::sqrt(std::max(0.0, B * B - 4 * A * C));
            const double t1 = (-B + root) / (2 * A), t2 = (-B - root) / (2 * A);
            t = std::fabs(t1 - along) < std::fabs(t2 - along) ? t1 : t2;
        } else if (B != 0) {
            t = -C / B;
        }
        p->set(cx + t * ca, cy + t * sa, cz);
    }
}

} // namespace

CrossSection RoundBranchOnConeSaddle(const Point3D& farFoot, double footRadius, double halfAngle, double d,
                                     double angle, int n)
{
    const double r = d / 2, sa = sind(angle), ca = cosd(angle);
    if (std::fabs(halfAngle) < ReducerCylinderHalfAngle || sa == 0)
        return CrossSection::constructJoinRounded(farFoot, 2 * footRadius, d, d, r, angle, 0, n, 0);
    // The join measures along the axis from the plane of diameter d1 towards the apex; that plane is the
    // far foot's. The branch axis crosses the cone's axis offset2 beyond it, and the branch circle is put
    // where the branch meets the cone, so that the taper of the limit cone stays out of the saddle.
    const double rise = footRadius + r * ca;
    const double offset2 = -r * sa - rise * ca / sa;
    const double offset1 = rise / sa;
    const Point3D reference;
    CrossSection saddle = CrossSection::constructJoinOnCone(&reference, 2 * footRadius, d, angle, offset1,
                                                            ReducerRoundBranchTaper, offset2, halfAngle, n);
    ReducerSettleOnCone(saddle, Point3D(offset2, 0, 0), footRadius, halfAngle, r, angle, n);
    saddle.translate(farFoot.x, farFoot.y - footRadius, farFoot.z);
    return saddle;
}

ReducerBranchTap::ReducerBranchTap(Item* owner, double D1, double D2, double coneLength, double eccentricity, double d,
                                   double L, double angle, double position, double extension, double cutBackAngle)
    : BranchTap(owner), D1(D1), D2(D2), coneLength(coneLength), eccentricity(eccentricity), extension(extension),
      cutBackAngle(cutBackAngle)
{
    setSection(D1, d, d, -1);
    setPlacement(L, angle, position, 0, 90);
    tapKind = TapKindStraight;
    tilt = VectorAngle(eccentricity, coneLength, false, ReducerAngleTol);
    const double c = cosd(90 - tilt - angle);
    // A branch lying in the cone's surface has no foot: footprint 0 rather than a division by cos 90.
    footprint = c == 0 ? 0 : d / c;
    const double ct = cosd(tilt);
    axisLength = ct == 0 ? 0 : coneLength / ct;
    if (position == ReducerNotGiven)
        this->position = (axisLength - footprint) / 2;
    farAlong = this->position + footprint;
    R1 = D1 / 2;
    R2 = D2 / 2;
    slope = VectorAngle(R2 + eccentricity - R1, coneLength, false, ReducerAngleTol);
    q1 = R1 - sind(tilt) * this->position + tand(slope) * ct * this->position;
    q2 = R1 - sind(tilt) * farAlong + ct * tand(slope) * farAlong;
    rest = axisLength - farAlong;
}

double ReducerBranchTap::coneHalfAngle() const
{
    return footprint > 0 ? VectorAngle(q1 - q2, footprint, false, ReducerAngleTol) : 0;
}

CrossSection ReducerBranchTap::buildSaddle(const Point3D& farFoot, int n) const
{
    CrossSection saddle = RoundBranchOnConeSaddle(farFoot, q2, coneHalfAngle(), width, angle, n);
    saddle.shiftStart(SeamShift(n));
    return saddle;
}

void ReducerBranchTap::developStub(Passer* passer)
{
    resetParts(1);
    if (!developable())
        return;
    const int n = cornerSegments();
    const Point3D E = Along(Along(Point3D(), Across(angle), branchLength), Across(angle + 90), width / 2);
    CrossSection end = CrossSection::constructRound(E, width, angle + 90, n);
    end.shiftStart(SeamShift(n));
    CrossSection saddle = buildSaddle(Point3D(), n);
    if (splitList.empty())
        splitList.push_back(0);
    if (passer)
        passer->setDouble(ReducerExtensionDouble, extension);
    developSurface(end, saddle, passer, 0, 1, [&](DevelopedSurface& surface) {
        if (cutBackAngle > 0) {
            surface.rangeOverride = 1;
            surface.rangeStart = segmentIndexForAngle(cutBackAngle, n, 0);
            surface.rangeEnd = segmentIndexForAngle(360 - cutBackAngle, n, 0);
        }
        surface.girthStepA = cornerStep(n);
        surface.parallel = 1;
    });
}

Island* ReducerBranchTap::openingOutline()
{
    if (!developable())
        return nullptr;
    const int n = cornerSegments();
    const double half = coneHalfAngle();
    if (std::fabs(half) < ReducerCylinderHalfAngle) {
        CrossSection saddle = buildSaddle(Point3D(), n);
        return unrollSaddle(saddle, 1, 0);
    }
    // The far foot stands its slant height from the apex: with the apex at the origin the saddle unrolls
    // onto the cone's own fan.
    const double apart = q2 / tand(half);
    CrossSection saddle = buildSaddle(Point3D(-apart, q2, 0), n);
    Island* island = drawSaddleOnConeDevelopment(saddle, 0, std::fabs(half), 1);
    // As every tap's opening: the unrolled ring runs against the cone blank's travel.
    if (island)
        island->reverse(true);
    return island;
}

void ReducerBranchTap::buildModel(const Point3D& origin, int connectorEnd, int)
{
    Pattern3d* model = owningItem->model;
    if (!model || !developable())
        return;
    const int ns = segmentSetting();
    // The far foot on the cone's top line: at the cone's radius there, not at the large end's height.
    const Point3D F = origin.plus(cosd(tilt) * farAlong, q2, 0);
    const Point3D E = Along(Along(F, Across(angle), branchLength), Across(angle + 90), width / 2);
    CrossSection end = CrossSection::constructRound(E, width, angle + 90, ns);
    end.shiftStart(SeamShift(ns));
    CrossSection saddle = buildSaddle(F, ns);
    model->loftCrossSections(saddle, end, ReducerLoft, 0, 0, 0, 0);
    model->addRoundRun(extension, E, width, angle + 270, ns, ReducerLoft, 1, 0.0, connectorEnd, 0);
    model->addLine(E, Along(E, Across(angle), extension), ReducerLineViews, ReducerLineStyle);
}
