/*
 * Gathers the machine and switch choices for a run of nest sheets, lets the user change them in a
 * dialog and writes them back to the sheets. The dialog's machine list and check boxes are bound
 * to the preparation object it holds, and the sheets change when validate() calls apply(). A
 * machine is carried as an index into the database's list, with -1 for none. The tool condition
 * report takes its own path: the plug-in's questions become entries, a second dialog fills in the
 * answers, and these go to the sheet at once, whether or not the preparation is accepted later.
 */
#include "nc/windows/SheetPrepareDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachinePluginPages.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolConditionQuestion.h"
#include "tables/machines/ToolConditionQuestionsDialog.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <limits>

namespace {

enum : int {
    PrepareTextNewSheet = 136, PrepareTextMachineSheet = 924, PrepareTextMissingData = 2086,
    PrepareTextConditionsTitle = 633, PrepareTextExplanation = 3890, PrepareTextConditionsButton = 4076,
    PrepareTextMissingTitle = 8950
};

// Part lists of a sheet acquired for its preview: placed parts, not rebuilt for a machine.
constexpr int PreparePreviewListMode = 513;

// Compares the names, not the addresses, so two records of the same machine count as one. A sheet
// without a machine, or a null machine, gives false, which makes apply() assign the chosen one.
bool NamesMachine(const Sheet& sheet, const Machine* machine)
{
    const Machine* own = sheet.findMachine();
    return own && machine && std::strcmp(own->name.c_str(), machine->name.c_str()) == 0;
}

// Looks the machine up by name, so the index fits the database's present order. A null machine
// gives -1, which chosenMachine() turns into no machine.
int MachineIndexOf(const Machine* machine)
{
    return machine ? GetDatabase().findMachine(machine->name.c_str()) : -1;
}

// A sheet without settings of its own counts as having the values of a default-constructed record,
// so it can still differ from the others. The order of the three values must match SwitchField().
void SwitchesOf(const Sheet& sheet, int32_t (&out)[3])
{
    SheetMachineSettings defaults;
    const SheetMachineSettings* own = sheet.machineSettings();
    if (!own)
        own = &defaults;
    out[0] = own->prepareForCutting;
    out[1] = own->addLabelMarks;
    out[2] = own->commonLineLayouts;
}

// Maps a switch number to its field: 0 and 1 as named here, anything else the third. Returning a
// pointer lets the loops over the switches both read and write.
int32_t* SwitchField(SheetMachineSettings& settings, int which)
{
    return which == 0 ? &settings.prepareForCutting : which == 1 ? &settings.addLabelMarks : &settings.commonLineLayouts;
}

} // namespace

// --- the preparation without a window

SheetPreparation::SheetPreparation(const Job* job, std::vector<Sheet*> list) : job(job)
{
    // Null sheets are dropped here, so the loops below and in apply() can use the pointers without
    // a test.
    for (Sheet* sheet : list)
        if (sheet)
            sheets.push_back(sheet);
    const Machine* common = nullptr;
    bool differ = false;
    // Sheets that name no machine have no say. Sheets naming A, none and A propose A; A and B
    // differ, so the current machine is proposed instead.
    for (Sheet* sheet : sheets) {
        const Machine* own = sheet->findMachine();
        if (!own)
            continue;
        if (!common)
            common = own;
        else if (common != own)
            differ = true;
    }
    Machine* current = GetDatabase().currentMachine();
    machineIndex = MachineIndexOf(common && !differ ? common : current);
    if (sheets.empty())
        return;
    // The whole record of the first sheet is the starting point. If it has none, the settings keep
    // their default values.
    if (const SheetMachineSettings* first = sheets.front()->machineSettings())
        settings.assign(*first);
    int32_t firstSwitches[3];
    SwitchesOf(*sheets.front(), firstSwitches);
    // Compares the later sheets with the first. If label marks are 1, 1 and 0 over three sheets,
    // the switch becomes -1, which stands for mixed and makes apply() leave it alone.
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        int32_t other[3];
        SwitchesOf(*sheets[i], other);
        for (int s = 0; s < 3; ++s)
            if (other[s] != firstSwitches[s])
                *SwitchField(settings, s) = -1;
    }
}

// The range is tested on each call because the index is written from outside, by the list's
// selection among others, and can be -1.
Machine* SheetPreparation::chosenMachine() const
{
    Database& database = GetDatabase();
    return machineIndex >= 0 && machineIndex < database.machineCount() ? database.machine(machineIndex) : nullptr;
}

