#pragma once
// What the flat-oval transitions and offsets share: the choice lists of their offsets, measuring and piece
// options, and the reading of an offset dimension's special values and of the piece option.

#include <cstdint>

class Item;

// Flush with one side, flush with the other, centred: across the width and across the depth.
extern const int32_t OvalOffsetWidthNames[];
extern const int32_t OvalOffsetDepthNames[];
extern const int32_t OvalEndMeasures[];
// 2, 4 and 1 pieces.
extern const int32_t OvalPieceChoices[];

// Offset dimension n for a size difference: special value 0 the whole difference (flush with the far
// side), 1 none (flush with the near side), 2 half (centred), else the value; the answer becomes n's
// fallback.
double OvalFlushOffset(Item& item, int n, double difference);
// 2 pieces; with piece option k active and not 0: 4 for 1, 1 for any other value.
int OvalPieceCount(Item& item, int k);
