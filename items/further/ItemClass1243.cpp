/*
 * Builds, checks, draws and unfolds a round main that tapers from D1 to a smaller D2 and carries
 * up to four round branches. The pattern number decides how many branches remain and which of
 * their values are fixed. readDimensions turns the parameters and options into one main piece and
 * a list of branches; the checks, the flat pattern, the model and the connection points call it
 * first and then work on those pieces. The pieces are built from measures to the main's surface,
 * so when ownerSetting() is not 0 the entered lengths and positions pass through centreToEdge on
 * the way.
 */
#include "items/further/ItemClass1243.h"

#include "foundation/Trig.h"
#include "items/components/ConeBranchTap.h"
#include "items/components/RoundBranchPiece.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Marks a length or position that is left to the branch piece to work out. It is compared exactly,
// so arithmetic must never touch it: centreToEdge tests for it before changing either value, and
// readDimensions hands it on to the piece unchanged. It is separate from SpecialValueBase, which
// marks the same state in a stored parameter.
constexpr double FourBranchTeeAutomatic = 2147483647.0;
constexpr double FourBranchTeeAngleTol = 0.01;
constexpr int FourBranchTeeRoundSection = 2;
constexpr int FourBranchTeeSizePlacement = 45, FourBranchTeeLengthPlacement = 9, FourBranchTeeEndPlacement = 27;
constexpr int FourBranchTeeLineViews = 9, FourBranchTeeLineStyle = 63, FourBranchTeeCentreLineStyle = 1;

// Each of these lists ends with -1, which must stay last when an entry is added.
const int32_t FourBranchTeeAutomaticNames[] = {837, -1};
const int32_t FourBranchTeeLengthNames[] = {1089, -1};
const int32_t FourBranchTeeSeamNames[] = {1471, 1472, -1};
const int32_t FourBranchTeePercentNames[] = {44, -1};
const int32_t FourBranchTeeMainChoices[] = {1131, 990, 991, 1125, 992, -1};
const int32_t FourBranchTeeBranchChoices[] = {1132, 990, 991, 1125, 992, -1};
const int32_t FourBranchTeeMeasures[] = {113, 114, 115, -1};

bool FourBranchTeeIn(int32_t pattern, std::initializer_list<int32_t> list)
{
    return std::find(list.begin(), list.end(), pattern) != list.end();
}

// The starting value of SeamAngle1, chosen with the branches' starting turns in mind. Pattern 169
// keeps branches at 90, 180 and 270, so 0 is the free quarter; pattern 323 has them at 90 and 270,
// so 180 lies between them; with all four quarters taken, 45 falls midway between two branches.
double FourBranchTeeFirstSeam(int32_t pattern)
{
    if (FourBranchTeeIn(pattern, {52, 53, 54, 173}))
        return 270;
    if (pattern == 169)
        return 0;
    if (pattern == 323)
        return 180;
    if (pattern == 341)
        return 90;
    return 45;
}

// The centre of a branch's end, whose far side ends at tip, d across at angle a to the main's axis.
Point3D EndCentre(const Point3D& tip, double d, double a)
{
    // A quarter turn on from the branch's direction points back towards the main's first end, so
    // half the diameter that way leads from the far side to the centre line. For a branch at 90, d
    // = 200 and a tip at x = 350, the centre is at x = 250.
    return Along(tip, Across(a + 90), d / 2);
}

// Where the axis of a branch through its end centre at angle a to the main's axis meets the main's axis.
Point3D AxisCrossing(const Point3D& centre, double a)
{
    const double sa = sind(a);
    // Goes back down the axis by the centre's height times the cotangent of the angle: a centre at
    // (450, 300) with a = 45 gives x = 450 - 300 = 150. When the sine is not positive there is no
    // such crossing to divide for, and the centre's own x is used.
    return sa > 0 ? Point3D(centre.x - centre.y * cosd(a) / sa, 0, 0) : Point3D(centre.x, 0, 0);
}

