/*
 * Divides copies of a part's islands along a profile and gathers the results into new parts, side
 * 1 in the "first" lists and side 0 in the "second" ones. One of the setup routes must come before
 * build, which removes edges lying on the profile, cuts the islands at their crossings, joins the
 * pieces of each side into outlines and makes parts of them. Islands that were not cut wait in
 * uncut, which both sides draw from. The result lists belong to the splitter until a group is
 * taken, and the next setup or build clears them.
 */
#include "geometry/ProfileSplitter.h"

#include "geometry/ContourOperations.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/PartRecord.h"
#include "geometry/ProfileWalk.h"

#include <algorithm>
#include <vector>

namespace {

// How far along a piece its side is probed: a tenth of the piece, but no more than this.
double ProbeLimit()
{
    return UnitsAreMetric() ? 1.0 : 0.05;
}

int OtherSide(int side)
{
    return side == 0 ? 1 : (side == 1 ? 0 : 2);
}

std::vector<PathElement*> ProfileElements(Island& profile)
{
    std::vector<PathElement*> elements;
    // advance() returns true once there is nothing further, so the body runs for the first element
    // before the iterator moves. The vector holds the profile's own elements, not copies, and is
    // of use only while that profile lives unchanged.
    ElementIterator it(MaskAllPaths, &profile);
    if (it.isValid()) {
        do
            elements.push_back(it.element());
        while (!it.advance());
    }
    return elements;
}

// The element of the profile whose side the probe point is judged by: the nearest one, or, when the probe
// lies opposite a corner of the profile, the one of the two beside the corner whose point b away from it
// is nearer the probe (the one after on a tie).
PathElement* JudgingElement(Island& profile, const Point3& probe, double b)
{
    ElementIterator nearest(MaskContour, &profile);
    // Written as a negated comparison so that a NaN distance is rejected along with NoValue.
    if (!(profile.distanceTo(probe, &nearest, false) < NoValue))
        return nullptr;
    PathElement* element = nearest.element();
    Point3 end = element->nearerEnd(probe);
    // A closest point in the middle of the element settles the matter; only a closest point at an
    // end means that a neighbour may have to judge instead.
    if (!SamePlace(element->closestPoint(probe), end))
        return element;
    double s = ContourPosition(profile, end);
    ElementIterator atBefore(MaskAllPaths, &profile);
    ElementIterator atAfter(MaskAllPaths, &profile);
    // With the corner at position 50 and b = 0.5, the points at 49.5 and 50.5 are compared. Where
    // the chosen position yields no element, the nearest element found above is the answer.
    Point3 before = PointAtPosition(profile, s - b, &atBefore);
    Point3 after = PointAtPosition(profile, s + b, &atAfter);
    PathElement* chosen = probe.distanceTo(before) < probe.distanceTo(after) ? atBefore.element() : atAfter.element();
    return chosen ? chosen : element;
}

} // namespace

ProfileSplitter::ProfileSplitter() = default;

ProfileSplitter::~ProfileSplitter()
{
    delete source;
    delete profile;
}

// Empties the results of an earlier run. A group that was taken has left a null in its slot and so
// survives; a pointer fetched without taking must not be used after this.
void ProfileSplitter::clearResults()
{
    firstParts.deleteAllObjects();
    secondParts.deleteAllObjects();
    firstIslands.deleteAllObjects();
    secondIslands.deleteAllObjects();
    firstPieces.deleteAllObjects();
    secondPieces.deleteAllObjects();
    uncut.deleteAllObjects();
    beforeOverlap.deleteAllObjects();
}

