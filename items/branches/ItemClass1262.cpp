/*
 * Develops and models a round main with four branch groups, each a straight, tapered, shoe or
 * rectangular tap according to its type option. readDimensions builds one tap for each group in
 * use and puts it into collars, with collarGroups in step to give its group number.
 * checkDimensions reruns readDimensions, and developFlatPattern and fillModel start with that
 * check, so they use fresh taps. Branch lengths and positions may be given from the main's axis or
 * from its surface. readDimensions brings axis values to the surface for the taps without storing
 * them, while convertGroups rewrites the stored values from one reading to the other.
 */
#include "items/branches/ItemClass1262.h"

#include "items/branches/CollarMains.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "items/components/RectangularSaddleTap.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1262[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1262[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1262[] = {1132, 990, 991, 992, -1};
const int32_t TypeChoices1262[] = {2608, 2610, 2609, 2611, -1};
const int32_t ShoeSeamChoices1262[] = {1694, 1695, -1};
const int32_t CentredName1262[] = {837, -1};
// The heights were numbered after the last group, 32 to 35, so this order moves each up behind the
// first dimension of its branch: 32 after 4, 33 after 11, 34 after 18 and 35 after 25.
const int32_t DisplayOrder1262[] = {0,  1,  2,  3,  4,  32, 5,  6,  7,  8,  9,  10, 11, 33, 12, 13, 14, 15, 16,
                                    17, 18, 34, 19, 20, 21, 22, 23, 24, 25, 35, 26, 27, 28, 29, 30, 31, 2147483647};
constexpr int RoundSection1262 = 2, RectangularSection1262 = 1;
constexpr int EndView1262 = 45, MarkView1262 = 9;
// Group defaults, groups 1 to 4.
constexpr double Diameters1262[] = {150, 100, 100, 100};
constexpr double Angles1262[] = {45, 45, 90, 45};
constexpr double Positions1262[] = {200, 50, 375, 550};
constexpr double Rotations1262[] = {90, 270, 270, 270};
constexpr double Types1262[] = {3, 2, 0, 1};
constexpr double Pieces1262[] = {2, 1, 1, 1};
const char* const Labels1262[] = {"#1", "#2", "#3", "#4"};

// a / tan and tan taken as cos / sin and sin / cos: finite at a square branch; the tangent's pole
// answers a value no position may take.
double Cot1262(double a)
{
    // At 90 degrees the result is practically 0, so a square branch adds no slope. At 0 the answer
    // is 0 instead of a division by zero, and checkDimensions refuses that angle later.
    const double s = sind(a);
    return s != 0 ? cosd(a) / s : 0;
}

bool AtTangentPole1262(double a)
{
    // Compared with a small bound because the cosine of 90 degrees need not come out as exactly 0
    // in floating point.
    return std::fabs(cosd(a)) < 1e-12;
}

} // namespace

ItemClass1262::ItemClass1262(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 850, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 0, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 0, 77, UnitKindLength)));
    for (int k = 0; k < GroupCount; ++k) {
        const int g = groupStart(k);
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{Diameters1262[k], 1088, UnitKindLength}, {150, 1090, UnitKindLength},
                      {Angles1262[k], 3, UnitKindPlain},        {Positions1262[k], 1048, UnitKindLength},
                      {0, 967, UnitKindLength},                 {Rotations1262[k], 1091, UnitKindPlain},
                      {0, 1047, UnitKindLength}};
        // Only seven of a branch's dimensions are added here; its height has a number outside the
        // group and comes from upgradeParameters.
        for (int i = 0; i < 7; ++i)
            addParameter(InDatabaseUnits(new Parameter(g + i, places[i].value, places[i].label, places[i].unitKind)));
    }
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1262));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    addOption(new RangeOption(MainSeam1, 0, 0, 360, 98));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1262));
    for (int k = 0; k < GroupCount; ++k) {
        addOption(new ChoiceOption(typeOption(k), Types1262[k], 2607, TypeChoices1262));
        addOption(new ChoiceOption(allowanceOption(k), 0, 1507, Allowances1262));
        addOption(new ChoiceOption(piecesOption(k), Pieces1262[k], 1126, BranchPieceChoices1262));
    }
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

ItemClass1262::~ItemClass1262() = default;