Point3D Midpoint(const Point3D& a, const Point3D& b)
{
    return Point3D((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

} // namespace

ItemClass1243::ItemClass1243(int32_t patternNumber)
{
    // Pattern 0 leaves the item without the dimensions and options added below.
    if (patternNumber == 0)
        return;
    static const TaperedTeePlace mainPlaces[] = {{400, 1087, UnitKindLength}, {250, 1087, UnitKindLength},
                                                 {700, 1089, UnitKindLength}, {50, 119, UnitKindLength},
                                                 {50, 77, UnitKindLength}};
    static const TaperedTeePlace branchPlaces[] = {{200, 1088, UnitKindLength}, {100, 1090, UnitKindLength},
                                                   {45, 3, UnitKindPlain},      {250, 1048, UnitKindLength},
                                                   {0, 967, UnitKindLength},    {90, 1091, UnitKindPlain},
                                                   {50, 1047, UnitKindLength}};
    static const double turns[BranchCount] = {90, 180, 270, 0};
    AddTaperedTeeDimensions(*this, mainPlaces, branchPlaces, turns, BranchCount);
    addOption(new ChoiceOption(MainPieces, 1, 1127, FourBranchTeeMainChoices));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, FourBranchTeeBranchChoices));
    addOption(new RangeOption(SeamAngle2, 0, 0, 360, 1128));
    addOption(new RangeOption(SeamAngle3, 0, 0, 360, 1129));
    addOption(new RangeOption(SeamAngle4, 0, 0, 360, 1130));
    addOption(new RangeOption(SeamAngle1, FourBranchTeeFirstSeam(patternNumber), 0, 360, 98));
    addOption(new ChoiceOption(Measure1, 0, 1504, FourBranchTeeMeasures));
    addOption(new ChoiceOption(Measure2, 0, 1505, FourBranchTeeMeasures));
    for (int i = 0; i < BranchCount; ++i)
        addOption(new ChoiceOption(BranchMeasure1 + i, 0, 1507, FourBranchTeeMeasures));
    // The argument hides the member of the same name, and branchesKept() reads the member. This
    // assignment must therefore stay ahead of the loop that hides the unused branches.
    this->patternNumber = patternNumber;
    // The pattern's variants: offsets fixed at 0, branches left out from the last, turns fixed.
    if (FourBranchTeeIn(patternNumber, {52, 341, 323, 54, 92, 173}))
        for (int branch = 0; branch < BranchCount; ++branch)
            setCalculatedParameter(blockStart(branch) + BranchSideOffset, 0);
    for (int branch = branchesKept(); branch < BranchCount; ++branch) {
        for (int j = 0; j < BranchBlock; ++j)
            hideParameter(blockStart(branch) + j);
        hideOption(BranchMeasure1 + branch);
    }
    if (FourBranchTeeIn(patternNumber, {52, 53, 341, 323, 54, 173}))
        setCalculatedParameter(blockStart(0) + BranchTurn, 90);
    if (FourBranchTeeIn(patternNumber, {323, 54}))
        setCalculatedParameter(blockStart(1) + BranchTurn, 270);
    // Swaps the starting turns of the second and fourth branches, so the four begin at 90, 0, 270
    // and 180 instead of 90, 180, 270 and 0. Only the values are set here; unlike the turns above,
    // they are not made calculated.
    if (patternNumber == 92) {
        parameterValue(blockStart(1) + BranchTurn) = 0;
        parameterValue(blockStart(3) + BranchTurn) = 180;
    }
    // A length like the others, so in inches it starts at 2 rather than at 50 inches, which the branch
    // cannot take.
    if (patternNumber == 53)
        if (Parameter* offset = parameter(blockStart(0) + BranchSideOffset)) {
            offset->value = 50;
            InDatabaseUnits(offset);
        }
}

ItemClass1243::~ItemClass1243() = default;

// Branches are kept from the first block on, so a count is enough to say which ones exist. The
// constructor hides the blocks past it and declareConnectors declares nothing for them, so both
// must follow the same answer. A pattern not named here keeps all four.
int ItemClass1243::branchesKept() const
{
    if (FourBranchTeeIn(patternNumber, {52, 53, 341, 173}))
        return 1;
    if (FourBranchTeeIn(patternNumber, {54, 323}))
        return 2;
    if (patternNumber == 169)
        return 3;
    return BranchCount;
}

