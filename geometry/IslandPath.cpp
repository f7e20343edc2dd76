/*
 * Keeps one path of a contour as an ordered chain of elements it owns, with the tags that tie it
 * to a seam or connector. The tags hold only table indices; records and allowance values are
 * fetched on demand through the geometry hooks, so a missing hook reads as no record or 0.
 * Offsetting moves the elements, then mends the joints between neighbours, then brings the tiny
 * elements along. Slots of the chain may be null, and the walks pass over them. Copying, resetting
 * and archiving deal with the same set of tags and have to stay in step.
 */
#include "geometry/IslandPath.h"

#include "database/DatabaseMerger.h"
#include "foundation/Trig.h"
#include "geometry/DxfInsertRecord.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"

#include <algorithm>

namespace {

// Closes the joint that an offset opened between two lines or arcs; a joint line for a step between two runs
// goes in at index (which then moves past it).
void RepairCorner(DynPtrArray<PathElement>& elements, int& index, PathElement& previous, PathElement& next, double t)
{
    // Both points are taken after the elements were moved, so a joint that the move left within
    // the tolerance is not touched.
    Point3 previousEnd = previous.endPoint();
    Point3 nextStart = next.startPoint();
    if (Distance(previousEnd, nextStart, 0) <= t)
        return;

    // The turn is measured both ways round and the smaller one kept, so 359.99 degrees one way
    // counts as 0.01 and still passes for running on.
    double turn = std::min(DeltaAngle(next.startAngle(), previous.endAngle(), false),
                           DeltaAngle(next.startAngle(), previous.endAngle(), true));
    if (turn < SmallDistance) {
        // The two run on: close the step with a joint line in the chain, where it is walked.
        Point3 closest = previous.closestPoint(nextStart);
        closest.setTolerance(t);
        if (!closest.equals(nextStart))
            previous.setEndPoint(nextStart);
        Point3 jointStart = previous.endPoint();
        // A joint line goes in only when the ends are still a tolerance or more apart, so no joint
        // line shorter than the tolerance is made.
        if (Distance(jointStart, nextStart, 0) >= t) {
            elements.insertAt(LineElement::fromPoints(jointStart, nextStart), index);
            // With next in slot 3, the joint line takes slot 3 and pushes next to 4. Moving index
            // to 4 as well lets the caller's loop go on with slot 5 instead of meeting next a
            // second time.
            ++index;
        }
        return;
    }

    Point3 first, second;
    int n = previous.intersect(next, &first, &second, 1);
    if (n == 0)
        n = previous.intersect(next, &first, &second, 0);
    // Elements that do not meet in either try keep their ends, and the joint stays open; the
    // caller is not told.
    if (n == 0)
        return;
    Point3 corner = first;
    // An arc can give two crossings. The one with the smaller summed distance to the far ends of
    // both elements wins: with sums of 12 and 30 the corner is the 12 one. On a tie the first
    // stays.
    if (n > 1) {
        Point3 previousStart = previous.startPoint();
        Point3 nextEnd = next.endPoint();
        double viaFirst = Distance(first, previousStart, 0) + Distance(first, nextEnd, 0);
        double viaSecond = Distance(second, previousStart, 0) + Distance(second, nextEnd, 0);
        if (viaSecond < viaFirst)
            corner = second;
    }
    // Both elements get the identical point, so the joint is closed exactly and not just within
    // the tolerance.
    previous.setEndPoint(corner);
    next.setStartPoint(corner);
}

} // namespace

IslandPath::IslandPath(const char* name, int32_t directionCode) : name(name), directionCode(directionCode) {}

// Takes over the settings but not the elements: the new path starts with an empty chain, and the
// base is built afresh. Use clone for a path with its geometry.
IslandPath::IslandPath(const IslandPath& other)
    : Persistent(), name(other.name), mirrored(other.mirrored), processKind(other.processKind),
      directionCode(other.directionCode)
{
    copyTagsFrom(other);
}

// The path owns its elements, so an element handed to another path must leave this list first or
// it is deleted here.
IslandPath::~IslandPath()
{
    elements.deleteAllObjects();
}

