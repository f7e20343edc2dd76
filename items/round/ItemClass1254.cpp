/*
 * Makes a round end disc with a rim, holes for spigots and, in one variant, a dome, both as flat
 * parts and as a 3D model. The pattern number picks the variant: the variants share one parameter
 * numbering, and upgradeParameters hides what the current one does not use. readDimensions then
 * fills the working members, choosing substitutes for inactive parameters, and the pattern, check,
 * model and connection point all start from it. Connector 1 is the disc itself and spigots follow
 * from 2, a numbering that the sizes, the model runs and the declarations have to share.
 */
#include "items/round/ItemClass1254.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

// The shared parameters take 0 to 4; the spigot block starts right after them.
enum : int { RoundCapDiameter, RoundCapOffsetX, RoundCapOffsetY, RoundCapSpigot, RoundCapRim };
// The four spigots of pattern 856: four parameters each from 5 on.
constexpr int RoundCapFirstSpigot = 5, RoundCapSpigotParameters = 4, RoundCapSpigotCount = 4;
enum : int { RoundCapSpigotDiameter, RoundCapSpigotAngle, RoundCapSpigotDistance, RoundCapSpigotCollar };
// First number after the spigot block: 5 + 4 * 4 = 21. A change to the size of that block moves
// it.
constexpr int RoundCapDome = 21;
enum : int { RoundCapSizeMeasure, RoundCapSpigotSizeMeasure };

constexpr int RoundCapPlainPattern = 60;
constexpr int RoundCapDomedPattern = 2060;
constexpr int RoundCapOneSpigotPattern = 79;
constexpr int RoundCapFourSpigotsPattern = 856;
// Patterns from here on are of the alternative round category.
constexpr int RoundCapAlternativePatterns = 2000;
constexpr int RoundCapSection = 2;
constexpr int32_t RoundCapCollarMessage = 1380;
// The rim and collar markers make round strips.
constexpr int RoundCapStripMode = 2;
// 3D: the ring joins with a hole, and without one (a fan to the centre).
constexpr int RoundCapRingWithHole = 10, RoundCapRingWithoutHole = 8;
constexpr int RoundCapDiscViews = 63;
constexpr int RoundCapDiameterPlacement = 54, RoundCapPlacement = 9, RoundCapRimPlacement = 54;

// Used for the size measure of the disc and for that of the spigots.
const int32_t RoundCapSizeMeasures[] = {113, 114, 115, -1};
const int32_t RoundCapSpigotDiameters[] = {100, 150, 100, 150};

// Finds a value in the spigot block: the collar of the third spigot (k = 2, which = 3) is 5 + 8 +
// 3 = 16.
int RoundCapSpigotParameter(int k, int which)
{
    return RoundCapFirstSpigot + RoundCapSpigotParameters * k + which;
}

} // namespace