// Brings the parameter set up to CurrentVersion. Each step adds the options that came with one
// version, so a set at version 3 gains BranchRangeAngle, Percentage and BranchRangeFactor but not
// the earlier ones again. The constructor does not add these options itself, so a new option needs
// its own step here and a higher CurrentVersion. The lists of special values are attached on every
// call, whatever the version.
void ItemClass1243::upgradeParameters()
{
    for (int branch = 0; branch < BranchCount; ++branch) {
        if (Parameter* p = parameter(blockStart(branch) + BranchPosition))
            p->setSpecialValues(FourBranchTeeAutomaticNames);
        if (patternNumber != SizedByConePattern)
            if (Parameter* p = parameter(blockStart(branch) + BranchLength))
                p->setSpecialValues(FourBranchTeeLengthNames);
    }
    // These patterns do not let the length be entered: it is calculated and holds the special
    // value, which readDimensions passes on as automatic. Pattern 323 has two branches, so its
    // second one is treated alike.
    if (patternNumber == 323 || patternNumber == 341)
        setCalculatedParameter(blockStart(0) + BranchLength, SpecialValueBase);
    if (patternNumber == 323)
        setCalculatedParameter(blockStart(1) + BranchLength, SpecialValueBase);
    if (Option* seam = option(SeamAngle1))
        seam->setSpecialValues(FourBranchTeeSeamNames);
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
        addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    }
    if (parameterSetVersion < 3)
        addOption(new RangeOption(BranchSeamStart, 0, 0, 360, 1693));
    if (parameterSetVersion < 4)
        addOption(new RangeOption(BranchRangeAngle, 0, 0, 150, 2297));
    if (parameterSetVersion < 5)
        addOption(new RangeOption(Percentage, SpecialValueBase, 5, 100, 3216));
    // Looked up after the version 5 step, so that an option added a moment ago gets its special
    // value names as well.
    if (Option* percentage = option(Percentage))
        percentage->setSpecialValues(FourBranchTeePercentNames);
    if (parameterSetVersion < 6)
        addOption(new RangeOption(BranchRangeFactor, 0, 0, 100, 3483));
    parameterSetVersion = CurrentVersion;
    setParameterSpecialValue(Extension1);
    setParameterSpecialValue(Extension2);
    for (int branch = 0; branch < BranchCount; ++branch)
        setParameterSpecialValue(blockStart(branch) + BranchExtension);
}

void ItemClass1243::prepareParameters()
{
    // The second main diameter and the branch diameters follow D1 as percentages when the database asks.
    resetParameterState(MainDiameter2);
    for (int branch = 0; branch < BranchCount; ++branch)
        resetParameterState(blockStart(branch) + BranchDiameter);
}

// Converts a branch's length e and position p from the centre lines to the main's surface, in
// place. On entry p is where the branch's axis crosses the main's axis and e runs from that
// crossing. On return p is where the branch's near side meets the main's top line, measured along
// the axis, and e is the length of its far side. Automatic values pass through unchanged, and
// radiusToCentre is the reverse.
void ItemClass1243::centreToEdge(int k, double d, double r1, double r2, double length_, double& e, double& p)
{
    const double s = VectorAngle(r1 - r2, length_, false, FourBranchTeeAngleTol);
    const double a = parameterValue(k + BranchAngle);
    // Both sines are divisors below. For an angle of 0 or 180, or a branch that runs along the
    // sloping top line, e and p are left as they came.
    if (!(sind(a) > 0) || !(sind(s + a) > 0))
        return;
    const double rho = d / 2, hf = rho / sind(s + a), qt = rho * cosd(s + a) / sind(s + a);
    // The branch's centre line from where it crosses the main's axis (c along it) to where it crosses the
    // main's top line: the triangle with the top of the first end.
    const double c = p != FourBranchTeeAutomatic ? p : length_ / 2 - ((r1 + r2) / 2) * cosd(a) / sind(a);
    const double A = std::sqrt(r1 * r1 + c * c);
    const double B = arccosd(c, A, false, FourBranchTeeAngleTol);
    // C is the triangle's angle at the axis crossing and B2 the one at the top of the first end.
    // R, the angle where the centre line meets the top line, works out as s + a.
    const double C = 180 - a - B, B2 = B - s, R = 180 - C - B2;
    if (!(std::fabs(sind(R)) > 0))
        return;
    // u runs up the centre line from the axis to the top line, v along the top line from the first
    // end. With r1 = 200, r2 = 125, length 700, a = 90, d = 200 and p = 250, s is about 6.1, u
    // about 173.2 and v about 251.4. Below, hf is about 100.6 and qt about -10.7, so p becomes 150
    // and e loses 162.5, the main's radius at x = 350 where the far side lands.
    const double u = A * sind(B2) / sind(R), v = A * sind(C) / sind(R);
    // For this pattern both values stay on the branch's centre line: the length loses only u, and
    // the position is where that line meets the top line, without the half footprint taken off.
    if (patternNumber == SizedByConePattern) {
        if (e != FourBranchTeeAutomatic)
            e -= u;
        if (p != FourBranchTeeAutomatic)
            p = cosd(s) * v;
        return;
    }
    if (e != FourBranchTeeAutomatic)
        e = e - u - qt;
    if (p != FourBranchTeeAutomatic)
        p = cosd(s) * (v - hf);
}

