#pragma once
// The data side of the layer page: a working copy of the database's layer table shown a tab at a time
// (cut layers, kind 0; uncut layers, kinds 1 and 2), the rows' table positions and tool choices, new rows
// with their default names, and OK writing the copy back.

#include "foundation/String.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/LayerAssignmentPage.h"

#include <vector>

class Database;

class LayerEditing {
public:
    enum : int { TabCut = 0, TabUncut = 1 };

    // A copy of the table; the tool choices as the DXF layer assignment page lists them (the null tool
    // first, then each tool type and its tool tables, the set-up's default tool at the front).
    LayerEditing(const LayerTable& table, std::vector<LayerToolChoice> toolChoices);
    // The tool choices of the database's machines.
    static std::vector<LayerToolChoice> ToolChoicesOf(Database& database);

    // The rows' tool choices into their records, then the rows of the tab.
    void showTab(int tab);
    int rowCount() const { return int(rowPositions.size()); }
    LayerToolAssignment* rowRecord(int row);
    // The first tool choice whose code equals the record's tool (case counts); 0 when none.
    int toolIndex(const LayerToolAssignment& record) const;
    // A new layer on the tab shown, in the copy's first free slot, named "<layer> 1" .. "<layer>10" by the
    // new row number; answers its row.
    int addRow();
    // Deletes the row's layer from the copy; its slot stays empty.
    void removeRow(int row);
    // The rows' tool choices into their records.
    void storeTools();
    // OK: the database's table becomes a copy of the working one.
    void apply(LayerTable& target);

    LayerTable working;
    std::vector<LayerToolChoice> tools;
    int shownTab = TabCut;
    std::vector<int> rowPositions;   // 1-based table position per row
    std::vector<int> rowTools;       // tool choice per row (cut tab)
};
