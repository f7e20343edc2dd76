/*
 * Keeps an on/off state in the item data of an owner-drawn list and draws it as a picture before
 * the text. A click or the space bar goes through toggle to setState, which stores, repaints and
 * dispatches a notice. The single-choice list listens to that notice itself: onToggled calls mark,
 * which moves the mark by further setState calls, with busy breaking the loop.
 */
#include "controls/CheckListBox.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

namespace {

// The owned flag records whether the destructor has to delete the picture.
Bitmap* loadedOr(Bitmap* given, int resource, int& owned)
{
    owned = given ? 0 : 1;
    return given ? given : new Bitmap(ResourceRef(resource));
}

} // namespace

// ---- CheckListBox

CheckListBox::CheckListBox(Window* dialog, int itemId, int* states, Bitmap* off, Bitmap* on)
    : OwnerDrawListBox(dialog, itemId, states)
{
    stateImages[0] = loadedOr(off, CheckOffBitmap, ownsImage0);
    stateImages[1] = loadedOr(on, CheckOnBitmap, ownsImage1);
}

CheckListBox::~CheckListBox()
{
    if (ownsImage0)
        delete stateImages[0];
    if (ownsImage1)
        delete stateImages[1];
}

int CheckListBox::save()
{
    // The bound array must hold at least count() ints. The single-choice list binds one int
    // through the same constructor, so it has to override save and load.
    int* states = variableKind() == ValueInt ? static_cast<int*>(boundVariable()) : nullptr;
    const int n = count();
    if (!states || n <= 0)
        return 0;
    for (int i = 0; i < n; ++i)
        states[i] = state(i);
    return n;
}

int CheckListBox::load()
{
    int* states = variableKind() == ValueInt ? static_cast<int*>(boundVariable()) : nullptr;
    const int n = count();
    if (!states || n <= 0)
        return 0;
    for (int i = 0; i < n; ++i)
        setItemData(i, states[i]);
    invalidate();
    return n;
}

int CheckListBox::state(int index)
{
    return static_cast<int>(itemData(index));
}

int CheckListBox::setState(int index, int value)
{
    if (index < 0 || index >= count())
        return 0;
    setItemData(index, value);
    // Every item is repainted: a single mark moves two boxes. Disabling and enabling the window would do
    // the same but leave a disabled list enabled and take the focus away.
    invalidate();
    // The notice lives on the stack, so a handler must not keep its address. It is sent even if
    // the value did not change.
    CellNotice notice(0, index, value);
    WindowMessage record;
    WindowMessage::itemNotice(record, handle(), controlId(), &notice);
    dispatch(record);
    return 1;
}

int CheckListBox::toggle(int index)
{
    // Any nonzero state counts as on here, so an item holding 2 goes to 0.
    const int next = state(index) == 0 ? 1 : 0;
    setState(index, next);
    return next;
}

int CheckListBox::boxWidth() const
{
    return stateImages[0] ? stateImages[0]->size().x : 0;
}

int CheckListBox::onButtonUp(WindowMessage& m)
{
    if (inactive || m.message != WM_LBUTTONUP)
        return 0;
    const int x = static_cast<short>(LOWORD(m.lParam));
    const int current = currentIndex();
    // The list box moves its selection on button down, so the current item is the clicked one.
    // With a box 13 pixels wide, x from 0 to 16 toggles, which is the strip drawItemBackground
    // keeps free of text.
    if (x >= 0 && x < boxWidth() + 4 && current >= 0) {
        toggle(current);
        setFocus(false);
    }
    return 0;
}

int CheckListBox::onChar(WindowMessage& m)
{
    if (inactive || m.wParam != ' ')
        return 0;
    const int current = currentIndex();
    if (current < 0)
        return 0;
    toggle(current);
    setFocus(false);
    return 1;
}

int CheckListBox::widestItem()
{
    return OwnerDrawListBox::widestItem() + boxWidth();
}

void CheckListBox::drawItemBackground(DRAWITEMSTRUCT& record, DrawContext& context, IntRect& r)
{
    // An empty list is drawn with item ID -1, which yields no state and so no box.
    const int index = static_cast<int>(record.itemID);
    const int value = index >= 0 ? state(index) : -1;
    if (value == 0 || value == 1)
        context.drawBitmap(IntPoint(r.left + 2, r.top), stateImages[value]);
    r.left += boxWidth() + 4;
    r.top += 1;
}

// ---- SingleCheckListBox

SingleCheckListBox::SingleCheckListBox(Window* dialog, int itemId, int* variable, Bitmap* off, Bitmap* on)
    : CheckListBox(dialog, itemId, variable, off, on)
{
    load();
    onToggle(this, &SingleCheckListBox::onToggled);
}

int SingleCheckListBox::save()
{
    intValue = marked;
    return ValueLink::save();
}

int SingleCheckListBox::load()
{
    const int answer = ValueLink::load();
    mark(intValue);
    return answer;
}

int SingleCheckListBox::mark(int index)
{
    // Our own state changes report 0x8001 too; busy keeps them from marking again.
    const int wasBusy = busy;
    busy = 1;
    const int previous = marked;
    // The old index may lie beyond the items if the list has shrunk since. With item 2 marked, a
    // click on 5 switches 2 off and sets 5 again; a click on 2 itself skips this step and setState
    // below turns it back on, so the mark cannot be clicked away.
    if (index != marked && marked >= 0 && marked < count())
        setState(marked, 0);
    if (index < 0 || index >= count()) {
        marked = -1;
    } else {
        marked = index;
        setState(index, 1);
    }
    busy = wasBusy;
    return previous;
}

int SingleCheckListBox::onToggled(WindowMessage& m)
{
    if (!busy)
        mark(reinterpret_cast<CellNotice*>(m.lParam)->row);
    return 0;
}
