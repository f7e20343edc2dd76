#pragma once
// The cut order tool: the user sets the order in which a sheet's items are cut by clicking them one after
// another. Every item carries a numbered label where the view says; a click moves the item to the place
// right after the current one and makes it current, so clicking the items in turn numbers them 1, 2, 3;
// a right click makes the item under the pointer current, so that the numbering can go on after any
// item. The view decides what the items are: the tool only asks for their count, their label places and
// the item under the pointer, and asks the view to move one in the order.

#include "foundation/Colour.h"
#include "windows/sheets/SheetViewTool.h"

#include <memory>

class Font;

class CutOrderTool : public SheetViewTool {
public:
    // While the labels are taken away painting draws none.
    enum : int { StateRemoving = 5 };
    // How near, in pixels along x, the pointer finds an item.
    static constexpr int PickPixels = 10;
    // Every label's box is as wide as this text's, whatever its number.
    static constexpr const char* WidestLabel = "9999";

    CutOrderTool(SheetView* view, int toolType);
    ~CutOrderTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    // The label of a valid item in the box colour; 0 outside the items. The box's screen rectangle goes to
    // drawn when given.
    int drawLabel(int index, Colour colour, IntRect* drawn = nullptr);
    // The labels of the items in [from, to), the current one yellow; from 0 and to -1: every item. 1.
    int drawLabels(int from, int to);

    int currentPosition() const { return currentItem; }
    int hoverIndex() const { return hovered; }

    static Colour currentColour() { return Colour(255, 255, 0); }
    static Colour hoverColour() { return Colour(255, 0, 0); }
    static Colour otherColour() { return Colour(0, 255, 0); }

private:
    Cursor* cursorFor() const;
    Colour restingColour(int index) const { return index == currentItem ? currentColour() : otherColour(); }

    std::unique_ptr<Cursor> cutCursor;
    std::unique_ptr<Font> labelFont;
    int currentItem = -1;
    int hovered = -1;
};
