/*
 * Builds a round main that divides into round legs, each leg a surface lofted from its own circle
 * at height H down to an equal sector of the main's circle. readDimensions resolves the diameters
 * and offsets, counts the legs in use and sets the sector angle A from that count. legCircle and
 * BreechesSectorOutline then give the two ends of a leg, which developFlatPattern unrolls into
 * pieces and fillModel lofts and turns into place.
 */
#include "items/further/ItemClass1354.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

// Marks a leg diameter or offset that takes leg 1's value. It is compared for equality, so it has
// to be stored exactly as written here.
constexpr double BreechesNotGiven = 1000000;
constexpr int BreechesRoundSection = 2;
constexpr int BreechesLegOffset1 = 7, BreechesMainCollar = 8, BreechesLegCollar = 9, BreechesOffset2 = 10;
const int32_t BreechesMeasures[] = {113, 114, 115, -1};
const int32_t BreechesSeams[] = {1709, 1710, 160, -1};
const int32_t BreechesPieces[] = {990, 991, 992, -1};
const int32_t BreechesAsLegOne[] = {8520, -1};

// The offset parameter of leg k (1-based).
int BreechesOffsetParameter(int k)
{
    // The offsets are not in one run: leg 1 has parameter 7, while legs 2 to 5 have 10 to 13,
    // after the collars.
    return k == 1 ? BreechesLegOffset1 : BreechesOffset2 + k - 2;
}

} // namespace

// The outline runs along the arc from -a/2 through +z to a/2, in along one radius to O and out
// along the other. Each of these four stretches gets n / 4 steps whatever its length, so n must be
// a multiple of 4. With a = 180 and n = 16 the arc advances 22.5 degrees a step and the two radii
// form one straight line across the circle.
CrossSection BreechesSectorOutline(const Point3D& O, double r, double a, int n)
{
    CrossSection s(n);
    const int m = n / 4;
    auto arc = [&](double t) { return O.plusPoint(Point3D(-r * sind(t), 0, r * cosd(t))); };
    const Point3D start = arc(-a / 2), end = arc(a / 2);
    // Each quarter: the copy after its first quadrant point, the inner points, the copy before the next
    // quadrant point and that point; the very first point opens the outline.
    auto quarter = [&](auto at) {
        s.appendLine(at(0), at(0), 0, 0);
        for (int i = 1; i < m; ++i)
            s.appendLine(at(i), at(i), 0, 0);
        s.appendLine(at(m), at(m), 0, 1);
    };
    s.appendLine(start, start, 0, 0);
    quarter([&](int i) { return arc(-a / 2 + a / 2 * i / m); });
    quarter([&](int i) { return arc(a / 2 * i / m); });
    quarter([&](int i) { return end.plusPoint(O.minus(end).scaled(double(i) / m)); });
    quarter([&](int i) { return O.plusPoint(start.minus(O).scaled(double(i) / m)); });
    return s;
}

ItemClass1354::ItemClass1354(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label, group;
    } rows[] = {{250, 96, 0}, {150, 97, 1}, {150, 97, 2}, {150, 97, 3}, {150, 97, 4},
                {150, 97, 5}, {200, 197, 0}, {150, 120, 0}, {50, 1713, 0}, {50, 1380, 0}};
    int n = 0;
    for (const auto& row : rows)
        addParameter(InDatabaseUnits(new Parameter(n++, row.value, row.label, UnitKindLength, ParameterInput,
                                                   row.group)),
                     row.group);
    this->patternNumber = patternNumber;
}