// Rewrites the entered values themselves, where readDimensions converts only local copies. It must
// run once for each change of convention, since a second run would take the radius off again.
void ItemClass1243::radiusToThroat()
{
    const double r1 = parameterValue(MainDiameter1) / 2, r2 = parameterValue(MainDiameter2) / 2;
    const double l = parameterValue(MainLength);
    const int blocks = patternNumber == SizedByConePattern ? 1 : BranchCount;
    for (int branch = 0; branch < blocks; ++branch) {
        const int k = blockStart(branch);
        if (!isParameterActive(k))
            continue;
        double e = parameterValue(k + BranchLength), p = parameterValue(k + BranchPosition);
        const bool lengthGiven = e < SpecialValueBase, positionGiven = isGiven(p);
        // Length and position are converted independently: a given one is changed even when the
        // other is automatic. The marker replaces the stored special value for the call, and
        // nothing automatic is written back, so it stays automatic.
        double ew = lengthGiven ? e : FourBranchTeeAutomatic, pw = positionGiven ? p : FourBranchTeeAutomatic;
        centreToEdge(k, parameterValue(k), r1, r2, l, ew, pw);
        if (lengthGiven && isParameterActive(k + BranchLength))
            parameterValue(k + BranchLength) = ew;
        if (positionGiven)
            parameterValue(k + BranchPosition) = pw;
    }
}

// Undoes radiusToThroat. The surface position leads to the point where the centre line meets the
// top line, and from there the centre line is followed down to the main's axis. addCentreLines
// also uses it for a temporary conversion.
void ItemClass1243::radiusToCentre()
{
    const double d1 = parameterValue(MainDiameter1), d2 = parameterValue(MainDiameter2);
    const double l = parameterValue(MainLength);
    if (patternNumber == SizedByConePattern) {
        const int k = blockStart(0);
        const double a = parameterValue(k + BranchAngle);
        if (!(sind(a) > 0))
            return;
        RoundBranchPiece cone(this, d1, d2, l, 0, 0, 0, 0, 1, 0, 90);
        const double p = parameterValue(k + BranchPosition);
        // An automatic position counts as the middle of the main. With the main going from 400 to
        // 250 over 700 and a = 45, a position of 250 finds a radius of about 173.2, so the
        // position becomes about 76.8 and the length grows by about 245.0.
        const double q = isGiven(p) ? p : l / 2;
        const double w = cone.radiusAt(q);
        if (isGiven(p))
            parameterValue(k + BranchPosition) = q - w * cosd(a) / sind(a);
        if (parameterValue(k + BranchLength) < SpecialValueBase && isParameterActive(k + BranchLength))
            parameterValue(k + BranchLength) += w / sind(a);
        return;
    }
    const double s = VectorAngle(d1 / 2 - d2 / 2, l, false, FourBranchTeeAngleTol);
    for (int branch = 0; branch < BranchCount; ++branch) {
        const int k = blockStart(branch);
        const double a = parameterValue(k + BranchAngle);
        if (!isParameterActive(k) || !(sind(a) > 0) || !(sind(s + a) > 0))
            continue;
        const double rho = parameterValue(k) / 2, hf = rho / sind(s + a), qt = rho * cosd(s + a) / sind(s + a);
        const double p = parameterValue(k + BranchPosition);
        // An automatic position centres the footprint on the main's length. The next line turns
        // the axial measure into one along the sloping top line and adds half the footprint to
        // reach the centre line. In the example of centreToEdge, p = 150 gives q of about 251.4
        // and w of about 173.2, so the position returns to 250 and the length gains 162.5 again.
        double q = isGiven(p) ? p : (l - 2 * hf * cosd(s)) / 2;
        q = q / cosd(s) + hf;
        const double w = (d1 / 2 - sind(s) * q) / sind(a);
        if (parameterValue(k + BranchLength) < SpecialValueBase && isParameterActive(k + BranchLength))
            parameterValue(k + BranchLength) += w + qt;
        if (isGiven(p))
            parameterValue(k + BranchPosition) = cosd(s) * q - cosd(a) * w;
    }
}

