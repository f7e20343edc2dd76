#pragma once
// Common-line parts: parts laid edge to edge share one cut along the edge between them. The builder grows
// every island by half the cut width, takes out the stretches two grown islands share, rejoins what is
// left into contours, shrinks those back and returns one part of the outlines plus the shared stretches as
// open "CT" islands, each to be cut once. The part editor and the nest sheet's derived layouts use it.

#include "foundation/DynPtrArray.h"

class Island;
class Part;
class PathElement;
class WorkProgress;

class CommonLineBuilder {
public:
    CommonLineBuilder();

    // The tolerance is raised to the database tolerance; answers the previous offset.
    double setParameters(double offset, double tolerance, int ignoreUnenclosed);
    // A new part the caller owns, or none; succeeded tells whether it came out clean. The parts are left as
    // they were.
    Part* build(const DynPtrArray<Part>& parts, WorkProgress* progress, int insideOnly);
    // The islands are consumed; result (its entries deleted first) receives the new part's islands.
    int buildFromIslands(DynPtrArray<Island>& islands, DynPtrArray<Island>& result, WorkProgress* progress);

    // The common lines are searched between every pair of islands, as they first were, instead of between
    // the pairs whose boxes meet (kept to compare against).
    static bool plainPairSearch;

    int succeeded = 0;
    int ignoreUnenclosed = 0;
    double offset = 0;
    double tolerance = 0;

    // The steps, open for the tests.
    // Copies of the islands with a kind into a new part (leads removed), grown by the offset when asked;
    // open islands are copied into openIslands. None when no island was copied.
    Part* combine(const DynPtrArray<Part>& parts, DynPtrArray<Island>& openIslands, bool grow);
    int findCommonLines(Part& part, DynPtrArray<PathElement>& commons, WorkProgress* progress);
    void rejoinPieces(Part& part, WorkProgress* progress);
    int removeSlivers(Part& part, DynPtrArray<PathElement>& commons, WorkProgress* progress);
    Part* buildCommonLinePart(DynPtrArray<PathElement>& commons, DynPtrArray<Island>& openIslands,
                              WorkProgress* progress);
    void mergeCommonLines(Part& result, Part& commonPart, int insideOnly, WorkProgress* progress);
};
