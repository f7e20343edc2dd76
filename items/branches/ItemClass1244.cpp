/*
 * Turns an item's stored sizes into branch pieces on a round main, then draws them as flat parts
 * or as a 3D model. The constructor and upgradeParameters decide which parameters and options a
 * pattern shows, and readDimensions builds the main and the collars from the active ones.
 * checkDimensions calls readDimensions itself; developFlatPattern and fillModel both start with
 * checkDimensions, so they work on freshly built collars and stop on refused sizes. The direct
 * flag, set in upgradeParameters, selects both the overlap check and developDirect. collars and
 * collarGroups run in parallel and must be filled together.
 */
#include "items/branches/ItemClass1244.h"

#include "items/branches/BranchConventions.h"
#include "items/branches/CollarMains.h"
#include "items/branches/DevelopedRails.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/CrossSection.h"
#include "geometry/Island.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"

#include <algorithm>
#include <cmath>

namespace {

// The lists are handed over without a count, so the closing -1 has to stay last. A choice's place
// in its list is the value the code tests: MainPieces 0, 1 or 2 is the number of pieces.
const int32_t Allowances1244[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1244[] = {1131, 990, 991, -1};
const int32_t BranchPieceChoices1244[] = {1132, 990, 991, -1};
const int32_t SeamPlacements1244[] = {193, 1709, -1};
const int32_t JointMarks1244[] = {1148, 3748, 3646, -1};
const int32_t JointMarksWithNone1244[] = {1148, 3748, 3646, 38, -1};
const int32_t CentredName1244[] = {837, -1};
const int32_t SeamNames1244[] = {1471, 1472, -1};
constexpr int RoundSection1244 = 2, SideEdgePattern1244 = 311;
constexpr int EndView1244 = 45, MarkView1244 = 9, AxisStyle1244 = 2;

// Patterns whose branch lies level with the side of the main. readDimensions works out their
// offset from the two diameters, so the offset parameter is hidden for them.
bool FlushPattern(int p)
{
    return IsOneOf(p, 63, 383, 384);
}

// Patterns for which readDimensions makes two collars from one group, the second turned to 270
// with the offset negated.
bool TwinPattern(int p)
{
    return p == 379 || p == 383;
}

// Along the main the two footprints overlap, and round it the two arcs between their walls.
bool FlaredOpeningsOverlap(const FlaredBranchTap& a, const FlaredBranchTap& b)
{
    // The angle where the opening starts round the main. Wall angles are relative to the branch,
    // and a branch at rotation 90 needs no turning, hence the 90 taken off.
    auto from = [](const FlaredBranchTap& t) { return NormaliseAngle(t.wallAngle1 + t.rotation - 90); };
    auto sweep = [](const FlaredBranchTap& t) { return NormaliseAngle(t.wallAngle2 - t.wallAngle1); };
    return OpeningsOverlap(a, from(a), sweep(a), b, from(b), sweep(b));
}

} // namespace

bool ItemClass1244::directPattern(int p)
{
    return IsOneOf(p, 81, 379, 383, 384);
}

ItemClass1244::ItemClass1244(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without parameters and options.
    if (patternNumber == 0)
        return;
    AddRoundMainParameters(*this, 300, 500);
    for (int k = 0; k < 2; ++k) {
        const struct {
            double value;
            int32_t label, unitKind;
        } places[] = {{200, 1088, UnitKindLength}, {100, 1090, UnitKindLength}, {400, 1118, UnitKindLength},
                      {45, 3, UnitKindPlain},      {45, 3, UnitKindPlain},      {125, 1014, UnitKindLength},
                      {125, 1014, UnitKindLength}, {200, 1048, UnitKindLength}, {0, 967, UnitKindLength},
                      {90, 1091, UnitKindPlain},   {50, 1380, UnitKindLength}};
        // The table must follow the order of the Group enum, because the index becomes the
        // parameter number: the first group fills 4 to 14, the second 15 to 25.
        for (int i = 0; i < 11; ++i)
            addParameter(InDatabaseUnits(new Parameter(groupStart(k) + i, places[i].value, places[i].label,
                                                       places[i].unitKind)));
    }
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1244));
    addOption(new ChoiceOption(Branch1Allowance, 0, 1507, Allowances1244));
    addOption(new ChoiceOption(Branch2Allowance, 0, 1507, Allowances1244));
    addOption(new RangeOption(OpeningClearance, 0, -100, 100, 1733));
    addOption(new RangeOption(BranchAllowance1, 0, 0, 100, 1700));
    addOption(new RangeOption(BranchAllowance2, 0, 0, 100, 1700));
    addOption(new RangeOption(MainSeam, 0, 0, 360, 98));
    // The argument hides the member of the same name, so the member has to be set through this;
    // hasMainDuct and the later methods read the member.
    this->patternNumber = patternNumber;
    const int p = patternNumber;
    const int g1 = groupStart(0);
    if (p == 81)
        hideParameter(MainLength);
    if (IsOneOf(p, 379, 383, 384))
        hideParameter(MainExtension2);
    // The hidden parameters decide how the taper is found. Pattern 311 keeps the opening's width
    // and loses the taper, so taperAngle derives it from the width; 379, 383 and 384 lose both and
    // use the main's length; 81 keeps the taper and derives the main's length from it.
    if (p != SideEdgePattern1244)
        for (int n : {GroupWidth, GroupEdge1, GroupEdge2})
            hideParameter(g1 + n);
    if (IsOneOf(p, 311, 379, 383, 384))
        hideParameter(g1 + GroupTaper);
    if (p == SideEdgePattern1244)
        hideParameter(g1 + GroupAngle);
    if (IsOneOf(p, 81, 311, 379, 383, 384))
        hideParameter(g1 + GroupPosition);
    if (IsOneOf(p, 81, 379, 886))
        setCalculatedParameter(g1 + GroupOffset, 0);
    if (IsOneOf(p, 63, 98, 383, 384))
        hideParameter(g1 + GroupOffset);
    // These patterns have one group: its rotation is fixed at 90 and the whole second group,
    // parameters 15 to 25, is hidden, which makes readDimensions pass over it.
    if (IsOneOf(p, 62, 63, 81, 98, 311, 379, 383, 384, 886)) {
        setCalculatedParameter(g1 + GroupRotation, 90);
        for (int n = groupStart(1); n < groupStart(2); ++n)
            hideParameter(n);
        setCalculatedParameter(groupStart(1) + GroupRotation, 270);
    }
    if (TwinPattern(p))
        setCalculatedParameter(groupStart(1) + GroupRotation, 270);
}

