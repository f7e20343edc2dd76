#include "items/rectangular/ItemClass1291.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/ComponentOutlines.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemInternal.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

enum : int {
    DoubleWidth1, DoubleDepth1, DoubleWidth2, DoubleDepth2, DoubleMiddleWidth, DoubleMiddleDepth, DoubleLength1,
    DoubleLength2, DoubleMiddleLength, DoubleExtension1, DoubleExtension2, DoubleAcross1, DoubleUpDown1,
    DoubleAcross2, DoubleUpDown2, DoubleHeel1A, DoubleHeel1B, DoubleHeel2A, DoubleHeel2B
};
enum : int {
    DoubleNotchSize1, DoubleNotchSize2, DoubleNotchAngle1, DoubleNotchAngle2, DoubleDepthMeasure1,
    DoubleDepthMeasure2, DoubleOneRadius
};

constexpr int32_t DoubleTitleTop = 1110, DoubleTitleBottom = 1111, DoubleTitleSideA = 1499, DoubleTitleSideB = 1500;
constexpr int32_t DoubleHeelLabel = 3400, DoubleOneRadiusLabel = 1385;
constexpr int DoubleSeam = 1, DoubleBendNumber = 2;
constexpr double DoubleAngleTol = 0.01;
constexpr int DoubleSizeStyle = 9, DoubleDepthStyle = 36, DoubleLineViews = 2;
const int32_t DoubleDepthMeasures[] = {3318, 3319, 3320, 3321, -1};
const int32_t DoubleNoYes[] = {65, 66, -1};
// The points of a wall's side, as the offset lays them out; the second transition's follow the first's
// last point in a chain across both.
enum : int { SideEnd1, SideCollarEnd, SideMiddle1, SideArc1End, SideArc2Start, SideMiddle2, SideArc2End, SideEnd2 };
constexpr int SecondStart = SideEnd2;   // where the second transition's points begin in a chain

// The depth offset of a transition from the value typed and how it is measured (choices 1-3, else as typed).
double MeasuredDepthOffset(int measure, double v, double dEnd, double dMiddle)
{
    switch (measure) {
    case 1:
        return -v;
    case 2:
        return v + dEnd - dMiddle;
    case 3:
        return dMiddle - dEnd - v;
    default:
        return v;
    }
}

std::vector<Point3D> Chain(const RectangularRadiusOffset& first, const RectangularRadiusOffset& second, int wallB,
                           int bottom)
{
    std::vector<Point3D> chain = first.wallSide(wallB, bottom);
    const std::vector<Point3D> more = second.wallSide(wallB, bottom);
    chain.insert(chain.end(), more.begin() + 1, more.end());
    return chain;
}

} // namespace

