/*
 * Edits an ordered list of job stages on a dialog page, where a stage can name an export
 * definition to run, a file action and a folder. The edits are made in a working copy, and
 * validate() assigns it to the target list once the base dialog accepts. The check box and radio
 * controls are bound straight to fields of the selected stage, while the chosen definition is held
 * in choice and moved to the stage by storeChoice(). Code that changes the selection or the order
 * therefore stores the choice first, changes the list, then calls refillList() and showSelection()
 * to rebind and redraw. The updating flag keeps notifications raised by that redrawing from being
 * taken as user input.
 */
#include "exchange/exports/JobStagesPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/FolderBrowseDialog.h"
#include "controls/InputDialog.h"
#include "controls/ListBox.h"
#include "database/ReportDialogs.h"
#include "exchange/exports/ExportSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

// Message numbers passed to DictionaryText() for the captions, prompts and the combo's first row.
enum : int {
    TextNone = 38, TextNewName = 136, TextDelete = 266, TextConfirmDelete = 268,
    TextRename = 279, TextPageCaption = 4367, TextNewStage = 4382, TextStageName = 4383, TextStageFolder = 4387
};

// Image list numbers of the buttons.
enum : int { ImageMoveUp = 19, ImageMoveDown = 21 };

// An id without a control on the page is passed over.
void EnableStageItem(HWND page, int id, bool on)
{
    if (HWND item = GetDlgItem(page, id))
        EnableWindow(item, on ? TRUE : FALSE);
}

} // namespace

JobStagesPage::JobStagesPage(PropertySheet* sheet, CursorList<DatedRecord>& stages)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextPageCaption)), target(stages),
      working(stages)
{
    // The first stage starts selected; -1 stands for no selection, as with an empty list.
    selected = working.count() > 0 ? 0 : -1;
}

// The button images are kept only as handles in buttonIcons, so they are released here.
JobStagesPage::~JobStagesPage()
{
    for (void* icon : buttonIcons)
        DestroyIcon(static_cast<HICON>(icon));
}

// Null when nothing is selected. The pointer leads into working, so fetch it again after stages
// are inserted, removed or swapped.
DatedRecord* JobStagesPage::current()
{
    return selected >= 0 && selected < working.count() ? &working.at(selected) : nullptr;
}

// Rebuilds offered and, if the combo box has a window, its rows. A row's item data is the 1-based
// position of its file in offered, 0 for the "none" row and -1 for a heading.
void JobStagesPage::fillDefinitions()
{
    offered.clear();
    String folder;
    ProgramPaths::pathString(folder, PathReports);
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    // Differs from any kind that passes the load check below, so the first definition listed gets
    // its heading.
    int lastKind = -2;
    const bool shown = definitions && definitions->handle();
    if (shown) {
        SendMessageA(definitions->handle(), CB_RESETCONTENT, 0, 0);
        definitions->addString(DictionaryText(TextNone), 0);
    }
    for (const char* pattern : {"*.iex", "*.aex", "*.nex", "*.pex", "*.jex"}) {
        CursorList<String> names;
        ListFolder(folder.c_str(), pattern, ListFiles, names);
        for (int i = 0; i < names.count(); ++i) {
            ExportSettings definition(ExportKindNone);
            // Loaded quietly, so a damaged file is left out of the list without a message box.
            if (!definition.load(folder.plusString(names.at(i)).c_str(), true) || definition.kind < 0)
                continue;
            // Added before the combo is considered, because choiceOf() needs offered even when
            // there is no combo to fill.
            offered.push_back(names.at(i));
            if (!shown)
                continue;
            // A heading row per kind; choosing it chooses no definition.
            if (definition.kind != lastKind) {
                definitions->addString(DictionaryText(ExportKindTitle(definition.kind)), -1);
                lastKind = definition.kind;
            }
            // The size after the push is the 1-based position: the first definition gets 1 and is
            // read back as offered[0].
            definitions->addString(String("   ").plusString(definition.name).c_str(), intptr_t(offered.size()));
        }
    }
}

// Turns the stored file name into the number used as combo item data, ignoring case. An empty
// name, or one not among the offered files, gives 0. Valid only after fillDefinitions().
int JobStagesPage::choiceOf(const DatedRecord& stage) const
{
    for (size_t i = 0; i < offered.size(); ++i)
        if (!stage.exportName.isEmpty() && offered[i].equalsNoCase(stage.exportName.c_str()))
            return int(i) + 1;
    return 0;
}