ItemClass1244::~ItemClass1244() = default;

double ItemClass1244::length()
{
    return parameterValue(hasMainDuct() ? MainLength : groupStart(0) + GroupLength);
}

double ItemClass1244::costMeasure()
{
    // With zero main pieces the main is not made, so the branch's length is measured instead.
    const bool main = optionValue(MainPieces) != 0 && hasMainDuct();
    return parameterValue(main ? MainLength : groupStart(0) + GroupLength);
}

int ItemClass1244::primaryDrawFlag()
{
    return BranchOutletEnd(*this);
}

int ItemClass1244::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Entry n is the record's field for parameter n, so there must be 26 entries, and a field may
    // serve several parameters. Field 12 fills both the first group's width (6) and its angle (8):
    // pattern 311 hides the angle, the others hide the width.
    static const int dimensions[] = {1, 5, 17, 18, 4, 11, 12, 14, 12, 8, 19, 6, 13,
                                     14, 19, 4, 11, 12, 6, 8, 8, 19, 16, 13, 14, 7};
    for (int n = 0; n < 26; ++n)
        takeRecordDimension(dimensions[n], n, record);
    const double centred = record.optionValue(3);
    // The record marks a centred branch by a separate option. It becomes the position's special
    // value, which readDimensions later replaces by a worked-out place.
    if (patternNumber == 62 && isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    static const int options[][2] = {{1, MainAllowance},    {2, Branch1Allowance}, {3, Branch2Allowance},
                                     {4, OpeningClearance}, {5, BranchAllowance1}, {6, BranchAllowance2},
                                     {8, MainSeam}};
    for (const auto& o : options)
        takeRecordOption(o[0], o[1], record);
    return 1;
}

