#include "items/round/ItemClass1336.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { EqualDiameter, EqualRadius, EqualAngle, EqualExtension1, EqualExtension2 };
enum : int { EqualCount, EqualSeam, EqualPieces, EqualOneByOne, EqualMeasure };
// The owner's connector references: the joints between gores, then the two ends.
enum : int { EqualJointConnector = 1, EqualEnd1Connector, EqualEnd2Connector };
constexpr double EqualShortest = 0.2;
constexpr int EqualStripMode = 2;
const int32_t EqualRadiusNames[] = {1810, 161, -1};
const int32_t EqualNoYes[] = {65, 66, -1};
const int32_t EqualMeasures[] = {113, 114, 115, -1};
// Steps of the numerical girth along a gore's middle, per degree.
constexpr int EqualGirthSteps = 8;

} // namespace

ItemClass1336::ItemClass1336(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(EqualDiameter, 400, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(EqualRadius, 200, 6, UnitKindLength)));
    addParameter(new Parameter(EqualAngle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(EqualExtension1, 50, 1713, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(EqualExtension2, 50, 1714, UnitKindLength)));
    addOption(new IntegerOption(EqualCount, 4, 2, 100, 78));
    addOption(new RangeOption(EqualSeam, 0, 0, 360, 98));
    addOption(new IntegerOption(EqualPieces, 1, 1, 10, 99));
    addOption(new ChoiceOption(EqualOneByOne, 0, 100, EqualNoYes));
    addOption(new ChoiceOption(EqualMeasure, 0, 112, EqualMeasures));
    this->patternNumber = patternNumber;
}

void ItemClass1336::upgradeParameters()
{
    setParameterSpecialValues(EqualRadius, EqualRadiusNames);
    setParameterSpecialValue(EqualExtension1);
    setParameterSpecialValue(EqualExtension2);
}

void ItemClass1336::readDimensions()
{
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(EqualDiameter), 0, EqualMeasure, sameConnectorKind(2, 3, 0));
    gores = int(optionValue(EqualCount));
    setJointQuantity(gores);
    throat = resolveThroat(diameter);
    angle = parameterValue(EqualAngle);
    extension1 = parameterOrConnectorValue(EqualExtension1, 2);
    extension2 = parameterOrConnectorValue(EqualExtension2, 3);
    goreAngle = gores > 0 ? angle / gores : 0;
    centreRadius = diameter / 2 + throat;
}

double ItemClass1336::goreChord() const
{
    return 2 * centreRadius * sind(goreAngle / 2);
}

void ItemClass1336::pieceAngles(int i, int P, double& start, double& end) const
{
    // Real division: 360 / 7 in whole degrees would leave the last piece 3 degrees short.
    const double step = 360.0 / P;
    const double seam = const_cast<ItemClass1336*>(this)->optionValue(EqualSeam) - 90;
    start = seam + (i - 1) * step;
    end = seam + i * step;
}

double ItemClass1336::girthBetween(double a, double b) const
{
    // The gore's middle is an ellipse: across the bend its half axis shrinks by the cosine of half the gore.
    const double across = diameter / 2 * cosd(goreAngle / 2), up = diameter / 2;
    const int steps = std::max(2, int(std::ceil(std::fabs(b - a) * EqualGirthSteps)) * 2);
    const double dt = (b - a) / steps;
    auto speed = [&](double t) {
        return std::hypot(across * sind(t), up * cosd(t)) * DegreesToRadians;
    };
    double sum = speed(a) + speed(b);
    for (int k = 1; k < steps; ++k)
        sum += speed(a + k * dt) * (k % 2 ? 4 : 2);
    return sum * dt / 3;
}

double ItemClass1336::halfGoreLength(double t) const
{
    return (centreRadius - diameter / 2 * cosd(t)) * sind(goreAngle / 2);
}

double ItemClass1336::costMeasure()
{
    readDimensions();
    return centreRadius * angle * DegreesToRadians;
}