// Works on clones of the part and the profile, so the caller keeps both and may change them
// afterwards. The seam tag is read from the first path of the profile. The answer is that of
// isReady: whether there is anything to divide and a profile to divide it with.
bool ProfileSplitter::setup(Part& part, Island& profileIsland, int connectorEnds, int otherEnds)
{
    clearResults();
    built = 0;
    delete source;
    source = part.clone();
    source->auxValue = part.auxValue;
    source->auxFlag = part.auxFlag;
    delete profile;
    profile = profileIsland.clone();
    profileLength = profile->length(MaskAllPaths);
    ElementIterator first(MaskAll, profile);
    if (IslandPath* path = first.path()) {
        seamIndex = path->seamIndex();
        firstSide = path->tagSubIndex();
        seamReference = path->seamReferenceNumber();
        seamLetter = path->letterNumber;
    }
    secondSide = OtherSide(firstSide);
    // An untagged path has seam index 0: its new edges stay plain rather than take a seam that is not there.
    seamState = seamIndex <= 0 ? 2 : 0;
    markConnectorEnds = connectorEnds;
    markOtherEnds = otherEnds;
    return isReady();
}

// Moves all paths of one island to the end of another and leaves the source island empty but
// alive; the caller still has to dispose of it.
void ProfileSplitter::appendIsland(Island& into, Island& from)
{
    for (int i = 0; i < from.pathCount(); ++i) {
        IslandPath* path = from.path(i);
        if (!path)
            continue;
        // A path that goes on where the last one ends, with its settings, joins it: islands joined stroke by
        // stroke keep one path per stretch of one layer.
        IslandPath* last = into.pathCount() > 0 ? into.path(into.pathCount() - 1) : nullptr;
        if (last && last->processKind == path->processKind && last->sameSettings(*path)) {
            // The elements change owner first, so deleting the path afterwards removes just the
            // emptied shell.
            path->elements.moveRangeTo(0, path->count(), last->elements);
            delete path;
        } else {
            into.appendPath(path);
        }
    }
    // The pointers are dropped without deleting what they point to: each path now belongs to the
    // other island or has already been deleted above.
    while (from.paths.count() > 0)
        from.paths.removeAt(-1, false);
    into.invalidate(true);
    into.closureState = 0;
    from.invalidate(true);
    from.closureState = 0;
}

bool ProfileSplitter::isReady()
{
    // The negated comparison turns away a zero, negative or NaN length alike.
    if (!source || !(profileLength > 0))
        return false;
    for (Island* island : source->islands)
        if (island && island->hasElements(MaskAll))
            return true;
    return false;
}

// The path is cloned into a temporary open island, which setup clones again, so nothing of the
// caller's is kept.
bool ProfileSplitter::buildFromProfile(Part& part, const IslandPath& path, int connectorEnds, int otherEnds)
{
    Island line(IslandOpen);
    line.appendPath(path.clone());
    return setup(part, line, connectorEnds, otherEnds);
}

bool ProfileSplitter::buildFromElement(Part& part, const PathElement* element, int seam, int side, int referenceNumber,
                                       int connectorEnds, int otherEnds)
{
    if (!element)
        return false;
    IslandPath* path = NewToolingPath();
    path->append(element->clone());
    // The tag has to be on the path before buildFromProfile, because setup takes the seam index,
    // side and reference number from there.
    path->setSeamTag(seam, side, 1, referenceNumber, 0);
    bool ready = buildFromProfile(part, *path, connectorEnds, otherEnds);
    delete path;
    return ready;
}

void ProfileSplitter::beginBuild(DynPtrArray<Island>& idle)
{
    // Idle islands leave the source for the length of the build, so the cutting does not see them.
    // endBuild must follow on every route, or the source would lack them in the next build.
    source->moveOutIdle(idle);
    clearResults();
    built = 0;
}

void ProfileSplitter::endBuild(DynPtrArray<Island>& idle)
{
    source->appendIslands(idle, false);
    built = 1;
}

