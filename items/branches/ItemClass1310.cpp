/*
 * Turns the numbered parameters of a round or flat-oval main and its tapered branches into working
 * objects, then checks, unrolls and draws them. readDimensions builds the main and one collar for
 * each branch that has a size. checkDimensions runs it and judges what it built, and both
 * developFlatPattern and fillModel go through checkDimensions before they touch those objects.
 * collarGroups runs parallel to collars and leads from a collar back to its parameters, so the two
 * lists must change together. Group numbers, connector numbers and seam numbers are tied by fixed
 * steps: group k has connector k + 3 and seam k + 2.
 */
#include "items/branches/ItemClass1310.h"

#include "items/branches/CollarMains.h"
#include "items/branches/OvalMains.h"

#include "foundation/Trig.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MainPieces1310[] = {1131, 990, 991, -1};
const int32_t BranchPieces1310[] = {1132, 990, 991, -1};
// The fourth choice, value 3, means four pieces and not three; developFlatPattern translates it.
const int32_t BranchPieces1310Of906[] = {1132, 990, 991, 992, -1};
const int32_t Allowances1310[] = {113, 114, 115, -1};
const int32_t SeamNames1310[] = {1471, 1472, 160, 2346, 2347, -1};
const int32_t CentredName1310[] = {837, -1};
// readDimensions goes by the places in this list: the first name gives an offset of (D - h) / 2
// and the second the same with the opposite sign, so the order must hold.
const int32_t FlushNames1310[] = {1121, 1122, -1};
// Chosen for a depth, this name makes the section round: mainIsOval and readDimensions take a
// depth as given only while no special value is picked.
const int32_t EqualName1310[] = {142, -1};
constexpr int RectangularSection1310 = 1, RoundSection1310 = 2, OvalSection1310 = 3;
constexpr int EndView1310 = 45, BranchView1310 = 27, MarkView1310 = 9;

struct GroupDefault1310 {
    double value;
    int32_t label, unitKind;
};

// Adds the nine parameters of branch k in the order of the header's branch enum, since they are
// found again by groupStart(k) plus that place. Branch 1 gets numbers 14 to 22. The two branches
// start out opposite each other, at rotations 90 and 270.
void AddGroup1310(Item& item, int k)
{
    const GroupDefault1310 places[] = {{150, 2346, UnitKindLength}, {100, 2347, UnitKindLength},
                                       {50, 1090, UnitKindLength},  {30, 3, UnitKindPlain},
                                       {30, 3, UnitKindPlain},      {120, 1048, UnitKindLength},
                                       {0, 967, UnitKindLength},    {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain},
                                       {50, 1380, UnitKindLength}};
    for (int i = 0; i < 9; ++i) {
        Parameter* p = new Parameter(ItemClass1310::groupStart(k) + i, places[i].value, places[i].label,
                                     places[i].unitKind);
        // Only lengths are converted to database units; angles must keep their degrees.
        item.addParameter(places[i].unitKind == UnitKindLength ? InDatabaseUnits(p) : p, k + 1);
    }
}

// Within this of a round's end an opening's edge counts as at it (a flush branch's wall meets the round
// where the flat begins, to rounding).
constexpr double RoundEndTolerance1310 = 0.001;

// On a flat-oval main a branch stands on one of the two rounds: an opening reaching past its round onto a
// flat would be cut as if the flat were round.
bool StraddlesFlat1310(const FlaredBranchTap& collar)
{
    // The angle the opening spans round the main, brought into one turn so that walls either side
    // of 0 still give a positive span.
    const double span = NormaliseAngle(collar.wallAngle2 - collar.wallAngle1);
    const double tol = RoundEndTolerance1310;
    // Measured from where the upper round begins. The tolerance is added before the angle is
    // normalised and taken off after, so that a start of -0.0005 stays just below 0 and does not
    // jump to almost 360, which would count as the lower round.
    const double from = NormaliseAngle(collar.wallAngle1 + collar.rotation - 90 + tol) - tol;
    // A start below 180 must end by 180, any other by 360. A start of 170 with a span of 30
    // reaches 200 and straddles; a start of 0 with a span of 180 just fits.
    return from + span > (from < 180 - tol ? 180 : 360) + tol;
}

