/*
 * Works out, checks, unrolls and draws a round main with one round shoe branch leaning along it.
 * The branch is entered by measures from the point where the two axes meet, and readDimensions
 * turns these into what the collar needs: the length of its short side and the angle of its shoe.
 * checkDimensions tests the raw values, calls readDimensions and judges the collar;
 * developFlatPattern and fillModel start with that check, so main and collar exist when they use
 * them. The main's cuts are set while reading, the branch's only while developing.
 */
#include "items/branches/ItemClass1312.h"

#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1312[] = {113, 114, 115, -1};
const int32_t PieceChoices1312Main[] = {1131, 990, 991, -1};
const int32_t PieceChoices1312Branch[] = {1132, 990, 991, -1};
// The order is relied on when developing: value 0 splits the branch at its middle row, value 1 at
// row 0.
const int32_t BranchSeamChoices1312[] = {1694, 1695, -1};
const int32_t SeamNames1312[] = {1471, 1472, -1};
constexpr int RoundSection1312 = 2, BranchEnd1312 = 3;
constexpr int LineView1312 = 9, LineStyle1312 = 2, EndView1312 = 45;

} // namespace

// Pattern 0 leaves the item without parameters or options.
ItemClass1312::ItemClass1312(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        int32_t position;
        double value;
        int32_t label, unitKind;
    } places[] = {{MainDiameter, 300, 1087, UnitKindLength},  {MainExtension1, 50, 119, UnitKindLength},
                  {MainExtension2, 50, 77, UnitKindLength},   {BranchDiameter, 200, 1088, UnitKindLength},
                  {BranchLength, 350, 1090, UnitKindLength},  {BranchOffset, 130, 1048, UnitKindLength},
                  {Length1, 300, 1477, UnitKindLength},       {Length2, 350, 1478, UnitKindLength},
                  {BranchAngle, 45, 3, UnitKindPlain},        {BranchExtension, 50, 1380, UnitKindLength}};
    for (const auto& p : places)
        addParameter(InDatabaseUnits(new Parameter(p.position, p.value, p.label, p.unitKind)));
    addOption(new ChoiceOption(MainPieces, 1, 1127, PieceChoices1312Main));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, PieceChoices1312Branch));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(BranchSeam, 0, 98, BranchSeamChoices1312));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1312));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1312));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    const double u = unitScale();
    addOption(new RangeOption(EndTaper, 0, -0.4 * u, 0.4 * u, 3673));
    this->patternNumber = patternNumber;
}

ItemClass1312::~ItemClass1312() = default;

// The two lengths lie either side of the point where the axes meet, so their sum is the whole
// main.
double ItemClass1312::length()
{
    return parameterValue(Length1) + parameterValue(Length2);
}

void ItemClass1312::upgradeParameters()
{
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1312);
    for (int p : {MainExtension1, MainExtension2, BranchExtension})
        setParameterSpecialValue(p);
}

// Rebuilds main and collar from the parameters, so pointers from an earlier reading must not be
// kept. The collar stays null when the branch has no size or its angle is out of range.
void ItemClass1312::readDimensions()
{
    collar.reset();
    main.reset();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    R = D / 2;
    main = std::make_unique<RoundRunWrap>(this, D, length(), parameterOrConnectorValue(MainExtension1, 1),
                                          parameterOrConnectorValue(MainExtension2, 2), nullptr);
    main->setLapShift(optionValue(EndTaper));
    d = sizeWithConnectorParam(parameterValue(BranchDiameter), 2, BranchAllowance, 3);
    // The angle between the two axes: the branch angle is measured from square to the main, so 30
    // gives 60.
    m = 90 - parameterValue(BranchAngle);
    const double r = d / 2, l = parameterValue(BranchLength), o = parameterValue(BranchOffset);
    // A branch along the main or square to it (m of 90 or 0) has no lateral collar: the check refuses the
    // angle, and no division by a sine of 0 is made.
    const bool inclined = m > 0 && m < 90;
    theta = lambda = 0;
    if (d > 0 && inclined) {
        // Takes the rise and the run from the start of the shoe on the main's surface to the upper
        // edge of the branch's end. With D 300, d 200, l 350, o 130 and m 45 the rise is 168.2 and
        // the run 306.8.
        theta = VectorAngle(r * cosd(m) + l * sind(m) - R, o + l * cosd(m) - r * sind(m), false, 0.01);
        // What is left of the branch's short side outside the main: its length from the axis, less
        // the part inside the main and less what the lean takes off that side. The same sizes give
        // 350 - 212.1 - 100 = 37.9.
        lambda = l - R / sind(m) - r * cosd(m) / sind(m);
        collar = RoundShoeBranchTap(this, D, d, lambda, theta, parameterValue(Length1) - o, 0, 90,
                                    parameterOrConnectorValue(BranchExtension, 3), 0, m);
    }
    const int n = int(optionValue(MainPieces));
    if (n <= 0)
        return;
    // Comes after the collar is made, because the seam may be placed by the collar's roll angle.
    // With no main pieces wanted, no cuts are set.
    const double seam = MainSeamStart(*this, MainSeam, collar != nullptr, collar ? collar->rollAngle : 0);
    main->cutAngles.push_back(seam);
    // The second cut lies opposite the first, wrapped into one turn: a seam at 270 gives 90.
    if (n == 2)
        main->cutAngles.push_back(NormaliseAngle(seam + 180));
}