void ItemClass1354::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(0, 0, 103, BreechesMeasures));
        addOption(new ChoiceOption(1, 0, 104, BreechesMeasures));
        addOption(new ChoiceOption(2, 0, 98, BreechesSeams));
        addOption(new ChoiceOption(3, 0, 99, BreechesPieces));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        // The added offsets start as not given, so an older item keeps using leg 1's offset for
        // all its legs.
        for (int k = 2; k <= Legs; ++k)
            addParameter(InDatabaseUnits(new Parameter(BreechesOffset2 + k - 2, BreechesNotGiven, 120,
                                                       UnitKindLength, ParameterInput, k)),
                         k);
        parameterSetVersion = CurrentVersion;
    }
    // Runs on every call, not just on an upgrade, and passes over a parameter that is missing.
    for (int k = 2; k <= Legs; ++k)
        for (int n : {k, BreechesOffsetParameter(k)})
            if (Parameter* p = parameter(n))
                p->setSpecialValues(BreechesAsLegOne);
    if (Parameter* p = parameter(BreechesLegOffset1))
        p->group = 1;
}

void ItemClass1354::readDimensions()
{
    ensureCalculated();
    Dm = sizeWithConnectorParam(parameterValue(0), 0, 0, 1);
    legCount = 0;
    for (int k = 1; k <= Legs; ++k) {
        const double given = parameterValue(k);
        const double v = k > 1 && given == BreechesNotGiven ? parameterValue(1) : given;
        // A diameter of zero or less leaves the leg out: it is not counted, and the loops that
        // draw and develop skip it. Connector k + 1 belongs to leg k because the main has number
        // 1.
        d[k] = v > 0 ? sizeWithConnectorParam(v, 0, 1, k + 1) : 0;
        setParameterFallback(k, v);
        if (d[k] > 0)
            ++legCount;
    }
    H = parameterValue(6);
    offset[1] = parameterValue(BreechesLegOffset1);
    for (int k = 2; k <= Legs; ++k) {
        const int n = BreechesOffsetParameter(k);
        // An item without the separate offset parameters is treated as if they were not given.
        const double given = parameter(n) ? parameterValue(n) : BreechesNotGiven;
        offset[k] = given == BreechesNotGiven ? offset[1] : given;
        if (parameter(n))
            setParameterFallback(n, offset[k]);
    }
    Cm = parameterValue(BreechesMainCollar);
    Cl = parameterValue(BreechesLegCollar);
    // The legs in use share the full circle, so three get 120 degrees each. With none, 360 avoids
    // a division by zero and checkDimensions refuses the item.
    A = legCount > 0 ? 360.0 / legCount : 360;
}

int ItemClass1354::checkDimensions(int)
{
    const double u = unitScale();
    for (int n = 0; n <= BreechesMainCollar; ++n) {
        // The main's diameter, the height and leg 1's offset must be at least one unit; leg
        // diameters and the main collar may be zero.
        const double low = n == 0 || n == 6 || n == BreechesLegOffset1 ? u : 0;
        if (!parameterInRange(n, low, NoUpperLimit()))
            return n;
    }
    readDimensions();
    return legCount == 0 ? DimensionsRefused : DimensionsValid;
}

CrossSection ItemClass1354::legCircle(int k, int n) const
{
    CrossSection s = CrossSection::constructRound(Point3D(0, H, offset[k]), d[k], 180, n);
    // The loft and the development take this circle together with the sector outline, so its
    // starting point must stay in step with the outline's, and both need the same n.
    s.shiftStart(-(n / 4) - 2);
    return s;
}

std::vector<int32_t> ItemClass1354::splitIndexes(int n)
{
    const int c = n + 8;
    const int seamChoice = int(optionValue(2));
    // For n = 24, c is 32 and the seam index is 8, 24 or 0. Four pieces from seam 8 split at 8,
    // 16, 24 and 0, the remainder bringing the last one back into range.
    const int seam = seamChoice == 0 ? c / 4 : seamChoice == 1 ? 3 * c / 4 : 0;
    int pieces = std::max(1, int(optionValue(3)) + 1);
    // The third choice gives four pieces, not three, which divides c evenly because n is a
    // multiple of 4.
    if (pieces >= 3)
        pieces = 4;
    std::vector<int32_t> split;
    for (int i = 0; i < pieces; ++i)
        split.push_back((seam + i * c / pieces) % c);
    return split;
}