int SheetPreparation::apply()
{
    Machine* machine = chosenMachine();
    if (!machine)
        return 0;
    // The settings must carry the chosen name before they are handed to assignMachine() below.
    settings.machineName = machine->name;
    const bool single = sheets.size() == 1;
    // A sheet on its own is assigned again even if it already names the machine. In a run, sheets
    // already on the machine skip the assignment and just take the switches.
    for (Sheet* sheet : sheets) {
        if (single || !NamesMachine(*sheet, machine))
            sheet->assignMachine(job, machine, &settings);
        // Fetched after the assignment, so the switches go into the record the sheet holds now.
        SheetMachineSettings* own = sheet->machineSettings();
        if (!own) {
            // A sheet that named the machine without settings of its own gets a record for the switches.
            own = new SheetMachineSettings;
            own->machineName = machine->name;
            // The slot is a raw owning pointer, so what it held is freed before the new record
            // goes in; deleting null does nothing.
            delete sheet->layouts.cutPaths.settings;
            sheet->layouts.cutPaths.settings = own;
        }
        // A switch still at -1 was mixed and the user did not touch it, so the value in this
        // sheet's record stays.
        for (int s = 0; s < 3; ++s)
            if (*SwitchField(settings, s) != -1)
                *SwitchField(*own, s) = *SwitchField(settings, s);
    }
    return 1;
}

// --- the tool condition report

String MachineQuestionList(const Machine& machine)
{
    // The plug-in is loaded just for this one question. The list is filled before unload(), since
    // the module cannot be asked afterwards, and unload() also runs when loading failed.
    PostProcessorPlugin plugin;
    const String folder = machine.folderPath();
    String list;
    if (plugin.load(machine.pluginPath.c_str(), folder.c_str(), false) && plugin.module())
        list = plugin.module()->PPLQuestionSupport();
    plugin.unload();
    return list;
}

// The pointers still belong to the sheet. StoreToolConditions() deletes the records behind them,
// so a result must not be kept across that call.
std::vector<const ToolConditionValue*> SheetToolConditions(const Sheet& sheet)
{
    std::vector<const ToolConditionValue*> values;
    for (Persistent* record : sheet.layouts.cutPaths.extraRecords)
        if (const auto* value = dynamic_cast<const ToolConditionValue*>(record))
            values.push_back(value);
    return values;
}

// Splits the question list at its commas and asks the machine's tool tables about each condition
// in turn. The entries are allocated here and belong to the caller's array.
int ToolConditionEntries(const Sheet& sheet, const Machine& machine, const char* questions,
                         DynPtrArray<ToolConditionQuestion>& entries, String& header, String& missing)
{
    // Entries from an earlier run are freed first, so the caller may reuse its array.
    entries.deleteAllObjects();
    // These stay empty and 0 when no material lookup is installed; the header and the missing text
    // are then built with them.
    const char* materialName = "";
    double thickness = 0;
    if (TheMaterialLookup().lookup)
        TheMaterialLookup().lookup(sheet.materialIndex, sheet.gaugeIndex, materialName, thickness);
    const std::vector<const ToolConditionValue*> earlier = SheetToolConditions(sheet);
    ToolBaseFile toolBase(0);

    const std::string list = questions ? questions : "";
    std::size_t from = 0;
    // The test is <= so that the last item, which no comma follows, is still taken. For "T1, T2"
    // (6 characters) the first comma is at 2 and from becomes 3; the second search finds none,
    // comma becomes 6 and from 7, which ends the loop. An empty list makes one pass and is dropped
    // by the test for an empty name.
    while (from <= list.size()) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos)
            comma = list.size();
        String name(list.substr(from, comma - from).c_str());
        from = comma + 1;
        name.trim(0);
        if (name.isEmpty())
            continue;
        String caption;
        if (toolBase.isOpen())
            toolBase.findKey(ToolBaseFile::ToolConditions, name.c_str(), caption);
        // A condition without a caption in the tool base, or with no tool base open, is shown by
        // its code.
        if (caption.isEmpty())
            caption = name;
        // The sheet's earlier answer is offered again, taken from the first record of that name; 0
        // when there is none.
        double answer = 0;
        for (const ToolConditionValue* value : earlier)
            if (value->name.equals(name)) {
                answer = value->value;
                break;
            }
        String code = name;
        for (const ToolTable* table : machine.toolTables) {
            const ToolMaterialRecord* record =
                const_cast<ToolTable*>(table)->selectMaterial(sheet.materialIndex, sheet.gaugeIndex, 0);
            // A table without data for this material ends the whole report, except "NT0", which is
            // passed over.
            if (!record) {
                if (table->stem.equals("NT0"))
                    continue;
                missing.format("%s: %s x %1.3f", table->name.c_str(), materialName, thickness);
                // Drops the entries already built for other tables, so the caller cannot show half
                // a report.
                entries.deleteAllObjects();
                return 0;
            }
            std::vector<double> numbers;
            std::vector<String> texts;
            table->collectRuleKeys(name.c_str(), numbers, record);
            table->collectRuleTextKeys(name.c_str(), texts, record);
            // Removes numbers from 2147483647 up. The comparison is negated so that NaN, for which
            // every comparison is false, goes too.
            std::erase_if(numbers, [](double n) { return !(n < double(std::numeric_limits<int32_t>::max())); });
            caption.append(", ");
            caption.append(table->name.c_str());
            code.append(", ");
            code.append(table->stem.c_str());
            if (numbers.empty() && texts.empty())
                continue;
            // Texts are used when there are more of them than numbers: 3 texts and 2 numbers give
            // a text question, 2 and 2 a numeric one.
            ToolConditionQuestion* entry = texts.size() > numbers.size()
                                               ? new ToolConditionQuestion(caption.c_str(), code.c_str(), answer, texts)
                                               : new ToolConditionQuestion(caption.c_str(), code.c_str(), answer, numbers);
            entries.insertAt(entry);
        }
    }

    // The header's format is put together in two steps: three %s for machine, sheet and material,
    // then the current units' own number format, which takes the thickness. The arguments of the
    // final format() must keep that order.
    String format("%s\n%s\n%s - ");
    String number;
    CurrentUnits().numberFormat(&number, 0);
    format.append(number.c_str());
    String sheetText;
    if (sheet.sheetNumber == -1)
        sheetText = TheDictionary().text(PrepareTextNewSheet);
    else
        sheetText.format("%i", int(sheet.sheetNumber));
    header.format(format.c_str(), machine.name.c_str(), sheetText.c_str(), materialName, thickness);
    return 1;
}

