// The item file list's file commands: rename, delete, cut, copy, paste and hide. Catalogue folders live on
// shared drives, so every command works from the entry's path and leaves another item's files alone.

#include "windows/items/ItemFileList.h"

#include "controls/InputDialog.h"
#include "database/SelectionDialog.h"
#include "database/SelectionSet.h"
#include "costing/tables/TerminalAssignmentDialog.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/CommonDialogs.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/ShellItemList.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "foundation/NumberText.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "jobs/CatalogueDefinitionText.h"
#include "jobs/JobPart.h"
#include "framework/Bitmap.h"
#include "jobs/JobItem.h"
#include "jobs/ItemMultiEdit.h"
#include "jobs/windows/ItemCollectionPage.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "tables/materials/CustomFieldEditors.h"
#include "tables/materials/CustomFields.h"
#include "controls/PropertySheet.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/RenameItemsDialog.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int MsgDeleteEntries = 266;
constexpr int MsgRenameEntries = 279;
constexpr int MsgCut = 1167;
constexpr int MsgCopy = 1168;
constexpr int MsgHide = 4281;
constexpr int MsgBreakLocks = 4083;
constexpr int MsgProperties = 264;
constexpr int MsgShortcutTitle = 1173;
constexpr int MsgCollectionTitle = 260;
constexpr int MsgCatalogueTitle = 4271;
constexpr int MsgShortcutTargetMissing = 1394;
constexpr int MsgReadOnly = 1395;
constexpr int MsgPropertiesOf = 1396;
constexpr int MsgNoProperties = 1398;
constexpr int MsgCannotOpen = 240;
constexpr int MsgItemsLeftOut = 4839;
constexpr int MsgTerminalAssignment = 4836;
constexpr int MsgPropertiesInformation = 274;
constexpr int ItemPictureSide = 64;
// A catalogue item has no item number of its own (the job gives it one), so its sheets never ask for one.
constexpr uint32_t CatalogueItemPermissions = EditEverything & ~uint32_t(EditItemNumber);
// Breaking another user's edit lock is for those who may take over a held item.
constexpr unsigned RightBreakLocks = 32;
constexpr int MsgNewName = 3055;
constexpr int MsgBadCharacters = 271;
constexpr int MsgNotRenamed = 272;
constexpr int MsgPictureNotRenamed = 273;
constexpr int MsgSoundNotRenamed = 3720;
constexpr int MsgNameTaken = 275;
constexpr int MsgConfirmDelete = 268;
constexpr int MsgFromDefinitionFile = 4280;
constexpr int MsgEditPicture = 4274;
constexpr int MsgEditSound = 3306;
constexpr int MsgEditJobItem = 3721;
constexpr int MsgNameNotUsable = 738;
constexpr int MsgRecordFields = 1614;
constexpr int MsgDefault = 1604;
constexpr int MsgValueRefused = 11020, MsgNotCalculated = 11021, MsgValuesTogether = 11022;

const char* const NameRefusedCharacters = "\"><|\\/?:*";
const char* const CompanionExtensions[] = {".BMP", ".WAV"};

void Warn(Window* owner, const String& text, int titleMessage)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(titleMessage), MB_OK | MB_ICONWARNING);
}

String WithExtension(const String& path, const char* extension)
{
    String result(path);
    ChangeExtension(extension, result);
    return result;
}

// The file name without folder and extension.
String BaseName(const String& path)
{
    String name = FileNamePart(path.c_str(), false);
    CutExtension(name);
    return name;
}

// The name of the file as the folder holds it (a companion's extension keeps its case).
String NameOnDisk(const String& path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return FileNamePart(path.c_str(), false);
    FindClose(find);
    return String(data.cFileName);
}

