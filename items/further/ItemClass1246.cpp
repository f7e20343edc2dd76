/*
 * Turns stored parameters into a round duct that steps sideways through two opposite turns, and
 * produces its flat pattern and its model. readDimensions fills the shared working fields, and the
 * checking, developing, drawing and connection-point code calls it before using them.
 * buildSections turns those fields into cross sections taken in pairs: developPieces unrolls each
 * pair and fillModel lofts the same pairs, which keeps pattern and model in step. developStrips
 * works without the sections, from centre-line lengths and one cut curve. radiusToCentre and
 * radiusToThroat rewrite the stored parameters between two conventions, and ownerSetting tells
 * readDimensions which one applies.
 */
#include "items/further/ItemClass1246.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t OffsetSizeMeasures[] = {113, 114, 115, -1};
const int32_t OffsetStripChoices[] = {65, 66, -1};
// The piece mode is created with these two choices; upgradeParameters then swaps in OffsetModes,
// whose third entry is mode 2 in the development code.
const int32_t OffsetFirstModes[] = {171, 2406, -1};
const int32_t OffsetModes[] = {171, 2406, 38, -1};
const int32_t OffsetLegSides[] = {588, 2624, -1};
constexpr int OffsetRoundSection = 2;
constexpr int OffsetThroatLabel = 6, OffsetCentreLabel = 116;
constexpr double OffsetShortest = 0.2;
constexpr int OffsetModelLoft = 3;
constexpr int OffsetPlacement = 9;
constexpr int OffsetCutLayer = 0, OffsetPathCode = 1;
constexpr int OffsetOuterIsland = 2;
// The section kind the strips' marks are sized for.
constexpr int OffsetMarkSection = 4;

} // namespace

ItemClass1246::ItemClass1246(int32_t patternNumber)
{
    // Number 0 leaves a bare item without parameters. For other numbers the radius, turn angle,
    // piece mode and second leg side are still absent after this constructor, because
    // upgradeParameters adds them by version.
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Diameter1, 400, 1702, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Diameter2, 200, 1701, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length, 800, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Offset, 400, 967, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Straight1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Straight2, 50, 77, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Extension1, 50, 1715, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Extension2, 50, 1714, UnitKindLength)));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new ChoiceOption(StripsOrPieces, 0, 100, OffsetStripChoices));
    addOption(new ChoiceOption(Measure1, 0, 1708, OffsetSizeMeasures));
    addOption(new ChoiceOption(Measure2, 0, 1707, OffsetSizeMeasures));
    addOption(new IntegerOption(PieceCount, 1, 1, 100, 99));
    this->patternNumber = patternNumber;
}

// Each addition is guarded by the version that brought it in, so an item at version 3 gains just
// the leg side and the turn angle. Labels, hidden states and special values follow from the
// pattern and are set again on each call. The version is written once at the end, so a new step
// belongs above that line together with a higher CurrentVersion.
void ItemClass1246::upgradeParameters()
{
    if (singleDiameter()) {
        hideParameter(Diameter2);
        hideOption(Measure2);
        setParameterLabel(Diameter1, 76);
        setOptionLabel(Measure1, 112);
    } else {
        // Hiding this option is what makes readDimensions fall back to piece mode 1, so
        // two-diameter patterns are never laid out as strips.
        hideOption(StripsOrPieces);
    }
    if (parameterSetVersion < 2)
        addOption(new ChoiceOption(PieceMode, 0, 2407, OffsetFirstModes));
    // Stands outside the version test so that items which already had the two-choice option also
    // get the third choice.
    setOptionChoices(PieceMode, OffsetModes);
    if (parameterSetVersion < 3)
        addParameter(InDatabaseUnits(new Parameter(Radius, 50, OffsetThroatLabel, UnitKindLength)));
    // A mitred turn is placed by its straights and a radiused one by its throat radius, so each
    // kind hides what it does not use.
    if (mitred()) {
        hideParameter(Radius);
    } else {
        hideParameter(Straight1);
        hideParameter(Straight2);
    }
    if (parameterSetVersion < 4)
        addOption(new ChoiceOption(SecondLegSide, 0, 98, OffsetLegSides));
    if (parameterSetVersion < 5)
        addParameter(new Parameter(TurnAngle, 35, 3, UnitKindPlain));
    if (patternNumber != MitredPattern)
        hideParameter(TurnAngle);
    setParameterSpecialValue(Extension1);
    setParameterSpecialValue(Extension2);
    parameterSetVersion = CurrentVersion;
}

