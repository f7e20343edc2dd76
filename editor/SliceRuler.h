#pragma once
// A ruler of the slice mode: the view's ruler strip reading the part in one of several scales (an origin,
// a factor and a name each: millimetres from the left edge, inches, percent of the part ...), stepped
// through by two small buttons. It remembers where its ticks fell the last time it was painted, and the
// positions the slicer marked, so that a slice line can be held on them.

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "geometry/windows/ViewRuler.h"

#include <vector>

class DrawingView;
class PushButton;

// The round step (1, 2 or 5 times a power of ten, negative for a falling ruler) and the first tick of a
// ruler whose values run from start to end. False for an empty or endless span.
bool SliceRulerTicks(double start, double end, double& step, double& first);

class SliceRuler : public ViewRuler {
public:
    static constexpr int NextButtonId = 9911;
    static constexpr int PreviousButtonId = 9912;

    // With the built-in scale: origin 0, factor 1.
    SliceRuler(DrawingView* view, int side, int width);

    int paint(WindowMessage& m) override;
    int onCommand(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;

    // Answers the index of the new scale. The name is a dictionary text (0: none).
    int addScale(const Point3& origin, double factor, int nameText = 0);
    int scaleCount() const { return static_cast<int>(factors.size()); }
    double toRuler(double world) const;
    double fromRuler(double value) const;
    // The ruler's pixel of a ruler value.
    int rulerToPixel(double value) const;
    String scaleName(int index) const;
    double scaleFactor(int index) const { return factors[index]; }

    // The next or previous scale; at the end a warning beep and nothing changes. Answers whether it moved.
    bool nextScale();
    bool previousScale();
    void updateButtons();
    bool nextEnabled() const { return canNext; }
    bool previousEnabled() const { return canPrevious; }

    // The world positions of the ticks (major, then the minor one after it) between the ruler values
    // start and end in the current scale, and the labels of the major ones.
    void computeTicks(double start, double end);
    // The tick or slicer mark nearest to the world coordinate; false when there are none.
    bool nearestTick(double world, double& tick) const;

    std::vector<double> tickPositions;   // world, as painted last
    std::vector<String> tickLabels;      // of the major ticks, in order
    std::vector<double> marks;           // world positions the slicer's lines were made at
    int current = 0;

private:
    bool stepScale(int by);
    void placeButtons();

    DrawingView* owner;   // not owned
    std::vector<Point3> origins;
    std::vector<double> factors;
    std::vector<int> names;
    PushButton* nextButton = nullptr;       // children
    PushButton* previousButton = nullptr;
    bool canNext = false;
    bool canPrevious = false;
};