bool IsEmptyFolder(const String& path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(AsFolderPath(path.c_str()).plus("*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    bool empty = true;
    do {
        if (std::strcmp(data.cFileName, ".") != 0 && std::strcmp(data.cFileName, "..") != 0)
            empty = false;
    } while (empty && FindNextFileA(find, &data));
    FindClose(find);
    return empty;
}

// Whether the item, as the line made it, develops into sheet-metal parts: it validates, builds, and gives
// at least one part, each within the working range of the plane geometry. A copy is built, so the item
// file keeps the catalogue form the template has; the check is silent, the line's refusal is told once.
bool DevelopsIntoParts(const JobItem& made)
{
    JobItem trial;
    trial.copyFrom(made, true);
    if (!trial.item)
        return false;
    if (trial.mode == 0)
        trial.refreshFromItem(1, 1);
    trial.item->ensureCalculated();
    if (!trial.item->validate(0, 0) || !trial.recalculate(1, 0, 0) || trial.parts.count() == 0)
        return false;
    for (const JobPart* part : trial.parts) {
        if (!part || !part->geometry)
            return false;
        Extent box;
        part->geometry->extents(box, MaskAll);
        for (double v : {box.minX(), box.minY(), box.maxX(), box.maxY()})
            if (!WithinCoordinateLimit(v))
                return false;
    }
    return true;
}

// The item's own choice of record fields. Default gives the choice up: the windows show theirs again,
// unless the user changes the default columns after pressing it.
class OwnFieldsPage : public SelectionDialog {
public:
    OwnFieldsPage(PropertySheet* sheet, SelectionSet& set) : SelectionDialog(sheet, set, DictionaryText(MsgRecordFields))
    {
    }
    int onExtraButton() override
    {
        SelectionDialog::onExtraButton();
        defaults.clear();
        workingSet().fieldIds(defaults);
        cleared = true;
        return 1;
    }
    // After OK: the item keeps no choice of its own.
    bool givesUp(const SelectionSet& accepted) const
    {
        std::vector<int> ids;
        accepted.fieldIds(ids);
        return cleared && ids == defaults;
    }

private:
    bool cleared = false;
    std::vector<int> defaults;
};

}  // namespace

int ItemFileList::renameEntry(ItemFileEntry* entry, const char* newName)
{
    if (!entry || !newName)
        return 0;
    String refused;
    for (const char* c = newName; *c; ++c)
        if (std::strchr(NameRefusedCharacters, *c))
            refused.appendChar(*c);
    if (!refused.isEmpty()) {
        String text;
        text.format("%s :\n\n'%s'", DictionaryText(MsgBadCharacters), refused.c_str());
        Warn(this, text, MsgNotRenamed);
        return 0;
    }
    const String oldPath(entry->path);
    const String folderPath = FolderPart(oldPath.c_str(), false);
    String newPath = folderPath.plus(newName).plusString(FileExtension(oldPath.c_str()));
    // The picture and sound of the new name may belong to another entry (B.COL beside B.ITM): a rename
    // must neither take them nor delete them.
    String taken;
    if (FileExists(newPath.c_str()))
        taken = newName;
    for (const char* extension : CompanionExtensions) {
        String companion = folderPath.plus(newName).plus(extension);
        if (taken.isEmpty() && FileExists(companion.c_str()))
            taken = NameOnDisk(companion);
    }
    if (!taken.isEmpty()) {
        String text;
        text.format("'%s' %s", taken.c_str(), DictionaryText(MsgNameTaken));
        Warn(this, text, MsgNotRenamed);
        return 0;
    }
    if (!MoveFileA(oldPath.c_str(), newPath.c_str())) {
        String text;
        text.format("%s\n\n%s to\n%s", DictionaryText(MsgNotRenamed), oldPath.c_str(), newPath.c_str());
        Warn(this, text, MsgNotRenamed);
        return 0;
    }
    const int failureTexts[] = {MsgPictureNotRenamed, MsgSoundNotRenamed};
    for (int i = 0; i < 2; ++i) {
        String from = WithExtension(oldPath, CompanionExtensions[i]);
        if (!FileExists(from.c_str()))
            continue;
        String to = folderPath.plus(newName).plusString(FileExtension(NameOnDisk(from).c_str()));
        if (!MoveFileA(from.c_str(), to.c_str())) {
            String text;
            text.format("%s\n\n%s\n\n%s.", DictionaryText(MsgNotRenamed), from.c_str(), DictionaryText(failureTexts[i]));
            Warn(this, text, MsgNotRenamed);
        }
    }
    entry->text = newName;
    if (entry->jobItem)
        entry->jobItem->itemName = newName;
    if (entry->target.equals(entry->path))
        entry->target = newPath;
    entry->path = newPath;
    const int row = rowOfEntry(entry);
    if (row >= 0) {
        bringUpToDate(row);
        showCells(row);
    }
    return 1;
}

void ItemFileList::renameSelected()
{
    // A picture pass still running (a folder just opened or changed, which a slow disk or a busy machine
    // makes long) would turn the command away unseen: it stops, and what it had left is read again after.
    const PausedLoader paused(*this);
    if (ItemFileEntry* entry = selectedEntry()) {
        String oldName = BaseName(entry->path);
        String name(oldName);
        InputDialog dialog(this, DictionaryText(MsgRenameEntries), DictionaryText(MsgNewName), &name);
        dialog.run(1);
        if (dialog.accepted && !name.isEmpty() && !name.equals(oldName))
            renameEntry(entry, name.c_str());
        return;
    }
    String find, replace;
    RenameItemsDialog dialog(this, &find, &replace);
    dialog.run(1);
    if (!dialog.accepted || find.isEmpty())
        return;
    std::vector<ItemFileEntry*> rows;
    const bool none = firstSelected() < 0;
    for (int row = 0; row < itemCount(); ++row)
        if (none || isSelected(row))
            if (ItemFileEntry* entry = entryAt(row))
                rows.push_back(entry);
    for (ItemFileEntry* entry : rows) {
        const std::string name(BaseName(entry->path).c_str());
        const size_t at = name.find(find.c_str());
        if (at == std::string::npos)
            continue;
        std::string changed = name;
        changed.replace(at, size_t(find.length()), replace.c_str());
        if (changed != name)
            renameEntry(entry, changed.c_str());
    }
}

void ItemFileList::deleteSelected()
{
    const PausedLoader paused(*this);
    const bool recycle = !KeyHeld(VK_SHIFT);
    CursorList<String> paths;
    int counted = 0;
    String firstName;
    bool removed = false;
    auto add = [&](const String& path) {
        for (const String& known : paths)
            if (known.equalsNoCase(path.c_str()))
                return;
        paths.insertAt(path);
    };
    for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED)) {
        ItemFileEntry* entry = entryAt(row);
        if (!entry)
            continue;
        const DWORD attributes = GetFileAttributesA(entry->path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && IsEmptyFolder(entry->path) &&
            RemoveDirectoryA(entry->path.c_str())) {
            removed = true;
        } else {
            add(entry->path);
            if (counted++ == 0)
                firstName = FileNamePart(entry->path.c_str(), false);
        }
        for (const char* extension : CompanionExtensions) {
            String companion = WithExtension(entry->path, extension);
            if (FileExists(companion.c_str()))
                add(companion);
        }
    }
    if (paths.isEmpty()) {
        if (removed)
            refresh(false);
        return;
    }
    const int n = counted > 0 ? counted : paths.count();
    if (firstName.isEmpty())
        firstName = FileNamePart(paths.at(0).c_str(), false);
    String question;
    if (n == 1)
        question.format(recycle ? "Are you sure you want to send \"%s\" to the Recycle Bin?"
                                : "Are you sure you want to delete \"%s\"?",
                        firstName.c_str());
    else
        question.format(recycle ? "Are you sure you want to send these %i items to the Recycle Bin?"
                                : "Are you sure you want to delete these %i items?",
                        n);
    MessageAnswer answer;
    ShowMessageBox(answer, this, question.c_str(), DictionaryText(MsgConfirmDelete), MB_YESNO | MB_ICONWARNING);
    if (answer.answer == IDYES) {
        ShellPathList list;
        for (const String& path : paths)
            list.add(path.c_str());
        unsigned flags = FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS;
        if (recycle)
            flags |= FOF_ALLOWUNDO;
        // A delete the shell partly refused still shows what is left.
        ShellFileOperation(FO_DELETE, list, nullptr, handle(), flags, "Delete Items and associated data");
        removed = true;
    }
    if (removed)
        refresh(false);
}

