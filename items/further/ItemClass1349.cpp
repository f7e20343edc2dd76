#include "items/further/ItemClass1349.h"

#include "foundation/Trig.h"
#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

namespace {

constexpr int32_t BranchWidthLabel = 1118;
constexpr int32_t TeeTurnLabel = 16;
const int32_t TeeConstructions[] = {4238, 4239, 4240, 4614, -1};
const int32_t TeeTurns[] = {114, 115, -1};
const int32_t BranchNotGiven[] = {3973, -1};
// Option 2's second choice turns the branch up instead of down.
constexpr double TeeTurnUp = 1;

} // namespace

ItemClass1349::ItemClass1349(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Width, 600, WidthLabel);
    addLength(Depth, 100, DepthLabel);
    addLength(BranchWidth, 600, BranchWidthLabel);
    addLength(Radius, 300, RadiusLabel);
    addLength(Extension, 50, ExtensionLabel);
    addRungBlock(RungBlock, 300, 300);
    this->patternNumber = patternNumber;
}

void ItemClass1349::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addConstructionOption(0);
    }
    setOptionChoices(Construction, TeeConstructions);
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new ChoiceOption(0, 0, CornerLabel, CornerShapes));
    }
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addWireBlock(WireBlock);
    }
    if (Parameter* branch = parameter(BranchWidth))
        branch->setSpecialValues(BranchNotGiven);
    if (parameterSetVersion < 5) {
        parameterSetVersion = 5;
        addOption(new ChoiceOption(BranchTurn, 0, TeeTurnLabel, TeeTurns));
    }
    upgradeBottomPattern(BottomPattern, 6);
    if (!turned())
        hideOption(BranchTurn);
}

void ItemClass1349::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    W2 = parameterSpecialIndex(BranchWidth) >= 0 ? W : parameterValue(BranchWidth);
    setParameterFallback(BranchWidth, W2);
    R = parameterValue(Radius);
    E = parameterValue(Extension);
    readRungBlock(RungBlock);
    readWireBlock(WireBlock);
    rungDrop = rungDepth - D / 2 + rungHeight / 2;
}

int ItemClass1349::checkDimensions(int)
{
    for (int answer : {checkSizes({Width, Depth, BranchWidth}), checkNotNegative({Radius, Extension}),
                       checkWireBlock(WireBlock, true)})
        if (answer != DimensionsValid)
            return answer;
    readDimensions();
    return DimensionsValid;
}

void ItemClass1349::declareConnectors()
{
    // The turned tee stands its ends on their depth; the flat one lies as the main run does.
    const int across = turned() ? Depth : Width, up = turned() ? Width : Depth;
    declareConnector(across, up, 1, -1, "", 1);
    declareConnector(across, up, 1, -1, "", 1);
    if (turned())
        declareConnector(Depth, BranchWidth, 1, -1, "", 1);
    else
        declareConnector(BranchWidth, Depth, 1, -1, "", 1);
}

// ------------------------------------------------------------------------------------------------
// Model: the main run along x with its clear width from y = R to R + W, the branch leaving towards -y
// between x = R and R + W2, the corner centres C1 at the origin and C2 at (2R + W2, 0), mid height z = 0.

void ItemClass1349::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D inlet(-E, R + W / 2, 0), outlet(2 * R + W2 + E, R + W / 2, 0), branch(R + W2 / 2, -E, 0);
    const int construction = optionChoice(Construction);
    if (construction == Ladder) {
        buildLadder(*model);
    } else if (construction == Basket) {
        addBasket(*model, inlet, W, D, 2 * (E + R) + W2, 0, 0, 0);
        addBasket(*model, branch, W2, D, E + R, 0, 0, 90);
    } else {
        const bool closed = construction == ClosedBox;
        buildWalls(*model, closed);
        if (optionChoice(BottomPattern) > 0) {
            // On the top of a closed box, on the floor of a channel.
            const double lift = closed ? D : 0;
            addBottomPattern(*model, inlet.plusZ(lift), W, D, inlet.distanceTo(outlet), 0, BottomPattern);
            addBottomPattern(*model, branch.plus(-W2 / 2, R / 2, lift), R, D, W2, 0, BottomPattern);
        }
    }
    if (turned()) {
        addEndMark(*model, branch, 180, 3, 0, 90);
        const double turn = optionValue(BranchTurn) == TeeTurnUp ? 270 : 90;
        model->rotateAll(turn, 0, 0, &inlet);
    } else {
        addEndMark(*model, branch, 180, 3);
    }
    addEndMark(*model, inlet, 90, 1);
    addEndMark(*model, outlet, 270, 2);
}

