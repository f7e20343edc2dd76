/*
 * Solves the geometry of a plate with a circular cradle cut in its top, then draws it as a cutting
 * pattern and as a model. readDimensions loads the parameters into members and works out the
 * shoulder triangle, leaving s, phi and shoulderMisses for the other methods. The check, the flat
 * pattern and the model call it first, so none of them depends on another having run. Both
 * drawings choose their bolt holes through boltPunched, which keeps them alike.
 */
#include "items/nonduct/ItemClass1360.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int SaddleAnticlockwise = 0;
constexpr double SaddleTolerance = 0.01;
// The shoulders aim at the cradle's centre: no triangle to solve.
constexpr double SaddleStraightAngle = 1e-9;

} // namespace

ItemClass1360::ItemClass1360(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order must follow the enum in the header, which is how the values are read back. With
    // these figures the cradle's centre lies 300 above a top corner and 300 across from it, so
    // beta is 45 and the new plate falls in the straight case of readDimensions.
    addDimensions({{600, 50, UnitKindLength},  {200, 197, UnitKindLength}, {200, 4600, UnitKindLength},
                   {300, 116, UnitKindLength}, {10, 194, UnitKindLength},  {25, 195, UnitKindLength},
                   {50, 196, UnitKindLength},  {350, 3365, UnitKindLength}, {12, 202, UnitKindPlain},
                   {10, 194, UnitKindLength},  {0, 1388, UnitKindPlain}});
    for (int n = FixingDiameter; n <= FirstBoltAngle; ++n)
        parameter(n)->group = n < PitchRadius ? 1 : 2;
    this->patternNumber = patternNumber;
}

int ItemClass1360::takeDimensionRecord(const DimensionRecord& record)
{
    // The record's numbers skip 5, 9 and 10, so a parameter's index cannot be computed from them.
    static const struct {
        int record, parameter;
    } places[] = {{1, Width},         {2, CradleHeight}, {3, SideHeight},  {4, CradleRadius},
                  {6, FixingDiameter}, {7, FixingInset},  {8, FixingHeight}, {11, PitchRadius},
                  {12, FirstBoltAngle}, {13, BoltCount},  {14, BoltDiameter}};
    for (const auto& place : places)
        takeRecordDimension(place.record, place.parameter, record);
    ensureCalculated();
    return 1;
}

void ItemClass1360::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    Hc = parameterValue(CradleHeight);
    Hs = parameterValue(SideHeight);
    Rc = parameterValue(CradleRadius);
    d1 = parameterValue(FixingDiameter);
    a1 = parameterValue(FixingInset);
    b1 = parameterValue(FixingHeight);
    Rp = parameterValue(PitchRadius);
    const double count = std::trunc(parameterValue(BoltCount));
    // Capped before the cast, because converting a double too large for an int is undefined: 5000
    // becomes 3601, which checkDimensions refuses.
    np = count > MostBolts ? MostBolts + 1 : count < 0 ? 0 : int(count);
    d2 = parameterValue(BoltDiameter);
    phi0 = parameterValue(FirstBoltAngle);
    h = Rc + Hc - Hs;
    dist = std::sqrt(W / 2 * (W / 2) + h * h);
    beta = dist > 0 ? arcsind(h, dist, false, SaddleTolerance) : 0;
    // A centre below the sides' tops looks down from the corner: arcsind answers 270 to 360 for it, and
    // the triangle below only holds for the signed angle.
    if (beta > 180)
        beta -= 360;
    shoulderMisses = false;
    if (std::fabs(beta - 45) < SaddleStraightAngle) {
        gamma = 0;
        delta = 180;
        eps = 0;
        s = dist - Rc;
    } else {
        // The triangle joins the top corner, the cradle's centre and the point where the shoulder
        // meets the circle, with the angles gamma, eps and delta in that order. W 600, Hc 50, Hs
        // 200 and Rc 300 give dist 335.4, beta 26.57, gamma 18.43, delta 159.3, eps 2.27, s 37.6
        // and phi 65.7.
        gamma = std::fabs(45 - beta);
        const double reach = sind(gamma) * dist;
        // A shoulder line passing the circle has no point on it: the check refuses such a plate.
        shoulderMisses = !(Rc > 0) || reach > Rc;
        delta = shoulderMisses ? 90 : arcsind(reach, Rc, false, SaddleTolerance);
        // The shoulder's line crosses the circle twice; the obtuse angle picks the crossing nearer
        // the corner, where the shoulder has to stop.
        if (delta < 90)
            delta = 180 - delta;
        eps = 180 - gamma - delta;
        s = TriangleSide(eps, Rc, dist);
    }
    // Seen from the centre, the corner lies 90 - beta away from straight down. A centre steeper
    // than 45 degrees brings the meeting point closer to straight down, a flatter one moves it
    // away.
    phi = 90 - beta + (beta >= 45 ? -eps : eps);
}

