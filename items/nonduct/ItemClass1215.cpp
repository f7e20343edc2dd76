/*
 * Develops an annular flange with circles of round or slotted holes as one plate, as turned
 * segments cut from it, or as separate ring pieces with seam edges. upgradeParameters brings a
 * stored parameter set to the current layout and hides what the pattern does not use.
 * readDimensions fills the shared radii, counts and angles that the check, the development and the
 * model read. For segments, drawRing must leave a complete plate as part 0, which cutSegments then
 * takes apart; pieces are drawn one by one without that plate.
 */
#include "items/nonduct/ItemClass1215.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

constexpr int FlangeAnticlockwise = 0, FlangeClockwise = 1;
const int32_t FlangeNotGiven[] = {553, -1};
const int32_t FlangeRoundHoles[] = {142, -1};
const int32_t FlangeAll[] = {2026, -1};
const int32_t FlangeEndChoices[] = {65, 66, -1};
// The pieces' Ri steps back from a seam value it equals.
constexpr double FlangeSeamStep = 0.004;

int FlangeCount(double value, int most)
{
    const double whole = std::trunc(value);
    return whole > most ? most + 1 : whole < -1 ? -1 : int(whole);
}

} // namespace

ItemClass1215::ItemClass1215(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{600, 201, UnitKindLength}, {400, 200, UnitKindLength}, {550, 203, UnitKindLength},
                   {15, 194, UnitKindLength},  {12, 202, UnitKindPlain}});
    this->patternNumber = patternNumber;
}

void ItemClass1215::declareConnectors()
{
    if (patternNumber == PiecesPattern)
        declareSeam(0, 0, nullptr);
}

// The steps run in version order, so an old set passes through each later one. Additions must land
// on the enum's positions: the constructor fills 0 to 4, the version 4 step appends 5 to 9 and the
// last step 10 and 11. The special values and the hiding below run on every call, whatever the
// version.
void ItemClass1215::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new IntegerOption(Segments, 1, 1, 16, 1345));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        if (auto* segments = dynamic_cast<RangeOption*>(option(Segments)))
            segments->setMaximum(MostSegments);
        addOption(new IntegerOption(SegmentsDeveloped, SpecialValueBase, 1, MostSegments, 2408));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addDimensions({{SpecialValueBase, 1388, UnitKindPlain},
                       {450, 203, UnitKindLength},
                       {15, 194, UnitKindLength},
                       {12, 202, UnitKindPlain},
                       {SpecialValueBase, 1388, UnitKindPlain}});
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(EndArrangement, 0, 2822, FlangeEndChoices));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < CurrentVersion) {
        // Clears whatever already stands at position 10 or beyond, from the end backwards, so that
        // the two slot lengths land on SlotLength1 and SlotLength2.
        while (parameters.count() > SlotLength1)
            parameters.removeAt(parameters.count() - 1, true);
        addDimensions({{SpecialValueBase, 1387, UnitKindLength}, {SpecialValueBase, 1387, UnitKindLength}});
        parameterSetVersion = CurrentVersion;
    }
    setParameterSpecialValues(SlotLength1, FlangeRoundHoles);
    setParameterSpecialValues(SlotLength2, FlangeRoundHoles);
    setParameterSpecialValues(FirstAngle1, FlangeNotGiven);
    setParameterSpecialValues(FirstAngle2, FlangeNotGiven);
    if (Option* developed = option(SegmentsDeveloped))
        developed->setSpecialValues(FlangeAll);
    if (patternNumber != TwoSlotsPattern)
        hideParameter(SlotLength2);
    if (patternNumber != SlotsPattern && patternNumber != TwoSlotsPattern)
        hideParameter(SlotLength1);
    if (patternNumber == PiecesPattern) {
        hideParameter(Circle1);
        hideParameter(Hole1);
        setCalculatedParameter(Count1, 0);
        // The enum run from FirstAngle1 to FirstAngle2 is 5 to 9, so circle 2's diameter, hole and
        // count are hidden along with both angles.
        for (int n = FirstAngle1; n <= FirstAngle2; ++n)
            hideParameter(n);
    } else {
        hideOption(EndArrangement);
    }
    if (patternNumber == SlotsPattern) {
        for (int n = FirstAngle1; n <= FirstAngle2; ++n)
            hideParameter(n);
        hideOption(SegmentsDeveloped);
    } else if (patternNumber == TwoSlotsPattern) {
        hideOption(Segments);
        hideOption(SegmentsDeveloped);
    }
}

