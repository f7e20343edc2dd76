/*
 * Develops the four walls of a rectangular taper as flat pieces and adds the same body to the
 * owner's model. The wall offsets steer the work: pieceCount reads them to choose a U with one
 * wall, an L with two walls or four single walls, and they also give slant lengths and folds. Each
 * wall piece is drawn from a Passer made for it, in which the two edges meeting at a corner carry
 * opposite seam halves. Options and splitters must be set before developFlatPattern, which reduces
 * the stored length and collars through applyAllowances, so a second run starts from the reduced
 * sizes.
 */
#include "items/components/RectangularTaperWalls.h"

#include "foundation/Dictionary.h"
#include "foundation/String.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"
#include "items/model/Def3D.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The splitter plates' title, followed by "i/n".
constexpr int MessageSplitter = 1528;
// The fold between a wall's collar and its slope is measured with this tolerance.
constexpr double AngleTolerance = 0.01;
// Face edge bits of the model's walls: the collars drawn whole, the slope with its two cross edges.
constexpr int CollarEdges = 15;
constexpr int SlopeEdges = 5;

} // namespace

// The notches are cloned, so the Passer stays the caller's; without one the connectors and the
// seam stay 0 and the notches null. The seam pair is chosen here from the sizes as given and does
// not follow later changes to them.
RectangularTaperWalls::RectangularTaperWalls(Item* owner, double w1, double d1, double w2, double d2, double length,
                                             double collar1, double collar2, double offsetH, double offsetV,
                                             const Passer* passer, int onePiece, int twoPieces, int seamPairRule,
                                             int collarMode)
    : PatternComponent(owner), w1(w1), d1(d1), w2(w2), d2(d2), length(length), collar1(collar1), collar2(collar2),
      offsetH(offsetH), offsetV(offsetV), slope(length - collar2 - collar1), onePiece(onePiece),
      twoPieces(twoPieces), collarMode(collarMode)
{
    choosePair(seamPairRule);
    if (passer) {
        connectorA = passer->int1(0);
        connectorB = passer->int1(1);
        cornerSeam = passer->int2(0);
        for (int k = 0; k < 4; ++k)
            if (const PathElement* notch = passer->object(k))
                notches[k] = notch->clone();
    }
}

RectangularTaperWalls::~RectangularTaperWalls()
{
    for (PathElement*& notch : notches) {
        delete notch;
        notch = nullptr;
    }
}

// Opposite offsets add up to the change of size: walls 0 and 2 to D1 - D2, walls 1 and 3 to W1 -
// W2. With W1 = 400, W2 = 300 and h = 20, wall 1 has 20 and wall 3 has 80.
double RectangularTaperWalls::offset(int wall) const
{
    switch (wall) {
    case 0:
        return d1 - d2 - offsetV;
    case 1:
        return offsetH;
    case 2:
        return offsetV;
    default:
        return w1 - w2 - offsetH;
    }
}

void RectangularTaperWalls::choosePair(int rule)
{
    // The comparisons passed in are strict, so a tie stays with the lower wall number. Only
    // whether the winner is odd or even counts afterwards.
    auto wallWith = [&](auto better, auto measure) {
        int chosen = 0;
        for (int wall = 1; wall < 4; ++wall)
            if (better(measure(wall), measure(chosen)))
                chosen = wall;
        return chosen;
    };
    auto narrower = [&](int wall) { return std::min(endOneWidth(wall), endTwoWidth(wall)); };
    // With W going from 400 to 300 and D from 500 to 200, the narrower ends are 300 and 200. Rule
    // 0 then finds wall 1, pairFlag becomes 0 and the odd walls take half 1; rule 1 finds wall 0
    // and gives half 1 to the even walls.
    switch (rule) {
    case 0:
        pairFlag = wallWith([](double a, double b) { return a < b; }, narrower) % 2 == 1 ? 0 : 1;
        break;
    case 1:
        pairFlag = wallWith([](double a, double b) { return a > b; }, narrower) % 2 == 1 ? 0 : 1;
        break;
    case 2:
        pairFlag = 1;
        break;
    case 3:
        pairFlag = 0;
        break;
    default:
        pairFlag = wallWith([](double a, double b) { return a > b; }, [&](int wall) { return std::fabs(offset(wall)); })
                           % 2 == 1 ? 0 : 1;
        // Makes the two-piece layout choose again, between its two single walls alone.
        pairFromOffsets = 1;
        break;
    }
}