// The tags copied here are the ones resetStoredTags clears and io stores. A new tag belongs in all
// three, or it is lost in copies or survives from before a read.
void IslandPath::copyTagsFrom(const IslandPath& other)
{
    toolingMode = other.toolingMode;
    tableIndex = other.tableIndex;
    subIndex = other.subIndex;
    referenceNumber = other.referenceNumber;
    allowanceFlag = other.allowanceFlag;
    pathValue = other.pathValue;
    valueA = other.valueA;
    valueB = other.valueB;
    endSelector = other.endSelector;
    letterNumber = other.letterNumber;
    endHoleRequest = other.endHoleRequest;
}

// Puts the tags back to those of an untagged path. The reference number's empty value is -1,
// unlike the other numbers, which go to 0.
void IslandPath::resetStoredTags()
{
    toolingMode = ToolingNone;
    tableIndex = 0;
    subIndex = 0;
    referenceNumber = -1;
    allowanceFlag = 0;
    pathValue = 0;
    valueA = valueB = 0;
    endSelector = 0;
    letterNumber = 0;
    endHoleRequest = 0;
}

// Makes a deep copy that the caller owns. Null slots are left out, so element indices in the copy
// can be lower than in this path.
IslandPath* IslandPath::clone() const
{
    auto* copy = new IslandPath(name.c_str(), directionCode);
    copy->mirrored = mirrored;
    copy->processKind = processKind;
    copy->copyTagsFrom(*this);
    copy->shortEdge = shortEdge;
    copy->useConnectorAllowanceB = useConnectorAllowanceB;
    copy->notchConnection = notchConnection;
    // Room for the elements there are: a list grown by the usual step held room for 32 where most paths
    // of a contour hold one, and a copy of a contour of thousands of paths was mostly empty room.
    const int step = copy->elements.growthStep();
    // The extra one keeps the step above zero for a path without elements.
    copy->elements.setGrowthStep(elements.count() + 1);
    for (PathElement* element : elements)
        if (element)
            copy->append(element->clone());
    // The usual step comes back once the copy is filled, so elements added later do not grow the
    // list by the tight step.
    copy->elements.setGrowthStep(step);
    return copy;
}

// Reads and writes through the same sequence of calls, so their order is the file format: a field
// moved or put in between makes stored paths unreadable.
int IslandPath::io(Archive& archive)
{
    // Reading replaces what the path held: its elements are deleted and its tags cleared before
    // the first field comes in.
    if (archive.isReading()) {
        elements.deleteAllObjects();
        resetStoredTags();
    }
    archive.ioString(name);
    archive.ioInt(mirrored);
    archive.ioInt(processKind);
    archive.ioInt(directionCode);

    if (archive.isWriting()) {
        // Null slots are not written, so the count must leave them out too; otherwise reading
        // would expect more objects than follow.
        int n = 0;
        for (PathElement* element : elements)
            n += element ? 1 : 0;
        archive.ioCount(n);
        for (PathElement* element : elements)
            if (element)
                archive.writeObject(element);
    } else {
        elements.deleteAllObjects();
        int n = 0;
        archive.ioCount(n);
        for (int i = 0; i < n && !archive.failed(); ++i) {
            // An element class this program does not know is passed over; its neighbours still load.
            Persistent* object = archive.readObjectOrSkip();
            if (!object)
                continue;
            auto* element = dynamic_cast<PathElement*>(object);
            // An object that is no path element cannot be kept and has no other owner, so it is
            // deleted here and the archive marked as damaged.
            if (!element) {
                delete object;
                archive.failDamaged();
                break;
            }
            append(element);
        }
        // Runs from the back so that a removal does not shift the slots still to be looked at.
        for (int i = elements.count() - 1; i >= 0; --i)
            if (!elements.at(i))
                elements.removeAt(i, false);
    }

    archive.ioInt(toolingMode);
    archive.ioInt(tableIndex);
    archive.ioInt(subIndex);
    // The connector pair of files from before tooling modes; written as zeros ever since.
    int32_t legacyIndex = 0;
    int32_t legacyEnd = 0;
    archive.ioInt(legacyIndex);
    archive.ioInt(legacyEnd);
    if (archive.isReading()) {
        // The order of these three repairs matters. A mode out of range first becomes ToolingNone;
        // the next step then makes it ToolingSeam if the table index is positive; an old connector
        // pair comes last and overrides both.
        if (toolingMode < 0 || toolingMode > ToolingDoubledLine)
            toolingMode = ToolingNone;
        if (tableIndex > 0 && !IsOneOf(toolingMode, ToolingConnector, ToolingSeam, ToolingSeamToo,
                                       ToolingUnlabelledConnector))
            toolingMode = ToolingSeam;
        // An old pair of 5 and 1 gives table index 5, ToolingConnector and sub-index 1, whatever
        // was read for those three before.
        if (legacyIndex > 0) {
            tableIndex = legacyIndex;
            toolingMode = ToolingConnector;
            subIndex = legacyEnd;
        }
    }
    archive.ioInt(allowanceFlag);
    archive.ioDouble(valueA);
    archive.ioDouble(valueB);
    archive.ioInt(endSelector);
    archive.ioInt(referenceNumber);
    archive.ioDouble(pathValue);
    archive.ioInt(letterNumber);
    archive.ioInt(endHoleRequest);
    return archive.endBlock();
}

