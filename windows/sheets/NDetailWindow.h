#pragma once
// The window in which the job's nested sheets are worked on one at a time: a sheet chosen by material and
// gauge, the nest sheet view that edits it, the part palette of the parts still to nest, four bars, a
// status bar and a menu. Every sheet keeps its own undo and redo history here, so that moving between
// sheets never mixes them; the histories go with their sheet. A sheet whose NC program or remnant was
// already made is changed only after the user agreed, so that the program on file stays the one that cuts.
// The frame makes one such window and sends its job-level requests (NC output) through the request target.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/CommandEntryList.h"
#include "framework/MdiFrame.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ComboBox;
class EditBox;
class Job;
class NDetailSheetView;
class NcFileNaming;
class RemnantPicker;
class SheetNcWriter;
class NestEditStep;
class NestOptions;
class NestPartPalette;
class Sheet;
class StatusBar;
class ToolBar;

// The tool commands (11019 to 11030, 11041, 11042, 11060) each select a tool type of the view.
enum : int {
    CmdNestClose = 11003,
    CmdNestSelectAll = 11004,
    CmdNestClearSelection = 11005,
    CmdNestInvertSelection = 11006,
    CmdNestDelete = 11007,
    CmdNestSlideUp = 11008,     // 11008 to 11011: up, down, left, right
    CmdNestRepeatUp = 11012,    // 11012 to 11015
    CmdNestCut = 11016,
    CmdNestCopy = 11017,
    CmdNestPaste = 11018,
    CmdNestToolOptions = 11021,
    CmdNestMirror = 11022,
    CmdNestZoomIn = 11031,
    CmdNestZoomOut = 11032,
    CmdNestShowAll = 11033,
    CmdNestShowSelection = 11034,
    CmdNestSettings = 11035,
    CmdNestNextSheet = 11037,
    CmdNestPreviousSheet = 11038,
    CmdNestAddSheet = 11040,
    CmdNestUndo = 11043,
    CmdNestRedo = 11044,
    CmdNestEmptySheet = 11045,
    CmdNestDeleteSheet = 11046,
    CmdNestSheetProperties = 11047,
    CmdNestMaterialChoice = 11048,
    CmdNestSheetChoice = 11049,
    CmdNestRulers = 11050,
    CmdNestShowSheetBar = 11051,
    CmdNestShowPalette = 11052,
    CmdNestTrace = 11053,
    CmdNestQuantityOnly = 11054,
    CmdNestShowToolBar = 11055,
    CmdNestLayerChoice = 11056,
    CmdNestShowLayerBar = 11057,
    CmdNestNextMaterial = 11058,
    CmdNestPreviousMaterial = 11059,
    CmdNestWriteNc = 11061,
    CmdNestSheetMachine = 11062,
    CmdNestLayerFirst = 11063,  // 11063 to 11112: a layer filter entry
    CmdNestLayerLast = 11112,
    CmdNestLayerHeading = 11113,   // the layer submenu's heading, never chosen
    CmdNestStoreValues = 11065,
    CmdNestStripCount = 11509,
    CmdNestStripLength = 11510,
    CmdNestFillParts = 11511,
    CmdNestShowValuesBar = 11800,
};

// The ids of the window's panes in its layout.
enum : int { NestPanePalette = 100, NestPaneSheetBar = 101, NestPaneToolBar = 102, NestPaneLayerBar = 103,
             NestPaneValuesBar = 104 };

class NDetailWindow : public MdiChild {
public:
    static constexpr const char* LayoutFileName = "ndetail.brx";
    static constexpr int ViewId = 512;
    static constexpr int PaletteId = 513;

    // sheet: shown first (null: the first sheet of the first material).
    NDetailWindow(Window* client, NestOptions* options, Job* job, Sheet* sheet);
    ~NDetailWindow() override;

    void setRequestTarget(Window* target) { requestTarget = target; }
    Window* requestTargetWindow() const { return requestTarget; }

    // The sheet at the index of the job's sheet list (out of range: none of the chosen material, which
    // asks to make one).
    void showSheet(int index);
    Sheet* currentSheet() const;
    // After the job's items or sheets changed; with full the material list and the sheet choice too.
    void refresh(int full);
    // The view lets go of its selection before the job is saved or changed.
    void putDownSelection();
    static String versionText();

    // --- the material and the sheet choice
    void fillMaterials(bool fresh);
    void fillSheets();
    String sheetText(Sheet* sheet) const;
    void nextSheet(bool wrap);
    void previousSheet(bool wrap);
    int chosenMaterial() const { return chosen; }
    const std::vector<std::pair<int, int>>& materialList() const { return materials; }
    // The job's sheet indexes in the sheet choice's order.
    std::vector<int> sheetChoiceIndexes() const;