void ItemFileList::rememberSelected(bool cut)
{
    clipboardPaths.clear();
    for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ItemFileEntry* entry = entryAt(row))
            clipboardPaths.insertAt(entry->path);
    clipboardIsCut = cut;
    postUpdateRequest();
}

void ItemFileList::pasteRemembered(bool links)
{
    if (!shown || clipboardPaths.isEmpty() || (links && clipboardIsCut))
        return;
    ShellItemList shell;
    if (shell.transferItems(this, clipboardPaths, current.c_str(), clipboardIsCut ? 1 : 0, links ? 1 : 0,
                            ".wav;.bmp") > 0)
        refresh(false);
    if (clipboardPaths.isEmpty()) {
        clipboardIsCut = false;
        postUpdateRequest();
    }
}

int ItemFileList::toggleHidden()
{
    ItemFileEntry* entry = selectedEntry();
    if (!entry || entry->kind != ItemFileItem)
        return 0;
    const DWORD attributes = GetFileAttributesA(entry->path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        !SetFileAttributesA(entry->path.c_str(), attributes ^ FILE_ATTRIBUTE_HIDDEN))
        return 0;
    const int row = rowOfEntry(entry);
    if (row >= 0)
        bringUpToDate(row);
    return 1;
}

void ItemFileList::importCatalogueDefinitionFile()
{
    ItemFileEntry* entry = selectedEntry();
    if (!entry || !entry->loaded || !isInCatalogueFolder())
        return;
    const char* const filters[] = {"Delimited Catalogue Definition files (*.txt)", "*.txt", nullptr};
    OpenFileDialog dialog(this, "Select Catalogue definition File to Use", current.plus("catalogs.txt").c_str(),
                          filters);
    if (dialog.chosen)
        createItemsFromDefinition(entry, dialog.fileName().c_str());
}

