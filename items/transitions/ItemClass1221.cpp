/*
 * Calculates, checks, develops and models a round body between two circular ends, leaving the
 * geometry itself to one RoundBranchPiece. Parameters and options come partly from the constructor
 * and partly from the version steps in upgradeParameters. readDimensions turns them into working
 * radii, a net length and edge-to-edge offsets, then builds a fresh piece with its seams.
 * Development, model, check and connection points call it before they use the piece or the members
 * it fills. radiusToCentre and radiusToThroat convert the stored parameters between the two
 * measuring conventions that readDimensions tells apart by ownerSetting.
 */
#include "items/transitions/ItemClass1221.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ReducerConcentricPattern = 51, ReducerConcentricFinePattern = 2051;
constexpr int ReducerNoSecondOffsetPattern = 71, ReducerSecondOffsetPattern = 162;
constexpr int ReducerAlternativePatterns = 2000;
constexpr int ReducerRoundSection = 2;
constexpr int ReducerLengthGiven = 0, ReducerAngleGiven = 1;
constexpr double ReducerAngleTol = 0.01;
constexpr int ReducerSizeStyle = 45, ReducerLineStyle = 9, ReducerLineViews = 2;
constexpr int ReducerCentreOffsetStyle = 18, ReducerEdgeOffsetStyle = 27, ReducerSecondOffsetStyle = 54;
constexpr int ReducerSeamLabel = 983;
const int32_t ReducerMeasures[] = {113, 114, 115, -1};
const int32_t ReducerYesNo[] = {65, 66, -1};
const int32_t ReducerLengthChoices[] = {120, 3, -1};
const int32_t ReducerStyles[] = {171, 2406, 38, -1};
const int32_t ReducerFoldChoices[] = {2009, 2625, -1};
const int32_t ReducerPercentNames[] = {44, -1};
// Parameter numbers in the order shown, closed by 2147483647. The taper angle 7 stands next to the
// length 2 because either can be derived from the other.
const int32_t ReducerDisplayOrder[] = {0, 1, 2, 7, 3, 4, 5, 6, 8, 2147483647};

bool ReducerIsGiven(double x)
{
    // Values from SpecialValueBase upward are codes and not measures, so callers test this before
    // they add to or subtract from a value.
    return x < SpecialValueBase;
}

} // namespace

ItemClass1221::ItemClass1221(int32_t patternNumber)
{
    // Pattern 0 leaves the new item without a pattern number and without the parameters added
    // below.
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    const bool concentric = isConcentricPattern();
    static const double defaults[] = {300, 200, 300, 100, 50, 50, 50};
    static const int32_t labels[] = {76, 76, 120, 196, 195, 119, 77};
    // n is both the parameter number and the index into the two tables, so their seven entries
    // must keep the order of the enum. TaperAngle and EndAngle are not among them, because
    // upgradeParameters adds those.
    for (int n = Diameter1; n <= Extension2; ++n) {
        const bool hidden = (n == Offset && concentric) ||
                            (n == SecondOffset && (concentric || patternNumber == ReducerNoSecondOffsetPattern));
        addParameter(InDatabaseUnits(new Parameter(n, defaults[n], labels[n], UnitKindLength,
                                                   hidden ? ParameterHidden : ParameterInput)));
    }
}

ItemClass1221::~ItemClass1221() = default;

bool ItemClass1221::isConcentricPattern() const
{
    return patternNumber == ReducerConcentricPattern || patternNumber == ReducerConcentricFinePattern;
}

int ItemClass1221::category()
{
    return patternNumber > ReducerAlternativePatterns ? CategoryRoundAlternative : CategoryRound;
}

