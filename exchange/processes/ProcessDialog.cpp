/*
 * Runs the dialogs in which processes are edited and started, and changes the caller's table only
 * once validation has succeeded. ProcessDialog works on a copy of the table. Its step boxes are
 * bound directly to fields of the selected process, so a change of selection has to save the
 * boxes, move the index and then rebind them, in that order. The step dialogs write into a process
 * of that same copy, so what they accept is lost if the main dialog is cancelled. Their validate
 * methods, like the main one, let the base form check first and stop when it refuses.
 */
#include "exchange/processes/ProcessDialog.h"

#include "controls/Button.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/ReportDialogs.h"
#include "exchange/exports/ExportSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/MessageBox.h"
#include "nesting/AutoNestEngine.h"
#include "nesting/windows/NestOptionPages.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineComboBox.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

// Numbers of dictionary texts, passed to DictionaryText for captions and questions.
enum : int {
    TextNone = 38, TextNewName = 136, TextCopyQuestion = 1135, TextCopyOf = 1136, TextConfirmDelete = 268,
    TextDeleteProcess = 3432, TextNewProcess = 3433, TextDialogCaption = 3434, TextNcCaption = 3423,
    TextReportCaption = 3425, TextRun = 8319, TextNestingOptions = 3438
};

void EnableItem(HWND dialog, int id, bool on)
{
    // An id that the dialog does not have gives null and is skipped.
    if (HWND item = GetDlgItem(dialog, id))
        EnableWindow(item, on ? TRUE : FALSE);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// ProcessComboBox

ProcessComboBox::ProcessComboBox(Window* parent, int controlId, ProcessTable& table, bool withNone)
    : ComboBox(parent, controlId), table(&table)
{
    refill(table, withNone);
}

// Returns the address of the name inside the process, not a copy, so a change made through it is a
// change to the table's process. The pointer is good only as long as that process exists.
String* ProcessComboBox::labelOf(intptr_t data)
{
    ProcessDefinition* process = table ? table->at(int(data)) : nullptr;
    return process ? &process->name : nullptr;
}

void ProcessComboBox::refill(ProcessTable& newTable, bool withNone)
{
    // The table is switched even when there is no window to fill, so that labelOf looks in the new
    // one from here on.
    table = &newTable;
    if (!handle())
        return;
    SendMessageA(handle(), CB_RESETCONTENT, 0, 0);
    if (withNone)
        addString(DictionaryText(TextNone), -1);
    // Each entry carries its table index as data. With the none entry in the box, positions and
    // indexes no longer agree, so an index must be read from the data and not from the position.
    for (int i = 0; i < newTable.count(); ++i)
        if (const ProcessDefinition* process = newTable.at(i))
            addString(process->name.c_str(), i);
}

int ProcessComboBox::selectedIndex()
{
    const int at = getCurSel();
    if (at < 0)
        return -1;
    const intptr_t data = itemData(at);
    // CB_ERR is itself -1, so a failed lookup and the none entry, whose data is -1, both come out
    // as -1.
    return data == CB_ERR ? -1 : int(data);
}

void ProcessComboBox::selectIndex(int index)
{
    // A negative index clears the selection, even in a box with a none entry. An index that no
    // entry carries does the same.
    if (index < 0 || findData(index) < 0)
        setCurSel(-1);
    else
        selectData(index);
}

void ConfirmProcessNestOptions(NestOptions& options)
{
    AutoNestOptions& nesting = options.autoNest;
    // The divisor is replaced before it is used, which keeps the division below from dividing by
    // 0. With a part gap of 10 and a divisor of 0, the divisor becomes 5 and the cell 2.
    if (nesting.rasterDivisor == 0)
        nesting.rasterDivisor = 5;
    // The process keeps the whole gap: no halving, as the nesting run's own sheet does.
    nesting.rasterCell = options.partGap / nesting.rasterDivisor;
}

// ------------------------------------------------------------------------------------------------
// ProcessDialog

ProcessDialog::ProcessDialog(Window* parent, ProcessTable& table, const ProcessRunContext& context, int requested,
                             int jobOpen)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), target(table), context(context), jobOpen(jobOpen)
{
    working.assign(table);
    // Brings the requested index into the range of the copy. With three processes, -1 selects 0
    // and 7 selects 2; with an empty table, 0 becomes -1, which means no selection.
    selected = requested < 0 && working.count() > 0 ? 0 : requested;
    if (selected >= working.count())
        selected = working.count() - 1;
}