int ItemFileList::createItemsFromDefinition(ItemFileEntry* entry, const char* definitionPath)
{
    if (!entry || !shown)
        return 0;
    auto readTemplate = [&](JobItem& item) {
        return item.loadFromFile(entry->target.c_str(), 0, 0, false) && item.hasItemObject();
    };
    {
        JobItem probe;
        if (!readTemplate(probe))
            return 0;
    }
    File file(definitionPath);
    if (!definitionPath || !file.open(FileRead))
        return 0;
    std::vector<String> problems;
    int written = 0;
    int lineNumber = 0;
    String line;
    for (bool more = true; more;) {
        more = file.readLine(line) != 0;
        if (!more && line.isEmpty())
            break;
        ++lineNumber;
        CatalogueDefinitionLine definition;
        if (!ReadCatalogueDefinitionLine(line.c_str(), definition))
            continue;
        const String name(definition.name.c_str());
        auto leaveOut = [&](const char* why) {
            String problem;
            problem.format("line %i, \"%s\": %s", lineNumber, name.c_str(), why);
            problems.push_back(problem);
        };
        // The name comes from an outside text: it names one file of this folder and nothing else.
        const String fileName = SafeFileName(name.c_str());
        const String path = current.plusString(fileName).plus(".itm");
        if (IsDeviceName(fileName.c_str()) || fileName.firstChar() == '.' ||
            FolderPart(path.c_str(), false).comparePath(current.c_str()) != 0) {
            leaveOut(DictionaryText(MsgNameNotUsable));
            continue;
        }
        JobItem item;
        if (!readTemplate(item)) {
            leaveOut("the template item could not be read");
            continue;
        }
        Item* object = item.item;
        const int shownParameters = object->rebuildParameterOrder(1);
        struct Given {
            int order;
            Parameter* parameter;
            double value;
        };
        std::vector<Given> given;
        String refusedField;
        size_t nextField = 0;
        for (int i = 0; i < shownParameters && nextField < definition.fields.size(); ++i) {
            Parameter* parameter = object->parameterInOrder(i);
            if (!parameter || parameter->isLocked())
                continue;
            const std::string& field = definition.fields[nextField++];
            double value = 0;
            if (!ReadCatalogueDimension(field, value)) {
                String dimension;
                refusedField.format("%s \"%s\"", parameter->displayName(dimension).c_str(), field.c_str());
                break;
            }
            given.push_back({i, parameter, value});
        }
        if (!refusedField.isEmpty()) {
            leaveOut(String().format(DictionaryText(MsgValueRefused), refusedField.c_str()).c_str());
            continue;
        }
        for (const Given& g : given)
            g.parameter->value = g.value;
        if (!given.empty() && !DevelopsIntoParts(item)) {
            // The dimension named is the first that alone, on the template, keeps the item from developing.
            String named;
            for (const Given& g : given) {
                JobItem alone;
                if (!readTemplate(alone))
                    break;
                alone.item->rebuildParameterOrder(1);
                Parameter* same = alone.item->parameterInOrder(g.order);
                if (!same)
                    continue;
                same->value = g.value;
                if (!DevelopsIntoParts(alone)) {
                    String dimension;
                    named.format("%s %g", g.parameter->displayName(dimension).c_str(), g.value);
                    break;
                }
            }
            if (named.isEmpty())
                named = DictionaryText(MsgValuesTogether);
            leaveOut(String().format(DictionaryText(MsgNotCalculated), named.c_str()).c_str());
            continue;
        }
        if (FileExists(path.c_str())) {
            String question;
            question.format("\"%s\" %s", FileNamePart(path.c_str(), false).c_str(), "already exists. Replace it?");
            MessageAnswer answer;
            ShowMessageBox(answer, this, question.c_str(), "Overwrite File",
                           MB_YESNO | MB_ICONQUESTION);
            if (answer.answer != IDYES)
                continue;
        }
        if (item.saveToFile(path.c_str(), 0))
            ++written;
        else
            leaveOut("the item file could not be written");
    }
    file.close();
    TellLinesLeftOut(definitionPath, problems);
    if (written > 0)
        refresh(true);
    return written;
}

