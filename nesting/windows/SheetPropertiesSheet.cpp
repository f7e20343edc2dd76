// The sheet properties dialog (see SheetPropertiesSheet.h).

#include "nesting/windows/SheetPropertiesSheet.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "nesting/NestOptions.h"
#include "nesting/RemnantLibrary.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "nesting/windows/NestOptionPages.h"
#include "nesting/windows/RemnantListView.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <climits>

namespace {

// Lets the user edit one sheet's material, gauge, size and, for a stored remnant, its name and
// count. The page copies the sheet's values into its own members, binds its controls to those
// members, and writes to the sheet only in validate(). Picking a stock size or a stored remnant
// replaces those members and reloads the controls; the remnant itself is taken from stock only
// when the page validates. The property sheet around it chooses which further pages to add, runs
// modally, and reports the page's confirmed flag as its answer.
enum : int {
    SheetTextNew = 136,
    SheetTextOtherMaterial = 581,
    SheetTextNotTaken = 3889,
    SheetTextErrorTitle = 8322
};

// The default stock sheet when the gauge offers none.
const Size FallbackSheetSize(1500, 3000);

int SheetLengthDecimals()
{
    int shown = 0;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}

}  // namespace

Size SheetPageStartSize(const Sheet& sheet, const MaterialTable* table)
{
    // An outline with no valid extents falls through to the stock sizes, just as a missing outline
    // does.
    if (sheet.outline) {
        Extent box;
        sheet.outline->extents(box, MaskSelectableAll);
        if (box.isValid())
            return box.size();
    }
    const std::vector<Size> stock = SheetStockSizes(table, sheet.materialIndex, sheet.gaugeIndex);
    return stock.empty() ? FallbackSheetSize : stock.front();
}

std::vector<Size> SheetStockSizes(const MaterialTable* table, int material, int gauge)
{
    // A missing table and an unknown gauge both give an empty list, so callers need only test for
    // emptiness.
    if (!table)
        return {};
    const Gauge* g = table->gauge(material, gauge);
    return g ? g->sheetSizes : std::vector<Size>();
}

String SheetStockSizeText(const Size& size)
{
    return DisplayNumber(size.width()).plus(" x ").plus(DisplayNumber(size.height()).c_str());
}

// ------------------------------------------------------------------------------------------------

SheetPage::SheetPage(PropertySheet* owner, Sheet& edited, bool free)
    : CaptionedDialog(owner, ResourceRef(TemplateId), DictionaryText(CaptionText)), sheet(edited), materialFree(free)
{
    shownName = sheet.outline ? sheet.name() : String(DictionaryText(SheetTextNew));
    material = sheet.materialIndex;
    gauge = sheet.gaugeIndex;
    shownSize = SheetPageStartSize(sheet, MaterialsOf(GetDatabase()));
}

SheetPage::SheetPage(PropertySheet* owner, Sheet& edited, RemnantRecord& stockRecord, bool free)
    : SheetPage(owner, edited, free)
{
    // The delegated constructor has already filled the name, material, gauge and size. A non-null
    // record is what makes the name editable and shows the count.
    record = &stockRecord;
    count = stockRecord.count;
}

SheetPage::~SheetPage() = default;

