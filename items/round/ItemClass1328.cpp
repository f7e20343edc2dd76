/*
 * Lays the gores of a segmented round bend along a straight tube and draws their cuts on the strip
 * that is rolled into it. readDimensions turns the parameters into a RoundSegmentedBend, from
 * which layOut takes its angle, radii and end lengths, so it has to run first. layOut draws
 * nothing: it returns a list of moves and cuts up the tube and the rest left over, and
 * developFlatPattern replays that list with the pen. The dimension check, the cost measure and the
 * 3D model rebuild the bend for themselves through readDimensions.
 */
#include "items/round/ItemClass1328.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/SegmentedBend.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

enum : int { TubeDiameter, TubeRadius, TubeAngle, TubeExtension1, TubeExtension2 };
// layOut reads the fillers as TubeFiller1 + i, so the three filler numbers have to stay
// consecutive.
enum : int { TubeCount, TubeMeasure, TubeScheme, TubeLength, TubeFiller1, TubeFiller2, TubeFiller3 };
enum : int { TubeWholeBends, TubeFullGores, TubeEndPairs };
// Both limits are in unit scales; checkDimensions multiplies them by unitScale().
constexpr double TubeShortestRadius = 0.2, TubeShortestEnd = 0.04;
constexpr int TubeMarkSection = 2;
const int32_t TubeRadiusNames[] = {1810, 161, -1};
const int32_t TubeMeasures[] = {113, 114, 115, -1};
const int32_t TubeSchemes[] = {2009, 100, 3239, -1};

} // namespace

ItemClass1328::ItemClass1328(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(TubeDiameter, 400, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(TubeRadius, 200, 6, UnitKindLength)));
    addParameter(new Parameter(TubeAngle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(TubeExtension1, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(TubeExtension2, 50, 4, UnitKindLength)));
    addOption(new IntegerOption(TubeCount, 4, 3, 100, 78));
    addOption(new ChoiceOption(TubeMeasure, 0, 112, TubeMeasures));
    addOption(new ChoiceOption(TubeScheme, 0, 16, TubeSchemes));
    addOption(new RangeOption(TubeLength, 500, 1, 2147483647, 1089));
    addOption(new RangeOption(TubeFiller1, 0, 0, 2147483647, 1256));
    addOption(new RangeOption(TubeFiller2, 0, 0, 2147483647, 1256));
    addOption(new RangeOption(TubeFiller3, 0, 0, 2147483647, 1256));
    this->patternNumber = patternNumber;
}

// Defined here because the header only forward-declares RoundSegmentedBend, and the unique_ptr
// needs the complete type to delete it.
ItemClass1328::~ItemClass1328() = default;

void ItemClass1328::upgradeParameters()
{
    setParameterSpecialValues(TubeRadius, TubeRadiusNames);
    // The constructor creates the gore count with a minimum of 3. Here it drops to 2, a bend of
    // two end gores, which layOut treats as a case of its own.
    setOptionMinimum(TubeCount, 2);
}

// Destroys and rebuilds the bend on each call, so no pointer or reference into the old one may be
// kept across it. The diameter comes first because the throat is resolved from it.
void ItemClass1328::readDimensions()
{
    bend.reset();
    ensureCalculated();
    diameter = sizeWithConnectorParam(parameterValue(TubeDiameter), 0, TubeMeasure, sameConnectorKind(2, 3, 0));
    throat = resolveThroat(diameter);
    bend = std::make_unique<RoundSegmentedBend>(this, diameter, diameter, throat, parameterValue(TubeAngle),
                                                parameterValue(TubeExtension1), parameterValue(TubeExtension2), 0,
                                                int(optionValue(TubeCount)));
    tubeLength = optionValue(TubeLength);
}

