// The canvas: construction, the part it shows, its view rules and its mode state.

#include "editor/PartCanvas.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "editor/CommandBar.h"
#include "editor/EditorRules.h"
#include "editor/PartEditor.h"
#include "editor/ToolUsePanel.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/windows/ViewRuler.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <cmath>

namespace {

// The unset start of the extents that some parts report; such a part is shown on the sheet box.
constexpr double CanvasUnsetCoordinate = 999999999.0;
// The command bar's height in dialog units.
constexpr int CanvasCommandBarUnits = 18;
// The rulers: the top one and the left one, in pixels.
constexpr int CanvasTopRulerWidth = 24;
constexpr int CanvasLeftRulerWidth = 48;

// The box to show when there is no part, or when the part's extents are no use for fitting.
Extent CanvasSheetBox()
{
    const Point3 size = MachineSheetSize();
    return Extent::fromBounds(0, 0, size.x, size.y);
}

// The outlines of the snap markers, closed, 6 pixels about the point.
std::vector<IntPoint> MarkerOutline(std::initializer_list<IntPoint> points)
{
    return std::vector<IntPoint>(points);
}

}  // namespace

Point3 MachineSheetSize()
{
    // The sheet when there is no machine.
    Point3 size(3000.0, 1500.0, 0);
    // Each side falls back on its own: a machine with sizeX 4000 and sizeY 0 gives a sheet of 4000
    // by 1500.
    if (Machine* machine = GetDatabase().currentMachine()) {
        if (machine->sizeX > 0)
            size.x = machine->sizeX;
        if (machine->sizeY > 0)
            size.y = machine->sizeY;
    }
    return size;
}

// Callers share one string, created at the first call; what is assigned through the reference is
// seen by later callers.
String& PartEditorResourceModule()
{
    static String module;
    return module;
}

PartCanvas::PartCanvas(PartEditor* owner)
    : DrawingView(owner, new FillLayoutRule(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE,
                  WS_EX_CLIENTEDGE),
      editor(owner)
{
    snaps.snapMask = EditorSettings::snapMask();
    // resetTransient copies the saved mask back into the active one, so both must start from the
    // same setting.
    snaps.snapMaskSaved = snaps.snapMask;
    snaps.pickRadius = EditorSettings::pickRadius();
    tolerance = GetDatabase().setup().units().tolerance();
    loadColours();
    textFont = Font::constructFromFace("Arial", IntPoint(40, 80), FW_NORMAL);
    markerSquare = MarkerOutline({{-6, 6}, {-6, -6}, {6, -6}, {6, 6}, {-6, 6}});
    markerTriangle = MarkerOutline({{0, -6}, {6, 6}, {-6, 6}, {0, -6}});
    markerCircle = MarkerOutline({{0, -6}, {3, -5}, {5, -3}, {6, 0}, {5, 3}, {3, 5}, {0, 6}, {-3, 5}, {-5, 3},
                                  {-6, 0}, {-5, -3}, {-3, -5}, {0, -6}});
    markerDiamond = MarkerOutline({{0, -6}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}});
    // The pictures of the editor's own cursors come with its mouse modes; until then the modes show the
    // system's arrow and cross.
    cursors[CursorArrow] = new Cursor(IDC_ARROW);
    // Each slot gets a Cursor of its own, even where the picture is the same, because the
    // destructor deletes them one by one.
    for (int i = CursorSelect; i < CanvasCursorCount; ++i)
        cursors[i] = new Cursor(i == CursorSelect || i == CursorStartPoint ? IDC_ARROW : IDC_CROSS);
    for (int id : {CmdAddMark, CmdDeleteMark, CmdToggleMarks})
        onCommand(this, &PartCanvas::onMarkCommand, id);
    setPickKind(2);
    islandPanel = new ToolUsePanel(this);
}

PartCanvas::~PartCanvas()
{
    for (Cursor*& cursor : cursors) {
        delete cursor;
        cursor = nullptr;
    }
    delete checker;
    // Done while the working part still exists, because a slice line in mid-move may have to be
    // put back.
    resetTransient();
    delete lastDrawnElement;
    lastDrawnElement = nullptr;
    delete vertexDragElement;
    delete vertexDragNeighbour;
    pickedItems.deleteAllObjects();
    clipboard.deleteAllObjects();
    commands.deleteAllObjects();
    selection.deleteAllObjects();
    // Only a clone belongs to the canvas. Otherwise the working part is the job part's own
    // geometry and must outlive this view.
    if (ownsWorkingPart)
        delete workingPart;
    delete textFont;
}

