/*
 * Fills a list box with headings and filter terms and builds its context menu. The item data
 * carries the whole distinction: 0 marks a heading, another value is the FilterTerm pointer, and
 * drawing, termAt() and the Copy entry go by it. A right click runs from onContextMenu() through
 * prepareMenu() to the tracked menu.
 */
#include "layouts/FilterTermListBox.h"

#include "database/FilterTerm.h"
#include "foundation/Dictionary.h"
#include "framework/Menu.h"

#include <windows.h>

namespace {
enum : int { FilterMsgCopy = 2687, FilterMsgPaste = 1169, FilterMsgRename = 279, FilterMsgDelete = 266 };
}

FilterTermListBox::FilterTermListBox(Window* parent, int controlId, int* variable)
    : StyledListBox(parent, controlId, variable)
{
}

// With 3 lines in the list, index 3 inserts at the end, while 7 or -2 becomes -1 and appends;
// either way the line lands at 3. A failed insert returns its negative code and sets no data.
int FilterTermListBox::insertLine(const char* text, intptr_t data, int index)
{
    // Past the end is appending, as the list itself would refuse it.
    const int at = index >= 0 && index <= count() ? index : -1;
    const int made = insertString(text ? text : "", at);
    if (made < 0)
        return made;
    setItemData(made, data);
    return at >= 0 ? at : made;
}

int FilterTermListBox::insertHeading(const char* text, int index)
{
    return insertLine(text, 0, index);
}

int FilterTermListBox::insertTerm(FilterTerm* term, int index)
{
    // A null term is refused, since its data of 0 would turn the line into a heading.
    if (!term)
        return -1;
    return insertLine(term->listText().c_str(), reinterpret_cast<intptr_t>(term), index);
}

FilterTerm* FilterTermListBox::termAt(int index)
{
    // Checked first because a list box answers -1 for a bad index, which would pass as a non-null
    // pointer.
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<FilterTerm*>(itemData(index));
}

int FilterTermListBox::itemStyle(ItemStyle& style, intptr_t data)
{
    if (data) {
        style.indent = 1;
    } else {
        style.backColour = Colour::fromValue(GetSysColor(COLOR_BTNFACE));
        style.textColour = Colour::fromValue(GetSysColor(COLOR_HIGHLIGHT));
    }
    return 1;
}

int FilterTermListBox::prepareMenu(PopupMenu& menu, const IntPoint& client)
{
    const int hit = indexAt(client);
    if (hit >= 0)
        select(hit, true);
    menu.appendText(TheDictionary().text(FilterMsgCopy), MenuCopy);
    menu.appendText(TheDictionary().text(FilterMsgPaste), MenuPaste);
    menu.appendText(TheDictionary().text(FilterMsgRename), MenuRename);
    menu.appendText(TheDictionary().text(FilterMsgDelete), MenuDelete);
    // Only a heading is copied whole; nothing is pasted without a control to paste from.
    menu.enable(MenuCopy, hit >= 0 && itemData(hit) == 0);
    menu.enable(MenuPaste, partner != nullptr);
    return hit;
}

int FilterTermListBox::onContextMenu(WindowMessage& m)
{
    IntPoint screen(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // Both coordinates are -1 when the menu is asked for by keyboard; the cursor's place is taken
    // instead.
    if (screen.x == -1 && screen.y == -1) {
        POINT cursor;
        GetCursorPos(&cursor);
        screen = IntPoint(cursor.x, cursor.y);
    }
    POINT inside{screen.x, screen.y};
    ScreenToClient(handle(), &inside);
    auto* menu = new PopupMenu(this, screen);
    prepareMenu(*menu, IntPoint(inside.x, inside.y));
    // The application takes the menu; the chosen command comes back to this list.
    menu->track(false, TPM_LEFTALIGN, nullptr);
    return 0;
}
