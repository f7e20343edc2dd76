/*
 * Develops and models a straight transition from a flat-oval end to a round end that may be offset
 * both ways. readDimensions turns the stored parameters into working values; developFlatPattern
 * and fillModel call it first, because developSegments and the section builders read those
 * members. Both end sections are built on the same segment count, so one list of outline indexes
 * describes the cuts on both. splitIndexes chooses the cuts, pieceTitles names the pieces,
 * DevelopedSurface develops them, and the end strips follow separately.
 */
#include "items/further/ItemClass1250.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/OvalFittings.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

constexpr int OvalRoundHalfRounds = 103, OvalRoundMiddles = 123, OvalRoundStraight = 133;
constexpr int OvalRoundOvalSection = 3, OvalRoundRoundSection = 2;
constexpr int OvalRoundRoundEndText = 1714, OvalRoundOvalEndText = 1715;
constexpr int OvalRoundRoundStrip = 2;
constexpr int OvalRoundLoft = 3, OvalRoundRunKind = 3;
constexpr int OvalRoundAcross = 9, OvalRoundDeep = 18, OvalRoundAlong = 27, OvalRoundWidthView = 45,
              OvalRoundDepthView = 54, OvalRoundLineStyle = 2;

const ParameterPlace OvalRoundPlaces[] = {
    {ItemClass1250::Width, 400, 2346},       {ItemClass1250::Depth, 200, 2347},
    {ItemClass1250::Diameter, 250, 76},      {ItemClass1250::Length, 600, 120},
    {ItemClass1250::Hidden4, 50, 1047},      {ItemClass1250::OffsetWidth, 200, 212},
    {ItemClass1250::OffsetDepth, 200, 213},  {ItemClass1250::Straight, 50, 119},
    {ItemClass1250::Hidden8, 50, 77},        {ItemClass1250::Extension1, 50, 1380},
    {ItemClass1250::Extension2, 50, 1380},
};

// Where a split index lies on the outline of n segments (m = n + 8, integer division).
enum OvalRoundPlace { EighthOrLast, FiveEighthsOrBeforeHalf, ThreeEighths, SevenEighths, Quarter, ThreeQuarters,
                      Half, Start };

// Outline indexes run from 0 to n + 7. The fractions multiply before they divide, which matters
// when m is no multiple of 8: with n = 20, m is 28 and 5 * m / 8 gives 17, while 5 * (m / 8) would
// give 15.
bool OvalRoundAt(OvalRoundPlace place, int c, int n)
{
    const int m = n + 8;
    switch (place) {
    case EighthOrLast: return c == m / 8 || c == n + 7;
    case FiveEighthsOrBeforeHalf: return c == 5 * m / 8 || c + 1 == m / 2;
    case ThreeEighths: return c == 3 * m / 8;
    case SevenEighths: return c == 7 * m / 8;
    case Quarter: return c == m / 4;
    case ThreeQuarters: return c == 3 * m / 4;
    case Half: return c == m / 2;
    case Start: return c == 0;
    }
    return false;
}

// The title rules in order, the first that matches: the title for two pieces and for four.
struct OvalRoundTitleRule {
    OvalRoundPlace place;
    int32_t two, four;
};
// With n = 24 (m = 32) the two-piece splits 31 and 15 meet the first and the second rule and give
// 1529 and 1530.
const OvalRoundTitleRule OvalRoundTitleRules[] = {
    {EighthOrLast, 1529, 1189}, {FiveEighthsOrBeforeHalf, 1530, 1191}, {ThreeEighths, 1353, 1353},
    {SevenEighths, 1352, 1352}, {Quarter, 1353, 1529},                  {ThreeQuarters, 1352, 1530},
    {Half, 1191, 1191},         {Start, 1189, 1189},
};

} // namespace

ItemClass1250::ItemClass1250(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    AddParameterPlaces(*this, OvalRoundPlaces);
    addOption(new ChoiceOption(Pieces, 0, 99, OvalPieceChoices));
    addOption(new ChoiceOption(MeasureLarger, 0, 1504, OvalEndMeasures));
    addOption(new ChoiceOption(MeasureSmaller, 0, 1505, OvalEndMeasures));
}

void ItemClass1250::upgradeParameters()
{
    // The strip options are added only to a set older than CurrentVersion, and raising the version
    // keeps a second call from adding them again. The hiding and labelling below stand outside
    // this test and run on every call.
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new RangeOption(StripValueA, 0, 0, 2147483647.0, 4812));
        addOption(new RangeOption(StripValueB, 0, 0, 2147483647.0, 4813));
    }
    hideParameter(Hidden4);
    hideParameter(Hidden8);
    if (patternNumber != OvalRoundStraight) {
        hideParameter(Straight);
        hideOption(StripValueA);
        hideOption(StripValueB);
    }
    setParameterSpecialValues(OffsetWidth, OvalOffsetWidthNames);
    setParameterSpecialValues(OffsetDepth, OvalOffsetDepthNames);
    if (patternNumber == OvalRoundHalfRounds || patternNumber == OvalRoundStraight)
        setOptionState(Pieces, 2);
    else
        hideOption(Pieces);
    setParameterLabel(Straight, 4090);
    setParameterLabel(Hidden4, 4091);
}