void ItemClass1244::upgradeParameters()
{
    const int p = patternNumber;
    for (int k = 0; k < 2; ++k)
        if (Parameter* q = parameter(groupStart(k) + GroupPosition))
            q->setSpecialValues(CentredName1244);
    setOptionLabel(BranchAllowance1, 2307);
    setOptionLabel(BranchAllowance2, 2306);
    // The version blocks run in ascending order, so an old item passes through each step it lacks
    // and a current one through none. A new parameter or option needs its own block and a higher
    // CurrentVersion.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1244));
        addOption(new ChoiceOption(BranchPieces, 2, 1126, BranchPieceChoices1244));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3)
        parameterSetVersion = 3;
    if (Option* o = option(MainSeam))
        o->setSpecialValues(SeamNames1244);
    // Gives inactive piece options one main piece and two branch pieces, the same defaults
    // developFlatPattern assumes. Pattern 886 hides the main's option again at the end of this
    // method, so that step must stay after this loop.
    for (const auto& [k, value] : {std::pair{int(MainPieces), 1.0}, {int(BranchPieces), 2.0}})
        if (!isOptionActive(k)) {
            setOptionState(k, OptionKindChoice);
            optionValue(k) = value;
        }
    if (p == 832) {
        setParameterPrimary(groupStart(0) + GroupOffset);
        setParameterPrimary(groupStart(1) + GroupOffset);
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
        setCalculatedParameter(groupStart(1) + GroupRotation, 270);
        for (int n : {GroupWidth, GroupEdge1, GroupEdge2})
            hideParameter(groupStart(1) + n);
    }
    if (p == 62)
        setParameterPrimary(groupStart(0) + GroupOffset);
    // Has to be set before the step to version 5, which hides the joint mark unless the pattern is
    // direct.
    direct = directPattern(p);
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(SeamPlacement, 0, 1693, SeamPlacements1244));
        if (p != SideEdgePattern1244 && p != 832)
            hideOption(SeamPlacement);
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(JointMark, 0, 3859, JointMarks1244));
        if (!direct)
            hideOption(JointMark);
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < CurrentVersion) {
        // Adds a fourth choice at the end, so stored values 0 to 2 keep their meaning; value 3
        // reaches the default case of addJointMarker and draws no mark.
        setOptionChoices(JointMark, JointMarksWithNone1244);
        parameterSetVersion = CurrentVersion;
    }
    for (int n : {int(MainExtension1), int(MainExtension2), groupStart(0) + GroupExtension,
                  groupStart(1) + GroupExtension})
        setParameterSpecialValue(n);
    if (!hasMainDuct()) {
        for (int n : {int(MainLength), int(MainExtension1), int(MainExtension2)})
            hideParameter(n);
        // Without a main there is nothing to measure a position from, so the special value makes
        // readDimensions centre the branch.
        setCalculatedParameter(groupStart(0) + GroupPosition, SpecialValueBase);
        hideOption(MainPieces);
    }
}

double ItemClass1244::taperAngle(int p, double d, double l, double mainLength)
{
    if (isParameterActive(p + GroupTaper))
        return parameterValue(p + GroupTaper);
    // The opening is wider than the branch by (u - d) / 2 on each side over the length l. With u
    // 400, d 200 and l 100 that is 100 over 100, a taper of 45 degrees.
    const double u = isParameterActive(p + GroupWidth) ? parameterValue(p + GroupWidth) : mainLength;
    return VectorAngle((u - d) / 2, l, false, 0.01);
}