// Returns the parameter at fault or a Dimensions result. The angle is tested before
// readDimensions, so a missing collar can then only mean that the branch's diameter, with its
// allowance, is not positive.
int ItemClass1312::checkDimensions(int)
{
    for (int p : {MainDiameter, Length1, Length2})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    for (int p : {MainExtension1, MainExtension2, BranchExtension})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    const double a = parameterValue(BranchAngle);
    if (!(a > 0 && a < 90))
        return BranchAngle;
    readDimensions();
    if (!collar)
        return DimensionsRefused;
    // A branch too short for its short side to clear the main. With the sizes traced in
    // readDimensions, a length of 300 gives -12.1 and is refused.
    if (!(lambda > 0))
        return BranchLength;
    if (!collar->fitsOnMain(*main))
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1312::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    // The number of pieces is not passed on: it is already in the main's cut angles.
    if (n > 0)
        DevelopMainWithOpenings(*main, {collar.get()}, optionValue(OpeningValue), 2);
    if (b > 0) {
        const int s = diameterRowValue(d);
        collar->splitList.clear();
        // Two pieces take both splits whatever the seam choice; one piece takes only the chosen
        // one.
        if (b == 2 || optionValue(BranchSeam) == 0)
            collar->splitList.push_back((s + 8) / 2);
        if (b == 2 || optionValue(BranchSeam) == 1)
            collar->splitList.push_back(0);
        DevelopCollar(*collar, BranchEnd1312, 2, optionValue(BranchValue));
    }
}

// Goes through the check first, which also refreshes main and collar. The second pass gets the
// bodies only, without lines or dimensions.
void ItemClass1312::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    main->buildModel(O, 1, 2);
    collar->buildModel(O, BranchEnd1312, 1);
    if (secondPass)
        return;
    const double L1 = parameterValue(Length1), L2 = parameterValue(Length2), l = parameterValue(BranchLength);
    const double o = parameterValue(BranchOffset);
    const Point3D P(L1 + L2, 0, 0), M(L1, 0, 0);
    // The end of the branch's axis, at the same angle as m in readDimensions: a length of 350 at
    // 45 degrees ends 247.5 along and 247.5 up from M.
    const Point3D B = M.plus(l * cosd(90 - parameterValue(BranchAngle)), l * sind(90 - parameterValue(BranchAngle)), 0);
    const Point3D foot(collar->position, 0, 0);
    model->addLine(O, P, LineView1312, LineStyle1312);
    model->addLine(foot, foot.plusY(R), LineView1312, LineStyle1312);
    model->addLine(M, B, LineView1312, LineStyle1312);
    model->addLine(M, M.minusY(R), LineView1312, LineStyle1312);
    model->annotateDimension(BranchLength, MidPoint3D(M, B), LineView1312, 0, 0);
    model->annotateDimension(BranchOffset, M.minusX(o / 2), LineView1312, 0, 0);
    model->annotateDimension(Length1, Point3D(L1 / 2, -R, 0), LineView1312, 0, 0);
    model->annotateDimension(Length2, P.plus(-L2 / 2, -R, 0), LineView1312, 0, 0);
    model->annotateDimension(MainDiameter, P, EndView1312, 0, 0);
    model->annotateDimension(BranchDiameter, B, EndView1312, 0, 0);
    model->annotateConnector(O, EndView1312, 0, 1, 0);
    model->annotateConnector(P, EndView1312, 0, 1, 0);
    model->annotateConnector(B, EndView1312, 0, 1, 0);
}

// The order fixes the connector numbers: 1 and 2 for the main's ends, 3 for the branch, as
// BranchEnd1312 and readDimensions expect.
void ItemClass1312::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1312, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1312, -1, "", 1);
    declareConnector(BranchDiameter, BranchDiameter, RoundSection1312, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
}
