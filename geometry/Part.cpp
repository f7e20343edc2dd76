/*
 * Holds a flat part's islands and the lists that go with them, and carries out the measuring,
 * moving, copying, comparing, saving and exporting of the whole. Most operations walk the islands,
 * skip empty slots and hand the work to the island, then either shift the cached box and pivot or
 * mark the caches stale. The next call to extents or area measures again and fills them, and
 * extents also sets the pivot that place and the list's turning and mirroring rely on, so it has
 * to run before the pivot is used. A part list repeats the same scheme one level up, with its own
 * box, pivot and angle over the parts it owns.
 */
#include "geometry/Part.h"

#include "foundation/Trig.h"
#include "geometry/DxfWriter.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PartAttribute.h"
#include "geometry/PartBend.h"
#include "geometry/PartRecord.h"

#include <cmath>

namespace {

// The iterator reads the low twelve bits; the part bits above them only steer the part.
constexpr uint32_t IteratorBits = 0xFFF;

// Both x and y must lie within the tolerance; z plays no part. Part and PartList share this test,
// so a list does not shift its own caches by an offset its parts would ignore.
bool WithinUnitTolerance(const Point3& offset)
{
    double t = UnitTolerance();
    return std::fabs(offset.x) <= t && std::fabs(offset.y) <= t;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Part

Part::Part()
{
    invalidate(true, true, false);
}

Part::~Part()
{
    delete bends;
    delete attributes;
    delete attachment;
    shapes.deleteAllObjects();
    islands.deleteAllObjects();
}

// The part takes ownership and deletes the island in its destructor. The pivot stays where it was,
// so adding geometry does not shift the turning centre, while box and area are measured again.
void Part::appendIsland(Island* island)
{
    islands.insertAt(island, -1);
    invalidate(false, true, false);
}

// One sequence of calls serves reading and writing, so its order is the block's layout: a field
// added or moved here changes what both directions expect.
int Part::io(Archive& archive)
{
    if (archive.isReading()) {
        islands.deleteAllObjects();
        invalidate(true, true, false);
        shapes.deleteAllObjects();
        // Fields an older block lacks come back with their first values.
        included = 1;
        tagA = 0;
        tagB = 0;
    }
    archive.ioString(name);
    archive.ioInt(mirrored);
    archive.ioDouble(angle);
    archive.ioInt(number);

    // Empty slots are left out of the count because they are not written either; four slots with
    // one empty give a count of 3 and three records. After reading, the islands therefore sit
    // without holes and may have lower indices than before.
    int n = 0;
    for (Island* island : islands)
        n += island ? 1 : 0;
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (Island* island : islands)
            if (island)
                archive.writeObject(island);
    } else {
        // The loop ends as soon as the archive fails, so a damaged count cannot keep it running,
        // and a record that yields no island adds no slot.
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (Island* island = archive.readObjectAs<Island>())
                islands.insertAt(island, -1);
    }
    archive.ioPoint3(origin);
    IoOptional(archive, bends);

    int m = 0;
    for (PartRecord* shape : shapes)
        m += shape ? 1 : 0;
    archive.ioCount(m);
    if (archive.isWriting()) {
        for (PartRecord* shape : shapes)
            if (shape)
                archive.writeObject(shape);
    } else {
        for (int i = 0; i < m && !archive.failed(); ++i)
            if (PartRecord* shape = archive.readObjectAs<PartRecord>())
                shapes.insertAt(shape, -1);
    }
    IoOptional(archive, attributes);
    IoOptional(archive, attachment);
    archive.ioInt(included);
    archive.ioInt(tagA);
    archive.ioInt(tagB);
    return archive.endBlock();
}

// Empty slots are not carried over, so an index into the copy need not match the same index here.
// The caches come along because the geometry is the same.
Part* Part::clone(uint32_t flags) const
{
    auto* copy = new Part;
    copy->name = name;
    copy->angle = angle;
    copy->pivot = pivot;
    copy->pivotValid = pivotValid;
    copy->mirrored = mirrored;
    copy->cachedArea = cachedArea;
    copy->areaValid = areaValid;
    copy->cachedBox = cachedBox;
    copy->extentsMask = extentsMask;
    copy->number = number;
    copy->origin = origin;
    copy->included = included;
    copy->bends = CloneOptional(bends);
    copy->attributes = CloneOptional(attributes);
    copy->attachment = CloneOptional(attachment);
    bool skipped = false;
    for (Island* island : islands) {
        if (!island)
            continue;
        if ((flags & PartSelectableOnly) && !island->isSelectable()) {
            skipped = true;
            continue;
        }
        copy->islands.insertAt(island->clone(), -1);
    }
    for (PartRecord* shape : shapes)
        if (shape)
            if (PartRecord* shapeCopy = shape->clone())
                copy->shapes.insertAt(shapeCopy, -1);
    copy->auxValue = auxValue;
    copy->auxFlag = auxFlag;
    copy->jobValue1 = jobValue1;
    copy->jobValue2 = jobValue2;
    copy->repeatCount = repeatCount;
    copy->repeatPitch = repeatPitch;
    copy->checkWhenPrepared = checkWhenPrepared;
    copy->mirrorWhenPrepared = mirrorWhenPrepared;
    copy->tagA = tagA;
    copy->tagB = tagB;
    // The copied box and pivot may have been measured with the islands that stayed behind, so they
    // cannot stand for the smaller copy.
    if (skipped)
        copy->invalidate(true, true, false);
    return copy;
}

// ------------------------------------------------------------------------------------------------
// Caches

bool Part::shapesLaidOut() const
{
    const PartRecord* first = shapes.at(0);
    return first && first->isLaidOut();
}

// The box is marked stale on every call; pivot and area go only when asked, so a caller that has
// already carried the pivot along can keep it. The flag resetArea is passed on to the islands as
// well.
void Part::invalidate(bool resetPivot, bool resetArea, bool alsoIslands)
{
    extentsMask = PartExtentStale;
    if (resetPivot)
        pivotValid = 0;
    if (resetArea)
        areaValid = 0;
    if (alsoIslands)
        for (Island* island : islands)
            if (island)
                island->invalidate(resetArea);
    // Shape boxes are worked out here at once and not on demand, because extents reads them as
    // they stand.
    if (shapesLaidOut())
        for (PartRecord* shape : shapes)
            if (shape)
                shape->computeBox();
}

void Part::extents(Extent& box, uint32_t flags)
{
    // The repeat bit is dropped from the cache key since the strip is added to the answer
    // afterwards; calls with and without it share one cached box.
    uint32_t mask = flags & ~uint32_t(PartWithRepeats);
    if (int32_t(mask) != extentsMask) {
        cachedBox.clear();
        bool have = false;
        uint32_t islandMask = mask & IteratorBits;
        for (Island* island : islands) {
            if (!island)
                continue;
            // An island with no element passing the mask is left out before it is measured, so it
            // cannot add a box of its own.
            ElementIterator probe(islandMask, island);
            if (!probe.isValid())
                continue;
            if ((mask & PartSelectableOnly) && !island->isSelectable())
                continue;
            Extent islandBox;
            island->extents(islandBox, islandMask);
            if (islandBox.isEmpty())
                continue;
            // The first box is taken over as it is, so the cleared box never enters the union with
            // an island's.
            cachedBox = have ? cachedBox.united(islandBox) : islandBox;
            have = true;
        }
        if (!(mask & PartWithoutShapes) && shapesLaidOut())
            for (PartRecord* shape : shapes)
                if (shape)
                    cachedBox = cachedBox.united(shape->box());
    }
    box = cachedBox;
    // Widens the caller's box and leaves the cached one alone. Three pieces at a pitch of 100
    // raise max.y by 200.
    if ((flags & PartWithRepeats) && repeatCount > 1)
        box.max.y += (repeatCount - 1) * repeatPitch;
    // The pivot comes from whichever mask is measured first after it was reset; later calls with
    // other masks leave it in place. It is the centre of a single piece, without the repeat strip.
    if (!pivotValid) {
        pivot = cachedBox.centre();
        pivotValid = 1;
    }
    extentsMask = int32_t(mask);
}

double Part::area()
{
    if (!areaValid) {
        double sum = 0;
        for (Island* island : islands)
            if (island && island->isSelectable())
                sum += island->signedArea();
        cachedArea = sum;
        areaValid = 1;
    }
    return cachedArea;
}

// ------------------------------------------------------------------------------------------------
// Changing geometry

void Part::move(const Point3& offset)
{
    if (WithinUnitTolerance(offset))
        return;
    // Shifting a stale box does no harm, as its mask still forces a new measurement. A valid one
    // stays usable, which spares nesting a walk over the elements after each step.
    cachedBox.min.add(offset);
    cachedBox.max.add(offset);
    pivot.add(offset);
    origin.add(offset);
    for (Island* island : islands)
        if (island)
            island->move(offset);
    if (attributes)
        attributes->move(offset);
}

void Part::rotate(const Point3& centre, double turn, bool record)
{
    // A turn that normalises to zero leaves everything untouched and is not added to the angle,
    // even when record is set.
    if (NormaliseAngle(turn) == 0)
        return;
    for (Island* island : islands)
        if (island)
            island->rotate(centre, turn);
    if (record)
        angle += turn;
    pivot = TurnedAbout(pivot, centre, turn);
    origin = TurnedAbout(origin, centre, turn);
    if (attributes)
        attributes->rotate(centre, turn);
    // The box around a turned shape is not the turned box, so it must be measured again. The pivot
    // was turned above and is kept: the centre of the new box may be a different point, and
    // repeated turns would make the part wander.
    invalidate(false, false, false);
}

// Turns first and moves second, because the corner and pivot used for the move have to be those of
// the turned part. The first measurement makes sure there is a valid pivot to turn about.
int Part::place(const Point3& target, double turn, int type, uint32_t mask)
{
    Extent box;
    extents(box, mask);
    // The two bytes are chosen independently: 0x101 turns to the absolute angle and then puts the
    // lower left corner on the target. A part standing at 30 and asked for 90 is turned by 60, and
    // recording that brings its angle to 90.
    switch (type & 0xff00) {
    case PlaceTurnTo: rotate(pivot, turn - angle, true); break;
    case PlaceTurnBy: rotate(pivot, turn, true); break;
    default: break;
    }
    // Forces the pivot to the centre of the turned part's box, so PlacePivot centres what is
    // actually there.
    pivotValid = 0;
    extents(box, mask);
    switch (type & 0xff) {
    case PlaceMinCorner: move(target.minus(box.min)); break;
    case PlacePivot: move(target.minus(pivot)); break;
    case PlaceRelative: move(target); break;
    case PlaceOrigin: move(target.minus(origin)); break;
    default: break;
    }
    extents(box, mask);
    return 1;
}

// Islands that are not selectable stay where they are, while the origin, angle and mirrored state
// change for the part as a whole.
int Part::mirror(const Point3& axisPoint, bool keepBends)
{
    for (Island* island : islands)
        if (island && island->isSelectable())
            island->mirror(axisPoint);
    pivotValid = 0;
    invalidate(true, false, false);
    mirrored = mirrored ? 0 : 1;
    // Reflection in the vertical line: with the axis at 50, an origin at 20 goes to 80.
    origin.x = 2 * axisPoint.x - origin.x;
    // Mirroring reverses the sense of a turn, so a part turned by 30 counts as turned by -30,
    // brought into the normal range.
    angle = NormaliseAngle(-angle);
    if (bends && !keepBends)
        bends->mirror();
    if (attributes)
        attributes->mirror(axisPoint.x);
    if (attachment)
        attachment->mirror(axisPoint.x);
    return 1;
}

namespace {

// Bend angles are kept within one half turn either way.
double HalfTurn(double angle)
{
    if (angle > 180)
        angle -= 360;
    if (angle < -180)
        angle += 360;
    return angle;
}

} // namespace

void Part::addBend(double offset, double bendAngle, int32_t bendNumber, int32_t describeAll, double extra)
{
    if (!bends)
        bends = new PartBendList;
    bends->addBend(offset, HalfTurn(bendAngle), bendNumber, describeAll, extra);
}

void Part::addPositionedBend(double offset, double bendAngle, int32_t bendNumber)
{
    if (!bends)
        bends = new PartBendList;
    bends->addPositionedBend(offset, HalfTurn(bendAngle), bendNumber);
}

void Part::addAttribute(const Point3& point, double startAngle, double endAngle)
{
    if (!attributes)
        attributes = new PartAttributeList;
    attributes->addAngleRange(point, startAngle, endAngle);
}

int Part::setAttachmentMode(bool flag)
{
    if (!attachment)
        return 0;
    attachment->setMode(flag ? 5 : 1);
    return 1;
}

// The caches are invalidated after the layout, since that step computes the shape boxes once the
// first shape counts as laid out; the next extents then takes them in.
void Part::layoutShapes()
{
    for (PartRecord* shape : shapes)
        if (shape)
            shape->layout();
    invalidate(false, false, false);
}

// Works on a full clone, so this part is unchanged; the caller owns the result. On each island the
// leads are saved and removed, the remaining elements replaced by their images, and the leads then
// built anew on the new contour.
Part* Part::transformedCopy(const ElementTransform& transform, bool scaleLeads) const
{
    Part* copy = clone(0);
    for (Island* island : copy->islands) {
        if (!island)
            continue;
        Lead saved(island->lead);
        if (scaleLeads)
            saved.scale(transform.scaleX);
        island->removeLeads();
        ElementIterator it(MaskAllWithMarks, island);
        if (it.isValid()) {
            do {
                PathElement* image = it.element()->transformedCopy(transform);
                // Without an image the element stays as it was. In a do loop, continue goes to the
                // condition, so the iterator still advances.
                if (!image)
                    continue;
                image->extentValid = 0;
                it.replaceCurrent(image, true);
            } while (!it.advance());
        }
        if (island->gaps) {
            GapSet* gaps = island->gaps->clone();
            delete island->gaps;
            island->gaps = gaps;
        }
        // What the island knew about its closure and measures belongs to the old elements, and
        // must be dropped before the leads are applied to the new ones.
        island->closureState = 0;
        island->invalidate(true);
        island->applyLeads(saved);
    }
    copy->invalidate(true, true, false);
    return copy;
}

// ------------------------------------------------------------------------------------------------
// Comparison and search

bool Part::equals(const Part& other, int mode)
{
    if (mode == 0) {
        if (islands.count() != other.islands.count() || !name.equals(other.name) ||
            !SameOptional(bends, other.bends) || !SameOptional(attributes, other.attributes) ||
            shapes.count() != other.shapes.count() || !SameOptional(attachment, other.attachment))
            return false;
    }
    // Origin, auxiliary value and job values count in every mode; the names, list lengths and
    // optional records above count in mode 0 alone.
    Point3 here(origin.x, origin.y, UnitTolerance());
    if (!here.equals(other.origin) || std::fabs(auxValue - other.auxValue) > SmallDistance ||
        jobValue1 != other.jobValue1 || jobValue2 != other.jobValue2)
        return false;
    if (mode == 0) {
        for (int i = 0; i < islands.count(); ++i) {
            const Island* mine = islands.at(i);
            const Island* theirs = other.islands.at(i);
            // Two empty slots match and an empty one against an island does not, so mode 0
            // compares slot by slot, in order.
            if (!mine || !theirs ? mine != theirs : !mine->sameAs(*theirs, false))
                return false;
        }
        return true;
    }
    // These lists only borrow the islands. With placeholders and empty slots left out, the rest
    // are paired by order: outline, placeholder, hole matches outline, hole, but the same islands
    // in another order do not.
    DynPtrArray<Island> mine(false);
    DynPtrArray<Island> theirs(false);
    for (Island* island : islands)
        if (island && !island->isPlaceholder())
            mine.insertAt(island, -1);
    for (Island* island : other.islands)
        if (island && !island->isPlaceholder())
            theirs.insertAt(island, -1);
    if (mine.count() != theirs.count())
        return false;
    for (int i = 0; i < mine.count(); ++i)
        if (!mine.at(i)->sameAs(*theirs.at(i), true))
            return false;
    return true;
}

double Part::nearestElement(const Point3& point, int& islandIndex, int& pathIndex, int& elementIndex) const
{
    double best = NoValue;
    islandIndex = pathIndex = elementIndex = -1;
    for (int i = 0; i < islands.count(); ++i) {
        const Island* island = islands.at(i);
        if (!island)
            continue;
        int p = -1, e = -1;
        double d = island->nearestPathElement(point, p, e);
        // The strict comparison keeps the first of several equally near islands. A part without
        // islands answers the starting values, NoValue and -1.
        if (d < best) {
            best = d;
            islandIndex = i;
            pathIndex = p;
            elementIndex = e;
        }
    }
    return best;
}

// ------------------------------------------------------------------------------------------------
// Sums and bulk operations

int Part::reverseJoinedLeads()
{
    int total = 0;
    for (Island* island : islands)
        if (island && island->isSelectable())
            total += island->reverseJoinedLeads();
    return total;
}

int Part::cutGapsAtMarks()
{
    int total = 0;
    bool failed = false;
    for (Island* island : islands) {
        if (!island || !island->isSelectable())
            continue;
        int made = island->cutGapsAtMarks();
        // One island's failure does not stop the rest; it is remembered and replaces the total by
        // -1, so the caller then learns nothing of how many gaps were cut.
        if (made < 0)
            failed = true;
        else
            total += made;
    }
    invalidate(false, true, false);
    return failed ? -1 : total;
}

double Part::length(uint32_t mask)
{
    double total = 0;
    for (Island* island : islands)
        if (island && island->isSelectable())
            total += island->length(mask);
    return total;
}

void Part::removeLeads()
{
    // Leads come off every island here, selectable or not, and the box is marked stale since it
    // may have been measured with them.
    for (Island* island : islands)
        if (island)
            island->removeLeads();
    invalidate(false, false, false);
}

void Part::applyDirection()
{
    for (Island* island : islands)
        if (island && island->isSelectable())
            island->applyDirection();
    // The area is summed from signed areas, which depend on the way a contour runs, so it goes
    // stale along with the box.
    invalidate(false, true, false);
}

int Part::hasElements(uint32_t mask)
{
    for (Island* island : islands)
        if (island)
            if (int answer = island->hasElements(mask) ? 1 : 0)
                return answer;
    return 0;
}

int Part::remapReferences(DatabaseMerger& merger)
{
    int all = 1;
    // Goes on after an island fails, so the others are still translated; 0 tells that at least one
    // was not.
    for (Island* island : islands)
        if (island && !island->remapTableIndices(merger))
            all = 0;
    return all;
}

// ------------------------------------------------------------------------------------------------
// DXF output

void Part::writeIslands(DxfWriter& writer) const
{
    for (const Island* island : islands)
        if (island)
            island->writeDxf(writer);
}

void Part::writeDxfTo(DxfWriter& writer, bool keepLeads)
{
    if (keepLeads) {
        writeIslands(writer);
        return;
    }
    // The leads come off a copy: the part itself keeps them.
    Part* copy = clone(0);
    copy->removeLeads();
    copy->writeIslands(writer);
    delete copy;
}

int Part::writeDxf(const char* fileName, bool keepLeads)
{
    Part* copy = nullptr;
    const Part* source = this;
    if (!keepLeads) {
        copy = clone(0);
        copy->removeLeads();
        source = copy;
    }
    // The writer is handed a pointer to this list, so it is declared first and outlives the
    // writer.
    DxfLayerList own;
    const DxfLayerList* layers = nullptr;
    if (!TheDxfWriterHooks().layerList) {
        // Without the database's layer list every path name is a layer of its own.
        own.writeProperties = true;
        // Layers are gathered from the part as it will be written: once the leads are removed, a
        // path left without elements adds no layer.
        for (const Island* island : source->islands)
            if (island)
                for (const IslandPath* path : island->paths)
                    if (path && path->count() > 0)
                        own.addPathLayer(path->name.c_str());
        layers = &own;
    }
    DxfWriter writer(fileName, layers);
    int done = 0;
    // When the file cannot be opened nothing is written and the answer stays 0; the copy is
    // deleted either way.
    if (writer.isOpen()) {
        source->writeIslands(writer);
        done = writer.finish();
    }
    delete copy;
    return done;
}

// ------------------------------------------------------------------------------------------------
// PartList

PartList::~PartList()
{
    parts.deleteAllObjects();
}

int PartList::io(Archive& archive)
{
    if (archive.isReading()) {
        parts.deleteAllObjects();
        extentsMask = PartExtentStale;
    }
    archive.ioString(name);
    archive.ioInt(mirrored);
    archive.ioDouble(angle);
    int n = 0;
    for (Part* part : parts)
        n += part ? 1 : 0;
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (Part* part : parts)
            if (part)
                archive.writeObject(part);
    } else {
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (Part* part = archive.readObjectAs<Part>())
                parts.insertAt(part, -1);
    }
    return archive.endBlock();
}

