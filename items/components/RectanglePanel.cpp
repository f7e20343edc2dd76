/*
 * Draws rectangular, rounded and round openings and places them on patterns, duct wraps and the 3D
 * model. A panel is drawn about its own centre, and its position is applied only by the code that
 * places it. The flats derived by recompute decide which shape is drawn, so recompute has to
 * follow any change of the sizes or the radius. The row, grid and arc methods use a panel as a
 * template for further ones. SlotOpening is a smaller component of the same kind, with its
 * position and values kept for its user.
 */
#include "items/components/RectanglePanel.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lines of the outline shorter than this many unit scales are left out (the flats of a round panel).
constexpr double ShortestSide = 0.0004;
constexpr int NoStyle = 0;

Point3D Turned(double px, double py, double angle, const Point3D& origin)
{
    // The turn is made about the panel's centre, before the shift; the other way round, the panel
    // would swing about the model's zero point.
    RotateXY(px, py, angle);
    return Point3D(origin.x + px, origin.y + py, origin.z);
}

} // namespace

RectanglePanel::RectanglePanel(Item* owner, double width, double height, double cornerRadius, double angle, double x,
                               double y, int wall)
    : PatternComponent(owner), width(width), height(height), cornerRadius(cornerRadius), angle(angle), x(x), y(y),
      wall(wall)
{
    recompute();
}

RectanglePanel::RectanglePanel(Item* owner, double width, double height, int roundCorners)
    : PatternComponent(owner), width(width), height(height),
      cornerRadius(roundCorners ? std::min(width, height) / 2 : 0)
{
    recompute();
}

void RectanglePanel::recompute()
{
    // The radius is cleared of negative values first because both flats are computed from it. A
    // radius above half a side leaves that flat at 0 instead of below it.
    cornerRadius = std::max(cornerRadius, 0.0);
    flatWidth = std::max(width - 2 * cornerRadius, 0.0);
    flatHeight = std::max(height - 2 * cornerRadius, 0.0);
}

RectanglePanel* RectanglePanel::clone() const
{
    return new RectanglePanel(owningItem, width, height, cornerRadius, angle, x, y, wall);
}

bool RectanglePanel::isValid() const
{
    // A round panel has no flats at all, so a radius is enough; a sharp one needs both sides.
    return cornerRadius > 0 || (flatWidth > 0 && flatHeight > 0);
}

Island* RectanglePanel::drawPart()
{
    if (!isValid())
        return nullptr;
    // Only a panel with a radius and no flat in either direction goes on to the circle, which
    // looks the same at every angle and is not turned.
    if (cornerRadius == 0 || flatWidth != 0 || flatHeight != 0) {
        drawRoundedRectangle(height, width, 0, cornerRadius, 1, 1, 0, 0);
        Island* island = takeLooseIsland();
        if (island && angle != 0)
            island->rotate(Point3(0, 0), angle);
        return island;
    }
    drawCircleHole(cornerRadius, 0, 1, 0);
    return takeLooseIsland();
}

// The panel lends its size, radius, angle and wall; its own x and y are not used and it is not
// added itself. With pitch 100, direction 90 and count 3 the copies stand at y0, y0 + 100 and y0 +
// 200. A count of 0 adds nothing.
void RectanglePanel::addRow(double x0, double y0, double pitch, double direction, int count,
                            DynPtrArray<RectanglePanel>& list) const
{
    for (int k = 0; k < count; ++k)
        list.insertAt(new RectanglePanel(owningItem, width, height, cornerRadius, angle, x0 + k * pitch * cosd(direction),
                                         y0 + k * pitch * sind(direction), wall),
                      -1);
}

void RectanglePanel::addGrid(double x0, double y0, double pitch, double rowPitch, int count, int rows,
                             DynPtrArray<RectanglePanel>& list) const
{
    // Rows follow each other in y and each runs in x, so 2 rows of 3 enter the list as the three
    // of the first row, then the three of the second.
    for (int j = 0; j < rows; ++j)
        addRow(x0 + j * rowPitch * cosd(90), y0 + j * rowPitch * sind(90), pitch, 0, count, list);
}

void RectanglePanel::addArc(double cx, double cy, double radius, double startAngle, double stepAngle, int count,
                            DynPtrArray<RectanglePanel>& list) const
{
    // The copies move round the centre but keep the panel's own angle, and they get wall -1 in
    // place of its wall. Start 0, step 90 and radius 50 put the first at (cx + 50, cy) and the
    // second at (cx, cy + 50).
    for (int k = 0; k < count; ++k) {
        const double a = startAngle + k * stepAngle;
        list.insertAt(new RectanglePanel(owningItem, width, height, cornerRadius, angle, cx + radius * cosd(a),
                                         cy + radius * sind(a), -1),
                      -1);
    }
}