// Writes the combo's choice to the selected stage, so it has to run while selected still points at
// the stage the combo shows. With no combo window, the last value of choice is used.
void JobStagesPage::storeChoice()
{
    if (updating)
        return;
    if (definitions && definitions->handle()) {
        const int at = definitions->getCurSel();
        const intptr_t data = at >= 0 ? definitions->itemData(at) : 0;
        // CB_ERR is -1, the same value the heading rows carry, so a heading and a failed query
        // both become 0, no definition.
        choice = data == CB_ERR ? 0 : int(data);
    }
    DatedRecord* stage = current();
    if (!stage)
        return;
    // Item data 3 stores offered[2]; 0 or a number past the end clears the stage's definition.
    if (choice <= 0 || size_t(choice) > offered.size())
        stage->exportName = "";
    else
        stage->exportName = offered[size_t(choice - 1)];
}

// Stores the old stage's choice before switching; afterwards it would land on the newly selected
// stage. An index outside the list clears the selection.
void JobStagesPage::select(int index)
{
    storeChoice();
    selected = index >= 0 && index < working.count() ? index : -1;
    const DatedRecord* stage = current();
    choice = stage ? choiceOf(*stage) : 0;
    showSelection();
}

// Swaps the selected stage with its neighbour and keeps it selected, so choice stays valid. With
// stage 0 selected, a delta of -1 gives -1 and false, and nothing changes.
bool JobStagesPage::move(int delta)
{
    const int other = selected + delta;
    if (!current() || other < 0 || other >= working.count())
        return false;
    storeChoice();
    working.swap(selected, other);
    selected = other;
    refillList();
    showSelection();
    return true;
}

void JobStagesPage::addStage(const String& name)
{
    storeChoice();
    DatedRecord stage;
    stage.name = name;
    working.insertAt(stage, -1);
    // The new stage was appended, so it is the last one.
    selected = working.count() - 1;
    choice = 0;
    refillList();
    showSelection();
}

void JobStagesPage::renameSelected(const String& name)
{
    if (DatedRecord* stage = current()) {
        stage->name = name;
        refillList();
        showSelection();
    }
}

void JobStagesPage::deleteSelected()
{
    if (!current())
        return;
    storeChoice();
    working.removeAt(selected);
    // Removing the last of three stages leaves selected at 2 with a count of 2, so it drops to 1;
    // removing the only stage gives -1.
    if (selected >= working.count())
        selected = working.count() - 1;
    const DatedRecord* stage = current();
    // Another stage now sits at this index, so its own definition is looked up; otherwise the
    // removed stage's choice would be shown and later stored for it.
    choice = stage ? choiceOf(*stage) : 0;
    refillList();
    showSelection();
}

void JobStagesPage::refillList()
{
    if (!list || !list->handle())
        return;
    // updating is a plain flag, not a counter: refillList() and showSelection() each clear it at
    // the end, so call them one after the other, never nested.
    updating = true;
    list->clear();
    for (int i = 0; i < working.count(); ++i)
        list->addString(working.at(i).name.c_str());
    list->select(selected, false);
    updating = false;
}

// Binds the controls to the current stage, loads them and sets which are enabled. Call it after
// any change to working, since the old bindings may point at another stage's fields.
void JobStagesPage::showSelection()
{
    HWND h = handle();
    if (!h)
        return;
    updating = true;
    DatedRecord* stage = current();
    if (stage) {
        runExport->bindInt(&stage->runExport);
        action->bindInt(&stage->copyJob);
        untick->bindInt(&stage->stepOption);
    } else {
        // With no stage the controls are bound to these spare integers, zeroed because an earlier
        // save may have written to them.
        std::fill(std::begin(unbound), std::end(unbound), 0);
        runExport->bindInt(&unbound[0]);
        action->bindInt(&unbound[1]);
        untick->bindInt(&unbound[2]);
    }
    runExport->load();
    action->load();
    untick->load();
    if (definitions)
        definitions->selectData(choice);
    const bool any = stage != nullptr;
    for (int id : {int(ItemRunExport), int(ItemUntick), int(ItemRename), int(ItemDelete), int(ItemDefinitionLabel)})
        EnableStageItem(h, id, any);
    // Relies on the ids from ItemActionNone to ItemActionMove being consecutive.
    for (int id = ItemActionNone; id <= ItemActionMove; ++id)
        EnableStageItem(h, id, any);
    // Reads the button state, so it has to follow the load() calls above. The definition can be
    // chosen only while the export box is ticked, and the folder only with an action other than
    // none.
    EnableStageItem(h, ItemDefinition, any && IsDlgButtonChecked(h, ItemRunExport) == BST_CHECKED);
    EnableStageItem(h, ItemUp, any && selected > 0);
    EnableStageItem(h, ItemDown, any && selected < working.count() - 1);
    const bool fileAction = any && IsDlgButtonChecked(h, ItemActionNone) != BST_CHECKED;
    EnableStageItem(h, ItemFolder, fileAction);
    EnableStageItem(h, ItemNew, true);
    updating = false;
}

