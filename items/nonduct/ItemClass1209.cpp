/*
 * Builds a rectangular sheet with a flange on each side and square notches where the flanges would
 * meet, with round holes and a circle of bolt holes about the first hole. One pattern is a cover,
 * with the first hole centred and a choice of how its sizes are meant; upgradeParameters sets up
 * which parameters and options each kind shows. Reading the parameters settles the rectangle
 * between the flanges, and the check, the part and the model measure holes from its top-left
 * corner. The part's pen starts at that corner, whereas the model's origin is the bottom-left one.
 */
#include "items/nonduct/ItemClass1209.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr double TrayMostCount = 2147483647.0;
const int32_t TrayOutsideChoices[] = {66, 65, -1};
const int32_t TrayCoverOrder[] = {ItemClass1209::Width, ItemClass1209::Height, ItemClass1209::FirstHole,
                                  ItemClass1209::TopFlange, ItemClass1209::SideFlange, 2147483647};

struct TrayHoleDefaults {
    double diameter, x, y;
};
// x runs from the rectangle's left edge and y down from its top edge.
const TrayHoleDefaults TrayHoles[] = {{100, 100, 100}, {150, 350, 100}, {150, 100, 300}, {160, 350, 300}};

} // namespace

ItemClass1209::ItemClass1209(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{500, 197, UnitKindLength}, {400, 50, UnitKindLength}, {50, 199, UnitKindLength}});
    for (const TrayHoleDefaults& hole : TrayHoles)
        addDimensions(
            {{hole.diameter, 76, UnitKindLength}, {hole.x, 195, UnitKindLength}, {hole.y, 196, UnitKindLength}});
    this->patternNumber = patternNumber;
}

// The record repeats every four places and the parameters every three, so places 4, 8, 12 and 16
// are passed over. Place 5 goes to parameter 3, the first hole's diameter, and places 6 and 7 to
// its x and y.
int ItemClass1209::takeDimensionRecord(const DimensionRecord& record)
{
    takeRecordDimension(1, Width, record);
    for (int k = 0; k < Holes; ++k) {
        takeRecordDimension(4 * k + 2, 3 * k + 1, record);
        takeRecordDimension(4 * k + 3, 3 * k + 2, record);
        takeRecordDimension(4 * k + 5, 3 * k + 3, record);
    }
    takeRecordDimension(18, 13, record);
    takeRecordDimension(19, 14, record);
    ensureCalculated();
    return 1;
}

// Brings a parameter set up to date step by step. Each step is guarded by the version, so
// dimensions and options are not added twice, while the hiding and the display order are applied
// on each call.
void ItemClass1209::upgradeParameters()
{
    const bool cover = patternNumber == CoverPattern;
    // The cover has only hole 1, centred.
    if (cover)
        for (int n = FirstHole + 1; n <= holeDiameterIndex(Holes - 1) + 2; ++n)
            hideParameter(n);
    if (parameterSetVersion < 2) {
        addDimensions({{50, 199, UnitKindLength}, {150, 203, UnitKindLength}, {10, 194, UnitKindLength},
                       {12, 202, UnitKindPlain}});
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(OutsideSizes, 0, 4149, TrayOutsideChoices));
        parameterSetVersion = 3;
    }
    // Leaves the first option in place and drops those after it, from the end.
    if (parameterSetVersion < CurrentVersion) {
        while (options.count() > 1)
            options.removeAt(options.count() - 1, true);
        parameterSetVersion = CurrentVersion;
    }
    // Has to follow the steps above, which add the dimensions and the option hidden here.
    if (!cover) {
        for (int n = TopFlange; n <= BoltCount; ++n)
            hideParameter(n);
        hideOption(OutsideSizes);
    } else {
        setParameterDisplayOrder(TrayCoverOrder);
    }
}

