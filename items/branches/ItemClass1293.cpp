/*
 * Builds a flat-oval or round main with one to four branches whose collars are straight, shoe,
 * tapered or flared. checkDimensions runs readDimensions, which asks branchKind for each branch's
 * kind, limits flare angles, centres positions and makes a collar for each branch with a size; the
 * flat pattern and the model go on only when the result is valid. The lists collars, collarGroups
 * and collarKinds are filled together and share one index, which leads from a collar back to its
 * branch and its kind. Connectors k + 3 and seams k + 2 rest on the order in declareConnectors.
 */
#include "items/branches/ItemClass1293.h"

#include "items/branches/CollarMains.h"
#include "items/branches/OvalMains.h"

#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/components/StraightBranchTap.h"
#include "items/components/TaperedBranchTap.h"
#include "items/components/TwinFlaredBranchTap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MainPieces1293[] = {1131, 990, 991, 992, -1};
const int32_t BranchPieces1293[] = {1132, 990, 991, 992, -1};
// Here 992 is the fifth entry, in the list above the fourth, so a stored 3 means different things
// in the two lists. branchPieces settles which one applies.
const int32_t BranchPieces1293Of135[] = {1132, 990, 991, 1125, 992, -1};
const int32_t Allowances1293[] = {113, 114, 115, -1};
const int32_t Kinds1293[] = {2608, 2610, 2609, 2611, -1};
const int32_t SeamNames1293[] = {160, 2346, 2347, -1};
const int32_t CentredName1293[] = {837, -1};
const int32_t FlangeShapes1293[] = {34, 2797, -1};
const int32_t KeepChoices1293[] = {66, 65, -1};
constexpr int OvalSection1293 = 3;
constexpr int EndView1293 = 45, BranchView1293 = 27, MarkView1293 = 9;
const char* const Labels1293[] = {"#1", "#2", "#3", "#4"};

bool IsOneOf1293(int n, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

// An option's seam: 1000 to 1002 for its three special values, else its angle.
double SeamCode1293(Item& item, int option)
{
    // The seam options range from 0 to 360 degrees, so codes from 1000 up cannot be mistaken for
    // an angle.
    const int special = item.optionSpecialIndex(option);
    return special >= 0 && special <= 2 ? 1000 + special : item.optionValue(option);
}

} // namespace

