/*
 * Turns clicks, drags and right clicks into selection changes and item commands. A left press
 * opens a rubber box in the view and sets a nonzero state, which makes the view hold the mouse;
 * the release decides between click and box and returns the state to 0. A right click remembers
 * its item, because the menu's command arrives later as a separate message.
 */
#include "windows/sheets/SelectTool.h"

#include "foundation/Dictionary.h"
#include "framework/Menu.h"
#include "nesting/NestOptions.h"
#include "windows/sheets/SheetView.h"

#include <windows.h>

namespace {

enum : int { TextSelectName = 1816, TextFirstCommand = 264, TextSecondCommand = 4079 };

} // namespace

SelectTool::SelectTool(SheetView* view) : SheetViewTool(view, ToolSelect)
{
    toolName = DictionaryText(TextSelectName);
    // The view keeps handlers that point to this tool, so the destructor has to remove the same
    // two.
    if (view) {
        view->onCommand(this, &SelectTool::onMenuCommand, CommandFirst);
        view->onCommand(this, &SelectTool::onMenuCommand, CommandSecond);
    }
}

SelectTool::~SelectTool()
{
    if (SheetView* v = view()) {
        v->removeCommand(this, &SelectTool::onMenuCommand, CommandFirst);
        v->removeCommand(this, &SelectTool::onMenuCommand, CommandSecond);
    }
}

int SelectTool::activate()
{
    setViewMode(2);
    return 1;
}

Cursor* SelectTool::onButtonDown(const Point3& point, int buttons, int)
{
    // While a box is being dragged, a further button is ignored, so the box and the remembered
    // item stay as they are.
    if (toolState != 0)
        return nullptr;
    if (buttons & ButtonLeft) {
        view()->startRubberBox(point);
        view()->drawRubberBox();
        toolState = StateBox;
        return defaultCursor();
    }
    if (!(buttons & ButtonRight))
        return nullptr;
    // An unselected item is looked for first; a selected one counts where no unselected one is
    // found. The flag goes along with the command, since the index alone does not tell which kind
    // it is.
    rightClicked = unselectedItemAt(point);
    rightClickedSelected = 0;
    if (rightClicked < 0) {
        rightClicked = selectedItemAt(point);
        rightClickedSelected = rightClicked >= 0 ? 1 : 0;
    }
    if (rightClicked < 0 || !view()->handle())
        return nullptr;
    const IntPoint at = view()->clientToScreen(view()->transform.worldToScreen(point));
    auto* menu = new PopupMenu(view(), at);
    if (InstalledNestOptions().strips.isLayoutMode()) {
        menu->appendText(DictionaryText(TextSecondCommand), CommandSecond);
        menu->appendSeparator();
    }
    menu->appendText(DictionaryText(TextFirstCommand), CommandFirst);
    // The application takes the menu; the chosen command reaches the view as WM_COMMAND.
    menu->track(false, 0);
    return nullptr;
}

Cursor* SelectTool::onMouseMove(const Point3& point, int)
{
    if (toolState != StateBox)
        return nullptr;
    view()->moveRubberBox(point, true);
    return defaultCursor();
}

Cursor* SelectTool::onButtonUp(const Point3& point, int buttons, int)
{
    if (toolState != StateBox || !(buttons & ButtonLeft))
        return nullptr;
    // Drawing the box a second time at the same place takes it off the screen, so this must come
    // before resetRubberBox.
    view()->drawRubberBox();
    if (view()->rubberBox().isEmpty()) {
        // A click asks for a selected item first, the reverse of the right click, so where both
        // kinds lie under the pointer it deselects.
        const int selected = selectedItemAt(point);
        if (selected >= 0) {
            deselect(selected);
        } else {
            const int unselected = unselectedItemAt(point);
            if (unselected >= 0)
                select(unselected);
        }
    } else {
        selectInRubberBox(true);
    }
    view()->resetRubberBox();
    toolState = 0;
    return nullptr;
}

int SelectTool::onMenuCommand(WindowMessage& m)
{
    // The menu may outlive the tool's turn: another tool can have become current meanwhile.
    if (view()->currentTool() != this || rightClicked < 0)
        return 0;
    const int command = LOWORD(m.wParam);
    itemCommand(command == CommandFirst ? OpFirstItemCommand : OpSecondItemCommand, rightClicked,
                rightClickedSelected != 0);
    return 1;
}
