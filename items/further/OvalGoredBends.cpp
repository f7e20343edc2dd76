/*
 * Makes two kinds of segmented flat-oval bend by handing their dimensions to an OvalSegmentedBend
 * component, which does the flat gores and the model. Checking, developing, costing and modelling
 * each call readDimensions first, because it rebuilds the component from the current parameter
 * values. Pattern 365 of class 1251 also gets a round stub, whose opening has to be cut into the
 * bend before the bend is developed. The finished gores are then copied from the component to the
 * item.
 */
#include "items/further/OvalGoredBends.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/FlatWallRoundTap.h"
#include "items/components/SegmentedBend.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int GoredUprightPattern = 365, GoredFlatSidesPatterns[] = {106, 108};
constexpr int GoredOvalSection = 3;
// Pattern 365's branch leaves the middle gore's heel at 45 degrees, leaning back against the flow.
constexpr int GoredBranchGore = 2;
constexpr double GoredBranchAngle = 135, GoredBranchTurn = 45;
constexpr int GoredSizeStyle = 9, GoredDepthStyle = 54;
const int32_t GoredMeasures[] = {113, 114, 115, -1};
const int32_t GoredSeamChoices[] = {1694, 1695, 1190, 160, -1};
const int32_t GoredYesNo[] = {65, 66, -1};
const int32_t GoredPieceChoices[] = {990, 991, 992, -1};
const int32_t GoredSameAsWidth[] = {142, -1};

bool GoredFlatSides(int pattern)
{
    return std::find(std::begin(GoredFlatSidesPatterns), std::end(GoredFlatSidesPatterns), pattern) !=
           std::end(GoredFlatSidesPatterns);
}

// 1, 2 or 4 pieces round the girth from the choice's index (a third choice stands for 4).
int GoredPiecesPerGore(double choice)
{
    // Index 0 gives 1 piece, 1 gives 2, and 2 gives 3, which becomes 4. The clamp holds any other
    // index within 1 to 4.
    const int pieces = int(choice) + 1;
    return pieces == 3 ? 4 : std::clamp(pieces, 1, 4);
}

// The bend's edges, its inlet and its outlet: connectors 1 (the body), 2 and 3; seam 1.
void FillGoredPasser(Passer& passer)
{
    for (int v : {1, 2, 3})
        passer.addInt1(v);
    passer.addInt2(1);
}

