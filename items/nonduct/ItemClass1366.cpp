/*
 * Unfolds a tray with walls and flanges into a single blank with rows of holes, and draws the
 * folded tray as a model. readDimensions gathers each side's flange, end distance, rows and hole
 * count in sides[1] to sides[4], which the flat pattern and the model then use. The dimensions are
 * outer sizes of the folded tray, so developFlatPattern takes the thickness off them, while
 * fillModel uses them as they are. The fold marks, hole rows and outline go round the sides
 * clockwise in the same order, 4, 1, 2, 3.
 */
#include "items/nonduct/ItemClass1366.h"

#include "geometry/Island.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t TrayNoYes[] = {66, 65, -1};
constexpr int32_t TrayRowChoices[] = {65, 990, 991, 1125, 4857, 4858, 4859, 4860, -1};
// Outward directions of the four sides, in the order the outline draws them: 4, 1, 2, 3.
constexpr int TrayOutlineSides[] = {4, 1, 2, 3};
// Indexed by side number, so entry 0 is only a filler. Taking 90 degrees off gives the clockwise
// direction along the side.
constexpr double TrayOutward[] = {0, 90, 0, 270, 180};
// A wall row with a flange beside it lies midway up the wall.
constexpr double TrayHoleEdgeShare = 0.5;
// The outline's path: compensated on its left, on the cutting layer.
constexpr int TrayPathDirection = 1;
constexpr int TrayCutLayer = 0;

} // namespace

ItemClass1366::ItemClass1366(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{197, 1000}, {50, 500}, {1, 50}, {1352, 25}, {1191, 25}, {1353, 25}, {1189, 25},
                   {1458, 76.2}, {1459, 76.2}, {1458, 76.2}, {1459, 76.2}, {194, 9}, {1389, 152.4}});
    addOption(new ChoiceOption(MitreSide1, 0, 4850, TrayNoYes));
    addOption(new ChoiceOption(MitreSide3, 0, 4851, TrayNoYes));
    addOption(new ChoiceOption(FoldMarks, 1, 4852, TrayNoYes));
    const int32_t labels[] = {4853, 4854, 4855, 4856};
    // Relies on Rows1 to Rows4 having consecutive indexes.
    for (int k = 0; k < 4; ++k)
        addOption(new ChoiceOption(Rows1 + k, WallRow, labels[k], TrayRowChoices));
    addOption(new RangeOption(LeastEndDistance, 100, 0, 2147483647, 3855, UnitKindLength));
    this->patternNumber = patternNumber;
}

int ItemClass1366::holeCount(double run, double end) const
{
    // The last of n holes lies end + (n - 1) P from the start; it must stay Em short of the far end.
    const double room = run - end - Em;
    // Guards the division below as well, since readDimensions counts holes before checkDimensions
    // has looked at the pitch.
    if (P <= 0 || room < 0)
        return 0;
    // A run of 1000 with end 76.2, Em 100 and P 152.4 has room 823.8, or 5 whole pitches, so 6
    // holes with the last 161.8 from the far end. A room of exactly 0 still gives one hole.
    return int(std::floor(room / P)) + 1;
}

void ItemClass1366::readDimensions()
{
    ensureCalculated();
    L = parameterValue(TrayLength);
    W = parameterValue(TrayWidth);
    H = parameterValue(WallHeight);
    const int flanges[5] = {0, Flange1, Flange2, Flange3, Flange4};
    const int ends[5] = {0, End1, End2, End3, End4};
    const int rows[5] = {0, Rows1, Rows2, Rows3, Rows4};
    Dh = parameterValue(HoleDiameter);
    r = Dh / 2;
    P = parameterValue(Pitch);
    // In these three choices entry 0 means yes.
    mitre1 = optionValue(MitreSide1) == 0;
    mitre3 = optionValue(MitreSide3) == 0;
    marks = optionValue(FoldMarks) == 0;
    Em = optionValue(LeastEndDistance);
    for (int s = 1; s <= 4; ++s) {
        Side& side = sides[s];
        side.flange = parameterValue(flanges[s]);
        side.end = parameterValue(ends[s]);
        const int entry = int(optionValue(rows[s]));
        side.base = entry == BaseRow || entry == BaseAndWall || entry == BaseAndFlange;
        side.wall = entry == WallRow || entry == BaseAndWall || entry == WallAndFlange;
        side.flangeRow = entry == FlangeRow || entry == BaseAndFlange || entry == WallAndFlange;
        // A row fits where its face is wider than the hole; the base row goes by the flange's
        // width, like the flange row.
        if (entry == RowsThatFit) {
            side.base = side.flangeRow = side.flange > Dh;
            side.wall = H > Dh;
        }
        // Odd sides run along the tray's width and even ones along its length.
        side.holes = holeCount(s % 2 == 1 ? W : L, side.end);
    }
    // Sides 4 and 2 have their end distance at the far end of the clockwise walk, so the first
    // hole is found by counting back from there: 1000 - 76.2 - 5 * 152.4 = 161.8.
    s4 = (L - sides[4].end) - (sides[4].holes - 1) * P;
    s2 = (L - sides[2].end) - (sides[2].holes - 1) * P;
    t = materialThickness();
}

