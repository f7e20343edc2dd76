/*
 * Recomputes a snap point's position from the geometry it is bound to, after that geometry moved.
 * The base class does nothing on an update, while the element-bound one switches on its kind and
 * reads the element or island it was built with, so those pointers must still be alive when update
 * is called.
 */
#include "editor/SnapPoint.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/MarkElement.h"
#include "geometry/PathElement.h"

SnapPoint::SnapPoint(int32_t kind, const Point3& point, int32_t tag) : kind(kind), tag(tag), point(point.x, point.y, 0)
{
}

void SnapPoint::update(const Point3&)
{
}

ElementSnapPoint::ElementSnapPoint(int32_t kind, const Point3& point, PathElement* element, Island* island,
                                   int32_t tag)
    : SnapPoint(kind, point, tag), element(element), island(island)
{
}

void ElementSnapPoint::update(const Point3& p)
{
    switch (kind) {
    case SnapEnd:
        point = element->startPoint();
        break;
    case SnapMiddle:
        point = element->midPoint();
        break;
    case SnapQuadrant:
        point = Point3(p.x, p.y, 0);
        break;
    case SnapCentre:
        if (element->kind == KindCircle || element->kind == KindArc) {
            const Point3 c = element->centre();
            point = Point3(c.x, c.y, 0);
        }
        break;
    case SnapIslandCorner: {
        Extent box;
        island->extents(box, MaskContour);
        const Point3 corners[4] = {box.min, box.cornerMaxXMinY(), box.cornerMinXMaxY(), box.max};
        // The strict comparison below lets the earlier corner win a tie, so a pointer at the box's
        // centre gets box.min.
        double best = 2147483647.0;
        for (const Point3& corner : corners) {
            const double d = Point3(corner.x, corner.y, 0).distanceTo(Point3(p.x, p.y, 0));
            if (d < best) {
                best = d;
                point = Point3(corner.x, corner.y, 0);
            }
        }
        break;
    }
    case SnapIslandCentre: {
        Extent box;
        island->extents(box, MaskContour);
        point = box.centre();
        break;
    }
    case SnapMark:
        // The cast gives null for a null element as well as for one that is no mark, and the point
        // then stays.
        if (auto* mark = dynamic_cast<MarkElement*>(element))
            point = Point3(mark->position.x, mark->position.y, 0);
        break;
    default:
        break;
    }
}
