/*
 * Develops and models two segmented round bends of one diameter joined by a piece that lets the
 * second be turned about the line between them. readDimensions builds both bends and derives the
 * tangent lengths and the straight, and everything else relies on those values. jointSections
 * places the two oblique ends of the joining piece for the flat pattern and the model alike, so
 * both share one geometry and differ in the segment count they pass.
 */
#include "items/round/ItemClass1282.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/SegmentedBend.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

namespace {

enum : int { TwinDiameter, TwinDistance, TwinRadius1, TwinAngle1, TwinExtension1, TwinRadius2, TwinAngle2,
             TwinExtension2, TwinTurn };
enum : int { TwinSeam, TwinHidden1, TwinGores1, TwinGores2, TwinOneByOne, TwinMeasure, TwinJoint };
constexpr int TwinRoundSection = 2;
const int32_t TwinNoYes[] = {65, 66, -1};
const int32_t TwinMeasures[] = {113, 114, 115, -1};
const int32_t TwinJoints[] = {171, 2406, 38, -1};

// Choice 1 gives 2, choice 2 gives 3 and anything else 0. developFlatPattern compares these codes,
// not the choice numbers.
int TwinJointKind(double option)
{
    return option == 1 ? 2 : option == 2 ? 3 : 0;
}

} // namespace

ItemClass1282::ItemClass1282(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(TwinDiameter, 400, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(TwinDistance, 800, 197, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(TwinRadius1, 400, 1058, UnitKindLength)));
    addParameter(new Parameter(TwinAngle1, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(TwinExtension1, 100, 4, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(TwinRadius2, 400, 1059, UnitKindLength)));
    addParameter(new Parameter(TwinAngle2, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(TwinExtension2, 100, 5, UnitKindLength)));
    addParameter(new Parameter(TwinTurn, 90, 3118, UnitKindLength));
    addOption(new RangeOption(TwinSeam, 0, 0, 360, 98));
    addOption(new IntegerOption(TwinHidden1, 0, 1, 6, 99));
    addOption(new IntegerOption(TwinGores1, 2, 0, 20, 78));
    addOption(new IntegerOption(TwinGores2, 2, 0, 20, 78));
    addOption(new ChoiceOption(TwinOneByOne, 1, 100, TwinNoYes));
    addOption(new ChoiceOption(TwinMeasure, 0, 112, TwinMeasures));
    addOption(new ChoiceOption(TwinJoint, 0, 2407, TwinJoints));
    this->patternNumber = patternNumber;
}

ItemClass1282::~ItemClass1282() = default;

void ItemClass1282::upgradeParameters()
{
    hideOption(TwinHidden1);
    setParameterSpecialValue(TwinExtension1);
    setParameterSpecialValue(TwinExtension2);
}

void ItemClass1282::readDimensions()
{
    // Each read replaces both bends, so a pointer taken from them earlier is dead afterwards.
    bend1.reset();
    bend2.reset();
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(TwinDiameter), 0, TwinMeasure, sameConnectorKind(2, 3, 0));
    const double D = diameter;
    const double E1 = parameterOrConnectorValue(TwinExtension1, 2), E2 = parameterOrConnectorValue(TwinExtension2, 3);
    const double R1 = parameterValue(TwinRadius1), R2 = parameterValue(TwinRadius2);
    const double A1 = parameterValue(TwinAngle1), A2 = parameterValue(TwinAngle2);
    // The entered radius runs to the centreline and the bend wants the throat: 400 with a diameter
    // of 400 gives 200. The option leaves out the two end half gores, so 2 makes 4 in all and 0
    // still leaves a bend.
    bend1 = std::make_unique<RoundSegmentedBend>(this, D, D, R1 - D / 2, A1, E1, E1, 0,
                                                 int(optionValue(TwinGores1)) + 2);
    bend2 = std::make_unique<RoundSegmentedBend>(this, D, D, R2 - D / 2, A2, E2, E2, 0,
                                                 int(optionValue(TwinGores2)) + 2);
    distance = parameterValue(TwinDistance);
    turn = parameterValue(TwinTurn);
    // A tangent length runs from a bend's end to the point where its two axes cross: 90 degrees on
    // a radius of 400 gives 400.
    tangent2 = tand(A2 / 2) * bend2->centreRadius;
    tangent1 = tand(A1 / 2) * bend1->centreRadius;
    // The distance is measured between those crossing points. At 800 with two tangents of 400 the
    // straight is 0, and it may even turn negative; checkDimensions sets the limit.
    straight = distance - tangent1 - tangent2;
}

