// The nesting option pages (see NestOptionPages.h).

#include "nesting/windows/NestOptionPages.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "controls/TrackBar.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/ReportDialogs.h"
#include "database/SortOrderDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/User.h"
#include "jobs/JobHooks.h"
#include "tables/components/StressLoadPage.h"
#include "tables/machines/Machine.h"

#include <climits>
#include <cstdlib>

namespace {

enum : int {
    OptionTextChooseStrategy = 1025,
    OptionTextStrategyQuestion = 4044,
    OptionTextStrategyDetail = 4045,
    OptionTextContinue = 574,
    OptionTextInformation = 274,
    OptionTextNoMachine = 38,
    OptionTextNone = 38,
    OptionTextCostName = 2646,
    TextSheetSortTitle = 3029
};

constexpr double StripPageLengthLimit = 1000000.0;
constexpr int TuningSpeedRows = 7;

// Without the right every value only shows: the page's edits turn read-only, everything else is disabled.
void ShowOptionPageOnly(HWND page)
{
    EnumChildWindows(
        page,
        [](HWND child, LPARAM) -> BOOL {
            char kind[32] = "";
            GetClassNameA(child, kind, sizeof kind);
            const String name(kind);
            if (name.equalsNoCase("Edit"))
                SendMessageA(child, EM_SETREADONLY, TRUE, 0);
            else if (!name.equalsNoCase("Static"))
                EnableWindow(child, FALSE);
            return TRUE;
        },
        0);
}

void EnableOptionItem(HWND page, int id, bool on)
{
    if (HWND item = GetDlgItem(page, id))
        EnableWindow(item, on ? TRUE : FALSE);
}

void ReadOnlyOptionItem(HWND page, int id, bool on)
{
    if (HWND item = GetDlgItem(page, id))
        SendMessageA(item, EM_SETREADONLY, on ? TRUE : FALSE, 0);
}

bool MayChangeNestOptions()
{
    return UserHasRights(RightChangeShared);
}

}  // namespace

SheetStripOptions ShownStripOptions(const SheetStripOptions& stored)
{
    SheetStripOptions shown;
    shown.mode = stored.mode;
    shown.stripSwitch = stored.stripSwitch;
    shown.count = stored.count < 1 ? 1 : stored.count;
    shown.selector = stored.selector;
    shown.length = stored.length < 0 || stored.length >= StripPageLengthLimit ? 0.0 : stored.length;
    return shown;
}

int TuningStartRow(const AutoNestOptions& options)
{
    return options.rasterDivisor == 0 ? 2 : NestOptions::ratioIndex(options.rasterDivisor, options.positionStep);
}

// ------------------------------------------------------------------------------------------------
// General

NestGeneralPage::NestGeneralPage(PropertySheet* sheet, NestOptions& options, bool allowIslands)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(options),
      working(options), islands(allowIslands), editable(MayChangeNestOptions())
{
}

