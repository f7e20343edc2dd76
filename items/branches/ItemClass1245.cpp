/*
 * Builds a round main and its flared branches from numbered parameters and options, checks them,
 * and turns them into flat parts and a 3D model. The constructor and upgradeParameters set the
 * parameters up; readDimensions then rebuilds the pieces from them, with branch lengths and
 * positions brought to the main's surface. checkDimensions calls readDimensions itself, and
 * developFlatPattern and fillModel both start with checkDimensions, so they work on fresh pieces.
 * Only active branches with a positive diameter get a collar, and collarGroups, filled in step
 * with collars, tells which parameter group each one came from.
 */
#include "items/branches/ItemClass1245.h"

#include "items/branches/BranchConventions.h"
#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/components/TwinFlaredBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>

namespace {

// These lists are passed without a length, so the closing -1 is what ends them and is not a choice
// itself.
const int32_t MainSeamChoices1245[] = {1131, 990, 991, -1};
const int32_t BranchSeamChoices1245[] = {1132, 990, 991, 1125, 992, 993, 2337, -1};
const int32_t Allowances1245[] = {113, 114, 115, -1};
const int32_t FrameOutlines1245[] = {34, 2797, -1};
const int32_t GivenBy1245[] = {3, 96, -1};
const int32_t SeamNames1245[] = {1471, 1472, -1};
const int32_t CentredName1245[] = {837, -1};
const int32_t NotGivenName1245[] = {553, -1};
// Pattern 891: the reducer's two dimensions after the main's diameter and length.
const int32_t ReducerOrder1245[] = {0, 19, 1, 20, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 2147483647};
constexpr int RoundSection1245 = 2, ReducerPattern1245 = 891;
constexpr int EndView1245 = 45, MarkView1245 = 9, AxisStyle1245 = 63, AxisView1245 = 4;

} // namespace

ItemClass1245::ItemClass1245(int32_t patternNumber)
{
    // Pattern number 0, the default argument, leaves the item without the parameters and options
    // added below, which is why later code tests some pointers before using them.
    if (patternNumber == 0)
        return;
    // Row n - 4 belongs to parameter n, six rows a branch in the order from GroupDiameter to
    // GroupExtension. The two halves differ only in the rotation, 90 against 270, so two branches
    // start on opposite sides of the main.
    const struct {
        double value;
        int32_t label, unitKind;
    } places[] = {{150, 1088, UnitKindLength}, {100, 1090, UnitKindLength}, {15, 3, UnitKindPlain},
                  {200, 1048, UnitKindLength}, {90, 1091, UnitKindPlain},   {50, 1380, UnitKindLength},
                  {150, 1088, UnitKindLength}, {100, 1090, UnitKindLength}, {15, 3, UnitKindPlain},
                  {200, 1048, UnitKindLength}, {270, 1091, UnitKindPlain},  {50, 1380, UnitKindLength}};
    AddRoundMainParameters(*this, 300, 500);
    for (int n = 4; n < 16; ++n)
        addParameter(InDatabaseUnits(
            new Parameter(n, places[n - 4].value, places[n - 4].label, places[n - 4].unitKind)));
    addOption(new ChoiceOption(MainSeams, 1, 1127, MainSeamChoices1245));
    addOption(new ChoiceOption(BranchSeams, 1, 1126, BranchSeamChoices1245));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1245));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1245));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1245));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
    addOption(new RangeOption(CollarSeam, 0, 0, 360, 1693));
    // The argument hides the member of the same name, and oneBranch() reads the member, so it has
    // to be stored before the test that follows.
    this->patternNumber = patternNumber;
    if (oneBranch())
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
}

ItemClass1245::~ItemClass1245() = default;

int ItemClass1245::branchSeamCount(int c)
{
    static const int counts[] = {0, 1, 2, 3, 4, 6, 8};
    return c >= 0 && c <= 6 ? counts[c] : 2;
}

double ItemClass1245::keepBelowTangent(double R, double r, double l, double angle)
{
    // The branch's end stands at R + l from the main's axis. An angle equal to the tangent angle
    // or below it comes back unchanged, negative ones too; with a tangent angle of 40, 45 becomes
    // 39.99 and 40 stays 40.
    const double t = MainCircleTangentAngle(R, r, R + l, 0);
    return t < angle ? t - 0.01 : angle;
}

double ItemClass1245::length()
{
    // Reads the parameter as entered, so it needs no readDimensions first; where lengths are given
    // from the centre line, the branch's length here still includes the main's radius.
    return parameterValue(hasMainDuct() ? MainLength : groupStart(0) + GroupLength);
}