// The first four values reach only walls drawn singly, the fifth only the U piece, the sixth every
// wall piece.
void RectangularTaperWalls::setOptions(int a, int b, int c, int d, int e, int f)
{
    const int values[6] = {a, b, c, d, e, f};
    for (int k = 0; k < 6; ++k)
        options[k] = values[k];
}

void RectangularTaperWalls::setSplitters(int count, int orientation, double overrideValue, double flange,
                                         double extension)
{
    splitterCount = count;
    splitterOrientation = orientation;
    splitterOverride = overrideValue;
    splitterFlange = flange;
    splitterExtension = extension;
}

void RectangularTaperWalls::applyAllowances(int addBack)
{
    takeCollarAllowances(connectorA, connectorB, length, collar1, collar2, addBack);
    // The slope is derived from the three values just changed and must be renewed with them:
    // length 1000 with collars of 50 and 50 leaves 900.
    slope = length - collar2 - collar1;
}

int RectangularTaperWalls::pieceCount() const
{
    int flat = 0;
    for (int wall = 0; wall < 4; ++wall)
        flat += offset(wall) == 0 ? 1 : 0;
    // Three flat walls without permission for one piece can still become an L below.
    if (flat >= 3 && onePiece)
        return 1;
    // Flat walls fold together only across a shared corner, and two opposite ones share none, so
    // they are cut singly.
    const bool oppositeOnly = flat == 2 && ((offset(0) == 0 && offset(2) == 0) || (offset(1) == 0 && offset(3) == 0));
    if (flat >= 2 && !oppositeOnly && twoPieces)
        return 2;
    return 4;
}

// Builds the settings for one piece; the caller owns the result. Halves and corners are given per
// edge, first edge then second, and objects 0 and 1 follow the edges too, not the halves.
Passer* RectangularTaperWalls::piecePasser(int half1, int half2, int corner1, int corner2, bool sameNotchTwice) const
{
    auto* p = new Passer;
    p->addInt1(connectorA);
    p->addInt1(connectorB);
    p->addInt2(cornerSeam);
    p->addInt3(half1);
    p->addInt3(half2);
    // The notch of a half is object 1 for half 1, object 0 for half 0.
    p->addObject(sameNotchTwice ? notches[0] : notches[half1 ? 1 : 0]);
    p->addObject(sameNotchTwice ? notches[0] : notches[half2 ? 1 : 0]);
    p->addObject(notches[2]);
    p->addObject(notches[3]);
    p->addInt4(corner1);
    p->addInt4(corner2);
    return p;
}

