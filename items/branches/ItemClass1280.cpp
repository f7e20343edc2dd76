/*
 * Builds a straight main that carries up to two collars and, where all three outlet sizes are
 * above zero, a taper at its far end. checkDimensions is the gate: it rebuilds main, taper and
 * collars through readDimensions, and the flat pattern and the model both stop unless it answers
 * DimensionsValid. The collars list skips branches without a size, so collarGroups runs beside it
 * and holds the branch number k of each collar. That number fixes the dimension block (5 + 8k),
 * the connector (k + 3) and the seam (k + 2), so declareConnectors must keep its order.
 */
#include "items/branches/ItemClass1280.h"

#include "items/branches/BranchConventions.h"
#include "items/branches/CollarMains.h"
#include "items/branches/OvalMains.h"

#include "foundation/Trig.h"
#include "items/components/OvalTransitionBody.h"
#include "items/components/RectangularSaddleTap.h"
#include "items/components/RunWrap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Developed1280[] = {65, 66, -1};
const int32_t CollarsDeveloped1280[] = {1132, 66, -1};
const int32_t Allowances1280[] = {113, 114, 115, -1};
const int32_t SeamNames1280[] = {1471, 1472, 160, 2346, 2347, -1};
const int32_t CentredName1280[] = {837, -1};
// The order of the names here and in the next list is tied to TaperOffset1280, which takes the
// special index 0, 1 or 2 as its case. Swapping two entries would move the taper of stored items.
const int32_t WidthOffsetNames1280[] = {1123, 1124, 837, -1};
const int32_t DepthOffsetNames1280[] = {1121, 1122, 837, -1};
constexpr int RectangularSection1280 = 1, RoundSection1280 = 2, OvalSection1280 = 3;
constexpr int EndView1280 = 45, BranchView1280 = 27, MarkView1280 = 9;
const char* const Labels1280[] = {"#1", "#2"};

// The taper offset of its special value: 0 the far side, 1 none, 2 centred; a plain value as it is.
double TaperOffset1280(int special, double value, double size, double outlet)
{
    // For a main 400 wide and an outlet 200 wide the three cases give 200, 0 and 100. An outlet
    // larger than the main gives a negative offset: 300 against 400 makes -100, or -50 when
    // centred.
    if (special == 0)
        return size - outlet;
    if (special == 1)
        return 0;
    if (special == 2)
        return (size - outlet) / 2;
    return value;
}

} // namespace

ItemClass1280::ItemClass1280(int32_t patternNumber)
{
    // Pattern 0 adds no parameters or options here, so code that looks one up must cope with a
    // null pointer, as upgradeParameters does before it sets special names.
    if (patternNumber == 0)
        return;
    const ParameterPlace mainPlaces[] = {{0, 400, 50}, {1, 300, 1}, {2, 1000, 120}, {3, 50, 119}, {4, 50, 77}};
    AddParameterPlaces(*this, mainPlaces);
    // The branch blocks start at 5 and 13 and take eight numbers each, so they end at 20 and the
    // taper's outlet can follow from 21. The rows of places must stay in the order of BranchWidth
    // to BranchExtension, because the loop index is added to g.
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k);
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{300, 1118, UnitKindLength}, {200, 1119, UnitKindLength}, {100, 1090, UnitKindLength},
                      {45, 3, UnitKindPlain},      {288, 1048, UnitKindLength}, {0, 967, UnitKindLength},
                      {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain}, {50, 1047, UnitKindLength}};
        for (int i = 0; i < 8; ++i) {
            Parameter* p = new Parameter(g + i, places[i].value, places[i].label, places[i].unitKind);
            // Angles stay as written; converting 45 or 270 degrees like a length would turn the
            // branch.
            addParameter(places[i].unitKind == UnitKindLength ? InDatabaseUnits(p) : p);
        }
    }
    addOption(new ChoiceOption(MainDeveloped, 1, 1127, Developed1280));
    addOption(new ChoiceOption(CollarsDeveloped, 1, 1126, CollarsDeveloped1280));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1280));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1280));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    this->patternNumber = patternNumber;
}

ItemClass1280::~ItemClass1280() = default;

double ItemClass1280::length()
{
    return parameterValue(MainLength);
}

