/*
 * Builds a round main with up to two straight branches that may be skewed, and develops or models
 * it. readDimensions recreates the main and the collars, leaves out branches of no diameter or
 * with an impossible direction, and records why in noBranch and badGroupPlace. checkDimensions
 * turns those records into the parameter to report, while the flat pattern and the model call
 * readDimensions directly and pass over collars that do not fit. collarGroups gives each collar's
 * group, which sets its parameters, its end and its seam.
 */
#include "items/branches/ItemClass1344.h"

#include "items/branches/BranchConventions.h"
#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RunWrap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MainPieceChoices1344[] = {1131, 990, 991, 1125, 992, -1};
const int32_t CollarPieceChoices1344[] = {1132, 990, 991, 1125, 992, -1};
const int32_t Allowances1344[] = {113, 114, 115, -1};
const int32_t PatchOutlines1344[] = {34, 2797, -1};
const int32_t NoYes1344[] = {65, 66, -1};
const int32_t CentredName1344[] = {837, -1};
const int32_t FirstSeamNames1344[] = {1471, 1472, -1};
const int32_t NotGivenName1344[] = {553, -1};
constexpr int RoundSection1344 = 2;
constexpr int DiameterView1344 = 45, MarkView1344 = 9, AxisStyle1344 = 2;

// One row serves both branches, as they share label and unit kind. The constructor uses the row's
// index as the offset within the group, so the rows must keep the group's order.
struct GroupDefault1344 {
    double first, second;
    int32_t label, unitKind;
};
// Diameter, length, angle, skew, position, offset, rotation, extension: branch 1's default, then branch 2's.
const GroupDefault1344 GroupDefaults1344[] = {
    {100, 100, 1088, UnitKindLength}, {350, 350, 1090, UnitKindLength}, {45, 45, 3, UnitKindPlain},
    {5, 15, 3118, UnitKindPlain},     {0, 250, 1048, UnitKindLength},   {0, 0, 967, UnitKindLength},
    {90, 90, 1091, UnitKindPlain},    {50, 50, 1047, UnitKindLength}};

} // namespace

SkewedBranch SkewBranch(double length, double angle, double skew)
{
    SkewedBranch s;
    const double x = length * cosd(angle);
    s.along = x;
    // A skew of a quarter turn lays the branch along the main's girth: no tangent to take.
    if (!(std::fabs(cosd(skew)) > 1e-9) || !(sind(angle) > 1e-9) || !(length > 0)) {
        s.length = length;
        s.angle = angle;
        return s;
    }
    const double across = x * tand(skew);
    s.length = std::sqrt(length * length + across * across);
    s.angle = arccosd(x, s.length, false, 0.01);
    // An angle of 0 or 180 would run along the main; callers must test valid before they divide by
    // the angle's sine.
    s.valid = s.angle > 1e-9 && s.angle < 180 - 1e-9;
    return s;
}

ItemClass1344::ItemClass1344(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    AddRoundMainParameters(*this, 250, 500);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 8; ++i) {
            const GroupDefault1344& d = GroupDefaults1344[i];
            addParameter(InDatabaseUnits(new Parameter(groupStart(k) + i, k == 0 ? d.first : d.second, d.label,
                                                       d.unitKind)));
        }
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1344));
    addOption(new ChoiceOption(CollarPieces, 1, 1126, CollarPieceChoices1344));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    addOption(new RangeOption(MainSeam1, 0, 0, 360, 98));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1344));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1344));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1344));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    addOption(new RangeOption(CollarSeam, 0, 0, 360, 1693));
    addOption(new RangeOption(CollarAngle, 0, 0, 150, 2297));
    addOption(new RangeOption(CollarPercent, 0, 0, 100, 3483));
    addOption(new RangeOption(PatchMargin, 0, 0, 2147483647.0, 2628));
    addOption(new ChoiceOption(PatchOutline, 0, 2798, PatchOutlines1344));
    addOption(new RangeOption(SecondPatchMargin, SpecialValueBase, 0, 2147483647.0, 3972));
    addOption(new ChoiceOption(CollarSeamOne, 0, 3949, NoYes1344));
    this->patternNumber = patternNumber;
}

