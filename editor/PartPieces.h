#pragma once
// The order a part's separated pieces (SeparatePieces, geometry/PartChecker.h) are listed in, left to right
// by columns, bottom to top within a column.

#include "foundation/DynPtrArray.h"
#include "geometry/PartChecker.h"

class Part;

// A comes before B when their left edges lie a tenth of the wider one's width apart and A's is further left,
// or, closer than that, when A's bottom lies lower.
bool PieceComesFirst(Part& a, Part& b);
// The list in that order (a stable insertion sort: the order is no strict weak ordering).
void SortPieces(DynPtrArray<Part>& parts);