// Returns 0 without a source, -1 when there is nothing to divide, and otherwise the number of
// parts made on both sides. The source itself gets its idle islands back, but edges removed by
// removeOverlaps stay removed from it.
int ProfileSplitter::build(bool side1, bool side2)
{
    if (!source)
        return 0;
    DynPtrArray<Island> idle(false);
    beginBuild(idle);
    int answer = -1;
    // Asked again after the idle islands have gone: a part made of nothing else is not ready.
    if (isReady()) {
        removeOverlaps();
        splitIslands();
        bool fromSide1 = false;
        bool fromSide2 = false;
        if (side1) {
            process(1);
            for (Island* outline : firstIslands)
                if (outline)
                    outline->dropStrayGaps();
            fromSide1 = makePart(1);
        }
        if (side2) {
            process(0);
            for (Island* outline : secondIslands)
                if (outline)
                    outline->dropStrayGaps();
            fromSide2 = makePart(0);
        }
        // Both makePart calls have to be done by now, since they claim the uncut islands lying
        // inside a new outline. Only what is left is shared out by its position relative to the
        // profile.
        if (side1)
            addUncutIslands(1, fromSide1, firstOnly != 0);
        if (side2)
            addUncutIslands(0, fromSide2, false);
        if (firstOnly)
            secondParts.deleteAllObjects();
        // Each part gets its own clones, as the idle originals go back to the source in endBuild.
        for (DynPtrArray<Part>* list : {&firstParts, &secondParts})
            for (Part* part : *list)
                if (part)
                    for (Island* island : idle)
                        part->appendIsland(island->clone());
        answer = firstParts.count() + secondParts.count();
    }
    endBuild(idle);
    return answer;
}

int ProfileSplitter::firstCount() const
{
    // -1 tells "not built" from a build that gave no parts. Taking a group does not lower the
    // count, because its slot remains.
    return built ? firstParts.count() : -1;
}

int ProfileSplitter::secondCount() const
{
    return built ? secondParts.count() : -1;
}

int ProfileSplitter::totalCount() const
{
    return built ? firstParts.count() + secondParts.count() : -1;
}

namespace {

// Taking a group hands it to the caller and leaves null in its slot. The other indices stay as
// they were, and asking for the same index again gives null.
Part* Group(DynPtrArray<Part>& list, int index, bool take, bool built)
{
    if (!built || index < 0 || index >= list.count())
        return nullptr;
    Part* part = list.at(index);
    if (take)
        list.at(index) = nullptr;
    return part;
}

} // namespace

Part* ProfileSplitter::firstGroup(int index, bool take)
{
    return Group(firstParts, index, take, built != 0);
}

Part* ProfileSplitter::secondGroup(int index, bool take)
{
    return Group(secondParts, index, take, built != 0);
}

// ------------------------------------------------------------------------------------------------
// Dividing

bool ProfileSplitter::removeOverlaps()
{
    beforeOverlap.deleteAllObjects();
    // Slot i stands for source island i, and splitIslands reads it by the same index. It receives
    // a copy only if that island loses an edge here.
    beforeOverlap.setSize(source->islandCount());
    std::vector<PathElement*> lineElements = ProfileElements(*profile);
    Extent reach;
    profile->extents(reach, MaskAllPaths);
    double tolerance = GeometryTolerance();
    reach.inflate(tolerance);
    bool any = false;
    for (int i = 0; i < source->islandCount(); ++i) {
        Island* island = source->island(i);
        if (!island)
            continue;
        Extent box;
        island->extents(box, MaskAllPaths);
        if (!box.intersects(reach))
            continue;
        Island* before = nullptr;
        for (IslandPath* path : island->paths) {
            if (!path || path->processKind != ProcessContour)
                continue;
            // Each cut takes the stretch off; a piece is looked at again for the other profile elements.
            int cutsLeft = 4 * (path->count() + 1) * int(lineElements.size() + 1);
            // The limit keeps the repeated looks finite: a path of 4 elements against a profile of
            // 2 allows 4 * 5 * 3 = 60 cuts.
            for (int k = 0; k < path->count(); ++k) {
                PathElement* element = path->element(k);
                if (!HasLength(element))
                    continue;
                for (PathElement* line : lineElements) {
                    PathElement* stretch = element->overlapWith(*line, tolerance);
                    if (!stretch)
                        continue;
                    // The copy is made just before the first cut, while the island still has all
                    // its edges; later cuts in the same island keep that copy.
                    if (!before)
                        before = island->clone();
                    // An edge from 0 to 10 with a shared stretch from 4 to 6 leaves a head from 0
                    // to 4 and a tail from 6 to 10. Either may be null. Both must be made before
                    // removeAt deletes the element.
                    PathElement* head = element->pieceTo(stretch->startPoint(), 1);
                    PathElement* tail = element->pieceTo(stretch->endPoint(), 0);
                    delete stretch;
                    path->elements.removeAt(k, true);
                    // The tail goes in first and the head then pushes it back, so the path keeps
                    // its order.
                    if (tail)
                        path->elements.insertAt(tail, k);
                    if (head)
                        path->elements.insertAt(head, k);
                    any = true;
                    // Stepping back makes the loop's ++k land on the first replacement, or on the
                    // following element if nothing remained. The inner loop has to be left because
                    // the element is gone.
                    if (--cutsLeft > 0)
                        --k;
                    break;
                }
            }
        }
        if (before) {
            island->invalidate(true);
            beforeOverlap.at(i) = before;
        }
    }
    return any;
}