ItemClass1293::ItemClass1293(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace mainPlaces[] = {{0, 300, 2346}, {1, 300, 2347}, {2, 700, 1089}, {3, 50, 119}, {4, 50, 77}};
    AddParameterPlaces(*this, mainPlaces);
    for (int k = 0; k < GroupCount; ++k) {
        struct Place {
            double value;
            int32_t label, unitKind;
        };
        // Branches 3 and 4 would stand where 1 and 2 do: they start square, beyond 1's and 2's feet.
        const bool behind = k >= 2;
        // With the defaults, a straight first branch 200 wide at 45 degrees has a foot of 200 /
        // sin 45 = 283 and ends at 483, so a start at 490 just clears it. The square branch from
        // there ends at 690, still on the main's 700.
        const Place places[] = {{200, 2346, UnitKindLength}, {200, 2347, UnitKindLength}, {50, 1090, UnitKindLength},
                                {behind ? 90.0 : 45.0, 3, UnitKindPlain}, {behind ? 490.0 : 200.0, 1048, UnitKindLength},
                                {0, 967, UnitKindLength},
                                {k % 2 == 0 ? 90.0 : 270.0, 1091, UnitKindPlain}, {50, 1380, UnitKindLength}};
        for (int i = 0; i < 8; ++i) {
            Parameter* p = new Parameter(groupStart(k) + i, places[i].value, places[i].label, places[i].unitKind);
            addParameter(places[i].unitKind == UnitKindLength ? InDatabaseUnits(p) : p);
        }
    }
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieces1293));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 1692));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1293));
    addOption(new RangeOption(OpeningClearance, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    for (int k = 0; k < GroupCount; ++k) {
        addOption(new ChoiceOption(kindOption(k), 0, 2607, Kinds1293));
        addOption(new ChoiceOption(allowanceOption(k), 0, 1507, Allowances1293));
        addOption(new ChoiceOption(piecesOption(k), k == 0 ? 2 : 1, 1126, BranchPieces1293));
    }
    addOption(new RangeOption(FlangeMargin, 0, 0, NoUpperLimit(), 2628));
    addOption(new ChoiceOption(FlangeShape, 0, 2798, FlangeShapes1293));
    // The kind choices above hold the tapered collar already: a new item starts past that step.
    parameterSetVersion = 2;
    const int p = patternNumber;
    // These patterns have at most two branches and a kind set by the pattern. Hiding the kind
    // options is what sends branchKind on to its pattern rules.
    if (IsOneOf1293(p, {377, 378, 140, 159, 135, 118, 154, 846, 136})) {
        for (int n = groupStart(2); n < groupStart(4); ++n)
            hideParameter(n);
        for (int k = 11; k <= 16; ++k)
            hideOption(k);
        hideOption(kindOption(0));
        hideOption(kindOption(1));
    }
    // Patterns with a single branch: readDimensions passes over a group whose width is not active,
    // so hiding the block removes the second branch.
    if (IsOneOf1293(p, {135, 154, 118, 136})) {
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
        // The bare option numbers here and above must follow the numbering behind kindOption,
        // allowanceOption and piecesOption if that changes.
        for (int k = 8; k <= 10; ++k)
            hideOption(k);
    }
    this->patternNumber = patternNumber;
}

ItemClass1293::~ItemClass1293() = default;

double ItemClass1293::length()
{
    return parameterValue(MainLength);
}

int ItemClass1293::takeDimensionRecord(const DimensionRecord& record)
{
    // In each pair the record's number comes first and the item's second, as in the option calls
    // below. Item number 11 has no pair, so it keeps the value it has.
    static const int dimensions[][2] = {{1, 0}, {2, 1},  {5, 2},   {17, 3}, {18, 4}, {4, 5},
                                        {10, 6}, {11, 7}, {12, 8}, {6, 9},  {8, 10}, {19, 12}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordOption(1, MainAllowance, record);
    takeRecordOption(2, allowanceOption(0), record);
    ensureCalculated();
    return 1;
}

void ItemClass1293::upgradeParameters()
{
    for (int k = 0; k < GroupCount; ++k)
        if (Parameter* p = parameter(groupStart(k) + BranchPosition))
            p->setSpecialValues(CentredName1293);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1293);
    // The steps run in rising order and each one sets its own number: an item stored at 1 passes
    // through all four, while a new one, starting at 2, joins at the next. A further step belongs
    // after them.
    if (parameterSetVersion < 2) {
        for (int k = 0; k < GroupCount; ++k)
            if (auto* o = dynamic_cast<ChoiceOption*>(option(kindOption(k))))
                o->addChoice(2611);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(KeepTwo, 0, 193, KeepChoices1293));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 5) {
        auto* seam = new RangeOption(BranchSeam, 0, 0, 360, 1693);
        seam->setSpecialValues(SeamNames1293);
        addOption(seam);
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < CurrentVersion) {
        // The neck starts at 0, and developFlatPattern keeps the end connector for a neck of 0, so
        // the added parameter alone does not alter a stored item's end.
        addParameter(InDatabaseUnits(new Parameter(Neck, 0, 1047, UnitKindLength)));
        addOption(new RangeOption(NeckValue1, 0, 0, NoUpperLimit(), 4812));
        addOption(new RangeOption(NeckValue2, 0, 0, NoUpperLimit(), 4813));
        parameterSetVersion = CurrentVersion;
    }
    // Once hidden, the neck and its two values reach the collars as 0 in readDimensions.
    if (patternNumber != 135 && patternNumber != 136) {
        hideParameter(Neck);
        hideOption(NeckValue1);
        hideOption(NeckValue2);
    }
    // The condition for the longer list must stay the same as the one in branchPieces, or a choice
    // would be read as the wrong number of pieces.
    for (int k = 0; k < GroupCount; ++k)
        setOptionChoices(piecesOption(k), k == 0 && patternNumber == 135 ? BranchPieces1293Of135 : BranchPieces1293);
    setOptionChoices(MainPieces, MainPieces1293);
    if (patternNumber != 118)
        hideOption(KeepTwo);
    if (patternNumber == 140) {
        setParameterPrimary(groupStart(0) + BranchOffset);
        setParameterPrimary(groupStart(1) + BranchOffset);
    }
}

