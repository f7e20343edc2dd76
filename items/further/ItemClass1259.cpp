/*
 * Splits a flat-oval main into two oval legs, as developed surfaces and as a 3D model.
 * readDimensions fills the working values and fits a heel for each leg that is square to the side
 * or straight up; buildSections turns those values into outlines, which developFlatPattern
 * develops in pairs and fillModel lofts. buildSections reads nothing itself, so readDimensions
 * must run first. Index 1 or 2 selects the leg throughout, and mode 0 means a leg without a heel.
 */
#include "items/further/ItemClass1259.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/ParameterRows.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int OvalBreechesSection = 3;
constexpr int32_t OvalBreechesTitles[] = {0, 1189, 1191};
constexpr int32_t OvalBreechesCollarTexts[] = {1713, 1715, 1714};
const int32_t OvalBreechesMeasures[] = {113, 114, 115, -1};
const int32_t OvalBreechesSeams[] = {1694, 1695, -1};
// Square to the side (1000000: mode 2 at 90 degrees), straight up (1000001: mode 1 at 0).
const int32_t OvalBreechesAngleSpecials[] = {8522, 8523, -1};

double OvalGirth(double w, double h)
{
    return 2 * std::fabs(w - h) + Pi * std::min(w, h);
}

// One leg surface from outline a (edge A) to outline b, split at one index. half >= 0: edge B changes
// connector half-way, from the crotch's half (the body) to the main's half (the main end, with that value).
void OvalBreechesSurface(Item* owner, CrossSection& a, CrossSection& b, std::initializer_list<int> ends,
                         double step, int mirror, int32_t title, int split, int half)
{
    Passer passer;
    for (int v : ends)
        passer.addInt1(v);
    passer.addInt2(1);
    DevelopedSurface surface(owner, &a, &b, {split}, &passer, 0, 0);
    surface.setTitles({title});
    surface.girthStepA = step;
    // Zero is a real value here: leg 2 passes 0 and still gets a divided edge B. Only a negative
    // half leaves the edge with one connector.
    if (half >= 0) {
        surface.splitBConnector = 1;
        surface.connectorValueB1 = half;
    }
    surface.developPieces(mirror);
    surface.copyPiecesToOwner();
}

} // namespace

bool FitMitredTurn(double w, double r, double u, double& length, double& halfAngle)
{
    length = halfAngle = 0;
    // Without a positive rise no turn is needed, which counts as success with both results 0, even
    // if the run is negative.
    if (!(r > 0))
        return true;
    // The turn h is the smaller solution of (w - r) * cos(h) + u * sin(h) = w, which exists only
    // when w does not exceed f. For w 300, r 300 and u 500, h is 36.87 degrees, the half angle
    // 18.43 and the length 300 * tan(18.43) = 100. For w 300, r 100 and u 200, f is about 283 and
    // the turn is refused.
    const double d = w - r, f = std::sqrt(u * u + d * d);
    if (w > f || u < 0)
        return false;
    const double g = arccosd(w, f, false, 0.01);
    const double h = d >= 0 ? 90 - g - VectorAngle(d, u, false, 0.01) : 180 - VectorAngle(u, -d, false, 0.01) - g;
    halfAngle = h / 2;
    length = w * tand(h / 2);
    return true;
}

ItemClass1259::ItemClass1259(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // A row's position is its dimension number, and the rest of the class reads dimensions by
    // those numbers, so rows must keep their order.
    AddParameterRows(*this, {{600, 2, true}, {400, 1329, true}, {300, 208, true}, {200, 209, true}, {200, 210, true},
                             {300, 211, true}, {45, 1183, false}, {45, 1182, false}, {200, 197, true},
                             {400, 1706, true}, {500, 1705, true}, {400, 1184, true}, {400, 1185, true},
                             {0, 1706, true}, {0, 1705, true}, {50, 1713, true}, {50, 1715, true}, {50, 1714, true}});
    addOption(new ChoiceOption(0, 0, 103, OvalBreechesMeasures));
    addOption(new ChoiceOption(1, 0, 1708, OvalBreechesMeasures));
    addOption(new ChoiceOption(2, 0, 1707, OvalBreechesMeasures));
    this->patternNumber = patternNumber;
}

