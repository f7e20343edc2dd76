/*
 * Builds the export sheet and its load, save and output pages, and carries out the user's choices
 * after OK. The pages share the window's single ExportSettings object: the load page replaces its
 * contents, the column page edits its columns, and the save and output pages bind their controls
 * to its fields. Because one page can change what another shows, pages refresh their controls when
 * they become active. finish() then saves the definition, runs it, or does both, as the two flags
 * say.
 */
#include "exchange/exports/SelectionExportWindow.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "database/SelectionDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/CommonDialogs.h"
#include "jobs/Job.h"

#include <windows.h>

#include <map>

namespace {

enum : int {
    TextExport = 3340, TextSemicolon = 3343, TextExportFile = 3344, TextDelimited = 3345, TextTab = 1800, TextBlank = 615,
    TextExportFolder = 4708, TextComma = 8302, TextDefinitionPage = 8303, TextOutputPage = 8308,
    TextColumns = 2592, TextSave = 827
};

// Does nothing when the page has no such control, so it can be called for controls a template
// leaves out.
void EnableItem(Window& page, int id, bool on)
{
    if (HWND item = GetDlgItem(page.handle(), id))
        EnableWindow(item, on ? TRUE : FALSE);
}

// An empty path stays empty; any other ends in '/', so file names can be appended directly.
String ReportsFolder()
{
    String folder;
    ProgramPaths::pathString(folder, PathReports);
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    return folder;
}

} // namespace

// Takes the lowest gap: with DBOUT000 and DBOUT002 present it answers DBOUT001. The path depends
// on the kind, so the search is made per kind.
String FirstFreeExportName(int kind)
{
    String name;
    for (int n = 0; n <= 999; ++n) {
        name.format("DBOUT%03i", n);
        if (!FileExists(ExportSettings::definitionPath(name, kind).c_str()))
            return name;
    }
    return String("DBOUT999");
}

// The name shown comes from inside the loaded definition, not from its file name, so two entries
// can carry the same name with different paths.
std::vector<SavedExportDefinition> ListExportDefinitions(int kind)
{
    std::vector<SavedExportDefinition> list;
    const String folder = ReportsFolder();
    CursorList<String> names;
    ListFolder(folder.c_str(), String("*").plusString(ExportSettings::kindExtension(kind)).c_str(), ListFiles,
               names);
    for (int i = 0; i < names.count(); ++i) {
        String path = folder.plusString(names.at(i));
        ExportSettings loaded(kind);
        if (!loaded.load(path.c_str(), true))
            continue;
        list.push_back({loaded.name, path});
    }
    return list;
}

// Each table is built on first use and kept. The returned pointer stays valid because a map
// doesn't move its elements and a filled table isn't changed again. Kinds outside 0 to 4 share the
// job table.
const int* ExportCatalogueTable(int kind)
{
    static std::map<int, std::vector<int>> tables;
    const int key = kind >= 0 && kind <= 4 ? kind : ExportKindJob;
    std::vector<int>& table = tables[key];
    if (table.empty()) {
        // A group titled 100 with fields 7 and 8 becomes 100, 0, 7, 0, 0, 8, 0, -1; a single 0
        // after the last group ends the table. That 0 also keeps the table from being empty, so it
        // is not built twice.
        for (const ExportColumnGroup& group : ExportColumnCatalogue(key)) {
            table.push_back(group.title);
            for (int id : group.fieldIds)
                table.insert(table.end(), {0, id, 0});
            table.push_back(-1);
        }
        table.push_back(0);
    }
    return table.data();
}

// ------------------------------------------------------------------------------------------------
// The window

SelectionExportWindow::SelectionExportWindow(Window* owner, Job* job, const std::vector<int>& selection, int kind)
    : PropertySheet(owner, caption(kind).c_str(), PSH_NOAPPLYNOW, false), job(job), selection(selection),
      kind(kind), definition(kind)
{
    newName = FirstFreeExportName(kind);
    definition.name = newName;
    if (job) {
        // The run box starts ticked only when there is something to export: items for the item
        // kind, sheets for the nest and part kinds. Without a job it stays 0.
        switch (kind) {
        case ExportKindItem: runFlag = job->items.isEmpty() ? 0 : 1; break;
        case ExportKindNest:
        case ExportKindPart: runFlag = job->sheets.isEmpty() ? 0 : 1; break;
        default: runFlag = 1; break;
        }
    }
    // The columns get their catalogue before the column page is built on them.
    definition.columns.setOwner(ExportCatalogueTable(kind), CatalogueFilters5);
    addPage(new ExportLoadPage(this));
    columnPage = new SelectionDialog(this, definition.columns, DictionaryText(TextColumns));
    addPage(columnPage);
    addPage(new ExportSavePage(this));
    addPage(new ExportOutputPage(this));
}