    // --- sheets
    // The new sheet's index in the job, -1 when none was made. material -1: the chosen entry's.
    int addSheet(int material, int gauge, bool show);
    int emptySheet();
    int deleteSheet();
    int editSheet();
    // The view's edit question: 1 when the sheet may be changed.
    int confirmEdit();
    int writeNc();
    // Without a request target: the sheet's program written here on a progress box, numbered from NC.INI.
    int writeNcHere(Sheet* sheet);
    int writeNcWork(std::atomic<int>* stop, void* box);
    // The settings sheet; its OK applies the settings.
    void showSettings();
    // The settings taken: the view and palette follow; NESTING.BRX is written only for a user with the
    // right to change the shop's settings.
    void applySettings(const NestOptions& working);
    // The strips bar: its count and spacing shown from the settings, and stored into them (memory only;
    // the settings sheet writes them). False, with the field focused, when a value is not a number in range.
    void showStripValues();
    bool storeStripValues();
    int onStripFieldFocus(WindowMessage& m);

    // --- histories
    DynPtrArray<NestEditStep>* undoList(const Sheet* sheet);
    DynPtrArray<NestEditStep>* redoList(const Sheet* sheet);
    // The menu texts of undo and redo as they show now, and whether they are enabled.
    String undoText(bool redo, bool* enabled);

    // --- status and title
    void updateStatus();
    void updateTitle();
    String statusText() const;

    // --- what the tests look at
    NDetailSheetView* sheetView() const { return view; }
    NestPartPalette* palette() const { return parts; }
    ComboBox* materialChoice() const { return materialCombo; }
    ComboBox* sheetChoice() const { return sheetCombo; }
    StatusBar* statusBar() const { return status; }
    ToolBar* bar(int paneId) const;
    CommandEntryList& paneLayout() { return panes; }
    // Reads ndetail.brx over the built layout; 0 when the file was missing or unreadable.
    int readLayout(const char* path);
    int saveLayout(const char* path);
    static String layoutPath();

    using MdiChild::onCommand;
    int onCommand(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    int onChildNotice(WindowMessage& m) override;
    int onInitMenu(WindowMessage& m);
    int onPartChosen(WindowMessage& m);
    int onJobPartsChanged(WindowMessage& m);
    int onSelectionChanged(WindowMessage& m);
    int onMayEdit(WindowMessage& m);
    void updateMenu();

private:
    struct History;
    void buildMenu();
    void buildBars();
    void registerKeys();
    int command(int id);
    int materialEntryOf(int material, int gauge) const;
    // The new sheet joins the job with its histories and the sheet choice; its index.
    // A new sheet's strips and trim as the nesting settings give them.
    void prepareNewSheet(Sheet& sheet);
    void fillLayerMenu();
    int appendSheet(Sheet* added, bool show);
    // The remnant copy an emptied or deleted sheet took goes back to the store (asked, with sheet source
    // 2, whether new sheets pass that remnant over).
    void giveBackRemnant(Sheet& sheet, const char* format);
    // Histories of sheets no longer in the job go.
    void dropLostHistories();
    bool inJob(const Sheet* sheet) const;
    int indexInJob(const Sheet* sheet) const;
    Sheet* sheetAt(int index) const;
    void bindView(Sheet* sheet, int keep);
    void togglePane(int id);
    void setRulers(bool on);
    int selectedSheetLine() const;

    NestOptions* options;              // not owned: the database's
    Job* job;                          // not owned
    Window* requestTarget = nullptr;   // not owned
    NDetailSheetView* view = nullptr;  // children
    NestPartPalette* parts = nullptr;
    StatusBar* status = nullptr;
    ToolBar* sheetBar = nullptr;
    ToolBar* toolBar = nullptr;
    ToolBar* layerBar = nullptr;
    ToolBar* valuesBar = nullptr;
    ComboBox* materialCombo = nullptr;
    ComboBox* sheetCombo = nullptr;
    ComboBox* layerCombo = nullptr;
    Menu* layerMenu = nullptr;   // the menu bar's: the layer filter entries
    EditBox* stripCountEdit = nullptr;
    EditBox* stripLengthEdit = nullptr;
    String stripCountText;
    String stripLengthText;
    bool stripKeysHeld = false;   // the window's key commands are suspended for a strips field
    CommandEntryList panes;
    // The remnant store as the new sheets of sheet source 2 find it; the remnants given back with an
    // emptied sheet are passed over.
    std::unique_ptr<RemnantPicker> remnants;
    std::unique_ptr<NcFileNaming> naming;      // NC.INI of the program folder
    std::unique_ptr<SheetNcWriter> ncWriter;   // while the window writes NC output itself
    std::vector<std::pair<int, int>> materials;   // material and gauge of each material choice line
    int chosen = -1;
    int materialChoiceValue = 0;
    int sheetChoiceValue = 0;
    int layerChoiceValue = 0;
    int filling = 0;
    int layerFilling = 0;
    int rulers = 0;
    Sheet* shown = nullptr;            // the sheet bound to the view
    std::map<const Sheet*, std::unique_ptr<History>> histories;
    int closing = 0;
};
