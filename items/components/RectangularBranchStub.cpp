#include "items/components/RectangularBranchStub.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularSaddleTap.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/components/SeamFlapCorners.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double StubAngleTol = 0.01;
constexpr int StubCounterClockwise = 0;
constexpr int StubArcViews = 63;
// The owner's pattern numbers whose four walls take the seam's other side values.
constexpr int StubSwappedPatternA = 64, StubSwappedPatternB = 904;
// The cross blank's notch value travels in the passer's third double.
constexpr int StubNotchDouble = 2;

int StubArcSegments(double sweep, int n)
{
    return std::max(1, int(n * NormaliseAngle(sweep) / 360));
}

} // namespace

RectangularBranchStub::RectangularBranchStub(Item* owner, double D, double w, double d, double L, double position,
                                             double offset, double rotation, double extension,
                                             const RectanglePanel* panel, RectangularTaperWalls* partner,
                                             int endConnector)
    : PatternComponent(owner), mainDiameter(D), radius(D / 2), width(w), depth(d), branchLength(L),
      position(position), offset(offset), rotation(rotation), extension(extension),
      panel(panel ? panel->clone() : nullptr), partner(partner), endConnector(endConnector)
{
    recompute();
}

RectangularBranchStub::~RectangularBranchStub() = default;

void RectangularBranchStub::recompute()
{
    const double R = radius, H = R + branchLength;
    wallAngle1 = MainCircleMeetAngle(R, depth / 2, H, offset, 0, 1);
    wallAngle2 = 180 - MainCircleMeetAngle(R, depth / 2, H, -offset, 0, 1);
}

void RectangularBranchStub::adjustForConnector(int restore)
{
    if (connectorAdjusted || (restore && partner))
        return;
    const double x = connectorAllowance(endConnector);
    if (x >= extension) {
        branchLength -= x - extension;
        extension = 0;
    } else {
        extension -= x;
    }
    recompute();
    if (restore)
        extension += x;
    connectorAdjusted = 1;
}

void RectangularBranchStub::setArcNotches(double spacing, double value)
{
    notchSpacing = spacing;
    notchValue = value;
}

void RectangularBranchStub::computeWalls()
{
    const double R = radius, H = R + branchLength;
    height1 = H - R * sind(wallAngle1);
    height2 = H - R * sind(180 - wallAngle2);
    overhang1 = std::max(depth / 2 + offset - R, 0.0);
    overhang2 = std::max(depth / 2 - offset - R, 0.0);
    slant1 = Length3(overhang2, height1, 0);
    slant2 = Length3(overhang1, height2, 0);
    lean2 = slant2 > 0 ? arcsind(overhang1, slant2, false, StubAngleTol) : 0;
    lean1 = slant1 > 0 ? arcsind(overhang2, slant1, false, StubAngleTol) : 0;
}

void RectangularBranchStub::develop(Passer* passer, int pieces)
{
    double crossNotch = 0;
    if (passer) {
        endConnector = passer->int1(0);
        seam = passer->int2(0);
        bottomValue = passer->doubleAt(0);
        footValue = passer->doubleAt(1);
        crossNotch = passer->doubleAt(StubNotchDouble);
    }
    adjustForConnector(0);
    computeWalls();
    resetParts(1);
    if (panel) {
        drawCrossBlank(crossNotch);
        return;
    }
    // A wall that overhangs the main slants in to it: only separate walls can.
    if (slant1 != height1 || slant2 != height2 || pieces == 4)
        drawFourWalls();
    else if (pieces == 1)
        drawWrap();
    else if (pieces == 2)
        drawHalves();
}

// ------------------------------------------------------------------------------------------------
// The walls

void RectangularBranchStub::beginWall()
{
    beginPart();
    beginIsland(IslandOuter, 1);
}

void RectangularBranchStub::finishWall()
{
    finishIsland(1, 0);
    finishPart(1, 0);
}

void RectangularBranchStub::top()
{
    drawConnectorEdge(depth, 0, endConnector, 0, 1, 0, 1, 0, 1, 1);
    drawConnectorEdge(width, 0, endConnector, 0, 1, 1, 1, 0, 1, 1);
}

void RectangularBranchStub::side(double length, double angle, int flag)
{
    drawSeamLine(length, angle, seam, flag, 0, 0);
}

void RectangularBranchStub::arc(double from, double to)
{
    beginPath(LeftSide, CutLayer);
    arcBy(radius, from, to, StubCounterClockwise);
    FinishWallFootPath(*this, bottomValue, notchSpacing, notchValue);
}

void RectangularBranchStub::foot(double angle)
{
    beginPath(LeftSide, CutLayer);
    lineByPolar(width, angle);
    FinishWallFootPath(*this, footValue, 0, 0);
}

