#pragma once
// The supplier table's and the time tables' printouts, built without a window: per supplier its name and
// percentage, per item its code, price unit, measures, notes and every layer's price table; per time record
// its name, result unit, measures, notes and every layer with its labour rate.

class CostTable;
class Supplier;
class SupplierTable;
class TablePrintout;
class TimeRecord;
class TimeTable;

// The supplier measure kinds in the order the page lists them (none first), with their texts.
struct SupplierKindText {
    int code;
    int text;
};
extern const SupplierKindText SupplierMeasureKinds[20];
// The text of a kind code; message 44 for none or an unknown code.
int SupplierKindMessage(int code);
// The time measure kinds in the order the time table page lists them (after none), with their texts.
extern const SupplierKindText TimeMeasureKinds[20];
int TimeKindMessage(int code);

// One supplier; only the item `onlyItem` (1-based) when it is above 0. Empty slots print nothing.
void PrintSupplier(TablePrintout& out, const Supplier& supplier, int onlyItem);
// Every supplier in slot order, or only `shown`; each block followed by a line end. Answers how many.
int PrintSuppliers(TablePrintout& out, const SupplierTable& table, bool all, int shown);

// One time record; its layers' rates are named from the cost table's fabrication (or installation) rates.
void PrintTimeRecord(TablePrintout& out, const TimeRecord& record, const CostTable* costs, bool fabrication);
// Every record of the table in slot order, or only `shown`; each block followed by a line end.
int PrintTimeRecords(TablePrintout& out, const TimeTable& table, bool all, int shown, const CostTable* costs,
                     bool fabrication);
