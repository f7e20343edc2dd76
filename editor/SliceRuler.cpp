// The slice ruler's scales and the ticks it remembers.

#include "editor/SliceRuler.h"

#include "geometry/DrawingView.h"

#include <cmath>

SliceRuler::SliceRuler(DrawingView* view, int side, int width) : ViewRuler(view, side, width), owner(view)
{
    addScale(Point3(0, 0, 0), 1.0);
}

int SliceRuler::paint(WindowMessage& m)
{
    const int answer = ViewRuler::paint(m);
    const Extent box = owner->visibleWorldBox();
    if (box.isValid()) {
        const double low = isHorizontal() ? box.min.x : box.min.y;
        const double high = isHorizontal() ? box.max.x : box.max.y;
        computeTicks(toRuler(low), toRuler(high));
    }
    return answer;
}

int SliceRuler::addScale(const Point3& origin, double factor)
{
    origins.push_back(origin);
    factors.push_back(factor);
    return scaleCount() - 1;
}

double SliceRuler::toRuler(double world) const
{
    const Point3& o = origins[current];
    return (world - (isHorizontal() ? o.x : o.y)) * factors[current];
}

double SliceRuler::fromRuler(double value) const
{
    const Point3& o = origins[current];
    return value / factors[current] + (isHorizontal() ? o.x : o.y);
}

void SliceRuler::computeTicks(double start, double end)
{
    tickPositions.clear();
    const double span = end - start;
    if (!(std::fabs(span) > 0) || !std::isfinite(span))
        return;
    // A round step of 1, 2 or 5 times a power of ten giving five to ten steps over the span.
    double step = std::pow(10.0, std::trunc(std::log10(std::fabs(span)) + 0.5));
    if (span < 0)
        step = -step;
    double f = span / step;
    if (f <= 1.2) {
        step /= 10;
        f *= 10;
    }
    if (f <= 2) {
        step /= 5;
        f *= 5;
    }
    if (f <= 5)
        step /= 2;
    const double size = std::fabs(step);
    double t = std::floor(std::fabs(start) / size) * size;
    if (std::fmod(std::fabs(start), size) != 0 && start < 0)
        t += size;
    if (step > 0) {
        if (start < 0)
            t = -t;
    } else {
        t = start < 0 ? -t : t - step;
    }
    for (int guard = 0; (step > 0 ? t < end : t > end) && guard < 1000; ++guard, t += step) {
        tickPositions.push_back(fromRuler(t));
        tickPositions.push_back(fromRuler(t + step / 2));
    }
}

bool SliceRuler::nearestTick(double world, double& tick) const
{
    bool found = false;
    for (double position : tickPositions)
        if (!found || std::fabs(position - world) < std::fabs(tick - world)) {
            tick = position;
            found = true;
        }
    return found;
}
