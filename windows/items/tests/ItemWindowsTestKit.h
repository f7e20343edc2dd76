#pragma once
// What the item window tests share: the program's stored classes and report fields registered once, and a
// list of rows that the folder layout operations can work on without a window.

#include "windows/items/FolderLayout.h"

#include <string>
#include <vector>

namespace itemtests {

// Registers every stored class and the report fields, once per test program.
void RegisterItemWindowTestClasses();

struct LayoutRow {
    std::string name;
    int order = -1;
    IntPoint large = NoIconPosition();
    IntPoint small = NoIconPosition();
};

class LayoutRowList : public FolderLayoutRows {
public:
    explicit LayoutRowList(std::vector<LayoutRow> rows) : rows(std::move(rows)) {}

    int rowCount() const override { return int(rows.size()); }
    String rowName(int row) const override { return String(rows[size_t(row)].name.c_str()); }
    int rowOrder(int row) const override { return rows[size_t(row)].order; }
    void setRowOrder(int row, int order) override { rows[size_t(row)].order = order; }
    IntPoint rowPosition(int row, bool large) const override
    {
        return large ? rows[size_t(row)].large : rows[size_t(row)].small;
    }
    void setRowPositions(int row, IntPoint large, IntPoint small) override
    {
        rows[size_t(row)].large = large;
        rows[size_t(row)].small = small;
    }
    int listViewStyle() const override { return style; }
    void setListViewStyle(int value) override { style = value; }
    bool autoArranged() const override { return arranged; }
    void setAutoArranged(bool on) override { arranged = on; }

    std::vector<LayoutRow> rows;
    int style = 0;
    bool arranged = true;
};

}  // namespace itemtests
