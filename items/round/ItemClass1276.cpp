#include "items/round/ItemClass1276.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/SegmentedBend.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/CrossSection.h"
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
// The transition's end edge value travels in the passer's third double, as a collar's does.
constexpr int GoreBranchEndDouble = 2;

// Db / 2 cot c: how much longer a collar's branch is at its axis than at its downstream wall, c its angle
// to its gore.
double HalfCot(double diameter, double angle)
{
    return diameter / 2 * cosd(angle) / sind(angle);
}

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
    collar2.reset();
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
    // Across a joint the branch needs the whole gores k and k + 1.
    k = std::max(2, std::min(int(optionValue(BranchGore)), patternNumber == AcrossJointPattern ? n - 2 : n - 1));
    bend = std::make_unique<RoundSegmentedBend>(this, D, D, r, parameterValue(Angle), parameterValue(Extension1),
                                                parameterValue(Extension2), 0, n);
    Db = sizeWithConnectorParam(parameterValue(BranchDiameter), 0, BranchMeasure, GoreBranchEnd);
    b = parameterValue(BranchAngle);
    e = parameterValue(BranchLength);
    // A collar stands centred on the heel, the gore's axis its main. Its branch's walls in the bend's plane
    // stand axis + Db / 2 cot c upstream and axis - Db / 2 cot c downstream over the heel, and the shorter one
    // stands h0: the branch's axis runs h0 + Db / 2 |cot c| from the heel. The collar takes its downstream
    // wall. (h0 + Db / tan(180 - c) for that wall keeps the upstream one at h0 instead, and turns negative
    // once a branch leaning with the flow has Db cot c above h0, the defaults among them.)
    const double h0 = parameterValue(CollarHeight);
    const double c = collarAngle();
    double axis = h0 + std::fabs(HalfCot(Db, c));
    if (patternNumber == AcrossJointPattern) {
        // Both collars cut the one branch, whose axis crosses the heel at the joint: its upstream wall stands
        // on gore k, its downstream wall on gore k + 1, and the shorter of those two stands h0. Each collar
        // takes its downstream wall from that one axis, so both end in the branch's one end plane (collar
        // 1's lies past the joint over gore k + 1 and is never built).
        const double c2 = collarAngle(k + 1);
        axis = h0 + std::max(-HalfCot(Db, c), HalfCot(Db, c2));
        collar2 = RoundStraightBranchTap(this, D, Db, axis - HalfCot(Db, c2), c2, -(Db / sind(c2)) / 2, 0, 90, e,
                                         0, 0);
    }
    collar = RoundStraightBranchTap(this, D, Db, axis - HalfCot(Db, c), c, -(Db / sind(c)) / 2, 0, 90, e, 0, 0);
    collarTurn = (collar2 ? collarAngle(k + 1) : c) > 90 ? 180 : 0;
}

double ItemClass1276::collarAngle() const
{
    return collarAngle(k);
}

double ItemClass1276::collarAngle(int g) const
{
    return 180 - b - bend->segmentStartAngle(g);
}

CrossSection ItemClass1276::CombineBases(const CrossSection& base1, const CrossSection& base2,
                                         const CrossSection& top)
{
    CrossSection combined(base2.segmentCount);
    combined.kind = base1.kind;
    combined.origin = base1.origin;
    combined.width = base1.width;
    combined.height = base1.height;
    combined.radiusAcross = base1.radiusAcross;
    combined.radiusUp = base1.radiusUp;
    combined.angle = base1.angle;
    const int count = std::min({base1.pointCount(), base2.pointCount(), top.pointCount()});
    for (int i = 0; i < count; ++i) {
        const Point3D t = top.pointAt(i), p1 = base1.pointAt(i), p2 = base2.pointAt(i);
        combined.points.insertAt(new Point3D(p1.distanceTo(t) >= p2.distanceTo(t) ? p1 : p2));
    }
    return combined;
}

