#include "items/further/ItemClass1338.h"

#include "foundation/Trig.h"
#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int32_t CrossRadiusLabel = 69;
const int32_t CrossCornersFirst[] = {69, 70, -1};

} // namespace

ItemClass1338::ItemClass1338(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width, 600, WidthLabel);
    addLength(Depth, 100, DepthLabel);
    addLength(Radius, 300, CrossRadiusLabel);
    addLength(Extension, 50, ExtensionLabel);
    addOption(new ChoiceOption(FlatCorners, 0, CornerLabel, CrossCornersFirst));
    this->patternNumber = patternNumber;
}

void ItemClass1338::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addConstructionOption(Construction);
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addRungBlock(RungBlock, 300, 300);
    }
    setOptionChoices(FlatCorners, CornerShapes);
    // The wire block joins in the step that adds the bottom pattern.
    if (parameterSetVersion < 4)
        addWireBlock(WireBlock);
    upgradeBottomPattern(BottomPattern, 4);
}

void ItemClass1338::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    R = parameterValue(Radius);
    E = parameterValue(Extension);
    readRungBlock(RungBlock);
    readWireBlock(WireBlock);
}

int ItemClass1338::checkDimensions(int)
{
    // The model has no basket: the wire size bounds no pitch.
    for (int answer : {checkSizes({Width, Depth}), checkNotNegative({Radius, Extension}), checkWireBlock(WireBlock, false)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    return DimensionsValid;
}

void ItemClass1338::declareConnectors()
{
    for (int end = 0; end < 4; ++end)
        declareConnector(Width, Depth, 1, -1, "", 1);
}

// ------------------------------------------------------------------------------------------------
// Model: centred on the origin, z = 0 at mid depth; the arms of quadrants 0, 90, 180 and 270 are ends 1 to
// 4 (towards -y, +x, +y and -x).

Point3D ItemClass1338::cornerCentre(double a) const
{
    return Point3D(0, 0, 0).polarXY(std::sqrt(2.0) * (W / 2 + R), a + 225);
}

void ItemClass1338::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin(0, 0, 0);
    const double k = W / 2 + R;
    const int construction = optionChoice(Construction);
    for (double a : {0.0, 90.0, 180.0, 270.0}) {
        if (construction == Ladder)
            buildLadderQuadrant(*model, a);
        else if (construction == Channel || construction == ClosedBox)
            buildWallQuadrant(*model, a, construction == ClosedBox);
    }
    if (construction == Ladder) {
        // Two diagonal rungs cross at the centre, from one corner's nearest point to the opposite one's.
        const double reach = std::sqrt(2.0) * k - R;
        const double zr = -(rungDepth - D / 2 + rungHeight / 2);
        addRung(*model, origin.polarXY(reach, 135).plusZ(zr), 2 * reach, -45);
        addRung(*model, origin.polarXY(reach, 225).plusZ(zr), 2 * reach, 45);
    }
    if ((construction == Channel || construction == ClosedBox) && optionChoice(BottomPattern) > 0) {
        // Through the centre along the arms of ends 1 and 3, then the arms of ends 2 and 4 up to the edges of
        // the crossing arm; on the top of a closed box.
        const double lift = construction == ClosedBox ? D : 0;
        addBottomPattern(*model, Point3D(0, -(k + E), lift), W, D, 2 * (R + E) + W, 90, BottomPattern);
        addBottomPattern(*model, Point3D(-(k + E), 0, lift), W, D, R + E, 0, BottomPattern);
        addBottomPattern(*model, Point3D(W / 2, 0, lift), W, D, R + E, 0, BottomPattern);
    }
    int end = 1;
    for (double a : {0.0, 90.0, 180.0, 270.0})
        addEndMark(*model, origin.polarXY(k + E, a + 270), a + 180, end++);
}

void ItemClass1338::buildLadderQuadrant(Pattern3d& model, double a)
{
    const Point3D centre = cornerCentre(a);
    const double t = railThickness, zr = -(rungDepth - D / 2 + rungHeight / 2);
    // The corner rail; its extensions are the rails of the two arms beside the corner.
    model.addRectangularBend(centre, t, D, R - t, E, 90, a, AllFaces, 0, 0);
    addRung(model, centre.polarXY(R, a).polarXY(E - firstRung, a - 90).plusZ(zr), W, a);
    // Across the arm's mouth, from this corner's 45-degree point to the next corner's.
    addRung(model, centre.polarXY(R, a + 45).plusZ(zr), W + 2 * R * (1 - cosd(45)), a);
}

void ItemClass1338::buildWallQuadrant(Pattern3d& model, double a, bool closed)
{
    const Point3D centre = cornerCentre(a);
    const double top = D / 2;
    const Point3D p0 = centre.polarXY(R, a).plusZ(top), p1 = p0.polarXY(W, a);
    const Point3D p2 = p0.plusZ(-D), p3 = p1.plusZ(-D);
    const Point3D topCentre(0, 0, top), bottomCentre(0, 0, -top);
    if (optionValue(FlatCorners) == 0) {
        const Def3DArc upper = trayArc(centre.plusZ(top), R, a, a + 90), lower = trayArc(centre.plusZ(-top), R, a, a + 90);
        model.joinRings(upper, lower, 10, 0, 0, 0, 0, 0);
        model.addFanToPoint(lower, bottomCentre, 0, 0);
        if (closed)
            model.addFanToPoint(upper, topCentre, 0, 0);
    } else {
        const Point3D chordEnd = centre.polarXY(R, a + 90).plusZ(top);
        const Def3DLine upper(chordEnd, p0, 63, StyleModelLine), lower(chordEnd.plusZ(-D), p2, 63, StyleModelLine);
        model.addFaceBetweenLines(upper, lower, 15, 0);
        model.addFaceToApex(lower, bottomCentre, 1);
        if (closed)
            model.addFaceToApex(upper, topCentre, 1);
    }
    // The arm's mouth to the centre; its line shows only where no straight part continues it.
    const int mask = E == 0 ? 1 : 0;
    model.addQuadFace(p2, p3, bottomCentre, p2, mask, -1, 0, 0);
    if (closed)
        model.addQuadFace(p0, p1, topCentre, p0, mask, -1, 0, 0);
    const Point3D mouth(MidPoint3D(p0, p3));
    model.addSectionPieceContinued(mouth, W, D, E, 0, closed ? AllFaces : OpenTop, a - 90, 0, 0, 90, 90);
}
