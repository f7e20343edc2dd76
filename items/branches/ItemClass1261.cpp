/*
 * Builds a round main with up to two mitred round branches and, where its sizes are positive, a
 * reducer behind it, as flat parts and as a 3D model. Values flow from parameters and options
 * through readDimensions into main, reducer and branches. checkDimensions calls readDimensions
 * itself, and developFlatPattern and fillModel both begin with checkDimensions, so they work on
 * freshly built pieces. The lists branches and branchGroups run in step: entry i of the second
 * gives the parameter group of stub i, as unused groups are left out. The end and seam numbers
 * handed to the pieces must match the order in declareConnectors.
 */
#include "items/branches/ItemClass1261.h"

#include "items/branches/BranchConventions.h"
#include "items/branches/CollarMains.h"

#include "foundation/Trig.h"
#include "items/components/AngledBranchStub.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t MainPieceChoices1261[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1261[] = {1132, 990, 991, -1};
const int32_t Allowances1261[] = {113, 114, 115, -1};
const int32_t CentredName1261[] = {837, -1};
const int32_t FirstSeamNames1261[] = {1471, 1472, -1};
// Pattern 892: the reducer's dimensions after the main's diameter and length.
const int32_t ReducerOrder1261[] = {0,  20, 1,  21, 2,  3,  4,  5,  6,  7,  8, 9,
                                    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 2147483647};
constexpr int RoundSection1261 = 2, ReducerJoint1261 = 7;
constexpr int EndView1261 = 45, MarkView1261 = 9;

} // namespace

ItemClass1261::ItemClass1261(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    AddRoundMainParameters(*this, 400, 750);
    // The groups take eight numbers each, 4 to 11 and 12 to 19, which leaves 20 and 21 free for
    // the reducer. Only the rotation differs at the start, 90 against 270, so the two branches
    // stand on opposite sides.
    for (int k = 0; k < 2; ++k) {
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{250, 1088, UnitKindLength}, {200, 1090, UnitKindLength}, {45, 3, UnitKindPlain},
                      {200, 1048, UnitKindLength}, {0, 967, UnitKindLength},    {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain},
                      {50, 1047, UnitKindLength},  {50, 1380, UnitKindLength}};
        // The rows must stay in the order of the Group enum, because i is added to the group's
        // start: row 3, the position, becomes parameter 7 for the first branch and 15 for the
        // second.
        for (int i = 0; i < 8; ++i)
            addParameter(InDatabaseUnits(new Parameter(groupStart(k) + i, places[i].value, places[i].label,
                                                       places[i].unitKind)));
    }
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1261));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1261));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    addOption(new RangeOption(MainSeam1, 0, 0, 360, 98));
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1261));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1261));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1261));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchValue, 0, 0, 100, 1700));
    addOption(new RangeOption(BranchSplit, 0, 0, 150, 2297));
    this->patternNumber = patternNumber;
}

// Defined here because the header only forward-declares the piece types, and unique_ptr needs the
// complete type to delete its object.
ItemClass1261::~ItemClass1261() = default;

double ItemClass1261::length()
{
    return parameterValue(MainLength);
}

int ItemClass1261::primaryDrawFlag()
{
    return BranchOutletEnd(*this);
}

int ItemClass1261::takeDimensionRecord(const DimensionRecord& record)
{
    static const int dimensions[][2] = {{1, 0},  {5, 1},  {17, 2}, {18, 3}, {4, 4},   {11, 5},
                                        {12, 6}, {6, 7},  {8, 8},  {8, 9},  {19, 10}, {8, 11}};
    // Each pair is a record place and the parameter it fills. The parameters stop at 11, so this
    // loop leaves the second branch's group, 12 to 19, as it was.
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, BranchPieces, record);
    const double centred = record.optionValue(3);
    // Has to follow the dimension loop, which writes the same parameter 7. The special value makes
    // readDimensions work out a centred position instead of reading a number.
    if (isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    static const int options[][2] = {{2, MainAllowance}, {3, Branch1Allowance}, {4, OpeningValue},
                                     {8, MainSeam2},     {9, MainSeam3},        {10, MainSeam4}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    ensureCalculated();
    return 1;
}

void ItemClass1261::upgradeParameters()
{
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1261);
    if (Option* o = option(MainSeam1))
        o->setSpecialValues(FirstSeamNames1261);
    for (int p : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension,
                  groupStart(1) + GroupExtension})
        setParameterSpecialValue(p);
    // The constructor adds none of these three, so they come from here for every pattern and are
    // hidden below unless the pattern has a reducer. Raising the version keeps a later call from
    // adding them again.
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(ReducerDiameter, 150, 1701, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ReducerLength, 100, 1703, UnitKindLength)));
        addOption(new ChoiceOption(ReducerAllowance, 0, 1707, Allowances1261));
        parameterSetVersion = CurrentVersion;
    }
    if (reducerPattern()) {
        setParameterDisplayOrder(ReducerOrder1261);
    } else {
        hideParameter(ReducerDiameter);
        hideParameter(ReducerLength);
        hideOption(ReducerAllowance);
    }
    // One branch on top: kept on every calculation, so that an item without its job item has one too.
    if (oneBranch()) {
        // Covers 12 to 19 and stops just short of the reducer's diameter at 20.
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
        hideOption(MainSeam1);
        hideOption(Branch2Allowance);
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
    }
}