void ItemClass1244::readDimensions()
{
    // Everything derived is dropped first, because this method runs again at every check; without
    // it collars would pile up.
    collars.deleteAllObjects();
    collarGroups.clear();
    main.reset();
    ensureCalculated();
    const int pattern = patternNumber;
    Dm = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    const int g1 = groupStart(0);
    // An inactive main length is exactly the first branch's opening: diameter 200, length 100 and
    // taper 45 give 2 * 100 * 1 + 200 = 400.
    L = isParameterActive(MainLength) ? parameterValue(MainLength)
                                      : 2 * parameterValue(g1 + GroupLength) * tand(parameterValue(g1 + GroupTaper)) +
                                            parameterValue(g1);
    e1 = parameterOrConnectorValue(MainExtension1, 1);
    e2 = isParameterActive(MainExtension2) ? parameterOrConnectorValue(MainExtension2, 2) : e1;
    main = std::make_unique<RoundRunWrap>(this, Dm, L, e1, e2, nullptr);
    const bool onCentreLine = ownerSetting() != 0;
    for (int k = 0; k < 2; ++k) {
        const int p = groupStart(k);
        if (!isParameterActive(p))
            continue;
        const double d = sizeWithConnectorParam(parameterValue(p), 2, Branch1Allowance + k, 3);
        // Written as a negated comparison so that a diameter that is not a number is skipped as
        // well. If no group passes, collars stays empty and checkDimensions refuses the item.
        if (!(d > 0))
            continue;
        // The collar needs its length from the main's surface. Pattern 311, and items whose owner
        // measures to the centre line, give it from the main's axis, so half the main comes off:
        // 400 on a main of 300 leaves 250.
        double l = parameterValue(p + GroupLength);
        if (pattern == SideEdgePattern1244)
            l -= Dm / 2;
        if (onCentreLine)
            l -= Dm / 2;
        const double t = taperAngle(p, d, l, L);
        const double a = parameterValue(p + GroupAngle);
        double limit1 = isParameterActive(p + GroupEdge1) ? parameterValue(p + GroupEdge1) : FlaredBranchTap::NoLimit;
        double limit2 = isParameterActive(p + GroupEdge2) ? parameterValue(p + GroupEdge2) : FlaredBranchTap::NoLimit;
        double x = 0, s = 0;
        // s is half the footprint, d / 2 plus the taper's reach. A position given to the branch's
        // centre less s is the opening's near edge, which is what x holds.
        if (onCentreLine)
            OffsetByTangent(d / 2, t, l, s);
        if (isParameterActive(p + GroupPosition) && parameterSpecialIndex(p + GroupPosition) < 0) {
            x = parameterValue(p + GroupPosition) - s;
            setParameterFallback(p + GroupPosition, x + s);
        } else {
            // Centres the footprint on the main. With L 500, d 200, l 100 and taper 45 the
            // footprint is 400, so x is 50 and 50 is left at the far end.
            x = ((L - d) - 2 * l * tand(t)) / 2;
            setParameterFallback(p + GroupPosition, onCentreLine ? x + s : x);
        }
        double o = parameterValue(p + GroupOffset);
        if (FlushPattern(pattern)) {
            // Shifts the branch until its side meets the main's side: main 300 and branch 200 give
            // an offset of -50, and the second edge is limited to the main's radius, 150.
            limit2 = Dm / 2;
            o = -(Dm / 2 - d / 2);
        }
        const double rotation = parameterValue(p + GroupRotation);
        const double ext = parameterOrConnectorValue(p + GroupExtension, 3);
        // release hands the piece to collars, which owns it. The group number pushed next keeps
        // the two lists in step, also for the twin, which repeats the same group.
        collars.insertAt(RoundFlaredBranchTap(this, Dm, d, l, t, a, x, o, rotation, ext, limit1, limit2).release(), -1);
        collarGroups.push_back(k);
        if (TwinPattern(pattern)) {
            collars.insertAt(RoundFlaredBranchTap(this, Dm, d, l, t, a, x, -o, 270, ext, limit1, limit2).release(), -1);
            collarGroups.push_back(k);
        }
    }
    const int n = isOptionActive(MainPieces) ? int(optionValue(MainPieces)) : 1;
    if (n == 0)
        return;
    // No branch piece: the option's own angle (0 for a special value), not the first piece's.
    const bool hasCollar = collars.count() > 0;
    double c = 0;
    if (hasCollar) {
        const FlaredBranchTap& first = *collars.at(0);
        // The middle of the first opening as an angle round the main, from which MainSeamStart can
        // place the seam. Walls at 30 and 150 with rotation 90 give 90.
        c = (first.wallAngle1 + first.wallAngle2) / 2 + first.rotation - 90;
    }
    const double seam = MainSeamStart(*this, MainSeam, hasCollar, c);
    main->cutAngles.push_back(seam);
    // Two pieces need a second cut opposite the first: a seam at 90 adds one at 270.
    if (n == 2)
        main->cutAngles.push_back(NormaliseAngle(seam + 180));
}

