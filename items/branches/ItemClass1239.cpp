/*
 * Develops and models a round main with one or two round branches on shoe collars; one pattern
 * adds a reducing cone and another leaves the main out. readDimensions turns the stored parameters
 * and options into a main wrap, collars and perhaps a reducer, which stay in members until the
 * next reading. checkDimensions does that reading itself, and both developFlatPattern and
 * fillModel begin with it, so they work on fresh components. collarGroups runs parallel to collars
 * and leads back to the branch group, from which the connector number (group + 3) and the seam
 * number (group + 2) follow.
 */
#include "items/branches/ItemClass1239.h"

#include "items/branches/CollarMains.h"

#include "items/branches/BranchConventions.h"

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/components/ShoeBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemOwner.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1239[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1239[] = {1131, 990, 991, -1};
const int32_t BranchPieceChoices1239[] = {1132, 990, 991, 992, 4095, -1};
const int32_t BranchSeamChoices1239[] = {1694, 1695, -1};
const int32_t NoYes1239[] = {65, 66, -1};
const int32_t PlateOutlines1239[] = {34, 2797, -1};
const int32_t SeamNames1239[] = {1471, 1472, -1};
const int32_t CentredName1239[] = {837, -1};
const int32_t NotGivenName1239[] = {553, -1};
// The outlet diameter (18) comes right after the main diameter (0) and the reducer length (19)
// right after the main length (1), although both stand last in the set.
const int32_t ReducerOrder1239[] = {0, 18, 1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 2147483647};
// ReducerOutlet1239 numbers the main's second end when a cone follows it; the cone's own outlet
// then carries the 2 that the main's end has otherwise.
constexpr int RoundSection1239 = 2, ReducerPattern1239 = 890, ReducerOutlet1239 = 5;
constexpr int EndView1239 = 45, MarkView1239 = 9;

} // namespace

// Builds the oldest form of the set only: parameters 18 and 19 and the options from 8 up are added
// by upgradeParameters, so a new object needs that call before those places are read.
ItemClass1239::ItemClass1239(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 700, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 50, 77, UnitKindLength)));
    AddTwoRoundBranchGroups(*this, 1380);
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1239));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1239));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(BranchSeam, 0, 98, BranchSeamChoices1239));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1239));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1239));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1239));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    // The member has to be set before oneBranch is asked, because that reads the member and not
    // the argument.
    this->patternNumber = patternNumber;
    if (patternNumber == 66)
        setCalculatedParameter(groupStart(0) + GroupOffset, 0);
    if (oneBranch()) {
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
        // The second group keeps its places 11 to 17 and is merely hidden, so the outlet diameter
        // is number 18 whatever the pattern.
        for (int n = groupStart(1); n < groupStart(2); ++n)
            if (Parameter* p = parameter(n))
                p->state = ParameterHidden;
    }
}

ItemClass1239::~ItemClass1239() = default;

// A record describes one branch, so only the first group is filled from it. Its rotation
// (parameter 9) has no entry in the table and keeps its value.
int ItemClass1239::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Each pair is the record's number followed by the parameter's: {5, 1} puts record dimension 5
    // into the main length.
    static const int dimensions[][2] = {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4},
                                        {11, 5}, {12, 6}, {6, 7}, {8, 8}, {19, 10}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    static const int intoOptions[][2] = {{1, MainPieces}, {2, BranchPieces}, {5, MainSeam}, {4, BranchSeam}};
    for (const auto& o : intoOptions)
        takeRecordDimensionIntoOption(o[0], o[1], record);
    // This has to follow the dimension table, whose pair {6, 7} writes the same position; a
    // centred branch then replaces that figure with the special value readDimensions looks for.
    const double centred = record.optionValue(3);
    if (isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    // Record option 2 goes to both branch allowances, so the two branches start with the same
    // choice.
    static const int options[][2] = {{1, MainAllowance}, {2, Branch1Allowance}, {2, Branch2Allowance}, {4, BranchValue}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    return 1;
}

int ItemClass1239::primaryDrawFlag()
{
    return hasMainDuct() ? 1 : 2;
}

// Without a main duct the main length means nothing, and the first branch's extension is reported
// instead.
double ItemClass1239::length()
{
    return parameterValue(hasMainDuct() ? MainLength : groupStart(0) + GroupExtension);
}

// Each step adds what its version brought and then stamps the set, so a set at version 3 runs the
// steps for 4, 5 and 6 and skips the earlier ones. The code outside the version tests runs on each
// call, because names, choices and hidden places have to be set for current sets too.
void ItemClass1239::upgradeParameters()
{
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1239);
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1239);
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(MarkPoints, 0, 1157, NoYes1239));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new RangeOption(PlateMargin, 0, 0, 2147483647.0, 2628));
        addOption(new ChoiceOption(PlateOutline, 0, 2798, PlateOutlines1239));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(PlateMargin2, SpecialValueBase, 0, 2147483647.0, 3972));
        parameterSetVersion = 5;
    }
    if (Option* o = option(PlateMargin2))
        o->setSpecialValues(NotGivenName1239);
    // This step is tied to CurrentVersion. Before that constant is raised, the test and the stamp
    // need a plain 6, or sets already at 6 would be given these parameters a second time.
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(OutletDiameter, 150, 1701, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ReducerLength, 100, 1703, UnitKindLength)));
        addOption(new ChoiceOption(OutletAllowance, 0, 1707, Allowances1239));
        parameterSetVersion = CurrentVersion;
    }
    // The stored branch pieces of older sets: 5 and 6 were the four pieces, plain and cut (odd 3, even 4).
    setOptionChoices(BranchPieces, BranchPieceChoices1239);
    if (Option* o = option(BranchPieces))
        if (o->value > 4)
            o->value = int(o->value) % 2 ? 3 : 4;
    if (patternNumber == ReducerPattern1239) {
        setParameterDisplayOrder(ReducerOrder1239);
    } else {
        hideParameter(OutletDiameter);
        hideParameter(ReducerLength);
        hideOption(OutletAllowance);
    }
    // The main diameter stays visible although the main is left out, since the shoe is still
    // shaped to a main of that size.
    if (!hasMainDuct()) {
        for (int p : {MainExtension1, MainExtension2, MainLength})
            hideParameter(p);
        for (int o : {MainPieces, MainSeam, MainAllowance, Branch2Allowance, OpeningValue, MarkPoints})
            hideOption(o);
        setCalculatedParameter(groupStart(0) + GroupOffset, 0);
        setCalculatedParameter(groupStart(0) + GroupPosition, SpecialValueBase);
    }
    for (int p : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension,
                  groupStart(1) + GroupExtension})
        setParameterSpecialValue(p);
}

