#pragma once
// Where the user chooses a seam or a notch: drop-down lists of the seam and notch tables bound to a record
// index by item data, and the grid cells that show the chosen record and edit it with those lists. They
// read the tables and never change them.

#include "controls/ComboBox.h"
#include "database/PickerCell.h"

class NotchTable;
class SeamTable;

// The seam filter that lists every seam, with or without a corner notch.
constexpr int SeamNotchAny = -1;

class SeamComboBox : public ComboBox {
public:
    // table null: the database's. notchFilter 0 or 1 lists only seams whose hasNotch equals it. withNone
    // puts a first item with data 0 reading message 38, or noneText when it is not -1.
    SeamComboBox(Window* parent, int controlId, int* bound, const SeamTable* table, bool withNone, int notchFilter,
                 int noneText);
    SeamComboBox(Window* parent, LayoutRule* rule, unsigned style, int* bound, const SeamTable* table,
                 bool withNone, int notchFilter, int noneText, int controlId = CellEditorId);

    // Refills from the table (null: the database's) and reloads the bound value.
    void setTable(const SeamTable* newTable);
    void fill();

private:
    const SeamTable* table;   // not owned
    bool withNone;
    int notchFilter;
    int noneText;
};

class NotchComboBox : public ComboBox {
public:
    // The built-ins asked for come first (0 with none; 32000 and 32001 with built-ins; 32002), then the
    // table's records sorted by name with digits compared by value.
    NotchComboBox(Window* parent, int controlId, int* bound, const NotchTable* table, bool withNone,
                  bool withBuiltIns, bool with32002);
    NotchComboBox(Window* parent, LayoutRule* rule, unsigned style, int* bound, const NotchTable* table,
                  bool withNone, bool withBuiltIns, bool with32002, int controlId = CellEditorId);

    void setTable(const NotchTable* newTable);
    void fill();
    // Nothing selected saves 0.
    int save() override;
    // A value the list does not offer selects the none item when there is one, else nothing.
    int load() override;

private:
    const NotchTable* table;   // not owned
    bool withNone;
    bool withBuiltIns;
    bool with32002;
};

// A seam index in a grid: the seam's display name when its slot holds one that passes the filter; message
// 2463 for an index given differently by several records; else message 38 (or noneText), with "*" for an
// index other than 0.
class SeamChoiceCell : public RecordPickerCell {
public:
    SeamChoiceCell(Multibox* grid, int* bound, const SeamTable* table, int notchFilter, int tabIndex,
                   int noneText = -1);
    SeamChoiceCell(Multibox* grid, double* bound, const SeamTable* table, int notchFilter, int tabIndex,
                   int noneText = -1);

    void text(String& out) override;

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const SeamTable* table;   // not owned
    int notchFilter;
    int noneText;
};

// A notch index in a grid: the plain name of its record or built-in notch; else message 38 with "*" for
// an index other than 0. The corner-notch form also offers 32002.
class NotchChoiceCell : public RecordPickerCell {
public:
    NotchChoiceCell(Multibox* grid, int* bound, const NotchTable* table, int tabIndex, bool with32002 = false);
    NotchChoiceCell(Multibox* grid, double* bound, const NotchTable* table, int tabIndex, bool with32002 = false);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const NotchTable* table;   // not owned
    bool with32002;
};
