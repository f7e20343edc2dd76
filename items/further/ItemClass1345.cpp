/*
 * Develops and models a flat-oval transition with up to two branches cut into its sides.
 * readDimensions resolves special values and measuring choices into W1 to C2 and the two Branch
 * records, drops the old meshes and makes a new transition body. buildBranch then pierces the main
 * with one branch's prism and appends the mesh, so it needs a preceding readDimensions. The
 * development runs the branches first, because the main's development takes its openings from the
 * collected meshes. An opening that gets lost there is kept in lostOpening, for the check made
 * after the build to report.
 */
#include "items/further/ItemClass1345.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/OvalTransitionBody.h"
#include "items/further/OvalFittings.h"
#include "items/model/Def3DFace.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/model/SurfaceMesh.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BranchedOvalWidths = 894, BranchedOvalDepths = 895, BranchedOvalRectangular = 896;
constexpr int BranchedOvalOvalSection = 3, BranchedOvalRoundSection = 2;
constexpr int BranchedOvalRunKind = 3;
constexpr double BranchedOvalAngleTolerance = 0.01;
// The offsets' third special value (837): centred.
constexpr double BranchedOvalCentred = 1000002;
const int32_t BranchedOvalRoundNames[] = {142, -1};
const int32_t BranchedOvalCentredNames[] = {837, -1};
const int32_t BranchedOvalMainPieces[] = {1131, 990, 991, 992, -1};
const int32_t BranchedOvalBranchPieces[] = {1132, 990, 991, 992, -1};
const int32_t BranchedOvalLayouts[] = {2346, 2347, 160, 1385, -1};
// Runs parallel to BranchedOvalLayouts: the choice's position in that list picks the code here, so
// the two must be reordered together.
const int32_t BranchedOvalLayoutCodes[] = {1001, 1002, 1000, 1003};
const int32_t BranchedOvalWidthReferences[] = {3314, 3315, 3316, 3317, 4179, -1};
const int32_t BranchedOvalDepthReferences[] = {3318, 3319, 3320, 3321, 4179, -1};
const int32_t BranchedOvalBranchOffsets[] = {4179, 1352, 1353, -1};
const int32_t BranchedOvalAlong[] = {1694, 1695, 1190, -1};

struct BranchedOvalPlace {
    int index;
    double value;
    int32_t label, unitKind, group;
};
const BranchedOvalPlace BranchedOvalPlaces[] = {
    {0, 400, 1346, UnitKindLength, 0},  {1, 200, 1348, UnitKindLength, 0}, {2, 400, 1347, UnitKindLength, 0},
    {3, 200, 1349, UnitKindLength, 0},  {4, 600, 120, UnitKindLength, 0},  {5, 200, 212, UnitKindLength, 0},
    {6, 200, 213, UnitKindLength, 0},   {7, 50, 1715, UnitKindLength, 0},  {8, 50, 1714, UnitKindLength, 0},
};
// A branch's nine dimensions from its base index.
const BranchedOvalPlace BranchedOvalBranchPlaces[] = {
    {0, 100, 1118, UnitKindLength, 0}, {1, 100, 1119, UnitKindLength, 0}, {2, 400, 1090, UnitKindLength, 0},
    {3, 90, 3, UnitKindPlain, 0},      {4, 0, 1048, UnitKindPlain, 0},    {5, 0, 967, UnitKindPlain, 0},
    {6, 0, 1047, UnitKindPlain, 0},    {7, 100, 1386, UnitKindLength, 0}, {8, 100, 3856, UnitKindLength, 0},
};

// Turns a piece option's choice into a piece count. Choices 0, 1 and 2 are the counts themselves,
// but choice 3 means 4 pieces; anything below 0 gives 0 and anything above 4 gives 4.
int BranchedOvalPieces(double value)
{
    const int k = int(value);
    return k == 3 ? 4 : std::clamp(k, 0, 4);
}

} // namespace

