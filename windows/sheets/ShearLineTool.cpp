/*
 * Lets the user place, move and remove shear lines by dragging. The tool holds no list of lines:
 * it finds, takes up, adds and draws them through notices to the view, and keeps just the
 * coordinate of the line in motion. A press opens a change, and the release or a deactivation
 * closes it. The moving line is drawn in XOR, so each drawing has to be undone at the same
 * coordinate before that coordinate changes.
 */
#include "windows/sheets/ShearLineTool.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

#include <cmath>

namespace {

enum : int { ShearTextAcross = 3450, ShearTextAlong = 3451 };

} // namespace

ShearLineTool::ShearLineTool(SheetView* view, int toolType)
    : SheetViewTool(view, toolType), dragging(LoadToolCursor(CursorDragging)), overLine(LoadToolCursor(CursorOverLine))
{
    toolName = DictionaryText(toolType == ToolShearAcross ? ShearTextAcross : ShearTextAlong);
    LogFont iconTitle;
    font = std::make_unique<Font>(SystemLogFont(iconTitle, SystemFontIconTitle));
}

ShearLineTool::~ShearLineTool() = default;

String ShearLineTool::movingText() const
{
    return DisplayNumber(at);
}

// The state and the hidden flag are set before paint, which returns without drawing while the tool
// is hidden.
int ShearLineTool::activate()
{
    setViewMode(0);
    toolState = StateIdle;
    hidden = 0;
    paint(nullptr);
    return 1;
}

int ShearLineTool::deactivate()
{
    // Leaving in mid-drag still closes the change opened by the press. A line already taken up has
    // gone from the view's lines and counts as a change; a new one not yet put down does not.
    if (toolState == StateDragging)
        closeChange(taken);
    toolState = StateIdle;
    hidden = 1;
    if (view())
        view()->invalidateWorldBox(nullptr);
    return 1;
}

// Returns the index of the line near the value, or -1. NotHandled is turned into -1 so that
// callers can test for >= 0; with takeUp the notice also asks the view to take the line out.
int ShearLineTool::findLine(double value, bool takeUp)
{
    ToolNotice n(across() ? OpFindShearAcross : OpFindShearAlong);
    n.tolerance = pixelsToWorld(PickPixels, !across());
    n.value = value;
    n.second = takeUp ? 1 : 0;
    const int index = notifyView(n);
    return index == NotHandled ? -1 : index;
}

Cursor* ShearLineTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (!view() || !(buttons & ButtonLeft) || toolState != StateIdle)
        return nullptr;
    // The change is opened before findLine can take a line up, so that the removal falls within
    // it.
    openChange(DictionaryText(across() ? ShearTextAcross : ShearTextAlong));
    at = across() ? point.y : point.x;
    taken = findLine(at, true) >= 0;
    // This is the coordinate of the press, and the release measures the line's movement from it.
    takenAt = at;
    toolState = StateDragging;
    drawMoving(false);
    return dragging.get();
}

Cursor* ShearLineTool::onMouseMove(const Point3& point, int)
{
    if (!view())
        return nullptr;
    const double value = across() ? point.y : point.x;
    if (toolState == StateDragging) {
        // Movement along the line leaves its coordinate unchanged, so nothing is redrawn and the
        // line does not flicker.
        if (value != at) {
            drawMoving(true);
            at = value;
            drawMoving(false);
        }
        return dragging.get();
    }
    return findLine(value, false) >= 0 ? overLine.get() : defaultCursor();
}

Cursor* ShearLineTool::onButtonUp(const Point3& point, int buttons, int)
{
    if (!view() || toolState != StateDragging || !(buttons & ButtonLeft))
        return onMouseMove(point, 0);
    // The line is erased while the member still holds the coordinate it was last drawn at;
    // assigning the new one first would leave the old line on the screen.
    drawMoving(true);
    toolState = StateIdle;
    at = across() ? point.y : point.x;
    int added = 0;
    if (onSheet(point)) {
        ToolNotice n(across() ? OpAddShearAcross : OpAddShearAlong);
        n.tolerance = pixelsToWorld(PickPixels, !across());
        n.value = at;
        const int answer = notifyView(n);
        added = answer > 0 && answer != NotHandled ? 1 : 0;
    }
    // A line taken up is a change even when it is dropped off the sheet (it is deleted); one put back
    // where it was is none.
    const double same = CurrentUnits().tolerance();
    // With a tolerance of 0.01, a line taken at 500 and put down at 500.005 is no change, at 510
    // it is one, and off the sheet it is one because nothing was added. A new line counts if the
    // view accepted it.
    const bool changed = taken ? (!added || std::fabs(at - takenAt) > same) : added != 0;
    closeChange(changed);
    taken = false;
    view()->invalidateWorldBox(nullptr);
    return onMouseMove(point, 0);
}

void ShearLineTool::drawMoving(bool erase)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    const Extent box = v ? v->extents : Extent();
    if (!dc || box.isEmpty())
        return;
    const Point3 from = across() ? Point3(box.min.x, at) : Point3(at, box.min.y);
    const Point3 to = across() ? Point3(box.max.x, at) : Point3(at, box.max.y);
    const IntPoint a = v->transform.worldToScreen(from), b = v->transform.worldToScreen(to);
    const ColourTable& colours = ColoursOf(GetDatabase());
    Pen pen(colours.xorPenColour("TC_SL", colours.colourByName("NC_SH")), PS_SOLID, 1);
    const String text = movingText();
    dc->begin();
    dc->pushFont(font.get());
    const IntPoint size = dc->textExtent(text);
    const IntPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The text is centred on the line: for a line from (100,200) to (500,200) and a text of 40 by
    // 16 pixels it starts at (280,192).
    const IntPoint textAt(middle.x - size.x / 2, middle.y - size.y / 2);
    dc->pushPen(&pen);
    // This mode undoes itself when the same line is drawn again, so one call serves for both
    // showing and erasing.
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    dc->line(a, b);
    dc->setRop2(oldRop);
    dc->popPen();
    if (!erase) {
        const Colour oldText = dc->setTextColor(colours.colourByName("TC_CT_O"));
        const int oldMode = dc->setBkMode(TRANSPARENT);
        dc->textOut(textAt, text.c_str());
        dc->setBkMode(oldMode);
        dc->setTextColor(oldText);
    }
    dc->popFont();
    dc->end();
    if (erase) {
        // What lay under the text comes back without the moving line.
        const int state = toolState;
        // The update below repaints at once, and paint would put the moving line back in the
        // dragging state. The state is therefore idle for the length of the update.
        toolState = StateIdle;
        const IntRect place(textAt.x - 1, textAt.y - 1, textAt.x + size.x + 1, textAt.y + size.y + 1);
        v->invalidate(&place, true);
        v->update();
        toolState = state;
    }
}

int ShearLineTool::paint(DrawContext* context)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    if (!dc || hidden)
        return 0;
    const ColourTable& colours = ColoursOf(GetDatabase());
    Pen pen(colours.colourByName("TC_CT_O"), PS_SOLID, 1);
    dc->begin();
    dc->pushPen(&pen);
    ToolNotice n(OpDrawShearLines);
    n.index = -1;
    const int drawn = notifyView(n);
    dc->popPen();
    dc->end();
    // A repaint of the view takes the moving line off: it is drawn again on the fresh picture.
    if (context && toolState == StateDragging)
        drawMoving(false);
    return drawn > 0 && drawn != NotHandled ? 1 : 0;
}
