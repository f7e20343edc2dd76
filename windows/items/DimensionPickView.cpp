/*
 * Shows a private copy of a part and keeps track of what the pointer is over. showPart makes the
 * copy, rebuilds the snap sets from it and fits the view; pointerAt turns a pointer position into
 * a hot state, which the editor reads back through the accessors when a press calls performStep.
 * The selection and the hot state are indexes into the snap list, so they hold only until the next
 * showPart. The marker is drawn outside paint, and markerShown records whether a second drawing is
 * needed to remove it.
 */
#include "windows/items/DimensionPickView.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Part.h"
#include "geometry/PartDimension.h"
#include "geometry/PathElement.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobItem.h"
#include "tables/machines/ColourTable.h"
#include "windows/items/DimensionEditor.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PickViewMargin = 20;
// The part mask of the view's extents: the contour geometry and the part's own bits.
constexpr uint32_t PickExtentsMask = 2220;
constexpr uint32_t PickDrawMask = 1025;

// The marker outlines in pixels around the hot point, by point code.
const IntPoint SquareMarker[] = {{-6, 6}, {-6, -6}, {6, -6}, {6, 6}, {-6, 6}};
const IntPoint TriangleMarker[] = {{0, -6}, {6, 6}, {-6, 6}, {0, -6}};
const IntPoint CircleMarker[] = {{0, -6}, {3, -5}, {5, -3}, {6, 0}, {5, 3}, {3, 5}, {0, 6},
                                 {-3, 5}, {-5, 3}, {-6, 0}, {-5, -3}, {-3, -5}, {0, -6}};
const IntPoint DiamondMarker[] = {{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}};

struct MarkerOutline {
    const IntPoint* points;
    int count;
};

// Start and end points (1, 2) share the square, 3 has the triangle, 4 the circle and the quarter
// points 5 to 8 the diamond. Any other code, SnapCodeElement included, gives null points and count
// 0, which drawHotMarker takes as nothing to draw.
MarkerOutline MarkerFor(int code)
{
    switch (code) {
    case 1:
    case 2: return {SquareMarker, 5};
    case 3: return {TriangleMarker, 4};
    case 4: return {CircleMarker, 13};
    case 5:
    case 6:
    case 7:
    case 8: return {DiamondMarker, 5};
    default: return {nullptr, 0};
    }
}

IntPoint PickMousePoint(const WindowMessage& m)
{
    // The words are read as signed, since a captured pointer left of or above the pane has
    // negative coordinates: a low word of 65531 is x = -5.
    return IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
}

}  // namespace

int DimensionPickView::pickAperture()
{
    // A radius below one pixel would never pick: such a value is the built-in one.
    const int radius = GetDatabase().setup().editorChoice2;
    return radius >= 1 ? radius : 10;
}

DimensionPickView::DimensionPickView(Window* parent, LayoutRule* rule, unsigned style, JobItem* item,
                                     DimensionEditor* owner)
    : DrawingView(parent, rule, style, 0), jobItem(item), editor(owner)
{
    if (handle())
        SetWindowLongPtrA(handle(), GWLP_ID, ViewId);
    idleCursor = new Cursor(reinterpret_cast<const char*>(IDC_CROSS));
    hotCursor = new Cursor(reinterpret_cast<const char*>(IDC_HAND));
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_WINDOW)), false);
    showPart(firstPart());
}

DimensionPickView::~DimensionPickView()
{
    delete idleCursor;
    delete hotCursor;
}

Part* DimensionPickView::firstPart() const
{
    return jobItem ? jobItem->firstJobPartGeometry() : nullptr;
}

int DimensionPickView::showPart(Part* part)
{
    // The clone keeps the mirroring below and the editor's unfinished dimension out of the job
    // item's own part.
    shown.reset(part ? part->clone(0) : nullptr);
    snaps.clear();
    selected.clear();
    hot = DimensionHot();
    markerShown = false;
    if (!shown)
        return 0;
    // The part as the item develops it: mirrored when the set-up mirrors developed parts. The anchors
    // name elements by position, so they hold on the item's own part as well.
    if (GetDatabase().takeoff().buildOption)
        shown->mirror(Point3(), false);
    // Snap points are stored as coordinates, so they are taken after the mirroring; taken before,
    // they would lie off the drawn contour.
    snaps = BuildDimensionSnaps(*shown, UnitTolerance());
    Extent box;
    shown->extents(box, PickExtentsMask);
    const IntPoint margins(PickViewMargin, PickViewMargin);
    setExtents(box, false, &margins);
    return box.isValid() && !box.isEmpty() ? 1 : 0;
}

DimensionAnchor* DimensionPickView::hotPointReference()
{
    if (!shown || !hot.hot || !hot.point)
        return nullptr;
    return new DimensionAnchor(shown.get(), snaps[size_t(hot.set)].at, hot.code, 0);
}