int ItemClass1336::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    const double position = costMeasure() + (extension1 + extension2) / 2;
    list.insertAt(new ConnectionPoint(0, 1, 2, position, angle), -1);
    return 1;
}

void ItemClass1336::declareConnectors()
{
    declareBendConnectors(true);
}

int ItemClass1336::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(EqualDiameter, EqualShortest * u, NoUpperLimit()))
        return EqualDiameter;
    readDimensions();
    if (!(throat > EqualShortest * u))
        return EqualRadius;
    if (!parameterInRange(EqualAngle, 1, 360))
        return EqualAngle;
    if (!parameterInRange(EqualExtension1, 0, NoUpperLimit()))
        return EqualExtension1;
    if (!parameterInRange(EqualExtension2, 0, NoUpperLimit()))
        return EqualExtension2;
    return DimensionsValid;
}

void ItemClass1336::adjustDimensionsForThickness()
{
    if (ownerSetting() == 0) {
        readDimensions();
        parameterValue(EqualRadius) = throat - thicknessAllowance();
    }
    addDoubleThickness(EqualDiameter);
    addSectionAllowance(EqualExtension1, 0);
    addSectionAllowance(EqualExtension2, 0);
}

// ------------------------------------------------------------------------------------------------
// The flat pattern

void ItemClass1336::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (gores < 1 || diameter <= 0)
        return;
    const int P = std::max(1, int(optionValue(EqualPieces)));
    const int segments = roundUpToMultiple(P, diameterRowValue(diameter));
    if (optionValue(EqualOneByOne) == 1)
        developGoresOneByOne(P, segments);
    else
        developStrips(P, segments);
    // The extensions are straight strips the job item makes from these markers.
    const double extensions[2] = {extension1, extension2};
    for (int i = 0; i < 2; ++i)
        if (diameter != 0 && extensions[i] != 0)
            addConnectorStrip(diameter, extensions[i], 2 + i, "", 0, EqualStripMode);
}

