/*
 * Settles which material and gauge stand for a name, thickness and gauge number, either by adding
 * the pair to the table or by taking one that is already there. The hook set by
 * InstallMaterialChoiceHook builds the dialog, runs it and copies the answer out only when it was
 * accepted. Inside, the radio buttons write choice, which decides both whether the pickers are
 * enabled and which branch validate takes. The dialog's own material and gauge stay -1 until
 * validate has found a pair.
 */
#include "tables/materials/MaterialChoiceDialog.h"

#include "controls/Button.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

namespace {
enum : int { TextChoiceMaterial = 134, TextChoiceNotFound = 326, TextChoiceNone = 38, TextChoiceCaption = 1883 };
}  // namespace

String MissingMaterialDescription(const char* name, double thickness, int gaugeNumber)
{
    String text;
    text.format("%s x %2.3f", name ? name : "", thickness);
    if (gaugeNumber != 0)
        text.appendFormat(" (%i)", gaugeNumber);
    return text;
}

bool CreateMissingMaterial(MaterialTable& table, const char* name, double thickness, int gaugeNumber, int& material,
                           int& gauge)
{
    if (!name || !*name)
        return false;
    int found = table.findByName(name);
    if (found < 0) {
        auto* made = new Material(MaterialSheet);
        made->name = name;
        made->description = name;
        made->legacyLabel = DictionaryText(TextChoiceNone);
        found = table.addMaterial(made);
    }
    Material* target = table.materialSlot(found);
    // Position -1 appends, so the new gauge sits in the last slot and its index is the count less
    // 1. addGauge may use an empty slot further up, which that index would not point at.
    target->gauges.insertAt(new Gauge(thickness, gaugeNumber), -1);
    material = found;
    gauge = target->gaugeCount() - 1;
    return true;
}

MaterialChoiceDialog::MaterialChoiceDialog(Window* owner, MaterialTable& materialTable, const char* missingName,
                                           double missingThickness, int missingGaugeNumber, int startMaterial,
                                           int startGauge)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), table(materialTable), name(missingName ? missingName : ""),
      thickness(missingThickness), gaugeNumber(missingGaugeNumber), pickedMaterial(startMaterial),
      pickedGauge(startGauge)
{
    choice = name.isEmpty() ? ChoiceUse : ChoiceCreate;
}

int MaterialChoiceDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), DictionaryText(TextChoiceCaption));
    String text;
    text.format("%s %s %s.", DictionaryText(TextChoiceMaterial),
                MissingMaterialDescription(name.c_str(), thickness, gaugeNumber).c_str(),
                DictionaryText(TextChoiceNotFound));
    SetDlgItemTextA(handle(), ItemText, text.c_str());
    choices = new RadioGroup(this, ItemGroup, ItemCreate, ItemUse, &choice);
    choices->onClick(this, &MaterialChoiceDialog::onChoice);
    // The gauge picker is made first because the material picker is handed a pointer to it.
    gauges = new GaugeComboBox(this, ItemGauge, &pickedGauge);
    materials = new MaterialComboBox(this, ItemMaterial, &pickedMaterial, &table, gauges, MaterialSheet, false);
    choices->load();
    enablePickers();
    return 1;
}

int MaterialChoiceDialog::onChoice(WindowMessage&)
{
    // save brings choice up to date with the clicked button before enablePickers reads it.
    choices->save();
    enablePickers();
    return 1;
}

void MaterialChoiceDialog::enablePickers()
{
    const bool use = choice == ChoiceUse;
    EnableWindow(GetDlgItem(handle(), ItemMaterial), use);
    EnableWindow(GetDlgItem(handle(), ItemGauge), use);
    // Creating needs a name to create.
    EnableWindow(GetDlgItem(handle(), ItemCreate), !name.isEmpty());
}

int MaterialChoiceDialog::validate()
{
    int refused = FormDialog::validate();
    if (refused)
        return refused;
    // Both stay -1 when CreateMissingMaterial refuses an empty name, so the check below covers
    // that case along with a negative pick.
    int m = -1;
    int g = -1;
    if (choice == ChoiceCreate) {
        CreateMissingMaterial(table, name.c_str(), thickness, gaugeNumber, m, g);
    } else {
        m = pickedMaterial;
        g = pickedGauge;
    }
    if (m < 0 || g < 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        // Cleared because the hook reads accepted after run to decide whether there is an answer.
        accepted = 0;
        return 1;
    }
    material = m;
    gauge = g;
    return 0;
}

void InstallMaterialChoiceHook()
{
    // material and gauge serve both ways: they give the pair the pickers start on and receive the
    // answer. When 0 is returned they are left as they came.
    TheDatabaseHooks().askMaterial = [](const char* name, double thickness, int gaugeNumber, int& material,
                                        int& gauge) -> int {
        MaterialTable* table = MaterialsOf(GetDatabase());
        if (!table)
            return 0;
        Window* owner = TheApp() ? TheApp()->mainWindow : nullptr;
        MaterialChoiceDialog dialog(owner, *table, name, thickness, gaugeNumber, material, gauge);
        dialog.run(1);
        if (!dialog.accepted)
            return 0;
        material = dialog.material;
        gauge = dialog.gauge;
        return 1;
    };
}