ProcessDialog::~ProcessDialog()
{
    for (void* icon : buttonIcons)
        DestroyIcon(static_cast<HICON>(icon));
}

// This one right decides whether names and steps can be edited, whether processes can be added or
// deleted, and whether validate saves the table.
bool ProcessDialog::canChange() const
{
    return UserHasRights(ProcessTable::SaveRight);
}

int ProcessDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextDialogCaption));
    SetDlgItemTextA(handle(), ItemRun, String(DictionaryText(TextRun)).plus("...").c_str());
    combo = new ProcessComboBox(this, ItemProcess, working, false);
    combo->setRelabel(canChange());
    const int ids[4] = {ItemNesting, ItemNc, ItemReports, ItemExports};
    for (int i = 0; i < 4; ++i) {
        // The boxes start on the placeholder values; showSelection binds them to the selected
        // process at the end of this method.
        steps[i] = new CheckBox(this, ids[i], &unbound[i]);
        onButton(this, &ProcessDialog::onStepToggled, ids[i]);
    }
    // The application's images when it has them; the templates' signs otherwise.
    for (auto [id, image] : {std::pair{int(ItemNew), int(ImageAdd)}, std::pair{int(ItemDelete), int(ImageRemove)}})
        if (HICON icon = SetButtonImage(handle(), id, image))
            buttonIcons.push_back(icon);
    combo->onSelect(this, &ProcessDialog::onSelection);
    onButton(this, &ProcessDialog::onNew, ItemNew);
    onButton(this, &ProcessDialog::onDelete, ItemDelete);
    onButton(this, &ProcessDialog::onNcSettings, ItemNcSettings);
    onButton(this, &ProcessDialog::onExportChoice, ItemExportChoice);
    onButton(this, &ProcessDialog::onReportChoice, ItemReportChoice);
    onButton(this, &ProcessDialog::onRun, ItemRun);
    onButton(this, &ProcessDialog::onNestingOptions, ItemNestingOptions);
    combo->selectIndex(selected);
    // All four step boxes must exist by now, because showSelection uses them without testing the
    // pointers.
    showSelection();
    centre(true);
    return 1;
}

void ProcessDialog::saveControls()
{
    // Without a selected process the boxes are bound to the placeholders, so there is nothing
    // worth keeping.
    if (!selectedProcess())
        return;
    if (combo && combo->handle()) {
        combo->relabelSelection(true);
        for (CheckBox* box : steps)
            if (box)
                box->save();
    }
}

void ProcessDialog::selectProcess(int index)
{
    // Saving comes before the index moves: saveControls works on the selected process, and the
    // boxes are still bound to its fields.
    saveControls();
    // An index outside the table selects nothing and does not fall back to a neighbour.
    selected = index >= 0 && index < working.count() ? index : -1;
    showSelection();
}

void ProcessDialog::showSelection()
{
    if (!handle())
        return;
    ProcessDefinition* process = selectedProcess();
    // The placeholders serve when no process is selected. The order of the pointers must match
    // that of the ids below and of the boxes made in onInit, or a mark would land in another
    // step's field.
    int32_t* values[4] = {&unbound[0], &unbound[1], &unbound[2], &unbound[3]};
    if (process) {
        values[0] = &process->runNesting;
        values[1] = &process->runNcOutput;
        values[2] = &process->printReports;
        values[3] = &process->runExports;
    } else {
        // Cleared again each time, since saving a box may have written a mark into its
        // placeholder.
        std::fill(std::begin(unbound), std::end(unbound), 0);
    }
    const bool change = canChange();
    const int ids[4] = {ItemNesting, ItemNc, ItemReports, ItemExports};
    for (int i = 0; i < 4; ++i) {
        // Rebound to the selected process, so that saving writes into it.
        steps[i]->bindInt(values[i]);
        // Loading has to follow the rebinding, so that the box shows the new process and not the
        // one just left.
        steps[i]->load();
        EnableItem(handle(), ids[i], process && change);
    }
    EnableItem(handle(), ItemDelete, process && change);
    // New needs only the right and no selection, so that a first process can be made in an empty
    // table. Run is the reverse: it needs a process and an open job, but no right to change
    // anything.
    EnableItem(handle(), ItemNew, change);
    EnableItem(handle(), ItemRun, process && jobOpen);
    updateSettingsButtons();
}