void ItemClass1336::developGoresOneByOne(int P, int c)
{
    const Point3D O, C = O.plusX(centreRadius), G = C.polarXY(centreRadius, 180 - goreAngle);
    std::vector<int32_t> splits;
    for (int k = 0; k < P; ++k) {
        const int index = segmentIndexForAngle(NormaliseAngle(k * 360.0 / P + optionValue(EqualSeam) - 90), c, 0);
        if (std::find(splits.begin(), splits.end(), index) == splits.end())
            splits.push_back(index);
    }
    for (int i = 1; i <= gores; ++i) {
        CrossSection a = CrossSection::constructRound(O, diameter, 180, c);
        CrossSection b = CrossSection::constructRound(G, diameter, 180 - goreAngle, c);
        Passer passer;
        passer.addInt1(i == gores ? 3 : 1);
        passer.addInt1(i == 1 ? 2 : 1);
        passer.addInt2(1);
        DevelopedSurface surface(this, &a, &b, splits, &passer, 0, 0);
        surface.girthStepA = surface.girthStepB = Pi * diameter / c;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

// Each piece round the girth is one strip: the gores one above the other, every other one turned end for
// end, so that a cut curve is the heel of one gore and the throat of the next. Cut j lies j chords (and the
// kerfs between) up, bulging one way for odd j and the other for even j; the strip's ends are cuts 0 and n.
void ItemClass1336::developStrips(int P, int c)
{
    const double h = goreChord(), t = cutToolDimension();
    const double a0 = seamValue0(1), a1 = seamValue1(1);
    const int m = std::max(1, c / P);
    for (int i = 1; i <= P; ++i) {
        double start = 0, end = 0;
        pieceAngles(i, P, start, end);
        std::vector<double> xs(size_t(m) + 1), bulge(size_t(m) + 1);
        for (int k = 0; k <= m; ++k) {
            const double at = start + (end - start) * k / m;
            xs[size_t(k)] = a0 + girthBetween(start, at);
            bulge[size_t(k)] = h / 2 - halfGoreLength(at);
        }
        // Cut j's height at point k: sign +1 bulges towards the heel of the gore below.
        auto cutY = [&](int j, int k) {
            // Every gore keeps its chord: a kerf lies between neighbours, none past the ends.
            const double base = j == 0 ? 0 : j == gores ? j * h + (j - 1) * t : j * h + (j - 0.5) * t;
            return base + (j % 2 ? -1 : 1) * bulge[size_t(k)];
        };
        beginPart();
        for (int j = 1; j < gores; ++j) {
            beginIsland(IslandOpen, 1);
            // Each cut is a joint between two gores: both its edges take the joint connector.
            useEndConnector(EqualJointConnector, 0, 0, 0);
            beginConnectorPath(1, 0);
            setPenPosition(0, cutY(j, 0));
            lineBy(xs[0], 0);
            for (int k = 1; k <= m; ++k)
                lineBy(xs[size_t(k)] - xs[size_t(k) - 1], cutY(j, k) - cutY(j, k - 1));
            lineBy(a1, 0);
            finishPath();
            finishIsland(1, 0);
        }
        // The outline in four paths: the sides, which meet when the strip is rolled, take the joint
        // connector (side 1 with its end flag), the top edge end 2's connector and the bottom edge end 3's.
        beginIsland(IslandOuter, 1);
        setPenPosition(0, cutY(0, 0));
        useEndConnector(EqualJointConnector, 1, 0, 0);
        beginConnectorPath(1, 0);
        lineBy(0, cutY(gores, 0) - cutY(0, 0));
        finishPath();
        useEndConnector(EqualEnd1Connector, 0, 1, 0);
        beginConnectorPath(1, 0);
        lineBy(a0, 0);
        for (int k = 1; k <= m; ++k)
            lineBy(xs[size_t(k)] - xs[size_t(k) - 1], cutY(gores, k) - cutY(gores, k - 1));
        lineBy(a1, 0);
        finishPath();
        useEndConnector(EqualJointConnector, 0, 0, 0);
        beginConnectorPath(1, 0);
        lineBy(0, cutY(0, m) - cutY(gores, m));
        finishPath();
        useEndConnector(EqualEnd2Connector, 0, 1, 0);
        beginConnectorPath(1, 0);
        lineBy(-a1, 0);
        for (int k = m; k >= 1; --k)
            lineBy(xs[size_t(k) - 1] - xs[size_t(k)], cutY(0, k - 1) - cutY(0, k));
        lineBy(-a0, 0);
        finishPath();
        finishIsland(1, 0);
        finishPart(0, 0);
    }
}

// ------------------------------------------------------------------------------------------------
// The model

void ItemClass1336::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model || gores < 1)
        return;
    const int ns = segmentSetting();
    const Point3D O, C = O.plusX(centreRadius), Q = C.polarXY(centreRadius, 180 - angle);
    CrossSection previous = CrossSection::constructRound(O, diameter, 180, ns);
    for (int i = 1; i <= gores; ++i) {
        const double direction = 180 - i * goreAngle;
        CrossSection next = CrossSection::constructRound(C.polarXY(centreRadius, direction), diameter, direction, ns);
        model->loftCrossSections(previous, next, 3, 0, 0, 0, 0);
        previous = std::move(next);
    }
    if (extension1 > 0)
        model->addRoundRunSimple(extension1, O, diameter, 180, ns, 2);
    if (extension2 > 0)
        model->addRoundRunSimple(extension2, Q, diameter, 360 - angle, ns, 3);
    const double middle = 180 - (gores / 2) * goreAngle;
    const double e = ownerSetting() != 0 ? centreRadius : throat;
    model->annotateDimension(EqualDiameter, O, 9, 0, 0);
    model->addLine(C, C.polarXY(e, middle), 2, 9);
    model->annotateDimension(EqualRadius, C.polarXY(e / 2, middle), 9, 0, 0);
    model->annotateConnector(C.polarXY(centreRadius, middle), 9, 0, 0, 0);
    model->annotateConnector(O, 9, 0, 1, 0);
    model->annotateConnector(Q, 9, 0, 1, 0);
    model->addArcDefault(C, centreRadius, 180 - angle, 180);
}
