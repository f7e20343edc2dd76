#pragma once
// The DXF layer assignment page. On the set-up options it edits both lists the set-up keeps: the import
// list (each DXF layer of a drawing read: its layer record, its tool and how its elements and texts are
// taken) and the export list (each tool of a nest schedule written: its layer record, or a layer with a
// colour of its own). On the export sheet it is the single page and shows one entry per exported tool
// (the null tool, cutting, marking). The page edits copies; OK writes them into the set-up and saves it,
// for a user with the right to change the tables only.
//
// LayerAssignmentEditing is the page's data logic without a window.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/machines/LayerToolAssignment.h"

#include <memory>
#include <vector>

class Bitmap;
class Database;
class Multibox;
class RadioGroup;
class Setup;

// One entry of the tool list: what it shows and the tool it stands for.
struct LayerToolChoice {
    String text;
    String value;
};

class LayerAssignmentEditing {
public:
    // layerRecords: the layer page's records (not owned; null: no layer page, as on the export sheet).
    LayerAssignmentEditing(bool exportSheet, const DynPtrArray<LayerToolAssignment>* layerRecords);

    // The tool and layer lists from the database's machines and the layer records, and the working records
    // from the set-up's lists.
    void load(Database& database);

    // The kind of records shown: 4 (export) on the export sheet and while the export list is shown, else 3.
    int32_t shownKind() const;
    // The records shown, in list order.
    std::vector<LayerToolAssignment*> shownRecords() const;
    // A record's place in the tool and layer lists; the first entry when it is not there.
    int toolIndex(const LayerToolAssignment& record) const;
    int layerIndex(const LayerToolAssignment& record) const;
    // A chosen entry into the record; nothing for an index outside the list.
    void setTool(LayerToolAssignment& record, int index) const;
    void setLayer(LayerToolAssignment& record, int index) const;
    // A new record of the list shown, named by the next row number, with the first tool and layer and a
    // colour of its own.
    LayerToolAssignment* addRow();
    // Deletes the record (one of the working ones).
    void removeRecord(LayerToolAssignment* record);
    // OK: the working records into the set-up (see the page).
    void apply(Setup& setup) const;

    bool exportSheet;
    const DynPtrArray<LayerToolAssignment>* layerRecords;   // not owned
    std::vector<LayerToolChoice> tools;
    std::vector<String> layers;
    LayerToolAssignmentList working;
};

// The set-up's DXF layer assignments (both lists in one) and the export choice that goes with them.
DynPtrArray<Persistent>& LayerAssignmentsOf(Setup& setup);
int32_t& LayerExportChoiceOf(Setup& setup);

class LayerAssignmentPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2093;
    enum : int {
        ItemGrid = 3176, ItemAddRow = 3188, ItemListGroup = 3193, ItemImportList = 3201, ItemExportList = 3202,
        ItemChoiceGroup = 3190, ItemByTool = 3191, ItemByLayer = 3192
    };

    // layerRecords: as LayerAssignmentEditing's. exportSheet: the single page of the export sheet.
    LayerAssignmentPage(PropertySheet* sheet, bool exportSheet, const DynPtrArray<LayerToolAssignment>* layerRecords);
    ~LayerAssignmentPage() override;

    int onInit(WindowMessage& m) override;
    // When every field passed and the user may change the tables: the records into the set-up, saved.
    int validate() override;

    const LayerAssignmentEditing& editing() const { return edit; }
    Multibox* grid() const { return table; }
    // The grid column of each kind of cell in the list shown; -1 when the list has none.
    int columnOf(int kind) const;
    enum : int {
        ColumnEnabled, ColumnTool, ColumnLayer, ColumnName, ColumnColour, ColumnFlag, ColumnDelete, ColumnKinds
    };

private:
    int onCellChanged(WindowMessage& m);
    int onListChosen(WindowMessage& m);
    int onAddRow(WindowMessage& m);

    // The grid's choices into the records.
    void writeBack();
    // Columns and rows for the list shown.
    void rebuild();
    // The row's cells but its check and delete cells follow its enabled flag.
    void followEnabled(int row);

    LayerAssignmentEditing edit;
    Multibox* table = nullptr;          // a child of the page
    RadioGroup* listGroup = nullptr;    // children of the page
    RadioGroup* choiceGroup = nullptr;
    std::vector<LayerToolAssignment*> rows;   // the records of the rows shown
    std::vector<int> toolChoices;             // per row
    std::vector<int> layerChoices;
    int columns[ColumnKinds] = {};
    DynPtrArray<String> toolTexts{true, 32};
    DynPtrArray<String> layerTexts{true, 32};
    DynPtrArray<String> optionTexts{true, 32};
    DynPtrArray<String> flagTexts{true, 32};
    std::unique_ptr<Bitmap> unchecked, checked, deleteImage;
};