// The collared tee's record layout, on the first two groups (their positions are the tee's).
int ItemClass1262::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The parameters filled are those of the main and the first two groups, 0 to 17. The first
    // branch's rotation, 9, is not among them and keeps its value.
    static const int dimensions[][2] = {{1, 0},  {5, 1},   {17, 2},  {18, 3},  {4, 4},  {11, 5},
                                        {12, 6}, {6, 7},   {8, 8},   {19, 10}, {16, 11}, {13, 12},
                                        {14, 13}, {7, 14}, {9, 15},  {10, 16}, {20, 17}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    // One piece count in the record serves both branches, as does one allowance choice in the
    // table below.
    takeRecordDimensionIntoOption(2, piecesOption(0), record);
    takeRecordDimensionIntoOption(2, piecesOption(1), record);
    static const int options[][2] = {{1, MainAllowance}, {2, allowanceOption(0)}, {2, allowanceOption(1)},
                                     {3, OpeningValue},  {4, CollarValue},        {8, MainSeam2},
                                     {9, MainSeam3},     {10, MainSeam4}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    return 1;
}

double ItemClass1262::length()
{
    return parameterValue(MainLength);
}

// Brings a stored parameter set forward one version at a time, each step raising the version so
// that it runs once. The steps must keep their order, since later ones work on parameters and
// options that earlier ones add. What stands outside the version tests is set again on each call.
void ItemClass1262::upgradeParameters()
{
    for (int k = 0; k < GroupCount; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1262);
    setOptionChoices(piecesOption(3), BranchPieceChoices1262);
    if (parameterSetVersion < 2) {
        for (int k = 0; k < GroupCount; ++k)
            if (auto* o = dynamic_cast<ChoiceOption*>(option(typeOption(k)))) {
                // The option's value is the place in its list. The four first choices are 0 to 3,
                // so these become 4 and 5 and the one added in version 3 becomes 6; branchType and
                // the tap switch rely on that order.
                o->addChoice(3240);
                o->addChoice(3241);
            }
        for (int k = 0; k < GroupCount; ++k)
            addParameter(InDatabaseUnits(new Parameter(heightOf(k), 100, 1119, UnitKindLength)));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        for (int k = 0; k < GroupCount; ++k)
            if (auto* o = dynamic_cast<ChoiceOption*>(option(typeOption(k))))
                o->addChoice(3444);
        parameterSetVersion = 3;
    }
    setParameterDisplayOrder(DisplayOrder1262);
    if (parameterSetVersion < 4) {
        // The limits are scaled by the unit, so the range means the same in either unit system.
        const double u = unitScale();
        addOption(new RangeOption(EndTaper, 0, -0.4 * u, 0.4 * u, 3673));
        parameterSetVersion = 4;
    }
    if (patternNumber != 148)
        hideOption(EndTaper);
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(ShoeSeamStart, 0, 3932, ShoeSeamChoices1262));
        parameterSetVersion = 5;
    }
    // Comes after the steps that add the heights, so that they are put into their branch's group
    // too. A missing parameter or option is passed over.
    if (parameterSetVersion < CurrentVersion) {
        for (int k = 0; k < GroupCount; ++k) {
            for (int i = 0; i < 7; ++i)
                if (Parameter* p = parameter(groupStart(k) + i))
                    p->group = k + 1;
            if (Parameter* p = parameter(heightOf(k)))
                p->group = k + 1;
            for (int o : {typeOption(k), allowanceOption(k), piecesOption(k)})
                if (Option* option = this->option(o))
                    option->group = k + 1;
        }
        parameterSetVersion = CurrentVersion;
    }
    setParameterSpecialValue(MainExtension1);
    setParameterSpecialValue(MainExtension2);
}

// A value outside 0 to 6 counts as a straight branch, so callers can use the result without a
// range test.
int ItemClass1262::branchType(int k)
{
    const int t = int(optionValue(typeOption(k)));
    return t >= 0 && t <= 6 ? t : TypeStraight;
}

// The choices 0, 1, 2 and 3 stand for 0, 1, 2 and 4 pieces; a negative value counts as none.
int ItemClass1262::branchPieces(int k)
{
    const int p = int(optionValue(piecesOption(k)));
    return p == 3 ? 4 : std::max(0, p);
}

