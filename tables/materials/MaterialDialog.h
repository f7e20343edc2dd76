#pragma once
// The materials of one kind (sheet materials or insulation) with their gauges, on a working copy of the
// material table that OK writes back. Without user right 2 nothing can be added, deleted or renamed, and
// OK copies the edits into the table in memory but saves nothing. For sheet materials it keeps a working
// copy of the specifications too: a copied material may join the rows of the one it copies, a deleted one
// leaves them, and OK puts the copy into the database (saved when it changed).

#include "controls/CaptionedDialog.h"
#include "tables/materials/MaterialSpecifications.h"
#include "tables/materials/MaterialTable.h"

#include <memory>

class EditBox;
class GaugeListView;
class MaterialComboBox;
class NumberEdit;
class PropertySheet;
class TablePrintout;

class MaterialDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2025;
    enum : int {
        ItemMaterials = 2574, ItemDescription = 2575, ItemDensity = 2573, ItemDensityUnit = 2582, ItemOrigin = 3399,
        ItemNew = 2571, ItemDelete = 2576, ItemPrint = 3165, ItemClearOrigin = 3402, ItemNewGauge = 3395,
        ItemGauges = 3394
    };

    // target: not owned. index: the material shown first, -1 for the first of the kind.
    MaterialDialog(PropertySheet* sheet, MaterialTable& target, int kind, int options, int index);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The commands once their questions are answered.
    void showMaterial(int index);
    // intoSpecifications: the new material gets a copy of every specification row of the shown one.
    int newMaterial(bool copyShown, bool intoSpecifications = false);
    // Its specification rows go with it.
    bool deleteMaterial();
    bool clearOrigin();
    // A rename typed into the list; false when there was none to take.
    bool applyRename();
    void printout(TablePrintout& out, bool all);

    MaterialTable& workingTable() { return working; }
    int shownMaterial() const { return current; }
    GaugeListView* gaugeList() const { return gauges; }
    bool isReadOnly() const { return readOnly; }
    // The working specifications (none for insulation or without the service) and how many rows changed.
    const SpecificationRecords* workingSpecifications() const { return specs.get(); }
    int specificationChanges() const { return specChanges; }

private:
    int onChosen(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onClearOrigin(WindowMessage& m);
    int onNewGauge(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void storeFields();
    void refillMaterials();

    MaterialTable& target;   // not owned
    MaterialTable working;
    std::unique_ptr<SpecificationRecords> specs;
    int specChanges = 0;
    int kind;
    int options;
    int current = -1;
    int chosen = -1;
    bool readOnly;
    bool busy = false;
    String description;
    double density = 0;
    MaterialComboBox* materials = nullptr;   // children of the dialog
    EditBox* descriptionEdit = nullptr;
    NumberEdit* densityEdit = nullptr;
    GaugeListView* gauges = nullptr;
};