double ItemClass1245::costMeasure()
{
    // With main seam choice 0 the measure moves to the first branch's length even when the item
    // has a main, whereas length() still answers with the main's length.
    const bool main = optionValue(MainSeams) != 0 && hasMainDuct();
    return parameterValue(main ? MainLength : groupStart(0) + GroupLength);
}

int ItemClass1245::primaryDrawFlag()
{
    return BranchOutletEnd(*this);
}

int ItemClass1245::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Each pair is the record's dimension number and the item's parameter number. The targets are
    // parameters 0 to 9, the main and the first branch, so the second branch keeps its own
    // dimensions.
    static const int dimensions[][2] = {{1, 0}, {5, 1},  {17, 2}, {18, 3}, {4, 4},
                                        {11, 5}, {12, 6}, {6, 7},  {8, 8},  {19, 9}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainSeams, record);
    takeRecordDimensionIntoOption(2, BranchSeams, record);
    // Has to follow the transfer of dimension 2, because it writes to the same option and is meant
    // to win when the record's option 2 is set and its option 5 is given.
    if (record.optionValue(2) != 0 && isGiven(record.optionValue(5)))
        takeRecordDimensionIntoOption(5, BranchSeams, record);
    // The record's option 2 appears twice on purpose: one value serves the allowance of both
    // branches.
    static const int options[][2] = {{1, MainAllowance}, {2, Branch1Allowance}, {2, Branch2Allowance},
                                     {3, OpeningValue},  {4, CollarValue}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    takeRecordDimensionIntoOption(4, CollarSeam, record);
    // Comes after the loop over the dimensions, since it replaces the position taken there by the
    // special value that readDimensions understands as centred on the main.
    const double centred = record.optionValue(3);
    if (isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    return 1;
}

void ItemClass1245::upgradeParameters()
{
    // Each step adds what its version brought in and then raises the version, so an item of any
    // age runs just the steps it lacks, in order. A step that ran twice would add its parameters
    // and options again.
    if (parameterSetVersion < 2) {
        addParameter(InDatabaseUnits(new Parameter(Retired, 0, 2628, UnitKindLength)));
        addOption(new RangeOption(RetiredOption, 0, 0, 100, 2629));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(FrameAcross, 0, 0, NoUpperLimit(), 2628));
        addOption(new ChoiceOption(FrameOutline, 0, 2798, FrameOutlines1245));
        // The margin across takes over the sum of the two retired values, so 20 in the parameter
        // and 5 in the option become 25. This happens once, in the step to version 3, before both
        // are hidden further down.
        if (isParameterActive(Retired))
            optionValue(FrameAcross) = optionValue(RetiredOption) + parameterValue(Retired);
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        // The openings can start at 0 because ByOpening starts at 0 too: readDimensions then works
        // them out from the angles and stores them.
        addParameter(InDatabaseUnits(new Parameter(Opening1, 0, 2, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(Opening2, 0, 2, UnitKindLength)));
        addOption(new ChoiceOption(ByOpening, 0, 42, GivenBy1245));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(FrameAlong, SpecialValueBase, 0, NoUpperLimit(), 3972));
        parameterSetVersion = 5;
    }
    // CurrentVersion stands for 6 here, so when a later step is added, this one has to compare
    // with and store a plain 6, as the earlier steps do with their numbers.
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(ReducerDiameter, 150, 1701, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ReducerLength, 100, 1703, UnitKindLength)));
        addOption(new ChoiceOption(ReducerAllowance, 0, 1707, Allowances1245));
        parameterSetVersion = CurrentVersion;
    }
    // From here on everything runs on each call, whatever the version: special values, hidden
    // entries and display order are set anew and not tied to a step.
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1245);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1245);
    if (Option* o = option(FrameAlong))
        o->setSpecialValues(NotGivenName1245);
    // A special value lets these four extensions be left to the connector; readDimensions reads
    // them through parameterOrConnectorValue for that reason.
    for (int p : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension,
                  groupStart(1) + GroupExtension})
        setParameterSpecialValue(p);
    hideParameter(Retired);
    hideOption(RetiredOption);
    // A single branch has no other to stand apart from, so its rotation is calculated at 90, the
    // direction in which fillModel draws a branch before turning it.
    if (oneBranch()) {
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
        hideOption(Branch2Allowance);
        hideParameter(Opening2);
    }
    // The main's diameter stays visible, because the saddle is still shaped to it; its length and
    // extensions have no use, and the branch's position becomes the centred special value.
    if (!hasMainDuct()) {
        for (int p : {int(MainLength), int(MainExtension1), int(MainExtension2)})
            hideParameter(p);
        setCalculatedParameter(groupStart(0) + GroupPosition, SpecialValueBase);
        hideOption(MainSeams);
    }
    if (patternNumber == ReducerPattern1245) {
        setParameterDisplayOrder(ReducerOrder1245);
    } else {
        hideParameter(ReducerDiameter);
        hideParameter(ReducerLength);
        hideOption(ReducerAllowance);
    }
}