// Where an opening lies round the main's developed girth, measured as the share of the girth it starts at
// and spans, in degrees of the whole girth: the upper round from 0 to 180 degrees, a flat of F, the lower
// round, the other flat. A round main (F 0) keeps its angles.
void OpeningOnGirth1310(const FlaredBranchTap& collar, double R, double F, double& from, double& sweep)
{
    const double tol = RoundEndTolerance1310;
    const double start = NormaliseAngle(collar.wallAngle1 + collar.rotation - 90 + tol) - tol;
    const double girth = 2 * Pi * R + 2 * F;
    // An opening on the lower round has the upper round and one flat before it. With R 100 and F
    // 200 the girth is 1028.3: a start of 90 lies 157.1 along and gives 55 degrees, a start of 180
    // lies 514.2 along and gives 180.
    const double along = R * start * DegreesToRadians + (start >= 180 - tol ? F : 0);
    from = along / girth * 360;
    sweep = R * NormaliseAngle(collar.wallAngle2 - collar.wallAngle1) * DegreesToRadians / girth * 360;
}

} // namespace

// Pattern 0 leaves the item without parameters or options. Otherwise only branch group 0 is made
// here; group 1 comes from upgradeParameters when the set's version is below CurrentVersion.
ItemClass1310::ItemClass1310(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace mainPlaces[] = {{0, 250, 2346}, {1, 175, 2347}, {2, 450, 1089}, {3, 50, 119}, {4, 50, 77}};
    AddParameterPlaces(*this, mainPlaces);
    AddGroup1310(*this, 0);
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieces1310));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieces1310));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 1692));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1310));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1310));
    addOption(new RangeOption(BranchValue1, 0, 0, 100, 2307));
    addOption(new RangeOption(BranchValue2, 0, 0, 100, 2306));
    addOption(new RangeOption(OpeningClearance, 0, -100, 100, 1733));
    this->patternNumber = patternNumber;
}

// Defined here because the header only declares RunWrap and FlaredBranchTap, and deleting them
// needs their full types.
ItemClass1310::~ItemClass1310() = default;

double ItemClass1310::length()
{
    return parameterValue(MainLength);
}

// Brings the parameter set up to the current version first, then names, labels and hides by
// pattern. That order matters, as the later steps also address group 1, which an older set lacks
// until it is added.
void ItemClass1310::upgradeParameters()
{
    const int p = patternNumber;
    // In the other patterns the branch is always centred on the main at rotation 90, whatever was
    // stored.
    if (p != TwoBranches && p != RectangularBranch) {
        setCalculatedParameter(groupStart(0) + BranchOffset, 0);
        setCalculatedParameter(groupStart(0) + BranchRotation, 90);
    }
    // Numbers 5 to 13 become group 1 of the item's parameter groups, and the second branch is
    // added as group 2. Setting the version keeps a later call from adding it twice.
    if (parameterSetVersion < CurrentVersion) {
        for (int n = groupStart(0); n < groupStart(1); ++n)
            if (Parameter* parameter = this->parameter(n))
                parameter->group = 1;
        AddGroup1310(*this, 1);
        parameterSetVersion = CurrentVersion;
    }
    for (int k = 0; k < 2; ++k) {
        if (Parameter* parameter = this->parameter(groupStart(k) + BranchPosition))
            parameter->setSpecialValues(CentredName1310);
        if (Parameter* parameter = this->parameter(groupStart(k) + BranchOffset))
            parameter->setSpecialValues(FlushNames1310);
    }
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1310);
    if (p == TwoBranches) {
        for (int n : {int(MainDepth), groupStart(0) + BranchDepth, groupStart(1) + BranchDepth})
            if (Parameter* parameter = this->parameter(n))
                parameter->setSpecialValues(EqualName1310);
        setParameterLabel(groupStart(0) + BranchWidth, 50);
        setParameterLabel(groupStart(1) + BranchWidth, 50);
        setParameterLabel(groupStart(0) + BranchDepth, 1);
        setParameterLabel(groupStart(1) + BranchDepth, 1);
    } else {
        // Pattern 117 swaps the two size labels, in keeping with the check, which there accepts
        // only a collar that is deeper.
        if (p == 117) {
            setParameterLabel(groupStart(0) + BranchWidth, 2347);
            setParameterLabel(groupStart(0) + BranchDepth, 2346);
        }
        // The second group exists in single-branch patterns too, but is hidden; groupCount keeps
        // the other methods from reading it.
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
    }
    if (p == RectangularBranch) {
        hideParameter(MainDepth);
        hideOption(BranchAllowance);
        setParameterLabel(groupStart(0) + BranchWidth, 1118);
        setParameterLabel(groupStart(0) + BranchDepth, 1119);
        setParameterLabel(MainDepth, 1087);
        setParameterLabel(groupStart(0) + BranchExtension, 1047);
        setOptionChoices(BranchPieces, BranchPieces1310Of906);
    }
}

