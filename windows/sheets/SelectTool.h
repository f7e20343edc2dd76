#pragma once
// The select tool (type 0): a click picks an item or drops it from the selection, a drag selects what its
// rubber box holds, and a right click on an item offers the view's context commands on it.

#include "windows/sheets/SheetViewTool.h"

class SelectTool : public SheetViewTool {
public:
    // The context commands of the right-click menu.
    enum : int { CommandFirst = 5827, CommandSecond = 5874 };
    enum : int { StateBox = 3 };

    explicit SelectTool(SheetView* view);
    ~SelectTool() override;

    int activate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;

    // The item the last right click found (-1 none) and whether it was a selected one.
    int menuItem() const { return rightClicked; }
    bool menuItemSelected() const { return rightClickedSelected != 0; }

private:
    int onMenuCommand(WindowMessage& m);

    int rightClicked = -1;
    int rightClickedSelected = 0;
};