namespace {

// The condition's name without the tables the report appended to it.
String ConditionNameOf(const ToolConditionQuestion& entry)
{
    // The report appends ", " and a table stem to the code, so the name ends at the first comma:
    // "T1, NT1" gives "T1". Without a comma the whole code is returned.
    const std::string code = entry.code.c_str();
    return String(code.substr(0, code.find(',')).c_str());
}

} // namespace

// Unconfirmed answers are refused when the sheet already has conditions. A sheet without
// conditions gets the entries even after a cancel, so it then holds the values that were offered.
int StoreToolConditions(Sheet& sheet, const DynPtrArray<ToolConditionQuestion>& entries, bool confirmed)
{
    if (!confirmed && !SheetToolConditions(sheet).empty())
        return 0;
    DynPtrArray<Persistent>& records = sheet.layouts.cutPaths.extraRecords;
    // Runs backwards because a removal shifts the later records down. The cast spares the records
    // of other kinds in the same array.
    for (int i = records.count() - 1; i >= 0; --i)
        if (dynamic_cast<ToolConditionValue*>(records.at(i)))
            records.removeAt(i, true);
    for (const ToolConditionQuestion* entry : entries) {
        auto* value = new ToolConditionValue;
        // Stored without the table stems, so that the next report finds the answer by the plain
        // condition name.
        value->name = ConditionNameOf(*entry);
        value->caption = entry->name;
        value->value = entry->answer;
        value->useText = entry->byText;
        value->text = entry->byText ? entry->answerText() : String();
        records.insertAt(value);
    }
    return 1;
}

// The dialog works on its own copy of the list, but the sheets are shared, so accepting it changes
// the caller's sheets.
bool PrepareSheetsInDialog(Window* owner, Job* job, std::vector<Sheet*>& sheets, int first)
{
    SheetPrepareDialog dialog(owner, job, sheets, first);
    dialog.run(1);
    return dialog.accepted != 0;
}

int ToolConditionReport(Sheet* sheet, const Machine* machine, Window* owner)
{
    if (!sheet || !machine)
        return 0;
    const String questions = MachineQuestionList(*machine);
    if (questions.isEmpty())
        return 0;
    DynPtrArray<ToolConditionQuestion> entries;
    String header, missing;
    // On failure the entries are already empty and nothing has been stored, so the message is all
    // that is left to do.
    if (!ToolConditionEntries(*sheet, *machine, questions.c_str(), entries, header, missing)) {
        String text;
        text.format("%s\n%s", TheDictionary().text(PrepareTextMissingData), missing.c_str());
        FoundationMessage(text.c_str(), TheDictionary().text(PrepareTextMissingTitle), HookOk | HookIconError);
        return 0;
    }
    ToolConditionQuestionsDialog dialog(owner, entries, header.c_str(), TheDictionary().text(PrepareTextConditionsTitle));
    dialog.run(1);
    // Called after a cancel as well; StoreToolConditions() decides from the flag and the sheet's
    // state whether to write.
    StoreToolConditions(*sheet, entries, dialog.accepted != 0);
    entries.deleteAllObjects();
    return 1;
}