void ItemClass1262::readDimensions()
{
    main.reset();
    collars.deleteAllObjects();
    collarGroups.clear();
    // Reset on each reading, or a group noted earlier would go on being refused after its angle
    // was changed.
    poleGroup = -1;
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    L = parameterValue(MainLength);
    R = D / 2;
    main = std::make_unique<RoundRunWrap>(this, D, L, e1, e2, nullptr);
    if (isOptionActive(EndTaper))
        main->setLapShift(optionValue(EndTaper));
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < GroupCount; ++k) {
        const int g = groupStart(k), n = k + 3, h = branchType(k);
        const bool rectangular = isRectangular(h);
        double x = 0, w = 0, v = 0, u = 0;
        // Labels and states are set before the test for an unused group, so that they follow the
        // branch type even where no tap is built. A round branch has no use for the height, and a
        // rectangular one takes its extension as a plain number and not from the connector.
        if (rectangular) {
            setParameterLabel(g, 1118);
            setParameterPrimary(heightOf(k));
            setOptionStateKeepingValue(allowanceOption(k), OptionKindChoice);
            clearParameterSpecialValues(g + GroupExtension);
            x = parameterValue(g + GroupExtension);
        } else {
            setParameterLabel(g, 1088);
            markParameterCalculated(heightOf(k));
            setOptionState(allowanceOption(k), OptionKindChoice);
            setParameterSpecialValue(g + GroupExtension);
            x = parameterOrConnectorValue(g + GroupExtension, n);
        }
        if (!isParameterActive(g))
            continue;
        if (rectangular) {
            w = parameterValue(g);
            v = parameterValue(heightOf(k));
            if (!(w > 0 && v > 0))
                continue;
            u = w;
        } else {
            u = sizeWithConnectorParam(parameterValue(g), 0, allowanceOption(k), n);
            if (!(u > 0))
                continue;
        }
        const double A = parameterValue(g + GroupAngle);
        double B = parameterValue(g + GroupLength);
        const double G = parameterValue(g + GroupOffset), H = parameterValue(g + GroupRotation);
        // Special index 0 is the centred position; anything else counts as a place entered by the
        // user.
        const bool given = parameterSpecialIndex(g + GroupPosition) != 0;
        double P = parameterValue(g + GroupPosition);
        if (!given) {
            // The formulas for a centred shoe or tapered branch need the length beyond the main's
            // surface, so an axis length loses the radius first.
            const double Bs = onCentreLine && h >= 1 && h <= 3 ? B - R : B;
            // The sloping side lengthens the foot by Bs * cot(A). With L 850, u 100, Bs 150 and A
            // 45 the foot is 250 long and P is 300.
            if (h == TypeShoe || h == TypeShoeReversed)
                P = ((L - u) - Bs * Cot1262(A)) / 2;
            else if (h == TypeTapered)
                P = ((L - u) - 2 * Bs * Cot1262(A)) / 2;
            else if (rectangular)
                P = RectangularSaddleTap::NotGiven;
            else
                P = sind(A) != 0 ? (L - u / sind(A)) / 2 : 0;
            setParameterFallback(g + GroupPosition, P);
        }
        double collarP = P;
        if (onCentreLine) {
            if (h >= 1) {
                // The radius comes off before the shift is worked out, because OffsetByTangent
                // takes the surface length, as it does in convertGroups.
                B -= R;
                double shift = 0;
                if (h == TypeShoe || h == TypeTapered) {
                    // The side's shift along the main at the branch's own slope, as the conversions take it.
                    OffsetByTangent(u / 2, 90 - A, B, shift);
                    // A centred P was already worked out for the surface, so only an entered
                    // position is moved.
                    if (given)
                        collarP = P - shift;
                } else if (rectangular && given) {
                    // The tangent has no value at 90 degrees. The group is noted and the shift
                    // stays 0, and checkDimensions then returns this branch's angle as the
                    // parameter at fault.
                    if (AtTangentPole1262(A))
                        poleGroup = k;
                    else
                        OffsetByTangent(w / 2, A, B, shift);
                    collarP = P - shift;
                } else if (h == TypeShoeReversed && given) {
                    // This type moves by half its width whatever its angle, the same amount
                    // convertGroups uses for it.
                    collarP = P - u / 2;
                }
            } else {
                // The straight branch is corrected for the main's curve as well as for its angle.
                // Its length loses o2 + o4 and an entered position moves by o3 - o1, which are the
                // amounts convertGroups applies towards the surface.
                double o1 = 0, o2 = 0, o3 = 0, o4 = 0;
                LengthsAtAngle(u / 2, R, A, o1, o2, o3, o4);
                B -= o2 + o4;
                if (given)
                    collarP = P + o3 - o1;
            }
        }
        BranchTap* collar = nullptr;
        switch (h) {
        case TypeShoe:
        case TypeShoeReversed:
            // release hands the tap over to collars, which deletes it at the next reading.
            collar = RoundShoeBranchTap(this, D, u, B, A, collarP, G, H, x, h == TypeShoeReversed ? 1 : 0, 90)
                         .release();
            break;
        case TypeTapered:
            collar = RoundTaperedBranchTap(this, D, u, B, A, collarP, G, H, x).release();
            break;
        case TypeStraight:
            collar = RoundStraightBranchTap(this, D, u, B, A, collarP, G, H, x, 0, 0).release();
            break;
        default: {
            // The types 4, 5 and 6 become the tap's own variants 0, 1 and 2.
            auto* saddle = new RectangularSaddleTap(this, D, w, v, B, A, collarP, G, H, x, 0, h - 4, L, 0, 1);
            saddle->onePiece = branchPieces(k) == 4 ? 0 : 1;
            collar = saddle;
            break;
        }
        }
        // Both lists grow together, also when groups are skipped; the later loops find a tap's
        // options and end numbers through collarGroups.
        collars.insertAt(collar, -1);
        collarGroups.push_back(k);
    }
    const int n = int(optionValue(MainPieces));
    if (n == 0)
        return;
    // Collects the first seam and up to three more, dropping repeated angles. Three pieces take
    // the first seam option and the next two; equal angles leave fewer cuts than the option asks
    // for.
    CursorList<double> seams;
    seams.addUnique(optionValue(MainSeam1));
    for (int i = 1; i < n && i < 4; ++i)
        seams.addUnique(optionValue(MainSeam2 + i - 1));
    for (int i = 0; i < seams.count(); ++i)
        main->cutAngles.push_back(seams.at(i));
}