int ItemFileList::rowOfEntry(const ItemFileEntry* entry)
{
    for (int row = 0; entry && row < itemCount(); ++row)
        if (entryAt(row) == entry)
            return row;
    return -1;
}

void ItemFileList::onDeleteKey()
{
    deleteSelected();
}

int ItemFileList::lockSelectedItems(DynPtrArray<JobItem>& items, CursorList<String>& paths, bool lock)
{
    int all = 1;
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions()) {
        auto* entry = static_cast<ItemFileEntry*>(rows.at(position));
        if (!entry || (entry->kind != ItemFileItem && entry->kind != ItemFileLink) || entry->target.isEmpty())
            continue;
        if (!takeItem(entry->target, items, paths, lock))
            all = 0;
    }
    return all;
}

bool ItemFileList::takeItem(const String& path, DynPtrArray<JobItem>& items, CursorList<String>& paths, bool lock)
{
    auto* item = new JobItem();
    if (!item->loadFromFile(path.c_str(), 0, 0, false) || (lock && !item->lock(handle(), path.c_str()))) {
        item->unlock();
        delete item;
        return false;
    }
    items.insertAt(item, -1);
    paths.insertAt(path);
    return true;
}

void ItemFileList::showFolderProperties(const ItemFileEntry& entry)
{
    // The folder's own item files (hidden ones too: the values are the collection's), each under its lock.
    DynPtrArray<JobItem> items(true);
    CursorList<String> paths;
    bool all = true;
    const String folderPath = AsFolderPath(entry.path.c_str());
    WIN32_FIND_DATAA found{};
    HANDLE walk = FindFirstFileA(folderPath.plus("*.ITM").c_str(), &found);
    if (walk != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !takeItem(folderPath.plus(found.cFileName), items, paths, true))
                all = false;
        } while (FindNextFileA(walk, &found));
        FindClose(walk);
    }
    MessageAnswer answer;
    if (!all)
        ShowMessageBox(answer, this, DictionaryText(MsgItemsLeftOut), DictionaryText(MsgPropertiesInformation),
                       MB_OK | MB_ICONWARNING);
    std::vector<JobItem*> list;
    for (JobItem* item : items)
        list.push_back(item);
    String name = FileNamePart(entry.path.c_str(), false);
    CutExtension(name);
    PropertySheet sheet(this, DictionaryText(entry.kind == ItemFileCatalogue ? MsgCatalogueTitle : MsgCollectionTitle),
                        PSH_NOAPPLYNOW, false);
    auto* page = new ItemCollectionPage(&sheet, list, name.c_str(), nullptr);
    sheet.addPage(page);
    sheet.run(1);
    if (sheet.isCreated(0) && sheet.allAccepted()) {
        if (!page->wasApplied())
            page->applyCommon();
        saveItems(items, paths, true, false);
    } else {
        releaseItems(items, true);
    }
}