void ItemClass1250::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    Dp = parameterValue(Depth);
    const double diameter = parameterValue(Diameter);
    // The oval end is the larger only when deeper than the round end is wide.
    const bool ovalLarger = Dp > diameter;
    // The measuring options belong to the larger and the smaller end, not to a fixed one. The
    // stored sizes decide, before any connector growth: with a depth of 200 and a diameter of 250
    // the round end takes MeasureLarger and the oval end MeasureSmaller.
    const int ovalMeasure = ovalLarger ? MeasureLarger : MeasureSmaller;
    const int roundMeasure = ovalLarger ? MeasureSmaller : MeasureLarger;
    growWithConnector(W, Dp, ovalLarger ? 1 : 2, ovalMeasure, 1);
    R = sizeWithConnectorParam(diameter, ovalLarger ? 2 : 1, roundMeasure, 2);
    L = parameterValue(Length);
    r = R / 2;
    O1 = OvalFlushOffset(*this, OffsetWidth, W - R);
    O2 = OvalFlushOffset(*this, OffsetDepth, Dp - R);
    E1 = parameterValue(Straight);
    X9 = parameterValue(Extension1);
    X10 = parameterValue(Extension2);
    // C1 and C2 are what is left on the opposite sides, so O1 + R + C1 = W. For W = 400, R = 250
    // and O1 = 50, C1 is 100; it turns negative where the round end reaches past the oval.
    C1 = W - O1 - R;
    C2 = Dp - O2 - R;
    pieces = OvalPieceCount(*this, Pieces);
    // L includes the straight part, so the transition gets the remainder: 600 with a straight part
    // of 50 leaves 550.
    Lb = L - E1;
}

// For n = 24 (m = 32) the half-round patterns cut one piece at 31, two at 31 and 15, and four at
// 31, 1, 15 and 17.
std::vector<int32_t> ItemClass1250::splitIndexes(int pattern, int pieces, int n)
{
    const int m = n + 8;
    if (pattern == OvalRoundMiddles)
        return {0, m / 2};
    if (pattern != OvalRoundHalfRounds && pattern != OvalRoundStraight)
        return {};
    if (pieces == 1)
        return {n + 7};
    if (pieces == 4)
        return {n + 7, 1, m / 2 - 1, m / 2 + 1};
    return {n + 7, m / 2 - 1};
}

std::vector<int32_t> ItemClass1250::pieceTitles(const std::vector<int32_t>& splits, int pieces, int n)
{
    std::vector<int32_t> titles;
    if (pieces != 2 && pieces != 4)
        return titles;
    // One title is pushed for each split, matched or not, so titles stay in step with pieces.
    // Split 1 of four pieces on n = 24 meets no rule and keeps 0.
    for (int c : splits) {
        int32_t title = 0;
        for (const OvalRoundTitleRule& rule : OvalRoundTitleRules)
            if (OvalRoundAt(rule.place, c, n)) {
                title = pieces == 2 ? rule.two : rule.four;
                break;
            }
        titles.push_back(title);
    }
    return titles;
}

// The offsets count from opposite sides: O1 from the oval's +Y edge, hence C1 here, and O2 from
// its -Z edge. With W = 400, r = 125 and C1 = 100 the centre lies at Y = 125 - 200 + 100 = 25.
Point3D ItemClass1250::roundCentre() const
{
    return Point3D(Lb, r - W / 2 + C1, r - Dp / 2 + O2);
}

CrossSection ItemClass1250::ovalSection(int n) const
{
    // A deep oval stands on its end: its half-rounds are W across, not Dp.
    if (W < Dp)
        return CrossSection::constructOvalTurned(Point3D(), Dp, W, 90, n);
    return CrossSection::constructOval(Point3D(), W, Dp, 90, n, 0);
}

CrossSection ItemClass1250::roundSection(int n) const
{
    return CrossSection::constructRound(roundCentre(), R, 90, n);
}

void ItemClass1250::developFlatPattern()
{
    readDimensions();
    developSegments(diameterRowValue(R));
}

