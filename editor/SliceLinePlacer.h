#pragma once
// What the slice-line dialog does with the one slice line it places, apart from any window: the line
// typed point by point, horizontal or vertical across the part, at a percentage of the part's height or
// width, or from a start point at one of 24 angles to where it leaves the part's box; and which of the
// dialog's controls each choice leaves enabled. Every change recomputes the line.

#include "foundation/Point3.h"

class SliceLinePlacer {
public:
    // The box is the part's extents, inflated by 100 tolerances; the line starts as given.
    SliceLinePlacer(const Extent& box, const Point3& start, const Point3& end);

    // The handlers, in the dialog's terms.
    void editEnd(const Point3& end);
    void editStartX(double x);
    void editStartY(double y);
    // Refused (false, nothing changes) outside 0 < p < 100.
    bool editPercentage(double p);
    // 0 "Not Used", else angle (index - 1) x 15 degrees.
    void chooseAngle(int index);
    // index 0 none; the point is the chosen mark point.
    void chooseMark(int index, const Point3& point);
    void tickHorizontal(bool on);
    void tickVertical(bool on);
    // 0 free, 1 at a percentage.
    void chooseMode(int newMode);

    // Where the ray from the start at the angle (degrees) leaves the box.
    Point3 angleEnd(double angle) const;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double percentage = 50;
    int markIndex = 0;
    int angleIndex = 0;
    bool horizontal = false;
    bool vertical = false;
    int mode = 0;
    Extent box;
    Point3 markPoint;

    // The controls' enabled states.
    bool startXOn = true, startYOn = true, endOn = true, percentageOn = false, markOn = true, angleOn = true;

private:
    // alongX: the horizontal tick.
    void tickDirection(bool alongX, bool on);
    void percentageLine();
    void acrossAtStart();
    void freeControls();
    void moveStartToMark();
};
