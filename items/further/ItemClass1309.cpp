/*
 * Develops and models a main end that splits into two legs, with ends that are round, oval or
 * rectangular with rounded corners. readDimensions sorts the ends into these kinds and picks a
 * placement, that is, where the legs' corners lie and how high the crotch between them is.
 * buildSections turns this into the end sections and one saddle for each leg, blended from the
 * crotch and the main end, and both pattern and model span from saddle to leg end. Index 0 is the
 * main end, 1 and 2 are the legs, and an end's width, height and radius are parameters 3 * end to
 * 3 * end + 2. Since buildSections reads the stored sizes and placement, readDimensions must run
 * before it.
 */
#include "items/further/ItemClass1309.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/ParameterRows.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { MixedRectangle = 1, MixedRound = 2, MixedOval = 3 };
// The corner radii start as ovals: a radius of 400 on ends of 200 by 400 would be refused.
constexpr double MixedSpecial = 1000000;
const int32_t MixedMeasures[] = {113, 114, 115, -1};
const int32_t MixedSeams[] = {1352, 1353, 1709, 1710, -1};
const int32_t MixedRoundSpecial[] = {142, -1};
const int32_t MixedOvalSpecial[] = {385, -1};

// These patterns place their legs by length, so readDimensions overwrites the general positions
// for them.
bool MixedHidesLegSizes(int pattern)
{
    return pattern == 99 || pattern == 100;
}

} // namespace

// X and Y locate a leg's outer corner: X beyond the main's side, Y above the main end. They put
// the leg's centre W0 away from the point h0 above the main's centre, at the leg's angle from the
// vertical. With W0 400, a leg of 200 and 45 degrees, the centre is at 282.8 across and 482.8 up,
// X is 153.6 and Y 412.1.
MixedBreechesPlacement MixedBreechesGeneral(double W0, const double W[3], const double A[3])
{
    MixedBreechesPlacement p;
    p.h0 = W0 / 2;
    double e = 0;
    for (int i : {1, 2}) {
        p.Y[i] = W0 * cosd(A[i]) + p.h0 - sind(A[i]) * W[i] / 2;
        p.X[i] = cosd(A[i]) * W[i] / 2 + W0 * sind(A[i]) - p.h0;
        // The angle between the leg's direction and the line from the main's side to the leg's
        // outer corner. In the example above it is about 24.6 degrees, which gives a spread near
        // 275 and S near 475.
        const double d = A[i] - VectorAngle(p.X[i], p.Y[i], false, 0.01);
        const double t = tand(d), s = sind(180 - d - A[i]);
        // A leg along its own line to the crotch (d 0) spreads nothing.
        const double ei = t != 0 && s != 0 ? sind(d) * (W0 + (W[i] / 2) / t) / s : 0;
        // The first leg sets the spread and the second can only raise it, so the larger one
        // decides the crotch.
        e = i == 1 ? ei : std::max(e, ei);
    }
    p.S = p.h0 + e;
    return p;
}

// The crotch is where two lines cross, drawn from the main's sides to the inner corner of the
// opposite leg. The sine rule on the base W0 gives its height S and its offset Z from the centre.
// With W0 400, legs of 200 at angle 0, offsets 200 and rise 300, both lines climb at 45 degrees
// and meet at S 200, Z 0.
MixedBreechesPlacement MixedBreechesApex(double W0, const double W[3], const double A[3], double rise,
                                         const double offset[3])
{
    MixedBreechesPlacement p;
    double t[3] = {};
    for (int i : {1, 2}) {
        p.Y[i] = rise;
        p.X[i] = W[i] / 2 + offset[i] - W0 / 2;
        t[i] = VectorAngle(sind(A[i]) * W[i] + p.Y[i], p.X[i] + W0 - cosd(A[i]) * W[i], false, 0.01);
    }
    const double s = sind(180 - t[1] - t[2]);
    // Parallel lines do not meet; the zero test avoids the division and leaves e at 0.
    const double e = s != 0 ? sind(t[1]) * W0 / s : 0;
    p.S = sind(t[2]) * e;
    p.Z = cosd(t[2]) * e - W0 / 2;
    return p;
}