// Static, so the constructor can call it for the base class before the window's own members exist.
// A kind outside 0 to 4 gets the bare title.
String SelectionExportWindow::caption(int kind)
{
    String text(DictionaryText(TextExport));
    if (kind >= 0 && kind <= 4)
        text.appendFormat(" (%s)", DictionaryText(ExportKindTitle(kind)));
    return text;
}

// A cancelled sheet answers 0 and neither saves nor runs anything.
int SelectionExportWindow::runWindow()
{
    run(1);
    return allAccepted() ? finish() : 0;
}

int SelectionExportWindow::finish()
{
    // Saving doesn't depend on running: a definition can be stored with the run box cleared or
    // without a job.
    if (saveFlag)
        definition.save();
    if (!runFlag || !job)
        return 0;
    bool written = false;
    // An empty selection is passed as null, which stands for every record. The written flag is
    // separate from the row count, because 0 rows alone doesn't mean the file failed.
    const int rows = RunExport(definition, job, selection.empty() ? nullptr : &selection, &written);
    if (!written)
        TellExportNotWritten(definition.outputPath(job));
    return rows;
}

int RunSelectionExportWindow(Window* owner, Job* job, const std::vector<int>& selection, int kind)
{
    SelectionExportWindow window(owner, job, selection, kind);
    return window.runWindow();
}

// ------------------------------------------------------------------------------------------------
// Load page

ExportLoadPage::ExportLoadPage(SelectionExportWindow* window)
    : CaptionedDialog(window, ResourceRef(TemplateId), DictionaryText(TextDefinitionPage)), window(*window)
{
}

// The handlers are attached before the list is filled, so fill() raises its filling flag to keep
// them from applying a half-built list.
int ExportLoadPage::onInit(WindowMessage&)
{
    choiceGroup = new RadioGroup(this, ItemChoice, ItemNew, ItemSaved, &choice);
    list = new ComboBox(this, ItemList);
    choiceGroup->onClick(this, &ExportLoadPage::onChoice);
    list->onSelect(this, &ExportLoadPage::onList);
    fill();
    // The window starts from the first saved definition, when there is one.
    if (!saved.empty()) {
        // The variable and the radio button are both set, since applyChoice reads the variable.
        choice = 1;
        choiceGroup->select(1);
        applyChoice();
    }
    enableList();
    return 1;
}

// Reads the folder again on each visit, as definitions may have come or gone. The choice is
// applied again only when the selected name changed, so coming back to this page doesn't by itself
// discard edits made on the others.
int ExportLoadPage::onSetActive()
{
    SetWindowTextA(window.handle(), SelectionExportWindow::caption(window.kind).c_str());
    if (handle() && fill())
        applyChoice();
    enableList();
    return CaptionedDialog::onSetActive();
}

// Remembers the selection by name, because positions shift: with "B" selected second and "A" since
// deleted, "B" is found first in the new list and the answer is false. If the name is gone, the
// first entry is taken; with an empty list nothing is selected.
bool ExportLoadPage::fill()
{
    if (!list)
        return false;
    filling = true;
    const int before = list->getCurSel();
    const String shown = before >= 0 ? list->itemText(before) : String();
    SendMessageA(list->handle(), CB_RESETCONTENT, 0, 0);
    saved = ListExportDefinitions(window.kind);
    int selected = -1;
    for (size_t i = 0; i < saved.size(); ++i) {
        // Entries go in the order of saved; applyChoice uses the list position as an index into
        // it, so the two must stay in step.
        list->addString(saved[i].name.c_str(), intptr_t(i));
        if (selected < 0 && !shown.isEmpty() && saved[i].name.equals(shown))
            selected = int(i);
    }
    if (selected < 0 && !saved.empty())
        selected = 0;
    list->setCurSel(selected);
    filling = false;
    const String now = selected >= 0 ? list->itemText(selected) : String();
    return !now.equals(shown);
}

// With nothing saved, the choice falls back to a new definition before the saved button and the
// list are disabled, so a disabled button is not left selected.
void ExportLoadPage::enableList()
{
    const bool any = !saved.empty();
    if (!any && choice != 0) {
        choice = 0;
        if (choiceGroup)
            choiceGroup->select(0);
    }
    EnableItem(*this, ItemSaved, any);
    EnableItem(*this, ItemList, any);
}