int PartCanvas::onSize(WindowMessage& m)
{
    DrawingView::onSize(m);
    return 0;
}

double PartCanvas::pixelLength(double pixels) const
{
    return std::fabs(transform.screenToWorldX(pixels));
}

int PartCanvas::loadColours()
{
    highlightColour = colourOf("TC_SL");
    backgroundColour = colourOf("NC_SH");
    setBackgroundColour(backgroundColour, false);
    invalidate();
    return 0;
}

Colour PartCanvas::colourOf(const char* key) const
{
    return ColoursOf(GetDatabase()).colourByName(key);
}

ColourTable* PartCanvas::colourGroup(const char* prefix) const
{
    return ColoursOf(GetDatabase()).subTable(prefix);
}

// In a drafting state above 0 only contours count, otherwise everything selectable; loadPart
// measures the part with this mask when it fits the view.
int PartCanvas::islandMask() const
{
    return editor->draftingState > 0 ? MaskContour : MaskSelectableAll;
}

void PartCanvas::recomputeOrigin()
{
    const IntPoint p = transform.worldToScreen(Point3(0, 0, 0));
    POINT pt{p.x, p.y};
    // The origin is kept in the editor's client coordinates. Until both windows exist it stays in
    // the canvas's own, and is marked as known all the same.
    if (handle() && editor->handle())
        MapWindowPoints(handle(), editor->handle(), &pt, 1);
    originOnEditor = IntPoint(pt.x, pt.y);
    originKnown = true;
}

// Shows the editor's current part. Drags, picks and mode state go first, since they may point into
// the old part, which releaseWorkingPart can delete. Then the working part is set, the view fitted
// on request, the checker built and the mode state set up again. Returns 1 in a mouse mode,
// otherwise 0, also when there is no part.
int PartCanvas::loadPart(int keepView, int fit)
{
    resetTransient();
    clearPicks();
    forgetPartPicks();
    resetModeState(0);
    originKnown = false;
    releaseWorkingPart();

    JobPart* part = editor->currentPart();
    if (!part) {
        setExtents(CanvasSheetBox(), false, nullptr);
        recomputeOrigin();
        return 0;
    }
    JobItem* item = editor->editedItemPointer();
    if (item->item && part->geometry) {
        // A developed item keeps its own parts: the editor works on a copy, which becomes a stored version
        // of the part at the first change.
        if (EditorSettings::showReferencePart())
            referencePart = part->geometry;
        workingPart = part->geometry->clone(0);
        ownsWorkingPart = true;
    } else {
        // A part without geometry gets an empty one, stored in the job part and so not owned here.
        // Edits in this branch act directly on the job part's geometry.
        if (!part->geometry)
            part->geometry = new Part;
        workingPart = part->geometry;
        workingPart->layoutShapes();
        workingPart->invalidate(true, true, true);
    }

    if (fit) {
        workingPart->invalidate(true, true, true);
        Extent box;
        workingPart->extents(box, static_cast<uint32_t>(islandMask()));
        // The reference part is drawn into the fit as well, so that both it and the edited copy
        // lie within the extents.
        if (referencePart) {
            Extent other;
            referencePart->extents(other, static_cast<uint32_t>(islandMask()));
            box = box.united(other);
        }
        const bool unset = !box.isValid() || box.isEmpty() || box.minX() == CanvasUnsetCoordinate ||
                           box.minY() == CanvasUnsetCoordinate;
        if (unset)
            setExtents(CanvasSheetBox(), false, nullptr);
        else
            setExtents(box, keepView != 0, nullptr);
        recomputeOrigin();
        refresh(0, 1);
    }

    delete checker;
    // The checker works on the part it is given here, so it has to be made anew for each working
    // part. The standard check is then run only outside drafting and only for a part not marked
    // clean.
    checker = new PartChecker(workingPart);
    checker->markAll();
    if (!editor->isDrafting() && part->checkFlags != CheckClean)
        checker->checkStandard();

    // The call with 0 above cleared the old state; this one, with the new part in place, sets the
    // cursor and may bring back the panel.
    resetModeState(1);
    if (IsMouseMode(editor->mode))
        return 1;
    // Only a load that fits the view starts the command mode again; a reload without fit does not.
    if (fit && editor->mode == ModeDrafting)
        beginCommandMode(pickKind);
    return 0;
}

