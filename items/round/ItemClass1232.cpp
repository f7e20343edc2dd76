/*
 * Develops and models a flat rectangular plate which, by pattern, is a cap with a rim, a
 * perforated sheet, a sheet with four chosen corners or a rimmed plate with notched corners.
 * readDimensions fills the working fields, takeRimAllowance then corrects the rim where a
 * connector takes part of it, and developFlatPattern hands the result to a RectangularPlate. The
 * hole grid has one judge, gridAnswer: checkDimensions reports its answer and both drawing methods
 * ask it through drawsGrid, so a refused grid is neither cut nor shown. Because the rim is
 * overwritten on the way, the drawing methods read the dimensions afresh each time.
 */
#include "items/round/ItemClass1232.h"

#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularPlate.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// The order counts: upgradeParameters hides 3 to 9 as one run, and setValueByKind uses 0 and 1
// directly as width and depth.
enum : int {
    PlateWidth,
    PlateDepth,
    PlateRim,
    PlateMarginAcrossDepth,
    PlateMarginAcrossWidth,
    PlatePitchAcrossDepth,
    PlatePitchAcrossWidth,
    PlateCountAcrossDepth,
    PlateCountAcrossWidth,
    PlateHoleDiameter
};
// The four corners and the switch after them must stay consecutive, since loops add and hide them
// and developFlatPattern reads them as PlateCorner1 + i.
enum : int {
    PlateCornerAngle,
    PlateGrowth,
    PlateExtend,
    PlateCorner1,
    PlateCorner2,
    PlateCorner3,
    PlateCorner4,
    PlateSameCorners,
    PlateOnormArea
};

constexpr int PlateCapPattern = 12;
constexpr int PlatePerforatedPattern = 127;
constexpr int PlateCornersPattern = 222;
constexpr int PlateOnormPattern = 401;
constexpr int PlateOnormCode = 1;
constexpr int PlateCategory = CategoryRectangular;
// The smallest width and depth, in unit scales.
constexpr double PlateSmallest = 0.1;
// A grid of more holes than this is refused before anything is drawn: a pitch typed a few decimals too
// small would otherwise develop millions of holes.
constexpr double PlateMostHoles = 100000;
// 3D placements, face choices and line styles as the catalogue gives them.
constexpr int PlateFacesWithoutBottom = 2;
constexpr int PlateWidthPlacement = 27, PlateDepthPlacement = 45, PlateRimPlacement = 36, PlateCornerPlacement = 9;
constexpr int PlateGridSegments = 12;
constexpr int PlateGridLineStyle = 63, PlateGridLineViews = 2, PlateGridPlacement = 63;
constexpr int PlateDiagonalStyle = 63, PlateDiagonalViews = 64;
constexpr int PlateConnectorPlacement = 9;

const int32_t PlateNoYes[] = {65, 66, -1};

} // namespace

