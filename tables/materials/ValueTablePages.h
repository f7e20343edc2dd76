#pragma once
// What the supplier page and the time table page share of their window work: reading the chosen entry of a
// record list and the entry to show after one went, the questions both ask (yes or no, print every record,
// the factor or amount of an adjustment), a unit's name in those questions, and a measure kind's choice
// bringing its axis unit. The rules behind the questions live in PriceTableEditing.h.

#include "database/UnitCode.h"
#include "database/UnitComboBox.h"
#include "foundation/Hooks.h"
#include "foundation/String.h"
#include "tables/materials/PriceTableEditing.h"

#include <cstdint>

class Window;

// The data of the list's chosen entry; 0 when none is chosen.
int ChosenEntryData(ComboBox& list);
// After the entry at the position went: the data of the entry now there, else of the last; 0 for an empty
// list.
int EntryAfterRemoval(ComboBox& list, int position);

// A unit's name as the pages' questions show it.
String ValuePageUnitName(UnitCode unit);
// Whether an axis's keys are converted into the new unit: "%s? %s -> %s" with message 3278 and the names.
String ConvertKeysQuestion(UnitCode from, UnitCode to);
// A question with Yes and No under the caption message; true for Yes.
bool AskValuePage(const String& text, int caption, unsigned icon = HookIconQuestion);
// Whether every record is printed, asked with "%s?" of the message under caption 513; false when cancelled.
bool AskPrintEveryRecord(int message, bool& all);
// The factor to multiply by (messages 2998, 2999) or the amount to add (the caption and prompt given), as
// the user types it; false when cancelled.
bool AskAdjustment(Window* owner, bool multiply, double& value, const char* addCaption, const char* addPrompt);

// A measure kind was chosen: the kind's list is saved, the axis unit becomes the kind's own unit unless it
// is of that kind already, and the unit list shows it.
void TakeChosenKind(ComboBox& kinds, UnitComboBox& units, const int32_t& kind, UnitCode& unit,
                    UnitCode (*unitForKind)(int));
// A unit list's choice on the record's column or row axis: the axis, the unit it held and the one chosen.
struct AxisUnitChoice {
    int axis;
    UnitCode old;
    UnitCode chosen;
};
template <class Record>
AxisUnitChoice ChosenAxisUnit(bool columns, UnitComboBox& units, const Record& record)
{
    return {columns ? AxisColumns : AxisRows, columns ? record.columnUnit : record.rowUnit, units.chosenUnit()};
}

// The same as TakeChosenKind above on the record's column or row axis.
template <class Record>
void TakeChosenKind(bool columns, ComboBox& kinds, UnitComboBox& units, Record& record)
{
    TakeChosenKind(kinds, units, columns ? record.columnKind : record.rowKind,
                   columns ? record.columnUnit : record.rowUnit, &Record::unitForKind);
}
