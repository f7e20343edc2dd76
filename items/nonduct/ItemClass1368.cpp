#include "items/nonduct/ItemClass1368.h"

#include "foundation/String.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t StripSameNotchChoices[] = {65, 66, -1};
constexpr double StripMostValue = 2147483647.0;
const char* const StripCornerTexts[] = {"1", "2", "3", "4"};

} // namespace

ItemClass1368::ItemClass1368(int32_t patternNumber)
{
    // A flat drawing, which the 3D view may turn.
    modelHintB = 0;
    if (patternNumber == 0)
        return;
    addDimensions({{400, 50, UnitKindLength}});
    const double panels[Panels] = {600, 200, 200, 200};
    for (int k = 0; k < Panels; ++k) {
        Parameter* parameter = new Parameter(parameters.count(), panels[k], 120, UnitKindLength);
        addParameter(InDatabaseUnits(parameter), k + 1);
    }
    addDimensions({{100, 1458, UnitKindLength}, {100, 1459, UnitKindLength}, {200, 1386, UnitKindLength},
                   {200, 1387, UnitKindLength}});
    for (int k = 0; k < Panels; ++k)
        addOption(new OptionClass251899(k, 0, 171), k + 1);
    addOption(new ChoiceOption(SameNotches, 0, 3242, StripSameNotchChoices));
    // The joint notch's width and depth and the chamfer are lengths: in inches they start at the millimetres
    // over 25, as the dimensions do; the notch's angle is none.
    const struct {
        double value;
        int32_t label;
        bool length;
    } ranges[] = {{20, 50, true}, {20, 1, true}, {45, 106, false}, {25, 923, true}};
    for (const auto& range : ranges) {
        Option* option = new RangeOption(options.count(), range.value, 0, StripMostValue, range.label);
        addOption(range.length ? LengthInDatabaseUnits(option) : option);
    }
    this->patternNumber = patternNumber;
}

void ItemClass1368::readDimensions()
{
    ensureCalculated();
    Ws = parameterValue(StripWidth);
    for (int k = 0; k < Panels; ++k)
        P[k] = parameterValue(FirstPanel + k);
    Ox = parameterValue(OpeningX);
    Oy = parameterValue(OpeningY);
    Ow = parameterValue(OpeningWidth);
    Oh = parameterValue(OpeningHeight);
    C = optionValue(Chamfer);
    Cd = C / cosd(45);
    Nw = optionValue(JointWidth);
    Nd = optionValue(JointDepth);
    Na = optionValue(JointValue);
}