// Both ends' straights must outlast the gore cheek they share with the first and last gore.
int GoredStraightCheck(const OvalSegmentedBend& bend, double l1, double l2, double unit, int first, int second)
{
    // The cheek counts towards the length, so a straight of 0 passes when the cheek alone is long
    // enough: a half mitre of 11.25 degrees at throat radius 200 gives about 39.8. The answer is
    // the dimension number the caller passed for the first end that fails, the inlet being tested
    // before the outlet.
    const double cheek = tand(bend.halfMitre) * bend.throatRadius;
    if (l1 + cheek < 0.04 * unit)
        return first;
    if (l2 + cheek < 0.04 * unit)
        return second;
    return DimensionsValid;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// 1251

ItemClass1251::ItemClass1251(int32_t patternNumber)
{
    // Pattern number 0 adds no parameters or options here, so such an item has none of the
    // dimensions the other methods read until they are supplied.
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label, kind;
    } rows[] = {{600, 2346, UnitKindLength}, {400, 2347, UnitKindLength}, {200, 6, UnitKindLength},
                {90, 3, UnitKindPlain},      {50, 5, UnitKindLength},    {50, 4, UnitKindLength}};
    // The row order fixes the dimension numbers 0 to 5 that readDimensions and checkDimensions
    // use. Lengths are put into database units; the angle, a plain number, is left as it is.
    int n = 0;
    for (const auto& row : rows) {
        Parameter* p = new Parameter(n++, row.value, row.label, row.kind);
        addParameter(row.kind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    addOption(new IntegerOption(0, 4, 2, 20, 78));
    addOption(new ChoiceOption(1, 0, 112, GoredMeasures));
    addOption(new ChoiceOption(2, 0, 98, GoredSeamChoices));
    addOption(new ChoiceOption(3, 0, 100, GoredYesNo));
    addOption(new IntegerOption(4, 0, 0, 20, 2304));
    addOption(new IntegerOption(5, 0, 0, 20, 2305));
    this->patternNumber = patternNumber;
}

ItemClass1251::~ItemClass1251() = default;

void ItemClass1251::upgradeParameters()
{
    // An item stored with its first two dimensions the other way round gets them back in place.
    Parameter* first = parameter(0);
    Parameter* second = parameter(1);
    if (first && second && first->orderKey == 1) {
        std::swap(first->value, second->value);
        // Resetting both keys keeps a second call from swapping the values back.
        first->orderKey = 0;
        second->orderKey = 1;
    }
    if (GoredFlatSides(patternNumber))
        hideOption(3);
    // Each step adds what an item of an older version lacks and then raises the version, so that a
    // repeated call does not add it twice. An item at version 1 goes through both steps, one at
    // version 2 through the second alone.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(6, 0, 99, GoredPieceChoices));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(6, 100, 1088, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(7, 0, 1047, UnitKindLength)));
        parameterSetVersion = CurrentVersion;
    }
    // The branch is placed with fixed 45 and 22.5 degree figures and sits on gore 2, so this
    // pattern needs a 90-degree bend of 3 gores, where gore 2 is the middle one.
    if (patternNumber == GoredUprightPattern) {
        setOptionValueKept(0, 3);
        setCalculatedParameter(3, 90);
        setParameterLabel(0, 2347);
        setParameterLabel(1, 2346);
    } else {
        hideParameter(6);
        hideParameter(7);
        setParameterLabel(0, 50);
        setParameterLabel(1, 1);
    }
    // This has to follow the version steps, since option 6 may not exist before them.
    if (GoredFlatSides(patternNumber))
        for (int k : {2, 3, 6})
            hideOption(k);
}

int ItemClass1251::takeDimensionRecord(const DimensionRecord& record)
{
    // The position in the list is the item's own dimension: record dimension 4 goes to the throat
    // radius (2), and 17 and 18 go to the straights (4 and 5).
    const int dims[] = {1, 2, 4, 5, 17, 18};
    for (int n = 0; n < 6; ++n)
        takeRecordDimension(dims[n], n, record);
    takeRecordDimensionIntoOption(1, 0, record);
    ensureCalculated();
    return 1;
}

void ItemClass1251::readDimensions()
{
    bend.reset();
    // Comes before the reads below because pattern 365's angle is a calculated parameter.
    ensureCalculated();
    W = parameterValue(0);
    D = parameterValue(1);
    sizesWithConnector(W, D, 0, 1, sameConnectorKind(2, 3, 0));
    R = parameterValue(2);
    A = parameterValue(3);
    L1 = parameterValue(4);
    L2 = parameterValue(5);
    // The component's flat-sides mode keeps the flats in the strips as well as making them parts of their
    // own: 106 and 108 take their flats in the strips, so that none is made twice.
    bend = std::make_unique<OvalSegmentedBend>(this, W, D, W, D, R, A, L1, L2, 0, int(optionValue(0)), 0);
    // Dropped on every read, so that no stub stays behind when the branch diameter goes to 0.
    stub.reset();
    const double k = tand(22.5) * W;
    // Needs the new bend's half mitre, so the component must be built first. With W 200, R 200 and
    // a half mitre of 22.5 degrees this is 300 - 82.8 - 82.8 = 134.3.
    branchDistance = W / 2 + R - k - tand(bend->halfMitre) * R;
    const double Db = parameterValue(6);
    // A branch diameter of 0 means no branch; stub then stays null, and the other methods test for
    // that.
    if (patternNumber == GoredUprightPattern && Db > 0)
        stub = std::make_unique<FlatWallRoundTap>(this, Db, 0, branchDistance, GoredBranchAngle, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0);
}

double ItemClass1251::branchOpeningAlong() const
{
    // The distance is carried along the 45-degree slope and then counted from the heel's middle:
    // with W and R 200 and a branch distance of 134.3, 189.9 - 165.7 gives about 24.3.
    return branchDistance / cosd(45) - tand(22.5) * (W + R);
}

int ItemClass1251::connectorKind(int i)
{
    // The ends' straights: end 1's at the inlet, end 2's at the outlet.
    if (i == 2)
        return 4;
    if (i == 3)
        return 5;
    return Item::connectorKind(i);
}

int ItemClass1251::checkDimensions(int)
{
    const double u = unitScale();
    // The sizes, radius and angle are tested before readDimensions, so the component is not built
    // here from values out of range. The answer is the number of the first dimension that fails.
    for (int n = 0; n <= 2; ++n)
        if (!parameterInRange(n, 0.2 * u, NoUpperLimit()))
            return n;
    if (!parameterInRange(3, 1, 180))
        return 3;
    readDimensions();
    const int straights = GoredStraightCheck(*bend, L1, L2, u, 4, 5);
    if (straights != DimensionsValid || patternNumber != GoredUprightPattern)
        return straights;
    // The branch sits on the flat side, which is there only when the depth exceeds the width.
    if (!(D > W))
        return 0;
    // The flat is D - W long, and the branch may not be wider: D 600 and W 400 leave room for a
    // diameter of up to 200.
    if (parameterValue(6) > D - W)
        return 6;
    return DimensionsValid;
}

void ItemClass1251::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    Passer passer;
    FillGoredPasser(passer);
    const bool apart = int(optionValue(3)) == 1;
    // A joined run: the gores from option 4 to option 5 as strips (0: from the first, to the last).
    const int first = apart ? 1 : std::max(1, int(optionValue(4)));
    // The value -1 stands for the last gore. Separate gores ignore options 4 and 5 and take the
    // whole bend.
    const int last = apart || int(optionValue(5)) <= 0 ? -1 : int(optionValue(5));
    // The opening is cut before develop so that the middle gore is laid out with it. The outline
    // is owned here and freed after cutOpening returns; a null one is skipped.
    if (stub)
        if (std::unique_ptr<Island> opening{stub->openingOutline()})
            bend->cutOpening(opening.get(), GoredBranchGore, branchOpeningAlong());
    bend->develop(&passer, GoredPiecesPerGore(optionValue(6)), apart ? 1 : 0, int(optionValue(2)), 1, first, last);
    bend->copyPiecesToOwner();
}

