/*
 * Develops a flat-oval plate with its rim strips and models the same cap as a lofted rim closed by
 * a flat plate at the origin. readDimensions fills width, height and rim, which stripWidth, the
 * development and the model then share, so stripWidth is right only after it. The one-strip option
 * decides the plate's own rim, the number of strips and their width together, and these three
 * choices have to agree.
 */
#include "items/round/ItemClass1304.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/OvalCapPlate.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"

namespace {

enum : int { OvalCapWidth, OvalCapHeight, OvalCapRim };
enum : int { OvalCapOneStrip, OvalCapSizeMeasure, OvalCapOverlap };

constexpr int OvalCapSection = 3;
constexpr int OvalCapLoft = 3;
constexpr int OvalCapViews = 63;
constexpr int OvalCapMiddleEdges = 10;

const int32_t OvalCapRims[] = {990, 991, -1};
const int32_t OvalCapSizeMeasures[] = {113, 114, 115, -1};

} // namespace

ItemClass1304::ItemClass1304(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(OvalCapWidth, 600, 2346, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalCapHeight, 300, 2347, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalCapRim, 1000, 199, UnitKindLength)));
    addOption(new ChoiceOption(OvalCapOneStrip, 0, 1380, OvalCapRims));
    addOption(new ChoiceOption(OvalCapSizeMeasure, 0, 112, OvalCapSizeMeasures));
    addOption(new RangeOption(OvalCapOverlap, 0, 0, 100, 3312));
    this->patternNumber = patternNumber;
}

void ItemClass1304::readDimensions()
{
    ensureCalculated();
    width = parameterValue(OvalCapWidth);
    height = parameterValue(OvalCapHeight);
    // The connector sizes the height; the width moves by as much.
    growWithConnector(width, height, 0, OvalCapSizeMeasure, 1);
    rim = parameterValue(OvalCapRim);
}

double ItemClass1304::stripWidth()
{
    // The overlap counts once on a strip that closes on itself, but at both ends of a half-round
    // strip. A 600 by 300 oval without overlap needs 600 + 942.48 = 1542.48 in one strip, or
    // 471.24 for each of two.
    const double s = optionValue(OvalCapOverlap);
    if (optionValue(OvalCapOneStrip) == 1)
        return s + 2 * (width - height) + Pi * height;
    return Pi * height / 2 + 2 * s;
}

void ItemClass1304::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const bool oneStrip = optionValue(OvalCapOneStrip) == 1;
    {
        // With one strip the plate gets no rim of its own, since the strip goes round the straight
        // sides as well. With two strips it is given the rim height.
        OvalCapPlate plate(this, width, height, oneStrip ? 0 : rim, 0);
        plate.drawBlank(1);
        plate.copyPiecesToOwner();
    }
    // A cap without a rim is the plate alone, which is already copied by now.
    if (rim <= 0)
        return;
    const double b = stripWidth();
    for (int strip = 0; strip < (oneStrip ? 1 : 2); ++strip) {
        beginPart();
        beginIsland(IslandOuter, 1);
        useEndConnector(1, 1, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineByPolar(b, 0);
        finishPath();
        // Only the first long edge carries the connector. This second path goes on from where that
        // edge ended and returns to its start: down the rim, back along the width and up again.
        beginPath(LeftSide, CutLayer);
        lineByPolar(rim, 270);
        lineByPolar(b, 180);
        lineByPolar(rim, 90);
        finishPath();
        finishIsland(1, 0);
        finishPart(0, 0);
    }
}

// The plate's straight sides are W - H long: a height above the width (or sizes of nothing) would draw a
// plate of another shape than the duct's and strips shorter than its girth.
int ItemClass1304::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(OvalCapWidth, u, NoUpperLimit()))
        return OvalCapWidth;
    // The width is the upper limit because stripWidth and the model both use W - H as the length
    // of the straight sides, which must not become negative.
    if (!parameterInRange(OvalCapHeight, u, parameterValue(OvalCapWidth)))
        return OvalCapHeight;
    if (!parameterInRange(OvalCapRim, 0, NoUpperLimit()))
        return OvalCapRim;
    return DimensionsValid;
}

void ItemClass1304::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    const double W = width, H = height;
    const Point3D p0(0, 0, 0), p1(rim, 0, 0);
    const CrossSection a = CrossSection::constructOval(p0, W, H, 90, n, 0);
    const CrossSection b = CrossSection::constructOval(p1, W, H, 90, n, 0);
    model->loftCrossSections(a, b, OvalCapLoft, 0, 0, 0, 0);

    // The plate in the plane of the section at P0: its two half-round ends drawn flat and turned into place,
    // each filled by a fan to its centre, and the rectangle between them.
    const double e = (W - H) / 2;
    // Each centre lies half a straight side from the middle: a 600 by 300 oval has them at y = 150
    // and -150, with end radius 150.
    const Point3D c1 = p0.plusY(e), c2 = p0.minusY(e);
    auto* end1 = new Def3DArc(c1, H / 2, 0, 180, OvalCapViews, n, 1, 1, 0);
    auto* end2 = new Def3DArc(c2, H / 2, 180, 0, OvalCapViews, n, 1, 1, 0);
    model->beginGroup();
    model->addEntity(end1);
    model->addEntity(end2);
    model->endGroup();
    // The turn comes before the fans, which are built from the arcs and have to find them in the
    // section's plane. The centres lie on the y axis through p0, so they serve both before and
    // after it.
    model->rotateGroup(p0, 0, 90, 0);
    model->addFanToPoint(*end1, c1, 0, 0);
    model->addFanToPoint(*end2, c2, 0, 0);
    model->addQuadFace(c1.minusZ(H / 2), c1.plusZ(H / 2), c2.plusZ(H / 2), c2.minusZ(H / 2), OvalCapMiddleEdges, -1,
                       0, 0);
}

void ItemClass1304::declareConnectors()
{
    declareConnector(OvalCapWidth, OvalCapHeight, OvalCapSection, -1, "", 1);
}