int NestGeneralPage::onInit(WindowMessage&)
{
    new NumberEdit(this, ItemPartGap, &working.partGap, 0, 3, 0, 0);
    new NumberEdit(this, ItemEdgeMargin, &working.edgeMargin, 0, 3, 0, 0);
    new NumberEdit(this, ItemThreshold, &working.partThreshold, 0, 3, 0, 0);
    source = new RadioGroup(this, ItemSource, ItemSource0, ItemSource2, &working.sheetSource);
    source->onClick(this, &NestGeneralPage::onSourceChosen);
    new CheckBox(this, ItemSource0Switch, &working.source0Switch);
    new NumberEdit(this, ItemStockValue, &working.stockValue, 0, 2, 0, 100);
    new NumberEdit(this, ItemIslandValue, &working.islandValue, 0, 3, 0, 0);
    new SpinEdit(this, ItemIslandCount, &working.islandCount, 0, INT_MAX, 1);
    new CheckBox(this, ItemIslandSwitch, &working.islandSwitch);
    new CheckBox(this, ItemTurnedSheets, &working.turnedSheets);
    if (!islands) {
        ReadOnlyOptionItem(handle(), ItemThreshold, true);
        EnableOptionItem(handle(), ItemThresholdLabel, false);
        ReadOnlyOptionItem(handle(), ItemIslandValue, true);
        ReadOnlyOptionItem(handle(), ItemIslandCount, true);
        EnableOptionItem(handle(), ItemIslandSwitch, false);
    }
    followSource();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestGeneralPage::onSourceChosen(WindowMessage&)
{
    source->save();
    followSource();
    return 0;
}

void NestGeneralPage::followSource()
{
    EnableOptionItem(handle(), ItemSource0Switch, editable && working.sheetSource == 0);
    EnableOptionItem(handle(), ItemStockValue, editable && working.sheetSource == 2);
}

int NestGeneralPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    confirmed = true;
    if (!editable)
        return 0;
    edited.partGap = working.partGap;
    edited.edgeMargin = working.edgeMargin;
    edited.sheetSource = working.sheetSource;
    edited.source0Switch = working.source0Switch;
    edited.stockValue = working.stockValue;
    edited.turnedSheets = working.turnedSheets;
    if (islands) {
        edited.partThreshold = working.partThreshold;
        edited.islandValue = working.islandValue;
        edited.islandCount = working.islandCount;
        edited.islandSwitch = working.islandSwitch;
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Tuning

NestTuningPage::NestTuningPage(PropertySheet* sheet, NestOptions& options)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(options),
      working(options), editable(MayChangeNestOptions())
{
    row = TuningStartRow(working.autoNest);
}

int NestTuningPage::onInit(WindowMessage&)
{
    AutoNestOptions& a = working.autoNest;
    placing = true;
    slider = new TrackBar(this, ItemSpeed, &row, 0, TuningSpeedRows - 1);
    slider->onScroll(this, &NestTuningPage::onSpeedMoved);
    placing = false;
    onCommand(this, &NestTuningPage::onCustomSpeed, ItemCustomSpeed, BN_CLICKED);
    new CheckBox(this, ItemPerPartStep, &a.perPartStep);
    new CheckBox(this, ItemSpeedSwitch, &a.speedSwitch);
    new CheckBox(this, ItemRotationSearch, &a.rotationSearch);
    auto* pairing = new CheckBox(this, ItemPairing, &a.pairing);
    pairing->onCommand(this, &NestTuningPage::onPairingClicked, ItemPairing, BN_CLICKED);
    singles = new CheckBox(this, ItemPairSingles, &a.pairSingles);
    new CheckBox(this, ItemExtraPass, &a.extraPass);
    new CheckBox(this, ItemIslandSwitch2, &a.islandSwitch2);
    new CheckBox(this, ItemResult5, &a.result5Switch);
    followPairing();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestTuningPage::onSpeedMoved(WindowMessage&)
{
    if (placing || !slider)
        return 0;
    const int moved = slider->position();
    if (moved < 0)
        return 0;
    row = moved;
    working.setSpeedRow(row);
    return 0;
}

int NestTuningPage::onCustomSpeed(WindowMessage&)
{
    const AutoNestOptions& a = working.autoNest;
    CustomSpeedDialog dialog(this, a.pairEfficiency, a.rasterDivisor, a.positionStep);
    dialog.run(1);
    if (dialog.accepted)
        takeCustomSpeed(dialog.efficiency, dialog.divisor, dialog.step);
    return 1;
}

CustomSpeedDialog::CustomSpeedDialog(Window* parent, double pairEfficiency, double rasterDivisor, int positionStep)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), efficiency(pairEfficiency), divisor(rasterDivisor),
      step(positionStep)
{
}

int CustomSpeedDialog::onInit(WindowMessage&)
{
    new NumberEdit(this, ItemEfficiency, &efficiency, 0, 1, 0, 100);
    new NumberEdit(this, ItemDivisor, &divisor, 0, 2, 1.0, 100.0);
    new SpinEdit(this, ItemStep, &step, 1, 100, 1);
    return 1;
}

int NestTuningPage::onPairingClicked(WindowMessage&)
{
    working.autoNest.pairing = IsDlgButtonChecked(handle(), ItemPairing) == BST_CHECKED ? 1 : 0;
    followPairing();
    return 0;
}

void NestTuningPage::followPairing()
{
    if (!working.autoNest.pairing) {
        working.autoNest.pairSingles = 0;
        if (singles)
            singles->load();
    }
    EnableOptionItem(handle(), ItemPairSingles, editable && working.autoNest.pairing != 0);
}

void NestTuningPage::takeCustomSpeed(double pairEfficiency, double divisor, int positionStep)
{
    working.autoNest.pairEfficiency = pairEfficiency;
    working.autoNest.rasterDivisor = divisor;
    working.autoNest.positionStep = positionStep;
    row = TuningStartRow(working.autoNest);
    if (slider) {
        placing = true;
        slider->setPosition(row, true, false);
        placing = false;
    }
}

int NestTuningPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    const AutoNestOptions& a = working.autoNest;
    AutoNestOptions& to = edited.autoNest;
    to.pairEfficiency = a.pairEfficiency;
    to.rasterDivisor = a.rasterDivisor;
    to.positionStep = a.positionStep;
    to.perPartStep = a.perPartStep;
    to.speedSwitch = a.speedSwitch;
    to.rotationSearch = a.rotationSearch;
    to.pairing = a.pairing;
    to.pairSingles = a.pairSingles;
    to.extraPass = a.extraPass;
    to.islandSwitch2 = a.islandSwitch2;
    to.result5Switch = a.result5Switch;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Strips

NestStripPage::NestStripPage(PropertySheet* sheet, SheetStripOptions* strips, const char* note)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)),
      edited(strips ? *strips : InstalledNestOptions().strips), noteText(note ? note : ""),
      editable(MayChangeNestOptions())
{
    working = ShownStripOptions(edited);
}

