/*
 * Turns a RectBody's pieces into flat parts: one outline per piece of both faces, then one wrapper
 * strip per near-face piece. buildBody makes the body from the working values, makeTitles picks a
 * title for each piece, and drawPanelsAndStrips reads both, so they need to run in that order.
 * Panels and strips take their measures from the same PanelShape, which keeps a strip's long edge
 * equal to the outline it follows. The drawing calls move one shared pen, so each line or arc
 * begins where the last one ended and the order of the calls makes the shape.
 */
#include "items/transitions/RectBodyItem.h"

#include "foundation/Trig.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Parameter.h"
#include "items/transitions/RectBody.h"

#include <cmath>
#include <memory>

namespace {

constexpr int PanelClockwise = 1;
// Panel and strip edges are cut paths (layer kind 0) with the tool on the left.
constexpr int PanelCutLayer = 0;
constexpr int PanelLeftSide = 1;
// How often the outline's start is moved on past an opening before it is left where it is.
constexpr int PanelMostStartMoves = 5;

// Titles of the panel pieces by face, side and split state, and of the wrapper strips by side and state.
struct PanelPieceTitles {
    int32_t nearRight, nearLeft, farRight, farLeft, stripRight, stripLeft;
};
// The values follow the field order of PanelPieceTitles. The steps from one set to another differ
// by column (2818 to 2811, but 2817 to 2812), so a title has to be looked up, not computed from
// another state's.
constexpr PanelPieceTitles PanelWholeTitles = {2818, 2817, 2820, 2819, 1518, 1519};
constexpr PanelPieceTitles PanelUpperTitles = {2811, 2812, 2809, 2810, 2801, 2800};
constexpr PanelPieceTitles PanelLowerTitles = {2814, 2813, 2816, 2815, 2803, 2802};

const PanelPieceTitles& PanelTitlesOf(const RectBodySide& piece)
{
    return piece.isUpper() ? PanelUpperTitles : piece.isLower() ? PanelLowerTitles : PanelWholeTitles;
}

// A piece's outline as the panel draws it: a left piece grown by the allowance, a radius only when it is
// larger than the allowance, and the straight by the allowance for each radius that grew.
struct PanelShape {
    double aw = 0, len = 0, r1 = 0, r2 = 0, a1 = 0, a2 = 0, slope = 0;
    double ux = 0, rise = 0;   // the start edge line: across to the corner, and how far it rises
    double vx = 0, drop = 0;   // the end edge line
};

PanelShape PanelShapeOf(const RectBodySide& piece, double allowance)
{
    PanelShape s;
    s.aw = std::fabs(piece.halfWidth);
    s.len = piece.length;
    s.r1 = piece.startRadius;
    s.r2 = piece.endRadius;
    s.a1 = piece.startAngle;
    s.a2 = piece.endAngle;
    s.slope = piece.slopeAngle;
    // The half-width grows once however many radii grew, the length once for each. Half-width 100,
    // length 300, radii 50 and 0 with an allowance of 2 give 102, 302, 52 and 0; at a start angle
    // of 0 the start edge line keeps its width, 102 - 52 = 50.
    if (!piece.isRight() && allowance > 0) {
        const bool grows1 = s.r1 > allowance, grows2 = s.r2 > allowance;
        if (grows1) {
            s.r1 += allowance;
            s.len += allowance;
        }
        if (grows2) {
            s.r2 += allowance;
            s.len += allowance;
        }
        if (grows1 || grows2)
            s.aw += allowance;
    }
    // The edge lines meet the corner arcs at their tangent points, as the body's profile does.
    s.ux = s.aw - s.r1 * (1 - sind(s.a1));
    s.rise = piece.startRise == DerivedRise ? tand(s.a1) * std::fabs(s.ux) : piece.startRise;
    s.vx = s.aw - s.r2 * (1 - sind(s.a2));
    s.drop = piece.endDrop == DerivedRise ? tand(s.a2) * std::fabs(s.vx) : piece.endDrop;
    return s;
}

// The arc turns through 90 degrees less the edge angle: radius 50 at 30 degrees gives 50 * 60 /
// 180 * Pi, about 52.4. A sharp corner adds no length.
double PanelCornerLength(double r, double a)
{
    return r > 0 ? r * (90 - a) / 180 * Pi : 0;
}

} // namespace

RectBodyItem::~RectBodyItem()
{
    delete body;
}

void RectBodyItem::readEdgeFlags(double leftChoice, double rightChoice)
{
    const int left = int(leftChoice), right = int(rightChoice);
    aLeft = left == 1 || left == 3;
    bLeft = left == 2 || left == 3;
    aRight = right == 1 || right == 3;
    bRight = right == 2 || right == 3;
}

bool RectBodyItem::centreEdgeFlag(bool left)
{
    return left || IsOneOf(patternNumber, 346, 352, 353);
}

int32_t& RectBodyItem::flagA(const RectBodySide& piece)
{
    return piece.isRight() ? aRight : aLeft;
}