void ItemClass1209::readDimensions()
{
    ensureCalculated();
    inside = patternNumber == CoverPattern && std::trunc(optionValue(OutsideSizes)) == 0;
    W = parameterValue(Width);
    H = parameterValue(Height);
    f = parameterValue(SideFlange);
    // A hidden top flange takes the side flange's size, so the four flanges are then equal.
    g = isParameterActive(TopFlange) ? parameterValue(TopFlange) : f;
    // The sizes were given over the flanges: a width of 500 with flanges of 50 leaves a rectangle
    // of 400. The flanges must be read before this, and the centring of hole 1 must come after it.
    if (inside) {
        W -= 2 * f;
        H -= 2 * g;
    }
    for (int k = 0; k < Holes; ++k) {
        const int n = holeDiameterIndex(k);
        holeRadius[k] = parameterValue(n) / 2;
        holeX[k] = parameterValue(n + 1);
        holeY[k] = parameterValue(n + 2);
    }
    if (!isParameterActive(FirstHole + 1))
        holeX[0] = W / 2;
    if (!isParameterActive(FirstHole + 2))
        holeY[0] = H / 2;
    boltPitchRadius = parameterValue(BoltCircle) / 2;
    boltRadius = parameterValue(BoltHole) / 2;
    const double count = std::trunc(parameterValue(BoltCount));
    // Bounded before the conversion to int; MostBolts + 1 stands for too many and is refused by
    // checkDimensions.
    boltCount = count > MostBolts ? MostBolts + 1 : count < 0 ? 0 : int(count);
}

int ItemClass1209::checkDimensions(int)
{
    const double least = unitScale();
    const struct {
        int parameter;
        double low, high;
    } ranges[] = {{Width, least, NoUpperLimit()},      {Height, least, NoUpperLimit()},
                  {SideFlange, 0, NoUpperLimit()},     {TopFlange, 0, NoUpperLimit()},
                  {BoltHole, 0, NoUpperLimit()},       {BoltCircle, least, NoUpperLimit()},
                  {BoltCount, 0, TrayMostCount}};
    // The table is not in parameter order, so the lowest failing index is searched for rather than
    // the first one met.
    int failing = -1;
    for (const auto& range : ranges)
        if (!parameterInRange(range.parameter, range.low, range.high) && (failing < 0 || range.parameter < failing))
            failing = range.parameter;
    if (failing >= 0)
        return failing;
    // The ranges above are tested on the parameters themselves; what follows needs the derived
    // rectangle and radii.
    readDimensions();
    if (boltCount > MostBolts)
        return BoltCount;
    for (int k = 0; k < Holes; ++k) {
        const double r = holeRadius[k], x = holeX[k], y = holeY[k];
        if (!(r > 0))
            continue;
        // A hole may run over the rectangle's edge into a flange but not past the flange. With
        // flanges of 50, a hole of radius 60 at x 30 reaches 30 into the left flange and passes,
        // unless it also crosses the top or bottom edge.
        if (x - r < -f || x + r > W + f || y - r < -g || y + r > H + g)
            return DimensionsRefused;
        // A hole beyond the rectangle both ways reaches into a cut-away corner.
        if ((x - r < 0 || x + r > W) && (y - r < 0 || y + r > H))
            return DimensionsRefused;
    }
    // Holes that meet one another cross in the part.
    for (int k = 0; k < Holes; ++k)
        for (int m = k + 1; m < Holes; ++m)
            if (holeRadius[k] > 0 && holeRadius[m] > 0 &&
                !(std::hypot(holeX[k] - holeX[m], holeY[k] - holeY[m]) > holeRadius[k] + holeRadius[m]))
                return DimensionsRefused;
    if (boltCount >= 1) {
        const double c = boltPitchRadius + boltRadius;
        // Measured from the middle of the sheet: the bolt circle with its holes may reach neither
        // past the rectangle's corners, where the notches begin, nor past the flanges. For 400 by
        // 300 with flanges of 50 the limits are 250, 250 and 200, so c may be 200.
        if (std::hypot(W / 2, H / 2) < c || W / 2 + f < c || H / 2 + g < c)
            return BoltCircleRefused;
        // The bolt holes stay clear of hole 1 inside them and of each other.
        if (boltRadius > 0 && !(boltPitchRadius - boltRadius > holeRadius[0]))
            return BoltCircleRefused;
        // Neighbouring bolt holes must not touch: 12 holes on a radius of 75 stand 2 * 75 * sin 15
        // = 38.8 apart. A single hole is left out because its sine of 180 would give 0 and refuse
        // it.
        if (boltRadius > 0 && boltCount > 1 && !(2 * boltPitchRadius * sind(180.0 / boltCount) > 2 * boltRadius))
            return BoltCount;
    }
    return DimensionsValid;
}

