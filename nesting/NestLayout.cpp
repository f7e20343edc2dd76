/*
 * Keeps one placement of a nest: a part, or a strip of copies stepped along y by a fixed pitch, at
 * a position, angle and mirror state. No placed geometry is stored; each build makes a new part
 * from the job part, mirrors it, turns and places it, then applies the leads held by the placed
 * islands. Those islands link by index to the job part's geometry and the built part, and by id to
 * the cut paths. Measures come from such a build and are cached: a move shifts them, while a
 * rotation or mirroring discards them. Quantities are booked through the part list, and the
 * installed options decide whether each copy is a piece.
 */
#include "nesting/NestLayout.h"

#include "cutpaths/CutPathList.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestOptions.h"

#include <cmath>
#include <memory>

namespace {

// The placement Part::place gives a layout's part: turned to the angle, its origin at the position.
constexpr int LayoutPlacement = PlaceTurnTo | PlaceOrigin;
// Job files up to this version bind a layout to its part by the layout's own item and part index.
constexpr int LastIndexBoundVersion = 6;

// The output kind of a build mode: kind 5 is built as 2 and given the machine's tooling afterwards.
int OutputKindOf(int mode)
{
    const int kind = mode & LayoutModeKindMask;
    return kind == OutputForMachine ? OutputCaches : kind;
}

// One part gap on each side of the part, hence twice the gap: a gap of 5 makes a 100 by 40 part
// measure 110 by 50.
double SizeMargin()
{
    return 2 * InstalledNestOptions().partGap;
}

} // namespace

// Decides how many pieces a layout books. The options are read anew on each call, so taking and
// returning balance only while the layout mode stays as it was.
bool CopiesCountAsPieces()
{
    return InstalledNestOptions().strips.isLayoutMode();
}

NestLayout::NestLayout(JobPart* part, const Point3& where, double turn)
{
    if (part)
        parts.add(part, 0);
    // The part has to be in the list by now, because reset reads its geometry to create the placed
    // islands.
    reset(where, turn);
}

NestLayout::NestLayout(const NestPartList& list, int n, const Point3& where, double turn)
{
    parts.addTaken(list, n);
    reset(where, turn);
}

NestLayout::~NestLayout()
{
    marks.deleteAllObjects();
    deleteMarkIslands();
    placedIslands.deleteAllObjects();
    delete pathRuns;
}

// The counts describe the islands in the list, so both are emptied together.
void NestLayout::deleteMarkIslands()
{
    markIslands.deleteAllObjects();
    markIslandCounts.clear();
}

// One routine serves both directions, so the order of the calls is the file format; a field moved
// or inserted here changes what older files are read as.
int NestLayout::io(Archive& archive)
{
    archive.ioPoint3(position);
    archive.ioDouble(angle);
    archive.ioInt(mirrored);
    archive.ioInt(copies);
    archive.ioDouble(pitch);
    archive.ioInt(automaticPitch);
    archive.ioInt(excluded);
    archive.ioInt(splitOff);
    archive.endFixedPart();
    // These two indices are how files of the older versions find their part again in restoreParts.
    archive.ioInt(itemIndex);
    archive.ioInt(partIndex);
    archive.ioObject(&parts);
    archive.endFixedPart();

    if (archive.isReading()) {
        placedIslands.deleteAllObjects();
        marks.deleteAllObjects();
        deletePathRuns();
    }
    // On reading, the list was emptied just above, so the count starts at 0 and is filled from the
    // archive. On writing it is the real count.
    int n = placedIslands.count();
    archive.ioCount(n);
    // The failure test ends the loop early, so a count from a broken archive cannot keep it
    // running. An object that cannot be read adds no entry.
    for (int i = 0; i < n && !archive.failed(); ++i) {
        if (archive.isWriting())
            archive.writeObject(placedIslands.at(i));
        else if (PlacedIsland* island = archive.readObjectAs<PlacedIsland>())
            placedIslands.insertAt(island);
    }
    int m = marks.count();
    archive.ioCount(m);
    for (int i = 0; i < m && !archive.failed(); ++i) {
        if (archive.isWriting())
            archive.writeObject(marks.at(i));
        else if (LayoutMark* mark = archive.readObjectAs<LayoutMark>())
            marks.insertAt(mark);
    }
    // Path runs are optional, so a 0 or 1 goes ahead of them and the reader knows whether an
    // object follows.
    int present = pathRuns ? 1 : 0;
    archive.ioInt(present);
    if (archive.isWriting() && pathRuns)
        archive.writeObject(pathRuns);
    else if (archive.isReading() && present)
        pathRuns = archive.readObjectAs<PathRunList>();
    return archive.endBlock();
}