void RectangularTaperWalls::developFlatPattern()
{
    applyAllowances(0);
    resetParts(1);
    auto wall = [&](int i, int h1, int h2, int c1, int c2) {
        std::unique_ptr<Passer> p(piecePasser(h1, h2, c1, c2, false));
        setTitle(sideNameMessage(i));
        // The wall is developed at its true slant length: a slope run of 400 with an offset of 300
        // gives 500. The neighbours' offsets shape its two side edges.
        drawTransitionWrapPart({endOneWidth(i)}, {endTwoWidth(i)}, std::hypot(slope, offset(i)), offset(nextCorner(i)),
                               offset(previousCorner(i)), collar1, collar2, p.get(), i % 2 == 0, options[0], options[1],
                               options[2], options[3], 1, 1, options[5]);
        // A collar may have been reduced to 0 by its allowance, so the connector is asked as well.
        // The bend is given from end 1 unless end 2 alone has a collar or an allowance; then side
        // and sign of the offset change.
        const bool e1 = collar1 > 0 || hasConnectorAllowance(connectorA);
        const bool e2 = collar2 > 0 || hasConnectorAllowance(connectorB);
        const double fold = -VectorAngle(slope, offset(i), false, AngleTolerance);
        if (e1 || !e2)
            addBend(-offset(i), fold, 2, 0);
        else
            addBend(offset(i), fold, 1, 0);
    };

    const int pieces = pieceCount();
    if (pieces == 1) {
        // At most one wall slopes here; if none does, wall 0 is taken as the single one. The U
        // needs no slant length because its own walls are flat, and only its two free edges follow
        // the offset of wall s.
        int s = 0;
        for (int i = 0; i < 4; ++i)
            if (offset(i) != 0)
                s = i;
        const int middle = oppositeCorner(s);
        std::unique_ptr<Passer> p(piecePasser(0, 0, 1, 2, true));
        setTitle(sideNameMessage(previousCorner(middle)));
        drawTransitionWrapPart({endOneWidth(previousCorner(middle)), endOneWidth(middle), endOneWidth(nextCorner(middle))},
                               {endTwoWidth(previousCorner(middle)), endTwoWidth(middle), endTwoWidth(nextCorner(middle))}, slope,
                               offset(s), offset(s), collar1, collar2, p.get(), middle % 2 == 1, 0, 0, 0, 0,
                               options[4], notches[2] ? 0 : 1, options[5]);
        wall(s, 1, 1, 2, 1);
    } else if (pieces == 2) {
        int a = 0;
        // A result of 2 from pieceCount guarantees two flat neighbours, so the search ends before
        // a reaches 4. The L is made of wall a and the next one, t.
        while (a < 4 && !(offset(a) == 0 && offset(nextCorner(a)) == 0))
            ++a;
        const int t = nextCorner(a);
        int p = pairFlag;
        // The single wall with the larger offset gets half 1, and a tie goes to the one opposite
        // t. With a = 0 and offsets of 50 on wall 2 and 100 on wall 3, p is 0 and q is 1, which
        // puts half 1 on both edges of wall 3.
        if (pairFromOffsets)
            p = std::fabs(offset(nextCorner(t))) <= std::fabs(offset(previousCorner(a))) ? a % 2 : (a + 1) % 2;
        const int q = (a % 2 == 1 && p) || (a % 2 == 0 && !p) ? 1 : 0;
        int l1 = q, l2 = !q, oa1 = !q, oa2 = !q, ot1 = q, ot2 = q;
        // Both free edges of the L get the same half, 0 in mode 1 and 1 in mode 2. The edges they
        // meet, oa2 and ot1, must take the other half; the corner between the two single walls
        // keeps the choice made by q.
        if (collarMode == 1) {
            l1 = 0, l2 = 0, oa1 = !q, oa2 = 1, ot1 = 1, ot2 = q;
        } else if (collarMode == 2) {
            l1 = 1, l2 = 1, oa1 = !q, oa2 = 0, ot1 = 0, ot2 = q;
        }
        std::unique_ptr<Passer> lp(piecePasser(l1, l2, 1, 2, false));
        setTitle(sideNameMessage(a));
        drawTransitionWrapPart({endOneWidth(a), endOneWidth(t)}, {endTwoWidth(a), endTwoWidth(t)}, slope,
                               offset(nextCorner(t)), offset(previousCorner(a)), collar1, collar2, lp.get(), a % 2 == 0, 0, 0, 0,
                               0, 1, notches[2] ? 0 : 1, options[5]);
        wall(oppositeCorner(a), oa1, oa2, 3, 1);
        wall(oppositeCorner(t), ot1, ot2, 2, 3);
    } else {
        // Each corner number occurs twice, once on an even and once on an odd wall, so a p edge
        // meets an n edge at every corner.
        const int p = pairFlag, n = !pairFlag;
        wall(0, p, p, 1, 2);
        wall(1, n, n, 4, 1);
        wall(2, p, p, 3, 4);
        wall(3, n, n, 2, 3);
    }
    if (splitterCount > 0)
        drawSplitters();
}

void RectangularTaperWalls::drawSplitters()
{
    const int o = splitterOrientation;
    const double starts[4] = {d1 - d2 - offsetV, offsetV, offsetH, w1 - w2 - offsetH};
    const double s0 = starts[std::clamp(o, 0, 3)];
    const bool widths = o == 2 || o == 3;
    const double big = widths ? std::max(w1, w2) : std::max(d1, d2);
    const double small = widths ? std::min(w1, w2) : std::min(d1, d2);
    const double drop = widths ? offsetV : offsetH;
    const double e1 = widths ? d1 : w1, e2 = widths ? d2 : w2;
    const double back = widths ? d1 - d2 - offsetV : w1 - w2 - offsetH;
    const double step = (small - big) / 4;
    const double e = splitterFlange, x = splitterExtension;
    for (int i = 1; i <= splitterCount; ++i) {
        String title;
        title.format("%s %i/%i", TheDictionary().text(MessageSplitter), i, int(splitterCount));
        setTitleText(title.c_str());
        // The plate's slant length: with s0 = 200, step = -50 and a slope run of 200, the first
        // plate shifts by 150 and is 250 long.
        const double d = std::hypot(i * step + s0, slope);
        beginPart();
        // The outline closes for all sizes because drop + back equals e1 - e2, while flange and
        // extension cancel out. For e1 = 300, e2 = 200 and drop = 40, back is 60 and the rises are
        // 300 - 40 - 200 - 60 = 0. The two slanted edges are paths of their own so that they alone
        // get the override.
        beginIsland(IslandOuter, 1);
        beginPath(LeftSide, CutLayer);
        lineByPolar(e, 180);
        lineByPolar(e1 + x, 90);
        lineByPolar(e, 0);
        finishPath();
        beginPath(LeftSide, CutLayer);
        setPathExtraAllowance(splitterOverride);
        lineBy(d, -drop);
        finishPath();
        beginPath(LeftSide, CutLayer);
        lineByPolar(e, 0);
        lineByPolar(e2 + x, 270);
        lineByPolar(e, 180);
        finishPath();
        beginPath(LeftSide, CutLayer);
        setPathExtraAllowance(splitterOverride);
        lineBy(-d, -back);
        finishPath();
        finishIsland(1, 0);
        finishPart(1, 0);
    }
}

