#pragma once
// The part editor's drawing surface: the child window inside the editor that shows the part being edited
// and holds the editor's interaction state: the working part and its checker, the view, the selection and
// hover, the snap points, the drag frame, the colours and cursors and the undo history. The command engine
// (typed and clicked commands, picks and previews) and the mouse modes build on these fields.
//
// Quick feedback (drag frame, rubber polylines, snap marker) is drawn inverted over the last full picture
// and erased by drawing it again.

#include "editor/SnapState.h"
#include "editor/UndoStep.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "geometry/DrawingView.h"
#include "geometry/ElementIterator.h"

#include <cstdint>
#include <vector>

class ColourTable;
class Cursor;
class Font;
class Island;
class JobPart;
class Part;
class PartChecker;
class PartEditor;
class Pen;

// The current machine's sheet size (x, y); a sheet of 3000 by 1500 when there is no machine.
Point3 MachineSheetSize();

// The module of the editor's dialog and cursor resources: empty, the program's own.
String& PartEditorResourceModule();

// The canvas's cursors, in the order they are loaded.
enum CanvasCursor : int {
    CursorArrow = 0,
    CursorSelect,          // 4018, selection mode
    CursorStartPoint,      // 4019, near an island's start point
    CursorSequence,        // 4025
    CursorVertex,          // 4024
    CursorSliceSnap,       // 4032
    CursorSlice4033,
    CursorSlice4034,
    CursorSlice4020,
    CursorDrafting,        // 4035, slice mode and drafting
    CursorSliceHover,      // 4036
    CursorSliceEnd,        // 9029
    CanvasCursorCount
};

// Element masks of the part's drawing: the normal picture and the drafting picture.
constexpr int CanvasDrawMask = 1025;
constexpr int CanvasDraftingMask = 515;

class PartCanvas : public DrawingView {
public:
    explicit PartCanvas(PartEditor* editor);
    ~PartCanvas() override;

