/*
 * Builds a cone between a small circle at y = L and the ellipse of an oblique cut near y = 0, with
 * a flat flange round the ellipse when F is above zero. readDimensions turns the stored parameters
 * into working fields; cutCentre, smallEnd and cutSection read those fields, so it must run before
 * them. The development, the model and the check call it themselves. ownerSetting chooses between
 * two ways of giving the length and the large end, and radiusToThroat and radiusToCentre convert
 * the stored parameters from one to the other.
 */
#include "items/transitions/ItemClass1292.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemOwner.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int32_t ObliqueTapMeasures[] = {113, 114, 115, -1};
constexpr int ObliqueTapCutLabel = 4035;
constexpr double ObliqueTapAngleTol = 0.01;
constexpr int ObliqueTapStripMode = 2;
constexpr int ObliqueTapLoft = 3, ObliqueTapFlangeEdges = 15;
constexpr int ObliqueTapPlacement = 9, ObliqueTapLineViews = 2;

} // namespace

ItemClass1292::ItemClass1292(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    // HalfAngle is not added here but in upgradeParameters, so an item can't be sized by its
    // half-angle before that has run. Pattern 0 leaves the item with no parameters or options.
    addParameter(InDatabaseUnits(new Parameter(LargeDiameter, 300, 96, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(SmallDiameter, 200, 97, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length, 300, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Extension, 50, 1380, UnitKindLength)));
    addParameter(new Parameter(CutAngle, 45, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(FlangeWidth, 25, 1384, UnitKindLength)));
    addOption(new ChoiceOption(SizeMeasure, 0, 112, ObliqueTapMeasures));
    addOption(new IntegerOption(Seams, 1, 1, 100, 99));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(CutAllowance, 0, 0, 100, 199));
}

void ItemClass1292::upgradeParameters()
{
    setParameterSpecialValue(Extension);
    // The block raises parameterSetVersion itself, so a second call skips it and HalfAngle is not
    // added twice. An item without an owner still gets the parameter, but no setting word.
    if (parameterSetVersion < CurrentVersion) {
        // Records of the first version measured the length to the centre of the cut.
        if (owner)
            owner->setSettingWord(1);
        setParameterLabel(CutAngle, ObliqueTapCutLabel);
        addParameter(new Parameter(HalfAngle, 15, 4288, UnitKindPlain));
        parameterSetVersion = CurrentVersion;
    }
}

void ItemClass1292::readDimensions()
{
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(SmallDiameter), 2, SizeMeasure, 1);
    R1 = D1 / 2;
    L = parameterValue(Length);
    E = parameterOrConnectorValue(Extension, 1);
    A = parameterValue(CutAngle);
    F = parameterValue(FlangeWidth);
    // One value is given and the other derived and stored back. Here D0 is given and beta follows
    // from the radii and L; in the other case beta is given and D0 follows from D1, which is why
    // D1 is read first.
    if (ownerSetting()) {
        setParameterPrimary(LargeDiameter);
        D0 = sizeWithConnectorParam(parameterValue(LargeDiameter), 1, SizeMeasure, 0);
        R0 = D0 / 2;
        beta = VectorAngle(R0 - R1, L, false, ObliqueTapAngleTol);
        setParameterSecondaryValue(HalfAngle, beta);
    } else {
        setParameterPrimary(HalfAngle);
        beta = parameterValue(HalfAngle);
        // Refused by the check; kept finite so that nothing built on the way there divides by zero.
        const double s = sind(A - beta);
        // Here the stored length ends at the far end of the cut, so the rise of the cut, W cos A,
        // is added to bring L down to y = 0. With beta 0, A 45, D1 200 and a length of 300 the
        // rise is 200, giving L = 500 and D0 = 200.
        if (s != 0)
            L += cosd(A) * cosd(beta) * (2 * L * tand(beta) + D1) / s;
        D0 = 2 * L * tand(beta) + D1;
        R0 = D0 / 2;
        setParameterSecondaryValue(LargeDiameter, D0);
    }
    // The sine rule gives W, the cut's length from one side of the cone to the other. With beta 0,
    // A 45 and D0 300 it is 424.26; with A 90 it is D0 itself.
    const double s = sind(beta + A);
    W = s != 0 ? sind(90 - beta) * D0 / s : D0;
    // N is half the chord of the cone's circle at the height of the cut's centre: the first square
    // is that circle's radius, the second the centre's distance from the axis. In the same case,
    // 150 and 0 give N = 150.
    N = CheckedSqrt(Square(R0 - tand(beta) * cosd(A) * W / 2) - Square(R0 - sind(A) * W / 2));
    FL = (F + W / 2) * 2;
    FW = (N + F) * 2;
}

Point3D ItemClass1292::cutCentre() const
{
    // Goes from the cut's end at (-R0, 0) half of W along the cut. A square cut, A = 90, has
    // direction 0 and puts the centre at the origin.
    return Point3D(-R0, 0, 0).polarXY(W / 2, 90 - A);
}

CrossSection ItemClass1292::smallEnd(int n) const
{
    return CrossSection::constructRound(Point3D(0, L, 0), D1, 0, n);
}

CrossSection ItemClass1292::cutSection(int n) const
{
    return CrossSection::constructOvalByFlats(cutCentre(), W / 2, N, 90 - A, n, 0, 0);
}