void ItemClass1215::readDimensions()
{
    ensureCalculated();
    Ro = parameterValue(OuterDiameter) / 2;
    Ri = parameterValue(InnerDiameter) / 2;
    if (patternNumber == PiecesPattern) {
        const double seam = std::max(seamValue0(1), seamValue1(1));
        if (seam > 0 && Ri == seam)
            Ri -= FlangeSeamStep * unitScale();
    }
    s = FlangeCount(optionValue(Segments), MostSegments);
    const int firstAngle[2] = {FirstAngle1, FirstAngle2};
    for (int k = 0; k < 2; ++k) {
        P[k] = parameterValue(k == 0 ? Circle1 : Circle2) / 2;
        h[k] = parameterValue(k == 0 ? Hole1 : Hole2) / 2;
        N[k] = FlangeCount(parameterValue(k == 0 ? Count1 : Count2), MostHoles);
        a[k] = f[k] = 0;
        if (N[k] > 0) {
            a[k] = 360.0 / N[k];
            f[k] = a[k];
            // With 12 holes the pitch is 30 degrees: the first hole sits at 30 when the angle
            // parameter is inactive, at 15 when it is active but not given, and otherwise at the
            // given angle.
            if (isParameterActive(firstAngle[k]))
                f[k] = std::trunc(parameterValue(firstAngle[k])) == SpecialValueBase ? a[k] / 2
                                                                                     : parameterValue(firstAngle[k]);
        }
        setParameterFallback(firstAngle[k], f[k]);
    }
    c0 = 0;
    if (N[0] > 0 && s > 0) {
        // 4 segments and 12 holes share a step of 360 / 12 = 30 degrees, so the first cut falls at
        // 45, midway between holes at 30 and 60. The caps in FlangeCount keep the multiple at 121
        // * 3601 or less, well inside an int.
        const int q = std::lcm(s, N[0]);
        c0 = q ? 360.0 / q * 1.5 : 0;
    }
    m = s;
    // The cap of 122 lies above the largest s, 121, so a request beyond s ends as s: with 8
    // segments, 200 becomes 122 and then 8.
    if (isOptionActive(SegmentsDeveloped))
        m = std::min(s, FlangeCount(std::min(optionValue(SegmentsDeveloped), 1e9), MostSegments + 1));
    sa = s > 0 ? 360.0 / s : 0;
}

double ItemClass1215::slotLength(int k)
{
    const int n = k == 0 ? SlotLength1 : SlotLength2;
    double L = parameterSpecialIndex(n) == 0 ? h[k] : parameterValue(n);
    setParameterFallback(n, L);
    // Equality with h[k] is the mark of round holes that slotsMeet, drawBoltCircle and fillModel
    // test. The test is exact because max returns h[k] itself: a slot length of 5 with a hole
    // radius of 7.5 gives 7.5, and so round holes.
    return std::max(L, h[k]);
}

int ItemClass1215::checkDimensions(int)
{
    readDimensions();
    if (Ri >= Ro)
        return DimensionsRefused;
    if (N[0] > MostHoles)
        return Count1;
    if (N[1] > MostHoles)
        return Count2;
    if (s < 0 || s > MostSegments)
        return DimensionsRefused;
    if (N[0] > 0 && (Ro <= P[0] + h[0] || Ri >= P[0] - h[0]))
        return DimensionsRefused;
    if (slotsMeet(0))
        return SlotLength1;
    if (std::trunc(parameterValue(Hole2)) <= 0)
        return slotsMeet(1) ? SlotLength2 : DimensionsValid;
    if (P[1] + h[1] >= Ro || P[1] - h[1] <= Ri)
        return SecondCircleRefused;
    return slotsMeet(1) ? SlotLength2 : DimensionsValid;
}

bool ItemClass1215::slotsMeet(int k)
{
    const double L = slotLength(k);
    if (N[k] <= 0 || P[k] <= 0 || L == h[k])
        return false;
    // Each slot's centre line spans this much of the circle; its half-round ends reach h past it, so the
    // gap between neighbours (a lone slot's two ends) must leave a chord wider than the slot.
    const double span = L * 180 / (P[k] * Pi);
    // With P 275, 12 slots, L 100 and h 7.5, the span is about 20.8 degrees of a 30 degree pitch.
    // The gap of about 9.2 leaves a chord near 43.9, wider than the slot's 15, so the slots stay
    // apart.
    const double gap = 360.0 / N[k] - span;
    return !(gap > 0) || !(2 * P[k] * sind(gap / 2) > 2 * h[k]);
}

void ItemClass1215::drawBoltCircle(int k)
{
    const double L = slotLength(k);
    if (N[k] <= 0 || P[k] <= 0 || N[k] > MostHoles)
        return;
    if (L == h[k])
        drawHoleCircle(P[k], h[k], f[k], N[k]);
    else
        drawCurvedSlots(P[k], h[k], L, f[k], N[k]);
}

void ItemClass1215::drawRing()
{
    beginPart();
    if (Ri > 0) {
        beginIsland(IslandInner, 1);
        beginPath(1, 0);
        addCircle(Ri, 0, FlangeAnticlockwise);
        finishPath();
        finishIsland(1, 0);
    }
    drawBoltCircle(0);
    drawBoltCircle(1);
    beginOutline();
    addCircle(Ro, 0, FlangeClockwise);
    finishOutline();
    finishPlate();
}