void ItemClass1259::upgradeParameters()
{
    for (int n : {6, 7})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(OvalBreechesAngleSpecials);
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(3, 0, 98, OvalBreechesSeams));
        parameterSetVersion = CurrentVersion;
    }
}

void ItemClass1259::readDimensions()
{
    heelFailed = false;
    ensureCalculated();
    W0 = parameterValue(0);
    H0 = parameterValue(1);
    for (int k : {1, 2}) {
        W[k] = parameterValue(2 * k);
        H[k] = parameterValue(2 * k + 1);
        const int angle = 5 + k;
        const int special = parameterSpecialIndex(angle);
        // The mode comes from the special choice, not from the angle's size; an index other than 0
        // or 1 gives mode 0 with the entered angle.
        mode[k] = special == 0 ? 2 : special == 1 ? 1 : 0;
        A[k] = special == 0 ? 90 : special == 1 ? 0 : parameterValue(angle);
        setParameterFallback(angle, A[k]);
    }
    G = parameterValue(8);
    X[1] = parameterValue(9);
    X[2] = parameterValue(10);
    Y[1] = parameterValue(11);
    Y[2] = parameterValue(12);
    Z[1] = parameterValue(13);
    Z[2] = parameterValue(14);
    C0 = parameterValue(15);
    C[1] = parameterValue(16);
    C[2] = parameterValue(17);
    sizesWithConnector(W0, H0, 1, 0, 1);
    sizesWithConnector(W[1], H[1], 2, 1, 2);
    sizesWithConnector(W[2], H[2], 2, 2, 3);
    // Leg 2's heel is fitted first; leg 1's only when leg 2's could be made.
    for (int k : {2, 1}) {
        // Cleared before the skip, so a leg without a heel, or one passed over after a failure,
        // keeps no values from an earlier reading.
        T[k] = B[k] = 0;
        if (heelFailed || mode[k] == 0)
            continue;
        const bool side = mode[k] == 2;
        // The rise is how far the leg's outer edge lies beyond the crotch height (side leg) or
        // beyond the main's side (upright leg); the run is the other offset less the collar. A
        // side leg with W 300, Y 400, X 400 and C 50 over G 200 has rise 350 and run 350.
        const double rise = side ? W[k] / 2 + Y[k] - G : W[k] / 2 + X[k] - W0 / 2;
        const double run = side ? X[k] - C[k] : Y[k] - C[k];
        if (!FitMitredTurn(W[k], rise, run, T[k], B[k]))
            heelFailed = true;
    }
}

int ItemClass1259::checkDimensions(int)
{
    const double least = 0.2 * unitScale();
    for (int n = 0; n <= 5; ++n)
        if (!parameterInRange(n, least, NoUpperLimit()))
            return n;
    // Angles set to a special are exempt, because the stored special value lies far outside 0 to
    // 90.
    for (int n : {6, 7})
        if (isParameterPlain(n) && !parameterInRange(n, 0, 90))
            return n;
    readDimensions();
    if (heelFailed) {
        heelFailed = false;
        return DimensionsRefused;
    }
    // The crotch outline's radius is G less half the main's flat width, so a smaller G would make
    // it negative. A main of 600 x 400 needs G of at least 100.
    return (W0 - H0) / 2 > G ? 8 : DimensionsValid;
}