int ItemClass1262::checkDimensions(int)
{
    for (int p : {MainDiameter, MainLength})
        if (!parameterInRange(p, unitScale(), NoUpperLimit()))
            return p;
    for (int p : {MainExtension1, MainExtension2})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    readDimensions();
    // Tested ahead of the taps, since the one built for this group was given a position without
    // its shift.
    if (poleGroup >= 0)
        return groupStart(poleGroup) + GroupAngle;
    // No branch at all is no fitting of this class.
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c) {
        const int g = groupStart(collarGroups[size_t(c)]);
        const double A = parameterValue(g + GroupAngle);
        // Unlike a limit of 90, this lets a branch lean either way; 0 and 180 are refused because
        // the branch would run along the main.
        if (!(A > 0 && A < 180))
            return g + GroupAngle;
        // A tap that does not fit may be at fault in its size, place or offset, so no single
        // parameter is named.
        if (!collars.at(c)->fitsOnMain(*main))
            return DimensionsRefused;
    }
    return DimensionsValid;
}

void ItemClass1262::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = int(optionValue(MainPieces));
    // Every tap is handed over here, including those whose own piece count is 0, so a branch can
    // leave its opening in the main without being developed itself.
    if (n != 0)
        DevelopMainWithOpenings(*main, TapList<BranchTap>(collars), optionValue(OpeningValue), 2);
    for (int c = 0; c < collars.count(); ++c) {
        const int k = collarGroups[size_t(c)];
        const int pieces = branchPieces(k);
        if (pieces == 0)
            continue;
        BranchTap& collar = *collars.at(c);
        Passer passer;
        // The numbers come from the group and not from the tap's index: group 3 has end 6 and seam
        // 5 even if the groups before it are unused, as declareConnectors sets them.
        passer.addInt1(k + 3);
        passer.addInt1(0);
        passer.addInt2(k + 2);
        passer.addDouble(optionValue(CollarValue));
        const int h = branchType(k);
        const bool shoe = h == TypeShoe || h == TypeShoeReversed;
        // Shoes start their split at 180 unless the seam option is 1; the other types start at 0.
        // The angles must be set before developStub uses them.
        collar.setSplitAngles(shoe && optionValue(ShoeSeamStart) != 1 ? 180 : 0, pieces);
        collar.developStub(&passer);
        collar.copyPiecesToOwner();
    }
}

