/*
 * Adds the catalogue's commands to a list of item files: making items and folders, opening,
 * importing, exporting and changing specifications. The menu methods offer the commands,
 * runCommand dispatches their ids, and work for the frame is packed into a request object
 * addressed to client. Posted requests are handled later, so they carry copied paths or an item
 * that is handed over with them; newPartItem sends its request instead, because its item is a
 * local variable. Names for new items and folders are worked out from currentPath and the files
 * already there.
 */
#include "windows/items/CatalogueItemList.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "frame/FrameRequest.h"
#include "geometry/Part.h"
#include "items/nonduct/ItemClass1263.h"
#include "controls/MessageWindow.h"
#include "controls/ProgressBox.h"
#include "jobs/ItemChanges.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "jobs/windows/SpecificationsDialog.h"
#include "jobs/JobPart.h"
#include "jobs/windows/ItemPropertiesDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <memory>

namespace {

constexpr int MsgAddToJob = 742;
constexpr int MsgOpenItem = 1408;
constexpr int MsgOpenInPartEditor = 1057;
constexpr int MsgOpenAsNew = 741;
constexpr int MsgNewCollection = 260;
constexpr int MsgNewCatalogue = 4271;
constexpr int MsgNewMenu = 744;
constexpr int MsgNewFolderName = 932;
constexpr int MsgImportParts = 9902;
constexpr int MsgConvertPartFiles = 2314;
constexpr int MsgConvertPartFilesSecond = 2315;
// Sets the four low bits, 1 + 2 + 4 + 8, and so shares none with the 16 and 32 below, which travel
// in the same kinds argument.
constexpr int ImportAllKinds = 15;
// The frame's part file conversion, in its two forms.
constexpr int ConvertPartFiles = 16;
constexpr int ConvertPartFilesSecond = 32;
// The counter stops here before a name is formed from it, so the highest number given to a folder
// is 98.
constexpr int LastNumberedName = 99;
constexpr int MsgNewItemName = 136;
constexpr int LastItemNameTry = 98;
constexpr int MsgSpecialMenu = 2198;
constexpr int MsgNewPartItem = 3056;
constexpr int MsgNewItemTitle = 2199;
constexpr int MsgNewDrawnItem = 11650;
constexpr int MsgNewPartsList = 4576;
constexpr int MsgUnreadableItem = 4577;
constexpr int MsgUnreadableTitle = 290;
constexpr int MsgExportDxf = 1178;
constexpr int MsgApplySpecifications = 3420;
constexpr int MsgSpecificationWorking = 3440;
constexpr int MsgSpecificationKept = 3439;
constexpr int MsgSpecificationNotSaved = 1728;
// The message the job's specification change ends with; the catalogue's says the same.
constexpr int MsgSpecificationFailed = 9956;
constexpr int MsgErrorTitle = 290;
// A drawn item is a part item whose first part the part editor draws from nothing.
constexpr int32_t DrawnPartKind = 33;
constexpr int NewItemMode = 1;
constexpr int PartsListMode = 6;

// The order here is the menu order, and fillSpecialMenu sets its separators by index: row 0 stands
// alone and groups of three follow. A row inserted in the middle shifts those groups. A command's
// presence in this table also makes runCommand treat it as a new item command.
const CatalogueUserItem UserItems[] = {
    {CmdCatalogueNewUserItem, MsgNewItemTitle, 999, 0, ItemClass1263::OnormFree},
    {CmdCatalogueNewRectangularEnd, 3059, 837, JobCategoryRectangular, ItemClass1263::OnormEnd},
    {CmdCatalogueNewOnormRectangularStraight, 3060, 166, JobCategoryRectangular | JobCategoryNamedOnly,
     ItemClass1263::OnormStraight},
    {CmdCatalogueNewRectangularStraight, 3435, 838, JobCategoryRectangular, 0},
    {CmdCatalogueNewRoundEnd, 3063, 837, JobCategoryRound, 0},
    {CmdCatalogueNewOnormRoundStraight, 3064, 166, JobCategoryRound | JobCategoryNamedOnly, 0},
    {CmdCatalogueNewRoundStraight, 3436, 838, JobCategoryRound, 0},
    {CmdCatalogueNewOvalEnd, 3936, 837, JobCategoryOval, 0},
    {CmdCatalogueNewOnormOvalStraight, 3937, 166, JobCategoryOval | JobCategoryNamedOnly, 0},
    {CmdCatalogueNewOvalStraight, 3938, 838, JobCategoryOval, 0},
};

// Gives null for a command outside the table, so it serves both as lookup and as the test for a
// user item command.
const CatalogueUserItem* UserItemOf(int command)
{
    for (const CatalogueUserItem& row : UserItems)
        if (row.command == command)
            return &row;
    return nullptr;
}

// The build operation of a shape: an end (837) or a straight (838, and 166 for ONorm) of its section.
void BuildUserItemShape(ItemClass1263& item, const CatalogueUserItem& row)
{
    // Pattern 166 with the rectangular bit leaves end false and so builds a rectangular straight.
    // The 999 row has no section bit, meets none of the branches and gets no shape.
    const bool end = row.pattern == 837;
    if (row.categoryBits & JobCategoryRectangular)
        end ? item.buildRectangularEnd() : item.buildRectangularStraight();
    else if (row.categoryBits & JobCategoryRound)
        end ? item.buildRoundEnd() : item.buildRoundStraight();
    else if (row.categoryBits & JobCategoryOval)
        end ? item.buildOvalEnd() : item.buildOvalStraight();
}

// Joins folder, name and extension as they stand, so the folder must already end in its separator.
// The caller owns the result.
JobItem* NewNamedJobItem(int categoryBits, const String& folder, const String& name)
{
    auto* made = new JobItem();
    made->categoryBits = categoryBits;
    made->setNamesFromPath(folder.plusString(name).plus(ItemFileExtension(false).c_str()).c_str(), false);
    return made;
}

}  // namespace

