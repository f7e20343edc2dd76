#pragma once
// The drawing of the remnant detail window: one stored remnant (its outline, whose islands are the
// remnant's contours, and its regions, the parts lying on it that must not be used) with a selection of
// outline islands. It answers the remnant tools (RemnantTools.h) and carries out their edits: a closed
// profile inside the remnant becomes a region, any other profile or straight line trims the outline,
// selected islands are deleted, the remnant turns by 90 degrees and gets a machine origin. Every edit but
// clearing the origin is kept on the undo list; a new edit drops the redo list.
//
// The view does not own the sheet: the window does, until it saves or discards it.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "windows/sheets/SheetView.h"

#include <functional>
#include <memory>

class CommandLineWindow;
class Island;
class Part;
class PartList;
class RDetailSheetView;
class Sheet;

// One undoable edit of the remnant; its name shows in the undo and redo menu items.
class RemnantEditAction {
public:
    explicit RemnantEditAction(const char* name);
    virtual ~RemnantEditAction();
    virtual int undo(RDetailSheetView& view) = 0;
    virtual int redo(RDetailSheetView& view) = 0;

    String name;
};

// The outline before (taken over) and after (a copy).
class OutlineChangeAction : public RemnantEditAction {
public:
    OutlineChangeAction(const char* name, Part* before, const Part& after);
    ~OutlineChangeAction() override;
    int undo(RDetailSheetView& view) override;
    int redo(RDetailSheetView& view) override;

    Part* before;   // owned
    Part* after;    // owned
};

// The region list before (taken over, may be none) and after (a copy).
class RegionListChangeAction : public RemnantEditAction {
public:
    RegionListChangeAction(const char* name, PartList* before, const PartList* after);
    ~RegionListChangeAction() override;
    int undo(RDetailSheetView& view) override;
    int redo(RDetailSheetView& view) override;

    PartList* before;   // owned, or none
    PartList* after;    // owned, or none
};

class RotateAction : public RemnantEditAction {
public:
    explicit RotateAction(double angle);
    int undo(RDetailSheetView& view) override;
    int redo(RDetailSheetView& view) override;

    double angle;
};

// Defining the origin moves the remnant; undo puts back the outline, the regions and the sheet's origin.
class OriginChangeAction : public RemnantEditAction {
public:
    OriginChangeAction(const Point3& picked, const Point3& originXY, int machine);
    ~OriginChangeAction() override;
    void captureBefore(RDetailSheetView& view);
    void captureAfter(RDetailSheetView& view);
    int undo(RDetailSheetView& view) override;
    int redo(RDetailSheetView& view) override;

    Point3 picked;
    Point3 originXY;
    int machine;
    Part* outline = nullptr;   // owned: the outline before
    Point3 originPoint;
    int32_t originShifted = 0;
    Point3 originOffset;
    Point3 shift;              // how far the regions moved
};

class RDetailSheetView : public SheetView {
public:
    static constexpr int ViewId = 512;

    // The remnant tools are added here, in their menu's order; with a sheet it is shown at once.
    RDetailSheetView(Window* parent, LayoutRule* rule, unsigned style, Sheet* sheet, CommandLineWindow* commandLine);
    ~RDetailSheetView() override;

    // Drops the tool state, the selection and both lists, then shows the sheet (none: nothing).
    void setSheet(Sheet* sheet);
    Sheet* currentSheet() const { return sheet; }
    // The sheet's extent fills the view, with a small margin.
    void refit();

    // --- undo and redo
    bool hasUndo() const { return undoList.count() > 0; }
    RemnantEditAction* topUndo() const;
    RemnantEditAction* topRedo() const;
    int undo();
    int redo();
    void pushEdit(RemnantEditAction* action);
    int undoCount() const { return undoList.count(); }
    int redoCount() const { return redoList.count(); }

    // --- the selection of outline islands
    void toggle(Island* island);
    void invertSelection();
    void selectAll();
    void clearSelection();
    bool isSelected(const Island* island) const;
    int selectedCount() const { return selection.count(); }

    // --- edits; each 0 without a sheet or outline
    void turn(double angle, bool record);
    // A closed profile inside the outline becomes a region; otherwise the outline is regrouped along it.
    // Answers the outline's island count after it.
    int applyProfile(Island& profile);
    int deleteSelected();
    int defineOrigin(const Point3& picked, const Point3& originXY, int machine, bool record);
    int clearOrigin();
    // The start of the outer island while an origin is defined.
    bool originPoint(Point3& point);
    // The nearest point of the outer contour within the tolerance replaces the point.
    bool snapToOuter(Point3& point, double tolerance);
    // The island of the outline at the point: the nearest within the tolerance, else the nearest one the
    // point lies in (an outer contour) or outside of (a hole). None: an invalid iterator.
    void pick(const Point3& point, ElementIterator& position);
    // The snap tolerance in world units.
    double worldSnapTolerance() const;

    // --- what the edits and their undo records install
    // The outline (taken over) replaces the sheet's; the selection empties.
    void installOutline(Part* outline);
    // The region list (taken over, may be none) replaces the sheet's.
    void installRegions(PartList* regions);
    // Asks the origin dialog for the picked point; 1 when the origin was defined.
    virtual int runOriginDialog(const Point3& picked);

    CommandLineWindow* commandLine() const { return line; }

    // --- window operations
    int onToolNotify(ToolNotice& notice) override;
    SnapResult snap(const Point3& point, double tolerance, int snapFlags) override;
    int eraseBackground(WindowMessage& m) override;
    int paint(WindowMessage& m) override;

    // Called after every change of the sheet, the selection or the lists (the window's bars follow).
    std::function<void()> changedNotice;

private:
    Island* outerIsland() const;
    void changed();

    Sheet* sheet = nullptr;                // not owned
    CommandLineWindow* line = nullptr;     // not owned
    DynPtrArray<Island> selection{false, 32};
    DynPtrArray<RemnantEditAction> undoList{true, 32};
    DynPtrArray<RemnantEditAction> redoList{true, 32};
    Extent worldBox;
};
