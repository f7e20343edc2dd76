// The slice ruler's scales, its ticks in the current scale and its two scale buttons.

#include "editor/SliceRuler.h"

#include "controls/Button.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/DrawingArea.h"
#include "geometry/GeometryHooks.h"
#include "geometry/windows/DrawingView.h"

#include <windows.h>

#include <cmath>
#include <memory>

namespace {

// Converts between world coordinates and the values of the current scale, and draws the strip's
// ticks from them. Painting takes the view's visible box, converts its ends with toRuler and lets
// computeTicks find round steps through SliceRulerTicks. The results are kept as world positions,
// which nearestTick later searches together with the slicer's marks. The buttons reach stepScale
// through onCommand; it only changes the index and invalidates, so the ticks stay those of the old
// scale until the next paint.
constexpr int BuiltInScaleText = 3671;
constexpr int ScaleButtonSize = 16;

}  // namespace

bool SliceRulerTicks(double start, double end, double& step, double& first)
{
    const double span = end - start;
    // Negated so that a NaN span fails here as zero does; an infinite one fails the second test.
    // step and first are then left untouched.
    if (!(std::fabs(span) > 0) || !std::isfinite(span))
        return false;
    // Adding 0.5 before truncating picks a power of ten near the span; f, the number of steps in
    // the span, then refines it. 250 gives 100 and f 2.5, halved to 50; 150 gives 100 and f 1.5,
    // divided by five to 20; 1000 gives f 1, divided by ten to 100.
    step = std::pow(10.0, std::trunc(std::log10(std::fabs(span)) + 0.5));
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
    // A rising ruler begins at or before start, so the interval cut off by the edge keeps its
    // minor tick: with step 50, 130 gives 100 and -130 gives -150. With step -50, 130 gives 150,
    // also before start, but -130 gives -150, the first tick after it.
    double t = std::floor(std::fabs(start) / size) * size;
    if (std::fmod(std::fabs(start), size) != 0 && start < 0)
        t += size;
    if (step > 0) {
        if (start < 0)
            t = -t;
    } else {
        t = start < 0 ? -t : t - step;
    }
    first = t;
    return true;
}

SliceRuler::SliceRuler(DrawingView* view, int side, int width) : ViewRuler(view, side, width), owner(view)
{
    // One scale must exist before any conversion, because toRuler and fromRuler index the lists
    // with current unchecked. The buttons are still null here, which updateButtons allows.
    addScale(Point3(0, 0, 0), 1.0, BuiltInScaleText);
    if (handle()) {
        previousButton = new PushButton(this, nullptr, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, "<", PreviousButtonId);
        nextButton = new PushButton(this, nullptr, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, ">", NextButtonId);
        placeButtons();
    }
    updateButtons();
}

void SliceRuler::placeButtons()
{
    if (!nextButton || !previousButton)
        return;
    IntRect r;
    clientRect(r);
    IntRect previous, next;
    if (isHorizontal()) {
        // At the right end, previous above next.
        previous = IntRect(r.right - ScaleButtonSize, r.top, r.right, r.top + ScaleButtonSize);
        next = IntRect(r.right - ScaleButtonSize, r.top + ScaleButtonSize, r.right, r.top + 2 * ScaleButtonSize);
    } else {
        // At the bottom, side by side.
        previous = IntRect(r.left, r.bottom - ScaleButtonSize, r.left + ScaleButtonSize, r.bottom);
        next = IntRect(r.left + ScaleButtonSize, r.bottom - ScaleButtonSize, r.left + 2 * ScaleButtonSize, r.bottom);
    }
    previousButton->setWindowPos(SWP_NOZORDER, false, &previous);
    nextButton->setWindowPos(SWP_NOZORDER, false, &next);
}

int SliceRuler::onSize(WindowMessage& m)
{
    const int answer = ViewRuler::onSize(m);
    placeButtons();
    return answer;
}

int SliceRuler::onCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case NextButtonId: nextScale(); return 1;
    case PreviousButtonId: previousScale(); return 1;
    default: return ViewRuler::onCommand(m);
    }
}

int SliceRuler::addScale(const Point3& origin, double factor, int nameText)
{
    origins.push_back(origin);
    // fromRuler divides by the factor, so zero, NaN and infinity become 1. The three lists grow
    // together and share one index.
    factors.push_back(factor != 0 && std::isfinite(factor) ? factor : 1.0);
    names.push_back(nameText);
    updateButtons();
    return scaleCount() - 1;
}

String SliceRuler::scaleName(int index) const
{
    if (index < 0 || index >= scaleCount() || names[index] <= 0)
        return String();
    return String(TheDictionary().text(names[index]));
}

double SliceRuler::toRuler(double world) const
{
    const Point3& o = origins[current];
    // Origin 100 and factor 0.5 turn world 140 into 20, and fromRuler turns 20 back into 140. A
    // negative factor makes the ruler fall.
    return (world - (isHorizontal() ? o.x : o.y)) * factors[current];
}

double SliceRuler::fromRuler(double value) const
{
    const Point3& o = origins[current];
    return value / factors[current] + (isHorizontal() ? o.x : o.y);
}

int SliceRuler::rulerToPixel(double value) const
{
    return pixelOfWorld(fromRuler(value));
}

bool SliceRuler::nextScale()
{
    return stepScale(1);
}

bool SliceRuler::previousScale()
{
    return stepScale(-1);
}

