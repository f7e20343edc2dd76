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

enum : int { CapDiameter, CapOffsetX, CapOffsetY, CapSpigot, CapRim };
// The four spigots of pattern 856: four parameters each from 5 on.
constexpr int FirstSpigot = 5, SpigotParameters = 4, SpigotCount = 4;
enum : int { SpigotDiameter, SpigotAngle, SpigotDistance, SpigotCollar };
constexpr int CapDome = 21;
enum : int { CapSizeMeasure, SpigotSizeMeasure };

constexpr int PlainCapPattern = 60;
constexpr int DomedCapPattern = 2060;
constexpr int OneSpigotPattern = 79;
constexpr int FourSpigotsPattern = 856;
// Patterns from here on are of the alternative round category.
constexpr int AlternativeCapPatterns = 2000;
constexpr int CapSection = 2;
constexpr int32_t CollarMessage = 1380;
// The rim and collar markers make round strips.
constexpr int RoundStripMode = 2;
// 3D: the ring joins with a hole, and without one (a fan to the centre).
constexpr int RingWithHole = 10, RingWithoutHole = 8;
constexpr int DiscViews = 63;
constexpr int CapDiameterPlacement = 54, CapPlacement = 9, CapRimPlacement = 54;

const int32_t CapSizeMeasures[] = {113, 114, 115, -1};
const int32_t SpigotDiameters[] = {100, 150, 100, 150};

int SpigotParameter(int k, int which)
{
    return FirstSpigot + SpigotParameters * k + which;
}

} // namespace