int NestStripPage::onInit(WindowMessage&)
{
    mode = new RadioGroup(this, ItemMode, ItemMode0, ItemMode2, &working.mode);
    mode->onClick(this, &NestStripPage::onChoice);
    selector = new RadioGroup(this, ItemSelector, ItemByCount, ItemByLength, &working.selector);
    selector->onClick(this, &NestStripPage::onChoice);
    new SpinEdit(this, ItemCount, &working.count, 1, INT_MAX, 1);
    new NumberEdit(this, ItemLength, &working.length, 0, 3, 0, StripPageLengthLimit - 1);
    new CheckBox(this, ItemStripSwitch, &working.stripSwitch);
    if (HWND note = GetDlgItem(handle(), ItemNote)) {
        SetWindowTextA(note, noteText.c_str());
        ShowWindow(note, noteText.isEmpty() ? SW_HIDE : SW_SHOW);
    }
    followMode();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestStripPage::onChoice(WindowMessage&)
{
    mode->save();
    selector->save();
    followMode();
    return 0;
}

void NestStripPage::followMode()
{
    const int shown = working.mode;
    const bool byCount = working.selector == 0;
    const bool on = editable;
    EnableOptionItem(handle(), ItemByCount, on && shown != 0);
    EnableOptionItem(handle(), ItemByLength, on && shown != 0);
    EnableOptionItem(handle(), ItemCount, on && (shown == 2 || (shown == 1 && byCount)));
    EnableOptionItem(handle(), ItemLength, on && (shown == 2 || (shown == 1 && !byCount)));
    EnableOptionItem(handle(), ItemStripSwitch, on && shown == 2);
}

int NestStripPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    edited.mode = working.mode;
    edited.selector = working.selector;
    edited.count = working.count;
    edited.length = working.length;
    edited.stripSwitch = working.stripSwitch;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Strategy

NestStrategyPage::NestStrategyPage(PropertySheet* sheet, NestOptions& options,
                                   const std::vector<String>& strategyNames)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(options),
      working(options.autoNest), names(strategyNames), editable(MayChangeNestOptions())
{
}

int NestStrategyPage::onInit(WindowMessage&)
{
    auto* list = new ListBox(this, ItemStrategies, &working.strategy);
    for (const String& name : names)
        list->addString(name.c_str());
    list->load();
    new CheckBox(this, ItemFinalStep, &working.finalStep);
    new CheckBox(this, ItemStrategySwitch, &working.strategySwitch);
    // Parts of one cost name kept together: the choice's index is the stored value.
    auto* batching = new ComboBox(this, ItemBatching, &working.batching);
    batching->addText(DictionaryText(OptionTextNone));
    batching->addText(DictionaryText(OptionTextCostName));
    batching->load();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestStrategyPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    const int chosen = int(SendDlgItemMessageA(handle(), ItemStrategies, LB_GETCURSEL, 0, 0));
    if (chosen < 0) {
        FoundationMessage(DictionaryText(OptionTextChooseStrategy), DictionaryText(OptionTextInformation),
                          HookOk | HookIconWarning);
        SetFocus(GetDlgItem(handle(), ItemStrategies));
        return 1;
    }
    if (chosen != edited.autoNest.strategy && chosen != 0 && !asked) {
        String question;
        question.format("%s\n%s\n\n%s", DictionaryText(OptionTextStrategyQuestion),
                        DictionaryText(OptionTextStrategyDetail), DictionaryText(OptionTextContinue));
        if (FoundationMessage(question.c_str(), DictionaryText(OptionTextInformation), HookYesNo | HookIconWarning) !=
            AnswerYes) {
            SetFocus(GetDlgItem(handle(), ItemStrategies));
            return 1;
        }
        asked = true;
    }
    edited.autoNest.strategy = chosen;
    edited.autoNest.finalStep = working.finalStep;
    edited.autoNest.strategySwitch = working.strategySwitch;
    edited.autoNest.batching = working.batching;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Machine

NestMachinePage::NestMachinePage(PropertySheet* sheet, NestOptions& options)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(options),
      working(options.autoNest), editable(MayChangeNestOptions())
{
}

int NestMachinePage::onInit(WindowMessage&)
{
    auto* machines = new ComboBox(this, ItemMachine, &chosen);
    machines->addText(DictionaryText(OptionTextNoMachine));
    Database& database = GetDatabase();
    const Machine* current = database.currentMachine();
    const int found = working.machineName.isEmpty() ? -1 : database.findMachine(working.machineName.c_str());
    for (int i = 0; i < database.machineCount(); ++i) {
        const Machine* machine = database.machine(i);
        String name = machine ? machine->name : String();
        if (machine && machine == current)
            name.appendChar('*');
        machines->addText(name.c_str());
    }
    chosen = found >= 0 ? found + 1 : -1;
    machines->load();
    new RadioGroup(this, ItemChoice, ItemChoice0, ItemChoice2, &working.machineChoice);
    new RadioGroup(this, ItemChoiceB, ItemChoiceB0, ItemChoiceB1, &working.machineChoice2);
    new CheckBox(this, ItemMachineSwitch, &working.machineSwitch);
    EnableOptionItem(handle(), ItemMachineSwitch, false);
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestMachinePage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    Database& database = GetDatabase();
    const Machine* machine = chosen >= 1 ? database.machine(chosen - 1) : nullptr;
    if (chosen == 0 || machine)
        edited.autoNest.machineName = machine ? machine->name : String();
    edited.autoNest.machineChoice = working.machineChoice;
    edited.autoNest.machineChoice2 = working.machineChoice2;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Sheet edge

NestSheetEdgePage::NestSheetEdgePage(PropertySheet* sheet, SheetEdgeOptions& edges, int32_t* apply,
                                     ExtraCutOptions* extraCut, bool readOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(edges), working(edges),
      applySwitch(apply), applyValue(apply ? *apply : 0), extraCutRecord(extraCut),
      editable(!readOnly && (&edges != &InstalledNestOptions().edges || MayChangeNestOptions()))
{
    if (extraCut)
        extraCutWorking = *extraCut;
}

int NestSheetEdgePage::onExtraCut(WindowMessage&)
{
    ExtraCutDialog dialog(this, extraCutWorking);
    dialog.run(1);
    if (dialog.accepted && editable)
        extraCutWorking = dialog.edited;
    return 1;
}

// The stress loading tables belong to the installation, so only its own edge record offers them.
int NestSheetEdgePage::onStressLoading(WindowMessage&)
{
    EditStressLoading(this);
    return 1;
}

ExtraCutDialog::ExtraCutDialog(Window* parent, const ExtraCutOptions& extraCut)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), edited(extraCut)
{
}

int ExtraCutDialog::onInit(WindowMessage&)
{
    new CheckBox(this, ItemOn, &edited.on);
    new NumberEdit(this, ItemAngle, &edited.angle, 0, 1, 0, 180);
    new NumberEdit(this, ItemLengthA, &edited.lengthA, 0, 3, 0, 0);
    new NumberEdit(this, ItemLengthB, &edited.lengthB, 0, 3, 0, 0);
    return 1;
}

int NestSheetEdgePage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemApply, &applyValue);
    ShowWindow(GetDlgItem(handle(), ItemApply), applySwitch ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(handle(), ItemExtraCut), extraCutRecord ? SW_SHOW : SW_HIDE);
    onCommand(this, &NestSheetEdgePage::onExtraCut, ItemExtraCut, BN_CLICKED);
    ShowWindow(GetDlgItem(handle(), ItemStressLoading), &edited == &InstalledNestOptions().edges ? SW_SHOW : SW_HIDE);
    onCommand(this, &NestSheetEdgePage::onStressLoading, ItemStressLoading, BN_CLICKED);
    for (int i = 0; i < 4; ++i) {
        auto* a = new CheckBox(this, sideA(i), &working.sideA[i]);
        a->onCommand(this, &NestSheetEdgePage::onSideClicked, sideA(i), BN_CLICKED);
        new CheckBox(this, sideB(i), &working.sideB[i]);
    }
    new NumberEdit(this, ItemLength1, &working.edgeLength1, 0, 3, 0, 0);
    new NumberEdit(this, ItemLength2, &working.edgeLength2, 0, 3, 0, 0);
    new NumberEdit(this, ItemLength3, &working.edgeLength3, 0, 3, 0, 0);
    followSides();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

int NestSheetEdgePage::onSideClicked(WindowMessage&)
{
    followSides();
    return 0;
}

void NestSheetEdgePage::followSides()
{
    for (int i = 0; i < 4; ++i)
        EnableOptionItem(handle(), sideB(i), editable && IsDlgButtonChecked(handle(), sideA(i)) != BST_CHECKED);
}

int NestSheetEdgePage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    edited.edgeLength1 = working.edgeLength1;
    edited.edgeLength2 = working.edgeLength2;
    edited.edgeLength3 = working.edgeLength3;
    for (int i = 0; i < 4; ++i) {
        edited.sideA[i] = working.sideA[i];
        edited.sideB[i] = working.sideB[i];
    }
    if (applySwitch)
        *applySwitch = applyValue;
    if (extraCutRecord)
        *extraCutRecord = extraCutWorking;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Sheet value list

namespace {

// The report fields of sheet values offered as keys, ended by 0.
constexpr int SheetValueKeys[] = {48, 49, 64, 65, 52, 53, 51, 56, 57, 68, 435, 412, 106, 130, 185, 377, 0};
// The keys of options that have none yet.
const std::vector<int> DefaultSheetKeys = {48, 49, -64, 185};

}  // namespace

SheetValueListPage::SheetValueListPage(PropertySheet* sheet, NestOptions& options)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(CaptionText)), edited(options),
      editable(MayChangeNestOptions())
{
    working.assign(options.numbers.begin(), options.numbers.end());
    if (working.empty())
        working = DefaultSheetKeys;
}

int SheetValueListPage::onInit(WindowMessage&)
{
    onCommand(this, &SheetValueListPage::onChange, ItemChange, BN_CLICKED);
    showKeys();
    if (!editable)
        ShowOptionPageOnly(handle());
    return 1;
}

void SheetValueListPage::showKeys()
{
    HWND list = GetDlgItem(handle(), ItemKeys);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int key : working) {
        String line = ReportFieldName(std::abs(key));
        if (key < 0)
            line.append(" (-)");
        SendMessageA(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
    }
}

int SheetValueListPage::onChange(WindowMessage&)
{
    std::vector<int> changed = working;
    SortOrderDialog dialog(this, changed, SheetValueKeys, DictionaryText(CaptionText));
    dialog.run(1);
    if (dialog.accepted) {
        working = changed;
        showKeys();
    }
    return 1;
}

int SheetValueListPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused || !editable)
        return refused;
    edited.numbers.assign(working.begin(), working.end());
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The AutoNest run's sheet

