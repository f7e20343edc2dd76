/*
 * Turns the parameters of a round main and its branch groups into a wrapped main and a list of
 * conical collars, then checks, develops and models them. readDimensions rebuilds these working
 * objects from scratch, and checkDimensions calls it once the main's own sizes have passed. The
 * flat pattern and the model both start from checkDimensions, so they work on fresh objects and
 * stop when it refuses. collars and collarGroups run in parallel: a collar's index is not its
 * group's number, and the way back to a parameter goes through collarGroups. ownerSetting decides
 * whether lengths and positions count from the main's centre line or from its surface.
 */
#include "items/branches/ItemClass1343.h"

#include "items/branches/CollarMains.h"

#include "items/branches/BranchConventions.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/ConicalBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1343[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1343[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1343[] = {1132, 990, 991, 1125, 992, -1};
const int32_t FrameShapes1343[] = {34, 2797, -1};
const int32_t OpeningLengthName1343[] = {2608, -1};
const int32_t CentredName1343[] = {837, -1};
// The order of the names matters here and in the next list: a name's place is the special index
// that the switches in readDimensions act on.
const int32_t OffsetNames1343[] = {1121, 1122, -1};
const int32_t PlacementNames1343[] = {1121, 1122, 837, -1};
const int32_t FirstSeamNames1343[] = {1471, 1472, -1};
const int32_t FrameAlongName1343[] = {3973, -1};
constexpr int RoundSection1343 = 2;
constexpr int BranchEnd1343 = 3;
// 3D placements as the catalogue gives them.
constexpr int EndView1343 = 45, MarkView1343 = 9, AxisView1343 = 27, AxisStyle1343 = 2;

struct GroupPlace1343 {
    int32_t label;
    double value;
    int32_t unitKind;
};
// Row k is also the offset within a group, so the rows must stay in the order GroupDiameter to
// GroupPlacement.
const GroupPlace1343 GroupPlaces1343[] = {
    {1088, 150, UnitKindLength}, {1386, 250, UnitKindLength}, {3856, 200, UnitKindLength},
    {1090, 150, UnitKindLength}, {3, 90, UnitKindPlain},      {1048, 200, UnitKindLength},
    {967, 0, UnitKindLength},    {1091, 90, UnitKindPlain},   {1380, 50, UnitKindLength},
    {1459, 0, UnitKindLength}};

} // namespace

ItemClass1343::ItemClass1343(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 500, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 50, 77, UnitKindLength)));
    for (int g = 0; g < GroupCount; ++g)
        for (int k = 0; k < 10; ++k) {
            const GroupPlace1343& p = GroupPlaces1343[k];
            double value = p.value;
            // A diameter of 0 means no branch, so the groups from index 2 on have their parameters
            // but start without a collar.
            if (k == GroupDiameter && g >= 2)
                value = 0;
            // Group 0 keeps the table's 90; half a turn further puts the second branch on the
            // opposite side of the main, not over the first one's opening.
            if (k == GroupRotation && g == 1)
                value = 270;
            addParameter(InDatabaseUnits(new Parameter(groupStart(g) + k, value, p.label, p.unitKind)), g + 1);
        }
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1343));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1343));
    addOption(new RangeOption(MainSeam1, 0, 0, 360, 1692));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1343));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1343));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    addOption(new RangeOption(CollarSeam, 0, 0, 360, 1693));
    addOption(new RangeOption(FrameAcross, 0, 0, NoUpperLimit(), 2628));
    addOption(new RangeOption(FrameAlong, SpecialValueBase, 0, NoUpperLimit(), 3972));
    addOption(new ChoiceOption(FrameShape, 0, 2798, FrameShapes1343));
    this->patternNumber = patternNumber;
}

ItemClass1343::~ItemClass1343() = default;

int ItemClass1343::category()
{
    return BranchCategory(patternNumber);
}

double ItemClass1343::length()
{
    return parameterValue(MainLength);
}

void ItemClass1343::upgradeParameters()
{
    for (int g = 0; g < GroupCount; ++g) {
        const int k = groupStart(g);
        const std::pair<int, const int32_t*> lists[] = {{GroupOpeningLength, OpeningLengthName1343},
                                                        {GroupOffset, OffsetNames1343},
                                                        {GroupPlacement, PlacementNames1343},
                                                        {GroupPosition, CentredName1343}};
        for (const auto& [at, names] : lists)
            if (Parameter* p = parameter(k + at))
                p->setSpecialValues(names);
    }
    if (Option* o = option(MainSeam1))
        o->setSpecialValues(FirstSeamNames1343);
    if (Option* o = option(FrameAlong))
        o->setSpecialValues(FrameAlongName1343);
    // Hides parameters 24 to 203, the groups from index 2 on. They still exist, and readDimensions
    // goes through them like the others.
    if (patternNumber > 2000)
        for (int n = groupStart(2); n < groupStart(GroupCount); ++n)
            hideParameter(n);
}

