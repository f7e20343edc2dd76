/*
 * Works out a narrowing tray's straights and slope from its dimensions and builds the model in one
 * of four constructions. readDimensions is the hub: it settles the option states, then fills the
 * working values that checkDimensions judges and the builders read, so it has to run before
 * slopes, narrowShift, buildLadder or buildWalls are relied on. Across the tray, the offset choice
 * decides which sides move in; along it, the length splits into straight, slopeRun and narrowRun,
 * which add up to L.
 */
#include "items/further/ItemClass1351.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int32_t ReducerOffsetLabel = 967, ReducerSlopeLabel = 3, ReducerDepth2Label = 1;
const int32_t ReducerOffsets[] = {837, 1191, 1189, -1};
const int32_t ReducerConstructions[] = {4238, 4239, 4240, 4614, -1};
const int32_t ReducerSlopeModes[] = {66, 65, -1};
const int32_t ReducerDepthNotGiven[] = {3973, -1};
constexpr double ReducerAngleTolerance = 0.01;
// Placement codes of the model's dimension annotations, and the centre line's view and style.
constexpr int ReducerAnnotation = 9, ReducerDepthAnnotation = 54, CentreLineView = 2, CentreLineStyle = 9;

} // namespace

ItemClass1351::ItemClass1351(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width1, 600, WidthLabel);
    addLength(Depth1, 150, DepthLabel);
    addLength(Width2, 450, WidthLabel);
    addAngle(SlopeAngle, 20, AngleLabel);
    addLength(Length, 450, LengthLabel);
    addLength(Straight, 200, ExtensionLabel);
    addRungBlock(RungBlock, 120, 80);
    addOption(new ChoiceOption(Offset, 0, ReducerOffsetLabel, ReducerOffsets));
    this->patternNumber = patternNumber;
}

// Each step runs only for an item whose stored version is below it and raises the version as it
// goes, so an old item passes through the steps in order and a current one gains nothing twice.
void ItemClass1351::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addConstructionOption(Construction);
    }
    // Outside the version checks, so an item that already has the option gets this list too.
    setOptionChoices(Construction, ReducerConstructions);
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new ChoiceOption(SlopeMode, 0, ReducerSlopeLabel, ReducerSlopeModes));
    }
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addWireBlock(WireBlock);
    }
    if (parameterSetVersion < 5) {
        parameterSetVersion = 5;
        // The depth starts at SpecialValueBase instead of a length, so an item from before this
        // dimension goes on with D2 = D1.
        addParameter(new Parameter(Depth2, SpecialValueBase, ReducerDepth2Label, UnitKindLength));
    }
    if (Parameter* depth = parameter(Depth2))
        depth->setSpecialValues(ReducerDepthNotGiven);
    upgradeBottomPattern(BottomPattern, 6);
}

int ItemClass1351::applyOptionStates()
{
    slopeGiven = optionValue(SlopeMode) != SlopeCalculated;
    for (int n : {SlopeAngle, Straight}) {
        if (slopeGiven)
            setParameterPrimary(n);
        else
            markParameterCalculated(n);
    }
    return 1;
}

bool ItemClass1351::slopes(int side)
{
    // The choice names the one side that slopes, so a side stays straight only when the other is
    // named; with both sloping, neither test excludes a side.
    const int which = optionChoice(Offset);
    return side == 1 ? which != SideTwoSlopes : which != SideOneSlopes;
}

double ItemClass1351::narrowShift()
{
    // Only side 1 moves the narrow end's left edge. With 600 to 450 the shift is 75 when both
    // sides slope, 150 when side 1 slopes alone and 0 when side 2 does.
    return slopes(1) ? offset : 0;
}

