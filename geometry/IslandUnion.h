#pragma once
// Merges the overlapping closed islands of a part into the outlines of their unions, in place: the part
// editor lets the user draw overlapping shapes and then make one outline of them. Each union is built from
// the pieces of each contour that lie outside the other contour, chained end to end.
//
// Islands merge when their contours cross; shapes that only touch at a point, and shapes wholly inside
// others, stay separate. Open islands are never merged and come first in the part afterwards.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "geometry/Part.h"

#include <cstdint>

class Island;

// The island under construction and the indices (in the part's sorted island list) of the islands merged
// into it.
class UnionGroup {
public:
    UnionGroup(Island* island, int index);

    bool contains(int index);
    // A new group with the same index list for another island; the caller owns it.
    UnionGroup* copyFor(Island* island) const;

    Island* island;                 // not owned
    CursorList<int32_t> indices;
};

class IslandUnion {
public:
    explicit IslandUnion(Part& part);
    IslandUnion(const IslandUnion&) = delete;
    IslandUnion& operator=(const IslandUnion&) = delete;

    // Merges the part's island j into the work island i when they cross; answers whether it did.
    bool tryMerge(DynPtrArray<Island>& work, int i, DynPtrArray<Island>& islands, int j);
    // The outline(s) of the union of two islands into out (which owns them); false when the islands do
    // not divide each other or nothing closed came of it.
    bool unite(Island& a, Island& b, DynPtrArray<Island>& out);
    // The pieces of the island between its crossings with the cutter, into out; the island's elements are
    // cut at the crossings. Answers the number of crossings.
    int cutBy(Island& island, Island& cutter, DynPtrArray<Island>& out);
    // Chains the pieces of piecesA and piecesB that lie outside the other island into closed outlines;
    // answers how many.
    int assemble(Island& a, Island& b, DynPtrArray<Island>& out);
    // The point half-way along the piece lies off the other island's material. A stretch that runs along
    // the other's contour counts as outside for the first island's pieces (shared), when both run the
    // same way there.
    bool pieceOutside(Island& piece, Island& other, bool shared = false);
    // The smallest island index below count that no group lists; -1 when all are listed.
    int nextUnmerged(int count);

    Part piecesA;                    // used as an owning island list only
    Part piecesB;
    DynPtrArray<UnionGroup> groups;  // owned; groups[i] holds the work island i
};
