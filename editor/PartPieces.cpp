/*
 * Compares pieces by their bounding boxes and sorts the list by moving pointers, never the parts
 * themselves.
 */
#include "editor/PartPieces.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool PieceComesFirst(Part& a, Part& b)
{
    Extent boxA, boxB;
    a.extents(boxA, 2220);
    b.extents(boxB, 2220);
    if (!boxA.isValid() || !boxB.isValid())
        return false;
    // With widths 50 and 100 the limit is 10: left edges at 0 and 12 are ordered by x, at 0 and 8
    // by their bottoms.
    const double w = std::max(boxA.width(), boxB.width());
    const double dx = std::fabs(boxA.minX() - boxB.minX());
    if (dx >= w / 10)
        return boxA.minX() < boxB.minX();
    return boxA.minY() < boxB.minY();
}

void SortPieces(DynPtrArray<Part>& parts)
{
    for (int i = 1; i < parts.count(); ++i) {
        Part* moving = parts.at(i);
        int j = i;
        while (j > 0 && PieceComesFirst(*moving, *parts.at(j - 1)))
            --j;
        if (j != i) {
            // Taken out undeleted, as it goes back in. Since j lies below i, the removal does not
            // shift the target index.
            parts.removeAt(i, false);
            parts.insertAt(moving, j);
        }
    }
}