void RectangularTaperWalls::buildModel(const Point3D& origin, double angle, int connector1, int connector2)
{
    Pattern3d* target = owningItem->model;
    if (!target)
        return;
    // This changes the stored connectors and sizes for good, so it has to precede the copies taken
    // below.
    if (connectorsInModelSetting()) {
        connectorA = connector1;
        connectorB = connector2;
        applyAllowances(1);
    }
    const double c1 = collar1, s = slope, h = offsetH, v = offsetV;
    // Four cross rectangles at x = 0, c1, c1 + S and L. Corner 0 joins walls 0 and 1, corner 1 walls 0
    // and 3, corner 2 walls 3 and 2, corner 3 walls 2 and 1.
    const double xs[4] = {0, c1, c1 + s, length};
    Point3D r[4][4];
    for (int k = 0; k < 4; ++k) {
        const bool second = k >= 2;
        // Both rectangles of an end are alike, which keeps the collars straight. With W1 = 400, W2
        // = 300 and h = 20, y runs from 0 to -400 at end 1 and from -20 to -320 at end 2.
        const double y0 = second ? -h : 0, width = second ? w2 : w1, z0 = second ? v : 0, depth = second ? d2 : d1;
        const double x = xs[k];
        r[k][0] = origin.plus(x, y0, z0 + depth);
        r[k][1] = origin.plus(x, y0 - width, z0 + depth);
        r[k][2] = origin.plus(x, y0 - width, z0);
        r[k][3] = origin.plus(x, y0, z0);
    }
    // Built apart from the target so that the rotation turns only the taper, not what the model
    // already holds.
    Pattern3d local(owningItem);
    local.beginGroup();
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
            local.addLine(r[k][j], r[k][(j + 1) % 4], AllViews, StyleModelLine);
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 3; ++k)
            local.addLine(r[k][j], r[k + 1][j], AllViews, StyleModelLine);
    // The corners of each wall: wall 0 the top (corners 0, 1), 1 the +y side (3, 0), 2 the bottom (2, 3),
    // 3 the -y side (1, 2).
    const int wallCorners[4][2] = {{0, 1}, {3, 0}, {2, 3}, {1, 2}};
    for (int k = 0; k < 3; ++k) {
        const int edges = k == 1 ? SlopeEdges : CollarEdges;
        // A collar of 0 has no faces.
        if (xs[k + 1] - xs[k] <= 0)
            continue;
        // The corners go round the face, back along the second rectangle; in any other order the
        // quad would cross itself.
        for (const auto& wall : wallCorners)
            local.addQuadFace(r[k][wall[0]], r[k][wall[1]], r[k + 1][wall[1]], r[k + 1][wall[0]], edges, -1, 0, 0);
    }
    // The end connectors: solids of the ends' sizes (a run of no length shows only its connector).
    if (local.connectorsWanted()) {
        // Each connector is centred on its own end rectangle: for the widths above, y is -200 at
        // end 1 and -170 at end 2.
        local.addRectangularRun(0, origin.plus(0, -w1 / 2, d1 / 2), w1, d1, 90, 3, 0, 0, connectorA, 0);
        local.addRectangularRun(0, origin.plus(length, -h - w2 / 2, v + d2 / 2), w2, d2, 270, 3, 0, 0, connectorB, 0);
    }
    local.endGroup();
    if (angle != 0)
        local.rotateGroup(origin, 0, 0, angle);
    target->append(local);
}
