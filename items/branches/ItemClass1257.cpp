/*
 * Turns the reducing tee's parameters into three rings-based pieces, the cone outside the branch's
 * strip and two branch halves, and joins them flat into one outline or builds them as a 3D model.
 * checkDimensions runs readDimensions, which makes a fresh branch model and copies its offsets and
 * strip angles into the item. rings, the flat pattern and the 3D model all read those members, so
 * both output methods call checkDimensions first and give up when it refuses. The ends are
 * numbered 1 and 2 for the cone and 3 for the branch throughout.
 */
#include "items/branches/ItemClass1257.h"

#include "items/branches/DevelopedRails.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/ReducerBranchModel.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemInternal.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"
#include "items/model/PointRing.h"

#include <cmath>

namespace {

// Ends at -1, so a new choice goes before it.
const int32_t Allowances1257[] = {113, 114, 115, -1};
constexpr int RoundSection1257 = 2;
constexpr int BranchEnd1257 = 3;
// 3D placements as the catalogue gives them.
constexpr int EndView1257 = 45, BranchView1257 = 63, LengthView1257 = 27, OffsetView1257 = 54,
              BranchOffsetView1257 = 18, LineStyle1257 = 2;

} // namespace

ItemClass1257::ItemClass1257(int32_t patternNumber)
{
    // Pattern 0 leaves the item without any places or options, and with its pattern number not set
    // here.
    if (patternNumber == 0)
        return;
    // Each row is the place's index, its starting value and the number of its label text.
    const ParameterPlace lengths[] = {
        {EndDiameter1, 600, 1702}, {EndDiameter2, 400, 1701},  {ConeLength, 800, 1089},   {SideOffset1, 100, 196},
        {SideOffset2, 50, 195},    {Extension1, 50, 1715},     {Extension2, 50, 1714},    {BranchDiameter, 400, 1088},
        {BranchLength, 400, 1090}, {BranchOffset, 0, 967},     {BranchExtension, 50, 1380}};
    AddParameterPlaces(*this, lengths);
    addOption(new ChoiceOption(Allowance1, 0, 1708, Allowances1257));
    addOption(new ChoiceOption(Allowance2, 0, 1707, Allowances1257));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1257));
    this->patternNumber = patternNumber;
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// ReducerBranchModel type, which the header only declares.
ItemClass1257::~ItemClass1257() = default;

int ItemClass1257::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // Pairs of the record's entry and this item's place: {3, 7} puts entry 3 into BranchDiameter.
    // The record's numbering is fixed by its own layout, so reordering the place enum means
    // changing the second column here.
    static const int dimensions[][2] = {{1, 0}, {2, 1}, {3, 7},  {5, 2},  {8, 8}, {9, 3},
                                        {10, 4}, {11, 9}, {17, 5}, {18, 6}, {19, 10}};
    for (const auto& m : dimensions)
        takeRecordDimension(m[0], m[1], record);
    // The record counts options from 1 and the item from 0, so 1, 2 and 3 go to the two end
    // allowances and the branch's.
    for (int k = 1; k <= 3; ++k)
        takeRecordOption(k, k - 1, record);
    return 1;
}

double ItemClass1257::length()
{
    return parameterValue(ConeLength);
}

void ItemClass1257::readDimensions()
{
    // The old model goes first, so a stale branch is not left behind while the sizes are read
    // again.
    branch.reset();
    ensureCalculated();
    D1 = sizeWithConnectorParam(parameterValue(EndDiameter1), 1, Allowance1, 1);
    D2 = sizeWithConnectorParam(parameterValue(EndDiameter2), 2, Allowance2, 2);
    L = parameterValue(ConeLength);
    d = sizeWithConnectorParam(parameterValue(BranchDiameter), 2, BranchAllowance, 3);
    // What is left of the difference in diameter once the entered side offset is taken off: with
    // diameters 600 and 400 and an offset of 100, s1 is 100; with an offset of 50, s2 is 150.
    // Either may be negative when the offset exceeds the difference.
    s1 = D1 - parameterValue(SideOffset1) - D2;
    s2 = D1 - parameterValue(SideOffset2) - D2;
    branch = std::make_unique<ReducerBranchModel>(this, d, parameterValue(BranchLength), parameterValue(BranchOffset),
                                                  D1, D2, L, s1, s2, parameterValue(BranchExtension));
    // Taken from the branch model so that the cone's far ring and the branch share the same
    // offsets and angles.
    farY = branch->dy;
    farZ = branch->dz;
    startAngle = branch->startAngle;
    endAngle = branch->endAngle;
}