void RectangularBranchStub::drawWrap()
{
    const double a1 = wallAngle1, a2 = wallAngle2;
    beginWall();
    top();
    top();
    side(height1, 270, 1);
    addMarkElement(0);
    foot(180);
    arc(a1, a2);
    foot(180);
    arc(180 - a2, 180 - a1);
    side(height1, 90, 0);
    finishWall();
}

void RectangularBranchStub::drawHalves()
{
    const double a1 = wallAngle1, a2 = wallAngle2;
    beginWall();
    top();
    side(height2, 270, 1);
    addMarkElement(0);
    foot(180);
    arc(180 - a2, 180 - a1);
    side(height1, 90, 0);
    finishWall();
    beginWall();
    top();
    side(height1, 270, 1);
    addMarkElement(0);
    foot(180);
    arc(a1, a2);
    side(height2, 90, 0);
    finishWall();
}

void RectangularBranchStub::wallNotch(int sideValue)
{
    if (depth > mainDiameter && extension > 0)
        addSeamNotch(seam, sideValue, -1);
}

void RectangularBranchStub::drawCheekTop(int a, int b, int n)
{
    if (partner)
        drawPartnerSide(a, b, n);
    else
        drawConnectorEdge(depth, 0, endConnector, a, b, 0, 1, 0, 1, 1);
}

