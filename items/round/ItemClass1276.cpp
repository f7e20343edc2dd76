#include "items/round/ItemClass1276.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/SegmentedBend.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t GoreBranchMeasures[] = {113, 114, 115, -1};
const int32_t GoreBranchNoYes[] = {65, 66, -1};
const int32_t GoreBranchJoints[] = {171, 2406, -1};
// The radius's special values: a throat radius of the diameter, and of half of it.
const int32_t GoreBranchRadii[] = {1810, 161, MessageListEnd};
constexpr int GoreBranchRoundSection = 2;
constexpr int32_t GoreBranchThroatLabel = 6, GoreBranchCentreLabel = 116;
// Connector records as declared: the gores' joints, the bend's two ends, the branch end.
constexpr int GoreBranchJoint = 1, GoreBranchInlet = 2, GoreBranchOutlet = 3, GoreBranchEnd = 4;

} // namespace

ItemClass1276::ItemClass1276(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        int label;
        double value;
    } dims[] = {{76, 400}, {6, 200}, {3, 90}, {5, 50}, {4, 50}, {1088, 200}, {1090, 50}, {3, 45}, {1047, 50}};
    for (int n = 0; n < 9; ++n) {
        const bool angle = n == Angle || n == BranchAngle;
        Parameter* p = new Parameter(n, dims[n].value, dims[n].label, angle ? UnitKindPlain : UnitKindLength);
        addParameter(angle ? p : InDatabaseUnits(p));
    }
    addOption(new IntegerOption(Gores, 4, 2, 20, 78));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    addOption(new ChoiceOption(OneByOne, 0, 100, GoreBranchNoYes));
    addOption(new ChoiceOption(SizeMeasure, 0, 1506, GoreBranchMeasures));
    addOption(new ChoiceOption(BranchMeasure, 0, 1507, GoreBranchMeasures));
    addOption(new ChoiceOption(JointKind, 0, 2407, GoreBranchJoints));
    addOption(new IntegerOption(BranchGore, 2, 2, 19, 2952));
    addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

ItemClass1276::~ItemClass1276() = default;

void ItemClass1276::upgradeParameters()
{
    if (patternNumber == AcrossJointPattern)
        hideOption(OneByOne);
    if (Parameter* p = parameter(Radius))
        p->setSpecialValues(GoreBranchRadii);
}

void ItemClass1276::readDimensions()
{
    collar.reset();
    bend.reset();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(Diameter), 0, SizeMeasure, sameConnectorKind(2, 3, 0));
    const int n = int(optionValue(Gores));
    const bool toCentre = ownerSetting() != 0;
    switch (parameterSpecialIndex(Radius)) {
    case 0:
        r = D;
        break;
    case 1:
        r = D / 2;
        break;
    default:
        r = toCentre ? parameterValue(Radius) - D / 2 : parameterValue(Radius);
        break;
    }
    setParameterFallback(Radius, toCentre ? r + D / 2 : r);
    setParameterLabel(Radius, toCentre ? GoreBranchCentreLabel : GoreBranchThroatLabel);
    k = std::min(int(optionValue(BranchGore)), n - 1);
    bend = std::make_unique<RoundSegmentedBend>(this, D, D, r, parameterValue(Angle), parameterValue(Extension1),
                                                parameterValue(Extension2), 0, n);
    Db = sizeWithConnectorParam(parameterValue(BranchDiameter), 0, BranchMeasure, GoreBranchEnd);
    b = parameterValue(BranchAngle);
    e = parameterValue(BranchLength);
    // The collar on gore k's heel, the gore's axis its main, the branch at c to the flow. Its shorter wall
    // (on the side it leans to) stands h0 above the main's top line, so its axis runs h0 + Db / 2 |cot c|
    // from the heel: never negative (h0 + Db / tan(180 - c) turns negative for every branch that leans
    // with the flow, the defaults among them). The foot is centred on the middle of the heel.
    const double c = collarAngle();
    collar = RoundStraightBranchTap(this, D, Db, parameterValue(CollarHeight) + Db / 2 * std::fabs(cosd(c) / sind(c)),
                                    c, -(Db / sind(c)) / 2, 0, 90, e, 0, 0);
    collarTurn = c > 90 ? 180 : 0;
}

double ItemClass1276::collarAngle() const
{
    return 180 - b - bend->segmentStartAngle(k);
}

