/*
 * Builds and runs the window in which the sheets of one job are nested by hand: the view in the
 * middle, the parts palette, four tool bars, the menu and the keys. Menu, keys and bars all send
 * command numbers, which go through command() to the view or to the sheet operations here. The
 * state shared by most methods is the list of material and gauge pairs, the chosen line in it, the
 * sheet shown and one undo history per sheet. A change of sheet goes through bindView, so that the
 * view lets go of a sheet and its history before either can disappear. Back from the view come
 * messages: before an edit it asks confirmEdit, and afterwards the palette, the sheet list and the
 * status line are brought up to date.
 */
#include "windows/sheets/NDetailWindow.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ProgressBox.h"
#include "controls/PropertySheet.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/NumberText.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/User.h"
#include "geometry/IslandPath.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "nc/NcFileNaming.h"
#include "nc/SheetNcWriter.h"
#include "nc/windows/SheetPrepareDialog.h"
#include "nesting/NestOptions.h"
#include "nesting/NestPartList.h"
#include "nesting/RemnantPicker.h"
#include "nesting/Sheet.h"
#include "nesting/windows/NestOptionPages.h"
#include "nesting/windows/SheetPropertiesSheet.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/MaterialTable.h"
#include "windows/sheets/NDetailSheetView.h"
#include "windows/sheets/NestPartPalette.h"
#include "windows/sheets/RepeatDialog.h"
#include "windows/sheets/SheetViewTool.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

// Numbers of the dictionary texts for titles, menus, buttons and questions. They are only looked
// up with DictionaryText; the commands have numbers of their own.
enum : int {
    NdTitle = 596,
    NdSheetBar = 568,
    NdNoSheetOfMaterial = 569,
    NdCreateOne = 570,
    NdNoSheetTitle = 571,
    NdSheetProperties = 572,
    NdEmptySheetQuestion = 573,
    NdContinue = 574,
    NdDeleteSheetQuestion = 575,
    NdUnknown = 251,
    NdMaterial = 134,
    NdPlaced = 2356,
    NdSelected = 3900,
    NdUndo = 1030,
    NdRedo = 1031,
    NdAddSheet = 10100,
    NdEmptySheet = 1789,
    NdDeleteSheet = 1790,
    NdToolBar = 1804,
    NdLayerBar = 10104,
    NdLayerMenu = 180,
    NdLayerMenuWorking = 38,
    NdLayerLabel = 10105,
    NdValuesBar = 1434,
    NdStripCount = 1237,
    NdStripSpacing = 1587,
    NdStoreValues = 4185,
    NdNextSheet = 1815,
    NdPreviousSheet = 1814,
    NdNewSheetTitle = 564,
    NdOutputMade = 2105,
    NdNcOutOfDate = 3901,
    NdShapeNestingNote = 1627,
    NdAttention = 274,
    NdNoRemnant = 3897,
    NdRemnantBack = 3898,
    NdRemnantPassOver = 3899,
    NdErrorTitle = 290,
    NdSettings = 10106,
    NdNcOutput = 399,
    NdClose = 10101,
    NdSelectAll = 1801,
    NdClearSelection = 1803,
    NdInvertSelection = 10102,
    NdDelete = 266,
    NdCut = 1167,
    NdCopy = 1168,
    NdPaste = 1169,
    NdMirror = 1799,
    NdZoomIn = 10850,
    NdZoomOut = 10851,
    NdShowAll = 10103,
    NdShowSelection = 911,
    NdRulers = 1813,
    NdQuantityOnly = 2224,
    NdSheetMachine = 3896,
    NdToolOptions = 1809,
    NdTracer = 1826,
};

constexpr int NdStatusBarId = 98;
// The nest view settings' switches the window keeps: the rulers, and the palette's parts with pieces left.
enum : int { NdRulersSwitch = 5, NdQuantityOnlySwitch = 6 };

// The tool commands, the tool type each selects, its image and its text.
struct ToolCommand {
    int command;
    int type;
    // Added to 20 to give the image on the tool bar, so 1 for the select tool becomes image 21 and
    // 12 for the lead tool image 32.
    int image;
    int text;
};
// One table feeds the menu, the tool bar, the check marks and command(), so a tool added here
// appears in all of them. The order is the order shown, and the tool bar groups the entries in
// twos, so an entry put in the middle shifts the pairs after it.
const ToolCommand NdToolCommands[] = {
    {11019, ToolSelect, 1, 1816},      {11020, ToolMoveRotate, 2, 1408}, {11026, ToolCutOrder, 4, 3893},
    {11060, ToolCutOrderSecond, 5, 3894}, {11027, ToolChain, 6, 1647}, {11028, ToolBridge, 7, 1645},
    {11025, ToolCutStart, 3, 1806},   {11024, ToolLead, 12, 3895},      {11041, ToolShearAcross, 9, 3450},
    {11042, ToolShearAlong, 8, 3451}, {11029, ToolZoom, 10, 1807},      {11030, ToolMeasure, 11, 1808},
};

// Null means that the number is no tool command; command() relies on this to go on to its other
// tests.
const ToolCommand* NdToolOf(int command)
{
    for (const ToolCommand& t : NdToolCommands)
        if (t.command == command)
            return &t;
    return nullptr;
}

String NdText(int message) { return String(DictionaryText(message)); }

// The folder NC.INI is kept in, as the frame has it, with its separator.
String NdProgramFolder()
{
    // An empty folder stays empty instead of becoming "/", which would point to the root. A folder
    // "C:/shop" becomes "C:/shop/", and one that already ends in either kind of slash is left as
    // it is.
    String folder(WorkingFolder());
    if (!folder.isEmpty() && folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('/');
    return folder;
}

// May be null, so the callers test it: the description falls back to the text for unknown, and a
// new sheet then has no size from the table and opens its dialog.
const MaterialTable* NdMaterials() { return MaterialsOf(GetDatabase()); }

String NdDescribeMaterial(int material, int gauge)
{
    const MaterialTable* table = NdMaterials();
    if (!table)
        return NdText(NdUnknown);
    return table->describe(material, gauge, -1);
}

// Formats in two steps: the current units supply the format string, and the value is then put
// through it. A change of units therefore shows the next time a text is built.
String NdLengthText(double value)
{
    String format;
    CurrentUnits().numberFormat(&format, 0);
    String text;
    text.format(format.c_str(), value);
    return text;
}

// A null sheet belongs to no pair, so callers need no test of their own.
bool NdSheetOfPair(const Sheet* sheet, int material, int gauge)
{
    return sheet && sheet->materialIndex == material && sheet->gaugeIndex == gauge;
}

} // namespace

// The undo and redo steps of one sheet. The view keeps plain pointers to both lists while the
// sheet is bound, which is why each History sits behind its own unique_ptr: the lists stay where
// they are when other sheets get entries in the map.
struct NDetailWindow::History {
    DynPtrArray<NestEditStep> undo{true, 32};
    DynPtrArray<NestEditStep> redo{true, 32};
    int editAgreed = 0;   // the edit question was answered Yes for this sheet
};