int ItemClass1239::branchPieceCount()
{
    // The stored value is a choice and not a count: 3 gives 4 pieces, and 4 gives 5, which stands
    // for four pieces with one of them cut again. A negative value counts as no pieces.
    const int s = int(optionValue(BranchPieces));
    return s == 3 ? 4 : s == 4 ? 5 : std::max(0, s);
}

// Rebuilds all components from the stored values. Pointers or references to the old collars, main
// or reducer are dead after this call, and checkDimensions makes it as well.
void ItemClass1239::readDimensions()
{
    reducer.reset();
    main.reset();
    collars.deleteAllObjects();
    collarGroups.clear();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    L = parameterValue(MainLength);
    R = D / 2;
    const double e1 = parameterOrConnectorValue(MainExtension1, 1), e2 = parameterOrConnectorValue(MainExtension2, 2);
    const double d2 = sizeWithConnectorParam(parameterValue(OutletDiameter), 2, OutletAllowance, 2);
    const double Lr = parameterValue(ReducerLength);
    // The cone needs the reducer pattern and both of its sizes above zero; otherwise the pattern
    // is built as a plain main.
    const bool withReducer = patternNumber == ReducerPattern1239 && Lr > 0 && d2 > 0;
    // The main's second extension moves to the cone's far end when there is one, so it is not
    // counted twice. The wrap is built even for pattern 871, because developFlatPattern
    // dereferences it.
    main = std::make_unique<RoundRunWrap>(this, D, L, e1, withReducer ? 0 : e2, nullptr);
    if (withReducer)
        reducer = std::make_unique<RoundBranchPiece>(this, D, d2, Lr, 0, 0, 0, e2, 1, 0, 90);
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k), n = k + 3;
        if (!isParameterActive(g))
            continue;
        const double t = sizeWithConnectorParam(parameterValue(g), 2, Branch1Allowance + k, n);
        if (!(t > 0))
            continue;
        // With the owner's setting on, the length is entered from the main's centre line, while
        // the collar is built from the main's surface: 350 on a main of 300 becomes 200. The
        // offset below relies on this shorter length.
        double B = parameterValue(g + GroupLength);
        if (onCentreLine)
            B -= R;
        const double V = 90 - parameterValue(g + GroupAngle);
        // A heel at 0 (a branch square to the main) has no tangent: the check refuses it.
        const double sv = sind(V);
        double P = 0, shift = 0;
        if (parameterSpecialIndex(g + GroupPosition) == 0 || !hasMainDuct()) {
            // Centres the footprint on the main. With L 700, t 150, B 200 and V 45 the footprint
            // is 150 + 200 = 350, which leaves (700 - 350) / 2 = 175 on either side.
            P = sv != 0 ? ((L - t) - B * cosd(V) / sv) / 2 : 0;
        } else {
            P = parameterValue(g + GroupPosition);
            if (onCentreLine)
                OffsetByTangent(t / 2, V, B, shift);
            P -= shift;
        }
        // Adding the shift back gives the position as it was entered, measured the user's way; the
        // collar itself gets P. A centred branch has no shift, so its worked-out position is
        // stored unchanged.
        setParameterFallback(g + GroupPosition, P + shift);
        collars.insertAt(RoundShoeBranchTap(this, D, t, B, V, P, parameterValue(g + GroupOffset),
                                            parameterValue(g + GroupRotation),
                                            parameterOrConnectorValue(g + GroupExtension, n), 0, 90)
                             .release(),
                         -1);
        // A group that is inactive or has no diameter is skipped, so an index into collars is not
        // a group number. If only the second group is live, collar 0 belongs to group 1 and
        // connector 4.
        collarGroups.push_back(k);
    }
    const int c = int(optionValue(MainPieces));
    if (c <= 0 || !hasMainDuct())
        return;
    // This has to come after the loop, because the seam's start may depend on the first collar's
    // roll angle. A seam at 30 gives one cut at 30, and two pieces add a cut at 210; with no
    // pieces the list stays empty.
    const double seam = MainSeamStart(*this, MainSeam, collars.count() > 0,
                                      collars.count() > 0 ? collars.at(0)->rollAngle : 0);
    main->cutAngles.push_back(seam);
    if (c == 2)
        main->cutAngles.push_back(NormaliseAngle(seam + 180));
}