bool ItemClass1310::mainIsOval()
{
    return isParameterActive(MainDepth) && parameterSpecialIndex(MainDepth) < 0;
}

// Follows the main's depth as it changes, so readDimensions calls it on each reading. The
// rectangular pattern returns at once: its ends were declared round and stay so.
void ItemClass1310::declareMainShape()
{
    if (patternNumber == RectangularBranch)
        return;
    for (int end : {1, 2}) {
        if (mainIsOval())
            changeConnector(end, MainWidth, MainDepth, OvalSection1310, -1, "", 0);
        else
            changeConnector(end, MainWidth, MainWidth, RoundSection1310, -1, "", 0);
    }
}

void ItemClass1310::declareConnectors()
{
    // One number picks both the second size and the section. At 0 it gives the width again and
    // section 2, round; at 1 it gives the depth and section 3, oval.
    const int s = patternNumber == RectangularBranch ? 0 : 1;
    declareConnector(MainWidth, s, s + 2, -1, "", 1);
    declareConnector(MainWidth, s, s + 2, -1, "", 1);
    // The main's ends must come first: readDimensions addresses the branch of group k as connector
    // 3 + k.
    const int b = groupStart(0);
    declareConnector(b + BranchWidth, b + BranchDepth,
                     patternNumber == RectangularBranch ? RectangularSection1310 : OvalSection1310, -1, "", 1);
    if (patternNumber == TwoBranches)
        declareConnector(groupStart(1) + BranchWidth, groupStart(1) + BranchDepth, OvalSection1310, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
    declareSeam(3, 3, "");
    // Comes last because it alters ends 1 and 2, which must have been declared by then.
    declareMainShape();
}

void ItemClass1310::readDimensions()
{
    // The collars hold a link to the main, so they go before it. Pointers kept from an earlier
    // reading are dead after this.
    collars.deleteAllObjects();
    collarGroups.clear();
    main.reset();
    ensureCalculated();
    double W = parameterValue(MainWidth), D = W;
    if (mainIsOval()) {
        D = parameterValue(MainDepth);
        setParameterLabel(MainWidth, 2346);
    } else {
        setParameterLabel(MainWidth, 76);
    }
    declareMainShape();
    const int kind = sameConnectorKind(1, 2, 0);
    W = sizeWithConnectorParam(W, 0, MainAllowance, kind);
    D = sizeWithConnectorParam(D, 0, MainAllowance, kind);
    L = parameterValue(MainLength);
    main.reset(MakeRunWrap(this, W, D, L, parameterValue(MainExtension1), parameterValue(MainExtension2)));
    R = main->roundRadius();
    // Null for a round main. The cast relies on MakeRunWrap giving an OvalRunWrap whenever the
    // main is not round.
    OvalRunWrap* ovalMain = main->isRound() ? nullptr : static_cast<OvalRunWrap*>(main.get());
    const bool rectangular = patternNumber == RectangularBranch;
    for (int k = 0; k < groupCount(); ++k) {
        const int p = groupStart(k), n = 3 + k;
        double w = parameterValue(p + BranchWidth), h = w;
        if (rectangular) {
            h = parameterValue(p + BranchDepth);
        } else if (isParameterActive(p + BranchDepth) && parameterSpecialIndex(p + BranchDepth) < 0) {
            h = parameterValue(p + BranchDepth);
            changeConnector(n, p + BranchWidth, p + BranchDepth, OvalSection1310, -1, "", 0);
            if (patternNumber != 117)
                setParameterLabel(p + BranchWidth, 50);
        } else {
            changeConnector(n, p + BranchWidth, p + BranchWidth, RoundSection1310, -1, "", 0);
            setParameterLabel(p + BranchWidth, 76);
        }
        w = sizeWithConnectorParam(w, 0, BranchAllowance, n);
        h = sizeWithConnectorParam(h, 0, BranchAllowance, n);
        // A group without a positive size is left out, as is one whose size is not a number. If
        // the first of two branches has no width, collars holds one entry and collarGroups holds
        // just 1, so a collar's index is not its group.
        if (!(w > 0 && h > 0))
            continue;
        const double l = parameterValue(p + BranchLength), t = parameterValue(p + TaperAngle);
        double x = parameterValue(p + BranchPosition);
        // The taper widens the foot by l tan t at either end, and x is where the foot starts. With
        // L 450, w 150, l 50 and t 30 the foot is 207.7 long and x is 121.1, leaving the same
        // length beyond it.
        if (parameterSpecialIndex(p + BranchPosition) >= 0)
            x = ((L - w) - 2 * l * tand(t)) / 2;
        setParameterFallback(p + BranchPosition, x);
        const int flush = parameterSpecialIndex(p + BranchOffset);
        double offset = parameterValue(p + BranchOffset);
        // Flush offsets use the sizes after their allowances. With D 175 and h 100 they are 37.5
        // and -37.5.
        if (flush == 0)
            offset = (D - h) / 2;
        else if (flush == 1)
            offset = (h - D) / 2;
        // The walls along the main flare out by the taper angle, those across it lean out by the branch
        // angle: the opening spans round the main where they meet it.
        auto* collar = new FlaredBranchTap(this, 2 * R, w, h, rectangular ? 0 : -1, l, t,
                                           parameterValue(p + BranchAngle), x, offset,
                                           parameterValue(p + BranchRotation), parameterValue(p + BranchExtension),
                                           FlaredBranchTap::NoLimit, FlaredBranchTap::NoLimit);
        collar->mainLink = ovalMain;
        collars.insertAt(collar, -1);
        collarGroups.push_back(k);
    }
}

// Returns the number of the parameter at fault, or one of the two Dimensions results. The main's
// raw values are tested before readDimensions builds anything from them, and its working objects
// are left in place for the caller.
int ItemClass1310::checkDimensions(int)
{
    const int outside = MainBlockOutOfRange(*this, MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2);
    if (outside >= 0)
        return outside;
    readDimensions();
    // This 0 is the number of MainWidth, not a success value.
    if (main->isTall())
        return 0;
    // No branch is no fitting of this class.
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int j = 0; j < collars.count(); ++j) {
        FlaredBranchTap& collar = *collars.at(j);
        const int g = groupStart(collarGroups[size_t(j)]);
        const double t = parameterValue(g + TaperAngle);
        // At 90 degrees the tangent that sizes the foot has no finite value. The negated test
        // refuses a value that is not a number as well.
        if (!(t >= 0 && t < 90))
            return g + TaperAngle;
        // The flared tap's own fit, and every tap's: within the run's length and the main's radius.
        if ((patternNumber == 115 && collar.isDeeper()) || (patternNumber == 117 && !collar.isDeeper()) ||
            !collar.fitsOnMain(*main) || !collar.BranchTap::fitsOnMain(*main))
            return g + BranchWidth;
        // Needed on an oval main only; a round one has no flats to reach.
        if (!main->isRound() && StraddlesFlat1310(collar))
            return g + BranchRotation;
    }
    // Two openings must not cut into each other, as on the other mains with several branches: along the main
    // their feet, round it their arcs as the main's girth lays them out.
    const double F = main->isRound() ? 0 : static_cast<OvalRunWrap&>(*main).flat;
    // Each collar is compared with those before it, and an overlap is charged to the later
    // branch's position.
    for (int j = 1; j < collars.count(); ++j) {
        double fromJ = 0, sweepJ = 0;
        OpeningOnGirth1310(*collars.at(j), R, F, fromJ, sweepJ);
        for (int e = 0; e < j; ++e) {
            double fromE = 0, sweepE = 0;
            OpeningOnGirth1310(*collars.at(e), R, F, fromE, sweepE);
            if (OpeningsOverlap(*collars.at(e), fromE, sweepE, *collars.at(j), fromJ, sweepJ))
                return groupStart(collarGroups[size_t(j)]) + BranchPosition;
        }
    }
    return DimensionsValid;
}

