#pragma once
// The cost settings sheet: the three numbered entry lists when their owner hands them in, the difficulty
// records and rates, material pricing, mark-ups, equivalent lengths, the cost display and the cost table's
// notes, each page on a copy. OK copies every page back and, for a user who may change the tables, saves
// "Cost.BRX" (the lists' owner saves the lists).

#include "controls/PropertySheet.h"

class CostTable;
class NumberedEntryList;

class CostOptionsSheet : public PropertySheet {
public:
    // A null table is the database's cost table; lists, when given, are the first (item groups), second
    // (reserved numbers) and third (fixed entries) numbered entry lists, edited on pages of their own.
    CostOptionsSheet(Window* parent, CostTable* table, int initialRecord = 0, NumberedEntryList* const* lists = nullptr);

    // Runs the sheet; true when it was accepted (the table then holds the pages' settings).
    bool runAndSave();

private:
    CostTable* table;
};

// The cost table's pages, each on a copy, in their order: the difficulty records (initialRecord shown first),
// material pricing, mark-ups, equivalent lengths, the cost display and the table's notes captioned by the
// message. OK copies each page back; saving the table is the sheet owner's.
void AddCostTablePages(PropertySheet& sheet, CostTable* table, int initialRecord, int notesCaption);

// The record form rows of the note picker (field 8) and the difficulty record picker (field 229). Part
// of the start-up.
void RegisterCostFormFields();
