/*
 * Turns three lengths and two angles into a four-sided plate, once as a cut outline and once as a
 * model drawing. Both start by calling readDimensions, so the working fields need not be kept
 * between calls. The outline begins at the right end of the base and runs clockwise; the model has
 * its origin at the left end, where B stands, so the two shapes are equal but moved by A.
 */
#include "items/nonduct/ItemClass1202.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

namespace {

constexpr double FourSidedLeastAngle = 10, FourSidedMostAngle = 170;

} // namespace

ItemClass1202::ItemClass1202(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{350, 188, UnitKindLength}, {200, 189, UnitKindLength}, {310, 190, UnitKindLength},
                   {70, 191, UnitKindPlain}, {135, 192, UnitKindPlain}});
    this->patternNumber = patternNumber;
}

int ItemClass1202::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 5);
}

void ItemClass1202::readDimensions()
{
    ensureCalculated();
    A = parameterValue(Base);
    B = parameterValue(FirstSide);
    C = parameterValue(SecondSide);
    alpha = parameterValue(FirstAngle);
    beta = parameterValue(SecondAngle);
}

int ItemClass1202::checkDimensions(int)
{
    for (int n = Base; n <= SecondSide; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    for (int n = FirstAngle; n <= SecondAngle; ++n)
        if (!parameterInRange(n, FourSidedLeastAngle, FourSidedMostAngle))
            return n;
    readDimensions();
    // At 180 or more, B and C run parallel or apart, so C has no limit. Returning here also keeps
    // the sine below from being 0.
    if (alpha + beta >= 180)
        return DimensionsValid;
    // How far C runs from the top of B to the base line.
    const double d = B * sind(alpha) / sind(180 - alpha - beta);
    // With B 200, alpha 70 and beta 50, d is 200 * 0.940 / 0.866 = 217, so at a unit scale of 1 a
    // C of 217 is refused and 215 passes.
    return unitScale() + C >= d ? DimensionsRefused : DimensionsValid;
}

void ItemClass1202::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    beginOutline();
    lineByPolar(A, 180);
    lineByPolar(B, alpha);
    // The half turn looks back along B, from where beta is measured: 70 + 135 + 180 = 385, a
    // heading of 25 degrees.
    lineByPolar(C, NormaliseAngle(alpha + beta + 180));
    lineToOrigin();
    finishOutline();
    finishPlate();
}

void ItemClass1202::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D P(0, 0, 0);
    const Point3D Q = P.polarXY(B, alpha);
    const Point3D E = P.plusX(A);
    const Point3D R = Q.polarXY(C, NormaliseAngle(alpha + beta + 180));
    model->addLine(P, Q, ModelViews, StyleModelLine);
    model->addLine(Q, R, ModelViews, StyleModelLine);
    model->addLine(R, E, ModelViews, StyleModelLine);
    model->addLine(E, P, ModelViews, StyleModelLine);
    model->annotateDimension(Base, MidPoint3D(E, P), NoteViews, 0, 0);
    model->annotateDimension(FirstSide, MidPoint3D(Q, P), NoteViews, 0, 0);
    model->annotateDimension(SecondSide, MidPoint3D(R, Q), NoteViews, 0, 0);
    model->annotateDimension(FirstAngle, P, NoteViews, 0, 0);
    model->annotateDimension(SecondAngle, Q, NoteViews, 0, 0);
}
