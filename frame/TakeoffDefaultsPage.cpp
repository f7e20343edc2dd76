/*
 * Edits the takeoff defaults on a property page with six sub-dialogs, and prints them. One table,
 * ControlRows, ties each control to a member of TakeoffSettings; the copies, the controls and
 * their binding all come from it. The page works on a TakeoffDefaultValues copy that the
 * sub-dialogs share by reference, and validate writes that copy back to the settings and saves
 * them. Printing uses the same copy, together with the texts shown by controls whose entries come
 * from other tables. The order of the table fixes the place of each value in the copy.
 */
#include "frame/TakeoffDefaultsPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/NumberComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "frame/TakeoffOptionsPage.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "tables/components/ConnectorPickers.h"
#include "tables/components/SeamPickers.h"
#include "tables/further/DiameterEditors.h"
#include "tables/further/DiameterTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

using TS = TakeoffSettings;

enum : int {
    TextCaption = 9910, TextSegmentsByDiameter = 9911, TextStraightDuct = 9912, TextOn = 459, TextOff = 460,
    TextNone = 38, TextUnlimited = 553, TextFeet = 6003, TextSizesAndPieces = 9914, TextLengthsAndConstructions = 9915,
    TextFirstSide = 9917, TextSecondSide = 9918, TextExtraNotch = 10404
};
constexpr int PrintImage = 23, AddImage = 16;
constexpr int NumberWidth = 10;
// The largest 32-bit integer, used as the upper limit where a number has no real one; signed
// numbers also take its negative as the lower limit.
constexpr double Largest = 2147483647.0;

// What a control edits and how. Numbers are doubles; the rest bind an integer.
enum class Edit : int {
    // MakeControl maps each kind to a control class and its limits: Number starts at 0, Angle runs
    // from 0 to 90, and Signed also accepts negative values.
    Check, Integer, Spin, Number, Angle, Signed, ConnectorRect, ConnectorRound, Notch, Seam, Choice, Radio,
    NotchLength
};

// The fixed entry lists of the drop-down choices (dictionary texts, by index).
enum class Entries : int { None, Sides, Corners, Ends };
// The position in a list is the value kept in the setting, so entries must not be reordered or
// removed: a stored 1 under Sides means text 1945. The combo boxes and the printout both read
// these lists, which keeps them in step.
const std::vector<int>& EntryTexts(Entries entries)
{
    static const std::vector<int> none, sides{1979, 1945, 1946}, corners{6010, 6006, 6007, 6008, 6009},
        ends{6013, 6012, 50, 6001};
    switch (entries) {
    case Entries::Sides: return sides;
    case Entries::Corners: return corners;
    case Entries::Ends: return ends;
    default: return none;
    }
}

// A dialog of -1 is the page itself; the others are TakeoffDefaultsDialog::Kind.
struct ControlRow {
    // Exactly one of integer and number is set. Fields sorts the rows by that, and MakeControl
    // picks the pointer that goes with the edit kind, so a kind paired with the wrong pointer type
    // would look up a null field.
    int dialog;
    // Control ids are unique only within one dialog: 3057 is a field on the page and another one
    // in several of the sub-dialogs. A row is therefore found by dialog and control together.
    int control;
    Edit edit;
    int32_t TS::*integer = nullptr;
    double TS::*number = nullptr;
    int last = 0;                     // Radio: the last button; Spin and Integer: the largest value
    Entries entries = Entries::None;
};

constexpr int Page = -1;
using K = TakeoffDefaultsDialog;

// Int and Num each set one of the two member pointers and leave the other null, which keeps the
// rule of ControlRow without writing it out in every row.
ControlRow Int(int dialog, int control, Edit edit, int32_t TS::*field, int last = 0,
               Entries entries = Entries::None)
{
    return ControlRow{dialog, control, edit, field, nullptr, last, entries};
}
ControlRow Num(int dialog, int control, Edit edit, double TS::*field)
{
    return ControlRow{dialog, control, edit, nullptr, field, 0, Entries::None};
}

