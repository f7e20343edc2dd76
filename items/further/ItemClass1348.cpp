/*
 * Builds the 3D model of a level tray bend in one of five constructions, with the bend's axis
 * through the origin. The inlet starts at y = -E and runs towards +y, the curve sweeps from 0 to
 * A, and outletEnd gives the matching point at the far end. fillModel refreshes the working values
 * through readDimensions before it picks a builder, because the builders read them without
 * recalculating. The constructor adds only part of the parameters; upgradeParameters appends the
 * rest.
 */
#include "items/further/ItemClass1348.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

namespace {

constexpr int32_t BendOuterWallLabel = 4590;
const int32_t BendConstructions[] = {4238, 4239, 4240, 4614, 4709, -1};
const int32_t BendOuterWalls[] = {69, 4589, 35, -1};
constexpr double BendThreeFlatFaces = 1, BendTwoFlatFaces = 2;
// The only angle at which a stored three-faced outer wall stays three-faced.
constexpr double SquareBendAngle = 90;

} // namespace

ItemClass1348::ItemClass1348(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width, 600, WidthLabel);
    addLength(Depth, 100, DepthLabel);
    addAngle(Angle, 100, AngleLabel);
    addLength(Radius, 300, RadiusLabel);
    addLength(Extension, 50, ExtensionLabel);
    addRungBlock(RungBlock, 300, 300);
    addRungCountOption(RungCount);
    this->patternNumber = patternNumber;
}

void ItemClass1348::upgradeParameters()
{
    // Each version step raises the stored number as it adds its parameters, so a second upgrade
    // does not add them twice.
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addConstructionOption(Construction);
    }
    setOptionChoices(Construction, BendConstructions);
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new ChoiceOption(FlatInnerWall, 0, CornerLabel, CornerShapes));
        addOption(new ChoiceOption(OuterWall, 0, BendOuterWallLabel, CornerShapes));
    }
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addWireBlock(WireBlock);
    }
    // Never raised beyond 4, so this runs at every upgrade: stored items rely on a three-faced outer wall
    // turning into a two-faced one, once reloaded, unless the bend is square.
    if (parameterSetVersion <= CurrentVersion) {
        setOptionChoices(OuterWall, BendOuterWalls);
        // The comparison is exact: at 90 a stored 1 stays, while at 100 or 89.9 it becomes 2.
        if (parameterValue(Angle) != SquareBendAngle && optionValue(OuterWall) == BendThreeFlatFaces)
            optionValue(OuterWall) = BendTwoFlatFaces;
    }
}

void ItemClass1348::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    A = parameterValue(Angle);
    R = parameterValue(Radius);
    E = parameterValue(Extension);
    readRungBlock(RungBlock);
    readWireBlock(WireBlock);
    rungs = rungCount(RungCount);
}

