/*
 * Develops and models a round main with up to two rectangular branches, each fitted to it by a
 * saddle collar. Stored values go through readDimensions, which makes the main's wrap and a collar
 * for each group that has a size, and then through checkDimensions, which tests those objects. The
 * flat pattern and the model both begin with checkDimensions and carry on with the objects it
 * leaves behind, so neither calls readDimensions itself. collars and collarGroups run in parallel:
 * one holds the object, the other the parameter group it came from.
 */
#include "items/branches/ItemClass1270.h"

#include "items/branches/CollarMains.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectangularSaddleTap.h"
#include "items/components/RunWrap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t Allowances1270[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1270[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1270[] = {1132, 991, 992, -1};
const int32_t MissChoices1270[] = {837, 4648, -1};
const int32_t CentredName1270[] = {837, -1};
const int32_t FirstSeamNames1270[] = {1471, 1472, -1};
const int32_t NotGivenName1270[] = {553, -1};
constexpr int RoundSection1270 = 2, RectangularSection1270 = 1;
constexpr int EndView1270 = 45, BranchView1270 = 27, MarkView1270 = 9;

} // namespace

ItemClass1270::ItemClass1270(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 500, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 50, 77, UnitKindLength)));
    // Both groups get the same eight values except for the rotation: 90 for the first and 270 for
    // the second, which puts them on opposite sides of the main.
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k);
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{200, 1118, UnitKindLength}, {200, 1119, UnitKindLength},        {150, 1090, UnitKindLength},
                      {45, 3, UnitKindPlain},      {100, 1048, UnitKindLength},        {0, 967, UnitKindLength},
                      {k == 0 ? 90.0 : 270.0, 1091, UnitKindPlain}, {0, 1047, UnitKindLength}};
        for (int i = 0; i < 8; ++i)
            addParameter(InDatabaseUnits(new Parameter(g + i, places[i].value, places[i].label, places[i].unitKind)));
    }
    // NotchSpacing, NotchValue, FrameAlong and MissMode are not made here; upgradeParameters adds
    // them according to the item's version.
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1270));
    addOption(new RangeOption(CollarValue1, 0, 0, 100, 2307));
    addOption(new RangeOption(CollarValue2, 0, 0, 100, 2306));
    addOption(new RangeOption(UnusedValue, 0, -100, 100, 1733));
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1270));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1270));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    addOption(new RangeOption(MainSeam1, 270, 0, 360, 1692));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(FrameAcross, 0, 0, NoUpperLimit(), 2628));
    addOption(new RangeOption(ExtraDrop, 0, 0, NoUpperLimit(), 2821));
    this->patternNumber = patternNumber;
}

ItemClass1270::~ItemClass1270() = default;

// The collar's shape variant follows from the pattern number alone: 58 and 817 give 1, 837 gives
// 2, and any other number 0. readDimensions hands it to each collar.
int ItemClass1270::collarSubKind() const
{
    if (patternNumber == 58 || patternNumber == 817)
        return 1;
    return patternNumber == 837 ? 2 : 0;
}

double ItemClass1270::length()
{
    // Without a main duct the first branch's length stands for the whole item.
    return parameterValue(hasMainDuct() ? MainLength : groupStart(0) + GroupLength);
}

int ItemClass1270::takeDimensionRecord(const DimensionRecord& record)
{
    // Each pair is the record's number, then this item's parameter. Parameters 7, 9 and 10 are not
    // in the table, so the record leaves them as they are.
    static const int dimensions[][2] = {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {10, 4},
                                        {12, 5}, {11, 6}, {13, 8}, {6, 11}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, BranchPieces, record);
    // A given 0 here means a centred branch. It is stored as the special value that readDimensions
    // recognises, and it has to come after the loop above, which writes a plain number to the
    // position.
    const double centred = record.optionValue(3);
    if (isGiven(centred) && centred == 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    takeRecordOption(4, MainAllowance, record);
    takeRecordOption(3, CollarValue1, record);
    takeRecordOption(2, CollarValue2, record);
    ensureCalculated();
    return 1;
}

void ItemClass1270::upgradeParameters()
{
    // The steps run in rising order, each raising the version that the next one compares. An item
    // at version 3 skips this step and takes the next; one that is already current adds nothing,
    // so repeated calls do not add the options twice.
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(NotchSpacing, 0, 0, NoUpperLimit(), 3680));
        addOption(new RangeOption(NotchValue, 30, 0, 180, 3681));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(FrameAlong, SpecialValueBase, 0, NoUpperLimit(), 3972));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(MissMode, 0, 4647, MissChoices1270));
        parameterSetVersion = CurrentVersion;
    }
    // What follows does not depend on the version and is applied on each call: names of special
    // values, hidden options and fixed values.
    if (Option* o = option(FrameAlong))
        o->setSpecialValues(NotGivenName1270);
    for (int k = 0; k < 2; ++k)
        if (Parameter* p = parameter(groupStart(k) + GroupPosition))
            p->setSpecialValues(CentredName1270);
    if (Option* o = option(MainSeam1))
        o->setSpecialValues(FirstSeamNames1270);
    setParameterSpecialValue(MainExtension1);
    setParameterSpecialValue(MainExtension2);
    if (patternNumber != 58)
        hideOption(MissMode);
    if (patternNumber == 58 || patternNumber == 817 || patternNumber == 837)
        hideOption(ExtraDrop);
    // A one-branch pattern has its angle, offset and rotation set to 45, 0 and 90 as calculated
    // parameters, and the second group's parameters are hidden.
    if (oneBranch()) {
        setCalculatedParameter(groupStart(0) + GroupAngle, 45);
        setCalculatedParameter(groupStart(0) + GroupOffset, 0);
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
    }
}

