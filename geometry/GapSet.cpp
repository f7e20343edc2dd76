/*
 * Stores, copies, measures and transforms the gaps of a contour and the set that owns them. The
 * set passes each move, rotation and mirror on to its gaps, and each gap applies it to its points
 * and to its own display elements. What a gap's second point means depends on isPlaced, so the
 * transforms ask that before they touch it. In the element list a mark ends the covered contour;
 * measuring stops there.
 */
#include "geometry/GapSet.h"

#include "geometry/GeometryInternal.h"
#include "geometry/Lead.h"

#include <algorithm>

// Inside the initialiser the name lead means the parameter, so the gap gets a Lead of its own and
// the caller keeps the one passed in.
Gap::Gap(const Point3& first, const Point3& second, const Lead* lead)
    : firstPoint(first), secondPoint(second), lead(lead ? new Lead(*lead) : nullptr)
{
}

Gap::~Gap()
{
    elements.deleteAllObjects();
    delete lead;
}

int Gap::io(Archive& archive)
{
    if (archive.isReading())
        elements.deleteAllObjects();
    archive.ioPoint3(firstPoint);
    archive.ioPoint3(secondPoint);
    IoOptional(archive, lead);
    // Null slots are left out of the count just as they are left out of the writing below, so the
    // stored number matches the objects that follow it.
    int n = 0;
    for (PathElement* element : elements)
        n += element ? 1 : 0;
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (PathElement* element : elements)
            if (element)
                archive.writeObject(element);
    } else {
        // A failed archive ends the loop early, and an object that does not come back as a path
        // element is not inserted.
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (PathElement* element = archive.readObjectAs<PathElement>())
                elements.insertAt(element, -1);
    }
    return archive.endBlock();
}

Gap* Gap::clone() const
{
    auto* copy = new Gap(firstPoint, secondPoint, lead);
    for (PathElement* element : elements)
        if (element)
            copy->elements.insertAt(element->clone(), -1);
    return copy;
}

double Gap::length() const
{
    double total = 0;
    for (PathElement* element : elements) {
        if (!element)
            continue;
        if (element->kind == KindMark)
            break;
        total += element->length();
    }
    return total;
}

Point3 Gap::midPoint() const
{
    // Half-way along the covered contour, also within a single arc: the chord's middle would lie off it.
    double half = length() / 2;
    // Also taken when the length is not a number, since the test is negated.
    if (!(half > 0))
        return Point3((firstPoint.x + secondPoint.x) / 2, (firstPoint.y + secondPoint.y) / 2);
    PathElement* last = nullptr;
    for (PathElement* element : elements) {
        if (!element)
            continue;
        if (element->kind == KindMark)
            break;
        double l = element->length();
        // With lengths 4 and 6, half is 5: the first element leaves 1, and the second is asked for
        // its piece at distance 1, whose end is the answer.
        if (half <= l) {
            PathElement* piece = element->pieceAtDistance(half, 1);
            Point3 p = piece ? piece->endPoint() : element->startPoint();
            delete piece;
            return p;
        }
        half -= l;
        last = element;
    }
    return last ? last->endPoint() : Point3((firstPoint.x + secondPoint.x) / 2, (firstPoint.y + secondPoint.y) / 2);
}

void Gap::move(const Point3& offset)
{
    // An unplaced gap with second point (5, 0) moved by (10, 20) would become (15, 20), and
    // isPlaced would then take the width for a point.
    bool placed = isPlaced();
    for (PathElement* element : elements)
        if (element)
            element->move(offset);
    firstPoint.add(offset);
    if (placed)
        secondPoint.add(offset);
}

void Gap::rotate(const Point3& centre, double angle)
{
    bool placed = isPlaced();
    for (PathElement* element : elements)
        if (element)
            element->rotate(centre, angle);
    firstPoint = TurnedAbout(firstPoint, centre, angle);
    if (placed)
        secondPoint = TurnedAbout(secondPoint, centre, angle);
}

void Gap::mirror(const Point3& axisPoint)
{
    if (isPlaced())
        secondPoint.x = 2 * axisPoint.x - secondPoint.x;
    firstPoint.x = 2 * axisPoint.x - firstPoint.x;
    for (PathElement* element : elements)
        if (element)
            element->mirrorX(axisPoint.x);
    // The covered contour runs the other way now; the mark and the leads behind it keep their order.
    for (int i = 1; i < elements.count(); ++i) {
        // Elements A, B, mark, lead become B, A, mark, lead. The search starts at 1 because a mark
        // in slot 0 has nothing before it to reverse.
        PathElement* element = elements.at(i);
        if (element && element->kind == KindMark) {
            std::reverse(elements.begin(), elements.begin() + i);
            break;
        }
    }
}

GapSet::GapSet(double width, int32_t count, int32_t atEnds, const Lead* leadTemplate)
    : width(width), count(count), atEnds(atEnds), leadTemplate(leadTemplate ? new Lead(*leadTemplate) : nullptr)
{
}

GapSet::~GapSet()
{
    gaps.deleteAllObjects();
    delete leadTemplate;
}

int GapSet::io(Archive& archive)
{
    if (archive.isReading())
        gaps.deleteAllObjects();
    // Reading and writing share this sequence of calls, so its order is the stored layout.
    archive.ioDouble(width);
    archive.ioInt(count);
    IoOptional(archive, leadTemplate);
    archive.ioInt(atEnds);
    archive.ioInt(pending);
    int n = 0;
    for (Gap* gap : gaps)
        n += gap ? 1 : 0;
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (Gap* gap : gaps)
            if (gap)
                archive.writeObject(gap);
    } else {
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (Gap* gap = archive.readObjectAs<Gap>())
                gaps.insertAt(gap, -1);
    }
    return archive.endBlock();
}

GapSet* GapSet::clone() const
{
    auto* copy = new GapSet(width, count, atEnds, leadTemplate);
    for (Gap* gap : gaps)
        if (gap)
            copy->gaps.insertAt(gap->clone(), -1);
    return copy;
}

bool GapSet::equals(const GapSet& other) const
{
    // The width is compared exactly, without a tolerance; two absent lead templates count as
    // equal.
    return width == other.width && count == other.count && atEnds == other.atEnds && pending == other.pending &&
           SameOptional(leadTemplate, other.leadTemplate);
}

void GapSet::move(const Point3& offset)
{
    for (Gap* gap : gaps)
        if (gap)
            gap->move(offset);
}

void GapSet::rotate(const Point3& centre, double angle)
{
    for (Gap* gap : gaps)
        if (gap)
            gap->rotate(centre, angle);
}

void GapSet::mirror(const Point3& axisPoint)
{
    for (Gap* gap : gaps)
        if (gap)
            gap->mirror(axisPoint);
}