// Starts the layout over as a single unmirrored copy with no measures. The part list is left as it
// is, and the placed islands are made again from its part; without a part or its geometry the
// layout ends up with none.
void NestLayout::reset(const Point3& where, double turn)
{
    excluded = 0;
    copies = 1;
    position.x = where.x;
    position.y = where.y;
    itemIndex = partIndex = -1;
    angle = turn;
    pitch = 0;
    mirrored = 0;
    automaticPitch = 1;
    cachedArea = cachedCutLength = 0;
    splitOff = 0;
    measured = 0;
    deletePathRuns();
    placedIslands.deleteAllObjects();
    JobPart* jobPart = part();
    if (!jobPart || !jobPart->geometry)
        return;
    Part& geometry = *jobPart->geometry;
    for (int i = 0; i < geometry.islandCount(); ++i) {
        Island* island = geometry.island(i);
        // Placeholders get no placed island, so position in the list and island index can differ:
        // with a placeholder at index 1 of three islands, the list holds the islands 0 and 2.
        if (island && !island->isPlaceholder())
            placedIslands.insertAt(new PlacedIsland(i, i));
    }
}

NestLayout* NestLayout::clone() const
{
    auto* copy = new NestLayout;
    copy->parts.assign(parts);
    copy->position.x = position.x;
    copy->position.y = position.y;
    copy->angle = angle;
    copy->mirrored = mirrored;
    copy->copies = copies;
    copy->pitch = pitch;
    copy->automaticPitch = automaticPitch;
    copy->splitOff = splitOff;
    copy->excluded = excluded;
    // The cached measures are copied along with their flag, so the copy need not build the part
    // again before it answers for its size.
    copy->measured = measured;
    copy->cachedArea = cachedArea;
    copy->cachedCutLength = cachedCutLength;
    copy->cachedExtent = cachedExtent;
    copy->cachedSize = cachedSize;
    for (const PlacedIsland* island : placedIslands)
        copy->placedIslands.insertAt(island->clone());
    return copy;
}

// Takes a position in placedIslands and goes through islandIndex to the job part's unplaced
// geometry. The index into a built part is a different one, builtIndex.
Island* NestLayout::sourceIsland(int i) const
{
    const PlacedIsland* placed = placedIslands.at(i);
    const JobPart* jobPart = part();
    if (!placed || !jobPart || !jobPart->geometry)
        return nullptr;
    return jobPart->geometry->island(placed->islandIndex);
}

// Looks through this layout first, then the others. The inner call passes no list, so the search
// goes one level deep and cannot come back here.
PlacedIsland* NestLayout::findIsland(const ObjectRef& id, const DynPtrArray<NestLayout>* others) const
{
    for (PlacedIsland* island : placedIslands)
        if (island->id.equals(id))
            return island;
    if (others)
        for (const NestLayout* layout : *others)
            if (layout && layout != this)
                if (PlacedIsland* island = layout->findIsland(id))
                    return island;
    return nullptr;
}

CursorList<ObjectRef> NestLayout::islandIds() const
{
    CursorList<ObjectRef> ids;
    for (const PlacedIsland* island : placedIslands)
        ids.insertAt(island->id, -1);
    return ids;
}