void ItemClass1343::readDimensions()
{
    main.reset();
    collars.deleteAllObjects();
    collarGroups.clear();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, 1);
    L = parameterValue(MainLength);
    R = D / 2;
    main = std::make_unique<RoundRunWrap>(this, D, L, parameterValue(MainExtension1), parameterValue(MainExtension2),
                                          nullptr);
    const bool onCentreLine = ownerSetting() != 0;
    for (int g = 0; g < GroupCount; ++g) {
        const int k = groupStart(g);
        const double d = sizeWithConnectorParam(parameterValue(k + GroupDiameter), 0, BranchAllowance, 3);
        const double W = parameterValue(k + GroupOpeningWidth);
        double Lb = parameterValue(k + GroupLength);
        const double a = parameterValue(k + GroupAngle);
        const double r = d / 2;
        double o = parameterValue(k + GroupOffset);
        // The two named offsets bring the branch's side level with the main's side. With a main of
        // 300 and a branch of 150, R - r is 75, so the branch reaches 75 + 75 = 150, the main's
        // radius.
        switch (parameterSpecialIndex(k + GroupOffset)) {
        case 0:
            o = R - r;
            break;
        case 1:
            o = -(R - r);
            break;
        default:
            break;
        }
        setParameterFallback(k + GroupOffset, o);
        double p = parameterValue(k + GroupPlacement);
        // The named placements line up one edge of the opening with the same edge of the branch,
        // or centre it on the branch. With r 75, offset 0 and width 200, case 0 gives -25, so the
        // edge at -25 + 100 meets the branch's at 75; case 1 gives 25 and meets it at -75. The
        // offset must be settled before this.
        switch (parameterSpecialIndex(k + GroupPlacement)) {
        case 0:
            p = r + o - W / 2;
            break;
        case 1:
            p = W / 2 - r + o;
            break;
        case 2:
            p = o;
            break;
        default:
            break;
        }
        setParameterFallback(k + GroupPlacement, p);
        // An angle the check refuses (no sine) gives no opening length that is not a number.
        const double sa = sind(a);
        double m = parameterValue(k + GroupOpeningLength);
        if (parameterSpecialIndex(k + GroupOpeningLength) == 0)
            m = sa > 0 ? d / sa : 0;
        setParameterFallback(k + GroupOpeningLength, m);
        // A centred position is worked out as the opening's near edge: a main of 500 and an
        // opening of 250 give 125.
        const bool centred = parameterSpecialIndex(k + GroupPosition) >= 0;
        double P = centred ? (L - m) / 2 : parameterValue(k + GroupPosition);
        setParameterFallback(k + GroupPosition, P);
        // Here the length counts from the main's axis and the position to the point where the two
        // axes cross, so both are brought to the surface. With R 150, angle 45, opening 250 and
        // position 200, the length loses 212.1 and the position becomes 150 + 200 - 125 = 225, the
        // near edge. A centred position is that edge already and must not move again.
        if (onCentreLine && sa > 0) {
            Lb -= R / sa;
            if (!centred)
                P = R * cosd(a) / sa + P - m / 2;
        }
        if (d > 0)
            collars.insertAt(new ConicalBranchTap(this, D, d, Lb, a, P, -o, parameterValue(k + GroupRotation),
                                                  parameterValue(k + GroupExtension), m, W, p),
                             -1);
        if (d > 0)
            collarGroups.push_back(g);
    }
    setMainSplits();
}

void ItemClass1343::setMainSplits()
{
    const int n = int(optionValue(MainPieces));
    if (n <= 0)
        return;
    // The first split at the first branch's angle round the main (its rotation corrected for its offset).
    double theta = 0;
    // An offset branch meets the main's surface at another angle than its rotation. An offset of
    // -75 on a radius of 150 gives 120 - 90, so the seam angle moves on by 30 degrees.
    if (collars.count() > 0) {
        const ConicalBranchTap* c = collars.at(0);
        theta = c->offset == 0 ? c->rotation : c->rotation + arccosd(c->offset, R, false, 0.01) - 90;
    }
    CursorList<double> seams;
    seams.addUnique(MainSeamStart(*this, MainSeam1, collars.count() > 0, theta));
    // Takes the options after MainSeam1, at most up to MainSeam4, so the four must keep
    // consecutive numbers. An angle met twice is cut once, which can leave fewer pieces than
    // chosen.
    for (int i = 1; i < n && i < 4; ++i)
        seams.addUnique(optionValue(MainSeam1 + i));
    for (int i = 0; i < seams.count(); ++i)
        main->cutAngles.push_back(seams.at(i));
}