double ItemClass1310::mainSeamValue()
{
    return FirstSeamAtBranch(*this, MainSeam, TapList<BranchTap>(collars));
}

// Parts are cleared before the check, so refused sizes leave none behind. The main and the
// branches are unrolled independently: either piece count may be 0 and the other still develops.
void ItemClass1310::developFlatPattern()
{
    resetParts(1);
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int m = std::max(0, int(optionValue(MainPieces)));
    const int choice = int(optionValue(BranchPieces));
    const int b = choice == 3 ? 4 : std::max(0, choice);
    const double g = optionValue(OpeningClearance);
    if (m > 0)
        DevelopOvalOrRoundMain(*main, TapList<BranchTap>(collars), mainSeamValue(), m, g, 2);
    if (b == 0)
        return;
    for (int j = 0; j < collars.count(); ++j) {
        FlaredBranchTap& collar = *collars.at(j);
        const int k = collarGroups[size_t(j)];
        // Rounded sections split from the outline's start; sharp rectangles at their corners.
        collar.setSplitAngles(collar.cornerRadius != 0 ? 0 : 1000, b);
        // The order of the values matters, since the passer carries no names: connector number,
        // seam number, then the two branch values. Group 1 passes 4 and 3.
        Passer passer;
        passer.addInt1(k + 3);
        passer.addInt2(k + 2);
        passer.addDouble(optionValue(BranchValue1));
        passer.addDouble(optionValue(BranchValue2));
        collar.developStub(&passer);
        collar.copyPiecesToOwner();
    }
}

