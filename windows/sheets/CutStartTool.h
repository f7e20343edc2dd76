#pragma once
// The cut start tool of the nest sheet view: every cut path's start shows as a round marker with an arrow
// in the cutting direction. A marker dragged along its island moves the start there; the second arrow a
// hovered marker shows turns the cut round without moving its start; the right button opens the island's
// lead settings. The view makes every change; the markers are XOR figures, drawn twice to erase.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class DrawContext;

class CutStartTool : public SheetViewTool {
public:
    enum : int { StateIdle = 0, StateDragging = 1 };
    static constexpr int PickPixels = 10;
    static constexpr int HoverPixels = 42;
    enum : int { CursorOverStart = 4019, CursorOverArrow = 4020 };
    enum : int { CommandLeads = 5827 };

    explicit CutStartTool(SheetView* view);
    ~CutStartTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    const SheetPick& hoveredPick() const { return hovered; }
    bool overReverseArrow() const { return overArrow; }
    // The world point the reverse arrow of the hovered marker is clicked at.
    Point3 reverseArrowPoint() const;
    Cursor* overStartCursor() const { return overStart.get(); }
    Cursor* overArrowCursor() const { return arrowCursor.get(); }

    // The cutting direction at a start, in screen degrees (y downwards).
    double directionAt(const SheetPick& pick) const;

private:
    void drawMarker(DrawContext& dc, const SheetPick& pick, bool highlighted);
    void drawAll();
    void drawHovered();
    Cursor* cursorFor() const;

    SheetPick hovered;
    bool moved = false;
    bool overArrow = false;
    std::unique_ptr<Cursor> overStart;
    std::unique_ptr<Cursor> arrowCursor;
};
