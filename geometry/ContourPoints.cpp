/*
 * Walks an island's contour elements once from the first and flattens them into one list of
 * points.
 */
#include "geometry/ContourPoints.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/PathElement.h"

std::vector<Point3> ContourPoints(Island& island, double tolerance)
{
    std::vector<Point3> points;
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return points;
    // The only start point added here: chords below add just their ends, so a joint between two
    // chords is not doubled.
    points.push_back(it.element()->startPoint());
    do {
        PathElement* element = it.element();
        DynPtrArray<PathElement> chords(true);
        // A circular element that yields no chords falls back to its own points.
        if (element->isCircular() && element->polygonise(tolerance, chords) > 0) {
            for (PathElement* chord : chords)
                points.push_back(chord->endPoint());
        } else {
            CursorList<Point3> own;
            element->appendPoints(own);
            for (const Point3& p : own)
                points.push_back(p);
        }
    } while (!it.advance());
    return points;
}