// Pattern 0 leaves the item without parameters and options. For the rest, the grid, the corners
// and the ONorm area are added later by upgradeParameters.
ItemClass1232::ItemClass1232(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(PlateWidth, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(PlateDepth, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(PlateRim, 25, 199, UnitKindLength)));
    addOption(new IntegerOption(PlateCornerAngle, 90, 10, 90, 106));
    addOption(new RangeOption(PlateGrowth, 0, -100, 100, 149), 1);
    addOption(new ChoiceOption(PlateExtend, 0, 1383, PlateNoYes));
    this->patternNumber = patternNumber;
    // The cap loses the corner angle and keeps the extend choice; for the other patterns it is the
    // reverse.
    hideOption(patternNumber == PlateCapPattern ? PlateCornerAngle : PlateExtend);
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1232::upgradeParameters()
{
    // The perforated plate is a flat sheet: its model is drawn as one, in plan.
    if (patternNumber == PlatePerforatedPattern) {
        modelHintA = 1;
        modelHintB = 1;
    }
    if (patternNumber == PlateOnormPattern)
        hideOption(PlateExtend);
    // Each step adds what its version brought and raises the number, so an item at version 2 gets
    // the seven grid parameters and then the ONorm area. The steps must stay in rising order and
    // ahead of the hiding below, which deals with what they add.
    if (parameterSetVersion < 2) {
        for (int k = PlateCorner1; k <= PlateCorner4; ++k)
            addOption(new OptionClass251899(k, 0, 171));
        addOption(new ChoiceOption(PlateSameCorners, 0, 3242, PlateNoYes));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addParameter(InDatabaseUnits(new Parameter(PlateMarginAcrossDepth, 50, 195, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(PlateMarginAcrossWidth, 50, 196, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(PlatePitchAcrossDepth, 100, 204, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(PlatePitchAcrossWidth, 100, 205, UnitKindLength)));
        // The two counts are plain numbers, so they skip the conversion to database units that the
        // lengths around them go through.
        addParameter(new Parameter(PlateCountAcrossDepth, 4, 206, UnitKindPlain));
        addParameter(new Parameter(PlateCountAcrossWidth, 6, 207, UnitKindPlain));
        addParameter(InDatabaseUnits(new Parameter(PlateHoleDiameter, 10, 194, UnitKindLength)));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(PlateOnormArea, 0, 0, 100, 3123));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    if (patternNumber != PlateOnormPattern)
        hideOption(PlateOnormArea);
    // A plate with chosen corners has no rim: it is fixed at 0 on every calculation.
    if (patternNumber == PlateCornersPattern) {
        setCalculatedParameter(PlateRim, 0);
        hideOption(PlateCornerAngle);
        hideOption(PlateGrowth);
        hideOption(PlateExtend);
    } else {
        for (int k = PlateCorner1; k <= PlateSameCorners; ++k)
            hideOption(k);
    }
    if (patternNumber == PlatePerforatedPattern) {
        hideParameter(PlateRim);
        // The special value asks for an automatic count, which holeCount works out from the size,
        // margin and pitch.
        setParameterSpecialValue(PlateCountAcrossDepth);
        setParameterSpecialValue(PlateCountAcrossWidth);
    } else {
        for (int n = PlateMarginAcrossDepth; n <= PlateHoleDiameter; ++n)
            hideParameter(n);
    }
}

int ItemClass1232::takeDimensionRecord(const DimensionRecord& record)
{
    takeRecordDimension(1, PlateWidth, record);
    takeRecordDimension(2, PlateDepth, record);
    // The ONorm pattern has its rim at position 5, the same number under which onormDimensionValue
    // returns it.
    takeRecordDimension(patternNumber == PlateOnormPattern ? 5 : 3, PlateRim, record);
    takeRecordOption(3, PlateGrowth, record);
    takeRecordOption(4, PlateExtend, record);
    ensureCalculated();
    return 1;
}

int ItemClass1232::category()
{
    return patternNumber == PlatePerforatedPattern ? CategorySheetMetal : PlateCategory;
}

// Kinds 0 and 1 are also the parameter numbers of width and depth, so they go through
// untranslated. Requests for another kind or end, or with a other than 0, go to the base class.
int ItemClass1232::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a == 0 && end == 1 && (valueKind == 0 || valueKind == 1))
        return setParameterChecked(valueKind, value);
    return Item::setValueByKind(valueKind, value, a, end);
}

// ------------------------------------------------------------------------------------------------
// ONorm

int ItemClass1232::applyOnormLabels()
{
    // Besides the labels this sets onormCode, which onormDerivedValue passes on. The cap takes
    // part only while the ONorm setting is on, pattern 401 regardless of it.
    if (patternNumber == PlateOnormPattern || (patternNumber == PlateCapPattern && onormSetting())) {
        onormCode = PlateOnormCode;
        setParameterLabel(PlateWidth, 2225);
        setParameterLabel(PlateDepth, 2226);
        setParameterLabel(PlateRim, 2228);
    }
    return 0;
}

double ItemClass1232::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(PlateWidth);
    case 2:
        return parameterValue(PlateDepth);
    case 5:
        return parameterValue(PlateRim);
    default:
        return 0;
    }
}

// The surface counts from option 8's square metres up.
double ItemClass1232::onormDerivedValue()
{
    // The threshold is turned into square millimetres: with the option at 0.5 it is 500000, so an
    // area of 240000 counts as 0 and one of 500000 counts in full.
    const double area = onormMinimumArea(onormDimensionValue(1) * onormDimensionValue(2), onormCode);
    return area >= optionValue(PlateOnormArea) * 1e6 ? area : 0;
}

// Here the depth goes by code 4, not 2 as in onormDimensionValue. The product made from these two
// has neither the minimum area nor the threshold applied.
double ItemClass1232::onormSecondDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(PlateWidth);
    case 4:
        return parameterValue(PlateDepth);
    default:
        return 0;
    }
}

