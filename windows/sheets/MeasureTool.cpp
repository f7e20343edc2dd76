/*
 * Shows a distance while the left button drags: a press fixes the start, a move takes the old
 * drawing off and puts the new one on, and the release or a change of tool erases it. Erasing goes
 * through paint with hidden set and no context, so both ends and the tool state must stay as they
 * were drawn until erase has run. The cross and the line come off when drawn twice; the text does
 * not, so its place is repainted.
 */
#include "windows/sheets/MeasureTool.h"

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

enum : int { TextMeasureName = 1808 };
enum : int { CursorMeasure = 4026 };

} // namespace

MeasureTool::MeasureTool(SheetView* view) : SheetViewTool(view, ToolMeasure), cursor(LoadToolCursor(CursorMeasure))
{
    toolName = DictionaryText(TextMeasureName);
    LogFont iconTitle;
    font = std::make_unique<Font>(SystemLogFont(iconTitle, SystemFontIconTitle));
}

MeasureTool::~MeasureTool() = default;

Cursor* MeasureTool::onButtonDown(const Point3& point, int buttons, int)
{
    if (buttons == ButtonLeft && toolState == 0) {
        toolState = StateMeasuring;
        from = to = Point3::fromPoint2(point);
        hidden = 0;
    }
    return cursor.get();
}

Cursor* MeasureTool::onMouseMove(const Point3& point, int)
{
    if (toolState == StateMeasuring) {
        erase();
        to = Point3::fromPoint2(point);
        hidden = 0;
        paint(nullptr);
    }
    return cursor.get();
}

Cursor* MeasureTool::onButtonUp(const Point3&, int, int)
{
    if (toolState == StateMeasuring) {
        // Erase comes before the state is reset: paint returns at once in any state but
        // StateMeasuring, and the lines would stay on the screen.
        erase();
        toolState = 0;
    }
    return cursor.get();
}

int MeasureTool::deactivate()
{
    if (toolState == StateMeasuring) {
        view()->hideMarker();
        erase();
        view()->showMarker();
        toolState = 0;
    }
    return 1;
}

void MeasureTool::erase()
{
    hidden = 1;
    paint(nullptr);
}

int MeasureTool::paint(DrawContext* context)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    const Units units = CurrentUnits();
    const double tolerance = units.tolerance();
    // A drag within the tolerance on both axes draws nothing. Erasing meets the same test with the
    // same ends, so no unpaired XOR drawing is left.
    if (!dc || toolState != StateMeasuring ||
        (std::fabs(from.x - to.x) <= tolerance && std::fabs(from.y - to.y) <= tolerance))
        return 0;
    const bool fromTool = context == nullptr;
    const IntPoint a = v->transform.worldToScreen(from), b = v->transform.worldToScreen(to);
    const ColourTable& colours = ColoursOf(GetDatabase());
    Pen pen(colours.xorPenColour("TC_SL", colours.colourByName("NC_SH")), PS_SOLID, 1);
    const String text = DisplayNumber(from.distanceTo(to));

    dc->begin();
    const Colour oldText = dc->setTextColor(colours.colourByName("TC_CT_O"));
    const int oldMode = dc->setBkMode(TRANSPARENT);
    dc->pushFont(font.get());
    dc->pushPen(&pen);
    const int oldRop = dc->setRop2(R2_NOTXORPEN);
    const IntPoint size = dc->textExtent(text);
    const IntPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    // Ends at (100, 50) and (300, 150) with a text of 40 by 16 put its corner at (180, 92).
    const IntPoint textAt(middle.x - size.x / 2, middle.y - size.y / 2);
    // A null context means the tool's own call; with hidden set it draws the lines a second time
    // to remove them. A paint with a context skips them while hidden.
    if (!hidden || fromTool) {
        dc->line(IntPoint(a.x - CrossHalf, a.y), IntPoint(a.x + CrossHalf, a.y));
        dc->line(IntPoint(a.x, a.y - CrossHalf), IntPoint(a.x, a.y + CrossHalf));
        dc->line(a, b);
    }
    dc->setRop2(oldRop);
    if (!hidden)
        dc->textOut(textAt, text.c_str());
    dc->popPen();
    dc->popFont();
    dc->setBkMode(oldMode);
    dc->setTextColor(oldText);
    dc->end();
    if (hidden && fromTool) {
        const IntRect place(textAt.x, textAt.y, textAt.x + size.x, textAt.y + size.y);
        v->invalidate(&place, true);
        v->update();
    }
    return 1;
}