int ItemFileList::saveItems(DynPtrArray<JobItem>& items, CursorList<String>& paths, bool refreshAfter,
                            bool makePictures)
{
    int written = 0;
    for (int i = 0; i < items.count() && i < paths.count(); ++i) {
        JobItem* item = items.at(i);
        if (!item)
            continue;
        const String& path = paths.at(i);
        if (makePictures && item->iconPath(path.c_str()).isEmpty()) {
            std::unique_ptr<Bitmap> picture(item->makeThumbnail(IntPoint(ItemPictureSide, ItemPictureSide),
                                                                Colour(255, 255, 255), nullptr, false));
            String picturePath(path);
            ChangeExtension(".BMP", picturePath);
            if (picture)
                picture->saveAs(picturePath.c_str(), 24);
        }
        if (item->saveToFile(path.c_str(), 0))
            ++written;
        item->unlock();
    }
    if (refreshAfter && written > 0)
        refresh(false);
    return written;
}

int ItemFileList::releaseItems(DynPtrArray<JobItem>& items, bool refreshAfter)
{
    int released = 0;
    for (JobItem* item : items)
        if (item && item->lockDepth > 0 && item->unlock())
            ++released;
    if (refreshAfter && released > 0)
        refresh(false);
    return released;
}

void ItemFileList::showProperties()
{
    if (!shown)
        return;
    MessageAnswer answer;
    if (selectedPositions().count() > 1) {
        DynPtrArray<JobItem> items(true);
        CursorList<String> paths;
        if (!lockSelectedItems(items, paths, true))
            ShowMessageBox(answer, this, DictionaryText(MsgItemsLeftOut), DictionaryText(MsgPropertiesInformation),
                           MB_OK | MB_ICONWARNING);
        if (items.isEmpty())
            return;
        std::vector<JobItem*> list;
        for (JobItem* item : items)
            list.push_back(item);
        ItemPropertiesDialog sheet(this, list, EditEverything, {});
        sheet.run(1);
        if (sheet.allAccepted()) {
            sheet.apply(this);
            saveItems(items, paths, true, false);
        } else {
            releaseItems(items, true);
        }
        return;
    }
    ItemFileEntry* entry = selectedEntry();
    if (!entry)
        return;
    if (entry->kind == ItemFileLink) {
        const bool there = !entry->target.isEmpty() && FileExists(entry->target.c_str());
        String text(entry->target);
        if (!there)
            text.appendFormat("\n\n%s!", DictionaryText(MsgShortcutTargetMissing));
        ShowMessageBox(answer, this, text.c_str(), DictionaryText(MsgShortcutTitle),
                       MB_OK | (there ? MB_ICONINFORMATION : MB_ICONERROR));
        return;
    }
    if (entry->isFolder()) {
        showFolderProperties(*entry);
        return;
    }
    if (entry->kind != ItemFileItem) {
        ShowMessageBox(answer, this, entry->path.c_str(), DictionaryText(MsgNoProperties), MB_OK | MB_ICONERROR);
        return;
    }
    JobItem item;
    bool locked = false;
    String caption;
    if (!openForEditing(entry->path.c_str(), entry->displayName().c_str(), item, locked, caption))
        return;
    {
        ItemPropertiesDialog sheet(this, &item, caption.c_str(), locked ? CatalogueItemPermissions : 0u,
                                   picturePath(*entry).c_str(), -1);
        // The optional fields of the shop's own the item carries; the sheet's OK writes them with the item.
        if (locked && sheet.workingItem())
            if (CustomFieldDefinitions* definitions = ItemFieldDefinitions(GetDatabase()))
                sheet.addPage(new CustomFieldItemPage(&sheet, *definitions, sheet.workingItem()->customValues));
        sheet.run(1);
        if (locked && sheet.allAccepted() && sheet.apply(this))
            saveEdited(item, entry->path.c_str());
    }
    item.unlock();
}