ItemClass1309::ItemClass1309(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    AddParameterRows(*this, {{400, 2, true}, {400, 1329, true}, {MixedSpecial, 1059, true}, {200, 208, true},
                             {400, 209, true}, {MixedSpecial, 214, true}, {200, 210, true}, {400, 211, true},
                             {MixedSpecial, 215, true}, {45, 1183, false}, {45, 1182, false}, {200, 1184, true},
                             {200, 1185, true}, {400, 197, true}, {300, 1704, true}, {300, 1703, true},
                             {200, 1706, true}, {200, 1705, true}, {50, 1713, true}, {50, 1715, true},
                             {50, 1714, true}});
    addOption(new ChoiceOption(0, 0, 103, MixedMeasures));
    addOption(new ChoiceOption(1, 0, 1708, MixedMeasures));
    addOption(new ChoiceOption(2, 0, 1707, MixedMeasures));
    // The chosen position indexes the seams table in developFlatPattern, so the two orders must
    // agree.
    addOption(new ChoiceOption(3, 0, 98, MixedSeams));
    this->patternNumber = patternNumber;
}

void ItemClass1309::upgradeParameters()
{
    if (MixedHidesLegSizes(patternNumber))
        for (int n : {4, 5, 9, 10})
            hideParameter(n);
    // Hidden collar lengths, 18 to 20, are read as 0 and give no collar in the model.
    for (int n : {11, 12, 14, 15, 18, 19, 20})
        hideParameter(n);
    for (int end = 0; end < 3; ++end) {
        if (Parameter* p = parameter(3 * end + 1))
            p->setSpecialValues(MixedRoundSpecial);
        if (Parameter* p = parameter(3 * end + 2))
            p->setSpecialValues(MixedOvalSpecial);
    }
}

int ItemClass1309::takeDimensionRecord(const DimensionRecord& record)
{
    const int dims[] = {1, 2, 5, 3, 3, 4, 12, 15, 12, 13, 14, 8, 17, 18, 19};
    for (int n = 0; n < 15; ++n)
        takeRecordDimension(dims[n], n, record);
    // For pattern 100 the three measure options come from numbers 2 to 4, since number 1 goes to
    // the seam option.
    const int first = patternNumber == 100 ? 2 : 1;
    for (int k = 0; k < 3; ++k)
        takeRecordOption(first + k, k, record);
    if (patternNumber == 100)
        takeRecordDimensionIntoOption(1, 3, record);
    ensureCalculated();
    return 1;
}

void ItemClass1309::readDimensions()
{
    ensureCalculated();
    for (int end = 0; end < 3; ++end) {
        const int w = 3 * end, h = w + 1, r = w + 2;
        W[end] = parameterValue(w);
        // A leg whose height is not listed (patterns 99 and 100) is round: its width is all it is given.
        if (!isParameterActive(h) || !isParameterPlain(h)) {
            // A height set to its special value also leads here. The test comes before the one for
            // the radius, so round wins over oval.
            H[end] = W[end];
            sizesWithConnector(W[end], H[end], 1, end, end + 1);
            R[end] = W[end] / 2;
            sectionType[end] = MixedRound;
        } else if (!isParameterPlain(r)) {
            H[end] = parameterValue(h);
            sizesWithConnector(W[end], H[end], 1, end, end + 1);
            // Half the shorter side makes the ends full half circles: 200 by 400 gets a radius of
            // 100.
            R[end] = std::min(W[end], H[end]) / 2;
            sectionType[end] = MixedOval;
        } else {
            H[end] = parameterValue(h);
            R[end] = parameterValue(r);
            sectionType[end] = MixedRectangle;
        }
        // A round end names its width for both sizes, as its height is no separate input.
        changeConnector(end + 1, w, sectionType[end] == MixedRound ? w : h, sectionType[end], -1, "", 0);
        setParameterFallback(h, H[end]);
        setParameterFallback(r, R[end]);
    }
    A[1] = parameterValue(9);
    A[2] = parameterValue(10);
    T[1] = parameterValue(14);
    T[2] = parameterValue(15);
    for (int k = 0; k < 3; ++k)
        C[k] = isParameterActive(18 + k) ? parameterValue(18 + k) : 0;
    if (patternNumber == ApexPattern) {
        const double offset[3] = {0, parameterValue(16), parameterValue(17)};
        place = MixedBreechesApex(W[0], W, A, parameterValue(13), offset);
    } else {
        place = MixedBreechesGeneral(W[0], W, A);
        if (MixedHidesLegSizes(patternNumber)) {
            // The legs by their lengths from the general placement's spread. Pattern 99 too: with its leg
            // angles hidden (read as 0) the general placement never passes the legs' check.
            place.h0 = 0;
            for (int i : {1, 2}) {
                // Puts the leg's inner corner at the distance T from the crotch, along the leg's
                // angle. At angle 0, with W0 400 and legs of 200, X is 0 and the legs' check
                // compares 400 with 200 + 200, which just passes.
                place.Y[i] = cosd(A[i]) * T[i] + place.S - sind(A[i]) * W[i];
                place.X[i] = cosd(A[i]) * W[i] + sind(A[i]) * T[i] - W[0] / 2;
            }
        }
    }
    spread = std::hypot(place.S, place.Z);
    turn = VectorAngle(place.S, place.Z, false, 0.01);
}