const CatalogueUserItem* CatalogueUserItems(int& count)
{
    count = int(std::size(UserItems));
    return UserItems;
}

// Returns null for an unknown command before anything is allocated; otherwise the caller owns the
// new item. The raw pointer to the inner item stays in use after setItem, because the shape and
// the pattern are still to be filled in.
JobItem* MakeCatalogueUserItem(int command, const String& folder, const String& name)
{
    const CatalogueUserItem* row = UserItemOf(command);
    if (!row)
        return nullptr;
    JobItem* made = NewNamedJobItem(JobCategoryRunTimeParameters | row->categoryBits, folder, name);
    auto* free = new ItemClass1263(row->pattern);
    // The owner first: the build operation declares its connectors and seam to it.
    made->setItem(free);
    BuildUserItemShape(*free, *row);
    free->patternNumber = row->pattern;
    free->onormCode = row->onormCode;
    made->patternNumber = row->pattern;
    // Runs after the shape, pattern and code are set, so the job item is refreshed from the
    // finished inner item.
    made->refreshFromItem(0, 0);
    return made;
}

// Starts from one empty part, marked with the drawn kind through the index that addPart returns.
// The caller owns the item.
JobItem* MakeCatalogueDrawnItem(const String& folder, const String& name)
{
    JobItem* made = NewNamedJobItem(JobCategoryPartItem, folder, name);
    const int index = made->addPart(new Part(), made->material, made->gauge);
    if (JobPart* first = made->parts.at(index))
        first->partKind = DrawnPartKind;
    return made;
}

CatalogueItemList::CatalogueItemList(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                     Window* frameClient, CatalogueJobHolder* jobs, int featureFlags)
    : ItemFileList(parent, rule, style, controlId, nullptr, false, true, featureFlags, true), client(frameClient),
      jobs(jobs)
{
}

// Folders are not filtered out here: the path of each selected entry goes into the request. The
// paths are copied because the request is posted, and the list may have been refilled by the time
// it is handled.
void CatalogueItemList::requestAddItems()
{
    auto* request = new AddItemFilesRequest();
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions())
        if (auto* entry = static_cast<ItemFileEntry*>(rows.at(position)))
            request->paths.insertAt(new String(entry->path));
    PostFrameRequest(client, request);
}

// Works on the first selected entry only, and does nothing without one. The callers choose the
// form: 0 and 0 opens the item, 0 and 1 goes to the part editor, 1 and 0 opens it as new.
void CatalogueItemList::requestOpen(int mode, int flag)
{
    const int row = firstSelected();
    ItemFileEntry* entry = entryAt(row);
    if (!entry)
        return;
    PostFrameRequest(client, new OpenItemRequest(nullptr, entry->path.c_str(), mode, flag));
}