// Gives the slot of the first notch element, or -1 when there is none, when the path has no notch
// connection or when its allowance flag is off.
int IslandPath::firstPlainNotchIndex() const
{
    if (!notchConnection || !allowanceFlag)
        return -1;
    for (int i = 0; i < elements.count(); ++i)
        if (elements.at(i) && elements.at(i)->kind == KindNotch)
            return i;
    return -1;
}

bool IslandPath::isLeadPiece() const
{
    return IsOneOf(processKind, ProcessLeadIn, ProcessLeadOut, ProcessExtension, ProcessJoinedLeads);
}

// Replaces the seam side of the tags only: the path value and the end selector keep what they had.
void IslandPath::setSeamTag(int seamIndex, int side, int allowance, int reference, int letter)
{
    toolingMode = ToolingSeam;
    tableIndex = seamIndex;
    // The side goes through the setter because allowance and seamNotchValue read it back through
    // tagSubIndex, while a connector's end is stored in subIndex directly.
    setTagSubIndex(side);
    allowanceFlag = allowance;
    referenceNumber = reference;
    letterNumber = letter;
}

void IslandPath::setConnectorTag(int connectorIndex, int end, int allowance, int selector, int reference,
                                 bool unlabelled)
{
    toolingMode = unlabelled ? ToolingUnlabelledConnector : ToolingConnector;
    tableIndex = connectorIndex;
    subIndex = end;
    allowanceFlag = allowance;
    endSelector = selector;
    referenceNumber = reference;
}

// Raises the allowance flag as well, even for a value of 0.
void IslandPath::setPathValue(double value)
{
    allowanceFlag = 1;
    pathValue = value;
}

// Null when the hook is not installed or finds no such seam, so callers check the result before
// using it.
const Seam* IslandPath::seamRecord() const
{
    auto lookUp = TheGeometryHooks().seamRecord;
    return lookUp ? lookUp(seamIndex()) : nullptr;
}

const Connector* IslandPath::connectorRecord() const
{
    auto lookUp = TheGeometryHooks().connectorRecord;
    return lookUp ? lookUp(connectorIndex()) : nullptr;
}

// Without a usable seam or connector the table part is 0, and the path's own value is still added
// on request. The allowance flag is not looked at here; a caller that cares tests it.
double IslandPath::allowance(bool withPathValue) const
{
    double value = 0;
    if (isSeamTag()) {
        const Seam* seam = seamRecord();
        auto seamAllowance = TheGeometryHooks().seamAllowance;
        if (seam && seamAllowance)
            value = seamAllowance(*seam, tagSubIndex());
    } else if (isConnectorTag()) {
        // Sub-index 0 asks the hook for value 1 and sub-index 1 for value 2; with
        // useConnectorAllowanceB set it is value 2 whatever the end.
        auto lookUp = TheGeometryHooks().connectorAllowance;
        // The hook numbers the values from 1; the end is stored one less than given.
        if (lookUp)
            value = lookUp(tableIndex, useConnectorAllowanceB ? 2 : subIndex + 1);
    }
    return withPathValue ? value + pathValue : value;
}