// Returns the index of the first place at fault, or DimensionsValid. On success the members and
// the branch are freshly read, which the callers rely on. The tests are written as a negated
// comparison so that a value that is not a number fails too.
int ItemClass1257::checkDimensions(int)
{
    for (int p : {EndDiameter1, EndDiameter2, ConeLength})
        if (!(parameterValue(p) >= unitScale()))
            return p;
    if (!(parameterValue(Extension1) >= 0))
        return Extension1;
    readDimensions();
    // The branch's foot is where the tangents from its sides touch the end circles: a branch that is not
    // round, or whose end does not stand clear above both circles, has none, and its angles are no numbers.
    if (!(d > 0))
        return BranchDiameter;
    // For end 1 at diameter 600 the length must exceed 300; for end 2 at diameter 400 standing 50
    // up it must exceed 250. The larger bound governs, and equality is refused.
    const double top = parameterValue(BranchLength);
    if (!(top > D1 / 2 && top > farY + D2 / 2))
        return BranchLength;
    // The strip must span more than nothing and less than a full turn, or no arc would remain for
    // the cone.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || !(endAngle > startAngle) ||
        !(endAngle - startAngle < 360))
        return BranchDiameter;
    return DimensionsValid;
}

ItemClass1257::Rings ItemClass1257::rings(int n)
{
    const Point3D origin(0, 0, 0), far(L, farY, farZ);
    const Point3D E(L / 2, parameterValue(BranchLength), -parameterValue(BranchOffset));
    // The cone's arcs run from endAngle to startAngle, the long way past the strip; swapping the
    // two would trace the strip itself.
    Rings out{CrossSection::constructTiltedRound(origin, D1, endAngle, startAngle, n, 0, 90, 0, 0),
              CrossSection::constructTiltedRound(far, D2, endAngle, startAngle, n, 0, 90, 0, 0),
              CrossSection::constructRound(E, d, 180, n),
              CrossSection::constructTwoHalfRounds(origin, far, D1, D2, startAngle, endAngle, n)};
    // End and foot are turned by the same number of points, 8 for n = 24, so point i of one still
    // pairs with point i of the other when they are developed as rails.
    out.end.shiftStart(n / 4 + 2);
    out.foot.shiftStart(n / 4 + 2);
    return out;
}

int ItemClass1257::developmentSegments()
{
    // One count, from the larger diameter, serves both ends, since the rails are joined point to
    // point.
    return roundUpToMultiple(1, diameterRowValue(std::max(D1, D2)));
}

