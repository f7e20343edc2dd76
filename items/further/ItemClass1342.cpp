/*
 * Builds a round body lying along x with a riser and a leg, placed by one of three arrangements.
 * readDimensions turns the parameters into working members, and both checkDimensions and fillModel
 * call it first, so neither relies on values left by an earlier call. The check names the
 * dimension at fault, while fillModel repeats similar tests for itself and draws nothing when they
 * fail. upgradeParameters adds, in version steps, the options and dimensions that the constructor
 * leaves out.
 */
#include "items/further/ItemClass1342.h"

#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

const int32_t BodyArrangementsFirst[] = {2592, 2593, -1};
const int32_t BodyArrangements[] = {2592, 2593, 587, -1};
const int32_t BodyFrontDiscs[] = {1812, 1811, -1};
constexpr int32_t BodyArrangementLabel = 16, BodyFrontDiscLabel = 4841;
// Stands for a neck that was not given; readDimensions compares for exact equality and then
// derives the neck from the reach.
constexpr double BodyNotGiven = 1e6;
constexpr int BodyAnnotationView = 9, BodyLineStyle = 2;

} // namespace

ItemClass1342::ItemClass1342(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addLength(FirstDiameter, 75, 76);
    addLength(SecondDiameter, 75, 76);
    addLength(Length, 950, 120);
    addLength(BodySize, 150, 197);
    addLength(RiserHeight, 250, 197);
    addLength(RiserPlace, 150, 1048);
    this->patternNumber = patternNumber;
}

void ItemClass1342::upgradeParameters()
{
    // The steps build on each other: a parameter set below version 2 passes through both blocks,
    // one at version 2 only through the second, so nothing is added twice.
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(Arrangement, 0, BodyArrangementLabel, BodyArrangementsFirst));
    }
    // Runs at every version, because the list given when the option was added has only two choices
    // and lacks the hanging leg.
    setOptionChoices(Arrangement, BodyArrangements);
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(FrontDisc, 0, BodyFrontDiscLabel, BodyFrontDiscs));
        addLength(Neck, BodyNotGiven, 3395);
        addLength(LegDiameter, 150, 76);
        addLength(FirstOffset, 0, 967);
        addLength(SecondOffset, 0, 967);
    }
    setParameterSpecialValue(Neck);
}

void ItemClass1342::declareConnectors()
{
    declareConnector(FirstDiameter, FirstDiameter, 2, -1, "", 1);
    declareConnector(SecondDiameter, SecondDiameter, 2, -1, "", 1);
}

void ItemClass1342::readDimensions()
{
    ensureCalculated();
    D1 = sizeWithConnectorAt(parameterValue(FirstDiameter), 1);
    D2 = sizeWithConnectorAt(parameterValue(SecondDiameter), 2);
    L = parameterValue(Length);
    H1 = parameterValue(BodySize);
    H2 = parameterValue(RiserHeight);
    const int arrangement = int(optionValue(Arrangement));
    standing = arrangement == StandingLeg;
    hanging = arrangement == HangingLeg;
    // A standing leg fixes the riser at x = 0 whatever is stored, so the place is then marked as
    // calculated.
    x = standing ? 0 : parameterValue(RiserPlace);
    z1 = parameterValue(FirstOffset);
    z2 = parameterValue(SecondOffset);
    if (standing)
        markParameterCalculated(RiserPlace);
    else
        setParameterPrimary(RiserPlace);
    if (hanging)
        setParameterPrimary(LegDiameter);
    else
        markParameterCalculated(LegDiameter);
    // With the defaults, reach = 950 - 150 - 37.5 = 762.5, which gives e = 152.5 and cones of
    // 76.25 each.
    reach = L - x - D2 / 2;
    const double neck = parameterValue(Neck);
    e = neck == BodyNotGiven ? 0.2 * reach : neck;
    if (neck == BodyNotGiven)
        setParameterFallback(Neck, e);
    coneLength = 0.1 * reach;
    // Adding D2 / 2 back makes neck, cones and cylinder end exactly at x = L. By default the
    // cylinder is 762.5 - 152.5 - 152.5 + 37.5 = 495, and 150 + 152.5 + 76.25 + 495 + 76.25 = 950.
    cylinderLength = reach - e - 2 * coneLength + D2 / 2;
}