int ItemClass1368::checkDimensions(int showMessages)
{
    readDimensions();
    if (!parameterInRange(StripWidth, unitScale(), NoUpperLimit()))
        return StripWidth;
    // A rectangular joint notch takes half its width from each panel beside it, and notches from both
    // edges must not meet.
    for (int k = 0; k < Panels; ++k) {
        const double notched = (k == 0 || k == Panels - 1) ? Nw / 2 : Nw;
        if (!(P[k] > notched))
            return FirstPanel + k;
    }
    if (Nw > 0 && !(2 * Nd < Ws))
        return DimensionsRefused;
    for (int n : {OpeningX, OpeningY, OpeningWidth, OpeningHeight})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // No opening at all is allowed; otherwise it must lie within the strip, clear of the joint notches'
    // depth, with chamfers that leave its sides running forward.
    if (Ow > 0 || Oh > 0 || C > 0) {
        if (!(Ow > 2 * C || (Ow == 2 * C && C > 0)) || !(Oh > 2 * C || (Oh == 2 * C && C > 0)) || !(Ow > 0 && Oh > 0))
            return OpeningWidth;
        if (!(Ox > 0 && Ox + Ow < length()))
            return OpeningX;
        if (!(Oy > (Nw > 0 ? Nd : 0) && Oy + Oh < Ws - (Nw > 0 ? Nd : 0)))
            return OpeningY;
    }
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1368::drawJointNotch(double along)
{
    if (Nw > 0) {
        // Into the strip, along the edge, and back out.
        const double in = along - 90;
        lineByPolar(Nd, in);
        lineByPolar(Nw, along);
        lineByPolar(Nd, in + 180);
    } else {
        addNotch(Nd, Na);
    }
}

void ItemClass1368::developFlatPattern()
{
    int notch[Panels];
    for (int k = 0; k < Panels; ++k)
        notch[k] = int(std::trunc(optionValue(FirstEdgeNotch + k)));
    if (int(std::trunc(optionValue(SameNotches))) == 1)
        notch[1] = notch[2] = notch[3] = notch[0];
    readDimensions();
    resetParts(1);
    beginPart();
    // The opening, counter-clockwise as every hole: lines of no length are left out, and an opening of no
    // size leaves an empty island, which is dropped.
    moveBy(Ox + C, Oy);
    beginIsland(IslandInner, 1);
    beginPath(1, 0);
    lineByPolar(Ow - 2 * C, 0);
    lineByPolar(Cd, 45);
    lineByPolar(Oh - 2 * C, 90);
    lineByPolar(Cd, 135);
    lineByPolar(Ow - 2 * C, 180);
    lineByPolar(Cd, 225);
    lineByPolar(Oh - 2 * C, 270);
    lineByPolar(Cd, 315);
    finishPath();
    finishIsland(1, 0);
    resetCurrentPoint();

    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    lineByPolar(Ws, 90);
    finishPath();
    namedNotchPath(notch[1], 1);
    beginPath(1, 0);
    for (int k = 0; k < Panels; ++k) {
        const double notched = (k == 0 ? 0 : Nw / 2) + (k == Panels - 1 ? 0 : Nw / 2);
        lineByPolar(P[k] - notched, 0);
        if (k < Panels - 1)
            drawJointNotch(0);
    }
    finishPath();
    namedNotchPath(notch[2], 0);
    beginPath(1, 0);
    lineByPolar(Ws, 270);
    finishPath();
    namedNotchPath(notch[3], 1);
    beginPath(1, 0);
    for (int k = Panels - 1; k >= 0; --k) {
        const double notched = (k == 0 ? 0 : Nw / 2) + (k == Panels - 1 ? 0 : Nw / 2);
        lineByPolar(P[k] - notched, 180);
        if (k > 0)
            drawJointNotch(180);
    }
    finishPath();
    namedNotchPath(notch[0], 0);
    finishIsland(1, 0);
    finishPlate();
}

void ItemClass1368::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double L = length();
    const Point3D corners[4] = {Point3D(0, 0, 0), Point3D(0, Ws, 0), Point3D(L, Ws, 0), Point3D(L, 0, 0)};
    for (int k = 0; k < 4; ++k)
        model->addLine(corners[k], corners[(k + 1) % 4], ModelViews, StyleModelLine);
    // The joints across the strip and a dimension line below it for each panel.
    const double below = -0.1 * Ws;
    double x = 0;
    for (int k = 0; k < Panels; ++k) {
        const Point3D from(x, below, 0), to(x + P[k], below, 0);
        model->addLine(from, to, ModelViews, StyleAnnotationLine);
        model->annotateDimension(FirstPanel + k, MidPoint3D(from, to), NoteViews, 0, 0);
        x += P[k];
        if (k < Panels - 1)
            model->addLine(Point3D(x, 0, 0), Point3D(x, Ws, 0), ModelViews, StyleAnnotationLine);
    }
    model->annotateDimension(StripWidth, MidPoint3D(corners[0], corners[1]), NoteViews, 0, 0);
    if (Ow > 0 && Oh > 0) {
        const Point3D o[8] = {Point3D(Ox + C, Oy, 0),      Point3D(Ox + Ow - C, Oy, 0), Point3D(Ox + Ow, Oy + C, 0),
                              Point3D(Ox + Ow, Oy + Oh - C, 0), Point3D(Ox + Ow - C, Oy + Oh, 0),
                              Point3D(Ox + C, Oy + Oh, 0), Point3D(Ox, Oy + Oh - C, 0), Point3D(Ox, Oy + C, 0)};
        for (int k = 0; k < 8; ++k)
            if (o[k].distanceTo(o[(k + 1) % 8]) > 0.0004 * unitScale())
                model->addLine(o[k], o[(k + 1) % 8], ModelViews, StyleModelLine);
        const Point3D corner(Ox, Oy, 0);
        model->addLine(Point3D(0, Oy, 0), corner, ModelViews, StyleAnnotationLine);
        model->addLine(Point3D(Ox, 0, 0), corner, ModelViews, StyleAnnotationLine);
        model->annotateDimension(OpeningX, Point3D(Ox / 2, Oy, 0), NoteViews, 0, 0);
        model->annotateDimension(OpeningY, Point3D(Ox, Oy / 2, 0), NoteViews, 0, 0);
    }
    // The edge numbers, set in from the corners.
    const int dx[4] = {1, 1, -1, -1}, dy[4] = {1, -1, -1, 1};
    for (int k = 0; k < 4; ++k)
        model->addLabel(String(StripCornerTexts[k]), corners[k], NoteViews, dx[k], dy[k]);
}
