#pragma once
// The zoomable panel on which a nested sheet, a remnant or an NC drawing is shown and worked on with
// interaction tools (SheetViewTool.h). It is a DrawingView that adds an owning list of tools, one of them
// current, and routes the mouse to it after snapping the pointer (to element ends, points on elements and
// ruler divisions) and constraining it to an axis; a pointer marker drawn over the picture on a saved
// background; a tooltip with the snapped position or the tool's text; and a rubber box drawn in XOR.
//
// The view paints no sheet itself: subclasses paint their content, call the current tool's paint from
// their paint, and answer the tools' notifications in onToolNotify. Everything drawn into the view outside
// its paint is bracketed by hideMarker and showMarker, which nest.
//
// Shift and Ctrl are read for the mouse message being handled and Alt for this moment, all through the
// program's one key-state reader (KeyHeld, framework/Window.h), so that tests can hold them.

#include "foundation/DynPtrArray.h"
#include "geometry/windows/DrawingView.h"
#include "windows/sheets/SheetViewTool.h"
#include "windows/sheets/SnapResult.h"

#include <memory>

class Bitmap;
class Cursor;
class ElementIterator;
class Part;
class ToolTip;

// The view's own message: the marker a repaint hid comes back once the paint is done.
enum : unsigned { MsgShowMarkerAgain = 0x80D0 };

class SheetView : public DrawingView {
public:
    // Default snap tolerance, in pixels, and the side of the marker's square.
    static constexpr int DefaultSnapTolerance = 16;
    static constexpr int MarkerSize = 64;

    // A drawing view of the style with both scroll bars; no tool is current.
    SheetView(Window* parent, LayoutRule* rule, unsigned style);
    // Shows the arrow again, then deletes the tools (before the view's window goes).
    ~SheetView() override;

    // --- window operations
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    // The snapped position, else the current tool's text.
    int tooltipText(String& out, const IntPoint& point) override;
    // Each with the marker hidden and the window updated before it shows again.
    int showBox(const Extent& box) override;
    double scrollX(double dx) override;
    double scrollY(double dy) override;
    Point3 scrollBy(const Point3& delta) override;

    // --- the view's own virtual operations, in their order
    // The cursor while something lies under the pointer and the tool gave none.
    virtual Cursor* hoverCursor();
    // Every notification of a tool; NotHandled for an opcode the view does not know.
    virtual int onToolNotify(ToolNotice& notice);
    // The rubber box in not-XOR, so that drawing it twice erases it; 1.
    virtual int drawRubberBox();
    // Asked before the current tool changes (ToolNone for no tool); 0 refuses.
    virtual int canSwitchTool(int oldType, int newType);
    // The element at the position becomes the start of its island's cutting; 0 for an invalid position.
    virtual int setCutStart(ElementIterator& position);
    // The island lead dialog on the position's island; 1 when the user confirmed and the lead was applied.
    virtual int editIslandLeads(ElementIterator& position);
    // The view's own snap of a world point; a subclass that snaps builds it from snapToElements and
    // snapToGrid.
    virtual SnapResult snap(const Point3& point, double tolerance, int snapFlags);

    // --- tools
    // Owned from then on; answers its index.
    int appendTool(SheetViewTool* tool);
    int toolCount() const { return tools.count(); }
    SheetViewTool* toolAt(int index) const { return tools.at(index); }
    // Null for no tool (an index out of range included).
    SheetViewTool* currentTool() const;
    int currentToolIndex() const { return current; }
    // Deactivates the current tool, asks canSwitchTool and then makes the index current (out of range: no
    // tool) and activates it, or activates the old one again when refused. Answers the previous index.
    int selectTool(int index);
    // The first tool of the type, or no tool when none has it.
    int selectToolOfType(int type);

