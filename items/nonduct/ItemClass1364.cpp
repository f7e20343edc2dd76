/*
 * Develops a housing round two circles as seven flat parts (two plates, a disc, two bands and two
 * covers) and draws its outline as a model. readDimensions turns the parameters into radii, the
 * tangent angle theta and the hole pitches, and the drawing methods work from those members.
 * drawPlate and drawCover place openings and fixing rows from the same Ht, Pc and Bc, so the holes
 * of a cover match those round the opening it closes. checkDimensions tests the dimensions first
 * and only then goes on to the check of the developed parts.
 */
#include "items/nonduct/ItemClass1364.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t HousingChoices[] = {66, 65, -1};
// Stands for a front flange width left to be derived: readDimensions compares with it for exact
// equality, and checkDimensions exempts it from the range test.
constexpr double HousingNotGiven = 1000000.0;
constexpr double HousingAngleTolerance = 0.01;
constexpr double HousingMostCount = 10000.0;
constexpr int HousingClockwise = 1;

// The counts nd and nf are plain numbers: as lengths an imperial database would turn 4 bolts into 0.157.
struct HousingDimension {
    double value;
    int32_t label, group, unitKind = UnitKindLength;
};
// A row's place is its parameter index, because the constructor numbers each row by the count so
// far; the order has to match the enum in the header.
const HousingDimension HousingDimensions[] = {
    {400, 197, 0}, {0, 196, 0},    {140, 1058, 0}, {200, 4829, 0}, {100, 1059, 0}, {110, 4830, 0},
    {110, 1, 0},   {100, 4833, 1}, {70, 1456, 1},  {10, 194, 1},   {4, 202, 1, UnitKindPlain},    {HousingNotGiven, 199, 0},
    {0, 4832, 2, UnitKindPlain},  {0, 4831, 2},   {0, 4834, 2},   {0, 1458, 2},   {10, 2628, 0}};

Point3 HousingPolar(const Point3& from, double length, double angle)
{
    return Point3(from.x + length * cosd(angle), from.y + length * sind(angle));
}

} // namespace

ItemClass1364::ItemClass1364(int32_t patternNumber)
{
    // A flat drawing, which the 3D view may turn.
    modelHintB = 0;
    if (patternNumber == 0)
        return;
    for (const HousingDimension& d : HousingDimensions) {
        Parameter* parameter = new Parameter(parameters.count(), d.value, d.label, d.unitKind);
        addParameter(d.unitKind == UnitKindLength ? InDatabaseUnits(parameter) : parameter, d.group);
    }
    addOption(new ChoiceOption(CutOpen, 0, 4466, HousingChoices));
    addOption(new RangeOption(SlotWidth, 0, 0, 10000, 194));
    addOption(new IntegerOption(SlotCount, 0, 0, 10000, 4466));
    addOption(new RangeOption(SlotGap, 0, 0, 10000, 1389));
    addOption(new RangeOption(Inset, 0, 0, 10000, 139));
    this->patternNumber = patternNumber;
}

void ItemClass1364::upgradeParameters()
{
    setParameterSpecialValue(FrontFlange);
}