void ItemClass1276::transitionSections(bool model, CrossSection& top, CrossSection& combined)
{
    const double h = bend->halfMitre, Ro = r + D;
    const Point3D C = Point3D().plusX(bend->centreRadius);
    // The heel point of the joint between gores k and k + 1, where both collars stand centred.
    const Point3D J = C.polarXY(Ro / cosd(h), 180 - bend->segmentRotation(k + 1));
    CrossSection unused, base1, base2;
    collar->buildSections(J.minusY(D / 2), model ? 1 : 0, unused, base1);
    collar2->buildSections(J.minusY(D / 2), model ? 1 : 0, top, base2);
    base1.rotate(J, 0, 0, bend->segmentStartAngle(k), 0);
    base2.rotate(J, 0, 0, bend->segmentStartAngle(k + 1), 0);
    top.rotate(J, 0, 0, bend->segmentStartAngle(k + 1), 0);
    transitionSegments = model ? segmentSetting() : diameterRowValue(Db);
    combined = CombineBases(base1, base2, top);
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
    // The branch stands on a whole gore (two of them across a joint): a bend of two half gores has none,
    // and its opening would be lost.
    if (optionValue(Gores) < (patternNumber == AcrossJointPattern ? 4 : 3))
        return DimensionsRefused;
    readDimensions();
    // A branch turned into the bend, or along a gore, has no foot on it.
    for (int g : {k, patternNumber == AcrossJointPattern ? k + 1 : k})
        if (!(sind(collarAngle(g)) > 1e-9))
            return BranchAngle;
    const double h = bend->halfMitre, Ro = r + D;
    const double throat = tand(h) * r;
    if (parameterValue(Extension1) + throat < 0.04 * u)
        return Extension1;
    if (parameterValue(Extension2) + throat < 0.04 * u)
        return Extension2;
    // The branch's foot must fit on its gore's heel; a foot exactly as long passes. Across a joint each
    // collar's half of the foot must fit on its own gore.
    const double heel = 2 * sind(h) * Ro / cosd(h);
    if (patternNumber == AcrossJointPattern) {
        for (int g : {k, k + 1})
            if (Db / sind(collarAngle(g)) / 2 > heel * (1 + 1e-12))
                return BranchDiameter;
        return DimensionsValid;
    }
    const double foot = Db / sind(collarAngle());
    if (foot > heel * (1 + 1e-12))
        return BranchDiameter;
    return DimensionsValid;
}

void ItemClass1276::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const double half = tand(bend->halfMitre) * (r + D);
    if (std::unique_ptr<Island> opening{collar->openingOutline()})
        bend->cutOpening(opening.get(), k, collar->footprint / 2 + (collar2 ? half : 0));
    if (collar2)
        if (std::unique_ptr<Island> opening{collar2->openingOutline()})
            bend->cutOpening(opening.get(), k + 1, collar2->footprint / 2 - half);
    Passer passer;
    passer.addInt1(GoreBranchJoint);
    passer.addInt1(GoreBranchInlet);
    passer.addInt1(GoreBranchOutlet);
    passer.addInt2(1);
    const int joint = int(optionValue(JointKind));
    // The opening is cut into its gore's own part, or into the strip that runs over the gore's heel.
    const int oneByOne = patternNumber == AcrossJointPattern || optionValue(OneByOne) != 0;
    bend->develop(&passer, 1, oneByOne, optionValue(SeamAngle), joint == 1 ? 2 : joint == 2 ? 3 : 0, 1, -1);
    // Each collar's opening reaching over its gore's edge at the joint notches it (the bend tidies them).
    bend->copyPiecesToOwner();
    if (collar2) {
        developTransition();
        return;
    }
    collar->setSplitAngles(collarTurn, 1);
    Passer collarPasser;
    fillCollarPasser(collarPasser);
    collar->developStub(&collarPasser);
    collar->copyPiecesToOwner();
}

void ItemClass1276::fillCollarPasser(Passer& passer)
{
    passer.addInt1(GoreBranchEnd);
    passer.addInt1(0);
    passer.addInt2(2);
    passer.addDouble(optionValue(CollarValue));
}

void ItemClass1276::developTransition()
{
    CrossSection top, combined;
    transitionSections(false, top, combined);
    const int m = transitionSegments;
    collar2->setSplitAngles(collarTurn, 1);
    Passer passer;
    fillCollarPasser(passer);
    passer.setDouble(GoreBranchEndDouble, e);
    DevelopedSurface surface(this, &top, &combined, collar2->splitList, &passer, 0, 0);
    surface.girthStepA = Db * 3.141592653589793 / m;
    surface.parallel = 1;
    surface.developPieces(1);
    surface.copyPiecesToOwner();
}

void ItemClass1276::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double R = bend->centreRadius, h = bend->halfMitre, Ro = r + D, A = parameterValue(Angle);
    const Point3D O, C = O.plusX(R);
    bend->buildModel(C, 0, GoreBranchInlet, GoreBranchOutlet);
    Point3D T;
    if (collar2) {
        // Across the joint: the transition from where the branch meets the gores up to its end, then the
        // branch's straight.
        CrossSection top, combined;
        transitionSections(true, top, combined);
        model->loftCrossSections(combined, top, 3, 0, 0, 0, 0);
        T = top.origin;
        model->addRoundRun(e, T, Db, 90 - b, transitionSegments, 3, 0, 0, GoreBranchEnd, 0);
    } else {
        // The collar stands on the heel at the middle of gore k, built on a main along x and turned to the
        // gore.
        const Point3D P = C.polarXY(Ro, 180 - (2 * k - 2) * h);
        model->beginGroup();
        collar->buildModel(P.minusY(D / 2), GoreBranchEnd, 0);
        model->endGroup();
        model->rotateGroup(P, 0, 0, bend->segmentStartAngle(k));
        T = P.polarXY(collar->branchLength, 180 - b);
    }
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
