/*
 * Converts between ruler values, world coordinates and client pixels along one axis, by straight
 * interpolation between the drawing's extents and the range from startValue to endValue.
 * computeTicks derives the step and the tick range from the visible part and stores them in the
 * scale, where majorTicks and snapToTick read them; after set these two yield nothing until it has
 * run again. LayOutRulerTicks runs it on the scale it is given, then maps the ticks to pixels and
 * adds labels and minor ticks.
 */
#include "geometry/RulerScale.h"

#include "foundation/Trig.h"
#include "geometry/DrawingArea.h"
#include "geometry/GeometryInternal.h"
#include "geometry/PathElement.h"

#include <algorithm>
#include <cmath>

namespace {

// A paint never walks more ticks than this, whatever the values.
constexpr int MaxTicks = 10000;

double AxisMinimum(const DrawingArea& area, int side)
{
    return IsHorizontalSide(side) ? area.extents.min.x : area.extents.min.y;
}

double AxisSize(const DrawingArea& area, int side)
{
    return IsHorizontalSide(side) ? area.extents.width() : area.extents.height();
}

// The world coordinate along the side's axis of a client edge: left or right (horizontal sides), bottom or
// top (vertical sides).
double WorldAtEdge(const DrawingArea& area, int side, bool farSide)
{
    const IntRect c = area.clientArea();
    if (IsHorizontalSide(side))
        return area.transform.screenToWorld(IntPoint(farSide ? c.right : c.left, 0)).x;
    return area.transform.screenToWorld(IntPoint(0, farSide ? c.top : c.bottom)).y;
}

} // namespace

void RulerScale::set(double start, double end, int32_t newMode)
{
    startValue = start;
    endValue = end;
    mode = newMode;
    firstTick = lastTick = step = 0;
}

double RulerScale::valueOfWorld(const DrawingArea& area, int side, double world) const
{
    const double size = AxisSize(area, side);
    if (size == 0)
        return startValue;
    // With extents from 200 to 600 and a scale of 0 to 100, world 300 reads 25. Coordinates
    // outside the extents are not clamped and read beyond the range.
    return startValue + (world - AxisMinimum(area, side)) / size * (endValue - startValue);
}

double RulerScale::valueAtNearEdge(const DrawingArea& area, int side) const
{
    return valueOfWorld(area, side, WorldAtEdge(area, side, false));
}

double RulerScale::valueAtFarEdge(const DrawingArea& area, int side) const
{
    return valueOfWorld(area, side, WorldAtEdge(area, side, true));
}

void RulerScale::computeTicks(const DrawingArea& area, int side)
{
    const double a = valueAtNearEdge(area, side);
    const double b = valueAtFarEdge(area, side);
    const double d = std::fabs(b - a);
    firstTick = lastTick = step = 0;
    // Nothing in view along the axis (extents without size, start = end): log10 of 0 would make the step
    // from minus infinity.
    if (!(d > 0) || !std::isfinite(d))
        return;
    // e is a power of ten near d, and the tests below scale it to a readable step. For d = 300, e
    // is 100 and f is 3, so the step is halved to 50; for d = 150, f is 1.5, the step becomes 20
    // and f 7.5, so it stays 20.
    const double e = std::pow(10.0, std::trunc(std::log10(d) + 0.5));
    double f = d / e;
    step = e;
    if (f <= 1) {
        step = e * 0.1;
        f *= 10;
    }
    // f is rescaled together with step, so it remains the number of steps in view and the next
    // test can rely on it.
    if (f <= 2) {
        step *= 0.2;
        f *= 5;
    }
    if (f <= 5)
        step *= 0.5;
    if (step == 0 || !std::isfinite(step)) {
        step = 0;
        return;
    }
    // From the lower value to the higher one; a scale that runs backwards counts down from its near edge,
    // so both edges get their ticks either way.
    const double low = std::min(a, b), high = std::max(a, b);
    // Both ends go beyond the view: 0 to 100 with step 10 gives -10 and 110. trunc rounds towards
    // zero, so a low value of -25 needs the extra step to reach -30.
    firstTick = step * (std::trunc(low / step) - 1);
    lastTick = step * (std::trunc(high / step) + 1);
    if (startValue > endValue) {
        // For a scale from 100 to 0 this gives a first tick of 110, a last tick of -10 and a step
        // of -10.
        std::swap(firstTick, lastTick);
        step = -step;
    }
}

std::vector<double> RulerScale::majorTicks() const
{
    std::vector<double> ticks;
    if (step == 0 || !std::isfinite(step) || !std::isfinite(firstTick) || !std::isfinite(lastTick))
        return ticks;
    for (int i = 0; i < MaxTicks; ++i) {
        // Multiplied out from the first tick instead of summed, so rounding errors do not pile up.
        double v = firstTick + i * step;
        // lastTick itself lies beyond the view, so leaving it out loses no visible tick.
        if (step > 0 ? v >= lastTick : v <= lastTick)
            break;
        // Multiples of a decimal step land next to zero, not on it: "-0" is no label.
        if (std::fabs(v) < std::fabs(step) * 1e-9)
            v = 0;
        ticks.push_back(v);
    }
    return ticks;
}

int RulerScale::pixelOf(double value, const DrawingArea& area, int side) const
{
    if (startValue == endValue)
        return 0;
    const double world = AxisSize(area, side) * (value - startValue) / (endValue - startValue) + AxisMinimum(area, side);
    if (IsHorizontalSide(side))
        return area.transform.worldToScreen(world, 0).x;
    return area.transform.worldToScreen(0, world).y;
}

double RulerScale::snapToTick(double world, const DrawingArea& area, int side) const
{
    const double size = AxisSize(area, side);
    if (size == 0 || step == 0 || endValue == startValue)
        return NoValue;
    // Rounds to a multiple of step without looking at the tick list, so positions out of view snap
    // too. With extents 0 to 400, a scale of 0 to 100 and step 10, world 129 reads 32.25, snaps to
    // 30 and returns 120.
    const double n = RoundTo(valueOfWorld(area, side, world) / step, 0, 0);
    return size * (n * step - startValue) / (endValue - startValue) + AxisMinimum(area, side);
}

std::vector<RulerTick> LayOutRulerTicks(RulerScale& scale, const DrawingArea& area, int side, int offset, int maxDecimals)
{
    std::vector<RulerTick> ticks;
    if (scale.mode == RulerNoScale || scale.startValue == scale.endValue)
        return ticks;
    scale.computeTicks(area, side);
    const std::vector<double> values = scale.majorTicks();
    if (values.empty())
        return ticks;
    // Widened to 64 bits first, because the difference of two extreme pixel values could overflow
    // an int.
    const long long gap = std::llabs(static_cast<long long>(scale.pixelOf(scale.firstTick + scale.step, area, side)) -
                                     scale.pixelOf(scale.firstTick, area, side));
    const int subdivisions = gap > 50 ? 10 : gap > 30 ? 5 : 0;
    for (double v : values) {
        RulerTick tick;
        tick.value = v;
        tick.pixel = ClampToInt32(double(scale.pixelOf(v, area, side)) - offset);
        tick.label.formatNumber(v, 0, maxDecimals, false, false);
        for (int k = 1; k < subdivisions; ++k) {
            // k starts at 1 because 0 would be the major tick itself. The signed step puts the
            // minor ticks on the side where the scale continues.
            const double t = v + k * scale.step / subdivisions;
            const int length = subdivisions == 10 && k == 5 ? 10 : 8;
            tick.minors.push_back({ClampToInt32(double(scale.pixelOf(t, area, side)) - offset), length});
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}