    // --- pointer feedback
    // A null cursor asks the hit tests of the move tool's type: the hover cursor over an item, else the
    // arrow.
    void setToolCursor(Cursor* cursor, const Point3& point);
    // Makes the cursor current when it is not already; 1 when it changed.
    int applyCursor(Cursor* cursor);
    Cursor* shownCursor() const { return cursorShown; }
    // Snap, cursor and tool feedback worked out again at the present pointer position.
    void refreshPointer();
    void setSnapFlags(int flags);
    void addSnapFlags(int bits);
    void clearSnapFlags(int bits);
    bool hasSnapFlags(int bits) const { return (snapFlags & bits) != 0; }
    int snapFlagBits() const { return snapFlags; }
    int snapTolerance() const { return snapPixels; }
    void setSnapTolerance(int pixels);
    int orthoMode() const { return ortho; }
    // Answers the previous mode.
    int setOrthoMode(int mode);
    // Each takes a candidate that lies within the tolerance and nearer than the result; 1 when it did.
    int snapToGrid(const Point3& point, double tolerance, int flags, SnapResult& result);
    int snapToElements(const Point3& point, double tolerance, int flags, Part* part, SnapResult& result);
    // Mode 1 keeps the point's x and the anchor's y; any other mode the axis nearer to the pointer, vertical
    // from |dy| = |dx| on.
    Point3 constrainOrtho(const Point3& point, const Point3& anchor) const;
    const SnapResult& currentSnap() const { return snapped; }
    // The last pointer position after snapping; x is NoDistance when there is none.
    const Point3& cursorPosition() const { return cursorAt; }
    bool holdsCapture() const { return captured != 0; }
    // A press of the buttons at the point as the current tool's, with the mouse captured as a real press
    // would (a paste starts its drag this way); endCapture lets the mouse go.
    void beginCapture(int buttons, const Point3& point);
    void endCapture();

    // --- the pointer marker
    void setMarkerEnabled(bool on) { markerEnabled = on ? 1 : 0; }
    bool isMarkerEnabled() const { return markerEnabled != 0; }
    void hideMarker();
    void showMarker();
    void drawMarker();
    int markerHideCount() const { return markerHidden; }

    // --- the tooltip
    void createTooltip();
    void hideTooltip();

    // --- the rubber box
    void resetRubberBox();
    void startRubberBox(const Point3& point);
    // The anchor corner and the moving corner, as they are.
    Extent rubberBox() const { return Extent(rubberAnchor, rubberCorner); }
    // With redraw the box is erased, moved and drawn again; 1.
    int moveRubberBox(const Point3& point, bool redraw);

    // --- repainting
    // The box's screen rectangle (null: the whole view) repainted at once, the marker hidden meanwhile.
    void invalidateWorldBox(const Extent* box);
    int invalidateIsland(ElementIterator& position);

    // The tools' selection mode (for the nest sheet view 0 none, 1 islands, 2 placed parts).
    int viewMode() const { return selectionMode; }
    void setViewMode(int mode) { selectionMode = mode; }

protected:
    // Shift and Ctrl of the message being handled, Alt held now, as the tools' key bits.
    static int keysHeld();
    // True while the view itself asks the move tool's hit tests (opcodes 1 and 2) for its hover cursor,
    // so that onToolNotify can tell them from a tool's.
    bool isAskingHover() const { return askingHover; }

private:
    // The routing of one pointer event; no message: the present pointer position.
    void pointerMoved(const WindowMessage* m);
    void pointerButton(const WindowMessage& m, bool down);
    int onSetCursor(WindowMessage& m);
    int onPaintMessage(WindowMessage& m);
    int onShowMarkerAgain(WindowMessage& m);
    int onCaptureChanged(WindowMessage& m);
    void takeCapture();
    void releaseCapture();
    double worldTolerance() const;
    bool hasCursorPosition() const { return cursorAt.x != SnapResult::NoDistance; }
    void copyMarkerBacking(bool save);

    DynPtrArray<SheetViewTool> tools{true};
    int current = -1;
    std::unique_ptr<Cursor> arrow;
    Cursor* cursorShown = nullptr;        // not owned
    int captured = 0;
    int selectionMode = 0;
    Point3 cursorAt{SnapResult::NoDistance, SnapResult::NoDistance};
    SnapResult snapped;
    int snapPixels = DefaultSnapTolerance;
    int snapFlags = 0;
    int ortho = 0;
    int markerEnabled = 0;
    int markerHidden = 0;
    std::unique_ptr<Bitmap> markerBacking;
    IntPoint markerSavedAt;               // the screen point the backing was saved around
    Point3 rubberAnchor;
    Point3 rubberCorner;
    ToolTip* tooltip = nullptr;           // a child of the view
    IntPoint tooltipAt{-1, -1};
    bool askingHover = false;
    bool markerHiddenForPaint = false;
};