// An active kind option wins over the pattern, and a stored number outside the known kinds counts
// as straight. KindShoeReversed comes through the option alone, as none of the pattern rules below
// yields it.
int ItemClass1293::branchKind(int k)
{
    if (isOptionActive(kindOption(k))) {
        const int kind = int(optionValue(kindOption(k)));
        return kind >= KindStraight && kind <= KindTwinFlared ? kind : KindStraight;
    }
    const int p = patternNumber;
    if (IsOneOf1293(p, {378, 118, 135}))
        return KindShoe;
    if (IsOneOf1293(p, {154, 846, 136}))
        return KindTapered;
    if (p == 140)
        return KindFlared;
    return p == 159 ? KindTwinFlared : KindStraight;
}

int ItemClass1293::branchPieces(int k)
{
    // The choice is a place in a list, not yet a count. In the ordinary list place 3 stands for
    // four pieces, so 3 becomes 4; for the first branch of pattern 135 both 3 and 4 stay as they
    // are. A result of 0 means that the branch is not developed.
    const int m = int(optionValue(piecesOption(k)));
    if (m == 3 && !(k == 0 && patternNumber == 135))
        return 4;
    return std::max(0, m);
}

// Finds how far a flare's wall may lean before it passes the main. The wall starts at the point
// (c, b + d), seen from the centre of a circle of radius r, and the result is the angle between
// the c axis and the tangent from that point to the circle.
double ItemClass1293::tangentAngle(double r, double b, double c, double d)
{
    const double y = b + d, h = std::hypot(c, y);
    if (!(h > 0))
        return 0;
    const double direction = std::atan2(y, c) * RadiansToDegrees;
    // For r = 150, b = 100, c = 200 and d = 0 the point is 223.6 away in direction 26.57, the arc
    // cosine is 47.87, and 15.57 degrees remain. The clamp keeps the arc cosine defined for a
    // point inside the circle.
    return 90 - direction - std::acos(std::clamp(r / h, -1.0, 1.0)) * RadiansToDegrees;
}