// Measures along one edge of the strip, where heel and throat lengths alternate because each gore
// is turned against the last. e is the tube not yet used; each layout reduces it and the fillers
// take what they can from it. Without a bend the layout comes back empty.
ItemClass1328::TubeLayout ItemClass1328::layOut(double L, double t, double k1, double k1b, double k2,
                                                double k3) const
{
    TubeLayout out;
    if (!bend)
        return out;
    const int n = bend->segmentCount;
    const double th = tand(bend->halfMitre), r = bend->throatRadius, R = bend->centreRadius, Ro = bend->heelRadius;
    const double E1 = bend->e1, E2 = bend->e2;
    // Pf, Ph and Pt are a full gore's pitch at the centreline, heel and throat, each with both
    // joint allowances and one cut width. The H values are the same for the end gores: half a
    // pitch, half a cut, the extension and that end's own allowance.
    const double Pf = 2 * R * th + k1b + k1 + t;
    const double Ph = 2 * Ro * th + k1b + k1 + t, Pt = k1b + 2 * r * th + k1 + t;
    const double H1h = Ro * th + t / 2 + E1 + k2, H1t = t / 2 + r * th + E1 + k2;
    const double H2h = Ro * th + t / 2 + E2 + k3, H2t = t / 2 + r * th + E2 + k3;
    // The rise of one joint's curve from throat to heel, (Ro - r) * th. Hence H1h = H1t + u and,
    // with R midway between r and Ro, Ph = Pf + u and Pt = Pf - u: Pf 100 and u 20 give 120 and
    // 80.
    const double u = (Ph - Pt) / 2;
    auto move = [&](double d) { out.steps.push_back({TubeStep::Move, d, 0}); };
    auto straight = [&] {
        out.steps.push_back({TubeStep::StraightCut, 0, 0});
        ++out.straightCuts;
    };
    auto joint = [&](int gore) {
        out.steps.push_back({TubeStep::JointCut, 0, gore % 2 == 0 ? 1 : 0});
        ++out.joints;
    };
    int scheme = int(const_cast<ItemClass1328*>(this)->optionValue(TubeScheme));
    // Two gores are both end gores, with no full gore between them, so the chosen layout does not
    // matter.
    if (n == 2)
        scheme = TubeEndPairs;
    double e = L;
    bool cutBeforeFillers = false;
    if (scheme == TubeFullGores) {
        // C counts joint cuts, one more than the gores between them. L 500, Pf 100 and u 20 give C
        // = 5, and the rest is 500 - 400 - 20 = 80.
        const int C = int((L - u) / Pf + 1);
        straight();
        for (int v = 1; v <= C; ++v) {
            joint(v);
            if (v < C)
                move(v % 2 ? Ph : Pt);
            else if (v % 2)
                move(u);
        }
        // Without a whole gore the tube is left as it came.
        e = C >= 1 ? L - (C - 1) * Pf - u : L;
        cutBeforeFillers = true;
    } else if (scheme == TubeEndPairs) {
        const double P2 = H2h + H1t;
        const int C = P2 > 0 ? int(L / P2) : 0;
        straight();
        for (int i = 0; i < C; ++i) {
            move(H1t);
            joint(1);
            move(H2h);
            straight();
        }
        e = L - C * P2;
        bool partial = false;
        // One more end gore may fit in the rest, the longer if there is room for it. With H1t 60,
        // H2t 50 and u 20 the heels are 80 and 70: a rest of 75 takes the shorter gore and leaves
        // 5, a rest of 110 takes the longer and leaves 30.
        if (e >= std::min(H1h, H2h)) {
            const double T = e > std::max(H1h, H2h) ? std::max(H1t, H2t) : std::min(H1t, H2t);
            move(T);
            joint(1);
            move(u);
            e = e - T - u;
            partial = true;
        }
        // With neither a pair nor a partial one the flag is true as well, but then the opening
        // straight cut is the last step and endsOnCut keeps a second one out.
        cutBeforeFillers = !(C >= 1 && !partial);
    } else {
        const double B = (n - 1) * Pf + E2 + E1;
        const int F = B > 0 ? int(L / B) : 0;
        e = L - F * B;
        bool closed = true, withEnd2 = false;
        int m = 0;
        if (e >= H1h) {
            closed = false;
            m = int((e - H1h) / Pf);
            e = e - H1h - m * Pf;
            // H1h 80, Pf 100, H2t 60 and a rest of 250 give m = 1 and e = 70. The second end gore
            // fits too, so e drops to 10 and m becomes 3: two end gores and one full gore.
            if (e >= H2t) {
                e -= H2t;
                closed = true;
                withEnd2 = true;
            }
            m += withEnd2 ? 2 : 1;
            // Only the end-1 half gore fits, and it has no joint to cut: no partial bend, and the rest is
            // left for the fillers behind the last bend's closing cut (a second cut there would be the same).
            if (m == 1) {
                m = 0;
                closed = true;
                e = L - F * B;
            }
        }
        straight();
        // The pass b == F is the partial bend; with m at 0 its inner loop adds nothing.
        for (int b = 0; b <= F; ++b) {
            const bool partialBend = b == F;
            const int k = partialBend ? m : n;
            for (int i = 1; i <= k; ++i) {
                // A bend of four gores runs H1t, Ph, Pt, H2h along this edge. Even gores show
                // their heel here, so the closing length depends on whether the last gore's number
                // is odd.
                if (i == k && !partialBend) {
                    move(i % 2 ? H2t : H2h);
                } else if (i == k) {
                    if (i % 2 == 0)
                        move(u);
                    // After an even gore's u this makes up the heel length, since u + H2t = H2h.
                    if (withEnd2)
                        move(H2t);
                } else if (i == 1) {
                    move(H1t);
                } else {
                    move(i % 2 ? Pt : Ph);
                }
                if (i < k)
                    joint(i);
                else if (!partialBend || closed)
                    straight();
            }
        }
        cutBeforeFillers = !closed;
    }
    // Fillers: only lengths above 0 are pieces (a length of 0 would never shorten the rest), each a strictly
    // shorter piece than the rest; the rest no filler fits is left uncut.
    std::array<double, 3> x{};
    for (int i = 0; i < 3; ++i) {
        const double given = const_cast<ItemClass1328*>(this)->optionValue(TubeFiller1 + i);
        // The cut behind each filler uses up tube as well, so its width belongs to the piece.
        x[size_t(i)] = given > 0 ? given + t : 0;
    }
    std::sort(x.begin(), x.end(), std::greater<double>());
    // Takes the longest filler that fits, again and again. Fillers of 100 and 40 with a cut of 2
    // count as 102 and 42: a rest of 250 goes to 148, 46 and then 4, which stays. Each p is above
    // 0, so the loop ends.
    while (e > 0) {
        double p = 0;
        for (double candidate : x)
            if (candidate > 0 && e > candidate) {
                p = candidate;
                break;
            }
        if (p <= 0)
            break;
        // The first filler needs a cut where the layout stopped, unless the layout ended on one there.
        const bool endsOnCut = !out.steps.empty() && out.steps.back().kind == TubeStep::StraightCut;
        if (out.fillers == 0 && cutBeforeFillers && !endsOnCut)
            straight();
        move(p);
        straight();
        e -= p;
        ++out.fillers;
    }
    out.rest = e;
    return out;
}