// Empty slots are kept, unlike in the clone of a part, so indices into the copy match this list.
PartList* PartList::clone() const
{
    auto* copy = new PartList;
    for (Part* part : parts)
        copy->parts.insertAt(part ? part->clone(0) : nullptr, -1);
    return copy;
}

// Affects the list's own caches; the parts look after theirs.
void PartList::invalidate(bool resetPivot)
{
    extentsMask = PartExtentStale;
    if (resetPivot)
        pivotValid = 0;
}

void PartList::extents(Extent& box, uint32_t mask)
{
    // The whole mask is the key here, repeat bit included, because the parts' boxes already
    // contain their strips when they are united.
    if (int32_t(mask) != extentsMask) {
        cachedBox.clear();
        bool have = false;
        for (Part* part : parts) {
            if (!part)
                continue;
            Extent partBox;
            part->extents(partBox, mask);
            if (partBox.isEmpty())
                continue;
            cachedBox = have ? cachedBox.united(partBox) : partBox;
            have = true;
        }
    }
    box = cachedBox;
    if (!pivotValid) {
        pivot = cachedBox.centre();
        pivotValid = 1;
    }
    extentsMask = int32_t(mask);
}

// Not cached at this level, since each part remembers its own area.
double PartList::area()
{
    double sum = 0;
    for (Part* part : parts)
        if (part)
            sum += part->area();
    return sum;
}

