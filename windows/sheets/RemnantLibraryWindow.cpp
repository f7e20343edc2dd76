/*
 * Carries commands from the menu, the tool bar and F5 to the remnant list, which does the work on
 * the folder, and keeps a combo of material and thickness pairs in step with it. The window
 * handles the pair choice and the view kinds itself and forwards the remnant commands to the list,
 * two of them renumbered. New and imported remnants both pass through a property sheet and then
 * through store, which pauses the folder watcher while it writes. The chosen pair is kept in the
 * list object: choosePair sets it, fillPairs looks it up, new remnants start from it, and onClose
 * saves it with the layout.
 */
#include "windows/sheets/RemnantLibraryWindow.h"

#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "controls/ToolButton.h"
#include "database/Database.h"
#include "exchange/PartImportDialog.h"
#include "foundation/CommonTexts.h"
#include "frame/FrameRequest.h"
#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "framework/ImageCache.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "nesting/Sheet.h"
#include "nesting/windows/SheetPropertiesSheet.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// Dictionary numbers, turned into text by DictionaryText at the point of use.
enum : int {
    MsgNewRemnant = 1788,
    MsgOpenRemnant = 1408,
    MsgImportDxf = 10113,
    MsgNewRemnantTitle = 3491,
    MsgImportTitle = 4489,
    MsgReplaceQuestion = 458,
    MsgMaterialLabel = 134,
    MsgDeleteTip = 2694,
    MsgProperties = 264,
    MsgDelete = 266,
    MsgViewMenu = 285,
    MsgRefresh = 773,
    MsgDrawingMenu = 3489,
};

constexpr int ToolBarId = 101;
constexpr int ListId = 102;
constexpr int WindowIconId = 8000;
constexpr int ToolBarHeight = 26;
constexpr int PairChoiceWidth = 150;
constexpr int CatalogueToolImages = 4158;
// Image the four view buttons share when the catalogue's strip is missing or too short.
constexpr int ListImage = 30;

struct LibraryTool {
    int command;
    int image;
    int message;
};
const LibraryTool LibraryTools[] = {
    {CmdRemnantNew, 16, MsgNewRemnant}, {CmdRemnantDelete, 10, MsgDeleteTip}, {CmdRemnantProperties, 12, MsgProperties},
};
// The image numbers count from the start of the catalogue's strip, so the constructor adds the
// strip's offset. The last entry must keep the highest image number, since the constructor tests
// that one alone to see whether the strip is complete. The View menu lists its items in this order
// too.
const LibraryTool ViewTools[] = {
    {CmdRemnantLargeIcons, 25, 1986}, {CmdRemnantSmallIcons, 26, 1987}, {CmdRemnantListKind, 27, 1988},
    {CmdRemnantDetails, 28, 284},
};
// The view-kind commands in the order of the list's view styles (LVS_ICON, LVS_REPORT, LVS_SMALLICON,
// LVS_LIST).
const int ViewStyleCommands[] = {CmdRemnantLargeIcons, CmdRemnantDetails, CmdRemnantSmallIcons, CmdRemnantListKind};

// The menu's own commands that the list carries out under its own numbers.
int ListCommandOf(int command)
{
    // Delete and Properties are renumbered; the others, such as New or Refresh, reach the list
    // under the number they came with.
    switch (command) {
    case CmdRemnantDelete: return RemnantListView::CommandDelete;
    case CmdRemnantProperties: return RemnantListView::CommandEdit;
    default: return command;
    }
}

// An imported remnant's page that tells its sheet's caller that OK was pressed: the pages never shown
// are not asked, so one accepted page is the sheet's OK.
class ImportedRemnantPage : public RemnantPropertiesPage {
public:
    ImportedRemnantPage(PropertySheet* sheet, Sheet& remnant, RemnantRecord& record, bool& confirmed)
        : RemnantPropertiesPage(sheet, remnant, record), confirmed(confirmed)
    {
    }
    int validate() override
    {
        const int refused = RemnantPropertiesPage::validate();
        confirmed = confirmed || refused == 0;
        return refused;
    }

private:
    // Refers to a local of importDxf that all pages of one import share, so it must outlive the
    // property sheet.
    bool& confirmed;
};

