/*
 * Edits one kind of material on a private copy of the table, and the specifications that refer to
 * those materials on a second copy. current is the index in the working table whose fields are on
 * screen, while chosen is the variable the combo box is bound to; showMaterial sets them equal
 * again. Text typed into the fields reaches the record only through storeFields and a typed name
 * only through applyRename, so both must run before current moves to a material that is to be kept
 * apart. The button handlers ask their questions and then call the plain command methods, which
 * ask nothing. validate carries both copies back.
 */
#include "tables/materials/MaterialDialog.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/GaugeDialog.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialEditing.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialReport.h"

#include <windows.h>

#include <algorithm>

namespace {
enum : int {
    TextMaterialOrigin = 1910, TextMaterialNewAsk = 335, TextMaterialNewTitle = 1618, TextMaterialDeleteAsk = 338,
    TextMaterialDeleteGauges = 339, TextMaterialDeleteSure = 267, TextMaterialDeleteTitle = 274,
    TextMaterialClearAsk = 4682, TextMaterialPrintAll = 4665, TextSpecsUsing = 2308, TextSpecsAddNew = 2309,
    TextSpecsRemove = 2101
};
constexpr int MaterialNewImage = 16;
constexpr int MaterialDeleteImage = 10;
constexpr int MaterialPrintImage = 23;
}  // namespace

// The working copy is filled before the preselection, which looks up the first material of the
// kind in it. specs stays null for insulation or when the service has no copyOfDatabase, and a
// null specs switches off each specification step further down.
MaterialDialog::MaterialDialog(PropertySheet* sheet, MaterialTable& table, int materialKind, int optionWord, int index)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), MaterialReportTitle(materialKind)), target(table),
      kind(materialKind), options(optionWord), readOnly(!UserHasRights(RightChangeTables))
{
    working.copyMaterialsFrom(table);
    if (auto copy = TheMaterialSpecificationService().copyOfDatabase; copy && kind == MaterialSheet)
        specs = copy();
    current = PreselectedMaterial(working, kind, index);
    chosen = current;
}

int MaterialDialog::onInit(WindowMessage&)
{
    // While busy is set, onChosen returns at once, so a selection made while the controls are
    // being built cannot reach edits that do not exist yet.
    busy = true;
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    materials = new MaterialComboBox(this, ItemMaterials, &chosen, &working, nullptr, kind, false);
    materials->onSelect(this, &MaterialDialog::onChosen);
    materials->setEditReadOnly(readOnly);
    descriptionEdit = new EditBox(this, ItemDescription, &description);
    densityEdit = new NumberEdit(this, ItemDensity, &density, 1, 2, 0, 2147483647.0);
    String unit;
    CurrentUnits().formatRange(&unit, UnitCode(0x10100), UnitCode(0x102));
    SetDlgItemTextA(handle(), ItemDensityUnit, unit.c_str());
    const std::pair<int, int> buttons[] = {{ItemNew, MaterialNewImage},           {ItemDelete, MaterialDeleteImage},
                                           {ItemPrint, MaterialPrintImage},       {ItemClearOrigin, MaterialDeleteImage},
                                           {ItemNewGauge, MaterialNewImage}};
    // No pointers are kept: the buttons are reached later through their item ids.
    for (const auto& [id, image] : buttons)
        new ImageButton(this, id, images, image, false, nullptr, false);
    onCommand(this, &MaterialDialog::onNew, ItemNew);
    onCommand(this, &MaterialDialog::onDelete, ItemDelete);
    onCommand(this, &MaterialDialog::onPrint, ItemPrint);
    onCommand(this, &MaterialDialog::onClearOrigin, ItemClearOrigin);
    onCommand(this, &MaterialDialog::onNewGauge, ItemNewGauge);
    gauges = new GaugeListView(this, ItemGauges, kind, options, readOnly);
    busy = false;
    // Comes last because showMaterial uses the combo box, both edits and the gauge list.
    showMaterial(current);
    return 1;
}

// Writes the description and density on screen into the current material. The name is left to
// applyRename. Without a window there are no controls to read, and in read-only mode nothing is
// taken over.
void MaterialDialog::storeFields()
{
    Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    if (!shown || readOnly || !handle())
        return;
    descriptionEdit->save();
    densityEdit->save();
    shown->description = description;
    shown->baseDensity = density;
}

void MaterialDialog::refillMaterials()
{
    // Filling and selecting would otherwise run onChosen, which stores fields and switches
    // materials in the middle of the refill.
    materials->withoutChangeHandler([this] {
        materials->fill(nullptr, kind, -1);
        materials->select(current);
    });
}

