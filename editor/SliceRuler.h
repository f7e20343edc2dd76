#pragma once
// A ruler of the slice mode: the view's ruler strip reading the part in one of several scales (an origin
// and a factor each), which remembers where its ticks fell the last time it was painted so that a slice
// line can be held on them.

#include "foundation/Point3.h"
#include "geometry/ViewRuler.h"

#include <vector>

class DrawingView;

class SliceRuler : public ViewRuler {
public:
    // With the built-in scale: origin 0, factor 1.
    SliceRuler(DrawingView* view, int side, int width);

    int paint(WindowMessage& m) override;

    // Answers the index of the new scale.
    int addScale(const Point3& origin, double factor);
    int scaleCount() const { return static_cast<int>(factors.size()); }
    double toRuler(double world) const;
    double fromRuler(double value) const;

    // The world positions of the ticks (major, then the minor one after it) between the ruler values
    // start and end in the current scale.
    void computeTicks(double start, double end);
    // The tick nearest to the world coordinate; false when there are none.
    bool nearestTick(double world, double& tick) const;

    std::vector<double> tickPositions;   // world, as painted last
    int current = 0;

private:
    DrawingView* owner;   // not owned
    std::vector<Point3> origins;
    std::vector<double> factors;
};