String RemnantsFolder()
{
    String folder;
    ProgramPaths::pathString(folder, PathRemnants, nullptr, false, true);
    return folder;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The list

RemnantLibraryList::RemnantLibraryList(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                       const char* folder)
    : RemnantListView(parent, rule, style, controlId, folder)
{
}

int RemnantLibraryList::onCommand(WindowMessage& m)
{
    // The low word of wParam is the command number; for a control's notification the high word
    // holds the notification code.
    const int id = LOWORD(m.wParam);
    switch (id) {
    case CmdRemnantNew: newRemnant(); return 1;
    case CmdRemnantImportDxf: importDxf(); return 1;
    case CmdRemnantOpen: openSelected(); return 1;
    default: break;
    }
    // Delete, edit and refresh are the base list's own commands and are carried out there.
    return RemnantListView::onCommand(m);
}

bool RemnantLibraryList::fillItemContextMenu(Menu& menu)
{
    // Open heads the menu as soon as anything is selected, but is enabled for exactly one remnant:
    // with three selected it shows greyed. The base class then adds its own items below the
    // separator.
    if (!selectedRemnants().empty()) {
        menu.appendText(DictionaryText(MsgOpenRemnant), CmdRemnantOpen);
        menu.enable(CmdRemnantOpen, selectedRemnants().size() == 1);
        menu.appendSeparator();
    }
    return RemnantListView::fillItemContextMenu(menu);
}

void RemnantLibraryList::onItemActivate()
{
    if (selectedRemnants().size() == 1)
        openSelected();
}

// Posts a request and returns at once, so 1 means that the request was posted, not that the
// remnant is already on show.
int RemnantLibraryList::openSelected()
{
    const std::vector<RemnantRecord*> chosen = selectedRemnants();
    if (chosen.size() != 1 || !chosen.front() || !requestTarget)
        return 0;
    return PostFrameRequest(requestTarget, new ShowRemnantRequest(library().remnantPath(*chosen.front()).c_str())) ? 1 : 0;
}

bool RemnantLibraryList::fillBackgroundContextMenu(Menu& menu)
{
    menu.appendText(DictionaryText(MsgNewRemnant), CmdRemnantNew);
    menu.appendText(DictionaryText(MsgImportDxf), CmdRemnantImportDxf);
    menu.appendSeparator();
    return RemnantListView::fillBackgroundContextMenu(menu);
}

// Shared last step of newRemnant and importDxf. The order matters: pause the watcher, write,
// refresh, then resume it with the state pauseWatcher reported, so the list does not react to each
// file while the batch is being written.
RemnantStoreCount RemnantLibraryList::store(std::vector<NewRemnant>& made)
{
    const bool watching = pauseWatcher();
    selectOnly(-1, false);
    HWND owner = handle();
    const RemnantStoreCount count = StoreNewRemnants(
        library().folder(), made,
        [](const String& name, bool moreFollow, bool& applyToAll) {
            // Called for a name that is already taken; the result true means replace.
            String text;
            text.format("%s \"%s\"", DictionaryText(MsgReplaceQuestion), name.c_str());
            const unsigned type = HookYesNo | HookIconWarning;
            int toAll = 0;
            int answer = 0;
            FoundationHooks& hooks = TheFoundationHooks();
            // The box with a "to all" choice appears when more remnants follow and the program has
            // installed that hook. Otherwise toAll stays 0 and the answer counts for this one
            // name.
            if (moreFollow && hooks.messageToAll)
                answer = hooks.messageToAll(text.c_str(), DictionaryText(TextWarningTitle), type, &toAll);
            else
                answer = FoundationMessage(text.c_str(), DictionaryText(TextWarningTitle), type);
            // The flag says only that the answer holds for the rest; Yes or No comes from the
            // return value. No with the flag set therefore means No to all.
            applyToAll = toAll != 0;
            return answer == AnswerYes;
        },
        true, owner);
    // The folder read afresh: the watcher was paused over the writes.
    refresh(true, true);
    resumeWatcher(watching);
    return count;
}

// Builds the remnant in memory first and lets the page edit it there; a cancelled sheet leaves the
// folder untouched.
int RemnantLibraryList::newRemnant()
{
    RemnantFolderRecords folder(library().folder().c_str());
    NewRemnant made = MakeRectangularRemnant(FreeRemnantName(folder), chosenMaterial, chosenThickness);
    PropertySheet sheet(this, DictionaryText(MsgNewRemnantTitle), PSH_NOAPPLYNOW, false);
    // Without a chosen pair (an empty folder) the user chooses the material on the page.
    auto* page = new SheetPage(&sheet, *made.sheet, *made.record, chosenMaterial.isEmpty());
    page->hideRemnantButton();
    sheet.addPage(page);
    sheet.run(1);
    // The page is asked after the run, while the property sheet is still in scope.
    if (!page->isConfirmed())
        return 0;
    // store takes a vector, so the single remnant is moved into one; made is not to be used after
    // this.
    std::vector<NewRemnant> one;
    one.push_back(std::move(made));
    return store(one).written > 0 ? 1 : 0;
}

// Gives up with 0 at three points before anything is written: the dialog was cancelled, the
// drawing yielded no remnant, or the pages were not confirmed.
int RemnantLibraryList::importDxf()
{
    String start;
    ProgramPaths::pathString(start, PathDxf, "*.DXF");
    PartImportDialog dialog(this, start.c_str(), "*.DXF", 0, DictionaryText(MsgImportTitle), true);
    dialog.addDxfType();
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    DynPtrArray<JobItem> items(true);
    dialog.importInto(items, true);
    std::vector<NewRemnant> made = RemnantsFromImport(items, chosenMaterial, chosenThickness);
    // The imported items go before the empty test, so both ways out release them. The remnants
    // must hold their own data by now and not point into the items.
    items.deleteAllObjects();
    if (made.empty())
        return 0;
    PropertySheet sheet(this, DictionaryText(MsgNewRemnantTitle), PSH_NOAPPLYNOW, false);
    bool confirmed = false;
    // Four imported parts give four pages. Each page works on the sheet and record of its remnant
    // by reference, so made must stay alive until the run ends.
    for (NewRemnant& remnant : made)
        sheet.addPage(new ImportedRemnantPage(&sheet, *remnant.sheet, *remnant.record, confirmed));
    sheet.run(1);
    if (!confirmed)
        return 0;
    // All remnants go to store, including those whose page was not opened. One written file is
    // enough for the result 1.
    return store(made).written > 0 ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// The window

RemnantLibraryWindow::RemnantLibraryWindow(Window* client, const char* title)
    : MdiChild(client, title, LayoutRule::constructWithRect(IntRect(0, 0, 900, 600)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_MAXIMIZE)
{
    // The window must exist before the icon is sent to its handle and before the children are
    // made.
    create();
    // Windows uses the icon handle without taking it over, so the object is kept until the
    // destructor.
    windowIcon = new Icon(ResourceRef(WindowIconId));
    if (windowIcon->hicon())
        for (WPARAM size : {WPARAM(ICON_SMALL), WPARAM(ICON_BIG)})
            SendMessageA(handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(windowIcon->hicon()));
    buildMenu();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);

    tools = new ToolBar(this, new DockLayoutRule(DockTop, ToolBarHeight, true), WS_CHILD | WS_VISIBLE, ToolBarId);
    // The program's tool-bar images, and after them the catalogue's strip, whose images 25 to 28 are the
    // view kinds.
    auto* images = new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 0, 1);
    images->addStrip(new Bitmap(ResourceRef(ToolBarImagesBitmap)), IntPoint(16, 16), 0, -1, true,
                     Colour(192, 192, 192));
    // Index of the catalogue strip's first image. If the program's strip held 40 images, the view
    // kinds would be 65 to 68.
    int strip = images->count();
    images->addStrip(new Bitmap(ResourceRef(CatalogueToolImages)), IntPoint(16, 16), 0, -1, true,
                     Colour(192, 192, 192));
    // The highest index needed is strip + 28, so the count must be at least strip + 29. A strip
    // that failed to load leaves the count at strip, and -1 then selects the fallback image.
    if (images->count() <= strip + ViewTools[3].image)
        strip = -1;
    tools->setImageList(images, true);
    tools->rebuildDerivedImages(true);
    for (const LibraryTool& tool : LibraryTools)
        tools->addButton(tool.command, tool.image, DictionaryText(tool.message));
    tools->addSeparator();
    tools->addTextButton(DictionaryText(MsgMaterialLabel), -1, 0);
    // Without a combo, pairs stays null; refillPairs and onCommand test for that.
    if (ComboToolButton* choice = tools->addCombo(CmdRemnantPair, &chosenEntry, "", CBS_DROPDOWNLIST | WS_VSCROLL,
                                                 PairChoiceWidth))
        pairs = static_cast<ComboBox*>(choice->control());
    tools->addSeparator();
    for (const LibraryTool& tool : ViewTools)
        tools->addButton(tool.command, strip >= 0 ? strip + tool.image : ListImage, DictionaryText(tool.message));
    tools->layout();

    // Read before the list is made, because the saved filter supplies its first chosen pair.
    ReadRemnantLibraryLayout(RemnantLibraryLayoutPath().c_str(), layout);
    if (Application* app = TheApp())
        app->addKeyCommand(this, RemnantListView::CommandRefreshAndUpdate, VK_F5, 0);

    const String folder = RemnantsFolder();
    // The tool bar is already docked at the top, so the list's fill rule takes the remaining area.
    remnants = new RemnantLibraryList(this, new FillLayoutRule(),
                                      WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE |
                                          LVS_ICON,
                                      ListId, folder.c_str());
    remnants->requestTarget = client;
    remnants->chosenMaterial = layout.filter.material;
    remnants->chosenThickness = layout.filter.thickness;
    addHandler(this, &RemnantLibraryWindow::onPairsChanged, RemnantListView::MsgRemnantPairsChanged);
    remnants->show(SW_SHOW);
    remnants->setFilter(layout.filter.material, layout.filter.thickness, layout.filter.mode);
    // Comes after the chosen pair and filter are set: with no saved pair it picks the folder's
    // first and so changes the filter.
    refillPairs();
    if (layoutRule())
        layoutRule()->rearrange();
    SetFocus(remnants->handle());
}

RemnantLibraryWindow::~RemnantLibraryWindow()
{
    // The application holds F5 under this window's pointer, which must not outlast the window.
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    delete windowIcon;
}

void RemnantLibraryWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    Menu* drawing = Menu::constructPopup(-1, this);
    drawing->appendText(DictionaryText(MsgNewRemnant), CmdRemnantNew);
    drawing->appendText(DictionaryText(MsgImportDxf), CmdRemnantImportDxf);
    drawing->appendSeparator();
    drawing->appendText(DictionaryText(MsgDelete), CmdRemnantDelete);
    drawing->appendText(DictionaryText(MsgProperties), CmdRemnantProperties);
    bar->appendSubmenu(drawing, DictionaryText(MsgDrawingMenu));
    Menu* views = Menu::constructPopup(-1, this);
    for (const LibraryTool& tool : ViewTools)
        views->appendText(DictionaryText(tool.message), tool.command);
    views->appendSeparator();
    String refresh;
    // The tab puts the key name in the menu's right-hand column.
    refresh.format("%s\t[F5]", DictionaryText(MsgRefresh));
    views->appendText(refresh.c_str(), RemnantListView::CommandRefreshAndUpdate);
    bar->appendSubmenu(views, DictionaryText(MsgViewMenu));
    setMenu(bar, true);
    onInitMenuPopup(this, &RemnantLibraryWindow::onMenuPopup);
}

