#pragma once
// The pickers of the cost table editors: difficulty records and hourly rates (combo boxes and a grid
// cell), notes (an editable combo box and a grid cell), and the numbered entry lists (a combo box bound
// to a value history or an int, a grid cell, and the two text cells of the list pages).

#include "controls/ComboBox.h"
#include "controls/MultiboxCell.h"
#include "database/PickerCell.h"

class CostTable;
class NoteTable;
class NumberedEntry;
class NumberedEntryList;
class ValueHistory;

// The table a picker lists: the given one, else the current database's (null when there is none).
CostTable* PickerCosts(CostTable* given);
NoteTable* PickerNotes(NoteTable* given);

// A 1-based difficulty record index; entries by number or name (CostRecordEntries), the item data the index.
class CostRecordComboBox : public ComboBox {
public:
    CostRecordComboBox(Window* parent, int itemId, int* index, CostTable* table, bool withNone, bool withMinusOne,
                       bool withMinusTwo);
    // In place inside a grid or a panel (WS_VSCROLL added).
    CostRecordComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index, CostTable* table,
                       bool withNone, bool withMinusOne, bool withMinusTwo);

    // Answers the number of records listed.
    int fill(CostTable* table, bool withNone, bool withMinusOne, bool withMinusTwo);
    // Again from the table and options it was made with.
    int refill() { return fill(costs, withNone, withMinusOne, withMinusTwo); }
    int load() override;

private:
    CostTable* costs;
    bool withNone, withMinusOne, withMinusTwo;
};

// A 0-based rate index of one rate list (FabricationRates or InstallationRates).
class HourlyRateComboBox : public ComboBox {
public:
    HourlyRateComboBox(Window* parent, int itemId, int* index, CostTable* table, int list, bool withValues);
    HourlyRateComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index, CostTable* table,
                       int list, bool withValues);

    // Answers the number of entries.
    int fill(CostTable* table, int list, bool withValues);
    int refill() { return fill(costs, list, withValues); }
    int load() override;

private:
    CostTable* costs;
    int list;
    bool withValues;
};

// A rate index in a component table's grid: shows the rate's name, edited with the rate list.
class HourlyRateCell : public EditorCell {
public:
    HourlyRateCell(Multibox* grid, int* index, CostTable* table, int list, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

private:
    CostTable* costs;
    int list;
};

// A text with every note of a notes table (the database's when none is given) offered; any text may be typed.
class NoteComboBox : public EditComboBox {
public:
    NoteComboBox(Window* parent, int itemId, String* text, NoteTable* notes);
    // In place (CBS_AUTOHSCROLL | CBS_DROPDOWN | WS_VSCROLL added).
    NoteComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* text, NoteTable* notes);

    void fill();

private:
    NoteTable* notes;
};

// A text in a grid, edited with a NoteComboBox.
class NoteCell : public PickerCell {
public:
    NoteCell(Multibox* grid, String* text, NoteTable* notes, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

private:
    NoteTable* notes;
};

// The entries of a numbered entry list ("%3i: name (link)", data the number), bound to a value history
// (every change of the choice kept with its time) or to an int.
class NumberedEntryCombo : public ComboBox {
public:
    NumberedEntryCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId, ValueHistory* history,
                       const NumberedEntryList* list);
    NumberedEntryCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* number,
                       const NumberedEntryList* list);
    NumberedEntryCombo(Window* parent, int itemId, int* number, const NumberedEntryList* list);

    void fill();
    int load() override;
    int save() override;

private:
    void setUpList();
    void offerNotGiven();

    const NumberedEntryList* list;
    ValueHistory* history = nullptr;
    int chosen = 0;          // what the combo edits in the history form
};

// An entry number of one list in a grid: message 2463 when negative, else the entry's text.
class NumberedEntryCell : public EditorCell {
public:
    NumberedEntryCell(Multibox* grid, int* number, const NumberedEntryList* list, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

private:
    const NumberedEntryList* list;
};

// A text that, when stored, holds '#' for every character a file name may not hold.
class FileNameCell : public TextCell {
public:
    FileNameCell(Multibox* grid, String* variable, int tabOrder) : TextCell(grid, variable, tabOrder) {}
    int save() override;
};

// An entry's name; shown with " (linked file)" when the entry has one.
class EntryNameCell : public TextCell {
public:
    EntryNameCell(Multibox* grid, NumberedEntry* entry, int tabOrder);
    void text(String& out) override;

private:
    NumberedEntry* entry;
};