// Patterns 114, 355, 356 and 580 have one branch. Pattern 357 gives a round branch and then an
// oval one, 358 two ovals, 359 two rounds, and a pattern not named here, such as 377, two
// rectangles. Labels, collars and connectors all take the shape from this method, so they cannot
// disagree about a pattern.
int ItemClass1280::branchShape(int k) const
{
    const int p = patternNumber;
    if (k == 0) {
        if (p == 114 || p == 355 || p == 358)
            return ShapeOval;
        if (p == 356 || p == 357 || p == 359)
            return ShapeRound;
        return ShapeRectangular;
    }
    if (p == 114 || p == 355 || p == 356 || p == TapPattern)
        return ShapeAbsent;
    if (p == 357 || p == 358)
        return ShapeOval;
    return p == 359 ? ShapeRound : ShapeRectangular;
}

void ItemClass1280::upgradeParameters()
{
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + BranchPosition))
            p->setSpecialValues(CentredName1280);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1280);
    // The constructor does not add the outlet's dimensions and allowance choice; they come in with
    // this step. The special names set right after it need the two offset parameters to exist, so
    // that part has to stay below.
    if (parameterSetVersion < 2) {
        const struct {
            double value;
            int32_t label;
        } places[] = {{200, 210}, {150, 211}, {100, 1703}, {SpecialValueBase + 2, 212}, {SpecialValueBase + 2, 213}};
        for (int i = 0; i < 5; ++i) {
            Parameter* p = new Parameter(OutletWidth + i, places[i].value, places[i].label, UnitKindLength);
            // The two offsets start as the special value with index 2, which is centred. Scaling
            // that code like a length would turn it into some other number, so they skip the
            // conversion.
            addParameter(i < 3 ? InDatabaseUnits(p) : p);
        }
        addOption(new ChoiceOption(OutletAllowance, 0, 1707, Allowances1280));
        parameterSetVersion = CurrentVersion;
    }
    if (Parameter* p = parameter(TaperWidthOffset))
        p->setSpecialValues(WidthOffsetNames1280);
    if (Parameter* p = parameter(TaperDepthOffset))
        p->setSpecialValues(DepthOffsetNames1280);
    if (patternNumber != TaperPattern) {
        for (int n = OutletWidth; n <= TaperDepthOffset; ++n)
            hideParameter(n);
        hideOption(OutletAllowance);
    }

    const int p = patternNumber;
    // Patterns 114 and 377 have fixed rotations but leave the offsets open; 355 to 359 and 580 fix
    // both.
    const bool fixedOffsets = (p >= 355 && p <= 359) || p == TapPattern;
    const bool fixedRotations = p == 114 || (p >= 355 && p <= 359) || p == 377 || p == TapPattern;
    if (p == 114 || (p >= 355 && p <= 359) || p == TapPattern) {
        if (mainIsRound()) {
            setParameterLabel(MainWidth, 76);
            hideParameter(MainDepth);
        } else if (p == 114) {
            setParameterLabel(MainWidth, 2346);
            setParameterLabel(MainDepth, 2347);
        }
    } else if (p != 377 && p != TaperPattern) {
        setParameterLabel(MainWidth, 50);
        setParameterLabel(MainDepth, 1);
    }
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k);
        switch (branchShape(k)) {
        case ShapeOval:
            setParameterLabel(g + BranchWidth, 2346);
            setParameterLabel(g + BranchDepth, 2347);
            break;
        case ShapeRound:
            setParameterLabel(g + BranchWidth, 76);
            hideParameter(g + BranchDepth);
            break;
        case ShapeAbsent:
            for (int i = 0; i < 8; ++i)
                hideParameter(g + i);
            break;
        default:
            break;
        }
    }
    if (p == TapPattern) {
        // The int casts give the braced list one element type; enumerators mixed with the int from
        // groupStart would not deduce.
        for (int n : {int(MainLength), int(MainExtension1), int(MainExtension2), groupStart(0) + BranchPosition,
                      groupStart(0) + BranchExtension})
            hideParameter(n);
        // With the angle held at 90, the saddle's lean in readDimensions comes to 90 - 90 = 0.
        setCalculatedParameter(groupStart(0) + BranchAngle, 90);
        setCalculatedParameter(groupStart(0) + BranchLength, 2 * unitScale());
    }
    if (fixedOffsets) {
        setCalculatedParameter(groupStart(0) + BranchOffset, 0);
        setCalculatedParameter(groupStart(1) + BranchOffset, 0);
    }
    // The fixed angles of 90 and 270 degrees put the two branches on opposite sides of the main.
    if (fixedRotations) {
        setCalculatedParameter(groupStart(0) + BranchRotation, 90);
        setCalculatedParameter(groupStart(1) + BranchRotation, 270);
    }
}