void ItemClass1292::developFlatPattern()
{
    readDimensions();
    const int n = std::max(1, int(optionValue(Seams)));
    // A multiple of the seam count lets equally spaced seams fall on section points, and both
    // sections take the same count so that their points pair up.
    const int segments = roundUpToMultiple(n, diameterRowValue(std::max(D1, D0)));
    const double start = optionValue(SeamAngle) + 90;
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(0);
    passer.addInt2(1);
    passer.addDouble(optionValue(CutAllowance));
    CrossSection round = smallEnd(segments), cut = cutSection(segments);
    std::vector<int32_t> splits;
    pointsAtAngles(start, n, splits, segments);
    resetParts(1);
    {
        DevelopedSurface surface(this, &round, &cut, splits, &passer, 0, 0);
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    addConnectorStrip(D1, E, 1, nullptr, 0, ObliqueTapStripMode);
    if (!(F > 0))
        return;
    setPenPosition(0, 0);
    if (!drawEllipseHole(W / 2, N, segments, 1))
        return;
    // The ellipse is taken out of currentIsland and the field cleared, so that it has one owner;
    // it must live until drawCollarPart returns.
    std::unique_ptr<Island> hole(currentIsland);
    currentIsland = nullptr;
    hole->setPathValue(-optionValue(OpeningValue) / 2, false);
    drawCollarPart(hole.get(), F, F, 0, 1);
}

void ItemClass1292::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int h = segmentSetting();
    const Point3D origin, top(0, L, 0), centre = cutCentre();
    CrossSection cut = cutSection(h), round = smallEnd(h);
    model->loftCrossSections(cut, round, ObliqueTapLoft, 1, 0, 0, 0);
    if (F > 0) {
        const Point3D c1 = centre.plus(0, 0, FW / 2).polarXY(FL / 2, 270 - A);
        const Point3D c2 = c1.minusZ(FW), c3 = c1.polarXY(FL, 90 - A), c4 = c3.minusZ(FW);
        // The corners go round the plate: c1, c2, c3, c4 in turn would cross it diagonally.
        model->addQuadFace(c1, c2, c4, c3, ObliqueTapFlangeEdges, -1, 0, 0);
    }
    const Point3D m0 = centre.polarXY(W / 2, 270 - A), m1 = m0.polarXY(W, 90 - A);
    model->addLine(m0, m0.plusX(D0), ObliqueTapPlacement, ObliqueTapLineViews);
    model->addLine(m0.plusX(D0), m1, ObliqueTapPlacement, ObliqueTapLineViews);
    model->addLine(origin, top, ObliqueTapPlacement, ObliqueTapLineViews);
    model->annotateDimension(LargeDiameter, origin, ObliqueTapPlacement, 0, 0);
    if (ownerSetting()) {
        model->annotateDimension(Length, origin.plusY(L / 2), ObliqueTapPlacement, 0, 0);
    } else {
        // The stored length is drawn from m1, not L, because L already includes the rise of the
        // cut.
        model->addLine(m1, m1.plusY(parameterValue(Length)), ObliqueTapPlacement, ObliqueTapLineViews);
        model->annotateDimension(Length, m1.plusY(parameterValue(Length) / 2), ObliqueTapPlacement, 0, 0);
    }
    model->annotateDimension(SmallDiameter, top, ObliqueTapPlacement, 0, 0);
    model->addRoundRun(E, top, D1, 0, h, ObliqueTapLoft, 0, 0.0, 1, 0);
    model->annotateConnector(top, ObliqueTapPlacement, 0, 0, 0);
}

int ItemClass1292::checkDimensions(int)
{
    // L + cos A cos b (2 L tan b + D1) / sin(A - b) and W = cos b D0 / sin(b + A): a cut along the cone's side
    // (A = b) or across its other side gives no ellipse.
    const double a = parameterValue(CutAngle);
    // Tested on the stored values before readDimensions divides by sin(A - b). An angle of 10 with
    // a half-angle of 15 is refused here, although their sum of 25 would pass.
    if (!ownerSetting()) {
        const double b = parameterValue(HalfAngle);
        if (!(a - b > 0 && a - b < 180) || !(a + b > 0 && a + b < 180))
            return CutAngle;
    }
    readDimensions();
    if (!(A + beta > 0 && A + beta < 180))
        return CutAngle;
    // W cos A is the height of the cut's far end, which must not lie above the small end.
    if (cosd(A) * W > L)
        return CutAngle;
    if (D0 < 0)
        return LargeDiameter;
    if (D1 < 0)
        return SmallDiameter;
    if (L < 0)
        return Length;
    return DimensionsValid;
}

void ItemClass1292::radiusToThroat()
{
    const double a = parameterValue(CutAngle);
    const double b0 = VectorAngle(parameterValue(LargeDiameter) / 2 - parameterValue(SmallDiameter) / 2,
                                  parameterValue(Length), false, ObliqueTapAngleTol);
    const double s = sind(b0 + a);
    // The stored length loses the rise of the cut, the reverse of radiusToCentre. b0 has to be
    // worked out first, from the length as it still was.
    if (s != 0)
        parameterValue(Length) -= cosd(a) * parameterValue(LargeDiameter) * cosd(b0) / s;
    parameterValue(HalfAngle) = b0;
}

void ItemClass1292::radiusToCentre()
{
    const double a = parameterValue(CutAngle), b = parameterValue(HalfAngle);
    const double s = sind(a - b);
    if (s != 0)
        parameterValue(Length) +=
            cosd(a) * cosd(b) * (parameterValue(SmallDiameter) + 2 * parameterValue(Length) * tand(b)) / s;
    // The length must already be the longer one here: the large diameter belongs to y = 0, not to
    // the cut's far end.
    parameterValue(LargeDiameter) = parameterValue(SmallDiameter) + 2 * parameterValue(Length) * tand(b);
}

void ItemClass1292::declareConnectors()
{
    declareConnector(1, 1, 2, -1, "", 1);
    declareSeam(0, 0, "");
}
