#pragma once
// What the flat-oval transitions and offsets share: the choice lists of their offsets, measuring and piece
// options, and the reading of an offset dimension's special values and of the piece option.

#include <cstdint>

class Item;
class Pattern3d;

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
// An offset v measured from a chosen side (choice 0 the near sides, 1 mirrored, 2 and 3 from the other
// sides): across the width 2 gives difference - v and 3 v + difference, across the depth the other way round.
double OvalReferencedOffset(double v, double difference, int choice, bool depth);
// Offset dimension n measured from the side its reference option k chooses: a special value as
// OvalFlushOffset, a plain one by OvalReferencedOffset; the answer becomes n's fallback.
double OvalChosenOffset(Item& item, int n, int k, double difference, bool depth);
// 2 pieces; with piece option k active and not 0: 4 for 1, 1 for any other value.
int OvalPieceCount(Item& item, int k);

// The model's offset lines of a transition between end 1 (W1 x D1 at the origin, y across the width, z
// across the depth) and end 2 (centre at y2, z2), drawn at x (at 0 when the distance shown is negative):
// across the width from the side the width reference names (choices 0 and 1: the sides of one hand, 2 and
// 3: the other sides), across the depth likewise; each with its dimension at its middle. A dimension not
// listed draws nothing.
struct OvalOffsetLines {
    double x, W1, D1, W2, D2, O1, O2, y2, z2;
    int widthFrom, depthFrom;
    int widthDimension, depthDimension;
    int widthLineView, widthTextView, depthView;
};
void DrawOvalOffsetLines(Pattern3d& model, Item& item, const OvalOffsetLines& lines);