// Drops the pieces of the previous run and builds them anew, so pointers into main or branches do
// not outlive a call. The order matters: the second diameter is derived from the first before
// either size is read, and the main's sizes are settled before the branches that stand on it.
void ItemClass1243::readDimensions()
{
    main.reset();
    branches.clear();
    ensureCalculated();
    derivePercentParameter(MainDiameter2, MainDiameter1, Percentage);
    D1 = sizeWithConnectorParam(parameterValue(MainDiameter1), 1, Measure1, 1);
    D2 = sizeWithConnectorParam(parameterValue(MainDiameter2), 2, Measure2, 2);
    L = parameterValue(MainLength);
    E1 = parameterOrConnectorValue(Extension1, 1);
    E2 = parameterOrConnectorValue(Extension2, 2);
    const double r1 = D1 / 2, r2 = D2 / 2;
    main = std::make_unique<RoundBranchPiece>(this, D1, D2, L, 0, 0, E1, E2, 1, 0, 90);
    const bool toCentre = ownerSetting() != 0;
    for (int i = 0; i < BranchCount; ++i) {
        const int k = blockStart(i);
        if (!isParameterActive(k))
            continue;
        derivePercentParameter(k, MainDiameter1, Percentage);
        const double d = sizeWithConnectorParam(parameterValue(k), 0, BranchMeasure1 + i, i + 3);
        // A branch without a positive diameter is left out, so the list can be shorter than the
        // number of active blocks, or empty.
        if (!(d > 0))
            continue;
        double e = parameterSpecialIndex(k + BranchLength) == 0 ? FourBranchTeeAutomatic : parameterValue(k + BranchLength);
        const double a = parameterValue(k + BranchAngle);
        double p = parameterSpecialIndex(k + BranchPosition) == 0 ? FourBranchTeeAutomatic
                                                                  : parameterValue(k + BranchPosition);
        // Only the local e and p are changed; the parameters keep the values as entered.
        if (toCentre)
            centreToEdge(k, d, r1, r2, L, e, p);
        TaperedTeeBranch branch;
        // Keeps the parameter block the branch came from, because its place in the list differs
        // once an earlier block has been left out. Later methods use it to find the branch's
        // parameters.
        branch.index = i;
        branch.angle = a;
        branch.sideOffset = parameterValue(k + BranchSideOffset);
        branch.piece = std::make_unique<ConeStraightBranch>(
            this, D1, D2, L, d, e, a, p, parameterOrConnectorValue(k + BranchExtension, i + 3),
            parameterValue(k + BranchTurn), optionValue(BranchRangeAngle), 0.01 * optionValue(BranchRangeFactor),
            patternNumber == SizedByConePattern ? 1 : 0);
        branch.piece->sideOffset = branch.sideOffset;
        // Hands back the length and position the piece settled on, which for automatic values are
        // known only once it is built. Both are surface measures, even when the entered values run
        // to the centre lines.
        setParameterFallback(k + BranchLength, branch.piece->length);
        setParameterFallback(k + BranchPosition, branch.piece->foot);
        branches.push_back(std::move(branch));
    }
    const int m = int(optionValue(MainPieces));
    if (branches.empty() || m == 0)
        return;
    // The first seam is worked out from the first branch, which is why an empty list has already
    // returned.
    main->seamAngles.assign(1, TaperedTeeFirstSeam(branches.front(), optionSpecialIndex(SeamAngle1), optionValue(SeamAngle1)));
    // One seam per further piece, up to three more. An angle already in the list is skipped, so
    // equal angles give fewer seams than pieces asked for: three pieces with a first seam at 45
    // and both further angles at 0 give only 45 and 0.
    for (int j = 0; j + 1 < m && j < 3; ++j) {
        const double angle = optionValue(SeamAngle2 + j);
        if (std::find(main->seamAngles.begin(), main->seamAngles.end(), angle) == main->seamAngles.end())
            main->seamAngles.push_back(angle);
    }
}

