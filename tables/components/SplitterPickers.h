#pragma once
// Where the splitter table shows itself: a drop-down list that picks a record for a splitter reference
// (the record form's field 112 among others), and the list of the splitter page with its three page
// modes (blade, costs, drawing). Both read a splitter table that they do not own; by default the current
// database's.

#include "controls/ComboBox.h"
#include "controls/ListView.h"

class Splitter;
class SplitterTable;

class SplitterComboBox : public ComboBox {
public:
    // Bound to a 1-based splitter number; filled at once (the none entry, number 0, first when asked).
    SplitterComboBox(Window* parent, int itemId, int* splitter, const SplitterTable* table = nullptr,
                     bool withNone = true);
    SplitterComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* splitter,
                     const SplitterTable* table = nullptr, bool withNone = true);

    // The filled records by their description, in slot order, each carrying its number.
    void fill();

private:
    const SplitterTable* table;   // not owned; null: the current database's
    bool withNone;
};

class SplitterListView : public ListView {
public:
    // The page modes: the blade values, the costs, the drawing.
    enum : int { ModeBlade = 0, ModeCosts = 1, ModeDrawing = 2, ModeCount = 3 };

    SplitterListView(Window* parent, LayoutRule* rule, int controlId, const SplitterTable* table = nullptr,
                     int mode = ModeBlade);

    // One row per filled record in slot order; the columns fitted to their texts.
    void refill() override;
    // Rebuilds the columns of the mode and refreshes every row.
    void setMode(int mode);
    int mode() const { return pageMode; }
    // The 1-based number of the record in the row; 0 for none.
    int numberAt(int displayIndex);

    // The column headings and widths of a mode (the name column first), and a record's cell texts.
    static int modeColumnCount(int mode);
    static String modeColumnHeading(int mode, int column);
    static int modeColumnWidth(int mode, int column);
    static String cellText(const Splitter& splitter, int mode, int column);

private:
    void makeColumns();
    void showRow(int displayIndex, const Splitter& splitter);
    const SplitterTable& source() const;

    const SplitterTable* table;   // not owned; null: the current database's
    int pageMode;
};

// The record form's splitter picker (field 112) on a job item's splitter reference. Part of the splitter
// table's registration.
void RegisterSplitterFormField();