int ItemClass1276::checkDimensions(int)
{
    const double u = unitScale();
    for (int n : {Diameter, Radius})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    if (!parameterInRange(Angle, 1, 180))
        return Angle;
    for (int n : {BranchDiameter, CollarHeight})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    // The branch across two gores is not developed yet.
    if (patternNumber == AcrossJointPattern)
        return DimensionsRefused;
    readDimensions();
    const double h = bend->halfMitre, Ro = r + D;
    const double throat = tand(h) * r;
    if (parameterValue(Extension1) + throat < 0.04 * u)
        return Extension1;
    if (parameterValue(Extension2) + throat < 0.04 * u)
        return Extension2;
    // The branch's foot must fit on its gore's heel; a foot exactly as long passes.
    const double heel = 2 * sind(h) * Ro / cosd(h);
    const double foot = Db / sind(collarAngle());
    if (foot > heel * (1 + 1e-12))
        return BranchDiameter;
    return DimensionsValid;
}

void ItemClass1276::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (std::unique_ptr<Island> opening{collar->openingOutline()})
        bend->cutOpening(opening.get(), k, collar->footprint / 2);
    Passer passer;
    passer.addInt1(GoreBranchJoint);
    passer.addInt1(GoreBranchInlet);
    passer.addInt1(GoreBranchOutlet);
    passer.addInt2(1);
    const int joint = int(optionValue(JointKind));
    // The opening is cut into its gore's own part, or into the strip that runs over the gore's heel.
    const int oneByOne = patternNumber == AcrossJointPattern || optionValue(OneByOne) != 0;
    bend->develop(&passer, 1, oneByOne, optionValue(SeamAngle), joint == 1 ? 2 : joint == 2 ? 3 : 0, 1, -1);
    bend->copyPiecesToOwner();
    collar->setSplitAngles(collarTurn, 1);
    Passer collarPasser;
    collarPasser.addInt1(GoreBranchEnd);
    collarPasser.addInt1(0);
    collarPasser.addInt2(2);
    collarPasser.addDouble(optionValue(CollarValue));
    collar->developStub(&collarPasser);
    collar->copyPiecesToOwner();
}

void ItemClass1276::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double R = bend->centreRadius, h = bend->halfMitre, Ro = r + D, A = parameterValue(Angle);
    const Point3D O, C = O.plusX(R);
    bend->buildModel(C, 0, GoreBranchInlet, GoreBranchOutlet);
    // The collar stands on the heel at the middle of gore k, built on a main along x and turned to the gore.
    const Point3D P = C.polarXY(Ro, 180 - (2 * k - 2) * h);
    model->beginGroup();
    collar->buildModel(P.minusY(D / 2), GoreBranchEnd, 0);
    model->endGroup();
    model->rotateGroup(P, 0, 0, bend->segmentStartAngle(k));
    const Point3D T = P.polarXY(collar->branchLength, 180 - b);
    if (secondPass)
        return;
    model->annotateDimension(Diameter, O, 27, 0, 0);
    model->annotateDimension(Radius, C.polarXY(r / 2, 180 - A / 2), 9, 0, 0);
    model->annotateDimension(BranchDiameter, T, 9, 0, 0);
    model->annotateDimension(CollarHeight, T.polarXY(Db / 2, 270 - b).polarXY(parameterValue(CollarHeight) / 2, 360 - b),
                             9, 0, 0);
    model->annotateConnector(C.polarXY(R / cosd(h), 180 - A / 2), 9, 0, 0, 0);
    model->annotateConnector(O, 9, 0, 1, 0);
    model->annotateConnector(C.polarXY(R / cosd(h), 180 - A), 9, 0, 1, 2);
    model->annotateConnector(T, 9, 0, 1, 0);
    model->annotateSeam(C.polarXY((R + D / 2) / cosd(h), 180 - A / 2), 9, 0, 0);
}

void ItemClass1276::declareConnectors()
{
    declareConnectorMode3(0, 0, GoreBranchRoundSection, -1, "");
    declareConnector(0, 0, GoreBranchRoundSection, -1, "", 1);
    declareConnector(0, 0, GoreBranchRoundSection, -1, "", 1);
    declareConnector(5, 5, GoreBranchRoundSection, -1, "", 1);
    declareSeam(0, 0, "");
    declareSeam(3, 3, "");
}

double ItemClass1276::costMeasure()
{
    readDimensions();
    return bend->centreRadius * parameterValue(Angle) * 0.017453292519943295;
}

void ItemClass1276::radiusToThroat()
{
    if (parameterValue(Radius) < SpecialValueBase)
        parameterValue(Radius) -= parameterValue(Diameter) / 2;
    setParameterLabel(Radius, GoreBranchThroatLabel);
}

void ItemClass1276::radiusToCentre()
{
    if (parameterValue(Radius) < SpecialValueBase)
        parameterValue(Radius) += parameterValue(Diameter) / 2;
    setParameterLabel(Radius, GoreBranchCentreLabel);
}