double ItemClass1232::onormSecondDerivedValue()
{
    return onormSecondDimensionValue(1) * onormSecondDimensionValue(4);
}

// ------------------------------------------------------------------------------------------------
// Working values

int ItemClass1232::holeCount(int n, double size, double margin, double pitch)
{
    // A count given by hand stands; the special value asks for as many holes as fit between the
    // margins. Size 400, margin 50 and pitch 100 give 300 / 100 + 1 = 4, and size 430 still gives
    // 4. A pitch of 0 or less gives 0, which also avoids the division. Margins much wider than the
    // plate can bring the result below 0, and drawsGrid turns that away.
    double k = parameterValue(n);
    if (parameterSpecialIndex(n) == 0)
        k = pitch > 0 ? std::trunc((size - 2 * margin) / pitch + 1) : 0;
    // Saturated before it becomes an int: the grid's size check refuses what this keeps.
    k = std::fmax(std::fmin(k, 2 * PlateMostHoles), -2 * PlateMostHoles);
    // The clamp is twice the largest grid so that a cut-off count is still too large: 200000 holes
    // in a single row exceed 100000.
    setParameterFallback(n, k);
    return int(k);
}

void ItemClass1232::readDimensions()
{
    noConnector = patternNumber != PlateCapPattern;
    ensureCalculated();
    width = parameterValue(PlateWidth);
    depth = parameterValue(PlateDepth);
    // The perforated sheet takes parameter 0 as its depth: 600 x 400 is worked as width 400 and
    // depth 600. From here on the fields and the parameters of the same name differ, which matters
    // wherever a parameter number is reported or labelled.
    if (patternNumber == PlatePerforatedPattern)
        std::swap(width, depth);
    rim = parameterValue(PlateRim);
    // Set to 0 ahead of the early return, so that a plate with a hole diameter of 0 does not keep
    // the counts of an earlier reading. Margins and pitches may then be old, but with both counts
    // at 0 gridAnswer stops before it uses them.
    holesAcrossDepth = holesAcrossWidth = 0;
    holeDiameter = parameterValue(PlateHoleDiameter);
    if (holeDiameter == 0)
        return;
    // Margins and pitches keep their fractions: an inch pitch of 0.75 is not 0.
    marginAcrossDepth = parameterValue(PlateMarginAcrossDepth);
    marginAcrossWidth = parameterValue(PlateMarginAcrossWidth);
    pitchAcrossDepth = parameterValue(PlatePitchAcrossDepth);
    pitchAcrossWidth = parameterValue(PlatePitchAcrossWidth);
    holesAcrossDepth = holeCount(PlateCountAcrossDepth, depth, marginAcrossDepth, pitchAcrossDepth);
    holesAcrossWidth = holeCount(PlateCountAcrossWidth, width, marginAcrossWidth, pitchAcrossWidth);
}

// Takes connector 1's allowance off the rim, down to 0 at the least. With addBack the result is
// the larger of the two: a rim of 25 and an allowance of 10 give 15 and then 25 again, while an
// allowance of 40 gives 0 and then 40.
void ItemClass1232::takeRimAllowance(bool addBack)
{
    if (patternNumber != PlateCapPattern && patternNumber != PlateOnormPattern)
        return;
    const double a = connectorAllowance(1);
    rim = a < rim ? rim - a : 0;
    if (addBack)
        rim += a;
}

// ------------------------------------------------------------------------------------------------
// Development and checks