// The order of the steps matters: bars and palette are built before the saved layout is read into
// their entries, the view's handlers are registered before a sheet is bound, and the materials are
// listed before the first showSheet, which needs the chosen pair. Null options fall back to the
// installed ones, and a null or foreign sheet to the first line of the sheet list.
NDetailWindow::NDetailWindow(Window* client, NestOptions* nestOptions, Job* openJob, Sheet* sheet)
    : MdiChild(client, DictionaryText(NdTitle), LayoutRule::constructWithRect(IntRect(0, 0, 900, 620)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      options(nestOptions ? nestOptions : &InstalledNestOptions()), job(openJob),
      remnants(std::make_unique<RemnantPicker>()), naming(std::make_unique<NcFileNaming>(NdProgramFolder().c_str(), 0))
{
    // The status bar, palette, tool bars and view below take this window as their parent, so it
    // has to exist first.
    create();
    buildMenu();
    registerKeys();
    status = new StatusBar(this, "", 0, NdStatusBarId);
    parts = new NestPartPalette(this, job);
    parts->onPartChosen(this, &NDetailWindow::onPartChosen);
    buildBars();
    // The view starts without a sheet. One is bound at the end of the constructor, when the undo
    // lists, the bars and the handlers that a binding touches are all in place.
    view = new NDetailSheetView(this, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                job, nullptr);
    SetWindowLongPtrA(view->handle(), GWLP_ID, ViewId);
    SetWindowLongPtrA(parts->handle(), GWLP_ID, PaletteId);
    view->bindZoomCommands(this);
    view->onJobPartsChanged(this, &NDetailWindow::onJobPartsChanged);
    view->onSelectionChanged(this, &NDetailWindow::onSelectionChanged);
    // With this handler in place the view's edits depend on confirmEdit; without one the view
    // would allow every edit.
    view->onMayEdit(this, &NDetailWindow::onMayEdit);
    view->show(SW_SHOW);
    // Has to come after buildBars, which fills the entries the saved layout is read into, and
    // before applyBarLayout, which puts them to use.
    readLayout(layoutPath().c_str());
    rulers = options->view.switches[NdRulersSwitch] != 0;
    parts->setQuantityOnly(options->view.switches[NdQuantityOnlySwitch] != 0);
    setBarLayout(&panes);
    applyBarLayout();
    if (layoutRule())
        layoutRule()->rearrange();
    setRulers(rulers != 0);
    show(SW_SHOW);
    update();
    if (job)
        job->canModify(handle());
    fillMaterials(true);
    fillSheets();
    // Minus one for a null sheet and for one that is not in the job. Both cases then open the
    // sheet with the most placements of the first pair, or ask for a new sheet when that pair has
    // none.
    const int given = indexInJob(sheet);
    if (given >= 0) {
        showSheet(given);
    } else {
        const std::vector<int> lines = sheetChoiceIndexes();
        showSheet(lines.empty() ? -1 : lines.front());
    }
}

NDetailWindow::~NDetailWindow()
{
    // The list of panes is a member and is gone before the base class is destroyed, so the base is
    // made to drop its pointer to it here.
    setBarLayout(nullptr);
    // The key commands are kept by the application with this window as owner and have to go with
    // it. At the program's end there may be no application left to ask.
    if (TheApp())
        TheApp()->removeKeyCommands(this);
}

// ---- building

void NDetailWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    Menu* sheetMenu = Menu::constructPopup(-1, this);
    sheetMenu->appendText(DictionaryText(NdAddSheet), CmdNestAddSheet);
    sheetMenu->appendText(DictionaryText(NdSheetProperties), CmdNestSheetProperties);
    sheetMenu->appendText(DictionaryText(NdEmptySheet), CmdNestEmptySheet);
    sheetMenu->appendText(DictionaryText(NdDeleteSheet), CmdNestDeleteSheet);
    sheetMenu->appendSeparator();
    String label;
    // The text after the tab is only a hint shown at the right of the menu line. The key itself is
    // bound in registerKeys, so the two have to be changed together.
    label.format("%s\t[PgDn]", DictionaryText(NdNextSheet));
    sheetMenu->appendText(label.c_str(), CmdNestNextSheet);
    label.format("%s\t[PgUp]", DictionaryText(NdPreviousSheet));
    sheetMenu->appendText(label.c_str(), CmdNestPreviousSheet);
    sheetMenu->appendSeparator();
    sheetMenu->appendText(DictionaryText(NdNcOutput), CmdNestWriteNc);
    sheetMenu->appendText(DictionaryText(NdSheetMachine), CmdNestSheetMachine);
    sheetMenu->appendSeparator();
    sheetMenu->appendText(DictionaryText(NdSettings), CmdNestSettings);
    sheetMenu->appendSeparator();
    sheetMenu->appendText(DictionaryText(NdClose), CmdNestClose);
    bar->appendSubmenu(sheetMenu, DictionaryText(NdSheetBar));

    Menu* edit = Menu::constructPopup(-1, this);
    label.format("%s\t[Ctrl+Z]", DictionaryText(NdUndo));
    edit->appendText(label.c_str(), CmdNestUndo);
    label.format("%s\t[Ctrl+Y]", DictionaryText(NdRedo));
    edit->appendText(label.c_str(), CmdNestRedo);
    edit->appendSeparator();
    edit->appendText(DictionaryText(NdCut), CmdNestCut);
    edit->appendText(DictionaryText(NdCopy), CmdNestCopy);
    edit->appendText(DictionaryText(NdPaste), CmdNestPaste);
    edit->appendText(DictionaryText(NdDelete), CmdNestDelete);
    edit->appendSeparator();
    edit->appendText(DictionaryText(NdSelectAll), CmdNestSelectAll);
    edit->appendText(DictionaryText(NdClearSelection), CmdNestClearSelection);
    edit->appendText(DictionaryText(NdInvertSelection), CmdNestInvertSelection);
    edit->appendText(DictionaryText(NdMirror), CmdNestMirror);
    bar->appendSubmenu(edit, "&Edit");

    Menu* tools = Menu::constructPopup(-1, this);
    // The same numbers as on the tool bar, so command() needs no separate case for the menu.
    for (const ToolCommand& t : NdToolCommands)
        tools->appendText(DictionaryText(t.text), t.command);
    tools->appendSeparator();
    tools->appendText(DictionaryText(NdToolOptions), CmdNestToolOptions);
    bar->appendSubmenu(tools, DictionaryText(NdToolBar));

    Menu* viewMenu = Menu::constructPopup(-1, this);
    viewMenu->appendText(DictionaryText(NdZoomIn), CmdNestZoomIn);
    viewMenu->appendText(DictionaryText(NdZoomOut), CmdNestZoomOut);
    viewMenu->appendText(DictionaryText(NdShowAll), CmdNestShowAll);
    viewMenu->appendText(DictionaryText(NdShowSelection), CmdNestShowSelection);
    label.format("%s\t[Ctrl+T]", DictionaryText(NdTracer));
    viewMenu->appendText(label.c_str(), CmdNestTrace);
    // The layer filter entries, filled each time the menu opens.
    layerMenu = Menu::constructPopup(-1, this);
    viewMenu->appendSubmenu(layerMenu, DictionaryText(NdLayerMenu));
    viewMenu->appendSeparator();
    viewMenu->appendText(DictionaryText(NdRulers), CmdNestRulers);
    viewMenu->appendText(DictionaryText(NdQuantityOnly), CmdNestQuantityOnly);
    viewMenu->appendSeparator();
    viewMenu->appendText(DictionaryText(NdSheetBar), CmdNestShowSheetBar);
    viewMenu->appendText(DictionaryText(NdPlaced), CmdNestShowPalette);
    viewMenu->appendText(DictionaryText(NdToolBar), CmdNestShowToolBar);
    viewMenu->appendText(DictionaryText(NdLayerBar), CmdNestShowLayerBar);
    viewMenu->appendText(DictionaryText(NdValuesBar), CmdNestShowValuesBar);
    bar->appendSubmenu(viewMenu, "&Display");
    setMenu(bar, true);
    onInitMenuPopup(this, &NDetailWindow::onInitMenu);
}

// The arrows have plain numbers that command() turns into directions: 11008 to 11011 slide the
// selection and 11012 to 11015, with Ctrl, step and repeat it. Several of these keys are also
// needed for typing in the strip fields, so onStripFieldFocus suspends them there. A command may
// have more than one key, as paste has.
void NDetailWindow::registerKeys()
{
    const struct {
        int command, key, modifiers;
    } keys[] = {
        {11008, VK_UP, 0}, {11009, VK_DOWN, 0}, {11010, VK_LEFT, 0}, {11011, VK_RIGHT, 0},
        {11012, VK_UP, KeyCtrl}, {11013, VK_DOWN, KeyCtrl}, {11014, VK_LEFT, KeyCtrl}, {11015, VK_RIGHT, KeyCtrl},
        {CmdNestMirror, VK_TAB, 0}, {CmdNestSelectAll, 'A', KeyCtrl}, {CmdNestClearSelection, VK_ESCAPE, 0},
        {CmdNestInvertSelection, 'I', KeyCtrl}, {CmdNestDelete, VK_DELETE, 0}, {CmdNestCut, 'X', KeyCtrl},
        {CmdNestPaste, VK_INSERT, 0}, {CmdNestPaste, 'V', KeyCtrl}, {CmdNestCopy, 'C', KeyCtrl},
        {CmdNestTrace, 'T', KeyCtrl}, {CmdNestUndo, 'Z', KeyCtrl}, {CmdNestRedo, 'Y', KeyCtrl},
        {CmdNestShowSelection, VK_F6, 0}, {CmdNestPreviousSheet, VK_PRIOR, 0},
        {CmdNestPreviousMaterial, VK_PRIOR, KeyCtrl}, {CmdNestNextSheet, VK_NEXT, 0},
        {CmdNestNextMaterial, VK_NEXT, KeyCtrl}, {CmdNestFillParts, 'F', KeyCtrl},
    };
    for (const auto& k : keys)
        addKeyCommand(k.command, k.key, k.modifiers);
}

void NDetailWindow::buildBars()
{
    sheetBar = new ToolBar(this, NestPaneSheetBar);
    sheetBar->useSharedImages();
    sheetBar->setText(DictionaryText(NdSheetBar));
    // The pointer to the inner combo box is kept only when the button could be made. Later uses of
    // the combos and fields test for null, so a bar without one of them still works.
    if (ComboToolButton* m = sheetBar->addCombo(CmdNestMaterialChoice, &materialChoiceValue, "",
                                                 CBS_DROPDOWNLIST | WS_VSCROLL, 220))
        materialCombo = static_cast<ComboBox*>(m->control());
    if (ComboToolButton* s = sheetBar->addCombo(CmdNestSheetChoice, &sheetChoiceValue, "",
                                                 CBS_DROPDOWNLIST | WS_VSCROLL, 200))
        sheetCombo = static_cast<ComboBox*>(s->control());
    sheetBar->addButton(CmdNestAddSheet, 16, DictionaryText(NdAddSheet));
    sheetBar->addButton(CmdNestSheetProperties, 12, DictionaryText(NdSheetProperties));
    sheetBar->addButton(CmdNestEmptySheet, 10, DictionaryText(NdEmptySheet));
    sheetBar->addButton(CmdNestDeleteSheet, 17, DictionaryText(NdDeleteSheet));

    toolBar = new ToolBar(this, NestPaneToolBar);
    toolBar->useSharedImages();
    toolBar->setText(DictionaryText(NdToolBar));
    for (size_t i = 0; i < std::size(NdToolCommands); ++i) {
        // A separator goes before entries 2, 4, 6 and so on but not before the first, which splits
        // the twelve tools into six pairs.
        if (i > 0 && i % 2 == 0)
            toolBar->addSeparator();
        toolBar->addButton(NdToolCommands[i].command, 20 + NdToolCommands[i].image, DictionaryText(NdToolCommands[i].text));
    }
    toolBar->addSeparator();
    toolBar->addButton(CmdNestToolOptions, 19, DictionaryText(NdToolOptions));

    layerBar = new ToolBar(this, NestPaneLayerBar);
    layerBar->useSharedImages();
    layerBar->setText(DictionaryText(NdLayerBar));
    layerBar->addButton(CmdNestSheetMachine, 33, DictionaryText(NdSheetMachine));
    layerBar->addTextButton(DictionaryText(NdLayerLabel), -1, 0);
    if (ComboToolButton* l = layerBar->addCombo(CmdNestLayerChoice, &layerChoiceValue, "",
                                                 CBS_DROPDOWNLIST | WS_VSCROLL, 180))
        layerCombo = static_cast<ComboBox*>(l->control());

    valuesBar = new ToolBar(this, NestPaneValuesBar);
    valuesBar->useSharedImages();
    valuesBar->setText(DictionaryText(NdValuesBar));
    valuesBar->addTextButton(DictionaryText(NdStripCount), -1, 0);
    // ES_NUMBER lets only digits be typed into the count. The length field takes other text as
    // well, so both are checked in storeStripValues before use.
    if (EditToolButton* e = valuesBar->addEdit(CmdNestStripCount, &stripCountText, "", ES_NUMBER | WS_BORDER, 50))
        stripCountEdit = static_cast<EditBox*>(e->control());
    valuesBar->addTextButton(DictionaryText(NdStripSpacing), -1, 0);
    if (EditToolButton* e = valuesBar->addEdit(CmdNestStripLength, &stripLengthText, "", WS_BORDER, 90))
        stripLengthEdit = static_cast<EditBox*>(e->control());
    valuesBar->addButton(CmdNestStoreValues, 1, DictionaryText(NdStoreValues));
    for (EditBox* field : {stripCountEdit, stripLengthEdit})
        if (field) {
            // Both focus messages lead to one handler, which tells them apart by the notification
            // code and gives the keyboard to the field or back to the sheet.
            field->onCommand(this, &NDetailWindow::onStripFieldFocus, field->controlId(), EN_SETFOCUS, nullptr);
            field->onCommand(this, &NDetailWindow::onStripFieldFocus, field->controlId(), EN_KILLFOCUS, nullptr);
        }
    showStripValues();

    // These entries are the layout used when no file has been saved. Reading a saved file changes
    // the same list, so a new pane has to be added here before it can be stored or restored.
    panes.add(NestPanePalette, parts, DockLeft, IntPoint(40, 80), true);
    panes.add(NestPaneSheetBar, sheetBar, DockTop, IntPoint(0, 0), true);
    panes.add(NestPaneToolBar, toolBar, DockTop, IntPoint(300, 0), true);
    panes.add(NestPaneLayerBar, layerBar, DockTop, IntPoint(600, 0), true);
    panes.add(NestPaneValuesBar, valuesBar, DockTop, IntPoint(700, 0), false);
}

// The palette has a pane number too but is no tool bar, so it gives null just as an unknown number
// does.
ToolBar* NDetailWindow::bar(int paneId) const
{
    switch (paneId) {
    case NestPaneSheetBar: return sheetBar;
    case NestPaneToolBar: return toolBar;
    case NestPaneLayerBar: return layerBar;
    case NestPaneValuesBar: return valuesBar;
    default: return nullptr;
    }
}

// The layout is kept next to the running program, so it belongs to the installation and not to a
// job.
String NDetailWindow::layoutPath()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    return FolderPart(module, false).plus(LayoutFileName);
}