int ItemClass1246::takeDimensionRecord(const DimensionRecord& record)
{
    // Position n holds the record field for dimension n: field 5 fills the length (2) and field 8
    // the offset (3). The radius and the turn angle are not taken from the record.
    const int fromRecord[] = {1, 2, 5, 8, 6, 7, 17, 18};
    for (int n = 0; n < 8; ++n)
        takeRecordDimension(fromRecord[n], n, record);
    takeRecordDimensionIntoOption(1, SeamAngle, record);
    takeRecordDimensionIntoOption(3, StripsOrPieces, record);
    takeRecordDimensionIntoOption(2, PieceCount, record);
    takeRecordOption(1, Measure1, record);
    takeRecordOption(2, Measure2, record);
    ensureCalculated();
    return 1;
}

// Changes only the working fields and the parameters' display state, so it can be called
// repeatedly: the conversions below start again from the stored values each time.
void ItemClass1246::readDimensions()
{
    ensureCalculated();
    fitFailed = false;
    const bool toCentre = ownerSetting() != 0;
    if (patternNumber == MitredPattern) {
        // Of the offset and the turn angle one follows from the other, so the one that drives the
        // shape in the current convention becomes primary.
        if (toCentre) {
            setParameterSecondary(Offset);
            setParameterPrimary(TurnAngle);
        } else {
            setParameterSecondary(TurnAngle);
            setParameterPrimary(Offset);
        }
    }
    if (patternNumber == RadiusStripPattern)
        setParameterLabel(Radius, toCentre ? OffsetCentreLabel : OffsetThroatLabel);
    const bool twoDiameters = isParameterActive(Diameter2);
    const int end1 = twoDiameters ? 2 : sameConnectorKind(2, 3, 0);
    D1 = sizeWithConnectorParam(parameterValue(Diameter1), 0, Measure1, end1);
    // With one diameter D2 simply repeats D1, which lets the geometry below treat both ends alike.
    D2 = twoDiameters ? sizeWithConnectorParam(parameterValue(Diameter2), 0, Measure2, 3) : D1;
    r1 = D1 / 2;
    r2 = D2 / 2;
    L = parameterValue(Length);
    H = parameterValue(Offset);
    s1 = parameterValue(Straight1);
    s2 = parameterValue(Straight2);
    E1 = parameterOrConnectorValue(Extension1, 2);
    E2 = parameterOrConnectorValue(Extension2, 3);
    R = parameterValue(Radius);
    if (toCentre) {
        if (patternNumber == RadiusStripPattern) {
            R -= r1;
        } else {
            // Converts the middle leg's length and the turn angle to the edge values. With a turn
            // of 60, a leg of 800, D1 of 400 and straights of 200, t is tan 30 * 200 = 115.5, H
            // becomes 692.8, L 400 + 400 = 800 and each straight 84.5. The order matters: H needs
            // L while it is still the leg, and L needs the straights before t comes off.
            const double d = parameterValue(TurnAngle), t = tand(d / 2) * D1 / 2;
            H = sind(d) * L;
            L = cosd(d) * L + s2 + s1;
            s1 -= t;
            s2 -= t;
        }
    }
    Rc = R + r1;
    pieceMode = isOptionActive(StripsOrPieces) ? int(optionValue(StripsOrPieces)) : 1;
    // H is the drop between the two ends' upper sides and H2 the drop between their lower sides.
    // With D1 400, D2 200 and H 400, H2 is 200.
    H2 = H + D2 - D1;
    a1 = b1 = a2 = b2 = 0;
    if (mitred()) {
        // The second turn is not solved when the first one fails; a2 and b2 then keep the zeros
        // set above, and checkDimensions refuses the item through fitFailed.
        fitFailed = !tangentHalfAngle(D1, H, L - s1 - s2, a1, b1) || !tangentHalfAngle(D2, H2, L - s1 - s2, a2, b2);
    } else {
        fitFailed = !tangentSearch(D1, H, L, a1, b1, R, s1) || !tangentSearch(D2, H2, L, a2, b2, R, s2);
    }
}

