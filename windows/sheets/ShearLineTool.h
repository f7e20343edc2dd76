#pragma once
// The shear line tools of the nest sheet view: one places lines that run along x at the pointer's y, the
// other lines along y at the pointer's x. A press near a line takes it up and the drag carries it; the
// release puts it down, or, off the sheet, leaves it taken away. The moving line shows its coordinate.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class Font;

class ShearLineTool : public SheetViewTool {
public:
    enum : int { StateIdle = 0, StateDragging = 6 };
    static constexpr int PickPixels = 10;
    enum : int { CursorDragging = 4019, CursorOverLine = 4036 };

    // Type 9: lines across (at y); type 10: lines along (at x).
    ShearLineTool(SheetView* view, int toolType);
    ~ShearLineTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    bool across() const { return type() == ToolShearAcross; }
    double coordinate() const { return at; }
    // The text the moving line shows: its coordinate in the installation's number format.
    String movingText() const;
    Cursor* overLineCursor() const { return overLine.get(); }
    Cursor* draggingCursor() const { return dragging.get(); }

private:
    int findLine(double value, bool takeUp);
    // The moving line in XOR with its text; erase also repaints what lay under the text.
    void drawMoving(bool erase);

    double at = 0;
    double takenAt = 0;
    bool taken = false;
    int hidden = 1;
    std::unique_ptr<Font> font;
    std::unique_ptr<Cursor> dragging;
    std::unique_ptr<Cursor> overLine;
};