void ItemClass1209::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    for (int k = 0; k < Holes; ++k) {
        if (holeRadius[k] > 0) {
            // Each hole is a move from the rectangle's top-left corner, negative in y because y is
            // measured downward. The reset after it keeps the offsets from adding up and leaves
            // the pen at the corner for the outline.
            moveBy(holeX[k], -holeY[k]);
            drawCircleHole(holeRadius[k], 0, 0, 0);
            resetCurrentPoint();
        }
        // The bolt circle shares hole 1's centre and is drawn even when hole 1 itself has no size.
        if (k == 0 && boltCount > 0) {
            moveBy(holeX[0], -holeY[0]);
            drawHoleCircle(boltPitchRadius, boltRadius, 0, boltCount);
            resetCurrentPoint();
        }
    }
    beginOutline();
    // Clockwise round the cross shape, up the top flange first. The twelve steps add up to 0 in
    // both directions, so the outline closes; a change to one step needs its opposite changed too.
    const double steps[][2] = {{0, g},  {W, 0},  {0, -g}, {f, 0},  {0, -H}, {-f, 0},
                               {0, -g}, {-W, 0}, {0, g},  {-f, 0}, {0, H},  {f, 0}};
    for (const auto& step : steps)
        lineBy(step[0], step[1]);
    finishOutline();
    finishPlate();
}

void ItemClass1209::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D p0(0, 0, 0), p1(0, H, 0), p2(W, H, 0), p3(W, 0, 0);
    auto line = [&](const Point3D& a, const Point3D& b) { model->addLine(a, b, ModelViews, StyleModelLine); };
    // Draws three sides of a flange, moved outward by (dx, dy); the fourth is the rectangle's
    // side, drawn on its own below. The part's outline leaves those inner sides out.
    auto flap = [&](const Point3D& a, const Point3D& b, double dx, double dy) {
        line(a, a.plus(dx, dy, 0));
        line(a.plus(dx, dy, 0), b.plus(dx, dy, 0));
        line(b.plus(dx, dy, 0), b);
    };
    line(p0, p1);
    line(p1, p2);
    line(p2, p3);
    line(p3, p0);
    flap(p0, p1, -f, 0);
    flap(p1, p2, 0, g);
    flap(p2, p3, f, 0);
    flap(p3, p0, 0, -g);
    Point3D centres[Holes];
    for (int k = 0; k < Holes; ++k) {
        // From the top-left corner, as in the part, so both show the holes in the same places.
        centres[k] = p1.plus(holeX[k], -holeY[k], 0);
        model->addCircle(holeRadius[k], centres[k], NoteViews, s);
        if (k == 0)
            model->addCircleRing(boltPitchRadius, centres[0], boltRadius, 0, boltCount, NoteViews, s);
    }
    // Lines from hole 1 to the top and left edges, left out when its position is centred and not
    // given.
    if (isParameterActive(FirstHole + 1) && isParameterActive(FirstHole + 2)) {
        model->addLine(centres[0], centres[0].plusY(holeY[0]), NoteViews, StyleAnnotationLine);
        model->addLine(centres[0], centres[0].plusX(-holeX[0]), NoteViews, StyleAnnotationLine);
    }
    model->annotateDimension(Width, MidPoint3D(p1, p2), NoteViews, 0, 0);
    model->annotateDimension(Height, MidPoint3D(p2, p3), NoteViews, 0, 0);
    model->annotateDimension(FirstHole, centres[0].plusY(-holeRadius[0]), NoteViews, 0, 0);
    model->annotateDimension(FirstHole + 1, centres[0].plusX(-holeX[0] / 2), NoteViews, 0, 0);
    model->annotateDimension(FirstHole + 2, centres[0].plusY(holeY[0] / 2), NoteViews, 0, 0);
    // The further holes are noted by diameter alone, at their lowest point.
    for (int k = 1; k < Holes; ++k)
        model->annotateDimension(holeDiameterIndex(k), centres[k].plusY(-holeRadius[k]), NoteViews, 0, 0);
}