void CatalogueItemList::requestPartImport(int kinds)
{
    if (!isShown())
        return;
    PostFrameRequest(client, new ImportPartsRequest("", currentPath().c_str(), "", 0, kinds));
}

// Tries the bare name first, then the name with 2, 3 and so on. If "New" and "New 2" exist, the
// passes for 2 and 3 find them taken and the pass for 4 accepts "New 3". Each number is set behind
// base, not behind the last try, so the numbers do not pile up. The extension is part of the test,
// so folders of another kind do not count as taken.
String CatalogueItemList::newFolderName(int kind)
{
    const String extension = ItemFileKindExtension(kind);
    String base(DictionaryText(MsgNewFolderName));
    String name(base);
    for (int number = 2; number <= LastNumberedName; ++number) {
        String path = currentPath().plusString(name).plusString(extension);
        // The last number is taken without a look: a folder of 98 new folders has given up on names.
        if (number == LastNumberedName || !FileExists(path.c_str()))
            break;
        name.format("%s %i", base.c_str(), number);
    }
    return name;
}

// Returns the full path of the new folder, or an empty string when the list is not shown or the
// folder could not be created. That second case also covers the last numbered name, which
// newFolderName returns untested.
String CatalogueItemList::newFolder(int kind)
{
    if (!isShown())
        return String();
    String path = currentPath().plusString(newFolderName(kind)).plusString(ItemFileKindExtension(kind));
    if (!CreateDirectoryA(path.c_str(), nullptr))
        return String();
    // Only a created folder needs the list to be read again.
    refresh(false);
    return path;
}

// Numbers without a blank, unlike the folders: base, then base2, base3. If the names up to base97
// are taken, the pass for 98 forms base98 and the loop ends, so that last name is returned without
// a test. A list that is not shown has no folder to test against and gives the bare name.
String CatalogueItemList::newItemName() const
{
    const String base(DictionaryText(MsgNewItemName));
    String name(base);
    if (!isShown())
        return name;
    for (int number = 2; number <= LastItemNameTry; ++number) {
        if (!FileExists(currentPath().plusString(name).plus(ItemFileExtension(false).c_str()).c_str()))
            break;
        name.format("%s%i", base.c_str(), number);
    }
    return name;
}

// Nothing is written to disk here; the name is only free at the moment of asking. False means that
// the list is not shown, the command makes no item, or the request was not taken.
bool CatalogueItemList::requestNewItem(int command)
{
    if (!isShown())
        return false;
    const bool drawn = command == CmdCatalogueNewDrawnItem;
    JobItem* made = drawn ? MakeCatalogueDrawnItem(currentPath(), newItemName())
                          : MakeCatalogueUserItem(command, currentPath(), newItemName());
    if (!made)
        return false;
    auto* request = new OpenItemRequest(made, currentPath().c_str(), NewItemMode, drawn ? 1 : 0);
    // Once the post succeeds the item belongs to the receiver and must not be touched here. A
    // refused post leaves it with this method, which has to delete it.
    if (PostFrameRequest(client, request))
        return true;
    delete made;
    return false;
}

// Unlike requestNewItem, this runs the properties dialog itself and has the item saved at once.
// False covers a hidden list, a cancelled or refused dialog and a failed save.
bool CatalogueItemList::newPartItem()
{
    if (!isShown())
        return false;
    JobItem made;
    made.categoryBits = JobCategoryRunTimeParameters;
    made.setMode(NewItemMode);
    // The record page refuses no pieces at all.
    made.quantity = 1;
    made.setNamesFromPath(currentPath().plusString(newItemName()).plus(ItemFileExtension(false).c_str()).c_str(),
                          false);
    {
        // The block closes the dialog, which works on the local item, before that item is passed
        // on for saving. apply is reached only when the pages were accepted.
        ItemPropertiesDialog sheet(this, &made, DictionaryText(MsgNewItemTitle), EditEverything, "", -1);
        sheet.run(1);
        if (!sheet.allAccepted() || !sheet.apply(this))
            return false;
    }
    auto* save = new SaveItemsRequest;
    save->items.insertAt(&made);
    // The path is built again from itemName, because the dialog may have changed the name proposed
    // above. The new name has not been tested against the folder, hence the question before
    // overwriting.
    save->path = currentPath().plusString(made.itemName).plus(ItemFileExtension(false).c_str());
    save->askOverwrite = 1;
    save->writePicture = 0;
    // Sent and not posted: the request holds a pointer to the local item, which is gone once this
    // method returns.
    return SendFrameRequest(client, save) != 0;
}

