/*
 * Develops and models a duct piece between two round sections that both face one bend centre.
 * readDimensions turns the parameters into working values, and the development and the model each
 * call it before endTwoCentre, which reads them. Both put end 1 at the origin and give the two
 * sections the same segment count, taken from the diameter's row for the development and from the
 * segment setting for the model. splitIndexes picks the segments at which the development is
 * divided into pieces.
 */
#include "items/round/ItemClass1298.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

enum : int { GoreDiameter1, GoreThroat, GoreAngle, GoreDiameter2 };
enum : int { GorePieces, GoreSeam, GoreMeasure };
constexpr double GoreShortest = 0.2;
constexpr int GoreRoundSection = 2;
const int32_t GoreMeasures[] = {113, 114, 115, -1};
const int32_t GoreDisplayOrder[] = {0, 3, 1, 2, 2147483647};

} // namespace

ItemClass1298::ItemClass1298(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(GoreDiameter1, 200, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(GoreThroat, 100, 69, UnitKindLength)));
    // An angle is no length, so it alone goes in without InDatabaseUnits.
    addParameter(new Parameter(GoreAngle, 22.5, 3, UnitKindPlain));
    addOption(new IntegerOption(GorePieces, 1, 1, 100, 99));
    addOption(new RangeOption(GoreSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(GoreMeasure, 0, 112, GoreMeasures));
    this->patternNumber = patternNumber;
}

void ItemClass1298::upgradeParameters()
{
    // The constructor leaves the second diameter out. It is added here, and raising the version
    // keeps a later call from adding it twice.
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(GoreDiameter2, 200, 97, UnitKindLength)));
        parameterSetVersion = CurrentVersion;
    }
    if (patternNumber != ReducingPattern)
        hideParameter(GoreDiameter2);
    setParameterDisplayOrder(GoreDisplayOrder);
}

void ItemClass1298::readDimensions()
{
    ensureCalculated();
    const bool reducing = isParameterActive(GoreDiameter2);
    const int end = reducing ? 1 : sameConnectorKind(1, 2, 0);
    d1 = sizeWithConnectorParam(parameterValue(GoreDiameter1), 0, GoreMeasure, end);
    // Without an active second diameter d2 copies d1, so the code that follows needs no separate
    // case for equal ends.
    d2 = reducing ? sizeWithConnectorParam(parameterValue(GoreDiameter2), 0, GoreMeasure, 2) : d1;
    throat = parameterValue(GoreThroat);
    angle = parameterValue(GoreAngle);
    centre1 = d1 / 2 + throat;
    centre2 = throat + d2 / 2;
}

Point3D ItemClass1298::endTwoCentre() const
{
    // Steps from the origin to the bend centre and back out to end 2. With both diameters 200, a
    // throat of 100 and 22.5 degrees, each step is 200 long, at 11.25 and 168.75 degrees, and end
    // 2 lies at about (0, 78).
    return Point3D().polarXY(centre1, angle / 2).polarXY(centre2, 180 - angle / 2);
}

std::vector<int32_t> ItemClass1298::splitIndexes(int m)
{
    const int k = std::max(1, int(optionValue(GorePieces)));
    const double s0 = NormaliseAngle(270 - optionValue(GoreSeam));
    std::vector<int32_t> splits{segmentIndexForAngle(s0, m, 0)};
    for (int i = 1; i < k; ++i) {
        // Three pieces with the seam at 0 ask for 270, 30 and 150 degrees. Angles that land on the
        // same segment give one split, so there can be fewer splits than pieces.
        const int index = segmentIndexForAngle(NormaliseAngle(s0 + i * 360.0 / k), m, 0);
        if (std::find(splits.begin(), splits.end(), index) == splits.end())
            splits.push_back(index);
    }
    return splits;
}

void ItemClass1298::developFlatPattern()
{
    readDimensions();
    const int k = std::max(1, int(optionValue(GorePieces)));
    // A multiple of the piece count gives every piece the same whole number of segments: 16
    // segments for 3 pieces become 18, 6 for each.
    const int m = roundUpToMultiple(k, diameterRowValue(d1));
    CrossSection a = CrossSection::constructRound(Point3D(), d1, angle / 2 + 180, m);
    CrossSection b = CrossSection::constructRound(endTwoCentre(), d2, 180 - angle / 2, m);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    resetParts(1);
    DevelopedSurface surface(this, &a, &b, splitIndexes(m), &passer, 0, 0);
    // The steps are arc lengths, not chords: at diameter 200 and 16 segments 39.27 against 39.02.
    // They are set before developPieces runs.
    surface.girthStepA = Pi * d1 / m;
    surface.girthStepB = Pi * d2 / m;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

int ItemClass1298::checkDimensions(int)
{
    const double least = GoreShortest * unitScale();
    if (!parameterInRange(GoreDiameter1, least, NoUpperLimit()))
        return GoreDiameter1;
    if (!parameterInRange(GoreThroat, least, NoUpperLimit()))
        return GoreThroat;
    // At 0 degrees two equal ends would fall on one another, as endTwoCentre would return the
    // origin.
    if (!parameterInRange(GoreAngle, 1, 179))
        return GoreAngle;
    return DimensionsValid;
}

void ItemClass1298::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    const int n = segmentSetting();
    const Point3D P0, P1 = endTwoCentre();
    model->loftCrossSections(CrossSection::constructRound(P0, d1, angle / 2 + 180, n),
                             CrossSection::constructRound(P1, d2, 180 - angle / 2, n), 3, 1, 0, 0, 0);
    const Point3D C = P0.polarXY(centre1, angle / 2);
    model->annotateDimension(GoreDiameter1, P0, 9, 0, 0);
    model->annotateDimension(GoreThroat, P1, 9, 0, 0);
    // Starts on the throat side of end 2, one radius from its centre towards the bend centre, so
    // the line is as long as the throat.
    model->addLine(P1.polarXY(d2 / 2, 360 - angle / 2), C, 2, 9);
    model->annotateDimension(GoreThroat, C.polarXY(throat / 2, 180 - angle / 2), 9, 0, 0);
    model->addLine(P0.polarXY(d1 / 2, angle / 2), C, 2, 9);
    model->annotateDimension(GoreAngle, C.minusX(throat / 4), 9, 0, 0);
    // The turn brings the bend centre onto the x axis. It comes last so that the lines and
    // annotations turn with the surface.
    if (patternNumber == ReducingPattern)
        model->rotateAll(0, 0, -angle / 2);
}

void ItemClass1298::declareConnectors()
{
    declareConnector(GoreDiameter1, GoreDiameter1, GoreRoundSection, -1, "", 1);
    declareConnector(GoreDiameter1, GoreDiameter1, GoreRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
}