// Expects choice and the list selection to be up to date; a position outside saved is treated as a
// new definition.
void ExportLoadPage::applyChoice()
{
    const int selected = list ? list->getCurSel() : -1;
    if (choice == 1 && selected >= 0 && size_t(selected) < saved.size()) {
        window.definition.load(saved[size_t(selected)].path.c_str());
    } else {
        // Back to a new definition: its own name, with the columns and output it has now.
        window.definition.name = window.newName;
    }
    // Loading can replace the whole definition, so the window's own kind is put back.
    window.definition.kind = window.kind;
    // The column page shows the columns that may just have been replaced, so it must read them
    // again.
    if (window.columnPage)
        window.columnPage->reload();
}

// Copies the button's state into choice first, because applyChoice looks only at the variable.
int ExportLoadPage::onChoice(WindowMessage&)
{
    if (choiceGroup)
        choice = choiceGroup->selection();
    if (!filling)
        applyChoice();
    return 1;
}

int ExportLoadPage::onList(WindowMessage&)
{
    if (!filling)
        applyChoice();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Save page

ExportSavePage::ExportSavePage(SelectionExportWindow* window)
    : CaptionedDialog(window, ResourceRef(TemplateId), DictionaryText(TextSave)), window(*window)
{
}

// The group is bound to saveFlag and the name box to the definition's name, so the page has no
// copies of its own to keep in step.
int ExportSavePage::onInit(WindowMessage&)
{
    choiceGroup = new RadioGroup(this, ItemChoice, ItemDoNotSave, ItemSave, &window.saveFlag);
    nameBox = new EditBox(this, ItemName, &window.definition.name);
    choiceGroup->onClick(this, &ExportSavePage::onChoice);
    firstInvalidControl();
    EnableItem(*this, ItemName, window.saveFlag != 0);
    return 1;
}

int ExportSavePage::onSetActive()
{
    // The load page may have brought another name.
    if (nameBox)
        nameBox->load();
    return CaptionedDialog::onSetActive();
}

// Asks the group for its current button rather than relying on saveFlag.
int ExportSavePage::onChoice(WindowMessage&)
{
    const bool save = choiceGroup && choiceGroup->selection() == 1;
    EnableItem(*this, ItemName, save);
    return 1;
}

// A name is required only when saving is chosen. The text is read straight from the control, so a
// refused entry doesn't reach the definition; a name of blanks alone is refused with 1 and the
// focus goes back to the box.
int ExportSavePage::validate()
{
    if (choiceGroup && choiceGroup->selection() == 1 && nameBox) {
        char text[260] = "";
        GetDlgItemTextA(handle(), ItemName, text, sizeof text);
        String typed(text);
        typed.trim(0);
        if (typed.isEmpty()) {
            SetFocus(nameBox->handle());
            MessageBeep(MB_ICONWARNING);
            return 1;
        }
    }
    return CaptionedDialog::validate();
}

// ------------------------------------------------------------------------------------------------
// Output page

ExportOutputPage::ExportOutputPage(SelectionExportWindow* window)
    : CaptionedDialog(window, ResourceRef(TemplateId), DictionaryText(TextOutputPage)), window(*window)
{
}

int ExportOutputPage::onInit(WindowMessage&)
{
    ExportSettings& definition = window.definition;
    // The defaults are filled in before the boxes are bound to these fields.
    if (definition.outputFile.isEmpty())
        definition.outputFile = "OUTPUT.TXT";
    if (definition.outputExtension.isEmpty())
        definition.outputExtension = "TXT";
    fileBox = new EditBox(this, ItemFile, &definition.outputFile);
    extensionBox = new EditBox(this, ItemExtension, &definition.outputExtension);
    modeGroup = new RadioGroup(this, ItemMode, ItemNamedFile, ItemFolder, &definition.folderMode);
    auto* format = new ComboBox(this, ItemFormat, &definition.outputFormat);
    format->addString(DictionaryText(TextDelimited), 0);
    // The entries must keep the order of Separators, because the list position is used as an index
    // into that array.
    separatorBox = new ComboBox(this, ItemSeparator, &separatorIndex);
    separatorBox->addString(DictionaryText(TextTab), 0);
    separatorBox->addString(DictionaryText(TextBlank), 1);
    separatorBox->addString(String(DictionaryText(TextComma)).plus(" (,)").c_str(), 2);
    separatorBox->addString(String(DictionaryText(TextSemicolon)).plus(" (;)").c_str(), 3);
    new CheckBox(this, ItemRun, &window.runFlag);
    modeGroup->onClick(this, &ExportOutputPage::onMode);
    onButton(this, &ExportOutputPage::onChooseFile, ItemChooseFile);
    onButton(this, &ExportOutputPage::onChooseFolder, ItemChooseFolder);
    // Called directly to work out the separator's position and enable the controls for the current
    // mode, now that they exist.
    onSetActive();
    return 1;
}

// Turns the stored character into a list position: ';' gives 3. A separator that is not offered
// shows as the comma, position 2.
int ExportOutputPage::onSetActive()
{
    separatorIndex = 2;
    for (int i = 0; i < 4; ++i)
        if (Separators[i] == window.definition.separator)
            separatorIndex = i;
    if (handle())
        firstInvalidControl();
    enableForMode();
    return CaptionedDialog::onSetActive();
}

// The reverse step: the list edits only separatorIndex, so the character is stored when the page
// is left. An index outside 0 to 3 leaves the separator as it was.
int ExportOutputPage::onKillActive(int direction)
{
    if (separatorBox) {
        separatorBox->save();
        if (separatorIndex >= 0 && separatorIndex < 4)
            window.definition.separator = Separators[separatorIndex];
    }
    return CaptionedDialog::onKillActive(direction);
}

// A named file and a folder exclude each other: folder mode locks the file name and opens the
// extension, and the other mode does the opposite. The separator matters only for format 0, the
// delimited one.
void ExportOutputPage::enableForMode()
{
    if (!handle())
        return;
    const bool folder = window.definition.folderMode == 1;
    if (fileBox)
        fileBox->setReadOnly(folder);
    if (extensionBox)
        extensionBox->setReadOnly(!folder);
    EnableItem(*this, ItemChooseFile, !folder);
    EnableItem(*this, ItemChooseFolder, folder);
    const bool delimited = window.definition.outputFormat == 0;
    EnableItem(*this, ItemSeparator, delimited);
    EnableItem(*this, ItemSeparatorLabel, delimited);
}

// Order matters here: typed text is saved from both boxes first, then the definition is changed
// for the new mode, then the boxes are loaded. Loading earlier would lose what the user had typed.
int ExportOutputPage::onMode(WindowMessage&)
{
    ExportSettings& definition = window.definition;
    if (fileBox)
        fileBox->save();
    if (extensionBox)
        extensionBox->save();
    const int mode = modeGroup ? modeGroup->selection() : 0;
    if (mode == 1)
        definition.setOutputFolder(definition.outputFolder.c_str(), definition.outputExtension.c_str());
    else
        definition.setOutputFile(definition.outputFolder.plusString(definition.outputFile).c_str());
    if (fileBox)
        fileBox->load();
    if (extensionBox)
        extensionBox->load();
    // Comes last because it reads the mode from the definition, not from the radio group.
    enableForMode();
    return 1;
}

// The dialog starts at the path the definition gives without a job. Cancelling or an empty name
// changes nothing.
int ExportOutputPage::onChooseFile(WindowMessage&)
{
    ExportSettings& definition = window.definition;
    const char* filters[] = {DictionaryText(TextDelimited), "*.TXT", nullptr};
    SaveFileDialog dialog(this, DictionaryText(TextExportFile), definition.outputPath(nullptr).c_str(), filters);
    if (dialog.chosen && !dialog.fileName().isEmpty()) {
        definition.setOutputFile(dialog.fileName().c_str());
        if (fileBox)
            fileBox->load();
    }
    return 1;
}

int ExportOutputPage::onChooseFolder(WindowMessage&)
{
    ExportSettings& definition = window.definition;
    // Saved first, since the typed extension is passed on to setOutputFolder below.
    if (extensionBox)
        extensionBox->save();
    // With no folder chosen yet, browsing starts in the working folder.
    const String start = definition.outputFolder.isEmpty() ? String(WorkingFolder()) : definition.outputFolder;
    FolderBrowseDialog dialog(this, DictionaryText(TextExportFolder), start.c_str());
    dialog.run(1);
    if (dialog.accepted) {
        definition.setOutputFolder(dialog.folder().c_str(), definition.outputExtension.c_str());
        if (extensionBox)
            extensionBox->load();
    }
    return 1;
}