int SheetPage::onInit(WindowMessage&)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    nameEdit = new EditBox(this, ItemName, &shownName);
    nameEdit->setReadOnly(record == nullptr);
    // The gauge combo is created first because the material combo's constructor takes it.
    gauges = new GaugeComboBox(this, ItemGauge, &gauge);
    materials = new MaterialComboBox(this, ItemMaterial, &material, table, gauges, 0, false);
    if (!materialFree) {
        EnableWindow(GetDlgItem(handle(), ItemMaterial), FALSE);
        EnableWindow(GetDlgItem(handle(), ItemGauge), FALSE);
    }
    // The flag is read only here, so hideRemnantButton() has to be called before the page's window
    // is initialised.
    if (record || !remnantButton)
        ShowWindow(GetDlgItem(handle(), ItemRemnant), SW_HIDE);
    else
        onCommand(this, &SheetPage::onRemnantButton, ItemRemnant, BN_CLICKED);
    const int decimals = SheetLengthDecimals();
    // Both edits are bound to the numbers inside shownSize, so code that assigns a new size must
    // then call refreshSize() to show it.
    widthEdit = new NumberEdit(this, ItemWidth, &shownSize.width(), 0, decimals, 0, INT_MAX);
    lengthEdit = new NumberEdit(this, ItemLength, &shownSize.height(), 0, decimals, 0, INT_MAX);
    stock = new ComboBox(this, ItemStockSizes, &chosenStock);
    new SpinEdit(this, ItemCount, &count, 0, INT_MAX, 1);
    if (!record) {
        ShowWindow(GetDlgItem(handle(), ItemCount), SW_HIDE);
        ShowWindow(GetDlgItem(handle(), ItemCountLabel), SW_HIDE);
    }
    // A used sheet returns before the handlers are connected and the stock list is filled, so
    // nothing on the page can replace its size.
    if (sheet.isUsed()) {
        for (int id : {int(ItemWidth), int(ItemLength), int(ItemStockSizes), int(ItemRemnant)})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
        return 1;
    }
    materials->onSelect(this, &SheetPage::onMaterialChanged);
    gauges->onSelect(this, &SheetPage::onMaterialChanged);
    stock->onSelect(this, &SheetPage::onStockChosen);
    fillStockSizes();
    return 1;
}

int SheetPage::onMaterialChanged(WindowMessage&)
{
    // The combos hold the choice until saved: take it now for the stock sizes of the new pair.
    materials->save();
    gauges->save();
    fillStockSizes();
    return 0;
}

void SheetPage::fillStockSizes()
{
    // While the list is being rebuilt, its entries and the sizes vector may disagree; the flag
    // makes onStockChosen() ignore selections until they match again.
    refilling = true;
    SendDlgItemMessageA(handle(), ItemStockSizes, CB_RESETCONTENT, 0, 0);
    sizes = SheetStockSizes(MaterialsOf(GetDatabase()), material, gauge);
    for (const Size& one : sizes)
        stock->addText(SheetStockSizeText(one).c_str());
    // No entry is preselected and shownSize is left alone: after a change of material the old
    // width and length stay until a stock size is chosen.
    chosenStock = -1;
    refilling = false;
}

int SheetPage::onStockChosen(WindowMessage&)
{
    if (refilling)
        return 0;
    // The list position serves directly as an index into sizes, so entries must stay in the order
    // they were added. With two sizes, 0 and 1 are accepted, while -1 (no selection) and 2 are
    // ignored.
    const int chosen = stock->getCurSel();
    if (chosen < 0 || chosen >= int(sizes.size()))
        return 0;
    shownSize = sizes[std::size_t(chosen)];
    refreshSize();
    return 0;
}

void SheetPage::refreshSize()
{
    // The edit pointers are null until onInit() has run.
    if (widthEdit)
        widthEdit->load();
    if (lengthEdit)
        lengthEdit->load();
}

int SheetPage::onRemnantButton(WindowMessage&)
{
    if (sheet.isUsed())
        return 1;
    ChooseRemnantDialog chooser(this, material, gauge, false);
    chooser.run(1);
    // However many remnants were chosen, only the first is taken.
    if (chooser.chosenCount() > 0)
        takeRemnant(chooser.pathAt(0).c_str());
    return 1;
}

int SheetPage::takeRemnant(const char* path)
{
    if (sheet.isUsed() || !path || !*path)
        return 0;
    // The candidate stays local until the material check passes, so a refusal leaves an earlier
    // pick and the shown values unchanged.
    auto candidate = std::make_unique<Sheet>(path, nullptr);
    if (!materialFree && (candidate->materialIndex != material || candidate->gaugeIndex != gauge)) {
        FoundationMessage(DictionaryText(SheetTextOtherMaterial), DictionaryText(SheetTextErrorTitle),
                          HookOk | HookIconError);
        return 0;
    }
    picked = std::move(candidate);
    material = picked->materialIndex;
    gauge = picked->gaugeIndex;
    shownSize = picked->extent(false).size();
    shownName = picked->outline && !picked->outline->name.isEmpty() ? picked->outline->name
                                                                     : String(DictionaryText(SheetTextNew));
    picked->sourceRemnantName = shownName;
    // Before the window exists only the members are set; onInit() then builds the controls from
    // them.
    if (handle()) {
        nameEdit->load();
        materials->load();
        gauges->load();
        refreshSize();
        // With a fixed material the check above guarantees the same pair, so the stock list still
        // fits.
        if (materialFree)
            fillStockSizes();
        // The size now comes from the remnant's own outline, which validate() hands over whole; a
        // typed size would have no effect.
        for (int id : {int(ItemWidth), int(ItemLength), int(ItemStockSizes)})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
    }
    return 1;
}

int SheetPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // A used sheet is confirmed without touching its outline, material or gauge.
    if (sheet.isUsed()) {
        confirmed = true;
        return 0;
    }
    // The name is checked before anything is consumed or deleted, so a refused name leaves both
    // sheet and record as they were.
    if (record && !CheckRemnantName(shownName, true)) {
        SetFocus(GetDlgItem(handle(), ItemName));
        return 1;
    }
    if (picked) {
        // Consuming comes before the old outline is deleted: if it fails, the sheet is intact and
        // the pick is still held.
        if (!picked->consumeRemnant()) {
            FoundationMessage(DictionaryText(SheetTextNotTaken), DictionaryText(SheetTextErrorTitle),
                              HookOk | HookIconError);
            return 1;
        }
        // The outline and occupied parts change owner. Each source pointer is cleared so that
        // destroying the picked sheet cannot take them along.
        delete sheet.outline;
        sheet.outline = picked->outline;
        picked->outline = nullptr;
        delete sheet.occupiedParts;
        sheet.occupiedParts = picked->occupiedParts;
        picked->occupiedParts = nullptr;
        sheet.sourceRemnantName = picked->sourceRemnantName;
        sheet.remnantTaken = picked->remnantTaken;
        sheet.originShifted = picked->originShifted;
        sheet.originPoint = picked->originPoint;
        sheet.originOffset = picked->originOffset;
        picked.reset();
    } else {
        delete sheet.outline;
        // The new outline starts at the origin: a shown size of 1500 x 3000 gives a rectangle from
        // (0, 0) to (1500, 3000).
        sheet.outline = MakeRectanglePart(Extent::fromBounds(0, 0, shownSize.width(), shownSize.height()),
                                          IslandOuter, "", 0);
        sheet.outline->name = shownName;
        if (record) {
            record->size = shownSize;
            record->count = count;
            if (const MaterialTable* table = MaterialsOf(GetDatabase()))
                table->lookup(material, gauge, &record->materialName, &record->thickness);
        }
    }
    // Reached only once every refusal is behind, for a picked remnant and a typed size alike.
    sheet.materialIndex = material;
    sheet.gaugeIndex = gauge;
    confirmed = true;
    return 0;
}

// ------------------------------------------------------------------------------------------------

namespace {

String SheetSheetTitle(const Sheet& sheet, const char* title)
{
    // An empty title counts as none, like null.
    if (title && *title)
        return String(title);
    String text;
    text.format("%s %s", DictionaryText(SheetPropertiesSheet::NameText), sheet.name().c_str());
    return text;
}

}  // namespace

SheetPropertiesSheet::SheetPropertiesSheet(Window* owner, Sheet& edited, bool materialFree, const char* title, Use use)
    : PropertySheet(owner, SheetSheetTitle(edited, title).c_str(), PSH_NOAPPLYNOW, false), sheet(edited)
{
    sheetPageObject = new SheetPage(this, sheet, materialFree);
    addPage(sheetPageObject);
    // A size question stops here, before the strip and edge pages are considered.
    if (use == SizeQuestion) {
        sheetPageObject->hideRemnantButton();
        return;
    }
    // A used sheet gets no strip page, but it can still get the edge page, which is told of the
    // use by its last argument.
    if (!sheet.isUsed() && InstalledNestOptions().strips.mode != 2) {
        addPage(new NestStripPage(this, &sheet.stripSettings, nullptr));
    }
    if (InstalledNestOptions().applyEdgeOptions)
        addPage(new NestSheetEdgePage(this, sheet.edgeSettings, nullptr, nullptr, sheet.isUsed() != 0));
}

bool SheetPropertiesSheet::confirm()
{
    if (sheet.isUsed())
        FoundationMessage(DictionaryText(UsedSheetText), DictionaryText(TextInformationTitle),
                          HookOk | HookIconInformation);
    run(1);
    // The answer comes from the page's flag, not from run(): it starts false and only a successful
    // validate() sets it, so Cancel without one gives false.
    return sheetPageObject->isConfirmed();
}
