/*
 * Runs four property pages that edit parts of a CostTable, plus a dialog for the price bands. A
 * page's constructor copies its part of the table into a private copy, onInit binds controls to
 * the fields of that copy, and validate writes the part back to the target once the base class has
 * accepted the input. Clicks that change which fields apply are first saved into the copy and then
 * passed to a follow method, which sets the other controls from the copy, so that order matters.
 * The band dialog works on the pricing page's copy, so its edits reach the target only through
 * that page.
 */
#include "costing/tables/CostSettingsPages.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "costing/tables/CostEditorKit.h"
#include "database/Database.h"
#include "database/UnitComboBox.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"

#include <windows.h>

namespace {

// Most of these are message numbers looked up in the Dictionary. BandInsertPicture and
// BandDeletePicture are instead bitmap resource numbers, passed to ResourceRef.
enum : int {
    PricingPageCaption = 2701, MarkupPageCaption = 4962, LengthPageCaption = 3543, CostViewPageCaption = 4129,
    BandTitle = 4965, BandUpTo = 1417, BandWeightMetric = 1734, BandWeightImperial = 1435, BandAreaMetric = 1912,
    BandAreaImperial = 1436, BandPrice1Heading = 123, BandPrice2Heading = 124, BandFallBack = 1604,
    BandDeleteAsk = 1598, BandDeleteTail = 1492, BandDeleteCaption = 268, BandInsertPicture = 2007,
    BandDeletePicture = 2008, MarkupOnCost = 2739, MarginOnPrice = 2740, ViewTotal = 4134, ViewSelling = 4132,
    ViewOther = 145, ViewNone = 38, ViewUnit = 4133, ViewSelectAll = 2026
};

// Upper limit for the number fields and grid cells that are given an explicit range; the lower
// limit is stated at each use.
constexpr double LargestSetting = 2147483647.0;
// Areas in square metres or feet: the length decimals would round a minimum area of 0.25 to 0.3.
constexpr int PricingAreaDecimals = 4;

// Works by dialog item number, so it also reaches single radio buttons and labels that have no
// control object of their own.
void EnableItem(Window* page, int item, bool on)
{
    EnableWindow(GetDlgItem(page->handle(), item), on);
}

// The threshold condition or a price value of a band; null when the band lacks it.
double* BandValue(ParameterList* band, int id)
{
    // The pointer leads into the band itself, so a grid cell bound to it edits the band in place.
    // It must not be used after the band is removed.
    if (!band)
        return nullptr;
    if (ConditionEntry* condition = band->findCondition(id))
        return &condition->value;
    if (ValueEntry* value = band->findValue(id))
        return &value->value;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Material pricing

MaterialPricingRules ApplyMaterialPricingRules(CostTable& table, bool mayChange, bool clearExtras)
{
    // The extras flag has a meaning only while materialPricing is 2, so choosing another mode
    // clears it. Callers pass clearExtras only after a click; merely opening the page leaves the
    // stored flag as it was.
    if (clearExtras && table.materialPricing != 2)
        table.weightBandIncludesExtras = 0;
    MaterialPricingRules rules;
    // The band button ignores mayChange, so a user without the right to change can still open the
    // bands and read them. With materialPricing 1, areaRule 1 and mayChange true, the band button
    // and the allowance are on, while the extras group and the reduction are off.
    rules.bandButton = table.materialPricing != 0;
    rules.extrasGroup = mayChange && table.materialPricing == 2;
    rules.allowanceEdit = mayChange && table.areaRule == 1;
    rules.reductionEdit = mayChange && table.areaRule == 0;
    return rules;
}

// A null table selects the database's own. If that is missing too, target stays null, the copy
// keeps its initial values and validate writes nothing.
MaterialPricingPage::MaterialPricingPage(PropertySheet* sheet, CostTable* table)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PricingPageCaption)),
      target(table ? table : CostsOf(GetDatabase()))
{
    if (target)
        copy.copyMaterialPricing(*target);
}

