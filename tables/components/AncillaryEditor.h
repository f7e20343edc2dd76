#pragma once
// Where one ancillary record is edited and picked: the record's grid dialog (its name and the rates its
// kind applies, the supplier price among them), the picker of a record of one kind, and the grid cells
// that show and edit a record number and a supplier price. The texts and encodings are those of
// AncillaryEditing.h.

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/MultiboxCell.h"

class Ancillary;
class AncillaryTable;
class Multibox;
class SupplierTable;

class AncillaryComboBox : public ComboBox {
public:
    // Bound to a 1-based record number; the records of the kind by name (natural order, ignoring case),
    // after message 38 (number 0) with withNone. table: not owned; null: the current database's.
    AncillaryComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* record, int kind,
                      const AncillaryTable* table, bool withNone);
    void fill();

private:
    int kind;
    const AncillaryTable* table;   // not owned
    bool withNone;
};

// A record number of one kind; its text tells a record of another kind or an empty slot apart.
class AncillaryCell : public EditorCell {
public:
    AncillaryCell(Multibox* grid, int* record, int kind, const AncillaryTable* table, bool withNone, int tabOrder);
    AncillaryCell(Multibox* grid, double* record, int kind, const AncillaryTable* table, bool withNone, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    // The editor's choice becomes the cell's value.
    int save() override;
    void releaseEditor(Control* released) override;

private:
    int kind;
    const AncillaryTable* table;   // not owned
    bool withNone;
    int picked = 0;                // what the editor is bound to
};

// The price per piece of a supplier-priced record: a plain price, or one of the suppliers' items priced
// per piece, chosen from the list.
class SupplierPriceCell : public NumberChoiceCell {
public:
    // record and suppliers: not owned.
    SupplierPriceCell(Multibox* grid, Ancillary& record, const SupplierTable& suppliers, int tabOrder);

    int load() override;
    int save() override;

private:
    Ancillary& record;
    double shown = 0;
};

class AncillaryEditor : public FormDialog {
public:
    static constexpr int TemplateId = 2017;
    enum : int { ItemGrid = 2550 };

    // record: not owned; the grid writes into it on OK.
    AncillaryEditor(Window* owner, Ancillary& record, bool readOnly);

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return table; }
    // The grid's row of the name (0) and of the per-piece price, -1 when the kind has none.
    int priceRow() const { return piecePriceRow; }

private:
    Ancillary& record;
    bool readOnly;
    Multibox* table = nullptr;   // child of the dialog
    int piecePriceRow = -1;
};
