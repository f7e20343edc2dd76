/*
 * Works out the order, texts and numbers of cost records and hourly rates without a window. The
 * lists are built from the occupied slots, counted from 1 for records and from 0 for rates, and an
 * entry carries its slot as data, not its place in the sorted list. ShiftRecordNumbers() and
 * CloseNumberGap() change numbers directly in the table they are given. CostRecordOrder works on
 * copies instead, paired by position with their slots, and the table sees nothing of it until
 * apply().
 */
#include "costing/tables/CostRecordOrdering.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/materials/CostTable.h"

#include <algorithm>

namespace {

enum : int { TextNone = 38, TextMinusTwo = 4092, TextMinusOne = 3212 };

const HourlyRate* RateAt(const CostTable& table, int list, int index)
{
    // Any list value other than InstallationRates means the fabrication rates.
    return list == InstallationRates ? table.installationRate(index) : table.fabricationRate(index);
}

int RateSlots(const CostTable& table, int list)
{
    return list == InstallationRates ? table.installationRateSlots() : table.fabricationRateSlots();
}

bool NameBefore(const String& a, const String& b)
{
    return a.compareNatural(b.c_str(), true) < 0;
}

} // namespace

std::vector<PickerEntry> CostRecordEntries(const CostTable& table, bool withNone, bool withMinusOne, bool withMinusTwo)
{
    // The cast is there for record(), which is called on a non-const table; nothing is changed
    // through it here.
    auto& records = const_cast<CostTable&>(table);
    std::vector<int> slots;
    bool numbered = true;
    for (int i = 1; i <= table.recordSlots(); ++i)
        if (const CostRecord* record = records.record(i, true)) {
            slots.push_back(i);
            // A single record numbered 0 puts the whole list in order of name: numbers 1, 2 and 0
            // are not used for sorting.
            numbered = numbered && record->number != 0;
        }
    // The sort is stable, so records with the same number or name stay in slot order.
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        const CostRecord& ra = *records.record(a, true);
        const CostRecord& rb = *records.record(b, true);
        return numbered ? ra.number < rb.number : NameBefore(ra.name, rb.name);
    });
    Dictionary& dictionary = TheDictionary();
    std::vector<PickerEntry> out;
    if (withNone)
        out.push_back({String(dictionary.text(TextNone)), 0});
    for (int slot : slots)
        out.push_back({records.record(slot, true)->listText(numbered), slot});
    if (withMinusTwo)
        out.push_back({String(dictionary.text(TextMinusTwo)), -2});
    if (withMinusOne)
        out.push_back({String(dictionary.text(TextMinusOne)), -1});
    return out;
}

std::vector<PickerEntry> HourlyRateEntries(const CostTable& table, int list, bool withValues)
{
    std::vector<int> slots;
    for (int i = 0; i < RateSlots(table, list); ++i)
        if (RateAt(table, list, i))
            slots.push_back(i);
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        const HourlyRate& ra = *RateAt(table, list, a);
        const HourlyRate& rb = *RateAt(table, list, b);
        // Names decide only between equal values: B at 20, A at 20 and C at 15 come out as C, A,
        // B.
        if (ra.value != rb.value)
            return ra.value < rb.value;
        return NameBefore(ra.name, rb.name);
    });
    String format;
    if (withValues)
        CurrentUnits().numberFormat(&format, 0);
    std::vector<PickerEntry> out;
    for (int slot : slots) {
        const HourlyRate& rate = *RateAt(table, list, slot);
        String text = rate.name;
        // The mark belongs to slot 0 wherever its value sorts it, not to the first row. It goes on
        // the entry's text and not on the rate's name.
        if (slot == 0)
            text.append("*");
        if (withValues) {
            String value;
            value.format(format.c_str(), rate.value);
            String part;
            part.format(" (%s)", value.c_str());
            text.appendString(part);
        }
        out.push_back({text, slot});
    }
    return out;
}

String HourlyRateName(const CostTable& table, int list, int index)
{
    return list == InstallationRates ? table.installationRateName(index) : table.fabricationRateName(index);
}

// From 5 to 2, the records numbered 2, 3 and 4 become 3, 4 and 5; from 2 to 5, those numbered 3, 4
// and 5 become 2, 3 and 4. The edited record does not get its new number here, so the caller has
// to set it.
void ShiftRecordNumbers(CostTable& table, int editedIndex, int oldNumber, int newNumber)
{
    if (oldNumber == newNumber)
        return;
    for (int i = 1; i <= table.recordSlots(); ++i) {
        CostRecord* record = table.record(i, true);
        if (!record || i == editedIndex)
            continue;
        if (newNumber < oldNumber && record->number >= newNumber && record->number <= oldNumber - 1)
            ++record->number;
        else if (newNumber > oldNumber && record->number >= oldNumber + 1 && record->number <= newNumber)
            --record->number;
    }
}

// Meant to run after the removal: with 3 gone from 1 to 5, numbers 4 and 5 become 3 and 4. Another
// record with the deleted number itself stays as it is.
void CloseNumberGap(CostTable& table, int deleted)
{
    for (int i = 1; i <= table.recordSlots(); ++i)
        if (CostRecord* record = table.record(i, true); record && record->number > deleted)
            --record->number;
}

CostRecordOrder::CostRecordOrder(const CostTable& table)
{
    auto& records = const_cast<CostTable&>(table);
    for (int i = 1; i <= table.recordSlots(); ++i)
        if (records.record(i, true))
            slots.push_back(i);
    // Unnumbered records, with 0, come first, in slot order among themselves.
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        return records.record(a, true)->number < records.record(b, true)->number;
    });
    // Copied after the sort so that the same position in copies and slots means the same record.
    for (int slot : slots)
        copies.push_back(*records.record(slot, true));
}

void CostRecordOrder::renumber()
{
    for (size_t i = 0; i < copies.size(); ++i)
        copies[i].number = int32_t(i + 1);
}

std::vector<String> CostRecordOrder::texts()
{
    renumber();
    std::vector<String> out;
    for (const CostRecord& record : copies) {
        String text;
        text.format("%i) %s", record.number, record.name.c_str());
        out.push_back(text);
    }
    return out;
}

bool CostRecordOrder::moveUp(int position)
{
    if (position <= 0 || position >= count())
        return false;
    std::swap(copies[size_t(position)], copies[size_t(position - 1)]);
    // The slots move along with the copies; otherwise apply() would write a record into its
    // neighbour's slot.
    std::swap(slots[size_t(position)], slots[size_t(position - 1)]);
    return true;
}

bool CostRecordOrder::moveDown(int position)
{
    if (position < 0 || position + 1 >= count())
        return false;
    // Moving an entry down is moving the next one up: position 1 of three calls moveUp(2), which
    // exchanges 1 and 2.
    return moveUp(position + 1);
}

// A record goes back to the slot it came from, so an index held elsewhere still names it; what
// changes the order is its number. The whole record is overwritten, including changes made to it
// in the table since the copies were taken. A slot emptied in the meantime is skipped.
void CostRecordOrder::apply(CostTable& table)
{
    renumber();
    for (size_t i = 0; i < copies.size(); ++i)
        if (CostRecord* record = table.record(slots[i], true))
            *record = copies[i];
}