int JobStagesPage::onInit(WindowMessage&)
{
    list = new ListBox(this, ItemList, nullptr);
    runExport = new CheckBox(this, ItemRunExport, &unbound[0]);
    action = new RadioGroup(this, ItemAction, ItemActionNone, ItemActionMove, &unbound[1]);
    untick = new CheckBox(this, ItemUntick, &unbound[2]);
    definitions = new ComboBox(this, ItemDefinition);
    for (auto [id, image] : {std::pair{int(ItemUp), int(ImageMoveUp)}, std::pair{int(ItemDown), int(ImageMoveDown)},
                             std::pair{int(ItemNew), int(ImageAdd)}, std::pair{int(ItemRename), int(ImageProperties)},
                             std::pair{int(ItemDelete), int(ImageRemove)}})
        if (HICON icon = SetButtonImage(handle(), id, image))
            buttonIcons.push_back(icon);
    onCommand(this, &JobStagesPage::onListSelection, ItemList, LBN_SELCHANGE);
    onButton(this, &JobStagesPage::onUp, ItemUp);
    onButton(this, &JobStagesPage::onDown, ItemDown);
    onButton(this, &JobStagesPage::onNew, ItemNew);
    onButton(this, &JobStagesPage::onRename, ItemRename);
    onButton(this, &JobStagesPage::onDelete, ItemDelete);
    onButton(this, &JobStagesPage::onChanged, ItemRunExport);
    action->onClick(this, &JobStagesPage::onChanged);
    definitions->onSelect(this, &JobStagesPage::onChanged);
    onButton(this, &JobStagesPage::onFolder, ItemFolder);
    // Has to come before choiceOf(), which searches the offered files.
    fillDefinitions();
    const DatedRecord* stage = current();
    choice = stage ? choiceOf(*stage) : 0;
    refillList();
    showSelection();
    return 1;
}

int JobStagesPage::onListSelection(WindowMessage&)
{
    if (!updating && list)
        select(list->currentIndex());
    return 1;
}

int JobStagesPage::onUp(WindowMessage&)
{
    move(-1);
    return 1;
}

int JobStagesPage::onDown(WindowMessage&)
{
    move(1);
    return 1;
}

int JobStagesPage::onNew(WindowMessage&)
{
    storeChoice();
    String name(DictionaryText(TextNewName));
    InputDialog ask(this, DictionaryText(TextNewStage), DictionaryText(TextStageName), &name);
    ask.run(1);
    if (ask.accepted)
        addStage(name);
    return 1;
}

int JobStagesPage::onRename(WindowMessage&)
{
    DatedRecord* stage = current();
    if (!stage)
        return 1;
    storeChoice();
    String name(stage->name);
    InputDialog ask(this, DictionaryText(TextRename), DictionaryText(TextStageName), &name);
    ask.run(1);
    if (ask.accepted)
        renameSelected(name);
    return 1;
}

int JobStagesPage::onDelete(WindowMessage&)
{
    const DatedRecord* stage = current();
    if (!stage)
        return 1;
    String question;
    question.format("%s \"%s\" ?", DictionaryText(TextDelete), stage->name.c_str());
    MessageAnswer reply;
    ShowMessageBox(reply, this, question.c_str(), DictionaryText(TextConfirmDelete), MB_YESNO | MB_ICONWARNING);
    if (reply.answer == IDYES)
        deleteSelected();
    return 1;
}

// Saves the clicked state into the stage before showSelection(), which reloads the controls from
// it and would otherwise undo the click. Choosing a heading row ends up on the "none" row here, as
// storeChoice() turns it into 0.
int JobStagesPage::onChanged(WindowMessage&)
{
    if (updating)
        return 1;
    if (runExport)
        runExport->save();
    if (action)
        action->save();
    storeChoice();
    showSelection();
    return 1;
}

int JobStagesPage::onFolder(WindowMessage&)
{
    DatedRecord* stage = current();
    if (!stage)
        return 1;
    String start = stage->copyFolder;
    // A stage without a folder starts browsing in the project folder.
    if (start.isEmpty())
        ProgramPaths::pathString(start, PathProject);
    FolderBrowseDialog dialog(this, DictionaryText(TextStageFolder), start.c_str());
    dialog.run(1);
    if (dialog.accepted) {
        stage->copyFolder = dialog.folder();
        // The stored folder ends in a slash, "D:/Out" becoming "D:/Out/", while an empty one stays
        // empty.
        if (!stage->copyFolder.isEmpty() && stage->copyFolder.lastChar() != '/')
            stage->copyFolder.appendChar('/');
    }
    return 1;
}

// A nonzero answer from the base class is passed on and leaves target unchanged; 0 means the whole
// working list was copied over.
int JobStagesPage::validate()
{
    storeChoice();
    if (untick)
        untick->save();
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    target = working;
    return 0;
}