// Adding a row is enough to have a setting copied, shown, edited and stored again; the printout
// has its own rows further down. A field must appear once, because IndexOf stops at the first
// match and a second copy would be stored over the first.
const std::vector<ControlRow>& ControlRows()
{
    static const std::vector<ControlRow> rows = {
        Int(Page, 2702, Edit::Spin, &TS::modelSegments, 240),
        Int(Page, 2711, Edit::ConnectorRect, &TS::defaultConnectorA),
        Int(Page, 2954, Edit::ConnectorRound, &TS::defaultConnectorB),
        Int(Page, 2718, Edit::Notch, &TS::notchIndexA),
        Int(Page, 2721, Edit::Notch, &TS::notchIndexB),
        Num(Page, 2720, Edit::NotchLength, &TS::sizeValueA),
        Num(Page, 2719, Edit::Angle, &TS::sizeValueB),
        Int(Page, 2723, Edit::Check, &TS::itemModeA),
        Num(Page, 2724, Edit::Number, &TS::areaFactorA),
        Num(Page, 2725, Edit::Number, &TS::areaFactorB),
        Int(Page, 2950, Edit::Check, &TS::minimumAreaMode),
        Num(Page, 2955, Edit::Number, &TS::splitValueA),
        Num(Page, 2956, Edit::Number, &TS::splitValueB),
        Int(Page, 2957, Edit::Seam, &TS::splitModeA),
        Int(Page, 2958, Edit::Seam, &TS::splitModeB),
        Num(Page, 3392, Edit::Number, &TS::splitValueC),
        Num(Page, 3393, Edit::Number, &TS::splitValueD),
        Int(Page, 3414, Edit::Check, &TS::edgeConnectorMode),
        Int(Page, 3415, Edit::Check, &TS::edgeSeamMode),
        Int(Page, 2973, Edit::Choice, &TS::componentOptionA),
        Num(Page, 3000, Edit::Number, &TS::outlineValue),
        Int(Page, 3001, Edit::Integer, &TS::outlineMode, 2147483647),
        Int(Page, 3172, Edit::Radio, &TS::connectorSizeMode, 3174),
        Num(Page, 3204, Edit::Number, &TS::spacingSize),
        Num(Page, 3057, Edit::Signed, &TS::spacingThreshold),
        Num(Page, 3058, Edit::Number, &TS::spacingDistance),
        Num(Page, 3002, Edit::Number, &TS::stiffenerValue1),
        Num(Page, 3003, Edit::Number, &TS::stiffenerValue2),
        Num(Page, 3004, Edit::Angle, &TS::stiffenerValue3),
        Int(Page, 3180, Edit::Radio, &TS::cutPathOption, 3181),
        Num(Page, 2727, Edit::Number, &TS::minimumValueA),
        Num(Page, 2728, Edit::Number, &TS::minimumValueB),

        Num(K::Transitions, 3024, Edit::Number, &TS::transitionValue3),
        Num(K::Transitions, 3025, Edit::Number, &TS::transitionValue2),
        Num(K::Transitions, 3026, Edit::Number, &TS::transitionValue1),
        Num(K::Transitions, 3027, Edit::Number, &TS::transitionValue5),
        Num(K::Transitions, 3029, Edit::Number, &TS::transitionValue7),
        Num(K::Transitions, 3028, Edit::Number, &TS::transitionValue4),
        Num(K::Transitions, 3031, Edit::Number, &TS::transitionValue6),

        Num(K::Seams, 3217, Edit::Number, &TS::seamValue1),
        Num(K::Seams, 3057, Edit::Number, &TS::seamValue2),
        Int(K::Seams, 3058, Edit::Integer, &TS::seamMode, 10),

        Num(K::Notches, 3233, Edit::Number, &TS::notchSizeRect),
        Num(K::Notches, 3234, Edit::Angle, &TS::notchValueRect),
        Num(K::Notches, 3057, Edit::Number, &TS::notchSizeRound),
        Num(K::Notches, 3235, Edit::Angle, &TS::notchValueRound),
        Num(K::Notches, 3058, Edit::Number, &TS::notchSizeOval),
        Num(K::Notches, 3236, Edit::Angle, &TS::notchValueOval),
        Int(K::Notches, 3241, Edit::Check, &TS::componentOptionB),
        Int(K::Notches, 3240, Edit::Check, &TS::extraNotchFlag),
        Num(K::Notches, 3238, Edit::Number, &TS::extraNotchSize),
        Num(K::Notches, 3239, Edit::Angle, &TS::extraNotchValue),

        Int(K::Allowances, 3217, Edit::Check, &TS::thicknessMode),
        Num(K::Allowances, 3273, Edit::Signed, &TS::allowanceRect),
        Num(K::Allowances, 3057, Edit::Signed, &TS::allowanceRound),
        Num(K::Allowances, 3058, Edit::Signed, &TS::allowanceOval),

        Int(K::Insulation, 3277, Edit::Choice, &TS::insulationSide1, 0, Entries::Sides),
        Num(K::Insulation, 3275, Edit::Signed, &TS::insulationOffset1),
        Int(K::Insulation, 3278, Edit::Choice, &TS::insulationSide2, 0, Entries::Sides),
        Num(K::Insulation, 3057, Edit::Signed, &TS::insulationOffset2),
        Int(K::Insulation, 3279, Edit::Choice, &TS::insulationSide3, 0, Entries::Sides),
        Num(K::Insulation, 3276, Edit::Signed, &TS::insulationOffset3),
        Int(K::Insulation, 3280, Edit::Choice, &TS::insulationSide4, 0, Entries::Sides),
        Num(K::Insulation, 3058, Edit::Signed, &TS::insulationOffset4),
        Num(K::Insulation, 3391, Edit::Signed, &TS::partValue),

        Num(K::Straights, 3286, Edit::Number, &TS::storedValueA),
        Num(K::Straights, 3287, Edit::Number, &TS::storedValueB),
        Num(K::Straights, 3292, Edit::Number, &TS::storedValueC),
        Num(K::Straights, 3306, Edit::Number, &TS::storedValueD),
        Num(K::Straights, 3058, Edit::Number, &TS::rectItemValue6),
        Int(K::Straights, 3288, Edit::Choice, &TS::rectItemFlag1, 0, Entries::Corners),
        Int(K::Straights, 3289, Edit::Choice, &TS::rectItemFlag2, 0, Entries::Ends),
        Int(K::Straights, 3057, Edit::Choice, &TS::rectItemFlag3, 0, Entries::Ends),
        Int(K::Straights, 3301, Edit::Check, &TS::rectItemFlag7),
        Int(K::Straights, 3295, Edit::Check, &TS::rectItemFlag4),
        Int(K::Straights, 3290, Edit::Check, &TS::rectItemMode),
        Num(K::Straights, 3291, Edit::Number, &TS::rectItemValue1),
        Num(K::Straights, 3293, Edit::Number, &TS::rectItemValue2),
        Num(K::Straights, 3294, Edit::Number, &TS::rectItemValue3),
        Num(K::Straights, 3297, Edit::Number, &TS::rectItemValue5),
        Num(K::Straights, 3296, Edit::Number, &TS::rectItemValue4),
        Int(K::Straights, 3298, Edit::Check, &TS::rectItemFlag5),
        Int(K::Straights, 3299, Edit::Check, &TS::rectItemFlag6),
        Int(K::Straights, 3300, Edit::Check, &TS::rectItemFlag8),
        Int(K::Straights, 3302, Edit::Check, &TS::rectItemFlag9),
        Int(K::Straights, 3303, Edit::Check, &TS::rectItemFlag10),
        Int(K::Straights, 3304, Edit::Check, &TS::rectItemFlag11),
        Int(K::Straights, 3305, Edit::Check, &TS::rectItemFlag12),
    };
    return rows;
}