double ItemClass1251::costMeasure()
{
    readDimensions();
    // The arc length of the centre line, without the end straights: radius 300 through 90 degrees
    // gives about 471.
    return bend->centreRadius * A * Pi / 180;
}

void ItemClass1251::fillModel(Pattern3d* model)
{
    // Read before the null test, so a call without a model still refreshes the working values.
    readDimensions();
    if (!model)
        return;
    const double c = bend->centreRadius, h = bend->halfMitre;
    // The inlet's middle is the origin and the bend turns about O, one centre-line radius along x.
    // Seen from O the inlet lies at 180 degrees and the outlet at 180 - A, so a 90-degree bend
    // ends straight above O.
    const Point3D origin, O(c, 0, 0);
    bend->buildModel(O, 0, 2, 3);
    const double r = std::min(W, D) / 2;
    // With W 200, R 200 and a half mitre of 22.5 degrees the stub's point is x 34.3, y 300, level
    // with the outlet's centre line.
    if (stub)
        stub->buildModel(Point3D(branchDistance - r, branchDistance + tand(22.5) * W + tand(h) * R, 0), 0, 0,
                         GoredBranchTurn);
    // The second pass needs the bodies alone; the dimension, connector and seam notes below are
    // left out.
    if (secondPass)
        return;
    // An upright oval exchanges the two styles, so that each dimension's note follows the side it
    // measures.
    const bool upright = D > W;
    model->annotateDimension(0, origin, upright ? GoredDepthStyle : GoredSizeStyle, 0, 0);
    model->annotateDimension(1, origin, upright ? GoredSizeStyle : GoredDepthStyle, 0, 0);
    model->annotateDimension(2, O.polarXY(R / 2, 180 - A / 2), GoredSizeStyle, 0, 0);
    model->annotateConnector(O.polarXY(c / cosd(h), 180 - A / 2), GoredSizeStyle, 0, 0, 0);
    model->annotateConnector(origin, GoredSizeStyle, 0, 0, 0);
    model->annotateConnector(O.polarXY(c / cosd(h), 180 - A), GoredSizeStyle, 0, 0, 0);
    model->annotateSeam(O.polarXY((c + r) / cosd(h), 180 - A / 2), GoredSizeStyle, 0, 0);
}

void ItemClass1251::declareConnectors()
{
    // The order matches the numbers FillGoredPasser hands to the component: the body's edges
    // first, then the inlet and the outlet.
    declareConnectorMode3(0, 1, GoredOvalSection, -1, "");
    declareConnector(0, 1, GoredOvalSection, -1, "", 1);
    declareConnector(0, 1, GoredOvalSection, -1, "", 1);
    declareSeam(0, 0, "");
}

// ------------------------------------------------------------------------------------------------
// 1314