// --- the preview

SheetPreparePreview::SheetPreparePreview(Window* parent, LayoutRule* rule)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE)
{
    setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
    ShowScrollBar(handle(), SB_BOTH, FALSE);
}

// Keeps the bare pointer for later paints, so the sheet must outlive the preview or be replaced
// with show(nullptr).
void SheetPreparePreview::show(Sheet* shown)
{
    sheet = shown;
    invalidate();
}

int SheetPreparePreview::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect area;
    clientRect(area);
    dc->begin();
    // Without a sheet the area is simply filled white.
    if (!sheet) {
        Brush white(Colour(255, 255, 255));
        dc->fillRect(area, &white);
        dc->end();
        return 1;
    }
    Brush face(SystemColour(COLOR_BTNFACE));
    dc->fillRect(area, &face);
    // The part list is held just for this paint and must be released below on the same path; a
    // return added in between would leave it acquired.
    sheet->acquirePartList(PreparePreviewListMode);
    const Colour background = SystemColour(COLOR_BTNFACE);
    SheetAreaPainter painter(sheet, true, &background);
    painter.setColours(Colour(192, 192, 192), Colour(0, 0, 0), Colour(255, 255, 255));
    // Leaves a margin of 4 pixels around the sheet. The area is drawn before the parts so that
    // they lie on top of it.
    const IntRect inner(area.left + 4, area.top + 4, area.right - 4, area.bottom - 4);
    painter.drawArea(dc, inner, sheet->extent(false));
    painter.drawParts(dc, nullptr);
    sheet->releasePartList();
    dc->end();
    return 1;
}

// --- the dialog

SheetPrepareDialog::SheetPrepareDialog(Window* owner, const Job* job, Sheet* sheet)
    : SheetPrepareDialog(owner, job, std::vector<Sheet*>{sheet}, 0)
{
    // One sheet: its own machine, else the current one.
    const Machine* own = sheet ? sheet->findMachine() : nullptr;
    prep.machineIndex = MachineIndexOf(own ? own : GetDatabase().currentMachine());
    if (sheet && sheet->machineSettings())
        prep.settings.assign(*sheet->machineSettings());
}

SheetPrepareDialog::SheetPrepareDialog(Window* owner, const Job* job, std::vector<Sheet*> sheets, int startIndex)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), prep(job, std::move(sheets)), startIndex(startIndex)
{
}

SheetPrepareDialog::~SheetPrepareDialog() = default;

int SheetPrepareDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    auto* explanation = new StaticText(this, ItemExplanation);
    // The control's colours apply only with a background of its own.
    explanation->setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
    explanation->setTextColour(SystemColour(COLOR_HIGHLIGHT), false);
    machineList = new ComboBox(this, ItemMachine, &prep.machineIndex);
    Database& database = GetDatabase();
    // A missing machine still gets an empty line, because the position in the list is used as the
    // database index.
    for (int i = 0; i < database.machineCount(); ++i)
        machineList->addText(database.machine(i) ? database.machine(i)->name.c_str() : "");
    machineList->load();
    machineList->onSelect(this, &SheetPrepareDialog::onMachineChosen);
    switches[0] = new CheckBox(this, ItemPrepareCutting, &prep.settings.prepareForCutting);
    switches[1] = new CheckBox(this, ItemLabelMarks, &prep.settings.addLabelMarks);
    switches[2] = new CheckBox(this, ItemCommonLine, &prep.settings.commonLineLayouts);
    for (int id : {int(ItemPrepareCutting), int(ItemLabelMarks), int(ItemCommonLine)})
        onCommand(this, &SheetPrepareDialog::onSwitchClicked, id);
    onButton(this, &SheetPrepareDialog::onPrevious, ItemPrevious);
    onButton(this, &SheetPrepareDialog::onNext, ItemNext);
    onButton(this, &SheetPrepareDialog::onConditions, ItemConditions);
    onButton(this, &SheetPrepareDialog::onProperties, ItemProperties);
    String conditions(TheDictionary().text(PrepareTextConditionsButton));
    conditions.append("...");
    SetDlgItemTextA(h, ItemConditions, conditions.c_str());

    // The template's item just marks the place: it is hidden, and its rectangle becomes the layout
    // of the real preview.
    ShowWindow(GetDlgItem(h, ItemPreview), SW_HIDE);
    previewPanel = new SheetPreparePreview(this, LayoutRule::constructWithRect(DialogItemRect(h, ItemPreview)));
    const int count = int(prep.sheets.size());
    if (count < 2) {
        ShowWindow(GetDlgItem(h, ItemPrevious), SW_HIDE);
        ShowWindow(GetDlgItem(h, ItemNext), SW_HIDE);
    }
    for (Window* child : children())
        if (child->kind() == KindControl)
            static_cast<Control*>(child)->load();
    centre(true);
    // A start index outside the run opens the first sheet. With no sheets showSheet() returns at
    // once and current stays -1.
    showSheet(startIndex >= 0 && startIndex < count ? startIndex : 0);
    return 1;
}