void ItemClass1232::developFlatPattern()
{
    Passer passer;
    if (patternNumber == PlateCapPattern) {
        passer.addInt1(1);
        passer.addInt2(1);
    }
    readDimensions();
    // readDimensions has just restored the full rim, so the allowance comes off once per
    // development and does not pile up.
    takeRimAllowance(false);
    resetParts(1);
    if (noConnector) {
        // The first value is the diagonal of a square with the rim as its side, about 35.36 for a
        // rim of 25, taken after the allowance is off. The second is 270 less twice the corner
        // angle, so 90 gives 90.
        const NotchElement corner(rim / cosd(45), 270 - 2 * optionValue(PlateCornerAngle), 1, 1);
        passer.addObject(&corner);
    }
    const int extend = optionValue(PlateExtend) != 0 ? 1 : 0;
    std::unique_ptr<RectangularPlate> plate;
    if (patternNumber == PlateCornersPattern) {
        int32_t corners[4];
        // With the same-corners choice on, corner 1's option serves all four and the other three
        // are ignored.
        for (int i = 0; i < 4; ++i)
            corners[i] = int32_t(optionValue(optionValue(PlateSameCorners) == 1 ? PlateCorner1 : PlateCorner1 + i));
        // The two sheets without a rim give the depth before the width, the reverse of the rimmed
        // plate below; the grid's values across the depth come first for the same reason.
        plate = std::make_unique<RectangularPlate>(this, depth, width, nullptr, 0, extend, noConnector, corners);
    } else if (patternNumber == PlatePerforatedPattern) {
        plate = std::make_unique<RectangularPlate>(this, depth, width, nullptr, 0, extend, noConnector, nullptr);
        // A grid refused by the checks is not drawn either: a build may come before the check.
        if (drawsGrid())
            plate->setHoleGrid(holesAcrossDepth, holesAcrossWidth, marginAcrossDepth, marginAcrossWidth,
                               pitchAcrossDepth, pitchAcrossWidth, holeDiameter);
    } else {
        // The growth is added once to each overall dimension, not once per side: 600 x 400 with 5
        // becomes 605 x 405. The two sheets above are built without it.
        const double growth = optionValue(PlateGrowth);
        plate = std::make_unique<RectangularPlate>(this, width + growth, depth + growth, &passer, rim, extend,
                                                   noConnector, nullptr);
    }
    plate->developFlatPattern();
    plate->copyPiecesToOwner();
}

// Answers with the number of the first parameter that fails. The range tests read the parameters
// themselves, but gridAnswer judges the working fields, so readDimensions must run before it.
int ItemClass1232::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(PlateWidth, PlateSmallest * u, NoUpperLimit()))
        return PlateWidth;
    if (!parameterInRange(PlateDepth, PlateSmallest * u, NoUpperLimit()))
        return PlateDepth;
    if (!parameterInRange(PlateRim, 0, NoUpperLimit()))
        return PlateRim;
    readDimensions();
    return gridAnswer();
}

// Works on the fields of the last readDimensions and tests the pitches first, then the number of
// holes, then the margins, so a bad pitch is named before its effects are. With both counts at 0
// there is no grid to judge.
int ItemClass1232::gridAnswer()
{
    const int k1 = holesAcrossDepth, k2 = holesAcrossWidth;
    if (k1 == 0 && k2 == 0)
        return DimensionsValid;
    // A pitch of 0 or less counts no holes (automatic counts) and piles given ones up or runs them off the
    // plate backwards.
    auto pitchRefused = [&](int count, int pitch) {
        return parameterValue(pitch) <= 0 && (parameterSpecialIndex(count) == 0 || parameterValue(count) > 1);
    };
    if (pitchRefused(PlateCountAcrossDepth, PlatePitchAcrossDepth))
        return PlatePitchAcrossDepth;
    if (pitchRefused(PlateCountAcrossWidth, PlatePitchAcrossWidth))
        return PlatePitchAcrossWidth;
    // Multiplied as doubles because two clamped counts make 4e10, more than a 32-bit int holds.
    // The larger count is the one reported.
    if (double(k1) * double(k2) > PlateMostHoles)
        return k1 >= k2 ? PlateCountAcrossDepth : PlateCountAcrossWidth;
    const double r = holeDiameter / 2;
    // The last hole's edge may reach the plate's edge but not pass it, and the first may not cross
    // the near one. With diameter 10, margin 50 and pitch 100, four holes end at 5 + 50 + 300 =
    // 355 and fit a depth of 400; five end at 455 and are refused. The margin is named even when
    // the pitch or the count is what makes the grid too long.
    if (r + marginAcrossDepth + (k1 - 1) * pitchAcrossDepth > depth || r > marginAcrossDepth)
        return PlateMarginAcrossDepth;
    if (r + marginAcrossWidth + (k2 - 1) * pitchAcrossWidth > width || r > marginAcrossWidth)
        return PlateMarginAcrossWidth;
    return DimensionsValid;
}