// The integer fields and the number fields of the copies, in the order of the rows; the older segment
// count has no control and is carried through unchanged.
struct CopiedFields {
    // The older count takes place 0, so the integers of the rows are shifted by one: modelSegments
    // is at 1 and defaultConnectorA at 2. The numbers have no such entry, and sizeValueA is at 0.
    std::vector<int32_t TS::*> integers{&TS::legacySegments};
    std::vector<double TS::*> numbers;
};

const CopiedFields& Fields()
{
    // Built once on first use and constant from then on. TakeoffDefaultValues::from, storeInto and
    // of all rely on this one order.
    static const CopiedFields fields = [] {
        CopiedFields f;
        for (const ControlRow& row : ControlRows()) {
            if (row.integer)
                f.integers.push_back(row.integer);
            else
                f.numbers.push_back(row.number);
        }
        return f;
    }();
    return fields;
}

// Finds the place of a field by comparing member pointers, which is the place of its value in the
// copies; sizeValueB, the second number in the rows, answers 1. A field without a row is a
// programming error and throws, so it is noticed at the first use.
template <class Field>
size_t IndexOf(const std::vector<Field>& fields, Field field)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field)
            return i;
    throw std::logic_error("not a field of the takeoff defaults page");
}

// A stored index outside the list prints as empty text: Corners has five entries, so 4 gives text
// 6009 and 5 gives nothing. Entries::None has no texts and gives an empty result for every index.
String ChoiceText(Entries entries, int index)
{
    const std::vector<int>& texts = EntryTexts(entries);
    return index >= 0 && index < int(texts.size()) ? TakeoffPrintText(texts[size_t(index)]) : String();
}

// The listing's lines: a title, or a label with an integer, a number, a switch or a text.
enum class Line : int { Title, Integer, Number, Switch, Text };
// label is a dictionary number. line decides which of the pointers is read: Number uses number, a
// Title uses neither, and the other kinds use integer.
struct PrintRow {
    int indent;
    int label;
    Line line;
    int32_t TS::*integer = nullptr;
    double TS::*number = nullptr;
    Entries entries = Entries::None;   // Text of an integer field: the entry it chooses
};

PrintRow Title(int indent, int label) { return {indent, label, Line::Title}; }
PrintRow IntLine(int indent, int label, int32_t TS::*field) { return {indent, label, Line::Integer, field}; }
// The values follow the member order of PrintRow, so the null stands in for the integer pointer
// and the field lands in number.
PrintRow NumLine(int indent, int label, double TS::*field) { return {indent, label, Line::Number, nullptr, field}; }
PrintRow SwitchLine(int indent, int label, int32_t TS::*field) { return {indent, label, Line::Switch, field}; }
PrintRow EntryLine(int indent, int label, int32_t TS::*field, Entries entries)
{
    return {indent, label, Line::Text, field, nullptr, entries};
}

