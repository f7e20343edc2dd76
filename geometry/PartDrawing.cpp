// The drawing of parts and part lists through a view.

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/DrawingColours.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartRecord.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <memory>

namespace {

// Drawing never changes what nesting cached: box, mask and pivot go back as they were.
template <class Shown> class DrawingCacheKeeper {
public:
    // Copies the cache when constructed, so it has to stand before the first extents call. The
    // destructor puts it back on early returns as well.
    explicit DrawingCacheKeeper(Shown& shown)
        : shown(shown), mask(shown.extentsMask), box(shown.cachedBox), pivot(shown.pivot), pivotValid(shown.pivotValid)
    {
    }
    ~DrawingCacheKeeper()
    {
        shown.extentsMask = mask;
        shown.cachedBox = box;
        shown.pivot = pivot;
        shown.pivotValid = pivotValid;
    }
    DrawingCacheKeeper(const DrawingCacheKeeper&) = delete;
    DrawingCacheKeeper& operator=(const DrawingCacheKeeper&) = delete;

private:
    Shown& shown;
    int32_t mask;
    Extent box;
    Point3 pivot;
    int32_t pivotValid;
};

// The record's repeats replaced by the part's own strip while the part draws.
class RepeatSwap {
public:
    RepeatSwap(DrawOptions& options, const Part& part, bool swap)
        : options(options), count(options.repeatCount), step(options.repeatStep)
    {
        // The old values are saved even without a swap, so the destructor can write them back
        // unconditionally.
        if (swap) {
            options.repeatCount = part.repeatCount;
            options.repeatStep = part.repeatPitch;
        }
    }
    ~RepeatSwap()
    {
        options.repeatCount = count;
        options.repeatStep = step;
    }
    RepeatSwap(const RepeatSwap&) = delete;
    RepeatSwap& operator=(const RepeatSwap&) = delete;

private:
    DrawOptions& options;
    int32_t count;
    double step;
};

// The draw mask that asks for the contours alone.
constexpr int ContourDrawMask = 515;

} // namespace

void Part::draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showLeads,
                int secondSwitch, int, int mask)
{
    DrawOptions options(view, clip, colourTable);
    options.showLeads = showLeads;
    options.secondSwitch = secondSwitch;
    options.mask = mask;
    drawWith(options, false);
}

// Callers may share one options object between parts, because the repeats are restored when this
// returns.
void Part::drawWith(DrawOptions& options, bool useOwnRepeat)
{
    if (!options.view)
        return;
    DrawingCacheKeeper<Part> keeper(*this);
    RepeatSwap repeats(options, *this, useOwnRepeat);
    Extent box;
    // Drawing the contours alone tests only their box against the clip.
    extents(box, options.mask == ContourDrawMask ? MaskContour : MaskSelectableAll);
    // The box has to cover the repeats, or a visible repeat would be lost when the first copy lies
    // outside the clip. Three repeats at a step of 50 raise the top by 2 * 50 = 100.
    if (options.repeatCount >= 2)
        box.max.y += (options.repeatCount - 1) * options.repeatStep;
    if (options.clip && !box.intersects(*options.clip))
        return;
    ViewDrawingScope scope(*options.view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;

    // The null brush leaves closed GDI shapes unfilled. It must live until popBrush, so the
    // pointer belongs to the function's scope.
    std::unique_ptr<Brush> noFill(Brush::constructStock(NULL_BRUSH));
    dc->pushBrush(noFill.get());
    // Goes backwards, so the first island is drawn last, over the others.
    for (int i = islands.count() - 1; i >= 0; --i)
        if (Island* island = islands.at(i))
            island->drawWithOptions(options);
    if (options.secondSwitch && !shapes.isEmpty()) {
        auto table = TheGeometryHooks().colourTable;
        const DrawingColours* colours = table ? table() : nullptr;
        // Without a colour table from the hook the pen is black.
        Pen pen(colours ? colours->colourByName("PC_DM") : Colour(0, 0, 0), 0, 1);
        dc->pushPen(&pen);
        for (PartRecord* shape : shapes)
            if (shape && shape->isLaidOut())
                shape->draw(*options.view);
        // The pen ends with this block, so it is popped before it is destroyed.
        dc->popPen();
    }
    dc->popBrush();
}

// Returns the result of the last island in the list, or 0 when there is none.
int Part::drawLabels(ViewTransform& view, int mode)
{
    int result = 0;
    for (Island* island : islands)
        if (island)
            result = island->drawLabels(view, mode);
    return result;
}

// The keeper here covers the list's own cache; drawWith sets up another for the part it draws.
void PartList::draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showGaps)
{
    DrawingCacheKeeper<PartList> keeper(*this);
    DrawOptions options(view, clip, colourTable);
    options.showGaps = showGaps;
    Extent box;
    extents(box, MaskAllPaths);
    // A list wholly outside the clip is dropped at once; otherwise drawWith tests the parts one by
    // one.
    if (clip && !box.intersects(*clip))
        return;
    for (Part* part : parts)
        if (part)
            part->drawWith(options, false);
}
