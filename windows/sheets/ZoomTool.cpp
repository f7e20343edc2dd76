/*
 * Runs a press, drag and release as a small state machine over the view's rubber box. A press
 * starts the box and enters StateBox, moves stretch it, and the release either shows the box or
 * zooms about the point, then resets both box and state. Each handler returns the cursor to show.
 */
#include "windows/sheets/ZoomTool.h"

#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "windows/sheets/SheetView.h"

namespace {

enum : int { TextZoomName = 1807 };
enum : int { CursorOverSheet = 4021, CursorZoomInDrag = 4022, CursorZoomOutPress = 4023 };

} // namespace

ZoomTool::ZoomTool(SheetView* view)
    : SheetViewTool(view, ToolZoom), overSheet(LoadToolCursor(CursorOverSheet)),
      zoomingIn(LoadToolCursor(CursorZoomInDrag)), zoomingOut(LoadToolCursor(CursorZoomOutPress))
{
    toolName = DictionaryText(TextZoomName);
}

ZoomTool::~ZoomTool() = default;

Cursor* ZoomTool::onButtonDown(const Point3& point, int buttons, int)
{
    // A second button pressed during a drag is ignored, so the box keeps its starting point.
    if (toolState != 0 || !(buttons & (ButtonLeft | ButtonRight)))
        return overSheet.get();
    view()->startRubberBox(point);
    view()->drawRubberBox();
    toolState = StateBox;
    moved = 0;
    return (buttons & ButtonLeft) ? zoomingIn.get() : zoomingOut.get();
}

Cursor* ZoomTool::onMouseMove(const Point3& point, int)
{
    if (toolState == StateBox) {
        view()->moveRubberBox(point, true);
        moved = 1;
        // A drag shows the zoom-in cursor even with the right button, since its box is shown
        // whichever button is used.
        return zoomingIn.get();
    }
    return onSheet(point) ? overSheet.get() : nullptr;
}

Cursor* ZoomTool::onButtonUp(const Point3& point, int buttons, int)
{
    if (toolState != StateBox || !(buttons & (ButtonLeft | ButtonRight)))
        return overSheet.get();
    SheetView* v = view();
    v->drawRubberBox();
    const Extent box = v->rubberBox();
    const IntRect onScreen = v->transform.rectToScreen(box, false);
    // One side over the limit is enough: 9 x 3 pixels is a box, 8 x 8 still a click. The size is
    // measured on screen, so the limit does not depend on the zoom.
    if (moved && (onScreen.width() > ClickPixels || onScreen.height() > ClickPixels)) {
        Extent shown = box;
        shown.normalise();
        v->showBox(shown);
    } else if (buttons & ButtonLeft) {
        v->zoomIn(&point, ClickFactor);
    } else {
        v->zoomOut(&point, ClickFactor);
    }
    v->resetRubberBox();
    toolState = 0;
    return overSheet.get();
}