void RectangularBranchStub::drawFrontTop(int a, int b, int n)
{
    if (partner)
        drawPartnerSide(a, b, n);
    else
        drawConnectorEdge(width, 0, endConnector, a, b, 1, 1, 0, 1, 1);
    useSeam(seam, b, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
}

void RectangularBranchStub::drawFourWalls()
{
    const double a1 = wallAngle1, a2 = wallAngle2, ext = extension;
    const int pattern = owningItem->patternNumber;
    const bool swapped = pattern == StubSwappedPatternA || pattern == StubSwappedPatternB;
    const int k = swapped ? 0 : 1, j = swapped ? 1 : 0;
    auto markIfExtended = [&] {
        if (ext != 0)
            addMarkElement(0);
    };
    // The cheek on the a2 side.
    beginWall();
    drawCheekTop(0, k, 1);
    side(ext, 270, k);
    markIfExtended();
    side(slant2, 270 - lean2, k);
    addMarkElement(0);
    arc(180 - a2, 180 - a1);
    side(slant1, lean1 + 90, 0);
    markIfExtended();
    side(ext, 90, 0);
    finishWall();
    // The front.
    beginWall();
    drawFrontTop(j, 1, 2);
    lineByPolar(ext, 270);
    wallNotch(1);
    lineByPolar(slant2, 270);
    finishPath();
    addMarkElement(0);
    foot(180);
    useSeam(seam, j, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(slant2, 90);
    wallNotch(j);
    lineByPolar(ext, 90);
    finishPath();
    finishWall();
    // The cheek on the a1 side.
    beginWall();
    drawCheekTop(k, 0, 3);
    side(ext, 270, 0);
    markIfExtended();
    side(slant1, 270 - lean1, 0);
    addMarkElement(0);
    arc(a1, a2);
    side(slant2, lean2 + 90, k);
    markIfExtended();
    side(ext, 90, k);
    finishWall();
    // The back.
    beginWall();
    drawFrontTop(1, j, 4);
    lineByPolar(ext, 270);
    wallNotch(j);
    lineByPolar(slant1, 270);
    finishPath();
    addMarkElement(0);
    foot(180);
    useSeam(seam, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(slant1, 90);
    wallNotch(1);
    lineByPolar(ext, 90);
    finishPath();
    finishWall();
}

void RectangularBranchStub::drawPartnerSide(int a, int b, int n)
{
    const RectangularTaperWalls& taper = *partner;
    const double h = taper.offsetH, v = taper.offsetV, c2 = taper.collar2, S = taper.slope;
    const double o0 = taper.d1 - taper.d2 - v, o3 = taper.w1 - taper.w2 - h;
    // The taper wall above each stub wall: its run sideways, its offset along and the other side's offset.
    const double rows[4][3] = {{h, v, o0}, {o0, h, o3}, {o3, o0, v}, {v, o3, h}};
    const double m = rows[n - 1][0], u = rows[n - 1][1], r = rows[n - 1][2];
    const double C = Length3(m, S, 0);
    useSeam(seam, a, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    if (u != 0)
        addSeamNotch(seam, 1, -1);
    lineBy(u, C);
    if (u != 0 && c2 != 0)
        addSeamNotch(seam, 1, -1);
    lineByPolar(c2, 90);
    finishPath();
    const bool even = n % 2 == 0;
    drawConnectorEdge(even ? taper.w2 : taper.d2, 0, endConnector, a, b, even ? 1 : 0, 1, 0, 1, 1);
    useSeam(seam, b, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(c2, 270);
    if (r != 0 && c2 != 0)
        addSeamNotch(seam, 1, -1);
    lineBy(r, -C);
    if (r != 0)
        addSeamNotch(seam, 1, -1);
    finishPath();
}

void RectangularBranchStub::drawCrossBlank(double notch)
{
    const double a1 = wallAngle1, a2 = wallAngle2;
    const double s1 = slant1, s2 = slant2, l1 = lean1, l2 = lean2;
    beginPart();
    if (Island* outline = panel->drawPart()) {
        addIslandCopy(outline, width / 2, depth / 2 + s1);
        delete outline;
    }
    beginIsland(IslandOuter, 1);
    // The flaps in drawing order, the seam's side of each; each pair meets at an inner corner.
    const double f0 = seamValue(seam, 0), f1 = seamValue(seam, 1);
    const SeamFlap flaps[8] = {{s1, 90, f0},      {s1, 180 - l1, f1}, {s2, l2, f1},       {s2, 90, f0},
                               {s2, 270, f0},     {s2, 360 - l2, f1}, {s1, l1 + 180, f1}, {s1, 270, f0}};
    double trims[8][2] = {};
    for (int i = 0; i < 8; i += 2)
        SeamFlapCornerTrims(flaps[i], flaps[i + 1], trims[i][1], trims[i + 1][0]);
    auto flap = [&](int i) {
        DrawTrimmedSeamFlap(*this, flaps[i], seam, i % 4 == 1 || i % 4 == 2, trims[i][0], trims[i][1]);
    };
    auto frontFoot = [&](double angle) {
        addMarkElement(0);
        foot(angle);
    };
    flap(0);
    addNotch(notch, 0);
    flap(1);
    addMarkElement(0);
    arc(a1 + 270, a2 + 270);
    flap(2);
    addNotch(notch, 0);
    flap(3);
    frontFoot(0);
    flap(4);
    addNotch(notch, 0);
    flap(5);
    addMarkElement(0);
    arc(270 - a2, 270 - a1);
    flap(6);
    addNotch(notch, 0);
    flap(7);
    frontFoot(180);
    finishWall();
}

Island* RectangularBranchStub::openingOutline()
{
    adjustForConnector(0);
    const double arcLength = NormaliseAngle(wallAngle2 - wallAngle1) * mainDiameter * Pi / 360;
    drawRoundedRectangle(arcLength, width, 0, 0, 1, 0, 0, 0);
    return takeLooseIsland();
}

// ------------------------------------------------------------------------------------------------
// The model

void RectangularBranchStub::buildModel(const Point3D& origin, int connectorEnd)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    if (connectorsInModelSetting())
        adjustForConnector(1);
    const double R = radius, top = R + branchLength, zf = offset + depth / 2, zb = offset - depth / 2;
    const double x0 = origin.x + position, x1 = x0 + width;
    const double y1 = R * sind(wallAngle1), y2 = R * sind(wallAngle2);
    const int ns = segmentSetting();
    auto at = [&](double x, double y, double z) { return Point3D(x, origin.y + y, origin.z + z); };
    auto cheekFoot = [&](double x) {
        auto foot = std::make_unique<Def3DArc>(at(x, 0, 0), R, wallAngle1, wallAngle2, StubArcViews,
                                               StubArcSegments(wallAngle2 - wallAngle1, ns), 0, 0, 0);
        foot->rotateAbout(at(x, 0, 0), 0, 270, 0);
        return foot;
    };
    model->beginGroup();
    for (double x : {x0, x1}) {
        const Def3DLine edge(at(x, top, zf), at(x, top, zb), StubArcViews, 0);
        model->addSweptFaces(*cheekFoot(x), edge, 0, 1, 0);
    }
    model->addQuadFace(at(x0, top, zf), at(x1, top, zf), at(x1, y1, zf), at(x0, y1, zf), 15, -1, 0, 0);
    model->addQuadFace(at(x0, top, zb), at(x1, top, zb), at(x1, y2, zb), at(x0, y2, zb), 15, -1, 0, 0);
    const Point3D P = at((x0 + x1) / 2, top, offset);
    model->addRectangularRun(extension, P, width, depth, 0.0, 3, 0, 0.0, connectorEnd, 0);
    if (panel) {
        model->addQuadFace(at(x0, top, zf), at(x1, top, zf), at(x1, top, zb), at(x0, top, zb), 15, -1, 0, 0);
        panel->addSlabToModel(P.plusY(extension), 0.0);
    }
    model->endGroup();
    if (rotation != 90)
        model->rotateGroup(origin.plusX(position), 90 - rotation, 0, 0);
}
