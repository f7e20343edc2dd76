#pragma once
// The sheet view of the nest detail window: one nested sheet of the open job with its placed parts, and
// the hand editing of those placements. Parts are picked up into a selection of two parallel lists: the
// fixed parts, always at the last collision-free place, and test copies that follow the pointer exactly;
// a drag moves the test copies and lets the fixed parts follow as far as the collision tests allow, and the
// screen shows both as XOR outlines over the finished picture.
//
// Every change of the layout asks the window first (MsgNestMayEdit), is bracketed as one undo step (the
// layout as it was, with the shown box, tool and layer filter), and tells the window which job parts' placed
// quantities changed. Quantities move only through the layouts' take and return operations, so that for
// every job part the pieces still to nest and those placed on the sheets always add up to its quantity.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "nesting/LayoutGroup.h"
#include "windows/sheets/SheetView.h"

#include <memory>
#include <vector>

class DrawContext;
class TraceClock;
class Island;
class IslandLink;
class Job;
class JobPart;
class NestPartList;
class Part;
class PartList;
class Sheet;

// The messages the view sends to its own window, for the handlers the window registers.
enum : unsigned {
    MsgNestJobPartsChanged = 0x803B,   // lParam: a DynPtrArray<JobPart> (duplicates possible)
    MsgNestSelectionChanged = 0x803C,
    MsgNestMayEdit = 0x803D            // the handler's answer; 0 refuses the edit
};

// One entry of the layer filter: the layer of an island's first element and the island's cut-path kind.
struct LayerFilterEntry {
    String name;
    int kind = 0;

    bool operator==(const LayerFilterEntry& other) const { return kind == other.kind && name.equals(other.name); }
    // "%s: [%s]" with the kind's text and the name.
    String text() const;
};

// One undo step: the layout as it was when the step began, and where the view stood.
class NestEditStep {
public:
    NestEditStep(LayoutGroup* snapshot, const char* description, const Extent& box, int toolType, int filterIndex);
    ~NestEditStep();
    NestEditStep(const NestEditStep&) = delete;
    NestEditStep& operator=(const NestEditStep&) = delete;

    // The snapshot's bytes, the description rounded to 32 bytes plus 32 when there is one, and 80.
    int byteSize() const;

    std::unique_ptr<LayoutGroup> snapshot;
    String description;
    Extent box;
    int toolType = ToolNone;
    int filterIndex = -1;
};

class NDetailSheetView : public SheetView {
public:
    // The cap of the undo history's bytes, the newest step not counted.
    static constexpr int UndoByteLimit = 1024000;
    // The part check's fault bits that make a part nest, and be tested, as boxes.
    static constexpr int RectangleCheckBits = 0x2E;

    // The tools select, move and rotate, zoom and measure, in that order; the move tool current; the sheet
    // bound (none is allowed).
    NDetailSheetView(Window* parent, LayoutRule* rule, unsigned style, Job* job, Sheet* sheet);
    ~NDetailSheetView() override;

    // --- binding
    // The same sheet again changes nothing. The lists (the window's, per sheet) hold the undo and redo
    // steps; without an undo list nothing is recorded. keep 0: the old sheet may be gone already.
    void setSheet(Sheet* sheet, DynPtrArray<NestEditStep>* undoList, DynPtrArray<NestEditStep>* redoList,
                  int keep);
    void refreshSheet();
    // The machine preparation dialog on the sheet, one undoable step; 1 when it was confirmed.
    int chooseSheetMachine();
    Sheet* currentSheet() const { return sheet; }
    LayoutGroup* currentLayout() const { return layout; }
    Job* currentJob() const { return job; }
    const Part* sheetOutline() const { return outline.get(); }
    PartList* placedParts() const { return placed.get(); }
    // The layouts' parts the cut paths point into, while a tool that edits cut paths is current (or a zoom
    // or measure tool that followed one); none otherwise.
    PartList* workingParts() const { return working.get(); }
    // After the layout was changed elsewhere: the working parts built again for the current tool.
    void rebuildWorkingParts();
    // 0 none, 1 after the first cut order tool, 2 after the second.
    int cutOrderMode() const { return cutOrder; }
    // Whether a tool of the type edits cut paths.
    static bool editsCutPaths(int toolType);

