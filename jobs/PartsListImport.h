#pragma once
// A job item's imported parts list: the named variants of its item, each row giving values for the item's
// dimensions and options and, where the list has those columns, an area, a weight, an alias, an order
// number and a CAD block name. The rows are PartsListRow records; the template row holds the defaults
// of new rows and the list's numbers of dimension and option columns.

#include "database/PartsListRow.h"
#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class PartsListImport : public Persistent {
public:
    static constexpr int32_t TypeId = 25020202;

    PartsListImport() = default;
    PartsListImport(const PartsListImport& other);
    PartsListImport& operator=(const PartsListImport& other)
    {
        assign(other);
        return *this;
    }
    ~PartsListImport() override;

    int32_t typeId() const override { return TypeId; }
    // The template row as an embedded block; the switches (area, weight, order, alias, CAD block); the
    // revision; end of the fixed part; the row count and each row as its own block.
    int io(Archive& archive) override;
    PartsListImport* clone() const { return new PartsListImport(*this); }
    void assign(const PartsListImport& other);
    // Revision, switches, template row and every row in order.
    bool equals(const PartsListImport& other) const;
    bool notEquals(const PartsListImport& other) const { return !equals(other); }
    bool operator==(const PartsListImport& other) const { return equals(other); }
    bool operator!=(const PartsListImport& other) const { return !equals(other); }
    void clear();

    // --- the comma-separated file: an optional REVISION= line, an optional NAME header naming each column's
    // kind (DIM, OPTION, AREA, WEIGHT, ALIAS, ORDER, CADBLOCK; other words are skipped columns), then one row
    // a line, its name first. Numbers read with '.' whatever the user's format. Replaces the contents; 1 when
    // at least one row with a value was read, 0 (and an empty list) when the file cannot be opened.
    int read(const char* path);
    // The first row of that name, case ignored; -1 when none.
    int findRow(const char* name) const;
    // Fills names (owning) with the row names; answers their count.
    int rowNames(DynPtrArray<String>& names) const;

    // --- optional columns: set switches the column on and gives every row and the template the value;
    // clear switches it off and answers 1 when it was on
    void setArea(double value);
    bool hasAreaColumn() const { return hasArea != 0; }
    int clearArea();
    void setWeight(double value);
    bool hasWeightColumn() const { return hasWeight != 0; }
    int clearWeight();
    void setAlias(const char* text);
    bool hasAliasColumn() const { return hasAlias != 0; }
    int clearAlias();
    void setOrder(const char* text);
    bool hasOrderColumn() const { return hasOrder != 0; }
    int clearOrder();
    void setCadBlock(const char* text);
    bool hasCadBlockColumn() const { return hasCadBlock != 0; }
    int clearCadBlock();

    // --- value columns, in the template and every row alike. add: n zero columns at the end; append: one
    // with that value (both answer the column count); remove: the listed columns (outside ones ignored),
    // answering how many row values went; move: one column by that many places (0 when nothing moved).
    int dimensionColumnCount() const { return int(templateRow.dimensions.size()); }
    int addDimensionColumns(int n);
    int appendDimensionColumn(double value);
    int removeDimensionColumns(std::vector<int> indexes);
    int moveDimensionColumn(int index, int by);
    int optionColumnCount() const { return int(templateRow.options.size()); }
    int addOptionColumns(int n);
    int appendOptionColumn(double value);
    int removeOptionColumns(std::vector<int> indexes);
    int moveOptionColumn(int index, int by);

    // --- rows. add: a copy of the template under that name, appended (answers the count); remove: the
    // listed rows (answers how many went); move: refused (0) for a row outside the list, a move of 0 or one
    // that would pass either end.
    int addRow(const char* name);
    int removeRows(std::vector<int> indexes);
    int moveRow(int index, int by);

    PartsListRow templateRow;
    DynPtrArray<PartsListRow> rows;   // owned, in file order
    int32_t hasArea = 0;
    int32_t hasWeight = 0;
    int32_t hasAlias = 0;
    int32_t hasOrder = 0;
    int32_t hasCadBlock = 0;
    String revision;

private:
    int addColumns(std::vector<double> PartsListRow::*list, int n, double value);
    int removeColumns(std::vector<double> PartsListRow::*list, std::vector<int> indexes);
    int moveColumn(std::vector<double> PartsListRow::*list, int index, int by);
};
