// The two variants of the profile splitting: clipping a part's islands to its outline (sheet remnants and
// items whose holes run over the edge), and trimming a stray line to the outer cutting contours it crosses
// (the part checker's island splitting).

#include "geometry/ContourOperations.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/ProfileSplitter.h"
#include "geometry/ProfileWalk.h"

namespace {

// The outer cutting layers, by the first two characters of an island's primary name.
bool OnOuterCuttingLayer(Island& island)
{
    String name = island.primaryName();
    // Shorter names must fail here, since a lone B would also be found inside the list.
    if (name.length() < 2)
        return false;
    name.keepRange(1, 2);
    return String("CT,BT").find(name.c_str()) > 0;
}

} // namespace

void OutlineGrouping::process(int side)
{
    DynPtrArray<Island>& pieces = side == 1 ? firstPieces : secondPieces;
    DynPtrArray<Island>& outlines = side == 1 ? firstIslands : secondIslands;
    // The profile line belongs to this method: it is either handed over to the outlines or deleted
    // after the joining.
    Island* line = profileForSide(side, true);
    MoveOpenPieces(pieces, outlines);
    // With no pieces to join, the whole profile is an outline by itself.
    if (pieces.count() == 0) {
        FinishOutline(*line);
        outlines.insertAt(line, -1);
        return;
    }
    // Inside the outline a piece of another outline runs against it, like a hole's piece does.
    for (Island* piece : pieces)
        if (piece && piece->kind != IslandInner)
            piece->reverse(true);
    SortAlongProfile(pieces, *line);
    ProfileWalkRules rules;
    rules.strictlyAfter = true;
    rules.anyDirection = true;
    rules.keepProfileSettings = true;
    ProfileWalk walk(*this, *line, rules);
    JoinAll(walk, pieces, outlines);
    delete line;
}

Part* SplitIslandsByOutline(Island& outline, DynPtrArray<Island>& islands, int markConnectorEnds, int markOtherEnds)
{
    // The splitting works on clones in a local part, so the caller keeps its own islands whatever
    // comes back. The answer may be null; otherwise the caller must delete it.
    Part holder;
    for (Island* island : islands)
        if (island)
            holder.appendIsland(island->clone());
    OutlineGrouping grouping;
    grouping.setup(holder, outline, markConnectorEnds, markOtherEnds);
    grouping.build(false, true);
    return grouping.secondGroup(0, true);
}

bool ClipIslandsToOutline(Part& part, int markConnectorEnds, int markOtherEnds)
{
    for (Island* island : part.islands)
        if (island)
            island->orient();
    PartChecker checker(&part);
    checker.removeShortElements(true);

    int outerIndex = -1;
    // The last outer island wins: with outer, inner, outer the index is 2, and the first outer is
    // clipped like the rest.
    for (int i = 0; i < part.islandCount(); ++i)
        if (part.island(i) && part.island(i)->kind == IslandOuter)
            outerIndex = i;
    if (outerIndex < 0)
        return false;
    // Held by pointer from here on, because taking out the open islands shifts the indexes.
    Island* outer = part.island(outerIndex);

    DynPtrArray<Island> open(false);
    for (int i = 0; i < part.islandCount(); ++i) {
        Island* island = part.island(i);
        // The step back of i makes up for the closed gap: once island 2 is taken out, the former
        // island 3 stands at 2 and is looked at next. Open islands sit out the clipping and return
        // unclipped at the end.
        if (island && island->kind == IslandOpen)
            open.insertAt(part.islands.removeAt(i--, false), -1);
    }
    if (part.islandCount() > 1) {
        part.islands.removeValue(outer);
        DynPtrArray<Island> remaining(true);
        // Null slots are dropped on the way, so the loop runs until the part is empty.
        while (part.islandCount() > 0)
            if (Island* island = part.islands.removeAt(0, false))
                remaining.insertAt(island, -1);
        Part* clipped = SplitIslandsByOutline(*outer, remaining, markConnectorEnds, markOtherEnds);
        if (clipped) {
            delete outer;
            // The islands have to leave the clipped part before it is deleted. They replace both
            // the outer island and the originals in remaining.
            clipped->islands.moveRangeTo(0, clipped->islandCount(), part.islands);
            delete clipped;
        } else {
            // Nothing came back: the part keeps what it had.
            remaining.moveRangeTo(0, remaining.count(), part.islands);
            part.islands.insertAt(outer, -1);
        }
    }
    open.moveRangeTo(0, open.count(), part.islands, 0);
    part.invalidate(true, true, false);
    checker.removeEmptyIslands();
    return true;
}

CutLayerGrouping::CutLayerGrouping(Part& part, Island* line, bool force)
{
    // A line that is itself on an outer cutting layer is left alone unless forced.
    if (!line || (!force && OnOuterCuttingLayer(*line)))
        return;
    int index = part.islands.indexOf(line);
    if (index < 0)
        return;
    // The line leaves the part before the setup, so that it is not among the islands it is split
    // against. It is not deleted yet, because setup and build still use it; after the build it is,
    // and the caller's pointer must not be used again.
    part.islands.removeAt(index, false);
    setup(part, *line, 0, 0);
    build(true, true);
    delete line;
    // Inserting at the front from last to first keeps the order: results a, b, c stand as a, b, c
    // before the other islands. Clones go in because the results stay with this object.
    for (int k = results.count() - 1; k >= 0; --k)
        if (Island* stretch = results.at(k))
            part.islands.insertAt(stretch->clone(), 0);
    part.invalidate(true, true, false);
}

int CutLayerGrouping::build(bool, bool)
{
    // 0 means that no setup was made; -1 is answered after any other run, even one that found
    // nothing to split.
    if (!source)
        return 0;
    DynPtrArray<Island> idle(false);
    beginBuild(idle);
    results.deleteAllObjects();
    if (isReady()) {
        // Going backwards, a removal does not shift the islands still to be looked at. Only outer
        // islands on the outer cutting layers remain to split the line.
        for (int i = source->islandCount() - 1; i >= 0; --i) {
            Island* island = source->island(i);
            if (!island || island->kind != IslandOuter || !OnOuterCuttingLayer(*island))
                source->islands.removeAt(i, true);
        }
        removeOverlaps();
        splitIslands();
        process(1);
    }
    endBuild(idle);
    return -1;
}

void CutLayerGrouping::process(int)
{
    // The side is chosen here and not by the argument: the one with more pieces is walked, the
    // first when they are equal. Counts of 2 and 3 take the second side, whose profile is asked
    // for with 0.
    bool second = secondPieces.count() > firstPieces.count();
    DynPtrArray<Island>& pieces = second ? secondPieces : firstPieces;
    Island* line = profileForSide(second ? 0 : 1, false);
    SortAlongProfile(pieces, *line);
    ProfileWalk walk(*this, *line);
    // The stretches collected in results are what the constructor puts into the part; the joined
    // pieces only drive the walk and are deleted one by one.
    walk.bridges = &results;
    while (Island* c = TakeFirst(pieces)) {
        walk.join(*c, pieces);
        walk.close(*c);
        delete c;
    }
    delete line;
}