// Returns DimensionsValid, DimensionsRefused or the number of the parameter to blame. On success
// collars holds at least one piece, which fillModel and uncoveredArc rely on when they take the
// first.
int ItemClass1244::checkDimensions(int)
{
    if (hasMainDuct())
        if (const int p = CheckMainSizes(*this, true); p != DimensionsValid)
            return p;
    readDimensions();
    if (collars.count() == 0)
        return DimensionsRefused;
    // Directly developed pieces whose openings overlap round the main cannot share one sheet.
    if (direct) {
        for (int part = 0; part < std::min(2, collars.count()); ++part)
            if (uncoveredArc(part) < -0.0004 * unitScale())
                return groupStart(0) + GroupDiameter;
        return DimensionsValid;
    }
    if (!hasMainDuct())
        return DimensionsValid;
    // An opening must lie on the main, and two openings must not overlap: either would cut the blank apart.
    for (int c = 0; c < collars.count(); ++c) {
        FlaredBranchTap& t = *collars.at(c);
        const int p = groupStart(collarGroups[size_t(c)]);
        // Blames the position where the pattern shows one, otherwise the branch's diameter.
        const int place = isParameterActive(p + GroupPosition) ? p + GroupPosition : p + GroupDiameter;
        if (!t.fitsOnMain(*main))
            return place;
        for (int e = 0; e < c; ++e)
            if (FlaredOpeningsOverlap(*collars.at(e), t))
                return place;
    }
    return DimensionsValid;
}

void ItemClass1244::declareConnectors()
{
    // The branch is declared third, after the main's two ends, matching the numbers used
    // elsewhere: 1 and 2 for the main, 3 for the branches. Both groups use connector 3, though it
    // is declared on the first group's diameter.
    declareConnector(MainDiameter, MainDiameter, RoundSection1244, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1244, -1, "", 1);
    declareConnector(groupStart(0), groupStart(0), RoundSection1244, -1, "#1", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "#1");
}

