#pragma once
// The scale of one axis of a drawing view's rulers and grid: positions within the drawing's extents as
// ruler values, either per cent of the extents or world coordinates, with major ticks on a 1-2-5 rule
// that keeps a readable number of them in view at any zoom. The part editor and the sheet views snap
// to these ticks too. Every operation takes the area whose extents and transform it maps.

#include "foundation/String.h"

#include <cstdint>
#include <vector>

class DrawingArea;

// Units modes of a scale.
enum : int { RulerNoScale = 0, RulerPercent = 1, RulerWorld = 2 };

class RulerScale {
public:
    // Ticks and step are cleared.
    void set(double start, double end, int32_t mode);

    // The ruler value at the left (sides 2 and 4) or bottom (sides 1 and 3) edge of the client area, and
    // at the right or top edge. Extents without size on the scale's axis read startValue.
    double valueAtNearEdge(const DrawingArea& area, int side) const;
    double valueAtFarEdge(const DrawingArea& area, int side) const;
    // The ruler value of a world coordinate along the scale's axis (x for sides 2 and 4).
    double valueOfWorld(const DrawingArea& area, int side, double world) const;
    // Major ticks for the part of the axis in view. A visible range without size (or not finite) gets no
    // ticks: step 0, first and last tick 0.
    void computeTicks(const DrawingArea& area, int side);
    // The client pixel (x for horizontal sides, y for vertical) of a ruler value; 0 when start = end.
    int pixelOf(double value, const DrawingArea& area, int side) const;
    // The world coordinate of the tick nearest to the coordinate; NoValue (no snap) when the extents, the
    // step or the value range has no size.
    double snapToTick(double world, const DrawingArea& area, int side) const;

    // The major tick values from firstTick towards lastTick, one step apart (any sign); empty without a
    // step. Bounded, so that a scale of absurd values cannot hang a paint.
    std::vector<double> majorTicks() const;

    double startValue = 0;
    double endValue = 0;
    int32_t mode = RulerNoScale;
    double firstTick = 0;
    double lastTick = 0;
    double step = 0;   // negative when startValue > endValue
};

// Sides 2 and 4 show x.
inline bool IsHorizontalSide(int side)
{
    return side == 2 || side == 4;
}

// One major tick of a ruler with its label, and the minor ticks after it, in the ruler's own pixels.
struct RulerTick {
    double value = 0;
    int pixel = 0;
    String label;
    struct Minor {
        int pixel;
        int length;   // pixels from 2 inside the touching edge
    };
    std::vector<Minor> minors;
};

// The ticks a ruler on the side draws: the scale's major ticks mapped to pixels less offset (the
// ruler's position along the axis within the view), labelled with up to maxDecimals decimals; minor
// ticks when the major ticks lie more than 30 pixels apart (5 subdivisions, 10 beyond 50, whose middle
// one is longer). Empty for a scale of mode 0 or with start = end.
std::vector<RulerTick> LayOutRulerTicks(RulerScale& scale, const DrawingArea& area, int side, int offset, int maxDecimals);