// Returns the number of the first parameter refused, or one of the two general results. The tests
// are written as a negated comparison so that a value that is not a number is refused as well.
int ItemClass1239::checkDimensions(int)
{
    if (!(parameterValue(MainDiameter) >= unitScale()))
        return MainDiameter;
    if (hasMainDuct() && !(parameterValue(MainLength) >= unitScale()))
        return MainLength;
    for (int p : {MainExtension1, MainExtension2})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    // The component tests below need fresh collars, and callers count on this reading having been
    // done when the result is valid.
    readDimensions();
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c) {
        const int g = groupStart(collarGroups[size_t(c)]);
        const double a = parameterValue(g + GroupAngle);
        // Both ends are shut out: at 90 degrees V is 0 and the divisions by its sine fail, and at
        // 0 the branch would run along the main.
        if (!(a > 0 && a < 90))
            return g + GroupAngle;
        if (hasMainDuct() && !collars.at(c)->fitsOnMain(*main))
            return g;
    }
    return DimensionsValid;
}

// The third-last part cut across, square to the branch's axis half-way down the collar, with the tool of
// the branch's seam (seam 2): the two halves take its place at the end of the parts.
void ItemClass1239::cutThirdLast(const ShoeBranchTap& collar)
{
    const int at = parts.count() - 3;
    if (at < 0)
        return;
    // The part leaves the list without being deleted and is owned here, so it is freed on return
    // once its halves have replaced it.
    std::unique_ptr<Part> part(parts.removeAt(at, false));
    Extent box;
    part->extents(box, MaskContour);
    const double V = collar.angle;
    // Measured down from the part's top edge. With V 30, width 100 and branch length 200 the cut
    // lies 43.3 + 200 = 243.3 below it. V is strictly between 0 and 90 here, so the sine is not
    // zero.
    const double H = box.maxY() - cosd(V) * collar.width / 2 - collar.branchLength / sind(V) / 2;
    IslandPath profile("", 0);
    // The line runs past the outline on both sides so that it crosses the whole part.
    const double margin = unitScale();
    profile.append(new LineElement(box.minX() - margin, H, box.maxX() + margin, H));
    SeamReferenceFacts facts;
    if (seamReference(2, facts))
        profile.setSeamTag(facts.seamIndex, 0, 1, 2, 0);
    ProfileSplitter splitter;
    if (!splitter.buildFromProfile(*part, profile, 0, 0) || splitter.build(true, true) <= 0) {
        // A failed cut puts the part back at its old index, leaving the number and order of the
        // parts as they were.
        parts.insertAt(part.release(), at);
        return;
    }
    for (int i = 0; i < splitter.firstCount(); ++i)
        if (Part* piece = splitter.firstGroup(i, true))
            parts.insertAt(piece, -1);
    for (int i = 0; i < splitter.secondCount(); ++i)
        if (Part* piece = splitter.secondGroup(i, true))
            parts.insertAt(piece, -1);
}

