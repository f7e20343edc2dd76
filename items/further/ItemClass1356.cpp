#include "items/further/ItemClass1356.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int32_t OffsetStepLabel = 967;
const int32_t OffsetConstructions[] = {4238, 4709, 4240, -1};
constexpr int32_t OffsetConstructionLabel = 16;
constexpr double OffsetAngleTolerance = 0.01;

} // namespace

ItemClass1356::ItemClass1356(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width, 600, WidthLabel);
    addLength(Depth, 100, DepthLabel);
    addLength(Length, 100, LengthLabel);
    addLength(Offset, 100, OffsetStepLabel);
    addLength(Extension, 50, ExtensionLabel);
    addWireBlock(WireBlock);
    addRungCountOption(RungCount);
    this->patternNumber = patternNumber;
}

void ItemClass1356::upgradeParameters()
{
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(Construction, 0, OffsetConstructionLabel, OffsetConstructions));
    }
}

void ItemClass1356::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    L = parameterValue(Length);
    S = parameterValue(Offset);
    E = parameterValue(Extension);
    readWireBlock(WireBlock);
    rungs = rungCount(RungCount);
}

int ItemClass1356::checkDimensions(int)
{
    for (int answer : {checkSizes({Width, Depth, Length}), checkNotNegative({Extension}), checkWireBlock(WireBlock, true)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    return DimensionsValid;
}

void ItemClass1356::workOutSlope()
{
    const double run = L - 2 * E;
    tangentHalfAngle(D, std::fabs(S), run, tangentLength, halfTurn);
    // The bend is worked out for the size of the step; a step down turns the other way, and its mitres
    // must turn with it or the pieces would not meet.
    if (S < 0)
        halfTurn = -halfTurn;
    slopeAngle = VectorAngle(S, run - tangentLength, false, OffsetAngleTolerance);
    // The same length as (run - g) / cos(slope), without dividing by zero when the slope stands straight up
    // (a run that leaves no room for the bend).
    slopeLength = std::hypot(run - tangentLength, S);
}

// ------------------------------------------------------------------------------------------------
// Model: the tray along x from the inlet at the origin to the outlet at (L, S, 0), its width along z and
// its depth along y.

void ItemClass1356::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    workOutSlope();
    const double g = tangentLength, q = halfTurn, s = slopeAngle, l = slopeLength;
    const Point3D origin(0, 0, 0), firstJoint(E + g / 2, 0, 0);
    const Point3D secondJoint = firstJoint.polarXY(l, s);
    const int construction = optionChoice(Construction);
    if (construction == OffsetRodBasket) {
        buildRodBasket(*model, firstJoint);
    } else if (construction == OffsetChannel || construction == OffsetBox) {
        // The channel leaves out the side across the depth that faces +y: its open top.
        const int profile = construction == OffsetBox ? AllFaces : OpenSide;
        model->addSectionPiece(origin, D, W, E + g / 2, 0, profile, 0, 0, 0, 90, 90 + q, 1);
        model->addSectionPiece(firstJoint, D, W, l, 0, profile, s, 0, 0, 90 - q, 90 - q, 1);
        model->addSectionPiece(secondJoint, D, W, g / 2 + E, 0, profile, 0, 0, 0, 90 + q, 90, 1);
    }
    addEndMark(*model, origin, 90, 1, 1);
    addEndMark(*model, Point3D(L, S, 0), 270, 2, 2);
}

void ItemClass1356::buildRodBasket(Pattern3d& model, const Point3D& firstJoint)
{
    const double g = tangentLength, s = slopeAngle, l = slopeLength;
    // Every basket is turned 270 about x: its width along z, its depth along y.
    const Point3D origin(0, 0, 0);
    const Point3D slopeStart = firstJoint.polarXY(g / 2, s);
    const Point3D lastStart = slopeStart.polarXY(l - g / 2, s).plusX(g / 2);
    addBasket(model, origin, W, D, E, 270, 0, 0);
    addBasket(model, slopeStart, W, D, l - g, 270, 0, s);
    addBasket(model, lastStart, W, D, E, 270, 0, 0);
    // Rods close the gaps at both joints along the two sides.
    const Point3D slopeEnd = lastStart.minusX(g / 2).polarXY(g / 2, s + 180);
    for (double z : {W / 2, -W / 2}) {
        addRod(model, Point3D(E, 0, z), slopeStart.plusZ(z));
        addRod(model, lastStart.plusZ(z), slopeEnd.plusZ(z));
    }
}
