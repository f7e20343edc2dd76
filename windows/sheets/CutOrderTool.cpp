/*
 * Lets the user set the cutting order by clicking items one after another, with a numbered label
 * drawn on each. The mouse move finds the item under the pointer and keeps it in hovered; the
 * button handler acts on that index and not on its own point. currentItem is the item the next
 * left click places its item behind, and an index outside the list means none yet. Labels are
 * drawn straight into the view's context, so activate, paint and each change of order have to draw
 * them again.
 */
#include "windows/sheets/CutOrderTool.h"

#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

namespace {

// A text of its own: 1221 captions the selected fields of a list.
enum : int { TextCutOrderName = 12070 };
enum : int { CursorCutOrder = 4025 };
constexpr int LabelPoints = 80;   // tenths of a point
constexpr int LabelMargin = 2;
// The name of the undoable change each click makes.
constexpr const char* ChangeName = "Cut Order";

} // namespace

CutOrderTool::CutOrderTool(SheetView* view, int toolType)
    : SheetViewTool(view, toolType), cutCursor(LoadToolCursor(CursorCutOrder))
{
    toolName = DictionaryText(TextCutOrderName);
    // 80 tenths of a point are 8 points, turned into pixels for the view's device.
    const IntPoint cell = DecipointsToPixels(0, LabelPoints, view ? view->drawContext() : nullptr);
    labelFont.reset(Font::constructFromFace("Arial", IntPoint(0, cell.y), FW_NORMAL));
}

CutOrderTool::~CutOrderTool() = default;

Cursor* CutOrderTool::cursorFor() const
{
    return hovered >= 0 ? cutCursor.get() : defaultCursor();
}

int CutOrderTool::activate()
{
    setViewMode(0);
    toolState = 0;
    // One past the last index, so no item is current yet and the first left click starts the order
    // at its head.
    currentItem = cutOrderCount();
    hovered = -1;
    // The marker is taken off while the labels are drawn and put back on top of them.
    view()->hideMarker();
    drawLabels(0, -1);
    view()->showMarker();
    return 1;
}

int CutOrderTool::deactivate()
{
    hovered = currentItem = -1;
    // While this state is set paint() draws no labels, so a repaint during the call below clears
    // them from the sheet.
    toolState = StateRemoving;
    view()->invalidateWorldBox(nullptr);
    toolState = 0;
    return 1;
}

Cursor* CutOrderTool::onMouseMove(const Point3& point, int)
{
    const int item = cutOrderItemAt(point, pixelsToWorld(PickPixels, true));
    // Redraws only when the pointer reaches another item: the old label goes back to its resting
    // colour, the new one lights up. An index of -1 is passed over by drawLabel.
    if (item != hovered) {
        drawLabel(hovered, restingColour(hovered));
        hovered = item;
        drawLabel(hovered, hoverColour());
    }
    return cursorFor();
}

Cursor* CutOrderTool::onButtonDown(const Point3&, int buttons, int)
{
    if (buttons & ButtonRight) {
        // The right button picks the item to go on from and leaves the order alone. Over empty
        // sheet hovered is -1, so the next left click begins at the head again.
        drawLabel(currentItem, otherColour());
        currentItem = hovered;
        drawLabel(currentItem, currentColour());
    } else if ((buttons & ButtonLeft) && hovered >= 0 && hovered != currentItem) {
        // With five items just after activate, currentItem is 5 and becomes -1 here. Clicking item
        // 3 then moves it to place 0, labelled 1, and the item clicked next goes to place 1.
        if (currentItem < 0 || currentItem >= cutOrderCount())
            currentItem = -1;
        openChange(ChangeName);
        moveInCutOrder(hovered, currentItem + 1);
        closeChange(true);
        currentItem = hovered = currentItem + 1;
        // One move shifts the numbers of other items too, so all labels are drawn again before the
        // current one is coloured.
        drawLabels(0, -1);
        drawLabel(currentItem, currentColour());
    }
    return cursorFor();
}

Cursor* CutOrderTool::onButtonUp(const Point3&, int, int)
{
    return cursorFor();
}

int CutOrderTool::paint(DrawContext*)
{
    if (toolState == StateRemoving)
        return 0;
    return drawLabels(0, -1);
}

int CutOrderTool::drawLabels(int from, int to)
{
    const int count = cutOrderCount();
    // 0 and -1 together mean the whole list. Otherwise to is exclusive, and indices outside the
    // list are skipped.
    const int end = (from == 0 && to == -1) ? count : to;
    for (int i = from; i < end; ++i)
        if (i >= 0 && i < count)
            drawLabel(i, restingColour(i));
    return 1;
}

int CutOrderTool::drawLabel(int index, Colour colour, IntRect* drawn)
{
    SheetView* v = view();
    DrawContext* dc = v ? v->drawContext() : nullptr;
    Point3 place;
    if (!dc || index < 0 || index >= cutOrderCount() || !labelPlace(index, place))
        return 0;
    const IntPoint at = v->transform.worldToScreen(place);
    String number;
    number.format("%i", index + 1);
    Brush fill(colour);
    dc->begin();
    dc->pushFont(labelFont.get());
    const IntPoint widest = dc->textExtent(WidestLabel);
    const IntPoint size = dc->textExtent(number);
    // The box is sized by the widest label, so all boxes are equal while each number is centred by
    // its own size. With a widest text of 20 x 10 at (100, 50) it spans 90 to 110 and 45 to 55,
    // and with the margin 88 to 112 and 43 to 57.
    IntRect box(at.x - widest.x / 2, at.y - widest.y / 2, at.x - widest.x / 2 + widest.x, at.y - widest.y / 2 + widest.y);
    box = IntRect(box.left - LabelMargin, box.top - LabelMargin, box.right + LabelMargin, box.bottom + LabelMargin);
    dc->pushBrush(&fill);
    dc->rectangle(box);
    dc->popBrush();
    const int oldMode = dc->setBkMode(TRANSPARENT);
    const Colour oldText = dc->setTextColor(Colour(0, 0, 0));
    dc->textOut(IntPoint(at.x - size.x / 2, at.y - size.y / 2), number.c_str());
    dc->setTextColor(oldText);
    dc->setBkMode(oldMode);
    dc->popFont();
    dc->end();
    // Filled in only when the label was really drawn; on the early return the caller's rectangle
    // stays as it was.
    if (drawn)
        *drawn = box;
    return 1;
}
