#pragma once
// A part taken apart into the pieces that do not hang together, without a window: every outline that no
// other outline holds (or that lies in a hole) starts a piece, which takes the islands inside it; and the
// order the separated pieces are listed in, left to right by columns, bottom to top within a column.

#include "foundation/DynPtrArray.h"

class Part;

// The islands of every piece but the first move from the part into new parts appended to the list; the
// part keeps the first piece and the islands no outline holds. Answers the pieces made.
int SeparatePieces(Part& part, DynPtrArray<Part>& pieces);

// A comes before B when their left edges lie a tenth of the wider one's width apart and A's is further left,
// or, closer than that, when A's bottom lies lower.
bool PieceComesFirst(Part& a, Part& b);
// The list in that order (a stable insertion sort: the order is no strict weak ordering).
void SortPieces(DynPtrArray<Part>& parts);