// Creates only the first five parameters; the spigots, the dome and the options are added by
// upgradeParameters.
ItemClass1254::ItemClass1254(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const bool plain = patternNumber == RoundCapPlainPattern || patternNumber == RoundCapDomedPattern;
    addParameter(InDatabaseUnits(new Parameter(RoundCapDiameter, 500, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(RoundCapOffsetX, 0, 967, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(RoundCapOffsetY, 150, 967, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(RoundCapSpigot, 100, 76, UnitKindLength)));
    // The plain and the domed cap start with a rim of 50, the variants with spigots with none.
    addParameter(InDatabaseUnits(new Parameter(RoundCapRim, plain ? 50 : 0, 1380, UnitKindLength)));
    this->patternNumber = patternNumber;
    if (plain) {
        hideParameter(RoundCapOffsetX);
        hideParameter(RoundCapOffsetY);
        hideParameter(RoundCapSpigot);
    }
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1254::upgradeParameters()
{
    // An item without options gets its first one here. The maximum raises an old version to 2
    // without lowering a newer one, which would repeat the steps below.
    if (!hasOptions()) {
        parameterSetVersion = std::max(parameterSetVersion, int32_t(2));
        addOption(new ChoiceOption(RoundCapSizeMeasure, 0, 112, RoundCapSizeMeasures));
    }
    // The steps run in order of version, each falling through to the next, so an old item catches
    // up in one call. The parameters must be added in this order to match their numbers.
    if (parameterSetVersion < 3) {
        for (int k = 0; k < RoundCapSpigotCount; ++k) {
            addParameter(InDatabaseUnits(
                new Parameter(RoundCapSpigotParameter(k, RoundCapSpigotDiameter), RoundCapSpigotDiameters[k], 194, UnitKindLength)));
            // The default angles are 0, 90, 180 and 270, which spreads the four spigots evenly;
            // angles are not converted as lengths are.
            addParameter(new Parameter(RoundCapSpigotParameter(k, RoundCapSpigotAngle), 90.0 * k, 1388, UnitKindPlain));
            addParameter(
                InDatabaseUnits(new Parameter(RoundCapSpigotParameter(k, RoundCapSpigotDistance), 100, 3365, UnitKindLength)));
            addParameter(InDatabaseUnits(new Parameter(RoundCapSpigotParameter(k, RoundCapSpigotCollar), 25, 1380, UnitKindLength)));
        }
        addOption(new ChoiceOption(RoundCapSpigotSizeMeasure, 0, 1730, RoundCapSizeMeasures));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(RoundCapDome, 0, 197, UnitKindLength)));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    hideParameter(RoundCapOffsetX);
    // The size measure of the disc stays visible for the plain, four-spigot and domed patterns.
    if (!IsOneOf(patternNumber, RoundCapPlainPattern, RoundCapFourSpigotsPattern, RoundCapDomedPattern))
        hideOption(RoundCapSizeMeasure);
    if (patternNumber != RoundCapFourSpigotsPattern) {
        for (int n = RoundCapFirstSpigot; n < RoundCapFirstSpigot + RoundCapSpigotParameters * RoundCapSpigotCount; ++n)
            hideParameter(n);
        hideOption(RoundCapSpigotSizeMeasure);
    }
    // The single-spigot pattern keeps the spigot and its Y offset visible; its X offset was
    // already hidden above.
    if (patternNumber != RoundCapOneSpigotPattern) {
        hideParameter(RoundCapOffsetX);
        hideParameter(RoundCapOffsetY);
        hideParameter(RoundCapSpigot);
    }
    // Lets the rim be left ungiven, in which case readDimensions takes it from connector 1.
    setParameterSpecialValue(RoundCapRim);
    if (patternNumber != RoundCapDomedPattern)
        hideParameter(RoundCapDome);
}

int ItemClass1254::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    takeRecordDimension(1, RoundCapDiameter, record);
    takeRecordDimension(2, RoundCapOffsetX, record);
    // The record holds one offset, which goes into both directions.
    takeRecordDimension(2, RoundCapOffsetY, record);
    takeRecordDimension(3, RoundCapSpigot, record);
    takeRecordDimension(17, RoundCapRim, record);
    takeRecordOption(1, RoundCapSizeMeasure, record);
    return 1;
}

// The limit itself still counts as round; only numbers above 2000, such as the domed 2060, belong
// to the alternative category.
int ItemClass1254::category()
{
    return patternNumber <= RoundCapAlternativePatterns ? CategoryRound : CategoryRoundAlternative;
}

int ItemClass1254::setValueByKind(int valueKind, double value, int a, int end)
{
    // Only the size of end 1 is handled here, as the checked diameter; other requests go to the
    // base class.
    if (valueKind == 0 && a == 0 && end == 1)
        return setParameterChecked(RoundCapDiameter, value);
    return Item::setValueByKind(valueKind, value, a, end);
}

// ------------------------------------------------------------------------------------------------
// Working values, the disc and the checks

void ItemClass1254::readDimensions()
{
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(RoundCapDiameter), 0, RoundCapSizeMeasure, 1);
    radius = diameter / 2;
    spigot = parameterValue(RoundCapSpigot);
    // An offset runs from the edge of the square round the disc to the edge of the spigot. An
    // inactive one is chosen to centre the spigot: (500 - 100) / 2 = 200, and 50 + 200 - 250 = 0
    // from the centre.
    offsetX = isParameterActive(RoundCapOffsetX) ? parameterValue(RoundCapOffsetX) : (diameter - spigot) / 2;
    offsetY = isParameterActive(RoundCapOffsetY) ? parameterValue(RoundCapOffsetY) : (diameter - spigot) / 2;
    // Has to come before the dome, which is reduced by it.
    rim = parameterOrConnectorValue(RoundCapRim, 1);
    // The dome's parameter includes the rim: 150 with a rim of 50 leaves 100. The result can be
    // zero or negative, and fillModel then adds no dome.
    dome = isParameterActive(RoundCapDome) ? parameterValue(RoundCapDome) - rim : 0;
}

void ItemClass1254::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(LeftSide, CutLayer);
    addCircle(radius, 0, 1);
    finishPath();
    finishIsland(1, 0);
    // A spigot of 0 means a disc without this hole.
    if (spigot != 0) {
        // Turns the edge offsets into a centre measured from the middle of the disc: for diameter
        // 500, spigot 100 and offset 150 it is 50 + 150 - 250 = -50.
        setPenPosition(spigot / 2 + offsetX - radius, spigot / 2 + offsetY - radius);
        drawCircleHole(spigot / 2, 0, 0, 0);
        resetCurrentPoint();
    }
    // The sizes are kept because they are needed again for the collar strips, after the disc is
    // finished.
    double spigots[RoundCapSpigotCount];
    for (int k = 0; k < RoundCapSpigotCount; ++k) {
        // Connector 1 is the disc, so spigot k takes its size through connector k + 2.
        spigots[k] = sizeWithConnectorParam(parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotDiameter)), 0, RoundCapSpigotSizeMeasure,
                                            k + 2);
        if (spigots[k] <= 0)
            continue;
        // Goes back to the centre first, so that each distance and angle counts from there and not
        // from the previous hole.
        resetCurrentPoint();
        moveByPolar(parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotDistance)), parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotAngle)));
        drawCircleHole(spigots[k] / 2, 0, 0, 0);
    }
    resetCurrentPoint();
    finishPart(0, 0);
    const char* collar = TheDictionary().text(RoundCapCollarMessage);
    // The strips are added once the disc is closed by finishPart; a rim of 0 gets none.
    if (rim != 0)
        addConnectorStrip(diameter, rim, 1, collar, 0, RoundCapStripMode);
    // Uses the sizes measured above, so a collar is as long as its hole requires and a skipped
    // spigot has no strip.
    for (int k = 0; k < RoundCapSpigotCount; ++k)
        if (spigots[k] > 0)
            addConnectorStrip(spigots[k], parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotCollar)), 0, collar, 0,
                              RoundCapStripMode);
}