ItemClass1344::~ItemClass1344()
{
    deleteComponents();
}

void ItemClass1344::deleteComponents()
{
    // The collars and their group numbers go together, or an index into one list would no longer
    // suit the other.
    collars.deleteAllObjects();
    collarGroups.clear();
    main.reset();
}

void ItemClass1344::upgradeParameters()
{
    for (int k = 0; k < 2; ++k) {
        // The offset is not offered for this class; readDimensions gives the taps an offset of 0.
        hideParameter(groupStart(k) + GroupOffset);
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1344);
    }
    if (Option* o = option(MainSeam1))
        o->setSpecialValues(FirstSeamNames1344);
    if (Option* o = option(SecondPatchMargin))
        o->setSpecialValues(NotGivenName1344);
    for (int p : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension,
                  groupStart(1) + GroupExtension})
        setParameterSpecialValue(p);
}

double ItemClass1344::length()
{
    return parameterValue(MainLength);
}

int ItemClass1344::primaryDrawFlag()
{
    return BranchOutletEnd(*this);
}

int ItemClass1344::setValueByKind(int valueKind, double value, int a, int end)
{
    // Kinds 0 and 1 set a diameter and kind 3 a length. With a = 0 the target is the main, with a
    // = 1 the branch given by end: kind 3, a = 1 and end = 2 set the second branch's length. Other
    // combinations change nothing and return 0.
    const bool size = valueKind == 0 || valueKind == 1, run = valueKind == 3;
    int n = -1;
    if (a == 0 && end == 1)
        n = size ? MainDiameter : run ? MainLength : -1;
    else if (a == 1 && (end == 1 || end == 2))
        n = size ? groupStart(end - 1) : run ? groupStart(end - 1) + GroupLength : -1;
    return n < 0 ? 0 : setParameterChecked(n, value);
}

int ItemClass1344::addConnectionPoints(DynPtrArray<ConnectionPoint>&)
{
    return 1;
}

void ItemClass1344::adjustDimensionsForThickness()
{
    BranchDerivePlaces places{MainDiameter, MainLength, MainExtension1, MainExtension2, {}, {}};
    for (int k = 0; k < 2; ++k) {
        const int i = groupStart(k);
        places.groups.push_back({i, i + GroupLength, i + GroupAngle, i + GroupPosition});
        places.extensions.push_back(i + GroupExtension);
    }
    DeriveBranchDimensions(*this, places);
}