ItemClass1345::ItemClass1345(int32_t patternNumber)
{
    // Pattern 0 makes a bare item without parameters or options.
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    for (const BranchedOvalPlace& p : BranchedOvalPlaces) {
        double value = p.value;
        // The offsets start centred: at 200 the first branch misses the main. 895's ends stand (height
        // at least width), so its own ends start standing too.
        if (p.index == 5 || p.index == 6)
            value = BranchedOvalCentred;
        else if (patternNumber == BranchedOvalDepths && p.index <= 3)
            value = p.index % 2 == 0 ? 200 : 400;
        addParameter(InDatabaseUnits(new Parameter(p.index, value, p.label, p.unitKind)), p.group);
    }
    // Both branches share one table, shifted by their base index: entry 2, the length, becomes
    // dimension 11 for branch 1 and 20 for branch 2. The groups are 1 and 2, as the main's
    // dimensions use 0.
    for (int b = 0; b < 2; ++b)
        for (const BranchedOvalPlace& p : BranchedOvalBranchPlaces) {
            const int n = (b == 0 ? Branch1 : Branch2) + p.index;
            addParameter(InDatabaseUnits(new Parameter(n, p.value, p.label, p.unitKind)), b + 1);
        }
    // The branch piece count, the last option of the enum, is not added here but in
    // upgradeParameters.
    addOption(new ChoiceOption(MainPieces, 0, 99, BranchedOvalMainPieces));
    addOption(new ChoiceOption(MeasureLarger, 0, 3742, OvalEndMeasures));
    addOption(new ChoiceOption(MeasureSmaller, 0, 3743, OvalEndMeasures));
    addOption(new ChoiceOption(MeasureBranches, 0, 1507, OvalEndMeasures));
    addOption(new ChoiceOption(SeamLayout, 0, 98, BranchedOvalLayouts));
    addOption(new ChoiceOption(OffsetWidthFrom, 0, 212, BranchedOvalWidthReferences));
    addOption(new ChoiceOption(OffsetHeightFrom, 0, 213, BranchedOvalDepthReferences));
    addOption(new RangeOption(MeshSetting, 0, -100, 100, 1733));
    addOption(new RangeOption(EdgeAllowance, 0, 0, 100, 1700));
    addOption(new ChoiceOption(BranchOffsetFrom, 0, 4445, BranchedOvalBranchOffsets));
    addOption(new ChoiceOption(BranchPositionFrom, 0, 4446, BranchedOvalAlong));
    addOption(new ChoiceOption(BranchLengthFrom, 0, 1090, BranchedOvalAlong));
}

// Has to be defined where OvalTransitionBody is a complete type, since the unique_ptr member
// deletes it; the header only declares that class.
ItemClass1345::~ItemClass1345()
{
    clearMeshes();
}

// The two lists are parallel and have to be emptied together, or a mesh's index would lead to the
// wrong branch.
void ItemClass1345::clearMeshes()
{
    meshes.deleteAllObjects();
    meshBranches.clear();
}

void ItemClass1345::upgradeParameters()
{
    // Patterns 894 and 896 share one pair of labels; 895 swaps them between width and height. Any
    // other pattern keeps the labels from the tables.
    const bool widths = patternNumber == BranchedOvalWidths || patternNumber == BranchedOvalRectangular;
    if (widths || patternNumber == BranchedOvalDepths) {
        for (int n : {int(Width1), int(Width2), Branch1 + BranchWidth, Branch2 + BranchWidth})
            setParameterLabel(n, widths ? 2346 : 2347);
        for (int n : {int(Height1), int(Height2), Branch1 + BranchHeight, Branch2 + BranchHeight})
            setParameterLabel(n, widths ? 2347 : 2346);
    }
    for (int base : {int(Branch1), int(Branch2)}) {
        // With 894 and 895 the meeting size is not asked for, and readDimensions falls back to the
        // branch's own width and height when it is inactive. Otherwise the meeting size stays open
        // and the branch angle is set as a calculated 90.
        if (patternNumber == BranchedOvalWidths || patternNumber == BranchedOvalDepths) {
            hideParameter(base + BranchMeetWidth);
            hideParameter(base + BranchMeetHeight);
        } else {
            setCalculatedParameter(base + BranchAngle, 90);
        }
        setParameterSpecialValues(base + BranchPosition, BranchedOvalCentredNames);
        setParameterSpecialValues(base + BranchHeight, BranchedOvalRoundNames);
    }
    setParameterSpecialValues(OffsetWidth, OvalOffsetWidthNames);
    setParameterSpecialValues(OffsetHeight, OvalOffsetDepthNames);
    setParameterSpecialValues(Height1, BranchedOvalRoundNames);
    setParameterSpecialValues(Height2, BranchedOvalRoundNames);
    setOptionLabel(MainPieces, 1127);
    setOptionChoices(MainPieces, BranchedOvalMainPieces);
    // Only the added option depends on the version; the labels and special values above are set
    // again on each call. Its start choice, 2, means two pieces per branch.
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addOption(new ChoiceOption(BranchPieces, 2, 1126, BranchedOvalBranchPieces));
    }
}