void ItemClass1364::readDimensions()
{
    ensureCalculated();
    A = parameterValue(Distance);
    Sh = parameterValue(Shift);
    R1 = parameterValue(FirstRadius);
    R2 = parameterValue(SecondRadius);
    h3 = parameterValue(FirstHole) / 2;
    h5 = parameterValue(SecondHole) / 2;
    Dp = parameterValue(Depth);
    Dd = parameterValue(DiscDiameter);
    rb = parameterValue(BoltCircle) / 2;
    rh = parameterValue(BoltHole) / 2;
    const double bolts = std::trunc(parameterValue(BoltCount));
    // Capped at 10001 before the cast, one more than checkDimensions accepts, so a huge count is
    // still refused without overflowing the int.
    nd = bolts > 0 ? int(std::min(bolts, HousingMostCount + 1)) : 0;
    Ov = parameterValue(Overlap);
    slotsOn = int(std::trunc(optionValue(CutOpen))) == 0;
    rs = optionValue(SlotWidth) / 2;
    ns = int(std::trunc(optionValue(SlotCount)));
    Gs = optionValue(SlotGap);
    const double fixing = std::trunc(parameterValue(FixingCount));
    nf = fixing > 0 ? int(std::min(fixing, HousingMostCount + 1)) : 0;
    rf = parameterValue(FixingHole) / 2;
    Ef = parameterValue(EdgeDistance);
    Ff = parameterValue(FrontFlange);
    if (Ff == HousingNotGiven) {
        // Two edge distances plus a share of the thickness: Ef 20 and a thickness of 2 give 40 + 2
        // * 2.5708 / 2 = 42.57.
        Ff = 2 * Ef + materialThickness() * (1 + Pi / 2) / 2;
        setParameterFallback(FrontFlange, Ff);
    }
    Bc = parameterValue(CoverBorder);
    // Both rows ask for at least two holes because their pitches divide by nf - 1.
    rowsOnFlanges = nf >= 2 && rf > 0 && Ef > 0;
    rowsOnCovers = nf >= 2 && rf > 0 && Bc > 0;
    // A single hole makes no row and counts as none. Note that reading writes this 0 back to the
    // stored parameter too.
    if (nf < 2) {
        nf = 0;
        parameterValue(FixingCount) = 0;
    }
    // theta is the angle at the first centre between the line to the second and the radius to the
    // tangent point; equal radii give 90. With A 400, R1 140 and R2 100 its cosine is 0.1, so
    // theta is 84.26, dx 39.8, dy 396 and the straight side 398 long.
    theta = A > 0 ? arccosd(R1 - R2, A, false, HousingAngleTolerance) : 0;
    dx = (R1 - R2) * sind(theta);
    dy = A - (R1 - R2) * cosd(theta);
    // Half the straight side, which is the length of the opening in each back flange and so sets
    // the covers' width.
    Ht = std::hypot(dx, dy) / 2;
    // The row reaches Bc past the opening at both ends: Ht 199, Bc 15 and five holes give 229 / 4
    // = 57.25.
    Pc = rowsOnCovers ? (2 * Bc + Ht) / (nf - 1) : 0;
    Pf = rowsOnFlanges ? (std::hypot(dx, dy) - 2 * Ef) / (nf - 1) : 0;
    Io = optionValue(Inset);
}

int ItemClass1364::checkDimensions(int showMessages)
{
    readDimensions();
    for (int n : {Distance, FirstRadius, SecondRadius, Depth})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {FirstHole, SecondHole, DiscDiameter, BoltCircle, BoltHole, BoltCount, FixingHole, EdgeDistance,
                  CoverBorder, Overlap})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (parameterValue(FrontFlange) != HousingNotGiven && !parameterInRange(FrontFlange, 0, NoUpperLimit()))
        return FrontFlange;
    // One end within the other leaves no straight sides: the tangents' angle would be 0 or 180.
    if (std::fabs(R1 - R2) >= A)
        return Distance;
    if (nd > HousingMostCount)
        return BoltCount;
    if (nf > HousingMostCount)
        return FixingCount;
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1364::drawFixingRow(Point3 start, double angle, double pitch, int count)
{
    // Each centre is measured from the start and not from the hole before it, so rounding does not
    // add up along the row.
    for (int k = 0; k < count; ++k) {
        const Point3 at = HousingPolar(start, k * pitch, angle);
        setPenPosition(at.x, at.y);
        drawCircleHole(rf, 0, 0, 0);
    }
}

void ItemClass1364::drawQuadHole(const Point3 (&corners)[4])
{
    double area = 0;
    for (int k = 0; k < 4; ++k)
        area += corners[k].x * corners[(k + 1) % 4].y - corners[(k + 1) % 4].x * corners[k].y;
    // The sign of the shoelace sum tells which way the corners wind. A step of 3 modulo 4 walks
    // them backwards as 0, 3, 2, 1; the back plate's left opening needs this, since mirroring
    // makes its corners run clockwise.
    const int step = area >= 0 ? 1 : 3;
    setPenPosition(corners[0].x, corners[0].y);
    beginIsland(IslandInner, 1);
    beginPath(1, 0);
    for (int k = 0, at = 0; k < 4; ++k) {
        const int next = (at + step) % 4;
        lineBy(corners[next].x - corners[at].x, corners[next].y - corners[at].y);
        at = next;
    }
    finishPath();
    finishIsland(1, 0);
}