void ItemClass1245::readDimensions()
{
    // collars and collarGroups are emptied together, as an index into one is used as an index into
    // the other.
    collars.deleteAllObjects();
    collarGroups.clear();
    main.reset();
    reducer.reset();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    const double R = D / 2;
    const double d2 = sizeWithConnectorParam(parameterValue(ReducerDiameter), 2, ReducerAllowance, 2);
    // A reducer needs both a length and an end diameter above 0. Otherwise the pointer stays null,
    // and the development and the model test that pointer rather than the pattern number.
    const bool withReducer = parameterValue(ReducerLength) > 0 && d2 > 0;
    L = parameterValue(MainLength);
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    // The extension of end 2 belongs to whichever piece ends there: with a reducer the main gets 0
    // and the reducer gets e2, so it is not added twice.
    main = std::make_unique<RoundRunWrap>(this, D, L, e1, withReducer ? 0 : e2, nullptr);
    if (withReducer)
        reducer = std::make_unique<RoundBranchPiece>(this, D, d2, parameterValue(ReducerLength), 0, 0, 0, e2, 1, 0, 90);
    const bool byOpening = optionValue(ByOpening) == 1;
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k) + GroupAngle, i = Opening1 + k;
        for (int n : {g, i})
            if (isParameterActive(n)) {
                // The value the user gives becomes primary and the one worked out from it
                // secondary. By angle, n == g is true and byOpening false, so the angle is
                // primary; by opening the two change places.
                if ((n == g) != byOpening)
                    setParameterPrimary(n);
                else
                    setParameterSecondary(n);
            }
    }
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < 2; ++k) {
        // The sums with k rely on the enum: the two openings have neighbouring numbers, and so
        // have the two branch allowances. Connectors 1 and 2 are the main's ends, so branch k has
        // connector k + 3.
        const int p = groupStart(k), g = p + GroupAngle, i = Opening1 + k, end = k + 3;
        if (!isParameterActive(p))
            continue;
        const double h = sizeWithConnectorParam(parameterValue(p), 2, Branch1Allowance + k, end);
        if (!(h > 0))
            continue;
        // From here l is the height above the main's surface. With lengths given from the centre
        // line, 250 on a main of radius 150 leaves 100.
        double l = parameterValue(p + GroupLength);
        if (onCentreLine)
            l -= R;
        // The opening is h + 2 * l * tan(a), and the angle by opening is that formula turned
        // round. With h = 100 and l = 150, an opening of 180 has 40 to spare on each side, and 40
        // over 150 gives about 14.9 degrees.
        double a = parameterValue(g);
        if (byOpening)
            a = VectorAngle((parameterValue(i) - h) / 2, l, false, 0.01);
        a = keepBelowTangent(R, h / 2, l, a);
        // Only the value not given is stored. An angle that was cut back therefore shows in the
        // opening's length, while the entered angle itself is left alone.
        if (byOpening)
            parameterValue(g) = a;
        else
            parameterValue(i) = h + 2 * l * tand(a);
        // P is where the opening starts along the main, and s the shift between the centre line's
        // position and the surface's. Centred, with L = 500, h = 100, l = 150 and a = 15, the
        // opening is about 180.4 long and P about 159.8. The shift depends on the angle, so it is
        // taken after the cut back.
        double P = 0, s = 0;
        if (onCentreLine)
            OffsetByTangent(h / 2, a, l, s);
        // The branch alone opens at the origin of a main outside the item, which has no length to centre on.
        if (!hasMainDuct())
            P = 0;
        else if (parameterSpecialIndex(p + GroupPosition) >= 0)
            P = ((L - h) - 2 * l * tand(a)) / 2;
        else
            P = parameterValue(p + GroupPosition) - s;
        // Adding s back expresses the position in the terms the parameter is entered in, so an
        // entered value comes out as it went in and a centred one shows the place found.
        setParameterFallback(p + GroupPosition, P + s);
        // The list owns its collars, hence the release. A collar and its group number must be
        // added as a pair, or every later lookup through collarGroups would name the wrong branch.
        collars.insertAt(RoundTwinFlaredBranchTap(this, D, h, l, a, P, parameterValue(p + GroupRotation),
                                                  parameterOrConnectorValue(p + GroupExtension, end), 0)
                             .release(),
                         -1);
        collarGroups.push_back(k);
    }
    // The main outside the item is as long as the branch's opening, so that the branch fits on it.
    if (!hasMainDuct())
        for (int c = 0; c < collars.count(); ++c)
            main->length = std::max(main->length, collars.at(c)->footprint);
    // Choice 0 is a main without seams and leaves cutAngles empty; choice 2 gets a second cut
    // opposite the first.
    const int n = int(optionValue(MainSeams));
    if (n <= 0)
        return;
    // No collar: the option's own angle (0 for a special value), not the first branch's.
    const bool hasCollar = collars.count() > 0;
    const double seam = MainSeamStart(*this, MainSeam, hasCollar, hasCollar ? collars.at(0)->rotation : 0);
    main->cutAngles.push_back(seam);
    if (n == 2)
        main->cutAngles.push_back(NormaliseAngle(seam + 180));
}