bool ItemFileList::openForEditing(const char* path, const char* name, JobItem& item, bool& locked, String& caption)
{
    if (!item.loadFromFile(path, 0, 0, false)) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, path, DictionaryText(MsgCannotOpen), MB_OK | MB_ICONERROR);
        return false;
    }
    // Without the lock another user is editing the item: the sheet shows it, and nothing is written.
    locked = item.lock(handle(), path) != 0;
    caption = String();
    if (!locked)
        caption.format("%s ", DictionaryText(MsgReadOnly));
    const String shown = name ? String(name) : item.fullName();
    caption.appendFormat("%s \"%s\"", DictionaryText(MsgPropertiesOf), shown.c_str());
    return true;
}

void ItemFileList::saveEdited(JobItem& item, const char* path)
{
    if (item.saveToFile(path, 0)) {
        refresh(false);
    } else {
        MessageAnswer answer;
        ShowMessageBox(answer, this, path, DictionaryText(MsgCannotOpen), MB_OK | MB_ICONERROR);
    }
}

CursorList<String> ItemFileList::selectedLockPaths()
{
    CursorList<String> locks;
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions()) {
        auto* entry = static_cast<ItemFileEntry*>(rows.at(position));
        if (!entry || (entry->kind != ItemFileItem && entry->kind != ItemFileLink) || entry->target.isEmpty())
            continue;
        String lock(entry->target);
        ChangeExtension(".LOK", lock);
        if (FileExists(lock.c_str()))
            locks.insertAt(lock);
    }
    return locks;
}

int ItemFileList::breakSelectedLocks()
{
    CursorList<String> locks = selectedLockPaths();
    if (locks.isEmpty())
        return 0;
    const int removed = BreakLockFiles(locks, handle());
    if (removed > 0)
        refresh(false);
    return removed;
}