// Loads the controls, locks them for users who may not change costs, and only then calls
// followRules, whose finer choices must come after the general locking.
int MaterialPricingPage::onInit(WindowMessage&)
{
    const bool may = MayChangeCostTables();
    const int decimals = CostUnitDecimals();
    pricing = new RadioGroup(this, ItemPricingGroup, ItemByMaterial, ItemByWeight, &copy.materialPricing);
    extras = new RadioGroup(this, ItemExtrasGroup, ItemExtrasOff, ItemExtrasOn, &copy.weightBandIncludesExtras);
    area = new RadioGroup(this, ItemAreaGroup, ItemRectangleRule, ItemTrueAreaRule, &copy.areaRule);
    pricing->onClick(this, &MaterialPricingPage::onRule);
    area->onClick(this, &MaterialPricingPage::onRule);
    onButton(this, &MaterialPricingPage::onBands, ItemBands);
    Control* controls[] = {
        pricing, extras, area,
        new NumberEdit(this, ItemAllowance, &copy.areaAllowancePercent, 1, decimals),
        new NumberEdit(this, ItemReduction, &copy.rectangleReductionPercent, 1, decimals),
        new CheckBox(this, ItemForStraights, &copy.areaRuleForStraights),
        new NumberEdit(this, ItemRoundingStep, &copy.areaRoundingStep, 1, PricingAreaDecimals, 0, LargestSetting),
        new NumberEdit(this, ItemMinimumArea, &copy.minimumArea, 1, PricingAreaDecimals, 0, LargestSetting),
        new CheckBox(this, ItemSupplierPrices, &copy.supplierPricesForMadeItems),
    };
    for (Control* control : controls) {
        control->load();
        if (may)
            continue;
        // An edit box becomes read-only rather than disabled here; check boxes and radio groups
        // have no such state and are disabled.
        if (auto* edit = dynamic_cast<EditBox*>(control))
            edit->setReadOnly(true);
        else
            control->enable(false);
    }
    const String areaUnit = CurrentUnits().unitName(1);
    SetDlgItemTextA(handle(), ItemStepUnit, areaUnit.c_str());
    SetDlgItemTextA(handle(), ItemMinimumUnit, areaUnit.c_str());
    // False because nothing has been clicked yet: the stored extras flag must survive the opening
    // of the page.
    followRules(false);
    return 1;
}

// Applies the pricing rules to the copy and sets the dependent controls from the result. The
// applying flag makes a nested call, raised while those controls are being updated, return at
// once.
void MaterialPricingPage::followRules(bool clicked)
{
    if (applying)
        return;
    applying = true;
    const bool may = MayChangeCostTables();
    const MaterialPricingRules rules = ApplyMaterialPricingRules(copy, may, clicked);
    // The rules may just have cleared the flag in the copy, so the radio group is loaded again;
    // otherwise it would still show the old choice.
    extras->load();
    EnableItem(this, ItemBands, rules.bandButton);
    EnableItem(this, ItemExtrasOff, rules.extrasGroup);
    EnableItem(this, ItemExtrasOn, rules.extrasGroup);
    EnableItem(this, ItemAllowance, rules.allowanceEdit);
    EnableItem(this, ItemReduction, rules.reductionEdit);
    applying = false;
}

// Both groups are saved first because followRules reads the choices from the copy, not from the
// controls.
int MaterialPricingPage::onRule(WindowMessage&)
{
    pricing->save();
    area->save();
    followRules(true);
    return 1;
}

int MaterialPricingPage::onBands(WindowMessage&)
{
    PriceBandDialog dialog(this, copy);
    dialog.run(1);
    return 1;
}

// A nonzero answer from the base class means the input was refused; it is passed on and the target
// stays untouched.
int MaterialPricingPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (target && MayChangeCostTables())
        target->copyMaterialPricing(copy);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Price bands

PriceBandDialog::PriceBandDialog(Window* parent, CostTable& table)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), table(table)
{
}

// The grid is deleted in the body because the two bitmap members are destroyed only after the body
// has run.
PriceBandDialog::~PriceBandDialog()
{
    // The cells point at the pictures.
    delete bands;
}

// Mode 2 counts bands by weight and the other modes by area. With materialPricing 1 and imperial
// units the result is the BandAreaImperial text.
String PriceBandDialog::unitText(const CostTable& table)
{
    const bool metric = CurrentUnits().isMetric();
    const int message = table.materialPricing == 2 ? (metric ? BandWeightMetric : BandWeightImperial)
                                                   : (metric ? BandAreaMetric : BandAreaImperial);
    return String(TheDictionary().text(message));
}

int PriceBandDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    String title;
    title.format("%s - %s %s", dictionary.text(BandTitle), dictionary.text(BandUpTo), unitText(table).c_str());
    setText(title.c_str());
    insertImage = std::make_unique<Bitmap>(ResourceRef(BandInsertPicture));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(BandDeletePicture));
    bands = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(bands, this, &PriceBandDialog::onCell);
    // Without bands the only row is the fall-back row, whose limit column holds a label, so the
    // cursor starts on its first price instead.
    rebuild(table.priceBands.listCount() ? ColumnLimit : ColumnPrice1, 0);
    return 1;
}

// Builds the whole grid again from the table and puts the cursor on the given cell. Number cells
// hold pointers into the bands, so call this after any band is inserted or removed, and save
// pending edits before it, since clearing drops the cells.
void PriceBandDialog::rebuild(int currentColumn, int currentRow)
{
    Dictionary& dictionary = TheDictionary();
    const bool may = MayChangeCostTables();
    const int decimals = CostUnitDecimals();
    bands->clear();
    String limitHeading;
    limitHeading.format("<= %s", unitText(table).c_str());
    bands->columns.insertAt(new MultiboxColumn(10, 0, ""), -1);
    bands->columns.insertAt(new MultiboxColumn(20, 1, limitHeading.c_str()), -1);
    bands->columns.insertAt(new MultiboxColumn(30, 1, dictionary.text(BandPrice1Heading)), -1);
    bands->columns.insertAt(new MultiboxColumn(30, 1, dictionary.text(BandPrice2Heading)), -1);
    bands->columns.insertAt(new MultiboxColumn(10, 0, ""), -1);
    const int count = table.priceBands.listCount();
    // One row more than there are bands: with 3 bands, rows 0 to 2 are the bands and row 3 holds
    // the fall-back prices.
    bands->insertRows(0, count + 1);
    int tab = 0;
    for (int row = 0; row < count; ++row) {
        ParameterList* band = table.priceBands.list(row);
        if (may)
            bands->setCell(ColumnInsert, row, new ButtonCell(bands, insertImage.get(), false));
        const int ids[] = {CostTable::BandLimit, CostTable::BandPrice1, CostTable::BandPrice2};
        // A value the band lacks gets no cell and uses up no tab number. Two complete bands take
        // tabs 0 to 5, and the fall-back prices follow with 6 and 7.
        for (int k = 0; k < 3; ++k)
            if (double* value = BandValue(band, ids[k]))
                bands->setCell(ColumnLimit + k, row, new NumberCell(bands, value, 0, LargestSetting, 1, decimals, tab++));
        if (may)
            bands->setCell(ColumnDelete, row, new ButtonCell(bands, deleteImage.get(), false));
    }
    // The insert button on the fall-back row adds a band after the last one; this row gets no
    // delete button.
    if (may)
        bands->setCell(ColumnInsert, count, new ButtonCell(bands, insertImage.get(), false));
    bands->setCell(ColumnLimit, count, new LabelCell(bands, dictionary.text(BandFallBack), -1));
    bands->setCell(ColumnPrice1, count, new NumberCell(bands, &table.defaultBandPrice1, 0, LargestSetting, 1, decimals, tab++));
    bands->setCell(ColumnPrice2, count, new NumberCell(bands, &table.defaultBandPrice2, 0, LargestSetting, 1, decimals, tab++));
    bands->setReadOnly(!may);
    bands->layout();
    bands->refresh();
    if (may)
        bands->setCurrentCell(CellPosition(currentColumn, currentRow), false);
}

// Asks before removing and answers 1 only when the band went; a missing band or any reply other
// than Yes gives 0. The question shows the limit with the same decimals as the grid. The caller
// must rebuild the grid afterwards.
int PriceBandDialog::removeBand(CostTable& table, int row)
{
    ParameterList* band = table.priceBands.list(row);
    if (!band)
        return 0;
    Dictionary& dictionary = TheDictionary();
    String limit;
    limit.format("%.*f", CostUnitDecimals(), band->valueOf(CostTable::BandLimit));
    String question;
    question.format("%s <= %s\n\n%s?", dictionary.text(BandDeleteAsk), limit.c_str(), dictionary.text(BandDeleteTail));
    if (FoundationMessage(question.c_str(), dictionary.text(BandDeleteCaption), HookYesNo | HookIconWarning) != IDYES)
        return 0;
    table.priceBands.lists.removeAt(row, true);
    return 1;
}