// A missing path or file and an archive that does not open give 0 before anything is read, so the
// panes stay as buildBars made them.
int NDetailWindow::readLayout(const char* path)
{
    if (!path || !FileExists(path))
        return 0;
    Archive archive(path, ArchiveRead);
    if (archive.error())
        return 0;
    // The list keeps the program's entries: a damaged file leaves the built layout.
    return archive.ioObject(&panes);
}

// The base first writes the present places of the bars into the entries, and the hidden ones are
// marked after that, so that the marks are the last word. The archive is tested after opening and
// again after writing, and the result of closing it is the answer, so a write that fails late is
// reported as well.
int NDetailWindow::saveLayout(const char* path)
{
    saveBarLayout();
    // A hidden bar is hosted nowhere, so its entry is marked here.
    for (int i = 0; i < panes.count(); ++i)
        if (CommandEntry* entry = panes.at(i); entry && !isBarShown(entry->id))
            entry->visible = 0;
    Archive archive(path, ArchiveWrite);
    if (archive.error())
        return 0;
    archive.ioObject(&panes);
    if (archive.error())
        return 0;
    return archive.close();
}

String NDetailWindow::versionText()
{
    String text;
    text.format("%s V2.0", DictionaryText(NdTitle));
    return text;
}

// ---- the job's sheets

bool NDetailWindow::inJob(const Sheet* sheet) const { return indexInJob(sheet) >= 0; }

// Minus one without a job, for a null sheet and for one the job does not hold. The pointer is only
// looked up here and not followed, which lets refresh ask about a shown sheet that was removed
// elsewhere.
int NDetailWindow::indexInJob(const Sheet* sheet) const
{
    if (!job || !sheet)
        return -1;
    return job->sheets.indexOf(sheet);
}

// Null for an index out of range and for an entry of the job that is no nested sheet. Callers can
// therefore pass the -1 of a failed search or a cancelled dialog straight on.
Sheet* NDetailWindow::sheetAt(int index) const
{
    if (!job || index < 0 || index >= job->sheets.count())
        return nullptr;
    return dynamic_cast<Sheet*>(job->sheets.at(index));
}

Sheet* NDetailWindow::currentSheet() const { return view ? view->currentSheet() : nullptr; }

// Creates the sheet's history on first use. A null sheet gives a null list, which tells the view
// to record nothing.
DynPtrArray<NestEditStep>* NDetailWindow::undoList(const Sheet* sheet)
{
    if (!sheet)
        return nullptr;
    std::unique_ptr<History>& h = histories[sheet];
    if (!h)
        h = std::make_unique<History>();
    return &h->undo;
}

DynPtrArray<NestEditStep>* NDetailWindow::redoList(const Sheet* sheet)
{
    if (!sheet)
        return nullptr;
    // Makes sure that the entry exists, so the lookup below cannot meet an empty pointer.
    undoList(sheet);
    return &histories[sheet]->redo;
}

// Removes the histories of sheets that have left the job. The sheet shown keeps its history even
// then, because the view still points to its lists; bindView changes the sheet first and calls
// this afterwards.
void NDetailWindow::dropLostHistories()
{
    for (auto it = histories.begin(); it != histories.end();) {
        // The key is used only as an address, so a sheet already deleted does no harm here.
        // Erasing returns the next entry, and the iterator is therefore moved on only in the other
        // branch.
        if (!inJob(it->first) && it->first != shown)
            it = histories.erase(it);
        else
            ++it;
    }
}

// The place of the pair in the list, or -1. fillMaterials also uses it to keep duplicates out, so
// a pair has one line however many parts share it.
int NDetailWindow::materialEntryOf(int material, int gauge) const
{
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].first == material && materials[i].second == gauge)
            return static_cast<int>(i);
    return -1;
}

