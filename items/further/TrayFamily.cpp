/*
 * Registers the parameter and option blocks shared by tray items, reads them back into working
 * values, checks them, and draws rungs, baskets, rods and end marks into a 3D model. A block is
 * known only by its first parameter number, so adding, reading and checking must be given the same
 * number. The pieces take their sections and pitches from the member values, not from the
 * parameters, so the matching read has to run before anything is drawn. Checks answer a position
 * to refuse, while the clamping helpers keep unchecked values usable.
 */
#include "items/further/TrayFamily.h"

#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Label messages of the shared blocks.
constexpr int32_t RailThicknessLabel = 4538;
constexpr int32_t RungWidthLabel = 4539;
constexpr int32_t RungHeightLabel = 4540;
constexpr int32_t RungDepthLabel = 4541;
constexpr int32_t RungCountLabel = 4543;
constexpr int32_t FirstRungLabel = 4544;
constexpr int32_t WireSizeLabel = 4615;
constexpr int32_t PitchAlongLabel = 4616;
constexpr int32_t PitchAcrossLabel = 4617;
constexpr int32_t ConstructionLabel = 16;
constexpr int32_t BottomPatternLabel = 1920;
constexpr int32_t BottomPatternLaterLabel = 500;
constexpr int32_t SlotWidthLabel = 1934;
constexpr int32_t SlotLengthLabel = 1935;

// Choice lists are handed over without a count, so the closing -1 has to stay last.
const int32_t TrayConstructions[] = {4238, 4239, 4240, -1};
const int32_t BottomPatternsFirst[] = {65, 66, -1};
const int32_t BottomPatternsLater[] = {65, 1920, 34, -1};

// The rail and rung block's defaults, but the rung depth and first rung offset, which the classes give.
constexpr double RailThicknessDefault = 25;
constexpr double RungSideDefault = 25;
constexpr double WireSizeDefault = 5;
constexpr double PitchAlongDefault = 150;
constexpr double PitchAcrossDefault = 75;
constexpr double DefaultRungCount = 3;
// The largest signed 32-bit value, which in practice leaves the slot sizes without an upper limit.
constexpr double OpenSlotRange = 2147483647.0;

// The rung block's parameters after its first.
enum : int { RailOffset, RungWidthOffset, RungHeightOffset, RungDepthOffset, FirstRungOffset };
// Offsets within the wire block; adding, reading and checking all go through them, so a change of
// order here moves all three together.
enum : int { WireOffset, AlongOffset, AcrossOffset };

// Pieces with square ends, their start edges drawn.
constexpr int SquareCut = 90;
constexpr int StartEdgesDrawn = 1;

} // namespace

const int32_t TrayItem::CornerShapes[] = {69, 4589, -1};

// ------------------------------------------------------------------------------------------------
// Ends

void TrayItem::declareConnectors()
{
    for (int end = 0; end < 2; ++end)
        declareConnector(0, 1, 1, -1, "", 1);
}

// ------------------------------------------------------------------------------------------------
// Registration

void ModelOnlyItem::addLength(int n, double millimetres, int32_t label, int group)
{
    addParameter(InDatabaseUnits(new Parameter(n, millimetres, label, UnitKindLength)), group);
}

// Unlike addLength, this does no unit conversion, since degrees are the same in every length unit.
void ModelOnlyItem::addAngle(int n, double degrees, int32_t label, int group)
{
    addParameter(new Parameter(n, degrees, label, UnitKindPlain), group);
}

void TrayItem::addRungBlock(int first, double rungDepthDefault, double firstRungOffsetDefault)
{
    // The block takes five consecutive numbers: with first 6 it fills parameters 6 to 10, so a
    // class's next parameter can start at 11.
    addLength(first + RailOffset, RailThicknessDefault, RailThicknessLabel);
    addLength(first + RungWidthOffset, RungSideDefault, RungWidthLabel);
    addLength(first + RungHeightOffset, RungSideDefault, RungHeightLabel);
    addLength(first + RungDepthOffset, rungDepthDefault, RungDepthLabel);
    addLength(first + FirstRungOffset, firstRungOffsetDefault, FirstRungLabel);
}

void TrayItem::addWireBlock(int first)
{
    addLength(first + WireOffset, WireSizeDefault, WireSizeLabel);
    addLength(first + AlongOffset, PitchAlongDefault, PitchAlongLabel);
    addLength(first + AcrossOffset, PitchAcrossDefault, PitchAcrossLabel);
}

void TrayItem::addRungCountOption(int k)
{
    addOption(new IntegerOption(k, DefaultRungCount, FewestRungs, MostRungs, RungCountLabel));
}

void TrayItem::addConstructionOption(int orderKey)
{
    addOption(new ChoiceOption(orderKey, 0, ConstructionLabel, TrayConstructions));
}

void TrayItem::upgradeBottomPattern(int k, int added)
{
    // Each step raises the stored version, so it runs once per item. With added 2, an item at
    // version 1 takes both steps and ends at 3, one at version 2 takes only the second, and one at
    // 3 takes neither.
    if (parameterSetVersion < added) {
        parameterSetVersion = added;
        addOption(new ChoiceOption(k, 0, BottomPatternLabel, BottomPatternsFirst));
    }
    // Must follow the first step, because it changes the choices and label of option k, which that
    // step adds.
    if (parameterSetVersion < added + 1) {
        parameterSetVersion = added + 1;
        setOptionChoices(k, BottomPatternsLater);
        setOptionLabel(k, BottomPatternLaterLabel);
        addOption(new RangeOption(k + 1, 0, 0, OpenSlotRange, SlotWidthLabel));
        addOption(new RangeOption(k + 2, 0, 0, OpenSlotRange, SlotLengthLabel));
    }
}

