// How the entities and faces draw themselves into a 3D view. Kept apart from their logic: everything
// here needs a drawing context, nothing else does.

#include "items/model/Def3DDrawing.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Def3DBox.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/Def3DLine.h"
#include "items/model/View3DSettings.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool HasDimensionStyle(int style)
{
    return (style & StyleDimensionLines) != 0;
}

bool SharesView(int viewMask, const View3DSettings& view)
{
    return (viewMask & view.viewCode) != 0;
}

// A pen of its own for the duration of one drawing step, popped and deleted with the guard.
class PushedPen {
public:
    PushedPen(DrawContext& dc, Colour colour) : dc(dc), pen(colour, 0, 0) { dc.pushPen(&pen); }
    ~PushedPen() { dc.popPen(); }
    PushedPen(const PushedPen&) = delete;
    PushedPen& operator=(const PushedPen&) = delete;

private:
    DrawContext& dc;
    Pen pen;
};

IntPoint ScaledPoint(const Point3D& p, double scale)
{
    return p.scaled(scale).toIntPoint();
}

} // namespace

void DrawSegment3D(const Point3D& a, const Point3D& b, View3DSettings* view)
{
    if (!view || !view->drawTarget)
        return;
    DrawContext& dc = *view->drawTarget;
    const IntPoint pa = ScaledPoint(a, view->scale), pb = ScaledPoint(b, view->scale);
    dc.moveTo(pa);
    dc.lineTo(pb);
    // A line leaves out its last pixel; the joints of a polyline need it.
    dc.setPixelInPenColour(pb);
}

void DrawArc3D(const IntPoint& p1, const IntPoint& p2, const IntPoint& start, const IntPoint& end,
               View3DSettings* view)
{
    if (!view || !view->drawTarget)
        return;
    DrawContext& dc = *view->drawTarget;
    dc.setPixelInPenColour(end);
    dc.arc(p1, p2, start, end);
}

void Def3DLine::draw(View3DSettings* view)
{
    if (!view)
        return;
    const bool modelLine = (style & StyleModelLine) != 0;
    const bool annotationLine = (style & StyleAnnotationLine) != 0;
    if (!view->itemDrawFlag) {
        if (view->pictureMode && !modelLine)
            return;
        const bool shown = (modelLine && view->drawLines) || (annotationLine && view->annotate);
        const bool inView = SharesView(viewMask, *view) || (annotationLine && view->viewCode == ViewFree);
        if (shown && inView)
            DrawSegment3D(from, to, view);
        return;
    }
    // A duct item shows its shape by its faces: only dimension and annotation lines are drawn.
    const bool shown = HasDimensionStyle(style) ||
                       (!view->pictureMode && annotationLine && view->annotate &&
                        (SharesView(viewMask, *view) || view->viewCode == ViewFree));
    if (!shown || !view->drawTarget)
        return;
    PushedPen pen(*view->drawTarget, view->dimLineColour);
    DrawSegment3D(from, to, view);
}

void Def3DAnnotation::draw(View3DSettings* view)
{
    if (!view || !view->drawTarget || view->pictureMode || !view->annotate)
        return;
    if (!SharesView(viewMask, *view) && view->viewCode != ViewFree)
        return;
    DrawContext& dc = *view->drawTarget;
    const String text = shownText();
    const IntPoint size = dc.textExtent(text);
    const double ax = view->scale * x;
    double px = 0;
    switch (align) {
    case AlignCentred: px = ax - size.x / 2; break;
    case AlignStartsAtAnchor: px = ax; break;
    case AlignEndsAtAnchor: px = ax - size.x; break;
    default: px = 0; break;
    }
    double py = view->scale * y + size.y / 2;
    const IntPoint letter = dc.textExtent("A");
    px += dx * letter.x;
    py += dy * letter.y;
    // Labels of neighbouring dimensions would pile into one unreadable word: a label that meets one already
    // placed moves a line down or up, and where neither is free it is left out.
    const IntPoint at = Point3D(px, py, 0).toIntPoint();
    const int line = std::abs(size.y);
    for (int shift : {0, line, -line}) {
        const IntRect box(at.x, at.y + shift - line, at.x + std::abs(size.x), at.y + shift);
        const bool taken = std::any_of(view->drawnLabels.begin(), view->drawnLabels.end(), [&](const IntRect& other) {
            return box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom;
        });
        if (taken)
            continue;
        view->drawnLabels.push_back(box);
        dc.textOut(IntPoint(at.x, at.y + shift), text.c_str());
        return;
    }
}

void Def3DBox::draw(View3DSettings* view)
{
    if (!view || !view->drawTarget)
        return;
    const double s = view->scale;
    DrawContext& dc = *view->drawTarget;
    if (endIndex == view->crossMarkEnd) {
        // A fixed size on screen whatever the view's scale.
        PushedPen pen(dc, view->dimLineColour);
        DrawSegment3D(origin.polarXY(400 / s, 225), origin.polarXY(400 / s, 45), view);
        DrawSegment3D(origin.polarXY(400 / s, 135), origin.polarXY(400 / s, 315), view);
        return;
    }
    if (endIndex != view->arrowMarkEnd)
        return;
    const Point3D u1 = axisPoint1.minus(origin), u2 = axisPoint2.minus(origin);
    const Point3D a = origin.plusPoint(u2.scaled(200 / s));
    const Point3D b = a.plusPoint(u2.scaled(400 / s)).plusPoint(u1.scaled(400 / s));
    const Point3D c = a.plusPoint(u2.scaled(800 / s));
    IntPoint triangle[4] = {ScaledPoint(a, s), ScaledPoint(b, s), ScaledPoint(c, s), ScaledPoint(a, s)};
    Brush brush(view->dimLineColour);
    dc.fillPolygon(triangle, 4, &brush);
}

void Def3DEllipse::draw(View3DSettings* view)
{
    if (!view)
        return;
    const bool dimension = HasDimensionStyle(style);
    if (view->itemDrawFlag && !dimension)
        return;
    if (view->drawLines && SharesView(viewMask, *view) && !dimension) {
        // A fixed view shows the flat description as a true arc, or as a straight segment when the turn
        // has collapsed its box to a line.
        const double s = view->scale;
        const IntPoint c1 = ScaledPoint(corner1, s), c2 = ScaledPoint(corner2, s);
        if (c1.x == c2.x || c1.y == c2.y)
            DrawSegment3D(startPoint, endPoint, view);
        else
            DrawArc3D(c1, c2, ScaledPoint(startPoint, s), ScaledPoint(endPoint, s), view);
        return;
    }
    for (Def3DLine* segment : segments)
        segment->draw(view);
}

void Def3DFace::draw(View3DSettings* view)
{
    if (!view || !view->drawTarget)
        return;
    DrawContext& dc = *view->drawTarget;
    const double s = view->scale;
    if (view->drawFaces) {
        IntPoint outline[4] = {ScaledPoint(corners[0], s), ScaledPoint(corners[1], s), ScaledPoint(corners[2], s),
                               ScaledPoint(corners[3], s)};
        dc.fillPolygon(outline, 4);
    }
    int mask = 0;
    if (view->itemDrawFlag && !view->pictureMode) {
        if (!view->drawLines)
            return;
        mask = outlineMask;
    } else {
        if (!view->drawLines || view->viewCode != ViewFree)
            return;
        mask = view->drawFaces ? edgeMask : outlineMask;
    }
    PushedPen pen(dc, view->lineColour);
    for (int edge = 0; edge < 4; ++edge)
        if (mask & (1 << edge))
            DrawSegment3D(corners[edge], corners[(edge + 1) % 4], view);
}