int ItemClass1254::checkDimensions(int)
{
    readDimensions();
    // The centre of the hole as developFlatPattern places it, and below it the distance from the
    // middle of the disc. With radius 250, a 100 spigot at distance 150 reaches 200 and fits; at
    // 200 it reaches 250 and is refused, as the tolerance rules out touching the edge.
    const double dx = spigot / 2 + offsetX - radius, dy = spigot / 2 + offsetY - radius;
    const double f = std::hypot(dx, dy);
    const double u = unitScale();
    if (!parameterInRange(RoundCapDiameter, u, NoUpperLimit()))
        return RoundCapDiameter;
    // The spigot's hole must lie on the disc.
    if (isParameterActive(RoundCapOffsetY) && radius - CurrentUnits().tolerance() < spigot / 2 + f)
        return RoundCapOffsetY;
    // The spigot must stay at least one unit smaller than the disc.
    if (!parameterInRange(RoundCapSpigot, u, diameter - u))
        return RoundCapSpigot;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Model: the disc stands across the rim's axis (x), in the plane the hole's offsets are measured in (the
// hole's centre moves along -y and +z from the disc's corner Q1); the rim runs along +x from the disc and
// the dome grows out of the other face.

void ItemClass1254::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    const double R = radius, d = spigot;
    double x = offsetX, y = offsetY;
    int ringEdges = RoundCapRingWithHole;
    // Without a hole both offsets are set to R, which puts q2 on the centre, where the fan of the
    // ring meets.
    if (d == 0) {
        x = y = R;
        ringEdges = RoundCapRingWithoutHole;
    }
    const Point3D p0(0, 0, 0);
    const Point3D q1 = p0.plus(0, R, -R);
    // With R = 250, d = 100, x = 200 and y = 150, q1 is (0, 250, -250) and q2 is (0, 50, 0).
    const Point3D q2 = q1.plus(0, -(d / 2 + y), d / 2 + x);
    Def3DCircle outer(p0, R, 0, RoundCapDiscViews, n, 1);
    Def3DCircle inner(q2, d / 2, 0, RoundCapDiscViews, n, 1);
    // Each circle is turned about its own centre, so both come to stand across x without moving
    // their centres.
    outer.rotateAbout(p0, 0, 90, 0);
    inner.rotateAbout(q2, 0, 90, 0);
    model->joinRings(outer, inner, ringEdges, 0, 0, 0, 0, 0);

    model->addRoundRun(rim, p0, diameter, 0, n, 3, 1, 270, 1, 0);
    // The single spigot gets a run of zero length at its hole, on connector 2.
    if (isParameterActive(RoundCapSpigot))
        model->addRoundRun(0, q2, d, 0, n, 3, 0, 90, 2, 0);
    if (!secondPass)
        model->annotateDimension(RoundCapDiameter, p0, RoundCapDiameterPlacement, 0, 0);
    // Guide lines from the corner along the offsets; without a hole there is nothing to measure.
    if (d > 0) {
        if (isParameterActive(RoundCapOffsetX))
            model->addLine(q1, q1.plusZ(x), 2, 9);
        model->addLine(q1, q1.minusY(y), 2, 9);
    }
    // A spigot's place on the disc: the flat part's (x, y) is the model's (z, -y).
    const double u = unitScale();
    for (int k = 0; k < RoundCapSpigotCount; ++k) {
        const double dk = parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotDiameter));
        if (dk <= 0)
            continue;
        const Point3D at = p0.polarYZ(parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotDistance)),
                                      -parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotAngle)));
        // The run is at least one unit long, so a spigot with a collar of 0 still has a run in the
        // model.
        model->addRoundRun(std::max(u, parameterValue(RoundCapSpigotParameter(k, RoundCapSpigotCollar))), at, dk, 0, n, 3, 0, 90,
                           k + 2, 0);
    }
    if (!secondPass) {
        model->annotateDimension(RoundCapOffsetX, q1.plusZ(x / 2), RoundCapPlacement, 0, 0);
        model->annotateDimension(RoundCapOffsetY, q1.minusY(y / 2), RoundCapPlacement, 0, 0);
        model->annotateDimension(RoundCapSpigot, q2, RoundCapPlacement, 0, 0);
        model->annotateDimension(RoundCapRim, p0.plus(rim / 2, R, 0), RoundCapRimPlacement, 0, 0);
        model->annotateConnector(q1, RoundCapPlacement, -1, -1, 0);
    }
    // The first axis is the full height of the ellipsoid, twice the dome, of which the part from 0
    // to dome is used: a dome of 100 gives an axis of 200. Half the segments are passed for it.
    if (dome > 0)
        model->addEllipsoidPiece(p0, 2 * dome, diameter, diameter, 0, dome, n, nullptr, nullptr, nullptr, nullptr,
                                 n / 2);
}