// The "%*s" with an empty string writes row.indent spaces, which gives the listing its levels; 0
// writes none. Numbers are printed with three decimals here, independent of the decimals that the
// controls take from the units.
void PrintRows(TablePrintout& out, const TakeoffDefaultValues& values, const std::vector<PrintRow>& rows)
{
    for (const PrintRow& row : rows) {
        const String label = TakeoffPrintText(row.label);
        switch (row.line) {
        case Line::Title: out.printf("%*s%s\n", row.indent, "", label.c_str()); break;
        case Line::Integer: out.printf("%*s%s    %i\n", row.indent, "", label.c_str(), int(values.of(row.integer))); break;
        case Line::Number: out.printf("%*s%s    %.3f\n", row.indent, "", label.c_str(), values.of(row.number)); break;
        case Line::Switch:
            // Any value other than 0 prints as on.
            out.printf("%*s%s    %s\n", row.indent, "", label.c_str(),
                       TakeoffPrintText(values.of(row.integer) ? TextOn : TextOff).c_str());
            break;
        case Line::Text:
            out.printf("%*s%s    %s\n", row.indent, "", label.c_str(),
                       ChoiceText(row.entries, values.of(row.integer)).c_str());
            break;
        }
    }
}

void PrintText(TablePrintout& out, int indent, int label, const String& text)
{
    out.printf("%*s%s    %s\n", indent, "", TakeoffPrintText(label).c_str(), text.c_str());
}