int32_t& RectBodyItem::flagB(const RectBodySide& piece)
{
    return piece.isRight() ? bRight : bLeft;
}

Island* RectBodyItem::openingOf(double radius)
{
    // Written as a negation so that a NaN radius gives no opening either. The caller owns the
    // island returned.
    if (!(radius > 0))
        return nullptr;
    auto* island = new Island(IslandInner);
    auto* path = new IslandPath("CT", 0);
    path->append(new CircleElement(0, 0, radius, 0, 0));
    island->appendPath(path);
    return island;
}

void RectBodyItem::buildBody(Pattern3d* model, bool withoutModel)
{
    delete body;
    // The old body is gone before makeBody runs, so an override has to work from the item's values
    // alone. The openings go in before buildModel, which builds the inner edges from them; the
    // pieces keep their own copies, so these two may end with this method.
    body = makeBody();
    std::unique_ptr<Island> farOpening(openingOf(o1)), nearOpening(openingOf(o2));
    body->setOpenings(farOpening.get(), p1, nearOpening.get(), p2);
    if (model || withoutModel)
        body->buildModel(model);
}

void RectBodyItem::makeTitles()
{
    titles.clear();
    if (!body)
        return;
    const int half = body->count() / 2;
    for (int i = 0; i < body->count(); ++i) {
        const RectBodySide* piece = body->piece(i);
        if (!piece) {
            // A missing piece still takes an entry, because drawPanelsAndStrips reads titles by
            // the piece's index.
            titles.push_back(0);
            continue;
        }
        const PanelPieceTitles& t = PanelTitlesOf(*piece);
        titles.push_back(i < half ? (piece->isRight() ? t.nearRight : t.nearLeft)
                                  : (piece->isRight() ? t.farRight : t.farLeft));
    }
}

RectBodyItem::OutlineSections RectBodyItem::sectionsOf(const RectBodySide& piece)
{
    const PanelShape s = PanelShapeOf(piece, leftAllowance());
    OutlineSections out;
    if (!piece.isLower()) {
        out.edge1 = std::hypot(s.ux, s.rise);
        out.corner1 = PanelCornerLength(s.r1, s.a1);
    }
    // A sloped straight is two equal legs, each half the length over the cosine: length 200 at 45
    // degrees gives 2 * 141.4 = 282.8, the same path drawPanel draws with its two leaning lines.
    if (s.len > 0)
        out.straight = s.slope > 0 ? s.len / cosd(s.slope) : s.len;
    if (!piece.isUpper()) {
        out.corner2 = PanelCornerLength(s.r2, s.a2);
        out.edge2 = std::hypot(s.vx, s.drop);
    }
    return out;
}

void RectBodyItem::drawPanelsAndStrips()
{
    resetParts(1);
    if (!body)
        return;
    for (int i = 0; i < body->count(); ++i)
        if (const RectBodySide* piece = body->piece(i))
            drawPanel(*piece, i < int(titles.size()) ? titles[size_t(i)] : 0);
    // Opposite pieces share one strip, so the near half of the array is enough.
    for (int i = 0; i < body->count() / 2; ++i)
        if (const RectBodySide* piece = body->piece(i)) {
            const PanelPieceTitles& t = PanelTitlesOf(*piece);
            drawStrip(*piece, piece->isRight() ? t.stripRight : t.stripLeft);
        }
}