// ------------------------------------------------------------------------------------------------
// Measures

void NestLayout::measure()
{
    JobPart* jobPart = part();
    if (measured || !jobPart)
        return;
    std::unique_ptr<Part> built(jobPart->makeOutputPart(OutputWithTools, nullptr));
    if (!built)
        return;
    Extent own;
    // The size is taken before the part is mirrored, turned and placed, so it belongs to the part
    // as drawn. The extent further down belongs to the part as it lies on the sheet.
    built->extents(own, MaskContour);
    cachedSize = Size(own.width() + SizeMargin(), own.height() + SizeMargin());
    cachedCutLength = 0;
    for (Island* island : built->islands)
        if (island && island->isSelectable())
            cachedCutLength += island->length(MaskAllPaths);
    if (mirrored) {
        Extent box;
        built->extents(box, MaskSelectableAll);
        built->mirror(box.centre(), false);
    }
    built->place(position, angle, LayoutPlacement, MaskContour);
    built->extents(cachedExtent, MaskContour);
    cachedArea = built->area();
    measured = 1;
}

// The box on the sheet, without the gap margin. Copies step along y, so only the top edge grows:
// three copies at pitch 100 raise it by 200.
Extent NestLayout::extent(bool withCopies)
{
    measure();
    Extent box(cachedExtent);
    if (withCopies && copies > 1)
        box.maxY() += (copies - 1) * pitch;
    return box;
}

// The unturned size with the gap margin included, unlike extent. The copies lengthen the height by
// one pitch for each copy after the first.
Size NestLayout::size(bool withCopies)
{
    measure();
    Size s(cachedSize);
    if (withCopies && copies > 1)
        s.height() += (copies - 1) * pitch;
    return s;
}

double NestLayout::area(bool withCopies)
{
    measure();
    return withCopies && copies > 1 ? cachedArea * copies : cachedArea;
}

double NestLayout::cutLength(bool withCopies)
{
    measure();
    return withCopies && copies > 1 ? cachedCutLength * copies : cachedCutLength;
}

// A comparison with tolerances: up to 1.0 in x, y and pitch and up to 5 degrees in angle. It does
// not chain: x values of 0, 0.8 and 1.6 match their neighbours, but the first does not match the
// last.
int NestLayout::equals(const NestLayout& other) const
{
    const bool same = parts.sharesPart(other.parts) && mirrored == other.mirrored &&
                      std::fabs(position.x - other.position.x) <= 1.0 &&
                      std::fabs(position.y - other.position.y) <= 1.0 && std::fabs(angle - other.angle) <= 5.0 &&
                      copies == other.copies && std::fabs(pitch - other.pitch) <= 1.0 &&
                      excluded == other.excluded;
    return same ? 1 : 0;
}

int NestLayout::sameCopySetup(const NestLayout* other) const
{
    if (!other)
        return 0;
    if (other == this)
        return 1;
    if (copies != other->copies)
        return 0;
    // A single copy has no use for its pitch, so two layouts of one copy agree whatever pitch they
    // carry.
    if (copies > 1 && std::fabs(pitch - other->pitch) >= 10 * CurrentUnits().tolerance())
        return 0;
    return 1;
}

int NestLayout::memorySize() const
{
    int size = 24 * placedIslands.count();
    for (const PlacedIsland* island : placedIslands)
        size += island->memorySize();
    return size;
}

// ------------------------------------------------------------------------------------------------
// Pieces

bool NestLayout::takeQuantity()
{
    return parts.takeFromParts(CopiesCountAsPieces() ? copies : 1);
}

bool NestLayout::returnQuantity()
{
    if (CopiesCountAsPieces())
        return parts.returnToParts(copies);
    // Without strips by layout a split-off layout never held a piece of its own.
    return splitOff ? true : parts.returnToParts(1);
}