double ItemClass1282::costMeasure()
{
    readDimensions();
    // This is the length of the line through both crossing points, the one fillModel draws from V1
    // to V4: 400 + 400 + 800 = 1600. The extensions are not counted.
    return tangent2 + tangent1 + distance;
}

// Bend 2's centre is the origin, bend 1's lies R2 + R1 across and the straight up; the piece runs up the
// line x = R2 between the two first joint planes.
void ItemClass1282::jointSections(int q, CrossSection& fromBend2, CrossSection& toBend1) const
{
    const double R1 = bend1->centreRadius, R2 = bend2->centreRadius;
    const double h1 = bend1->halfMitre, h2 = bend2->halfMitre, half = diameter / 2;
    const Point3D P0, P1 = P0.plusX(R2), P2 = P1.plusY(straight), P3 = P2.plusX(R1);
    // A joint plane cuts the tube obliquely, so the section is widened by 1 / cos h1 in the bend's
    // plane only. With h1 at 15 degrees and R1 at 400, its centre lies about 414.1 from P3, which
    // puts it back on the line x = R2.
    toBend1 = CrossSection::constructOvalByFlats(P3.polarXY(R1 / cosd(h1), 180 - h1), half / cosd(h1), half,
                                                 180 - h1, q, 0, 0);
    const Point3D centre2 = P0.polarXY(R2 / cosd(h2), 360 - h2);
    fromBend2 = CrossSection::constructOvalByFlats(centre2, half / cosd(h2), half, 180 - h2, q, 0, 0);
    // The centre lies on the piece's axis, so the turn tilts the section round without moving it.
    // Angle and sign must match the turn fillModel gives bend 2, or the two no longer meet.
    fromBend2.rotate(centre2, 0, -turn, 0, 1);
}