// Sorts clones of the source islands into crossed ones, which makePieces divides, and whole ones,
// which go to uncut. It relies on removeOverlaps having sized beforeOverlap for the same islands.
void ProfileSplitter::splitIslands()
{
    firstPieces.deleteAllObjects();
    secondPieces.deleteAllObjects();
    std::vector<PathElement*> lineElements = ProfileElements(*profile);
    Extent reach;
    profile->extents(reach, MaskAllPaths);
    reach.inflate(SmallDistance);
    for (int i = 0; i < source->islandCount(); ++i) {
        Island* original = source->island(i);
        if (!original)
            continue;
        Island* island = original->clone();
        // The leads are set aside before the crossings are sought, so that a crossing on a lead
        // does not cut the contour. An island that stays whole gets them back below.
        Lead kept(island->lead);
        island->removeLeads();
        DynPtrArray<ContourHit> hits(true);
        Extent box;
        island->extents(box, MaskAllPaths);
        if (box.intersects(reach))
            for (PathElement* line : lineElements)
                ProfileCrossings(*island, *line, hits);

        bool open = island->kind == IslandOpen;
        if (open) {
            // A stroke is cut at its inner crossings; its ends are where its pieces begin and end anyway.
            Point3 start = FirstStartPoint(*island, MaskContour);
            Point3 end = LastEndPoint(*island, MaskContour);
            // Runs backwards so that a removal does not shift the hits still to be looked at.
            for (int k = hits.count() - 1; k >= 0; --k)
                if (SamePlace(hits.at(k)->point, start) || SamePlace(hits.at(k)->point, end))
                    hits.removeAt(k, true);
        } else if (island->isClosed(true) && DistinctHitPoints(hits) < 2) {
            // A closed contour that the profile only touches is not divided.
            hits.deleteAllObjects();
        }
        if (hits.count() > 0)
            SplitAtHits(*island, hits);
        if (hits.count() > 0) {
            // makePieces takes the island over and deletes it, so it must not be touched after
            // this call.
            makePieces(island, hits);
            continue;
        }
        // Emptying the slot passes the copy on to uncut; otherwise clearResults would delete it a
        // second time.
        if (Island* whole = beforeOverlap.at(i)) {
            // Not crossed after all: the edges along the profile come back.
            beforeOverlap.at(i) = nullptr;
            delete island;
            island = whole;
        }
        island->applyLeads(kept);
        uncut.insertAt(island, -1);
    }
}