// ------------------------------------------------------------------------------------------------
// Ends

void ItemClass1254::declareConnectors()
{
    // Must be declared first, because the sizes and the model runs refer to the disc as connector
    // 1.
    declareConnector(RoundCapDiameter, RoundCapDiameter, RoundCapSection, -1, "", 1);
    if (patternNumber == RoundCapOneSpigotPattern)
        declareConnector(RoundCapSpigot, RoundCapSpigot, RoundCapSection, -1, "#1", 1);
    // Spigots 1 to 4 become connectors 2 to 5, whatever their diameters, so that k + 2 holds when
    // one of them is 0.
    if (patternNumber == RoundCapFourSpigotsPattern) {
        const char* const labels[RoundCapSpigotCount] = {"#1", "#2", "#3", "#4"};
        for (int k = 0; k < RoundCapSpigotCount; ++k) {
            const int n = RoundCapSpigotParameter(k, RoundCapSpigotDiameter);
            declareConnector(n, n, RoundCapSection, -1, labels[k], 1);
        }
    }
}

// Half way along the rim; a rim not given is the connector's extension, not the value that marks it.
int ItemClass1254::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // Needed before the rim is used, since an ungiven rim is only resolved there; a rim of 50 puts
    // the point at 25.
    readDimensions();
    list.insertAt(new ConnectionPoint(0, 1, 0, rim * 0.5, 0), -1);
    return 1;
}
