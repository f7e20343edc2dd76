#pragma once
// The block of copies of the "common" layout, apart from any window: rows of copies of a part packed
// against each other at a gap, every second copy of a row turned by 180 degrees or mirrored, and every
// second row mirrored top to bottom when either is asked.

#include <memory>
#include <vector>

class Island;
class Part;

enum class CommonArrangement { Copy, Rotate, Mirror };

// Whether rows x perRow copies of a part of that many contour elements make more than the arrays' limit
// (MaxArrayElements): a mistyped count must not exhaust memory.
bool CommonBlockTooLarge(double rows, double perRow, double elements);

// The elements of the part's contours (no leads, notches or marks): what the block limit and the
// simplify report count.
int ContourElementCount(Part& part);

// The copies the part becomes, in the order they are laid (copy 0, the part itself, not among them):
// the rest of the first row, then each further row whole. The part is left as it was.
std::vector<std::unique_ptr<Island>> LayCommonBlock(Part& part, int rows, int perRow, double gap,
                                                    CommonArrangement arrangement);