// Sets the item states when a popup opens, so they need no upkeep while the selection changes.
int RemnantLibraryWindow::onMenuPopup(WindowMessage&)
{
    Menu* menu = childMenu();
    if (!menu || !remnants)
        return 0;
    const bool selected = !remnants->selectedRemnants().empty();
    menu->enable(CmdRemnantDelete, selected);
    menu->enable(CmdRemnantProperties, selected);
    // The low two bits are the list view's type: 0 icon, 1 report, 2 small icon, 3 list. Type 1
    // thus checks entry 1 of ViewStyleCommands, Details.
    const int style = remnants->viewStyle() & 3;
    for (int i = 0; i < 4; ++i)
        menu->check(ViewStyleCommands[i], i == style);
    return 0;
}

// Gives the tool bar the same states as the menu. The request can come before both children exist,
// hence the test.
int RemnantLibraryWindow::onUpdateRequest(WindowMessage& m)
{
    if (tools && remnants) {
        const bool selected = !remnants->selectedRemnants().empty();
        tools->enableButton(CmdRemnantDelete, selected);
        tools->enableButton(CmdRemnantProperties, selected);
        const int style = remnants->viewStyle() & 3;
        for (int i = 0; i < 4; ++i)
            tools->checkButton(ViewStyleCommands[i], i == style);
    }
    return MdiChild::onUpdateRequest(m);
}