void ProfileSplitter::makePieces(Island* island, DynPtrArray<ContourHit>& hits)
{
    if (island->kind == IslandOpen) {
        ElementIterator first(MaskNoLeads, island);
        // An open stroke also needs its own start as a hit, placed ahead of the others: two inner
        // crossings make three hits, the first of them opening the stretch before the first
        // crossing.
        hits.insertAt(new ContourHit(first, FirstStartPoint(*island, MaskContour), nullptr), 0);
    }
    DynPtrArray<Island> pieces(false);
    CutAtHits(*island, hits, pieces, true);
    delete island;

    std::vector<PathElement*> lineElements = ProfileElements(*profile);
    for (Island* piece : pieces) {
        // In metric units a piece of length 4 is probed at 0.4, and one of length 30 at 1 rather
        // than 3.
        double b = std::min(0.1 * piece->length(MaskAllPaths), ProbeLimit());
        // Near the profile's end the piece may run on across the profile's extension: the probe stays
        // short of that crossing.
        DynPtrArray<ContourHit> beyond(true);
        for (PathElement* line : lineElements)
            ProfileExtensionCrossings(*piece, *line, beyond);
        if (beyond.count() > 0) {
            double first = NoValue;
            for (ContourHit* hit : beyond)
                first = std::min(first, ContourPosition(*piece, hit->point));
            // If the nearest such crossing is at position 5, the probe moves to 0.5, whatever the
            // length of the piece.
            b = std::min(0.1 * first, ProbeLimit());
        }
        Point3 probe = PointAtPosition(*piece, b, nullptr);
        PathElement* judge = IsNoPoint(probe) ? nullptr : JudgingElement(*profile, probe, b);
        // A piece with no probe point or no judging element cannot be given a side and is dropped.
        if (!judge) {
            delete piece;
            continue;
        }
        // Zero counts as the first side, so each judged piece ends up in exactly one list.
        if (judge->sideOfPoint(probe) >= 0)
            firstPieces.insertAt(piece, -1);
        else
            secondPieces.insertAt(piece, -1);
    }
}

// ------------------------------------------------------------------------------------------------
// Outlines and parts

Island* ProfileSplitter::profileForSide(int side, bool dropLeads)
{
    // The caller owns the returned clone and has to delete it.
    Island* line = profile->clone();
    if (dropLeads)
        line->removeLeads();
    // The two sides run along the profile in opposite directions, so side 1 gets it reversed.
    if (side == 1)
        line->reverse(true);
    // The new edges carry the seam on both sides, with the side swapped: a profile tagged 0 gives
    // side 1 the tag 0 and side 0 the tag 1.
    if (seamState == 0)
        for (IslandPath* path : line->paths)
            if (path)
                path->setSeamTag(seamIndex, side == 1 ? firstSide : secondSide, 1, seamReference, seamLetter);
    return line;
}

void ProfileSplitter::process(int side)
{
    // Turns the pieces of one side into outlines; splitIslands must have filled the piece lists
    // beforehand.
    DynPtrArray<Island>& pieces = side == 1 ? firstPieces : secondPieces;
    DynPtrArray<Island>& outlines = side == 1 ? firstIslands : secondIslands;
    Island* line = profileForSide(side, false);
    MoveOpenPieces(pieces, outlines);
    SortAlongProfile(pieces, *line);
    ProfileWalk walk(*this, *line);
    JoinAll(walk, pieces, outlines);
    // The walk was built on this line, so it is released only once JoinAll is done.
    delete line;
}

// Looks at the path of the last contour element when whichEnd is 1 and of the first one otherwise,
// and returns whichEnd if ends of that sort are to be marked, else 0.
int ProfileSplitter::endMarkChoice(Island& piece, int whichEnd)
{
    ElementIterator it(MaskContour, &piece);
    if (whichEnd == 1)
        it.last();
    IslandPath* path = it.isValid() ? it.path() : nullptr;
    if (!path)
        return 0;
    bool connector = path->isConnectorTag();
    // The whole "or" is the condition of the choice: for whichEnd 2, a connector path gives 2 when
    // markConnectorEnds is set and 0 when it is not.
    return (connector && markConnectorEnds) || (!connector && markOtherEnds) ? whichEnd : 0;
}

Part* ProfileSplitter::newPart() const
{
    // The new part belongs to the caller, which must put it in a list or delete it.
    auto* part = new Part;
    part->auxValue = source->auxValue;
    part->auxFlag = source->auxFlag;
    if (copyAttributes && source->attributes)
        part->attributes = source->attributes->clone();
    return part;
}