IntRect PartCanvas::drawingRect() const
{
    // A bar that is shown but not yet measured counts with its nominal 18 dialog units turned into
    // pixels; a hidden bar takes no room.
    const int bar = commandBarShown ? (commandBarHeight > 0 ? commandBarHeight : IntPair(0, CanvasCommandBarUnits).inPixels().y)
                                    : 0;
    return CanvasDrawingRect(DrawingView::drawingRect(), bar);
}

// Moves the view to the box, or returns 0 and changes nothing if the box lies wholly outside the
// extents. The snap marker and drag frame are dealt with before the view moves, while their screen
// positions still hold; afterViewChange then draws the frame at its new place.
int PartCanvas::showBox(const Extent& box)
{
    if (!box.intersects(extents))
        return 0;
    if (autoGridSpacing)
        gridSpacing = Point3(100, 100, 0);
    updateSnapMarker(0);
    // No real mouse position has these coordinates, so the stored marker position cannot match a
    // later one.
    markerPosition = IntPoint(2147483647, 2147483647);
    markerKind = 0;
    const bool frameShown = dragging;
    if (frameShown)
        drawDragFrame(nullptr, nullptr);
    if (editor->isDrafting()) {
        selection.deleteAllObjects();
        selection.setSize(0);
        rubberPolylines[0].reset();
        rubberPolylines[1].reset();
    }
    const int shown = DrawingView::showBox(box);
    update();
    afterViewChange(frameShown);
    return shown;
}

IntPoint PartCanvas::panBy(const Point3& offset)
{
    updateSnapMarker(0);
    markerPosition = IntPoint(2147483647, 2147483647);
    const bool frameShown = dragging;
    if (frameShown)
        drawDragFrame(nullptr, nullptr);
    // The shift is measured on the world origin and not taken from the offset, so the result is
    // what the scroll really did. An origin that goes from (100, 200) to (130, 200) returns (30,
    // 0).
    const IntPoint before = transform.worldToScreen(Point3(0, 0, 0));
    scrollBy(offset);
    const IntPoint after = transform.worldToScreen(Point3(0, 0, 0));
    afterViewChange(frameShown);
    return IntPoint(after.x - before.x, after.y - before.y);
}

void PartCanvas::afterViewChange(bool frameShown)
{
    // The mouse may stand still while the drawing moves beneath it, so its world point has to be
    // worked out again.
    currentPoint = transform.screenToWorld(screenToClient(cursorPos()));
    recomputeOrigin();
    // The drag frame keeps its world corners.
    if (frameShown) {
        dragStart = transform.worldToScreen(dragBox.min);
        dragEnd = transform.worldToScreen(dragBox.max);
        drawDragFrame(nullptr, nullptr);
    }
}

void PartCanvas::releaseWorkingPart()
{
    // The checker was built on the working part, so it goes first. The reference part is the job
    // part's geometry and is only let go, not deleted.
    delete checker;
    checker = nullptr;
    if (ownsWorkingPart)
        delete workingPart;
    workingPart = nullptr;
    referencePart = nullptr;
    ownsWorkingPart = false;
}

void PartCanvas::showRulers(int on, int remember)
{
    const bool shown = hasRuler(RulerTop) || hasRuler(RulerLeft);
    if ((on != 0) != shown) {
        // Copied before the rulers change the drawing area, so that the same part of the drawing
        // can be shown again afterwards.
        const Extent before = shownBox;
        if (on) {
            showRuler(RulerTop, CanvasTopRulerWidth);
            showRuler(RulerLeft, CanvasLeftRulerWidth);
        } else {
            hideRuler(RulerTop);
            hideRuler(RulerLeft);
        }
        if (before.isValid() && !before.isEmpty())
            DrawingView::showBox(before);
    }
    // The setting is kept separately for drafting and for the other use of the editor.
    if (remember)
        EditorSettings::setRulersShown(editor->isDrafting(), on != 0);
}