void ItemClass1344::readDimensions()
{
    deleteComponents();
    noBranch = false;
    // -1 means that no branch was refused. The first refusal is kept, so a bad second branch does
    // not hide a bad first one.
    badGroupPlace = -1;
    ensureCalculated();
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    const double D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    L = parameterValue(MainLength);
    R = D / 2;
    main = std::make_unique<RoundRunWrap>(this, D, L, e1, e2, nullptr);
    for (int k = 0; k < 2; ++k) {
        // The end follows the group and not the count of collars: 3 for the first branch, 4 for
        // the second, even when the first is absent.
        const int i = groupStart(k), end = k + 3;
        // Adding k picks the second branch's allowance, so Branch2Allowance must directly follow
        // Branch1Allowance.
        const double d = sizeWithConnectorParam(parameterValue(i), 0, Branch1Allowance + k, end);
        if (!(d > 0))
            continue;
        const double A0 = parameterValue(i + GroupLength), a = parameterValue(i + GroupAngle);
        const double t = parameterValue(i + GroupSkew);
        const SkewedBranch skewed = SkewBranch(A0, a, t);
        // A branch along the main (or turned along its girth) has no foot on it: it is refused by its
        // angle or skew and draws nothing, where the formulas would divide by a sine of 0.
        if (!skewed.valid) {
            if (badGroupPlace < 0)
                badGroupPlace = i + (std::fabs(cosd(t)) > 1e-9 ? GroupAngle : GroupSkew);
            continue;
        }
        // A centred position is already the near edge of the opening. A position given as a number
        // is moved to that edge further down, once the skewed angle has supplied the shifts;
        // moving a centred one too would push the opening off the middle.
        const bool centred = parameterSpecialIndex(i + GroupPosition) >= 0;
        double P = centred ? (L - d / sind(a)) / 2 : parameterValue(i + GroupPosition);
        setParameterFallback(i + GroupPosition, P);
        double A = skewed.length;
        const double b = skewed.angle;
        const double E = parameterOrConnectorValue(i + GroupExtension, end);
        double footprint = 0, branchTan = 0, mainTan = 0, mainSin = 0;
        LengthsAtAngleIfPositive(d / 2, R, b, footprint, branchTan, mainTan, mainSin);
        // The length is shortened to the part outside the main, using the skewed angle b and not
        // the angle entered.
        A -= branchTan + mainSin;
        if (!centred)
            P += mainTan - footprint;
        const double rotation = parameterValue(i + GroupRotation) + t;
        // The tap comes in an owning pointer; release hands it to collars, and deleteComponents
        // deletes it. The percentage goes in as a fraction, so 25 becomes 0.25.
        collars.insertAt(RoundStraightBranchTap(this, D, d, A, b, P, 0, rotation, E, optionValue(CollarAngle),
                                                optionValue(CollarPercent) * 0.01)
                             .release(),
                         -1);
        collarGroups.push_back(k);
    }
    if (collars.count() == 0) {
        noBranch = true;
        return;
    }
    const int n = int(optionValue(MainPieces));
    if (n == 0)
        return;
    // The first cut follows the first collar present, so this must wait until the collars are
    // built.
    std::vector<double>& angles = main->cutAngles;
    angles.assign(1, MainSeamStart(*this, MainSeam1, true, collars.at(0)->rollAngle));
    // One piece needs no further angle; three pieces take MainSeam2 and MainSeam3, and MainSeam4
    // is the last. An angle already in the list is dropped, so that the main is not cut twice at
    // one place.
    for (int k = MainSeam2; k < MainSeam2 + n - 1 && k <= MainSeam4; ++k) {
        const double angle = optionValue(k);
        if (std::find(angles.begin(), angles.end(), angle) == angles.end())
            angles.push_back(angle);
    }
}

int ItemClass1344::checkDimensions(int)
{
    if (const int p = CheckMainSizes(*this, true); p != DimensionsValid)
        return p;
    readDimensions();
    // This comes before the test for no branch: when the one branch given is refused, the list is
    // empty too, and the caller would get a general refusal and not the angle or skew at fault.
    if (badGroupPlace >= 0)
        return badGroupPlace;
    if (noBranch)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c)
        if (!collars.at(c)->fitsOnMain(*main))
            return groupStart(collarGroups[size_t(c)]);
    // Openings over each other would cut the blank apart.
    if (const int c = FirstOverlappingOpening(TapList<StraightBranchTap>(collars), R); c >= 0)
        return groupStart(collarGroups[size_t(c)]) + GroupPosition;
    return DimensionsValid;
}

void ItemClass1344::declareConnectors()
{
    // Both branches are declared whatever their diameters, which keeps the end numbers 1 and 2 for
    // the main and 3 and 4 for the branches.
    declareConnectorWithDamper(MainDiameter, MainDiameter, RoundSection1344, -1, "");
    declareConnectorWithDamper(MainDiameter, MainDiameter, RoundSection1344, -1, "");
    declareSeam(0, 1, "");
    declareConnector(groupStart(0), groupStart(0), RoundSection1344, -1, "#1", 1);
    declareSeam(2, 2, "#1");
    declareConnector(groupStart(1), groupStart(1), RoundSection1344, -1, "#2", 1);
    declareSeam(3, 3, "#2");
}