// The entries of the connector angle's list: none, three fixed counts, then feet and its fractions.
std::vector<String> ConnectorAngleEntries()
{
    // The position is the value of componentOptionA: 0 for none, 1 to 3 for the fixed counts, 4
    // for feet and 5 to 7 for the fractions. New entries can only go at the end, or stored
    // settings would change their meaning.
    const String feet = TakeoffPrintText(TextFeet);
    std::vector<String> entries{TakeoffPrintText(TextNone), String("8"), String("12"), String("24"), feet};
    for (const char* part : {"/2", "/3", "/6"}) {
        String fraction(feet);
        fraction.append(part);
        entries.push_back(fraction);
    }
    return entries;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Copies

TakeoffDefaultValues TakeoffDefaultValues::from(const TakeoffSettings& settings)
{
    // Values are appended in the order of Fields, so the place that IndexOf finds for a field is
    // also the place of its value here.
    TakeoffDefaultValues values;
    for (int32_t TS::*field : Fields().integers)
        values.integers.push_back(settings.*field);
    for (double TS::*field : Fields().numbers)
        values.numbers.push_back(settings.*field);
    for (double length : settings.lengthList)
        values.lengths.push_back(length);
    return values;
}

void TakeoffDefaultValues::storeInto(TakeoffSettings& settings) const
{
    const CopiedFields& fields = Fields();
    // The second bound matters for copies that were not filled by from: fields without a copied
    // value keep what the settings hold.
    for (size_t i = 0; i < fields.integers.size() && i < integers.size(); ++i)
        settings.*fields.integers[i] = integers[i];
    for (size_t i = 0; i < fields.numbers.size() && i < numbers.size(); ++i)
        settings.*fields.numbers[i] = numbers[i];
    // The lengths are replaced as a whole, so an empty list in the copies empties the one in the
    // settings.
    settings.lengthList.clear();
    for (double length : lengths)
        settings.lengthList.insertAt(length);
}

// The answer refers into the vector, and the controls keep its address. The vectors must therefore
// not grow or be reassigned while a page or dialog is bound to them. Copies that were not filled
// make at() throw.
int32_t& TakeoffDefaultValues::of(int32_t TS::*field) { return integers.at(IndexOf(Fields().integers, field)); }
double& TakeoffDefaultValues::of(double TS::*field) { return numbers.at(IndexOf(Fields().numbers, field)); }
int32_t TakeoffDefaultValues::of(int32_t TS::*field) const { return integers.at(IndexOf(Fields().integers, field)); }
double TakeoffDefaultValues::of(double TS::*field) const { return numbers.at(IndexOf(Fields().numbers, field)); }

int32_t RoundedModelSegments(int32_t entered)
{
    // Rounds to the nearest multiple of 12, with halves going up: 17 gives 23 / 12 = 1 and so 12,
    // while 18 gives 24 / 12 = 2 and so 24. A negative entry loses its sign, and 0 is raised to 12
    // below.
    const int32_t rounded = std::abs((entered + 6) / 12 * 12);
    return rounded < 12 ? 12 : rounded;
}

// ------------------------------------------------------------------------------------------------
// Printouts

void PrintTakeoffInsulation(TablePrintout& out, const TakeoffDefaultValues& values)
{
    out.printf("%s-%s\n", TakeoffPrintText(1217).c_str(), TakeoffPrintText(4214).c_str());
    // Sides 1 and 2 go under the first main heading, 3 and 4 under the second, each with its entry
    // text followed by its offset.
    PrintRows(out, values,
              {Title(2, 115), Title(4, 175), EntryLine(6, 10, &TS::insulationSide1, Entries::Sides),
               NumLine(6, 139, &TS::insulationOffset1), Title(4, 176),
               EntryLine(6, 10, &TS::insulationSide2, Entries::Sides), NumLine(6, 139, &TS::insulationOffset2),
               Title(2, 114), Title(4, 175), EntryLine(6, 10, &TS::insulationSide3, Entries::Sides),
               NumLine(6, 139, &TS::insulationOffset3), Title(4, 176),
               EntryLine(6, 10, &TS::insulationSide4, Entries::Sides), NumLine(6, 139, &TS::insulationOffset4)});
}

void PrintTakeoffStraights(TablePrintout& out, const TakeoffDefaultValues& values)
{
    // Split into two calls because the number of lengths varies; they are printed between the
    // calls, two spaces deeper than the heading that closes this one.
    PrintRows(out, values,
              {Title(0, TextStraightDuct), Title(2, TextSizesAndPieces), NumLine(4, 4216, &TS::storedValueA),
               NumLine(4, 4217, &TS::storedValueB), EntryLine(4, 6005, &TS::rectItemFlag1, Entries::Corners),
               EntryLine(4, TextFirstSide, &TS::rectItemFlag2, Entries::Ends),
               EntryLine(4, TextSecondSide, &TS::rectItemFlag3, Entries::Ends), Title(2, TextLengthsAndConstructions),
               Title(4, 4215),
               SwitchLine(6, 3598, &TS::rectItemFlag4), Title(6, 120)});
    for (double length : values.lengths)
        out.printf("        %.3f\n", length);
    PrintRows(out, values,
              {NumLine(4, 6011, &TS::rectItemValue3), NumLine(4, 6016, &TS::rectItemValue1),
               NumLine(4, 6017, &TS::rectItemValue2), NumLine(4, 4218, &TS::rectItemValue4),
               SwitchLine(4, 6015, &TS::rectItemMode)});
}

// The texts in choices have to be supplied by the caller, since the connector, notch and seam
// fields hold just an index into tables that this function does not read. The fields with fixed
// entry lists are resolved here through ChoiceText.
void PrintTakeoffDefaults(TablePrintout& out, const TakeoffDefaultValues& values,
                          const TakeoffDefaultChoiceTexts& choices, const DiameterTable* diameters)
{
    PrintRows(out, values, {Title(0, 3744), IntLine(2, 3745, &TS::modelSegments), Title(2, TextSegmentsByDiameter)});
    // The default count comes first and then one line for each diameter row. Without a diameter
    // table the built-in default is printed and there are no rows.
    out.printf("    %s    %i\n", TakeoffPrintText(1604).c_str(),
               int(diameters ? diameters->defaultSegments : DiameterTable::DefaultSegments));
    if (diameters && diameters->segmentRows)
        for (int i = 0; i < diameters->segmentRows->listCount(); ++i) {
            const ParameterList& row = *diameters->segmentRows->list(i);
            out.printf("    %.3f    %i\n", row.valueOf(1001), int(row.valueOf(4100)));
        }
    PrintRows(out, values, {Title(0, 3746)});
    PrintText(out, 2, 34, choices.connectorRectangular);
    PrintText(out, 2, 142, choices.connectorRound);
    PrintText(out, 0, 3747, choices.notch);
    PrintText(out, 0, 998, choices.connectorAngle);
    PrintRows(out, values, {Title(0, 3646)});
    PrintText(out, 2, 1, choices.notchLength);
    PrintRows(out, values,
              {NumLine(2, 3, &TS::sizeValueB), Title(0, 6018), Title(2, 766), Title(4, 34),
               NumLine(6, 6001, &TS::notchSizeRect), NumLine(6, 3, &TS::notchValueRect), Title(4, 142),
               NumLine(6, 6001, &TS::notchSizeRound), NumLine(6, 3, &TS::notchValueRound), Title(4, 385),
               NumLine(6, 6001, &TS::notchSizeOval), NumLine(6, 3, &TS::notchValueOval), Title(2, TextExtraNotch),
               SwitchLine(4, 114, &TS::extraNotchFlag), NumLine(4, 6001, &TS::extraNotchSize),
               NumLine(4, 3, &TS::extraNotchValue), Title(0, 3749), Title(2, 6002), NumLine(4, 3750, &TS::splitValueA)});
    PrintText(out, 4, 3751, choices.seamRectangular);
    PrintRows(out, values, {Title(2, 3752), NumLine(4, 3750, &TS::splitValueB)});
    PrintText(out, 4, 3751, choices.seamRound);
    const int32_t sizeMode = values.of(&TS::connectorSizeMode);
    // 1 prints text 115, 2 prints 114, and any other value, 0 included, prints 113.
    PrintText(out, 0, 3753, TakeoffPrintText(sizeMode == 1 ? 115 : sizeMode == 2 ? 114 : 113));
    PrintRows(out, values,
              {Title(0, 3754), NumLine(2, 120, &TS::spacingSize), NumLine(2, 1048, &TS::spacingThreshold),
               NumLine(2, 3755, &TS::spacingDistance), Title(0, 2265), SwitchLine(2, 3756, &TS::itemModeA),
               NumLine(2, 3757, &TS::areaFactorA), NumLine(2, 3758, &TS::areaFactorB),
               SwitchLine(2, 1978, &TS::minimumAreaMode)});
    PrintTakeoffInsulation(out, values);
    PrintRows(out, values,
              {Title(0, 3760), NumLine(2, 1343, &TS::outlineValue), IntLine(2, 111, &TS::outlineMode),
               Title(0, 6014), NumLine(2, 3790, &TS::transitionValue3), NumLine(2, 3791, &TS::transitionValue2),
               NumLine(2, 3792, &TS::transitionValue1), Title(2, 1999), Title(4, 6019),
               NumLine(6, 3795, &TS::transitionValue5), NumLine(6, 1048, &TS::transitionValue7), Title(4, 3794),
               NumLine(6, 3795, &TS::transitionValue4), NumLine(6, 1048, &TS::transitionValue6), Title(0, 6020),
               NumLine(2, 194, &TS::seamValue1), Title(2, 1458), NumLine(4, 1014, &TS::seamValue2),
               IntLine(4, 4213, &TS::seamMode), SwitchLine(0, 4042, &TS::thicknessMode), Title(2, 6004),
               NumLine(4, 34, &TS::allowanceRect), NumLine(4, 142, &TS::allowanceRound),
               NumLine(4, 385, &TS::allowanceOval)});
    PrintTakeoffStraights(out, values);
}

// ------------------------------------------------------------------------------------------------
// The page

namespace {

// Makes the control of a row, bound to the copies; answers it (null for a row the window lacks).
Control* MakeControl(Window* owner, const ControlRow& row, TakeoffDefaultValues& values)
{
    // Without the control the value still travels in the copies, and storeInto writes it back as
    // it was read.
    if (!GetDlgItem(owner->handle(), row.control))
        return nullptr;
    // The numeric fields show as many decimals as the current units ask for; the second answer of
    // the call is not needed.
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    switch (row.edit) {
    case Edit::Check: return new CheckBox(owner, row.control, &values.of(row.integer));
    case Edit::Integer: return new IntEdit(owner, row.control, &values.of(row.integer), 0, row.last);
    // Runs from 12 to row.last in steps of 12, which are the values RoundedModelSegments yields. A
    // typed value between two steps is rounded when the page is validated.
    case Edit::Spin: return new SpinEdit(owner, row.control, &values.of(row.integer), 12, row.last, 12);
    case Edit::Number:
        return new NumberEdit(owner, row.control, &values.of(row.number), NumberWidth, decimals, 0, Largest);
    case Edit::Angle: return new NumberEdit(owner, row.control, &values.of(row.number), NumberWidth, decimals, 0, 90);
    case Edit::Signed:
        return new NumberEdit(owner, row.control, &values.of(row.number), NumberWidth, decimals, -Largest, Largest);
    case Edit::ConnectorRect:
    case Edit::ConnectorRound:
        // The two connector kinds share one picker class and differ in this argument, 1 for
        // rectangular and 2 for round.
        return new ConnectorPicker(owner, row.control, &values.of(row.integer), nullptr,
                                   row.edit == Edit::ConnectorRect ? 1 : 2, true, false);
    case Edit::Notch: return new NotchComboBox(owner, row.control, &values.of(row.integer), nullptr, true, true, false);
    case Edit::Seam: return new SeamComboBox(owner, row.control, &values.of(row.integer), nullptr, true, SeamNotchAny, -1);
    case Edit::Choice: {
        auto* box = new ComboBox(owner, row.control, &values.of(row.integer));
        // A choice without a fixed list is the connector angle, whose entries are partly built at
        // run time. In both cases the entries are added in index order, because the box binds the
        // index itself.
        if (row.entries == Entries::None)
            for (const String& entry : ConnectorAngleEntries())
                box->addText(entry.c_str());
        else
            for (int text : EntryTexts(row.entries))
                box->addText(TakeoffPrintText(text).c_str());
        return box;
    }
    // For connectorSizeMode the group gets id 4172 and covers the buttons 3172 to 3174.
    case Edit::Radio:
        // The group is no control of the template: an id beside its buttons' that no template uses.
        return new RadioGroup(owner, row.control + 1000, row.control, row.last, &values.of(row.integer));
    case Edit::NotchLength: {
        auto* box = new NumberComboBox(owner, row.control, &values.of(row.number), NumberWidth, decimals, 0, Largest, 0);
        // The extra entry shows a word in place of a number and stands for the value
        // NotchLengthUnlimited.
        box->addValue(DictionaryText(TextUnlimited), TakeoffDefaultsPage::NotchLengthUnlimited);
        return box;
    }
    }
    return nullptr;
}

// Builds the controls of one dialog, or of the page for -1, by picking its rows from the table.
void MakeControls(Window* owner, int dialog, TakeoffDefaultValues& values)
{
    // Without the right to change tables the controls are still made and show their values, but
    // they are disabled afterwards, so the settings can be read and printed.
    const bool mayChange = UserHasRights(RightChangeTables) != 0;
    for (const ControlRow& row : ControlRows()) {
        if (row.dialog != dialog)
            continue;
        MakeControl(owner, row, values);
        if (mayChange)
            continue;
        // last is a button id just for a radio row; for a spin or integer field it is the largest
        // value, such as 240, and must not be taken as the end of an id range. A radio row
        // disables each of its buttons, for example 3180 and 3181.
        const int last = row.edit == Edit::Radio ? row.last : row.control;
        for (int id = row.control; id <= last; ++id)
            EnableWindow(GetDlgItem(owner->handle(), id), FALSE);
    }
}

struct SubDialogButton {
    int button;
    TakeoffDefaultsDialog::Kind kind;
};
// onInit makes a button for each entry, and onSubDialog finds the dialog to open from the id, so a
// further dialog needs its entry here.
const SubDialogButton SubDialogButtons[] = {
    {TakeoffDefaultsPage::ItemTransitions, K::Transitions}, {TakeoffDefaultsPage::ItemSeams, K::Seams},
    {TakeoffDefaultsPage::ItemNotches, K::Notches},         {TakeoffDefaultsPage::ItemAllowances, K::Allowances},
    {TakeoffDefaultsPage::ItemInsulation, K::Insulation},   {TakeoffDefaultsPage::ItemStraights, K::Straights},
};

} // namespace

// The copies are taken when the page is built. Edits go into values, and the settings stay
// untouched until validate has accepted the page.
TakeoffDefaultsPage::TakeoffDefaultsPage(PropertySheet* sheet, TakeoffSettings& takeoff)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextCaption)), settings(takeoff),
      values(TakeoffDefaultValues::from(takeoff))
{
}

