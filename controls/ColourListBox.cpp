/*
 * Lists colours that live in the caller's variables: the item data is a pointer to a Colour, so a
 * change is written straight through and there is no separate save step. Double click, a click on
 * the disc and the space bar lead to editColour, which runs the colour dialog and passes a chosen
 * colour to setColour.
 */
#include "controls/ColourListBox.h"

#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

ColourListBox::ColourListBox(Window* dialog, int itemId, int* variable) : OwnerDrawListBox(dialog, itemId, variable)
{
    onDoubleClick(this, &ColourListBox::onDoubleClickCommand);
}

Colour* ColourListBox::variableOf(int index)
{
    const intptr_t data = itemData(index);
    // 0 means no variable was attached, and -1 is the list box's error answer for a bad index. The
    // variables are not owned and must outlive their items.
    if (data == 0 || data == -1)
        return nullptr;
    return reinterpret_cast<Colour*>(data);
}

Colour ColourListBox::colour(int index)
{
    Colour* variable = variableOf(index);
    return variable ? *variable : Colour(0, 0, 0);
}

int ColourListBox::setColour(int index, Colour value)
{
    Colour* variable = variableOf(index);
    if (!variable)
        return 0;
    *variable = value;
    invalidate();
    // Handlers get the item index and the new colour value; the notice is gone once setColour
    // returns.
    CellNotice notice(0, index, static_cast<intptr_t>(value.value));
    WindowMessage record;
    WindowMessage::itemNotice(record, handle(), controlId(), &notice);
    dispatch(record);
    return 1;
}

int ColourListBox::editColour(int index)
{
    if (index < 0 || !variableOf(index))
        return 0;
    ColourChoice choice;
    ChooseColour(choice, this, colour(index), true);
    if (choice.chosen)
        setColour(index, choice.colour);
    setFocus(false);
    return choice.chosen;
}

int ColourListBox::onDoubleClickCommand(WindowMessage&)
{
    if (!inactive)
        editColour(currentIndex());
    return 1;
}

int ColourListBox::discWidth()
{
    DrawContext* context = beginDraw();
    if (!context)
        return 0;
    const int h = context->textExtent("X").y;
    endDraw(context);
    return h;
}

int ColourListBox::onButtonUp(WindowMessage& m)
{
    if (inactive || m.message != WM_LBUTTONUP)
        return 0;
    const int x = static_cast<short>(LOWORD(m.lParam));
    // The clickable strip is the disc plus 4 pixels, the same offset at which drawItemBackground
    // starts the text.
    if (x >= 0 && x < discWidth() + 4)
        editColour(currentIndex());
    return 0;
}

int ColourListBox::onChar(WindowMessage& m)
{
    if (inactive || m.wParam != ' ')
        return 0;
    editColour(currentIndex());
    return 1;
}

int ColourListBox::widestItem()
{
    return OwnerDrawListBox::widestItem() + discWidth();
}

void ColourListBox::drawItemBackground(DRAWITEMSTRUCT& record, DrawContext& context, IntRect& r)
{
    const int h = context.textExtent("X").y;
    const Colour shown = context.nearestColour(colour(static_cast<int>(record.itemID)));
    Brush fill(shown);
    Pen edge(shown);
    context.pushBrush(&fill);
    context.pushPen(&edge);
    // With a text height of 16 the disc has radius 8 and its centre 9 pixels in from the left and
    // top; the text then starts 20 pixels in.
    context.circle(IntPoint(r.left + h / 2 + 1, r.top + h / 2 + 1), h / 2);
    // Pen and brush are locals, so they must leave the context before this method returns.
    context.popPen();
    context.popBrush();
    r.left += h + 4;
    r.top += 1;
}