// Handles a click on a grid button, with the column in wParam and the row in lParam. Row equal to
// count is accepted because it is the fall-back row, where inserting appends. Answers 0 for clicks
// it does not handle.
int PriceBandDialog::onCell(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    const int count = table.priceBands.listCount();
    if (!MayChangeCostTables() || row < 0 || row > count)
        return 0;
    if (column == ColumnInsert) {
        // Typed values are still in the cells, so they are saved into the bands before the rebuild
        // discards those cells.
        bands->save();
        if (ParameterList* band = table.priceBands.insertList(row)) {
            // The new band starts with limit and prices at zero, and the cursor then goes to its
            // limit to be filled in.
            for (int id : {int(CostTable::BandLimit), int(CostTable::BandPrice1), int(CostTable::BandPrice2)})
                if (double* value = BandValue(band, id))
                    *value = 0;
        }
        rebuild(ColumnLimit, row);
        return 1;
    }
    if (column == ColumnDelete && row < count) {
        bands->save();
        // Noted before the question is asked, so that a refusal can return the cursor to where it
        // was; a negative column or row is replaced by the limit column or the clicked row.
        const CellPosition was = bands->currentCell();
        if (!removeBand(table, row)) {
            rebuild(was.column >= 0 ? was.column : ColumnLimit, was.row >= 0 ? was.row : row);
            return 1;
        }
        const int left = table.priceBands.listCount();
        // The cursor stays on the row that moved up, or steps back when the last band went.
        // Deleting row 2 of 3 leaves 2 bands, so it goes to row 1; with no band left it goes to
        // the first fall-back price.
        if (left == 0)
            rebuild(ColumnPrice1, 0);
        else
            rebuild(ColumnLimit, row < left ? row : row - 1);
        return 1;
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Mark-ups

MarkupPage::MarkupPage(PropertySheet* sheet, CostTable* table)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(MarkupPageCaption)),
      target(table ? table : CostsOf(GetDatabase()))
{
    if (target)
        copy.copyMarkups(*target);
}

// Binds each percentage, mode and check box to its field in the copy. Only the split box is kept
// as a member, because onSplit has to save it by itself.
int MarkupPage::onInit(WindowMessage&)
{
    const int decimals = CostUnitDecimals();
    const struct {
        int item;
        double* value;
    } edits[] = {
        {ItemMaterial, &copy.materialMarkupPercent},         {ItemMaterial2, &copy.materialMarkup2Percent},
        {ItemInsulation, &copy.insulationMarkupPercent},     {ItemInsulation2, &copy.insulationMarkup2Percent},
        {ItemFabrication, &copy.fabricationMarkupPercent},   {ItemFabrication2, &copy.fabricationMarkup2Percent},
        {ItemInstallation, &copy.installationMarkupPercent}, {ItemInstallation2, &copy.installationMarkup2Percent},
        {ItemSurcharge, &copy.materialSurchargePercent},     {ItemFinal, &copy.finalMarkupPercent},
    };
    for (const auto& e : edits)
        new NumberEdit(this, e.item, e.value, 1, decimals);
    const struct {
        int item;
        int32_t* mode;
    } modes[] = {
        {ItemMaterialMode, &copy.materialMarkupMode},       {ItemInsulationMode, &copy.insulationMarkupMode},
        {ItemFabricationMode, &copy.fabricationMarkupMode}, {ItemInstallationMode, &copy.installationMarkupMode},
        {ItemFinalMode, &copy.finalMarkupMode},
    };
    for (const auto& m : modes) {
        // Both choices are added in the order of their data: 0 is a mark-up on cost and 1 a margin
        // on the price.
        auto* combo = new ComboBox(this, m.item, m.mode);
        combo->addString(TheDictionary().text(MarkupOnCost), 0);
        combo->addString(TheDictionary().text(MarginOnPrice), 1);
    }
    new CheckBox(this, ItemSurchargeExcluded, &copy.surchargeForExcluded);
    new CheckBox(this, ItemFinalExcluded, &copy.finalMarkupForExcluded);
    split = new CheckBox(this, ItemSplit, &copy.splitMarkupMode);
    onButton(this, &MarkupPage::onSplit, ItemSplit);
    firstInvalidControl();
    followSplit();
    return 1;
}

// Sets what can be edited from splitMarkupMode in the copy. The material, fabrication,
// installation and surcharge fields apply in both modes; insulation and the second percentages
// need the split, and the final mark-up needs it off. Values in locked fields are not cleared, so
// switching the split back shows them again.
void MarkupPage::followSplit()
{
    const bool may = MayChangeCostTables();
    const bool splitOn = copy.splitMarkupMode != 0;
    // Finds the control through its window handle; an item that is not an EditBox is skipped.
    auto editable = [&](int item, bool on) {
        if (auto* edit = dynamic_cast<EditBox*>(WindowFromHandle(GetDlgItem(handle(), item))))
            edit->setReadOnly(!(may && on));
    };
    for (int item : {ItemMaterial, ItemFabrication, ItemInstallation, ItemSurcharge})
        editable(item, true);
    for (int item : {ItemInsulation, ItemMaterial2, ItemInsulation2, ItemFabrication2, ItemInstallation2})
        editable(item, splitOn);
    editable(ItemFinal, !splitOn);
    for (int item : {ItemMaterialMode, ItemFabricationMode, ItemInstallationMode, ItemSurchargeExcluded})
        EnableItem(this, item, may);
    EnableItem(this, ItemInsulationMode, may && splitOn);
    EnableItem(this, ItemFinalMode, may && !splitOn);
    EnableItem(this, ItemFinalExcluded, may && !splitOn);
    EnableItem(this, ItemSplit, may);
}

// Saves the box before followSplit, which reads the mode from the copy and would otherwise act on
// the previous state.
int MarkupPage::onSplit(WindowMessage&)
{
    split->save();
    followSplit();
    return 1;
}

int MarkupPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (target && MayChangeCostTables())
        target->copyMarkups(copy);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Equivalent lengths

EquivalentLengthPage::EquivalentLengthPage(PropertySheet* sheet, CostTable* table)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(LengthPageCaption)),
      target(table ? table : CostsOf(GetDatabase()))
{
    if (target)
        copy.copyEquivalentLengths(*target);
}