void ItemClass1293::readDimensions()
{
    // The collars are deleted before the main because their mainLink can point at it.
    collars.deleteAllObjects();
    collarGroups.clear();
    collarKinds.clear();
    main.reset();
    ensureCalculated();
    W = parameterValue(MainWidth);
    double D = isParameterActive(MainDepth) ? parameterValue(MainDepth) : W;
    const int kind = sameConnectorKind(1, 2, 0);
    W = sizeWithConnectorParam(W, 0, MainAllowance, kind);
    D = sizeWithConnectorParam(D, 0, MainAllowance, kind);
    L = parameterValue(MainLength);
    main.reset(MakeRunWrap(this, W, D, L, parameterValue(MainExtension1), parameterValue(MainExtension2)));
    R = main->roundRadius();
    OvalRunWrap* ovalMain = main->isRound() ? nullptr : static_cast<OvalRunWrap*>(main.get());
    for (int k = 0; k < GroupCount; ++k) {
        const int g = groupStart(k);
        if (!isParameterActive(g + BranchWidth))
            continue;
        double w = parameterValue(g + BranchWidth);
        double h = isParameterActive(g + BranchDepth) ? parameterValue(g + BranchDepth) : w;
        // The allowance comes off or on before the size test and the centring below, so both use
        // the working sizes. The connector k + 3 is the one declareConnectors gives this branch.
        w = sizeWithConnectorParam(w, 0, allowanceOption(k), k + 3);
        h = sizeWithConnectorParam(h, 0, allowanceOption(k), k + 3);
        if (!(w > 0 && h > 0))
            continue;
        const int s = branchKind(k);
        const bool oval = s == KindTapered;
        setParameterLabel(groupStart(0) + BranchWidth, oval ? 2346 : 1118);
        setParameterLabel(groupStart(1) + BranchWidth, oval ? 2346 : 1118);
        setParameterLabel(groupStart(0) + BranchDepth, oval ? 2347 : 1119);
        setParameterLabel(groupStart(1) + BranchDepth, oval ? 2347 : 1119);
        const double l = parameterValue(g + BranchLength), o = parameterValue(g + BranchOffset);
        double a = parameterValue(g + BranchAngle), a2 = a;
        // A flare past the tangent would miss the main: it stops just short of it.
        if (s == KindFlared) {
            // The absolute offset picks the tighter side. With R = 150, a half depth of 100 and a
            // length of 50 the limit is about 15.6 degrees without an offset and about 5.9 with an
            // offset of 30, so an entered 45 is cut back to just under that.
            const double t = NormaliseAngle(tangentAngle(R, h / 2, R + l, std::fabs(o)));
            if (a > t)
                a = t - 0.01;
        } else if (s == KindTwinFlared) {
            // The two sides of a twin flare see the offset with opposite signs, so each gets its
            // own limit, and the same entered angle can end as two different ones.
            const double t1 = NormaliseAngle(tangentAngle(R, h / 2, R + l, o));
            const double t2 = NormaliseAngle(tangentAngle(R, h / 2, R + l, -o));
            if (a > t1)
                a = t1 - 0.01;
            if (a2 > t2)
                a2 = t2 - 0.01;
        }
        double x = parameterValue(g + BranchPosition);
        // A centred collar takes half of what its foot leaves of L, and the foot depends on the
        // kind. With L = 700, w = 200, l = 50 and 45 degrees, a straight foot is 283 and x = 209,
        // while a shoe's is 200 + 50 = 250 and x = 225. Flares use the angles already limited
        // above, so this has to come after them. At a sine of zero the term is dropped, which
        // avoids a division by zero.
        if (parameterSpecialIndex(g + BranchPosition) == 0) {
            if (s == KindTapered || s == KindFlared)
                x = (L - w - 2 * l * tand(a)) / 2;
            else if (s == KindTwinFlared)
                x = (L - w - 2 * l * tand((a + a2) / 2)) / 2;
            else if (s == KindShoe || s == KindShoeReversed)
                x = (L - w - (sind(a) != 0 ? l * cosd(a) / sind(a) : 0)) / 2;
            else
                x = (L - (sind(a) != 0 ? w / sind(a) : 0)) / 2;
            setParameterFallback(g + BranchPosition, x);
        }
        const double rot = parameterValue(g + BranchRotation), ext = parameterValue(g + BranchExtension);
        // The neck belongs to the first branch alone; for the others its length is passed as 0.
        const double e37 = k == 0 && isParameterActive(Neck) ? parameterValue(Neck) : 0;
        const double v1 = isOptionActive(NeckValue1) ? optionValue(NeckValue1) : 0;
        const double v2 = isOptionActive(NeckValue2) ? optionValue(NeckValue2) : 0;
        // The collars get the diameter of the main's round and not W, which on a flat oval need
        // not agree with it.
        const double Dm = 2 * R;
        BranchTap* collar = nullptr;
        switch (s) {
        case KindShoe:
            collar = OvalShoeBranchTap(this, Dm, w, h, l, a, x, o, rot, ext, 0, e37, v1, v2).release();
            break;
        case KindShoeReversed:
            collar = OvalShoeBranchTap(this, Dm, w, h, l, a, x, o, rot, ext, 1, 0, 0, 0).release();
            break;
        case KindTapered:
            collar = OvalTaperedBranchTap(this, Dm, w, h, l, a, x, o, rot, ext, e37, v1, v2).release();
            break;
        case KindFlared:
            // One builder makes both flares: -1 in the last place goes with a single angle, and
            // the twin below passes its second angle there.
            collar = OvalTwinFlaredBranchTap(this, Dm, w, h, l, a, x, rot, ext, o, -1).release();
            break;
        case KindTwinFlared:
            collar = OvalTwinFlaredBranchTap(this, Dm, w, h, l, a, x, rot, ext, o, a2).release();
            break;
        default:
            collar = OvalStraightBranchTap(this, Dm, w, h, l, a, x, o, rot, ext, 0, 0).release();
            break;
        }
        collar->mainLink = ovalMain;
        // Ownership passes to the list here. The three lists must grow together, since a branch
        // skipped above leaves a gap in k but none in the index.
        collars.insertAt(collar, -1);
        collarGroups.push_back(k);
        collarKinds.push_back(s);
    }
}

