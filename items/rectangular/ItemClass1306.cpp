/*
 * Sizes, draws and models a rectangular taper that widens and narrows again, with a wedge-shaped
 * hood inside it. readDimensions copies the dimensions into P and has to run before any drawing;
 * developFlatPattern and fillModel both start with it. The flat pattern goes through the walls,
 * the hood and the brackets, one part per piece. The model is built from the same P values by a
 * separate route through RectangularTaperWalls, so a change of geometry has to be made in both.
 */
#include "items/rectangular/ItemClass1306.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr double DoubleTaperTolerance = 0.01;
constexpr int32_t BracketCountLabel = 10861;
// The end and body sizes are at least this many unit scales.
constexpr double DoubleTaperShortest = 0.2;
// The body section's seam, and the seams along the first and the second taper's corners.
constexpr int DoubleTaperBodySeam = 3, DoubleTaperFirstSeam = 2, DoubleTaperSecondSeam = 1;
constexpr int DoubleTaperSeamPairRule = 4;
// The model's annotation masks: the pairs of opposite fixed views.
constexpr int DoubleTaperFrontViews = 9, DoubleTaperSideViews = 18, DoubleTaperTopViews = 36;

} // namespace

ItemClass1306::ItemClass1306(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{2, 400}, {1329, 400}, {3393, 600}, {3394, 600}, {0, 400}, {1330, 400}, {197, 400}, {197, 400},
                   {50, 400}, {1, 400}, {50, 200}, {197, 200}, {5, 50}, {4, 50}, {1482, 100}});
    const double most = NoUpperLimit();
    addOption(new RangeOption(HoodEdgeValue, 0, 0, most, 3312, UnitKindPlain));
    addOption(new RangeOption(HoodSeamValue, 0, 0, most, 1159, UnitKindPlain));
    addOption(new RangeOption(BracketEdgeValue, 0, 0, most, 2629, UnitKindPlain));
    addOption(new IntegerOption(BracketCount, 0, 0, most, 1732, UnitKindPlain));
    this->patternNumber = patternNumber;
}

void ItemClass1306::upgradeParameters()
{
    // The count's number is also a plate choice's "None": files keep it, and every load names the row anew.
    setOptionLabel(BracketCount, BracketCountLabel);
}

void ItemClass1306::declareConnectors()
{
    // drawTaperWall names its end as side + 1, so end 1 is declared before end 2. The three seams
    // match the numbers 1 to 3 used along the walls' edges.
    declareConnector(End1Width, End1Depth, 1, Collar1, "", 1);
    declareConnector(End2Width, End2Depth, 1, Collar2, "", 1);
    for (int seam = 0; seam < 3; ++seam)
        declareSeam(0, 1, "");
}

void ItemClass1306::readDimensions()
{
    ensureCalculated();
    for (int n = End1Width; n <= BracketHeight; ++n)
        P[n] = parameterValue(n);
}

