/*
 * Derives the mitre, slope and cheek sizes of a shoe-shaped branch from its parameters, and makes
 * from them both the cutting pattern and the 3D model. Both paths call checkDimensions first. It
 * runs readDimensions once the entered values pass, so the working fields and the main's run are
 * fresh before use. sections then places four rings with matching point numbers, and the pieces
 * are strips between two rings over half of their points. The seam numbers, the connector numbers
 * and the order of declaration must stay in step.
 */
#include "items/branches/ItemClass1334.h"

#include "items/branches/DevelopedRails.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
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

namespace {

const int32_t Allowances1334[] = {113, 114, 115, -1};
// The option's value is used as the count of main pieces, with 0 leaving the main out of the
// pattern, so the order of these entries carries meaning.
const int32_t MainPieceChoices1334[] = {1131, 990, 991, 1125, 992, -1};
const int32_t BranchPieceChoices1334[] = {66, 65, -1};
constexpr int RoundSection1334 = 2;
// Seam references: 1 the main's, 2 the front side's rungs, 3 the mitre, 4 the sloped heel's rungs.
constexpr int FrontSeam1334 = 2, MitreSeam1334 = 3, HeelSeam1334 = 4;
// Connector numbers on drawn edges count from 1: the main's ends are 1 and 2, and the branch end
// is the third one declared.
constexpr int BranchEnd1334 = 3;
// 3D placements as the catalogue gives them.
constexpr int EveryView1334 = 63, AxisView1334 = 27, AxisStyle1334 = 2, MarkView1334 = 45;

} // namespace