// The cradle test compares the arc's chord with the gap between the shoulders. For the
// constructor's plate both are 424.26 (600 * sin 45 against 600 - 2 * 87.87), so the tolerance is
// needed to let equal lengths pass despite rounding.
int ItemClass1360::checkDimensions(int)
{
    readDimensions();
    if (!parameterInRange(Width, unitScale(), NoUpperLimit()))
        return Width;
    if (!parameterInRange(CradleRadius, unitScale(), NoUpperLimit()))
        return CradleRadius;
    if (np > MostBolts)
        return BoltCount;
    // The cradle must stay above the bottom edge, meet both shoulders and fit between the sides.
    const double reach = std::sqrt(0.5) * s;
    // A top corner inside the cradle's circle would have the cradle cut through the sides.
    // Past its equator (phi above 90) the cradle bulges to its circle's width between its ends.
    if (Hc <= 0 || shoulderMisses || dist <= Rc || s < 0 || 2 * Rc * sind(phi) > W - 2 * reach + SaddleTolerance ||
        (phi > 90 && 2 * Rc >= W) || phi <= 0 || phi >= 180)
        return CradleHeight;
    return DimensionsValid;
}

double ItemClass1360::boltAngle(int i) const
{
    // Both callers loop over i < np, so np is not 0 here.
    return NormaliseAngle(360.0 / np * i + phi0);
}

bool ItemClass1360::boltPunched(int i) const
{
    // Tests the direction of the hole's centre only, and a position exactly at the arc's end is
    // left out. With phi 45 and twelve bolts from angle 0, those at 240, 270 and 300 are punched.
    return std::fabs(boltAngle(i) - 270) < phi;
}

void ItemClass1360::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    beginOutline();
    lineByPolar(Hs, 90);
    lineByPolar(s, 45);
    // The outline runs clockwise, but the cradle is hollow, so its arc turns the other way, from
    // the left shoulder through the lowest point to the right one.
    arcBy(Rc, 270 - phi, 270 + phi, SaddleAnticlockwise);
    lineByPolar(s, 315);
    lineByPolar(Hs, 270);
    lineByPolar(W, 180);
    finishOutline();
    if (d1 > 0) {
        setPenPosition(a1, b1);
        drawCircleHole(d1 / 2, 0, 0, 0);
        setPenPosition(W - a1, b1);
        drawCircleHole(d1 / 2, 0, 0, 0);
    }
    // The limit is tested again because developing does not pass through checkDimensions; a count
    // above it draws no bolt holes.
    if (d2 > 0 && np <= MostBolts) {
        for (int i = 0; i < np; ++i) {
            if (!boltPunched(i))
                continue;
            const double a = boltAngle(i);
            setPenPosition(W / 2 + Rp * cosd(a), Hc + Rc + Rp * sind(a));
            drawCircleHole(d2 / 2, 0, 0, 1);
        }
    }
    resetCurrentPoint();
    finishPlate();
}

void ItemClass1360::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int segments = segmentSetting();
    // A 45-degree shoulder runs equally far across and up: s 124.26 gives 87.87 each way.
    const double k = std::sqrt(0.5) * s;
    const Point3D P0(0, 0, 0), P1(0, Hs, 0), P2(k, Hs + k, 0), P3(W - k, Hs + k, 0), P4(W, Hs, 0), P5(W, 0, 0);
    const Point3D C(W / 2, Hc + Rc, 0);
    model->addLine(P0, P1, ModelViews, StyleModelLine);
    model->addLine(P1, P2, ModelViews, StyleModelLine);
    model->addLine(P3, P4, ModelViews, StyleModelLine);
    model->addLine(P4, P5, ModelViews, StyleModelLine);
    model->addLine(P5, P0, ModelViews, StyleModelLine);
    model->addArc(C, Rc, 270 - phi, 270 + phi, ModelViews, segments, StyleModelLine);
    if (d1 > 0) {
        model->addCircle(d1 / 2, Point3D(a1, b1, 0), ModelViews, segments);
        model->addCircle(d1 / 2, Point3D(W - a1, b1, 0), ModelViews, segments);
    }
    if (d2 > 0 && np <= MostBolts)
        for (int i = 0; i < np; ++i)
            if (boltPunched(i)) {
                const double a = boltAngle(i);
                model->addCircle(d2 / 2, C.plus(Rp * cosd(a), Rp * sind(a), 0), ModelViews, segments);
            }
    // The cradle's depth: from its lowest point down to the bottom edge.
    const Point3D lowest(W / 2, Hc, 0);
    model->addLine(lowest, Point3D(W / 2, 0, 0), ModelViews, StyleAnnotationLine);
    const struct {
        int parameter;
        Point3D at;
    } notes[] = {{Width, Point3D(W / 2, 0, 0)},
                 {CradleHeight, Point3D(W / 2, Hc / 2, 0)},
                 {SideHeight, Point3D(0, Hs / 2, 0)},
                 {CradleRadius, C.plus(Rc * cosd(270 - phi / 2), Rc * sind(270 - phi / 2), 0)},
                 {FixingDiameter, Point3D(a1, b1 + d1 / 2, 0)},
                 {FixingInset, Point3D(a1 / 2, b1, 0)},
                 {FixingHeight, Point3D(a1, b1 / 2, 0)}};
    for (const auto& note : notes)
        model->annotateDimension(note.parameter, note.at, NoteViews, 0, 0);
}