int PartCanvas::zoomToSelection()
{
    Extent box;
    bool any = false;
    for (ElementIterator* it : selection) {
        if (!it || !it->island)
            continue;
        Extent islandBox;
        it->island->extents(islandBox, MaskContour);
        // The first box is taken as it is, so the union never includes the default box from before
        // the loop.
        box = any ? box.united(islandBox) : islandBox;
        any = true;
    }
    if (!any)
        return 0;
    // While drafting, showBox empties the selection, which does no harm here because the box is
    // already complete.
    return showBox(box);
}

int PartCanvas::refreshMode()
{
    editor->setMode(editor->mode, 0);
    return 1;
}

// With show 0 this takes down the state of a mode or part being left; with another value it also
// sets the cursor for the editor's current mode. The drag and vertex state is dropped in both
// cases.
void PartCanvas::resetModeState(int show)
{
    dragging = false;
    // A start drag does not outlive its mode or the part: the island it held may be gone after a reload.
    editedIsland = nullptr;
    nearestIslandIndex = 0;
    // The placed islands of the sequence and an end drag do not outlive their mode or the part.
    if (editor->mode == ModeSequence)
        resetSequenceMode(0);
    resetVertexMode(0);
    hoverConnector = nullptr;
    // The selection mode shows its selection's set-up again; leaving it without show takes the panel away.
    if (!show)
        hideIslandPanel();
    else if (editor->mode == ModeSelect && selection.count() > 0)
        showIslandPanel();
    if (show) {
        const int mode = editor->mode;
        int cursor = CursorArrow;
        switch (mode) {
        case ModeSelect: cursor = CursorSelect; break;
        case ModeStartPoint: cursor = CursorStartPoint; break;
        case ModeSequence: cursor = CursorSequence; break;
        case ModeElementEnds: cursor = CursorVertex; break;
        case ModeSlice: cursor = CursorDrafting; break;
        case ModeDrafting: cursor = CursorDrafting; break;
        default: break;
        }
        setClassCursor(cursors[cursor], false);
    }
    relayout();
}

int PartCanvas::relayout()
{
    if (layoutRule())
        layoutRule()->rearrange();
    if (commandBar && commandBar->handle() && handle()) {
        RECT client{};
        GetClientRect(handle(), &client);
        // The bar fills the full width at the bottom edge: in a client area 600 pixels high, a bar
        // of 30 starts at 570.
        commandBar->place(0, client.bottom - commandBarHeight, client.right, commandBarHeight);
    }
    return 0;
}

// Accepts only types 1 and 2. Transient state from the previous mode is cleared first, and the
// command starts last, when the mode, the pick kind and the bar are in place.
int PartCanvas::beginCommandMode(int type)
{
    if (type != 1 && type != 2)
        return 0;
    resetTransient();
    editor->setMode(ModeDrafting, 0);
    pickKind = type;
    setPickKind(type);
    showCommandBar(commandBarSwitch);
    startCommand(idleCommandWord());
    return 1;
}

// Ends whatever is in progress and frees its helper objects. Pointers are set to null after each
// delete, since this runs at every load, at the start of a command mode and in the destructor,
// often with nothing left to free.
int PartCanvas::resetTransient()
{
    // The frame must be handled before dragging is set to false and while there is still a window
    // to draw in.
    if (dragging && handle())
        drawDragFrame(nullptr, nullptr);
    dragging = false;
    abandonDrag();
    busy = false;
    arcAngles = false;
    arcPending = false;
    rubberPolylines[0].reset();
    rubberPolylines[1].reset();
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    startPoints.clear();
    startOriginals.clear();
    delete previewPart;
    previewPart = nullptr;
    previewIslands.deleteAllObjects();
    previewIslands.setSize(0);
    pickedPoints.clear();
    delete rubberElement;
    rubberElement = nullptr;
    delete dragElement;
    dragElement = nullptr;
    // A slice line being moved stays a slice line.
    if (rubberLine && sliceLineHome >= 0)
        putBackSliceLine();
    delete rubberLine;
    rubberLine = nullptr;
    delete previewIsland;
    previewIsland = nullptr;
    dropDraftSnaps();
    spanAnchor.detach();
    spanEnd.detach();
    spanPreviewHover.detach();
    // Cleared without a delete, unlike the rubber and preview objects above.
    firstTangent = secondTangent = nullptr;
    boxMode = lineMode = -1;
    snaps.snapMaskMode = true;
    snaps.snapMask = snaps.snapMaskSaved;
    moving = false;
    return 0;
}

