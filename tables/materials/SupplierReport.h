#pragma once
// The supplier table's printout, built without a window: per supplier its name and percentage, per item
// its code, price unit, measures, notes and every layer's price table.

class Supplier;
class SupplierTable;
class TablePrintout;

// The supplier measure kinds in the order the page lists them (none first), with their texts.
struct SupplierKindText {
    int code;
    int text;
};
extern const SupplierKindText SupplierMeasureKinds[20];
// The text of a kind code; message 44 for none or an unknown code.
int SupplierKindMessage(int code);

// One supplier; only the item `onlyItem` (1-based) when it is above 0. Empty slots print nothing.
void PrintSupplier(TablePrintout& out, const Supplier& supplier, int onlyItem);
// Every supplier in slot order, or only `shown`; each block followed by a line end. Answers how many.
int PrintSuppliers(TablePrintout& out, const SupplierTable& table, bool all, int shown);
