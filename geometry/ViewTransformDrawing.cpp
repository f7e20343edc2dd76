// The drawing operations of the view transform: parts, markers, arrows, texts and the edge labels.

#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"

#include <cmath>

ViewDrawingScope::ViewDrawingScope(const ViewTransform& view) : ViewDrawingScope(view.drawContext) {}

ViewDrawingScope::ViewDrawingScope(DrawContext* context) : dc(context)
{
    // Every begin is matched by an end in the destructor, on early returns too. A null context
    // makes the scope do nothing, which lets callers open it first and test context() afterwards.
    if (dc)
        dc->begin();
}

ViewDrawingScope::~ViewDrawingScope()
{
    if (dc)
        dc->end();
}

void PathAnnotation::draw(ViewTransform& view) const
{
    // The scope must be open before layout runs, because layout measures the texts through the
    // context.
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc || lines.isEmpty())
        return;
    for (const PlacedText& placed : layout(view, [dc](const char* text) { return dc->textExtent(text); }))
        dc->textOut(placed.at, placed.text.c_str());
}

void ViewTransform::drawPart(Part* shown)
{
    if (drawContext && shown)
        shown->draw(this, nullptr, nullptr, 1, 1, 0, 1025);
}

void ViewTransform::drawObject(PathElement* element)
{
    if (drawContext && element)
        element->draw(*this, nullptr, nullptr);
}

void ViewTransform::drawText(const Point3& worldPoint, const char* text, int hAlign, int vAlign)
{
    // The world point is converted to a pixel first and the alignment applied in pixels, so the
    // text keeps its place beside the point at any scale.
    ViewDrawingScope scope(*this);
    DrawContext* dc = scope.context();
    if (!dc || !text)
        return;
    IntPoint size = dc->textExtent(text);
    IntPoint at = worldToScreen(worldPoint);
    // For a text of 40 by 12 pixels, hAlign 0 moves it 20 to the left and hAlign 1 moves it 40;
    // vAlign 1 lifts it by 12.
    at.x -= hAlign == 0 ? size.x / 2 : hAlign == 1 ? size.x : 0;
    at.y -= vAlign == 0 ? size.y / 2 : vAlign == 1 ? size.y : 0;
    dc->textOut(at, text);
}

void ViewTransform::drawMarker(const Point3& worldPoint, double radiusMm, bool cross)
{
    ViewDrawingScope scope(*this);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    IntPoint c = worldToScreen(worldPoint);
    // Each axis uses its own resolution, so the marker is round on devices whose pixels are not
    // square. The world scale plays no part, and zooming leaves its size alone. A radius of 2 mm
    // at 3.8 pixels per millimetre is cut from 7.6 to 7.
    int rx = int(std::trunc(pixelsPerMmX * radiusMm));
    int ry = int(std::trunc(pixelsPerMmY * radiusMm));
    dc->ellipse(IntRect(c.x - rx, c.y - ry, c.x + rx, c.y + ry));
    if (cross) {
        dc->line(IntPoint(c.x - rx, c.y), IntPoint(c.x + rx, c.y));
        dc->line(IntPoint(c.x, c.y - ry), IntPoint(c.x, c.y + ry));
    }
}

void ViewTransform::drawIslandStartMarker(Island* island, double radiusMm)
{
    if (!drawContext || !island)
        return;
    ElementIterator it(MaskContour, island);
    // An island without contour elements gets no marker.
    if (it.isValid())
        drawMarker(it.element()->startPoint(), radiusMm, false);
}

void ViewTransform::drawOuterStartMarkers(Part* shown, double radiusMm)
{
    if (!drawContext || !shown)
        return;
    for (Island* island : shown->islands)
        if (island && island->kind == IslandOuter)
            drawIslandStartMarker(island, radiusMm);
}