// Needs a file as the first selected entry; folders are refused. The item is loaded from the file
// afresh, so the entry's own jobItem in the list is not changed by startPartsList.
bool CatalogueItemList::requestPartsList()
{
    ItemFileEntry* entry = entryAt(firstSelected());
    if (!isShown() || !entry || entry->isFolder())
        return false;
    auto made = std::make_unique<JobItem>();
    // One box of our own for a file that cannot be read, none of the archive's.
    if (!made->loadFromFile(entry->path.c_str(), ArchiveIgnoreAll, 0, false)) {
        MessageAnswer answer;
        // Nothing follows from an answer: the file is told as unreadable, with OK.
        ShowMessageBox(answer, this, DictionaryText(MsgUnreadableItem), DictionaryText(MsgUnreadableTitle),
                       MB_ICONERROR | MB_OK);
        return false;
    }
    made->startPartsList();
    // Up to this point each early return frees the item through the unique_ptr. From here
    // ownership depends on the post: the receiver has the item on success, and it is deleted below
    // on refusal.
    JobItem* handed = made.release();
    if (PostFrameRequest(client, new OpenItemRequest(handed, entry->path.c_str(), PartsListMode, 0)))
        return true;
    delete handed;
    return false;
}

// Collects copied paths in the same way as requestAddItems, folders included, but does so only
// while the list is shown.
void CatalogueItemList::requestExportDxf()
{
    if (!isShown())
        return;
    auto* request = new ExportPartsDxfRequest();
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions())
        if (auto* entry = static_cast<ItemFileEntry*>(rows.at(position)))
            request->paths.insertAt(new String(entry->path));
    PostFrameRequest(client, request);
}

// Loads the selected files, lets the dialog choose the change, then applies it and reports. An
// empty result is not proof of success: a hidden list, nothing loaded and a cancelled dialog
// return the same as a run without complaints.
String CatalogueItemList::applySpecifications()
{
    if (!isShown())
        return String();
    std::vector<String> paths;
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions())
        if (auto* entry = static_cast<ItemFileEntry*>(rows.at(position)); entry && !entry->isFolder())
            paths.push_back(entry->path);
    std::vector<SpecificationFile> files = LoadSpecificationFiles(paths);
    if (files.empty())
        return String();
    // These pointers are borrowed from files, which keeps ownership and must stay unchanged in
    // size while the dialog uses them.
    std::vector<JobItem*> items;
    for (SpecificationFile& file : files)
        items.push_back(file.item.get());
    {
        SpecificationsDialog dialog(this, items);
        dialog.run(1);
        if (!dialog.accepted)
            return String();
    }
    String report;
    {
        // The popup lives in its own block so that it is gone before a message box with the report
        // can appear. The list is read again while it still shows, and only then is the progress
        // set to full.
        const IntPair size = IntPair(148, 64).inPixels();
        StatusPopup popup(this, DictionaryText(MsgSpecificationWorking), IntPoint(size.x, size.y), 0, -1);
        popup.show();
        // The callback takes the popup and files by reference, which holds as long as it is called
        // only during this call. With 4 files and 1 done it reports 1 of 4.
        report = ApplySpecificationsToFiles(files, DictionaryText(MsgSpecificationNotSaved),
                                            DictionaryText(MsgSpecificationKept),
                                            [&](size_t done) { popup.setProgress(double(files.size()), double(done)); });
        refresh(false);
        popup.setProgress(double(files.size()), double(files.size()));
    }
    if (!report.isEmpty()) {
        String text;
        text.format("%s.", DictionaryText(MsgSpecificationFailed));
        MessageQuery shown(this, text.c_str(), report.c_str(), DictionaryText(MsgErrorTitle),
                           MB_OK | MB_ICONEXCLAMATION);
    }
    return report;
}

