/*
 * Maps between world coordinates and device pixels, and gathers the edge labels and caption of a
 * part. Fitting a box into a rectangle sets the scales and the integer origin; both mapping
 * directions read these together with the flip flags, so a fit has to come before any mapping that
 * is meant for a device. Labels and caption are kept in world coordinates and therefore outlast a
 * new fit. They stay until they are cleared, and further collecting adds to them.
 */
#include "geometry/ViewTransform.h"

#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartBend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int64_t TruncWide(double value)
{
    constexpr double limit = 9.0e18;
    if (!(value > -limit))
        return value != value ? 0 : -int64_t(limit);
    if (value > limit)
        return int64_t(limit);
    return int64_t(value);
}

} // namespace

ViewTransform::~ViewTransform()
{
    clearAnnotations();
}

void ViewTransform::setFlipMode(int mode, bool refit)
{
    switch (mode) {
    case FlipNone:
        flipX = 0;
        flipY = 0;
        break;
    case FlipBoth:
        flipX = 1;
        flipY = 1;
        break;
    case FlipXOnly:
        flipX = 1;
        flipY = 0;
        break;
    default:
        flipX = 0;
        flipY = 1;
        break;
    }
    // The origin depends on the flips. Without a refit it keeps the value worked out for the old
    // mode until the next fit.
    if (refit && drawContext)
        fit(drawContext, pixelRect, worldBox);
}

void ViewTransform::fit(DrawContext* context, const IntRect& rect, const Extent& box)
{
    if (!context)
        return;
    drawContext = context;
    pixelRect = rect;
    worldBox = box;
    // The resolution is read between begin and end, and the context is released again before any
    // drawing starts.
    context->begin();
    pixelsPerMmX = context->scaleX();
    pixelsPerMmY = context->scaleY();
    context->end();

    // The rectangle is measured in millimetres per axis, so different resolutions across and down
    // do not distort the picture.
    double wMm = double(rect.right) - rect.left;
    double hMm = double(rect.bottom) - rect.top;
    if (pixelsPerMmX != 0)
        wMm /= pixelsPerMmX;
    if (pixelsPerMmY != 0)
        hMm /= pixelsPerMmY;
    unitsPerDeviceMm = 1;
    if (wMm != 0 && hMm != 0)
        unitsPerDeviceMm = std::max(box.width() / wMm, box.height() / hMm);
    // An empty box fits at 1; so does an inverted one, which would otherwise turn the picture over.
    if (!(unitsPerDeviceMm > 0))
        unitsPerDeviceMm = 1;

    // Sizes and offsets go through 64-bit integers, so that a box far from zero does not overflow
    // before the origin is clamped to 32 bits.
    int64_t pixelW = TruncWide(box.width() * pixelsPerMmX / unitsPerDeviceMm);
    int64_t pixelH = TruncWide(box.height() * pixelsPerMmY / unitsPerDeviceMm);
    int64_t minXpx = TruncWide(box.min.x * pixelsPerMmX / unitsPerDeviceMm);
    int64_t minYpx = TruncWide(box.min.y * pixelsPerMmY / unitsPerDeviceMm);
    int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    // The free space is halved towards zero, as integer division does.
    int64_t x = flipX ? right - (right - left - pixelW) / 2 + minXpx : (right - left - pixelW) / 2 - minXpx + left;
    // On a flipped axis the count starts from the far edge. With the box 100 pixels high in the
    // same example, y 0 falls on pixel 100 at the bottom and y 100 on pixel 0.
    int64_t y = flipY ? bottom - (bottom - top - pixelH) / 2 + minYpx : (bottom - top - pixelH) / 2 - minYpx + top;
    originX = ClampToInt32(double(x));
    originY = ClampToInt32(double(y));
}

int ViewTransform::fitPart(Part* shown, DrawContext* context, IntRect& rect, int marginPercent)
{
    if (!shown || !context)
        return 0;
    // Integer arithmetic cuts the margin to whole pixels: 5 percent of 205 is 10. Both insets are
    // taken before the rectangle changes, so opposite sides shrink equally.
    int insetX = (rect.right - rect.left) * marginPercent / 100;
    int insetY = (rect.bottom - rect.top) * marginPercent / 100;
    rect.left += insetX;
    rect.right -= insetX;
    rect.top += insetY;
    rect.bottom -= insetY;
    Extent box;
    shown->extents(box, MaskContour);
    fit(context, rect, box);
    return 1;
}

double ViewTransform::toDeviceX(double x) const
{
    return (flipX ? -x : x) * pixelsPerMmX / unitsPerDeviceMm;
}

double ViewTransform::toDeviceY(double y) const
{
    return (flipY ? -y : y) * pixelsPerMmY / unitsPerDeviceMm;
}

