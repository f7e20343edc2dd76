#pragma once
// The interaction tools of a sheet view and the numbered notifications by which they talk to it. A tool
// gets the view's mouse input as world points, keeps a small state machine and gives the cursor to show;
// it never touches the view's document: it asks the view what lies under the pointer, asks it to select,
// move or turn, and brackets its changes as undoable steps, each by one opcode. The same tools therefore
// serve every view (nest sheet, remnant, NC drawing), each answering the opcodes for its own document.
//
// Every opcode has one typed call here; a view answers in one case of its SheetView::onToolNotify. An
// opcode a view does not know answers NotHandled, which no opcode has as an answer and which the typed
// calls read as "nothing there" (no item, nothing selected, refused).

#include "foundation/MessageTarget.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "cutpaths/SheetPick.h"
#include "windows/sheets/SnapResult.h"

#include <climits>
#include <memory>
#include <optional>

class Cursor;
class DrawContext;
class IslandPath;
class SheetView;

// The opcodes; beside each, what its arguments carry in a ToolNotice and what the tools rely on.
enum ToolOpcode : int {
    OpSelectedAt = 1,        // point: index of a selected item there, < 0 none
    OpUnselectedAt = 2,      // point: index of an unselected item there, < 0 none
    OpDeselect = 3,          // index of a selected item, -1 all
    OpSelect = 4,            // index of an unselected item: answers its index among the selected ones
    OpSelectInBox = 5,       // index: 1 from the select tool, 0 from the move tool: the items in the rubber box
    OpSelectionBox = 6,      // out box: the box of the selection
    OpSelectedCount = 7,     // how many items are selected
    OpSelectionPlace = 9,
    OpToggle = 10,           // the lead tool's island (in pick): selected or no longer
    OpToggleInBox = 11,      // the islands inside the rubber box each toggled    // out point and value: the selection's reference point and angle (degrees)
    OpCutOrderCount = 20,    // how many items the cut order has
    OpLabelPlace = 21,       // index, out point: where the label of that item goes
    OpCutOrderItemAt = 23,   // point, tolerance (none: no limit): the item near the point, -1 none;
                             // the start tool: its cut start into pick; the lead tool: pick's lead, -1 none
    OpNearestPick = 24,      // start and link tools: point, tolerance (none: no limit), pick in and out; the
                             // lead tool: the same, nothing searched without a tolerance
    OpFindShearAcross = 25,  // tolerance, value the position, second the take-up flag: the line's index, -1
    OpFindShearAlong = 26,
    OpNearestOnIsland = 28,  // pick in and out, tolerance (none: no limit): the nearest point on its island
    OpCutStartEditable = 40,
    OpOnSheet = 41,          // point: non-zero when it lies on the sheet
    OpDrop = 42,             // a drag ends: non-zero when the view keeps the placement
    OpFitAngle = 43,         // value in and out: the view may change a proposed absolute angle
    OpTooltip = 45,          // point, out text: non-zero when the view gave a text
    OpMove = 50,             // the move tool: point is the vector; the cut order tool: index to place second
    OpRotate = 51,           // value: the change of angle (degrees)
    OpFirstItemCommand = 53, // index, second 1 selected / 0 unselected: the first context command on it
    OpSecondItemCommand = 58,// the same for the second context command
    OpCreateLink = 52,       // the link tools: pick and the link's second pick: 1 when a link was made
    OpAddShearAcross = 54,   // tolerance, value the position: a line there, one within the tolerance replaced
    OpAddShearAlong = 55,
    OpRemoveLead = 56,       // the lead tool: pick names the island, index the lead; the link tools: delete
                             // the link, a bridge by both ends, a chain by the end picked (link.a or link.b)
    OpDrawShearLines = 27,   // index the line, -1 all: the view draws the sheet's shear lines
    OpPlaceLead = 57,        // pick, value the length, index 1 final, 0 preview
    OpOpenChange = 60,       // text: opens an undoable change of that name
    OpCloseChange = 61,      // index 1 keeps the change, 0 drops it
    OpPrompt = 70,           // index the mode (1 adds the axis labels), text: the prompt on the command line
    OpCommandLine = 71       // text: one line written to the command line
};

// What a view answers to an opcode it does not know.
constexpr int NotHandled = INT_MIN;

// Tool types, as every notification names its sender.
enum : int {
    ToolNone = -1, ToolSelect = 0, ToolMoveRotate = 1, ToolCutOrder = 2, ToolZoom = 3, ToolCutStart = 5,
    ToolMeasure = 6, ToolBridge = 7, ToolChain = 8, ToolShearAcross = 9, ToolShearAlong = 10, ToolLead = 11,
    ToolCutOrderSecond = 13
};

