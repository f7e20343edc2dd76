/*
 * Builds up to three concentric rings with their bolt holes as a single part. Reading the
 * parameters gives radii and counts the diameters in use; that count later decides which circles
 * are outlines and which are holes. The part is developed from the smallest circle outward, with a
 * running circle number and last radius that each drawn circle updates, so the calls must follow
 * the order of the radii. The check and the model use the same list of hole angles as the part.
 */
#include "items/nonduct/ItemClass1206.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int RingsClockwise = 1, RingsAnticlockwise = 0;
constexpr int RingsCutLayer = 0, RingsPathCode = 1;
// A pitch angle below one degree is refused.
constexpr double RingsLeastPitch = 1;

struct RingsDefaults {
    double outer, hole, pitch, inner;
};
const RingsDefaults RingsGroupDefaults[] = {{500, 25, 60, 400}, {360, 20, 90, 300}, {260, 15, 120, 200}};

// Where a ring's bolt holes stand round its centre: at the pitch angle and its multiples up to 360. The part
// cuts them there and the model, which is the shop's check of the part, draws them there too.
std::vector<double> RingsHoleAngles(double pitch)
{
    // A pitch of 60 gives 60, 120 and so on to 360, six holes; 0 is not listed because 360 is the
    // same place. A pitch of 0 or less gives an empty list, as the loop would otherwise not end.
    std::vector<double> angles;
    if (pitch > 0)
        for (int k = 1; k * pitch <= 360; ++k)
            angles.push_back(k * pitch);
    return angles;
}

} // namespace

ItemClass1206::ItemClass1206(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    for (int g = 0; g < Groups; ++g) {
        const RingsDefaults& d = RingsGroupDefaults[g];
        addDimensions({{d.outer, 165, UnitKindLength}, {d.hole, 194, UnitKindLength}, {d.pitch, 3, UnitKindPlain},
                       {d.inner, 166, UnitKindLength}});
    }
    this->patternNumber = patternNumber;
}

// Group 1 therefore takes places 7 to 10 into parameters 4 to 7, and places 5 and 6 are passed
// over.
int ItemClass1206::takeDimensionRecord(const DimensionRecord& record)
{
    // Each group's four dimensions lie six record places after the last group's.
    for (int g = 0; g < Groups; ++g)
        for (int k = 0; k < 4; ++k)
            takeRecordDimension(6 * g + k + 1, 4 * g + k, record);
    ensureCalculated();
    return 1;
}

void ItemClass1206::readDimensions()
{
    ensureCalculated();
    diameterCount = 0;
    lastDiameter = -1;
    for (int g = 0; g < Groups; ++g) {
        // Outer and inner become radii here, while the hole stays a diameter.
        outer[g] = parameterValue(outerIndex(g)) / 2;
        inner[g] = parameterValue(innerIndex(g)) / 2;
        hole[g] = parameterValue(holeIndex(g));
        pitch[g] = parameterValue(pitchIndex(g));
        // Outer before inner keeps the indices rising, so lastDiameter ends as the highest one in
        // use.
        for (int n : {outerIndex(g), innerIndex(g)})
            if (parameterValue(n) > 0) {
                ++diameterCount;
                lastDiameter = n;
            }
    }
}

int ItemClass1206::checkDimensions(int)
{
    readDimensions();
    // Tested for left-out rings too. The negated comparison also refuses a value that is not a
    // number.
    for (int g = 0; g < Groups; ++g)
        if (!(pitch[g] >= RingsLeastPitch))
            return pitchIndex(g);
    if (diameterCount == 0)
        return DimensionsRefused;
    const double least = unitScale();
    // Up to the last diameter in use, each must be smaller than the one before it by a unit scale.
    // Rings can thus be left out at the small end but not between others, and the smallest ring
    // present may lack its inner circle, which makes it a disc.
    for (int g = 0; g < Groups; ++g) {
        const double O = 2 * outer[g], I = 2 * inner[g];
        if (outerIndex(g) <= lastDiameter) {
            if (g > 0 && !(2 * inner[g - 1] - O >= least))
                return outerIndex(g);
            if (pitch[g] != 0 && O - I / 2 == 0)
                return outerIndex(g);
        }
        if (innerIndex(g) <= lastDiameter && !(O - I >= least))
            return innerIndex(g);
    }
    // The bolt holes of a ring lie midway between its circles: each must fit across the ring and stay
    // clear of its neighbours, or the part's islands cross.
    double previous = 0;
    for (int g = Groups - 1; g >= 0; --g) {
        if (inner[g] > 0)
            previous = inner[g];
        if (outer[g] > 0 && hole[g] > 0) {
            // previous is the radius of the next circle inward, or 0 for a disc. For radii 250 and
            // 200 the ring is 50 across and the holes stand at 225.
            const double between = outer[g] - previous;
            const double pitchRadius = (outer[g] + previous) / 2;
            if (!(hole[g] < between))
                return holeIndex(g);
            const size_t count = RingsHoleAngles(pitch[g]).size();
            // Neighbouring holes must be further apart in a straight line than their diameter: at
            // 225 and a pitch of 60 that distance is 2 * 225 * sin 30 = 225. Where the pitch does
            // not divide 360 the last gap is wider, so one pitch is the closest case.
            if (count > 1 && !(hole[g] < 2 * pitchRadius * sind(std::min(pitch[g], 180.0) / 2)))
                return pitchIndex(g);
        }
        if (outer[g] > 0)
            previous = outer[g];
    }
    return DimensionsValid;
}

