/*
 * Develops and models a flat-oval offset made of three straight bodies joined at two mitres, lying
 * or standing on end. readDimensions derives the mitre values e and t and must run before any
 * geometry; when it finds no solution it sets failed, which checkDimensions turns into a refusal.
 * buildSections places the four sections for the model and for surfaces developed one by one. The
 * other form lays the three bodies on a common rolled blank with two mitre cuts, and the
 * half-round patterns add flat side plates to it.
 */
#include "items/further/ItemClass1252.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/OvalFittings.h"
#include "items/model/Option.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"
#include "geometry/NotchElement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int OvalMitreHalfRounds = 110, OvalMitreHalfRoundsToo = 112, OvalMitrePieces1 = 111, OvalMitrePieces2 = 113;
constexpr int OvalMitreOvalSection = 3;
constexpr int OvalMitreBodyConnector = 1, OvalMitreEnd1 = 2, OvalMitreEnd2 = 3;
constexpr int OvalMitreLoft = 3, OvalMitreAcross = 9, OvalMitreDeep = 54, OvalMitreConnectorView = 45;
constexpr int OvalMitreOuterIsland = 2, OvalMitreCutLayer = 0, OvalMitrePathCode = 1;
constexpr int OvalMitreMarkSection = 3;
const int32_t OvalMitreSeams[] = {1353, 1352, 1190, 160, -1};
const int32_t OvalMitreForms[] = {65, 66, -1};
const int32_t OvalMitrePieceChoices[] = {990, 991, 992, -1};

const ParameterPlace OvalMitrePlaces[] = {
    {ItemClass1252::Size1, 600, 2346},      {ItemClass1252::Size2, 400, 2347},
    {ItemClass1252::Length, 800, 120},      {ItemClass1252::Offset, 400, 967},
    {ItemClass1252::Leg1, 50, 119},         {ItemClass1252::Leg2, 50, 77},
    {ItemClass1252::Extension1, 50, 1715},  {ItemClass1252::Extension2, 50, 1714},
};

} // namespace

ItemClass1252::ItemClass1252(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    AddParameterPlaces(*this, OvalMitrePlaces);
    addOption(new ChoiceOption(SeamPosition, 0, 98, OvalMitreSeams));
    addOption(new ChoiceOption(PatternForm, 0, 100, OvalMitreForms));
    addOption(new ChoiceOption(Measure, 0, 112, OvalEndMeasures));
}

void ItemClass1252::upgradeParameters()
{
    // Items stored with their first two dimensions the other way round.
    Parameter* first = parameter(Size1);
    Parameter* second = parameter(Size2);
    // The order key also shows whether the exchange was done: afterwards the first key is Size1,
    // so a repeated call leaves the values alone.
    if (first && second && first->orderKey == Size2) {
        first->orderKey = Size1;
        second->orderKey = Size2;
        std::swap(first->value, second->value);
    }
    if (patternNumber == OvalMitreHalfRounds || patternNumber == OvalMitreHalfRoundsToo) {
        hideOption(SeamPosition);
        hideOption(PatternForm);
    }
    setParameterLabel(Size1, 50);
    setParameterLabel(Size2, 1);
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(Pieces, 0, 99, OvalMitrePieceChoices));
    }
    if (patternNumber != OvalMitrePieces1 && patternNumber != OvalMitrePieces2)
        hideOption(Pieces);
}

// Straight distance between the end centres, taken from the stored parameters: a length of 800 and
// an offset of 400 give about 894.4.
double ItemClass1252::costMeasure()
{
    return std::hypot(parameterValue(Length), parameterValue(Offset));
}

void ItemClass1252::readDimensions()
{
    failed = false;
    ensureCalculated();
    const double a = parameterValue(Size1), b = parameterValue(Size2);
    W = std::max(a, b);
    D = std::min(a, b);
    turned = a < b;
    growWithConnector(W, D, 0, Measure, sameConnectorKind(1, 2, 0));
    r = D / 2;
    L = parameterValue(Length);
    H = parameterValue(Offset);
    L1 = parameterValue(Leg1);
    L2 = parameterValue(Leg2);
    E1 = parameterValue(Extension1);
    E2 = parameterValue(Extension2);
    // The flats lie either in the plane of the offset or across it, so Fh or Fv is zero and their
    // sum is W - D. Lying with W = 600 and D = 400, Fh is 200 and the girth P is 2 * 200 + Pi *
    // 400, about 1656.6.
    Fh = turned ? 0 : W - D;
    Fv = turned ? W - D : 0;
    P = 2 * (Fh + Fv) + Pi * D;
    s0 = seamValue0(1);
    s1 = seamValue1(1);
    e = t = 0;
    // Fh + D is the section's extent in the plane of the offset. The call fills e, the length the
    // mitres take up along the run, and t, the tilt of the mitre planes; each bend turns by 2t.
    if (!tangentHalfAngle(Fh + D, H, L - L1 - L2, e, t))
        failed = true;
}

