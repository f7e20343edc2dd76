#pragma once
// What the ancillary pickers, cells and editors show and store, without a window: the price of a
// supplier-priced record as one number (a plain price, or a supplier item encoded as -(s * 65536 + i)),
// the text of a cell naming a record, and the kind the ancillary page opens on.

#include "foundation/String.h"

#include <cstdint>

class Ancillary;
class AncillaryTable;
class SupplierTable;

// The value of supplier s (1-based) and its item i (1-based) in a supplier price list.
double SupplierPriceCode(int supplier, int item);
// -(supplierIndex * 65536 + supplierItemIndex) for a linked record, else the price per piece.
double SupplierPriceValue(const Ancillary& record);
// A value of 0 or more is the price per piece and unlinks the record; a negative one links it to that
// supplier item with a price of 0.
void StoreSupplierPrice(Ancillary& record, double value);
// "supplier: code" when the supplier table has the linked item, else the price with 2 decimals.
String SupplierPriceText(const Ancillary& record, const SupplierTable& suppliers);

// The text of a cell holding a record number for a kind: the record's description; a record of another
// kind shows as missing (message 38 and "*"); an empty slot shows message 2463 for the differs mark
// -100000, else message 38 with "*" unless the number is 0.
String AncillaryCellText(const AncillaryTable& table, double number, int kind);

// The kind of the table's first record, kind 1 when the table has none.
int AncillaryPageKind(const AncillaryTable& table);

// The four measures (price, weight, time A, time B): values[k] per piece, values[4 + k] per length.
int AncillaryMeasureCaption(int measure);
uint32_t AncillaryMeasureUnit(int measure);
// The caption, a blank and the unit over a piece (0x50000) or over a length (0x100).
String AncillaryRateLabel(int measure, bool perLength);

// The ancillary list's columns: 0 the name, then per measure k the per-piece rate (2k + 1) and the
// per-length rate (2k + 2). A column whose rate the kind does not apply has an empty heading and stays
// empty.
constexpr int AncillaryListColumns = 9;
String AncillaryListHeading(int kind, int column);
String AncillaryListCell(const Ancillary& record, int column, const SupplierTable* suppliers);
// What a column sorts by: names in natural order ignoring case, rates by value.
int CompareAncillaryRows(const Ancillary& a, const Ancillary& b, int column);