// The collar's opening, its pieces and its patch. The ends and seams follow the collar's group, so that a
// lone second branch keeps its own end 4.
void ItemClass1344::developCollar(int c, StraightBranchTap& collar, int mainPieces, int collarPieces)
{
    const int k = collarGroups[size_t(c)];
    const double w = optionValue(OpeningValue);
    // Without main pieces there is no blank to cut the opening in, but the collar and its patch
    // are still handled.
    if (mainPieces != 0)
        collar.cutOpening(*main, w);
    if (collarPieces != 0) {
        Passer passer;
        // The passer holds its values by position: the end, 0, the seam and the collar's value.
        // The seam is 2 or 3 by group, as in declareConnectors, or the main's seam 1 when
        // CollarSeamOne is set.
        passer.addInt1(k + 3);
        passer.addInt1(0);
        passer.addInt2(optionValue(CollarSeamOne) == 1 ? 1 : k + 2);
        passer.addDouble(optionValue(CollarValue));
        collar.setSplitAngles(optionValue(CollarSeam), collarPieces);
        collar.developStub(&passer);
        collar.copyPiecesToOwner();
    }
    const double h = optionValue(PatchMargin);
    // While the second margin holds its special value, the first margin serves in both directions.
    const double h2 = optionSpecialIndex(SecondPatchMargin) < 0 ? optionValue(SecondPatchMargin) : h;
    DrawOpeningFrame(*this, collar, h2, h, w, optionValue(PatchOutline) == 0);
}

void ItemClass1344::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (noBranch)
        return;
    const int n = int(optionValue(MainPieces)), m = int(optionValue(CollarPieces));
    // The main must be developed before the loop, because developCollar cuts the openings into it.
    if (n != 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        main->develop(&passer, 0);
    }
    for (int c = 0; c < collars.count(); ++c) {
        StraightBranchTap& collar = *collars.at(c);
        // A collar that cannot stand on the main is left out; checkDimensions names it.
        if (collar.fitsOnMain(*main))
            developCollar(c, collar, n, m);
    }
    if (n != 0) {
        // The main is split and handed over last, so that its pieces carry the openings of all the
        // collars that fit.
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
}

void ItemClass1344::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D O(0, 0, 0);
    main->buildModel(O, 1, 2);
    if (!secondPass) {
        const double e1 = parameterValue(MainExtension1), e2 = parameterValue(MainExtension2);
        model->annotateDimension(MainDiameter, O.plusX(L + e2), DiameterView1344, 0, 0);
        model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1344, 0, 0);
        model->annotateConnector(O.minusX(e1), DiameterView1344, 0, 1, 0);
        model->annotateConnector(O.plusX(L + e2), DiameterView1344, 0, 1, 0);
        model->annotateSeam(Point3D(L / 2, R, 0), MarkView1344, 0, 1);
        model->addLine(O.minusX(e1), O.plusX(L + e2), MarkView1344, AxisStyle1344);
    }
    for (int c = 0; c < collars.count(); ++c) {
        StraightBranchTap& collar = *collars.at(c);
        if (!collar.fitsOnMain(*main))
            continue;
        const int i = groupStart(collarGroups[size_t(c)]);
        // The second pass builds the same shapes with -1 for each parameter number, so that no
        // dimension is tied to them.
        if (secondPass)
            collar.setAnnotationParameters(-1, -1, -1, -1, -1, 0, -1);
        else
            collar.setAnnotationParameters(i, i + GroupLength, i + GroupAngle, i + GroupSkew, i + GroupPosition, 1,
                                           -1);
        collar.buildModel(O, collarGroups[size_t(c)] + 3, 0);
    }
}
