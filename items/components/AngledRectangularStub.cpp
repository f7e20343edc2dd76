#include "items/components/AngledRectangularStub.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// The end connector of the stub and the connector of its base; the seam of its corners.
constexpr int StubEnd = 1, StubBase = 2, StubSeam = 1;
constexpr int StubFaceEdges = 15;

} // namespace

AngledRectangularStub::AngledRectangularStub(Item* owner, double width, double depth, double length, double angle,
                                             int square, double endExtension, double baseExtension)
    : PatternComponent(owner), width(width), depth(depth), length(length), angle(angle), square(square),
      endExtension(endExtension), baseExtension(baseExtension)
{
    baseWidth = square ? width : width / sind(angle);
    longLength = square ? length : cosd(angle) * baseWidth + length;
}

void AngledRectangularStub::applyAllowances()
{
    const double a = std::fabs(connectorAllowance(StubEnd)), b = std::fabs(connectorAllowance(StubBase));
    if (square) {
        endExtension -= a;
        baseExtension -= b;
    } else {
        length -= a + b;
        longLength = cosd(angle) * baseWidth + length;
    }
}

void AngledRectangularStub::developFlatPattern()
{
    const int n = patternSegmentSetting();
    applyAllowances();
    resetParts(1);
    const double reach = square ? length : (longLength - length) / 2 + length;
    const Point3D origin(0, 0, 0);
    const Point3D end(reach * cosd(angle), reach * sind(angle), 0);
    CrossSection base = CrossSection::constructRectangle(origin, baseWidth, depth, 180, n);
    CrossSection top = CrossSection::constructRectangle(end, width, depth, square ? 180 : angle + 90, n);
    if (splitIndexes.empty())
        splitIndexes.push_back(SplitIndexFor(n));
    Passer passer;
    passer.addInt1(StubEnd);
    passer.addInt1(StubBase);
    passer.addInt2(StubSeam);
    DevelopedSurface surface(this, &top, &base, splitIndexes, &passer, 0, 0);
    surface.parallel = 1;
    surface.cornerValueA = endExtension;
    surface.cornerValueB = baseExtension;
    surface.setMirrorMode(1);
    surface.developPieces(1);
    surface.copyPiecesToOwner();
}

bool AngledRectangularStub::flangeNotched() const
{
    const double p = const_cast<AngledRectangularStub*>(this)->seamValue0(StubSeam);
    return flange > p / sind(angle) && p < tand(angle / 4) * flange;
}

void AngledRectangularStub::developFlanged(double f)
{
    flange = f;
    applyAllowances();
    resetParts(1);
    drawCheek(0);
    drawCheek(1);
    drawSide(0);
    drawSide(1);
}

void AngledRectangularStub::drawCheek(int mirror)
{
    const bool notched = flangeNotched();
    const double f = flange;
    useSeam(StubSeam, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(width, angle + 270, StubEnd, 0, 0, 1, 1, 0, 1, 1);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(length, angle + 180);
    if (notched)
        addNotch(-1, angle / 2);
    lineByPolar(f, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    lineByPolar(f, 270);
    lineByPolar(2 * f + baseWidth, 180);
    lineByPolar(f, 90);
    finishPath();
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(f, 0);
    if (notched)
        addNotch(-1, angle / 2);
    lineByPolar(longLength, angle);
    finishPath();
    finishIsland(1, 0);
    if (mirror)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

void AngledRectangularStub::drawSide(int longSide)
{
    const double x = longSide ? longLength : length;
    useSeam(StubSeam, 1, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(depth, 0, StubEnd, 1, 1, 0, 1, 0, 1, 1);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(x, 270);
    addSeamNotch(StubSeam, 1, -1);
    lineByPolar(flange, 270);
    finishPath();
    drawConnectorEdge(depth, 180, 0, 1, 1, 0, 1, 0, 1, 1);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(flange, 90);
    addSeamNotch(StubSeam, 1, -1);
    lineByPolar(x, 90);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

Island* AngledRectangularStub::footprintIsland()
{
    drawRoundedRectangle(baseWidth, depth, 0, 0, 1, 1, 0, 0);
    return takeLooseIsland();
}

void AngledRectangularStub::buildModel(const Point3D& origin, double turn, int endConnector, int baseConnector)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    const double W = baseWidth, D = depth;
    const auto along = [this](const Point3D& p, double distance) {
        return Point3D(p.x + distance * cosd(angle), p.y + distance * sind(angle), p.z);
    };
    const Point3D q1(origin.x - W / 2, origin.y, origin.z + D / 2);
    const Point3D q2 = along(q1, longLength);
    const Point3D q3(q1.x + W, q1.y, q1.z);
    const Point3D q4 = along(q3, length);
    const auto lower = [D](const Point3D& p) { return Point3D(p.x, p.y, p.z - D); };
    const Point3D q5 = lower(q1), q6 = lower(q2), q7 = lower(q4), q8 = lower(q3);
    model->beginGroup();
    model->addQuadFace(q1, q2, q4, q3, StubFaceEdges, -1, 0, 0);
    model->addQuadFace(q5, q6, q7, q8, StubFaceEdges, -1, 0, 0);
    model->addQuadFace(q1, q5, q6, q2, StubFaceEdges, -1, 0, 0);
    model->addQuadFace(q4, q7, q8, q3, StubFaceEdges, -1, 0, 0);
    model->endGroup();
    if (turn != 0)
        model->rotateGroup(origin, turn, 0, 0);
    model->addRectangularRun(baseExtension, origin, D, W, 180, 0, 0, 0, baseConnector, 1);
    const Point3D top((q2.x + q7.x) / 2, (q2.y + q7.y) / 2, (q2.z + q7.z) / 2);
    model->addRectangularRun(endExtension, top, D, width, square ? 0 : angle - 90, 0, 0, 0, endConnector, 0);
}
