// The slice-line dialog's placing of its line.

#include "editor/SliceLinePlacer.h"

#include "foundation/Trig.h"

#include <algorithm>
#include <cmath>

// Keeps one line as two end points against a box and recomputes it from typed coordinates, a mark,
// an angle, a direction tick or a percentage. The handlers share the ticks, angle, mark and mode,
// and read them to decide which coordinates may move. Horizontal and vertical exclude each other,
// and ticking either in free mode drops the angle. In free mode the start is settled first,
// because the rest of the line is worked out from it.
SliceLinePlacer::SliceLinePlacer(const Extent& box, const Point3& start, const Point3& end)
    : x1(start.x), y1(start.y), x2(end.x), y2(end.y), box(box)
{
}

void SliceLinePlacer::editEnd(const Point3& end)
{
    x2 = end.x;
    y2 = end.y;
}

void SliceLinePlacer::editStartX(double x)
{
    if (mode == 0 && vertical) {
        x1 = x2 = x;
        y1 = box.minY();
        y2 = box.maxY();
    } else if (mode == 0 && angleIndex > 0) {
        // The end takes the same shift before x1 is overwritten, which keeps the slope: with x1 =
        // 10, x2 = 40 and x = 15 the line runs from 15 to 45.
        x2 += x - x1;
        x1 = x;
    } else {
        x1 = x;
    }
}

void SliceLinePlacer::editStartY(double y)
{
    if (mode == 0 && horizontal) {
        y1 = y2 = y;
        x1 = box.minX();
        x2 = box.maxX();
    } else if (mode == 0 && angleIndex > 0) {
        y2 += y - y1;
        y1 = y;
    } else {
        y1 = y;
    }
}

bool SliceLinePlacer::editPercentage(double p)
{
    // The negated range refuses NaN as well as 0 and 100, which would put the line on the box's
    // edge.
    if (!(p > 0 && p < 100))
        return false;
    percentage = p;
    percentageLine();
    return true;
}

void SliceLinePlacer::percentageLine()
{
    if (horizontal) {
        y1 = y2 = box.minY() + std::fabs(box.height() * percentage / 100);
        x1 = box.minX();
        x2 = box.maxX();
    } else if (vertical) {
        x1 = x2 = box.minX() + std::fabs(box.width() * percentage / 100);
        y1 = box.minY();
        y2 = box.maxY();
    }
}

Point3 SliceLinePlacer::angleEnd(double a) const
{
    // fmod keeps the sign of its first operand, hence the 360 added before the second one: -90
    // becomes 270.
    const double angle = std::fmod(std::fmod(a, 360) + 360, 360);
    if (angle == 90 || angle == 270)
        return Point3(x1, angle == 90 ? box.maxY() : box.minY());
    if (angle == 0 || angle == 180)
        return Point3(angle == 0 ? box.maxX() : box.minX(), y1);
    const double t = tand(angle), u = y1 - t * x1;
    // x is where the ray meets the top or bottom edge, y where it meets the right or left one;
    // clamping both picks the edge met first, provided the start lies in the box. From (0, 0) at
    // 45 degrees, in a box from there 100 wide and 50 high, x = 50 and y = 100 clamp to (50, 50).
    const double x = ((sind(angle) >= 0 ? box.maxY() : box.minY()) - u) / t;
    const double y = t * (cosd(angle) > 0 ? box.maxX() : box.minX()) + u;
    return Point3(std::clamp(x, box.minX(), box.maxX()), std::clamp(y, box.minY(), box.maxY()));
}

void SliceLinePlacer::chooseAngle(int index)
{
    angleIndex = index;
    if (index <= 0) {
        endOn = true;
        return;
    }
    endOn = false;
    percentageOn = false;
    startXOn = startYOn = markOn = angleOn = true;
    moveStartToMark();
    const Point3 end = angleEnd((index - 1) * 15.0);
    x2 = end.x;
    y2 = end.y;
}

void SliceLinePlacer::moveStartToMark()
{
    if (markIndex > 0) {
        x1 = markPoint.x;
        y1 = markPoint.y;
    }
}

void SliceLinePlacer::chooseMark(int index, const Point3& point)
{
    markIndex = index;
    markPoint = point;
    moveStartToMark();
    if (angleIndex > 0)
        chooseAngle(angleIndex);
    else if (mode == 0 && (horizontal || vertical))
        acrossAtStart();
}

// A horizontal (or vertical) line through the start across the box.
void SliceLinePlacer::acrossAtStart()
{
    if (horizontal) {
        y2 = y1;
        x1 = box.minX();
        x2 = box.maxX();
    } else if (vertical) {
        x2 = x1;
        y1 = box.minY();
        y2 = box.maxY();
    }
}

void SliceLinePlacer::freeControls()
{
    percentageOn = false;
    if (horizontal) {
        endOn = startXOn = angleOn = false;
        startYOn = markOn = true;
    } else if (vertical) {
        endOn = startYOn = angleOn = false;
        startXOn = markOn = true;
    } else {
        endOn = startXOn = startYOn = markOn = angleOn = true;
    }
}

void SliceLinePlacer::tickHorizontal(bool on)
{
    tickDirection(true, on);
}

void SliceLinePlacer::tickVertical(bool on)
{
    tickDirection(false, on);
}

void SliceLinePlacer::tickDirection(bool alongX, bool on)
{
    bool& ticked = alongX ? horizontal : vertical;
    bool& other = alongX ? vertical : horizontal;
    if (on) {
        ticked = true;
        other = false;
        if (mode == 0) {
            angleIndex = 0;
            freeControls();
            // The mark moves the start first, since the line across is laid through the start.
            moveStartToMark();
            acrossAtStart();
        } else {
            percentageLine();
        }
        return;
    }
    ticked = false;
    if (mode == 0) {
        freeControls();
        moveStartToMark();
    } else {
        // One direction stays ticked while placing by percentage.
        tickDirection(!alongX, true);
    }
}

void SliceLinePlacer::chooseMode(int newMode)
{
    mode = newMode;
    if (mode == 1) {
        startXOn = startYOn = endOn = markOn = angleOn = false;
        markIndex = angleIndex = 0;
        percentageOn = true;
        // percentageLine changes nothing without a direction, so one has to be ticked before it
        // runs.
        if (!horizontal && !vertical)
            horizontal = true;
        percentageLine();
        return;
    }
    freeControls();
}