bool SliceRuler::stepScale(int by)
{
    const int to = current + by;
    const bool moved = to >= 0 && to < scaleCount();
    if (moved) {
        current = to;
        invalidate();
    } else {
        MessageBeep(MB_ICONWARNING);
    }
    updateButtons();
    return moved;
}

void SliceRuler::updateButtons()
{
    // The flags are set even without button windows, so nextEnabled and previousEnabled do not
    // depend on them.
    canNext = scaleCount() >= 2 && current < scaleCount() - 1;
    canPrevious = scaleCount() >= 2 && current > 0;
    if (nextButton && nextButton->handle())
        EnableWindow(nextButton->handle(), canNext);
    if (previousButton && previousButton->handle())
        EnableWindow(previousButton->handle(), canPrevious);
}

void SliceRuler::computeTicks(double start, double end)
{
    tickPositions.clear();
    tickLabels.clear();
    double step = 0, t = 0;
    if (!SliceRulerTicks(start, end, step, t))
        return;
    // Enough decimals to show the step: 0.05 gives 1.3, rounded up to 2, and 50 gives a negative
    // number, raised to 0. The 1e-9 keeps a rounding error at a power such as 0.1 from adding a
    // decimal.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(std::fabs(step)) - 1e-9)));
    // end itself gets no major tick. The guard ends the loop when t is so large that adding step
    // no longer changes it.
    for (int guard = 0; (step > 0 ? t < end : t > end) && guard < 1000; ++guard, t += step) {
        tickPositions.push_back(fromRuler(t));
        tickPositions.push_back(fromRuler(t + step / 2));
        String label;
        // Repeated adding can leave a tiny remainder in place of zero; it is printed as 0 so that
        // no label reads -0.
        label.format("%.*f", decimals, std::fabs(t) < std::fabs(step) / 1e6 ? 0.0 : t);
        tickLabels.push_back(label);
    }
}

bool SliceRuler::nearestTick(double world, double& tick) const
{
    bool found = false;
    for (const std::vector<double>* list : {&tickPositions, &marks})
        for (double position : *list)
            if (!found || std::fabs(position - world) < std::fabs(tick - world)) {
                // On a tie the earlier candidate stays, and ticks are searched before marks. tick
                // is read only once found is set, so the caller need not initialise it.
                tick = position;
                found = true;
            }
    return found;
}

int SliceRuler::paint(WindowMessage& m)
{
    const Extent box = owner->visibleWorldBox();
    const bool valid = box.isValid();
    if (valid) {
        const double low = isHorizontal() ? box.min.x : box.min.y;
        const double high = isHorizontal() ? box.max.x : box.max.y;
        // Done for the built-in scale too, since nearestTick needs the positions even when
        // ViewRuler draws the strip. With an invalid box the ticks of the last paint remain.
        computeTicks(toRuler(low), toRuler(high));
    }
    // The built-in scale is the view's own ruler.
    if (current == 0 || !valid)
        return ViewRuler::paint(m);
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect r;
    clientRect(r);
    r.right -= 1;
    r.bottom -= 1;
    Brush face(SystemColour(COLOR_BTNFACE));
    dc->fillRect(IntRect(r.left, r.top, r.right + 1, r.bottom + 1), &face);
    Pen black(Colour(0, 0, 0));
    dc->pushPen(&black);
    const bool horizontal = isHorizontal();
    const int depth = horizontal ? r.bottom - r.top : r.right - r.left;
    auto tick = [&](int pixel, int length) {
        if (horizontal) {
            dc->moveTo(IntPoint(pixel, r.bottom));
            dc->lineTo(IntPoint(pixel, r.bottom - length));
        } else {
            dc->moveTo(IntPoint(r.right, pixel));
            dc->lineTo(IntPoint(r.right - length, pixel));
        }
    };
    if (horizontal) {
        dc->moveTo(IntPoint(r.left, r.bottom));
        dc->lineTo(IntPoint(r.right, r.bottom));
    } else {
        dc->moveTo(IntPoint(r.right, r.top));
        dc->lineTo(IntPoint(r.right, r.bottom));
    }
    const int mode = dc->setBkMode(TRANSPARENT);
    for (size_t i = 0; i + 1 < tickPositions.size(); i += 2) {
        const int major = pixelOfWorld(tickPositions[i]);
        tick(major, depth / 2);
        tick(pixelOfWorld(tickPositions[i + 1]), depth / 4);
        const String& label = tickLabels[i / 2];
        const IntPoint size = dc->textExtent(label);
        if (horizontal)
            dc->textOut(IntPoint(major - size.x / 2, std::max(r.top, depth / 2 - size.y)), label.c_str());
        else
            dc->textOut(IntPoint(r.right - size.x - 1, major - size.y), label.c_str());
    }
    const String name = scaleName(current);
    if (name.length() > 0 && horizontal) {
        dc->textOut(IntPoint(r.left + 1, r.top + 1), name.c_str());
    } else if (name.length() > 0) {
        // Turned to run along the ruler, from its top down.
        std::unique_ptr<Font> turned(Font::constructFromFace("Arial", IntPoint(0, 0), FW_NORMAL, 0, 0, 0, 900, 900));
        dc->pushFont(turned.get());
        const IntPoint size = dc->textExtent(name);
        dc->textOut(IntPoint(r.left + 1, r.top + 1 + size.x), name.c_str());
        // The font must be popped before the unique_ptr deletes it at the end of this block.
        dc->popFont();
    }
    dc->setBkMode(mode);
    dc->popPen();
    return 1;
}