void ItemClass1351::readDimensions()
{
    ensureCalculated();
    // Sets slopeGiven, which the branch below depends on, so it comes before the dimensions are
    // read.
    applyOptionStates();
    W1 = parameterValue(Width1);
    D1 = parameterValue(Depth1);
    W2 = parameterValue(Width2);
    L = parameterValue(Length);
    D2 = parameterSpecialIndex(Depth2) >= 0 ? D1 : parameterValue(Depth2);
    setParameterFallback(Depth2, D2);
    offset = W1 - W2;
    // Two sloping sides share the difference: 600 to 450 moves each in by 75, a single side by
    // 150.
    if (optionChoice(Offset) == BothSidesSlope)
        offset /= 2;
    if (slopeGiven) {
        angle = parameterValue(SlopeAngle);
        straight = parameterValue(Straight);
        // The angle is measured from the across direction, so a larger angle gives a longer slope.
        // Offset 75 at 20 degrees runs 27.3 along the tray; with L = 450 and a straight of 200,
        // narrowRun is 222.7.
        slopeRun = tand(angle) * offset;
    } else {
        angle = VectorAngle(L, offset, false, ReducerAngleTolerance);
        straight = 0;
        // The slope takes the whole length; worked out through tan(angle) it would fail where the sides do
        // not move (tan 90).
        slopeRun = L;
    }
    narrowRun = L - slopeRun - straight;
    slopeLength = std::sqrt(slopeRun * slopeRun + offset * offset);
    readRungBlock(RungBlock);
    readWireBlock(WireBlock);
}