ItemClass1334::ItemClass1334(int32_t patternNumber)
{
    // Pattern number 0 gives an item without parameters or options.
    if (patternNumber == 0)
        return;
    const ParameterPlace lengths[] = {
        {MainDiameter, 600, 1087},  {MainLength, 1200, 1089}, {MainExtension1, 50, 119},
        {MainExtension2, 50, 77},   {BranchDiameter, 400, 1088}, {BranchLength, 400, 1090},
        {HeelAngle, 45, 3, UnitKindPlain}, {BranchPosition, 600, 1048}, {HeelLength, 150, 1047},
        {BranchExtension, 50, 1380}};
    AddParameterPlaces(*this, lengths);
    addOption(new ChoiceOption(MainAllowance, 0, 1506, Allowances1334));
    addOption(new ChoiceOption(BranchAllowance, 0, 1507, Allowances1334));
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1334));
    // The defaults suit an even split: two main pieces cut at 0 and 180 degrees, four also at 270
    // and 90.
    addOption(new RangeOption(FirstSeam, 0, 0, 360, 98));
    addOption(new RangeOption(SecondSeam, 180, 0, 360, 1128));
    addOption(new RangeOption(ThirdSeam, 270, 0, 360, 1129));
    addOption(new RangeOption(FourthSeam, 90, 0, 360, 1130));
    addOption(new ChoiceOption(BranchPieces, 0, 1126, BranchPieceChoices1334));
    addOption(new RangeOption(OpeningClearance, 0, -100, 100, 1733));
    addOption(new RangeOption(FreeEdgeValue, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

// Defined here, where RoundRunWrap is a complete type; the header only forward declares it, and
// the unique_ptr could not delete it there.
ItemClass1334::~ItemClass1334() = default;

// The main's length alone, without its two extensions.
double ItemClass1334::length()
{
    return parameterValue(MainLength);
}

// Fills the working fields and replaces the main's run, so a pointer kept to the old run dangles
// after this call. The worked numbers below use the default sizes with no connector allowance: Dm
// 600, d 400, l 400, k 150, a 45.
void ItemClass1334::readDimensions()
{
    main.reset();
    ensureCalculated();
    Dm = sizeWithConnectorParam(parameterValue(MainDiameter), 0, MainAllowance, sameConnectorKind(1, 2, 0));
    d = sizeWithConnectorParam(parameterValue(BranchDiameter), 2, BranchAllowance, 3);
    R = Dm / 2;
    r = d / 2;
    L = parameterValue(MainLength);
    extension1 = parameterValue(MainExtension1);
    extension2 = parameterValue(MainExtension2);
    l = parameterValue(BranchLength);
    a = parameterValue(HeelAngle);
    x = parameterValue(BranchPosition);
    k = parameterValue(HeelLength);
    extension = parameterValue(BranchExtension);
    // A branch wider than the main has no saddle: its depth is left 0 and the check refuses it.
    h0 = (r <= R && R > 0 ? SaddleDepth(R, r, 90, 0, 90) : 0) + l;
    // The mitre halves the bend between the vertical heel and the slope, so both sides of the
    // joint have the same outline. For a = 45, beta is 67.5 degrees and the mitre's half length m
    // is 200 / sin 67.5 = 216.5.
    beta = a / 2 + 45;
    m = r / sind(beta);
    // This method can run without the angle check, so a zero sine leaves s at 0, which the check
    // then refuses.
    const double sa = sind(a);
    s = sa != 0 ? (l - k) / sa : 0;
    // c is the branch's whole reach along the main's top line, from the sloped heel's foot to the
    // front foot: 353.6 * cos 45 + 400 = 650.
    c = s * cosd(a) + d;
    // u is the mitre's drop from the heel wall to the branch's sides, 82.8 here. What remains
    // there down to the main is the cheek's height t: 476.4 - 150 - 82.8 = 243.6.
    u = m * cosd(beta);
    t = h0 - k - u;

    main = std::make_unique<RoundRunWrap>(this, Dm, L, extension1, extension2, nullptr);
    // The first cut and the next (pieces - 1) of the others, equal angles once.
    main->cutAngles = CutAnglesFromOptions(*this, FirstSeam, int(optionValue(MainPieces)));
}

// Returns the index of the first parameter refused. MainDiameter has index 0, so callers must
// compare with DimensionsValid and not test for zero. An early return comes before readDimensions
// and leaves the working fields as they were.
int ItemClass1334::checkDimensions(int)
{
    // The tests are written as a negated "at least", so a value that is not a number is refused
    // too.
    const double least = 0.2 * unitScale();
    for (int p : {MainDiameter, MainLength, BranchDiameter, BranchLength, HeelLength})
        if (!(parameterValue(p) >= least))
            return p;
    for (int p : {MainExtension1, MainExtension2, BranchExtension})
        if (!(parameterValue(p) >= 0))
            return p;
    if (!(parameterValue(HeelAngle) >= 5 && parameterValue(HeelAngle) <= 85))
        return HeelAngle;
    readDimensions();
    // Both feet must stand on the main. By default they lie at 600 + 200 = 800 and 800 - 650 = 150
    // on a main of 1200.
    if (x + r > L || x + r - c < 0)
        return BranchPosition;
    if (r > R)
        return BranchDiameter;
    // A heel that reaches the main before it turns (or has no slope left) has no mitre above the main and
    // cheek plates of no height: the pieces would cross.
    if (!(t > 0) || !(s > 0))
        return HeelLength;
    return DimensionsValid;
}

// Each ring is used as n + 8 points, and equal indices on two rings face each other. Points 0 and
// n/2 + 4 are the branch's two sides, and the heel's middle is a quarter of the way round.
ItemClass1334::Sections ItemClass1334::sections(int n)
{
    const Point3D E(x, R + l, 0);
    Sections out{CrossSection::constructRound(E, d, 180, n),
                 CrossSection::constructOvalByFlats(E.minusY(k + u), m, r, beta + 90, n, 0, 0),
                 CrossSection::constructJoinRound(Point3D(x + r, R, 0), Dm, d, 90, 0, 0, 0, n), CrossSection()};
    // The sloped heel's far foot on the main's top line: down the slope from where the heel turns, then
    // across the heel's width along the main.
    const Point3D turn = E.minusX(r).minusY(k);
    // By default this is 400 - 250 + 400 / sin 45 = 715.7, while the slope's near foot is at 150.
    const Point3D foot(turn.x - s * cosd(a) + d / sind(a), R, 0);
    out.M = CrossSection::constructJoinRound(foot, Dm, d, a, 0, 0, 0, n);
    return out;
}

// Flattens the strip between two rings and draws it as one closed outline: from ring B's first
// point over the start rung, along ring A, down the far rung and back along ring B. Both rungs
// take the same seam and side. If no rails come back, no part is begun.
void ItemClass1334::developPiece(const CrossSection& ringA, const CrossSection& ringB, int from, int to,
                                 const EdgePaths& paths)
{
    const int count = to - from;
    // These local lists hide the field a, the heel angle, throughout this method.
    PointList a, b;
    for (int i = from; i <= to; ++i) {
        a.insertAt(ringA.pointAt(i));
        b.insertAt(ringB.pointAt(i));
    }
    const DevelopedRails rails = DevelopRails(*this, a, b);
    if (rails.empty())
        return;
    const std::vector<Point3>& fa = rails.fa, &fb = rails.fb;
    const double freeValue = optionValue(FreeEdgeValue);
    auto lineTo = [&](const Point3& to) { LineToRailPoint(*this, to); };
    auto rung = [&](const Point3& p) {
        if (paths.startSeam) {
            useSeam(paths.startSeam, paths.startSide, 1, 0);
            beginSeamPath(LeftSide, CutLayer);
        } else {
            beginPath(LeftSide, CutLayer);
        }
        lineTo(p);
        finishPath();
    };
    beginPart();
    rails.copyOtherIslands(*this);
    beginIsland(IslandOuter, 1);
    setPenPosition(fb[0].x, fb[0].y);
    rung(fa[0]);
    // The branch's extension is added as an allowance on this edge, not as developed length, so
    // the rails end at l.
    if (paths.ringAEnd) {
        useEndConnector(paths.ringAEnd, 0, 1, 0);
        beginConnectorPath(LeftSide, CutLayer);
        if (extension != 0)
            setPathExtraAllowance(extension);
    } else {
        useSeam(paths.ringASeam, paths.ringASide, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
    }
    for (int i = 1; i <= count; ++i)
        lineTo(fa[size_t(i)]);
    finishPath();
    rung(fb[size_t(count)]);
    if (paths.ringBSeam) {
        useSeam(paths.ringBSeam, paths.ringBSide, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
    } else {
        beginPath(LeftSide, CutLayer);
        if (freeValue != 0)
            setPathExtraAllowance(freeValue);
    }
    // Runs backwards to index 0, which is where the pen started, so the outline closes.
    for (int i = count - 1; i >= 0; --i)
        lineTo(fb[size_t(i)]);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// A right triangle drawn down, back and up the slope. By default its sides are 243.6, 243.6 and
// 344.5; the last, t / sin a, brings the pen back to the start because its rise is t and its run
// is the free edge.
void ItemClass1334::drawCheekPlate()
{
    beginPart();
    beginIsland(IslandOuter, 1);
    useSeam(FrontSeam1334, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(t, 270);
    finishPath();
    beginPath(LeftSide, CutLayer);
    if (optionValue(FreeEdgeValue) != 0)
        setPathExtraAllowance(optionValue(FreeEdgeValue));
    lineByPolar(OverTangent(t, a), 180);
    finishPath();
    useSeam(HeelSeam1334, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(t / sind(a), a);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1334::developMain(const Sections& sec, int n)
{
    // The opening: the sloped heel's saddle on the heel side, the front's on the other, started at the
    // front's foot on the main's top line and unrolled onto the main.
    CrossSection outline = sec.M.blend(sec.L);
    // Moves the start by a quarter of the n + 8 points, from a side to the front foot; for n = 24
    // that is 8 points. It must agree with the x + r passed below, which is that foot's place on
    // the main.
    outline.shiftStart(-(n / 4 + 2));
    DevelopMainWithSaddle(*this, *main, outline, x + r, optionValue(OpeningClearance));
}

void ItemClass1334::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing: no division by a zero angle may reach a part.
    if (checkDimensions(0) != DimensionsValid)
        return;
    // The sections' fixed places at their quarters want a multiple of 4.
    const int n = roundUpToMultiple(1, diameterRowValue(d));
    const Sections sec = sections(n);
    const int half = (n + 8) / 2;
    // Each joint has a side 0 and a side 1. The front piece's rungs, h0 = 476.4 by default, meet
    // the upper heel's rungs (232.8) and the cheek's upright edge (243.6) end to end. The sloped
    // heel's rungs meet the cheeks' sloped edges.
    if (optionValue(BranchPieces) == 0) {
        // The front side: its rungs on the front seam, the branch end, the free edge on the main.
        developPiece(sec.J, sec.L, half, n + 8, {FrontSeam1334, 1, BranchEnd1334, 0, 0, 0, 0});
        // The upper heel: down to the mitre.
        developPiece(sec.J, sec.K, 0, half, {FrontSeam1334, 0, BranchEnd1334, 0, 0, MitreSeam1334, 0});
        // The sloped heel: from the mitre to the main.
        developPiece(sec.K, sec.M, 0, half, {HeelSeam1334, 1, 0, MitreSeam1334, 1, 0, 0});
        // Both plates are drawn alike and one is then mirrored, giving a left and a right cheek.
        drawCheekPlate();
        drawCheekPlate();
        mirrorPart(-1, 0);
    }
    if (optionValue(MainPieces) != 0)
        developMain(sec, n);
}

// Uses the same sections as the pattern, but with the segment count from the model's setting
// instead of the branch diameter.
void ItemClass1334::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    const int n = roundUpToMultiple(1, segmentSetting());
    const Sections sec = sections(n);
    const Point3D E(x, R + l, 0);
    main->buildModel(Point3D(0, 0, 0), 1, 2);
    // The lower ring takes the mitre on the heel half and the main's saddle on the front half, so
    // one loft covers all of the branch above the slope.
    model->loftCrossSections(sec.J, sec.K.blend(sec.L), 0, 0, 0, 0, 0);
    JoinSectionStarts(sec.K, sec.M, (n + 8) / 2, model);
    const double back = OverTangent(t, a);
    // The cheeks stand at the branch's sides, from the mitre's lowest points down to the main's
    // surface.
    for (double z : {r, -r})
        model->addTriangle(E.minusY(k + u).plusZ(z), E.minusY(h0).plusZ(z), E.minusY(h0).minusX(back).plusZ(z), 7,
                           7);
    model->addRoundRun(extension, E, d, 0, n, 0, 0, 0, BranchEnd1334, 0);
    // The second pass gets the surfaces only, without dimensions, axes and marks.
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, Point3D(0, 0, 0), EveryView1334, 0, 0);
    model->annotateDimension(MainLength, Point3D(L / 2, -R, 0), AxisView1334, 0, 0);
    model->annotateDimension(BranchDiameter, E, EveryView1334, 0, 0);
    model->annotateDimension(BranchLength, E.plusX(r).minusY(l / 2), AxisView1334, 0, 0);
    model->annotateDimension(HeelLength, E.minusX(r).minusY(k / 2), AxisView1334, 0, 0);
    model->addLine(Point3D(0, 0, 0), Point3D(x, 0, 0), AxisView1334, AxisStyle1334);
    model->addLine(E, Point3D(x, 0, 0), AxisView1334, AxisStyle1334);
    model->annotateDimension(BranchPosition, Point3D(x / 2, 0, 0), AxisView1334, 0, 0);
    model->annotateConnector(Point3D(0, 0, 0), MarkView1334, 0, 1, 0);
    model->annotateConnector(Point3D(L, 0, 0), MarkView1334, 0, 1, 0);
    model->annotateConnector(E, MarkView1334, 0, 1, 0);
    model->annotateSeam(Point3D(L / 2, -R / 2, 0), MarkView1334, 0, 1);
    model->annotateSeam(E.minusY(k / 2), MarkView1334, 0, 1);
    model->annotateSeam(sec.K.pointAt((n + 8) / 4), MarkView1334, 0, 1);
}

// The order sets the numbers used elsewhere: the main's two ends, then the branch end. The seams
// likewise run from the main's as 1 to the front, mitre and heel seams as 2, 3 and 4.
void ItemClass1334::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1334, -1, "", 1);
    declareConnector(MainDiameter, MainDiameter, RoundSection1334, -1, "", 1);
    declareConnector(BranchDiameter, BranchDiameter, RoundSection1334, -1, "", 1);
    declareSeam(0, 1, "");
    for (int i = 0; i < 3; ++i)
        declareSeam(2, 2, "");
}