int ItemClass1306::checkDimensions(int)
{
    // The result is the number of the first dimension out of range. The section sizes' lower limit
    // grows with unitScale.
    for (int n = End1Width; n <= End2Depth; ++n)
        if (!parameterInRange(n, DoubleTaperShortest * unitScale(), NoUpperLimit()))
            return n;
    for (int n = FirstLength; n <= BracketHeight; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

bool ItemClass1306::bracketsWanted() const
{
    // A bracket's edges divide by the sines and tangents of the hood's face and the first taper's wall,
    // which are there only with a hood and a first taper.
    return P[HoodLength] > 0 && P[FirstLength] > 0 && P[BracketHeight] > 0;
}

int ItemClass1306::bracketCount()
{
    // Rounds down, so 3.9 asks for three brackets and 0.5 for none. bracketsWanted reads P, so
    // readDimensions must have run.
    const double count = std::floor(optionValue(BracketCount));
    return bracketsWanted() && count >= 1 ? int(std::fmin(count, NoUpperLimit())) : 0;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1306::drawTaperWall(int side, bool widthWall)
{
    const double L = P[side == 0 ? FirstLength : SecondLength], b = P[side == 0 ? Collar1 : Collar2];
    const double endW = P[side == 0 ? End1Width : End2Width], endD = P[side == 0 ? End1Depth : End2Depth];
    const double d = widthWall ? P[BodyWidth] : P[BodyDepth], e = widthWall ? endW : endD;
    // A width wall leans in the depth direction, so g comes from the depths, and the slant height
    // h is the hypotenuse of the length and g. A length of 400 with depths of 600 and 400 gives g
    // = 100 and h of about 412.3.
    const double g = widthWall ? (P[BodyDepth] - endD) / 2 : (P[BodyWidth] - endW) / 2;
    const double h = std::sqrt(L * L + g * g);
    NotchElement notch(-1, notchValue(0), 1, 1);
    // Width walls carry side value 1 and depth walls 0, so every corner joins a 1 to a 0.
    const int sideValue = widthWall ? 1 : 0, end = side + 1;
    // The outline goes up the body edge, out along one corner, down the end edge and back along
    // the other corner. With d = 600 and e = 400 the vertical steps are +600, -100, -400 and -100,
    // so it closes.
    beginPart();
    beginIsland(IslandOuter, 1);
    // The first taper's walls take side value 1 here and the second taper's 0, so the two edges
    // that meet in the body section form a pair.
    drawSeamLine(d, 90, DoubleTaperBodySeam, side == 0 ? 1 : 0, 0, 0);
    addMarkElement(0);
    useSeam(side == 0 ? DoubleTaperFirstSeam : DoubleTaperSecondSeam, sideValue, 1, 0);
    beginSeamPath(1, 0);
    lineBy(h, (e - d) / 2);
    // The notch belongs between the slanted wall and the collar: after the slant on the way out,
    // after the collar on the way back. Without a collar there is no fold there and no notch.
    if (b > 0) {
        addElement(&notch, 1);
        lineByPolar(b, 0);
    }
    finishPath();
    drawEdgeWithConnectors(e, 270, end, sideValue, sideValue, g != 0, g != 0, sideValue, 1, b, b, 0, 1, 1);
    beginSeamPath(1, 0);
    if (b > 0) {
        lineByPolar(b, 180);
        addElement(&notch, 1);
    }
    lineBy(-h, (e - d) / 2);
    finishPath();
    addMarkElement(0);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1306::drawMarkedPath(std::initializer_list<std::pair<double, double>> strokes, double value)
{
    beginPath(1, 0);
    for (const auto& [length, angle] : strokes)
        lineByPolar(length, angle);
    setPathExtraAllowance(value);
    finishPath();
    addMarkElement(0);
}

void ItemClass1306::drawHood()
{
    // e is the slant height of a long face, g that of an end face, and f the corner edge where
    // they meet. A hood of 400 x 400 with a ridge of 200 and a length of 200 gives c = 100, e
    // about 282.8, f = 300 and g about 223.6.
    const double c = (P[HoodWidth] - P[RidgeLength]) / 2, halfDepth = P[HoodDepth] / 2;
    const double e = std::sqrt(P[HoodLength] * P[HoodLength] + halfDepth * halfDepth);
    const double f = std::sqrt(e * e + c * c);
    const double g = std::sqrt(P[HoodLength] * P[HoodLength] + c * c);
    // The flat angle at a base corner is the long face's angle there plus the end face's. For the
    // same hood that is 70.5 + 48.2, about 118.7 degrees.
    const double t = arcsind(e, f, false, DoubleTaperTolerance) + arccosd(halfDepth, f, false, DoubleTaperTolerance);
    const double edgeValue = optionValue(HoodEdgeValue), seamValue = optionValue(HoodSeamValue);
    // Eight plain paths; the two V-shaped inlets are the hood's corner seams.
    auto path = [&](std::initializer_list<std::pair<double, double>> strokes, double value) {
        drawMarkedPath(strokes, value);
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    // Both end faces are slit down the middle and their halves stay attached to the long faces. An
    // inlet therefore runs g in to the ridge's end and g out again, square to the halfDepth edges
    // beside it.
    path({{g, t + 90}, {g, 90 - t}}, seamValue);
    path({{halfDepth, 360 - t}}, edgeValue);
    path({{P[HoodWidth], 180}}, edgeValue);
    path({{halfDepth, t}}, edgeValue);
    // From here the first four paths repeat turned by 180 degrees, which brings the outline back
    // to its start.
    path({{g, t - 90}, {g, 270 - t}}, seamValue);
    path({{halfDepth, 180 - t}}, edgeValue);
    path({{P[HoodWidth], 0}}, edgeValue);
    path({{halfDepth, t + 180}}, edgeValue);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1306::drawBracket()
{
    // a is the gap between the body wall and the hood in the body section, 100 for widths of 600
    // and 400. alpha and beta are the slopes of the hood's end face and the taper's wall from that
    // section, 90 being upright.
    const double a = (P[BodyWidth] - P[HoodWidth]) / 2, height = P[BracketHeight];
    const double alpha = VectorAngle(P[HoodLength], (P[HoodWidth] - P[RidgeLength]) / 2, false, DoubleTaperTolerance);
    const double beta = VectorAngle(P[FirstLength], (P[BodyWidth] - P[End1Width]) / 2, false, DoubleTaperTolerance);
    const double edgeValue = optionValue(BracketEdgeValue);
    auto path = [&](double length, double angle, double value) { drawMarkedPath({{length, angle}}, value); };
    beginPart();
    beginIsland(IslandOuter, 1);
    path(a, 0, 0);
    path(height / sind(alpha), 360 - alpha, edgeValue);
    // This edge is the gap plus what the hood draws in, less what the taper draws in, over the
    // bracket's height. With cotangents of 0.5 and 0.25 and a height of 100 it is 100 + 50 - 25 =
    // 125.
    path(a + height * cosd(alpha) / sind(alpha) - height * cosd(beta) / sind(beta), 180, 0);
    path(height / sind(beta), 180 - beta, edgeValue);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1306::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    for (int side = 0; side < 2; ++side) {
        if (P[side == 0 ? FirstLength : SecondLength] <= 0)
            continue;
        for (bool widthWall : {true, true, false, false})
            drawTaperWall(side, widthWall);
    }
    if (P[HoodLength] > 0)
        drawHood();
    for (int i = bracketCount(); i > 0; --i)
        drawBracket();
}

// ------------------------------------------------------------------------------------------------
// Model: the body section at y = 0 centred on the axis, the second taper along +y, the first taper and the
// hood along -y. Each component builds from the corner of its larger end; the corners put the sections
// on the axis.

void ItemClass1306::fillModel(Pattern3d* model)
{
    readDimensions();
    auto walls = [&](double w1, double d1, double w2, double d2, double length, double collar, double offsetW,
                     double offsetD, double angle) {
        RectangularTaperWalls taper(this, w1, d1, w2, d2, length, 0, collar, offsetW, offsetD, nullptr, 0, 0,
                                    DoubleTaperSeamPairRule, 0);
        // Turned by 90 the walls' -y side lies along +x; turned by 270 along -x.
        const double x = angle == 90 ? -w1 / 2 : w1 / 2;
        taper.buildModel(Point3D(x, 0, -d1 / 2), angle, 0, 0);
    };
    walls(P[BodyWidth], P[BodyDepth], P[End2Width], P[End2Depth], P[SecondLength], P[Collar2],
          (P[BodyWidth] - P[End2Width]) / 2, (P[BodyDepth] - P[End2Depth]) / 2, 90);
    walls(P[BodyWidth], P[BodyDepth], P[End1Width], P[End1Depth], P[FirstLength], P[Collar1],
          (P[BodyWidth] - P[End1Width]) / 2, (P[BodyDepth] - P[End1Depth]) / 2, 270);
    // The hood reuses the taper walls with a far depth of 0. The offset of half the depth brings
    // the long faces together on the axis and leaves the ridge.
    if (P[HoodLength] > 0)
        walls(P[HoodWidth], P[HoodDepth], P[RidgeLength], 0, P[HoodLength], 0, (P[HoodWidth] - P[RidgeLength]) / 2,
              P[HoodDepth] / 2, 270);

    const double w = P[BodyWidth], d = P[BodyDepth], L1 = P[FirstLength], L2 = P[SecondLength];
    const struct {
        int n;
        Point3D at;
        int mask;
    } annotations[] = {{End1Width, Point3D(0, -L1, 0), DoubleTaperFrontViews},
                       {End1Depth, Point3D(0, -L1, 0), DoubleTaperSideViews},
                       {BodyWidth, Point3D(0, 0, -d / 2), DoubleTaperTopViews},
                       {BodyDepth, Point3D(-w / 2, 0, 0), DoubleTaperTopViews},
                       {End2Width, Point3D(0, L2, 0), DoubleTaperFrontViews},
                       {End2Depth, Point3D(0, L2, 0), DoubleTaperSideViews}};
    for (const auto& a : annotations)
        model->annotateDimension(a.n, a.at, a.mask, 0, 0);
    // This line runs parallel to the axis, so it shows the taper's length and not the longer slant
    // of the wall.
    model->addLine(Point3D(-w / 2, 0, 0), Point3D(-w / 2, L2, 0), DoubleTaperFrontViews, 2);
    model->annotateDimension(SecondLength, Point3D(-w / 2, L2 / 2, 0), DoubleTaperFrontViews, 0, 0);
    model->addLine(Point3D(-w / 2, 0, 0), Point3D(-w / 2, -L1, 0), DoubleTaperFrontViews, 2);
    model->annotateDimension(FirstLength, Point3D(-w / 2, -L1 / 2, 0), DoubleTaperFrontViews, 0, 0);
    model->annotateDimension(HoodWidth, Point3D(0, 0, 0), DoubleTaperFrontViews, 0, 0);
    model->annotateDimension(HoodDepth, Point3D(0, 0, 0), DoubleTaperSideViews, 0, 0);
    model->annotateDimension(RidgeLength, Point3D(0, -P[HoodLength], 0), DoubleTaperFrontViews, 0, 0);
    model->annotateDimension(HoodLength, Point3D(0, -P[HoodLength] / 2, 0), DoubleTaperSideViews, 0, 0);
    // Placed halfway across the gap: for widths of 600 and 400 x is -300 + 50 = -250.
    model->annotateDimension(BracketHeight, Point3D(-w / 2 + (w - P[HoodWidth]) / 4, -P[BracketHeight] / 2, 0),
                             DoubleTaperFrontViews, 0, 0);
    model->annotateConnector(Point3D(0, -L1, 0), DoubleTaperFrontViews, 0, 0, 1);
    model->annotateConnector(Point3D(0, L2, 0), DoubleTaperFrontViews, 0, 0, -1);
    model->annotateSeam(Point3D(P[End1Width] / 2, -L1 / 2, 0), DoubleTaperFrontViews, 0, 0);
    model->annotateSeam(Point3D(P[End2Width] / 2, L2 / 2, 0), DoubleTaperFrontViews, 0, 0);
    model->annotateSeam(Point3D(0, 0, 0), DoubleTaperFrontViews, 0, 0);
}