void ItemClass1345::readDimensions()
{
    // Body and meshes belong to the previous sizes and must go before anything new is read.
    // lostOpening is left alone on purpose of order: the check after a build reads the dimensions
    // again and still needs it.
    body.reset();
    clearMeshes();
    rectangularBranches = patternNumber == BranchedOvalRectangular;
    ensureCalculated();
    W1 = parameterValue(Width1);
    // A round end has no height of its own and takes the width. This comes before the connector
    // adjustment, which then starts from a real size instead of the special value.
    H1 = parameterValue(Height1) == SpecialValueBase ? W1 : parameterValue(Height1);
    W2 = parameterValue(Width2);
    H2 = parameterValue(Height2) == SpecialValueBase ? W2 : parameterValue(Height2);
    // Compares the widths as entered, before connectors change them. Ends of equal width count end
    // 1 as the larger, so the two measuring options are always shared out one to each end.
    const bool end1Larger = !(parameterValue(Width2) > parameterValue(Width1));
    growWithConnector(W1, H1, end1Larger ? 1 : 2, end1Larger ? MeasureLarger : MeasureSmaller, 1);
    growWithConnector(W2, H2, end1Larger ? 2 : 1, end1Larger ? MeasureSmaller : MeasureLarger, 2);
    L = parameterValue(Length);
    // Choice 4 measures from the middle of the two ends' sizes; the others as the other oval fittings do.
    const auto offset = [&](int n, int k, double difference, double sum, bool depth) {
        // Only a plain value is measured from the middle; a special value such as centred goes to
        // the common rule even under choice 4. For sizes 400 and 200 an entered 250 gives 600 / 2
        // - 250 = 50.
        if (!isParameterPlain(n) || int(optionValue(k)) != 4)
            return OvalChosenOffset(*this, n, k, difference, depth);
        const double fromMiddle = sum / 2 - parameterValue(n);
        setParameterFallback(n, fromMiddle);
        return fromMiddle;
    };
    O1 = offset(OffsetWidth, OffsetWidthFrom, W1 - W2, W1 + W2, false);
    O2 = offset(OffsetHeight, OffsetHeightFrom, H1 - H2, H1 + H2, true);
    X1 = parameterValue(Extension1);
    X2 = parameterValue(Extension2);
    // What remains of the size difference on the opposite side. With W1 = 400, W2 = 200 and O1 =
    // 50, C1 is 150; equal O1 and C1 mean a centred transition.
    C1 = W1 - O1 - W2;
    C2 = H1 - O2 - H2;
    for (int b = 0; b < 2; ++b) {
        Branch& br = branches[b];
        const int k = b == 0 ? Branch1 : Branch2;
        // Starts from a fresh record, so that no flag or size of an earlier reading survives.
        br = Branch();
        br.bw = parameterValue(k + BranchWidth);
        br.bh = parameterValue(k + BranchHeight);
        // The round flag has to be taken before the height is replaced by the width. It also
        // decides whether the connector is sized by one dimension or by two.
        br.round = br.bh == SpecialValueBase;
        if (br.round) {
            br.bh = br.bw;
            setParameterLabel(k, 76);
            changeConnector(b + 3, k, k, BranchedOvalRoundSection, -1, "", 0);
        } else {
            setParameterLabel(k, patternNumber == BranchedOvalWidths || rectangularBranches ? 2346
                                 : patternNumber == BranchedOvalDepths                     ? 2347
                                                                                            : 1118);
            changeConnector(b + 3, k, k + 1, BranchedOvalOvalSection, -1, "", 0);
        }
        // Comes after the round case is resolved, and before the offset and position, which are
        // worked out from the resulting sizes.
        sizesWithConnector(br.bw, br.bh, 0, MeasureBranches, b + 3);
        br.bl = parameterValue(k + BranchLength);
        br.ba = parameterValue(k + BranchAngle);
        br.bp = parameterValue(k + BranchPosition);
        br.bo = parameterValue(k + BranchOffset);
        br.mw = isParameterActive(k + BranchMeetWidth) ? parameterValue(k + BranchMeetWidth) : br.bw;
        br.mh = isParameterActive(k + BranchMeetHeight) ? parameterValue(k + BranchMeetHeight) : br.bh;
        // Brings the offset to the distance from mid-height. With H1 = 200, a branch 100 high and
        // an entered 20, choice 1 gives 100 - 20 - 50 = 30, choice 2 gives 50 + 20 - 100 = -30,
        // and choice 0 keeps 20.
        switch (int(optionValue(BranchOffsetFrom))) {
        case 1: br.bo = H1 / 2 - br.bo - br.bh / 2; break;
        case 2: br.bo = br.bh / 2 + br.bo - H1 / 2; break;
        default: break;
        }
        // Each branch sits on its own side of the main, and the sides may lean differently: branch
        // 1's by O1, branch 2's by C1 over the length L. The angle t is that lean.
        const double s = b == 0 ? O1 : C1;
        br.t = VectorAngle(s, L, false, BranchedOvalAngleTolerance);
        const double f = br.t + br.ba;
        // cos / sin for 1 / tan: a branch square to a side (f = 90) has no tangent, and m2 is 0 there.
        const double m1 = br.mw / 2 / sind(f), m2 = br.mw / 2 * cosd(f) / sind(f);
        // A centred position is already that of the branch's axis, so the measuring choice must
        // not shift it by half a width.
        if (br.bp == SpecialValueBase) {
            br.bp = L / 2;
        } else {
            switch (int(optionValue(BranchPositionFrom))) {
            // Turns an edge position into that of the axis, m1 being half the branch's width as
            // laid along the side. With L = 600, a meeting width of 100, t = 0 and a square
            // branch, an entered 100 becomes 600 - 100 - 50 = 450, or 100 + 50 = 150 under choice
            // 1; other choices take it as the axis.
            case 0: br.bp = (L - br.bp) - cosd(br.t) * m1; break;
            case 1: br.bp = br.bp + cosd(br.t) * m1; break;
            default: break;
            }
        }
        switch (int(optionValue(BranchLengthFrom))) {
        // Converts a length measured along one edge into the axis length. At f = 45 and a meeting
        // width of 100, m2 is 50, so 400 becomes 450 here and 350 under choice 1; beyond 90 the
        // cosine is negative and the two swap.
        case 0: br.bl += m2; break;
        case 1: br.bl -= m2; break;
        default: break;
        }
        br.be = parameterValue(k + BranchExtension);
        // Tested after the length has been converted, so an edge length used up by m2 also leaves
        // the branch out.
        br.present = br.bw > 0 && br.bh > 0 && br.bl > 0;
    }
    body = std::make_unique<OvalTransitionBody>(this, W1, H1, W2, H2, L, O1, O2, X1, X2, 0, 0, 0, 0, 0);
}