// Each step adds what its version brought in and then raises parameterSetVersion. An item stored
// at version 6 therefore gets the taper angle and what follows it, while a new item runs through
// the whole chain. An addition needs a further step at the end, since items already past an
// earlier step would not receive it.
void ItemClass1221::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(LargerMeasure, 0, 1504, ReducerMeasures));
        addOption(new ChoiceOption(SmallerMeasure, 0, 1505, ReducerMeasures));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new IntegerOption(Pieces, 1, 1, 100, 99));
        addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new IntegerOption(Rings, 1, 1, 6, 983));
        parameterSetVersion = 4;
    }
    // This stands outside the version tests, so stored items and the options just created with
    // maxima of 100 and 6 both end up with 500.
    for (int k : {int(Pieces), int(Rings)})
        if (auto* range = dynamic_cast<RangeOption*>(option(k)))
            range->setMaximum(500);
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(Percent, SpecialValueBase, 20, 500, 3216));
        parameterSetVersion = 5;
    }
    if (Option* percent = option(Percent))
        percent->setSpecialValues(ReducerPercentNames);
    if (parameterSetVersion < 6) {
        addOption(new ChoiceOption(Regroup, 0, 2822, ReducerYesNo));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addParameter(new Parameter(TaperAngle, 10, 3, UnitKindPlain));
        addOption(new ChoiceOption(LengthOrAngle, 0, 42, ReducerLengthChoices));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        addParameter(new Parameter(EndAngle, 90, 3390, UnitKindPlain));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new ChoiceOption(DevelopmentStyle, 0, 2407, ReducerStyles));
        parameterSetVersion = 9;
    }
    if (parameterSetVersion < 10) {
        addOption(new ChoiceOption(AngledEnd, 0, 4458, ReducerYesNo));
        parameterSetVersion = 10;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(FoldLines, 0, 1784, ReducerFoldChoices));
        parameterSetVersion = CurrentVersion;
    }
    if (isConcentricPattern()) {
        hideOption(SeamAngle);
        setCalculatedParameter(EndAngle, 90);
        // The taper angle starts as the derived one of the pair. Once readDimensions has made
        // either of them secondary, that choice is kept, since setting 0 here would overwrite it.
        if (!(parameter(Length) && parameter(Length)->state == ParameterSecondary) &&
            !(parameter(TaperAngle) && parameter(TaperAngle)->state == ParameterSecondary))
            setParameterSecondaryValue(TaperAngle, 0);
        hideOption(DevelopmentStyle);
    } else {
        hideOption(Regroup);
        hideOption(LengthOrAngle);
        hideOption(FoldLines);
        hideParameter(TaperAngle);
    }
    setParameterSpecialValue(Extension1);
    setParameterSpecialValue(Extension2);
    setParameterDisplayOrder(ReducerDisplayOrder);
}

void ItemClass1221::prepareParameters()
{
    // Diameter 2 is calculated when the database asks for percentage dimensions.
    resetParameterState(Diameter2);
}

// True when the length parameter runs along the sloping centre line, which needs the owner setting
// and an offset in one direction only. With a second offset active the length is taken straight
// along the axis.
bool ItemClass1221::centreLineLength()
{
    return ownerSetting() && isParameterActive(Offset) && !isParameterActive(SecondOffset);
}