void RectBodyItem::drawPanel(const RectBodySide& piece, int32_t title)
{
    const PanelShape s = PanelShapeOf(piece, leftAllowance());
    const bool nearFace = piece.planeOffset >= 0, left = !piece.isRight();
    const int faceConnector = nearFace ? 1 : 2;
    const int32_t A = flagA(piece), B = flagB(piece);
    beginPart();
    beginIsland(IslandOuter, 1);
    // The straight starts at the reference length less the part of the half above this piece.
    const double straightTop = panelReferenceLength() - piece.shift;
    // The outline begins on the centre line, above the straight by the arc's fall and the edge
    // line's rise. With a reference length of 500, no shift, radius 50 and angle 0 it begins at
    // 550, and the arc ends at 500 where the straight starts.
    const double top = straightTop + s.r1 * cosd(s.a1) + s.rise;
    setPenPosition(0, top);

    if (piece.isLower()) {
        if (B) {
            beginPath(PanelLeftSide, PanelCutLayer);
            addMarkElement(0);
            finishPath();
        }
        drawConnectorEdgeIf(s.aw, 0, 1, 0, 0, 0, B, 0, B);
        useEndConnector(faceConnector, 0, 1, 0);
        beginConnectorPath(PanelLeftSide, PanelCutLayer);
    } else {
        useEndConnector(faceConnector, 0, 1, 0);
        beginConnectorPath(PanelLeftSide, PanelCutLayer);
        lineBy(s.ux, -s.rise);
        if (s.r1 > 0)
            arcBy(s.r1, 90 - s.a1, 0, PanelClockwise);
        else
            drawSharpCorner();
    }

    if (s.slope > 0) {
        // The kink reaches its full offset at mid-length and the second leg takes it back, so the
        // end corner starts at the same x as the straight did.
        const double lean = tand(s.slope) * s.len / 2;
        lineBy(lean, -s.len / 2);
        lineBy(-lean, -s.len / 2);
    } else {
        lineBy(0, -s.len);
    }

    if (piece.isUpper()) {
        finishPath();
        drawConnectorEdgeIf(s.aw, 180, 1, 0, 0, 0, A, A, 0);
        addMarkElement(0);
    } else {
        if (s.r2 > 0)
            arcBy(s.r2, 0, 270 + s.a2, PanelClockwise);
        else
            drawSharpCorner();
        lineBy(-s.vx, -s.drop);
        finishPath();
    }

    // Back up the centre line to where the outline began.
    double x = 0, y = 0;
    // Reading the pen gives the closing height for whole and split pieces alike, wherever their
    // last edge ended.
    penPosition(x, y);
    const int c = centreEdgeFlag(left) ? 1 : 0;
    drawConnectorEdgeIf(top - y, 90, 1, 0, 0, 0, c, c && !piece.isUpper(), c && !piece.isLower());
    if (!(c && !piece.isLower()))
        addMarkElement(0);

    // The opening stands where the body put it for the model, measured in this frame.
    const double openingY = panelReferenceLength() + piece.openingCentre;
    // Has to come before finishIsland, while the outline is still the current island.
    if (piece.opening)
        startOutsideOpening(*piece.opening, openingY);
    finishIsland(1, 0);
    setTitle(title);
    setPartAngle(panelPartAngle());
    finishPart(1, 0);
    if (piece.opening) {
        addIslandCopy(piece.opening, 0, openingY);
        regroupLastPartIslands();
    }
    // True for near left and far right pieces, the two that need turning over. It follows the
    // adding of the opening so that outline and opening are mirrored together.
    if (nearFace == left)
        if (Part* part = parts.at(parts.count() - 1))
            part->mirror(Point3(0, 0), false);
}

void RectBodyItem::startOutsideOpening(const Island& opening, double dy)
{
    if (!currentIsland)
        return;
    std::unique_ptr<Island> placed(opening.clone());
    placed->move(Point3(0, dy));
    Extent box;
    placed->extents(box, MaskAllPaths);
    // The test uses the opening's bounding box, so a start near a circle's box corner also counts
    // as inside. Each round moves the start one element on and invalidates the island before the
    // next look; a start already outside leaves the outline as drawn.
    for (int move = 0; move < PanelMostStartMoves; ++move) {
        Point3 start;
        ElementStartPoint(*currentIsland, start, MaskContour);
        if (!box.contains(start))
            return;
        ElementIterator next(MaskNoLeads, currentIsland);
        if (!next.seek(1) || !currentIsland->rotateStart(next, false))
            return;
        currentIsland->invalidate(true);
    }
}

void RectBodyItem::drawStrip(const RectBodySide& piece, int32_t title)
{
    const OutlineSections sections = sectionsOf(piece);
    int f = 0, g = 0;
    stripCrossFlags(piece, f, g);
    beginPart();
    beginIsland(IslandOuter, 1);
    // The strip is a rectangle, depth wide and sections.total() long: across, down one long edge,
    // back across, and up the other to where it began.
    drawConnectorEdgeIf(depth, 0, 1, 1, 1, 0, f, f, f);
    drawStripEdge(sections, piece, false);
    drawConnectorEdgeIf(depth, 180, 1, 1, 1, 0, g, g, g);
    drawStripEdge(sections, piece, true);
    setTitle(title);
    finishIsland(1, 0);
    drawStripHoles(piece, sections.total());
    setPartAngle(90);
    finishPart(1, 0);
}

void RectBodyItem::drawStripEdge(const OutlineSections& sections, const RectBodySide& piece, bool back)
{
    // Left pieces' strips take connector type 1 on the way out and 2 on the way back; right pieces the other
    // way round.
    const int first = piece.isRight() ? 2 : 1;
    useEndConnector(back ? 3 - first : first, 1, 1, 0);
    beginConnectorPath(PanelLeftSide, PanelCutLayer);
    // A cut end gets no joint, and its missing sections are 0. The way back takes the sections in
    // reverse order, which puts its joints level with those on the way out.
    const bool startJoint = !piece.isLower(), endJoint = !piece.isUpper();
    if (!back) {
        lineBy(0, -sections.edge1);
        lineBy(0, -sections.corner1);
        if (startJoint)
            addStripJoint(true);
        lineBy(0, -sections.straight);
        if (endJoint)
            addStripJoint(false);
        lineBy(0, -sections.corner2);
        lineBy(0, -sections.edge2);
    } else {
        lineBy(0, sections.edge2);
        lineBy(0, sections.corner2);
        if (endJoint)
            addStripJoint(false);
        lineBy(0, sections.straight);
        if (startJoint)
            addStripJoint(true);
        lineBy(0, sections.corner1);
        lineBy(0, sections.edge1);
    }
    finishStripEdge();
    finishPath();
}