// Finds the point and direction at the distance, then builds a triangle in pixels whose tip lies
// on that point. Distances before the start or beyond the end fall on the nearest end of the
// element.
void ViewTransform::drawArrow(PathElement* element, double distance, bool fromEnd, double sizeMm)
{
    ViewDrawingScope scope(*this);
    DrawContext* dc = scope.context();
    if (!dc || !element)
        return;
    double length = element->length();
    // From here on the distance counts from the start in both cases.
    if (fromEnd)
        distance = length - distance;
    double tolerance = 100 * UnitTolerance();
    Point3 point;
    double direction;
    // Close to either end the element's own end point and angle are used, so no piece of almost no
    // length has to be cut.
    if (distance < tolerance) {
        point = element->startPoint();
        direction = element->startAngle();
    } else if (distance > length - tolerance) {
        point = element->endPoint();
        direction = element->endAngle();
    } else {
        // The piece runs up to the wanted distance, so its end gives both point and direction. It
        // is a separate object that has to be deleted here; without one nothing is drawn.
        PathElement* piece = element->pieceAtDistance(distance, 1);
        if (!piece)
            return;
        point = piece->endPoint();
        direction = piece->endAngle();
        delete piece;
    }
    // Measured from the end, the arrow points back towards the start.
    if (fromEnd)
        direction += 180;
    IntPoint tip = worldToScreen(point);
    IntPoint corners[3];
    int i = 0;
    // The two rear corners lie 135 degrees to either side of the direction, each sizeMm from the
    // tip. For direction 0, 2 mm at 4 pixels per millimetre and a tip at (100,100) they are
    // (94,94) and (94,105).
    for (double turn : {135.0, -135.0}) {
        double a = direction + turn;
        corners[i] = IntPoint(int(std::trunc(pixelsPerMmX * sizeMm * cosd(a) + tip.x)),
                              int(std::trunc(pixelsPerMmY * (-sizeMm * sind(a)) + tip.y)));
        i += 2;
    }
    corners[1] = tip;
    dc->polygon(corners, 3);
}

void ViewTransform::drawIslandArrow(Island* island, double offsetMm, double sizeMm)
{
    if (!drawContext || !island || !island->hasElements(MaskContour) || IsNT0(island->primaryName()))
        return;
    // A distance along the outline, whichever way the view turns x.
    double offset = std::fabs(screenToWorldX(std::trunc(pixelsPerMmX * offsetMm)));
    ElementIterator it(MaskContour, island);
    // The body runs before the first advance, which relies on the check for contour elements
    // above.
    do {
        PathElement* element = it.element();
        double length = element->length();
        // Each element passed uses up its length: an offset of 10 over lengths 6 and 8 ends 4 into
        // the second. If the outline is shorter than the offset, no arrow is drawn.
        if (offset <= length) {
            drawArrow(element, offset, false, sizeMm);
            return;
        }
        offset -= length;
    } while (!it.advance());
}

void ViewTransform::drawPartListArrows(PartList* partList, double offsetMm, double sizeMm)
{
    if (!drawContext || !partList)
        return;
    for (Part* shown : partList->parts)
        if (shown)
            for (Island* island : shown->islands)
                drawIslandArrow(island, offsetMm, sizeMm);
}

IntRect ViewTransform::fitAndDrawPart(DrawContext* context, const IntRect& rect, uint32_t extentsMask)
{
    if (!context || !part)
        return IntRect();
    Extent box;
    part->extents(box, extentsMask);
    // The fit has to precede both the drawing and the final rectangle, as both use the new
    // mapping.
    fit(context, rect, box);
    for (Island* island : part->islands)
        if (island && island->isDrawable())
            island->draw(this, nullptr, nullptr, 1, 0, 1025);
    return rectToScreen(part->cachedBox, true);
}

IntRect ViewTransform::drawPartInBox(DrawContext* context, const IntRect& rect, const Extent& box)
{
    if (!context || !part)
        return IntRect();
    fit(context, rect, box);
    // The clip box can only be computed after the fit. It is one pixel larger on every side, so
    // that lines on the rectangle's edge are still drawn.
    Extent clip = screenRectToWorld(rect, true);
    part->draw(this, &clip, nullptr, 1, 1, 0, 1025);
    Extent shown;
    part->extents(shown, MaskContour);
    // The top left pixel is taken from the smallest x and the largest y, which follows the default
    // flip of y alone. The rectangle covers the part's whole contours and can reach outside the
    // one given.
    IntPoint topLeft = worldToScreen(shown.min.x, shown.max.y);
    IntPoint bottomRight = worldToScreen(shown.max.x, shown.min.y);
    return IntRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void ViewTransform::drawAnnotations()
{
    if (!drawContext)
        return;
    for (PathAnnotation* label : annotations)
        if (label)
            label->draw(*this);
    // Drawn after the labels, so the caption lies over them where they meet.
    if (!caption.isEmpty())
        drawText(captionPosition, caption.c_str(), 0, 0);
}