void ItemClass1250::developSegments(int n)
{
    CrossSection a = ovalSection(n), b = roundSection(n);
    const std::vector<int32_t> splits = splitIndexes(patternNumber, pieces, n);
    resetParts(1);
    if (!splits.empty()) {
        Passer passer;
        // With a straight part the surface no longer ends at the oval connector, so 0 is passed in
        // place of 1, and the drawConnectorBandParts call below takes end 1 instead.
        passer.addInt1(E1 > 0 ? 0 : 1);
        passer.addInt1(2);
        passer.addInt2(1);
        DevelopedSurface surface(this, &a, &b, splits, &passer, 0, 0);
        if (E1 > 0)
            surface.cornerValueA = E1;
        // The half-rounds are the smaller size across: Dp on a lying oval, W on a deep one.
        surface.girthStepA = Pi * std::min(W, Dp) / n;
        surface.girthStepB = Pi * R / n;
        surface.setTitles(pieceTitles(splits, pieces, n));
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    // The strips stand outside the test for splits, so a pattern without a developed surface still
    // gets its end extensions.
    addConnectorStrip(R, X10, 2, DictionaryText(OvalRoundRoundEndText), 0, OvalRoundRoundStrip);
    if (E1 > 0)
        drawConnectorBandParts(W, Dp, X9 + E1, 1, optionValue(StripValueA), optionValue(StripValueB));
    else
        addConnectorStripForSizes(std::max(W, Dp), std::min(W, Dp), X9, 1, DictionaryText(OvalRoundOvalEndText), 0);
}

void ItemClass1250::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    CrossSection a = ovalSection(n), b = roundSection(n);
    model->loftCrossSections(a, b, OvalRoundLoft, 0, 0, 0, 0);
    // A is where the transition begins, not the fitting: the straight part runs back from A to
    // start, and the oval extension runs back from there.
    const Point3D A, B = roundCentre(), start = A.minusX(E1);
    model->addRoundRun(X10, B, R, 270, n, OvalRoundRunKind, 0, 0.0, 0, 0);
    model->addStraightRun(E1, A, W, Dp, -1, 90, n, OvalRoundRunKind, 0, 0.0, 0, 0, 0);
    model->addStraightRun(X9, start, W, Dp, -1, 90, n, OvalRoundRunKind, 0, 0.0, 0, 0, 0);
    model->annotateDimension(Width, A, W >= Dp ? OvalRoundAcross : OvalRoundDeep, 0, 0);
    model->annotateDimension(Depth, A, W >= Dp ? OvalRoundDeep : OvalRoundAcross, 0, 0);
    model->annotateDimension(Diameter, B, OvalRoundAlong, 0, 0);
    model->addLine(start, start.plusX(L), OvalRoundAlong, OvalRoundLineStyle);
    model->annotateDimension(Length, start.plusX(L / 2), OvalRoundAlong, 0, 0);
    model->addLine(B.plusY(r + O1), B.plusY(r), OvalRoundWidthView, OvalRoundLineStyle);
    model->annotateDimension(OffsetWidth, B.plusY(r + O1 / 2), OvalRoundWidthView, 0, 0);
    model->addLine(B.minusZ(r + O2), B.minusZ(r), OvalRoundDepthView, OvalRoundLineStyle);
    model->annotateDimension(OffsetDepth, B.minusZ(r + O2 / 2), OvalRoundDepthView, 0, 0);
    model->annotateDimension(Straight, A.plus(-E1 / 2, -Dp / 2, 0), OvalRoundAcross, 0, 0);
    model->annotateDimension(Extension1, A.plus(-(E1 + X9 / 2), Dp / 2, 0), OvalRoundAcross, 0, 0);
    model->annotateDimension(Extension2, B.plus(X10 / 2, r, 0), OvalRoundAcross, 0, 0);
    model->annotateConnector(A, OvalRoundAcross, 0, 1, 0);
    model->annotateConnector(B, OvalRoundAcross, 0, -1, 0);
    model->annotateSeam(Point3D(Lb / 2, (r - W / 2 + C1 + O1) / 2, 0), OvalRoundAcross, 0, 0);
    model->rotateAll(0, 0, 90, &A);
}

void ItemClass1250::declareConnectors()
{
    // This order makes the oval end number 1 and the round end number 2, the numbers
    // developSegments uses. The round end names Diameter for both of its sizes.
    declareConnector(Width, Depth, OvalRoundOvalSection, -1, "", 1);
    declareConnector(Diameter, Diameter, OvalRoundRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1250::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The two lists are read in pairs, and the 8 in the loop is their common length. Straight is
    // not listed, so a record leaves it as it was.
    const int from[] = {1, 2, 4, 5, 8, 9, 17, 18};
    const int into[] = {Width, Depth, Diameter, Length, OffsetWidth, OffsetDepth, Extension1, Extension2};
    for (int i = 0; i < 8; ++i)
        takeRecordDimension(from[i], into[i], record);
    takeRecordOption(1, MeasureLarger, record);
    takeRecordOption(2, MeasureSmaller, record);
    return 1;
}