void ItemClass1261::readDimensions()
{
    // Each check, development and model build comes through here again, so the old stubs and their
    // group numbers must go first or the branches would pile up.
    branches.deleteAllObjects();
    branchGroups.clear();
    main.reset();
    reducer.reset();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    const double e2 = parameterOrConnectorValue(MainExtension2, 2);
    L = parameterValue(MainLength);
    const double d2 = sizeWithConnectorParam(parameterValue(ReducerDiameter), 2, ReducerAllowance, 2);
    const double Lr = parameterValue(ReducerLength);
    const bool withReducer = Lr > 0 && d2 > 0;
    // With a reducer the main's second end is a joint, so the extension e2 moves to the reducer's
    // far end and the main gets 0 there.
    main = std::make_unique<RoundRunWrap>(this, D, L, e1, withReducer ? 0 : e2, nullptr);
    if (withReducer)
        reducer = std::make_unique<RoundBranchPiece>(this, D, d2, Lr, 0, 0, 0, e2, 1, 0, 90);
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k), end = 2 * k + 4;
        if (!isParameterActive(g))
            continue;
        // Adding k to the option number relies on the second branch's allowance option following
        // directly after the first's.
        const double d = sizeWithConnectorParam(parameterValue(g), 0, Branch1Allowance + k, end);
        if (!(d > 0))
            continue;
        const double A = parameterValue(g + GroupAngle);
        const double sa = sind(A);
        double P = parameterValue(g + GroupPosition);
        // The opening is d / sin(A) long on the main, and half of what remains goes on either
        // side: with L 750, d 250 and A 45 it is 353.6 long and P is 198.2. An angle with no
        // positive sine gets 0 here and is left for checkDimensions to refuse.
        if (parameterSpecialIndex(g + GroupPosition) >= 0)
            P = sa > 0 ? (L - d / sa) / 2 : 0;
        setParameterFallback(g + GroupPosition, P);
        branches.insertAt(new AngledBranchStub(this, D, d, parameterValue(g + GroupLength), A, P,
                                               parameterValue(g + GroupOffset), parameterValue(g + GroupRotation),
                                               parameterValue(g + GroupMitreExtension),
                                               parameterOrConnectorValue(g + GroupExtension, end), 0,
                                               optionValue(BranchSplit)),
                          -1);
        branchGroups.push_back(k);
    }
    const int c = int(optionValue(MainPieces));
    if (c == 0)
        return;
    // No branch: the option's own angle (0 for a special value), not the first branch's.
    const bool hasBranch = branches.count() > 0;
    double a0 = 0;
    if (hasBranch) {
        const AngledBranchStub& first = *branches.at(0);
        // Puts the seam on the first branch's centre line. With offset 0 the arc cosine is 90 and
        // a0 equals the rotation; an offset of half the main's radius gives 60 and so turns a0
        // back by 30 degrees.
        a0 = arccosd(first.offset, D / 2, false, 0.01) - 90 + first.rotation;
    }
    std::vector<double>& angles = main->cutAngles;
    angles.assign(1, isOptionActive(MainSeam1) ? MainSeamStart(*this, MainSeam1, hasBranch, a0) : NormaliseAngle(a0));
    // A main of c pieces needs c seams, the first one and c - 1 from options 2 to 4. The upper
    // bound matters because option 5 is the first seam again. A repeated angle is dropped, as a
    // second cut at the same place would part nothing.
    for (int k = MainSeam2; k < MainSeam2 + c - 1 && k <= MainSeam4; ++k)
        if (std::find(angles.begin(), angles.end(), optionValue(k)) == angles.end())
            angles.push_back(optionValue(k));
}

// Returns the number of the parameter at fault, or DimensionsRefused where no single one can be
// named. As a side effect it leaves the working pieces rebuilt for the caller.
int ItemClass1261::checkDimensions(int)
{
    // The main's sizes are judged before readDimensions builds any piece from them.
    if (const int p = CheckMainSizes(*this, true); p != DimensionsValid)
        return p;
    readDimensions();
    if (branches.count() == 0)
        return DimensionsRefused;
    // Each branch against the unit scale and the main, so that no stub develops from a negative length.
    const double u = unitScale();
    for (int b = 0; b < branches.count(); ++b) {
        const AngledBranchStub& stub = *branches.at(b);
        // The stub's index is not its group: if only the second branch is in use, stub 0 has group
        // 1 and its parameters start at 12.
        const int g = groupStart(branchGroups[size_t(b)]);
        // Written as a negated comparison so that a NaN is refused too; the tests below use the
        // same form.
        if (!(stub.width >= u) || stub.width > D)
            return g + GroupDiameter;
        if (!(stub.angle > 0 && stub.angle <= 90))
            return g + GroupAngle;
        if (!parameterInRange(g + GroupMitreExtension, 0, NoUpperLimit()))
            return g + GroupMitreExtension;
        if (!parameterInRange(g + GroupExtension, 0, NoUpperLimit()))
            return g + GroupExtension;
        if (!(stub.branchLength >= u) || !stub.elbowDevelopable())
            return g + GroupLength;
        // The branch's whole width must meet the main: on a 400 main a 250 branch may be offset by
        // at most 75, since 75 + 125 = 200.
        if (std::fabs(stub.offset) + stub.width / 2 > D / 2)
            return g + GroupOffset;
        // The opening lies on the main, from its position over its footprint.
        if (!(stub.position >= 0 && stub.position + stub.footprint <= L))
            return g + GroupPosition;
    }
    // Openings over each other would cut the blank apart.
    if (const int b = FirstOverlappingOpening(TapList<AngledBranchStub>(branches), D / 2); b >= 0)
        return groupStart(branchGroups[size_t(b)]) + GroupPosition;
    return DimensionsValid;
}