int EquivalentLengthPage::onInit(WindowMessage&)
{
    const int decimals = CostUnitDecimals();
    const int flagItems[] = {ItemRectOn, ItemRoundOn, ItemOvalOn};
    const int valueItems[] = {ItemRectValue, ItemRoundValue, ItemOvalValue};
    const int unitItems[] = {ItemRectUnit, ItemRoundUnit, ItemOvalUnit};
    // Index k stands for the same shape in every array: 0 rectangular, 1 round, 2 oval. The arrays
    // here and in followChecks must keep that order.
    for (int k = 0; k < 3; ++k) {
        flags[k] = new CheckBox(this, flagItems[k], &copy.equivalentLengthFlag[k]);
        // The range starts at 0.1, so zero is not an accepted length; the flag is what turns a
        // shape off.
        values[k] = new NumberEdit(this, valueItems[k], &copy.equivalentLengthValue[k], 1, decimals, 0.1, LargestSetting);
        new UnitComboBox(this, unitItems[k], &copy.equivalentLengthUnit[k], false);
        onButton(this, &EquivalentLengthPage::onCheck, flagItems[k]);
    }
    rateItems = new CheckBox(this, ItemRateItems, &copy.rateItemsEnabled);
    onButton(this, &EquivalentLengthPage::onCheck, ItemRateItems);
    new CheckBox(this, ItemRateRect, &copy.rateItemsRect);
    new CheckBox(this, ItemRateRound, &copy.rateItemsRound);
    new CheckBox(this, ItemRateOval, &copy.rateItemsOval);
    new CheckBox(this, ItemRateSameDifficulty, &copy.rateItemSameDifficulty);
    firstInvalidControl();
    followChecks();
    return 1;
}