int ItemClass1342::checkDimensions(int)
{
    readDimensions();
    // The negated comparison refuses zero, negative and NaN alike; the returned index tells the
    // caller which dimension failed.
    for (int n : {FirstDiameter, SecondDiameter, BodySize})
        if (!(parameterValue(n) > 0))
            return n;
    if (hanging && !(parameterValue(LegDiameter) > 0))
        return LegDiameter;
    // The body needs room behind the riser: a reach or cylinder of no length folds it back on itself.
    if (!(reach > 0) || cylinderLength < 0 || e < 0)
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1342::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // Sizes of nothing, or a body reaching back past the riser, have no surface; the check reports them.
    if (!(D1 > 0) || !(D2 > 0) || !(H1 > 0) || !(reach > 0) || cylinderLength < 0 || e < 0)
        return;
    const Point3D O(0, 0, 0), A(x, H2, 0);
    // When hanging, LegDiameter sizes the run along the axis, while the leg going down is drawn
    // with D1.
    double n = hanging ? parameterValue(LegDiameter) : D1;
    if (!(n > 0))
        return;
    if (standing) {
        model->addRoundConeDefault(Point3D(0, 0, z1), D1, H2, 90, 0);
        // The neck and dome drawn below must take in both upright pipes at x = 0, so the wider one
        // sets their diameter.
        n = std::max(D1, D2);
    } else {
        model->addRoundConeDefault(O, n, hanging ? x + e : x, 0, 0);
    }
    model->addRoundConeDefault(A.plusZ(z2), D2, H2, 270, 0);
    if (hanging) {
        model->addRoundConeDefault(Point3D(x, 0, z1), D1, H1, 270, 0);
    } else {
        // The neck ends at x + e + n / 2, half its diameter beyond the front disc's plane.
        model->addRoundConeDefault(Point3D(x, 0, 0), n, n / 2 + e, 0, 0);
        model->addOvalDomeSegment(Point3D(x, 0, 0), n, 2 * H1, 2 * H1, 0, 0);
    }
    // The body: a front disc, a cone out to 1.5 H1, the cylinder, a cone in to 0.75 H1 and its end disc.
    const double w = optionValue(FrontDisc) == 0 ? 2 * H1 : n;
    const double c = coneLength, r = cylinderLength;
    const Point3D F(x + e, 0, 0);
    // A cone of no length tapering to 0 is a flat disc. With H1 = 150 the front disc is 300 wide
    // at option 0, the cylinder 225 and the end disc 112.5.
    model->addRoundCone(F, w, 0, 0, 0, -1, 0, 0);
    model->addRoundCone(F, w, 1.5 * H1, c, 0, -1, 0, 0);
    model->addRoundConeDefault(F.plusX(c), 1.5 * H1, r, 0, 0);
    model->addRoundCone(F.plusX(c + r), 1.5 * H1, 0.75 * H1, c, 0, -1, 0, 0);
    model->addRoundCone(F.plusX(2 * c + r), 0.75 * H1, 0, 0, 0, -1, 0, 0);

    // Connector 1 must follow the leg's open end: the top side of a standing leg's origin, the
    // foot of a hanging one, or the start of the axial run.
    if (standing)
        model->addConnectorSolid(Point3D(0, 0, z1), 180, 1, 0, 0, 0, 0);
    else if (hanging)
        model->addConnectorSolid(Point3D(x, -H1, z1), 180, 1, 0, 0, 0, 0);
    else
        model->addConnectorSolid(Point3D(0, 0, z1), 90, 1, 0, 0, 0, 0);
    model->addConnectorSolid(A.plusZ(z2), 0, 2, 0, 0, 0, 0);

    if (secondPass)
        return;
    model->annotateDimension(FirstDiameter, hanging ? Point3D(x, -H1, 0) : O, BodyAnnotationView, 0, 0);
    model->annotateDimension(SecondDiameter, A, BodyAnnotationView, 0, 0);
    const struct {
        int n;
        Point3D from, to;
    } lines[] = {{Length, Point3D(L, 0, 0), O},
                 {BodySize, Point3D(0, -H1, 0), O},
                 {RiserHeight, Point3D(0, H2, 0), O},
                 {RiserPlace, A.minusX(x), A},
                 {Neck, A.plusX(e), A}};
    // Each dimension's label sits at the midpoint of its line.
    for (const auto& l : lines) {
        model->addLine(l.from, l.to, BodyAnnotationView, BodyLineStyle);
        model->annotateDimension(l.n, l.from.plusPoint(l.to).dividedBy(2), BodyAnnotationView, 0, 0);
    }
}