int TakeoffDefaultsPage::onInit(WindowMessage&)
{
    MakeControls(this, Page, values);
    new PushButton(this, ItemDiameters);
    onCommand(this, &TakeoffDefaultsPage::onDiameters, ItemDiameters);
    for (const SubDialogButton& button : SubDialogButtons) {
        new PushButton(this, button.button);
        onCommand(this, &TakeoffDefaultsPage::onSubDialog, button.button);
    }
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    // The image list belongs to the application object; without one the button is made with no
    // images.
    new ImageButton(this, ItemPrint, app ? app->imageList() : nullptr, PrintImage, false, tips, false);
    onCommand(this, &TakeoffDefaultsPage::onPrint, ItemPrint);
    firstInvalidControl();
    return 1;
}

int TakeoffDefaultsPage::onDiameters(WindowMessage&)
{
    // The diameter table is edited on its own: the routine gets the owner window and none of the
    // page's copies, so this page's OK does not store it.
    EditDiameterSegments(this);
    return 1;
}

int TakeoffDefaultsPage::onSubDialog(WindowMessage& m)
{
    // The low word of wParam in a command message is the id of the control, which lets one handler
    // serve all the buttons.
    const int id = LOWORD(m.wParam);
    for (const SubDialogButton& button : SubDialogButtons)
        if (button.button == id) {
            // The dialog edits the copies the page's controls are bound to: store the page's first, then
            // show what the dialog left.
            invalidControl();
            // The dialog gets values by reference. What it accepts is held in the page's copies
            // and reaches the settings when the page itself is validated.
            TakeoffDefaultsDialog dialog(this, button.kind, values);
            dialog.run(1);
            firstInvalidControl();
        }
    return 1;
}

