#include "items/further/ItemClass1359.h"

#include "foundation/Trig.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t ScrollMirrorChoices[] = {65, 66, -1};
const int32_t ScrollBoxHeightChoices[] = {66, 65, -1};
constexpr int32_t ScrollMirrorLabel = 1799;
constexpr int32_t ScrollBoxHeightLabel = 4108;
constexpr double ScrollAngleTolerance = 0.01;
constexpr int ScrollRingEdges = 10;   // only the two ring segments of a join
constexpr int ScrollQuadEdges = 7;
constexpr int ScrollInnerWallEdges = 15;
constexpr int ScrollMouthView = 27, ScrollHeightView = 54, ScrollLineView = 9;
constexpr int ScrollLineStyle = 2;
constexpr int ScrollBoxSides = -2;   // a mitred box with all four sides and open ends

} // namespace

ItemClass1359::ItemClass1359(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(MouthWidth, 704, 50);
    addLength(Height, 555, 1);
    addLength(ExtentX, 1225, 120);
    addLength(ExtentY, 1410, 197);
    addLength(CentreX, 515, 204);
    addLength(CentreY, 800, 205);
    addLength(Opening, 750, 76);
    this->patternNumber = patternNumber;
}

void ItemClass1359::upgradeParameters()
{
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addAngle(Turn, 0, 1091);
        addLength(BoxLength, 0, 2422);
        addLength(BoxWidth, 0, 4107);
        addLength(BoxHeight, 0, 4108);
        addLength(SpigotLength, 0, 1047);
        addOption(new ChoiceOption(Mirrored, 0, ScrollMirrorLabel, ScrollMirrorChoices));
        addOption(new ChoiceOption(BoxHeightGiven, 0, ScrollBoxHeightLabel, ScrollBoxHeightChoices));
    }
}

void ItemClass1359::readDimensions()
{
    ensureCalculated();
    W = parameterValue(MouthWidth);
    H = parameterValue(Height);
    X = parameterValue(ExtentX);
    Y = parameterValue(ExtentY);
    Xo = parameterValue(CentreX);
    Yo = parameterValue(CentreY);
    R = parameterValue(Opening);
    a = X - Xo;
    b = Y - a;
    c = X - b;
    phi = arcsind(Y - c - W, c, false, ScrollAngleTolerance);
    boxLength = parameterValue(BoxLength);
    boxWidth = parameterValue(BoxWidth);
    spigot = parameterValue(SpigotLength);
    boxHeight = parameterValue(BoxHeight);
    if (optionValue(BoxHeightGiven) == 0)
        boxHeight -= H + spigot;
}

bool ItemClass1359::boxWanted()
{
    return boxLength != 0 && boxWidth != 0 && parameterValue(BoxHeight) != 0;
}

void ItemClass1359::addInletBox(Pattern3d* model)
{
    if (!boxWanted() || !(boxHeight > 0) || !(boxWidth > 0) || boxLength < R / 2)
        return;
    const int N = segmentSetting();
    const double r = R / 2, Hb = boxHeight;
    const Point3D O(0, 0, 0);
    // Q: the middle of the box's section where its straight part meets the transition to the opening.
    const Point3D Q = O.minus(Point3D(0, r, Hb / 2 + H));
    if (boxLength > r)
        model->addSectionPiece(Q, boxWidth, Hb, boxLength - r, 0, ScrollBoxSides, 270, 0, 0, 90, 90, 1);
    model->addRectangularTaper(Q, boxWidth, Hb, Q.plusX(r), R, Hb, 90, 0);
    // The half round end under the opening, closed above and below; the diameter runs from the half
    // circle's start so that no face crosses itself.
    const Def3DArc half(O.minusZ(H), r, 0, 180, AllViews, N / 2, 0, 1, SpacingEqualAngles);
    const Def3DLine diameter(O.plus(r, 0, -H), O.plus(-r, 0, -H), AllViews, 1);
    model->extrudeRing(half, -Hb);
    model->addSweptFaces(half, diameter, 0, 0, 0);
    model->sweepRaised(half, diameter, -Hb);
    if (!secondPass) {
        const Point3D l0 = O.minusX(r), l1 = l0.minusY(boxLength);
        model->addLine(l0, l1, ScrollMouthView, ScrollLineStyle);
        model->annotateDimension(BoxLength, l0.plusPoint(l1).dividedBy(2), ScrollMouthView, 0, 0);
        const Point3D w = O.minusY(boxLength);
        model->annotateDimension(BoxWidth, w, ScrollMouthView, 0, 0);
        const Point3D h0 = optionValue(BoxHeightGiven) == 0 ? w.plusZ(spigot) : w.minusZ(H);
        const Point3D h1 = h0.minusZ(parameterValue(BoxHeight));
        model->addLine(h0, h1, ScrollHeightView, ScrollLineStyle);
        model->annotateDimension(BoxHeight, h0.plusPoint(h1).dividedBy(2), ScrollHeightView, 0, 0);
    }
}

bool ItemClass1359::outlineFits() const
{
    // The opening inside the smallest arc, the arcs falling, and the inner wall meeting the last arc.
    return R > 0 && W > 0 && H > 0 && c > R / 2 && b >= c && a >= b && std::fabs(Y - c - W) <= c;
}

