/*
 * Turns the eight dimensions of a rectangular duct's dip into two cheeks and two folded strips,
 * and into a 3D model of the same shape. readDimensions derives the mitre extras, slope angles and
 * slant lengths into members that the drawing, the checking and the model then read, so it has to
 * run before them. applyConnectorAllowances changes the two legs in place after that. Cheeks,
 * strips and model take their lengths from the same members, and a change to how one of them
 * combines these must be repeated in the others, or the edges no longer match.
 */
#include "items/transitions/ItemClass1229.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/BreechesNotch.h"

#include <memory>
#include <vector>

namespace {

constexpr int DipTitleCheek = 1110, DipTitleOtherCheek = 1111, DipTitleStripA = 1499, DipTitleStripB = 1500;
constexpr int DipFoldCode = 2;
constexpr int DipViews = 9, DipDepthStyle = 54;
constexpr int DipEndFaces = 13, DipInnerFaces = 5, DipLastFaces = 7, DipWrapperFaces = 15;

// A slope of the given drop at the angle; none when the angle has no rise (a refused heel), which
// checkDimensions then refuses instead of dividing by 0.
double Slant(double drop, double angle)
{
    const double s = sind(angle);
    // A drop of 300 at 45 degrees gives 300 / 0.7071 = 424.3. A negative drop gives a negative
    // length, which checkDimensions refuses as well.
    return s > 0 ? drop / s : 0;
}

} // namespace

ItemClass1229::ItemClass1229(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{208, 300}, {1, 200}, {210, 300}, {120, 400}, {119, 250}, {77, 250}, {967, 300},
                   {3, 45, UnitKindPlain}});
    addOption(new RangeOption(CheekNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(StripNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchValue, 30, 10, 80, 106));
    this->patternNumber = patternNumber;
}

void ItemClass1229::upgradeParameters()
{
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(StripNotchSize);
}

int ItemClass1229::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Indexed by this item's dimension, the value being the place in the record: Width1 comes from
    // place 2, Depth from 1, Slope from 8. The list has to follow the Dimension enum.
    static const int dimensions[] = {2, 1, 4, 3, 14, 18, 5, 8};
    for (int n = Width1; n <= Slope; ++n)
        takeRecordDimension(dimensions[n], n, record);
    return 1;
}

void ItemClass1229::declareConnectors()
{
    declareConnector(Width1, Depth, 1, 4, "", 1);
    declareConnector(Width2, Depth, 1, 5, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1229::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, length(), parameterValue(Slope)), -1);
    return 1;
}

void ItemClass1229::readDimensions()
{
    ensureCalculated();
    W1 = parameterValue(Width1);
    D = parameterValue(Depth);
    W2 = parameterValue(Width2);
    M = parameterValue(Bottom);
    L1 = parameterValue(Leg1);
    L2 = parameterValue(Leg2);
    F = parameterValue(Drop);
    theta = parameterValue(Slope);
    m = std::min(W1, W2);
    // Side B's drops follow from keeping the width m along the bottom. With W1 300, W2 320 and F
    // 300, m is 300, dB1 is 300 and dB2 is 300 + 300 - 320 = 280, so the wider end has the shorter
    // slope on side B.
    dB1 = m + F - W1;
    dB2 = m + F - W2;
    h = (180 - theta) / 2;
    // At each bend the outer side is longer than the inner one by this much: m 300 and theta 45
    // give h 67.5 and k = 300 / 2.414 = 124.3.
    k = m / tand(h);
    // The run of each side-B slope and one mitre extra: what the wider end's side-A slope must reach.
    const double e1 = dB2 / tand(theta) + k, e2 = dB1 / tand(theta) + k;
    double half = 0;
    // These values stand for equal widths; with unequal widths the wider end's pair is replaced
    // below.
    kA1 = kA2 = k;
    a1 = a2 = theta;
    // The outline closes only if side A covers the same distance as side B, so F / tan(a2) + kA2
    // has to equal e1. Steepness and mitre extra depend on each other through the half angle and
    // are therefore solved together. The other branch does the same for end 1 with e2.
    if (W2 > W1) {
        tangentHalfAngle(W2, F, e1, kA2, half);
        a2 = 2 * half;
    } else if (W2 < W1) {
        tangentHalfAngle(W1, F, e2, kA1, half);
        a1 = 2 * half;
    }
    sA1 = Slant(F, a1);
    sA2 = Slant(F, a2);
    sB1 = Slant(dB1, theta);
    sB2 = Slant(dB2, theta);
}