int DimensionPickView::toggleHotElement()
{
    if (!hot.hot)
        return 0;
    // hot.set names the element whether a snap point or the element itself was hit, so both toggle
    // the same entry. New entries go at the end, which keeps selectedElement in picking order.
    const auto at = std::find(selected.begin(), selected.end(), hot.set);
    if (at == selected.end())
        selected.push_back(hot.set);
    else
        selected.erase(at);
    invalidate(nullptr, true);
    return 1;
}

const ElementIterator* DimensionPickView::selectedElement(int n) const
{
    if (n < 0 || n >= int(selected.size()))
        return nullptr;
    return &snaps[size_t(selected[size_t(n)])].at;
}

void DimensionPickView::clearSelection()
{
    selected.clear();
    invalidate(nullptr, true);
}

DynPtrArray<PartRecord>* DimensionPickView::annotationList()
{
    return shown ? &shown->shapes : nullptr;
}

int DimensionPickView::paint(WindowMessage&)
{
    // A repaint wipes the marker, so its flag is dropped first; otherwise the next pointerAt would
    // draw it again to erase it and leave a stray one.
    markerShown = false;
    if (!shown)
        return 1;
    const ColourTable& colours = ColoursOf(GetDatabase());
    ViewDrawingScope scope(transform);
    DrawContext* dc = scope.context();
    if (!dc)
        return 1;
    std::unique_ptr<ColourTable> tools(colours.subTable("TC"));
    shown->draw(&transform, nullptr, tools.get(), 0, 1, 0, PickDrawMask);
    Pen pen(colours.colourByName("NC_UR"), PS_SOLID, 1);
    dc->pushPen(&pen);
    for (int index : selected)
        if (PathElement* e = snaps[size_t(index)].at.element())
            e->draw(transform, nullptr, nullptr);
    dc->popPen();
    return 1;
}

void DimensionPickView::drawHotMarker()
{
    const MarkerOutline outline = MarkerFor(markerCode);
    if (!outline.points)
        return;
    DrawContext* dc = drawContext();
    if (!dc)
        return;
    dc->begin();
    // Under this mode a pixel bit d and pen bit p become not (d xor p): d = 1 and p = 0 give 0,
    // and the same step again gives 1.
    const int rop = dc->setRop2(R2_NOTXORPEN);
    Pen pen(ColoursOf(GetDatabase()).colourByName("TC_SL"), PS_SOLID, 1);
    dc->pushPen(&pen);
    // Room for the longest outline, the circle with 13 points; a longer one needs a larger array.
    IntPoint points[13];
    for (int i = 0; i < outline.count; ++i)
        points[i] = IntPoint(markerAt.x + outline.points[i].x, markerAt.y + outline.points[i].y);
    dc->polyline(points, outline.count);
    dc->popPen();
    dc->setRop2(rop);
    dc->end();
}

void DimensionPickView::pointerAt(const IntPoint& p)
{
    // The old marker is removed before markerAt and markerCode change, because only the same
    // outline at the same place cancels it.
    if (markerShown)
        drawHotMarker();
    markerShown = false;
    cursor = transform.screenToWorld(p);
    // During a drag pressPoint follows the pointer; currentPoint falls back on it when no snap
    // point is hot.
    if (pressed)
        pressPoint = cursor;
    hot = DimensionHot();
    if (shown) {
        const double pick = std::fabs(transform.screenToWorldX(pickAperture()));
        hot = FindDimensionHot(snaps, cursor, pick);
    }
    if (hot.hot && hot.point) {
        markerAt = transform.worldToScreen(hot.at);
        markerCode = hot.code;
        drawHotMarker();
        markerShown = true;
    }
    Window::setCursor(hot.hot ? hotCursor : idleCursor, false);
    if (editor)
        editor->mouseMoved();
}

int DimensionPickView::onMouseMove(WindowMessage& m)
{
    pointerAt(PickMousePoint(m));
    return 1;
}

int DimensionPickView::onButtonDown(WindowMessage& m)
{
    if (m.message == WM_RBUTTONDOWN) {
        if (editor)
            editor->skipStep();
        return 1;
    }
    if (m.message != WM_LBUTTONDOWN)
        return 0;
    cursor = transform.screenToWorld(PickMousePoint(m));
    if (editor)
        editor->performStep();
    pressPoint = cursor;
    pressed = true;
    // Capture keeps the moves and the release coming when the pointer leaves the pane, so that
    // pressed does not stay set.
    SetCapture(handle());
    return 1;
}

int DimensionPickView::onButtonUp(WindowMessage& m)
{
    if (m.message != WM_LBUTTONUP)
        return 0;
    pressed = false;
    if (GetCapture() == handle())
        ReleaseCapture();
    return 1;
}