int RemnantLibraryWindow::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    if (id == CmdRemnantPair) {
        // While fillPairs rebuilds the combo, its notifications are swallowed; otherwise a
        // half-filled list could change the filter.
        if (!refilling && pairs)
            choosePair(pairs->getCurSel());
        return 1;
    }
    // The index is itself the view style: CmdRemnantSmallIcons stands at 2, which is
    // LVS_SMALLICON.
    for (int i = 0; i < 4; ++i)
        if (id == ViewStyleCommands[i]) {
            if (remnants)
                remnants->setViewStyle(i);
            postUpdateRequest();
            return 1;
        }
    if (remnants && (id == CmdRemnantNew || id == CmdRemnantImportDxf || id == CmdRemnantDelete || id == CmdRemnantOpen ||
                     id == CmdRemnantProperties || id == RemnantListView::CommandRefreshAndUpdate)) {
        // Works on a copy, so the caller's message keeps its number. The whole wParam is replaced,
        // which also clears the high word.
        WindowMessage forwarded = m;
        forwarded.wParam = WPARAM(ListCommandOf(id));
        remnants->onCommand(forwarded);
        postUpdateRequest();
        return 1;
    }
    return MdiChild::onCommand(m);
}

// WM_MDIACTIVATE goes to the window losing the front as well as to the one gaining it; lParam
// names the one gaining it. The message can arrive while the constructor is still running, when
// there is no list yet.
int RemnantLibraryWindow::onMessage(WindowMessage& m)
{
    // Coming to the front, the list reads the folder again: another workstation may have changed it.
    if (m.message == WM_MDIACTIVATE && reinterpret_cast<HWND>(m.lParam) == m.hwnd && remnants && remnants->handle())
        remnants->refresh(true, true);
    return MdiChild::onMessage(m);
}