// Mouse buttons and keys as the tools get them.
enum : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum : int { ToolKeyShift = 1, ToolKeyCtrl = 2, ToolKeyAlt = 4 };

// One notification: its sender's type, the opcode, and the arguments the opcode's row above names.
struct ToolNotice {
    int toolType = ToolNone;
    int opcode = 0;
    Point3 point;                     // a world point or vector in; the out point of 9 and 21
    int index = 0;                    // an item index, a flag or a mode
    int second = 0;                   // the cut order place of 50, the selected flag of 53 and 58
    double value = 0;                 // an angle in or out
    std::optional<double> tolerance;  // 23
    Extent box;                       // out of 6
    String text;                      // in of 60, 70 and 71; out of 45
    SheetPick pick;                   // in and out of the cut-path tools' hit tests and edits
    LinkPick link;                    // the link tools: out of 23; the link and its ends in 50, 53 and 56
    std::shared_ptr<IslandPath> lead; // out of 57's preview: the lead that would be made

    explicit ToolNotice(int opcode) : opcode(opcode) {}
};

// A tool's cursor from the program's resources (the caller's); the arrow when the resource is missing.
Cursor* LoadToolCursor(int resourceId);

class SheetViewTool : public MessageTarget {
public:
    // Idle, unnamed, with the arrow as its default cursor.
    SheetViewTool(SheetView* view, int toolType);
    ~SheetViewTool() override;

    // Virtual operations, in their order.
    // The tool becomes current, or another one is about to.
    virtual int activate();
    virtual int deactivate();
    // A point or a word typed on a command line, and the end of the tool's input there.
    virtual void enterPoint(const Point3& point);
    virtual void endCommand(bool cancelled);
    // 1 when the tool used the word.
    virtual int enterWord(const char* word);
    // The reference of the ortho constraint, and where the tool's input began.
    virtual Point3 anchorPoint();
    virtual Point3 startPoint();
    // Mouse input in world points; each answers the cursor to show, null to let the view choose.
    virtual Cursor* onButtonDown(const Point3& point, int buttons, int keys);
    virtual Cursor* onButtonUp(const Point3& point, int buttons, int keys);
    virtual Cursor* onMouseMove(const Point3& point, int keys);
    // The tool's overlay: the view's paint hands its context; the tool itself passes null when it toggles
    // its XOR feedback.
    virtual int paint(DrawContext* context);
    // The tool's settings, as the window's options command opens them.
    virtual int showOptions();
    virtual int hasOptions();
    // The text of the view's tooltip at the point when nothing is snapped: the view's own (opcode 45) unless
    // a tool says better; 1 when there is one.
    virtual int tooltipText(String& out, const Point3& point);
    // Whether the view's ortho constraint applies to the tool's points.
    virtual int wantsOrtho();
    virtual SnapResult snap(const Point3& point, double tolerance, int snapFlags);

    SheetView* view() const { return owner; }
    int state() const { return toolState; }
    int type() const { return toolType; }
    const String& name() const { return toolName; }
    Cursor* defaultCursor() const { return arrow.get(); }

    // --- the protocol
    // The notice goes to the view with this tool's type; answers the view's answer.
    int notifyView(ToolNotice& notice);
    int selectedItemAt(const Point3& point);
    int unselectedItemAt(const Point3& point);
    void deselect(int index);
    int select(int index);
    void selectInRubberBox(bool fromSelectTool);
    // False when the view gives no box.
    bool selectionBox(Extent& box);
    int selectedCount();
    bool selectionPlace(Point3& reference, double& angle);
    int cutOrderCount();
    bool labelPlace(int index, Point3& place);
    int cutOrderItemAt(const Point3& point, std::optional<double> tolerance);
    bool onSheet(const Point3& point);
    // 0 when the view refuses the placement (or knows no drop).
    int drop();
    // The angle the view allows instead of the proposed one.
    double fitAngle(double proposed);
    bool viewTooltip(String& out, const Point3& point);
    void moveSelection(const Point3& vector);
    void moveInCutOrder(int index, int position);
    void rotateSelection(double change);
    // OpFirstItemCommand or OpSecondItemCommand on an item.
    void itemCommand(int opcode, int index, bool selected);
    void openChange(const char* name);
    void closeChange(bool keep);
    void sendText(int mode, const char* text);
    void sendLine(const char* text);

    // A mode other than the view's clears its selection first (opcode 3 with -1).
    void setViewMode(int mode);
    // The absolute world length of a number of pixels along x (or y).
    double pixelsToWorld(int pixels, bool alongX) const;

protected:
    int toolState = 0;
    String toolName;

private:
    SheetView* owner;             // not owned: the view owns its tools
    int toolType;
    std::unique_ptr<Cursor> arrow;
};