int ItemClass1359::checkDimensions(int)
{
    readDimensions();
    for (int n : {MouthWidth, Height, Opening})
        if (!(parameterValue(n) > 0))
            return n;
    if (!outlineFits())
        return DimensionsRefused;
    for (int n : {BoxLength, BoxWidth, SpigotLength})
        if (parameterValue(n) < 0)
            return n;
    // A box asked for must have a height left over and reach past the opening's middle.
    if (boxWanted() && boxHeight < 0)
        return BoxHeight;
    if (boxWanted() && boxLength < R / 2)
        return BoxLength;
    return DimensionsValid;
}

void ItemClass1359::declareConnectors()
{
    declareConnector(MouthWidth, Height, 1, -1, "", 1);
    declareConnector(Opening, Opening, 2, -1, "", 1);
}

void ItemClass1359::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // Arcs that cross each other or the opening have no surface between them; the check reports it.
    if (!outlineFits())
        return;
    const int N = segmentSetting();
    const double r = R / 2;
    const Point3D O(0, 0, 0);
    const Point3D C1(0, Yo - a, 0), C2 = C1.minusX(a - b), C3 = C2.minusY(b - c);
    const Point3D P0(0, Yo, 0), P1(Xo, Yo, 0), P2(Xo, Yo - W, 0);
    const Point3D P3 = C3.plus(c * cosd(phi), c * sind(phi), 0);
    const Point3D P4 = P0.minusZ(H), P5 = P1.minusZ(H), P6 = P2.minusZ(H), P7 = P3.minusZ(H);
    auto arc = [&](const Point3D& centre, double radius, double from, double to, int n) {
        return Def3DArc(centre, radius, from, to, AllViews, n, 0, 1, SpacingEqualAngles);
    };
    const Def3DArc A1 = arc(C1, a, 90, 180, N), A2 = arc(C2, b, 180, 270, N), A3 = arc(C3, c, 270, phi, N / 2);
    const Def3DArc B1 = arc(O, r, 90, 180, N), B2 = arc(O, r, 180, 270, N), B3 = arc(O, r, 270, phi, N / 2),
                   B4 = arc(O, r, phi, 90, N);
    const Def3DLine chord(P3, P0, AllViews, 1);

    model->beginGroup();
    for (double dz : {0.0, -H}) {
        const Def3DArc* pairs[][2] = {{&A1, &B1}, {&A2, &B2}, {&A3, &B3}};
        for (const auto& pair : pairs) {
            if (dz == 0)
                model->joinRings(*pair[0], *pair[1], ScrollRingEdges, 0, 0, 0, 0, 0);
            else
                model->joinRingsRaised(*pair[0], *pair[1], dz);
        }
        if (dz == 0)
            model->addSweptFaces(B4, chord, 0, 0, 0);
        else
            model->sweepRaised(B4, chord, dz);
        // The outlet's part of the face, P0 P1 P2 P3, fanned from P1 to the chord's steps, so that it meets
        // the swept faces edge for edge.
        const Point3D q1 = P1.plusZ(dz), q2 = P2.plusZ(dz), q3 = P3.plusZ(dz);
        model->addTriangle(q1, q2, q3, 3, -1);
        const int steps = B4.segments.count();
        for (int i = 0; i < steps; ++i) {
            const Point3D g0 = q3.plusPoint(P0.minus(P3).scaled(double(i) / steps));
            const Point3D g1 = q3.plusPoint(P0.minus(P3).scaled(double(i + 1) / steps));
            model->addTriangle(q1, g0, g1, i == steps - 1 ? 4 : 0, -1);
        }
    }
    for (const Def3DArc* wall : {&A1, &A2, &A3, &B1, &B2, &B3, &B4})
        model->extrudeRing(*wall, -H);
    model->addQuadFace(P0, P1, P5, P4, ScrollQuadEdges, -1, 0, 0);
    model->addQuadFace(P2, P3, P7, P6, ScrollInnerWallEdges, -1, 0, 0);
    // The mouth P1, P2, P6, P5 stays open: it is the outlet end.
    model->addConnectorSolid(P1.plusPoint(P6).dividedBy(2), 270, 1, 0, 0, 0, 0);
    if (!secondPass) {
        const double u = 2 * unitScale();
        model->annotateDimension(MouthWidth, P1.plusPoint(P2).dividedBy(2), ScrollMouthView, 0, 0);
        model->annotateDimension(Height, P1.plusPoint(P5).dividedBy(2), ScrollHeightView, 0, 0);
        const Point3D x0 = P1.plusY(u), x1 = x0.minusX(X);
        model->addLine(x0, x1, ScrollLineView, ScrollLineStyle);
        model->annotateDimension(ExtentX, x0.plusPoint(x1).dividedBy(2), ScrollLineView, 0, 0);
        const Point3D y0 = x1.plus(-u, -u, 0), y1 = y0.minusY(Y);
        model->addLine(y0, y1, ScrollLineView, ScrollLineStyle);
        model->annotateDimension(ExtentY, y0.plusPoint(y1).dividedBy(2), ScrollLineView, 0, 0);
        model->annotateDimension(CentreX, P0.plusPoint(P1).dividedBy(2), ScrollLineView, 0, 0);
        model->addLine(O, P0, ScrollLineView, ScrollLineStyle);
        model->annotateDimension(CentreY, O.plusPoint(P0).dividedBy(2), ScrollLineView, 0, 0);
    }
    // The inlet box and the spigot stand on the opening, so they are built in the casing's group and
    // follow its mirror and turns.
    addInletBox(model);
    if (spigot > 0)
        model->addRoundConeDefault(O, R, spigot, 0, 270);
    model->endGroup();
    const double turn = parameterValue(Turn);
    model->rotateGroup(O.minusZ(H / 2), 0, optionValue(Mirrored) == 1 ? 180 : 0, 90 + turn);
}