IntPoint ViewTransform::worldToScreen(double x, double y) const
{
    // Rounding comes after the origin is added, and the clamp keeps points far outside the picture
    // within the range of a pixel coordinate.
    return IntPoint(ClampToInt32(RoundHalfUp(toDeviceX(x) + originX)), ClampToInt32(RoundHalfUp(toDeviceY(y) + originY)));
}

double ViewTransform::screenToWorldX(double dx) const
{
    // The exact inverse of toDeviceX: the scale is divided out first, then the flip undone.
    double x = dx / (pixelsPerMmX / unitsPerDeviceMm);
    return flipX ? -x : x;
}

double ViewTransform::screenToWorldY(double dy) const
{
    double y = dy / (pixelsPerMmY / unitsPerDeviceMm);
    return flipY ? -y : y;
}

Point3 ViewTransform::screenToWorld(const IntPoint& p) const
{
    // The origin is taken off first because the two helpers expect offsets, not positions.
    return Point3(screenToWorldX(double(p.x) - originX), screenToWorldY(double(p.y) - originY), 0);
}

IntRect ViewTransform::rectToScreen(const Extent& box, bool grow) const
{
    IntPoint a = worldToScreen(box.min.x, box.min.y);
    IntPoint b = worldToScreen(box.max.x, box.max.y);
    // A flipped axis exchanges the two corners, as y does by default, so the edges are sorted
    // again.
    IntRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (grow) {
        ++r.right;
        ++r.bottom;
    }
    return r;
}

Extent ViewTransform::screenRectToWorld(const IntRect& rect, bool grow) const
{
    IntRect r = rect;
    if (grow) {
        --r.left;
        --r.top;
        ++r.right;
        ++r.bottom;
    }
    // The edges are exchanged beforehand so that the first corner maps to the smaller world
    // coordinates. With only y flipped, that is the left bottom pixel.
    if (flipX)
        std::swap(r.left, r.right);
    if (flipY)
        std::swap(r.top, r.bottom);
    return Extent(screenToWorld(IntPoint(r.left, r.top)), screenToWorld(IntPoint(r.right, r.bottom)));
}

// ------------------------------------------------------------------------------------------------
// Labels and caption

int ViewTransform::collectAnnotations(Part* shown, const JobItem* jobItem, const DisplayFlags& flags, bool merge)
{
    return addAnnotations(shown, jobItem, flags, merge, false);
}

int ViewTransform::collectSeamDrawingAnnotations(Part* shown, const JobItem* jobItem, const DisplayFlags& flags)
{
    return addAnnotations(shown, jobItem, flags, false, true);
}

// Walks the paths in order and either stores each new label or folds it into the one before.
// Stored labels belong to annotations, while previous only points at one of them. Labels from
// earlier calls stay, but a run never continues from them, since previous starts as null.
int ViewTransform::addAnnotations(Part* shown, const JobItem* jobItem, const DisplayFlags& flags, bool merge,
                                  bool seamDrawingsOnly)
{
    if (!shown)
        return 0;
    int added = 0;
    // The last label kept while the run of labelled paths goes on; across islands too.
    PathAnnotation* previous = nullptr;
    for (Island* island : shown->islands) {
        if (!island)
            continue;
        for (IslandPath* path : island->paths) {
            // Empty paths neither label nor break a run. Nor do lead paths: they carry the tags of the edge
            // they lead to, and a label of theirs would stand outside the part or pull the edge's own label
            // off its middle when the two merge.
            if (!path || path->count() == 0 || path->isLeadPiece())
                continue;
            if (seamDrawingsOnly && !path->hasSeamDrawing())
                continue;
            PathAnnotation* label = BuildPathAnnotation(*path, jobItem, flags);
            // A path that yields no label ends the run, so equal labels on either side of it stay
            // separate.
            if (!label) {
                previous = nullptr;
                continue;
            }
            if (merge && previous && previous->sameAs(*label)) {
                // Merging goes pair by pair, so later paths weigh more: positions 0, 10 and 20
                // along an edge give 5 and then 12.5, not 10. The merged label is deleted here and
                // is not counted.
                previous->mergeWith(*label);
                delete label;
                continue;
            }
            annotations.insertAt(label, -1);
            previous = label;
            ++added;
        }
    }
    return added;
}

int ViewTransform::setCaption(Part* shown)
{
    // Cleared first, so that a part without bends or with an empty description leaves no caption
    // from the part before.
    caption = "";
    if (!shown || !shown->bends)
        return 0;
    String text = shown->bends->describe();
    if (text.isEmpty())
        return 0;
    caption = text;
    Extent box;
    shown->extents(box, MaskContour);
    captionPosition = box.centre();
    return 1;
}

void ViewTransform::clearAnnotations()
{
    // Pointers obtained earlier through annotation() are invalid after this.
    annotations.deleteAllObjects();
    caption = "";
}