// Returns the index of the parameter at fault, or DimensionsRefused when no single one can be
// named. The static_assert ties the layout to the shared check of the main, which knows the
// parameters only by position. The main is tested before the pieces are built, and the branch
// tests then ask the built pieces.
int ItemClass1243::checkDimensions(int)
{
    static_assert(MainDiameter1 == 0 && MainDiameter2 == 1 && MainLength == 2 && Extension1 == 3);
    if (const int n = CheckTaperedTeeMain(*this); n >= 0)
        return n;
    if (!(parameterValue(MainDiameter1) > parameterValue(MainDiameter2)))
        return MainDiameter1;
    readDimensions();
    if (branches.empty())
        return DimensionsRefused;
    for (const TaperedTeeBranch& branch : branches) {
        const int k = blockStart(branch.index);
        // The footprint and the length divide by the sine of the branch's angle to the main's axis.
        const double a = parameterValue(k + BranchAngle);
        if (!(a > 0 && a < 180))
            return k + BranchAngle;
        // An offset branch must stand wholly on the main's side, its saddle meeting the cone all round.
        if (!branch.piece->sideOffsetFits(L))
            return k + BranchSideOffset;
        if (!branch.piece->isValid(L))
            return DimensionsRefused;
    }
    return DimensionsValid;
}

void ItemClass1243::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int b = int(optionValue(BranchPieces));
    const double start = optionValue(BranchSeamStart);
    // The larger end's diameter picks the row value. The callback gives each branch its seam start
    // and number of pieces; it holds both by copy.
    DevelopTaperedTee(*main, branches, diameterRowValue(std::max(D1, D2)), int(optionValue(MainPieces)), b,
                      optionValue(OpeningValue), optionValue(BranchValue),
                      [start, b](ConeBranchTap& piece) { piece.setSplitIndexes(start, b); });
    drawDamperBladeParts();
}