void ItemClass1270::readDimensions()
{
    // The old main, collars and group list are cleared together, so a repeated call does not
    // append to the last result.
    main.reset();
    collars.deleteAllObjects();
    collarGroups.clear();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    L = parameterValue(MainLength);
    R = D / 2;
    main = std::make_unique<RoundRunWrap>(this, D, L, parameterOrConnectorValue(MainExtension1, 1),
                                          parameterOrConnectorValue(MainExtension2, 2), nullptr);
    for (int k = 0; k < 2; ++k) {
        const int g = groupStart(k);
        const double w = parameterValue(g + GroupWidth), d = parameterValue(g + GroupDepth);
        // A group without a positive width and depth is left out, and a NaN counts as left out.
        // Collar numbers can then differ from group numbers: with the first group empty, collar 0
        // belongs to group 1 and collarGroups is {1}.
        if (!(w > 0 && d > 0))
            continue;
        // Any special value counts as centred; the collar then gets NotGiven and finds its own
        // position from the main's length L and its other sizes.
        const bool centred = parameterSpecialIndex(g + GroupPosition) >= 0;
        auto* collar = new RectangularSaddleTap(
            this, D, w, d, parameterValue(g + GroupLength), parameterValue(g + GroupAngle),
            centred ? RectangularSaddleTap::NotGiven : parameterValue(g + GroupPosition), parameterValue(g + GroupOffset),
            parameterValue(g + GroupRotation), parameterValue(g + GroupExtension), optionValue(ExtraDrop),
            collarSubKind(), L, k + 3, optionValue(MissMode) == 0 ? 1 : 0);
        // Index -1 adds at the end, in step with the push_back below. The list owns the collar
        // from here on.
        collars.insertAt(collar, -1);
        collarGroups.push_back(k);
        // Writes the collar's resulting position back as the parameter's fallback, which matters
        // when it was centred.
        setParameterFallback(g + GroupPosition, collar->position);
    }
    const int n = int(optionValue(MainPieces));
    if (n <= 0)
        return;
    // The first split at the first branch's angle round the main (its rotation corrected for its offset).
    double theta = 0;
    if (collars.count() > 0) {
        // An offset branch meets the main's surface away from its rotation angle. With R = 150,
        // offset 75 and rotation 90 the arc cosine of 0.5 is 60, so theta is 90 + 60 - 90 = 60. At
        // offset 0 the arc cosine is 90 and the formula would give the rotation itself.
        const RectangularSaddleTap* c = collars.at(0);
        theta = c->offset == 0 ? c->rotation : c->rotation + arccosd(c->offset, R, false, 0.01) - 90;
    }
    CursorList<double> seams;
    // Without a collar theta is still its starting 0 and says nothing about a branch, so
    // MainSeamStart is also told whether there is one.
    seams.addUnique(MainSeamStart(*this, MainSeam1, collars.count() > 0, theta));
    // Four pieces read MainSeam2, MainSeam3 and MainSeam4 by counting up from the first, so these
    // option numbers must stay neighbours. addUnique drops a repeated angle: two pieces with both
    // angles at 270 leave a single cut.
    for (int i = 1; i < n && i < 4; ++i)
        seams.addUnique(optionValue(MainSeam2 + i - 1));
    for (int i = 0; i < seams.count(); ++i)
        main->cutAngles.push_back(seams.at(i));
}

