#pragma once
// The part editor: the MDI child in which the user inspects and redraws the flat parts of one job item.
// It edits a private copy of the request's item on its canvas, one job part at a time, and gives the
// edited item back through a request to the main frame (add to the job, refresh the job's item, or write
// the item file), or throws it away. A frame keeps one editor; a second request goes to the open one,
// which first asks what to do with the item it holds.
//
// The editor works in a mode (the mouse modes and drafting) and a drafting state (drafting, inspection,
// or one drafting command started from inspection) that choose the menu, the title and what the canvas
// does with the mouse.

#include "editor/SliceLines.h"
#include "foundation/DynPtrArray.h"
#include "foundation/PartEditRequest.h"
#include "foundation/String.h"
#include "framework/MdiFrame.h"

#include <cstdint>
#include <string>
#include <vector>

class ComboBox;
class Island;
class JobItem;
class ToolBar;
struct LayerChoiceSource;
struct MenuFacts;
class Job;
class JobPart;
class Menu;
class Part;
class PartCanvas;
class ProgressBar;
class PushButton;
class ReportSettings;
class StatusBar;
class ToolTip;

class PartEditor : public MdiChild {
public:
    static constexpr int SnapNameCount = 14;

    // The parent is the frame's MDI client, which is also where the editor's requests go.
    PartEditor(Window* client, const PartEditRequest& request);
    ~PartEditor() override;

    int onClose(WindowMessage& m) override;
    int onActivate(WindowMessage& m) override;
    // The MDI activation: the canvas resets its mode state, and takes the settings again when activated.
    int onChildNotice(WindowMessage& m) override;

    // --- requests, saving and closing
    void loadRequest(const PartEditRequest& newRequest);
    // The frame found this editor open: 1 when the user cancelled (the current item stays).
    int openRequest(const PartEditRequest& newRequest);
    // Gives the edited item back; a refusal on the way (the file not written, the placed parts kept on the
    // sheets) leaves it loaded.
    void save(int closeAfter);
    // 1 when the user declined.
    int discard(int closeAfter);
    // Nonzero keeps the window open.
    int queryClose();
    void applySettings();

    // --- parts
    JobItem* editedItemPointer() { return &editedItem; }
    JobPart* currentPart() const;
    int currentPartIndex() const { return partIndex; }
    void selectPart(int index);
    void selectPartOf(JobPart* part);
    void replaceGeometry(Part* geometry);
    void updateTitle();
    // The item's full name and, with a part shown, its label and geometry name, "*" for a split part and
    // the insulation mark: the title's and an NC sheet's name.
    String shownPartName() const;
    void updatePartButtons();
    int showProgress(const char* text);
    // The scale dialog on the part; 1 when the part was scaled (PartTools.cpp).
    int scalePart();
    // The part information dialog (PartTools.cpp).
    int showPartInformation();
    // The snap settings dialog; 1 when its settings were taken (PartTools.cpp).
    int editSnapSettings();
    // The part's AUTOTEXT label, made once, in the connector text dialog (PartTools.cpp).
    int editAutoText();
    // A circular or rectangular hole sized in its dialog, placed at the snapped point and moved with the
    // mouse; 1 when one was added (PartTools.cpp).
    int addHole(bool rectangular);
    // The islands of another item file's first part, chosen in the catalogue's file dialog, added picked
    // and moved with the mouse; 1 when any came in (PartTools.cpp).
    int importItemGeometry();
    // The translate dialog: the whole part, or the picked islands, moved and turned (PartTools.cpp).
    int translatePart();
    // Every part of the item as a DXF file, under a name the user chooses; the number written
    // (PartTools.cpp).
    int exportDxf();
    // A new empty part before the current one, holding what the clipboard holds where it was copied from;
    // one step of the job undo (PartTools.cpp).
    int pasteIntoNewPart();
    // The dimension style dialog on the database's appearance; 1 when it was saved (PartTools.cpp).
    int editDimensionStyle();
    // The simplify settings, then fewer elements on the whole part or the picked islands, in one undo step
    // when anything changes; 1 when the count went down (PartTools.cpp).
    int simplifyPart();
    // The part's pieces that do not hang together become parts of their own, in one step of the job undo;
    // a part of one piece is left as it is. 1 when it was separated (PartTools.cpp).
    int separatePart();
    // Paste into a new part, which then leaves the item as a new item of its own: to the job, or without a
    // job to an item file; the frame's answer (PartTools.cpp).
    int pasteIntoNewItem();
    // The shown part's NC program on a sheet of its own, numbered from NC.INI of the main folder and written
    // for the current machine, then, when the set-up asks for it, the sheet's reports of PRINT96.INI of
    // the main folder chosen and printed; 1 when written (PartTools.cpp).
    int writePartNc();
    // The request's part reports chosen and printed for the item, or for the shown part alone; 0 when
    // there is no part report or the choice was cancelled (PartTools.cpp).
    int printParts(bool shownPartOnly);
    // One drafting command that first takes the part's flagged (degenerate) elements away, in one undo
    // step when there are any, and then joins loose elements ("custrepair"); the elements taken
    // (PartTools.cpp).
    int repairPart();
    // The item properties sheet on the edited copy, with everything editable and the job's defaults for a
    // new item; what it gives is applied to the copy only. 1 when applied (PartTools.cpp).
    int editItemProperties();
    int hideProgress();