// Finds where branch i pierces the main: places the branch's end section, surrounds the main with
// faces, and shoots a prism back through them. S and Q come out with matching point numbers, which
// the callers need to join them.
bool ItemClass1345::buildBranch(int i, bool forModel, CrossSection& S, CrossSection& Q)
{
    const Branch& br = branches[i];
    // Branch 2 mirrors branch 1 across the axis: an angle of 90 points to 90 for the first and to
    // 270 for the second.
    const double a = i == 0 ? br.ba : 360 - br.ba;
    const double rotation = i == 0 ? br.ba + 90 : 270 - br.ba;
    // The model uses the general segment setting. The development takes its count from the sizes
    // instead, for the main from the larger of the two ends' smaller sides: 400 x 200 at both ends
    // gives 200.
    const int nm = forModel ? segmentSetting()
                            : diameterRowValue(std::max(std::min(W1, H1), std::min(W2, H2)));
    const int nb = forModel ? segmentSetting() : diameterRowValue(std::min(br.bw, br.bh));
    const Point3D origin;
    const Point3D B0 = origin.polarXY(W1 / 2, i == 0 ? 90 : 270);
    const double side = i == 0 ? 360 - br.t : br.t;
    // The position is measured along the axis, so the way along the leaning side is longer by 1 /
    // cos. With W1 = 400, no lean and a position of 300, B is at (300, 200), and a square branch
    // of 400 ends at (300, 600).
    const Point3D B = B0.polarXY(br.bp / cosd(side), side).plusZ(br.bo);
    const Point3D E = B.polarXY(br.bl, a);
    S = MakeRoundedCrossSection(E, br.bw, br.bh, -1, rotation, nb, 0);
    // The main's faces one per outline segment, face k between generator lines k and k + 1, so that the
    // mesh's generator numbers are the body's outline indexes.
    const CrossSection ringA = MakeRoundedCrossSection(origin, W1, H1, -1, 90, nm, 0);
    const CrossSection ringB = MakeRoundedCrossSection(origin.plus(L, body->u, body->w), W2, H2, -1, 90, nm, 0);
    DynPtrArray<Def3DFace> mainFaces;
    for (int k = 0; k + 1 < ringA.pointCount() && k + 1 < ringB.pointCount(); ++k)
        mainFaces.insertAt(new Def3DFace(ringA.pointAt(k), ringB.pointAt(k), ringB.pointAt(k + 1), ringA.pointAt(k + 1),
                                         15, -1, 0, 1, 0));
    // The prism runs from the branch's end back past the main's near wall: a prism only the main's width
    // long ends on the wall at the default sizes, and the rays along its far side stop short of it.
    const Point3D far = S.origin.polarXY(br.bl + std::max(W1, W2), a + 180);
    // A rectangular branch's prism: its sharp corners in nb segments along its sides.
    const double corner = rectangularBranches ? 0 : -1;
    CrossSection P1 = MakeRoundedCrossSection(E, br.mw, br.mh, corner, rotation, nb, 0);
    CrossSection P2 = MakeRoundedCrossSection(far, br.mw, br.mh, corner, rotation, nb, 0);
    // All three rings get the same shift, as point k of the end section must stay opposite ray k
    // of the prism. With nb = 24 it is -8.
    S.shiftStart(-(nb / 4) - 2);
    P1.shiftStart(-(nb / 4) - 2);
    P2.shiftStart(-(nb / 4) - 2);
    Q = CrossSection(nb);
    Q.kind = S.kind;
    auto mesh = std::make_unique<SurfaceMesh>();
    // Has to be set before the intersection and the laying out below use the mesh.
    mesh->cutAllowance = optionValue(MeshSetting);
    const bool hit = mesh->intersect(P1, P2, mainFaces);
    // The faces are freed before the result is looked at, so a miss does not leak them.
    mainFaces.deleteAllObjects();
    if (!hit)
        return false;
    DynPtrArray<Vertex3D> ring;
    mesh->copyHitPoints(ring);
    // Missing hits are skipped, which leaves Q with fewer points than S; the comparison at the end
    // turns that into false.
    for (Vertex3D* v : ring)
        if (v)
            Q.points.insertAt(new Point3D(v->x, v->y, v->z));
    ring.deleteAllObjects();
    // The outline's origin is the axis point on the side, not a mean of the hits; fillModel uses
    // it to place the length label.
    Q.origin = B;
    // Laying the cut out once fills the mesh's developed generator lines, which the main's development
    // places the opening by.
    delete mesh->developCutOutline(unitScale());
    meshes.insertAt(mesh.release());
    // Must follow each insertion, as it maps a mesh's index back to its branch.
    meshBranches.push_back(i);
    return Q.pointCount() == S.pointCount();
}