void ItemClass1364::drawPlate(bool back)
{
    // The back flanges are as wide as the housing is deep and carry the openings, while the front
    // ones are only Ff wide.
    const double e = back ? Dp : Ff;
    const double second = back ? 0 : h5;
    beginPart();
    if (h3 > 0) {
        // The disc's bolt circle only where it clears the centre hole: inside it the holes would be slugs.
        if (back && rb > 0 && nd > 0 && rh > 0 && rb - rh > h3)
            drawHoleCircle(rb, rh, 360.0 / nd, nd);
        resetCurrentPoint();
        drawCircleHole(h3, 0, 0, 0);
    }
    if (second > 0) {
        // The shift raises this hole from the second centre towards the first: A 400 and Sh 50 put
        // it at y = -350.
        setPenPosition(0, -(A - Sh));
        drawCircleHole(second, 0, 0, 0);
    }
    const double sn = sind(theta), cs = cosd(theta);
    for (int side : {1, -1}) {
        // The side's own angles: along it (downwards) and out across it; the left side mirrors the right.
        const double along = side > 0 ? theta + 180 : -theta, out = side > 0 ? theta + 270 : 270 - theta;
        // The point where the straight side leaves the first circle. Everything on this side is
        // placed from it by steps along and out, so the same formulas serve both sides.
        const Point3 tangent(side * R1 * sn, -R1 * cs);
        if (back) {
            // With Io 0 the opening is centred: Dp / 4 is left on either side of its Dp / 2, and
            // Ht / 2 before and after its length Ht in a side 2 * Ht long. A positive Io moves it
            // towards the plate.
            const Point3 corner = HousingPolar(HousingPolar(tangent, Dp / 4 - Io, out), Ht / 2, along);
            if (rowsOnCovers) {
                const Point3 first = HousingPolar(HousingPolar(corner, Bc, along + 180), Bc, out + 180);
                drawFixingRow(first, along, Pc, nf);
                drawFixingRow(HousingPolar(first, 2 * Bc + Dp / 2, out), along, Pc, nf);
            }
            const Point3 p1 = HousingPolar(corner, Ht, along), p2 = HousingPolar(p1, Dp / 2, out),
                         p3 = HousingPolar(corner, Dp / 2, out);
            drawQuadHole({corner, p1, p2, p3});
        }
        // The row keeps Ef from the flange's outer edge and from both of its ends, which is why Pf
        // spreads the holes over the side less 2 * Ef.
        if (rowsOnFlanges)
            drawFixingRow(HousingPolar(HousingPolar(tangent, e - Ef, out), Ef, along), along, Pf, nf);
    }
    // The walk starts at the outer upper corner of the right flange and runs clockwise: down the
    // flange, in to the second circle, round beneath it, up the left flange and over the first
    // circle. Both long edges use -dx because the left one is the mirrored right one walked
    // upwards.
    setPenPosition(R1 * sn + e * sind(theta), -R1 * cs - e * cosd(theta));
    beginOutline();
    lineBy(-dx, -dy);
    lineByPolar(e, theta + 90);
    arcBy(R2, theta + 270, 270 - theta, HousingClockwise);
    lineByPolar(e, 270 - theta);
    lineBy(-dx, dy);
    lineByPolar(e, 90 - theta);
    arcBy(R1, 270 - theta, theta + 270, HousingClockwise);
    lineByPolar(e, theta + 270);
    finishOutline();
    finishPlate();
}

