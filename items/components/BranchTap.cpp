#include "items/components/BranchTap.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/Passer.h"
#include "items/model/CrossSection.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double TapAngleTol = 0.01;
constexpr int FirstSeamCode = 1000, LastSeamCode = 1003;
// The strip record of a round branch end.
constexpr int RoundStripMode = 2;

} // namespace

int SeamShift(int n)
{
    return -(n / 4 + 2);
}

BranchTap::BranchTap(Item* owner) : PatternComponent(owner) {}

void BranchTap::setSection(double D, double w, double d, double r)
{
    mainDiameter = D;
    width = w;
    depth = d;
    cornerRadius = r == -1 ? std::min(w, d) / 2 : r;
    cornerDiameter = 2 * cornerRadius;
    flatWidth = w - cornerDiameter;
    flatDepth = d - cornerDiameter;
}

void BranchTap::setPlacement(double L, double branchAngle, double from, double sideways, double turn)
{
    branchLength = L;
    angle = branchAngle;
    position = from;
    offset = sideways;
    rotation = turn;
}

double BranchTap::reachOnMain(double R) const
{
    const double s = sind(angle);
    if (s == 0)
        return 0;
    const double lateral = offset - depth / 2;
    return (R - CheckedSqrt(R * R - lateral * lateral)) / s + branchLength;
}

void BranchTap::prepareSurface(Passer* passer, int defaultSplit)
{
    if (splitList.empty())
        splitList.push_back(defaultSplit);
    if (passer)
        passer->addInt1(0);
}

void BranchTap::setRollAngle(double sideways, double radius)
{
    rollAngle = arccosd(sideways, radius, false, TapAngleTol) - 90 + rotation;
}

double BranchTap::cornerStep(int n) const
{
    return n > 0 ? cornerDiameter * Pi / n : 0;
}

void BranchTap::setSplitAngles(double startAngle, int count)
{
    splitList.clear();
    const int n = cornerSegments();
    const int code = int(startAngle);
    if (code >= FirstSeamCode && code <= LastSeamCode) {
        seamPositionPoints(code, count, splitList, n, isDeeper() ? 0 : 1, 0);
        return;
    }
    pointsAtAngles(startAngle, count, splitList, n);
}

void BranchTap::cutOpening(RunWrap& main, double x)
{
    std::unique_ptr<Island> outline(openingOutline());
    if (!outline)
        return;
    outline->setPathValue(-x / 2, false);
    main.placeOpening(outline.get(), position + footprint, offset, rotation);
}

int BranchTap::fitsOnMain(const RunWrap& main)
{
    // A branch lying along the main has no foot on it: nothing to divide by.
    if (sind(angle) == 0)
        return 0;
    const double R = main.roundRadius(), Lm = main.length;
    int ok = reachOnMain(R) >= 0.2 * unitScale() ? 1 : 0;
    if (position < 0 || position + footprint > Lm)
        ok = 0;
    if (std::fabs(offset) + depth / 2 > R)
        ok = 0;
    return ok;
}

void BranchTap::buildModelOnMain(const Point3D& origin, int connectorEnd, int branchNumber, OvalRunWrap* main)
{
    mainLink = main;
    buildModel(origin, connectorEnd, branchNumber);
}

void BranchTap::developSurface(CrossSection& end, CrossSection& saddle, Passer* passer, int repeatedPoints, int mirror,
                               const std::function<void(DevelopedSurface&)>& setUp)
{
    DevelopedSurface surface(this, &end, &saddle, splitList, passer, repeatedPoints, 0);
    if (setUp)
        setUp(surface);
    surface.developPieces(mirror);
    surface.copyPiecesToOwner();
}

Island* BranchTap::unrollSaddle(const CrossSection& saddle, int notches, double footX)
{
    PointList ring;
    for (const Point3D* p : saddle.points)
        ring.insertAt(p ? *p : Point3D());
    Island* island = developCylinderRing(ring, mainDiameter, 1, notches);
    if (!island)
        return nullptr;
    // The unrolled ring starts at the saddle's first point, which a branch off the top line or at a slant
    // meets lower on the main than its foot, and so nearer the main's start: measured from the foot, the
    // opening lands where the branch meets the main, not a depth times the slant away.
    island->move(Point3(ring.at(0).x - footX, 0));
    // The ring runs against the main blank's travel: the blank cuts it the other way round.
    island->reverse(true);
    return island;
}

Point3D BranchTap::originOnMain(const Point3D& origin) const
{
    if (!mainLink)
        return origin;
    const double half = mainLink->flat / 2;
    return origin.plusY(rotation > 180 ? -half : half);
}

double BranchTap::mainHalfWidth() const
{
    return mainLink ? mainLink->width / 2 : mainDiameter / 2;
}

void BranchTap::turnGroup(const Point3D& about)
{
    Pattern3d* model = owningItem->model;
    if (model && rotation != 90)
        model->rotateGroup(about, 90 - rotation, 0, 0);
}

void BranchTap::addEndMarkers(double extension, double neck, int end, double stripValue1, double stripValue2)
{
    if (width == depth) {
        addConnectorStrip(cornerDiameter, extension, end, nullptr, 0.0, RoundStripMode);
        return;
    }
    const double larger = std::max(width, depth), smaller = std::min(width, depth);
    if (neck > 0)
        drawConnectorBandParts(larger, smaller, extension + neck, end, stripValue1, stripValue2);
    else
        addConnectorStripForSizes(larger, smaller, extension, end, nullptr, 0.0);
}