// Returns the number of the first dimension found out of range, or a status. The plain ranges come
// first, so readDimensions solves the turns only for sizes that passed them.
int ItemClass1246::checkDimensions(int)
{
    const double shortest = OffsetShortest * unitScale();
    for (int n : {Diameter1, Diameter2, Straight1, Straight2})
        if (!parameterInRange(n, shortest, 2147483647.0))
            return n;
    for (int n : {Offset, Extension1, Extension2})
        if (!parameterInRange(n, 0, 2147483647.0))
            return n;
    readDimensions();
    if (fitFailed || a1 < 0 || a2 < 0) {
        // The flag is cleared once it has been reported through the return value.
        fitFailed = false;
        return DimensionsRefused;
    }
    // Both sides must drop: with D1 400 and D2 200 an offset of 150 gives H2 = -50 and is reported
    // as a bad offset. The negated comparisons also catch values that are not numbers.
    if (!(H > 0) || !(H2 > 0))
        return Offset;
    const double run = L - s1 - s2;
    // What remains of the run after a turn's tangent length is the middle leg's extent along x.
    // Below zero the leg would have to run backwards.
    if (!(run - a1 >= 0) || !(run - a2 >= 0))
        return Length;
    return DimensionsValid;
}

void ItemClass1246::adjustDimensionsForThickness()
{
    if (patternNumber != RadiusStripPattern) {
        // The half angles b1 and b2 are needed for the straights and depend on the diameters, so
        // they are read before the diameters are enlarged below.
        readDimensions();
        addThicknessAtAngle(Straight1, b1, 0);
        addThicknessAtAngle(Straight2, b2, 0);
    } else if (ownerSetting() == 0) {
        // Only a radius measured to the throat is adjusted; one measured to the centre line stays
        // as it is.
        addThickness(Radius, 0);
    }
    addDoubleThickness(Diameter1);
    addDoubleThickness(Diameter2);
    addSectionAllowance(Extension1, 0);
    addSectionAllowance(Extension2, 0);
}

// Rewrites the stored values so that the straights end where the centre lines cross and the length
// is that of the middle leg. Offset is left alone, since readDimensions derives H from the turn
// angle in this convention.
void ItemClass1246::radiusToCentre()
{
    const double d1 = sizeWithConnectorParam(parameterValue(Diameter1), 0, Measure1, 0);
    if (patternNumber == RadiusStripPattern) {
        parameterValue(Radius) += d1 / 2;
        return;
    }
    double l = parameterValue(Length), h = parameterValue(Offset), f1 = parameterValue(Straight1),
           f2 = parameterValue(Straight2), a = 0, b = 0;
    tangentHalfAngle(d1, h, l - f1 - f2, a, b);
    // With D1 400, length 800, offset 692.8 and straights 84.5, a is 230.9 and b is 30. The
    // straights grow to 200, d is 2 * b = 60, and the length becomes (800 - 400) / cos 60 = 800.
    f1 += a / 2;
    f2 += a / 2;
    const double d = 180 - (90 - b) * 2;
    l = (l - f1 - f2) / cosd(d);
    parameterValue(Length) = l;
    parameterValue(Straight1) = f1;
    parameterValue(Straight2) = f2;
    parameterValue(TurnAngle) = d;
}

