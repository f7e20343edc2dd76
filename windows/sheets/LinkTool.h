#pragma once
// The link tools of the nest sheet view: one joins two islands by bridges (the islands stay joined by an
// uncut web), the other by chains (one cut runs from the first island into the second). The user drags from
// a point of one island to a point of another; a right click on a link offers to move its ends, to delete
// it or to edit its settings. The view finds the islands and the links and makes every change; the tool
// only draws its feedback in XOR, so drawing it twice takes it off again.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class LinkTool : public SheetViewTool {
public:
    enum : int { StateIdle = 0, StateMoving = 1, StateRubber = 3 };
    static constexpr int PickPixels = 10;
    enum : int { CursorLinking = 4019 };
    // The link menu's commands.
    enum : int { CommandMoveEnds = 100, CommandDelete = 101, CommandProperties = 102 };

    // Bridges or chains by the type.
    LinkTool(SheetView* view, int toolType);
    ~LinkTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;
    int showOptions() override;
    int hasOptions() override { return 1; }

    // What a right click finds before its menu: the link under the point (false: none, and no menu).
    bool pickLinkAt(const Point3& point);
    // A command of the link menu on the link picked last.
    int menuCommand(int command);

    const SheetPick& firstPick() const { return first; }
    const SheetPick& secondPick() const { return second; }
    const LinkPick& linkPick() const { return picked; }
    Cursor* linkingCursor() const { return linking.get(); }

private:
    int onMenuCommand(WindowMessage& m);
    // The nearest point on an island other than the pick's own into the pick; false for none.
    bool nearestOther(const Point3& point, SheetPick& pick);
    bool findLinkAt(const Point3& point, LinkPick& out);
    void drawFeedback();
    void clearAll();

    SheetPick first;
    SheetPick second;
    LinkPick picked;       // the link hovered, moved or chosen from the menu
    std::unique_ptr<Cursor> linking;
};