// Makes the material current and loads its values into the controls. An index below 0, an empty
// slot or a material of another kind all end as "none shown": current becomes -1, the fields are
// blanked and the commands that need a material are disabled.
void MaterialDialog::showMaterial(int index)
{
    Material* shown = index >= 0 ? working.materialSlot(index) : nullptr;
    if (shown && shown->kind != kind)
        shown = nullptr;
    current = shown ? index : -1;
    chosen = current;
    auto enableItem = [this](int id, bool on) { EnableWindow(GetDlgItem(handle(), id), on); };
    // current and chosen are already set here, so the selection is kept even when there is no
    // window to update.
    if (!handle())
        return;
    materials->withoutChangeHandler([this] { materials->select(current); });
    enableItem(ItemMaterials, shown != nullptr);
    // The edits are bound to these two members, so the members are set before load copies them
    // into the controls.
    description = shown ? shown->description : String();
    density = shown ? shown->baseDensity : 0;
    descriptionEdit->load();
    densityEdit->load();
    descriptionEdit->setReadOnly(readOnly || !shown);
    densityEdit->setReadOnly(readOnly || !shown);
    enableItem(ItemDescription, shown != nullptr);
    enableItem(ItemDensity, shown != nullptr);
    String origin;
    if (shown && !shown->origin.isEmpty())
        origin.format("%s: %s", DictionaryText(TextMaterialOrigin), shown->origin.c_str());
    SetDlgItemTextA(handle(), ItemOrigin, origin.c_str());
    enableItem(ItemClearOrigin, shown && !shown->origin.isEmpty() && !readOnly);
    enableItem(ItemNew, !readOnly);
    enableItem(ItemDelete, shown && !readOnly);
    enableItem(ItemNewGauge, shown && !readOnly);
    enableItem(ItemPrint, shown != nullptr);
    gauges->fill(shown);
}

bool MaterialDialog::applyRename()
{
    Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    if (!shown || readOnly || !materials)
        return false;
    // Read before the refill, which replaces the text in the combo box.
    const String typed = materials->windowText();
    if (!RenameMaterial(*shown, typed.c_str()))
        return false;
    refillMaterials();
    return true;
}

// Adds a material and shows it, answering its index or -1 in read-only mode. The pending name and
// fields are stored first, because they belong to the material at current and that index is about
// to change.
int MaterialDialog::newMaterial(bool copyShown, bool intoSpecifications)
{
    if (readOnly)
        return -1;
    applyRename();
    storeFields();
    const int shownIndex = current;
    const Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    // The working table takes over the new material.
    current = working.addMaterial(MakeNewMaterial(copyShown ? shown : nullptr, kind));
    if (intoSpecifications && specs && shown)
        for (ParameterSet* set : SpecificationsWithMaterial(*specs, shownIndex))
            specChanges += set->duplicateListsWithCondition(MaterialConditionId, shownIndex, current);
    // The refill comes first so that the new material is in the list when showMaterial selects it.
    refillMaterials();
    showMaterial(current);
    return current;
}

bool MaterialDialog::deleteMaterial()
{
    if (readOnly || current < 0)
        return false;
    applyRename();
    // Taken before the removal, so the neighbour can be shown afterwards.
    const int position = materials->getCurSel();
    // The rows are found by the material's index, so they go while current still names it.
    if (specs)
        for (ParameterSet* set : SpecificationsWithMaterial(*specs, current))
            specChanges += set->removeListsWithCondition(MaterialConditionId, current);
    working.removeMaterial(current);
    current = -1;
    refillMaterials();
    const int count = materials->count();
    // The entry that moves up into the same position is shown next, or the new last one. With 5
    // entries, deleting position 4 leaves 4 and gives min(4, 3) = 3.
    const int next = count == 0 ? -1 : std::min(position, count - 1);
    // The list holds one kind only, so a list position is not a material index; itemData
    // translates it.
    showMaterial(next >= 0 ? int(materials->itemData(next)) : -1);
    return true;
}

bool MaterialDialog::clearOrigin()
{
    Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    if (!shown || readOnly || shown->origin.isEmpty())
        return false;
    shown->origin = String();
    // The two controls are updated directly. Going through showMaterial would reload the edits and
    // drop a description or density typed but not yet stored.
    SetDlgItemTextA(handle(), ItemOrigin, "");
    EnableWindow(GetDlgItem(handle(), ItemClearOrigin), false);
    return true;
}

void MaterialDialog::printout(TablePrintout& out, bool all)
{
    // Puts what is typed in the fields into the record so that the printout shows it.
    storeFields();
    PrintMaterials(out, working, kind, all, current, CostsOf(GetDatabase()));
}

int MaterialDialog::onChosen(WindowMessage&)
{
    if (busy)
        return 1;
    busy = true;
    const int previous = current;
    // Must come before save and showMaterial: the fields still belong to the material being left.
    storeFields();
    if (invalidControl()) {
        // When a control is reported invalid, the list goes back to the material whose fields are
        // still on screen.
        chosen = previous;
        materials->withoutChangeHandler([this] { materials->select(current); });
    } else {
        materials->save();
        showMaterial(chosen);
    }
    busy = false;
    return 1;
}

