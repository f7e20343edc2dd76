#pragma once
// The cost table's pages, which the set-up options and the suppliers and costs sheet carry, and the cost
// table's pickers in the record form.

#include "controls/PropertySheet.h"

class CostTable;

// The cost table's pages, each on a copy, in their order: the difficulty records (initialRecord shown first),
// material pricing, mark-ups, equivalent lengths, the cost display and the table's notes captioned by the
// message. OK copies each page back; saving the table is the sheet owner's.
void AddCostTablePages(PropertySheet& sheet, CostTable* table, int initialRecord, int notesCaption);

// The record form rows of the note picker (field 8) and the difficulty record picker (field 229). Part
// of the start-up.
void RegisterCostFormFields();