double IslandPath::seamNotchValue() const
{
    if (!isSeamTag())
        return 0;
    const Seam* seam = seamRecord();
    auto notchValue = TheGeometryHooks().seamNotchValue;
    return seam && notchValue ? notchValue(*seam, tagSubIndex()) : 0;
}

bool IslandPath::hasSeamDrawing() const
{
    if (!isSeamTag())
        return false;
    const Seam* seam = seamRecord();
    auto hasDrawing = TheGeometryHooks().seamHasDrawing;
    return seam && hasDrawing && hasDrawing(*seam);
}

// Does not test the tag, so call it only where the table index is known to be a connector's.
double IslandPath::connectorAllowanceB() const
{
    auto lookUp = TheGeometryHooks().connectorAllowance;
    return lookUp ? lookUp(tableIndex, 2) : 0;
}

// The end is chosen by the notch element's own selector, not by the path's.
const NotchRecord* IslandPath::connectorNotchRecord(const NamedNotchElement* element) const
{
    auto notchOf = TheGeometryHooks().connectorNotchRecord;
    const Connector* connector = connectorRecord();
    if (!element || !connector || !notchOf)
        return nullptr;
    return notchOf(*connector, element->endSelector != 0);
}

double IslandPath::connectorAllowanceC() const
{
    auto lookUp = TheGeometryHooks().connectorAllowance;
    if (!isConnectorTag() || useConnectorAllowanceB || !lookUp)
        return 0;
    return lookUp(tableIndex, 3);
}

// The tag decides which table the index is resolved in. A path with neither tag has nothing to
// resolve and counts as a success.
bool IslandPath::remapTableIndex(DatabaseMerger& merger)
{
    if (isConnectorTag())
        return merger.resolveConnector(tableIndex) != 0;
    if (isSeamTag())
        return merger.resolveSeam(tableIndex) != 0;
    return true;
}

// Compares settings without the geometry. The allowance flag and end selector are left out, so
// paths differing only in those count as equal; the path value must match exactly.
bool IslandPath::sameSettings(const IslandPath& other) const
{
    return name.equals(other.name) && directionCode == other.directionCode && toolingMode == other.toolingMode &&
           tableIndex == other.tableIndex && subIndex == other.subIndex &&
           referenceNumber == other.referenceNumber && letterNumber == other.letterNumber &&
           pathValue == other.pathValue && endHoleRequest == other.endHoleRequest &&
           shortEdge == other.shortEdge && useConnectorAllowanceB == other.useConnectorAllowanceB;
}

// The loose test passes over reference, letter, allowance flag and end selector but looks at
// shortEdge and useConnectorAllowanceB, which the strict one does not. Passing one therefore does
// not imply passing the other. Neither compares names.
bool IslandPath::sameAs(const IslandPath& other, bool loose) const
{
    if (elements.count() != other.elements.count())
        return false;
    if (loose) {
        if (toolingMode != other.toolingMode || tableIndex != other.tableIndex || pathValue != other.pathValue ||
            subIndex != other.subIndex || endHoleRequest != other.endHoleRequest ||
            shortEdge != other.shortEdge || useConnectorAllowanceB != other.useConnectorAllowanceB)
            return false;
    } else {
        if (toolingMode != other.toolingMode || tableIndex != other.tableIndex || subIndex != other.subIndex ||
            referenceNumber != other.referenceNumber || pathValue != other.pathValue ||
            allowanceFlag != other.allowanceFlag || endSelector != other.endSelector ||
            letterNumber != other.letterNumber || endHoleRequest != other.endHoleRequest)
            return false;
    }
    for (int i = 0; i < elements.count(); ++i) {
        const PathElement* mine = elements.at(i);
        const PathElement* theirs = other.elements.at(i);
        // An empty slot matches only an empty slot at the same place.
        if (!mine || !theirs) {
            if (mine || theirs)
                return false;
            continue;
        }
        if (!mine->sameAs(*theirs))
            return false;
    }
    return true;
}