void ItemClass1239::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int c = hasMainDuct() ? int(optionValue(MainPieces)) : 0, s = branchPieceCount();
    const double V8 = optionValue(OpeningValue);
    DevelopMainCollarsAndFrames<ShoeBranchTap>(
        *this, *main, collars, c != 0, V8, reducer ? ReducerOutlet1239 : 2, PlateMargin, PlateMargin2,
        optionValue(PlateOutline) == 0, [&](ShoeBranchTap& collar, int i) {
            if (s == 0)
                return;
            const int k = collarGroups[size_t(i)];
            // Positions round the collar are counted in T steps. With a row value of 24, T is 32.
            const int T = diameterRowValue(collar.width) + 8;
            collar.extraMarks.clear();
            if (optionValue(MarkPoints) == 1) {
                // For T 32 the marks fall at 4 and 28. Two pieces add 12 and 20, so each half,
                // split at 0 and 16, carries two marks.
                collar.extraMarks = {T / 8, 7 * T / 8};
                if (s == 2) {
                    collar.extraMarks.push_back(3 * T / 8);
                    collar.extraMarks.push_back(5 * T / 8);
                }
            }
            collar.splitList.clear();
            const int seam = int(optionValue(BranchSeam));
            // A single piece is opened at T / 2 or at 0 as the seam choice says; two pieces need
            // both cuts, so the choice has no effect on them.
            if (s == 2 || (s == 1 && seam == 0))
                collar.splitList.push_back(T / 2);
            if (s == 2 || (s == 1 && seam == 1))
                collar.splitList.push_back(0);
            if (s > 2) {
                // For T 32 the cuts are 7, 9, 23 and 25: two strips two steps wide about the
                // quarter points, and two broad pieces between them.
                const int q = T / 4, r = 3 * T / 4;
                collar.splitList.insert(collar.splitList.end(), {q - 1, q + 1, r - 1, r + 1});
            }
            DevelopCollar(collar, k + 3, k + 2, optionValue(BranchValue));
            // The cut finds its part by counting back from the end of the list, so it has to be
            // made before the next collar adds its parts.
            if (s == 5)
                cutThirdLast(collar);
        });
    if (reducer && c != 0) {
        Passer passer;
        passer.addInt1(ReducerOutlet1239);
        passer.addInt1(2);
        passer.addInt2(1);
        // The cone takes over the main's cut angles so that the seams of both line up, which is
        // why it is developed only when the main has pieces.
        reducer->seamAngles = main->cutAngles;
        reducer->develop(&passer, 0, nullptr, 0);
        reducer->regroupParts();
        reducer->copyPiecesToOwner();
    }
}

void ItemClass1239::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    if (hasMainDuct()) {
        main->buildModel(O, 1, reducer ? 0 : 2);
        if (reducer)
            reducer->buildModel(Point3D(L, 0, 0), 0, 0, 2);
    } else {
        // Passing over the main's two numbers lets the branch keep connector 3, the number it has
        // in the other patterns.
        model->skipConnectorNumbers(2);
    }
    for (int i = 0; i < collars.count(); ++i)
        collars.at(i)->buildModel(O, collarGroups[size_t(i)] + 3, collarGroups[size_t(i)] + 1);
    if (!hasMainDuct())
        model->addConnectorSolid(O, 90, 1, 0, 0, 0, 0);
    if (secondPass)
        return;
    // The first collar exists here, because the check refuses a set without collars.
    const ShoeBranchTap& first = *collars.at(0);
    const int g = groupStart(collarGroups[0]);
    const Point3D foot(first.position + first.footprint / 2, R, 0);
    if (hasMainDuct()) {
        model->annotateDimension(MainDiameter, O, EndView1239, 0, 0);
        model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1239, 0, 0);
        model->annotateConnector(O, EndView1239, 0, 1, 0);
        model->annotateConnector(Point3D(reducer ? L + reducer->L : L, 0, 0), EndView1239, 0, 1, 0);
    }
    model->annotateDimension(g, foot.plusY(first.branchLength), EndView1239, 0, 0);
    model->annotateDimension(g + GroupLength, foot.plusY(first.branchLength / 2), MarkView1239, 0, 0);
    model->annotateDimension(g + GroupPosition, Point3D(first.position / 2, R, 0), MarkView1239, 0, 0);
}

void ItemClass1239::declareConnectors()
{
    // The order of declaration matters: main inlet, outlet, then the branches, matching the
    // connector numbers 1, 2, 3 and 4 used in reading and modelling. With the reducer pattern the
    // outlet takes its size from the cone.
    const bool withReducer = patternNumber == ReducerPattern1239;
    declareConnector(MainDiameter, MainDiameter, RoundSection1239, -1, "", 1);
    const int outlet = withReducer ? int(OutletDiameter) : int(MainDiameter);
    declareConnector(outlet, outlet, RoundSection1239, -1, "", 1);
    declareConnector(groupStart(0), groupStart(0), RoundSection1239, -1, "", 1);
    if (!oneBranch())
        declareConnector(groupStart(1), groupStart(1), RoundSection1239, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
    if (!oneBranch())
        declareSeam(3, 3, "");
    if (withReducer)
        declareConnectorMode3(MainDiameter, MainDiameter, RoundSection1239, -1, "");
}