void ItemClass1349::buildLadder(Pattern3d& model)
{
    const double t = railThickness;
    const Point3D c1(0, 0, 0), c2(2 * R + W2, 0, 0);
    // The corner rails' extensions are the near rails of the main run and the branch's two rails.
    model.addRectangularBend(c1, t, D, R - t, E, 90, 0, AllFaces, 0, 0);
    model.addRectangularBend(c2, t, D, R - t, E, 90, 90, AllFaces, 0, 0);
    model.addSectionPiece(Point3D(-E, R + W + t / 2, 0), t, D, 2 * (E + R) + W2, 0, AllFaces, 0, 0, 0, 90, 90, 1);
    const double h = rungDrop, c45 = cosd(45);
    // Across the branch's mouth, mitred to the corners' 45-degree points.
    model.addSectionPiece(c1.polarXY(R, 45).plusZ(-h), rungWidth, rungHeight, 2 * R * (1 - c45) + W2, 0, AllFaces, 0,
                          0, 0, 135, 45, 1);
    // Across the main run on the lines of the branch's sides.
    addRung(model, Point3D(R, R * c45, -h), (1 - c45) * R + W, 90);
    addRung(model, Point3D(R + W2, R * c45, -h), (1 - c45) * R + W, 90);
    // One at each end.
    addRung(model, Point3D(R, -(E - firstRung), -h), W2, 0);
    addRung(model, Point3D(-(E - firstRung), R, -h), W, 90);
    addRung(model, Point3D(2 * R + W2 + E - firstRung, R, -h), W, 90);
}

void ItemClass1349::buildWalls(Pattern3d& model, bool closed)
{
    const double top = D / 2, bottom = -D / 2, x2 = 2 * R + W2;
    const Point3D c1(0, 0, 0), c2(x2, 0, 0);
    if (optionValue(FlatCorners) == 0) {
        const Def3DArc top1 = trayArc(c1.plusZ(top), R, 0, 90), bottom1 = trayArc(c1.plusZ(bottom), R, 0, 90);
        const Def3DArc top2 = trayArc(c2.plusZ(top), R, 90, 180), bottom2 = trayArc(c2.plusZ(bottom), R, 90, 180);
        model.joinRings(top1, bottom1, 10, 0, 0, 0, 0, 0);
        model.joinRings(top2, bottom2, 10, 0, 0, 0, 0, 0);
        // The floor (and the lid) of the branch's mouth between the two corners.
        model.joinRingsReversed(bottom1, bottom2, 10, 0);
        if (closed)
            model.joinRingsReversed(top1, top2, 10, 0);
    } else {
        auto chord = [](const Point3D& from, const Point3D& to) { return Def3DLine(from, to, 63, StyleModelLine); };
        const Def3DLine top1 = chord(Point3D(R, 0, top), Point3D(0, R, top));
        const Def3DLine bottom1 = chord(Point3D(R, 0, bottom), Point3D(0, R, bottom));
        const Def3DLine top2 = chord(Point3D(R + W2, 0, top), Point3D(x2, R, top));
        const Def3DLine bottom2 = chord(Point3D(R + W2, 0, bottom), Point3D(x2, R, bottom));
        model.addFaceBetweenLines(top1, bottom1, 15, 0);
        model.addFaceBetweenLines(top2, bottom2, 15, 0);
        model.addFaceBetweenLines(bottom1, bottom2, 13, 0);
        if (closed)
            model.addFaceBetweenLines(top1, top2, 13, 0);
    }
    // The main run between the corners: the far wall, the floor and the lid.
    const Point3D far0(0, R + W, top), far1(x2, R + W, top);
    model.addQuadFace(far0, far1, far1.plusZ(-D), far0.plusZ(-D), 5, -1, 0, 0);
    const int mask = E == 0 ? 7 : 2;
    auto across = [&](double z) {
        model.addQuadFace(Point3D(0, R, z), Point3D(0, R + W, z), Point3D(x2, R + W, z), Point3D(x2, R, z), mask, -1, 0,
                          0);
    };
    across(bottom);
    if (closed)
        across(top);
    const int profile = closed ? AllFaces : OpenTop;
    model.addSectionPieceContinued(Point3D(R + W2 / 2, 0, 0), W2, D, E, 0, profile, 270, 0, 0, 90, 90);
    model.addSectionPieceContinued(Point3D(0, R + W / 2, 0), W, D, E, 0, profile, 180, 0, 0, 90, 90);
    model.addSectionPieceContinued(Point3D(x2, R + W / 2, 0), W, D, E, 0, profile, 0, 0, 0, 90, 90);
}