void ProcessDialog::updateSettingsButtons()
{
    if (!handle())
        return;
    const ProcessDefinition* process = selectedProcess();
    const bool change = process && canChange();
    // The marks are read from the window and not from the process, because onStepToggled comes
    // here without saving the boxes.
    auto checked = [&](int id) { return IsDlgButtonChecked(handle(), id) == BST_CHECKED; };
    EnableItem(handle(), ItemNestingOptions, change && checked(ItemNesting));
    // A marked step is not enough where its dialog needs data from outside: the NC settings need a
    // database and the report choice needs the report kinds.
    EnableItem(handle(), ItemNcSettings, change && checked(ItemNc) && context.database);
    EnableItem(handle(), ItemReportChoice, change && checked(ItemReports) && reportKinds);
    EnableItem(handle(), ItemExportChoice, change && checked(ItemExports));
}

int ProcessDialog::onSelection(WindowMessage&)
{
    // selectLast raises refilling while it rebuilds the box, and a selection reported during that
    // time must not be acted on.
    if (refilling || !combo)
        return 1;
    // The typed name of the entry being left is kept before another is chosen.
    const int index = combo->selectedIndex();
    // The boxes are still bound to the process being left, so their marks go there. Moving the
    // index or rebinding first would lose them or give them to the wrong process.
    for (CheckBox* box : steps)
        if (box)
            box->save();
    selected = index;
    showSelection();
    return 1;
}

int ProcessDialog::onStepToggled(WindowMessage&)
{
    updateSettingsButtons();
    return 1;
}

void ProcessDialog::newProcess(int answer)
{
    saveControls();
    auto process = std::make_unique<ProcessDefinition>(DictionaryText(TextNewName));
    // The context is bound only for the capture and taken off again straight after, so the process
    // enters the table without pointers to the database or the report kinds.
    process->bindContext(context.database, context.reportKinds, context.ncFileNaming);
    process->captureCurrentSettings();
    process->bindContext(nullptr, nullptr, nullptr);
    // With nothing selected the answer has no effect: the process is added with the captured
    // settings.
    if (const ProcessDefinition* current = selectedProcess()) {
        // The new process is still held by the unique_ptr here and is freed on return. The
        // controls saved above stay saved.
        if (answer == AnswerCancel)
            return;
        if (answer == AnswerYes) {
            process->copyFrom(*current);
            // The name is set after the copy, so that it stands whatever copyFrom brings along.
            process->name.format("%s %s", DictionaryText(TextCopyOf), current->name.c_str());
        }
    }
    // Ownership passes to the table. selectLast relies on the new process being the last one
    // there.
    working.add(process.release());
    selectLast();
}

int ProcessDialog::onNew(WindowMessage&)
{
    // The answer used when there is no process to copy, in which case no question is asked.
    int answer = AnswerNo;
    if (const ProcessDefinition* current = selectedProcess()) {
        // Saved before the question is put together, so that it quotes the name as just typed.
        saveControls();
        String question;
        question.format("%s \"%s\"", DictionaryText(TextCopyQuestion), current->name.c_str());
        MessageAnswer reply;
        ShowMessageBox(reply, this, question.c_str(), DictionaryText(TextNewProcess), MB_YESNOCANCEL);
        answer = reply.answer;
    }
    newProcess(answer);
    return 1;
}

void ProcessDialog::selectLast()
{
    // For an empty table this gives -1, the value for no selection.
    selected = working.count() - 1;
    if (combo && combo->handle()) {
        refilling = true;
        combo->refill(working, false);
        combo->selectIndex(selected);
        refilling = false;
    }
    // Needed after a refill as well, because the step boxes are still bound to the process
    // selected before.
    showSelection();
}

void ProcessDialog::deleteSelected()
{
    if (!selectedProcess())
        return;
    // From here until selectLast has rebound them, the step boxes point at fields of the removed
    // process, so nothing may save the controls in between.
    working.processes.removeAt(selected, true);
    selectLast();
}

int ProcessDialog::onDelete(WindowMessage&)
{
    const ProcessDefinition* process = selectedProcess();
    if (!process)
        return 1;
    // Stores a name still being typed, since the question below quotes it.
    saveControls();
    String question;
    question.format("%s \"%s\" ?", DictionaryText(TextDeleteProcess), process->name.c_str());
    MessageAnswer reply;
    ShowMessageBox(reply, this, question.c_str(), DictionaryText(TextConfirmDelete), MB_YESNO | MB_ICONWARNING);
    if (reply.answer == IDYES)
        deleteSelected();
    return 1;
}

