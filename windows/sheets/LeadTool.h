#pragma once
// The lead tool of the nest sheet view: the user presses on a lead-in and drags it to another point of the
// same island, where the cut then starts, or presses on a contour and releases where a new lead goes. The
// view answers where the contours and leads are and makes the change, one undoable step per drag. A drag
// that ends on another island changes nothing: a lead moved there would pierce that island's part.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class DrawContext;
class IslandPath;

class LeadTool : public SheetViewTool {
public:
    enum : int { StateIdle = 0, StateDragging = 1, StateBox = 3 };
    // How near, in pixels, the pointer finds a contour, and while dragging.
    static constexpr int PickPixels = 10;
    static constexpr int DragPixels = 30;
    // The cursors over a lead and while dragging where no lead may go.
    enum : int { CursorOverLead = 4019, CursorNoTarget = 11039 };

    explicit LeadTool(SheetView* view);
    ~LeadTool() override;

    int activate() override;
    int deactivate() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    // The lead dialog on the length of new leads only.
    int paint(DrawContext* context) override;
    int showOptions() override;
    int hasOptions() override { return 1; }

    double leadLength() const { return length; }
    void setLeadLength(double value) { length = value; }
    const SheetPick& hoveredPick() const { return hovered; }
    const IslandPath* previewLead() const { return preview.get(); }
    Cursor* overLeadCursor() const { return overLead.get(); }
    Cursor* noTargetCursor() const { return noTarget.get(); }

private:
    bool nearestPick(const Point3& point, int pixels, SheetPick& out);
    int leadAt(const SheetPick& pick);
    // Notification 57: 1 when the view built (or would build) the lead.
    int placeLead(const SheetPick& pick, bool final);
    bool onPickedIsland(const SheetPick& pick) const;
    void clearPicks();
    // The hourglass at the hovered pick, in XOR: drawn twice it is gone.
    void drawHover();

    SheetPick hovered;
    SheetPick target;
    std::shared_ptr<IslandPath> preview;   // the lead the drag would make, drawn in XOR
    int pickedLead = -1;
    double length = 5;
    std::unique_ptr<Cursor> overLead;
    std::unique_ptr<Cursor> noTarget;
};