ItemClass1314::ItemClass1314(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        double value;
        int32_t label, kind;
    } rows[] = {{400, 2, UnitKindLength}, {200, 1329, UnitKindLength}, {200, 0, UnitKindLength},
                {200, 1330, UnitKindLength}, {500, 116, UnitKindLength}, {90, 3, UnitKindPlain},
                {0, 967, UnitKindPlain},     {50, 5, UnitKindLength},    {50, 4, UnitKindLength}};
    int n = 0;
    for (const auto& row : rows) {
        Parameter* p = new Parameter(n++, row.value, row.label, row.kind);
        addParameter(row.kind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    addOption(new IntegerOption(0, 4, 2, 20, 78));
    addOption(new ChoiceOption(1, 0, 103, GoredMeasures));
    addOption(new ChoiceOption(2, 0, 104, GoredMeasures));
    addOption(new ChoiceOption(3, 0, 98, GoredSeamChoices));
    addOption(new ChoiceOption(4, 0, 99, GoredPieceChoices));
    this->patternNumber = patternNumber;
}

ItemClass1314::~ItemClass1314() = default;

void ItemClass1314::upgradeParameters()
{
    // The depths may stand for "same as the width". The parameters are looked up with a null test
    // because an item made with pattern number 0 gets none from the constructor.
    for (int n : {1, 3})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(GoredSameAsWidth);
    // The centre-line radius takes no special values, since readDimensions calculates with its
    // number directly.
    clearParameterSpecialValues(4);
}

void ItemClass1314::readDimensions()
{
    bend.reset();
    ensureCalculated();
    W1 = parameterValue(0);
    // A special value makes the depth equal to the width, which gives a round end. The fallback
    // records the depth actually used.
    D1 = isParameterPlain(1) ? parameterValue(1) : W1;
    setParameterFallback(1, D1);
    W2 = parameterValue(2);
    D2 = isParameterPlain(3) ? parameterValue(3) : W2;
    setParameterFallback(3, D2);
    sizesWithConnector(W1, D1, 0, 1, 2);
    sizesWithConnector(W2, D2, 0, 2, 3);
    // Dimension 4 runs to the centre line while the component wants the throat radius: 500 with an
    // inlet width of 400 gives 300.
    R = parameterValue(4) - W1 / 2;
    A = parameterValue(5);
    rise = parameterValue(6);
    L1 = parameterValue(7);
    L2 = parameterValue(8);
    bend = std::make_unique<OvalSegmentedBend>(this, W1, D1, W2, D2, R, A, L1, L2, rise, int(optionValue(0)), 0);
}

int ItemClass1314::checkDimensions(int)
{
    const double u = unitScale();
    for (int n = 0; n <= 4; ++n)
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    readDimensions();
    // The range test above cannot catch this: a centre-line radius of 200 passes it, yet with an
    // inlet width of 400 it leaves a throat radius of 0. The fault is reported on the radius,
    // dimension 4.
    if (R < u)
        return 4;
    return GoredStraightCheck(*bend, L1, L2, u, 7, 8);
}

void ItemClass1314::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    Passer passer;
    FillGoredPasser(passer);
    // This class has no option for a joined run, so the gores are made apart, from the first to
    // the last (-1).
    bend->develop(&passer, GoredPiecesPerGore(optionValue(4)), 1, int(optionValue(3)), 0, 1, -1);
    bend->copyPiecesToOwner();
}

double ItemClass1314::costMeasure()
{
    readDimensions();
    return bend->centreRadius * A * Pi / 180;
}

void ItemClass1314::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    const double c = bend->centreRadius;
    // P2 is the outlet's middle in the bend's plane; at 90 degrees it is the point (c, c).
    const Point3D origin, O(c, 0, 0), P2 = O.polarXY(c, 180 - A);
    bend->buildModel(O, 0, 2, 3);
    if (secondPass)
        return;
    model->annotateDimension(0, origin, GoredSizeStyle, 0, 0);
    model->annotateDimension(1, origin, GoredDepthStyle, 0, 0);
    model->annotateDimension(2, P2, GoredSizeStyle, 0, 0);
    model->annotateDimension(3, P2, GoredDepthStyle, 0, 0);
    model->annotateConnector(O.polarXY(c, 180 - A / 2), GoredSizeStyle, 0, 0, 0);
    model->annotateConnector(origin, GoredSizeStyle, 0, 0, 0);
    model->annotateConnector(P2, GoredSizeStyle, 0, 0, 0);
}

void ItemClass1314::declareConnectors()
{
    declareConnectorMode3(1, 0, GoredOvalSection, -1, "");
    declareConnector(1, 0, GoredOvalSection, -1, "", 1);
    declareConnector(1, 0, GoredOvalSection, -1, "", 1);
    declareSeam(0, 0, "");
}
