#include "items/further/ItemClass1350.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

namespace {

constexpr int32_t VerticalRadiusLabel = 4580, VerticalDirectionLabel = 16;
const int32_t VerticalDirections[] = {4219, 4220, -1};
// The outer wall of the channel: curved, or two flat faces when the inner radius is 0.
constexpr int VerticalCurvedHeel = 0, VerticalCornerHeel = 2;

} // namespace

ItemClass1350::ItemClass1350(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width, 600, WidthLabel);
    addLength(Depth, 100, DepthLabel);
    addAngle(Angle, 100, AngleLabel);
    addLength(RadiusBase, 300, RadiusLabel);
    addLength(Extension, 50, ExtensionLabel);
    addRungBlock(RungBlock, 300, 300);
    addRungCountOption(RungCount);
    this->patternNumber = patternNumber;
}

void ItemClass1350::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addConstructionOption(Construction);
    }
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(Direction, 0, VerticalDirectionLabel, VerticalDirections));
    }
    setParameterLabel(RadiusBase, VerticalRadiusLabel);
}

void ItemClass1350::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    A = parameterValue(Angle);
    P = parameterValue(RadiusBase);
    E = parameterValue(Extension);
    readRungBlock(RungBlock);
    rungs = rungCount(RungCount);
    up = optionValue(Direction) == Up;
    // At A = 0 the tangent is 0: the radius has no value, and the check refuses the angle.
    const double t = tand(A / 2);
    innerRadius = P > 0 && t != 0 ? P - E / t : 0;
    step = A / (rungs - 1);
    midRadius = D / 2 + innerRadius;
    halfPiece = tand(step / 2) * midRadius;
    const double c = cosd(step / 2);
    jointRadius = c != 0 ? midRadius / c : midRadius;
}

int ItemClass1350::checkDimensions(int)
{
    for (int answer : {checkSizes({Width, Depth}), checkAngle(Angle, 0, 180), checkNotNegative({Extension}),
                       checkRungCount(RungCount)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    // Extensions too long for P would put the inner radius behind the bend's axis.
    if (innerRadius < 0)
        return RadiusBase;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Model: the bend's axis is the z axis; the curve runs counter-clockwise from 0 to A; the inlet extension
// runs from the curve's start towards -y, the outlet extension from its end along A + 90. The depth spans
// the radii b to b + D, the width z = -W/2 to W/2.

void ItemClass1350::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin(0, 0, 0);
    const int construction = optionChoice(Construction);
    if (construction == Ladder) {
        buildLadder(*model);
    } else if (construction == Channel || construction == ClosedBox) {
        // The open side is the outer radius of an upward bend and the inner one of a downward bend.
        const int profile = construction == ClosedBox ? AllFaces : up ? OpenHeel : OpenSide;
        model->addRectangularBend(origin, D, W, innerRadius, E, A, 0, profile, 0,
                                  heelFor(innerRadius == 0 ? VerticalCornerHeel : VerticalCurvedHeel, A));
    }
    const int u = up ? 1 : 0;
    addEndMark(*model, Point3D(midRadius, -E, 0), 180, 1, 1 + u);
    addEndMark(*model, origin.polarXY(midRadius, A).polarXY(E, A + 90), A, 2, 2 - u);
    // A downward bend is the upward one turned over. The model's centre is not taken yet: the turn is about
    // the bend's axis.
    if (!up)
        model->rotateAll(0, 0, 180, &origin);
}

void ItemClass1350::buildLadder(Pattern3d& model)
{
    const Point3D origin(0, 0, 0);
    const double t = railThickness, half = step / 2;
    for (double z : {(W + t) / 2, -(W + t) / 2}) {
        // Each piece runs from one joint to the next, mitred to its neighbours; the two end pieces carry the
        // extensions.
        model.addSectionPiece(Point3D(midRadius, -E, z), D, t, E + halfPiece, 0, AllFaces, 90, 0, 0, 90, 90 + half, 1);
        for (int k = 1; k <= rungs - 1; ++k) {
            const Point3D joint = origin.polarXY(jointRadius, (k - 1) * step + half).plusZ(z);
            const bool last = k == rungs - 1;
            model.addSectionPiece(joint, D, t, last ? E + halfPiece : 2 * halfPiece, 0, AllFaces, k * step + 90, 0, 0,
                                  90 - half, last ? 90 : 90 + half, 1);
        }
    }
    // The rungs run down from the inner face of the upper rail; the rung depth is measured from the open
    // side of the tray.
    const double e = up ? D - rungDepth - rungHeight / 2 : rungHeight / 2 + rungDepth;
    const double r = innerRadius + e;
    addRung(model, Point3D(r, -(E - firstRung), W / 2), W, 0, 90, 0);
    addRung(model, origin.polarXY(r, A).polarXY(E - firstRung, A + 90).plusZ(W / 2), W, 0, 90, 180 - A);
    for (int k = 1; k <= rungs - 2; ++k)
        addRung(model, origin.polarXY(r, k * step).plusZ(W / 2), W, 0, 90, 180 - k * step);
}