int ItemClass1245::checkDimensions(int)
{
    // The answer is DimensionsValid, a refusal code or the number of the parameter at fault. The
    // main's sizes are tested first, before any piece is built from them.
    if (const int p = CheckMainSizes(*this, hasMainDuct()); p != DimensionsValid)
        return p;
    const double u = unitScale();
    readDimensions();
    // No collar means that no branch was active with a diameter above 0, which is refused as a
    // whole and not blamed on one parameter.
    if (collars.count() == 0)
        return DimensionsRefused;
    const double v = 0.04 * u;
    for (int c = 0; c < collars.count(); ++c) {
        const TwinFlaredBranchTap& collar = *collars.at(c);
        const int p = groupStart(collarGroups[size_t(c)]);
        // The comparisons are written as negations so that a value that is not a number fails as
        // well.
        if (!(collar.branchLength >= v))
            return p + GroupLength;
        if (!(collar.flare1 >= 0))
            return p + GroupAngle;
        // Some main must remain on both sides of the opening: with L = 500, position 159.8 and
        // footprint 180.4 about 159.8 is left beyond it. The branch alone is exempt, since its
        // position is 0 and would be refused every time.
        if (hasMainDuct() && (!(collar.position >= v) || !(L - collar.position - collar.footprint >= v)))
            return p + GroupPosition;
        if (!(collar.extension >= 0))
            return p + GroupExtension;
        // A saddle that does not meet the main all round draws nothing: named by the branch's diameter.
        if (!collars.at(c)->fitsOnMain(*main))
            return p;
    }
    // Openings over each other would cut the blank apart.
    if (const int c = FirstOverlappingOpening(TapList<TwinFlaredBranchTap>(collars), D / 2); c >= 0)
        return groupStart(collarGroups[size_t(c)]) + GroupPosition;
    return DimensionsValid;
}

void ItemClass1245::declareConnectors()
{
    // Goes by the pattern number and not by the reducer pointer, so the connectors do not depend
    // on an earlier readDimensions. Keep the order of main ends first and branches after, as other
    // methods use 1, 2 and k + 3.
    const bool withReducer = patternNumber == ReducerPattern1245;
    declareConnector(MainDiameter, MainDiameter, RoundSection1245, -1, "", 1);
    declareConnector(withReducer ? ReducerDiameter : MainDiameter, withReducer ? ReducerDiameter : MainDiameter,
                     RoundSection1245, -1, "", 1);
    declareConnector(groupStart(0), groupStart(0), RoundSection1245, -1, "#1", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "#1");
    if (!oneBranch()) {
        declareConnector(groupStart(1), groupStart(1), RoundSection1245, -1, "#2", 1);
        declareSeam(3, 3, "#2");
    }
    if (withReducer)
        declareConnectorMode3(MainDiameter, MainDiameter, RoundSection1245, -1, "");
}

