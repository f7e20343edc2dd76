// The frame's part editor, part import and parts-list import: the one editor it keeps, the import commands
// of the File menu and the part import dialog on what BRX.INI remembers of the last import.

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "exchange/PartImport.h"
#include "exchange/PartImportDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "frame/FrameRequest.h"
#include "frame/FrameWindows.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"

#include <vector>

namespace {

enum : int { TextPartImportTitle = 1625, TextPartListTitle = 4296, TextAllFiles = 840 };
// The catalogue's actions of the part import request that convert part files: 16 and 32 (the second form).
constexpr int PartFileConversionKinds = 0x30;
constexpr int PartFileConversionSecond = 0x20;

// Leaves out empty slots and keeps the order; the machines still belong to the list.
std::vector<Machine*> MachinesIn(const MachineList& list)
{
    std::vector<Machine*> machines;
    for (Machine* machine : list.machines)
        if (machine)
            machines.push_back(machine);
    return machines;
}

}  // namespace

int MainFrame::openPartEditor(const PartEditorOrder& order)
{
    // Done before partEditor is read, because the service is given that pointer as the editor
    // already open.
    refreshWindowPointers();
    FrameWindowService& windows = TheFrameWindowService();
    if (!windows.openPartEditor || !client())
        return 0;
    MdiChild* editor = windows.openPartEditor(client(), partEditor, order);
    if (!editor)
        return 0;
    // Stored only on success, so a failed opening leaves the earlier pointer in place.
    partEditor = editor;
    return 1;
}

String MainFrame::chooseItemFile(const char* title, const char* suggestion, const char* fileType)
{
    if (auto browse = TheFrameWindowService().chooseItemFile)
        return browse(client(), title, suggestion, itemFolders, fileType);
    FrameFileChoice choice;
    choice.save = true;
    choice.title = title ? title : "";
    choice.path = suggestion ? suggestion : "";
    choice.addFilter(fileType, "*.ITM");
    return chooseFile(choice) ? choice.chosen : String();
}

int MainFrame::importParts(ImportPartsRequest& request)
{
    // Conversion is tested before the job, so it needs none open. Kinds 16 gives form 0, while 32
    // or 48 gives form 1; kinds 15 has neither bit and goes on to the import.
    if (request.kinds & PartFileConversionKinds)
        return importPrtFile(request.folder.c_str(), (request.kinds & PartFileConversionSecond) ? 1 : 0);
    // Only an import that adds to the job needs one that is open and may be changed.
    if (request.addToJob && (!jobIsOpen() || !job.canModify(handle())))
        return 0;
    PartImportChoice choice;
    return actions->importParts(request, choice);
}

int MainFrame::importPrtFile(const char* folder, int form)
{
    auto convert = TheFrameWindowService().convertPartFiles;
    if (!convert || !client())
        return 0;
    return convert(client(), itemFolders, folder, form);
}

int MainFrame::showCatalogueFolder(ShowCatalogueFolderRequest& request)
{
    // Must precede the test of catalogueView, which relies on the refreshed pointer.
    refreshWindowPointers();
    auto show = TheFrameWindowService().showCatalogueFolder;
    if (!show || !catalogueView)
        return 0;
    show(catalogueView, request.folder, request.refreshFolders);
    return 1;
}

int MainFrame::onImportParts()
{
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    ImportPartsRequest request("", "", "", 1, 15);
    PartImportChoice choice;
    // Goes straight to the action, since the job check of importParts() has already been made
    // here.
    return actions->importParts(request, choice);
}

// Reads choice.kinds to decide which file types to offer and puts the imported parts into items.
// On success the folder, file, kind and check option go back through choice; on a 0 return neither
// choice nor the remembered importFolder and importType has changed.
int MainFrame::runPartImportDialog(PartImportChoice& choice, DynPtrArray<JobItem>& items)
{
    String file;
    const int kind = FrameActions::ImportTypeKind(importType.c_str(), &file);
    // The remembered file is offered in the name field, and its kind of file in the type list.
    const bool isPattern = file.isEmpty() || file.c_str()[0] == '*';
    const String pattern = isPattern ? file : String("*").plusString(FileExtension(file.c_str()));
    const String start = isPattern ? importFolder : importFolder.plusString(file);
    PartImportDialog dialog(this, start.c_str(), pattern.c_str(), kind, DictionaryText(TextPartImportTitle), true);
    Database& database = GetDatabase();
    if (choice.kinds & PartFileDxf)
        dialog.addDxfType();
    if (choice.kinds & PartFileProfile)
        dialog.addProfileType();
    if (choice.kinds & PartFilePostProcessor)
        dialog.addMachineTypes(MachinesIn(MachinesOf(database)));
    if (choice.kinds & PartFileFilter)
        dialog.addFilterTypes(MachinesIn(DefinitionsOf(database)));
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // A failed import ends here only if items is empty. When some files fail but others have
    // brought parts, those parts are kept and the choice is remembered as usual.
    if (!dialog.importInto(items, true) && items.isEmpty())
        return 0;
    // The folder of the files chosen (they may have been typed with a folder of their own), else the list's.
    File chosenFolder(dialog.chosen.empty() ? dialog.folder : FolderPart(dialog.chosen.front().c_str(), false));
    // Brought into folder form before it is stored, because the next call appends the file name to
    // importFolder with no separator of its own.
    chosenFolder.normaliseSlashes();
    chosenFolder.asFolder();
    importFolder = chosenFolder.name;
    // Of several chosen files only the first is remembered; with none chosen the name is empty.
    const String chosenFile = dialog.chosen.empty() ? String() : FileNamePart(dialog.chosen.front().c_str(), false);
    // The new value is worked out from the old one, so importType is both argument and target.
    importType = FrameActions::ImportTypeAfter(importType.c_str(), dialog.chosenKind(), chosenFile.c_str());
    choice.folder = importFolder;
    choice.file = chosenFile;
    choice.kind = dialog.chosenKind();
    choice.check = dialog.option;
    return 1;
}

int MainFrame::onImportBifFile()
{
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    FrameFileChoice choice;
    choice.title = DictionaryText(TextPartListTitle);
    // Starts in the folder the part import remembers; the folder chosen here is not written back
    // to it.
    choice.path = importFolder;
    String types;
    types.format("%s (*.BIF)", DictionaryText(TextPartListTitle));
    choice.addFilter(types.c_str(), "*.BIF");
    types.format("%s (*.*)", DictionaryText(TextAllFiles));
    choice.addFilter(types.c_str(), "*.*");
    if (!chooseFile(choice))
        return 0;
    importBifFile(choice.chosen.c_str(), false);
    // 1 says that a file was chosen and handed on, not that it brought any parts.
    return 1;
}

int MainFrame::importBifFile(const char* path, bool quiet)
{
    const int made = actions->importBifFile(path, quiet);
    // The title is refreshed only when something was made; the count itself goes back to the
    // caller, zero or negative included.
    if (made > 0)
        updateTitle();
    return made;
}