// Puts all outlines of a side into one part, together with the uncut islands they enclose. The
// result tells build whether addUncutIslands can add to that part or has to start another.
bool ProfileSplitter::makePart(int side)
{
    DynPtrArray<Island>& outlines = side == 1 ? firstIslands : secondIslands;
    DynPtrArray<Part>& parts = side == 1 ? firstParts : secondParts;
    Part* part = newPart();
    // The slot is taken by reference so that it can be set to null: the part then owns the outline
    // and clearResults does not delete it too.
    for (Island*& slot : outlines) {
        Island* outline = slot;
        if (!outline)
            continue;
        slot = nullptr;
        outline->applyLayerLeads();
        part->appendIsland(outline);
        for (int k = 0; k < uncut.count(); ++k) {
            Island* island = uncut.at(k);
            if (!island || !outline->encloses(*island, true))
                continue;
            // The removal moves the next island to k, so k steps back to meet it. Leaving the list
            // here also keeps addUncutIslands from placing the island again.
            uncut.removeAt(k--, false);
            // The position is looked up each time because every insertion pushes the outline one
            // place on; enclosed islands thus come before their outline.
            part->islands.insertAt(island, part->islands.indexOf(outline));
        }
    }
    if (part->islandCount() == 0) {
        delete part;
        return false;
    }
    part->invalidate(true, true, false);
    parts.insertAt(part, -1);
    return true;
}

void ProfileSplitter::addUncutIslands(int side, bool intoLast, bool takeAll)
{
    DynPtrArray<Part>& parts = side == 1 ? firstParts : secondParts;
    // intoLast may be set only if makePart has just added a part for this side, since the last
    // entry is read without a check of the count.
    Part* target = intoLast ? parts.at(parts.count() - 1) : nullptr;
    bool fresh = target == nullptr;
    if (fresh)
        target = newPart();
    else if (copyAttributes && !target->attributes && source->attributes)
        target->attributes = source->attributes->clone();

    // The profile closed into a contour whose material side is side 0's. One reference serves both sides,
    // so that every island goes to exactly one of them; a profile of one element closes no area, and
    // the islands beyond its ends go to side 0.
    Island* reference = profile->clone();
    reference->removeLeads();
    IslandPath* last = reference->pathCount() > 0 ? reference->path(reference->pathCount() - 1) : nullptr;
    ElementIterator counter(MaskAllPaths, reference);
    // Two elements are the least that can enclose an area with the closing line, which runs from
    // the end of the profile back to its start.
    if (last && counter.count() >= 2) {
        last->append(LineElement::fromPoints(LastEndPoint(*reference, MaskAllPaths),
                                             FirstStartPoint(*reference, MaskAllPaths)));
        // The kind is provisional while the area is measured; its sign then decides, with zero
        // counting as outer. The caches are cleared before and after, because both the outline and
        // the kind change.
        reference->kind = IslandOuter;
        reference->invalidate(true);
        reference->kind = reference->signedArea() >= 0 ? IslandOuter : IslandInner;
    } else {
        reference->kind = IslandInner;
    }
    reference->invalidate(true);

    for (int k = 0; k < uncut.count(); ++k) {
        Island* island = uncut.at(k);
        if (!island)
            continue;
        Extent box;
        island->extents(box, MaskAllPaths);
        // The centre of the box decides for the whole island. With takeAll the answer is ignored;
        // otherwise an island of the other side stays in uncut for that side's call.
        int islandSide = reference->containsPoint(box.centre(), nullptr) ? 0 : 1;
        if (!takeAll && islandSide != side)
            continue;
        uncut.removeAt(k--, false);
        // An island with a lead of its own at either end keeps those settings; the others take the
        // leads of their layer.
        if (island->lead.inKind != 0 || island->lead.outKind != 0)
            island->reapplyLeads();
        else
            island->applyLayerLeads();
        target->appendIsland(island);
    }
    delete reference;

    // Start points are placed after all islands are in, so the checker works on the complete part.
    PartChecker checker(target);
    for (Island* island : target->islands)
        if (island)
            checker.placeStart(*island, side == 1 ? 0 : 2);
    // A part that was already in the list needs nothing more. A new one is added only if it
    // received an island, so no empty part is counted.
    if (!fresh)
        return;
    if (target->islandCount() > 0)
        parts.insertAt(target, -1);
    else
        delete target;
}