// Lists the pairs of the parts first and then those found only on sheets. Unless fresh, the choice
// is kept by value, since the lines may have moved: first the same pair, then the same material in
// another gauge, then the first line. With (3,1), (3,2) and (5,1), and (3,2) chosen, the loss of
// (3,2) leads to (3,1). An empty list leaves -1.
void NDetailWindow::fillMaterials(bool fresh)
{
    // Copied before the list is cleared, because the chosen line is only an index and means
    // nothing once the list is rebuilt.
    const std::pair<int, int> before =
        chosen >= 0 && chosen < static_cast<int>(materials.size()) ? materials[size_t(chosen)] : std::pair(-1, -1);
    materials.clear();
    if (job) {
        DynPtrArray<JobPart> all(false);
        job->collectNestableParts(all, nullptr);
        for (JobPart* part : all)
            if (part && materialEntryOf(part->material, part->gauge) < 0)
                materials.emplace_back(part->material, part->gauge);
        // Sheets of a pair no part has any more still get a line, so that they can be reached.
        for (JobSheet* js : job->sheets)
            if (auto* s = dynamic_cast<Sheet*>(js); s && s->kindWord() == Sheet::KindOrdinary &&
                                                    materialEntryOf(s->materialIndex, s->gaugeIndex) < 0)
                materials.emplace_back(s->materialIndex, s->gaugeIndex);
    }
    chosen = -1;
    if (!fresh) {
        chosen = materialEntryOf(before.first, before.second);
        if (chosen < 0)
            for (size_t i = 0; i < materials.size() && chosen < 0; ++i)
                if (materials[i].first == before.first)
                    chosen = static_cast<int>(i);
    }
    if (chosen < 0 && !materials.empty())
        chosen = 0;
    // While this counter is not zero command() ignores the choice commands of the material and
    // sheet combos, so refilling a list cannot switch the sheet. It is a counter and not a flag so
    // that nested fills stay guarded until the outermost one ends.
    ++filling;
    if (materialCombo) {
        SendMessageA(materialCombo->handle(), CB_RESETCONTENT, 0, 0);
        for (const auto& pair : materials)
            materialCombo->addString(NdDescribeMaterial(pair.first, pair.second).c_str(), 0);
        materialCombo->setCurSel(chosen);
    }
    --filling;
}

// Gives the job indexes of the chosen pair's ordinary sheets in the order of the combo's lines, so
// line i of the combo stands for element i here. Job sheets 0, 1 and 2 with 4, 9 and 4 placements
// give 1, 0, 2. The order follows the placements, which is why the combo is filled again after
// edits.
std::vector<int> NDetailWindow::sheetChoiceIndexes() const
{
    std::vector<int> lines;
    if (!job || chosen < 0 || chosen >= static_cast<int>(materials.size()))
        return lines;
    const auto [material, gauge] = materials[size_t(chosen)];
    for (int i = 0; i < job->sheets.count(); ++i) {
        Sheet* s = sheetAt(i);
        if (s && s->kindWord() == Sheet::KindOrdinary && NdSheetOfPair(s, material, gauge))
            lines.push_back(i);
    }
    // Most placements first; equal ones keep the job's order.
    std::stable_sort(lines.begin(), lines.end(),
                     [this](int a, int b) { return sheetAt(a)->placedCount() > sheetAt(b)->placedCount(); });
    return lines;
}

// Gives a text such as "2500 x 1250 (73.4%)", with the lengths in the format of the current units.
// The percent sign is passed as a character so that the format string does not take it for a
// directive.
String NDetailWindow::sheetText(Sheet* sheet) const
{
    if (!sheet)
        return NdText(NdUnknown);
    const Extent box = sheet->extent(false);
    String text;
    text.format("%s x %s", NdLengthText(box.max.x - box.min.x).c_str(), NdLengthText(box.max.y - box.min.y).c_str());
    text.appendFormat(" (%1.1f%c)", sheet->usedPercent(false), '%');
    return text;
}

void NDetailWindow::fillSheets()
{
    ++filling;
    if (sheetCombo) {
        SendMessageA(sheetCombo->handle(), CB_RESETCONTENT, 0, 0);
        // Stays -1 when no sheet is shown or the shown one belongs to another pair; the combo then
        // has no line selected.
        int selected = -1;
        int line = 0;
        for (int index : sheetChoiceIndexes()) {
            sheetCombo->addString(sheetText(sheetAt(index)).c_str(), index);
            if (sheetAt(index) == currentSheet())
                selected = line;
            ++line;
        }
        sheetCombo->setCurSel(selected);
    }
    --filling;
}

// Without a sheet the index looked for is -1, which no line holds, so the result is -1 as well.
// The callers take that as standing on no line.
int NDetailWindow::selectedSheetLine() const
{
    const std::vector<int> lines = sheetChoiceIndexes();
    const int at = indexInJob(currentSheet());
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == at)
            return static_cast<int>(i);
    return -1;
}

// The one place where the view's sheet and its undo lists change together. The view is switched
// before lost histories are dropped, so it no longer holds the lists that are erased. Pass 0 for
// keep when the old sheet may already be gone; the view then leaves it alone.
void NDetailWindow::bindView(Sheet* sheet, int keep)
{
    if (!view)
        return;
    // Leaving a sheet ends the agreement to edit it, so coming back asks again if there is
    // something to warn about. Binding the same sheet again keeps the agreement.
    if (sheet != shown)
        if (History* h = shown && histories.count(shown) ? histories[shown].get() : nullptr)
            h->editAgreed = 0;
    view->setSheet(sheet, undoList(sheet), redoList(sheet), keep);
    shown = sheet;
    dropLostHistories();
}

// A sheet of the same pair as the one shown is just bound. Otherwise the chosen line, the material
// combo and the palette follow the sheet's pair first. An index that gives no sheet means that the
// chosen pair has none: the user is asked whether to create one, and on No the view is left
// without a sheet.
void NDetailWindow::showSheet(int index)
{
    Sheet* sheet = sheetAt(index);
    // A shown sheet that has left the job counts as none, so its material and gauge are not read
    // and the view is told not to touch it.
    Sheet* before = inJob(shown) ? shown : nullptr;
    if (sheet && before && NdSheetOfPair(before, sheet->materialIndex, sheet->gaugeIndex)) {
        bindView(sheet, 1);
        fillSheets();
        updateTitle();
        return;
    }
    if (sheet) {
        const int entry = materialEntryOf(sheet->materialIndex, sheet->gaugeIndex);
        if (entry >= 0)
            chosen = entry;
    } else if (!materials.empty()) {
        if (chosen < 0)
            chosen = 0;
        const auto [material, gauge] = materials[size_t(chosen)];
        String question;
        question.format("%s %s.\n%s", DictionaryText(NdNoSheetOfMaterial), NdDescribeMaterial(material, gauge).c_str(),
                        DictionaryText(NdCreateOne));
        // The new sheet is added without being shown, since this call goes on to show it and would
        // otherwise be entered a second time. A cancelled dialog gives -1, which sheetAt turns
        // into null.
        if (FoundationMessage(question.c_str(), DictionaryText(NdNoSheetTitle), HookYesNo | HookIconQuestion) ==
            AnswerYes)
            sheet = sheetAt(addSheet(material, gauge, false));
    }
    ++filling;
    if (materialCombo)
        materialCombo->setCurSel(chosen);
    --filling;
    if (parts && chosen >= 0 && chosen < static_cast<int>(materials.size()))
        parts->setMaterial(materials[size_t(chosen)].first, materials[size_t(chosen)].second);
    bindView(sheet, before ? 1 : 0);
    fillSheets();
    updateTitle();
}

// Goes down one line while there is one. Past the last line, wrap decides: false returns to the
// first sheet of the same pair, true goes on to the next pair and from the last pair to the first.
// With three lines, the last one leads to the first without wrap. A pair without sheets passes -1
// on and so brings up the question about a new one.
void NDetailWindow::nextSheet(bool wrap)
{
    std::vector<int> lines = sheetChoiceIndexes();
    const int line = selectedSheetLine();
    if (line >= 0 && line + 1 < static_cast<int>(lines.size())) {
        showSheet(lines[size_t(line + 1)]);
        return;
    }
    if (wrap && !materials.empty()) {
        chosen = (chosen + 1) % static_cast<int>(materials.size());
        lines = sheetChoiceIndexes();
        showSheet(lines.empty() ? -1 : lines.front());
        return;
    }
    if (!lines.empty())
        showSheet(lines.front());
}