String TakeoffDefaultsPage::controlText(int id) const
{
    // The connector pickers draw their own field: their text is the chosen row's.
    HWND control = GetDlgItem(handle(), id);
    // A window that the framework does not know gives null, which dynamic_cast passes on, so such
    // a control falls through to its window text.
    if (auto* picker = dynamic_cast<DropListEditor*>(WindowFromHandle(control)))
        return picker->itemText(-1);
    // Text beyond 255 characters is cut to fit the buffer, which stays an empty string if nothing
    // can be read.
    char text[256] = "";
    GetDlgItemTextA(handle(), id, text, sizeof text);
    return String(text);
}

int TakeoffDefaultsPage::onPrint(WindowMessage&)
{
    // What the controls show now, not what the settings held when the sheet was built.
    invalidControl();
    TakeoffDefaultChoiceTexts choices;
    // These are the fields whose wording exists just in the controls. The notch length is among
    // them because it can show the word for unlimited where the copy holds a number.
    choices.connectorRectangular = controlText(2711);
    choices.connectorRound = controlText(2954);
    choices.notch = controlText(2718);
    choices.connectorAngle = controlText(2973);
    choices.notchLength = controlText(ItemNotchLength);
    choices.seamRectangular = controlText(2957);
    choices.seamRound = controlText(2958);
    TablePrintout out(DictionaryText(TextCaption));
    // PrintTakeoffDefaults copes with a missing diameter table, so the answer is passed on
    // untested.
    PrintTakeoffDefaults(out, values, choices, DiametersOf(GetDatabase()));
    ShowTablePrintout(this, out);
    return 1;
}