int ItemClass1293::checkDimensions(int)
{
    const int outside = MainBlockOutOfRange(*this, MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2);
    if (outside >= 0)
        return outside;
    readDimensions();
    // The typed sizes are compared, without allowance, and equal ones are refused too: 200 by 200
    // fails, 200 by 150 passes.
    if ((patternNumber == 118 || patternNumber == 135) &&
        !(parameterValue(groupStart(0) + BranchWidth) > parameterValue(groupStart(0) + BranchDepth)))
        return groupStart(0) + BranchDepth;
    // The 0 is the number of a dimension and so a refusal, like the other numbers returned here.
    if (main->isTall())
        return 0;
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int j = 0; j < collars.count(); ++j) {
        BranchTap& collar = *collars.at(j);
        const int k = collarGroups[size_t(j)], s = collarKinds[size_t(j)];
        const int g = groupStart(k);
        const bool shoeOrFlare = s == KindShoe || s == KindShoeReversed || s == KindFlared || s == KindTwinFlared;
        // Shoes and flares are exempt from the depth test; a straight or tapered collar that is
        // deeper is refused at its width.
        if (collar.isDeeper() && !shoeOrFlare)
            return g + BranchWidth;
        if (patternNumber == 136 && !collar.isWider())
            return g + BranchWidth;
        // A branch straddling the 180-degree line of the main would be cut across the flat's joint.
        if (StraddlesOvalJoint(collar.rotation, collar.depth, R))
            return g + BranchRotation;
        if (!collar.fitsOnMain(*main))
            return DimensionsRefused;
    }
    // Two openings in the main may not overlap or touch: the later branch's position is refused.
    const int later = FirstOverlappingOpening(TapList<BranchTap>(collars), R);
    // The index of a collar is turned back into its branch before the dimension is named: if the
    // second branch has no size, collar 1 is the third branch.
    return later >= 0 ? groupStart(collarGroups[size_t(later)]) + BranchPosition : DimensionsValid;
}