int ItemClass1366::checkDimensions(int)
{
    readDimensions();
    // The inner base is 2 * t smaller each way, so equality is refused too: it would leave a base
    // of no size.
    for (int n : {int(TrayLength), int(TrayWidth)})
        if (!parameterInRange(n, 2 * t, NoUpperLimit()) || parameterValue(n) <= 2 * t)
            return n;
    // Walks the indexes from WallHeight to HoleDiameter, so a parameter placed between them in the
    // enum gets this test as well.
    for (int n = WallHeight; n <= HoleDiameter; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // A pitch equal to the hole's diameter would leave neighbouring holes touching, hence the
    // second, strict test.
    if (!parameterInRange(Pitch, std::max(unitScale(), Dh), NoUpperLimit()) || P <= Dh)
        return Pitch;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: the inner base from (0, 0) to (Wi, Li), side 4 on the left, 1 on top, 2 on the right, 3
// at the bottom

void ItemClass1366::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    double Wi = W - 2 * t, Li = L - 2 * t;
    double f[5] = {}, wall[5] = {};
    // Each bend at a face's edge takes t off it. With t 2, H 50 and a flange of 25 the wall is 46
    // and f is 23; without the flange the wall is 48.
    for (int s = 1; s <= 4; ++s) {
        f[s] = sides[s].flange != 0 ? sides[s].flange - t : 0;
        if (H != 0)
            wall[s] = sides[s].flange != 0 ? H - 2 * t : H - t;
    }
    if (H == 0) {
        // Without walls nothing is bent at a side without a flange: the base keeps its full size there.
        for (int s : {1, 3})
            if (sides[s].flange == 0)
                Li += t;
        for (int s : {2, 4})
            if (sides[s].flange == 0)
                Wi += t;
    }
    // The starts are measured from the folded tray's outer edge but the corners below belong to
    // the inner base, so t comes off wherever the side before this one in the walk is bent.
    double start[5] = {0, sides[1].end, s2, sides[3].end, s4};
    if (H + sides[3].flange > 0)
        start[4] -= t;
    if (sides[4].flange + H > 0)
        start[1] -= t;
    if (H + sides[1].flange > 0)
        start[2] -= t;
    if (sides[2].flange + H > 0)
        start[3] -= t;

    const double corners[5][2] = {{0, 0}, {0, Li}, {Wi, Li}, {Wi, 0}, {0, 0}};
    const double edgeRun[5] = {0, Wi, Li, Wi, Li};
    if (marks) {
        for (int s : TrayOutlineSides) {
            if (wall[s] + f[s] <= 0)
                continue;
            const double out = TrayOutward[s], along = out - 90;
            auto fold = [&](double offset) {
                setPenPosition(corners[s][0], corners[s][1]);
                moveByPolar(offset, out);
                drawMarkLine(edgeRun[s], along);
                drawMarkLine(edgeRun[s], along + 180);
            };
            fold(0);
            // A flange without a wall folds at the base's edge, which the first mark already
            // shows.
            if (wall[s] > 0 && f[s] > 0)
                fold(wall[s]);
        }
    }
    for (int s : TrayOutlineSides) {
        const Side& side = sides[s];
        const double out = TrayOutward[s], along = out - 90;
        auto row = [&](double offset) {
            setPenPosition(corners[s][0], corners[s][1]);
            moveByPolar(start[s], along);
            moveByPolar(offset, out);
            drawHoleRow(r, side.holes, P, P, along, 1, 1);
        };
        // Both cases come to H / 2 - t from the base's edge: H 50 and t 2 give 46 * 0.5 = 23 with
        // a flange and 48 - 25 = 23 without.
        const double wallRow = side.flange != 0 ? wall[s] * TrayHoleEdgeShare : wall[s] - H / 2;
        if (side.base)
            row(-(H / 2 - t));
        // A row on a wall or flange the side does not have would lie outside the blank.
        if (side.wall && wall[s] > 0)
            row(wallRow);
        // This comes to wall + f - flange / 2, half the flange's full width in from the blank's
        // edge: 46 + 23 - 12.5 = 56.5 out of 69.
        if (side.flangeRow && f[s] > 0)
            row(wallRow + f[s] + wall[s] / 2 - side.flange / 2);
    }

    // The outline's edge lengths between the flanges' ends.
    double edge[5] = {0, Wi, Li, Wi, Li};
    // A mitred corner takes f off the edge at that end. Sides 2 and 4 have one end at each mitred
    // side, so they are shortened once here and once below: Li 996 and f 23 leave 950 with both
    // mitres.
    if (mitre1) {
        edge[1] = Wi - 2 * f[1];
        edge[4] = Li - f[4];
        edge[2] = Li - f[2];
    }
    if (mitre3) {
        edge[3] = Wi - 2 * f[3];
        edge[2] -= f[2];
        edge[4] -= f[4];
    }
    // First and last follow the clockwise walk: side 2 starts at the corner with side 1 and ends
    // at the one with side 3.
    const bool firstMitred[5] = {false, mitre1, mitre1, mitre3, mitre3};
    const bool lastMitred[5] = {false, mitre1, mitre3, mitre3, mitre1};
    setPenPosition(0, 0);
    beginIsland(IslandOuter, 1);
    beginPath(TrayPathDirection, TrayCutLayer);
    for (int s : TrayOutlineSides) {
        const double out = TrayOutward[s], along = out - 90;
        if (wall[s] > 0)
            lineByPolar(wall[s], out);
        if (f[s] > 0) {
            // A diagonal of f * sqrt(2) goes f outwards and f along the side. Two such corners and
            // the shortened edge add up to the full side, so each side ends where the next begins
            // and the path closes at (0, 0).
            if (firstMitred[s])
                lineByPolar(f[s] * std::sqrt(2.0), out - 45);
            else
                lineByPolar(f[s], out);
        }
        lineByPolar(edge[s], along);
        if (f[s] > 0) {
            if (lastMitred[s])
                lineByPolar(f[s] * std::sqrt(2.0), out + 180 + 45);
            else
                lineByPolar(f[s], out + 180);
        }
        if (wall[s] > 0)
            lineByPolar(wall[s], out + 180);
    }
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Model: the folded tray at its full sizes, the base at z = 0 and the walls down to z = -H

void ItemClass1366::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D base[4] = {Point3D(0, 0, 0), Point3D(0, L, 0), Point3D(W, L, 0), Point3D(W, 0, 0)};
    addSolidQuad(*model, base[0], base[1], base[2], base[3], 15);
    Point3D bottom[4];
    for (int k = 0; k < 4; ++k)
        bottom[k] = base[k].minusZ(H);
    const double F1 = sides[1].flange, F2 = sides[2].flange, F3 = sides[3].flange, F4 = sides[4].flange;
    // Neighbouring flanges share an inner corner, so the model shows them mitred whatever the
    // options say. A flange of width 0 collapses to a line.
    const Point3D inner[4] = {Point3D(F4, F3, -H), Point3D(F4, L - F1, -H), Point3D(W - F2, L - F1, -H),
                              Point3D(W - F2, F3, -H)};
    // The walls and flanges of sides 4, 1, 2 and 3 stand on the base edges from corner k to k + 1.
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        addSolidQuad(*model, base[k], base[next], bottom[next], bottom[k], 15);
        addSolidQuad(*model, bottom[k], bottom[next], inner[next], inner[k], 15);
    }
    model->annotateDimension(TrayLength, midpoint(base[0], base[1]), AllViews, 0, 0);
    model->annotateDimension(TrayWidth, midpoint(base[1], base[2]), AllViews, 0, 0);
    model->annotateDimension(WallHeight, midpoint(base[3], bottom[3]), AllViews, 0, 0);
    // Each end distance is noted at the end it is measured from: side 1 from the left, 4 from the
    // top, 2 from the bottom and 3 from the right, matching the hole rows of the flat pattern.
    model->annotateDimension(End1, Point3D(sides[1].end / 2, L, 0), AllViews, 0, 0);
    model->annotateDimension(End4, Point3D(0, L - sides[4].end / 2, 0), AllViews, 0, 0);
    model->annotateDimension(End2, Point3D(W, sides[2].end / 2, 0), AllViews, 0, 0);
    model->annotateDimension(End3, Point3D(W - sides[3].end / 2, 0, 0), AllViews, 0, 0);
}
