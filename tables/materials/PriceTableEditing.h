#pragma once
// What the supplier and time table pages do to the records they edit, without a window: axis units and
// their keys, the multiply and add adjustments, the result unit of a time record, its layers with their
// rates and applies-to codes, and the records that the new-record dialog makes. The pages call these and
// only ask the questions; the tests call them directly.

#include "database/UnitCode.h"

class SupplierItem;
class TimeRecord;
class Units;
class ValueTable;

// The two axes of a value table.
enum PriceAxis : int { AxisColumns = 1, AxisRows = 2 };

// Every key of the axis is 0 (an empty axis too).
bool AxisKeysZero(const ValueTable& table, int axis);
// Every key of the axis from one unit into the other.
void ConvertAxisKeys(ValueTable& table, int axis, UnitCode from, UnitCode to, const Units& units);

// Whether setting the axis unit to the new one asks before converting: not when the units are equal or
// every key of that axis (of every layer) is 0.
bool SupplierAxisChangeAsks(const SupplierItem& item, int axis, UnitCode to);
bool TimeAxisChangeAsks(const TimeRecord& record, int axis, UnitCode to);
// The axis takes the new unit; with convert its keys in every layer are converted first. The unit stays
// whatever the answer was.
void ChangeSupplierAxisUnit(SupplierItem& item, int axis, UnitCode to, bool convert, const Units& units);
void ChangeTimeAxisUnit(TimeRecord& record, int axis, UnitCode to, bool convert, const Units& units);

// --- multiply and add ("Adjust Values")
enum class AdjustAsk { Nothing, ShownLayer, WhichLayers };
// A factor of 1 or an amount of 0 changes nothing and asks nothing; one layer is adjusted without asking;
// several ask whether all of them are meant.
AdjustAsk AdjustQuestion(bool multiply, double value, int layerCount);
// One layer, or every layer when layer is negative; the not-available and no-value marks stay.
void AdjustValues(ValueTable& table, bool multiply, double value, int layer);

// --- result units of a time record
struct TimeResultUnit {
    UnitCode time;
    UnitCode mass;    // set: a rate, mass per time
};
constexpr int TimeResultUnitCount = 6;
// Entry 0..5: seconds, minutes, hours, then mass per second, minute and hour.
const TimeResultUnit& TimeResultUnitEntry(int entry);
// The entry that the record's units are: with a rate mass unit the first rate entry of its time unit, else
// the first time entry; -1 when none fits.
int TimeResultEntryOf(const TimeRecord& record);
// Not when the record has no cells, every cell is 0, or both time units are equal (minutes and kilograms
// per minute count as equal).
bool ResultUnitChangeAsks(const TimeRecord& record, int toEntry);
// What every cell is multiplied by for the change: 1 converted from the old time unit into the new one
// between times (minutes to hours 1/60), the other way round when either is a rate (per minute to per
// hour 60).
double ResultUnitFactor(const TimeRecord& record, int toEntry, const Units& units);
// The record takes the entry's units; with convert its cells are multiplied by the factor first.
void ChangeResultUnit(TimeRecord& record, int toEntry, bool convert, const Units& units);

// --- layers of a time record
// A layer after the last one, a copy of the shown layer or zeros; its rate is 0, its applies-to code the
// one kept at that position. Answers the new layer's index, -1 with four layers.
int AddTimeLayer(TimeRecord& record, int shownLayer, bool copy);
// The layer goes and the rates and codes of the later layers move down one place; refused for the only
// layer. Answers the layer to show (same place, else the last), -1 when refused.
int RemoveTimeLayer(TimeRecord& record, int layer);

// --- the new-record dialog
struct NewRecordChoice {
    enum Mode : int { Blank = 0, CopyCurrent = 1, CopySupplierItem = 2 };
    int mode = Blank;
    bool clear = true;       // every cell 0 in the copy
    bool resize = false;     // the copy (or blank) takes columns x rows
    int columns = 1;
    int rows = 1;

    // Which modes the dialog offers.
    static bool offersCurrent(bool hasCurrent) { return hasCurrent; }
    static bool offersSupplierItem(int itemCount) { return itemCount > 0; }
    // OK's rule: without a source the copy is cleared and sized, 1 x 1 unless a size was asked for.
    void settle(bool hasSource);
};

// The item the supplier page adds: a copy of the source coded "Copy of <code>" (message 1136), else an
// empty item coded message 136; the size and clear options act on the first layer's table.
SupplierItem* MakeNewSupplierItem(const NewRecordChoice& choice, const SupplierItem* source);
// The record the time table page adds, in the table's unit: a copy of the current record, a record whose
// values are a copy of the first layer of the supplier item, or an empty one; named as above.
TimeRecord* MakeNewTimeRecord(const NewRecordChoice& choice, const TimeRecord* current, const SupplierItem* item,
                              UnitCode tableUnit);