double IslandPath::length() const
{
    double total = 0;
    for (PathElement* element : elements)
        if (HasLength(element))
            total += element->length();
    return total;
}

// Walks the chain to the given distance from its start. With elements of 10 and 5, distance 12
// lies 2 into the second; 10 is still the end of the first; beyond 15 the answer is false and the
// outputs stay as they were.
bool IslandPath::pointAt(double distance, Point3& point, double* angle) const
{
    if (distance < 0)
        return false;
    double total = 0;
    for (PathElement* element : elements) {
        if (!HasLength(element))
            continue;
        double l = element->length();
        if (total + l >= distance) {
            // The piece is a temporary that ends at the wanted point and is deleted here. Without
            // one, the element's start serves as the point.
            PathElement* piece = element->pieceAtDistance(distance - total, 1);
            point = piece ? piece->endPoint() : element->startPoint();
            delete piece;
            // The angle is that of the element's normal, not its direction of travel.
            if (angle)
                *angle = element->normalAngle(point);
            return true;
        }
        total += l;
    }
    return false;
}

Point3 IslandPath::startPoint() const
{
    for (PathElement* element : elements)
        if (element && IsOneOf(element->kind, KindLine, KindArc, KindCircle, KindConnector))
            return element->startPoint();
    return NoPoint();
}

Point3 IslandPath::endPoint() const
{
    for (int i = elements.count() - 1; i >= 0; --i) {
        PathElement* element = elements.at(i);
        if (HasLength(element))
            return element->endPoint();
    }
    return NoPoint();
}

// On equal distances the earlier element wins. A path without elements answers NoValue with index
// -1, so check the index before using it.
double IslandPath::nearestElement(const Point3& point, int& index) const
{
    double best = NoValue;
    index = -1;
    for (int i = 0; i < elements.count(); ++i) {
        PathElement* element = elements.at(i);
        if (!element)
            continue;
        double d = element->distanceTo(point);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return best;
}

void IslandPath::move(const Point3& offset)
{
    for (PathElement* element : elements)
        if (element)
            element->move(offset);
}

// Only the x of the axis point counts. The order is turned round as well, A B C becoming C B A,
// and the flag toggles, so a second call clears it again.
void IslandPath::mirrorElements(const Point3& axisPoint)
{
    for (PathElement* element : elements)
        if (element)
            element->mirrorX(axisPoint.x);
    std::reverse(elements.begin(), elements.end());
    mirrored = mirrored ? 0 : 1;
}

// Both ends of the range are included and are clamped to the list. For A B C D with 1 and 2 the
// result is A, C, B, D with B and C each running backwards; turning only the order or only the
// elements would break the chain. Answers 0 for an empty range.
int IslandPath::reverseElements(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, elements.count() - 1);
    if (last < first)
        return 0;
    for (int i = first; i <= last; ++i)
        if (PathElement* element = elements.at(i))
            element->reverse();
    std::reverse(elements.begin() + first, elements.begin() + last + 1);
    return 1;
}

// Answers the number of slots, so 0 means either that the path is not joined leads or that it is
// empty.
int IslandPath::reverseIfJoinedLeads()
{
    if (!isJoinedLeads())
        return 0;
    reverseElements(0, elements.count() - 1);
    return elements.count();
}

int IslandPath::removeShortElements(WorkProgress* progress)
{
    double t = UnitTolerance();
    if (progress)
        progress->pushStage(elements.count());
    int removed = 0;
    // The index advances only when nothing was removed, because the next element slides into the
    // freed slot. Each original slot is thus visited once, matching the count given to pushStage.
    for (int i = 0; i < elements.count();) {
        PathElement* element = elements.at(i);
        if (progress)
            progress->step();
        // Markers (notches, marks, points ...) have no length of their own and carry what the part needs.
        if (HasLength(element) && element->length() < t) {
            elements.removeAt(i, true);
            ++removed;
        } else {
            ++i;
        }
    }
    if (progress)
        progress->popStage();
    return removed;
}