// A positive d takes further pieces and a negative one gives pieces back. Where copies are not
// pieces there is nothing to book, and the change is always granted.
bool NestLayout::changeQuantity(int d)
{
    if (!CopiesCountAsPieces())
        return true;
    return d < 0 ? parts.returnToParts(-d) : parts.takeFromParts(d);
}

// The quantities are settled before any field changes, so a refusal leaves the layout as it was.
// Going from 2 copies to 5 takes three pieces; going from 5 to 2 returns three. Without
// adjustQuantities the caller answers for the bookkeeping.
bool NestLayout::setCopies(int count, double newPitch, int automatic, bool adjustQuantities)
{
    if (count != copies && adjustQuantities && !changeQuantity(count - copies))
        return false;
    copies = count;
    pitch = newPitch;
    automaticPitch = automatic;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Transforms

void NestLayout::move(CutPathList* cutPaths, const Point3& offset)
{
    for (PlacedIsland* island : placedIslands)
        island->moveLead(offset);
    if (cutPaths)
        cutPaths->move(islandIds(), offset);
    for (LayoutMark* mark : marks)
        if (mark->element)
            mark->element->move(offset);
    position.add(offset);
    // A shift changes neither size, area nor cut length, so moving the two corners keeps the cache
    // valid without a new build. Unmeasured layouts have no box worth moving.
    if (measured) {
        cachedExtent.minCorner().add(offset);
        cachedExtent.maxCorner().add(offset);
    }
}

void NestLayout::rotate(CutPathList* cutPaths, const Point3& centre, double turn)
{
    for (PlacedIsland* island : placedIslands)
        island->rotateLead(centre, turn);
    if (cutPaths)
        cutPaths->rotate(islandIds(), centre, turn);
    for (LayoutMark* mark : marks)
        if (mark->element)
            mark->element->rotate(centre, turn);
    angle += turn;
    RotatePoint(position.x, position.y, centre, turn);
    // The upright box of a turned part cannot be had from the old box, so the next question about
    // measures builds the part again.
    measured = 0;
}

// Mirrors about the vertical line at x. With x at 100, a position of 30 becomes 170, and an angle
// of 30 degrees becomes 150.
void NestLayout::mirror(CutPathList* cutPaths, double x)
{
    for (PlacedIsland* island : placedIslands)
        island->mirrorLead(x);
    if (cutPaths)
        cutPaths->mirrorX(islandIds(), x);
    position.x = 2 * x - position.x;
    const double newAngle = NormaliseAngle(180 - angle);
    // Texts stay readable: mirrored, then turned back about their own middle.
    for (LayoutMark* mark : marks) {
        PathElement* element = mark->element;
        if (!element)
            continue;
        element->mirrorX(x);
        // The turn below is about the middle of the mirrored element, so its box has to be
        // computed afresh first.
        element->extentValid = 0;
        element->computeExtent();
        element->rotate(element->extent.centre(), newAngle - angle);
    }
    // Stored only after the loop, which still needs the old angle for the turn of each text.
    angle = newAngle;
    mirrored = mirrored ? 0 : 1;
    measured = 0;
}

// ------------------------------------------------------------------------------------------------
// Building

void NestLayout::assignBuiltIndices(Part& built)
{
    int next = 0;
    for (int i = 0; i < built.islandCount() && next < placedIslands.count(); ++i) {
        Island* island = built.island(i);
        if (!island || island->isPlaceholder())
            continue;
        placedIslands.at(next++)->builtIndex = i;
    }
}

namespace {

// Mirrored when the layout is, then turned and placed.
void PlaceBuiltPart(Part& built, bool mirrored, const Point3& where, double turn)
{
    if (mirrored) {
        Extent box;
        built.extents(box, MaskSelectableAll);
        built.mirror(box.centre(), false);
    }
    built.place(where, turn, LayoutPlacement, MaskContour);
}

} // namespace

// Builds copy k alone, k pitches above the layout's position, without applying leads. A copy with
// no part of its own falls back to the first part in the list. The caller owns the result, which
// is null when nothing could be built.
Part* NestLayout::placedCopy(int k) const
{
    JobPart* jobPart = k > 0 ? parts.partOfCopy(k) : nullptr;
    if (!jobPart)
        jobPart = parts.count() > 0 ? parts.at(0) : nullptr;
    Part* built = jobPart ? jobPart->makeOutputPart(OutputWithTools, nullptr) : nullptr;
    if (built)
        PlaceBuiltPart(*built, mirrored != 0, Point3(position.x, position.y + k * pitch), angle);
    return built;
}

// Builds the part as it lies on the sheet; the caller owns the result. It also changes the layout:
// the built indices and the part's texts are renewed, and a build with tools refreshes the cached
// measures. The indices must be assigned before the leads are applied, since the leads find their
// islands through them.
Part* NestLayout::buildPart(int mode, const Machine* machine, CutPathList* cutPaths)
{
    JobPart* jobPart = part();
    if (!jobPart)
        return nullptr;
    const int kind = mode & LayoutModeKindMask;
    Part* built = jobPart->makeOutputPart(uint32_t(OutputKindOf(mode)), machine);
    if (!built)
        return nullptr;
    assignBuiltIndices(*built);
    // The texts drawn into the part come anew with every build; the mark islands are the labels' own.
    for (int i = marks.count() - 1; i >= 0; --i)
        if (marks.at(i) && marks.at(i)->kind == LayoutMark::FromPart)
            marks.removeAt(i, true);
    addPartTexts();
    built->repeatCount = copies;
    built->repeatPitch = pitch;
    // Only a build with tools stores measures, the same kind measure uses, so the cache does not
    // depend on which output was built last.
    if (kind == OutputWithTools) {
        Extent own;
        built->extents(own, MaskContour);
        cachedSize = Size(own.width() + SizeMargin(), own.height() + SizeMargin());
    }
    PlaceBuiltPart(*built, mirrored != 0, position, angle);
    if (kind == OutputWithTools) {
        cachedArea = built->area();
        cachedCutLength = 0;
        for (Island* island : built->islands)
            if (island && island->isSelectable())
                cachedCutLength += island->length(MaskAllPaths);
        built->extents(cachedExtent, MaskContour);
        measured = 1;
    }
    for (PlacedIsland* placed : placedIslands) {
        Island* island = built->island(placed->builtIndex);
        if (!island)
            continue;
        placed->applyLead(*island);
        if (!cutPaths)
            continue;
        if (CutPath* path = cutPaths->pathAt(cutPaths->findPath(placed->id))) {
            // The path is finished against the placed island, then gets its former island back,
            // since the built part belongs to the caller and may be gone before the path is.
            Island* kept = path->island;
            path->island = island;
            path->finish(&placed->id, CurrentUnits().geometryTolerance());
            path->island = kept;
        }
    }
    if (kind == OutputForMachine) {
        PartPreparation how;
        how.machine = machine;
        how.material = jobPart->material;
        how.gauge = jobPart->gauge;
        built->prepare(how);
    }
    if ((mode & LayoutModeAllCopies) && copies > 1) {
        // The count is fixed before any copy is appended, so each round clones only the first
        // copy's islands: four islands and three copies make 12.
        const int own = built->islandCount();
        for (int i = 1; i < copies; ++i) {
            const Point3 shift(0, i * pitch);
            JobPart* other = parts.partOfCopy(i);
            // A strip may hold different parts. A copy of another part is built from that part,
            // while a copy of the same part is cloned from the islands already placed, leads
            // included.
            if (other && other != jobPart) {
                std::unique_ptr<Part> copy(other->makeOutputPart(uint32_t(OutputKindOf(mode)), machine));
                if (!copy)
                    continue;
                PlaceBuiltPart(*copy, mirrored != 0, Point3(position.x, position.y + i * pitch), angle);
                for (int j = 0; j < copy->islandCount(); ++j)
                    if (Island* island = copy->islands.at(j)) {
                        built->appendIsland(island);
                        // The built part now owns the island; clearing the slot keeps the
                        // temporary part from deleting it as well.
                        copy->islands.at(j) = nullptr;
                    }
            } else {
                for (int j = 0; j < own; ++j)
                    if (Island* island = built->island(j)) {
                        Island* clone = island->clone();
                        clone->move(shift);
                        built->appendIsland(clone);
                    }
            }
        }
    }
    return built;
}

// Gathers the ids of the islands inside the given one and answers how many were added. It relies
// on their order: the contents of an outer island stand directly before it, so the walk goes
// backwards and ends at the first outer island that is not enclosed. Islands of other kinds on the
// way are taken without a test.
int NestLayout::collectEnclosedIslands(const ObjectRef& id, CursorList<ObjectRef>& list, bool unique) const
{
    int found = -1;
    for (int i = 0; i < placedIslands.count(); ++i)
        if (placedIslands.at(i)->id.equals(id)) {
            found = i;
            break;
        }
    Island* outer = found >= 0 ? sourceIsland(found) : nullptr;
    if (!outer)
        return 0;
    int appended = 0;
    for (int i = found - 1; i >= 0; --i) {
        Island* island = sourceIsland(i);
        if (!island)
            continue;
        if (island->kind == IslandOuter && !outer->encloses(*island, true))
            break;
        const ObjectRef& ref = placedIslands.at(i)->id;
        if (unique && list.indexOf(ref) >= 0)
            continue;
        list.insertAt(ref, -1);
        ++appended;
    }
    return appended;
}

void NestLayout::dropLeadsAndMarks()
{
    for (PlacedIsland* island : placedIslands)
        island->dropLead();
    marks.deleteAllObjects();
    deleteMarkIslands();
}

// ------------------------------------------------------------------------------------------------
// Binding

bool NestLayout::storeIndices(const Job& job)
{
    const bool all = parts.storeIndices(job);
    if (const NestPartEntry* first = parts.entries.at(0)) {
        itemIndex = first->itemIndex;
        partIndex = first->partIndex;
    }
    return all;
}

// Newer files restore through the part list. Files up to version 6 find the part by the layout's
// own indices, and the pieces are booked here.
bool NestLayout::restoreParts(const Job& job, int fileVersion)
{
    if (fileVersion > LastIndexBoundVersion)
        return parts.restoreParts(job);
    const JobItem* item = job.itemAt(itemIndex);
    JobPart* jobPart = item ? item->parts.at(partIndex) : nullptr;
    if (!jobPart)
        return false;
    parts.add(jobPart, 0);
    const int d = CopiesCountAsPieces() ? copies : 1;
    jobPart->takeQuantity(d, 1);
    // The entry was added with a count of 0, so the booked pieces are entered by hand. Entry 0 is
    // the new one only if the list was empty before.
    parts.entries.at(0)->count = d;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Path runs

void NestLayout::beginPathRuns()
{
    if (!pathRuns)
        pathRuns = new PathRunList;
    pathRuns->forgetLastElement();
}

void NestLayout::addPathRunElement(PathElement* element, const ExtraCutOptions& settings, double extraLength)
{
    if (pathRuns)
        pathRuns->addElement(element, settings, extraLength);
}

void NestLayout::closePathRun(const ExtraCutOptions& settings)
{
    if (pathRuns)
        pathRuns->closeRun(settings);
}

void NestLayout::finishPathRuns(const ExtraCutOptions& settings)
{
    if (pathRuns)
        pathRuns->finish(settings);
}

// The pointer is cleared because reset and io go on using the layout afterwards, and a later
// beginPathRuns tests it.
void NestLayout::deletePathRuns()
{
    delete pathRuns;
    pathRuns = nullptr;
}