int MaterialDialog::onNew(WindowMessage&)
{
    if (readOnly)
        return 1;
    // Taken first so that the title of the questions carries the new name.
    applyRename();
    bool copy = false;
    bool intoSpecifications = false;
    if (const Material* shown = current >= 0 ? working.materialSlot(current) : nullptr) {
        String title;
        title.format("%s %s", DictionaryText(TextMaterialNewTitle), shown->name.c_str());
        int answer = FoundationMessage(DictionaryText(TextMaterialNewAsk), title.c_str(),
                                       HookYesNoCancel | HookIconQuestion);
        if (answer == AnswerCancel)
            return 1;
        // Yes copies the shown material, No makes a blank one and Cancel makes none. With no
        // material shown, a blank one is made without asking.
        copy = answer == AnswerYes;
        // Asked only when a specification row uses the shown material. Cancel here gives up the
        // new material as well.
        if (specs && !SpecificationsWithMaterial(*specs, current).empty()) {
            String question;
            question.format("%s.\n%s?", DictionaryText(TextSpecsUsing), DictionaryText(TextSpecsAddNew));
            answer = FoundationMessage(question.c_str(), title.c_str(), HookYesNoCancel | HookIconQuestion);
            if (answer == AnswerCancel)
                return 1;
            intoSpecifications = answer == AnswerYes;
        }
    }
    newMaterial(copy, intoSpecifications);
    SetFocus(materials->handle());
    return 1;
}

int MaterialDialog::onDelete(WindowMessage&)
{
    applyRename();
    const Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    if (!shown || readOnly)
        return 1;
    String question;
    question.format("%s %s %s.\n\n%s", DictionaryText(TextMaterialDeleteAsk), shown->name.c_str(),
                    DictionaryText(TextMaterialDeleteGauges), DictionaryText(TextMaterialDeleteSure));
    if (FoundationMessage(question.c_str(), DictionaryText(TextMaterialDeleteTitle), HookYesNo | HookIconWarning) !=
        AnswerYes)
        return 1;
    // A second confirmation, needed only when specification rows would go too. Nothing is deleted
    // until both are answered with yes.
    if (specs && !SpecificationsWithMaterial(*specs, current).empty()) {
        question.format("%s.\n%s?", DictionaryText(TextSpecsUsing), DictionaryText(TextSpecsRemove));
        if (FoundationMessage(question.c_str(), DictionaryText(TextMaterialDeleteTitle),
                              HookYesNo | HookIconWarning) != AnswerYes)
            return 1;
    }
    deleteMaterial();
    return 1;
}

int MaterialDialog::onClearOrigin(WindowMessage&)
{
    const Material* shown = current >= 0 ? working.materialSlot(current) : nullptr;
    if (!shown || shown->origin.isEmpty() || readOnly)
        return 1;
    if (FoundationMessage(DictionaryText(TextMaterialClearAsk), DictionaryText(TextMaterialDeleteTitle),
                          HookYesNo | HookIconWarning) == AnswerYes)
        clearOrigin();
    return 1;
}

int MaterialDialog::onNewGauge(WindowMessage&)
{
    gauges->newGauge();
    return 1;
}

int MaterialDialog::onPrint(WindowMessage&)
{
    const int answer = FoundationMessage(DictionaryText(TextMaterialPrintAll), MaterialReportTitle(kind),
                                         HookYesNoCancel | HookIconQuestion);
    if (answer == AnswerCancel)
        return 1;
    TablePrintout out(MaterialReportTitle(kind));
    beginWait();
    // Yes prints all materials of the kind, No only the shown one.
    printout(out, answer == AnswerYes);
    endWait();
    ShowTablePrintout(this, out);
    return 1;
}

int MaterialDialog::validate()
{
    // Runs ahead of the checks, so a typed name stays in the working copy even when OK is then
    // refused.
    applyRename();
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    if (!handle())
        return 0;
    storeFields();
    // Without right 2 the edits still reach the table in memory; only the save needs the right.
    target.copyMaterialsFrom(working);
    if (!readOnly)
        target.save();
    // The specifications are handed over even when unchanged; the flag asks for a save only with
    // the right to change tables and at least one changed row.
    if (auto commit = TheMaterialSpecificationService().commit; specs && commit)
        commit(*specs, !readOnly && specChanges > 0);
    return 0;
}

// One instance for the whole program, made on the first call. Its functions may be unset, which is
// why the dialog tests each before calling it.
MaterialSpecificationService& TheMaterialSpecificationService()
{
    static MaterialSpecificationService service;
    return service;
}

// Record numbers start at 1, and numbers without a record are skipped. The pointers lead into the
// given table, so they must not outlive it.
std::vector<ParameterSet*> SpecificationsWithMaterial(const SpecificationRecords& table, int material)
{
    std::vector<ParameterSet*> found;
    for (int i = 1; i <= table.count(true); ++i)
        if (ParameterSet* set = table.recordOrNull(i); set && set->hasMatch(MaterialConditionId, material))
            found.push_back(set);
    return found;
}
