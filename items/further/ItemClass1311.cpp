/*
 * Turns a diameter, a length and a roof angle into a round duct cut below by two roof planes, and
 * into a plate with an elliptical hole for it. readDimensions fills the working values that
 * everything else draws on, so it runs first in the check, the development and the model.
 * buildSections then gives the round end and the cut, which the development unrolls as one surface
 * and the model lofts. The plate is drawn after the duct from the same R and r.
 */
#include "items/further/ItemClass1311.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

const int32_t RidgeSizeMeasures[] = {113, 114, 115, -1};
// 3D placements of the annotations.
constexpr int RidgeDiameterPlacement = 27, RidgePlacement = 9;
constexpr int RidgeModelLoft = 3;

} // namespace

ItemClass1311::ItemClass1311(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Diameter, 200, 1088, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length, 200, 120, UnitKindLength)));
    addParameter(new Parameter(RoofAngle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(PlateMargin, 50, 2628, UnitKindLength)));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new RangeOption(HoleValue, 0, -100, 100, 1733));
    addOption(new ChoiceOption(SizeMeasure, 0, 112, RidgeSizeMeasures));
    addOption(new RangeOption(CutAllowance, 0, 0, 100, 199));
    this->patternNumber = patternNumber;
}

void ItemClass1311::readDimensions()
{
    ensureCalculated();
    b = parameterValue(Length);
    A = parameterValue(RoofAngle);
    e = parameterValue(PlateMargin);
    D = sizeWithConnectorParam(parameterValue(Diameter), 0, SizeMeasure, 0);
    r = D / 2;
    // Refused by the check; kept finite so that nothing built on the way there divides by zero.
    const double half = sind(A / 2);
    // With D = 200 and A = 90, r is 100 and R is 100 / 0.7071 = 141.4; at A = 180 R equals r and
    // the cut is a plain circle.
    R = half > 0 ? r / half : r;
}

int ItemClass1311::checkDimensions(int)
{
    // The entered values are tested before readDimensions uses them, and the negated form refuses
    // a value that is not a number as well.
    if (!(parameterValue(Diameter) > 0))
        return Diameter;
    if (!(parameterValue(Length) > 0))
        return Length;
    const double a = parameterValue(RoofAngle);
    if (!(a > 0 && a < 360))
        return RoofAngle;
    readDimensions();
    return DimensionsValid;
}

void ItemClass1311::buildSections(int n, CrossSection& end, CrossSection& cut)
{
    const Point3D O(0, 0, 0), T(0, b, 0);
    end = CrossSection::constructRound(T, D, 0, n);
    // At A = 90 the two halves lie at 45 and 315 degrees; at A = 180 they lie at 0 and 360, one
    // level plane. Both take the same n as the round end, so that the outlines pair up point for
    // point.
    const CrossSection first = CrossSection::constructOvalByFlats(O, R, r, 90 - A / 2, n, 0, 0);
    const CrossSection second = CrossSection::constructOvalByFlats(O, R, r, A / 2 + 270, n, 0, 0);
    cut = second.blend(first);
}

void ItemClass1311::developFlatPattern()
{
    readDimensions();
    const int n = diameterRowValue(D);
    CrossSection end, cut;
    buildSections(n, end, cut);
    const std::vector<int32_t> split = {segmentIndexForAngle(optionValue(SeamAngle), n, 0)};
    Passer passer;
    passer.addInt2(1);
    passer.addDouble(optionValue(CutAllowance));
    resetParts(1);
    {
        DevelopedSurface surface(this, &end, &cut, split, &passer, 0, 0);
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    if (!(e > 0))
        return;
    setPenPosition(0, 0);
    if (!drawEllipseHole(R, r, n, 1))
        return;
    // The hole is taken over here and the member cleared, so that it has a single owner and is
    // freed on return.
    std::unique_ptr<Island> hole(currentIsland);
    currentIsland = nullptr;
    hole->setPathValue(-0.5 * optionValue(HoleValue), false);
    drawCollarPart(hole.get(), e, e, 0, 1);
}

void ItemClass1311::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    CrossSection end, cut;
    buildSections(segmentSetting(), end, cut);
    model->loftCrossSections(end, cut, RidgeModelLoft, 0, 0, 0, 0);
    // The two roof planes, the margin wide round the cut.
    const double across = 2 * e + D;
    const Point3D P1(0, 0, r + e), P4 = P1.minusZ(across);
    // For A = 90 the planes fall from the ridge at 225 and 315 degrees, each e + R = 50 + 141.4 =
    // 191.4 long with the default sizes.
    const Point3D P2 = P1.polarXY(e + R, 270 - A / 2), P5 = P2.minusZ(across);
    const Point3D P3 = P1.polarXY(e + R, A / 2 + 270), P6 = P3.minusZ(across);
    model->addQuadFace(P1, P4, P6, P3, 15, -1, 0, 0);
    model->addQuadFace(P1, P4, P5, P2, 15, -1, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(Diameter, Point3D(0, b, 0), RidgeDiameterPlacement, 0, 0);
    model->annotateDimension(Length, Point3D(0, b / 2, 0), RidgePlacement, 0, 0);
    model->annotateDimension(RoofAngle, Point3D(0, 0, 0), RidgePlacement, -1, 0);
    // The direction 90 - A / 2 runs back up the slope, which puts the label halfway across the
    // margin.
    model->annotateDimension(PlateMargin, P2.polarXY(e / 2, 90 - A / 2), RidgePlacement, 0, 0);
}

void ItemClass1311::declareConnectors()
{
    declareSeam(0, 0, "");
}
