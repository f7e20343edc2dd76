#pragma once
// The ancillary page: the records of one kind at a time in a list, each edited in the record's grid
// dialog. It edits its own copy of the ancillary table and writes it back on OK; without user right 2 the
// list is read-only and nothing is saved.

#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "controls/ListView.h"
#include "tables/components/AncillaryTable.h"

class PropertySheet;
class SupplierTable;

// The selectable kinds by name, bound to an int kind (0 when nothing is chosen).
class AncillaryKindComboBox : public ComboBox {
public:
    AncillaryKindComboBox(Window* parent, int itemId, int* kind);
};

class AncillaryListView : public ListView {
public:
    enum : int { CommandNew = 3805, CommandEdit = 3806, CommandDelete = 3807, CommandClearOrigin = 3856 };

    // table: not owned.
    AncillaryListView(Window* dialog, int itemId, AncillaryTable& table, int kind, bool readOnly);

    void setKind(int kind);
    void refill() override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    void onItemActivate() override;

    // The commands once their questions are answered. newRecord runs the editor; true when kept.
    bool newRecord();
    bool editRecord(Ancillary& record);
    // The selected records of the table, in display order.
    std::vector<Ancillary*> selectedRecords();
    int removeRecords(const std::vector<Ancillary*>& records);
    int clearOrigins(const std::vector<Ancillary*>& records);
    int kind() const { return shownKind; }
    bool isReadOnly() const { return readOnly; }

private:
    int onNew(WindowMessage& m);
    int onEdit(WindowMessage& m);
    int onDelete(WindowMessage& m);
    int onClearOrigin(WindowMessage& m);
    void writeRow(int displayIndex, const Ancillary& record);
    const SupplierTable* suppliers() const;

    AncillaryTable& table;   // not owned
    int shownKind;
    bool readOnly;
};

class AncillaryPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2019;
    enum : int { ItemKindLabel = 2570, ItemKinds = 2569, ItemList = 3407, ItemPrint = 3164, ItemNew = 3408 };

    // The page copies the database's ancillary table (an empty one without a database table).
    explicit AncillaryPage(PropertySheet* sheet);

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // When every field passed: the copy into the database's table, saved with right 2.
    int validate() override;

    AncillaryTable& copy() { return working; }
    AncillaryListView* list() const { return records; }
    int shownKind() const { return kind; }

private:
    int onKindChosen(WindowMessage& m);
    int onPrint(WindowMessage& m);
    int onNew(WindowMessage& m);
    void arrange();

    AncillaryTable working;
    int kind = 1;
    AncillaryKindComboBox* kinds = nullptr;   // children of the page
    AncillaryListView* records = nullptr;
};