void PartCanvas::showCommandBar(bool on)
{
    // The bar is created the first time it is wanted, and only once the canvas has a window to
    // hold it.
    if (on && !commandBar && handle()) {
        commandBar = new CommandBar(this);
        commandBar->run(0);
    }
    if (!commandBar || !commandBar->handle())
        return;
    // The flag alone is not trusted: IsWindowVisible is also false while a parent is hidden, so a
    // request to show the bar then goes through again.
    if (commandBarShown == on && IsWindowVisible(commandBar->handle()) == (on ? TRUE : FALSE))
        return;
    commandBarShown = on;
    if (on) {
        // MapDialogRect scales by the dialog's font, an eighth of its base height per vertical
        // unit: with a base height of 16 pixels, 18 units become 36. The height must be known
        // before relayout places the bar.
        RECT bar{0, 0, 0, CanvasCommandBarUnits};
        MapDialogRect(commandBar->handle(), &bar);
        commandBarHeight = bar.bottom;
    }
    ShowWindow(commandBar->handle(), on ? SW_SHOW : SW_HIDE);
    relayout();
    // A bar that comes up asks at once: for the next command, or for the running command's step.
    if (on)
        showPrompt(nullptr);
}

void PartCanvas::forgetPartPicks()
{
    pickedItems.deleteAllObjects();
    pickedItems.setSize(0);
    dragPickCopies.deleteAllObjects();
    dragPickCopies.setSize(0);
    // A drag over them is over: nothing is left to move back.
    delete previewPart;
    previewPart = nullptr;
    dragVertices.clear();
    rubberPolylines[0].reset();
    rubberPolylines[1].reset();
    // The list holds addresses, so detach reaches the members themselves; a list of iterators
    // would only detach copies.
    for (ElementIterator* held : {&spanAnchor, &spanEnd, &spanPreviewHover})
        held->detach();
}

void PartCanvas::showIslandPanel()
{
    if (islandPanel && workingPart)
        islandPanel->showFor();
}

void PartCanvas::hideIslandPanel()
{
    if (islandPanel)
        islandPanel->hidePanel();
}

void PartCanvas::clearPicks()
{
    // The picked items of the command modes go with the selection of the mouse modes.
    const bool any = selection.count() > 0 || pickedItems.count() > 0;
    if (selection.count() > 0)
        hideIslandPanel();
    selection.deleteAllObjects();
    selection.setSize(0);
    hover.detach();
    pickedItems.deleteAllObjects();
    pickedItems.setSize(0);
    if (any)
        invalidate();
}

void PartCanvas::selectAllIslands()
{
    if (!workingPart)
        return;
    // The new selection replaces the old one. Empty entries and islands that cannot be selected
    // are passed over, and the redraw at the end happens even if nothing was selected, so that old
    // highlights go.
    selection.deleteAllObjects();
    selection.setSize(0);
    for (Island* island : workingPart->islands)
        if (island && island->isSelectable())
            selection.insertAt(new ElementIterator(0, island));
    if (selection.count() > 0 && editor->draftingState == StateInspection)
        showIslandPanel();
    invalidate();
}

int PartCanvas::takeMousePoint(const WindowMessage& m)
{
    if (!workingPart)
        return 0;
    // The casts keep the sign. With the mouse captured, a point 5 pixels left of the window
    // arrives as 65531 and must be read as -5.
    mouseScreen = IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    currentPoint = transform.screenToWorld(mouseScreen);
    return 1;
}

// Serves the three mark commands registered in the constructor, told apart by the id in the low
// word. Returns 1 for these and 0 for any other id.
int PartCanvas::onMarkCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdAddMark: addMarkAtSnap(); break;
    case CmdDeleteMark: deleteMarkAtSnap(); break;
    case CmdToggleMarks: toggleMarks(); break;
    default: return 0;
    }
    return 1;
}