// The mirror image of nextSheet: from the first line it goes to the last sheet of the same pair,
// or with wrap to the last sheet of the pair before.
void NDetailWindow::previousSheet(bool wrap)
{
    std::vector<int> lines = sheetChoiceIndexes();
    const int line = selectedSheetLine();
    if (line > 0) {
        showSheet(lines[size_t(line - 1)]);
        return;
    }
    if (wrap && !materials.empty()) {
        const int count = static_cast<int>(materials.size());
        chosen = (chosen - 1 + count) % count;
        lines = sheetChoiceIndexes();
        showSheet(lines.empty() ? -1 : lines.back());
        return;
    }
    if (!lines.empty())
        showSheet(lines.back());
}

// Returns the job index of the new sheet, or -1 when there is no job or the dialog was cancelled.
// A negative material stands for the chosen pair. The sheet comes either from the remnant store or
// from the size in the material table; the dialog opens when the options ask for it or when
// something needed could not be found.
int NDetailWindow::addSheet(int material, int gauge, bool show)
{
    if (!job)
        return -1;
    if (material < 0 && chosen >= 0 && chosen < static_cast<int>(materials.size())) {
        material = materials[size_t(chosen)].first;
        gauge = materials[size_t(chosen)].second;
    }
    bool askDialog = options->sheetSource == 1;
    // Still negative when no pair is chosen. The first part with pieces left then supplies a
    // proposal, and the dialog opens because that is only a guess.
    if (material < 0) {
        DynPtrArray<JobPart> all(false);
        job->collectNestableParts(all, nullptr);
        for (JobPart* part : all)
            if (part && part->hasQuantityLeft()) {
                material = part->material;
                gauge = part->gauge;
                break;
            }
        askDialog = true;
    }
    Size size;
    if (const MaterialTable* table = NdMaterials())
        size = table->sheetSize(material, gauge);
    // Unless both sides are above zero no outline can be made; the sheet is then built without one
    // and the user has to fill in the dialog.
    if (!(size.width() > 0 && size.height() > 0))
        askDialog = true;
    if (options->sheetSource == 2 && material >= 0) {
        // A stored remnant of the material and gauge, one copy taken, is the new sheet as it stands.
        remnants->refresh(false);
        // A remnant found goes straight into the job, without the default strips, the edge options
        // or the dialog. If there is none, the message is shown and the work goes on below as for
        // an ordinary sheet, with the dialog.
        if (Sheet* stored = PickRemnantSheet(*remnants, material, gauge, options->stockValue))
            return appendSheet(stored, show);
        FoundationMessage(DictionaryText(NdNoRemnant), DictionaryText(NdErrorTitle), HookOk | HookIconError);
        askDialog = true;
    }
    Part* outline = size.width() > 0 && size.height() > 0
                        ? MakeRectanglePart(Extent::fromBounds(0, 0, size.width(), size.height()), IslandOuter, "", 0)
                        : nullptr;
    // Owned here until the user confirms: a cancelled dialog deletes the sheet on return, and only
    // release() hands it over to the job.
    auto sheet = std::make_unique<Sheet>(material, gauge, outline, nullptr, nullptr);
    prepareNewSheet(*sheet);
    if (askDialog) {
        SheetPropertiesSheet dialog(this, *sheet, false, DictionaryText(NdNewSheetTitle));
        if (!dialog.confirm())
            return -1;
    }
    return appendSheet(sheet.release(), show);
}

// The defaults have to come first, since the test for a missing strip length reads the mode and
// length they set. A length that is already given is kept; only 0 is replaced.
void NDetailWindow::prepareNewSheet(Sheet& sheet)
{
    sheet.applyDefaultStripSettings();
    if (options->applyEdgeOptions) {
        sheet.edgeSettings = options->edges;
        sheet.edgeSettings.applied = 1;
    }
    // Strips cut to a fixed length need one before the first part goes on: the widest strip any part
    // still to nest needs.
    if (sheet.stripSettings.mode != 0 && !options->strips.isLayoutMode() && sheet.stripSettings.length == 0 && parts)
        sheet.setDefaultStripLength(parts->largestShortSide(options->partGap));
}

// Takes over the sheet and puts it at the end of the job, which is why its index is the count less
// one. The job is not tested here, so the caller has to have one. Materials are listed again only
// for a new pair, and before the sheets, whose list depends on the chosen pair.
int NDetailWindow::appendSheet(Sheet* added, bool show)
{
    job->sheets.insertAt(added, -1);
    undoList(added);
    const int index = job->sheets.count() - 1;
    if (materialEntryOf(added->materialIndex, added->gaugeIndex) < 0)
        fillMaterials(false);
    fillSheets();
    if (show)
        showSheet(index);
    return index;
}