void ItemClass1280::readDimensions()
{
    // Collars go before the main because their mainLink can point at it.
    collars.deleteAllObjects();
    collarGroups.clear();
    main.reset();
    taper.reset();
    ensureCalculated();
    W = parameterValue(MainWidth);
    // Where the depth is hidden the width serves for both sizes, which makes the main round.
    H = isParameterActive(MainDepth) ? parameterValue(MainDepth) : W;
    const double e1 = parameterValue(MainExtension1), e2 = parameterValue(MainExtension2);
    const bool withTaper =
        parameterValue(TaperLength) > 0 && parameterValue(OutletWidth) > 0 && parameterValue(OutletDepth) > 0;
    const int kind = sameConnectorKind(1, 2, 0);
    // From here on W and H include the allowance. The taper offsets, the centre-line correction
    // and the annotation points are worked from these sizes and not from the typed ones.
    W = sizeWithConnectorParam(W, 0, MainAllowance, kind);
    H = sizeWithConnectorParam(H, 0, MainAllowance, kind);
    L = parameterValue(MainLength);
    // With a taper the far extension moves from the main to the taper, whose length becomes
    // TaperLength + e2: 100 and 50 make 150. Giving it to both would lengthen the fitting by e2.
    main.reset(MakeRunWrap(this, W, H, L, e1, withTaper ? 0 : e2));
    const double Wo = parameterValue(OutletWidth), Ho = parameterValue(OutletDepth);
    widthOffset = TaperOffset1280(parameterSpecialIndex(TaperWidthOffset), parameterValue(TaperWidthOffset), W, Wo);
    depthOffset = TaperOffset1280(parameterSpecialIndex(TaperDepthOffset), parameterValue(TaperDepthOffset), H, Ho);
    setParameterFallback(TaperWidthOffset, widthOffset);
    setParameterFallback(TaperDepthOffset, depthOffset);
    if (withTaper)
        taper = std::make_unique<OvalTransitionBody>(this, W, H, Wo, Ho, parameterValue(TaperLength) + e2, widthOffset,
                                                     depthOffset, 0, 0, 0, e2, 0, 0, 0);
    // Collars stand on the main's round, so their main diameter comes from roundRadius; on a flat
    // oval it need not agree with W.
    const double D = 2 * main->roundRadius();
    OvalRunWrap* ovalMain = main->isRound() ? nullptr : static_cast<OvalRunWrap*>(main.get());
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k), shape = branchShape(k);
        if (shape == ShapeAbsent)
            continue;
        double Wb = isParameterActive(g + BranchWidth) ? parameterValue(g + BranchWidth) : 0;
        double Hb = isParameterActive(g + BranchDepth) ? parameterValue(g + BranchDepth) : Wb;
        Wb = sizeWithConnectorParam(Wb, 0, BranchAllowance, k + 3);
        Hb = sizeWithConnectorParam(Hb, 0, BranchAllowance, k + 3);
        // A size that is zero, negative or not a number leaves the branch out, and a later branch
        // then moves up one place in collars.
        if (!(Wb > 0 && Hb > 0))
            continue;
        double A = parameterValue(g + BranchLength);
        const double a = ::BranchAngle(parameterValue(g + BranchAngle));
        const bool centred = parameterSpecialIndex(g + BranchPosition) == 0;
        double P = centred ? CentredPositionOnSurface(L, Wb, a) : parameterValue(g + BranchPosition);
        // The position is recorded as entered or centred, before the centre-line correction below
        // changes P.
        setParameterFallback(g + BranchPosition, P);
        // With the owner's setting on, the entered length and position refer to the main's centre
        // line: o2 + o4 comes off the length and the position moves by o3 - o1. A centred position
        // was worked out on the surface already, so shifting it again would put it off centre.
        if (onCentreLine && hasMainDuct()) {
            double o1 = 0, o2 = 0, o3 = 0, o4 = 0;
            LengthsAtAngle(Wb / 2, W / 2, a, o1, o2, o3, o4);
            A -= o2 + o4;
            if (!centred)
                P += o3 - o1;
        }
        const double offset = parameterValue(g + BranchOffset), rotation = parameterValue(g + BranchRotation);
        const double extension = parameterValue(g + BranchExtension);
        BranchTap* collar = nullptr;
        if (shape == ShapeRound)
            collar = RoundStraightBranchTap(this, D, Wb, A, a, P, offset, rotation, extension, 0, 0).release();
        else if (shape == ShapeOval)
            collar = OvalStraightBranchTap(this, D, Wb, Hb, A, a, P, offset, rotation, extension, 0, 0).release();
        else
            // The saddle leans from square: 0 stands square on the main where the branch angle is 90.
            collar = new RectangularSaddleTap(this, D, Wb, Hb, A, 90 - a, P, offset, rotation, extension, 0, 0, L, k + 3,
                                              1);
        collar->mainLink = ovalMain;
        // The list takes ownership of the raw pointer. The place -1 appends, and the push_back has
        // to follow each insertion so that one index means the same branch in both lists.
        collars.insertAt(collar, -1);
        collarGroups.push_back(k);
    }
}