void ItemClass1221::readDimensions()
{
    piece.reset();
    ensureCalculated();
    // Diameter 2 has to be derived from its percentage before p1 is read, or the sizes below would
    // use the old value.
    derivePercentParameter(Diameter2, Diameter1, Percent);
    const double p0 = parameterValue(Diameter1), p1 = parameterValue(Diameter2);
    // Option 0 and size code 1 always go with the larger end.
    if (p1 > p0) {
        D1 = sizeWithConnectorParam(p0, 2, SmallerMeasure, 1);
        D2 = sizeWithConnectorParam(p1, 1, LargerMeasure, 2);
    } else {
        // Equal diameters come here too, so end 1 then counts as the larger one.
        D1 = sizeWithConnectorParam(p0, 1, LargerMeasure, 1);
        D2 = sizeWithConnectorParam(p1, 2, SmallerMeasure, 2);
    }
    R1 = D1 * 0.5;
    R2 = D2 * 0.5;
    angled = int(optionValue(AngledEnd)) == 1;
    E1 = parameterOrConnectorValue(Extension1, 1);
    E2 = parameterOrConnectorValue(Extension2, 2);
    A = parameterValue(EndAngle);
    if (!isParameterActive(EndAngle))
        A = 90;
    // With an angled end the given length includes the extensions, and h is their share of it.
    // Extensions of 50 and 50 with end 2 at 30 degrees give 50 + 25 = 75. Without the angled end h
    // is 0 and the extensions come on top of the length.
    const double h = angled ? E1 + E2 * sind(A) : 0;
    const double p3 = parameterValue(Offset);
    if (centreLineLength()) {
        // The given length is the hypotenuse and the offset one leg: a length of 500 with an
        // offset of 300 leaves 400 along the axis, less h.
        L = CheckedSqrt(Square(parameterValue(Length)) - Square(p3)) - h;
    } else if (isOptionActive(LengthOrAngle)) {
        if (int(optionValue(LengthOrAngle)) == ReducerAngleGiven) {
            setParameterPrimary(TaperAngle);
            // Radii of 150 and 100 with a taper of 10 degrees give 50 / tan 10, about 283.6. The
            // length parameter then shows this value plus h, so it means the same as a length that
            // was entered.
            L = std::fabs(R1 - R2) / tand(parameterValue(TaperAngle));
            setParameterSecondaryValue(Length, L + h);
        } else {
            setParameterPrimary(Length);
            L = parameterValue(Length) - h;
            // The taper angle itself, for an increaser too: the measure the angle-given branch reads back.
            setParameterSecondaryValue(TaperAngle, VectorAngle(std::fabs(R1 - R2), L, false, ReducerAngleTol));
        }
    } else {
        L = parameterValue(Length) - h;
    }
    if (isConcentricPattern()) {
        // O1 is measured from edge to edge, so ends on one axis have an O1 equal to the difference
        // of the radii, not 0.
        O1 = R1 - R2;
    } else if (ownerSetting()) {
        const double x = angled ? p3 - E2 * cosd(A) : p3;
        // Under the owner setting the offset runs between the centres and has to be moved to the
        // edges. Diameters of 300 and 200, an offset of 100 and end 2 at 90 degrees give 100 + 150
        // - 100 = 150. A special value is passed on unshifted.
        O1 = ReducerIsGiven(x) ? x + D1 / 2 - D2 * sind(A) / 2 : x;
    } else {
        O1 = p3;
    }
    const double p4 = parameterValue(SecondOffset);
    if (patternNumber == ReducerSecondOffsetPattern)
        O2 = ownerSetting() && ReducerIsGiven(p4) ? p4 + p0 / 2 - p1 / 2 : p4;
    else
        O2 = R1 - R2;
    // The constructor takes the working sizes as they stand, so the piece is made after the last
    // of them is known. setUpSeams writes into it and must follow.
    piece = std::make_unique<RoundBranchPiece>(this, D1, D2, L, O1, O2, E1, E2, 0, 0, A);
    setUpSeams();
}

// Spreads the seams evenly round from the first seam's angle: 4 pieces from 30 degrees give 30,
// 120, 210 and 300. A special value for the pieces, or one below 1, counts as a single piece. An
// angle already in the list is not added again.
void ItemClass1221::setUpSeams()
{
    const double q2 = optionValue(Pieces);
    const int n = q2 >= SpecialValueBase ? 1 : std::max(1, int(q2));
    const double start = optionValue(SeamAngle), step = 360.0 / n;
    piece->seamAngles.assign(1, start);
    for (int i = 1; i < n; ++i) {
        const double a = NormaliseAngle(start + i * step);
        if (std::find(piece->seamAngles.begin(), piece->seamAngles.end(), a) == piece->seamAngles.end())
            piece->seamAngles.push_back(a);
    }
    segments = 0;
    piece->splitIndexes.clear();
    if (piece->cone)
        return;
    // The segment count is tied to the number of pieces so that the seams can fall on segment
    // points, which splitIndexes receives. A cone has returned above with 0 segments and no split
    // indexes.
    segments = roundUpToMultiple(n, diameterRowValue(std::max(D1, D2)));
    pointsAtAngles(start, n, piece->splitIndexes, segments);
}

void ItemClass1221::developFlatPattern()
{
    readDimensions();
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addInt2(2);
    resetParts(1);
    piece->ringCount = std::max(1, int(optionValue(Rings)));
    int style = 0;
    if (isOptionActive(DevelopmentStyle)) {
        const int q8 = int(optionValue(DevelopmentStyle));
        // Choices 1 and 2 become the piece's styles 2 and 3; choice 0 or an inactive option gives
        // style 0.
        style = q8 == 1 ? 2 : q8 == 2 ? 3 : 0;
    }
    piece->centreMark = int(optionValue(FoldLines)) == 1;
    piece->develop(&passer, segments, nullptr, style);
    // The cone is cut at its seams whatever the flag, which only makes an odd piece count even.
    piece->regroupParts(int(optionValue(Regroup)) == 1);
    // Copying comes last, because the owner must get the pieces as regroupParts leaves them.
    piece->copyPiecesToOwner();
}