int ProcessDialog::onNcSettings(WindowMessage&)
{
    saveControls();
    // The button is already disabled without a database. The pointer is tested again because the
    // dialog takes a reference.
    if (ProcessDefinition* process = selectedProcess(); process && context.database) {
        ProcessNcOutputDialog dialog(this, *process, *context.database);
        dialog.run(1);
    }
    return 1;
}

// The process's own nesting options on the nesting run's pages; the grid value follows the confirmed ones.
int ProcessDialog::onNestingOptions(WindowMessage&)
{
    saveControls();
    if (ProcessDefinition* process = selectedProcess()) {
        // Declared before the sheet that is given the list, so it is destroyed after the sheet.
        std::vector<String> strategies;
        AutoNestStrategyNames(strategies);
        NestOptionsSheet sheet(this, process->nestOptions, strategies, TextNestingOptions);
        // The cell is worked out again only on confirmation, as the gap and the divisor may both
        // have been edited.
        if (sheet.confirm(false))
            ConfirmProcessNestOptions(process->nestOptions);
    }
    return 1;
}

int ProcessDialog::onExportChoice(WindowMessage&)
{
    saveControls();
    if (ProcessDefinition* process = selectedProcess()) {
        // Needs nothing from the run context: the dialog finds the definitions in the reports
        // folder itself.
        ExchangeFilesDialog dialog(this, *process);
        dialog.run(1);
    }
    return 1;
}

int ProcessDialog::onReportChoice(WindowMessage&)
{
    saveControls();
    // These kinds come from setReportKinds. They are separate from context.reportKinds, which
    // newProcess uses for the capture, and setting one does not set the other.
    if (ProcessDefinition* process = selectedProcess(); process && reportKinds) {
        ReportChoiceDialog dialog(this, *process, *reportKinds);
        dialog.run(1);
    }
    return 1;
}

int ProcessDialog::onRun(WindowMessage&)
{
    // Run is OK with the run asked for: the same checks, the same table handed back.
    runRequested = 1;
    // SendMessage returns only after the click on OK has been handled, so accepted can be tested
    // right after it. If OK was refused the request is withdrawn; otherwise a later plain OK would
    // still ask for a run.
    SendMessageA(handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(handle(), IDOK)));
    if (!accepted)
        runRequested = 0;
    return 1;
}

int ProcessDialog::validate()
{
    // The typed name and the step marks have to be in the copy before it is assigned to the
    // caller's table.
    saveControls();
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // The index refers to the table handed back on the next line, which is assigned from the same
    // copy.
    chosenIndex = selected;
    // The copy goes back for every user, since someone without the right can still start a
    // process. Only the save depends on the right.
    target.assign(working);
    if (canChange())
        target.save();
    return 0;
}

// ------------------------------------------------------------------------------------------------
// ProcessNcOutputDialog

ProcessNcOutputDialog::ProcessNcOutputDialog(Window* parent, ProcessDefinition& process, Database& database)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), process(process), database(database)
{
    // The process stores its machine by name, while the combo box works with an index. An empty or
    // unknown name leads to the current machine below.
    machineIndex = process.machineName.isEmpty() ? -1 : database.findMachine(process.machineName.c_str());
    if (machineIndex < 0) {
        const Machine* current = database.currentMachine();
        // Finds the index of the current machine by comparing pointers. Without a current machine
        // the loop does not run and the index stays negative.
        for (int i = 0; current && i < database.machineCount(); ++i)
            if (database.machine(i) == current)
                machineIndex = i;
    }
}

int ProcessNcOutputDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextNcCaption));
    // The choice goes into machineIndex and not into the process; validate turns it into a name.
    // The other controls are bound to the process's own fields.
    new MachineComboBox(this, ItemMachine, &machineIndex);
    new RadioGroup(this, ItemForceGroup, ItemKeepMachine, ItemForceMachine, &process.forceMachine);
    new CheckBox(this, ItemGroupNames, &process.writeNcForGroup);
    new CheckBox(this, ItemDecoiler, &process.decoilerOutput);
    new CheckBox(this, ItemRemnants, &process.createRemnants);
    onButton(this, &ProcessNcOutputDialog::onDecoiler, ItemDecoiler);
    firstInvalidControl();
    WindowMessage none{};
    // Called once by hand, so that the option box exists and agrees with the decoiler mark from
    // the start. The handler does not use its message.
    onDecoiler(none);
    centre(true);
    return 1;
}