void ItemClass1229::applyConnectorAllowances(bool inModel)
{
    const double a = connectorAllowance(1), b = connectorAllowance(2);
    // Works on the members, so a second call without readDimensions in between would take the
    // allowances off twice. With an allowance of 30, a leg of 250 becomes 220, and 250 again in
    // the model; a leg of 20 becomes 0, and 30 in the model.
    L1 = L1 > a ? L1 - a : 0;
    L2 = b >= L2 ? 0 : L2 - b;
    if (inModel) {
        L1 += a;
        L2 += b;
    }
}

int ItemClass1229::checkDimensions(int)
{
    // A failing dimension is reported by its own index. The slope's range is tested before
    // readDimensions, which divides by its tangent.
    for (int n = Width1; n <= Bottom; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(Leg1), int(Leg2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (!parameterInRange(Slope, 10, 80))
        return Slope;
    readDimensions();
    // The drop has no range test of its own and is judged by what it leads to: a drop of 300
    // between widths 300 and 700 makes dB2 -100 and sB2 negative. Written as a negated comparison,
    // the test also refuses a result that is not a number.
    for (double v : {k, kA2, kA1, sB2, sA2, sB1, sA1})
        if (!(v > 0))
            return DimensionsRefused;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1229::drawCheek(NotchElement& notch, bool mirrored)
{
    auto notchHere = [&] { addElement(&notch, 1); };
    useEndConnector(1, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorPath(1, 0);
    // Side A is drawn from end 1 to end 2, then end 2's edge, side B backwards, and end 1's edge,
    // which brings the outline back to its start. Reordering the lines would break that closure.
    lineByPolar(kA1 + L1, 0);
    notchHere();
    lineByPolar(sA1, 360 - a1);
    notchHere();
    lineByPolar(M, 0);
    notchHere();
    lineByPolar(sA2, a2);
    notchHere();
    lineByPolar(kA2 + L2, 0);
    finishPath();
    drawConnectorEdge(W2, 270, 2, 0, 0, 1, 1, 0.0, 1, 1);
    beginConnectorPath(1, 0);
    lineByPolar(L2, 180);
    // Without a leg the bend lies on the end's corner, so no notch is set there; the same holds
    // for L1 below. Side A needs no such test, as its mitre extra remains.
    if (L2 != 0)
        notchHere();
    lineByPolar(sB2, theta + 180);
    notchHere();
    // Side B is the outer side at both lower bends, hence two extras: M 400 and k 124.3 give
    // 648.5.
    lineByPolar(2 * k + M, 180);
    notchHere();
    lineByPolar(sB1, 180 - theta);
    if (L1 != 0)
        notchHere();
    lineByPolar(L1, 180);
    finishPath();
    drawConnectorEdge(W1, 90, 1, 0, 0, 1, 1, 0.0, 1, 1);
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

void ItemClass1229::developFlatPattern()
{
    // The order matters: the allowances shorten the legs just read, and cheeks and strips must
    // both see the shortened ones.
    readDimensions();
    applyConnectorAllowances(false);
    const double value = optionValue(NotchValue);
    NotchElement cheekNotch = BreechesNotch(optionValue(CheekNotchSize), value);
    const NotchElement stripNotch = BreechesNotch(optionValue(StripNotchSize), value);
    resetParts(1);
    setTitle(DipTitleCheek);
    drawCheek(cheekNotch, false);
    setTitle(DipTitleOtherCheek);
    drawCheek(cheekNotch, true);

    // Both strips: a notch at every joint between segments.
    auto strip = [&](int title, const std::vector<double>& segments, const double (&folds)[4][2]) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        passer.addInt3(1);
        passer.addInt3(1);
        passer.addObject(&stripNotch);
        passer.addInt5(0);
        setTitle(title);
        // Five segments make four joints, and the fold rows follow those joints from end 1 to end
        // 2.
        drawStripPart(D, segments, &passer, 0, -1, 2, 0);
        for (const auto& fold : folds)
            addBend(fold[0], fold[1], DipFoldCode, 0);
    };
    // Drop and angle change sign together, and side B's rows have the opposite signs to side A's,
    // since the strips fold the opposite way at the same bend.
    const double foldsA[4][2] = {{-F, -a1}, {F, a1}, {F, a2}, {-F, -a2}};
    strip(DipTitleStripA, {kA1 + L1, sA1, M, sA2, kA2 + L2}, foldsA);
    const double foldsB[4][2] = {{dB1, theta}, {-dB1, -theta}, {-dB2, -theta}, {dB2, theta}};
    strip(DipTitleStripB, {L1, sB1, 2 * k + M, sB2, L2}, foldsB);
}

// ------------------------------------------------------------------------------------------------
// Model: the first cheek at z = 0, x along end 1's leg, y across toward side A; the second at z = -D

void ItemClass1229::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (connectorsInModelSetting())
        applyConnectorAllowances(true);
    Point3D p[12];
    // Points 1 to 6 follow side A from end 1 to end 2, and 7 to 11 come back along side B. From 2
    // on, points facing each other across the duct add up to 13, such as 3 and 10, which is how
    // the quads below pick their corners.
    p[0] = Point3D(0, 0, 0);
    p[1] = p[0].plus(0, W1, 0);
    p[2] = p[1].plus(kA1 + L1, 0, 0);
    p[3] = p[2].polarXY(sA1, 360 - a1);
    p[4] = p[3].plus(M, 0, 0);
    p[5] = p[4].polarXY(sA2, a2);
    p[6] = p[5].plus(kA2 + L2, 0, 0);
    p[7] = p[6].plus(0, -W2, 0);
    p[8] = p[7].plus(-L2, 0, 0);
    p[9] = p[8].polarXY(sB2, theta + 180);
    p[10] = p[9].plus(-(2 * k + M), 0, 0);
    // This point has to land at (L1, 0), in line with p[0]; it does so only when the solved slope
    // and mitre extra fit side B's run.
    p[11] = p[10].polarXY(sB1, 180 - theta);
    Point3D q[12];
    for (int i = 0; i < 12; ++i)
        q[i] = p[i].minusZ(D);
    for (const Point3D* c : {p, q}) {
        addSolidQuad(*model, c[1], c[2], c[11], c[0], DipEndFaces);
        addSolidQuad(*model, c[2], c[3], c[10], c[11], DipInnerFaces);
        addSolidQuad(*model, c[3], c[4], c[9], c[10], DipInnerFaces);
        addSolidQuad(*model, c[4], c[5], c[8], c[9], DipInnerFaces);
        addSolidQuad(*model, c[5], c[6], c[7], c[8], DipLastFaces);
    }
    // The side walls skip the stretches from 0 to 1 and from 6 to 7, which are the open ends of
    // the duct.
    for (int i = 1; i < 6; ++i)
        addSolidQuad(*model, p[i], q[i], q[i + 1], p[i + 1], DipWrapperFaces);
    addSolidQuad(*model, p[0], q[0], q[11], p[11], DipWrapperFaces);
    for (int i = 11; i > 7; --i)
        addSolidQuad(*model, p[i], q[i], q[i - 1], p[i - 1], DipWrapperFaces);
    model->annotateDimension(Width1, midpoint(p[1], p[0]), DipViews, 0, 0);
    model->annotateDimension(Depth, midpoint(q[1], p[1]), DipDepthStyle, 0, 0);
    model->annotateDimension(Width2, midpoint(p[7], p[6]), DipViews, 0, 0);
    model->annotateDimension(Bottom, midpoint(p[4], p[3]), DipViews, 0, 0);
    model->annotateDimension(Leg1, midpoint(p[11], p[0]), DipViews, 0, 0);
    model->annotateDimension(Leg2, midpoint(p[8], p[7]), DipViews, 0, 0);
    model->annotateDimension(Drop, midpoint(p[4], p[3]).plus(0, F / 2, 0), DipViews, 0, 0);
    model->annotateDimension(Slope, midpoint(p[9], p[8]), DipViews, 0, 0);
    model->annotateConnector(midpoint(p[1], p[0]), DipViews, 0, 1, 1);
    model->annotateConnector(midpoint(p[7], p[6]), DipViews, 0, -1, 2);
    model->annotateSeam(midpoint(p[10], p[9]), DipViews, 0, 0);
    // The midpoint of two diagonal corners is the centre of the end's opening.
    model->addRectangularRun(0, midpoint(p[0], q[1]), W1, D, 90, 3, 0, 0.0, 1, 0);
    model->addRectangularRun(0, midpoint(p[6], q[7]), W2, D, 270, 3, 0, 0.0, 2, 0);
}