int ItemClass1280::checkDimensions(int)
{
    // The main's range is tested before anything is built from it. An answer of 0 or more is the
    // number of the dimension at fault.
    const int outside = MainBlockOutOfRange(*this, MainWidth, MainDepth, MainLength, MainExtension1, MainExtension2);
    if (outside >= 0)
        return outside;
    readDimensions();
    // The 0 is a dimension number, MainWidth, and so a refusal.
    if (main->isTall())
        return 0;
    if (!hasMainDuct())
        return collars.count() > 0 ? DimensionsValid : DimensionsRefused;
    // No branch is no fitting of this class; neither is a collar off the main.
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c) {
        const BranchTap& collar = *collars.at(c);
        // On a flat-oval main a branch turned over its round's end would be cut as if the flat were round.
        if (!main->isRound() && StraddlesOvalJoint(collar.rotation, collar.depth, main->roundRadius()))
            return groupStart(collarGroups[size_t(c)]) + BranchRotation;
        // This test comes after the one for the rotation, so a straddling branch is reported by
        // its own dimension, 13 + 6 = 19 for the second branch, and not by the general refusal.
        if (!collars.at(c)->fitsOnMain(*main))
            return DimensionsRefused;
    }
    return DimensionsValid;
}

double ItemClass1280::mainSeamValue()
{
    // The collars must be current here, so checkDimensions has to run first.
    return isOptionActive(MainSeam) ? FirstSeamAtBranch(*this, MainSeam, TapList<BranchTap>(collars)) : 90;
}

void ItemClass1280::developFlatPattern()
{
    // Parts are cleared before the check, so refused dimensions leave an empty pattern and not the
    // former one.
    resetParts(1);
    if (checkDimensions(0) != DimensionsValid)
        return;
    const bool withMain = hasMainDuct() && int(optionValue(MainDeveloped)) != 0;
    const bool withCollars = int(optionValue(CollarsDeveloped)) != 0;
    const double g = mainSeamValue();
    // The main gets the collars even when they are not developed themselves, since it needs their
    // openings. Its far end takes connector 5, the joint to the taper, or 2 when it is the outlet
    // itself.
    if (withMain)
        DevelopOvalOrRoundMain(*main, TapList<BranchTap>(collars), g, 1, 0, taper ? 5 : 2);
    if (withCollars)
        for (int c = 0; c < collars.count(); ++c) {
            const int k = collarGroups[size_t(c)];
            BranchTap& collar = *collars.at(c);
            collar.setSplitAngles(0, 1);
            DevelopCollar(collar, k + 3, k + 2, 0);
        }
    // The taper has no choice of its own: it is developed together with the main. Its 5 matches
    // the main's far end above, and its 2 is the outlet.
    if (taper && withMain) {
        Passer passer;
        passer.addInt1(5);
        passer.addInt1(2);
        passer.addInt2(1);
        // The taper is given a seam code and not an angle: 1000 to 1002 pass through, and an angle
        // such as 90 becomes 1002.
        const int code = g == 1000 || g == 1001 || g == 1002 ? int(g) : 1002;
        taper->develop(&passer, 1, code, nullptr);
        taper->copyPiecesToOwner();
    }
}