    // --- the layer filter
    const DynPtrArray<LayerFilterEntry>& layerFilters() const { return filters; }
    int layerFilterIndex() const { return filterIndex; }
    void setLayerFilter(int index);

    // --- the window's handlers
    template <class T, class U> void onJobPartsChanged(T* target, int (U::*handler)(WindowMessage&))
    {
        addHandler(target, handler, MsgNestJobPartsChanged);
    }
    template <class T, class U> void onSelectionChanged(T* target, int (U::*handler)(WindowMessage&))
    {
        addHandler(target, handler, MsgNestSelectionChanged);
    }
    template <class T, class U> void onMayEdit(T* target, int (U::*handler)(WindowMessage&))
    {
        addHandler(target, handler, MsgNestMayEdit);
        mayEditAsked = 1;
    }

    // --- the edit guard and the undo history
    // The window's answer; 1 without a window handler.
    int mayEdit();
    void beginChange(const char* description);
    void commitChange(int keep);
    bool hasPendingChange() const { return pending != nullptr; }
    int undo() { return undoRedo(false); }
    int redo() { return undoRedo(true); }
    int undoRedo(bool redo);

    // --- the selection of placed parts (slot i of the placed parts is layout entry i)
    int pickUp(int placedIndex);
    int putDown(int selectionIndex, int putBack);
    int deselect(int selectionIndex, int putBack);
    int select(int placedIndex);
    int selectInBox(const Extent& box, int pick, int drop);
    int clearSelection();
    int selectAll();
    int invertSelection();
    // The first part of the list holding the point; repeatNumber from 1.
    int partIndexAt(PartList* list, const Point3& point, int* repeatNumber);
    JobPart* jobPartAt(const Point3& point);
    String hoverText(const Point3& point);
    int selectedCount() const;
    int placedCount() const;
    int selectionExtent(Extent& box);
    int clipboardCount() const { return clipboard.count(); }
    const std::vector<int>& selectedEntries() const { return selection; }
    PartList* fixedParts() const { return fixed.get(); }
    PartList* testCopies() const { return test.get(); }
    bool isPlacementValid() const { return placementValid != 0; }

    // --- moves
    int moveSelection(const Point3& delta);
    int rotateSelection(double angle);
    int mirrorSelection();
    // Direction 0 +y, 1 -y, 2 +x, 3 -x.
    int slideSelection(int direction);
    int dropSelection(int moved);
    int deleteSelection(int index);
    int copySelection();
    int cutSelection();
    int paste();
    int clearSheet();
    int stepAndRepeat(int direction, int slideFirst);
    int addJobPart(JobPart* jobPart, const NestPartList& partList);
    int editRepeat(int index, int isSelectionIndex);
    // The item properties sheet on the placement's job part; the item's parts are told changed when applied.
    int editItemProperties(int index, int isSelectionIndex);
    // max - min of the allowed angles; 0 without a limit (all three 360).
    double rotationRange();
    int clampAngle(double* angle);
    double rotationCurrent() const { return rotationAt; }
    double rotationMinimum() const { return rotationMin; }
    double rotationMaximum() const { return rotationMax; }
    // Job-part quantities moved from what the layout holds to what the snapshot holds.
    void reconcileQuantities(LayoutGroup& current, LayoutGroup& snapshot);
    void forgetJobParts(Job& job);

    // --- collision tests
    bool partFree(Part& part, bool againstSelection);
    bool listFree(PartList& list, bool alsoAgainstSelection);
    bool testCopiesFree() { return test && listFree(*test, false); }

