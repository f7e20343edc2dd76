#pragma once
// Where the support, damper and air turn tables are picked from: a drop-down list of a table's records
// bound to a 1-based number, and the grid cell that shows a number by its record's name and edits it with
// that list. The record form's fields 113 (air turn), 242 (support, with the support count) and 361
// (damper) use the lists; specification and stiffener grids use the cells.

#include "controls/ComboBox.h"
#include "controls/MultiboxCell.h"
#include "database/PickerCell.h"

class AirturnTable;
class DamperTable;
class SupportTable;

// A drop-down list of one table's records by display name, each carrying its number, after the none
// entry (message 38, number 0) when asked. Filled at once and on fill.
class SupportComboBox : public ComboBox {
public:
    // table: not owned; null: the current database's.
    SupportComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                    const SupportTable* table = nullptr, bool withNone = true);
    void fill();

private:
    const SupportTable* table;
    bool withNone;
};

class DamperComboBox : public ComboBox {
public:
    DamperComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                   const DamperTable* table = nullptr, bool withNone = true);
    void fill();

private:
    const DamperTable* table;
    bool withNone;
};

class AirturnCombo : public ComboBox {
public:
    AirturnCombo(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                 const AirturnTable* table = nullptr, bool withNone = true);
    void fill();

private:
    const AirturnTable* table;
    bool withNone;
};

// The support's display name.
class SupportCell : public RecordPickerCell {
public:
    SupportCell(Multibox* grid, int* index, const SupportTable* table, int tabOrder);
    SupportCell(Multibox* grid, double* index, const SupportTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const SupportTable* table;   // not owned; null: the current database's
};

// The damper's name; the number held as an int or a double.
class DamperCell : public RecordPickerCell {
public:
    DamperCell(Multibox* grid, int* index, const DamperTable* table, int tabOrder);
    DamperCell(Multibox* grid, double* index, const DamperTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const DamperTable* table;
};

// The air turn's name.
class AirturnCell : public RecordPickerCell {
public:
    AirturnCell(Multibox* grid, int* index, const AirturnTable* table, int tabOrder);
    AirturnCell(Multibox* grid, double* index, const AirturnTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const AirturnTable* table;
};

// The record form's fields 113, 242 and 361 with their caption links, and the caption link of the splitter
// field 112; part of the tables' registration.
void RegisterFurtherFormFields();