void RectanglePanel::addOutlineToModel(const Point3D& origin, int style, int moveToPosition)
{
    Pattern3d* model = owningItem->model;
    if (!isValid() || !model)
        return;
    Point3D at = origin;
    if (moveToPosition)
        at = Point3D(origin.x + x, origin.y + y, origin.z);
    const int segments = segmentSetting();
    if (cornerRadius != 0 && flatWidth == 0 && flatHeight == 0) {
        model->addCircle(cornerRadius, at, AllViews, segments);
        return;
    }
    const double a = width / 2, b = height / 2, r = cornerRadius;
    // Half the lengths of the straight sides, which are also the coordinates of the corner arcs'
    // centres.
    const double fx = a - r, fy = b - r;
    // Counter-clockwise from the right side: side k, then the corner arc from angle + 90 k to 90 (k + 1).
    const double lines[4][4] = {{a, -fy, a, fy}, {fx, b, -fx, b}, {-a, fy, -a, -fy}, {-fx, -b, fx, -b}};
    const double corners[4][2] = {{fx, fy}, {-fx, fy}, {-fx, -fy}, {fx, -fy}};
    // A 300 x 100 obround with radius 50 has fy = 0, so its left and right sides shrink to points
    // and are dropped, while the two sides of 200 stay.
    const double tiny = ShortestSide * unitScale();
    for (int k = 0; k < 4; ++k) {
        const double* line = lines[k];
        if (std::hypot(line[2] - line[0], line[3] - line[1]) > tiny)
            model->addLine(Turned(line[0], line[1], angle, at), Turned(line[2], line[3], angle, at), AllViews, style);
        // Turning the centre does not turn the arc, so the panel's angle is also added to both arc
        // angles. For k = 1 the arc about (-fx, fy) runs from 90 to 180, plus that angle.
        if (r > 0)
            model->addEntity(new Def3DArc(Turned(corners[k][0], corners[k][1], angle, at), r, angle + 90 * k,
                                          angle + 90 * (k + 1), AllViews, segments, 0, style, 0));
    }
}

void RectanglePanel::addSlabToModel(const Point3D& origin, double tilt)
{
    // The slab is one unit scale thick and stands at the origin it is given; the panel's x and y
    // are not added.
    if (Pattern3d* model = owningItem->model)
        model->addStraightRun(unitScale(), origin, width, height, cornerRadius, tilt, segmentSetting(), 3, 0, 0, 0, 0,
                              NoStyle);
}

bool RectanglePanel::fitsOnWrap(const RectangularDuctWrap& wrap) const
{
    // x and y are the panel's centre, and touching an edge still counts as fitting: a width of 200
    // on a length of 1000 allows x from 100 to 900.
    return isValid() && x - width / 2 >= 0 && x + width / 2 <= wrap.length && y - height / 2 >= 0 &&
           y + height / 2 <= wrap.depth;
}

void RectanglePanel::placeOnWrapSide(RectangularDuctWrap& wrap, int flip)
{
    std::unique_ptr<Island> island(drawPart());
    // flip measures y from the opposite edge: with depth 300, y = 80 becomes 220.
    if (island)
        wrap.placeIslandOnSide(island.get(), wall, x, flip ? wrap.depth - y : y);
}

void RectanglePanel::addCollarToModel(const RectangularDuctWrap& wrap, const Point3D& origin, double length,
                                      int flip)
{
    Pattern3d* model = owningItem->model;
    if (!model)
        return;
    // With depth 400 and y = 100 the collar lies 100 from the middle, towards +z on wall 1 and
    // towards -z on wall 3, because the two walls are measured in opposite directions.
    const double across = flip ? wrap.depth - y : y;
    const double halfW = wrap.width / 2, halfD = wrap.depth / 2;
    Point3D start = origin;
    double turn = 90;
    if (wall == 1) {
        start = Point3D(origin.x + x, origin.y + halfW, origin.z + halfD - across);
        turn = 0;
    } else if (wall == 3) {
        start = Point3D(origin.x + x, origin.y - halfW, origin.z - (halfD - across));
        turn = 180;
    }
    // A length of 0 or less still gives a collar one unit scale long.
    model->addStraightRun(std::max(length, unitScale()), start, width, height, cornerRadius, turn, segmentSetting(), 3,
                          0, 0, 0, 0, NoStyle);
}

// ------------------------------------------------------------------------------------------------
// SlotOpening

SlotOpening::SlotOpening(Item* owner, double length, double width, double cornerRadius, double along, double across,
                         int code, double value1, double value2, double value3)
    : PatternComponent(owner), length(length), width(width),
      cornerRadius(cornerRadius == -1 ? std::min(length, width) / 2 : cornerRadius), along(along), across(across),
      code(code), value1(value1), value2(value2), value3(value3)
{
    // The member is read, not the parameter of the same name, which may still hold -1. A 300 x 100
    // slot given -1 gets radius 50, size 100 and flats of 200 and 0.
    size = 2 * this->cornerRadius;
    flatLength = length - size;
    flatWidth = width - size;
}

SlotOpening::SlotOpening(Item* owner, double diameter, double along, double across, int code, double value1,
                         double value2, double value3)
    : PatternComponent(owner), length(diameter), width(diameter), cornerRadius(diameter / 2), size(diameter),
      along(along), across(across), code(code), value1(value1), value2(value2), value3(value3)
{
}

// The position along and across is not applied here, and the island passes to the caller.
Island* SlotOpening::drawPart()
{
    drawSlotHole(length, width, cornerRadius, 1, 0, 0);
    return takeLooseIsland();
}