void ItemClass1262::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    main->buildModel(O, 1, 2);
    // The bodies are built on both passes, with the same end numbers as in the flat parts; the
    // marks below belong to the first pass only.
    for (int c = 0; c < collars.count(); ++c)
        collars.at(c)->buildModel(O, collarGroups[size_t(c)] + 3, collarGroups[size_t(c)] + 1);
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, O, EndView1262, 0, 0);
    model->annotateDimension(MainLength, O.plusX(L / 2), EndView1262, 0, 0);
    model->annotateConnector(O, MarkView1262, 0, 1, 0);
    model->annotateConnector(E, MarkView1262, 0, 1, 0);
    model->annotateSeam(O.plusX(L / 2), MarkView1262, 0, 1);
}

void ItemClass1262::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1262, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1262, -1, "", 1);
    declareSeam(0, 1, "");
    // All four groups are declared, used or not, so that the ends of group k stay at k + 3
    // whichever branches are switched off.
    for (int k = 0; k < GroupCount; ++k) {
        const int g = groupStart(k);
        // A rectangular branch's end is its width by its height.
        if (isRectangular(branchType(k)))
            declareConnector(g, heightOf(k), RectangularSection1262, -1, Labels1262[k], 1);
        else
            declareConnector(g, g, RoundSection1262, -1, Labels1262[k], 1);
        declareSeam(k + 2, k + 2, Labels1262[k]);
    }
}

// Rewrites the stored length and position of each branch between the two readings. Nothing here
// records which reading the values are in, so a call must go with an actual change of reading; a
// second call in the same direction would move them again.
void ItemClass1262::convertGroups(bool toSurface)
{
    // Works with the stored diameters, whereas readDimensions uses sizes that have passed through
    // sizeWithConnectorParam.
    const double R0 = parameterValue(MainDiameter) / 2;
    const double sign = toSurface ? -1 : 1;
    for (int k = 0; k < GroupCount; ++k) {
        const int g = groupStart(k), h = branchType(k);
        const double Dg = parameterValue(g), A = parameterValue(g + GroupAngle);
        double& length = parameterValue(g + GroupLength);
        double& position = parameterValue(g + GroupPosition);
        // A position at or above SpecialValueBase is a marker and not a distance; adding to it
        // would destroy the centred choice.
        const bool plain = position < SpecialValueBase;
        if (h == TypeStraight) {
            double o1 = 0, o2 = 0, o3 = 0, o4 = 0;
            LengthsAtAngle(Dg / 2, R0, A, o1, o2, o3, o4);
            length += sign * (o2 + o4);
            if (plain)
                position += sign * (o1 - o3);
            continue;
        }
        // Taken before length changes, as length is a reference to the stored value. On a 300 main
        // an axis length of 300 and a surface length of 150 both give 150 here, so the two
        // directions use the same change and undo each other.
        const double surfaceLength = toSurface ? length - R0 : length;
        length += sign * R0;
        if (!plain)
            continue;
        double change = Dg / 2;
        if (h != TypeShoeReversed) {
            // Rectangular branches take the angle itself and the round ones its complement,
            // matching the calls in readDimensions.
            const double a = isRectangular(h) ? A : 90 - A;
            // The tangent's pole leaves the position as it is rather than storing a position at infinity.
            if (AtTangentPole1262(a))
                continue;
            OffsetByTangent(Dg / 2, a, surfaceLength, change);
        }
        position += sign * change;
    }
}

// Axis to surface: apart from straight branches, a stored length of 300 on a 300 main becomes 150.
void ItemClass1262::radiusToThroat()
{
    convertGroups(true);
}

// Surface to axis, adding back what radiusToThroat takes off.
void ItemClass1262::radiusToCentre()
{
    convertGroups(false);
}