void ItemClass1282::developFlatPattern()
{
    const double s = optionValue(TwinSeam);
    readDimensions();
    resetParts(1);
    // The parts are already reset here, so a bend that cannot be developed leaves the item without
    // pieces, not with old ones.
    if (!bend1->developable() || !bend2->developable())
        return;
    const int q = diameterRowValue(diameter);
    const int k = TwinJointKind(optionValue(TwinJoint));
    const int oneByOne = optionValue(TwinOneByOne) == 1 ? 1 : 0;
    const int ends[2] = {2, 3};
    RoundSegmentedBend* bends[2] = {bend1.get(), bend2.get()};
    for (int b = 0; b < 2; ++b) {
        // Record 1 is the joint between gores; the bend's own end, 2 or 3, is given for both of
        // its ends.
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(ends[b]);
        passer.addInt1(ends[b]);
        passer.addInt2(1);
        bends[b]->develop(&passer, 1, oneByOne, s, k, 2, -1);
        bends[b]->copyPiecesToOwner();
    }
    CrossSection from, to;
    jointSections(q, from, to);
    // The shift by 90 can go below zero, so the angle is normalised before the lookup: a seam at 0
    // becomes -90 and then 270.
    const std::vector<int32_t> splits{segmentIndexForAngle(NormaliseAngle(s - 90), q, 0)};
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(1);
    passer.addInt2(1);
    DevelopedSurface surface(this, &from, &to, splits, &passer, 0, 0);
    surface.cornerMarks = k != 3;
    surface.setMarkElementMode(k == 2 ? 1 : 0);
    // The spacing comes from the true circle, because the oblique end sections are longer than the
    // girth. A diameter of 400 in 32 segments gives about 39.27.
    surface.fixedStep = diameter * Pi / q;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

// Both angles must turn, and by less than a half turn: at 180 degrees the tangent lengths are infinite.
int ItemClass1282::checkDimensions(int)
{
    const double u = unitScale();
    for (int n : {TwinDiameter, TwinDistance, TwinRadius1, TwinExtension1})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    for (int n : {TwinAngle1, TwinAngle2}) {
        const double A = parameterValue(n);
        // Written as a negated range so that a value that is not a number is refused too.
        if (!(A > 0 && A < 180))
            return n;
    }
    // The bends and tangents are computed only once the angles are known to be in range.
    readDimensions();
    // A straight of 0 or a little below passes as long as the throat's two half straights outweigh
    // it, so the piece keeps some length on its short side.
    if (!(bend1->throatHalfStraight + bend2->throatHalfStraight + straight > 0))
        return TwinDistance;
    // A centreline radius of half the diameter or less leaves no throat. When both bends fail, the
    // second is the one reported.
    if (!(bend2->throatRadius > 0))
        return TwinRadius2;
    if (!(bend1->throatRadius > 0))
        return TwinRadius1;
    return DimensionsValid;
}

void ItemClass1282::declareConnectors()
{
    // The order fixes the record numbers used elsewhere: 1 for the joints, 2 for bend 1's end, 3
    // for bend 2's.
    declareConnectorMode3(0, 0, TwinRoundSection, -1, "");
    declareConnector(0, 0, TwinRoundSection, -1, "", 1);
    declareConnector(0, 0, TwinRoundSection, -1, "", 1);
    declareSeam(0, 0, "");
}

void ItemClass1282::fillModel(Pattern3d* model)
{
    // The read comes before the test because the test already uses the bends.
    readDimensions();
    if (!model || !bend1->developable() || !bend2->developable())
        return;
    const int q = segmentSetting();
    const double R1 = bend1->centreRadius, R2 = bend2->centreRadius;
    const double A1 = bend1->bendAngle, A2 = bend2->bendAngle, h1 = bend1->halfMitre;
    const Point3D P0, P1 = P0.plusX(R2), P2 = P1.plusY(straight), P3 = P2.plusX(R1);
    bend1->buildModel(P3, 0, 0, 0);
    // Bend 2 is bend 1's shape turned end for end below the piece, then about the piece by the turn.
    bend2->buildModel(P0, 0, 0, 0);
    // The half turn about P0 brings the bend's start from x = -R2 to x = R2, on the piece's axis.
    // Only then does the turn about P1 keep that start in place, so the order matters.
    model->rotateGroup(P0, 0, 0, 180);
    model->rotateGroup(P1, 0, -turn, 0);
    CrossSection from, to;
    // The lower section comes back already turned and must not be rotated again with bend 2.
    jointSections(q, from, to);
    model->loftCrossSections(from, to, 3, 0, 0, 0, 0);
    // V2 and V3 are the crossing points and lie on the piece's axis, V3 at tangent2 below P1. The
    // turn leaves them where they are, so V4 alone is rotated.
    const Point3D V1 = P3.polarXY(R1, 180 - A1), V2 = V1.polarXY(tangent1, 270 - A1), V3 = V2.plusY(-distance);
    Point3D V4 = V3.polarXY(tangent2, 270 - A2);
    V4.rotateAbout(P1, 0, -turn, 0);
    model->addLine(V1, V2, 2, 63);
    model->addLine(V2, V3, 2, 63);
    model->addLine(V3, V4, 2, 63);
    model->annotateDimension(TwinDiameter, V1, 45, 0, 0);
    model->annotateDimension(TwinDistance, Point3D((V2.x + V3.x) / 2, (V2.y + V3.y) / 2, (V2.z + V3.z) / 2), 9, 0,
                             0);
    const Point3D V5 = P3.polarXY(R1, 180 - A1 / 2 - h1);
    model->addLine(P3, V5, 2, 9);
    // Bend 1 is never turned out of the plane z = 0, so this midpoint needs no z, unlike those
    // that involve V4.
    model->annotateDimension(TwinRadius1, Point3D((P3.x + V5.x) / 2, (P3.y + V5.y) / 2, 0), 9, 0, 0);
    model->annotateConnector(Point3D((V4.x + V1.x) / 2, (V4.y + V1.y) / 2, (V4.z + V1.z) / 2), 9, 0, 0, 0);
    model->annotateConnector(V4, 9, 0, 1, 0);
    model->annotateConnector(V1, 9, 0, 1, 0);
}