void ItemClass1243::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    BuildTaperedTeeModel(*main, branches);
    const Point3D origin;
    const Point3D end = origin.plusX(L);
    model->annotateDimension(MainDiameter1, origin, FourBranchTeeSizePlacement, 0, 0);
    model->annotateDimension(MainDiameter2, end, FourBranchTeeSizePlacement, 0, 0);
    model->addLine(origin, end, FourBranchTeeLineViews, FourBranchTeeLineStyle);
    model->annotateDimension(MainLength, origin.plusX(L / 2), FourBranchTeeLengthPlacement, 0, 0);
    model->annotateDimension(Extension1, origin.minusX(E1 / 2), FourBranchTeeLengthPlacement, 0, 0);
    model->annotateDimension(Extension2, end.plusX(E2 / 2), FourBranchTeeLengthPlacement, 0, 0);
    model->annotateConnector(origin.minusX(E1), FourBranchTeeSizePlacement, 0, 0, 0);
    model->annotateConnector(end.plusX(E2), FourBranchTeeSizePlacement, 0, 0, 0);
    if (branches.empty())
        return;
    // Only the first branch in the list carries dimension and connector labels. Its block comes
    // from the stored index, so the labels go to the right parameters when the first block was
    // left out.
    const ConeBranchTap& piece = *branches.front().piece;
    const int k = blockStart(branches.front().index);
    const Point3D direction = Across(piece.b);
    const Point3D foot = origin.plus(piece.F, piece.radiusAt(piece.F), 0);
    const Point3D tip = Along(foot, direction, piece.length);
    const bool toCentre = ownerSetting() != 0;
    const Point3D centre = EndCentre(tip, piece.d, piece.b);
    const Point3D crossing = AxisCrossing(centre, piece.b);
    if (toCentre) {
        // Measured to the centre line, the position runs to where the branch's axis crosses the main's.
        model->annotateDimension(k + BranchPosition, origin.plusX(crossing.x / 2), FourBranchTeeLengthPlacement, 0,
                                 0);
        if (patternNumber == SizedByConePattern) {
            // The cone-sized branch's length runs from that crossing too: its axis inside the main and the
            // main's axis up to the crossing show where it is measured from.
            model->addLine(origin, crossing, FourBranchTeeLineViews, FourBranchTeeLineStyle);
            model->addLine(crossing, foot, FourBranchTeeLineViews, FourBranchTeeLineStyle);
            model->annotateDimension(k + BranchLength, Midpoint(crossing, centre), FourBranchTeeLengthPlacement, 0,
                                     0);
        }
    } else {
        model->annotateDimension(k + BranchPosition, origin.plusX(piece.foot / 2), FourBranchTeeLengthPlacement, 0,
                                 0);
    }
    model->annotateDimension(k + BranchLength, Along(foot, direction, piece.length / 2), FourBranchTeeLengthPlacement,
                             0, 0);
    model->annotateDimension(k + BranchExtension, Along(tip, direction, piece.extension / 2),
                             FourBranchTeeLengthPlacement, 0, 0);
    model->annotateDimension(k + BranchDiameter, tip, FourBranchTeeEndPlacement, 0, 0);
    model->annotateConnector(Along(tip, direction, piece.extension), FourBranchTeeEndPlacement, 0, 0, 0);
    if (variantBit())
        addCentreLines(*model);
}

void ItemClass1243::addCentreLines(Pattern3d& model)
{
    // The centre lines follow the dimensions measured to the centre: taken so for the drawing when the job
    // item measures to the edge, and the entered values put back as they were.
    std::vector<double> entered;
    const bool toEdge = ownerSetting() == 0;
    // radiusToCentre writes into the parameters, so all of them are copied first and put back at
    // the end. readDimensions must not run in between: it would take the centre values for surface
    // values and rebuild the pieces wrongly. An early return from the loop would leave the item
    // converted.
    if (toEdge) {
        for (int n = 0; n < parameters.count(); ++n)
            entered.push_back(parameterValue(n));
        radiusToCentre();
    }
    const Point3D origin;
    for (const TaperedTeeBranch& branch : branches) {
        const ConeBranchTap& piece = *branch.piece;
        const int k = blockStart(branch.index);
        const Point3D tip = Along(origin.plus(piece.F, piece.radiusAt(piece.F), 0), Across(piece.b), piece.length);
        const Point3D centre = EndCentre(tip, piece.d, piece.b);
        // Automatic lengths and positions stay special values: those the branch was built with stand in.
        Point3D crossing = AxisCrossing(centre, piece.b);
        if (parameterSpecialIndex(k + BranchPosition) != 0)
            crossing = origin.plusX(parameterValue(k + BranchPosition));
        double length = crossing.distanceTo(centre);
        // The second test also turns away any other special value, which is no length to draw
        // with.
        if (parameterSpecialIndex(k + BranchLength) != 0 && parameterValue(k + BranchLength) < SpecialValueBase)
            length = parameterValue(k + BranchLength);
        // The line is drawn as if the branch stood on top and then turned as a group about the
        // main's axis: a rotation of 90 leaves it there, 180 turns it by 90. Each branch needs a
        // group of its own, or the turns would add up.
        model.beginGroup();
        model.addLine(crossing, Along(crossing, Across(piece.b), length), FourBranchTeeLineViews,
                      FourBranchTeeCentreLineStyle);
        model.endGroup();
        // The branch stands on top at rotation 90, as the branch's own model does.
        model.rotateGroup(origin, piece.rotation - 90, 0, 0);
    }
    if (toEdge)
        for (int n = 0; n < parameters.count(); ++n)
            parameterValue(n) = entered[size_t(n)];
}

