#include "items/rectangular/ItemClass1256.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// The inclination's label: an angle, or a rise over option 0's run.
constexpr int32_t InclinationAngleLabel = 3;
constexpr int32_t InclinationRiseLabel = 3363;
const int32_t InclinationRunNames[] = {4035, -1};
// The inclination from a rise and a run is found with this tolerance.
constexpr double InclinationTolerance = 0.01;

} // namespace

ItemClass1256::ItemClass1256(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 600}, {1, 400}, {197, 500}, {3, 20, UnitKindPlain}, {2422, 100}, {2423, 45, UnitKindPlain},
                   {155, 50}, {199, 50}, {199, 50}});
    this->patternNumber = patternNumber;
}

void ItemClass1256::upgradeParameters()
{
    if (upright())
        setCalculatedParameter(Inclination, 0);
    if (parameterSetVersion < 2) {
        addDimensions({{587, 0}}, Drop);
        parameterSetVersion = 2;
    }
    if (!upright())
        hideParameter(Drop);
    if (parameterSetVersion < 3) {
        addOption(new IntegerOption(InclinationRun, SpecialValueBase, 1, 1000, 3362, UnitKindPlain));
        parameterSetVersion = 3;
    }
    if (Option* o = option(InclinationRun))
        o->setSpecialValues(InclinationRunNames);
    if (upright())
        setOptionState(InclinationRun, OptionKindInactive);
}

bool ItemClass1256::runGiven()
{
    return isOptionActive(InclinationRun) && isGiven(optionValue(InclinationRun));
}

void ItemClass1256::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    Hb = parameterValue(BodyHeight);
    Rt = parameterValue(SkirtRise);
    At = parameterValue(SkirtAngle);
    Fb = parameterValue(BaseFlange);
    Fd = parameterValue(Fold);
    Cl = parameterValue(Collar);
    Dr = parameterValue(Drop);
    const bool given = runGiven();
    As = given ? VectorAngle(parameterValue(Inclination), optionValue(InclinationRun), false, InclinationTolerance)
               : parameterValue(Inclination);
    setParameterLabel(Inclination, given ? InclinationRiseLabel : InclinationAngleLabel);
    // The upright hood's height counts its skirt.
    if (upright())
        Hb -= Rt;
    Ws = W / cosd(As);
    Hs = sind(As) * Ws + Hb;
    Di = D - 2 * Fd;
    Wi = W - 2 * Fd;
    St = Rt / sind(At);
    Rr = cosd(At) * St;
    Dt = 2 * Rr + D;
    Wt = 2 * Rr + Ws;
    Dtf = 2 * Fb + Dt;
    Wtf = Wt + 2 * Fb;
    Hb -= Dr;
    Hs -= Dr;
}