// The inverse of radiusToCentre, with the same conversion that readDimensions makes on its working
// fields; a change to one formula has to be made in both.
void ItemClass1246::radiusToThroat()
{
    const double d1 = sizeWithConnectorParam(parameterValue(Diameter1), 0, Measure1, 0);
    if (patternNumber == RadiusStripPattern) {
        parameterValue(Radius) -= d1 / 2;
        return;
    }
    // 90 - (180 - d) / 2 is d / 2, so t is the distance from the centre-line crossing back to the
    // end of the throat-side straight. The old values are copied first because Length needs them
    // before t is taken off.
    const double d = parameterValue(TurnAngle), t = tand(90 - (180 - d) / 2) * d1 / 2, l = parameterValue(Length);
    const double f1 = parameterValue(Straight1), f2 = parameterValue(Straight2);
    parameterValue(Offset) = sind(d) * l;
    parameterValue(Length) = cosd(d) * l + f2 + f1;
    parameterValue(Straight1) = f1 - t;
    parameterValue(Straight2) = f2 - t;
}

int ItemClass1246::patternSegments()
{
    // The larger diameter picks the table row, so the bigger end is not divided too coarsely. A
    // piece count below 1 is treated as 1.
    return roundUpToMultiple(std::max(1, int(optionValue(PieceCount))), diameterRowValue(std::max(D1, D2)));
}

// Writes the sections in pairs, one pair per piece: three pairs for mitred turns and five for
// radiused ones. Each cut is therefore pushed twice, once to close a piece and once to open its
// neighbour; adding a single section would shift all later pairs.
void ItemClass1246::buildSections(int n, std::vector<CrossSection>& out)
{
    out.clear();
    const bool radiused = !mitred();
    // u and w are the cuts' tilts. A turn of 60 degrees has b = 30: one mitre cut tilts by 30,
    // while two cuts share the turn and tilt by 15 each.
    const double u = radiused ? b1 / 2 : b1, w = radiused ? b2 / 2 : b2;
    // c is how far a cut runs along x across the diameter and t the length on the throat side
    // before it, so a cut's centre lies at c / 2 + t from the end.
    const double c1 = radiused ? tand(u) * D1 : a1, c2 = radiused ? tand(w) * D2 : a2;
    const double t1 = radiused ? tand(u) * R : s1, t2 = radiused ? tand(w) * R : s2;
    // The cuts' ellipses are long in the plane of the offset, as every oblique cut of a round is.
    const double I = r1 / cosd(u), J = r2 / cosd(w);
    // The second leg's sections are turned by 90 or 270 degrees. The cut planes are the same
    // either way, only facing opposite directions, so the choice moves no geometry.
    const double v = optionValue(SecondLegSide) == 1 ? 90 : 270;
    // The drop of the centre line follows from H between the upper sides: D1 400, D2 200 and H 400
    // give y = -300, which puts the upper side at -200, 400 below the first end's 200.
    const Point3D O(0, 0, 0), P1(c1 / 2 + t1, 0, 0), Q2(L, -(H - r1 + r2), 0), P2 = Q2.minusX(c2 / 2 + t2);
    auto round = [&](const Point3D& at, double d, double angle) { return CrossSection::constructRound(at, d, angle, n); };
    auto ellipse = [&](const Point3D& at, double across, double up, double angle) {
        return CrossSection::constructOvalByFlats(at, across, up, angle, n, 0, 0);
    };
    out.push_back(round(O, D1, 90));
    out.push_back(ellipse(P1, I, r1, 90 - u));
    if (radiused) {
        // The second cut of the turn. Seen from the turn's centre at (0, -Rc) the first cut lies
        // at 90 - b1 / 2 and this one b1 further on: with b1 = 30, at 75 and 45 degrees. G2 is
        // found the same way from a centre above the second end.
        const Point3D G1 = Point3D(0, -Rc, 0).polarXY(Rc / cosd(u), 90 - 1.5 * b1);
        const Point3D G2 = Q2.plusY(Rc).polarXY(Rc / cosd(w), 270 - 1.5 * b2);
        out.push_back(ellipse(P1, I, r1, 90 - u));
        out.push_back(ellipse(G1, I, r1, 90 - 1.5 * b1));
        out.push_back(ellipse(G1, I, r1, 90 - 1.5 * b1));
        out.push_back(ellipse(G2, J, r2, 90 - 1.5 * b2));
        out.push_back(ellipse(G2, J, r2, v - 1.5 * b2));
        out.push_back(ellipse(P2, J, r2, v - w));
    } else {
        out.push_back(ellipse(P1, I, r1, 90 - u));
        out.push_back(ellipse(P2, J, r2, 90 - w));
    }
    // The last piece from its round end, which carries the second end's connector.
    out.push_back(round(Q2, D2, v));
    // Pushed after the round end, so that in the last pair the round section is the first one, as
    // in the first pair. developPieces relies on this when it sets girthStepA for both.
    out.push_back(ellipse(P2, J, r2, v - w));
}