int ItemClass1243::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // Counts half of each extension with the main's length: 700 with two extensions of 50 gives
    // 750.
    list.insertAt(new ConnectionPoint(0, 1, 2, L + (parameterValue(Extension1) + parameterValue(Extension2)) / 2, 0),
                  -1);
    for (size_t i = 0; i < branches.size(); ++i) {
        const ConeBranchTap& piece = *branches[i].piece;
        const double s = sind(piece.b);
        // Adds the branch's width along the main, its diameter over the sine of its angle, to its
        // length and half its extension. A diameter of 200 at 90 with length 100 and extension 50
        // gives 325. A sine that is not positive leaves the width out.
        const double position = (s > 0 ? piece.d / s : 0) + piece.extension / 2 + piece.length;
        list.insertAt(new ConnectionPoint(1, int32_t(i) + 3, 0, position, piece.b), -1);
    }
    return 1;
}

// Fills the item from a stored record whose numbering depends on the pattern, so the same record
// option can feed different item options. The shared dimensions are taken first, because some of
// them are overwritten by special values further down.
int ItemClass1243::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    TakeTaperedTeeRecordDimensions(*this, record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, BranchPieces, record);
    auto givenNonZero = [&record](int i) { return isGiven(record.optionValue(i)) && record.optionValue(i) != 0; };
    const bool toEdge = ownerSetting() == 0;
    // A non-zero option 3 makes the first branch's length automatic, replacing the one just taken
    // from the record.
    if (FourBranchTeeIn(patternNumber, {52, 53, 54}) && toEdge && givenNonZero(3))
        parameterValue(blockStart(0) + BranchLength) = SpecialValueBase;
    // For pattern 54 measured to the edge, dimension 5 is not taken as the seam start; instead a
    // non-zero option 4 makes the second branch's position automatic.
    if (!(patternNumber == 54 && toEdge))
        takeRecordDimensionIntoOption(5, BranchSeamStart, record);
    else if (givenNonZero(4))
        parameterValue(blockStart(1) + BranchPosition) = SpecialValueBase;
    takeRecordOption(1, Measure1, record);
    takeRecordOption(2, Measure2, record);
    for (int i = 0; i < BranchCount; ++i)
        takeRecordOption(3, BranchMeasure1 + i, record);
    takeRecordOption(4, OpeningValue, record);
    takeRecordOption(5, BranchValue, record);
    // Pattern 52 uses place 6 for the side of the first seam, 90 when it is 1 and 270 otherwise,
    // so its range angle moves to option 7. Pattern 54 keeps the range angle at 6 and has the
    // first seam's angle at 7.
    if (patternNumber == 52) {
        optionValue(SeamAngle1) = record.furtherValue(6) != 1 ? 270 : 90;
        takeRecordOption(7, BranchRangeAngle, record);
    } else {
        takeRecordOption(6, BranchRangeAngle, record);
    }
    if (patternNumber == 54)
        takeRecordOption(7, SeamAngle1, record);
    takeRecordOption(8, SeamAngle2, record);
    takeRecordOption(9, SeamAngle3, record);
    takeRecordOption(10, SeamAngle4, record);
    return 1;
}

// Declares the main's two ends first and then the kept branches, the same order in which
// readDimensions numbers the connectors 1, 2 and i + 3. Each connector is tied to the index of its
// diameter parameter, which for a branch is the start of its block.
void ItemClass1243::declareConnectors()
{
    declareConnectorWithDamper(0, 0, FourBranchTeeRoundSection, -1, "");
    declareConnectorWithDamper(1, 1, FourBranchTeeRoundSection, -1, "");
    declareSeam(0, 1, "");
    static const char* const labels[BranchCount] = {"#1", "#2", "#3", "#4"};
    for (int branch = 0; branch < branchesKept(); ++branch) {
        const int k = blockStart(branch);
        // The branch sized by the cone takes no damper.
        if (branch == 0 && patternNumber == SizedByConePattern)
            declareConnector(k, k, FourBranchTeeRoundSection, -1, labels[branch], 1);
        else
            declareConnectorWithDamper(k, k, FourBranchTeeRoundSection, -1, labels[branch]);
        declareSeam(branch + 2, branch + 2, labels[branch]);
    }
}
