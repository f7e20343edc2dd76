/*
 * Manages one contour as an owned list of paths: storing, copying and comparing it, caching its
 * area, box and closure, turning and transforming it, and taking its lead paths off and on.
 * Element walks go through an ElementIterator whose mask picks the elements; its advance and
 * nextPath answer true once the walk is over, hence the do-while loops. Changes of shape drop the
 * cached box, and the area where it may differ, through invalidate, and the next query works them
 * out again. The reversal tests rest on closure and area, and applyLeads rests on those tests, so
 * leads are rebuilt after the contour has its final direction.
 */
#include "geometry/Island.h"

#include "database/DatabaseMerger.h"
#include "foundation/Trig.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/LeadBuilder.h"
#include "geometry/NotchElement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t MaskDrawable = 1196;   // leaves out connectors, notches, placeholders and marks

// Element boxes that say nothing about where the element lies: a point, or the inverted box of a kind
// without geometry.
bool UsableBox(const Extent& box)
{
    return box.isValid() && !box.isEmpty();
}

} // namespace

Island::Island(int32_t kind) : kind(kind)
{
    invalidate(true);
}

Island::~Island()
{
    // These raw pointers belong to this island alone, which is why clone copies them deeply and io
    // deletes them before reading others.
    delete gaps;
    delete gapLeadIn;
    delete gapLeadOut;
    paths.deleteAllObjects();
}

void Island::appendPath(IslandPath* path)
{
    // By halves: a contour of thousands of paths is built one path at a time.
    paths.appendGrowing(path, 2);
    invalidate(true);
}

// Null path slots are not carried over, so a source that holds one gives a copy with fewer paths,
// and sameAs then reports the two as different.
Island* Island::clone() const
{
    auto* copy = new Island(IslandOpen);
    copy->mirrored = mirrored;
    copy->lead.assign(lead);
    copy->kind = kind;
    copy->startOffset = startOffset;
    copy->splitStart = splitStart;
    copy->areaValid = areaValid;
    copy->cachedArea = cachedArea;
    copy->extentMask = extentMask;
    copy->cachedExtents = cachedExtents;
    // Room for every path at once: grown a step at a time, the list of a contour of thousands of paths was
    // copied whole once per step.
    const int step = copy->paths.growthStep();
    // With 3000 paths the step becomes at least 3001, so the whole list fits after one growth; the
    // source list's ordinary step is put back below so that later appends to the copy behave as
    // before.
    copy->paths.setGrowthStep(std::max(step, paths.count() + 1));
    for (IslandPath* path : paths)
        if (path)
            copy->paths.insertAt(path->clone(), -1);
    copy->paths.setGrowthStep(step);
    copy->closureState = closureState;
    // The gap lead templates go along only with gaps: a source without a gap set gives a copy
    // without templates, even if it holds some.
    if (gaps) {
        copy->gaps = gaps->clone();
        copy->gapLeadIn = gapLeadIn ? gapLeadIn->clone() : nullptr;
        copy->gapLeadOut = gapLeadOut ? gapLeadOut->clone() : nullptr;
    }
    copy->reversed = reversed;
    copy->layer = layer;
    copy->holeMark = holeMark;
    copy->checkMark = checkMark;
    copy->keepFlag = keepFlag;
    return copy;
}

// Caches, closure, label, marks and gap lead templates take no part. The loose form also passes
// over the lead settings, the layer and the contents of the gap sets, but one island with gaps and
// one without still differ. Null path slots must sit at the same indices in both.
bool Island::sameAs(const Island& other, bool loose) const
{
    if (paths.count() != other.paths.count() || mirrored != other.mirrored || kind != other.kind ||
        startOffset != other.startOffset || splitStart != other.splitStart)
        return false;
    if (!loose && !lead.equals(other.lead))
        return false;
    if ((gaps == nullptr) != (other.gaps == nullptr))
        return false;
    if (!loose && gaps && !gaps->equals(*other.gaps))
        return false;
    if (reversed != other.reversed || (!loose && layer != other.layer))
        return false;
    for (int i = 0; i < paths.count(); ++i) {
        const IslandPath* mine = paths.at(i);
        const IslandPath* theirs = other.paths.at(i);
        if (!mine || !theirs) {
            if (mine || theirs)
                return false;
            continue;
        }
        if (!mine->sameAs(*theirs, loose))
            return false;
    }
    return true;
}

