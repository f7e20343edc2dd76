#pragma once
// The part editor's drawing surface: the child window inside the editor that shows the part being edited
// and holds the editor's interaction state: the working part and its checker, the view, the selection and
// hover, the snap points, the drag frame, the colours and cursors and the undo history. The command engine
// (typed and clicked commands, picks and previews) and the mouse modes build on these fields.
//
// Quick feedback (drag frame, rubber polylines, snap marker) is drawn inverted over the last full picture
// and erased by drawing it again.

#include "editor/EditCommand.h"
#include "editor/PickedItem.h"
#include "editor/SliceLines.h"
#include "editor/SnapState.h"
#include "editor/TrueTypeText.h"
#include "editor/UndoStep.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "geometry/ElementIterator.h"
#include "geometry/Lead.h"
#include "geometry/windows/DrawingView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ArcElement;
class ColourTable;
class CommandBar;
class Cursor;
class Font;
class Island;
class JobPart;
class Part;
class PartRecord;
class TextElement;
class ToolUsePanel;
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
    // The command engine's transient state: drag frame, rubber objects, previews, picked points, the span
    // and the box and line modes go, and the snap mask comes back. Answers 0.
    int resetTransient();
    // Empties the selection, the hover and the picked items.
    void clearPicks();
    // Empties the picked items and the drag's copies of them: the part they point into is about to go.
    void forgetPartPicks();
    // The tool use panel filled from the selection and shown; hidden.
    void showIslandPanel();
    void hideIslandPanel();
    // Every island of the part into the selection (the mouse modes' "select all").
    void selectAllIslands();
    // The pixel length in world units (x).
    double pixelLength(double pixels) const;

    // --- snap points (PartCanvasSnaps.cpp)
    void refresh(int refit, int rebuild);
    int findDynamicSnaps(int update);
    int findSnapNearCursor();
    void updateSnapMarker(int draw);
    void drawSnapMarker(int x, int y, int kind);
    // The island-centre marker at a part point in the highlight colour, or over it in the background's.
    void drawOriginMarker(const Point3& point, bool erase);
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

    // --- the TrueType text tool's last choices, kept for the canvas's life
    TextSettings textSettings;

    // --- snaps
    SnapState snaps;
    // The search radius of the snap settings: on, and its length (unlimited: 2147483647).
    int searchRadiusOn = 0;
    double searchRadius = 2147483647.0;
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

    // --- the command engine (PartCanvasCommands.cpp)
    // The first call builds the handler tables and the command table; later ones change the pick kind of
    // every entry. Answers the number of commands.
    int setPickKind(int kind);
    EditCommand* findCommand(const char* name) const;
    int buildCommands(int defaultPickKind);
    int startCommand(const char* name);
    int nextStep(int stop);
    int finishCommand(int ok);
    void showPrompt(const char* text);
    // The step driver: the start handler of the current step (stop 0 only) and its prompt.
    int runStep(int stop);
    int dispatchClick(const Point3& point, int byMouse);
    int dispatchMove(const Point3& point);
    int dispatchFinish(int stop);
    // The right button (stop 0) and Escape (stop 1).
    void finishStep(int stop);
    // A point for the running step: none means the snapped pointer.
    int feedPoint(const Point3* point, int byMouse);
    int feedMove(const Point3& point);
    void pushRelativeMode(bool mode);
    void popRelativeMode();
    void showValueInStatus(double x);
    void clearPickedItems(int redraw);
    // The first pick is an element or an island: what the drags and turns act on.
    bool firstPickIsGeometry() const
    {
        const PickedItem* first = pickedItems.count() > 0 ? pickedItems.at(0) : nullptr;
        return first && (first->kind == PickedElement || first->kind == PickedIsland);
    }
    // "Here" for commands: the pointer or its snap point, held by ortho and by the slice rulers.
    Point3 snappedPoint();
    // The idle command's word: "default" with pre-selection, else "none".
    const char* idleCommandWord() const;
    bool isIdle() const;
    // The current step's kind; 0 outside a command.
    int currentStepKind() const;
    void showCommandBar(bool on);

    // --- the mouse modes (PartCanvasMouse.cpp)
    // The selectable island whose contour lies nearest the point; none in an empty part.
    Island* nearestIsland(const Point3& point, double& distance, int& index);
    // The island nearest the pointer has its start point less than 10 pixels from it.
    int isNearStartPoint();
    // In the command modes the picked items first, then the selection; -1 when absent.
    int selectionIndexOf(Island* island);
    int addIslandToSelection(Island* island);
    // Into the selection in the mouse modes, into the picked items in the command modes; 0 for nothing.
    int addToSelection(ElementIterator& it);
    void toggleIsland(Island* island);
    int selectModeButtonDown(WindowMessage& m);
    int selectModeMove(WindowMessage& m);
    int selectModeButtonUp(WindowMessage& m);
    int startModeButtonDown(WindowMessage& m);
    int startModeMove(WindowMessage& m);
    int startModeButtonUp(WindowMessage& m);
    int vertexModeButtonDown(WindowMessage& m);
    // --- the sequence and element-end modes (PartCanvasSequence.cpp)
    // The island whose contour lies nearest the point within the pick reach; none farther.
    Island* sequenceIslandNear(const Point3& point, int& index);
    // The island's place in the part, boxed at its start in the colour (a Windows RGB value).
    void drawSequenceLabel(Island* island, uint32_t colour);
    // Every island's label: white when placed, green when not; all placed starts a new round.
    void drawSequenceLabels();
    int sequenceModeMove(WindowMessage& m);
    int sequenceModeButtonUp(WindowMessage& m);
    // The placed islands first, in their order; the rest follow from where the last placed one ends.
    void applySequence();
    void resetSequenceMode(int show);
    // The element end nearest the point (a start wins a tie with its own element's end); the distance, or
    // the huge coordinate with the iterator detached when there is no element.
    double nearestElementEnd(const Point3& point, ElementIterator& at, bool& atStart);
    void drawVertexHandle();
    void drawVertexDrag();
    int vertexModeMove(WindowMessage& m);
    int vertexModeButtonUp(WindowMessage& m);
    void resetVertexMode(int show);
    // --- the connector mode and the AUTOTEXT label (PartCanvasConnectors.cpp)
    int connectorModeMove(WindowMessage& m);
    int connectorModeButtonUp(WindowMessage& m);
    // The part's first "AUTOTEXT" text element; made at the part's centre on the current layer when there
    // is none and make is set.
    TextElement* autoTextLabel(bool make);
    TextElement* hoverConnector = nullptr;   // not owned
    ElementIterator vertexIterator;      // the end shown: its element
    bool vertexAtStart = false;
    PathElement* vertexDragElement = nullptr;    // owned: the dragged copy
    PathElement* vertexDragNeighbour = nullptr;  // owned: the neighbour's copy, when it shares the end
    ElementIterator vertexNeighbour;
    // The start handle: a circle drawn inverted, so that drawing it again takes it away.
    void drawStartHandle(const Point3& at);
    // A white circle at the start of every selectable island.
    void drawStartPoints();
    void setCanvasCursor(int cursor);
    Island* editedIsland = nullptr;      // not owned: the island whose start is being moved
    Lead leadTemplate;                   // its leads while the start moves
    int nearestIslandIndex = -1;

    // --- drafting (PartCanvasDrafting.cpp)
    // A new island on the current layer (of the model's kind) with one empty path of the default tool.
    Island* newIsland(Island* model);
    // Appends to the island's last path; answers that path's element count (0 when either is missing).
    int addElement(Island* island, PathElement* element);
    // The rubber line's end to the point, with the length readout; none only shows it again.
    void moveRubberLine(const Point3* point);
    void drawRubberElement();
    void drawDragElement();
    // Puts the outline being drawn into the working part: joined to the open outline of the current layer
    // whose end it starts or ends at, else as an island of its own.
    int commitDraftIsland();
    // An end of the outline being drawn becomes an end snap point while it is drawn; the drop takes them all
    // away again.
    void addDraftSnap(const Point3& at);
    void dropDraftSnaps();
    // Every snap point with the tag goes (and the near list, which pointed into the list as it was).
    void dropTaggedSnaps(int32_t tag);
    // A drawn island's kind: open, an outline, or a hole inside an odd number of outlines.
    void classifyDrawnIsland(Island& island);
    // A reference mark at the point: "R1", "R2" ... or the part's one "Ip" (mark kinds with bit 4).
    int placeMark(const Point3& point);
    // The arc under construction, made when there is none.
    ArcElement* draftArc();
    // Radius and angles of the arc under construction from its centre, start and end points.
    void recomputeDraftArc();
    // The arc through the first two picked points and the third (or the snapped pointer); 1 when set.
    int updateThreePointArc();
    void setArcCentre(const Point3& centre);
    // The arc from the end of the last drawn element, tangent to it, to the point; 1 when set.
    int updateTangentArc(const Point3& point);
    // What the tangent arc continues: the last drawn element, else the first picked element.
    PathElement* tangentBase();
    // The rubber line made tangent to two circles (or a circle and a point); 1 when moved.
    int tangentLine(PathElement* first, PathElement* second);

    // --- corners (PartCanvasCorners.cpp)
    // The checker's markers rebuilt over the island's box.
    void tellChecker(Island* island);
    // The element's slot gets the pieces in their order (none given are skipped; none at all removes it);
    // picks and hovers on the element go with it.
    void replaceElement(PathElement* e, std::vector<PathElement*> pieces);
    // The corners among the picks into pickedPoints: ends that two picked elements share, and the joints
    // of picked islands.
    void collectCorners();
    // A fillet of the running command's radius at the corner dragStartPoint; 1 when made.
    int filletAtPoint();
    // The fillet arc put between the two elements at their common end; 1 when made.
    int filletCorner(PathElement* first, PathElement* second, double radius, int inOrder);
    // The elements that meet at each corner collectCorners found in an island (none: search the part), and
    // the corner filletAtPoint is to take from them.
    std::vector<std::pair<PathElement*, PathElement*>> cornerPairs;   // not owned
    size_t cornerHint = static_cast<size_t>(-1);
    // The islands filletCorner changed, told to the checker once each.
    void tellCheckerOfFillets();
    std::vector<Island*> filletedIslands;   // not owned
    // The fillet of the two picked elements, wherever they meet; both kept as they were when none fits.
    int filletTwoPicks();
    // The chamfer of the two picked elements with the chamfer command's distances.
    int chamferCorner();

    // --- the clipboard and erasing (PartCanvasClipboard.cpp)
    // The picks copied: each island whole, each run of elements of one island into a new island.
    int copyToClipboard(int completeFirst);
    // A copy of every clipboard island moved by the offset into the part on the current layer, picked
    // when asked (the picks emptied first).
    int insertClipboard(const Point3& offset, int pick);
    void emptyClipboard();
    // The clipboard centred on the pointer, picked, and "move" started to place it.
    int paste();
    // The picks taken out of the part; islands left without elements go too.
    int erasePicked();
    // Islands without elements leave the part; the others lose their empty paths.
    void removeEmptyIslands();
    DynPtrArray<Island> clipboard;       // owned copies

    // --- dragging the picks (PartCanvasDrag.cpp)
    // Starts a drag of the picks when the first is an element or an island: a copy of the part for the
    // picture underneath, the copies of the picks that the preview moves, and for element picks the drag
    // vertices. The running step's kind says what the preview does. 1 when started.
    int beginDrag();
    // DragTo: the picks moved by the value; DoAlign2: turned about rotationCentre by value.x degrees;
    // DoStretch: the drag vertices stretched towards the pointer. The outline shown before is drawn away
    // in XOR and the new one drawn.
    int drawDragPreview(const Point3& value);
    // Ends a drag as a move: the rest of the way to the snapped pointer, or with cancel back to where the
    // drag found the picks. Then the command's offset step (noOffsets) or "moveselrel"; advance 0 leaves
    // that to the caller (the command line advances after a typed point).
    int endDragMove(int cancel, int advance = 1);
    // The drag's base point put on the point: the picks end displaced by the point minus the base.
    int endDragMoveAt(const Point3& point, int advance = 1);
    // A drag left without its end (another command, Escape, a mode change): the outline goes and, unless
    // putBack is 0, the picks go back to where the drag found them.
    void abandonDrag(int putBack = 1);
    bool dragRunning() const { return previewPart != nullptr; }
    // The outline in XOR: drawn once it shows, twice it is gone.
    void drawDragOutline(const IntPolylineList& outline);
    int dragKind = 0;                    // the step kind that began the drag
    Extent dragFoundBox;                 // the picks' box where the drag found them
    std::vector<Point3> dragVertices;    // picked elements' ends in path order, a huge point between chains

    // --- turning the picks (TransformSteps.cpp)
    // Ends the align2 turn: kept, or taken back with cancel; without a turn running, the picks turn back
    // by rotationAngle about rotationCentre.
    int endDragRotate(int cancel);
    Point3 rotationCentre;               // the base point of align2
    double rotationAngle = 0;            // no command stores an angle here any more
    double alignTurn = 0;                // how far the align2 preview has turned the picks

    // --- the command line (PartCanvasCommandLine.cpp)
    int enterCommand(const char* text);
    void historyBack();
    void historyForward();
    int parseOption(const String& line);
    int interpretTypedNumber(double value, int& numberGiven, int& pointGiven, Point3& point);
    // "baseqty N": the current job part's pieces per item become N through the part's quantity change; a
    // field that is no whole number from 1 up, or a part whose count may not change, is told and changes
    // nothing. 1 when changed.
    int changeBaseQuantity(const std::string& field);

    // --- picking (PartCanvasPicking.cpp)
    int findIslandPick(Island* island);
    int findElementPick(ElementIterator& it, int count, const Extent* box);
    int findShapePick(PartRecord* shape);
    int pickIsland(Island* island);
    int unpickIsland(Island* island);
    int pickElement(ElementIterator& it, int count, const Extent* box);
    int pickShape(PartRecord* shape);
    int unpickElement(ElementIterator& it, int explode, uint32_t mask);
    int unpickShape(PartRecord* shape);
    void explodeIslandPicks(uint32_t mask);
    int pickInFrame(int elements, int toggle);
    void pickAll();
    int pickShapeNear(int pickNothing, int unpick);
    int findHoverElement();
    void completeSpans(int withMarks);
    void pickShortLines(double length);
    void invalidateWorldBox(const Extent& box);
    bool isMouseMode() const;
    void pickAllInPart();
    void pickHover(int elements, int toggle);
    void pickSpanToAnchor(int toggle);
    bool spanIsForward(ElementIterator& position);
    void drawSpanMarks(ElementIterator& from, ElementIterator& to);
    void drawSpanPreview();
    void keepSimpleElementPicks();
    void segmentArcPicks(double tolerance, ElementIterator* end);
    void sortPicks();
    // The picked elements and islands in the highlight colour, over the part.
    void drawPickedItems();
    bool isPickedShape(const PartRecord* shape) const;
    // The union of the picked items' boxes.
    Extent pickedItemsBox();

    // --- the command engine's state
    DynPtrArray<EditCommand> commands;   // owned, in registration order
    EditCommand currentCommand = EditCommand::makeDefault();
    EditCommand lastCommand = EditCommand::makeDefault();
    EditCommand defaultCommand = EditCommand::makeDefault();
    int32_t stepIndex = -1;
    int32_t pickKind = 2;
    bool relativeMode = false;
    std::vector<int> relativeModeStack;
    bool polarMode = false;
    bool promptsOn = true;
    Point3 movedStartPoint = HugePoint();
    Point3 dragStartPoint;
    Point3 lastMovePoint = HugePoint();
    Point3 lastPreviewPoint;
    Point3 dragBase;                     // where the drag of the picks began
    DynPtrArray<PickedItem> pickedItems;     // owned
    DynPtrArray<PickedItem> dragPickCopies;  // owned: the picks as a drag found them
    bool freshPick = false;
    bool keepPicks = false;
    bool busy = false;
    bool arcAngles = false;
    int boxMode = -1;                    // -1 idle, 0 armed, 1 first point taken
    int lineMode = -1;
    PathElement* firstTangent = nullptr;    // not owned
    PathElement* secondTangent = nullptr;   // not owned
    ElementIterator spanAnchor;
    ElementIterator spanEnd;
    ElementIterator spanPreviewHover;
    bool spanForward = true;
    int spanState = 0;
    std::vector<Point3> startPoints;
    // Owned: each island as it was before its first start move since the undo step was taken, so that a
    // second move starts again from it and leaves no split behind at the first one's place.
    std::vector<std::unique_ptr<Island>> startOriginals;
    // The command line.
    CommandBar* commandBar = nullptr;    // a child window
    ToolUsePanel* islandPanel = nullptr; // a child window, made hidden with the canvas
    std::vector<String> history;
    int historyCursor = 0;
    bool orthoOn = false;
    double orthoBand = HugeCoordinate;
    bool rulerReadout = true;
    int circleSegments = 360;
    bool moving = false;
    bool commandBarShown = false;
    // The user's switch (View, command bar): off, the bar stays hidden in the command modes too.
    bool commandBarSwitch = true;
    int32_t commandBarHeight = 0;        // pixels of the command bar while it shows
    PathElement* lastDrawnElement = nullptr;   // owned: a copy of the last element put into the part
    Point3 arcStartPoint;                // the arc under construction's start and end as given
    Point3 arcEndPoint;
    bool arcPending = false;             // the three-point arc waits for its second point
    int markKind = 1;                    // 1, 4 or 16: what the next reference mark is
    int markCounter = 1;                 // the number of the next "R%i" mark
    PathElement* rubberLine = nullptr;   // owned: the line under construction
    PathElement* rubberElement = nullptr;   // owned: the arc under construction
    PathElement* dragElement = nullptr;     // owned: the circle under construction
    Island* previewIsland = nullptr;     // owned
    Part* previewPart = nullptr;         // owned
    DynPtrArray<Island> previewIslands;  // owned
    IntPolylineList rubberPolylines[2];  // the shape drawn now, and the one drawn before

    // --- the common-line layout (PartCanvasCommon.cpp)
    // The part becomes rows of perRow copies of itself packed at commonGap (every second copy turned or
    // mirrored by the running command's arrangement), then, when the cutting time allows, one common-line
    // part. 1 when copies were made and the common-line part was accepted or built. A block of more than
    // a million elements is refused and the part left as it was.
    int buildCommonArray(int rows, int perRow);
    // 1 when the part was replaced by its common-line part.
    int makeCommonLinePart();
    double commonGap = 0;
    double commonTolerance = 1;
    // The common-line build (half the gap, the tolerance) and the cutting-time estimate of a part; the
    // tests put their own in. Empty: the geometry's builder and the job part's estimate.
    std::function<Part*(Part& part, double offset, double tolerance, int& succeeded)> commonLineBuild;
    std::function<double(Part& part)> cutTimeOf;

    // --- the slice mode (PartCanvasSlice.cpp)
    // With set: the slice snap on or off and its cursor. Answers whether it is on.
    int sliceSnap(int on, int set);
    void resetSliceMode(int show);
    int sliceModeButtonDown(WindowMessage& m);
    int sliceModeMove(WindowMessage& m);
    // The islands of the shown layer choices, then the slice lines and the line being drawn or dragged.
    void drawSlices(const Extent* clip);
    // The two slice rulers with their scales, in slice mode; the normal rulers go either way.
    int showSliceRulers();
    // The slicer's lines of the kind (0 radial, 1 horizontal, 2 vertical) appended to the slice lines.
    int addSliceLines(int kind);
    // A full-length vertical or horizontal line that follows the pointer until it is placed.
    void beginFullLengthLine(bool vertical);
    // rulers: the normal rulers back and the editor in mode 0; lines: every slice line goes.
    int endSliceMode(int rulers, int lines);
    int addSliceSnaps();
    // The islands of the layer (negative: 999) replaced by one island of copies of the slice lines, in the
    // working part or the part given.
    int makeSliceIsland(int layer, Part* into = nullptr);
    int mergeSliceLines();
    int chainSliceLines();
    // A negative reach is the pick radius.
    int joinAtCorner(PathElement* a, PathElement* b, double reach, int apply);
    // The slice line under the point: its index, or -1; end 1 at its end, -1 at its start, else 0.
    int hitSliceLine(const Point3& p, int& end);
    // The slice line being dragged goes back to the list (where it was taken from).
    void putBackSliceLine();
    // The line being drawn or dragged goes into the list, or away when it has no length; links again.
    void placeSliceLine();
    DynPtrArray<PathElement> sliceLines;   // owned
    int sliceDragEnd = 0;                // 1 the end follows the pointer, -1 the start, 0 the whole line
    bool sliceSnapOn = false;
    int sliceLineHome = -1;              // where the dragged slice line was in the list; -1 a new one
    std::vector<std::unique_ptr<SliceLayerChoice>> sliceLayers;   // the layers offered for slice lines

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
    // The open outline of the current layer that the draft starts or ends on, with the draft's elements
    // moved into it; none when it stays an island of its own.
    Island* joinDraft(Island& draft);
    int onMarkCommand(WindowMessage& m);
};