// True means that the id was recognised, not that the command succeeded: the results of the
// methods called here are dropped. Ids unknown to this class go on to ItemFileList.
bool CatalogueItemList::runCommand(int id)
{
    // The ids of the user item table are caught before the switch, so a new row there needs no
    // case here.
    if (UserItemOf(id) || id == CmdCatalogueNewDrawnItem) {
        requestNewItem(id);
        return true;
    }
    switch (id) {
    case CmdCatalogueNewPartItem:
        newPartItem();
        return true;
    case CmdCatalogueNewPartsList:
        requestPartsList();
        return true;
    case CmdCatalogueExportDxf:
        requestExportDxf();
        return true;
    case CmdCatalogueApplySpecifications:
        applySpecifications();
        return true;
    case CmdCatalogueAddToJob:
        // The menu entry is greyed without an open job, but the command is tested again because
        // the id can arrive without that menu.
        if (isShown() && jobOpen())
            requestAddItems();
        return true;
    case CmdCatalogueOpen:
        if (isShown())
            requestOpen(0, 0);
        return true;
    case CmdCatalogueOpenPartEditor:
        if (isShown())
            requestOpen(0, 1);
        return true;
    case CmdCatalogueOpenAsNew:
        if (isShown())
            requestOpen(1, 0);
        return true;
    case CmdCatalogueNewCollection:
        newFolder(ItemFileCollection);
        return true;
    case CmdCatalogueNewCatalogue:
        newFolder(ItemFileCatalogue);
        return true;
    case CmdCatalogueImportParts:
        requestPartImport(ImportAllKinds);
        return true;
    case CmdCatalogueConvertPartFiles:
        requestPartImport(ConvertPartFiles);
        return true;
    case CmdCatalogueConvertPartFilesSecond:
        requestPartImport(ConvertPartFilesSecond);
        return true;
    default:
        return ItemFileList::runCommand(id);
    }
}

// An open job comes first, so activating then adds to the job even for a user who may edit items.
// Without a job the right to edit decides between opening and the base list's own behaviour.
void CatalogueItemList::onItemActivate()
{
    if (jobOpen())
        requestAddItems();
    else if (UserHasRights(RightEditItems))
        requestOpen(0, 0);
    else
        ItemFileList::onItemActivate();
}

// Builds the menu from the whole selection, though the open entries depend on the first selected
// entry. Without such an entry only the base list's entries are added.
bool CatalogueItemList::fillItemContextMenu(Menu& menu)
{
    const DynPtrArray<ListViewItem>& rows = itemArray();
    const CursorList<int>& chosen = selectedPositions();
    ItemFileEntry* current = entryAt(firstSelected());
    if (!current)
        return ItemFileList::fillItemContextMenu(menu);
    const bool several = chosen.count() > 1;
    if (!current->isFolder()) {
        const bool mayOpen = UserHasRights(RightEditItems);
        const bool link = current->kind == ItemFileLink;
        menu.appendText(DictionaryText(MsgOpenItem), CmdCatalogueOpen);
        // Opening takes a single entry, so a larger selection greys the command instead of hiding
        // it, as do links and a missing right.
        menu.enable(CmdCatalogueOpen, !several && !link && mayOpen);
        if ((featureFlags & CatalogueOpenPartEditor) && current->jobItem && current->jobItem->hasCategoryBits()) {
            menu.appendText(DictionaryText(MsgOpenInPartEditor), CmdCatalogueOpenPartEditor);
            // A fitting in the catalogue state has its parts developed on the way to the editor.
            menu.enable(CmdCatalogueOpenPartEditor, !several && !link && mayOpen);
        }
        menu.appendSeparator();
    }
    // Both flags are gathered over the whole selection in one pass. A category item with mode 0
    // sets the first and clears the second.
    bool anyModeZeroCategory = false;
    // Only developed items of a category take specifications in place.
    bool allTakeSpecifications = true;
    for (int position : chosen) {
        auto* entry = static_cast<ItemFileEntry*>(rows.at(position));
        const JobItem* item = entry ? entry->jobItem.get() : nullptr;
        if (item && item->hasCategoryBits() && item->mode == 0)
            anyModeZeroCategory = true;
        // One unfit entry is enough to drop the command for all. Entries without a loaded item
        // count as unfit too, which is why the pointer is tested first.
        if (!item || !item->hasCategoryBits() || item->mode == 0)
            allTakeSpecifications = false;
    }
    if ((featureFlags & CatalogueSpecifications) && allTakeSpecifications) {
        menu.appendText(DictionaryText(MsgApplySpecifications), CmdCatalogueApplySpecifications);
        menu.enable(CmdCatalogueApplySpecifications, !GetDatabase().isNotLoaded());
        menu.appendSeparator();
    }
    // A single entry gets these commands whatever its mode. With two chosen, one category item of
    // mode 0 removes the whole block.
    if (chosen.count() == 1 || !anyModeZeroCategory) {
        menu.appendText(DictionaryText(MsgAddToJob), CmdCatalogueAddToJob);
        menu.enable(CmdCatalogueAddToJob, jobOpen());
        menu.appendText(DictionaryText(MsgOpenAsNew), CmdCatalogueOpenAsNew);
        menu.appendText(DictionaryText(MsgNewPartsList), CmdCatalogueNewPartsList);
        if (featureFlags & CatalogueEditing) {
            menu.appendText(DictionaryText(MsgExportDxf), CmdCatalogueExportDxf);
            menu.enable(CmdCatalogueOpenAsNew, !several);
        }
        menu.appendSeparator();
        // Matches onItemActivate, which also adds to the job when one is open.
        if (jobOpen())
            menu.setDefault(CmdCatalogueAddToJob);
    }
    ItemFileList::fillItemContextMenu(menu);
    return menu.itemCount() > 0;
}