int ProcessNcOutputDialog::onDecoiler(WindowMessage&)
{
    const bool on = IsDlgButtonChecked(handle(), ItemDecoiler) == BST_CHECKED;
    // Cleared, the option box shows nothing and writes nothing: the process keeps its option.
    decoilerShown = 0;
    // Made on the first call and only rebound later, so that repeated toggling does not create
    // further boxes for the same control.
    if (!optionBox)
        optionBox = new CheckBox(this, ItemDecoilerOption, &decoilerShown);
    optionBox->bindInt(on ? &process.decoilerOption : &decoilerShown);
    optionBox->load();
    EnableItem(handle(), ItemDecoilerOption, on);
    return 1;
}

int ProcessNcOutputDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    const Machine* machine = database.machine(machineIndex);
    if (!machine)
        machine = database.currentMachine();
    // An index without a machine stores the current one. If there is none either, the name becomes
    // empty, which the constructor treats as no choice.
    process.machineName = machine ? machine->name : String();
    return 0;
}

// ------------------------------------------------------------------------------------------------
// ExchangeFilesDialog

namespace {

// Ties a file pattern to an export kind. The order of the rows is the order of the groups in the
// tree. Listing and storing both walk this table, so a kind missing from it would be neither
// offered nor cleared.
struct ExportGroupRow {
    const char* pattern;
    int kind;
};
constexpr ExportGroupRow ExportGroups[] = {
    {"*.iex", ExportKindItem}, {"*.nex", ExportKindNest}, {"*.jex", ExportKindJob},
    {"*.aex", ExportKindAex},  {"*.pex", ExportKindPart},
};

} // namespace

ExchangeFilesDialog::ExchangeFilesDialog(Window* parent, ProcessDefinition& process)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), process(process)
{
}

std::vector<ExchangeFilesDialog::Entry> ExchangeFilesDialog::offered(const ProcessDefinition& process)
{
    std::vector<Entry> list;
    String folder;
    ProgramPaths::pathString(folder, PathReports);
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    for (const ExportGroupRow& row : ExportGroups) {
        CursorList<String> names;
        ListFolder(folder.c_str(), row.pattern, ListFiles, names);
        const std::vector<String>& chosen = process.exportList(row.kind);
        for (int i = 0; i < names.count(); ++i) {
            ExportSettings definition(row.kind);
            // A file that does not load is left out without a message. As takeChecked builds the
            // lists from the entries alone, a name known only from such a file drops out of the
            // process on OK.
            if (!definition.load(folder.plusString(names.at(i)).c_str(), true))
                continue;
            // Compares the definition's name, the same value that the entry carries and
            // takeChecked stores.
            const bool checked = std::any_of(chosen.begin(), chosen.end(),
                                             [&](const String& name) { return name.equals(definition.name); });
            // The outer loop runs by kind, so entries of one kind stay together; onInit depends on
            // that for its headings.
            list.push_back({row.kind, definition.name, checked});
        }
    }
    return list;
}

void ExchangeFilesDialog::takeChecked(ProcessDefinition& process, const std::vector<Entry>& entries)
{
    // Cleared for all kinds in the table, including those without entries, so that unchecking the
    // last definition of a kind leaves an empty list and not the old one. With A unchecked and B
    // checked, the list becomes just B.
    for (const ExportGroupRow& row : ExportGroups)
        process.exportList(row.kind).clear();
    for (const Entry& entry : entries)
        if (entry.checked)
            process.exportList(entry.kind).push_back(entry.name);
}