// Returns the number of the first offending dimension, DimensionsRefused where the mitres cannot
// be worked out, or DimensionsValid. Ranges are tested before readDimensions, so the mitre
// calculation here starts from sizes and legs already checked.
int ItemClass1252::checkDimensions(int)
{
    const double shortest = 0.2 * unitScale();
    for (int n : {int(Size1), int(Size2), int(Leg1), int(Leg2)})
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    for (int n : {int(Extension1), int(Extension2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    if (failed) {
        failed = false;
        return DimensionsRefused;
    }
    if (e < 0)
        return DimensionsRefused;
    if (H <= 0)
        return Offset;
    // The middle piece runs from mitre to mitre: with no run left between the legs it would run backwards.
    if (L - L1 - L2 - e <= 0)
        return Length;
    return DimensionsValid;
}

// The path starts at the origin and ends at X = L, Y = -H, with each mitre centre e / 2 beyond its
// leg. A mitre cuts the oval at the angle t, so its sizes in the offset plane are divided by
// cos(t) and the others stay. With turnedEnd2, M2 and B are turned half a circle, for developing
// end 2 from B back towards its mitre.
ItemClass1252::Sections ItemClass1252::buildSections(int n, bool turnedEnd2) const
{
    const Point3D A, M1 = A.plusX(L1 + e / 2), B = A.plus(L, -H, 0), M2 = B.minusX(L2 + e / 2);
    const double c = cosd(t);
    auto end = [&](const Point3D& at, double rotation) {
        return turned ? CrossSection::constructOvalTurned(at, W, D, rotation, n)
                      : CrossSection::constructOval(at, W, D, rotation, n, 0);
    };
    auto mitre = [&](const Point3D& at, double rotation) {
        return CrossSection::constructOvalByFlats(at, r / c, r, rotation, n, Fh / c, Fv);
    };
    Sections s;
    s.A = end(A, 90);
    s.M1 = mitre(M1, 90 - t);
    s.M2 = mitre(M2, turnedEnd2 ? 270 - t : 90 - t);
    s.B = end(B, turnedEnd2 ? 270 : 90);
    return s;
}

// With n = 24 (m = 32), option values 0 to 2 give 24, 8 and 16, and any other gives 15 lying or 9
// on end. Without an active option the seam is at 8 lying and at 16 on end.
int ItemClass1252::seamIndex(int n)
{
    const int m = n + 8;
    if (!isOptionActive(SeamPosition))
        return turned ? m / 2 : m / 4;
    switch (int(optionValue(SeamPosition))) {
    case 0: return 3 * m / 4;
    case 1: return m / 4;
    case 2: return m / 2;
    default: return turned ? m / 4 + 1 : m / 2 - 1;
    }
}

// Option values 0, 1 and 2 mean one, two and four pieces; a count of three is lifted to four.
int ItemClass1252::pieceCount()
{
    const int k = int(optionValue(Pieces)) + 1;
    return k == 3 ? 4 : std::clamp(k, 1, 4);
}

void ItemClass1252::developFlatPattern()
{
    readDimensions();
    const int n = diameterRowValue(D);
    const int m = n + 8;
    const int pieces = pieceCount();
    int s = seamIndex(n);
    // Several pieces do not start at three quarters but at the opposite index: with n = 24, 24
    // becomes 8. The exact comparison works because seamIndex computes the same expression.
    if (s == 3 * m / 4 && pieces > 1)
        s = m / 4;
    std::vector<int32_t> splits;
    seamPointsFrom(s, pieces, splits, n, nullptr);
    resetParts(1);
    const bool halfRounds = patternNumber == OvalMitreHalfRounds || patternNumber == OvalMitreHalfRoundsToo;
    if (!halfRounds && int(optionValue(PatternForm)) == DevelopedSurfaces)
        developSurfaces(n, splits);
    else
        developRolledBlank(n, splits);
}

void ItemClass1252::developSurfaces(int n, const std::vector<int32_t>& splits)
{
    struct Surface {
        int endConnector;
        double extension;
        bool end;
    };
    const Surface surfaces[] = {{OvalMitreEnd1, E1, true}, {OvalMitreBodyConnector, 0, false},
                                {OvalMitreEnd2, E2, true}};
    for (int i = 0; i < 3; ++i) {
        const Surface& f = surfaces[i];
        // Both ends are developed from the free end to the mitre, so the third pair runs from B to
        // M2 and only that pass asks for turned sections. The surface is given pointers to these
        // sections, so they are declared before it and outlive it.
        Sections s = buildSections(n, i == 2);
        CrossSection* from[] = {&s.A, &s.M1, &s.B};
        CrossSection* to[] = {&s.M1, &s.M2, &s.M2};
        Passer passer;
        passer.addInt1(f.endConnector);
        passer.addInt1(OvalMitreBodyConnector);
        passer.addInt2(1);
        passer.addDouble(0);
        passer.addDouble(0);
        passer.addDouble(f.extension);
        DevelopedSurface surface(this, from[i], to[i], splits, &passer, 0, 0);
        if (f.end) {
            // The end rolls straight to its true girth.
            surface.girthStepA = Pi * D / n;
            surface.parallel = 1;
        }
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1252::developRolledBlank(int n, const std::vector<int32_t>& splits)
{
    const int m = n + 8;
    const bool halfRounds = patternNumber == OvalMitreHalfRounds || patternNumber == OvalMitreHalfRoundsToo;
    const double k = cutToolDimension(), c0 = connectorValue0(OvalMitreBodyConnector),
                 c1 = connectorValue1(OvalMitreBodyConnector);
    // The middle body's length along its slope: H = 300 and a remaining run of 400 give 500.
    const double T = std::hypot(H, L - L1 - L2 - e);
    // The height holds both legs and extensions, e, T and, for each of the two cuts, k and both
    // connector values. With no extensions, legs of 50, e = 100, T = 500, k = 2 and c0 = c1 = 10
    // it is 50 + 50 + 100 + 500 + 2 * 22 = 744.
    const double Hb = E1 + L1 + E2 + L2 + e + T + 2 * (k + c0 + c1);
    const double Wb = (halfRounds ? Pi * D / 2 : P) + s0 + s1;
    RoundDevelopment development = RoundDevelopment::constructRound(D, Fh, Fv, 90 - t, n);
    // With n = 24 the lying row is 0, 7, 9, 23, 25, 16. The row for an oval on end holds the same
    // set moved a quarter round the outline, by 8, as its flats lie a quarter further on.
    const int marks[2][6] = {{0, m / 4 - 1, m / 4 + 1, 3 * m / 4 - 1, 3 * m / 4 + 1, m / 2},
                             {n + 7, 1, m / 2 - 1, m / 2 + 1, m / 4, 3 * m / 4}};
    for (int j : marks[turned ? 1 : 0])
        development.addMark(j, 0);
    // From here the development counts from the first split, and the ranges below are relative to
    // it in the same way.
    development.setStart(m / 4 + splits.front());
    struct Range {
        int from, to;
    };
    std::vector<Range> ranges;
    if (halfRounds) {
        ranges = {{m / 4 + 1, 3 * m / 4 - 1}, {m / 4 + 1, 3 * m / 4 - 1}};
    } else if (splits.size() < 2) {
        ranges = {{0, m}};
    } else {
        for (size_t i = 0; i < splits.size(); ++i) {
            // A piece runs from its split to the next, the last one on to m. A split below the
            // first wraps round: with m = 32, splits 16 and 0 give the ranges 0 to 16 and 16 to
            // 32.
            int from = splits[i] - splits.front(), to = i + 1 < splits.size() ? splits[i + 1] - splits.front() : m;
            if (from < 0)
                from += m;
            if (to < 0)
                to += m;
            ranges.push_back({from, to});
        }
    }
    ItemDevelopmentPen pen(*this, OvalMitreMarkSection);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& range = ranges[i];
        const bool first = i == 0;
        // The first piece stands on end 1 and the later ones on end 2, so leg, extension and
        // connector value change here, and the end connectors change with them in the edge table
        // below. Hb is the same either way.
        const double An = first ? E1 + L1 : E2 + L2, cn = first ? c0 : c1;
        double curve = 0;
        for (int j = range.from + 1; j <= range.to; ++j)
            curve += development.segmentWidthAt(j);
        // A full or half wrap takes its width from the exact girth; a part piece takes the sum of
        // its own segment widths.
        const double w = s1 + curve + s0, wd = halfRounds || ranges.size() == 1 ? Wb : w;
        const double base = cn + An + k / 2;
        if (halfRounds)
            setTitle(first ? (turned ? 1352 : 1710) : (turned ? 1353 : 1709));
        beginPart();
        setPartAngle(0);
        // The two mitre cuts, the second the first moved up by the middle piece and what the cuts take.
        for (int cut = 0; cut < 2; ++cut) {
            beginIsland(0, 0);
            useEndConnector(OvalMitreBodyConnector, 0, 0, 0);
            beginConnectorPath(OvalMitrePathCode, OvalMitreCutLayer);
            // With the numbers given for Hb, the first cut lies 10 + 50 + 1 = 61 plus the
            // development's height above the lower edge, and the second 500 + 2 + 20 = 522 above
            // the first.
            setPenPosition(0, base + development.heights.at(range.from) + cut * (T + k + c0 + c1));
            lineBy(s1, 0);
            development.draw(pen, 1, 0, range.from, range.to, 0, 0);
            lineBy(s0, 0);
            finishPath();
            finishIsland(0, 0);
        }
        // The outline from the upper right corner (the far end's cut at e - h(a) + k / 2 + its values and leg
        // above the second cut): down, back along the near end, up, along the far end.
        beginIsland(OvalMitreOuterIsland, 0);
        setPenPosition(wd, Hb);
        struct Edge {
            double length, angle;
            int connector, end;
        };
        const Edge edges[] = {{Hb, 270, OvalMitreBodyConnector, halfRounds ? 1 : 0},
                              {wd, 180, first ? OvalMitreEnd1 : OvalMitreEnd2, 1},
                              {Hb, 90, OvalMitreBodyConnector, 1},
                              {wd, 0, first ? OvalMitreEnd2 : OvalMitreEnd1, 1}};
        for (const Edge& edge : edges) {
            useEndConnector(edge.connector, edge.end, 0, 0);
            beginConnectorPath(OvalMitrePathCode, OvalMitreCutLayer);
            lineByPolar(edge.length, edge.angle);
            finishPath();
        }
        finishIsland(0, 0);
        if (halfRounds) {
            if (!first && turned)
                mirrorPart(-1, 0);
            rotateCurrentPart(first ? 270 : 90);
        }
        finishPart(1, 0);
        // The half-round has to be finished before this call, because drawSidePlate begins and
        // finishes a part of its own.
        if (halfRounds)
            drawSidePlate(first, T);
    }
}

// A flat side plate between the two half-round pieces, its bends at the mitres marked: lying, the face in
// the plane of the offset (its straight sides run to the mitre lines at the face's edges); on end, a strip
// Fv wide in three segments. The second plate is the first mirrored.
void ItemClass1252::drawSidePlate(bool first, double T)
{
    setTitle(first ? (turned ? 1710 : 1352) : (turned ? 1709 : 1353));
    // The face's edges lie r inside the section's outer edges, which moves the mitre line by q
    // there. With e = 150 and q = 50, one edge runs 100 past the leg before it bends and the
    // opposite one 50.
    const double q = r * tand(t);
    NotchElement bend(-1, notchSize(OvalMitreMarkSection), 1, 1);
    beginPart();
    setPartAngle(0);
    beginIsland(OvalMitreOuterIsland, 0);
    const double plate = turned ? Fv : Fh;
    struct Run {
        double length, angle;
    };
    // Lying: the long sides bend at the mitres by 2t; on end the strip runs straight with its bends across.
    const Run along[] = {{E1 + L1 + e - q, 0}, {T, 360 - 2 * t}, {q + E2 + L2, 0}};
    // The additions e - q and q change places on the way back, so both sides have the same total
    // length and the plate closes.
    const Run back[] = {{E2 + L2 + e - q, 180}, {T, 180 - 2 * t}, {q + E1 + L1, 180}};
    const Run alongOnEnd[] = {{E1 + L1 + e, 0}, {T, 0}, {E2 + L2, 0}};
    const Run backOnEnd[] = {{E2 + L2, 180}, {T, 180}, {E1 + L1 + e, 180}};
    useEndConnector(OvalMitreEnd1, 1, 0, 0);
    beginConnectorPath(OvalMitrePathCode, OvalMitreCutLayer);
    lineByPolar(plate, 90);
    finishPath();
    for (int side = 0; side < 2; ++side) {
        const Run* runs = turned ? (side == 0 ? alongOnEnd : backOnEnd) : (side == 0 ? along : back);
        useEndConnector(OvalMitreBodyConnector, 1, 0, 0);
        beginConnectorPath(OvalMitrePathCode, OvalMitreCutLayer);
        // A bend mark goes before the second and the third run, thus at the two mitres and not at
        // the plate's ends.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                addElement(&bend, 1);
            lineByPolar(runs[i].length, runs[i].angle);
        }
        finishPath();
        if (side == 0) {
            useEndConnector(OvalMitreEnd2, 1, 0, 0);
            beginConnectorPath(OvalMitrePathCode, OvalMitreCutLayer);
            lineByPolar(plate, 270);
            finishPath();
        }
    }
    finishIsland(0, 0);
    if (!first)
        mirrorPart(-1, 0);
    finishPart(1, 0);
}

void ItemClass1252::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    // End 2 keeps the common orientation here, because the same M2 section closes the middle body
    // and opens the last one.
    Sections s = buildSections(n, false);
    // The bodies beside a mitre are prisms cut obliquely; split faces keep each in one plane all the same.
    model->loftCrossSections(s.A, s.M1, OvalMitreLoft, 1, 0, 0, 0);
    model->loftCrossSections(s.M1, s.M2, OvalMitreLoft, 1, 0, 0, 0);
    model->loftCrossSections(s.M2, s.B, OvalMitreLoft, 1, 0, 0, 0);
    const Point3D A, B = A.plus(L, -H, 0);
    const double across = turned ? D : W, deep = turned ? W : D;
    // The extensions lie outside L and run outward from A and B, hence the opposite angles 90 and
    // 270.
    model->addStraightRun(E1, A, across, deep, r, 90, n, OvalMitreLoft, 0, 0.0, 0, 0, 0);
    model->addStraightRun(E2, B, across, deep, r, 270, n, OvalMitreLoft, 0, 0.0, 0, 0, 0);
    model->annotateDimension(Size1, A, OvalMitreDeep, 0, 0);
    model->annotateDimension(Size2, A, turned ? OvalMitreDeep : OvalMitreAcross, 0, 0);
    model->addLine(B.minusX(L), B, OvalMitreAcross, 2);
    model->annotateDimension(Length, B.minusX(L / 2), OvalMitreAcross, 0, 0);
    model->annotateDimension(Offset, B.plusY((Fh + H) / 2 + r), OvalMitreAcross, 0, 0);
    model->annotateDimension(Leg1, A.plus(E1 / 2, -(Fh / 2 + r), 0), OvalMitreAcross, 0, 0);
    model->annotateDimension(Leg2, B.plus(-E2 / 2, Fh / 2 + r, 0), OvalMitreAcross, 0, 0);
    model->annotateConnector(A.plus(L / 2, -H / 2, 0), OvalMitreConnectorView, 0, 0, 0);
    model->annotateConnector(A, OvalMitreConnectorView, 0, 1, 0);
    model->annotateConnector(B, OvalMitreConnectorView, 0, -1, 0);
}

void ItemClass1252::declareConnectors()
{
    // This order matches the connector numbers used above: 1 for the body, 2 for end 1 and 3 for
    // end 2. All three name the same sizes, as both ends share one section.
    declareConnectorMode3(Size1, Size2, OvalMitreOvalSection, -1, "");
    declareConnector(Size1, Size2, OvalMitreOvalSection, -1, "", 1);
    declareConnector(Size1, Size2, OvalMitreOvalSection, -1, "", 1);
    declareSeam(1, 2, "");
}

int ItemClass1252::takeDimensionRecord(const DimensionRecord& record)
{
    // An entry's place in this list is the parameter number it fills, so the order must follow the
    // parameters.
    const int from[] = {1, 2, 5, 8, 6, 7, 17, 18};
    for (int i = 0; i < 8; ++i)
        takeRecordDimension(from[i], i, record);
    ensureCalculated();
    return 1;
}