void ItemClass1215::cutSegments()
{
    Part* ring = parts.at(0);
    if (!ring)
        return;
    // Works on a copy because removePart takes the ring out of the list; each pass then splits
    // rest into one segment and a smaller rest.
    std::unique_ptr<Part> rest(ring->clone());
    removePart(0);
    const double k = unitScale() + Ro;
    const Point3 O(0, 0);
    double theta = c0;
    // The segment lies left of the knife: the splitter's first group.
    const int cuts = m == s ? m - 1 : m;
    for (int i = 0; i < cuts && rest; ++i) {
        IslandPath knife("", 0);
        const double from = theta;
        if (i == 0) {
            theta += sa;
            // The first cut takes a wedge: out along its later edge, in along its earlier one.
            knife.append(new LineElement(k * cosd(theta), k * sind(theta), 0, 0));
            knife.append(new LineElement(0, 0, k * cosd(from), k * sind(from)));
        } else {
            // In along the segment's later edge; the second line runs inside the first segment, gone already.
            knife.append(new LineElement(k * cosd(theta), k * sind(theta), 0, 0));
            knife.append(new LineElement(0, 0, k * cosd(c0 + sa / 2), k * sind(c0 + sa / 2)));
        }
        ProfileSplitter splitter;
        if (!splitter.buildFromProfile(*rest, knife, 0, 0) || splitter.build(true, true) <= 0)
            break;
        std::unique_ptr<Part> segment(splitter.firstGroup(0, true));
        std::unique_ptr<Part> remainder(splitter.secondGroup(0, true));
        if (!segment)
            break;
        // With s 4 and c0 45, the first segment spans 45 to 135 and turns by 45, the second spans
        // 135 to 225 and turns by -45. After the third cut theta stands at 405, already the later
        // edge of the uncut last segment, which turns by -225.
        segment->rotate(O, 180 - theta, false);
        parts.insertAt(segment.release(), -1);
        rest = std::move(remainder);
        theta += sa;
    }
    if (m == s && rest) {
        rest->rotate(O, 180 - theta, false);
        parts.insertAt(rest.release(), -1);
    }
}

void ItemClass1215::drawPieces()
{
    const bool swapped = m == s && s % 2 == 0 && isOptionActive(EndArrangement) && int(optionValue(EndArrangement)) == 1;
    for (int j = 1; j <= m; ++j) {
        // An end edge carries 0 and a start edge 1, so neighbouring pieces meet with opposite
        // values. The swap changes both edges of the joint between the last piece and the first,
        // which therefore stay opposite; it needs all pieces developed and an even s.
        int startValue = 1, endValue = 0;
        if (swapped && j == 1)
            startValue = 0;
        if (swapped && j == m)
            endValue = 1;
        beginPart();
        beginIsland(IslandOuter, 1);
        if (Ri > 0) {
            beginPath(1, 0);
            arcBy(Ri, 0, sa, FlangeAnticlockwise);
            finishPath();
        }
        // The radial edges carry the declared seam (reference 1) with their edge value as its side.
        drawSeamLine(Ro - Ri, sa, 1, endValue, 0, 0);
        beginPath(1, 0);
        arcBy(Ro, sa, 0, FlangeClockwise);
        finishPath();
        drawSeamLine(Ro - Ri, 180, 1, startValue, 0, 0);
        finishIsland(1, 0);
        raiseEdgeAllowances(currentIslandOrLast());
        finishPlate();
    }
}

// Each radial edge moves out by its seam side's allowance and the arcs are met with the moved edges again,
// so the pieces are cut with what their joints take up (and it is not raised a second time at output).
void ItemClass1215::raiseEdgeAllowances(Island* island)
{
    IslandOffset work(1, nullptr, -1, -1);
    if (work.offsetEdges(island))
        work.finishCurrentIsland();
    work.clear();
}

void ItemClass1215::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // A single piece is a closed ring without radial edges to seam, so it goes through drawRing
    // instead.
    if (patternNumber == PiecesPattern && s != 1) {
        drawPieces();
        return;
    }
    drawRing();
    if (s >= 2)
        cutSegments();
}

void ItemClass1215::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int d = segmentSetting();
    const Point3D O(0, 0, 0);
    model->addCircle(Ri, O, ModelViews, d);
    model->addCircle(Ro, O, ModelViews, d);
    for (int k = 0; k < 2; ++k) {
        const double L = slotLength(k);
        if (N[k] <= 0 || P[k] <= 0 || N[k] > MostHoles)
            continue;
        if (L != h[k])
            model->addSlotRing(P[k], O, h[k], L, f[k], N[k], ModelViews, d);
        else
            model->addCircleRing(P[k], O, h[k], f[k], N[k], ModelViews, d);
    }
    // All s cut lines are drawn, even when SegmentsDeveloped limits how many segments are
    // developed.
    if (s > 1 && s <= MostSegments)
        for (int i = 0; i < s; ++i) {
            const double at = c0 + i * sa;
            model->addLine(O.polarXY(Ri, at), O.polarXY(Ro, at), ModelViews, StyleModelLine);
        }
    model->annotateDimension(OuterDiameter, O.plusY(-Ro), NoteViews, 0, 0);
    model->annotateDimension(InnerDiameter, O.plusY(-Ri), NoteViews, 0, 0);
}
