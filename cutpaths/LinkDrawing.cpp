/*
 * Draws the links of a cut path and the mark at its start point. CutPath::draw calls each link's
 * draw, which passes its points and colour key to one shared routine, and the results combine into
 * 1 when something was drawn.
 */
#include "cutpaths/CutPath.h"
#include "cutpaths/IslandLink.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/DrawingColours.h"
#include "geometry/GeometryHooks.h"
#include "geometry/ViewTransform.h"

#include <algorithm>

namespace {

Colour LinkColour(const char* key)
{
    auto table = TheGeometryHooks().colourTable;
    // Without a table the colour falls back to black.
    const DrawingColours* colours = table ? table() : nullptr;
    return colours ? colours->colourByName(key) : Colour(0, 0, 0);
}

void OutlineSquare(DrawContext& dc, const IntPoint& c)
{
    const IntPoint corners[] = {IntPoint(c.x - 2, c.y - 2), IntPoint(c.x + 2, c.y - 2), IntPoint(c.x + 2, c.y + 2),
                                IntPoint(c.x - 2, c.y + 2)};
    // The remainder closes the outline: i = 3 joins corner 3 to corner 0.
    for (int i = 0; i < 4; ++i)
        dc.line(corners[i], corners[(i + 1) % 4]);
}

// Both link points as small squares, joined when asked; nothing when the clip box misses them.
int DrawLinkPoints(ViewTransform& view, const Point3& p1, const Point3& p2, const char* key, int drawLine,
                   const Extent* clipBox)
{
    Extent box = Extent::fromBounds(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x),
                                    std::max(p1.y, p2.y));
    // Tested in world coordinates, before the drawing scope is opened; a null clipBox skips the
    // test.
    if (clipBox && !clipBox->intersects(box))
        return 0;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return 0;
    Pen pen(LinkColour(key), 0, 1);
    // The context is given the address of a local pen, so popPen must run before this function
    // returns.
    dc->pushPen(&pen);
    IntPoint a = view.worldToScreen(p1);
    IntPoint b = view.worldToScreen(p2);
    OutlineSquare(*dc, a);
    OutlineSquare(*dc, b);
    if (drawLine)
        dc->line(a, b);
    dc->popPen();
    return 1;
}

}  // namespace

int ChLink::draw(ViewTransform& view, int drawLine, const Extent* clipBox)
{
    return DrawLinkPoints(view, p1, p2, "TW_CH", drawLine, clipBox);
}

int BrLink::draw(ViewTransform& view, int drawLine, const Extent* clipBox)
{
    return DrawLinkPoints(view, p1, p2, "TW_BR", drawLine, clipBox);
}

int CutPath::draw(ViewTransform& view, int drawLine, const Extent* clipBox)
{
    int drawn = 0;
    // The |= still calls draw on every link after one has returned 1.
    for (IslandLink* link : links)
        drawn |= link->draw(view, drawLine, clipBox);
    // Without a positive object id there is no start mark, and the links alone decide the result.
    if (startObject.id <= 0)
        return drawn;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return drawn;
    Pen pen(LinkColour("TC_MV"), 0, 1);
    dc->pushPen(&pen);
    IntPoint c = view.worldToScreen(startPoint);
    // For c = (50, 20) the corners are (48, 18) and (52, 22), in screen units, so zooming doesn't
    // resize the mark.
    dc->rectangle(IntRect(c.x - 2, c.y - 2, c.x + 2, c.y + 2));
    dc->popPen();
    return 1;
}