// The order matters: the base class checks the controls first, then the segment count is rounded
// in the copies, and after that the copies go into the settings and are saved. A refusal leaves
// the settings as they were.
int TakeoffDefaultsPage::validate()
{
    // An invalid number refuses OK silently; the sheet shows the control when the page is left.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // A page that has no window was not shown, so it has no edits to store.
    if (!handle())
        return 0;
    // Taken by reference, so the rounded count goes back into the copies before they are stored:
    // 100 becomes 106 / 12 = 8, which is 96.
    int32_t& segments = values.of(&TS::modelSegments);
    segments = RoundedModelSegments(segments);
    values.storeInto(settings);
    settings.save();
    return 0;
}

int TakeoffDefaultsPage::onExtraButton()
{
    // Stores and saves just as OK does, and an invalid value refuses it in the same way.
    return validate();
}

// ------------------------------------------------------------------------------------------------
// The six dialogs

namespace {
enum : int { StraightsGrid = 3284, StraightsAdd = 3285 };
}

int TakeoffDefaultsDialog::templateOf(Kind kind)
{
    // The notches' dialog has an id of its own: its natural one belongs to the nesting sheets.
    static const int templates[] = {2077, 2097, 2135, 2109, 2110, 2111};
    // The kind is used directly as the index, so the table has to list the templates in the order
    // of the Kind values, with one for each.
    return templates[kind];
}

// Other fields are edited straight in the shared copies, but the lengths get a list of their own:
// the grid needs rows that can be added or left at 0 without the page seeing them before validate.
TakeoffDefaultsDialog::TakeoffDefaultsDialog(Window* owner, Kind dialogKind, TakeoffDefaultValues& copies)
    : FormDialog(owner, ResourceRef(templateOf(dialogKind)), 1, 1), kind(dialogKind), values(copies),
      lengths(copies.lengths)
{
}

int TakeoffDefaultsDialog::onInit(WindowMessage&)
{
    MakeControls(this, kind, values);
    // The other five dialogs consist of table rows alone; this one also has the grid of lengths
    // and its add button, which MakeControls does not know. That is why the right to change tables
    // is asked once more here.
    if (kind == Straights) {
        buildLengthGrid();
        Application* app = TheApp();
        new ImageButton(this, StraightsAdd, app ? app->imageList() : nullptr, AddImage, false, nullptr, false);
        onCommand(this, &TakeoffDefaultsDialog::onAddLength, StraightsAdd);
        if (!UserHasRights(RightChangeTables))
            EnableWindow(GetDlgItem(handle(), StraightsAdd), FALSE);
    }
    firstInvalidControl();
    centre(true);
    return 1;
}

void TakeoffDefaultsDialog::buildLengthGrid()
{
    // The grid window is made once. Later calls empty it and set up the column, rows and cells
    // anew, so the method serves both the first filling and the refresh after a length is added.
    if (!lengthGrid)
        lengthGrid = new Multibox(this, StraightsGrid, nullptr);
    lengthGrid->clear();
    lengthGrid->columns.insertAt(new MultiboxColumn(100, 1, TakeoffPrintText(120).c_str()), -1);
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    lengthGrid->insertRows(0, int(lengths.size()));
    // Each cell keeps the address of its element in lengths. Any change to the size of that vector
    // has to be followed by another call of this method before the grid is used again.
    for (size_t r = 0; r < lengths.size(); ++r)
        lengthGrid->setCell(0, int(r), new NumberCell(lengthGrid, &lengths[r], 0, Largest, NumberWidth, decimals, int(r)));
    lengthGrid->load();
}

int TakeoffDefaultsDialog::onAddLength(WindowMessage&)
{
    // The cells are bound to the lengths, which move when one is added: what was typed goes in first.
    if (lengthGrid)
        lengthGrid->save();
    // The new row starts at 0, which validate treats as no length, so a row that is added and not
    // filled in disappears on OK.
    lengths.push_back(0.0);
    buildLengthGrid();
    return 1;
}

int TakeoffDefaultsDialog::validate()
{
    // An invalid value keeps the dialog open, as the page's own OK does.
    if (const int refused = FormDialog::validate())
        return refused;
    if (kind == Straights) {
        // The shared list is rebuilt from the rows with a positive length, so setting a row to 0
        // is how a length is removed: 0, 1200, 0, 2400 leaves 1200 and 2400.
        values.lengths.clear();
        for (double length : lengths)
            if (length > 0)
                values.lengths.push_back(length);
    }
    return 0;
}