void ItemClass1280::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    if (!hasMainDuct()) {
        // The tap alone: its end carries no connector of the item's.
        for (int c = 0; c < collars.count(); ++c)
            collars.at(c)->buildModel(O, 0, collarGroups[size_t(c)] + 1);
        return;
    }
    // With a taper the main's far end carries no connector in the model; the taper takes number 2
    // at the outlet.
    main->buildModel(O, 1, taper ? 0 : 2);
    if (taper)
        taper->buildModel(E, 0, 2, 0);
    BuildCollarModelsOnMain(*main, TapList<BranchTap>(collars), collarGroups);
    if (secondPass)
        return;
    model->annotateDimension(MainWidth, O, EndView1280, 0, 0);
    model->annotateDimension(MainDepth, O, EndView1280, 0, 0);
    model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1280, 0, 0);
    model->annotateConnector(O, EndView1280, 0, 1, 0);
    model->annotateConnector(E, EndView1280, 0, 1, 0);
    model->annotateSeam(Point3D(L / 2, -W / 2, 0), MarkView1280, 0, 1);
    if (!collars.count())
        return;
    // Despite its name this is the last collar in the list, so its block must come from
    // collarGroups.back() for the notes to name the right dimensions.
    const BranchTap& first = *collars.at(collars.count() - 1);
    const int g = groupStart(collarGroups.back());
    // The foot lies at the middle of the footprint: a collar at 200 with a footprint of 300 gives
    // x = 350. The end is branchLength further out on the same ray.
    const Point3D foot = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(W / 2, first.rotation);
    const Point3D end = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(W / 2 + first.branchLength,
                                                                                    first.rotation);
    model->annotateDimension(g + BranchWidth, end, BranchView1280, 0, 0);
    model->annotateDimension(g + BranchDepth, end, BranchView1280, 0, 0);
    model->annotateDimension(g + BranchLength, MidPoint3D(foot, end), BranchView1280, 0, 0);
    model->annotateDimension(g + BranchPosition, Point3D(first.position / 2, 0, 0).polarYZ(W / 2, first.rotation),
                             MarkView1280, 0, 0);
    model->annotateConnector(end, BranchView1280, 0, 1, 0);
    if (taper) {
        const Point3D far = E.plusX(parameterValue(TaperLength));
        model->annotateDimension(OutletWidth, far, EndView1280, 0, 0);
        model->annotateDimension(OutletDepth, far, EndView1280, 0, 0);
        model->annotateConnector(far, EndView1280, 0, 1, 0);
    }
}

void ItemClass1280::declareConnectors()
{
    // The round patterns declare their round ends where the others have ovals.
    for (int end = 0; end < 2; ++end) {
        if (mainIsRound())
            declareConnector(MainWidth, MainWidth, RoundSection1280, -1, "", 1);
        else
            declareConnector(MainWidth, MainDepth, OvalSection1280, -1, "", 1);
    }
    declareSeam(0, 1, "");
    // An absent branch is declared as well, which keeps the connector after the loop at number 5
    // in patterns with one branch.
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k), shape = branchShape(k);
        if (shape == ShapeRound)
            declareConnector(g + BranchWidth, g + BranchWidth, RoundSection1280, -1, Labels1280[k], 1);
        else
            declareConnector(g + BranchWidth, g + BranchDepth,
                             shape == ShapeOval ? OvalSection1280 : RectangularSection1280, -1, Labels1280[k], 1);
        declareSeam(k + 2, k + 2, Labels1280[k]);
    }
    // Fifth in order, this is the joint between main and taper that developFlatPattern names as 5.
    declareConnector(MainWidth, MainDepth, OvalSection1280, -1, "", 1);
}

void ItemClass1280::radiusToThroat()
{
    // Each inner list holds a branch's width, length, angle and position numbers, the block start
    // plus 0, 2, 3 and 4. They are written out, here and in radiusToCentre, and must follow any
    // change to groupStart.
    BranchMeasuresToSurface(*this, {{5, 7, 8, 9}, {13, 15, 16, 17}}, parameterValue(MainWidth) / 2,
                            BranchAngleRule::Every);
}

void ItemClass1280::radiusToCentre()
{
    BranchMeasuresToCentreLine(*this, {{5, 7, 8, 9}, {13, 15, 16, 17}}, parameterValue(MainWidth) / 2,
                               BranchAngleRule::Every);
}