void ItemClass1310::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    main->buildModel(O, 1, 2);
    BuildCollarModelsOnMain(*main, TapList<BranchTap>(collars), collarGroups);
    if (secondPass)
        return;
    const double F = main->isRound() ? 0 : static_cast<OvalRunWrap&>(*main).flat;
    // The check has refused an item with no collar, so there is a first one. It may belong to
    // group 1, which is why its parameters are found through collarGroups.
    const FlaredBranchTap& first = *collars.at(0);
    const int g = groupStart(collarGroups[0]);
    // A point of the first branch, height above its round's centre at its offset across, turned with the
    // branch round that centre (the lower round's for a branch below).
    const double centreY = first.rotation > 180 ? -F / 2 : F / 2;
    // The point is set as if the branch stood straight up and is then turned. Rotation 90 needs no
    // turn; rotation 270 turns it by -180, so on a round main a height of 150 ends up at y -150.
    const auto onBranch = [&](double x, double height) {
        Point3D p(x, centreY + height, first.offset);
        p.rotateAbout(Point3D(x, centreY, 0), 90 - first.rotation, 0, 0);
        return p;
    };
    const double middle = first.position + first.footprint / 2;
    const Point3D end = onBranch(middle, R + first.branchLength);
    model->annotateDimension(MainWidth, O, EndView1310, 0, 0);
    model->annotateDimension(MainDepth, O, EndView1310, 0, 0);
    model->annotateDimension(MainLength, Point3D(L / 2, -F / 2 - R, 0), MarkView1310, 0, 0);
    model->annotateDimension(g + BranchWidth, end, BranchView1310, 0, 0);
    model->annotateDimension(g + BranchDepth, end, BranchView1310, 0, 0);
    model->annotateDimension(g + BranchLength, onBranch(middle + first.footprint / 2, R + first.branchLength / 2),
                             BranchView1310, 0, 0);
    // Half-way between the main's start and the start of the foot, the length that the position
    // measures.
    model->annotateDimension(g + BranchPosition, Point3D(first.position / 2, F / 2 + R, 0), MarkView1310, 0, 0);
    model->annotateConnector(O, EndView1310, 0, 1, 0);
    model->annotateConnector(E, EndView1310, 0, 1, 0);
    model->annotateConnector(end, BranchView1310, 0, 1, 0);
}