    // --- drawing
    int eraseBackground(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    void drawXorOutlines(bool current, bool next, bool rubberBox);
    void eraseSelectionOutlines(bool erase);
    void redrawSelectionOutlines(bool draw);
    void collectOutlines(PartList* list, IntPolylineList& collector, bool clearFirst);
    void collectPartOutline(Part* part, IntPolylineList& collector);
    void swapOutlines();
    void invalidatePart(Part* part, int repeatCount, double pitch);
    void invalidateSelected(int index);
    void invalidatePlaced(int index);
    int fillParts();

    // --- SheetView
    int onSize(WindowMessage& m) override;
    int showBox(const Extent& box) override;
    double scrollX(double dx) override;
    double scrollY(double dy) override;
    Point3 scrollBy(const Point3& delta) override;
    IntRect drawingRect() const override;
    Cursor* hoverCursor() override;
    int onToolNotify(ToolNotice& notice) override;
    int drawRubberBox() override;
    int canSwitchTool(int oldType, int newType) override;
    // Asks the window first; an island lead applied goes into the island's cut path too.
    int editIslandLeads(ElementIterator& position) override;

    // --- cut paths, leads and shear lines (NDetailCutPaths.cpp)
    // The islands the tools pick on: the working parts' while they exist, else the placed parts'.
    std::vector<Island*> pickIslands() const;
    // The start of the island's first contour element, with that element.
    bool cutStartOf(int pathIndex, SheetPick& pick) const;
    int nearestCutStart(const Point3& point, double maxDistance, SheetPick& pick) const;
    int moveCutStart(SheetPick& pick);
    int reverseCut(SheetPick& pick);
    // Final: the lead is added; otherwise only previewed. 1 when a lead was (or would be) built.
    int placeLead(SheetPick& pick, double length, bool final, std::shared_ptr<IslandPath>* previewOut = nullptr);
    int removeIslandLead(SheetPick& pick, int index);
    // The lead dialog on the selected islands; OK gives each of them its values. 1 when applied.
    int editLeadsOfSelection();

    // --- the island selection (island mode): the islands refer into the working or placed parts
    const std::vector<Island*>& selectedIslands() const { return islandSelection; }
    void clearIslandSelection();
    // Adds (toggle: adds or removes) the island.
    void selectIsland(Island* island, bool toggle);
    // The islands wholly inside the box.
    std::vector<Island*> islandsInBox(const Extent& box) const;
    void selectIslandsInBox(const Extent& box, bool toggle);
    // Across: a line at y; along: at x. -1 none.
    int findShearLine(bool across, double position, double tolerance, bool takeUp);
    int addShearLine(bool across, double position, double tolerance);
    // The sheet's shear lines (index -1: all) drawn with the context's current pen; 1 when one was drawn.
    int drawShearLines(int index, DrawContext* context);

    // --- the cut trace: the sheet's cuts played in their cutting order (the clock: the system's unless given)
    int traceCutPaths(TraceClock* clock = nullptr);

    // --- links (tool 7 bridges, 8 chains)
    // The island's placed identity; an empty reference (id 0) when none.
    ObjectRef islandRefOf(Island* island) const;
    // Whether the link tools may pick the island under the current layer filter.
    bool passesLayerFilter(Island& island) const;
    // The link of the tool's kind with an end nearest to the point; a chain fills the pick of that end only.
    bool findLink(const Point3& point, int toolType, double maxDistance, LinkPick& out) const;
    // A link of the tool's kind from a's island to b's; 1 when made.
    int createLink(int toolType, SheetPick& a, SheetPick& b);
    // The link's ends (those picks that are valid) take the picks' points, one step.
    int moveLinkEnds(int toolType, LinkPick& pick);
    // The link settings page on the link's own record, one step kept when applied.
    int editLinkProperties(int toolType, IslandLink* link);
    // A bridge by both its ends; a chain by the end picked, first, and its other one.
    int deleteLink(int toolType, LinkPick& pick);

    // --- the cut order tools (mode 1: outer contours only, holes following; mode 2: every cut path)
    int cutOrderCount();
    bool cutOrderLabel(int index, Point3& place);
    int cutOrderItemNear(const Point3& point, double maxDistance);
    int moveInCutOrder(int from, int to);

    // How long the slide search runs: it stops when Esc is held.
    bool escapeHeld() const;

private:
    int onCutPathNotify(ToolNotice& notice);
    int onIslandModeNotify(ToolNotice& notice);
    int onLinkNotify(ToolNotice& notice);
    int onCutOrderNotify(ToolNotice& notice);
    void rebuildOrderIndexes();
    // The island's lead, and with withStart its start, into its cut path.
    void keepInCutPath(Island& island, bool withStart);
    void notifyJobPartsChanged(DynPtrArray<JobPart>& parts);
    void notifySelectionChanged();
    void rebuildLayerFilters();
    void clampFilterIndex();
    void buildOutline();
    void freeSheetParts();
    void freeWorkingParts();
    void buildWorkingParts();
    // The entry of an island: its first element's layer and its kind.
    static LayerFilterEntry filterEntryOf(Island& island);
    // The part's copy that follows the pointer: for a part whose check found faults (the checker's bits
    // RectangleCheckBits), the rectangles of its islands.
    Part* makeTestCopy(Part* part, int entry);
    bool testedAsBoxes(int entry) const;
    bool shapeMode() const;
    // The y step between a placement's drawn copies.
    double repeatPitchOf(const NestLayout& entry) const;
    double tolerance() const;
    bool moveTestCopies(const Point3& offset, bool snap, Point3* corrected);
    void bringTestToFixed();
    void bringFixedToTest();
    void applyToLayout(const Point3& offset, double angle, bool mirror);
    void computeRotationRange();
    // The test copies' reference point and angle made the fixed parts'.
    void alignTestToFixed();
    // After the selection changed: the lists aligned, the outlines drawn, the window told.
    void selectionSettled();
    void slideUntilContact(Point3& total, PartList* second, PartList& moving, int direction, bool againstSelection);
    void collectSelectionJobParts(DynPtrArray<JobPart>& parts);
    // The layout entry of a tool's item: a place in the selection or a placed slot.
    int entryOfItem(int index, int isSelectionIndex) const;
    void appendPlacedEntries(int from);
    Colour selectionPen() const;
    // The scroll with the XOR outlines taken off the screen and drawn again afterwards.
    template <class Scroll> auto withOutlinesAside(Scroll scroll);

    Job* job = nullptr;                    // not owned
    Sheet* sheet = nullptr;                // not owned
    LayoutGroup* layout = nullptr;         // the sheet's
    std::unique_ptr<PartList> placed;
    std::unique_ptr<PartList> working;
    int cutOrder = 0;
    std::unique_ptr<PartList> fixed;
    std::unique_ptr<PartList> test;
    std::vector<int> selection;            // layout entry indexes, parallel to fixed and test
    std::unique_ptr<Part> outline;
    LayoutGroup clipboard;
    IntPolylineList moving[2]{IntPolylineList(128), IntPolylineList(128)};   // current, next
    IntPolylineList fixedOutline[2]{IntPolylineList(128), IntPolylineList(128)};
    int mayEditAsked = 0;
    int placementValid = 1;
    int suppressRedraw = 0;
    double rotationAt = 360, rotationMin = 360, rotationMax = 360;
    DynPtrArray<LayerFilterEntry> filters{true};
    int filterIndex = -1;
    DynPtrArray<NestEditStep>* undoSteps = nullptr;   // the window's
    DynPtrArray<NestEditStep>* redoSteps = nullptr;
    NestEditStep* pending = nullptr;                  // owned
    int pendingKept = 0;                              // a paste's step: kept however its drag ends
    Extent worldBox;                                  // of the client area, at the last paint or erase
    std::vector<Island*> islandSelection;             // not owned
    std::vector<int> orderIndexes;                    // cut order mode 1: the outer contours' cut paths
    Colour sheetColour;
    Colour unusedColour;
    Colour selectionColour;
};