// A shape's value and unit follow its own flag, while the flag box itself depends only on the
// right to change. With equivalentLengthFlag[1] at 0, the round value is read-only and its unit
// disabled, but the round box can still be ticked.
void EquivalentLengthPage::followChecks()
{
    const bool may = MayChangeCostTables();
    const int flagItems[] = {ItemRectOn, ItemRoundOn, ItemOvalOn};
    const int unitItems[] = {ItemRectUnit, ItemRoundUnit, ItemOvalUnit};
    for (int k = 0; k < 3; ++k) {
        values[k]->setReadOnly(!may || copy.equivalentLengthFlag[k] == 0);
        EnableItem(this, flagItems[k], may);
        EnableItem(this, unitItems[k], may && copy.equivalentLengthFlag[k] != 0);
    }
    EnableItem(this, ItemRateItems, may);
    // The four rate options depend on the rate items box as a group, not on the shape flags above.
    for (int item : {ItemRateRect, ItemRateRound, ItemRateOval, ItemRateSameDifficulty})
        EnableItem(this, item, may && copy.rateItemsEnabled != 0);
}

// One handler serves all four boxes, so it saves them all rather than finding out which was
// clicked.
int EquivalentLengthPage::onCheck(WindowMessage&)
{
    for (CheckBox* flag : flags)
        flag->save();
    rateItems->save();
    followChecks();
    return 1;
}

int EquivalentLengthPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (target && MayChangeCostTables())
        target->copyEquivalentLengths(copy);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Item cost view

std::vector<PickerEntry> ItemCostViewSecondChoices(int chosen, int storedView, int& view2)
{
    // Returns the choices for the second list and may reset view2. A chosen view that differs from
    // the stored one gets its default, 2 for view 1 and otherwise 1; choosing the stored view
    // leaves view2 alone. View -1 offers a single entry and never touches view2.
    Dictionary& dictionary = TheDictionary();
    auto entry = [&](int message, int value) { return PickerEntry{String(dictionary.text(message)), value}; };
    switch (chosen) {
    case -1:
        return {entry(ViewNone, -1)};
    case 1:
        if (storedView != 1)
            view2 = 2;
        return {entry(ViewUnit, 2), entry(ViewOther, 0)};
    case 2:
        if (storedView != 2)
            view2 = 1;
        return {entry(ViewSelectAll, 1)};
    default:
        if (storedView != chosen)
            view2 = 1;
        return {entry(ViewSelectAll, 1)};
    }
}

ItemCostViewPage::ItemCostViewPage(PropertySheet* sheet, CostTable* table)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CostViewPageCaption)),
      target(table ? table : CostsOf(GetDatabase()))
{
    if (target)
        copy.copyItemCostView(*target);
}

// The first list must be filled and loaded before fillSecond, which reads its selection to decide
// the second list.
int ItemCostViewPage::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    view = new ComboBox(this, ItemView, &copy.itemCostView);
    // The values do not match the list positions: view 2 is the first entry and -1 the last. The
    // selection therefore has to go by entry data.
    view->setByData(true);
    const struct {
        int message;
        int value;
    } views[] = {{ViewTotal, 2}, {ViewSelling, 1}, {ViewOther, 0}, {ViewNone, -1}};
    for (const auto& v : views)
        view->addString(dictionary.text(v.message), v.value);
    view->load();
    view->onSelect(this, &ItemCostViewPage::onViewChosen);
    view2 = new ComboBox(this, ItemView2, &copy.itemCostView2);
    view2->setByData(true);
    fillSecond();
    return 1;
}

// Refills the second list for the view now selected, or for the one in the copy when nothing is
// selected. The comparison uses the target's view, which stays the same until the page is
// accepted, so it tells a real change from a return to the stored view.
void ItemCostViewPage::fillSecond()
{
    const int chosen = view->getCurSel() >= 0 ? int(view->itemData(view->getCurSel())) : copy.itemCostView;
    const int stored = target ? target->itemCostView : copy.itemCostView;
    view2->clear();
    for (const PickerEntry& entry : ItemCostViewSecondChoices(chosen, stored, copy.itemCostView2))
        view2->addString(entry.text.c_str(), entry.data);
    // The value may be absent from the new list. With view 1 stored, choosing 2 sets the second
    // value to 1; going back to 1 leaves it at 1, but the list now offers 2 and 0, so the first
    // entry, 2, is selected.
    if (view2->findData(copy.itemCostView2) < 0)
        view2->setCurSel(0);
    else
        view2->selectData(copy.itemCostView2);
}

int ItemCostViewPage::onViewChosen(WindowMessage&)
{
    fillSecond();
    return 1;
}

int ItemCostViewPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (target)
        target->copyItemCostView(copy);
    return 0;
}