// Both counts must be above 0, as gridAnswer lets a grid through when one of them is 0 or below.
bool ItemClass1232::drawsGrid()
{
    return holesAcrossDepth > 0 && holesAcrossWidth > 0 && gridAnswer() == DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Model

void ItemClass1232::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const Point3D p0(0, 0, 0);
    readDimensions();
    if (connectorsInModelSetting())
        takeRimAllowance(true);
    const double W = width, D = depth, L = rim;
    model->addMitredBox(p0, W, L, D, PlateFacesWithoutBottom, 0, 0, 1, 90, 90);
    if (!secondPass) {
        const bool perforated = patternNumber == PlatePerforatedPattern;
        // For the perforated sheet W holds parameter 1 and D parameter 0, so the labels are
        // exchanged to show the parameter that was really measured there.
        model->annotateDimension(perforated ? PlateDepth : PlateWidth, p0, PlateWidthPlacement, 0, 0);
        model->annotateDimension(perforated ? PlateWidth : PlateDepth, p0.plus(D / 2, W / 2, 0), PlateDepthPlacement,
                                 0, 0);
        model->annotateDimension(PlateRim, p0, PlateRimPlacement, 0, 0);
    }
    if (patternNumber == PlateCornersPattern && !secondPass) {
        // The plate runs from 0 to D in x and from -W/2 to W/2 in y; the labels go round it from x
        // = 0, y = -W/2.
        const Point3D corners[4] = {p0.minusY(W / 2), p0.plusY(W / 2), p0.plus(D, W / 2, 0), p0.plus(D, -W / 2, 0)};
        const char* const names[4] = {"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i)
            model->addLabel(String(names[i]), corners[i], PlateCornerPlacement, 0, 0);
    }
    const int k1 = holesAcrossDepth, k2 = holesAcrossWidth;
    if (drawsGrid()) {
        const double m1 = marginAcrossDepth, m2 = marginAcrossWidth, q1 = pitchAcrossDepth, q2 = pitchAcrossWidth;
        // The first hole, counted from the corner at x = 0, y = -W/2: margins of 50 on a W of 400
        // put it at 50, -150.
        const Point3D g = p0.plus(m1, m2 - W / 2, 0);
        model->addCircleGrid(g, k1, k2, q1, q2, holeDiameter, PlateGridSegments);
        // The margins and the pitches, each a dimension line from the first hole with its value half way.
        const struct {
            int parameter;
            double dx, dy;
        } lines[] = {{PlateMarginAcrossDepth, -m1, 0},
                     {PlateMarginAcrossWidth, 0, -m2},
                     {PlatePitchAcrossDepth, q1, 0},
                     {PlatePitchAcrossWidth, 0, q2}};
        // The margin lines run back from the first hole to the plate's edges, the pitch lines on
        // to where the next hole is due, even if the grid has one hole in that direction. The
        // lines are drawn on both passes, the values on the first alone.
        for (const auto& line : lines) {
            model->addLine(g, g.plus(line.dx, line.dy, 0), PlateGridLineViews, PlateGridLineStyle);
            if (!secondPass)
                model->annotateDimension(line.parameter, g.plus(line.dx / 2, line.dy / 2, 0), PlateGridPlacement, 0, 0);
        }
    }
    if (patternNumber == PlateCapPattern) {
        if (!secondPass) {
            model->annotateConnector(p0.plusX(D / 2), PlateConnectorPlacement, 0, 0, 0);
            model->annotateSeam(p0.plus(D / 2, -W / 2, L / 2), PlateConnectorPlacement, 0, 0);
        }
        const Point3D s = p0.plus(D / 2, 0, -L / 2);
        // Unlike the marks above, the connector run and the two diagonals are added on a second
        // pass too.
        model->addRectangularRun(0, s, D, W, 0, 3, 1, 270, 1, 0);
        model->turnConnectorBox(1, 90);
        model->addLine(Point3D(0, -W / 2, L / 2), Point3D(D, W / 2, L / 2), PlateDiagonalViews, PlateDiagonalStyle);
        model->addLine(Point3D(D, -W / 2, L / 2), Point3D(0, W / 2, L / 2), PlateDiagonalViews, PlateDiagonalStyle);
    }
}

// ------------------------------------------------------------------------------------------------
// Ends

void ItemClass1232::declareConnectors()
{
    // The same two patterns for which takeRimAllowance asks for connector 1's allowance, so the
    // two conditions must change together.
    if (patternNumber != PlateCapPattern && patternNumber != PlateOnormPattern)
        return;
    declareConnector(PlateWidth, PlateDepth, 1, -1, "", 1);
    if (patternNumber == PlateCapPattern)
        declareSeam(0, 0, "");
}

// Takes the rim from the parameter and not from the field, so an allowance that a development has
// taken off does not move the point.
int ItemClass1232::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 0, patternNumber == PlateCapPattern ? 1 : 0, parameterValue(PlateRim), 0), -1);
    return 1;
}
