/*
 * Works out an arch outline, two straight flanks tangent to a round top, and produces it as two
 * equal cheeks with a wrapper strip or as a 3D model. readDimensions solves the tangent geometry,
 * and the check, the flat pattern and the model each call it before using its fields. The strip's
 * segments are the lengths along the cheek's edge, so the two must change together.
 */
#include "items/rectangular/ItemClass1319.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double ArchTolerance = 0.01;
// A notch size not given: the seam's own.
constexpr double ArchSeamNotch = -1;

} // namespace

ItemClass1319::ItemClass1319(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 600}, {1, 800}, {197, 600}, {1058, 200}, {5, 50}});
    addOption(new RangeOption(CheekNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(WrapperNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(CheekNotchAngle, 30, 10, 90, 60, UnitKindPlain));
    addOption(new IntegerOption(WrapperNotchAngle, 30, 10, 90, 61, UnitKindPlain));
    this->patternNumber = patternNumber;
}

void ItemClass1319::upgradeParameters()
{
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(WrapperNotchSize);
}

void ItemClass1319::declareConnectors()
{
    declareConnector(Width, Depth, 1, Straight, "", 1);
    declareSeam(0, 1, "");
}

void ItemClass1319::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    H = parameterValue(Height);
    R = parameterValue(Radius);
    e = parameterValue(Straight);
    // The line from the base corner to the centre climbs at the arcsine of (H - R) / q, and the
    // tangent leaves it by the arcsine of R / q, so c is their sum. With the defaults q =
    // Length3(400, 300, 0) = 500 and c = 53.1 + 23.6 = 76.7 degrees.
    q = Length3(H - R, W / 2, 0);
    // A top wider than q has no tangent from the base corners (checkDimensions refuses it): no angle then.
    c = R > q ? 0 : arcsind(R, q, false, ArchTolerance) + arcsind(H - R, q, false, ArchTolerance);
    // The defaults give a span of about 389, a rise of 446 and a run of 105. run turns negative
    // when span exceeds W: W = 300 with H = 600 and R = 200 gives about -48, and the flanks lean
    // outwards.
    span = 2 * R * sind(c);
    rise = H - (1 - cosd(c)) * R;
    run = (W - span) / 2;
}

int ItemClass1319::checkDimensions(int)
{
    for (int n = Width; n <= Height; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(Radius), int(Straight)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // For W = H = 600 the limit is R = 375, where q is also 375; a larger R would put the base
    // corners inside the circle.
    if (R > q)
        return Radius;
    if (c <= 0 || R < 0)
        return DimensionsRefused;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1319::drawCheek()
{
    const double size = isGiven(optionValue(CheekNotchSize)) ? optionValue(CheekNotchSize) : ArchSeamNotch;
    auto notch = std::make_unique<NotchElement>(size, optionValue(CheekNotchAngle), 1, 1);
    beginPart();
    beginIsland(IslandOuter, 1);
    useSeam(1, 0, 1, 0);
    beginSeamPath(1, 0);
    if (e > 0) {
        lineByPolar(e, 90);
        addElement(notch.get(), 1);
    }
    lineBy(run, rise);
    // Goes over the top from the left tangent point at c + 90 to the right one at 90 - c, a sweep
    // of 2c. The outline closes because run + span + run = W, the length of the base edge.
    arcBy(R, c + 90, 90 - c, 1);
    lineBy(run, -rise);
    if (e > 0) {
        addElement(notch.get(), 1);
        lineByPolar(e, 270);
    }
    finishPath();
    drawConnectorEdge(W, 180, 1, 0, 0, 1, 1, 0, 1, 1);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1319::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    setTitle(1112);
    drawCheek();
    setTitle(1113);
    drawCheek();
    const double size = isGiven(optionValue(WrapperNotchSize)) ? optionValue(WrapperNotchSize) : ArchSeamNotch;
    const NotchElement notch(size, optionValue(WrapperNotchAngle), 1, 1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(1);
    passer.addInt2(1);
    passer.addObject(&notch);
    passer.addInt3(1);
    passer.addInt3(1);
    const double flank = Length3(rise, run, 0);
    // By default 50 + 458 + 536 + 458 + 50, about 1552, which is the cheek's edge from base to
    // base.
    const std::vector<double> segments = {e, flank, ArcLength(R, 2 * c), flank, e};
    drawStripPart(D, segments, &passer, 0, -1, 2, 0);
}

// ------------------------------------------------------------------------------------------------
// Model: the cheeks in the planes z = 0 and z = -D, the base along x, up y

void ItemClass1319::fillModel(Pattern3d* model)
{
    readDimensions();
    const int segments = std::max(1, segmentSetting());
    // A run of length 0 is still added when connectors are wanted.
    if (e > 0 || model->connectorsWanted())
        model->addRectangularRun(e, Point3D(W / 2, e, -D / 2), W, D, 180, 3, 0, 0, 1, 0);
    std::unique_ptr<Def3DArc> arcs[2];
    for (int side = 0; side < 2; ++side) {
        const double z = side == 0 ? 0 : -D;
        // apex is the middle of the arch's base, not its top: the cheek is filled by a fan from
        // there to the arc and a triangle on each side.
        const Point3D centre(W / 2, e + H - R, z), apex(W / 2, e, z);
        const Point3D left(0, e, z), right(W, e, z), leftTangent(run, e + rise, z), rightTangent(W - run, e + rise, z);
        arcs[side].reset(new Def3DArc(centre, R, 90 - c, 90 + c, 0, segments, 0, StyleModelLine, SpacingEqualAngles));
        model->addFanToPoint(*arcs[side], apex, 0, 0);
        model->addTriangle(left, apex, leftTangent, 15, -1);
        model->addTriangle(apex, right, rightTangent, 15, -1);
    }
    // Both arcs have the same angles and segment count, so their points correspond across the
    // depth.
    model->joinRings(*arcs[0], *arcs[1], 10, 0, 0, 0, 0, 0);
    const Point3D left(0, e, 0), right(W, e, 0), leftTangent(run, e + rise, 0), rightTangent(W - run, e + rise, 0);
    addSolidQuad(*model, left, leftTangent, leftTangent.minusZ(D), left.minusZ(D), 15);
    addSolidQuad(*model, rightTangent, right, right.minusZ(D), rightTangent.minusZ(D), 15);
    model->addLine(Point3D(W / 2, 0, 0), Point3D(W / 2, e + H, 0), AllViews, StyleModelLine);
    model->annotateDimension(Width, Point3D(W / 2, 0, 0), AllViews, 0, 0);
    model->annotateDimension(Depth, Point3D(W, 0, -D / 2), AllViews, 0, 0);
    model->annotateDimension(Height, Point3D(W / 2, (e + H) / 2, 0), AllViews, 0, 0);
}