int ItemClass1348::checkDimensions(int)
{
    // The braced list runs all five checks before the loop starts; the loop then reports the first
    // failure in list order.
    for (int answer : {checkSizes({Width, Depth}), checkAngle(Angle, 0, 180), checkNotNegative({Radius, Extension}),
                       checkWireBlock(WireBlock, true), checkRungCount(RungCount)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    return DimensionsValid;
}

Point3D ItemClass1348::outletEnd(double r) const
{
    // For r = 600, A = 90 and E = 50 the curve ends at (0, 600) and the extension carries on to
    // (-50, 600).
    return Point3D(0, 0, 0).polarXY(r, A).polarXY(E, A + 90);
}

void ItemClass1348::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin(0, 0, 0);
    switch (optionChoice(Construction)) {
    case Ladder:
        buildLadder(*model);
        break;
    case Basket:
        buildBasket(*model);
        break;
    case RodBasket:
        buildRodBasket(*model);
        break;
    case Channel:
    case ClosedBox:
        model->addRectangularBend(origin, W, D, R, E, A, 0, optionChoice(Construction) == Channel ? OpenTop : AllFaces,
                                  optionValue(FlatInnerWall) != 0, heelFor(optionChoice(OuterWall), A));
        break;
    default:
        break;
    }
    // Both end marks sit on the centre line at radius R + W/2 and are added whichever construction
    // was chosen.
    addEndMark(*model, Point3D(R + W / 2, -E, 0), 180, 1);
    addEndMark(*model, outletEnd(R + W / 2), A, 2);
}

void ItemClass1348::buildLadder(Pattern3d& model)
{
    const Point3D origin(0, 0, 0);
    const double t = railThickness;
    // The inner rail fills the radii R - t to R and the outer one starts at R + W, which leaves
    // the full W clear between them.
    model.addRectangularBend(origin, t, D, R - t, E, A, 0, AllFaces, 0, 0);
    model.addRectangularBend(origin, t, D, R + W, E, A, 0, AllFaces, 0, 0);
    // This puts the rung's top face rungDepth below the tray's upper edge. With D = 100, rungDepth
    // = 60 and rungHeight = 20 the centre is at -20 and the top at -10, 60 below +50.
    const double zr = -(rungDepth - D / 2 + rungHeight / 2);
    addRung(model, Point3D(R, -(E - firstRung), zr), W, 0);
    addRung(model, origin.polarXY(R, A).polarXY(E - firstRung, A + 90).plusZ(zr), W, A);
    // The count includes the two end rungs, which sit in the extensions. With A = 90 and 4 rungs
    // the step is 30 and the loop adds those at 30 and 60; with 2 it adds none.
    const double step = A / (rungs - 1);
    for (int i = 1; i <= rungs - 2; ++i)
        addRung(model, origin.polarXY(R, i * step).plusZ(zr), W, i * step);
}

// Each basket covers its extension plus the centre line's tangent up to the bisector: R = 300, W =
// 600, A = 90 and E = 50 give 600 + 50 = 650.
void ItemClass1348::buildBasket(Pattern3d& model)
{
    // Two straight baskets meeting on the bend's bisector.
    const double length = (R + W / 2) * tand(A / 2) + E;
    addBasket(model, Point3D(R + W / 2, -E, 0), W, D, length, 0, 0, 90);
    addBasket(model, outletEnd(R + W / 2), W, D, length, 0, 0, A + 270);
}

void ItemClass1348::buildRodBasket(Pattern3d& model)
{
    // Short baskets of two cross frames each, joined along the sides by rods: one at mid height on the
    // inner side, two (mid height and the top edge) on the outer.
    const Point3D origin(0, 0, 0);
    const double shortLength = pitchAlong + wireSize;
    addBasket(model, Point3D(R + W / 2, -E, 0), W, D, shortLength, 0, 0, 90);
    // These two points track the leading end of the last basket placed, where the next rods begin.
    Point3D outer(R + W, -E + shortLength, 0), inner(R, -E + shortLength, 0);
    addBasket(model, outletEnd(R + W / 2), W, D, shortLength, 0, 0, A + 270);
    const Point3D outerLast = outletEnd(R + W).polarXY(shortLength, A + 270);
    const Point3D innerLast = outerLast.polarXY(W, A + 180);
    // The capture is by reference, so each call starts from the current outer and inner. They must
    // be moved on only after the call, or the rods would start at the wrong end of the new basket.
    auto joinSides = [&](const Point3D& outerTo, const Point3D& innerTo) {
        addRod(model, outer, outerTo);
        addRod(model, inner, innerTo);
        addRod(model, outer.plusZ(D / 2), outerTo.plusZ(D / 2));
    };
    const double step = A / (rungs - 1);
    for (int i = 1; i <= rungs - 2; ++i) {
        const double a = i * step;
        addBasket(model, origin.polarXY(R + W / 2, a), W, D, shortLength, 0, 0, a + 90, 1);
        // Half a basket length back from the radius line at angle a is the near end of this
        // basket, where the rods from the previous one arrive.
        const Point3D s = origin.polarXY(R + W, a).polarXY(shortLength / 2, a + 270);
        const Point3D t = s.polarXY(W, a + 180);
        joinSides(s, t);
        outer = s.polarXY(shortLength, a + 90);
        inner = t.polarXY(shortLength, a + 90);
    }
    // Closes the last gap to the outlet basket; with 2 rungs this is the only join, straight from
    // inlet to outlet.
    joinSides(outerLast, innerLast);
}