int ItemClass1256::checkDimensions(int)
{
    for (int n = Width; n <= BodyHeight; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(Inclination, 0, 80))
        return Inclination;
    if (!parameterInRange(SkirtRise, 0, NoUpperLimit()))
        return SkirtRise;
    if (!parameterInRange(SkirtAngle, 1, 90))
        return SkirtAngle;
    if (!parameterInRange(BaseFlange, 0, NoUpperLimit()))
        return BaseFlange;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: each panel clockwise from the right end of its base flange: the flange, the left side up
// (drop, skirt, body), the fold and the collar across the top, the right side down.

void ItemClass1256::drawPanel(int panel)
{
    const bool across = panel <= 2;
    const double run = across ? Wtf : Dtf, top = across ? Wi : Di;
    const double lower = across ? Hb : (panel == 3 ? Hb : Hs), upper = across ? Hs : lower;
    const double turn = across ? As : 0;
    useSeam(1, across ? 0 : 1, 1, 0);
    auto kneeNotch = [&]() {
        if (St == 0)
            return;
        if (across)
            addSeamMarkerNotch(-1);
        else
            addSeamNotch(1, 1, -1);
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    lineBy(Fb, -Fb);
    lineByPolar(run, 180);
    lineBy(Fb, Fb);
    finishPath();

    beginSeamPath(1, 0);
    addMarkElement(0);
    lineByPolar(Dr, 90);
    addMarkElement(0);
    lineBy(Rr, St);
    kneeNotch();
    lineByPolar(upper, 90 - turn);
    addMarkElement(0);
    finishPath();

    // The fold's diagonals turn outward when the fold is negative.
    const double fold = Length3(Fd, Fd, 0);
    beginPath(1, 0);
    lineByPolar(fold, (Fd < 0 ? 135 : 45) - turn);
    lineByPolar(Cl, 90 - turn);
    lineByPolar(top, 360 - turn);
    lineByPolar(Cl, 270 - turn);
    lineByPolar(fold, (Fd < 0 ? 225 : 315) - turn);
    finishPath();

    beginSeamPath(1, 0);
    addMarkElement(0);
    lineByPolar(lower, 270 - turn);
    kneeNotch();
    lineBy(Rr, -St);
    addMarkElement(0);
    lineByPolar(Dr, 270);
    addMarkElement(0);
    finishPath();
    finishIsland(1, 0);
    if (panel == 2)
        mirrorPart(-1, 0);
    finishPart(1, 0);
}

void ItemClass1256::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int32_t titles[] = {1110, 1111, 1114, 1115};
    for (int panel = 1; panel <= 4; ++panel) {
        setTitle(titles[panel - 1]);
        drawPanel(panel);
    }
}

// ------------------------------------------------------------------------------------------------
// Model: W across x, D towards -z, up y; the body leans by As towards +x

void ItemClass1256::fillModel(Pattern3d* model)
{
    readDimensions();
    // Rings of four corners from the bottom up: flange, foot of the drop, foot of the skirt, foot of the
    // body, its top, inside the fold, top of the collar.
    auto ring = [](double x0, double x1, double y, double z0, double z1, Point3D (&out)[4]) {
        out[0] = Point3D(x0, y, z0);
        out[1] = Point3D(x1, y, z0);
        out[2] = Point3D(x1, y, z1);
        out[3] = Point3D(x0, y, z1);
    };
    Point3D flange[4], drop[4], skirt[4], body[4], top[4], fold[4], collar[4];
    ring(-Rr - Fb, Ws + Rr + Fb, 0, Rr + Fb, -D - Rr - Fb, flange);
    ring(-Rr, Ws + Rr, 0, Rr, -D - Rr, drop);
    ring(-Rr, Ws + Rr, Dr, Rr, -D - Rr, skirt);
    ring(0, Ws, Dr + Rt, 0, -D, body);
    // The body's axis leans by As; its top is square to the axis, the left side Hs long, the right Hb.
    const Point3D axis(sind(As), cosd(As), 0), across(cosd(As), -sind(As), 0);
    auto along = [](const Point3D& p, const Point3D& v, double d) { return p.plus(v.x * d, v.y * d, v.z * d); };
    for (int i = 0; i < 4; ++i)
        top[i] = along(body[i], axis, (i == 0 || i == 3) ? Hs : Hb);
    fold[0] = along(top[0], across, Fd).minusZ(Fd);
    fold[1] = along(top[1], across, -Fd).minusZ(Fd);
    fold[2] = along(top[2], across, -Fd).plusZ(Fd);
    fold[3] = along(top[3], across, Fd).plusZ(Fd);
    for (int i = 0; i < 4; ++i)
        collar[i] = along(fold[i], axis, Cl);
    addBandFaces(*model, flange, drop, 15);
    addBandFaces(*model, drop, skirt, 15);
    addBandFaces(*model, skirt, body, 15);
    addBandFaces(*model, body, top, 15);
    addBandFaces(*model, top, fold, 15);
    addBandFaces(*model, fold, collar, 15);
    model->addLine(body[0], top[0], AllViews, StyleModelLine);
    model->addLine(body[1], top[1], AllViews, StyleModelLine);
    model->addLine(top[0], top[1], AllViews, StyleModelLine);
    model->annotateDimension(Width, midpoint(top[0], top[1]), AllViews, 0, 0);
    model->annotateDimension(Depth, midpoint(top[1], top[2]), AllViews, 0, 0);
    model->annotateDimension(BodyHeight, midpoint(body[1], top[1]), AllViews, 0, 0);
    model->annotateDimension(Inclination, body[0], AllViews, 0, 0);
    model->annotateDimension(SkirtRise, midpoint(skirt[1], body[1]), AllViews, 0, 0);
    model->annotateDimension(BaseFlange, midpoint(flange[0], drop[0]), AllViews, 0, 0);
    model->annotateDimension(Collar, midpoint(fold[0], collar[0]), AllViews, 0, 0);
    model->annotateDimension(Drop, midpoint(drop[0], skirt[0]), AllViews, 0, 0);
}