NestOptionsSheet::NestOptionsSheet(Window* owner, NestOptions& options, const std::vector<String>& strategyNames,
                                   int title)
    : PropertySheet(owner, DictionaryText(title), PSH_NOAPPLYNOW, false), options(options)
{
    general = AddNestOptionPages(*this, options, strategyNames);
}

namespace {

// The sort keys page telling whether the sheet's OK reached it.
class ConfirmedSheetValueListPage : public SheetValueListPage {
public:
    using SheetValueListPage::SheetValueListPage;
    int validate() override
    {
        const int refused = SheetValueListPage::validate();
        confirmed = confirmed || refused == 0;
        return refused;
    }
    bool confirmed = false;
};

}  // namespace

int AskSheetSortKeys(Window* parent)
{
    NestOptions& options = InstalledNestOptions();
    PropertySheet sheet(parent, DictionaryText(TextSheetSortTitle), PSH_NOAPPLYNOW, false);
    auto* page = new ConfirmedSheetValueListPage(&sheet, options);
    sheet.addPage(page);
    sheet.run(1);
    if (!page->confirmed)
        return 0;
    if (MayChangeNestOptions())
        options.save(0);
    return 1;
}

void InstallNestingWindows()
{
    TheJobHooks().sheetSortKeys = AskSheetSortKeys;
}

NestGeneralPage* AddNestOptionPages(PropertySheet& sheet, NestOptions& options, const std::vector<String>& strategyNames)
{
    auto* general = new NestGeneralPage(&sheet, options, false);
    sheet.addPage(general);
    sheet.addPage(new NestTuningPage(&sheet, options));
    sheet.addPage(new NestMachinePage(&sheet, options));
    sheet.addPage(new NestStripPage(&sheet, &options.strips, DictionaryText(NestOptionsSheet::StripNoteText)));
    sheet.addPage(new NestSheetEdgePage(&sheet, options.edges, &options.applyEdgeOptions, &options.extraCut, false));
    sheet.addPage(new NestStrategyPage(&sheet, options, strategyNames));
    sheet.addPage(new SheetValueListPage(&sheet, options));
    return general;
}

bool NestOptionsSheet::confirm(bool save)
{
    run(1);
    if (!general->isConfirmed())
        return false;
    if (save && MayChangeNestOptions())
        options.save(0);
    return true;
}