void ItemClass1354::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int n = roundUpToMultiple(4, diameterRowValue(Dm));
    const std::vector<int32_t> split = splitIndexes(n);
    for (int k = 1; k <= Legs; ++k) {
        if (!(d[k] > 0))
            continue;
        // The surface is given the addresses of the circle, sector and passer, so they are
        // declared before it and outlive it.
        CrossSection circle = legCircle(k, n);
        CrossSection sector = BreechesSectorOutline(Point3D(), Dm / 2, A, n);
        Passer passer;
        for (int v : {k + 1, 7, 1})
            passer.addInt1(v);
        passer.addInt2(1);
        DevelopedSurface surface(this, &circle, &sector, split, &passer, 0, 0);
        // The length of one step round the leg's circle: a diameter of 150 in 24 steps gives about
        // 19.63. It is set before developPieces runs.
        surface.girthStepA = Pi * d[k] / n;
        // Notches only where the main's two connectors agree on them.
        if (connectorValue0(1) != connectorValue0(7))
            surface.cornerMarks = 0;
        surface.developPieces(1);
        surface.copyPiecesToOwner();
        addConnectorStrip(d[k], Cl, k + 1, "", 0, 2);
    }
    addConnectorStrip(Dm, Cm, 1, "", 0, 2);
}

void ItemClass1354::fillModel(Pattern3d* model)
{
    // Read before the test for a model, so the working values are refreshed even when there is
    // nothing to draw.
    readDimensions();
    if (!model)
        return;
    const int n = roundUpToMultiple(4, segmentSetting());
    const Point3D O, P(0, H, 0);
    model->addRoundRunSimple(Cm, O, Dm, 180, n, 1);
    model->annotateDimension(0, O, 27, 0, 0);
    model->annotateConnector(O, 27, 0, 1, 0);
    model->addLine(O, P, 9, 2);
    model->annotateDimension(6, O.plusPoint(P).scaled(0.5), 9, 0, 0);
    int c = 0;
    for (int k = 1; k <= Legs; ++k) {
        if (!(d[k] > 0)) {
            // A leg left out still uses up its connector number, so leg k stays connector k + 1.
            model->skipConnectorNumbers(1);
            continue;
        }
        // Counts only the legs drawn, so the sectors close up without a gap: with legs 1 and 3 in
        // use, A is 180 and they are turned by 180 and 360.
        ++c;
        // Every leg is built towards +z, where the sector outline is centred, and turned about the
        // main's axis once its group is closed.
        const Point3D Q(0, H, offset[k]);
        model->beginGroup();
        model->loftCrossSections(legCircle(k, n), BreechesSectorOutline(O, Dm / 2, A, n), 3, 1, 0, 0, 0);
        model->addRoundRunSimple(Cl, Q, d[k], 0, n, k + 1);
        model->addLine(P, Q, 36, 2);
        model->annotateDimension(BreechesOffsetParameter(k), Point3D(0, H, offset[k] / 2), 36, 0, 0);
        model->annotateDimension(k, Q, 36, 0, 0);
        model->annotateConnector(Q, 36, 0, 0, 0);
        model->endGroup();
        model->rotateGroup(O, 0, c * A, 0);
    }
    model->annotateConnector(O, 36, 0, 0, 0);
}

void ItemClass1354::declareConnectors()
{
    // Connectors are declared in dimension order, which gives the main number 1 and leg k number k
    // + 1 as used throughout. The main's second connector comes after the legs so that it does not
    // shift them.
    for (int n = 0; n <= Legs; ++n)
        declareConnector(n, n, BreechesRoundSection, -1, "", 1);
    declareConnectorMode3(0, 0, BreechesRoundSection, -1, "");
    declareSeam(0, 5, "");
}