// Finds the box by the command's control id and toggles it by hand. Once a mixed box has been
// clicked it holds 0 or 1, so apply() then writes that value to all sheets.
int SheetPrepareDialog::onSwitchClicked(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    CheckBox* box = nullptr;
    for (CheckBox* each : switches)
        if (each && each->controlId() == id)
            box = each;
    if (!box)
        return 0;
    // Three-state boxes the user cannot set to indeterminate: a box showing it is cleared.
    box->setCheck(box->checkState() == 0 ? 1 : 0);
    return 1;
}

int SheetPrepareDialog::onMachineChosen(WindowMessage&)
{
    // Must come before the refresh, which reads the index and not the list.
    takeMachineChoice();
    refreshConditionButton();
    return 0;
}

int SheetPrepareDialog::onPrevious(WindowMessage&)
{
    if (current > 0)
        showSheet(current - 1);
    return 1;
}

int SheetPrepareDialog::onNext(WindowMessage&)
{
    if (current + 1 < int(prep.sheets.size()))
        showSheet(current + 1);
    return 1;
}

// With nothing selected the list reports -1, and the result is null.
Machine* SheetPrepareDialog::takeMachineChoice()
{
    if (machineList)
        prep.machineIndex = machineList->getCurSel();
    return prep.chosenMachine();
}

void SheetPrepareDialog::showSheet(int index)
{
    const int count = int(prep.sheets.size());
    if (index < 0 || index >= count)
        return;
    current = index;
    String text(TheDictionary().text(PrepareTextExplanation));
    if (count > 1) {
        // The place counts from 1: index 1 of 3 sheets shows " (2/3)".
        String place;
        place.format(" (%i/%i)", index + 1, count);
        text.append(place.c_str());
    }
    HWND h = handle();
    SetDlgItemTextA(h, ItemExplanation, text.c_str());
    EnableWindow(GetDlgItem(h, ItemNext), index + 1 < count);
    EnableWindow(GetDlgItem(h, ItemPrevious), index > 0);
    refreshConditionButton();
    if (previewPanel)
        previewPanel->show(prep.sheets[std::size_t(index)]);
}

// Loads the plug-in to ask for its questions, so this costs more than a plain button update. The
// button is enabled just when there is something to ask.
void SheetPrepareDialog::refreshConditionButton()
{
    const Machine* machine = prep.chosenMachine();
    questions = machine ? MachineQuestionList(*machine) : String();
    EnableWindow(GetDlgItem(handle(), ItemConditions), !questions.isEmpty());
}

int SheetPrepareDialog::onConditions(WindowMessage&)
{
    // Reads the list again so that the report runs for the machine now selected. Its answers stay
    // with the sheet even if this dialog is cancelled.
    Machine* machine = takeMachineChoice();
    if (machine && current >= 0)
        ToolConditionReport(prep.sheets[std::size_t(current)], machine, this);
    return 1;
}

int SheetPrepareDialog::onProperties(WindowMessage&)
{
    Machine* machine = takeMachineChoice();
    if (!machine)
        return 1;
    PropertySheet sheet(this, TheDictionary().text(PrepareTextMachineSheet), PSH_NOAPPLYNOW, false);
    AddMachinePages(sheet, *machine);
    sheet.run(1);
    // The machine is saved right here, independent of this dialog's OK. The button is refreshed
    // because the edited machine may ask other questions.
    if (sheet.allAccepted()) {
        machine->saveToFolder(true);
        refreshConditionButton();
    }
    return 1;
}

int SheetPrepareDialog::validate()
{
    // Returning 1 refuses the OK and keeps the dialog open. The base check runs first, before the
    // choices are used.
    if (FormDialog::validate())
        return 1;
    if (!prep.chosenMachine()) {
        accepted = 0;
        ErrorBeep();
        if (machineList)
            machineList->setFocus(false);
        return 1;
    }
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    prep.apply();
    SetCursor(before);
    return 0;
}