// Distance 0 moves nothing sideways, but the corner repair and the placing of tiny elements still
// run. The answer is 0 in every case.
int IslandPath::offsetPath(double distance, int repairCorners)
{
    double t = UnitTolerance();
    // An element shorter than the tolerance has no direction to move across: the offset and the corner repair
    // pass over it, and afterwards it goes where its neighbours now meet.
    auto noLength = [t](PathElement* element) { return HasLength(element) && element->length() < t; };
    if (distance != 0)
        for (PathElement* element : elements)
            if (element && !noLength(element))
                element->offsetSideways(distance);
    if (repairCorners) {
        PathElement* previous = nullptr;
        for (int i = 0; i < elements.count(); ++i) {
            PathElement* next = elements.at(i);
            // Leaving previous as it is here makes the neighbours on both sides of a tiny element
            // meet each other directly.
            if (noLength(next))
                continue;
            if (IsLineOrArc(previous) && IsLineOrArc(next))
                RepairCorner(elements, i, *previous, *next, t);
            // A marker also becomes previous, so the two elements on either side of a notch are
            // not joined across it. The joint from the last element back to the first is not
            // looked at either.
            previous = next;
        }
    }
    for (int i = 0; i < elements.count(); ++i) {
        PathElement* element = elements.at(i);
        if (!noLength(element))
            continue;
        Point3 place = element->startPoint();
        int before = i - 1;
        // Looks past markers and other tiny elements for a real neighbour, first backwards, then
        // forwards. If there is none on either side, the element stays where it is.
        while (before >= 0 && !(HasLength(elements.at(before)) && !noLength(elements.at(before))))
            --before;
        int after = i + 1;
        while (after < elements.count() && !(HasLength(elements.at(after)) && !noLength(elements.at(after))))
            ++after;
        if (before >= 0)
            place = elements.at(before)->endPoint();
        else if (after < elements.count())
            place = elements.at(after)->startPoint();
        Point3 start = element->startPoint();
        // The whole element is shifted, keeping its tiny length and direction: a start at (4,2)
        // and a place of (5,2) move it by (1,0).
        element->move(Point3(place.x - start.x, place.y - start.y));
    }
    return 0;
}

int IslandPath::insertBlockCopies(DynPtrArray<PathElement>& target, const DxfInsertRecord& insert) const
{
    // Both refusals come before anything is added, so an answer of 0 leaves the target as it was.
    // A count of zero is accepted and answers 1 without adding a copy.
    if (insert.columnCount < 0 || insert.rowCount < 0)
        return 0;
    long long copies = static_cast<long long>(insert.columnCount) * insert.rowCount * elements.count();
    if (copies > MaxInsertedElements)
        return 0;

    ElementTransform transform;
    transform.scaleX = insert.scaleX;
    transform.scaleY = insert.scaleY;
    transform.angle = insert.rotation;
    // The origin is the base point's image before the move, so that the move takes it to the grid place.
    double bx = insert.scaleX * basePoint.x;
    // With both scales 2, a base point of (3,1) and no rotation, the origin is (6,2). Scaling
    // comes before the rotation; with unequal scales the other order would give another point.
    double by = insert.scaleY * basePoint.y;
    if (insert.rotation != 0)
        RotateXY(bx, by, insert.rotation);
    transform.originX = bx;
    transform.originY = by;

    double columnX = insert.columnSpacing, columnY = 0;
    double rowX = 0, rowY = insert.rowSpacing;
    // The grid turns with the insert, so the column and row steps are rotated by the same angle as
    // the elements.
    RotateXY(columnX, columnY, insert.rotation);
    RotateXY(rowX, rowY, insert.rotation);
    for (int r = 0; r < insert.rowCount; ++r) {
        for (int c = 0; c < insert.columnCount; ++c) {
            // Without rotation, an insert at (100,50) with spacings 10 and 5 puts row 1, column 2
            // at (120,55).
            transform.targetX = insert.x + r * rowX + c * columnX;
            transform.targetY = insert.y + r * rowY + c * columnY;
            // An element that yields no transformed copy is passed over, so fewer elements than
            // the computed number may arrive.
            for (PathElement* element : elements)
                if (element)
                    if (PathElement* copy = element->transformedCopy(transform))
                        target.insertAt(copy, -1);
        }
    }
    return 1;
}