void ItemFileList::addFileEntries(Menu& menu)
{
    ItemFileEntry* entry = selectedEntry();
    // A derived list's part of the menu may already end with its separator.
    const int count = menu.itemCount();
    if (count > 0 && !(GetMenuState(menu.handle(), UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
        menu.appendSeparator();
    if (entry && entry->kind == ItemFileItem && entry->loaded && isInCatalogueFolder()) {
        menu.appendText(DictionaryText(MsgFromDefinitionFile), CmdItemFromDefinitionFile);
        menu.appendText(DictionaryText(MsgHide), CmdItemHide);
        const DWORD attributes = GetFileAttributesA(entry->path.c_str());
        menu.check(CmdItemHide, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN));
        menu.appendSeparator();
    }
    menu.appendText(DictionaryText(MsgCut), CmdItemCut);
    menu.appendText(DictionaryText(MsgCopy), CmdItemCopy);
    menu.appendSeparator();
    if (UserHasRights(RightBreakLocks)) {
        menu.appendText(DictionaryText(MsgBreakLocks), CmdItemBreakLocks);
        menu.enable(CmdItemBreakLocks, !selectedLockPaths().isEmpty());
        menu.appendSeparator();
    }
    menu.appendText(DictionaryText(MsgDeleteEntries), CmdItemDelete);
    menu.appendText(DictionaryText(MsgRenameEntries), CmdItemRename);
    menu.appendSeparator();
    // With several rows only the commands that take them all stay enabled.
    const bool one = entry != nullptr;
    const bool itemFile = one && (entry->kind == ItemFileItem || entry->kind == ItemFileLink);
    if (featureFlags & ItemFileSounds) {
        menu.appendText(DictionaryText(MsgEditSound), CmdItemEditSound);
        menu.enable(CmdItemEditSound, one && entry->kind != ItemFileLink);
    }
    menu.appendText(DictionaryText(MsgEditPicture), CmdItemEditPicture);
    menu.enable(CmdItemEditPicture, one);
    if (featureFlags & ItemFileSounds) {
        menu.appendSeparator();
        menu.appendText(DictionaryText(MsgEditJobItem), CmdItemEditJobItem);
        menu.enable(CmdItemEditJobItem, itemFile);
    }
    menu.appendSeparator();
    bool anyItem = false;
    const DynPtrArray<ListViewItem>& rows = itemArray();
    for (int position : selectedPositions()) {
        auto* row = static_cast<ItemFileEntry*>(rows.at(position));
        anyItem = anyItem || (row && (row->kind == ItemFileItem || row->kind == ItemFileLink));
    }
    String terminals;
    terminals.format("%s...", DictionaryText(MsgTerminalAssignment));
    menu.appendText(terminals.c_str(), CmdItemSettingsBatch);
    menu.enable(CmdItemSettingsBatch, anyItem);
    menu.appendText(DictionaryText(MsgProperties), CmdItemProperties);
}

void ItemFileList::assignTerminals()
{
    if (!shown)
        return;
    DynPtrArray<JobItem> items(true);
    CursorList<String> paths;
    MessageAnswer answer;
    if (!lockSelectedItems(items, paths, true))
        ShowMessageBox(answer, this, DictionaryText(MsgItemsLeftOut), DictionaryText(MsgPropertiesInformation),
                       MB_OK | MB_ICONWARNING);
    if (items.isEmpty())
        return;
    std::vector<JobItem*> list;
    for (JobItem* item : items)
        list.push_back(item);
    ItemSettingsBatchDialog dialog(this, list);
    dialog.run(1);
    if (dialog.accepted)
        saveItems(items, paths, true, false);
    else
        releaseItems(items, false);
}

void ItemFileList::editJobItem()
{
    ItemFileEntry* entry = selectedEntry();
    if (!shown || !entry || (entry->kind != ItemFileItem && entry->kind != ItemFileLink) || entry->target.isEmpty())
        return;
    JobItem item;
    bool locked = false;
    String caption;
    if (!openForEditing(entry->target.c_str(), nullptr, item, locked, caption))
        return;
    {
        // Its own tabs: a system sheet has no place for the Default button.
        PropertySheet sheet(this, caption.c_str(), PSH_NOAPPLYNOW, true);
        sheet.setInitialSize(IntPair(246, 148));
        sheet.setMinTrackSize(IntPair(128, 132));
        sheet.setFitsLargestPage(true);
        sheet.setExtraButton(DictionaryText(MsgDefault));
        // The choice starts from the item's own, else from the catalogue's default fields.
        SelectionSet chosen;
        chosen.setOwner(SelectionSet::catalogueFor(item.fieldFacts()), CataloguePairs);
        if (item.ownFields)
            chosen.copyFrom(*item.ownFields);
        else
            chosen.rebuild();
        auto* choice = new OwnFieldsPage(&sheet, chosen);
        sheet.addPage(choice);
        auto* record = new ItemRecordPage(&sheet, 1, &item, locked ? CatalogueItemPermissions : 0u, -1, nullptr);
        sheet.addPage(record);
        if (locked)
            if (CustomFieldDefinitions* definitions = ItemFieldDefinitions(GetDatabase()))
                sheet.addPage(new CustomFieldItemPage(&sheet, *definitions, item.customValues));
        sheet.run(1);
        // The value pages write only when they were opened; a changed field choice alone is saved too.
        if (locked && sheet.allAccepted() && (!sheet.isCreated(1) || record->commit(this))) {
            bool edited = false;
            for (int page = 1; page < sheet.pageCount(); ++page)
                edited = edited || sheet.isCreated(page);
            if (choice->givesUp(chosen)) {
                edited = edited || item.ownFields;
                item.setOwnFields(nullptr);
            } else if (choice->changed()) {
                item.setOwnFields(&chosen);
                edited = true;
            }
            if (edited)
                saveEdited(item, entry->target.c_str());
        }
    }
    item.unlock();
}