// The commands are appended first and enabled or greyed afterwards, since enable finds an entry by
// its command id.
void CatalogueItemList::fillSpecialMenu(Menu& menu)
{
    menu.appendText(DictionaryText(MsgNewPartItem), CmdCatalogueNewPartItem);
    // The user-defined items in threes: ends, ONorm straights and straights of each section.
    int count = 0;
    const CatalogueUserItem* shapes = CatalogueUserItems(count);
    for (int i = 0; i < count; ++i) {
        menu.appendText(DictionaryText(shapes[i].text), shapes[i].command);
        // With the ten rows of the table this separates after indexes 0, 3 and 6. Index 9 also
        // divides by three, but the second test keeps a separator from following the last row.
        if (i % 3 == 0 && i + 1 < count)
            menu.appendSeparator();
    }
    menu.appendText(DictionaryText(MsgNewDrawnItem), CmdCatalogueNewDrawnItem);
    for (int i = 0; i < count; ++i)
        menu.enable(shapes[i].command, isShown());
    menu.enable(CmdCatalogueNewPartItem, isShown());
    menu.enable(CmdCatalogueNewDrawnItem, isShown());
}

// The submenu for new things appears only with the CatalogueEditing flag; the base list's entries
// follow in either case. The result tells whether there is anything to show.
bool CatalogueItemList::fillBackgroundContextMenu(Menu& menu)
{
    if (featureFlags & CatalogueEditing) {
        auto* additions = Menu::constructPopup(0, this);
        additions->appendText(DictionaryText(MsgNewCollection), CmdCatalogueNewCollection);
        additions->appendText(DictionaryText(MsgNewCatalogue), CmdCatalogueNewCatalogue);
        additions->appendText(DictionaryText(MsgImportParts), CmdCatalogueImportParts);
        // New folders only at the folder's top: a collection holds items, not further folders.
        const bool atTop = isShown() && goToFolderTop(0);
        additions->enable(CmdCatalogueNewCollection, atTop);
        additions->enable(CmdCatalogueNewCatalogue, atTop);
        additions->appendSeparator();
        auto* special = Menu::constructPopup(0, this);
        fillSpecialMenu(*special);
        additions->appendSubmenu(special, DictionaryText(MsgSpecialMenu));
        additions->appendSeparator();
        additions->appendText(DictionaryText(MsgConvertPartFiles), CmdCatalogueConvertPartFiles);
        additions->appendText(DictionaryText(MsgConvertPartFilesSecond), CmdCatalogueConvertPartFilesSecond);
        // Importing and converting need only a shown list, not the folder top that the two new
        // folder commands ask for.
        additions->enable(CmdCatalogueImportParts, isShown());
        additions->enable(CmdCatalogueConvertPartFiles, isShown());
        additions->enable(CmdCatalogueConvertPartFilesSecond, isShown());
        menu.appendSubmenu(additions, DictionaryText(MsgNewMenu));
        menu.appendSeparator();
    }
    ItemFileList::fillBackgroundContextMenu(menu);
    return menu.itemCount() > 0;
}