void ItemClass1206::drawRing(double radius)
{
    // The last circle's number equals diameterCount, so matching parity makes the outermost an
    // outline: of six circles, 2, 4 and 6 are outlines; of five, 1, 3 and 5.
    const bool outline = circleNumber % 2 == diameterCount % 2;
    const int direction = outline ? RingsClockwise : RingsAnticlockwise;
    beginIsland(outline ? IslandOuter : IslandInner, 1);
    beginPath(RingsPathCode, RingsCutLayer);
    // Two half circles bring the pen back to the circle's rightmost point, from where the next
    // outward move is reckoned.
    arcBy(radius, 0, 180, direction);
    arcBy(radius, 180, 0, direction);
    finishPath();
    finishIsland(1, 0);
    ++circleNumber;
    lastRadius = radius;
}

void ItemClass1206::moveOutTo(double radius)
{
    moveByPolar(radius - lastRadius, 0);
}

void ItemClass1206::drawHoleRing(double radius, double holeDiameter, double angle)
{
    const double L = lastRadius, h = holeDiameter;
    // Takes the pen to the outermost point of a hole standing at angle 0. From radius 100 to 130
    // with holes of 15 it moves 22.5 to q = 122.5, and the hole's centre is at 115.
    moveByPolar((radius + h - L) / 2, 0);
    const double q = (radius + L + h) / 2;
    if (h > 0 && angle > 0) {
        double previous = 0;
        for (const double at : RingsHoleAngles(angle)) {
            // The pen swings round the ring's centre to the hole's outermost point, where the
            // hole's own arc starts at the same angle.
            moveAlongArc(q, previous, at);
            previous = at;
            beginIsland(IslandInner, 1);
            beginPath(RingsPathCode, RingsCutLayer);
            arcBy(h / 2, at, at + 180, RingsAnticlockwise);
            arcBy(h / 2, at + 180, at, RingsAnticlockwise);
            finishPath();
            finishIsland(1, 0);
        }
        // A pitch that does not divide 360 ends short, as 100 does at 300; the pen must return to
        // the x axis before it moves outward.
        if (previous != 360)
            moveAlongArc(q, previous, 360);
    }
    // The rest of the way to the next circle, 7.5 in the example, so drawRing can follow directly.
    moveByPolar((radius - L - h) / 2, 0);
}

void ItemClass1206::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    // Both are members and would otherwise carry over from an earlier development.
    circleNumber = 1;
    lastRadius = 0;
    for (int g = Groups - 1; g >= 0; --g) {
        // The smallest ring's inner circle is drawn where the pen starts.
        if (inner[g] > 0) {
            if (g != Groups - 1)
                moveOutTo(inner[g]);
            drawRing(inner[g]);
        }
        if (outer[g] > 0) {
            if (hole[g] > 0)
                drawHoleRing(outer[g], hole[g], pitch[g]);
            else
                moveOutTo(outer[g]);
            drawRing(outer[g]);
        }
    }
    finishPlate();
}

void ItemClass1206::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D O(0, 0, 0);
    for (int g = 0; g < Groups; ++g) {
        model->addCircle(outer[g], O, ModelViews, s);
        model->addCircle(inner[g], O, ModelViews, s);
    }
    double e = 0;
    for (int g = Groups - 1; g >= 0; --g) {
        // The count of circles inside ring g's outer one tells whether its inner circle is there.
        if (diameterCount > 2 * g + 1)
            e = inner[g];
        if (outer[g] > 0 && hole[g] > 0 && pitch[g] >= RingsLeastPitch)
            for (const double at : RingsHoleAngles(pitch[g]))
                model->addCircle(hole[g] / 2, O.polarXY((outer[g] + e) / 2, at), ModelViews, s);
    }
    // Each ring has its own side for its notes, top, left and right, which keeps them apart; a
    // circle of radius 0 gets none.
    const struct {
        int parameter;
        double radius;
        double dx, dy;
    } notes[] = {{outerIndex(0), outer[0], 0, 1},  {innerIndex(0), inner[0], 0, 1}, {outerIndex(1), outer[1], -1, 0},
                 {innerIndex(1), inner[1], -1, 0}, {outerIndex(2), outer[2], 1, 0}, {innerIndex(2), inner[2], 1, 0}};
    for (const auto& note : notes)
        if (note.radius > 0)
            model->annotateDimension(note.parameter, O.plus(note.dx * note.radius, note.dy * note.radius, 0), NoteViews,
                                     0, 0);
}