    // --- modes and drafting (PartEditorModes.cpp)
    void setMode(int newMode, int redraw);
    int toggleDrafting(int markPassed, int stay);
    void startOneCommand();
    void leaveCommand(int toggle);
    bool rulersShown() const;
    bool isDrafting() const { return draftingState > 0; }
    int checkPart();
    int checkPartRounds();
    static String checkStatusText(int32_t flags);
    // The Tab cycling over the snap names.
    void cycleSnap(bool forward);
    // The undo menu item's text and state: the newest undo step of the part, or the last drawn element.
    String undoMenuText(bool& enabled);
    // The snap dialog's choice taking over (mask, aperture); the dialog itself opens elsewhere.
    void takeSnapSettings(int32_t mask, int32_t aperture);

    // --- menus, tool bars and routing (PartEditorMenus.cpp)
    // What an id of the menus, the tool bars or the keys does; with a route log the id is only written
    // down ("id word").
    void routeCommand(int id);
    // WM_INITMENU: the undo item's text, and every item enabled and checked as the state says.
    void updateMenus();
    MenuFacts menuFacts() const;
    void fillLayerChoice();
    void onLayerSelected();
    // The drawing bars while drafting, the slice bar while slicing.
    void showToolBars();
    std::vector<std::string>* routeLog = nullptr;   // not owned
    ToolBar* toolBars[3] = {};           // draw, edit, slice; children
    ComboBox* layerChoice = nullptr;     // on the edit bar
    ComboBox* ratioCombo = nullptr;      // on the slice bar

    // --- slicing (PartEditorSlice.cpp)
    // Mode 4 with the slice rulers, bar and menu; the kept and marked layers' lines as the settings say.
    int enterSliceMode();
    // The slice-line graph rebuilt from the canvas's lines.
    int linkSliceLines();
    // A copy, labelled "m", of every line of the layer's islands appended to the slice lines.
    int markLayerSliceLines(int32_t layer);
    int addSliceLinesFromLayers();
    int sliceSettings();
    int seamOptions();
    // The part cut along the slice lines; its pieces replace it as one undo step. 1 when it was cut.
    int slice();
    // The first pass of the slice over the working list; answers its length.
    int cutAlongSliceLines(DynPtrArray<Part>& parts);
    void prepareCutGeometry(Part& part);
    // Whether the line takes part in a link of the graph.
    bool sliceLinked(const PathElement* line) const;
    // The seam the slice uses: the takeoff setting of the item's kind.
    int32_t sliceSeam() const;
    SliceGraph sliceGraph;

    // --- what the canvas and the commands read
    int mode = 0;
    int draftingState = 0;
    PartEditRequest request;
    JobItem& editedItem;                 // owned (made by the constructor)
    PartCanvas* canvas = nullptr;        // a child window
    bool saved = false;
    bool discarded = false;
    bool lockTaken = false;
    String snapNames[SnapNameCount];
    int currentSnap = 0;                 // the Tab index in force (or the dialog's mask)
    int rememberedTabIndex = 0;
    bool dialogMaskInForce = false;
    int32_t currentLayer = 0;
    int32_t ratioChoice = 1;
    int32_t seamNumber = 0;
    int32_t importAll = 0;               // importing takes a file's first part only
    Window* requestTarget;               // not owned: the frame's MDI client

    // --- window parts
    Menu* menus[3] = {};                 // inspection, drafting, slicing; the attached one is the frame's
    int attachedMenu = 0;
    StatusBar* statusBar = nullptr;
    ProgressBar* progressBar = nullptr;
    PushButton* previousButton = nullptr;
    PushButton* nextButton = nullptr;
    PushButton* cancelButton = nullptr;
    PushButton* okButton = nullptr;
    String rememberedStatus;
    bool statusRemembered = false;

private:
    void build();
    void attachMenu(int menuId);
    int partCount() const;
    void clearEditedParts();
    // The edited item's fields go back to the request's item, whose own part objects stay.
    void keepPlacedParts();
    // An item that this request owns (new or from a file) is deleted and the request forgets it.
    void dropRequestItem();
    void lockRequestFile();
    int runPartCheck(bool rounds);
    void releaseLock();
    void buildToolBars();
    std::vector<LayerChoiceSource> layerChoiceSources() const;
    int onRoutedCommand(WindowMessage& m);
    void runAction(int id);
    void copyPicks(bool cut);
    void pasteClipboard();
    // The reports of settings chosen and printed for the job; 0 when there is none or the choice was
    // cancelled.
    int printChosen(ReportSettings& settings, Job& job);
    // The part worksheet layouts on the request's report settings (no job: no preview).
    int editPageLayout();

    int onPartButton(WindowMessage& m);
    int onOkButton(WindowMessage& m);
    int onCancelButton(WindowMessage& m);
    int onModeCommand(WindowMessage& m);
    int onSnapCommand(WindowMessage& m);
    int onUndoCommand(WindowMessage& m);
    int onCheckCommand(WindowMessage& m);
    int onToggleDraftingCommand(WindowMessage& m);
    int onLeaveCommand(WindowMessage& m);
    int onEnterCommand(WindowMessage& m);
    int onRulersCommand(WindowMessage& m);
    int onGridCommand(WindowMessage& m);
    int onZoomSelectionCommand(WindowMessage& m);
    int onInitMenu(WindowMessage& m);

    int partIndex = -1;
    int lastPartIndex = -1;
};