ItemClass1254::ItemClass1254(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const bool plain = patternNumber == PlainCapPattern || patternNumber == DomedCapPattern;
    addParameter(InDatabaseUnits(new Parameter(CapDiameter, 500, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(CapOffsetX, 0, 967, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(CapOffsetY, 150, 967, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(CapSpigot, 100, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(CapRim, plain ? 50 : 0, 1380, UnitKindLength)));
    this->patternNumber = patternNumber;
    if (plain) {
        hideParameter(CapOffsetX);
        hideParameter(CapOffsetY);
        hideParameter(CapSpigot);
    }
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1254::upgradeParameters()
{
    if (!hasOptions()) {
        parameterSetVersion = std::max(parameterSetVersion, int32_t(2));
        addOption(new ChoiceOption(CapSizeMeasure, 0, 112, CapSizeMeasures));
    }
    if (parameterSetVersion < 3) {
        for (int k = 0; k < SpigotCount; ++k) {
            addParameter(InDatabaseUnits(
                new Parameter(SpigotParameter(k, SpigotDiameter), SpigotDiameters[k], 194, UnitKindLength)));
            addParameter(new Parameter(SpigotParameter(k, SpigotAngle), 90.0 * k, 1388, UnitKindPlain));
            addParameter(
                InDatabaseUnits(new Parameter(SpigotParameter(k, SpigotDistance), 100, 3365, UnitKindLength)));
            addParameter(InDatabaseUnits(new Parameter(SpigotParameter(k, SpigotCollar), 25, 1380, UnitKindLength)));
        }
        addOption(new ChoiceOption(SpigotSizeMeasure, 0, 1730, CapSizeMeasures));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(CapDome, 0, 197, UnitKindLength)));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    hideParameter(CapOffsetX);
    if (!IsOneOf(patternNumber, PlainCapPattern, FourSpigotsPattern, DomedCapPattern))
        hideOption(CapSizeMeasure);
    if (patternNumber != FourSpigotsPattern) {
        for (int n = FirstSpigot; n < FirstSpigot + SpigotParameters * SpigotCount; ++n)
            hideParameter(n);
        hideOption(SpigotSizeMeasure);
    }
    if (patternNumber != OneSpigotPattern) {
        hideParameter(CapOffsetX);
        hideParameter(CapOffsetY);
        hideParameter(CapSpigot);
    }
    setParameterSpecialValue(CapRim);
    if (patternNumber != DomedCapPattern)
        hideParameter(CapDome);
}

int ItemClass1254::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    takeRecordDimension(1, CapDiameter, record);
    takeRecordDimension(2, CapOffsetX, record);
    takeRecordDimension(2, CapOffsetY, record);
    takeRecordDimension(3, CapSpigot, record);
    takeRecordDimension(17, CapRim, record);
    takeRecordOption(1, CapSizeMeasure, record);
    return 1;
}

int ItemClass1254::category()
{
    return patternNumber <= AlternativeCapPatterns ? CategoryRound : CategoryRoundAlternative;
}

int ItemClass1254::setValueByKind(int valueKind, double value, int a, int end)
{
    if (valueKind == 0 && a == 0 && end == 1)
        return setParameterChecked(CapDiameter, value);
    return Item::setValueByKind(valueKind, value, a, end);
}

// ------------------------------------------------------------------------------------------------
// Working values, the disc and the checks

void ItemClass1254::readDimensions()
{
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(CapDiameter), 0, CapSizeMeasure, 1);
    radius = diameter / 2;
    spigot = parameterValue(CapSpigot);
    offsetX = isParameterActive(CapOffsetX) ? parameterValue(CapOffsetX) : (diameter - spigot) / 2;
    offsetY = isParameterActive(CapOffsetY) ? parameterValue(CapOffsetY) : (diameter - spigot) / 2;
    rim = parameterOrConnectorValue(CapRim, 1);
    dome = isParameterActive(CapDome) ? parameterValue(CapDome) - rim : 0;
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
    if (spigot != 0) {
        setPenPosition(spigot / 2 + offsetX - radius, spigot / 2 + offsetY - radius);
        drawCircleHole(spigot / 2, 0, 0, 0);
        resetCurrentPoint();
    }
    double spigots[SpigotCount];
    for (int k = 0; k < SpigotCount; ++k) {
        spigots[k] = sizeWithConnectorParam(parameterValue(SpigotParameter(k, SpigotDiameter)), 0, SpigotSizeMeasure,
                                            k + 2);
        if (spigots[k] <= 0)
            continue;
        resetCurrentPoint();
        moveByPolar(parameterValue(SpigotParameter(k, SpigotDistance)), parameterValue(SpigotParameter(k, SpigotAngle)));
        drawCircleHole(spigots[k] / 2, 0, 0, 0);
    }
    resetCurrentPoint();
    finishPart(0, 0);
    const char* collar = TheDictionary().text(CollarMessage);
    if (rim != 0)
        addConnectorStrip(diameter, rim, 1, collar, 0, RoundStripMode);
    for (int k = 0; k < SpigotCount; ++k)
        if (spigots[k] > 0)
            addConnectorStrip(spigots[k], parameterValue(SpigotParameter(k, SpigotCollar)), 0, collar, 0,
                              RoundStripMode);
}

int ItemClass1254::checkDimensions(int)
{
    readDimensions();
    const double dx = spigot / 2 + offsetX - radius, dy = spigot / 2 + offsetY - radius;
    const double f = std::hypot(dx, dy);
    const double u = unitScale();
    if (!parameterInRange(CapDiameter, u, NoUpperLimit()))
        return CapDiameter;
    // The spigot's hole must lie on the disc.
    if (isParameterActive(CapOffsetY) && radius - CurrentUnits().tolerance() < spigot / 2 + f)
        return CapOffsetY;
    if (!parameterInRange(CapSpigot, u, diameter - u))
        return CapSpigot;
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
    int ringEdges = RingWithHole;
    if (d == 0) {
        x = y = R;
        ringEdges = RingWithoutHole;
    }
    const Point3D p0(0, 0, 0);
    const Point3D q1 = p0.plus(0, R, -R);
    const Point3D q2 = q1.plus(0, -(d / 2 + y), d / 2 + x);
    Def3DCircle outer(p0, R, 0, DiscViews, n, 1);
    Def3DCircle inner(q2, d / 2, 0, DiscViews, n, 1);
    outer.rotateAbout(p0, 0, 90, 0);
    inner.rotateAbout(q2, 0, 90, 0);
    model->joinRings(outer, inner, ringEdges, 0, 0, 0, 0, 0);

    model->addRoundRun(rim, p0, diameter, 0, n, 3, 1, 270, 1, 0);
    if (isParameterActive(CapSpigot))
        model->addRoundRun(0, q2, d, 0, n, 3, 0, 90, 2, 0);
    if (!secondPass)
        model->annotateDimension(CapDiameter, p0, CapDiameterPlacement, 0, 0);
    if (d > 0) {
        if (isParameterActive(CapOffsetX))
            model->addLine(q1, q1.plusZ(x), 2, 9);
        model->addLine(q1, q1.minusY(y), 2, 9);
    }
    // A spigot's place on the disc: the flat part's (x, y) is the model's (z, -y).
    const double u = unitScale();
    for (int k = 0; k < SpigotCount; ++k) {
        const double dk = parameterValue(SpigotParameter(k, SpigotDiameter));
        if (dk <= 0)
            continue;
        const Point3D at = p0.polarYZ(parameterValue(SpigotParameter(k, SpigotDistance)),
                                      -parameterValue(SpigotParameter(k, SpigotAngle)));
        model->addRoundRun(std::max(u, parameterValue(SpigotParameter(k, SpigotCollar))), at, dk, 0, n, 3, 0, 90,
                           k + 2, 0);
    }
    if (!secondPass) {
        model->annotateDimension(CapOffsetX, q1.plusZ(x / 2), CapPlacement, 0, 0);
        model->annotateDimension(CapOffsetY, q1.minusY(y / 2), CapPlacement, 0, 0);
        model->annotateDimension(CapSpigot, q2, CapPlacement, 0, 0);
        model->annotateDimension(CapRim, p0.plus(rim / 2, R, 0), CapRimPlacement, 0, 0);
        model->annotateConnector(q1, CapPlacement, -1, -1, 0);
    }
    if (dome > 0)
        model->addEllipsoidPiece(p0, 2 * dome, diameter, diameter, 0, dome, n, nullptr, nullptr, nullptr, nullptr,
                                 n / 2);
}

// ------------------------------------------------------------------------------------------------
// Ends

void ItemClass1254::declareConnectors()
{
    declareConnector(CapDiameter, CapDiameter, CapSection, -1, "", 1);
    if (patternNumber == OneSpigotPattern)
        declareConnector(CapSpigot, CapSpigot, CapSection, -1, "#1", 1);
    if (patternNumber == FourSpigotsPattern) {
        const char* const labels[SpigotCount] = {"#1", "#2", "#3", "#4"};
        for (int k = 0; k < SpigotCount; ++k) {
            const int n = SpigotParameter(k, SpigotDiameter);
            declareConnector(n, n, CapSection, -1, labels[k], 1);
        }
    }
}

// Half way along the rim; a rim not given is the connector's extension, not the value that marks it.
int ItemClass1254::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    list.insertAt(new ConnectionPoint(0, 1, 0, rim * 0.5, 0), -1);
    return 1;
}
