#pragma once
// What the difficulty record and rate editors decide without a window: the order and texts of the record
// and rate pickers, the renumbering when a record moves or goes, and the order dialog's list.

#include "foundation/String.h"

#include <vector>

class CostRecord;
class CostTable;

// One entry of a picker: its text and item data.
struct PickerEntry {
    String text;
    int data = 0;
};

// The records by order number when every one is numbered, else by name (natural order, ignoring case);
// data the 1-based slot index. withNone puts message 38 (data 0) first; -2 (message 4092) and -1 (message
// 3212) follow the records in that order.
std::vector<PickerEntry> CostRecordEntries(const CostTable& table, bool withNone, bool withMinusOne, bool withMinusTwo);

// Which rate list of the cost table.
enum : int { FabricationRates = 0, InstallationRates = 1 };

// The occupied rates of a list by value, equal values by name (natural, ignoring case); data the 0-based
// slot. Slot 0 is marked "*"; withValues adds " (value)" with the units' decimals.
std::vector<PickerEntry> HourlyRateEntries(const CostTable& table, int list, bool withValues);
// The name of the rate at a 0-based slot of the list; empty when there is none.
String HourlyRateName(const CostTable& table, int list, int index);

// A record's order number goes from oldNumber to newNumber: the others between move one place so that
// the sequence stays closed (the edited record, at its 1-based index, is left alone).
void ShiftRecordNumbers(CostTable& table, int editedIndex, int oldNumber, int newNumber);
// After a record numbered deleted went: every record numbered above it moves down one.
void CloseNumberGap(CostTable& table, int deleted);

// The order dialog's list: copies of the records by order number, each with the slot it came from.
class CostRecordOrder {
public:
    explicit CostRecordOrder(const CostTable& table);

    int count() const { return int(copies.size()); }
    // "%i) %s" after the copies were renumbered 1, 2, 3 ... in list order.
    std::vector<String> texts();
    // Exchange the entry with its neighbour; false at the end of the list.
    bool moveUp(int position);
    bool moveDown(int position);
    const CostRecord& at(int position) const { return copies[size_t(position)]; }
    int slotOf(int position) const { return slots[size_t(position)]; }
    // Every record in its own slot, numbered by its position.
    void apply(CostTable& table);

private:
    void renumber();

    std::vector<CostRecord> copies;
    std::vector<int> slots;      // 1-based
};