    int onSize(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int tooltipText(String& out, const IntPoint& point) override;
    int showBox(const Extent& box) override;
    IntRect drawingRect() const override;
    // Shifts the shown box by a world offset; answers the pixels the view moved.
    IntPoint panBy(const Point3& offset);

    // --- the part (PartCanvas.cpp)
    // Takes the editor's current part: the sheet box of the machine when there is none; keepView keeps the
    // box shown, fit refits and rebuilds the snap points. Answers 1 in a mouse mode, else the start of the
    // idle command when fitted.
    int loadPart(int keepView, int fit);
    int loadColours();
    // The element mask of islands: 751 while drafting, else 2220.
    int islandMask() const;
    void showRulers(int on, int remember);
    int zoomToSelection();
    int refreshMode();
    void resetModeState(int show);
    int relayout();
    // Type 1 or 2: the editor goes to mode 9 with that pick kind and the first step; any other type 0.
    int beginCommandMode(int type);
    // The command engine's transient state: rubber line, previews and picked points go.
    void resetTransient();
    // Empties the selection and the hover.
    void clearPicks();
    // The pixel length in world units (x).
    double pixelLength(double pixels) const;

    // --- snap points (PartCanvasSnaps.cpp)
    void refresh(int refit, int rebuild);
    int findDynamicSnaps(int update);
    int findSnapNearCursor();
    void updateSnapMarker(int draw);
    void drawSnapMarker(int x, int y, int kind);
    void drawShape(int x, int y, const std::vector<IntPoint>& outline, bool mirrored);
    void drawMarkPoints(const Extent* box, int x, int y);
    void drawMarkSymbol(int x, int y);
    String markLabel(SnapPoint* point);
    int addMarkAtSnap();
    int deleteMarkAtSnap();
    void toggleMarks();
    Point3 projectOntoElement(const Point3& p, PathElement* element) const;
    Extent pickedExtents(Extent& out, int fullMask);
    // The extent snaps of the selection (its box's corners and centre) after the dynamic ones.
    void refreshSelectionSnaps();

    // --- drawing (PartCanvasDrawing.cpp)
    void paintPart(const Extent* clip);
    void drawSelectionOverlay(int erase, const Extent* clip);
    void drawSelection();
    void drawHover();
    void drawHoverWithPen(Pen* pen);
    void drawHoverElement(Pen* pen);
    void drawDragFrame(PathElement* line, const Extent* clip);
    void drawRubberPolylines(int keep);
    // Answers the number of lines drawn.
    int drawGrid(const Extent& box);

    // --- undo (PartCanvasUndo.cpp)
    int pushUndo(const char* text, int modified);
    int pushJobUndo(const char* text, DynPtrArray<Part>& parts, DynPtrArray<Persistent>* other);
    UndoStep* latestUndoForPart() const;
    int undo(int ask, int apply);
    int restoreUndo(UndoStep* step, int ask, int apply);
    void dropDependentUndo(UndoStep* step);
    int clearUndo();
    int revertToSaved();

    // --- owner and part
    PartEditor* editor;                  // not owned
    Part* workingPart = nullptr;         // owned only while ownsWorkingPart
    Part* referencePart = nullptr;       // not owned
    bool ownsWorkingPart = false;
    PartChecker* checker = nullptr;      // owned
    int32_t currentLayer = 0;

    // --- points
    Point3 currentPoint;
    IntPoint mouseScreen;
    IntPoint tipScreen;
    IntPoint originOnEditor;
    bool originKnown = false;

    // --- drag frame
    IntPoint dragStart;
    IntPoint dragEnd;
    Extent dragBox;
    bool dragging = false;
    bool mouseCaptured = false;

    // --- picks
    DynPtrArray<ElementIterator> selection;   // owned: the selected islands
    ElementIterator hover;
    std::vector<Point3> pickedPoints;

    // --- snaps
    SnapState snaps;
    int32_t markerKind = 0;
    IntPoint markerPosition{2147483647, 2147483647};
    bool snapMarkersOn = false;
    std::vector<IntPoint> markerSquare, markerTriangle, markerCircle, markerDiamond;

    // --- display
    bool gridShown = false;
    Point3 gridSpacing{100, 100, 0};
    bool autoGridSpacing = true;
    bool marksShown = true;
    Colour highlightColour;
    Colour backgroundColour;
    Font* textFont = nullptr;            // owned
    Extent visibleBox;
    double tolerance = 0.001;
    String sampleText{"abcdefghijklmnopqrstuvwxyz"};
    Cursor* cursors[CanvasCursorCount] = {};   // owned

    // --- the command engine's share (kept here; the engine fills them)
    int32_t stepIndex = -1;
    int32_t pickKind = 2;
    bool moving = false;
    bool commandBarShown = false;
    int32_t commandBarHeight = 0;        // pixels of the command bar while it shows
    PathElement* rubberLine = nullptr;   // owned: the line under construction
    PathElement* rubberElement = nullptr;   // owned: the arc under construction
    PathElement* dragElement = nullptr;     // owned: the circle under construction
    Island* previewIsland = nullptr;     // owned
    Part* previewPart = nullptr;         // owned
    DynPtrArray<Island> previewIslands;  // owned
    IntPolylineList rubberPolylines[2];  // the shape drawn now, and the one drawn before

    // --- undo
    UndoHistory undoHistory;

    // Lets go of the working part and its checker (the part itself only when the canvas made it).
    void releaseWorkingPart();

private:
    // Where the world origin lies in the editor's client pixels.
    void recomputeOrigin();
    // After the shown box changed: the pointer's world point, the origin, and the drag frame again.
    void afterViewChange(bool frameShown);
    int takeMousePoint(const WindowMessage& m);
    ColourTable* colourGroup(const char* prefix) const;
    Colour colourOf(const char* key) const;
    void drawIslandWith(Island* island, Pen* pen, int mask);
    int onMarkCommand(WindowMessage& m);
};