int ItemClass1309::checkDimensions(int)
{
    const double least = 0.2 * unitScale();
    for (int n = 0; n <= 9; ++n) {
        const bool radius = n == 2 || n == 5 || n == 8;
        const double low = n == 9 ? 0 : radius ? 0 : least, high = n == 9 ? 90 : NoUpperLimit();
        if (!parameterInRange(n, low, high))
            return n;
    }
    // The plain ranges come first; the tests below need the resolved sizes and the placement.
    readDimensions();
    for (int end = 0; end < 3; ++end)
        if (R[end] > std::min(W[end], H[end]) / 2 + 1e-9)
            return 3 * end + 2;
    // Refuses legs that would overlap when their full widths are measured inwards from the outer
    // corners. With W0 400 and legs of 200, X of -50 on both sides needs 500 and is refused. No
    // single dimension is to blame, so no number is returned.
    if (W[0] < (W[2] - place.X[2]) + (W[1] - place.X[1]))
        return DimensionsRefused;
    return DimensionsValid;
}

// Follows straight lines from points of the main end to the matching points of the leg and cuts
// them with the plane through the main's centre and the apex. With Z above 0, f 0 gives the apex
// itself; at f 90 both g and J are 0, so the point stays on the main end at z -H[0] / 2.
CrossSection ItemClass1309::apexCrotch(int n) const
{
    // The leg on the apex's side.
    const int leg = place.Z > 0 ? 2 : 1;
    const double e = place.X[leg], d = H[leg] / 2, c = place.Y[leg], b = W[leg] / 2, a = A[leg];
    const double E = VectorAngle(place.S, std::fabs(place.Z), false, 0.01);
    const double q = place.Z > 0 ? 180 - E : E;
    CrossSection ring(n);
    // Runs to n inclusive, so the last point repeats the first and closes the ring.
    for (int i = 0; i <= n; ++i) {
        const double f = i * 360.0 / n;
        const double g = -cosd(f) * W[0] / 2;
        const double B = c + b * sind(a) * (cosd(f) + 1);
        const double Cangle = VectorAngle(B, (e + W[0] / 2) - b * cosd(a) * (cosd(f) + 1) - g, false, 0.01);
        const double s = sind(180 - Cangle - q);
        // The sine rule again: J is the signed distance along the line from the main's point to
        // the plane.
        const double J = s != 0 ? -(g * sind(q) / s) : 0;
        const double l = -sind(f) * H[0] / 2;
        const double up = J * sind(Cangle);
        // z moves from l at the main end to -d * sin(f) at the leg in proportion to the height
        // reached, which keeps the point on its line.
        const Point3D p(g + cosd(Cangle) * J, up, B != 0 ? l - up / B * (l + d * sind(f)) : l);
        ring.appendLine(p, p, 0, 0);
    }
    CrossSection s(n);
    s.setFromRing(ring);
    s.shiftStart(-(n / 4) - 2);
    return s;
}

ItemClass1309::Sections ItemClass1309::buildSections(int n) const
{
    Sections s;
    const Point3D O;
    // Steps half a leg width from the outer corner to the leg's centre. The first leg is the same
    // construction on the negative x side.
    const Point3D P2 = Point3D(W[0] / 2 + place.X[2], place.Y[2], 0).polarXY(W[2] / 2, 180 - A[2]);
    const Point3D P1 = Point3D(-(W[0] / 2 + place.X[1]), place.Y[1], 0).polarXY(W[1] / 2, A[1]);
    s.S1 = MakeRoundedCrossSection(P1, W[1], H[1], R[1], A[1], n, 0);
    s.S2 = MakeRoundedCrossSection(P2, W[2], H[2], R[2], 180 - A[2], n, 0);
    s.S0 = MakeRoundedCrossSection(O, W[0], H[0], R[0], 180, n, 0);
    // Half the flat plus the first size adds up to the spread: 475 with h0 200 is passed as 275
    // and a flat of 400.
    const CrossSection K = patternNumber == ApexPattern
                               ? apexCrotch(n)
                               : CrossSection::constructOvalByFlats(O, spread - place.h0, H[0] / 2, turn, n,
                                                                    2 * place.h0, 0);
    s.F2 = K.blend(s.S0);
    s.F2.kind = s.S0.kind;
    // The first leg needs the other half of the main end, so the section is turned by half before
    // blending.
    CrossSection main = MakeRoundedCrossSection(O, W[0], H[0], R[0], 180, n, 0);
    main.turnHalf();
    s.F1 = K.blend(main);
    s.F1.kind = s.S0.kind;
    return s;
}