void ItemClass1244::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    if (direct) {
        developDirect();
        return;
    }
    const int m = isOptionActive(MainPieces) ? int(optionValue(MainPieces)) : 1;
    const int b = isOptionActive(BranchPieces) ? int(optionValue(BranchPieces)) : 2;
    const bool quarters = optionValue(SeamPlacement) == 1;
    DevelopMainCollarsAndFrames<FlaredBranchTap>(
        *this, *main, collars, hasMainDuct() && m > 0, optionValue(OpeningClearance), 2, -1, -1, true,
        [&](FlaredBranchTap& collar, int) {
            if (b <= 0)
                return;
            // Split places are point numbers round a section of s + 8 steps. For s 72 that is 80:
            // the cuts fall at 0 and 40, or with quarter placement at 20 and 60, half the round
            // apart either way.
            const int s = diameterRowValue(collar.width);
            collar.splitList.clear();
            collar.splitList.push_back(quarters ? (s + 8) / 4 : 0);
            if (b == 2)
                collar.splitList.push_back(quarters ? (3 * s + 24) / 4 : (s + 8) / 2);
            Passer passer;
            passer.addInt1(3);
            passer.addInt1(0);
            passer.addInt2(2);
            passer.addDouble(optionValue(BranchAllowance1));
            passer.addDouble(optionValue(BranchAllowance2));
            collar.developStub(&passer);
            collar.copyPiecesToOwner();
        });
}

void ItemClass1244::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const Point3D O(0, 0, 0);
    const double R = Dm / 2;
    if (hasMainDuct())
        main->buildModel(O, 1, 2);
    else
        model->skipConnectorNumbers(2);
    for (int c = 0; c < collars.count(); ++c)
        collars.at(c)->buildModel(O, 3, c == 0 ? 1 : 0);
    const FlaredBranchTap& first = *collars.at(0);
    const int p = groupStart(collarGroups[0]);
    // The middle of the first opening on the main's surface, and the branch end straight above it;
    // the marks below are placed from these two points.
    const Point3D foot(first.position + first.footprint / 2, R, 0), end = foot.plusY(first.branchLength);
    if (!hasMainDuct())
        model->addConnectorSolid(end.plusY(first.extension), 270, 3, 0, 0, 0, 0);
    // A second pass draws the solids but adds no dimension or connector marks.
    if (secondPass)
        return;
    if (hasMainDuct()) {
        const double e1 = parameterValue(MainExtension1), e2 = parameterValue(MainExtension2);
        model->annotateDimension(MainDiameter, O.minusX(e1), EndView1244, 0, 0);
        model->annotateDimension(MainLength, Point3D(L / 2, -R, 0), MarkView1244, 0, 0);
        model->annotateDimension(MainExtension1, Point3D(-e1 / 2, R, 0), MarkView1244, 0, 0);
        model->annotateDimension(MainExtension2, Point3D(L + e2 / 2, R, 0), MarkView1244, 0, 0);
        model->annotateConnector(O.minusX(e1), EndView1244, 0, 1, 0);
        model->annotateConnector(O.plusX(L + e2), EndView1244, 0, 1, 0);
    }
    model->annotateDimension(p, end.plusY(first.extension), EndView1244, 0, 0);
    model->annotateDimension(p + GroupLength, MidPoint3D(foot, end), MarkView1244, 0, 0);
    if (isParameterActive(p + GroupPosition) && parameterSpecialIndex(p + GroupPosition) < 0)
        model->annotateDimension(p + GroupPosition, Point3D(first.position / 2, R, 0), MarkView1244, 0, 0);
    model->annotateDimension(p + GroupExtension, end.plusY(first.extension / 2), MarkView1244, 0, 0);
    if (model->connectorsWanted())
        model->addLine(end, end.plusY(first.extension), MarkView1244, AxisStyle1244);
    model->annotateConnector(end.plusY(first.extension), EndView1244, 0, 1, 0);
}