void ItemClass1221::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin;
    piece->buildModel(origin, 0, 1, 2);
    // The second pass needs the body alone, so the dimension lines and labels below are left to
    // the first.
    if (secondPass)
        return;
    // End 1 is centred on the origin, and the edge offsets are turned back into the centre of end
    // 2. For concentric ends at 90 degrees both values come to 0.
    const double cy = R1 - R2 * sind(A) - O1, cz = R2 + O2 - R1;
    const Point3D centre2 = origin.plus(L, cy, cz);
    model->annotateDimension(Diameter1, origin, ReducerSizeStyle, 0, 0);
    model->annotateDimension(Diameter2, centre2, ReducerSizeStyle, 0, 0);
    const bool centred = centreLineLength();
    // The line follows the slope only when the length is measured along it. With an angled end it
    // is also lengthened at both ends, since the length then includes the extensions.
    const Point3D q = centred ? origin.plus(L, -parameterValue(Offset), 0) : origin.plusX(L);
    const double l = angled ? E2 * sind(A) : 0, m = angled ? E1 : 0;
    model->addLine(origin.minusX(m), q.plusX(l), ReducerLineStyle, ReducerLineViews);
    model->annotateDimension(Length, origin.plus(q.x / 2, q.y / 2, q.z / 2), ReducerLineStyle, 0, 0);
    if (isParameterActive(Offset)) {
        Point3D from, to;
        int style;
        if (ownerSetting()) {
            from = centre2.minusX(L / 4);
            to = from.plusY(parameterValue(Offset));
            style = ReducerCentreOffsetStyle;
        } else {
            // This point is the edge of end 2 at y = R1 - O1, so adding O1 reaches R1, the edge of
            // end 1.
            from = centre2.plus(R2 * cosd(A), R2 * sind(A), 0);
            to = from.plusY(O1);
            style = ReducerEdgeOffsetStyle;
        }
        model->addLine(from, to, style, ReducerLineViews);
        model->annotateDimension(Offset, from.plus((to.x - from.x) / 2, (to.y - from.y) / 2, 0), style, 0, 0);
    }
    if (isParameterActive(SecondOffset)) {
        Point3D from, to;
        if (ownerSetting()) {
            from = centre2.minusX(L / 2);
            to = from.plus(0, 0, -parameterValue(SecondOffset));
        } else {
            // In z the same holds at the opposite edge: the line runs from O2 - R1 to -R1.
            from = centre2.plus(0, 0, -R2);
            to = from.plus(0, 0, -O2);
        }
        model->addLine(from, to, ReducerSecondOffsetStyle, ReducerLineViews);
        model->annotateDimension(SecondOffset, from.plus(0, 0, (to.z - from.z) / 2), ReducerSecondOffsetStyle, 0, 0);
    }
    model->annotateConnector(origin, ReducerLineStyle, 0, 0, 0);
    model->annotateConnector(centre2, ReducerLineStyle, 0, 0, 0);
    model->annotateSeam(origin.plus(L / 2, (cy + O1) / 2, 0), ReducerLineStyle, 0, 0);
}

