#pragma once
// The facings' windows: the list of the material table's facings with its commands and print-out, the
// grid dialog of one facing, the facing picker, and the defaults sheet's facing page, which edits a copy of
// the database's facings and on OK copies them back and saves the material table.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "database/TablePrintout.h"
#include "foundation/DynPtrArray.h"
#include "tables/materials/Facing.h"
#include "tables/materials/MaterialTable.h"

#include <vector>

class Multibox;
class PropertySheet;

// The text of a facing list cell (columns 0 to 4) and its heading.
String FacingListCell(const Facing& facing, int column);
String FacingListHeading(int column);
// The facings as the print-out lists them: per facing its heading and a table of its values.
void PrintFacings(TablePrintout& out, const std::vector<const Facing*>& facings);

class FacingDialog : public FormDialog {
public:
    // The one-record grid dialog of the material tables (tables/materials/resources/materials.rc).
    static constexpr int TemplateId = 2017;
    enum : int { ItemGrid = 2550 };

    // facing: not owned; written on OK only.
    FacingDialog(Window* owner, Facing& facing, bool readOnly);
    ~FacingDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    Multibox* grid() const { return values; }
    Facing& workingCopy() { return working; }

private:
    Facing& facing;
    Facing working;
    bool readOnly;
    DynPtrArray<String> yesNo{true, 2};
    DynPtrArray<String> rates{true, 8};
    Multibox* values = nullptr; // a child of the dialog
};

class FacingListView : public ListView {
public:
    enum : int { CommandNew = 3805, CommandEdit = 3806, CommandDelete = 3807, CommandPrint = 3297,
                 CommandClearOrigin = 3856 };

    // table: the facings shown (not owned; may be given later with fill).
    FacingListView(Window* dialog, int itemId, MaterialTable* table);

    // Lists every facing of the table in list order; answers the number of rows.
    int fill(MaterialTable* table);
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    void onItemActivate() override;

    // A new facing named "New" through the dialog; cancelled, the list and the table stay as they were.
    bool newFacing();
    bool editFacing(Facing& facing);
    std::vector<Facing*> selectedFacings();
    int removeFacings(const std::vector<Facing*>& facings);
    int clearOrigins(const std::vector<Facing*>& facings);
    // The chosen facings (all: every row) into a print-out shown in the print window.
    void print(bool all);
    MaterialTable* table() const { return shown; }

private:
    int onNew(WindowMessage& m);
    int onEdit(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onClearOrigin(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void writeRow(int displayIndex, const Facing& facing);

    MaterialTable* shown = nullptr; // not owned
    bool readOnly;
    bool columnsMade = false;
};

// The facing picker: every facing's label in list order with its 1-based index as item data, after an
// entry "None" (data 0) when asked; bound to the facing index.
class FacingComboBox : public ComboBox {
public:
    FacingComboBox(Window* parent, int itemId, int* variable, const MaterialTable* table, bool withNone);

    void fillFacings();
    int save() override;
    int load() override;

private:
    int* variable; // not owned
    const MaterialTable* table; // not owned
    bool withNone;
};

// The facing page of the defaults sheet.
class MaterialTablePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2134;
    enum : int { ItemList = 2541, ItemNew = 2542, ItemPrint = 3296 };

    // target: the database's material table (not owned).
    MaterialTablePage(PropertySheet* sheet, MaterialTable& target);

    int onInit(WindowMessage& m) override;
    int validate() override;

    MaterialTable& copy() { return working; }
    FacingListView* list() const { return view; }

private:
    int onNew(WindowMessage& m);
    int onPrintAll(WindowMessage& m);

    MaterialTable& target;
    MaterialTable working;
    FacingListView* view = nullptr; // a child of the page
};
