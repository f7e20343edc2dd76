/*
 * Turns two diameters, an angle and two lengths into a two-part elbow with one slanting joint.
 * readDimensions fills the working fields, and buildSections places the two round ends and the two
 * joint outlines from them, so it has to run second. The flat pattern and the model then each join
 * a round end to its joint outline. Which leg is first depends on the swap in readDimensions, not
 * on the parameter order.
 */
#include "items/further/ItemClass1283.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <utility>

namespace {

const int32_t MitreSizeMeasures[] = {113, 114, 115, -1};
constexpr int MitreRoundSection = 2;
constexpr double MitreAngleTolerance = 0.01;
constexpr double MitreShortest = 0.2;
constexpr int MitreModelLoft = 3;
constexpr int MitrePlacement = 9;

} // namespace

ItemClass1283::ItemClass1283(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Diameter1, 200, 96, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Diameter2, 200, 97, UnitKindLength)));
    addParameter(new Parameter(Angle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(Length1, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length2, 50, 4, UnitKindLength)));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new ChoiceOption(Measure1, 0, 103, MitreSizeMeasures));
    addOption(new ChoiceOption(Measure2, 0, 104, MitreSizeMeasures));
    addOption(new RangeOption(MitreAllowance, 0, 0, 2147483647.0, 199));
    this->patternNumber = patternNumber;
}

void ItemClass1283::readDimensions()
{
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(Diameter1), 0, Measure1, 1);
    D2 = sizeWithConnectorParam(parameterValue(Diameter2), 0, Measure2, 2);
    A = parameterValue(Angle);
    L1 = parameterValue(Length1);
    L2 = parameterValue(Length2);
    // The larger end is always leg 1: the mitre's tilt is worked out from it.
    if (D2 > D1) {
        std::swap(D1, D2);
        std::swap(L1, L2);
    }
    // With equal diameters the difference terms vanish: 200 and 200 at 90 degrees give E1 and E2
    // of 200, W of about 282.8 and T of 45 degrees.
    E1 = D1 * tand(A / 2) - (D1 - D2) / sind(A);
    // cos / sin in place of 1 / tan: a right angle has no tangent, and the term is 0 there.
    E2 = D2 * tand(A / 2) + (D1 - D2) * cosd(A) / sind(A);
    W = std::sqrt(D1 * D1 + E1 * E1);
    T = VectorAngle(E1, D1, false, MitreAngleTolerance);
}

int ItemClass1283::checkDimensions(int)
{
    const double shortest = MitreShortest * unitScale();
    for (int n = Diameter1; n <= Length2; ++n) {
        // The angle stays clear of 0 and 180, where sin A is 0 and readDimensions would divide by
        // it. That is why the rows are tested before it is called.
        const bool inRange = n == Angle ? parameterInRange(n, 1, 179) : parameterInRange(n, shortest, 2147483647.0);
        if (!inRange)
            return n;
    }
    readDimensions();
    // Compares the worked sizes, after the connector adjustment and the swap, not the entered
    // ones.
    if (std::fabs(D1 - D2) > unitScale())
        return Diameter2;
    return DimensionsValid;
}

void ItemClass1283::buildSections(int n, CrossSection& s1, CrossSection& s2, CrossSection& s3, CrossSection& s4)
{
    // The joint's centre lies half the rise beyond L1, which makes L1 the leg's length on its
    // short side: D1 200, A 90 and L1 50 put P2 at height 150, and the leg's sides run from 50 to
    // 250. P1 goes on from P2 at 90 - A, here along x.
    const Point3D P0(0, 0, 0), P2 = P0.plusY(E1 / 2 + L1), P1 = P2.polarXY(E2 / 2 + L2, 90 - A);
    s1 = CrossSection::constructRound(P0, D1, 180, n);
    s2 = CrossSection::constructRound(P1, D2, 180 - A, n);
    // The two joint outlines share centre, long axis and tilt; only the depth follows each leg's
    // own diameter.
    s3 = CrossSection::constructOvalByFlats(P2, W / 2, D1 / 2, 180 - T, n, 0, 0);
    s4 = CrossSection::constructOvalByFlats(P2, W / 2, D2 / 2, 180 - T, n, 0, 0);
}

void ItemClass1283::developFlatPattern()
{
    readDimensions();
    const int n = diameterRowValue(std::max(D1, D2));
    CrossSection s1, s2, s3, s4;
    buildSections(n, s1, s2, s3, s4);
    // Both legs start at the same outline point.
    for (CrossSection* s : {&s1, &s2, &s3, &s4})
        s->shiftStart(-2 - n / 4);
    const double allowance = optionValue(MitreAllowance);
    // One index serves both legs, so their seams meet at the joint.
    const int seam = segmentIndexForAngle(optionValue(SeamAngle), n, 0);
    const int at90 = segmentIndexForAngle(90, n, 0), at270 = segmentIndexForAngle(270, n, 0);
    resetParts(1);
    struct Leg {
        CrossSection* end;
        CrossSection* mitre;
        // Kept for the girth step below: 200 over 36 segments gives steps of 17.45, where the
        // chord is only 17.43.
        double diameter;
        int allowanceFrom, allowanceTo;
    };
    // The legs take the mitre's allowance on opposite halves, so that one overlaps the other all round.
    const Leg legs[] = {{&s1, &s3, D1, at270, at90}, {&s2, &s4, D2, at90, at270}};
    for (int i = 0; i < 2; ++i) {
        const Leg& leg = legs[i];
        Passer passer;
        passer.addInt1(i + 1);
        passer.addInt2(1);
        passer.addDouble(allowance);
        DevelopedSurface surface(this, leg.end, leg.mitre, {seam}, &passer, 0, 0);
        surface.rangeOverride = 1;
        surface.rangeFactor = 0;
        surface.rangeStart = leg.allowanceFrom;
        surface.rangeEnd = leg.allowanceTo;
        // The round end rolls to its true girth, not to the chords of its segments.
        surface.girthStepA = Pi * leg.diameter / n;
        surface.parallel = 1;
        surface.cornerMarks = 0;
        // The settings above have to be in place before this call, and the copy after it hands the
        // resulting pieces to the item.
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1283::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    CrossSection s1, s2, s3, s4;
    // No seam is placed in the model, so the sections keep their own starting point.
    buildSections(segmentSetting(), s1, s2, s3, s4);
    model->loftCrossSections(s1, s3, MitreModelLoft, 0, 0, 0, 0);
    model->loftCrossSections(s2, s4, MitreModelLoft, 0, 0, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(Diameter1, s1.origin, MitrePlacement, 0, 0);
    model->annotateDimension(Diameter2, s2.origin, MitrePlacement, 0, 0);
    model->annotateConnector(s1.origin, MitrePlacement, 0, 1, 0);
    model->annotateConnector(s2.origin, MitrePlacement, 0, 1, 0);
}

void ItemClass1283::declareConnectors()
{
    declareConnector(Diameter1, 0, MitreRoundSection, -1, "", 1);
    declareConnector(Diameter2, 0, MitreRoundSection, -1, "", 1);
    declareSeam(1, 2, "");
}