int ItemClass1270::checkDimensions(int)
{
    for (int p : {MainDiameter, MainLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    // Extensions may be 0, unlike the diameter and length above, which must reach unitScale().
    for (int p : {MainExtension1, MainExtension2})
        if (!parameterInRange(p, 0, NoUpperLimit()))
            return p;
    readDimensions();
    // DimensionsRefused is returned where no single parameter can be named as the cause. This test
    // also guarantees a first collar to the callers that go on after DimensionsValid.
    if (collars.count() == 0)
        return DimensionsRefused;
    for (int c = 0; c < collars.count(); ++c) {
        RectangularSaddleTap& collar = *collars.at(c);
        // Set before fitsOnMain, so that the fit is tested with the piece choice in force.
        collar.onePiece = optionValue(BranchPieces) == 1 ? 1 : 0;
        // The parameter is found through collarGroups, not through c, so that the number returned
        // names the right group. The angles 0 and 180 themselves are refused.
        const double a = parameterValue(groupStart(collarGroups[size_t(c)]) + GroupAngle);
        if (!(a > 0 && a < 180))
            return groupStart(collarGroups[size_t(c)]) + GroupAngle;
        if (!collar.fitsOnMain(*main))
            return DimensionsRefused;
    }
    return DimensionsValid;
}

void ItemClass1270::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int n = int(optionValue(MainPieces)), m = int(optionValue(BranchPieces));
    // Main and collars are developed by the shared routine, which is told by n > 0 whether main
    // pieces are wanted. The function passed in develops one branch; c is its place in collars.
    DevelopMainCollarsAndFrames<RectangularSaddleTap>(
        *this, *main, collars, n > 0, optionValue(OpeningValue), 2, FrameAcross, FrameAlong, true,
        [&](RectangularSaddleTap& collar, int c) {
            // Branch pieces at 0 leaves out the branch's own pieces; the main is governed by n
            // separately.
            if (m <= 0)
                return;
            // The numbers handed on come from the group, so they stay with their branch when the
            // other group is empty: group 1 gets seam 3 and connector 4 even if it is collar 0.
            const int k = collarGroups[size_t(c)];
            Passer passer;
            passer.addInt2(k + 2);
            passer.addInt1(k + 3);
            passer.addDouble(optionValue(CollarValue1));
            passer.addDouble(optionValue(CollarValue2));
            // Notches and the piece choice are set on the collar before developStub is called.
            collar.setArcNotches(optionValue(NotchSpacing), optionValue(NotchValue));
            collar.onePiece = m == 1 ? 1 : 0;
            collar.developStub(&passer);
            collar.copyPiecesToOwner();
        });
}

void ItemClass1270::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0), E(L, 0, 0);
    // Without a main duct a connector solid at the origin takes the main's place, and the collars
    // are still built.
    if (hasMainDuct())
        main->buildModel(O, 1, 2);
    else
        model->addConnectorSolid(O, 270, 1, 0, 0, 0, 0);
    for (int c = 0; c < collars.count(); ++c)
        collars.at(c)->buildModel(O, collarGroups[size_t(c)] + 3, collarGroups[size_t(c)] + 1);
    if (secondPass)
        return;
    // Labels are placed on the first collar, which is the second group's when the first has no
    // size; g follows it.
    const RectangularSaddleTap& first = *collars.at(0);
    const int g = groupStart(collarGroups[0]);
    // The foot lies on the main's surface at the middle of the footprint: position 100 and
    // footprint 200 give x = 200. The end is taken straight out from it by the branch length,
    // whatever the branch's angle. Both points serve to place labels; the solid comes from
    // buildModel.
    const Point3D foot = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(R, first.rotation);
    const Point3D end = Point3D(first.position + first.footprint / 2, 0, 0).polarYZ(R + first.branchLength,
                                                                                    first.rotation);
    model->annotateDimension(MainDiameter, O, EndView1270, 0, 0);
    model->annotateDimension(MainLength, O.plusX(L / 2), MarkView1270, 0, 0);
    model->annotateDimension(g + GroupWidth, end, BranchView1270, 0, 0);
    model->annotateDimension(g + GroupDepth, end, BranchView1270, 0, 0);
    model->annotateDimension(g + GroupLength, MidPoint3D(foot, end), BranchView1270, 0, 0);
    model->annotateDimension(g + GroupPosition, Point3D(first.position / 2, 0, 0).polarYZ(R, first.rotation),
                             MarkView1270, 0, 0);
    model->annotateDimension(g + GroupOffset, foot, MarkView1270, 0, 0);
    model->annotateDimension(g + GroupExtension, end, BranchView1270, 0, 0);
    model->annotateConnector(O, EndView1270, 0, 1, 0);
    model->annotateConnector(E, EndView1270, 0, 1, 0);
    model->annotateConnector(end, BranchView1270, 0, 1, 0);
    model->annotateSeam(O.plusX(L / 2), MarkView1270, 0, 1);
    model->annotateSeam(MidPoint3D(foot, end), MarkView1270, 0, 1);
}

void ItemClass1270::declareConnectors()
{
    // Both ends of the main share one diameter parameter, so it is declared twice, as connectors 1
    // and 2. The branches follow as 3 and 4, matching the k + 3 used for the collars.
    declareConnector(MainDiameter, MainDiameter, RoundSection1270, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1270, -1, "", 1);
    declareConnector(groupStart(0), groupStart(0) + GroupDepth, RectangularSection1270, -1, "#1", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "#1");
    // A one-branch pattern stops here with three connectors and two seams.
    if (oneBranch())
        return;
    declareConnector(groupStart(1), groupStart(1) + GroupDepth, RectangularSection1270, -1, "#2", 1);
    declareSeam(3, 3, "#2");
}