// The edit is cleared through confirmEdit first, so that the view, which asks the same question
// inside clearSheet, does not bring up the warning a second time. The remnant goes back while the
// layout is still there, and the answer is that of clearSheet.
int NDetailWindow::emptySheet()
{
    Sheet* sheet = currentSheet();
    if (!sheet || !confirmEdit())
        return 0;
    String question;
    question.format("%s.\n\n%s", DictionaryText(NdEmptySheetQuestion), DictionaryText(NdContinue));
    if (FoundationMessage(question.c_str(), DictionaryText(NdAttention), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    giveBackRemnant(*sheet, "%s\n\n%s");
    const int cleared = view->clearSheet();
    fillSheets();
    updateStatus();
    return cleared;
}

// Does nothing unless the sheet has NC machines and its remnant is marked as stored. The format
// comes from the caller and has to take exactly two strings. The answer to the question only
// decides whether the remnant is passed over later; it is returned either way.
void NDetailWindow::giveBackRemnant(Sheet& sheet, const char* format)
{
    if (!sheet.hasNcMachines() || !sheet.remnantStored())
        return;
    // Only with this source does addSheet pick from the remnants, so only then is it worth asking
    // whether to pass one over. The stored name is used for that, or the source name when the
    // stored one is empty.
    if (options->sheetSource == 2) {
        // A remnant the shop would rather not cut again is passed over by the sheets added from now on.
        String question;
        question.format(format, DictionaryText(NdRemnantBack), DictionaryText(NdRemnantPassOver));
        if (FoundationMessage(question.c_str(), DictionaryText(NdAttention), HookYesNo | HookIconQuestion) == AnswerYes)
            remnants->addTried(sheet.storedRemnantName.isEmpty() ? sheet.sourceRemnantName.c_str()
                                                                  : sheet.storedRemnantName.c_str());
    }
    sheet.returnRemnant();
}

// Returns 0 with the sheet still in the job when there is none to delete, the user says No or the
// view refuses to clear it. After that the order is fixed: work out the neighbour, unbind the
// view, return the remnant, drop the history and only then remove the sheet.
int NDetailWindow::deleteSheet()
{
    Sheet* sheet = currentSheet();
    if (!sheet || !job)
        return 0;
    String question;
    question.format("%s.\n\n%s", DictionaryText(NdDeleteSheetQuestion), DictionaryText(NdContinue));
    if (FoundationMessage(question.c_str(), DictionaryText(NdAttention), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    // The pieces go back to the parts before the sheet goes.
    if (sheet->placedCount() > 0 && !view->clearSheet())
        return 0;
    // Read while the sheet is still bound and in the job, since the selected line depends on both.
    // The sheet is already empty at this point, so it sorts behind those with placements and its
    // neighbour is often the line before.
    const std::vector<int> lines = sheetChoiceIndexes();
    const int deleted = indexInJob(sheet);
    int line = selectedSheetLine();
    // The view has to let go of the sheet and its undo lists before they are destroyed. The sheet
    // still exists here, so keep is 1.
    bindView(nullptr, 1);
    giveBackRemnant(*sheet, "%s.\n\n%s");
    histories.erase(sheet);
    job->sheets.removeAt(deleted, true);
    shown = nullptr;
    int next = -1;
    if (line >= 0 && lines.size() > 1) {
        const int nextLine = line + 1 < static_cast<int>(lines.size()) ? line + 1 : line - 1;
        next = lines[size_t(nextLine)];
        if (next > deleted)
            --next;
    }
    // The deleted sheet may have been the only reason for its pair's line, so the pairs are listed
    // again before anything is shown.
    fillMaterials(false);
    if (next >= 0) {
        showSheet(next);
    } else {
        // With no neighbour the window stays without a sheet. Calling showSheet(-1) here would at
        // once ask whether to create a new one.
        fillSheets();
        updateTitle();
    }
    if (parts)
        parts->refill();
    return 1;
}

int NDetailWindow::editSheet()
{
    Sheet* sheet = currentSheet();
    if (!sheet)
        return 0;
    SheetPropertiesSheet dialog(this, *sheet, false, DictionaryText(NdSheetProperties));
    if (!dialog.confirm())
        return 0;
    // The dialog works on the sheet itself and may have changed its size or material, so the view,
    // both lists and the title are all brought up to date.
    view->refreshSheet();
    fillMaterials(false);
    fillSheets();
    updateTitle();
    return 1;
}

// Answers whether the shown sheet may be changed; this is what the view receives for
// MsgNestMayEdit. With no sheet, an agreement already given or nothing to warn about, the answer
// is 1 without a question. Otherwise the user has to agree and every step below has to succeed. A
// failure gives 0 and records no agreement, so the next edit asks again.
int NDetailWindow::confirmEdit()
{
    Sheet* sheet = currentSheet();
    if (!sheet)
        return 1;
    History* h = histories.count(sheet) ? histories[sheet].get() : nullptr;
    if (h && h->editAgreed)
        return 1;
    String text;
    const bool ncMade = sheet->hasNcMachines() != 0;
    // The remnant cut from this layout (or the stock sheet it lies on) was never taken out of stock: a
    // changed layout no longer leaves that remnant, so its copy must leave the store.
    const bool remnantLeft = ncMade && sheet->hasRemnantName() && !sheet->remnantStored();
    if (ncMade)
        text.appendFormat("%s.\n", DictionaryText(NdNcOutOfDate));
    if (remnantLeft)
        text.appendFormat("%s.\n", DictionaryText(NdOutputMade));
    // Nothing was produced from this layout, so there is nothing to lose. No agreement is noted,
    // and a program written later still brings up the warning.
    if (text.isEmpty())
        return 1;
    text.appendFormat("\n%s", DictionaryText(NdContinue));
    if (FoundationMessage(text.c_str(), DictionaryText(NdAttention), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    // The copy is taken first: a remnant file that cannot be had refuses the edit with nothing changed.
    if (remnantLeft && !sheet->consumeRemnant())
        return 0;
    // The program on file no longer cuts what the sheet will show: it goes, and the sheet is changed only
    // once it has gone.
    if (ncMade && job && job->deleteSheetNc(sheet, handle()) < 1) {
        // Takes back the copy removed a moment ago, so that a refused edit leaves the remnant
        // store as it was.
        if (remnantLeft)
            sheet->returnRemnant();
        return 0;
    }
    // The shear lines and derived cut paths belong to the old layout.
    sheet->clearChopLines();
    sheet->derivedLayouts.clear(false);
    sheet->derivedIslands.deleteAllObjects();
    // What was just cleared may still be on the screen, so the view is drawn again even if the
    // edit itself touches only a small part.
    if (view)
        view->invalidateWorldBox(nullptr);
    // Set last, after all steps have succeeded. It holds until bindView leaves the sheet, so a
    // drag and the edits after it do not ask each time.
    if (h)
        h->editAgreed = 1;
    return 1;
}

// The view is unbound while the program is written and bound again afterwards. Unbinding also ends
// the edit agreement, so the first edit after a new program asks again. With a request target the
// frame does the work, otherwise writeNcHere does it in this window.
int NDetailWindow::writeNc()
{
    Sheet* sheet = currentSheet();
    if (!sheet)
        return 0;
    bindView(nullptr, 1);
    int done = 0;
    if (requestTarget) {
        auto* request = new WriteSheetsNcRequest(1);
        request->sheets.insertAt(sheet, -1);
        done = SendFrameRequest(requestTarget, request) ? 1 : 0;
    } else {
        done = writeNcHere(sheet);
    }
    // The sheet is looked up again because the work ran elsewhere in the meantime and may have
    // changed the job's list; if it has gone, the view stays without one.
    if (inJob(sheet))
        bindView(sheet, 1);
    fillSheets();
    updateTitle();
    return done;
}

int NDetailWindow::writeNcHere(Sheet* sheet)
{
    // The program replaces the one the job's file names: only for a job that may change.
    if (!job->canModify(nullptr)) {
        job->canModify(handle());
        return 0;
    }
    naming->load();
    // Remembered before the run, because the numbering is brought into line from this starting
    // number once programs have been written.
    const int start = naming->nextSheetNumber;
    // Kept in a member because the work runs through writeNcWork, which gets only the stop flag
    // and the box and finds the writer there.
    ncWriter = std::make_unique<SheetNcWriter>(job, std::vector<Sheet*>{sheet}, naming.get(), false);
    ncWriter->questions.prepare = PrepareSheetsInDialog;
    int done = 0;
    if (ncWriter->prepareMachines(this, true)) {
        ProgressBox box(this, this, &NDetailWindow::writeNcWork, 0);
        box.run(1);
        done = box.resultCode() == -1 ? 0 : 1;
    }
    // Has to be read before the writer is released. The count matters even after a cancelled run,
    // since a program already written has used up its number.
    const int written = ncWriter->sheetsWritten;
    ncWriter.reset();
    // The next program takes the next number, also after a run cancelled once it had written one.
    if (done || written > 0) {
        naming->alignNext(start);
        naming->save();
    }
    return done;
}

// Called by the progress box. The stop flag is passed on so that the writer can react to a cancel,
// and the box pointer has to be one to a WorkProgress, as it is cast without a check.
int NDetailWindow::writeNcWork(std::atomic<int>* stop, void* box)
{
    return ncWriter ? ncWriter->run(stop, static_cast<WorkProgress*>(box)) : 1;
}

// ---- the view's and the palette's messages

int NDetailWindow::onMayEdit(WindowMessage&) { return confirmEdit(); }

int NDetailWindow::onSelectionChanged(WindowMessage&)
{
    updateStatus();
    return 1;
}

// The message's list may name a part more than once; each is updated in the palette a single time
// and the number of different parts is returned. A list A, B, A gives 2. The sheet combo is
// refilled because both its percentages and its order depend on the placements.
int NDetailWindow::onJobPartsChanged(WindowMessage& m)
{
    auto* changed = reinterpret_cast<DynPtrArray<JobPart>*>(m.lParam);
    int count = 0;
    if (changed && parts) {
        std::vector<JobPart*> seen;
        for (JobPart* part : *changed) {
            if (!part || std::find(seen.begin(), seen.end(), part) != seen.end())
                continue;
            seen.push_back(part);
            parts->updatePart(part);
            ++count;
        }
    }
    if (count > 0)
        fillSheets();
    updateStatus();
    return count;
}

// The message carries the place of the part in the palette as shown, not its place in the job. The
// list of equal parts is collected together with it, so the view can add the part knowing which
// others are interchangeable with it.
int NDetailWindow::onPartChosen(WindowMessage& m)
{
    Sheet* sheet = currentSheet();
    JobPart* part = parts ? parts->shownPart(static_cast<int>(m.lParam)) : nullptr;
    if (!sheet || !part)
        return 1;
    NestPartList list;
    parts->collectEquals(part, list, options);
    view->addJobPart(part, list);
    return 1;
}

// ---- status, title and menu

String NDetailWindow::statusText() const
{
    // Gives a text such as "12 placed, 3 selected" and leaves out a count of zero, so an empty
    // sheet or no sheet shows nothing.
    String text;
    const int placed = view ? view->placedCount() : 0;
    const int selected = view ? view->selectedCount() : 0;
    if (placed != 0)
        text.format("%i %s", placed, DictionaryText(NdPlaced));
    if (selected != 0)
        text.appendFormat(", %i %s", selected, DictionaryText(NdSelected));
    return text;
}

void NDetailWindow::updateStatus()
{
    if (status)
        status->setPaneText(statusText().c_str(), 0);
}

// Names the shown sheet's material after the window's title, or gives the plain title without a
// sheet. The status line is updated here too, so callers need not do both.
void NDetailWindow::updateTitle()
{
    String title(DictionaryText(NdTitle));
    if (Sheet* sheet = currentSheet())
        title.appendFormat(" - %s: %s", DictionaryText(NdMaterial),
                           NdDescribeMaterial(sheet->materialIndex, sheet->gaugeIndex).c_str());
    setText(title.c_str());
    updateStatus();
}

// The last step in the list is the next one to be undone or redone, so its description goes into
// the text, as in "Undo Move" followed by the key. The flag is written in both branches when it is
// given, which lets updateMenu use one variable for both calls.
String NDetailWindow::undoText(bool redo, bool* enabled)
{
    DynPtrArray<NestEditStep>* list = redo ? redoList(currentSheet()) : undoList(currentSheet());
    const int message = redo ? NdRedo : NdUndo;
    const char* key = redo ? "[Ctrl+Y]" : "[Ctrl+Z]";
    String text;
    if (list && !list->isEmpty()) {
        text.format("%s %s\t%s", DictionaryText(message), list->at(list->count() - 1)->description.c_str(), key);
        if (enabled)
            *enabled = true;
    } else {
        text.format("%s\t%s", DictionaryText(message), key);
        if (enabled)
            *enabled = false;
    }
    return text;
}

// Brings check marks, enabled lines and the undo texts into line with the view. It runs when a
// menu opens and after each command handled here, so nothing has to update the menu on its own.
void NDetailWindow::updateMenu()
{
    Menu* menu = childMenu();
    if (!menu || !view)
        return;
    const int c = view->selectedCount();
    const int p = view->placedCount();
    const int k = view->clipboardCount();
    const bool s = currentSheet() != nullptr;
    for (int id : {CmdNestCut, CmdNestCopy, CmdNestDelete, CmdNestMirror, CmdNestClearSelection})
        menu->enable(id, c > 0);
    menu->enable(CmdNestPaste, k > 0);
    menu->enable(CmdNestSelectAll, p > 0);
    // Inverting is useful from either side: with nothing selected it picks up all placed parts,
    // and with everything selected it puts them down.
    menu->enable(CmdNestInvertSelection, c > 0 || p > 0);
    for (int id : {CmdNestSheetProperties, CmdNestEmptySheet, CmdNestDeleteSheet, CmdNestWriteNc})
        menu->enable(id, s);
    menu->check(CmdNestRulers, rulers != 0);
    menu->check(CmdNestShowSheetBar, isBarShown(NestPaneSheetBar));
    menu->check(CmdNestShowToolBar, isBarShown(NestPaneToolBar));
    menu->check(CmdNestShowPalette, isBarShown(NestPanePalette));
    menu->check(CmdNestShowLayerBar, isBarShown(NestPaneLayerBar));
    menu->check(CmdNestShowValuesBar, isBarShown(NestPaneValuesBar));
    menu->check(CmdNestQuantityOnly, parts && parts->quantityOnly());
    const int type = view->currentTool() ? view->currentTool()->type() : ToolNone;
    for (const ToolCommand& t : NdToolCommands)
        menu->check(t.command, t.type == type);
    fillLayerMenu();
    bool enabled = false;
    String text = undoText(false, &enabled);
    menu->setTextOf(CmdNestUndo, text.c_str());
    menu->enable(CmdNestUndo, enabled);
    text = undoText(true, &enabled);
    menu->setTextOf(CmdNestRedo, text.c_str());
    menu->enable(CmdNestRedo, enabled);
}

void NDetailWindow::fillLayerMenu()
{
    if (!layerMenu || !view)
        return;
    // Removing the first line until none is left avoids the shifting indexes of a loop that counts
    // upwards.
    while (layerMenu->itemCount() > 0)
        layerMenu->remove(0, true);
    // The entries exist only while a cut-path tool keeps its working copy.
    const bool working = view->workingParts() != nullptr;
    layerMenu->appendText(DictionaryText(working ? NdLayerMenuWorking : NdLayerMenu), CmdNestLayerHeading);
    layerMenu->enable(CmdNestLayerHeading, false);
    const DynPtrArray<LayerFilterEntry>& entries = view->layerFilters();
    // Each line's number is the first layer command plus the index of the filter, and command()
    // subtracts it again. The range has a fixed end, so the menu stops there, while the combo on
    // the layer bar lists all filters.
    const int count = std::min(entries.count(), CmdNestLayerLast - CmdNestLayerFirst + 1);
    if (count > 0)
        layerMenu->appendSeparator();
    for (int i = 0; i < count; ++i) {
        LayerFilterEntry* entry = entries.at(i);
        layerMenu->appendText(entry ? entry->text().c_str() : "", CmdNestLayerFirst + i);
        layerMenu->check(CmdNestLayerFirst + i, working && i == view->layerFilterIndex());
    }
}

int NDetailWindow::onInitMenu(WindowMessage&)
{
    updateMenu();
    return 0;
}

// A full refresh followed by the state of the bars. command() also calls this directly after a
// change of tool, since the layer filters and the options button depend on the tool.
int NDetailWindow::onUpdateRequest(WindowMessage&)
{
    refresh(1);
    if (!view)
        return 1;
    const int type = view->currentTool() ? view->currentTool()->type() : ToolNone;
    for (const ToolCommand& t : NdToolCommands)
        if (toolBar)
            toolBar->checkButton(t.command, t.type == type);
    if (toolBar)
        toolBar->enableButton(CmdNestToolOptions, view->currentTool() && view->currentTool()->hasOptions());
    if (layerCombo) {
        // Guards the layer combo as the other counter does the sheet combos: command() does not
        // set a filter while the list is being filled.
        ++layerFilling;
        SendMessageA(layerCombo->handle(), CB_RESETCONTENT, 0, 0);
        for (LayerFilterEntry* entry : view->layerFilters())
            layerCombo->addString(entry->text().c_str(), 0);
        // Without working parts the filter has no effect, so no line is selected and the combo is
        // disabled below.
        layerCombo->setCurSel(view->workingParts() ? view->layerFilterIndex() : -1);
        EnableWindow(layerCombo->handle(), view->workingParts() != nullptr);
        --layerFilling;
    }
    return 1;
}

// ---- refreshing and closing

void NDetailWindow::refresh(int full)
{
    if (!view)
        return;
    // The shown sheet was removed from the job elsewhere and may already be deleted, so keep is 0
    // and the view must not touch it.
    if (shown && !inJob(shown))
        bindView(nullptr, 0);
    view->refreshSheet();
    if (parts)
        parts->refill();
    if (full) {
        fillMaterials(false);
        if (job)
            view->forgetJobParts(*job);
        // After losing its sheet the window moves to another one of the chosen pair. Unlike the
        // first opening it asks no question when there is none, since a refresh can come at any
        // time.
        if (!currentSheet()) {
            const std::vector<int> lines = sheetChoiceIndexes();
            if (!lines.empty())
                showSheet(lines.front());
        }
        fillSheets();
    }
    // Runs after the view has its final sheet, so that only histories nobody points to are
    // dropped.
    dropLostHistories();
    updateTitle();
}

void NDetailWindow::putDownSelection()
{
    if (view)
        view->clearSelection();
}

int NDetailWindow::onChildNotice(WindowMessage& m)
{
    if (m.message == WM_MDIACTIVATE) {
        // For this message lParam holds the window being activated. If that is this one, the job
        // may have been changed in another window, so everything is read again; otherwise a
        // selection still picked up is put down and the floating bars are hidden with the window.
        if (reinterpret_cast<HWND>(m.lParam) == handle()) {
            if (!closing)
                refresh(1);
            showFloatingBars();
        } else {
            putDownSelection();
            hideFloatingBars();
        }
    }
    return 0;
}

int NDetailWindow::onClose(WindowMessage& m)
{
    // Set first, because closing can activate windows again, and a refresh then would bind a sheet
    // to a window that is going away.
    closing = 1;
    putDownSelection();
    options->view.switches[NdRulersSwitch] = rulers;
    if (parts)
        options->view.switches[NdQuantityOnlySwitch] = parts->quantityOnly() ? 1 : 0;
    // Saved while the bars still exist, because their places are asked for at this moment.
    saveLayout(layoutPath().c_str());
    // The view gives up the sheet and its undo lists before the base class takes the window down.
    bindView(nullptr, 1);
    return MdiChild::onClose(m);
}

// ---- commands

void NDetailWindow::setRulers(bool on)
{
    // Kept even without a view, as the menu's check mark and onClose read it from here.
    rulers = on ? 1 : 0;
    if (!view)
        return;
    if (on) {
        view->showRuler(RulerTop, 0);
        view->showRuler(RulerLeft, 0);
    } else {
        view->hideAllRulers();
    }
    view->invalidate();
}

void NDetailWindow::togglePane(int id)
{
    if (isBarShown(id))
        hideBar(id);
    else
        showBar(id);
    if (layoutRule())
        layoutRule()->rearrange();
}

void NDetailWindow::showSettings()
{
    PropertySheet sheet(this, DictionaryText(NdTitle), PSH_NOAPPLYNOW, true);
    // The pages change this copy, so a cancelled dialog leaves the options in use as they were;
    // only a fully accepted one is applied.
    NestOptions working(*options);
    sheet.addPage(new NestGeneralPage(&sheet, working, true));
    sheet.addPage(new NestDisplayPage(&sheet, &working.view));
    sheet.addPage(new NestStripPage(&sheet, &working.strips, DictionaryText(NdShapeNestingNote)));
    sheet.addPage(new NestSheetEdgePage(&sheet, working.edges, &working.applyEdgeOptions, &working.extraCut, false));
    sheet.addPage(new SheetValueListPage(&sheet, working));
    sheet.run(1);
    if (sheet.allAccepted())
        applySettings(working);
}

// The values are copied into the options object the window already uses, not put in its place, so
// others holding the same object see them at once. The strip fields, view, palette and title are
// then brought into line. For a user without the right to save, the change lasts only as long as
// the program runs.
void NDetailWindow::applySettings(const NestOptions& working)
{
    *options = working;
    showStripValues();
    view->clearSelection();
    view->refreshSheet();
    if (parts)
        parts->refill();
    updateTitle();
    // Shared settings are written only by a user who may change them.
    if (TheUser().hasRights(2))
        options->save(0);
}

// The texts are bound to the two fields, and load() brings them to the screen. The length is
// written with six decimals whatever the units.
void NDetailWindow::showStripValues()
{
    stripCountText.format("%i", int(options->strips.count));
    stripLengthText.format("%1.6f", options->strips.length);
    if (stripCountEdit)
        stripCountEdit->load();
    if (stripLengthEdit)
        stripLengthEdit->load();
}

int NDetailWindow::onStripFieldFocus(WindowMessage& m)
{
    // The window's keys (Delete, the arrows, Ctrl+A ...) edit the sheet: while a strips field holds the
    // keyboard they are the field's.
    const bool gained = HIWORD(m.wParam) == EN_SETFOCUS;
    Application* app = TheApp();
    // Acts only on a real change of state, so a repeated message does not suspend or resume the
    // keys twice. Moving from one strip field to the other resumes them on leaving the first and
    // suspends them again on entering the second.
    if (!app || gained == stripKeysHeld)
        return 0;
    stripKeysHeld = gained;
    // The application's list holds the keys of all windows, so only those owned by this one are
    // touched.
    for (int i = 0; i < app->keyCommandCount(); ++i)
        if (KeyCommand* key = app->keyCommandAt(i); key && key->owner == this)
            gained ? key->suspend() : key->resume();
    return 0;
}

// Checks both fields before storing either, so a wrong one leaves the options unchanged. The count
// has to lie from 1 to 9999, while a length of 0 is allowed and lets prepareNewSheet work one out.
// The first wrong field gets the focus with its whole text selected, ready to be typed over.
bool NDetailWindow::storeStripValues()
{
    if (stripCountEdit)
        stripCountEdit->save();
    if (stripLengthEdit)
        stripLengthEdit->save();
    double count = 0, length = 0;
    int whole = 0;
    EditBox* wrong = nullptr;
    if (!ReadWholeNumber(stripCountText.c_str(), stripCountText.length(), count) ||
        !IntegerInRange(count, 1, 9999, whole))
        wrong = stripCountEdit;
    else if (!ReadWholeNumber(stripLengthText.c_str(), stripLengthText.length(), length) || length < 0 ||
             !WithinCoordinateLimit(length))
        wrong = stripLengthEdit;
    if (wrong) {
        MessageBeep(MB_ICONEXCLAMATION);
        SetFocus(wrong->handle());
        SendMessageA(wrong->handle(), EM_SETSEL, 0, -1);
        return false;
    }
    options->strips.count = whole;
    options->strips.length = length;
    // Writes the accepted values back in their normal form, so the fields show exactly what was
    // stored.
    showStripValues();
    return true;
}

// Returns 1 when the number was handled here and 0 when it is unknown, which sends it on to the
// base class. The view is used without a test, so callers have to make sure there is one, as
// onCommand does. The order of the tests counts: tools first, then the button whose number lies in
// the layer range, then that range, then the rest.
int NDetailWindow::command(int id)
{
    if (const ToolCommand* tool = NdToolOf(id)) {
        view->selectToolOfType(tool->type);
        WindowMessage none(handle(), 0, 0, 0);
        // Called directly with an empty message, so the pressed button, the options button and the
        // layer combo follow the new tool at once.
        onUpdateRequest(none);
        return 1;
    }
    // The strips bar's button has an id inside the layer entries' range; the button comes first.
    if (id == CmdNestStoreValues) {
        storeStripValues();
        return 1;
    }
    if (id >= CmdNestLayerFirst && id <= CmdNestLayerLast) {
        view->setLayerFilter(id - CmdNestLayerFirst);
        return 1;
    }
    switch (id) {
    case CmdNestClose: postClose(); return 1;
    case CmdNestSelectAll: view->selectAll(); return 1;
    case CmdNestClearSelection: view->clearSelection(); return 1;
    case CmdNestInvertSelection: view->invertSelection(); return 1;
    case CmdNestDelete: view->deleteSelection(-1); return 1;
    case 11008: case 11009: case 11010: case 11011: {
        // The commands run up, down, left, right, but the view counts +y, -y, +x, -x, so the last
        // two are swapped: 11010, the left arrow, gives 3 for -x and 11011 gives 2 for +x.
        static const int direction[] = {0, 1, 3, 2};
        view->slideSelection(direction[id - 11008]);
        return 1;
    }
    case 11012: case 11013: case 11014: case 11015: {
        static const int direction[] = {0, 1, 3, 2};
        // The same order of arrows as for sliding; the 1 asks for the selection to be slid first.
        view->stepAndRepeat(direction[id - 11012], 1);
        return 1;
    }
    case CmdNestCut: view->cutSelection(); return 1;
    case CmdNestCopy: view->copySelection(); return 1;
    case CmdNestPaste: view->paste(); return 1;
    case CmdNestToolOptions:
        if (SheetViewTool* tool = view->currentTool())
            tool->showOptions();
        return 1;
    case CmdNestMirror: view->mirrorSelection(); return 1;
    case CmdNestShowSelection: {
        Extent box;
        if (view->selectionExtent(box))
            view->showBox(box);
        return 1;
    }
    case CmdNestSettings: showSettings(); return 1;
    case CmdNestTrace: view->traceCutPaths(); return 1;
    case CmdNestNextSheet: nextSheet(false); return 1;
    case CmdNestNextMaterial: nextSheet(true); return 1;
    case CmdNestPreviousSheet: previousSheet(false); return 1;
    case CmdNestPreviousMaterial: previousSheet(true); return 1;
    case CmdNestAddSheet: addSheet(-1, -1, true); return 1;
    // A step may change the number of placements, so the sheet list with its percentages and order
    // and the status line are brought up to date here, as after redo.
    case CmdNestUndo: view->undo(); fillSheets(); updateStatus(); return 1;
    case CmdNestRedo: view->redo(); fillSheets(); updateStatus(); return 1;
    case CmdNestEmptySheet: emptySheet(); return 1;
    case CmdNestDeleteSheet: deleteSheet(); return 1;
    case CmdNestSheetProperties: editSheet(); return 1;
    case CmdNestMaterialChoice:
        if (!filling && materialCombo) {
            // Has to be set before the sheets are listed, because sheetChoiceIndexes lists those
            // of the chosen pair.
            chosen = materialCombo->getCurSel();
            const std::vector<int> lines = sheetChoiceIndexes();
            shown = inJob(shown) ? shown : nullptr;
            showSheet(lines.empty() ? -1 : lines.front());
        }
        return 1;
    case CmdNestSheetChoice:
        if (!filling && sheetCombo) {
            const std::vector<int> lines = sheetChoiceIndexes();
            const int line = sheetCombo->getCurSel();
            // The line is looked up in a freshly built list, which matches the combo as long as
            // fillSheets has run since the last change of placements. No selection gives a line
            // below zero and is ignored.
            if (line >= 0 && line < static_cast<int>(lines.size()))
                showSheet(lines[size_t(line)]);
        }
        return 1;
    case CmdNestRulers: setRulers(!rulers); return 1;
    case CmdNestShowSheetBar: togglePane(NestPaneSheetBar); return 1;
    case CmdNestShowPalette: togglePane(NestPanePalette); return 1;
    case CmdNestShowToolBar: togglePane(NestPaneToolBar); return 1;
    case CmdNestShowLayerBar: togglePane(NestPaneLayerBar); return 1;
    case CmdNestShowValuesBar: togglePane(NestPaneValuesBar); return 1;
    case CmdNestQuantityOnly:
        if (parts)
            parts->setQuantityOnly(!parts->quantityOnly());
        return 1;
    case CmdNestLayerChoice:
        if (!layerFilling && layerCombo)
            view->setLayerFilter(layerCombo->getCurSel());
        return 1;
    case CmdNestWriteNc: writeNc(); return 1;
    case CmdNestSheetMachine: view->chooseSheetMachine(); return 1;
    case CmdNestFillParts: view->fillParts(); return 1;
    default: return 0;
    }
}

// The low word of wParam is the command number for menus, keys and controls alike. Commands that
// arrive before the view exists go to the base class. After one handled here the menu is updated,
// so texts such as that of undo are right before the menu is next opened.
int NDetailWindow::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    if (!view)
        return MdiChild::onCommand(m);
    if (command(id)) {
        updateMenu();
        return 1;
    }
    return MdiChild::onCommand(m);
}