// Returns the number of the first parameter at fault, DimensionsDoNotFit when no single one is to
// blame, or DimensionsValid. The range tests and the taper test come before readDimensions, which
// divides by the tangent of the taper.
int ItemClass1221::checkDimensions(int)
{
    for (int n : {int(Diameter1), int(Diameter2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (!parameterInRange(Length, 0.2 * unitScale(), NoUpperLimit()))
        return Length;
    for (int n : {int(Extension1), int(Extension2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // L = |R1 - R2| / tan P7: a taper angle of 0 (or 90 and beyond) gives no finite length.
    if (isOptionActive(LengthOrAngle) && int(optionValue(LengthOrAngle)) == ReducerAngleGiven) {
        const double taper = parameterValue(TaperAngle);
        if (!(taper > 0 && taper < 90))
            return TaperAngle;
    }
    readDimensions();
    // One diameter may be 0, which gives a body running to a point, but not both.
    if (R1 == 0 && R2 == 0)
        return Diameter1;
    if (!piece->seamFits(1))
        return DimensionsDoNotFit;
    if (R1 != 0 && R2 != 0)
        return DimensionsValid;
    if (seamValue0(1) > 0 && seamValue1(1) > 0)
        return DimensionsDoNotFit;
    // An end that has shrunk to a point can carry neither a straight extension nor a connector
    // with a positive allowance value.
    if (R1 == 0) {
        if (E1 > 0)
            return Extension1;
        if (connectorValue0(1) > 0)
            return DimensionsDoNotFit;
    }
    if (R2 == 0) {
        if (E2 > 0)
            return Extension2;
        if (connectorValue0(2) > 0)
            return DimensionsDoNotFit;
    }
    return DimensionsValid;
}

// Turns edge offsets into centre offsets and then the axial length into the sloping one; the
// length needs the offset already converted. Diameters 300 and 200, offset 350 and length 400
// become offset 300 and length 500.
void ItemClass1221::radiusToCentre()
{
    const double half = parameterValue(Diameter1) / 2 - parameterValue(Diameter2) / 2;
    for (int n : {int(Offset), int(SecondOffset)})
        if (isParameterActive(n) && ReducerIsGiven(parameterValue(n)))
            parameterValue(n) -= half;
    if (isParameterActive(Offset) && !isParameterActive(SecondOffset))
        parameterValue(Length) = Length3(parameterValue(Length), parameterValue(Offset), 0);
}

// Undoes radiusToCentre in reverse order: the length is reduced while the offset still runs
// between centres, so 500 and 300 give back 400 and then 350.
void ItemClass1221::radiusToThroat()
{
    if (isParameterActive(Offset) && !isParameterActive(SecondOffset))
        parameterValue(Length) = CheckedSqrt(Square(parameterValue(Length)) - Square(parameterValue(Offset)));
    const double half = parameterValue(Diameter1) / 2 - parameterValue(Diameter2) / 2;
    for (int n : {int(Offset), int(SecondOffset)})
        if (isParameterActive(n) && ReducerIsGiven(parameterValue(n)))
            parameterValue(n) += half;
}

void ItemClass1221::declareConnectors()
{
    declareConnector(0, 0, ReducerRoundSection, -1, "", 1);
    declareConnector(1, 1, ReducerRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(0, 1, DictionaryText(ReducerSeamLabel));
}

int ItemClass1221::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The straight distance between the end centres plus half the sum of the extensions:
    // concentric ends 300 apart with extensions of 50 each give 350.
    const double position = Length3(L, R1 - O1 - R2, R1 - O2 - R2) + (E1 + E2) * 0.5;
    list.insertAt(new ConnectionPoint(0, 1, 2, position, 0), -1);
    return 1;
}

int ItemClass1221::adjustableParameterPair(int& first, int& second)
{
    return unlockedInputPair(Offset, SecondOffset, first, second);
}

// Handles the two diameters by their ends, and the length through end 1 only. Other combinations
// go to the base class.
int ItemClass1221::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a == 0) {
        if (end == 1 && (valueKind == 0 || valueKind == 1))
            return setParameterChecked(Diameter1, value);
        if (end == 1 && valueKind == 3)
            return setParameterChecked(Length, value);
        if (end == 2 && (valueKind == 0 || valueKind == 1))
            return setParameterChecked(Diameter2, value);
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

int ItemClass1221::offersField148()
{
    return isParameterActive(Offset) || isParameterActive(SecondOffset) ? 1 : 0;
}

int ItemClass1221::takeDimensionRecord(const DimensionRecord& record)
{
    // The options filled below are created by upgradeParameters, so the item has to be calculated
    // before the record is taken over.
    ensureCalculated();
    static const int dimensions[] = {1, 3, 5, 8, 9, 17, 18};
    // The table maps parameter numbers to record dimensions, so the offset, number 3, is read from
    // record dimension 8.
    for (int n = Diameter1; n <= Extension2; ++n)
        takeRecordDimension(dimensions[n], n, record);
    takeRecordDimensionIntoOption(1, Pieces, record);
    if (patternNumber == ReducerConcentricPattern) {
        takeRecordOption(2, LargerMeasure, record);
        takeRecordOption(3, SmallerMeasure, record);
    } else {
        takeRecordOption(1, LargerMeasure, record);
        takeRecordOption(2, SmallerMeasure, record);
        takeRecordOption(3, SeamAngle, record);
    }
    return 1;
}

void ItemClass1221::adjustDimensionsForThickness()
{
    // A diameter crosses the wall on both sides, hence twice the thickness.
    addDoubleThickness(Diameter1);
    addDoubleThickness(Diameter2);
    addSectionAllowance(Extension1, 0);
    addSectionAllowance(Extension2, 0);
}
