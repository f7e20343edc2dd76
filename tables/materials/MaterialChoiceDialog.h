#pragma once
// Asked when a job or item file names a material and gauge that the material table lacks: create that
// material (or add the gauge to the material of that name), or use one chosen in the two pickers. The
// database's askMaterial hook shows it; Cancel leaves the material unresolved.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class GaugeComboBox;
class MaterialComboBox;
class MaterialTable;
class RadioGroup;

// "<name> x <thickness>", with " (<gauge number>)" when it has one.
String MissingMaterialDescription(const char* name, double thickness, int gaugeNumber);
// The material of that name (a new one appended when there is none) gains a gauge of the thickness and
// number at its end; the two positions come back. False (nothing changed) without a name.
bool CreateMissingMaterial(MaterialTable& table, const char* name, double thickness, int gaugeNumber, int& material,
                           int& gauge);

class MaterialChoiceDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2026;
    enum : int {
        ItemText = 2586, ItemGroup = 2587, ItemCreate = 2578, ItemUse = 2579, ItemMaterial = 2580, ItemGauge = 2577
    };
    enum : int { ChoiceCreate = 0, ChoiceUse = 1 };

    // material and gauge: the pair the pickers start on.
    MaterialChoiceDialog(Window* owner, MaterialTable& table, const char* name, double thickness, int gaugeNumber,
                         int material, int gauge);

    int onInit(WindowMessage& m) override;
    // Refused while the choice gives no material and gauge.
    int validate() override;

    int choice = ChoiceCreate;
    // The answer after OK.
    int material = -1;
    int gauge = -1;

private:
    int onChoice(WindowMessage& m);
    void enablePickers();

    MaterialTable& table;
    String name;
    double thickness;
    int gaugeNumber;
    int pickedMaterial;
    int pickedGauge;
    RadioGroup* choices = nullptr;        // children of the dialog
    MaterialComboBox* materials = nullptr;
    GaugeComboBox* gauges = nullptr;
};

// Fills the database's askMaterial hook with the dialog, over the current database's materials. Part of
// the start-up.
void InstallMaterialChoiceHook();