int ItemClass1345::checkDimensions(int afterBuild)
{
    readDimensions();
    const bool widths = patternNumber == BranchedOvalWidths || patternNumber == BranchedOvalRectangular;
    const bool depths = patternNumber == BranchedOvalDepths;
    // Patterns 894 and 896 need width at least height, 895 the reverse; equal sizes pass, so round
    // ends suit each of them.
    if ((widths && H1 > W1) || (depths && H1 < W1))
        return Height1;
    if ((widths && H2 > W2) || (depths && H2 < W2))
        return Height2;
    for (int b = 0; b < 2; ++b) {
        const Branch& br = branches[b];
        const int k = b == 0 ? Branch1 : Branch2;
        // A branch given a length but no size would reach the mesh cut with an empty prism.
        if (!br.present && br.bl > 0) {
            if (br.bw <= 0)
                return k + BranchWidth;
            if (br.bh <= 0)
                return k + BranchHeight;
        }
        if (br.present && ((widths && br.bh > br.bw) || (depths && br.bh < br.bw)))
            return k + BranchHeight;
    }
    // A trial cut with the development's segment counts. A branch that misses the main, or is hit
    // incompletely, is reported by its first dimension.
    for (int b = 0; b < 2; ++b) {
        if (!branches[b].present)
            continue;
        CrossSection S, Q;
        if (!buildBranch(b, false, S, Q))
            return b == 0 ? Branch1 : Branch2;
    }
    // After a build: an opening its development could not place is the branch's fault, never a hole left out.
    if (afterBuild && lostOpening >= 0)
        return lostOpening == 0 ? Branch1 : Branch2;
    return DimensionsValid;
}