void ItemClass1364::drawCover(bool first)
{
    // The cover's frame: the origin at its upper left corner, the opening Ov in from every edge.
    const double x = (Ht - Gs) / 2, top = -Ov, width = 2 * Ov + Ht, height = 2 * Ov + Dp / 2;
    beginPart();
    // Only the first cover is cut; the second stays closed but gets the same fixing rows. If the
    // slot width or count is 0, a slotted cover falls through to the plain openings below.
    if (first && slotsOn && rs > 0 && ns > 0) {
        // A single slot is centred, while several are spread so that the first and last touch the
        // opening's edges. Dp 110, rs 5 and three slots leave (55 - 30) / 2 = 12.5 between them,
        // so they begin 0, 22.5 and 45 below the top.
        const double g = ns == 1 ? (Dp / 2 - 2 * rs) / 2 : 0;
        const double h = ns == 1 ? g : (Dp / 2 - 2 * ns * rs) / (ns - 1);
        for (double left : {Ov, Ov + x + Gs})
            for (int j = 0; j < ns; ++j) {
                // The path begins at the top of the left rounded end. The straight parts are x - 2
                // * rs long, so with both ends the slot measures x.
                setPenPosition(left + rs, top - g - j * (2 * rs + h));
                beginIsland(IslandInner, 1);
                beginPath(1, 0);
                arcBy(rs, 90, 270, 0);
                lineByPolar(x - 2 * rs, 0);
                arcBy(rs, 270, 90, 0);
                lineByPolar(x - 2 * rs, 180);
                finishPath();
                finishIsland(1, 0);
            }
    } else if (first) {
        // Two openings with the slots' gap between them; one across the whole without a gap.
        const double lefts[2] = {Ov, Ov + x + Gs};
        const int openings = Gs > 0 ? 2 : 1;
        for (int k = 0; k < openings; ++k) {
            const double w = openings == 2 ? x : Ht, l = lefts[k];
            drawQuadHole({Point3(l, top), Point3(l, top - Dp / 2), Point3(l + w, top - Dp / 2), Point3(l + w, top)});
        }
    }
    if (rowsOnCovers) {
        // Both rows lie Bc outside the opening, as on the back plate. They stay inside the cover
        // only while Bc plus the hole's radius is less than Ov.
        drawFixingRow(Point3(width - Ov + Bc, top + Bc), 180, Pc, nf);
        drawFixingRow(Point3(Ov - Bc, top - Dp / 2 - Bc), 0, Pc, nf);
    }
    setPenPosition(width, 0);
    beginOutline();
    lineByPolar(height, 270);
    lineByPolar(width, 180);
    lineByPolar(height, 90);
    lineByPolar(width, 0);
    finishOutline();
    finishPlate();
}

void ItemClass1364::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    drawPlate(false);
    drawPlate(true);
    beginPart();
    // The disc has no centre hole to clear, so its bolt circle needs only positive sizes, unlike
    // the one on the back plate.
    if (rb > 0 && nd > 0 && rh > 0)
        drawHoleCircle(rb, rh, 360.0 / nd, nd);
    resetCurrentPoint();
    beginOutline();
    addCircle(Dd / 2, 180, HousingClockwise);
    finishOutline();
    finishPlate();
    const double t = materialThickness();
    for (double R : {R1, R2}) {
        const double Lb = std::fabs(2 * (t / 2 + R) * theta * Pi / 180);
        beginPart();
        beginOutline();
        lineByPolar(Lb, 0);
        lineByPolar(Dp, 270);
        lineByPolar(Lb, 180);
        lineByPolar(Dp, 90);
        finishOutline();
        finishPlate();
    }
    drawCover(true);
    drawCover(false);
}

void ItemClass1364::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D first(0, 0, 0), second(0, -A, 0), shaft(0, -(A - Sh), 0);
    const double sn = sind(theta), cs = cosd(theta);
    model->addLine(first.plus(R1 * sn, -R1 * cs, 0), second.plus(R2 * sn, -R2 * cs, 0), ModelViews, StyleModelLine);
    model->addLine(first.plus(-R1 * sn, -R1 * cs, 0), second.plus(-R2 * sn, -R2 * cs, 0), ModelViews,
                   StyleModelLine);
    // The ends are given in the opposite order to drawPlate's clockwise arcs. At theta 84.26 this
    // arc goes from 354.26 over the top to 185.74, and the next from there round the bottom.
    model->addArc(first, R1, theta + 270, 270 - theta, ModelViews, s, StyleModelLine);
    model->addArc(second, R2, 270 - theta, theta + 270, ModelViews, s, StyleModelLine);
    if (h3 > 0)
        model->addCircle(h3, first, ModelViews, s);
    if (h5 > 0)
        model->addCircle(h5, shaft, ModelViews, s);
    model->addLine(second, first, ModelViews, StyleAnnotationLine);
    model->addLine(first, first.plus(R1, 0, 0), ModelViews, StyleAnnotationLine);
    model->addLine(second, second.plus(-R2, 0, 0), ModelViews, StyleAnnotationLine);
    model->annotateDimension(Distance, MidPoint3D(first, second), NoteViews, 0, 0);
    model->annotateDimension(Shift, MidPoint3D(second, shaft), NoteViews, 0, 0);
    model->annotateDimension(FirstRadius, first.plus(R1 / 2, 0, 0), NoteViews, 0, 0);
    model->annotateDimension(FirstHole, first.plusY(h3), NoteViews, 0, 0);
    model->annotateDimension(SecondRadius, second.plus(-R2 / 2, 0, 0), NoteViews, 0, 0);
    model->annotateDimension(SecondHole, shaft.plusY(-h5), NoteViews, 0, 0);
}
