#pragma once
// The gauges of the material shown in the material dialog: their list, and the grid dialog in which one
// gauge is made or changed, with its sheet sizes when the options ask for them. Both follow the material
// kind: sheet materials show the decoiler flag, insulation the allowance, the labour times with their
// rates and the extra lengths.

#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "foundation/DynPtrArray.h"
#include "tables/materials/Gauge.h"

class Material;
class Multibox;

// Options bit: the gauge dialog shows the sheet-size grid.
enum : int { GaugeOptionSheetSizes = 0x1000 };

// The grid dialog's template has the sheet-size grid above the main one; without it the main grid takes
// its place.
void ArrangeGridDialog(HWND dialog, bool withSizes);

class GaugeDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2017;
    enum : int { ItemGrid = 2550, ItemSizes = 2553 };

    // gauge: not owned; written on OK only.
    GaugeDialog(Window* owner, Gauge& gauge, int kind, int options, bool readOnly);
    ~GaugeDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The size grid's clicks: select row j, append a size, remove row j.
    void chooseSheet(int j);
    void appendSheet();
    void removeSheet(int j);
    const Gauge& workingCopy() const { return working; }
    Multibox* grid() const { return values; }
    Multibox* sizeGrid() const { return sizes; }

private:
    int onSizeClicked(WindowMessage& m);
    void buildSizes();

    Gauge& gauge;
    Gauge working;
    int kind;
    int options;
    bool readOnly;
    DynPtrArray<String> yesNo{true, 2};
    DynPtrArray<String> rates1{true, 8};
    DynPtrArray<String> rates2{true, 8};
    Multibox* values = nullptr;   // children of the dialog
    Multibox* sizes = nullptr;
};

class GaugeListView : public ListView {
public:
    enum : int { CommandNew = 3805, CommandEdit = 3806, CommandDelete = 3807, CommandClearOrigin = 3856 };

    GaugeListView(Window* dialog, int itemId, int kind, int options, bool readOnly);

    // The material's gauges (null: none); answers the number of rows.
    int fill(Material* material);
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    void onItemActivate() override;

    bool newGauge();
    bool editGauge(Gauge& gauge);
    std::vector<Gauge*> selectedGauges();
    int removeGauges(const std::vector<Gauge*>& gauges);
    int clearOrigins(const std::vector<Gauge*>& gauges);
    Material* material() const { return shown; }
    bool isReadOnly() const { return readOnly; }

private:
    int onNew(WindowMessage& m);
    int onEdit(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onClearOrigin(WindowMessage& m);
    void writeRow(int displayIndex, const Gauge& gauge);

    Material* shown = nullptr;   // not owned
    int kind;
    int options;
    bool readOnly;
    bool columnsMade = false;
};

// The text of a gauge list cell (column 0..11 by kind).
String GaugeListCell(const Gauge& gauge, int column, int kind);
String GaugeListHeading(int column, int kind);
