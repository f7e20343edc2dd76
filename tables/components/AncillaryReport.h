#pragma once
// The ancillary page's printout, built without a window: per kind a heading and a grid of the records
// with the rates that the kind applies.

class AncillaryTable;
class SupplierTable;
class TablePrintout;

// One kind; suppliers may be null (linked prices then print the stored names).
void PrintAncillaryKind(TablePrintout& out, const AncillaryTable& table, int kind, const SupplierTable* suppliers);
// Every selectable kind, or only `kind`.
void PrintAncillaries(TablePrintout& out, const AncillaryTable& table, bool all, int kind,
                      const SupplierTable* suppliers);