int RemnantLibraryWindow::onPairsChanged(WindowMessage&)
{
    refillPairs();
    return 1;
}

void RemnantLibraryWindow::refillPairs()
{
    if (!pairs || !remnants)
        return;
    // Without a chosen pair the folder's first is shown, as soon as the folder has one.
    if (remnants->chosenMaterial.isEmpty() && remnants->library().pairCount() > 0) {
        fillPairs();
        pairs->setCurSel(0);
        choosePair(0);
        return;
    }
    fillPairs();
}

// Adds the pairs in folder order, so that a row's number is also the pair's index; choosePair
// depends on this, and sorting the combo would break it. Needs both the combo and the list, which
// refillPairs has checked.
void RemnantLibraryWindow::fillPairs()
{
    refilling = true;
    SendMessageA(pairs->handle(), CB_RESETCONTENT, 0, 0);
    int matched = -1;
    const RemnantFolderRecords& records = remnants->library();
    for (int i = 0; i < records.pairCount(); ++i) {
        pairs->addText(remnants->pairTextAt(i).c_str());
        // The first match wins, and the thickness must be exactly equal, with no tolerance.
        if (matched < 0 && records.pairName(i).equals(remnants->chosenMaterial) &&
            records.pairThickness(i) == remnants->chosenThickness)
            matched = i;
    }
    // The chosen pair stays offered when its last remnant went.
    if (matched < 0 && !remnants->chosenMaterial.isEmpty())
        matched = pairs->addText(RemnantPairText(remnants->chosenMaterial, remnants->chosenThickness).c_str());
    // With no match and no chosen pair, matched is -1 and the combo shows no selection.
    pairs->setCurSel(matched);
    refilling = false;
}

// Three cases: a folder index sets the filter and the pair, a negative one clears both, and one
// past the end keeps both. With three pairs in the folder, a pair kept on sits in row 3 and falls
// in the last case.
void RemnantLibraryWindow::choosePair(int index)
{
    if (!remnants)
        return;
    const RemnantFolderRecords& records = remnants->library();
    if (index >= 0 && index < records.pairCount()) {
        remnants->setFilterPair(index);
        remnants->chosenMaterial = records.pairName(index);
        remnants->chosenThickness = records.pairThickness(index);
    } else if (index < 0) {
        remnants->setFilterPair(-1);
        remnants->chosenMaterial = String();
        remnants->chosenThickness = 0;
    }
    // An entry past the folder's pairs is the chosen pair kept on: nothing changes.
    SetFocus(remnants->handle());
}

int RemnantLibraryWindow::onClose(WindowMessage& m)
{
    // A second close message skips the saving, so the layout is written once.
    if (!closed) {
        closed = true;
        if (remnants) {
            // The list's filter is taken whole, then its pair is overwritten with the chosen one,
            // so that a pair whose last remnant has gone is remembered too.
            layout.filter = remnants->filter();
            layout.filter.material = remnants->chosenMaterial;
            layout.filter.thickness = remnants->chosenThickness;
        }
        // A layout file that cannot be written costs the next start its filter only.
        WriteRemnantLibraryLayout(RemnantLibraryLayoutPath().c_str(), layout);
    }
    return MdiChild::onClose(m);
}