ItemClass1291::ItemClass1291(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{208, 400}, {209, 400}, {210, 300}, {211, 200}, {3393, 300}, {3394, 200}, {1704, 800},
                   {1703, 800}, {3395, 800}, {119, 50}, {77, 50}, {3396, 300}, {3397, 100}, {3398, 300},
                   {3399, 100}, {DoubleHeelLabel, 200}, {3401, 100}, {3402, 200}, {3403, 100}});
    addOption(new RangeOption(DoubleNotchSize1, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(DoubleNotchSize2, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(DoubleNotchAngle1, 30, 10, 60, 60));
    addOption(new IntegerOption(DoubleNotchAngle2, 30, 10, 90, 61));
    addOption(new ChoiceOption(DoubleDepthMeasure1, 3, 3397, DoubleDepthMeasures));
    addOption(new ChoiceOption(DoubleDepthMeasure2, 3, 3399, DoubleDepthMeasures));
    addOption(new ChoiceOption(DoubleOneRadius, 0, 3404, DoubleNoYes));
    this->patternNumber = patternNumber;
}

ItemClass1291::~ItemClass1291() = default;

// One radius for every heel: parameter 15 carries it (a "not given" there becomes 0) and the other three
// show it as calculated; otherwise each heel is typed or computed on its own.
void ItemClass1291::applyRadiusRules()
{
    if (optionValue(DoubleOneRadius) == 1) {
        setParameterLabel(DoubleHeel1A, DoubleOneRadiusLabel);
        if (parameterSpecialIndex(DoubleHeel1A) >= 0)
            parameterValue(DoubleHeel1A) = 0;
        clearParameterSpecialValues(DoubleHeel1A);
        for (int n = DoubleHeel1B; n <= DoubleHeel2B; ++n)
            markParameterCalculated(n);
    } else {
        setParameterLabel(DoubleHeel1A, DoubleHeelLabel);
        setParameterSpecialValue(DoubleHeel1A);
        for (int n = DoubleHeel1B; n <= DoubleHeel2B; ++n)
            setParameterPrimary(n);
    }
}

void ItemClass1291::upgradeParameters()
{
    for (int n = DoubleHeel1A; n <= DoubleHeel2B; ++n)
        setParameterSpecialValue(n);
    applyRadiusRules();
    setOptionSpecialValue(DoubleNotchSize1);
    setOptionSpecialValue(DoubleNotchSize2);
}

void ItemClass1291::readDimensions()
{
    t1.reset();
    t2.reset();
    ensureCalculated();
    applyRadiusRules();
    double* sizes[] = {&W1, &D1, &W2, &D2, &Wm, &Dm, &L1, &L2, &Lm, &E1, &E2};
    for (int n = 0; n <= DoubleExtension2; ++n)
        *sizes[n] = parameterValue(n);
    half = Lm / 2;
    O1 = W1 + parameterValue(DoubleAcross1) - Wm;
    O2 = -(W2 + parameterValue(DoubleAcross2) - Wm);
    const double b = MeasuredDepthOffset(int(optionValue(DoubleDepthMeasure1)), parameterValue(DoubleUpDown1), D1, Dm);
    depth1 = -(Dm - D1 - b);
    const double e = MeasuredDepthOffset(int(optionValue(DoubleDepthMeasure2)), parameterValue(DoubleUpDown2), D2, Dm);
    depth2 = Dm - D2 - e;

    const bool one = optionValue(DoubleOneRadius) == 1;
    for (int k = 0; k < 4; ++k) {
        const int n = DoubleHeel1A + k;
        radii[k] = one ? parameterValue(DoubleHeel1A) : (isParameterPlain(n) ? parameterValue(n) : -1);
    }
    Passer first, second;
    first.addInt1(1);
    first.addInt1(0);
    second.addInt1(0);
    second.addInt1(2);
    t1 = std::make_unique<RectangularRadiusOffset>(this, W1, D1, Wm, Dm, L1 + half, E1, half, O1, depth1, radii[0],
                                                   radii[1], &first, one ? 1 : 0);
    t2 = std::make_unique<RectangularRadiusOffset>(this, Wm, Dm, W2, D2, L2 + half, half, E2, O2, depth2, radii[2],
                                                   radii[3], &second, one ? 1 : 0);
    placeSecond();
    // A computed heel shows the radius its transition found; one radius shows on all four.
    const double found[] = {t1->walls[0].heel, t1->walls[1].heel, t2->walls[0].heel, t2->walls[1].heel};
    for (int k = 0; k < 4; ++k) {
        const int n = DoubleHeel1A + k;
        if (one && k > 0)
            parameterValue(n) = radii[0];
        else
            setParameterFallback(n, found[k]);
    }
}

// The second transition starts where the first one ends: the centre of its end-2 face.
void ItemClass1291::placeSecond()
{
    const std::vector<Point3D> top = t1->wallSide(0, 0), bottom = t1->wallSide(1, 1);
    const Point3D& a = top[SideEnd2];
    const Point3D& b = bottom[SideEnd2];
    t2->origin = Point3D((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

void ItemClass1291::developFlatPattern()
{
    readDimensions();
    t1->applyAllowances(0);
    t2->applyAllowances(0);
    placeSecond();
    resetParts(1);
    const NotchElement flatNotch =
        givenOrPathNotch(optionValue(DoubleNotchSize1), optionValue(DoubleNotchAngle1));
    const NotchElement sideNotch =
        givenOrPathNotch(optionValue(DoubleNotchSize2), optionValue(DoubleNotchAngle2));
    setTitle(DoubleTitleTop);
    developFlatWall(0, &flatNotch);
    setTitle(DoubleTitleBottom);
    developFlatWall(1, &flatNotch);
    setTitle(DoubleTitleSideA);
    developSideWall(0, &sideNotch);
    setTitle(DoubleTitleSideB);
    developSideWall(1, &sideNotch);
}

// The top or bottom wall across both transitions, laid flat from the true lengths of the 3D sides: side a
// above side b, end 1's edge up, the outline clockwise. Each transition's sloped face folds at its collar
// lines; the wall is notched at both ends of the middle straight.
void ItemClass1291::developFlatWall(int bottom, const PathElement* notch)
{
    const std::vector<Point3D> sideA = Chain(*t1, *t2, 0, bottom), sideB = Chain(*t1, *t2, 1, bottom);
    const Rails flat = LayOutRails(sideA, sideB, 0, int(sideA.size()) - 1, RailSteps(), unitScale());
    auto a = [&](int i) { return flat.a[size_t(i)]; };
    auto b = [&](int i) { return flat.b[size_t(i)]; };
    const int last = int(sideA.size()) - 1;
    const int letter = bottom ? 3 : 1;
    // Both ends of the middle straight keep their notch, also where it has no length and they meet.
    auto addNotch = [&] {
        if (notch)
            appendElementDirect(const_cast<PathElement*>(notch), 1);
    };
    // One transition's side, the arcs and the straight between its collars, from point k on.
    auto heels = [&](OutlineTracer& trace, const std::function<Point3(int)>& p, int k, bool backwards) {
        const int step = backwards ? -1 : 1;
        trace.arc(p(k), p(k + step), p(k + 2 * step));
        trace.lineWithoutNotch(p(k + 3 * step));
        trace.arc(p(k + 3 * step), p(k + 4 * step), p(k + 5 * step));
    };

    beginPart();
    beginIsland(IslandOuter, 1);
    OutlineTracer trace(*this);
    setPenPosition(0, 0);
    trace.connectorEdge(b(0), a(0), 1);
    useSeam(DoubleSeam, 0, 1, letter);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(a(0));
    trace.line(a(SideCollarEnd));
    heels(trace, a, SideCollarEnd, false);
    addNotch();
    trace.line(a(SideEnd2));
    trace.lineWithoutNotch(a(SecondStart + SideCollarEnd));
    addNotch();
    heels(trace, a, SecondStart + SideCollarEnd, false);
    trace.line(a(last));
    finishPath();
    trace.connectorEdge(a(last), b(last), 2);
    useSeam(DoubleSeam, 0, 1, letter + 1);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(b(last));
    trace.line(b(SecondStart + SideArc2End));
    heels(trace, b, SecondStart + SideArc2End, true);
    addNotch();
    trace.line(b(SideEnd2));
    trace.lineWithoutNotch(b(SideArc2End));
    addNotch();
    heels(trace, b, SideArc2End, true);
    trace.line(b(0));
    finishPath();
    finishIsland(1, 0);
    // The folds of each transition's sloped face, by how far the face moves over its run.
    const RectangularRadiusOffset* parts[] = {t1.get(), t2.get()};
    for (int k = 0; k < 2; ++k) {
        const RectangularRadiusOffset& t = *parts[k];
        const double shift = bottom ? -t.bottomOffset : t.depthOffset;
        const double x = k == 0 ? shift : -shift;
        addBend(x, VectorAngle(x, t.run, false, DoubleAngleTol), k + 1, 0);
    }
    finishPart(0, 0);
    if (bottom)
        mirrorPart(-1, 0);
}

// A side wall across both transitions unrolled: along it the length of its plan (collars, heels and
// straights), across it the height of its top and bottom edges, side b mirrored. A heel under a sloped face
// is followed in steps, since the face's height changes along the plan's x, not along the arc. A notch
// follows every piece drawn but the last; the collars of the middle straight are one piece.
void ItemClass1291::developSideWall(int wallB, const PathElement* notch)
{
    const std::vector<Point3D> top = Chain(*t1, *t2, wallB, 0), low = Chain(*t1, *t2, wallB, 1);
    struct Sample {
        double s, top, low;
    };
    std::vector<std::vector<Sample>> pieces;   // each piece from its first sample to its last
    double s = 0;
    const int steps = std::max(segmentSetting(), 2);
    auto straight = [&](int from, int to) {
        std::vector<Sample> piece{{s, top[size_t(from)].z, low[size_t(from)].z}};
        for (int i = from; i < to; ++i) {
            s += std::hypot(top[size_t(i + 1)].x - top[size_t(i)].x, top[size_t(i + 1)].y - top[size_t(i)].y);
            piece.push_back({s, top[size_t(i + 1)].z, low[size_t(i + 1)].z});
        }
        pieces.push_back(piece);
    };
    auto arc = [&](int from) {
        const Point3D &p = top[size_t(from)], &m = top[size_t(from + 1)], &q = top[size_t(from + 2)];
        Point3 centre;
        double radius = 0, start = 0, end = 0;
        bool clockwise = false;
        std::vector<Sample> piece{{s, p.z, low[size_t(from)].z}};
        if (!ArcThroughThreePoints(Point3(p.x, p.y), Point3(m.x, m.y), Point3(q.x, q.y), centre, radius, start, end,
                                   clockwise)) {
            s += std::hypot(q.x - p.x, q.y - p.y);
            piece.push_back({s, q.z, low[size_t(from + 2)].z});
            pieces.push_back(piece);
            return;
        }
        const double a0 = std::atan2(p.y - centre.y, p.x - centre.x);
        const double turn = std::remainder(std::atan2(q.y - centre.y, q.x - centre.x) - a0, 2 * Pi);
        const bool sloped = p.z != q.z || low[size_t(from)].z != low[size_t(from + 2)].z;
        const int n = sloped ? steps : 1;
        // Heights are linear in x between the arc's ends, which lie on the face's run.
        auto along = [&](double x, double z0, double z1) {
            return q.x != p.x ? z0 + (z1 - z0) * (x - p.x) / (q.x - p.x) : z0;
        };
        for (int k = 1; k <= n; ++k) {
            const double x = k == n ? q.x : centre.x + radius * std::cos(a0 + turn * k / n);
            s += radius * std::fabs(turn) / n;
            piece.push_back({s, along(x, p.z, q.z), along(x, low[size_t(from)].z, low[size_t(from + 2)].z)});
        }
        pieces.push_back(piece);
    };
    for (int second = 0; second < 2; ++second) {
        const int o = second ? SecondStart : 0;
        if (!second)
            straight(SideEnd1, SideCollarEnd);
        arc(o + SideCollarEnd);
        straight(o + SideArc1End, o + SideArc2Start);
        arc(o + SideArc2Start);
        straight(o + SideArc2End, second ? o + SideEnd2 : SecondStart + SideCollarEnd);
    }
    const double shortest = 0.0004 * unitScale();
    auto positive = [&](const std::vector<Sample>& piece) {
        return std::fabs(piece.back().s - piece.front().s) > shortest;
    };
    auto addNotch = [&] {
        if (notch)
            addElement(const_cast<PathElement*>(notch), 1);
    };

    beginPart();
    beginIsland(IslandOuter, 1);
    OutlineTracer trace(*this);
    setPenPosition(0, 0);
    const Sample& first = pieces.front().front();
    const Sample& final = pieces.back().back();
    trace.connectorEdge(Point3(0, first.low), Point3(0, first.top), 1);
    useSeam(DoubleSeam, 0, 1, 5 + 2 * wallB);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(Point3(0, first.top));
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t k = 1; k < pieces[i].size(); ++k)
            trace.lineWithoutNotch(Point3(pieces[i][k].s, pieces[i][k].top));
        if (i + 1 < pieces.size() && positive(pieces[i]))
            addNotch();
    }
    finishPath();
    trace.connectorEdge(Point3(final.s, final.top), Point3(final.s, final.low), 2);
    useSeam(DoubleSeam, 0, 1, 6 + 2 * wallB);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(Point3(final.s, final.low));
    for (size_t i = pieces.size(); i-- > 0;) {
        for (size_t k = pieces[i].size() - 1; k-- > 0;)
            trace.lineWithoutNotch(Point3(pieces[i][k].s, pieces[i][k].low));
        if (i > 0 && positive(pieces[i]))
            addNotch();
    }
    finishPath();
    finishIsland(1, 0);
    const RectangularRadiusOffset* parts[] = {t1.get(), t2.get()};
    for (const RectangularRadiusOffset* t : parts) {
        const RectangularRadiusOffset::Wall& wall = t->walls[wallB];
        const int sign = SignWithTolerance(wall.offset, DoubleAngleTol);
        addBendLine(wall.radius1, -sign * wall.sweep, DoubleBendNumber);
        addBendLine(wall.radius2, sign * wall.sweep, DoubleBendNumber);
    }
    finishPart(0, 0);
    if (wallB)
        mirrorPart(-1, 0);
}

// The second transition first, then the first: a failing offset, a straight below 0 or a heel that cannot
// be built refuses the fitting, a heel typed below 0 (which the offset would compute) or turned beyond a
// quarter names its radius.
int ItemClass1291::checkDimensions(int)
{
    const double u = unitScale();
    for (int n = DoubleWidth1; n <= DoubleMiddleWidth; ++n)
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    for (int n : {int(DoubleMiddleDepth), int(DoubleLength1)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    const struct {
        RectangularRadiusOffset* t;
        int heelA;
    } order[] = {{t2.get(), DoubleHeel2A}, {t1.get(), DoubleHeel1A}};
    for (const auto& o : order) {
        RectangularRadiusOffset& t = *o.t;
        if (t.overlap || t.wallsRefused())
            return DimensionsRefused;
        for (int b = 0; b < 2; ++b) {
            const auto& wall = t.walls[b];
            const int n = o.heelA + b;
            // One radius for all heels is parameter 15's.
            const bool one = optionValue(DoubleOneRadius) == 1;
            const bool typedBelow0 = (isParameterPlain(n) || one) && radii[n - DoubleHeel1A] < 0;
            if (typedBelow0 || wall.radius1 < 0 || wall.radius2 < 0 || !(wall.sweep >= 0 && wall.sweep <= 90))
                return one && typedBelow0 ? int(DoubleHeel1A) : n;
        }
    }
    return DimensionsValid;
}

void ItemClass1291::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    t1->buildModel(Point3D(), 0, 1, 0);
    placeSecond();
    const Point3D P1 = t2->origin;
    t2->buildModel(P1, 0, 0, 2);
    const std::vector<Point3D> aEnd = t2->wallSide(0, 0), bEnd = t2->wallSide(1, 1);
    const Point3D C1, Cm = P1, C2 = midpoint(aEnd[SideEnd2], bEnd[SideEnd2]);
    const double sb1 = t1->offsetB, sb2 = t2->offsetB, LT1 = t1->length, LT2 = t2->length;
    model->annotateDimension(DoubleWidth1, C1, DoubleSizeStyle, 0, 0);
    model->annotateDimension(DoubleDepth1, C1, DoubleDepthStyle, 0, 0);
    model->annotateDimension(DoubleWidth2, C2, DoubleSizeStyle, 0, 0);
    model->annotateDimension(DoubleDepth2, C2, DoubleDepthStyle, 0, 0);
    model->annotateDimension(DoubleMiddleWidth, Cm, DoubleSizeStyle, 0, 0);
    model->annotateDimension(DoubleMiddleDepth, Cm, DoubleDepthStyle, 0, 0);
    const auto lineWith = [&](int index, const Point3D& p, const Point3D& q) {
        model->addLine(p, q, DoubleLineViews, DoubleSizeStyle);
        model->annotateDimension(index, midpoint(p, q), DoubleSizeStyle, 0, 0);
    };
    const Point3D q1 = C1.minusY(W1 / 2 + sb1);
    lineWith(DoubleLength1, q1, q1.plusX(L1));
    const Point3D q2 = C2.minusY(W2 / 2 - sb2);
    lineWith(DoubleLength2, q2, q2.minusX(L2));
    model->annotateDimension(DoubleMiddleLength, Cm.minusY(Wm / 2), DoubleSizeStyle, 0, 0);
    Point3D p = C1.minusY(W1 / 2), q = p.minusY(sb1);
    if (sb1 < 0) {
        p = p.plusX(LT1);
        q = q.plusX(LT1);
    }
    lineWith(DoubleAcross1, p, q);
    p = C2.minusY(W2 / 2);
    q = p.plusY(sb2);
    if (sb2 > 0) {
        p = p.minusX(LT2);
        q = q.minusX(LT2);
    }
    lineWith(DoubleAcross2, p, q);
    model->annotateDimension(DoubleExtension1, C1.plus(E1 / 2, W1 / 2, 0), DoubleSizeStyle, 0, 0);
    model->annotateDimension(DoubleExtension2, C2.plus(-E2 / 2, W2 / 2, 0), DoubleSizeStyle, 0, 0);
}

void ItemClass1291::declareConnectors()
{
    declareConnector(DoubleWidth1, DoubleDepth1, 1, 5, "", 1);
    declareConnector(DoubleWidth2, DoubleDepth2, 1, 6, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1291::connectorKind(int end)
{
    const int kind = Item::connectorKind(end);
    return kind < 0 ? 6 : kind;
}