void ItemClass1261::declareConnectors()
{
    // The second end belongs to whatever closes the run, so pattern 892 takes its size from the
    // reducer's outlet instead of the main.
    const int outlet = reducerPattern() ? ReducerDiameter : MainDiameter;
    declareConnector(MainDiameter, MainDiameter, RoundSection1261, -1, "", 1);
    declareConnector(outlet, outlet, RoundSection1261, -1, "", 1);
    declareSeam(0, 1, "");
    declareConnectorMode3(groupStart(0), groupStart(0), RoundSection1261, -1, "#1");
    declareConnector(groupStart(0), groupStart(0), RoundSection1261, -1, "#1", 1);
    declareSeam(2, 2, "#1");
    if (!oneBranch()) {
        declareConnectorMode3(groupStart(1), groupStart(1), RoundSection1261, -1, "#2");
        declareConnector(groupStart(1), groupStart(1), RoundSection1261, -1, "#2", 1);
        declareSeam(3, 3, "#2");
    }
    // Must stay last to be end 7, the number in ReducerJoint1261: two main ends and four branch
    // ends come before it, since 892 is not the one-branch pattern.
    if (reducerPattern())
        declareConnectorMode3(MainDiameter, MainDiameter, RoundSection1261, -1, "");
}

void ItemClass1261::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int c = int(optionValue(MainPieces)), b = int(optionValue(BranchPieces));
    // Copied before the main is developed, so that the reducer's seams follow the angles set by
    // readDimensions whatever the later steps do to the main.
    const std::vector<double> seams = main->cutAngles;
    if (c != 0) {
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(reducer ? ReducerJoint1261 : 2);
        passer.addInt2(1);
        main->develop(&passer, 0);
    }
    for (int i = 0; i < branches.count(); ++i) {
        AngledBranchStub& stub = *branches.at(i);
        const int k = branchGroups[size_t(i)];
        // The openings go into the main after its develop call and before cutAlongGirth, so this
        // loop has to stay between the two. Without a developed main there is nothing to cut, but
        // the stubs are still developed.
        if (c != 0)
            stub.cutOpening(*main, optionValue(OpeningValue));
        if (b != 0) {
            Passer passer;
            // Numbered by group rather than by stub index, to agree with declareConnectors: the
            // second branch passes ends 5 and 6 and seam 3 even when it is the only one.
            passer.addInt1(2 * k + 3);
            passer.addInt1(2 * k + 4);
            passer.addInt2(k + 2);
            passer.addDouble(optionValue(BranchValue));
            stub.develop(&passer, b == 1 ? 1 : 0);
            stub.copyPiecesToOwner();
        }
    }
    if (c != 0) {
        main->cutAlongGirth();
        main->copyPiecesToOwner();
    }
    if (reducer && c != 0) {
        reducer->seamAngles = seams;
        DevelopOutletReducer(*reducer, ReducerJoint1261);
    }
}

void ItemClass1261::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    const double R = D / 2;
    BuildMainWithReducer(*this, *model, *main, reducer.get(), L, R, L / 2);
    for (int i = 0; i < branches.count(); ++i) {
        AngledBranchStub& stub = *branches.at(i);
        const int k = branchGroups[size_t(i)], g = groupStart(k);
        stub.buildModel(O, 2 * k + 4, k + 1);
        // The second pass needs the bodies only, so the marks are left out.
        if (secondPass)
            continue;
        // Middle of the opening on the main's surface: a position of 200 and a footprint of 353.6
        // give x = 376.8.
        const Point3D foot(stub.position + stub.footprint / 2, R, 0);
        if (i == 0) {
            model->annotateDimension(g, foot.plusY(stub.branchLength), EndView1261, 0, 0);
            model->annotateDimension(g + GroupLength, foot.plusY(stub.branchLength / 2), MarkView1261, 0, 0);
            // A centred position has no number of its own to mark.
            if (parameterSpecialIndex(g + GroupPosition) < 0)
                model->annotateDimension(g + GroupPosition, Point3D(stub.position / 2, R, 0), MarkView1261, 0, 0);
        }
        // The mode-3 end at the foot carries no mark.
        model->skipConnectorNumbers(1);
        model->annotateConnector(foot.plusY(stub.branchLength), EndView1261, 0, 1, 0);
    }
}