void PartList::move(const Point3& offset)
{
    if (WithinUnitTolerance(offset))
        return;
    cachedBox.min.add(offset);
    cachedBox.max.add(offset);
    pivot.add(offset);
    for (Part* part : parts)
        if (part)
            part->move(offset);
}

void PartList::rotate(double turn)
{
    if (NormaliseAngle(turn) == 0)
        return;
    if (!pivotValid) {
        // A list that was never measured turns about the middle of its contours.
        Extent box;
        extents(box, MaskAllPaths);
    }
    // All parts turn about one shared point, so their arrangement is kept, and each records the
    // turn in its own angle. The pivot is the fixed point of the turn and stays valid.
    for (Part* part : parts)
        if (part)
            part->rotate(pivot, turn, true);
    angle += turn;
    extentsMask = PartExtentStale;
}

void PartList::mirror()
{
    Extent box;
    // Measured first so that there is a pivot; its x gives the one axis all parts are mirrored
    // about.
    extents(box, MaskAllPaths);
    for (Part* part : parts)
        if (part)
            part->mirror(pivot, false);
    invalidate(true);
    mirrored = mirrored ? 0 : 1;
    angle = NormaliseAngle(-angle);
}

int PartList::add(Part* part)
{
    parts.insertAt(part, -1);
    // A list with a single part takes that part's angle: adding one at 90 and then one at 0 leaves
    // the list at 90.
    if (part && parts.count() == 1)
        angle = part->angle;
    invalidate(true);
    return 1;
}

// Ownership passes to the caller, who must have fetched the pointer beforehand. When one part
// remains the list takes over its angle, and an emptied list returns to 0.
int PartList::removeAt(int index)
{
    if (index < 0 || index >= parts.count())
        return 0;
    parts.removeAt(index, false);
    if (parts.count() == 1) {
        if (Part* last = parts.at(0))
            angle = last->angle;
    } else if (parts.count() == 0) {
        angle = 0;
    }
    invalidate(true);
    return 1;
}

int PartList::deleteAt(int index)
{
    if (index < 0 || index >= parts.count())
        return 0;
    delete parts.at(index);
    // The slot is cleared before it is removed, so the list never holds a pointer to the deleted
    // part while the angle and caches are updated.
    parts.at(index) = nullptr;
    return removeAt(index);
}
