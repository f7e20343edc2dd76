#pragma once
// The tools of the remnant drawing: a profile drawn point by point, a straight cut across the remnant
// along x or y, the selection and deletion of contours, and the origin picked on the outer contour. Each
// takes points from the mouse and from the command line, prompts there (opcode 70) and prints there (71),
// and hands its edits to the remnant view (RDetailSheetView), which alone changes the remnant.

#include "windows/sheets/SheetViewTool.h"

#include <memory>

class Island;

// The remnant view's tool types; the nest view gives the same numbers tools of its own.
enum : int {
    RemnantToolProfile = 6,
    RemnantToolCutAcross = 7,   // a line along x at the pointer's y
    RemnantToolCutAlong = 8,    // a line along y at the pointer's x
    RemnantToolSelect = 10,
    RemnantToolDelete = 11,
    RemnantToolOrigin = 12,
};

// The remnant view's opcodes beside the shared ones.
enum : int {
    RemnantOpPick = 1,          // point, pick out: the outline island there
    RemnantOpClearSelection = 3,
    RemnantOpOutlineBox = 6,    // box out: the outline's extent
    RemnantOpToggle = 10,       // pick's island
    RemnantOpOriginPoint = 21,  // point out
    RemnantOpSnapOuter = 24,    // point in and out
    RemnantOpDefineOrigin = 50, // point: the picked point
    RemnantOpDelete = 56,       // the selection; from the origin tool: clear the origin
    RemnantOpApplyProfile = 57, // pick's island: the profile
};

// "%s=%1.2f %s=%1.2f" of the two axis labels and the point.
String RemnantCoordinates(const Point3& point);

class PointInputTool : public SheetViewTool {
public:
    explicit PointInputTool(SheetView* view);
    ~PointInputTool() override;

    int activate() override;
    int deactivate() override;
    void enterPoint(const Point3& point) override;
    void endCommand(bool cancelled) override;
    int enterWord(const char* word) override;
    Point3 anchorPoint() override;
    Point3 startPoint() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;
    int wantsOrtho() override { return 1; }
    SnapResult snap(const Point3& point, double tolerance, int snapFlags) override;

    Island* profile() const { return drawn.get(); }
    int lastResult() const { return result; }

private:
    std::unique_ptr<Island> drawn;
    int result = 0;
};

class StraightCutTool : public SheetViewTool {
public:
    // type RemnantToolCutAcross or RemnantToolCutAlong.
    StraightCutTool(SheetView* view, int type);
    ~StraightCutTool() override;

    int activate() override;
    int deactivate() override;
    void enterPoint(const Point3& point) override;
    void endCommand(bool cancelled) override;
    Point3 anchorPoint() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    Island* line() const { return cut.get(); }

private:
    void place(const Point3& point);

    std::unique_ptr<Island> cut;
};

class IslandSelectTool : public SheetViewTool {
public:
    explicit IslandSelectTool(SheetView* view, int type = RemnantToolSelect, int nameMessage = 1816);
    ~IslandSelectTool() override;

    int activate() override;
    int deactivate() override;
    void enterPoint(const Point3& point) override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;

    Island* hoveredIsland() const { return hovered; }

protected:
    Island* pickAt(const Point3& point);

    Island* hovered = nullptr;   // the view's
    std::unique_ptr<Cursor> hoverCursor;
};

class IslandDeleteTool : public IslandSelectTool {
public:
    explicit IslandDeleteTool(SheetView* view);

    int activate() override;
    void endCommand(bool cancelled) override;
};

class OriginTool : public SheetViewTool {
public:
    explicit OriginTool(SheetView* view);
    ~OriginTool() override;

    int activate() override;
    int deactivate() override;
    void enterPoint(const Point3& point) override;
    void endCommand(bool cancelled) override;
    int enterWord(const char* word) override;
    Point3 anchorPoint() override;
    Cursor* onButtonDown(const Point3& point, int buttons, int keys) override;
    Cursor* onButtonUp(const Point3& point, int buttons, int keys) override;
    Cursor* onMouseMove(const Point3& point, int keys) override;
    int paint(DrawContext* context) override;

    static constexpr double NoPoint = 2147483647.0;
    const Point3& markedPoint() const { return marked; }

private:
    void readOrigin();
    // The marker in XOR straight onto the view: drawn twice it is gone.
    void toggleMarker();

    Point3 marked{NoPoint, NoPoint};
    Point3 pressed;
    std::unique_ptr<Cursor> hoverCursor;
};