void ItemClass1257::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no angle that is not a number may reach the part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    const int N = developmentSegments();
    // For N = 24, k is 6 and m is 16: half 1 takes ring points 0 to 16 and half 2 points 16 to 32,
    // sharing point 16. Within each half, points k + 1 and k + 3 are the ends of the strip's edge
    // line.
    const int k = N / 4, m = N / 2 + 4;
    const Rings r = rings(N);

    // Both rails take the same index range, ends included, so they have equal counts.
    auto develop = [&](const CrossSection& a, const CrossSection& b, int from, int to) {
        PointList ra, rb;
        for (int i = from; i <= to; ++i) {
            ra.insertAt(a.pointAt(i));
            rb.insertAt(b.pointAt(i));
        }
        return DevelopRails(*this, ra, rb);
    };
    DevelopedRails cone = develop(r.cone1, r.cone2, 0, N);
    DevelopedRails half1 = develop(r.foot, r.end, 0, m);
    DevelopedRails half2 = develop(r.foot, r.end, m, N + 8);
    // One failed piece stops the whole pattern, as the outline below needs points from all three.
    if (cone.empty() || half1.empty() || half2.empty())
        return;
    // Each half meets the cone along one edge line of the strip: half 1 at the end angle (the cone's first
    // rung), half 2 at the start angle (its last), end 1's circle to end 2's.
    half1.placeOn(k + 1, k + 3, cone.fa[0], cone.fb[0]);
    // The indices are swapped against half 1 because this half's foot runs the other way, from end
    // 2's circle to end 1's.
    half2.placeOn(k + 3, k + 1, cone.fa[size_t(N)], cone.fb[size_t(N)]);

    auto lineTo = [&](const Point3& p) { LineToRailPoint(*this, p); };
    auto run = [&](const std::vector<Point3>& rail, int from, int to) { RunAlongRail(*this, rail, from, to); };
    // Each path is opened by naming its connector or seam first, then beginning the path, and must
    // be closed with finishPath before the next one.
    auto endPath = [&](int end) {
        useEndConnector(end, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
    };
    auto seamPath = [&](int side) {
        useSeam(1, side, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
    };
    beginPart();
    for (const DevelopedRails* piece : {&cone, &half1, &half2})
        piece->copyOtherIslands(*this);
    beginIsland(IslandOuter, 1);
    // The outline starts here and path 8 returns to this same point, which closes it.
    setPenPosition(half1.fa[0].x, half1.fa[0].y);
    // 1: end 1's circle: half 1's arc, the cone's, half 2's.
    endPath(1);
    // Point k + 2 lies between the two corners on the joint line, inside the finished piece, so
    // the runs stop at k + 1 and resume at k + 4; the corner k + 3 is already drawn as the cone's
    // end point.
    run(half1.fa, 1, k + 1);
    run(cone.fa, 0, N);
    run(half2.fa, k + 4, m);
    finishPath();
    // 2-4: up half 2's side to the branch end, round its half, and down again.
    seamPath(0);
    lineTo(half2.fb[size_t(m)]);
    finishPath();
    endPath(BranchEnd1257);
    run(half2.fb, m - 1, 0);
    finishPath();
    seamPath(0);
    lineTo(half2.fa[0]);
    finishPath();
    // 5: end 2's circle: half 2's arc, the cone's back, half 1's.
    endPath(2);
    run(half2.fa, 1, k + 1);
    run(cone.fb, N, 0);
    run(half1.fa, k + 4, m);
    finishPath();
    // 6-8: half 1's side, its half of the branch end, and back down to the start.
    seamPath(1);
    lineTo(half1.fb[size_t(m)]);
    finishPath();
    endPath(BranchEnd1257);
    run(half1.fb, m - 1, 0);
    finishPath();
    seamPath(1);
    lineTo(half1.fa[0]);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
    // The extensions are the job item's strips of their ends.
    addConnectorStrip(D1, parameterValue(Extension1), 1, DictionaryText(1715), 0, 2);
    addConnectorStrip(D2, parameterValue(Extension2), 2, DictionaryText(1714), 0, 2);
    addConnectorStrip(d, parameterValue(BranchExtension), BranchEnd1257, DictionaryText(1380), 0, 2);
}

void ItemClass1257::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    // The model takes its count from the segment setting, not from the diameter table used for the
    // flat pattern.
    const int n = roundUpToMultiple(1, segmentSetting());
    const Rings r = rings(n);
    // The points are copied, so the arrays do not share them with the cross-sections in r.
    DynPtrArray<Point3D> ringA, ringB;
    for (const Point3D* p : r.cone1.points)
        ringA.insertAt(new Point3D(*p));
    for (const Point3D* p : r.cone2.points)
        ringB.insertAt(new Point3D(*p));
    JoinRingsWithSeamEdges(&ringA, &ringB, model, -1, 15, -1, 0, 0);
    branch->buildModel(Point3D(0, 0, 0), BranchEnd1257);
    const Point3D far(L, farY, farZ);
    model->addRoundRun(parameterValue(Extension1), Point3D(0, 0, 0), D1, 90, n, 0, 0, 0, 1, 0);
    model->addRoundRun(parameterValue(Extension2), far, D2, 270, n, 0, 0, 0, 2, 0);
    // The second pass adds the geometry above but no labels or dimension lines.
    if (secondPass)
        return;
    const Point3D E(L / 2, parameterValue(BranchLength), -parameterValue(BranchOffset));
    model->annotateConnector(Point3D(0, 0, 0), EndView1257, 0, 1, 0);
    model->annotateConnector(far, EndView1257, 0, 1, 0);
    model->annotateConnector(E, BranchView1257, 0, 1, 0);
    model->annotateDimension(EndDiameter1, Point3D(0, 0, 0), EndView1257, 0, 0);
    model->annotateDimension(EndDiameter2, far, EndView1257, 0, 0);
    model->addLine(Point3D(0, 0, 0), Point3D(L, 0, 0), LengthView1257, LineStyle1257);
    model->annotateDimension(ConeLength, Point3D(L / 2, 0, 0), LengthView1257, 0, 0);
    model->annotateDimension(SideOffset1, Point3D(L, farY / 2, 0), LengthView1257, 0, 0);
    model->annotateDimension(SideOffset2, Point3D(L, 0, farZ / 2), OffsetView1257, 0, 0);
    model->addLine(Point3D(L / 2, 0, 0), E, LengthView1257, LineStyle1257);
    model->annotateDimension(BranchLength, Point3D(L / 2, E.y / 2, 0), LengthView1257, 0, 0);
    model->annotateDimension(BranchOffset, Point3D(L / 2, E.y, E.z / 2), BranchOffsetView1257, 0, 0);
}

void ItemClass1257::declareConnectors()
{
    // The order matches the end numbers 1, 2 and 3 used by the paths, strips and model.
    declareConnector(EndDiameter1, EndDiameter1, RoundSection1257, -1, "", 1);
    declareConnector(EndDiameter2, EndDiameter2, RoundSection1257, -1, "", 1);
    declareConnector(BranchDiameter, BranchDiameter, RoundSection1257, -1, "#1", 1);
    declareSeam(0, 2, "");
}
