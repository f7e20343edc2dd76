#include "items/further/ItemClass1365.h"

#include "items/components/SegmentedBend.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

namespace {

const int32_t LoopModes[] = {2608, 4842, 4844, 4843, -1};
constexpr int32_t LoopModeLabel = 16;
constexpr int LoopBendSegments = 12;
constexpr int LoopAnnotationView = 9;
constexpr int LoopLineStyle = 2;

} // namespace

ItemClass1365::ItemClass1365(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(Diameter, 112, 76);
    addLength(SpanX, 215, 1);
    addLength(HeightY, 308, 197);
    addLength(RiseY, 110, 196);
    addLength(OffsetX, 110, 195);
    addLength(ReturnRadius, 5, 6);
    addLength(BendRadius, 5, 6);
    addLength(SecondHeight, 308, 197);
    addOption(new ChoiceOption(Mode, 0, LoopModeLabel, LoopModes));
    this->patternNumber = patternNumber;
}

void ItemClass1365::readDimensions()
{
    ensureCalculated();
    mode = int(optionValue(Mode));
    D = parameterValue(Diameter);
    Lx = parameterValue(SpanX);
    Hy = parameterValue(HeightY);
    Oy = parameterValue(RiseY);
    Ox = parameterValue(OffsetX);
    R5 = parameterValue(ReturnRadius);
    R6 = parameterValue(BendRadius);
    Hy2 = parameterValue(SecondHeight);
    f = D / 2;
    e = Hy - D - f - R5;
    Hm = Hy;
    if (mode == RiserMode) {
        a = Ox - f;
        b = Oy - f;
        c = Lx - f - 2 * R5 - D - R6;
    } else if (mode == RiserOnlyMode) {
        a = 0;
        b = Hy2 - R5 - D;
        c = Lx - f - 2 * R5 - D - R6;
        Hm = Hy2;
    } else {
        a = Lx / 2 - D - R5 - R6;
        b = 0;
        c = a;
    }
    for (int n : {RiseY, OffsetX}) {
        if (mode == RiserMode)
            setParameterPrimary(n);
        else
            markParameterCalculated(n);
    }
    if (mode == RiserOnlyMode)
        setParameterPrimary(SecondHeight);
    else
        markParameterCalculated(SecondHeight);
}

int ItemClass1365::checkDimensions(int)
{
    readDimensions();
    if (e < 0 || a < 0 || c < 0)
        return DimensionsRefused;
    if (!(D > 0))
        return Diameter;
    return DimensionsValid;
}

void ItemClass1365::declareConnectors()
{
    for (int end = 0; end < 2; ++end)
        declareConnector(Diameter, Diameter, 2, -1, "", 1);
}

void ItemClass1365::addRun(Pattern3d& model, const Point3D& from, double length, double angle)
{
    if (length > 0)
        model.addRoundConeDefault(from, D, length, angle, 0);
}

void ItemClass1365::addBend(const Point3D& centre, double r, double angle, double turn)
{
    // A radius that leaves the throat inside the axis would fold the bend's faces through each other.
    if (r < 0)
        return;
    RoundSegmentedBend bend(this, D, D, r, angle, 0, 0, 0, LoopBendSegments);
    bend.buildModel(centre, turn, 0, 0);
}

// The outlet side is placed from C, the top of its vertical run: its 90-degree bend beside C, the return
// bend below it joining the riser (or the inlet's vertical run) 2 (R5 + D/2) further along -x.
void ItemClass1365::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // A pipe of no diameter has no surface; the check reports it.
    if (!(D > 0))
        return;
    const Point3D O(0, 0, 0), A(Ox, Oy, 0);
    Point3D B;
    if (mode == RiserMode) {
        B = Point3D(Lx + Ox, 0, 0);
        addRun(*model, O, f + a, 0);
        addRun(*model, A, b + e + D, 270);
    } else if (mode == RiserOnlyMode) {
        B = Point3D(Lx, Hy - Hy2, 0);
        addRun(*model, O, Hy2 - D - R5, 270);
    } else {
        B = Point3D(Lx, 0, 0);
        addRun(*model, O, a, 0);
        const Point3D C(a + f + R6, -f - R6, 0);
        addRun(*model, C, e - R6, 270);
        // From the inlet run's end (at 90 about the centre) down to the vertical run (at 0).
        addBend(Point3D(a, -f - R6, 0), R6, 90, 270);
    }
    addRun(*model, B, c, 180);
    const Point3D C = B.plus(-c - R6 - f, -f - R6, 0);
    addRun(*model, C, e - R6, 270);
    // From the vertical run (at 180 about the centre) up and over to the outlet run (at 90).
    addBend(C.plusX(f + R6), R6, 90, 0);
    // The return bend under both vertical runs, from 0 round the bottom to 180.
    addBend(C.plus(-(f + R5), -(e - R6), 0), R5, 180, 180);

    if (!secondPass) {
        const Point3D lineStart = mode == RiserMode ? A : O;
        model->annotateDimension(Diameter, O, LoopAnnotationView, 0, 0);
        model->addLine(lineStart, lineStart.plusX(Lx), LoopAnnotationView, LoopLineStyle);
        model->annotateDimension(SpanX, lineStart.plusX(Lx / 2), LoopAnnotationView, 0, 0);
        model->addLine(O, O.minusY(Hm), LoopAnnotationView, LoopLineStyle);
        model->annotateDimension(mode == RiserOnlyMode ? SecondHeight : HeightY, O.minusY(Hm / 2), LoopAnnotationView,
                                 0, 0);
        if (mode == RiserMode) {
            model->addLine(O, O.plusY(Oy), LoopAnnotationView, LoopLineStyle);
            model->annotateDimension(RiseY, O.plusY(Oy / 2), LoopAnnotationView, 0, 0);
            model->addLine(A, A.minusX(Ox), LoopAnnotationView, LoopLineStyle);
            model->annotateDimension(OffsetX, A.minusX(Ox / 2), LoopAnnotationView, 0, 0);
        }
        const double x5 = mode == RiserMode ? f + R5 + Ox : mode == RiserOnlyMode ? f + R5 : a + R5 + D + R6;
        model->annotateDimension(ReturnRadius, O.plus(x5, R5 - Hy + D, 0), LoopAnnotationView, 0, 0);
        model->annotateDimension(BendRadius, B.plus(-c, -f - R6, 0), LoopAnnotationView, 0, 0);
        if (mode == RiserOnlyMode) {
            model->addLine(B, B.minusY(Hy), LoopAnnotationView, LoopLineStyle);
            model->annotateDimension(HeightY, B.minusY(Hy / 2), LoopAnnotationView, 0, 0);
        }
    }
    model->addConnectorSolid(B, 270, 1, 0, 0, 0, 0);
    model->addConnectorSolid(O, mode == RiserOnlyMode || mode == BentInletLevelMode ? 0 : 90, 2, 0, 0, 0, 0);
}