// ------------------------------------------------------------------------------------------------
// Working values

void TrayItem::readRungBlock(int first)
{
    railThickness = parameterValue(first + RailOffset);
    rungWidth = parameterValue(first + RungWidthOffset);
    rungHeight = parameterValue(first + RungHeightOffset);
    rungDepth = parameterValue(first + RungDepthOffset);
    // The parameter gives the gap before the rung's near edge, so half the width leads to its
    // centre: a width of 25 and an offset of 100 give 112.5. rungWidth must already be read.
    firstRung = rungWidth / 2 + parameterValue(first + FirstRungOffset);
}

void TrayItem::readWireBlock(int first)
{
    wireSize = parameterValue(first + WireOffset);
    pitchAlong = parameterValue(first + AlongOffset);
    pitchAcross = parameterValue(first + AcrossOffset);
}

int TrayItem::rungCount(int k)
{
    const double n = optionValue(k);
    // Written as a negated comparison so that NaN also ends up at the fewest rungs.
    if (!(n >= FewestRungs))
        return FewestRungs;
    // The upper limit is tested before the conversion, because converting a double too large for
    // int is undefined. 7.9 gives 7, and 1e12 gives 20.
    return n >= MostRungs ? MostRungs : int(n);
}

int TrayItem::optionChoice(int k)
{
    // Truncation goes toward zero, so 2.9 chooses 2 and -0.5 chooses 0; NaN fails the comparison
    // below and gives -1.
    const double value = optionValue(k);
    // A value beyond every choice (a damaged file) chooses nothing rather than overflowing.
    return std::fabs(value) < 1000 ? int(value) : -1;
}

// ------------------------------------------------------------------------------------------------
// Checks

int TrayItem::checkSizes(std::initializer_list<int> positions)
{
    // The order of the list decides what is reported: for {1, 0} with both too small, the answer
    // is 1.
    const double smallest = unitScale();
    for (int n : positions)
        if (!parameterInRange(n, smallest, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

int TrayItem::checkNotNegative(std::initializer_list<int> positions)
{
    for (int n : positions)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

int TrayItem::checkAngle(int n, double low, double high)
{
    const double a = parameterValue(n);
    // Both limits are themselves refused: between 0 and 180, 179.9 passes and 180 does not. NaN
    // fails too.
    return a > low && a < high ? DimensionsValid : n;
}

int TrayItem::checkWireBlock(int first, bool withWire)
{
    const double wire = parameterValue(first + WireOffset);
    if (withWire && !(wire > 0))
        return first + WireOffset;
    for (int n : {first + AlongOffset, first + AcrossOffset}) {
        const double pitch = parameterValue(n);
        // With a wire of 5, a pitch of 5 passes and 4 is refused; without withWire, 4 passes and
        // the wire size plays no part.
        if (!(pitch > 0) || (withWire && pitch < wire))
            return n;
    }
    return DimensionsValid;
}

int TrayItem::checkRungCount(int k)
{
    const double n = optionValue(k);
    // Answers a general refusal instead of k, since k numbers an option and the other checks
    // answer parameter positions. The value is not truncated first, so 20.5 is refused here
    // although rungCount would make it 20.
    return n >= FewestRungs && n <= MostRungs ? DimensionsValid : DimensionsRefused;
}

// ------------------------------------------------------------------------------------------------
// Pieces

void TrayItem::addEndMark(Pattern3d& model, const Point3D& at, double direction, int end, int boxCode, double tilt)
{
    model.addConnectorSolid(at, direction, end, 0, 0, boxCode, tilt);
}

void TrayItem::addRung(Pattern3d& model, const Point3D& start, double length, double az, double ay, double ax)
{
    // The section comes from readRungBlock's values, which are 0 until it has run.
    model.addSectionPiece(start, rungWidth, rungHeight, length, 0, AllFaces, az, ay, ax, SquareCut, SquareCut,
                          StartEdgesDrawn);
}

void TrayItem::addBasket(Pattern3d& model, const Point3D& origin, double width, double height, double length,
                         double ax, double ay, double az, int middle)
{
    // The turns are passed here as ax, ay, az, while addRung takes az, ay, ax; swapping them
    // compiles without complaint.
    model.addBarFrame(origin, width, height, length, wireSize, pitchAlong, pitchAcross, ax, ay, az, middle);
}

int TrayItem::heelFor(int wanted, double angle)
{
    const bool twoFaces = wanted != 0 && wanted != 1;
    // Only the two-face heel falls back: 2 stays 2 at 90 degrees and becomes 0 at 180, while 1
    // stays 1 at any angle. The negated comparison sends NaN to the curved heel as well.
    return twoFaces && !(angle < 180) ? 0 : wanted;
}

Def3DArc TrayItem::trayArc(const Point3D& centre, double radius, double start, double end)
{
    return Def3DArc(centre, radius, start, end, 63, segmentSetting(), 1, StyleModelLine, SpacingEqualAngles);
}

void TrayItem::addRod(Pattern3d& model, const Point3D& from, const Point3D& to)
{
    model.addSectionPieceBetween(from, to, wireSize, wireSize);
}

void TrayItem::addBottomPattern(Pattern3d& model, const Point3D& origin, double width, double height, double length,
                                double angle, int k)
{
    // The pitches come from readWireBlock, and options k + 1 and k + 2 exist only once
    // upgradeBottomPattern has taken its second step.
    model.addGridMarks(origin, width, height, length, pitchAlong, pitchAcross, angle, optionValue(k + 1),
                       optionValue(k + 2), optionChoice(k));
}
