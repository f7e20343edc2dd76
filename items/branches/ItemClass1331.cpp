#include "items/branches/ItemClass1331.h"

#include "items/branches/DevelopedRails.h"

#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/RunWrap.h"
#include "items/model/ItemInternal.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"
#include "items/model/RoundDevelopment.h"

#include <cmath>
#include <vector>

namespace {

const int32_t Allowances1331[] = {113, 114, 115, -1};
const int32_t MainPieceChoices1331[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1331[] = {1132, 990, 991, 992, -1};
constexpr int RoundSection1331 = 2;
// Seam references: 1 the main's, 2 the upper surface's, 3 the sloped heel's (and the mitre).
constexpr int UpperSeam1331 = 2, HeelSeam1331 = 3;
constexpr int BranchEnd1331 = 3;
// 3D placements as the catalogue gives them.
constexpr int EveryView1331 = 63, AxisView1331 = 27, AxisStyle1331 = 2, MarkView1331 = 45;

} // namespace

ItemClass1331::ItemClass1331(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const ParameterPlace places[] = {
        {MainDiameter, 300, 1087},  {MainLength, 700, 1089},    {MainExtension1, 50, 119},
        {MainExtension2, 50, 77},   {BranchDiameter, 200, 1088}, {BranchLength, 50, 1090},
        {BranchAngle, 45, 3, UnitKindPlain}, {BranchPosition, 200, 1048}, {StraightPart, 50, 1047},
        {BranchExtension, 50, 1380}};
    AddParameterPlaces(*this, places);
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1331));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1331));
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1331));
    addOption(new RangeOption(FirstSplit, 0, 0, 360, 98));
    addOption(new RangeOption(SecondSplit, 180, 0, 360, 1128));
    addOption(new RangeOption(ThirdSplit, 270, 0, 360, 1129));
    addOption(new RangeOption(FourthSplit, 90, 0, 360, 1130));
    addOption(new ChoiceOption(BranchPieces, 1, 1126, BranchPieceChoices1331));
    addOption(new RangeOption(BranchSeam, 180, 0, 360, 1693));
    addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
    addOption(new RangeOption(SeamValue, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

ItemClass1331::~ItemClass1331() = default;

double ItemClass1331::length()
{
    return parameterValue(MainLength);
}

int ItemClass1331::branchPieces()
{
    const int p = int(optionValue(BranchPieces));
    return p == 3 ? 4 : std::max(0, p);
}

void ItemClass1331::readDimensions()
{
    main.reset();
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    R = D / 2;
    L = parameterValue(MainLength);
    e1 = parameterValue(MainExtension1);
    e2 = parameterValue(MainExtension2);
    b = sizeWithConnectorParam(parameterValue(BranchDiameter), 2, BranchAllowance, 3);
    r = b / 2;
    B = parameterValue(BranchLength);
    A = parameterValue(BranchAngle);
    P = parameterValue(BranchPosition);
    x1 = parameterValue(StraightPart);
    x2 = parameterValue(BranchExtension);
    // A branch wider than the main has no saddle: its depth is left 0 and the check refuses it.
    s = r <= R && R > 0 ? SaddleDepth(R, r, 90, 0, 90) : 0;
    h = VectorAngle(r, s + B - x1, false, 0.01);
    k = sind(h) != 0 ? r / sind(h) : 0;
    const double sa = sind(A);
    u = (sa != 0 ? (B - x1) * cosd(A) / sa : 0) + b;

    main = std::make_unique<RoundRunWrap>(this, D, L, e1, e2, nullptr);
    // The first cut and the next (pieces - 1) of the others, equal angles once.
    main->cutAngles = CutAnglesFromOptions(*this, FirstSplit, int(optionValue(MainPieces)));
}

int ItemClass1331::checkDimensions(int)
{
    const double least = 0.2 * unitScale();
    for (int p : {MainDiameter, MainLength, BranchDiameter, BranchLength, StraightPart})
        if (!(parameterValue(p) >= least))
            return p;
    for (int p : {MainExtension1, MainExtension2})
        if (!(parameterValue(p) >= 0))
            return p;
    if (!(parameterValue(BranchAngle) >= 5 && parameterValue(BranchAngle) <= 85))
        return BranchAngle;
    readDimensions();
    if (P + r > L || P + r - u < 0)
        return BranchPosition;
    if (r > R)
        return BranchDiameter;
    // A straight part longer than the branch puts the mitre's heel below the main's top: the heel would
    // fold back through the main.
    if (!(x1 <= B))
        return StraightPart;
    if (!(parameterValue(BranchExtension) >= 0))
        return BranchExtension;
    return DimensionsValid;
}

ItemClass1331::Sections ItemClass1331::sections(int n)
{
    const Point3D E(P, R + B, 0);
    // The mitre through the branch's axis where its sides meet the main, rising to the heel wall x1 below
    // the end: the cut of the branch by that plane, k along its slope by r across.
    Sections out{CrossSection::constructRound(E, b, 180, n),
                 CrossSection::constructOvalByFlats(Point3D(P, R - s, 0), k, r, h + 90, n, 0, 0),
                 CrossSection::constructJoinRound(Point3D(P + r, R, 0), D, b, 90, 0, 0, 0, n), CrossSection()};
    // The sloped heel: each point of the mitre's heel half carried down the slope to the main's surface.
    out.M = CrossSection(n);
    out.M.kind = SectionJoinSecond;
    const int half = (n + 8) / 2;
    const double ca = cosd(A), sa = sind(A);
    for (int i = 0; i <= n + 8; ++i) {
        const Point3D p = i <= half ? out.K.pointAt(i) : out.L.pointAt(i);
        if (i > half) {
            out.M.points.insertAt(new Point3D(p));
            continue;
        }
        const double t = (p.y - std::sqrt(std::max(R * R - p.z * p.z, 0.0))) / sa;
        out.M.points.insertAt(new Point3D(p.x - t * ca, p.y - t * sa, p.z));
    }
    return out;
}

void ItemClass1331::developHeel(const Sections& sec, int n)
{
    // A mitre that meets the main at the heel's wall (no straight heel below the straight part) leaves the
    // sloped heel two pieces that touch there: each is drawn on its own.
    const int half = (n + 8) / 2, middle = (n + 8) / 4;
    const bool pinched = sec.K.pointAt(middle).distanceTo(sec.M.pointAt(middle)) <= 0.0004 * unitScale();
    for (const auto& [from, to] : pinched ? std::vector<std::pair<int, int>>{{0, middle}, {middle, half}}
                                          : std::vector<std::pair<int, int>>{{0, half}})
        developHeelPiece(sec, from, to);
}

void ItemClass1331::developHeelPiece(const Sections& sec, int from, int to)
{
    PointList a, c;
    for (int i = from; i <= to; ++i) {
        a.insertAt(sec.K.pointAt(i));
        c.insertAt(sec.M.pointAt(i));
    }
    const DevelopedRails rails = DevelopRails(*this, a, c);
    if (rails.empty())
        return;
    auto lineTo = [&](const Point3& to) { LineToRailPoint(*this, to); };
    // One outline on the heel's seam: the mitre, the far side, the foot on the main and back.
    beginPart();
    rails.copyOtherIslands(*this);
    beginIsland(IslandOuter, 1);
    setPenPosition(rails.fb[0].x, rails.fb[0].y);
    useSeam(HeelSeam1331, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    for (const Point3& q : rails.fa)
        lineTo(q);
    for (size_t i = rails.fb.size(); i-- > 0;)
        lineTo(rails.fb[i]);
    setPathExtraAllowance(optionValue(SeamValue));
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1331::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no division by a zero angle may reach a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    // The sections' fixed places at their quarters want a multiple of 4.
    const int n = roundUpToMultiple(1, diameterRowValue(b));
    Sections sec = sections(n);
    const int p = branchPieces();
    if (p != 0) {
        std::vector<int32_t> splits;
        pointsAtAngles(optionValue(BranchSeam) - 90, p, splits, n);
        Passer passer;
        passer.addInt1(BranchEnd1331);
        passer.addInt2(UpperSeam1331);
        passer.addDouble(0);
        passer.addDouble(0);
        passer.addDouble(x2);
        CrossSection upper = sec.K.blend(sec.L);
        DevelopedSurface surface(this, &sec.J, &upper, splits, &passer, 0, 0);
        // The upper surface's lower edge: the mitre (from 0 to 180 degrees round the branch) takes the heel
        // seam's value, the foot on the main the branch's seam allowance; the larger is the edge's value,
        // the other its share of it.
        const double t = seamValue0(HeelSeam1331), a = optionValue(SeamValue);
        const int at0 = segmentIndexForAngle(0, n, 0), at180 = segmentIndexForAngle(180, n, 0);
        surface.rangeOverride = 1;
        surface.overrideB1 = std::max(t, a);
        surface.rangeStart = t > a ? at0 : at180;
        surface.rangeEnd = t > a ? at180 : at0;
        surface.rangeFactor = t > a ? a / t : (a != 0 ? t / a : 0);
        surface.developPieces(0);
        surface.copyPiecesToOwner();
        developHeel(sec, n);
    }
    if (optionValue(MainPieces) != 0) {
        CrossSection outline = sec.M.blend(sec.L);
        outline.shiftStart(-(n / 4 + 2));
        DevelopMainWithSaddle(*this, *main, outline, P + r, optionValue(OpeningValue));
    }
}

void ItemClass1331::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const int n = roundUpToMultiple(1, segmentSetting());
    const Sections sec = sections(n);
    const Point3D E(P, R + B, 0), O(0, 0, 0);
    main->buildModel(O, 1, 2);
    model->loftCrossSections(sec.J, sec.K.blend(sec.L), 0, 0, 0, 0, 0);
    JoinSectionStarts(sec.K, sec.M, (n + 8) / 2, model);
    model->addRoundRun(x2, E, b, 0, n, 0, 0, 0, BranchEnd1331, 0);
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, O, EveryView1331, 0, 0);
    model->annotateDimension(MainLength, Point3D(L / 2, -R, 0), AxisView1331, 0, 0);
    model->annotateDimension(BranchDiameter, E, EveryView1331, 0, 0);
    model->annotateDimension(BranchLength, E.plusX(r).minusY(B / 2), AxisView1331, 0, 0);
    model->annotateDimension(StraightPart, E.minusX(r).minusY(x1 / 2), AxisView1331, 0, 0);
    model->addLine(O, Point3D(P, 0, 0), AxisView1331, AxisStyle1331);
    model->addLine(E, Point3D(P, 0, 0), AxisView1331, AxisStyle1331);
    model->annotateDimension(BranchPosition, Point3D(P / 2, 0, 0), AxisView1331, 0, 0);
    model->annotateConnector(O, MarkView1331, 0, 1, 0);
    model->annotateConnector(Point3D(L, 0, 0), MarkView1331, 0, 1, 0);
    model->annotateConnector(E, MarkView1331, 0, 1, 0);
    model->annotateSeam(Point3D(L / 2, -R / 2, 0), MarkView1331, 0, 1);
    model->annotateSeam(sec.K.pointAt((n + 8) / 4), MarkView1331, 0, 1);
}

void ItemClass1331::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1331, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1331, -1, "", 1);
    declareConnector(BranchDiameter, BranchDiameter, RoundSection1331, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
    declareSeam(2, 2, "");
}