ItemClass1259::Sections ItemClass1259::buildSections(int n) const
{
    Sections s;
    const Point3D O;
    Point3D E1 = O.plusPoint(Point3D(-X[1], Y[1], -Z[1])), E2 = O.plusPoint(Point3D(X[2], Y[2], -Z[2]));
    // Without a heel the collar is a separate run, so the outline moves back along the leg by C
    // and the collar's far end lands on the entered offsets. At 45 degrees with C 50 the shift is
    // about 35.4 in x and in y.
    if (mode[1] == 0)
        E1 = E1.polarXY(C[1], A[1] + 270);
    if (mode[2] == 0)
        E2 = E2.polarXY(C[2], 270 - A[2]);
    s.S0 = MakeRoundedCrossSection(O, W0, H0, -1, 180, n, 0);
    s.S1 = MakeRoundedCrossSection(E1, W[1], H[1], -1, A[1], n, 0);
    s.S2 = MakeRoundedCrossSection(E2, W[2], H[2], -1, 180 - A[2], n, 0);
    // The heel's mitre plane: the leg's first radius and flat stretched by the half angle.
    auto heel = [n](const CrossSection& leg, const Point3D& at, double b, double angle) {
        const double c = cosd(b);
        return CrossSection::constructOvalByFlats(at, leg.radiusAcross / c, leg.radiusUp, angle, n,
                                                  leg.flatWidth / c, leg.flatHeight);
    };
    // The mitre slants by T across the leg's width: the straight part measures C on one side and C
    // + T on the other, hence C + T / 2 on the centre line. The plane is tilted by B from the
    // leg's own outline.
    if (mode[2] == 2)
        s.H2 = heel(s.S2, E2.minusX(T[2] / 2 + C[2]), B[2], B[2] + 90);
    else if (mode[2] == 1)
        s.H2 = heel(s.S2, E2.minusY(T[2] / 2 + C[2]), B[2], 180 - B[2]);
    if (mode[1] == 2)
        s.H1 = heel(s.S1, E1.plusX(T[1] / 2 + C[1]), B[1], 90 - B[1]);
    else if (mode[1] == 1)
        s.H1 = heel(s.S1, E1.minusY(T[1] / 2 + C[1]), B[1], B[1]);
    // The crotch: an upright oval in the yz plane up to G; each main half is its upper half and one side
    // half of the main.
    CrossSection main = MakeRoundedCrossSection(O, W0, H0, -1, 180, n, 0);
    const CrossSection K = CrossSection::constructOvalByFlats(O, G - main.flatWidth / 2, main.radiusUp, 90, n,
                                                              main.flatWidth, main.flatHeight);
    // M2 must be blended before main is turned by half; M1 then takes the main's opposite side.
    s.M2 = K.blend(main);
    main.turnHalf();
    s.M1 = K.blend(main);
    // The blended outlines take their kind from the main's flats. For a round main M1 keeps its
    // own kind and M2 copies it.
    const int kind = s.S0.flatWidth != 0 ? 4 : s.S0.flatHeight != 0 ? 3 : s.M1.kind;
    s.M1.kind = s.M2.kind = kind;
    return s;
}

void ItemClass1259::developFlatPattern()
{
    readDimensions();
    const int n = roundUpToMultiple(4, diameterRowValue(std::max({std::min(W0, H0), std::min(W[1], H[1]),
                                                                  std::min(W[2], H[2])})));
    // The leg's surface takes the heel as developed by the heel's surface: a second set keeps it so.
    Sections s = buildSections(n), again = buildSections(n);
    resetParts(1);
    // n is a multiple of 4, so c is too and the quarter positions are exact: n 24 gives c 32 and a
    // split at 24 or 8.
    const int c = n + 8;
    const int split = int(optionValue(3)) != 0 ? c / 4 : 3 * c / 4;
    for (int k : {1, 2}) {
        CrossSection& leg = k == 1 ? s.S1 : s.S2;
        CrossSection& half = k == 1 ? s.M1 : s.M2;
        CrossSection& heel = k == 1 ? s.H1 : s.H2;
        // The length of one of n equal steps round the leg's arcs. Surfaces starting at a heel
        // pass 0 instead, since the stretched arcs have no equal steps.
        const double step = 2 * Pi * leg.radiusAcross / n;
        const int mirror = k == 1 ? 1 : 0;
        const int end = k + 1;
        if (mode[k] == 0) {
            OvalBreechesSurface(this, leg, half, {end, 1, 4}, step, mirror, OvalBreechesTitles[k], split, mirror);
            continue;
        }
        CrossSection& heelCopy = k == 1 ? again.H1 : again.H2;
        OvalBreechesSurface(this, heel, half, {5, 1, 4}, 0, mirror, OvalBreechesTitles[k], split, mirror);
        // The heel piece has its own split, set by the mode; the seam option moves only the split
        // of the body surface.
        OvalBreechesSurface(this, leg, heelCopy, {end, 5, 5}, step, mirror, OvalBreechesTitles[k],
                            mode[k] == 2 ? 3 * c / 4 : c / 4, -1);
    }
    // Only legs without a heel get a strip; in the other modes the collar length is already part
    // of the heel piece.
    for (int k : {2, 1})
        if (mode[k] == 0)
            addConnectorStripForSizes(W[k], H[k], C[k], k + 1, DictionaryText(OvalBreechesCollarTexts[k]), 0);
    addConnectorStripForSizes(W0, H0, C0, 1, DictionaryText(OvalBreechesCollarTexts[0]), 0);
}