void ItemClass1293::developFlatPattern()
{
    resetParts(1);
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int choice = int(optionValue(MainPieces));
    // As with the branches, the last choice stands for four pieces, so the choices 0 to 3 give 0,
    // 1, 2 and 4.
    const int n = choice == 3 ? 4 : std::max(0, choice);
    const double clearance = optionValue(OpeningClearance), e = optionValue(BranchValue);
    // The main's pieces are made before the branches', so the last parts in the list are those of
    // the branch just developed. The removal further down depends on that.
    if (n > 0)
        DevelopOvalOrRoundMain(*main, TapList<BranchTap>(collars), SeamCode1293(*this, MainSeam), n, clearance, 2);
    const double branchSeam = isOptionActive(BranchSeam) ? SeamCode1293(*this, BranchSeam) : 0;
    for (int j = 0; j < collars.count(); ++j) {
        BranchTap& collar = *collars.at(j);
        const int k = collarGroups[size_t(j)], s = collarKinds[size_t(j)];
        const int m = branchPieces(k);
        if (m > 0) {
            // The cast holds because both shoe kinds are made by OvalShoeBranchTap, so collarKinds
            // must tell the truth about each collar. The layout is set before the collar is split
            // and developed.
            if ((m == 3 || m == 4) && (s == KindShoe || s == KindShoeReversed))
                static_cast<ShoeBranchTap&>(collar).setOvalSeamLayout();
            collar.setSplitAngles(branchSeam, m);
            // The first branch with a neck carries no end connector on its pieces.
            const int end = k == 0 && isParameterActive(Neck) && parameterValue(Neck) > 0 ? 0 : k + 3;
            DevelopCollar(collar, end, k + 2, e);
            if (m == 4 && isOptionActive(KeepTwo) && optionValue(KeepTwo) != 0 && parts.count() >= 3) {
                // The count is read again after the first removal. Of four pieces a, b, c, d at
                // the end of the list, d goes first, then the second to last of the rest, b, which
                // leaves a and c. The test for three parts keeps both places inside the list.
                removePart(parts.count() - 1);
                removePart(parts.count() - 2);
            }
        }
        // This stands outside the test for pieces, so a frame is drawn even for a branch that is
        // not developed. It takes the same clearance as the opening in the main.
        const double f = optionValue(FlangeMargin);
        if (f != 0)
            DrawOpeningFrame(*this, collar, f, f, clearance, optionValue(FlangeShape) == 0);
    }
}

void ItemClass1293::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    main->buildModel(O, 1, 2);
    BuildCollarModelsOnMain(*main, TapList<BranchTap>(collars), collarGroups);
    if (secondPass)
        return;
    model->annotateDimension(MainWidth, O, EndView1293, 0, 0);
    model->annotateDimension(MainDepth, O, EndView1293, 0, 0);
    model->annotateConnector(O, MarkView1293, 0, 1, 0);
    model->annotateConnector(E, MarkView1293, 0, 1, 0);
    model->annotateSeam(Point3D(L / 2, -W / 2, 0), MarkView1293, 0, 1);
    // The list cannot be empty here, since checkDimensions refuses an item without collars.
    const BranchTap& first = *collars.at(0);
    const int g = groupStart(collarGroups[0]);
    // The foot is the middle of the footprint at half the main's width, turned to the branch's
    // rotation; the end lies branchLength further out on the same ray.
    const Point3D foot = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(W / 2, first.rotation);
    const Point3D end =
        Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(W / 2 + first.branchLength, first.rotation);
    model->annotateDimension(g + BranchWidth, end, BranchView1293, 0, 0);
    model->annotateDimension(g + BranchDepth, end, BranchView1293, 0, 0);
    model->annotateConnector(end, BranchView1293, 0, 1, 0);
    model->annotateDimension(g + BranchLength, MidPoint3D(foot, end), BranchView1293, 0, 0);
    model->annotateDimension(g + BranchPosition, Point3D(first.position / 2, W / 2, 0), MarkView1293, 0, 0);
}

void ItemClass1293::declareConnectors()
{
    // The two ends come first and take connectors 1 and 2, which is why the branches start at 3.
    declareConnector(MainWidth, MainDepth, OvalSection1293, -1, "", 1);
    declareConnector(MainWidth, MainDepth, OvalSection1293, -1, "", 1);
    declareSeam(0, 1, "");
    const int p = patternNumber;
    int groups = 4;
    // These lists repeat the constructor's split into patterns with one and two branches. A
    // pattern added in one place has to be added in the other, or connectors would be declared for
    // hidden branches.
    if (IsOneOf1293(p, {135, 154, 118, 136}))
        groups = 1;
    else if (IsOneOf1293(p, {377, 378, 846, 140, 159}))
        groups = 2;
    for (int k = 0; k < groups; ++k) {
        const int g = groupStart(k);
        declareConnector(g + BranchWidth, g + BranchDepth, OvalSection1293, -1, Labels1293[k], 1);
        declareSeam(k + 2, k + 2, Labels1293[k]);
    }
}
