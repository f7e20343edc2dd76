/*
 * Keeps a chain of lines and arcs joined while single elements are inserted, changed or removed.
 * The path owns the elements and is what gets stored; the segments are a parallel list of editable
 * values, matched to the elements by index. To change an element, the caller sets the values of
 * its segment and calls updateElement, which builds a new element from them at the old start and
 * shifts the rest through moveElementsFrom. updateElement and removeElement refuse an index
 * without a segment, so rebuildSegments has to run after a lead has been read or copied.
 */
#include "tables/machines/CustomLead.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

namespace {


Point3 Polar(const Point3& from, double length, double angle)
{
    return from.plus(PolarVector(angle, length).toPoint());
}

CustomLeadSegment SegmentOf(PathElement& element)
{
    CustomLeadSegment segment;
    if (element.kind == KindArc) {
        auto& arc = static_cast<ArcElement&>(element);
        segment.lineFlag = 0;
        segment.direction = arc.clockwise;
        segment.first = arc.r;
        segment.second = arc.angleStart;
        segment.third = arc.angleEnd;
    } else {
        segment.lineFlag = 1;
        segment.first = element.length();
        segment.second = element.startAngle();
    }
    return segment;
}

// The element the segment describes, starting at the point.
PathElement* ElementFrom(const CustomLeadSegment& segment, const Point3& start)
{
    if (segment.lineFlag)
        return LineElement::fromPoints(start, Polar(start, segment.first, segment.second));
    // The centre lies one radius back from the start point, opposite the start angle. With start
    // (0,0), radius 10 and start angle 90 the centre is (0,-10), and going 10 at 90 degrees from
    // there meets the start again.
    Point3 centre = Polar(start, segment.first, segment.second + 180);
    return new ArcElement(centre.x, centre.y, segment.first, segment.second, segment.third, segment.direction);
}

}  // namespace

CustomLead::CustomLead() : name(TheDictionary().text(TextNewRecord))
{
}

CustomLead::CustomLead(const CustomLead& other)
    : Persistent(), extentFixed(other.extentFixed), box(other.box), path(other.path ? other.path->clone() : nullptr),
      name(other.name)
{
}

CustomLead::~CustomLead()
{
    delete path;
}

int CustomLead::io(Archive& archive)
{
    // Setting the pointer to null matters as much as the delete: a record stored without a path
    // skips the read below, and path would go on pointing at the deleted object.
    if (archive.isReading()) {
        delete path;
        path = nullptr;
    }
    int32_t hasPath = path ? 1 : 0;
    archive.ioInt(hasPath);
    if (hasPath) {
        if (archive.isWriting())
            archive.writeObject(path);
        else
            path = archive.readObjectAs<IslandPath>();
    }
    archive.ioString(name);
    return archive.endBlock();
}

int CustomLead::elementCount() const
{
    return path ? path->count() : 0;
}

PathElement* CustomLead::element(int index) const
{
    return path ? path->element(index) : nullptr;
}

CustomLeadSegment CustomLead::segment(int index) const
{
    if (index < 0 || std::size_t(index) >= segments.size())
        return CustomLeadSegment();
    return segments[std::size_t(index)];
}

void CustomLead::rebuildSegments()
{
    segments.clear();
    // An empty slot still gets a zeroed segment, so that segment i keeps describing element i.
    for (int i = 0; i < elementCount(); ++i)
        segments.push_back(element(i) ? SegmentOf(*element(i)) : CustomLeadSegment());
}

// The new element is not moved into place: it must already start where the element before it ends.
// A negative position appends, as one past the end does.
int CustomLead::insertElement(PathElement* newElement, int position)
{
    if (!newElement)
        return 0;
    if (!path)
        path = new IslandPath("");
    if (position < 0 || position > path->count())
        position = path->count();
    // The lists must match before the insertion, or the new segment would land at an index that
    // belongs to another element.
    if (segments.size() != std::size_t(path->count()))
        rebuildSegments();
    path->elements.insertAt(newElement, position);
    segments.insert(segments.begin() + position, SegmentOf(*newElement));
    moveElementsFrom(position + 1, newElement->endPoint().minus(newElement->startPoint()));
    return 1;
}

int CustomLead::updateElement(int index)
{
    PathElement* old = element(index);
    if (!old || std::size_t(index) >= segments.size())
        return 0;
    // Both points are taken while the old element still exists; the end is needed after it has
    // been deleted.
    Point3 start = old->startPoint();
    Point3 oldEnd = old->endPoint();
    PathElement* rebuilt = ElementFrom(segments[std::size_t(index)], start);
    path->elements.at(index) = rebuilt;
    delete old;
    // A line from (0,0) to (10,0) whose length becomes 15 now ends at (15,0), so the later
    // elements move by (5,0).
    moveElementsFrom(index + 1, rebuilt->endPoint().minus(oldEnd));
    return 1;
}

int CustomLead::removeElement(int index)
{
    if (!element(index) || std::size_t(index) >= segments.size())
        return 0;
    // At length or radius 0 the rebuilt element ends on its own start. Removing a line from (10,0)
    // to (10,4) this way moves the later elements by (0,-4), which closes the gap before the
    // element goes.
    segments[std::size_t(index)].first = 0;
    updateElement(index);
    path->elements.removeAt(index, true);
    segments.erase(segments.begin() + index);
    return 1;
}

int CustomLead::moveElementsFrom(int index, const Point3& displacement)
{
    if (index < 0 || index >= elementCount())
        return 0;
    for (int i = index; i < path->count(); ++i)
        if (PathElement* later = path->element(i))
            later->move(displacement);
    return 1;
}

void CustomLead::extent(Point3& lowerLeft, Point3& upperRight)
{
    if (!extentFixed) {
        // Starting from a fresh box lets the extent shrink after a removal; a chain without
        // elements gives the corners of a default Extent.
        box = Extent();
        for (int i = 0; i < elementCount(); ++i) {
            if (PathElement* part = element(i)) {
                part->extentValid = 0;
                part->computeExtent();
                box = box.united(part->extent);
            }
        }
    }
    lowerLeft = box.min;
    upperRight = box.max;
}