int ItemClass1351::checkDimensions(int)
{
    // Both checks are evaluated before the loop starts, and the sizes' answer is the first to be
    // returned. The derived lengths below are worked out only once both have passed.
    for (int answer : {checkSizes({Width1, Depth1, Width2, Length, Depth2}), checkWireBlock(WireBlock, true)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    if (slopeGiven) {
        // tan 90 leaves no run along the tray, and at 0 the side would jump straight across.
        if (checkAngle(SlopeAngle, 0, 90) != DimensionsValid)
            return SlopeAngle;
        if (straight < 0)
            return Straight;
        // A narrow end wider than the wide one would slope backwards.
        if (slopeRun < 0)
            return Width2;
    }
    // A slope longer than the tray would draw the narrow straight backwards.
    if (narrowRun < 0)
        return Length;
    return DimensionsValid;
}

void ItemClass1351::declareConnectors()
{
    declareConnector(Width1, Depth1, 1, -1, "", 1);
    declareConnector(Width2, Depth2, 1, -1, "", 1);
}

// ------------------------------------------------------------------------------------------------
// Model: the tray runs along +y from the wide end (y = 0, centred on x = 0) to the narrow end (y = L);
// side 1 lies at -x, side 2 at +x; mid height of the wide end is z = 0.

void ItemClass1351::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin(0, 0, 0);
    const Point3D narrow(-W1 / 2 + W2 / 2 + narrowShift(), L, -(D1 - D2) / 2);
    const int construction = optionChoice(Construction);
    if (construction == Ladder) {
        buildLadder(*model);
    } else if (construction == Basket) {
        // Two baskets meeting at the middle of the slope.
        addBasket(*model, origin, W1, D1, slopeRun / 2 + straight, 0, 0, 90);
        addBasket(*model, Point3D(narrow.x, L, 0), W2, D2, slopeRun / 2 + narrowRun, 0, 0, 270);
    } else {
        const bool closed = construction == ClosedBox;
        buildWalls(*model, closed);
        if (optionChoice(BottomPattern) > 0)
            addBottomPattern(*model, origin.plusZ(closed ? D1 : 0), W2, D1, L, 90, BottomPattern);
    }
    addEndMark(*model, origin, 180, 1);
    addEndMark(*model, narrow, 0, 2);
    model->annotateDimension(Width1, origin, ReducerAnnotation, 0, 0);
    model->annotateDimension(Depth1, origin, ReducerDepthAnnotation, 0, 0);
    model->annotateDimension(Width2, narrow, ReducerAnnotation, 0, 0);
    model->addLine(origin, Point3D(0, L, 0), CentreLineView, CentreLineStyle);
    model->annotateDimension(Length, Point3D(0, L / 2, 0), ReducerAnnotation, 0, 0);
    // The straight's dimension goes on the side wall that does not slope: +x when side 1 slopes,
    // otherwise -x.
    const double straightSide = optionChoice(Offset) == SideOneSlopes ? W1 / 2 : -W1 / 2;
    model->annotateDimension(Straight, Point3D(straightSide, straight / 2, 0), ReducerAnnotation, 0, 0);
}

void ItemClass1351::buildLadder(Pattern3d& model)
{
    const double t = railThickness;
    for (int side : {1, 2}) {
        // The mitres halve the turn between the run and the slope.
        const double h = side == 1 ? -(90 - angle) / 2 : (90 - angle) / 2;
        // The rail's centre line lies half its thickness outside the tray's width, which leaves W1
        // clear between the rails.
        Point3D at(side == 1 ? -(W1 + t) / 2 : (W1 + t) / 2, 0, 0);
        auto piece = [&](double length, double direction, double startCut, double endCut) {
            model.addSectionPiece(at, t, D1, length, 0, AllFaces, direction, 0, 0, startCut, endCut, 1);
            // Each piece starts where the previous one ended, so the calls must follow the rail
            // from the wide end to the narrow one.
            at = at.polarXY(length, direction);
        };
        if (slopes(side)) {
            // At an angle of 20, side 1 has h = -35: the straight ends with a cut of 55, the slope
            // has 125 at both ends and the narrow run starts with 55. Side 2 mirrors this with h =
            // 35.
            piece(straight, 90, 90, 90 + h);
            piece(slopeLength, side == 1 ? angle : 180 - angle, 90 - h, 90 - h);
            piece(narrowRun, 90, 90 + h, 90);
        } else {
            piece(L, 90, 90, 90);
        }
    }
    // One rung at each end, whatever the length.
    const double zr = -(rungDepth - D1 / 2 + rungHeight / 2);
    addRung(model, Point3D(-W1 / 2, firstRung, zr), W1, 0);
    addRung(model, Point3D(-W1 / 2 + narrowShift(), L - firstRung, zr), W2, 0);
}

void ItemClass1351::buildWalls(Pattern3d& model, bool closed)
{
    const double k = narrowShift(), top = D1 / 2, step = D1 - D2;
    const Point3D a(-W1 / 2, straight, top), b(W1 / 2, straight, top);
    const Point3D c(-W1 / 2 + k, straight + slopeRun, top), f = c.plusX(W2);
    const Point3D a1 = a.plusZ(-D1), b1 = b.plusZ(-D1), c1 = c.plusZ(-D1), f1 = f.plusZ(-D1);
    model.addQuadFace(a, c, c1, a1, 15, -1, 0, 0);
    model.addQuadFace(b, f, f1, b1, 15, -1, 0, 0);
    // The mask is 5 between two straights, 13 without the wide one, 7 without the narrow one and
    // 15, as on the side walls, without either.
    const int mask = (straight == 0 ? 13 : 5) + (narrowRun == 0 ? 2 : 0);
    model.addQuadFace(a1, c1, f1, b1, mask, -1, 0, 0);
    if (closed) {
        model.addQuadFace(a, c, f, b, mask, -1, 0, 0);
        // Where the depth changes the lid steps down to the narrow part.
        if (step != 0)
            model.addQuadFace(c, f, f.plusZ(-step), c.plusZ(-step), 5, -1, 0, 0);
    }
    const int profile = closed ? AllFaces : OpenTop;
    // Both straights are drawn outwards from the slope, this one back to y = 0 and the next on to
    // y = L. Lowering the narrow one by step / 2 keeps the bottoms level: depths 150 and 100 put
    // its centre at -25 and its bottom at -75, like the wide end's.
    model.addSectionPieceContinued(Point3D(0, straight, 0), W1, D1, straight, 0, profile, 270, 0, 0, 90, 90);
    model.addSectionPieceContinued(Point3D(c.x + W2 / 2, straight + slopeRun, -step / 2), W2, D2, narrowRun, 0,
                                   profile, 90, 0, 0, 90, 90);
}