// The position moves by half the branch and the taper's reach over the surface length; the same taper as
// readDimensions gives the collar.
void ItemClass1244::convertGroups(bool toSurface)
{
    const double half = parameterValue(MainDiameter) / 2;
    for (int k = 0; k < 2; ++k) {
        const int p = groupStart(k);
        if (!isParameterActive(p))
            continue;
        double& length = parameterValue(p + GroupLength);
        // Both directions work out the taper from the surface length, so converting there and back
        // restores the position. With main 300, length 400, diameter 200 and taper 45, the surface
        // length is 250 and s is 350: position 600 becomes 250, and later 600 again.
        const double surface = toSurface ? length - half : length;
        length = toSurface ? surface : length + half;
        double& position = parameterValue(p + GroupPosition);
        // A centred position is a special value, not a distance, and must stay as it is; the
        // length above has been converted already.
        if (!isParameterActive(p + GroupPosition) || !(position < SpecialValueBase))
            continue;
        const double d = parameterValue(p);
        double s = 0;
        OffsetByTangent(d / 2, taperAngle(p, d, surface, parameterValue(MainLength)), surface, s);
        position += toSurface ? -s : s;
    }
}

void ItemClass1244::radiusToThroat()
{
    convertGroups(true);
}

void ItemClass1244::radiusToCentre()
{
    convertGroups(false);
}

void ItemClass1244::addJointMarker(int end)
{
    switch (int(optionValue(JointMark))) {
    case 0:
        addConnectorNotch(end, 0, -1);
        break;
    case 1:
        addSectionSizedElement(1, 0);
        break;
    case 2:
        addSectionSizedElement(0, 0);
        break;
    default:
        break;
    }
}

double ItemClass1244::uncoveredArc(int part) const
{
    const double R = Dm / 2;
    const FlaredBranchTap& first = *collars.at(0);
    // One piece: the gap runs from its second wall round the bottom to its first. Walls at 30 and
    // 150 give -120, normalised to 240 degrees, or about 628.3 on a radius of 150.
    if (collars.count() < 2)
        return NormaliseAngle(first.wallAngle1 - first.wallAngle2) * R * Pi / 180;
    const FlaredBranchTap& second = *collars.at(1);
    const FlaredBranchTap& a = part == 0 ? second : first;
    const FlaredBranchTap& b = part == 0 ? first : second;
    // The two pieces sit half a turn apart, hence the 180. Walls at 20 and 160 on both leave 20 +
    // 20 = 40 degrees. The sum is not normalised, so an overlap stays negative for checkDimensions
    // to find.
    return ((180 - a.wallAngle2) + b.wallAngle1) * R * Pi / 180;
}