void ItemClass1328::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (!bend || !bend->developable())
        return;
    const double t = cutToolDimension();
    const TubeLayout layout = layOut(tubeLength, t, connectorValue0(1), connectorValue1(1), connectorValue0(2),
                                     connectorValue0(3));
    const double W = diameter * Pi;
    // One curve serves all joints, as they share the same half mitre; only the mirroring changes
    // from gore to gore.
    RoundDevelopment cut =
        RoundDevelopment::constructRoundPlain(diameter, 90 - bend->halfMitre, diameterRowValue(diameter));
    ItemDevelopmentPen pen(*this, TubeMarkSection);
    beginPart();
    // The strip rolled into the tube: the circumference across, the tube's length up; the gores' cuts run
    // inside it from edge to edge.
    beginIsland(IslandOuter, 1);
    beginPath(LeftSide, CutLayer);
    lineBy(0, tubeLength);
    lineBy(W, 0);
    lineBy(0, -tubeLength);
    lineBy(-W, 0);
    finishPath();
    finishIsland(1, 0);
    setPenPosition(0, 0);
    // The moves are summed in floating point, so a cut meant for the tube's end can land a hair
    // beside it.
    const double onEdge = 0.0004 * unitScale();
    double x = 0, y = 0;
    for (const TubeStep& step : layout.steps) {
        // The position is read before each step and put back after each cut that is drawn, so only
        // Move steps climb the strip. Otherwise the travel across it would shift the cuts that
        // follow.
        penPosition(x, y);
        switch (step.kind) {
        case TubeStep::Move:
            moveBy(0, step.length);
            break;
        case TubeStep::StraightCut:
            // A straight cut at the tube's start or end is that edge of the strip.
            if (y < onEdge || y > tubeLength - onEdge)
                break;
            beginIsland(IslandOpen, 1);
            beginPath(0, 0);
            lineBy(W, 0);
            finishPath();
            finishIsland(1, 0);
            setPenPosition(x, y);
            break;
        case TubeStep::JointCut:
            beginIsland(IslandOpen, 1);
            beginPath(0, 0);
            setPenPosition(x, y);
            cut.draw(pen, 1, step.mirrored, -1, -1, 0, 0);
            finishPath();
            finishIsland(1, 0);
            setPenPosition(x, y);
            break;
        }
    }
    // The part is a tube of the diameter: the record the job item rolls it by.
    setPartAttachment(diameter, 0, 0);
    finishPart(0, 0);
}

int ItemClass1328::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(TubeDiameter, u, NoUpperLimit()))
        return TubeDiameter;
    if (!parameterInRange(TubeAngle, 1, 360))
        return TubeAngle;
    if (!parameterInRange(TubeRadius, TubeShortestRadius * u, NoUpperLimit()))
        return TubeRadius;
    // The bend is built only once diameter, angle and radius have passed their ranges.
    readDimensions();
    // The straight part the bend has at its throat counts towards each end, so an extension may be
    // negative: with E 30 and a unit scale of 1, -20 leaves 10 and passes.
    const double E = bend->throatHalfStraight;
    if (parameterValue(TubeExtension1) + E < TubeShortestEnd * u)
        return TubeExtension1;
    if (parameterValue(TubeExtension2) + E < TubeShortestEnd * u)
        return TubeExtension2;
    return DimensionsValid;
}

// The arc length of the centreline without the extensions: a centre radius of 400 over 90 degrees
// gives about 628.3.
double ItemClass1328::costMeasure()
{
    readDimensions();
    return bend->centreRadius * bend->bendAngle * DegreesToRadians;
}

int ItemClass1328::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // The arc plus half of both end lengths: 628.3 with ends of 50 and 50 gives 678.3.
    const double position = costMeasure() + (bend->e1 + bend->e2) / 2;
    list.insertAt(new ConnectionPoint(0, 1, 2, position, bend->bendAngle), -1);
    return 1;
}

void ItemClass1328::declareConnectors()
{
    declareBendConnectors(false);
}

void ItemClass1328::fillModel(Pattern3d* model)
{
    readDimensions();
    if (model && bend)
        buildGoredModel(*model, *bend);
}