void ItemClass1245::developFlatPattern()
{
    // Comes before the check, so that refused sizes do not leave the parts of an earlier
    // development standing.
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = int(optionValue(MainSeams));
    const int seams = branchSeamCount(int(optionValue(BranchSeams)));
    // With a reducer the main's second end is a joint inside the item and is numbered 5. The main
    // and the reducer get the same number, so both sides of the joint agree.
    const int endB = reducer ? 5 : 2;
    DevelopMainCollarsAndFrames<TwinFlaredBranchTap>(
        *this, *main, collars, n > 0, optionValue(OpeningValue), endB, FrameAcross, FrameAlong,
        optionValue(FrameOutline) == 0, [&](TwinFlaredBranchTap& collar, int c) {
            if (seams == 0)
                return;
            // A branch left out makes c and k differ, so the end k + 3 and the seam k + 2, as
            // declareConnectors numbers them, come from the group and not from the collar's index.
            const int k = collarGroups[size_t(c)];
            collar.setSplitAngles(optionValue(CollarSeam), seams);
            DevelopCollar(collar, k + 3, k + 2, optionValue(CollarValue));
        });
    if (reducer && n > 0) {
        reducer->setSeamAngles(0, n);
        if (n == 2)
            reducer->seamAngles.push_back(optionValue(MainSeam));
        DevelopOutletReducer(*reducer, endB);
    }
}

void ItemClass1245::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), far = O.plusX(L);
    const double R = D / 2;
    if (hasMainDuct()) {
        BuildMainWithReducer(*this, *model, *main, reducer.get(), L, R, 0.75 * L);
    } else {
        // The main would have used connector numbers 1 and 2; passing over them keeps the branch's
        // connector at k + 3.
        model->skipConnectorNumbers(2);
    }
    for (int c = 0; c < collars.count(); ++c) {
        TwinFlaredBranchTap& collar = *collars.at(c);
        const int k = collarGroups[size_t(c)], p = groupStart(k);
        collar.buildModel(O, k + 3, k + 1);
        // The foot is the middle of the opening on the main's top line: position 159.8 and
        // footprint 180.4 put it at x = 250, halfway along a main of 500.
        const Point3D foot(collar.position + collar.footprint / 2, R, 0);
        const Point3D end = foot.plusY(collar.branchLength);
        // Only the first collar built is annotated, and p is taken from its group, so the labels
        // move to the second branch when the first was left out.
        if (!secondPass && c == 0) {
            model->annotateDimension(p, end.plusY(collar.extension), EndView1245, 0, 0);
            model->annotateDimension(p + GroupLength, MidPoint3D(foot, end), MarkView1245, 0, 0);
            if (parameterSpecialIndex(p + GroupPosition) < 0)
                model->annotateDimension(p + GroupPosition, Point3D(collar.position / 2, R, 0), MarkView1245, 0, 0);
        }
        // The branch's axis, and for the branch alone its connector, turned with the branch round the main.
        model->beginGroup();
        if (model->connectorsWanted())
            model->addLine(Point3D(foot.x, 0, 0), end.plusY(collar.extension), AxisView1245, AxisStyle1245);
        if (!hasMainDuct())
            model->addConnectorSolid(end.plusY(collar.extension), 270, k + 3, 0, 0, 0, 0);
        model->endGroup();
        // The branch is drawn upright, which is rotation 90 and needs no turn; rotation 270 gives
        // -180 and puts it on the underside.
        model->rotateGroup(Point3D(foot.x, 0, 0), 90 - collar.rotation, 0, 0);
    }
    if (reducer && !secondPass)
        model->annotateConnector(far.plusX(reducer->L), EndView1245, 0, 1, 0);
}

void ItemClass1245::convertGroups(bool toSurface)
{
    // Works on the entered parameters rather than on D and the built pieces, and changes them in
    // place, so calling it twice in the same direction shifts the values twice.
    const double half = parameterValue(MainDiameter) / 2;
    for (int k = 0; k < 2; ++k) {
        const int p = groupStart(k);
        if (!isParameterActive(p))
            continue;
        const double r = parameterValue(p) / 2;
        double& length = parameterValue(p + GroupLength);
        // Both directions first find the height above the surface. On a main of diameter 300, a
        // length of 250 becomes 100 one way, and 100 becomes 250 the other way.
        const double surface = toSurface ? length - half : length;
        length = toSurface ? surface : length + half;
        double& position = parameterValue(p + GroupPosition);
        // A special position such as centred is no distance and must not be shifted; the length
        // has been converted by then all the same.
        if (!(position < SpecialValueBase))
            continue;
        // The offset is taken at the angle the collar will stand at, both ways, so that the two conversions
        // undo each other also for an angle beyond the tangent.
        const double angle = keepBelowTangent(half, r, surface, parameterValue(p + GroupAngle));
        double s = 0;
        OffsetByTangent(r, angle, surface, s);
        position += toSurface ? -s : s;
    }
}

void ItemClass1245::radiusToThroat()
{
    convertGroups(true);
}

void ItemClass1245::radiusToCentre()
{
    convertGroups(false);
}