void ItemClass1246::developFlatPattern()
{
    readDimensions();
    const int n = patternSegments();
    resetParts(1);
    // pieceMode comes from readDimensions, which therefore has to run first.
    if (pieceMode == 0 && singleDiameter())
        developStrips(n);
    else
        developPieces(n);
}

void ItemClass1246::developPieces(int n)
{
    const int k = std::max(1, int(optionValue(PieceCount)));
    const double g = optionValue(SeamAngle), step = 360.0 / k;
    // Lists the segment indexes at which the girth is split, starting at the seam angle less 90
    // degrees. Four pieces with seam angle 0 split at -90, 0, 90 and 180. Two angles that land on
    // the same segment give one split, not an empty piece.
    std::vector<int32_t> split = {segmentIndexForAngle(g - 90, n, 0)};
    for (int j = 1; j < k; ++j) {
        const int index = segmentIndexForAngle(g - 90 + j * step, n, 0);
        if (std::find(split.begin(), split.end(), index) == split.end())
            split.push_back(index);
    }
    const int mode = int(optionValue(PieceMode));
    std::vector<CrossSection> sections;
    buildSections(n, sections);
    const size_t pieces = sections.size() / 2;
    for (size_t i = 0; i < pieces; ++i) {
        const bool first = i == 0, last = i + 1 == pieces;
        Passer passer;
        // 2 and 3 are the connector numbers of the first and second end, as used for the
        // extensions in readDimensions; 1 stands for the cuts in between.
        passer.addInt1(first ? 2 : last ? 3 : 1);
        passer.addInt1(1);
        passer.addInt2(1);
        if (first || last)
            passer.setDouble(2, first ? E1 : E2);
        DevelopedSurface surface(this, &sections[2 * i], &sections[2 * i + 1], split, &passer, 0, 0);
        if (first || last) {
            // The round end rolls to its true girth.
            surface.girthStepA = Pi * (first ? D1 : D2) / n;
            surface.parallel = 1;
        }
        surface.setMarkElementMode(mode == 1 ? 1 : 0);
        if (mode == 2)
            surface.cornerMarks = 0;
        // Only the last piece reacts to the leg side, matching the angle v that buildSections gave
        // its sections.
        surface.developPieces(last && optionValue(SecondLegSide) == 1 ? 1 : 0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1246::developStrips(int n)
{
    const int k = std::max(1, int(optionValue(PieceCount)));
    const int mode = int(optionValue(PieceMode));
    // gap is the strip length used up by one cut: the kerf plus the connector values of both
    // sides.
    const double J1 = connectorValue0(1), I1 = connectorValue1(1), c = cutToolDimension(), gap = c + I1 + J1;
    const bool radiused = !mitred();
    double C = 0, angle = 0, middle = 0, T = 0, O2 = 0, M = 0;
    if (radiused) {
        // T and O2 are the tangent lengths of one cut at the heel and at the throat, and their sum
        // is a gore's centre-line length. With R 100, D1 400 and b1 30 they are 134.0 and 26.8, so
        // a gore is 160.8. The two end pieces take half a gore each, which makes three gores plus
        // M in C.
        T = tand(b1 / 2) * (R + D1);
        O2 = tand(b1 / 2) * R;
        M = (L - a1 - s1 - cosd(2 * b1) * (a1 + s1)) / cosd(2 * b1) + O2 + T;
        C = 3 * (O2 + T) + 4 * gap + E2 + M + E1;
        angle = 90 - b1 / 2;
    } else {
        // The middle leg's centre-line length between the two mitres. In the example of
        // radiusToCentre it is hypot(692.8, 400) = 800, and C adds a straight and half of a1 at
        // each end: 200 + 800 + 200, plus gaps and extensions.
        middle = std::hypot(H, L - s1 - s2 - a1);
        C = 2 * gap + E2 + s1 + middle + s2 + E1 + a1;
        angle = 90 - b1;
    }
    RoundDevelopment development = RoundDevelopment::constructRoundPlain(D1, angle, n);
    const int markKinds[] = {0, 2, 3};
    // The clamp keeps the table index valid whatever number the option holds.
    const int markKind = markKinds[std::clamp(mode, 0, 2)];
    development.addMark(0, markKind);
    development.addMark((n + 8) / 2, markKind);
    if (mode == 2)
        development.setStart(1);
    const double seamA = seamValue0(1), seamB = seamValue1(1);
    // One strip's width: its share of the girth plus both seam allowances. D1 400 in two strips
    // gives 628.3 plus the seams.
    const double W = D1 * Pi / k + seamA + seamB;
    // The cuts up the strip: where each crosses the centre line (measured along it from the first end) and
    // which way its curve bows. Cuts of parallel planes bow alike: the mitres' two, and in the radiused
    // turns the outer cuts against the inner ones, so that every gore between them runs from 2 O2 at the
    // throat to 2 T at the heel.
    struct StripCut {
        double along;
        bool upward;
    };
    std::vector<StripCut> cuts;
    if (radiused) {
        const double gore = O2 + T;
        cuts = {{gore / 2, true}, {gore * 1.5, false}, {gore * 1.5 + M, false}, {gore * 2.5 + M, true}};
    } else {
        cuts = {{a1 / 2 + s1, true}, {a1 / 2 + s1 + middle, true}};
    }
    // The curve's bow across the girth, measured from its lowest generator.
    const double bow = D1 * tand(90 - angle);
    ItemDevelopmentPen pen(*this, OffsetMarkSection);
    for (int j = 0; j < k; ++j) {
        const int from = segmentIndexForAngle(j * 360.0 / k, n, 1);
        const int to = segmentIndexForAngle((j + 1) * 360.0 / k, n, 1);
        beginPart();
        setPartAngle(0);
        for (size_t i = 0; i < cuts.size(); ++i) {
            // Each cut takes the kerf and the connector values of the two pieces it parts.
            const double centre = J1 + c / 2 + E1 + cuts[i].along + double(i) * gap;
            const double sign = cuts[i].upward ? 1 : -1;
            beginIsland(0, 0);
            // The first and last cuts carry the ends' connector numbers 2 and 3; the inner cuts of
            // radiused turns are plain paths.
            if (i == 0 || i + 1 == cuts.size()) {
                useEndConnector(i == 0 ? 2 : 3, 0, 1, 0);
                beginConnectorPath(OffsetPathCode, OffsetCutLayer);
            } else {
                beginPath(OffsetPathCode, OffsetCutLayer);
            }
            // Subtracting half the bow centres the curve on the cut's position, and the sign
            // mirrors it for cuts that bow downwards. The pen starts at the height of the strip's
            // own first generator, so neighbouring strips meet along their seam.
            setPenPosition(0, centre + sign * (development.heights.at(from) - bow / 2));
            // The seam allowances are crossed by level lines on both sides of the curve, so the
            // cut spans the whole width W.
            lineBy(seamB, 0);
            development.draw(pen, 1, cuts[i].upward ? 0 : 1, from, to, 0, 0);
            lineBy(seamA, 0);
            finishPath();
            finishIsland(0, 0);
        }
        // The long sides carry the seam, one side each; the short ones the two ends' connectors.
        beginIsland(OffsetOuterIsland, 0);
        // Starts at the corner (W, C) and goes down, left, up and right, closing on itself. The
        // lower edge at y = 0 therefore takes connector 2, the first end, and the upper edge
        // connector 3.
        setPenPosition(W, C);
        for (int side = 0; side < 2; ++side) {
            useSeam(1, side, 0, 0);
            beginSeamPath(OffsetPathCode, OffsetCutLayer);
            lineByPolar(C, side == 0 ? 270 : 90);
            finishPath();
            useEndConnector(side == 0 ? 2 : 3, 0, 1, 0);
            beginConnectorPath(OffsetPathCode, OffsetCutLayer);
            lineByPolar(W, side == 0 ? 180 : 0);
            finishPath();
        }
        finishIsland(0, 0);
        finishPart(1, 0);
    }
}

void ItemClass1246::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    std::vector<CrossSection> sections;
    buildSections(n, sections);
    // Between sections of two sizes or tilts the quads do not lie flat: each is split in two.
    for (size_t i = 0; i + 1 < sections.size(); i += 2)
        model->loftCrossSections(sections[i], sections[i + 1], OffsetModelLoft, 1, 0, 0, 0);
    // Has to agree with Q2 in buildSections, or the extension would not meet the loft.
    const Point3D O(0, 0, 0), Q2(L, -(H - r1 + r2), 0);
    // The runs point away from the offset: the first back along -x, the second on along +x.
    if (E1 > 0)
        model->addRoundRunSimple(E1, O, D1, 90, n, 0);
    if (E2 > 0)
        model->addRoundRunSimple(E2, Q2, D2, 270, n, 0);
    // The second pass stops here, so that dimensions and connectors are annotated once.
    if (secondPass)
        return;
    model->annotateDimension(Diameter1, O.minusX(E1), OffsetPlacement, 0, 0);
    model->annotateDimension(Diameter2, Q2.plusX(E2), OffsetPlacement, 0, 0);
    model->annotateDimension(Length, Point3D(L / 2, r1, 0), OffsetPlacement, 0, 0);
    model->annotateDimension(Straight1, Point3D(s1 / 2, -r1, 0), OffsetPlacement, 0, 0);
    model->annotateDimension(Straight2, Q2.minusX(s2 / 2).plusY(r2), OffsetPlacement, 0, 0);
    // The offset and the turn angle share one place, as readDimensions makes only one of them
    // primary.
    model->annotateDimension(Offset, Point3D(L / 2, -H / 2, 0), OffsetPlacement, 0, 0);
    model->annotateDimension(TurnAngle, Point3D(L / 2, -H / 2, 0), OffsetPlacement, 0, 0);
    model->annotateConnector(O.minusX(E1), OffsetPlacement, 0, 1, 0);
    model->annotateConnector(Q2.plusX(E2), OffsetPlacement, 0, 1, 0);
}

void ItemClass1246::declareConnectors()
{
    // The order gives the connector numbers used above: 1 for the cuts, 2 for the first end and 3
    // for the second. With one diameter both ends refer to dimension 0, because Diameter2 is
    // hidden.
    declareConnectorMode3(0, 0, OffsetRoundSection, -1, "");
    declareConnector(0, 0, OffsetRoundSection, -1, "", 1);
    declareConnector(singleDiameter() ? 0 : 1, 0, OffsetRoundSection, -1, "", 1);
    declareSeam(1, 2, "");
}

int ItemClass1246::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The centre-line distance between the two turns, each taken at the middle of its tangent
    // length. The straights and the tangent halves left out here are added in the next line.
    const double across = std::hypot(L - s1 - a1 / 2 - s2 - a2 / 2, H - r1 + r2);
    const double position = across + (E2 + E1 + a2 + a1) / 2 + s2 + s1;
    list.insertAt(new ConnectionPoint(0, 1, 2, position, 0), -1);
    return 1;
}

double ItemClass1246::costMeasure()
{
    // The direct distance over length and offset, taken from the stored parameters, so no
    // readDimensions is needed before it.
    return std::hypot(parameterValue(Length), parameterValue(Offset));
}