void ItemClass1309::developFlatPattern()
{
    readDimensions();
    // Being a multiple of 4, n makes n + 8 divisible by 4 as well, so the quarter positions below
    // are exact: n 24 gives 8, 24, 0 and 16.
    const int n = roundUpToMultiple(4, diameterRowValue(std::max({W[0], W[1], W[2]})));
    Sections s = buildSections(n);
    const int c = n + 8;
    const int seams[] = {c / 4, 3 * c / 4, 0, c / 2};
    // The clamp keeps a stored option outside 0 to 3 from reading past the table.
    const int split = seams[std::clamp(int(optionValue(3)), 0, 3)];
    resetParts(1);
    const struct {
        CrossSection *end, *saddle;
        int connector, title, mirror, half;
    } legs[] = {{&s.S2, &s.F2, 3, 1191, 1, 0}, {&s.S1, &s.F1, 2, 1189, 0, 1}};
    // The surface holds pointers into s, so s must outlive it. The second leg is developed
    // mirrored, and the pieces go to the owner before the next surface is built.
    for (const auto& leg : legs) {
        Passer passer;
        for (int v : {leg.connector, 1, 4})
            passer.addInt1(v);
        passer.addInt2(1);
        DevelopedSurface surface(this, leg.end, leg.saddle, {split}, &passer, 0, 0);
        surface.setTitles({leg.title});
        // Edge B: the crotch's half on the main's body, the main's half on the main end.
        surface.splitBConnector = 1;
        surface.connectorValueB1 = leg.half;
        surface.developPieces(leg.mirror);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1309::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    // The model takes its segment count from the setting, not from the widths as the pattern does.
    const int n = roundUpToMultiple(4, segmentSetting());
    const Sections s = buildSections(n);
    model->setSplitSkewFlats();
    model->loftCrossSections(s.F2, s.S2, 3, 1, 0, 0, 0);
    model->loftCrossSections(s.F1, s.S1, 3, 1, 0, 0, 0);
    // The collars while their dimensions are shown (hidden: 0, no run).
    const struct {
        int end;
        Point3D at;
        double angle;
    } runs[] = {{0, s.S0.origin, 180}, {2, s.S2.origin, 360 - A[2]}, {1, s.S1.origin, A[1]}};
    for (const auto& run : runs)
        if (C[run.end] > 0)
            model->addStraightRun(C[run.end], run.at, W[run.end], H[run.end], R[run.end], run.angle, n, 3, 0, 0.0,
                                  -1, 0, 0);
    // On the second pass the shape is complete here and the annotations are skipped.
    if (secondPass)
        return;
    model->annotateConnector(s.S0.origin, 18, 0, 0, 0);
    model->annotateConnector(s.S1.origin, 9, 0, 0, 0);
    model->annotateConnector(s.S2.origin, 9, 0, 0, 0);
    for (int end = 0; end < 3; ++end) {
        const Point3D& at = end == 0 ? s.S0.origin : end == 1 ? s.S1.origin : s.S2.origin;
        model->annotateDimension(3 * end, at, 9, 0, 0);
        model->annotateDimension(3 * end + 1, at, 18, 0, 0);
    }
    model->annotateDimension(9, s.S1.origin, 9, 0, 0);
    model->annotateDimension(10, s.S2.origin, 9, 0, 0);
    model->annotateDimension(13, Point3D(0, place.Y[2] / 2, 0), 9, 0, 0);
}

void ItemClass1309::declareConnectors()
{
    declareConnector(0, 1, MixedOval, -1, "", 1);
    declareConnector(3, 4, MixedOval, -1, "", 1);
    declareConnector(6, 7, MixedOval, -1, "", 1);
    declareConnectorMode3(0, 1, MixedOval, -1, "");
    declareSeam(0, 3, "");
}

// Adds up the straight distances from the main's sides to the legs' outer corners. Two legs of 200
// at 45 degrees on a main of 400 give about 440 each, 880 together.
double ItemClass1309::costMeasure()
{
    readDimensions();
    return std::hypot(place.X[2], place.Y[2]) + std::hypot(place.X[1], place.Y[1]);
}
