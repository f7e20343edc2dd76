#pragma once
// The page of one time table: its records, each record's measures, units, result unit and per-measure
// flag, and up to four layers of times with their labour rate and the job items they apply to. It edits a
// working copy of the chosen record and writes it back when another record is chosen and on OK. Without
// user right 2 it opens read-only and saves nothing. The rules it follows live in PriceTableEditing.h.

#include "controls/CaptionedDialog.h"
#include "tables/materials/TimeTable.h"

class ComboBox;
class ImageButton;
class PropertySheet;
class RadioGroup;
class TablePrintout;
class TimeRecordComboBox;
class ToolBar;
class UnitComboBox;
class ValueGrid;

class TimeTableDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4115;
    enum : int {
        ItemRecords = 5057, ItemNew = 5058, ItemDelete = 5059, ItemPrint = 5294, ItemColumnKind = 5061,
        ItemRowKind = 5062, ItemColumnUnit = 5083, ItemRowUnit = 5084, ItemResult = 5085, ItemPerGroup = 5328,
        ItemPerItem = 5329, ItemPerMeasure = 5330, ItemGroup = 5063, ItemRate = 5851, ItemAppliesTo = 5858,
        ItemMultiply = 5852, ItemAdd = 5857, ItemFirstLayer = 5847, ItemAddLayer = 5853, ItemRemoveLayer = 5854,
        ItemLayerBar = 5859, ItemGrid = 5860
    };

    // table: not owned. record: 1-based, 0 for the table's first record.
    TimeTableDialog(PropertySheet* sheet, TimeTable& table, bool saveOnOk, bool addRemove, bool readOnly,
                    int record);

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // When every field passed: the page into the table, and saved with the save-on-OK flag.
    int validate() override;
    // The sheet's extra button applies the page as OK does, and the sheet stays open.
    int onExtraButton() override;

    // The page's commands once their questions are answered.
    // Shows the record (0: none) after storing the one shown.
    void showRecord(int index);
    void showLayer(int layer);
    // copy: the shown layer's values, else zeros. Answers the new layer, -1 when refused.
    int addLayer(bool copy);
    bool removeLayer();
    // The page stored, then every record or the shown one.
    void printout(TablePrintout& out, bool all);

    bool isReadOnly() const { return readOnly; }
    int shownRecord() const { return current; }
    int shownLayer() const { return layer; }
    const TimeRecord& workingCopy() const { return working; }
    ValueGrid* grid() const { return valueGrid; }
    ToolBar* layerBar() const { return layers; }

private:
    int onRecordChosen(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onKindChosen(WindowMessage& m);
    int onUnitChosen(WindowMessage& m);
    int onResultChosen(WindowMessage& m);
    int onLayerButton(WindowMessage& m);
    int onAddLayer(WindowMessage& m);
    int onRemoveLayer(WindowMessage& m);
    int onAdjust(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void storePage();
    void storeLayerControls();
    void loadLayerControls();
    void fillKinds(ComboBox* combo);
    void fillRates();
    void rebuildLayerButtons();
    void updateControls();
    void arrange();

    TimeTable& table;   // not owned
    bool saveOnOk;
    bool addRemove;
    bool readOnly;
    int current = 0;
    int layer = 0;
    int resultEntry = -1;
    int layerRate = 0;
    int appliesPosition = 3;
    int chosenRecord = 0;
    bool loading = false;
    TimeRecord working;
    TimeRecord blank;
    TimeRecordComboBox* records = nullptr;   // children of the page
    ComboBox* columnKinds = nullptr;
    ComboBox* rowKinds = nullptr;
    UnitComboBox* columnUnits = nullptr;
    UnitComboBox* rowUnits = nullptr;
    ComboBox* results = nullptr;
    RadioGroup* perMeasure = nullptr;
    ComboBox* rates = nullptr;
    ComboBox* applies = nullptr;
    ToolBar* layers = nullptr;
    ValueGrid* valueGrid = nullptr;
    int layerButtons = 0;
};