// One routine serves both directions, so the order of the calls is the stored format: a field
// moved here moves in reading and writing alike.
int Island::io(Archive& archive)
{
    if (archive.isReading()) {
        paths.deleteAllObjects();
        // Nothing of the island read over may outlive it: the gap lead templates and the start moves belong
        // to the contour that was there.
        delete gapLeadIn;
        delete gapLeadOut;
        gapLeadIn = gapLeadOut = nullptr;
        startOffset = 0;
        splitStart = 0;
        holeMark = 0;
        invalidate(true);
    }
    archive.ioString(label);
    archive.ioInt(mirrored);
    archive.ioInt(kind);
    archive.ioObject(&lead);
    archive.ioInt(closureState);
    archive.endFixedPart();

    if (archive.isWriting()) {
        // Only non-null paths are counted, because the reader fetches exactly this many objects;
        // counting the null slots would make it run on into the data behind the path list.
        int n = 0;
        for (IslandPath* path : paths)
            n += path ? 1 : 0;
        archive.ioCount(n);
        for (IslandPath* path : paths)
            if (path)
                archive.writeObject(path);
    } else {
        paths.deleteAllObjects();
        int n = 0;
        archive.ioCount(n);
        for (int i = 0; i < n && !archive.failed(); ++i) {
            // Paths are read strictly: a path of an unknown class fails the island.
            IslandPath* path = archive.readObjectAs<IslandPath>();
            if (!path) {
                // An error the archive already reports is left as it is. The paths read before the
                // failure stay in the list and are owned as usual.
                if (!archive.failed())
                    archive.failDamaged();
                break;
            }
            paths.insertAt(path, -1);
        }
        // The members stored behind the path list go back to their constructor values before they
        // are read. The old gap set must be deleted here, as the pointer is overwritten further
        // down.
        delete gaps;
        gaps = nullptr;
        reversed = 0;
        layer = 0;
        checkMark = 1;
        keepFlag = 1;
    }

    int32_t gapsPresent = gaps ? 1 : 0;
    archive.ioInt(gapsPresent);
    if (gapsPresent) {
        if (archive.isWriting())
            archive.writeObject(gaps);
        else
            gaps = archive.readObjectAs<GapSet>();
    }
    archive.ioInt(reversed);
    archive.ioInt(layer);
    archive.ioInt(checkMark);
    archive.ioInt(keepFlag);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Caches

void Island::invalidate(bool areaToo)
{
    // closureState is not touched: a stored closure answer outlives every invalidate until
    // isClosed is called with recompute or setClosed replaces it. Callers pass false when the area
    // cannot have changed, as after a rotation or a change of lead paths.
    extentMask = ExtentStale;
    if (areaToo)
        areaValid = 0;
}

void Island::extents(Extent& box, uint32_t mask)
{
    if (extentMask == int32_t(mask)) {
        box = cachedExtents;
        return;
    }
    uint32_t old = uint32_t(extentMask);
    // True when the two masks differ at most in the SkipLeadPaths bits and the cached box was made
    // with all of them set. A box for M | SkipLeadPaths can thus be widened to one for M. The
    // other way round needs the full walk, since a union cannot be shrunk.
    if (extentMask != ExtentStale && ((old ^ mask) & ~uint32_t(SkipLeadPaths)) == 0 &&
        (old & SkipLeadPaths) == SkipLeadPaths) {
        // The cached box holds the contour paths: only the lead paths the new mask lets in are added.
        ElementIterator it(mask, this);
        bool more = it.isValid();
        while (more) {
            if (it.path()->processKind == ProcessContour) {
                more = !it.nextPath();
                continue;
            }
            PathElement* element = it.element();
            element->computeExtent();
            if (UsableBox(element->extent))
                cachedExtents = cachedExtents.united(element->extent);
            more = !it.advance();
        }
    } else {
        cachedExtents.clear();
        bool have = false;
        ElementIterator it(mask, this);
        if (it.isValid()) {
            do {
                PathElement* element = it.element();
                element->computeExtent();
                // In a do-while loop, continue jumps to the condition, so the iterator still
                // advances past the unusable box.
                if (!UsableBox(element->extent))
                    continue;
                if (have) {
                    cachedExtents = cachedExtents.united(element->extent);
                } else {
                    cachedExtents = element->extent;
                    have = true;
                }
            } while (!it.advance());
        }
    }
    extentMask = int32_t(mask);
    box = cachedExtents;
}

// While areaValid is set, the answer may be the value needsReversal or needsReversalForDirection
// left behind, whose sign is that of the kind's standard orientation and not of the present travel
// direction. Those two clear areaValid first to get the true sum.
double Island::signedArea()
{
    if (areaValid)
        return cachedArea;
    double area = 0;
    if (kind != IslandOpen) {
        ElementIterator it(MaskContour, this);
        if (it.isValid()) {
            do
                area += it.element()->areaTerm();
            while (!it.advance());
        }
    }
    cachedArea = area;
    areaValid = 1;
    return area;
}

// Without contour elements the answer is false but the state stays 0, not known, so the next call
// looks again.
bool Island::isClosed(bool recompute)
{
    if (!recompute && closureState != 0)
        return closureState == 2;
    closureState = 0;
    ElementIterator it(MaskContour, this);
    if (!it.isValid())
        return false;
    double t = GeometryTolerance();
    do {
        // Behind the last element this copy wraps round to the first, which tests the joint that
        // closes the chain. For a contour of one element, its start is compared with its own end.
        ElementIterator following(it);
        following.advance();
        Point3 start = following.element()->startPoint();
        start.setTolerance(t);
        if (!start.equals(it.element()->endPoint())) {
            closureState = 1;
            return false;
        }
    } while (!it.advance());
    closureState = 2;
    return true;
}

// Sets the state without looking at the geometry. The answer is false both for an island known to
// be open and for one not yet examined.
bool Island::setClosed(bool closed)
{
    bool was = closureState == 2;
    closureState = closed ? 2 : 1;
    return was;
}

double Island::length(uint32_t mask)
{
    double total = 0;
    ElementIterator it(mask, this);
    if (it.isValid()) {
        do
            total += it.element()->length();
        while (!it.advance());
    }
    return total;
}

bool Island::hasElements(uint32_t mask)
{
    ElementIterator it(mask, this);
    return it.isValid() != 0;
}

// ------------------------------------------------------------------------------------------------
// Orientation

namespace {

// Outlines keep a positive area, holes a negative one.
double SignedForKind(double area, int32_t kind)
{
    return kind == IslandInner ? -std::fabs(area) : std::fabs(area);
}

} // namespace

// An outline whose terms sum to -50 answers true and leaves +50 in the cache; the elements
// themselves are not turned. Open islands and those not closed answer false and leave the cached
// area alone.
bool Island::needsReversal()
{
    if (kind == IslandOpen || !isClosed())
        return false;
    areaValid = 0;
    double area = signedArea();
    bool answer = (area < 0 && kind == IslandOuter) || (area > 0 && kind == IslandInner);
    // Later readers see the area the island will have once it is oriented.
    cachedArea = SignedForKind(area, kind);
    areaValid = 1;
    return answer;
}

// Code 2 asks for a run against the standard orientation and code 1 for one along it. An outline
// with area +50 must turn for code 2 but not for code 1; with area -50 it is the reverse. Any
// other code, such as 0 when no contour path has one, never asks for a turn.
bool Island::needsReversalForDirection()
{
    if (kind == IslandOpen || !isClosed())
        return false;
    int d = directionCode();
    areaValid = 0;
    double area = signedArea();
    bool standard = (area < 0 && kind == IslandInner) || (area > 0 && kind == IslandOuter);
    cachedArea = SignedForKind(area, kind);
    areaValid = 1;
    return standard ? d == 2 : d == 1;
}

// The leads are rebuilt for the new direction, as reverse is called with true. The area is then
// summed afresh and stored with the sign of the kind.
void Island::orient()
{
    if (needsReversal()) {
        reverse(true);
        areaValid = 0;
        cachedArea = SignedForKind(signedArea(), kind);
        areaValid = 1;
    }
    reversed = 0;
}

// The contour is turned first and judged afterwards. An outline with area +50 and code 2 is turned
// to -50, which needsReversal then finds non-standard, so reversed becomes 1; with code 1 it stays
// at +50 and reversed is 0.
void Island::applyDirection()
{
    if (needsReversalForDirection())
        reverse(false);
    reversed = needsReversal() ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Transformations

void Island::move(const Point3& offset)
{
    // The box moves along instead of being dropped, and a shift changes neither area nor closure.
    // If the box is stale, shifting it does no harm, because extentMask still says stale and the
    // next query recomputes it.
    cachedExtents.min.add(offset);
    cachedExtents.max.add(offset);
    for (IslandPath* path : paths)
        if (path)
            path->move(offset);
    if (gaps)
        gaps->move(offset);
}

void Island::rotate(const Point3& centre, double angle)
{
    angle = NormaliseAngle(angle);
    if (angle == 0)
        return;
    for (IslandPath* path : paths)
        if (path)
            for (PathElement* element : path->elements)
                if (element)
                    element->rotate(centre, angle);
    if (gaps)
        gaps->rotate(centre, angle);
    invalidate(false);
}

bool Island::mirror(const Point3& axisPoint)
{
    if (paths.count() == 0)
        return true;
    // The settings are saved first because removeLeads clears the record. The lead paths must be
    // gone before mirroring, so that only the contour is mirrored and the leads are then built for
    // the result.
    Lead kept(lead);
    removeLeads();
    for (IslandPath* path : paths)
        if (path)
            path->mirrorElements(axisPoint);
    std::reverse(paths.begin(), paths.end());
    if (gaps) {
        gaps->mirror(axisPoint);
        // Gaps not yet placed on the contour are laid out again on the mirrored one.
        Gap* first = gaps->gaps.at(0);
        if (first && first->elements.count() == 0)
            relayoutGaps();
    }
    // An open contour keeps the end it started from; a closed one keeps the reversed orientation.
    if (!isClosed())
        reverse(true);
    applyLeads(kept);
    invalidate(true);
    mirrored = mirrored ? 0 : 1;
    return true;
}

// With false, any lead paths present are turned together with the contour and the lead record
// stays as it is. With true, they are removed before the turn and built again from the saved
// settings after it.
bool Island::reverse(bool reapply)
{
    Lead kept(lead);
    if (reapply)
        removeLeads();
    for (IslandPath* path : paths)
        if (path)
            path->reverseElements(0, path->count() - 1);
    std::reverse(paths.begin(), paths.end());
    // The area changes sign with the direction, whether or not the leads are built again.
    invalidate(true);
    if (reapply)
        applyLeads(kept);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Leads

bool Island::applyLeads(Lead& settings)
{
    if (settings.inKind >= CustomLeadKind)
        settings.inLength = settings.inShape ? settings.inShape->length() : 0;
    if (settings.outKind >= CustomLeadKind)
        settings.outLength = settings.outShape ? settings.outShape->length() : 0;
    // These four calls also zero the kinds, overcut and loop kind in lead. Passing the member lead
    // itself as settings would therefore wipe the request, which is why the callers in this class
    // hand over a separate Lead.
    removeLeadInPaths();
    removeLeadOutPaths();
    removeExtensionPaths();
    removeJoinedLeadPaths();
    if (!settings.hasLeadIn() && !settings.hasLeadOut()) {
        lead.assign(settings);
        invalidate(false);
        return true;
    }
    // With nothing to attach a lead to, the call fails and the record keeps the zeros just
    // written, not the requested settings.
    if (!hasElements(MaskAllPaths)) {
        invalidate(false);
        return false;
    }

    bool r = needsReversal();
    bool d = needsReversalForDirection();
    // When the compensation side asks for the other direction, the contour is turned for the
    // building and turned back afterwards. Both turns pass false, since rebuilding leads is what
    // this call is already doing.
    if (d) {
        reverse(false);
        r = !r;
    }
    bool built = false;
    // An installed hook replaces the built-in builder entirely; its answer is returned as the
    // result.
    if (auto shaper = TheGeometryHooks().shapeLeads)
        built = shaper(*this, settings, d || r);
    else
        built = LeadBuilder::shapeIsland(*this, settings, d || r);
    if (d)
        reverse(false);
    invalidate(false);
    return built;
}

bool Island::removeLeads()
{
    Lead none;
    return applyLeads(none);
}

bool Island::reapplyLeads()
{
    Lead copy(lead);
    return applyLeads(copy);
}

// Walks from the back so that a removal does not shift slots still to be visited. The area stays
// valid, because it is summed over the contour mask only and the kinds passed here are those of
// lead paths.
int Island::removePathsOfKind(int processKind)
{
    int removed = 0;
    for (int i = paths.count() - 1; i >= 0; --i) {
        IslandPath* path = paths.at(i);
        if (path && path->processKind == processKind) {
            paths.removeAt(i, true);
            ++removed;
        }
    }
    invalidate(false);
    return removed;
}

// Answers the recorded kind only when a lead-in path was really removed, otherwise 0; the record
// is cleared in both cases. The extension and joined-lead versions answer the recorded value
// whether or not a path went.
int Island::removeLeadInPaths()
{
    int answer = removePathsOfKind(ProcessLeadIn) ? lead.inKind : 0;
    lead.inKind = 0;
    return answer;
}

int Island::removeLeadOutPaths()
{
    int answer = removePathsOfKind(ProcessLeadOut) ? lead.outKind : 0;
    lead.outKind = 0;
    return answer;
}

double Island::removeExtensionPaths()
{
    removePathsOfKind(ProcessExtension);
    double answer = lead.overcut;
    lead.overcut = 0;
    return answer;
}

int Island::removeJoinedLeadPaths()
{
    removePathsOfKind(ProcessJoinedLeads);
    int answer = lead.loopKind;
    lead.loopKind = 0;
    return answer;
}

// ------------------------------------------------------------------------------------------------
// Paths and names

String Island::firstNameNotNT0(uint32_t mask)
{
    ElementIterator it(mask, this);
    if (it.isValid()) {
        do {
            IslandPath* path = it.path();
            if (!IsNT0(path->name))
                return path->name;
        } while (!it.nextPath());
    }
    return String("NT0");
}

String Island::primaryName()
{
    return firstNameNotNT0(MaskContour);
}

String Island::primaryNameAll()
{
    return firstNameNotNT0(MaskAllPaths);
}

// Contour paths named NT0 keep that name, and lead paths are not touched.
void Island::renamePaths(const char* text)
{
    ElementIterator it(MaskContour, this);
    if (!it.isValid())
        return;
    do {
        IslandPath* path = it.path();
        if (!IsNT0(path->name))
            path->name = text;
    } while (!it.nextPath());
}

int Island::directionCode()
{
    ElementIterator it(MaskContour, this);
    if (it.isValid()) {
        do {
            if (int code = it.path()->directionCode)
                return code;
        } while (!it.nextPath());
    }
    return 0;
}

// Paths whose code is 0 are passed over, so setting 0 is final as far as this method goes: a later
// call with 1 or 2 no longer reaches them.
void Island::setDirectionCode(int value)
{
    ElementIterator it(MaskAllPaths, this);
    if (!it.isValid())
        return;
    do {
        IslandPath* path = it.path();
        if (path->directionCode != 0)
            path->directionCode = value;
    } while (!it.nextPath());
}

bool Island::hasBridgeLink() const
{
    for (IslandPath* path : paths)
        if (path && path->isBridgeLink())
            return true;
    return false;
}

bool Island::hasChainLink() const
{
    for (IslandPath* path : paths)
        if (path && path->isChainLink())
            return true;
    return false;
}

// A value of 0 counts as nothing to set unless force is given.
void Island::setPathValue(double value, bool force)
{
    if (value == 0 && !force)
        return;
    for (IslandPath* path : paths)
        if (path)
            path->setPathValue(value);
}

int Island::reverseJoinedLeads()
{
    int total = 0;
    for (IslandPath* path : paths)
        if (path)
            total += path->reverseIfJoinedLeads();
    return total;
}

void Island::removeElementsOfKind(int elementKind)
{
    for (IslandPath* path : paths) {
        if (!path)
            continue;
        // Backwards for the same reason as in removePathsOfKind. Paths left without elements stay
        // in the list.
        for (int i = path->count() - 1; i >= 0; --i) {
            PathElement* element = path->element(i);
            if (element && element->kind == elementKind)
                path->elements.removeAt(i, true);
        }
    }
    invalidate(true);
}

void Island::resetNamedNotches()
{
    for (IslandPath* path : paths)
        if (path)
            for (PathElement* element : path->elements)
                if (element && element->kind == KindNamedNotch)
                    static_cast<NamedNotchElement*>(element)->notchIndex = 0;
}

bool Island::remapTableIndices(DatabaseMerger& merger)
{
    bool all = true;
    // The loop goes on after a failure, so the remaining paths are still translated.
    for (IslandPath* path : paths)
        if (path && !path->remapTableIndex(merger))
            all = false;
    merger.resolveLayer(layer);
    return all;
}

int Island::purgeEmptyPaths(bool deleteEmpty)
{
    // One pass that closes up behind the paths it deletes: removing them one by one moved the rest of a
    // contour of thousands of paths once for every path emptied.
    int removed = 0, kept = 0;
    // With slots A, B, null, C, where B lost its last elements, A stays at 0, B is deleted, null
    // goes to 1 and C to 2, and the list is cut to 3. A path that was already empty and lost no
    // slot is kept, and a null path slot does not count as removed.
    const int n = paths.count();
    IslandPath** slots = paths.data();
    for (int i = 0; i < n; ++i) {
        IslandPath* path = slots[i];
        if (path) {
            const int lost = path->elements.compact(true);
            removed += lost;
            if (deleteEmpty && lost > 0 && path->count() == 0) {
                delete path;
                continue;
            }
        }
        slots[kept++] = path;   // a null slot stays where it was
    }
    // The slots from kept onwards still hold pointers that were moved down or deleted, so they
    // must leave the list before anyone walks it again.
    if (kept < n)
        paths.setSize(kept);
    if (removed)
        invalidate(true);
    return removed;
}

// Refuses with 0 when a position is invalid or on another island, or when from lies after to: the
// range does not wrap round the start of a closed contour. After a purge, positions held by the
// caller may name other elements.
int Island::removeElementRange(const ElementIterator& from, const ElementIterator& to, bool purge, bool deleteEmpty)
{
    ElementIterator here(from);
    ElementIterator end(to);
    if (here.island != this || end.island != this || !here.isValid() || !end.isValid())
        return 0;
    if (here.isAfter(end))
        return 0;
    int deleted = 0;
    for (;;) {
        // The slot is emptied but not taken out, which keeps the indices in here and end valid
        // during the walk. Without purge the null slots remain for the caller.
        PathElement*& slot = paths.at(here.pathIndex)->elements.at(here.elementIndex);
        delete slot;
        slot = nullptr;
        ++deleted;
        // The end is tested before advancing, so the last element is deleted too, and equal
        // positions delete exactly one.
        if (here.equals(end) || here.advance())
            break;
    }
    invalidate(true);
    if (purge)
        purgeEmptyPaths(deleteEmpty);
    return deleted;
}

void ElementStartPoint(Island& island, Point3& point, uint32_t mask)
{
    ElementIterator it(mask, &island);
    point = it.isValid() ? it.element()->startPoint() : Point3(0, 0);
}

void ElementEndPoint(Island& island, Point3& point, uint32_t mask)
{
    ElementIterator it(mask, &island);
    point = it.last() ? it.element()->endPoint() : Point3(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Layers

bool Island::setBuiltInLayer(int n)
{
    // For example, 3 gives layer -3, while 0 gives layer 0, which is no layer at all.
    if (n < 0 || n > 4)
        return false;
    layer = -n;
    return true;
}

bool Island::layerShown() const
{
    if (layer > 0) {
        bool shown = true, locked = false;
        // The hook is optional. Without it, or when it answers false for the layer, the island
        // counts as shown, and layerLocked likewise reports it as not locked.
        auto state = TheGeometryHooks().layerState;
        if (state && state(layer, shown, locked))
            return shown;
    }
    // No record, or a built-in one: every built-in layer shows its islands.
    return true;
}

bool Island::layerLocked() const
{
    if (layer > 0) {
        bool shown = true, locked = false;
        auto state = TheGeometryHooks().layerState;
        return state && state(layer, shown, locked) && locked;
    }
    // Built-in layer 1 is the locked one.
    return layer == -1;
}

bool Island::isDrawable()
{
    // An island without drawable elements still counts when at least one of its paths, leads
    // included, has a name other than NT0.
    return hasElements(MaskDrawable) || !IsNT0(primaryNameAll());
}

bool Island::isSelectable()
{
    return layerShown() && !layerLocked() && isDrawable();
}

// Hidden, locked or undrawable islands count as placeholders too, as do those whose contour paths
// are all named NT0. Past that, only the first element over all paths decides, by being a
// connector with the text AUTOTEXT in any letter case.
bool Island::isPlaceholder()
{
    if (!isSelectable() || IsNT0(primaryName()))
        return true;
    ElementIterator it(MaskAllPaths, this);
    if (!it.isValid())
        return true;
    PathElement* element = it.element();
    const char* text = element->kind == KindConnector ? element->connectorText() : nullptr;
    return text && String(text).equalsNoCase("AUTOTEXT");
}