void ItemClass1259::fillModel(Pattern3d* model)
{
    // Runs before the null test, so the working values are refreshed even when there is no model
    // to fill.
    readDimensions();
    if (!model)
        return;
    const int n = roundUpToMultiple(4, segmentSetting());
    const Sections s = buildSections(n);
    model->setSplitSkewFlats();
    for (int k : {2, 1}) {
        const CrossSection& leg = k == 1 ? s.S1 : s.S2;
        const CrossSection& half = k == 1 ? s.M1 : s.M2;
        if (mode[k] == 0) {
            model->loftCrossSections(half, leg, 3, 1, 0, 0, 0);
            model->addStraightRun(C[k], leg.origin, W[k], H[k], leg.radiusAcross, k == 1 ? A[1] : 360 - A[2], n, 3,
                                  0, 0.0, k + 1, 0, 0);
        } else {
            const CrossSection& heel = k == 1 ? s.H1 : s.H2;
            model->loftCrossSections(half, heel, 3, 1, 0, 0, 0);
            model->loftCrossSections(heel, leg, 3, 1, 0, 0, 0);
        }
    }
    model->addStraightRun(C0, Point3D(), W0, H0, s.S0.radiusAcross, 180, n, 3, 0, 0.0, 1, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(0, Point3D(0, -C0, 0), 9, 0, 0);
    model->annotateDimension(1, Point3D(0, -C0, 0), 18, 0, 0);
    model->annotateDimension(8, Point3D(0, G / 2, 0), 9, 0, 0);
    model->annotateConnector(Point3D(0, -C0, 0), 9, 0, 0, 0);
    for (int k : {1, 2}) {
        const CrossSection& leg = k == 1 ? s.S1 : s.S2;
        model->annotateDimension(2 * k, leg.origin, 9, 0, 0);
        model->annotateDimension(2 * k + 1, leg.origin, 18, 0, 0);
        model->annotateDimension(5 + k, leg.origin, 9, 0, 0);
        model->annotateConnector(leg.origin, 9, 0, 0, 0);
    }
}

void ItemClass1259::declareConnectors()
{
    declareConnector(0, 1, OvalBreechesSection, -1, "", 1);
    declareConnector(2, 3, OvalBreechesSection, -1, "", 1);
    declareConnector(4, 5, OvalBreechesSection, -1, "", 1);
    // The end and joint numbers used in developFlatPattern, 1 to 5, match the order of these
    // declarations, so a new one belongs after them.
    declareConnectorMode3(8, 1, OvalBreechesSection, -1, "");
    declareConnectorMode3(2, 3, OvalBreechesSection, -1, "");
    declareSeam(0, 2, "");
}

double ItemClass1259::costMeasure()
{
    // Adds the straight distances to both leg ends in the xy plane, leaving out the z offsets: 500
    // by 400 and 400 by 400 give about 640 + 566 = 1206.
    return std::hypot(parameterValue(10), parameterValue(12)) + std::hypot(parameterValue(9), parameterValue(11));
}