int ExchangeFilesDialog::onInit(WindowMessage&)
{
    HWND tree = GetDlgItem(handle(), ItemTree);
    // The style has to be set after the control exists and before items go in, or marks set on the
    // items may not show.
    SetWindowLongPtrA(tree, GWL_STYLE, GetWindowLongPtrA(tree, GWL_STYLE) | TVS_CHECKBOXES);
    onButton(this, &ExchangeFilesDialog::onAll, ItemAll);
    onButton(this, &ExchangeFilesDialog::onNone, ItemNone);
    centre(true);
    entries = offered(process);
    // items runs parallel to entries: items[i] is the tree item of entries[i]. Headings are kept
    // in their own list so that they do not shift this pairing.
    items.clear();
    int groupKind = -1;
    HTREEITEM group = nullptr;
    std::vector<HTREEITEM> groups;
    for (const Entry& entry : entries) {
        // A change of kind opens a new heading. Two item exports followed by one job export give
        // two headings and three items, and a kind without definitions gets no heading.
        if (!group || entry.kind != groupKind) {
            const int title = ExportKindTitle(entry.kind);
            TVINSERTSTRUCTA insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            insert.item.pszText = const_cast<char*>(DictionaryText(title));
            insert.item.lParam = entry.kind;
            group = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
            // A heading has no check box of its own.
            TreeView_SetItemState(tree, group, 0, TVIS_STATEIMAGEMASK);
            groups.push_back(group);
            groupKind = entry.kind;
        }
        TVINSERTSTRUCTA insert{};
        insert.hParent = group;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        // The structure wants a non-const pointer, but inserting only reads the text and the tree
        // keeps its own copy.
        insert.item.pszText = const_cast<char*>(entry.name.c_str());
        HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
        TreeView_SetCheckState(tree, item, entry.checked ? TRUE : FALSE);
        items.push_back(item);
    }
    // Done after filling, because a heading without children cannot be expanded.
    for (HTREEITEM each : groups)
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(each));
    return 1;
}

void ExchangeFilesDialog::checkAll(bool on)
{
    HWND tree = GetDlgItem(handle(), ItemTree);
    // Changes only the tree and leaves the headings alone; entries follows in validate, so
    // cancelling keeps the process's lists.
    for (void* item : items)
        TreeView_SetCheckState(tree, static_cast<HTREEITEM>(item), on ? TRUE : FALSE);
}

int ExchangeFilesDialog::onAll(WindowMessage&)
{
    checkAll(true);
    return 1;
}

int ExchangeFilesDialog::onNone(WindowMessage&)
{
    checkAll(false);
    return 1;
}

int ExchangeFilesDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    HWND tree = GetDlgItem(handle(), ItemTree);
    // A tree item without a check image reports -1, so only an exact 1 counts as checked. The
    // second bound covers a dialog whose tree was not filled.
    for (size_t i = 0; i < entries.size() && i < items.size(); ++i)
        entries[i].checked = TreeView_GetCheckState(tree, static_cast<HTREEITEM>(items[i])) == 1;
    takeChecked(process, entries);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// ReportChoiceDialog

ReportChoiceDialog::ReportChoiceDialog(Window* parent, ProcessDefinition& process, ProcessReportKinds& kinds)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), process(process), kinds(kinds)
{
    // names, marks and the rows of the list box share one index, the number of the report kind.
    for (int i = 0; i < kinds.kindCount(); ++i) {
        names.push_back(kinds.kindName(i));
        const String& name = names.back();
        marks.push_back(std::any_of(process.reportNames.begin(), process.reportNames.end(),
                                    [&](const String& wanted) { return wanted.equals(name); })
                            ? 1
                            : 0);
    }
}

int ReportChoiceDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextReportCaption));
    HWND list = GetDlgItem(handle(), ItemList);
    for (size_t i = 0; i < names.size(); ++i) {
        // Row i must be names[i], as the marks are set here and read back in validate by row
        // number; a sorted list box would break this.
        SendMessageA(list, LB_ADDSTRING, 0, LPARAM(names[i].c_str()));
        SendMessageA(list, LB_SETSEL, marks[i] ? TRUE : FALSE, LPARAM(i));
    }
    onButton(this, &ReportChoiceDialog::onAll, ItemAll);
    onButton(this, &ReportChoiceDialog::onNone, ItemNone);
    centre(true);
    return 1;
}

int ReportChoiceDialog::onAll(WindowMessage&)
{
    // An index of -1 makes LB_SETSEL apply to all rows of a multiple-selection list.
    SendDlgItemMessageA(handle(), ItemList, LB_SETSEL, TRUE, -1);
    return 1;
}

int ReportChoiceDialog::onNone(WindowMessage&)
{
    SendDlgItemMessageA(handle(), ItemList, LB_SETSEL, FALSE, -1);
    return 1;
}

int ReportChoiceDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // Built anew from the rows, so a stored name that no report kind offers any more is dropped on
    // OK.
    process.reportNames.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and -1 on
        // failure; a failure therefore counts as not selected.
        marks[i] = SendDlgItemMessageA(handle(), ItemList, LB_GETSEL, WPARAM(i), 0) > 0 ? 1 : 0;
        if (marks[i])
            process.reportNames.push_back(names[i]);
    }
    return 0;
}
