#pragma once
// The stress loading editor: a page of the sheet "Stress Loading Tables" that the nesting options open. The
// records by material name in a list, the chosen record's two loadings in the value grid (sizes down,
// thicknesses across, a toggle per loading), and new, delete and rename. It edits a working copy and copies
// it back on OK; the caller saves.
//
// Only an administrator edits: anyone else sees the records read-only.

#include "controls/CaptionedDialog.h"
#include "database/ValueTable.h"
#include "tables/components/StressLoadTable.h"

class ComboBox;
class ImageButton;
class ToolBar;
class ValueGrid;

class StressLoadPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2101;
    enum : int {
        GridId = 101, LayerBarId = 102, FirstLayerId = 103, SecondLayerId = 104, RecordListId = 3245,
        NewId = 3246, DeleteId = 3051, RenameId = 3052, GroupId = 3247
    };

    // edited stays the caller's.
    StressLoadPage(PropertySheet* sheet, StressLoadTable& edited);

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // When every field passed and the grid took its open cell: the working copy into the edited table.
    int validate() override;

    // The logged-in user may change the records (the administrator bit).
    static bool mayEdit();

    // What the buttons do once their dialogs have the answer; each refused without the right to edit.
    // A new record of that material's name, chosen and shown; answers its position, -1 when refused.
    int addRecord(const char* materialName);
    // The record at the position goes; the list chooses the one after it, else the one before.
    bool deleteRecord(int position);
    bool renameRecord(int position, const char* name);
    // Shows the record at the position (-1: none) with the grid on its first loading.
    void showRecord(int position);
    // 0 or 1: the loading the grid shows.
    void showLayer(int layer);

    const StressLoadTable& copy() const { return working; }
    int shownRecord() const { return current; }
    ValueGrid* grid() const { return valueGrid; }
    ComboBox* recordList() const { return records; }
    ToolBar* layerBar() const { return layers; }

private:
    int onRecordChosen(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onRename(WindowMessage& m);
    int onLayerButton(WindowMessage& m);
    void fillRecordList();
    void keepGridValues();
    void updateControls();
    void arrange();

    StressLoadTable& edited;   // not owned
    StressLoadTable working;
    ValueTable blank;          // what the grid shows while no record is chosen
    int current = -1;
    ComboBox* records = nullptr;       // children of the page
    ValueGrid* valueGrid = nullptr;
    ToolBar* layers = nullptr;
    ImageButton* newButton = nullptr;
    ImageButton* deleteButton = nullptr;
    ImageButton* renameButton = nullptr;
};

// Opens the sheet "Stress Loading Tables" on the current database's table; when it is closed with OK the
// table takes the page's copy and is saved (told when it cannot be written). Answers whether it was
// accepted. The nesting options' stress loading command runs it.
bool EditStressLoading(Window* owner);