void ItemClass1244::developDirect()
{
    const int N = roundUpToMultiple(1, diameterRowValue(Dm));
    // Places on a half's rail. For N 72 the section has 80 steps, a half ends at m = 40, and the
    // wall's edge along the main lies between points k + 1 = 19 and k + 3 = 21, round the half's
    // middle at 20.
    const int k = N / 4, m = N / 2 + 4;
    const double R = Dm / 2;
    // Each piece's surface from its opening on the main (wrapped between its wall angles, from its position
    // over its footprint) to its round end, in two halves: the first on its second wall's side, the second
    // on its first wall's, each holding half of both main ends' arcs and its wall's edge along the main.
    struct Halves {
        DevelopedRails first, second;
    };
    std::vector<Halves> halves;
    for (int c = 0; c < collars.count(); ++c) {
        const FlaredBranchTap& t = *collars.at(c);
        const Point3D near(t.position, 0, 0), far(t.position + t.footprint, 0, 0);
        CrossSection foot =
            CrossSection::constructTwoHalfRounds(near, far, Dm, Dm, t.wallAngle1, t.wallAngle2, N);
        CrossSection end =
            CrossSection::constructRound(Point3D(t.position + t.footprint / 2, R + t.branchLength, t.offset),
                                         t.width, 180, N);
        // Both sections must be shifted by the same quarter round, because develop pairs their
        // points by number.
        foot.shiftStart(N / 4 + 2);
        end.shiftStart(N / 4 + 2);
        auto develop = [&](int from, int to) {
            PointList ra, rb;
            for (int i = from; i <= to; ++i) {
                ra.insertAt(foot.pointAt(i));
                rb.insertAt(end.pointAt(i));
            }
            return DevelopRails(*this, ra, rb);
        };
        halves.push_back({develop(0, m), develop(m, N + 8)});
        // Leaves before a part is begun, so a piece that fails to develop yields no partial
        // drawing.
        if (halves.back().first.empty() || halves.back().second.empty())
            return;
    }
    // One footprint serves both pieces, since twins share diameter, length, taper and position.
    const double F = collars.at(0)->footprint;
    // One part: the first half a above its wall's edge, the second half b below its own, the main's uncovered
    // arc G between the two edges.
    auto joinPart = [&](DevelopedRails& a, DevelopedRails& b, double G) {
        a.placeOn(k + 1, k + 3, Point3(F / 2, 0), Point3(-F / 2, 0));
        // The point numbers are swapped against the first half because the second faces the other
        // way. That puts the first half's k + 1 opposite the second's k + 3 at the same x, with
        // the gap G between them.
        b.placeOn(k + 3, k + 1, Point3(F / 2, -G), Point3(-F / 2, -G));
        auto lineTo = [&](const Point3& p) { LineToRailPoint(*this, p); };
        auto run = [&](const std::vector<Point3>& rail, int from, int to) { RunAlongRail(*this, rail, from, to); };
        auto endPath = [&](int n) {
            useEndConnector(n, 0, 1, 0);
            beginConnectorPath(LeftSide, CutLayer);
        };
        auto seamPath = [&](int side) {
            useSeam(1, side, 1, 0);
            beginSeamPath(LeftSide, CutLayer);
        };
        beginPart();
        a.copyOtherIslands(*this);
        b.copyOtherIslands(*this);
        beginIsland(IslandOuter, 1);
        // The outline starts at the first half's point 0, and the second endAndHalf call ends
        // there, which closes it.
        setPenPosition(a.fa[0].x, a.fa[0].y);
        // An end's circle: one half's share of its arc, across the gap, the other's share (a mark where each
        // meets the gap); then up the other half's side, round its half of the branch end (a mark half-way
        // round, where the two halves meet), and down its other side.
        auto endAndHalf = [&](int end, const DevelopedRails& from, const DevelopedRails& to, int side) {
            endPath(end);
            // Runs start one point after the pen's place: it already stands on point 0 here, on k
            // + 3 after the gap and on m at the branch end.
            run(from.fa, 1, k + 1);
            addJointMarker(end);
            const Point3& across = to.fa[size_t(k + 3)];
            if (lineBy(across.x - from.fa[size_t(k + 1)].x, across.y - from.fa[size_t(k + 1)].y, 0, 0))
                addJointMarker(end);
            run(to.fa, k + 4, m);
            finishPath();
            seamPath(side);
            lineTo(to.fb[size_t(m)]);
            finishPath();
            endPath(3);
            run(to.fb, m - 1, k + 2);
            addJointMarker(3);
            run(to.fb, k + 1, 0);
            finishPath();
            seamPath(side);
            lineTo(to.fa[0]);
            finishPath();
        };
        endAndHalf(1, a, b, 0);
        endAndHalf(2, b, a, 1);
        finishIsland(1, 0);
        finishPart(0, 0);
    };
    if (halves.size() == 1) {
        joinPart(halves[0].first, halves[0].second, uncoveredArc(0));
    } else {
        // Two pieces round the main: each part joins one piece's half to the other's across the arc between.
        joinPart(halves[1].first, halves[0].second, uncoveredArc(0));
        joinPart(halves[0].first, halves[1].second, uncoveredArc(1));
    }
    // The extensions are the job item's strips of their ends, one at the branch end of every piece.
    addConnectorStrip(Dm, e1, 1, DictionaryText(1715), 0, 2);
    addConnectorStrip(Dm, e2, 2, DictionaryText(1714), 0, 2);
    for (int c = 0; c < collars.count(); ++c)
        addConnectorStrip(collars.at(c)->width, collars.at(c)->extension, 3, DictionaryText(1380), 0, 2);
}