void ItemClass1345::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // Cleared before the work starts, so that a build without main pieces, which returns early,
    // reports no lost opening from before.
    lostOpening = -1;
    // The clamp keeps the index within the four layout codes: a stored 7 picks the last.
    const int choice = std::clamp(int(optionValue(SeamLayout)), 0, 3);
    const int layout = BranchedOvalLayoutCodes[choice];
    const int p = BranchedOvalPieces(optionValue(MainPieces));
    for (int i = 0; i < 2; ++i) {
        const Branch& br = branches[i];
        CrossSection S, Q;
        // Calls buildBranch even if the branch itself gets no pieces, because the mesh it appends
        // is what cuts the opening in the main.
        if (!br.present || !buildBranch(i, false, S, Q))
            continue;
        const int c = BranchedOvalPieces(optionValue(BranchPieces));
        if (c == 0)
            continue;
        std::vector<int32_t> splits;
        // Divides the section's segments into the c pieces; the resulting point numbers are where
        // the surface is split.
        pointsAtAngles(0, c, splits, S.segmentCount);
        Passer passer;
        // The connector number at the branch's open end, 3 or 4, followed by 0 for the end at the
        // main. The main below passes 1 and 2 for its two ends.
        passer.addInt1(i + 3);
        passer.addInt1(0);
        passer.addInt2(1);
        passer.addDouble(optionValue(EdgeAllowance));
        if (!rectangularBranches)
            passer.setDouble(1, br.be);
        DevelopedSurface surface(this, &S, &Q, splits, &passer, 0, 0);
        // One segment's share of a circle across the smaller size: for 100 and 24 segments, about
        // 13.09.
        surface.girthStepA = Pi * std::min(br.bw, br.bh) / S.segmentCount;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    if (p == 0)
        return;
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    // Returns an index into the meshes, not a branch number. If only branch 2 is present its mesh
    // has index 0, and meshBranches turns that into 1; a negative result means nothing was lost.
    const int lost = body->develop(&passer, p, layout, &meshes);
    body->copyPiecesToOwner();
    if (lost >= 0 && size_t(lost) < meshBranches.size())
        lostOpening = meshBranches[size_t(lost)];
}

void ItemClass1345::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    // Also empties the mesh list, so cuts with the model's segment counts are never mixed with
    // those of a development.
    readDimensions();
    body->buildModel(Point3D(), 1, 2, 0);
    for (int i = 0; i < 2; ++i) {
        const Branch& br = branches[i];
        CrossSection S, Q;
        if (!br.present || !buildBranch(i, true, S, Q))
            continue;
        // The rings are joined point by point, which relies on buildBranch returning true only for
        // equal counts.
        JoinRingsWithSeamEdges(&Q.points, &S.points, model, -1, 15, -1, 0, 0);
        // The branch's end extension continues from the end section with the same segment count,
        // so its outline meets the joined surface.
        model->addStraightRun(br.be, S.origin, br.bw, br.bh, -1, i == 0 ? 270 + br.ba : 270 - br.ba,
                              S.segmentCount, BranchedOvalRunKind, 0, 0.0, i + 3, 0, 0);
        const int k = i == 0 ? Branch1 : Branch2;
        model->annotateDimension(k + BranchWidth, S.origin, 9, 0, 0);
        model->annotateDimension(k + BranchLength, Q.origin.plusPoint(S.origin).scaled(0.5), 9, 0, 0);
    }
}

void ItemClass1345::declareConnectors()
{
    // Branch 2's end is sized by its own width and height (18, 19), as readDimensions redeclares it.
    const int pairs[4][2] = {{0, 1}, {2, 3}, {Branch1, Branch1 + 1}, {Branch2, Branch2 + 1}};
    for (const auto& pair : pairs)
        declareConnector(pair[0], pair[1], BranchedOvalOvalSection, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 3, "");
}