int ItemClass1343::checkDimensions(int)
{
    // The result is the number of the first parameter refused. The negated comparisons also refuse
    // a value that is not a number, which a plain "less than" would let through.
    for (int p : {MainDiameter, MainLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    for (int p : {MainExtension1, MainExtension2})
        if (!(parameterValue(p) >= 0))
            return p;
    readDimensions();
    // No branch at all is no fitting of this class.
    if (collars.count() == 0)
        return DimensionsRefused;
    // The angle is tested before the fit, so that a bad angle is reported as such and not as a
    // diameter. If group 0 has no branch, collar 0 belongs to group 1 and a bad angle there
    // returns 14 + 4 = 18.
    for (int c = 0; c < collars.count(); ++c) {
        const int k = groupStart(collarGroups[size_t(c)]);
        const double a = parameterValue(k + GroupAngle);
        if (!(a > 0 && a < 180))
            return k + GroupAngle;
        if (!collars.at(c)->fitsOnMain(*main))
            return k + GroupDiameter;
    }
    return DimensionsValid;
}

void ItemClass1343::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    DevelopMainCollarsAndFrames<ConicalBranchTap>(
        *this, *main, collars, n > 0, optionValue(OpeningValue), 2, FrameAcross, FrameAlong,
        optionValue(FrameShape) == 0, [&](ConicalBranchTap& collar, int) {
            if (b <= 0)
                return;
            // The split angles must be set before the collar is developed, as they decide its
            // pieces.
            collar.setSplitAngles(optionValue(CollarSeam), b);
            DevelopCollar(collar, BranchEnd1343, 2, optionValue(CollarValue));
        });
}

void ItemClass1343::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D origin(0, 0, 0);
    main->buildModel(origin, 1, 2);
    for (int c = 0; c < collars.count(); ++c)
        collars.at(c)->buildModel(origin, BranchEnd1343, c + 1);
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, origin, EndView1343, 0, 0);
    model->annotateDimension(MainLength, Point3D(L / 2, 0, 0), MarkView1343, 0, 0);
    model->annotateConnector(origin, MarkView1343, 0, 1, 0);
    model->annotateConnector(Point3D(L, 0, 0), MarkView1343, 0, 1, 0);
    model->annotateSeam(Point3D(0.75 * L, R, 0), MarkView1343, 0, 1);
    // The check has refused an empty list, so there is a first collar. It alone carries the branch
    // annotations, under the parameter numbers of its own group.
    const ConicalBranchTap& first = *collars.at(0);
    const int k = groupStart(collarGroups[0]);
    const Point3D middle = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(R, first.rotation);
    model->annotateDimension(k + GroupOpeningLength, middle, MarkView1343, 0, 0);
    const double reach = R + first.branchLength;
    const Point3D end = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(reach, first.rotation);
    model->annotateDimension(k + GroupDiameter, end, EndView1343, 0, 0);
    model->annotateConnector(end, MarkView1343, 0, 1, 0);
    // The length is marked over the stretch it is measured on: from the main's axis here, from its
    // surface in the other case.
    if (ownerSetting() != 0) {
        const Point3D axis(first.position + first.footprint / 2, 0, 0);
        model->addLine(axis, end, AxisView1343, AxisStyle1343);
        model->annotateDimension(k + GroupLength, MidPoint3D(axis, end), AxisView1343, 0, 0);
    } else {
        model->annotateDimension(k + GroupLength, MidPoint3D(middle, end), AxisView1343, 0, 0);
    }
    model->annotateDimension(k + GroupPosition, Point3D(first.position / 2, 0, 0).polarYZ(R, first.rotation),
                             MarkView1343, 0, 0);
}

void ItemClass1343::declareConnectors()
{
    // The order fixes the end numbers: the main's ends are 1 and 2, and the one branch connector
    // is 3, which readDimensions uses for the size of all the groups.
    declareConnector(MainDiameter, MainDiameter, RoundSection1343, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1343, -1, "", 1);
    declareConnector(groupStart(0), groupStart(0), RoundSection1343, -1, "#1", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "#1");
}

// Half the opening f: its length's half, or (d / 2) / sin a while the length holds its special value.
void ItemClass1343::convertGroups(bool toSurface)
{
    const double Rm = parameterValue(MainDiameter) / 2;
    for (int g = 0; g < GroupCount; ++g) {
        const int k = groupStart(g);
        const double d = parameterValue(k + GroupDiameter), a = parameterValue(k + GroupAngle);
        const double sa = sind(a);
        if (!(d > 0) || !(sa > 0))
            continue;
        const double f = parameterSpecialIndex(k + GroupOpeningLength) == 0 ? d / 2 / sa
                                                                            : parameterValue(k + GroupOpeningLength) / 2;
        // The same shifts as in readDimensions, but written into the parameters themselves.
        // Diameter, angle and opening length stay untouched, so the opposite sign undoes them; two
        // calls in the same direction would shift twice.
        const double sign = toSurface ? 1 : -1;
        parameterValue(k + GroupLength) -= sign * Rm / sa;
        double& P = parameterValue(k + GroupPosition);
        // Values from SpecialValueBase up stand for a named choice such as centred, and adding to
        // one would destroy it.
        if (P < SpecialValueBase)
            P += sign * (Rm * cosd(a) / sa - f);
    }
}

void ItemClass1343::radiusToThroat()
{
    convertGroups(true);
}

void ItemClass1343::radiusToCentre()
{
    convertGroups(false);
}
