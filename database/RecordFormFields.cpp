// The editors each report field gets on the record form panel: one row per field, bound to the members the
// record hands out. Rows of the plain controls live here; the tables above add the rows of their pickers.

#include "database/RecordFormPanel.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/NumberComboBox.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/CommonDialogs.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <map>

namespace {

constexpr unsigned EditStyle = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr unsigned ListStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr unsigned NumberListStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
constexpr unsigned CheckStyle = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;
// A stored parameter slot holding this value gets no editor at all.
constexpr double NoValue = 2147483647.0;
// The first of the special values: the texts of a parameter's list count up from here.
constexpr double NotGiven = 1000000.0;
constexpr int NotGivenMessage = 2463;
constexpr int FullTurnMessage = 1585;

// The map is made at the first call, so rows can be registered during start-up whatever order the
// files' statics are set up in. A map also keeps its entries in place, so the pointers
// FindFormField hands out survive later additions.
std::map<int, FormFieldRow>& Rows()
{
    static std::map<int, FormFieldRow> rows;
    return rows;
}

const char* Text(int message) { return TheDictionary().text(message); }

int LengthDecimals()
{
    int shown = 0, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return precision;
}

// A record that lacks the field hands out null, and then neither an editor nor a control id is
// used. The other Add helpers that take a value pointer keep the same rule, except AddNumberList,
// whose callers check first.
Control* AddText(FormFieldBuild& b, String* text)
{
    if (!text)
        return nullptr;
    return b.add(new EditBox(&b.panel, b.rule(), EditStyle, b.nextId++, text));
}

// A watched editor locks its group as soon as the user changes it, see
// RecordFormPanel::onWatchedChange.
Control* AddNumber(FormFieldBuild& b, double* value, double minimum, double maximum, int decimals, bool watched)
{
    if (!value)
        return nullptr;
    return b.add(new NumberEdit(&b.panel, b.rule(), EditStyle, b.nextId++, value, 1, decimals, minimum, maximum),
                 watched);
}

Control* AddSpin(FormFieldBuild& b, int* value, int minimum, int maximum)
{
    if (!value)
        return nullptr;
    return b.add(new SpinEdit(&b.panel, b.rule(), EditStyle, b.nextId++, value, minimum, maximum, 1));
}

// A check box that carries the group's caption as its own text: the group then has no caption control.
Control* AddCheck(FormFieldBuild& b, int* value, bool threeState = false)
{
    if (!value)
        return nullptr;
    const unsigned style = threeState ? (WS_CHILD | WS_TABSTOP | BS_AUTO3STATE) : CheckStyle;
    Control* box = b.add(new CheckBox(&b.panel, b.rule(), style, b.group.caption.c_str(), value, b.nextId++));
    // Emptied after the box has taken the text. The panel makes its captions once the editors are
    // built and skips an empty one.
    b.group.caption = "";
    return box;
}

// A number list with one special entry for the value that means "none given".
NumberComboBox* AddNumberList(FormFieldBuild& b, double* value, double minimum, double maximum, int decimals)
{
    auto* box = new NumberComboBox(&b.panel, b.rule(), NumberListStyle, b.nextId++, value, 1, decimals, minimum,
                                   maximum);
    b.add(box);
    return box;
}

bool Simple(FormFieldBuild& b, Control* made, int editBit = 0)
{
    // The panel disables the group when this bit is missing from its edit mask; 0 leaves the group
    // out of that test.
    b.group.editBit = editBit;
    return made != nullptr;
}

// Statuses are sorted by text; each entry carries its status.
Control* AddStatus(FormFieldBuild& b)
{
    int* status = b.record.intField(40);
    if (!status)
        return nullptr;
    auto* box = new ComboBox(&b.panel, b.rule(), ListStyle | CBS_SORT, b.nextId++, status);
    // Sorting by text means an entry's position says nothing about its status, so the value has to
    // go by the entry's data.
    box->setByData(true);
    std::vector<int> statuses;
    // A list given to the panel replaces the test of statuses 0 to 10, even when it is empty, and
    // its entries are not checked against the record.
    if (b.panel.statusChoicesGiven()) {
        statuses = b.panel.statusChoiceList();
    } else {
        for (int i = 0; i <= 10; ++i)
            if (b.record.statusAllowed(i))
                statuses.push_back(i);
    }
    for (int s : statuses)
        box->addString(b.record.statusText(s).c_str(), s);
    return b.add(box);
}

bool BuildName(FormFieldBuild& b)
{
    String* name = b.record.textField(3);
    if (!name)
        return false;
    if (b.panel.nameList().empty()) {
        AddText(b, name);
        return true;
    }
    // Sorted in a copy, so the panel's own list keeps its order.
    std::vector<String> names = b.panel.nameList();
    if (names.size() >= 2)
        std::sort(names.begin(), names.end(),
                  [](const String& x, const String& y) { return x.compareNatural(y.c_str()) < 0; });
    auto* box = new EditComboBox(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 b.nextId++, name);
    for (const String& n : names)
        box->addText(n.c_str());
    // Typing and picking from the list send different notifications, and both have to report the
    // change.
    box->addHandler(&b.panel, &RecordFormPanel::onNameChange, WM_COMMAND, box->controlId(), CBN_EDITCHANGE);
    box->addHandler(&b.panel, &RecordFormPanel::onNameChange, WM_COMMAND, box->controlId(), CBN_SELCHANGE);
    b.add(box);
    return true;
}

// Field 146 asks for index 2, so it needs at least three stored values. A false return makes the
// panel drop the row.
bool BuildStoredValue(FormFieldBuild& b, int index)
{
    std::vector<double>& values = b.record.storedParameters();
    if (static_cast<int>(values.size()) <= index || values[static_cast<size_t>(index)] == NoValue)
        return false;
    // The editor keeps the address of the vector's element, so the stored parameters must not be
    // resized while the form is up.
    NumberComboBox* box = AddNumberList(b, &values[static_cast<size_t>(index)], 0, 0, LengthDecimals());
    box->addValue(Text(NotGivenMessage), NotGiven);
    return true;
}

// A record without an item object edits its stored values by position. With one, the entry counts
// in the order set up by orderParameters, which the panel calls while counting the entries, before
// any row is built.
bool BuildParameter(FormFieldBuild& b)
{
    if (!b.record.hasItemObject()) {
        std::vector<double>& values = b.record.storedParameters();
        if (b.entry >= static_cast<int>(values.size()))
            return false;
        return AddNumber(b, &values[static_cast<size_t>(b.entry)], 0, 0, LengthDecimals(), false) != nullptr;
    }
    FormParameter parameter;
    if (!b.record.orderedParameter(b.entry, parameter) || !parameter.value)
        return false;
    // Replaces the column's caption with the parameter's name, in time for the panel to make the
    // caption control.
    b.group.caption = parameter.name;
    Control* editor = nullptr;
    if (parameter.specialTexts.empty()) {
        editor = AddNumber(b, parameter.value, 0, 0, LengthDecimals(), false);
    } else {
        NumberComboBox* box = AddNumberList(b, parameter.value, 0, 0, LengthDecimals());
        // Each text stands for its own value: the first for 1000000, the third for 1000002.
        for (size_t i = 0; i < parameter.specialTexts.size(); ++i)
            box->addValue(parameter.specialTexts[i].c_str(), NotGiven + static_cast<double>(i));
        editor = box;
    }
    // A locked parameter is still shown, but cannot be edited.
    if (parameter.locked)
        editor->enable(false);
    return true;
}

bool BuildCount(FormFieldBuild& b)
{
    int* value = b.record.intField(29);
    if (!value)
        return false;
    b.group.editBit = 0x4;
    // -100000 marks a count that is not given. It lies below the spin box's minimum of 0, so such
    // a count gets a list with an entry for it, while a count of 5, say, gets the spin box.
    if (*value != -100000)
        return AddSpin(b, value, 0, INT_MAX) != nullptr;
    auto* box = new NumberComboBox(&b.panel, b.rule(), NumberListStyle, b.nextId++, value, 0, INT_MAX);
    box->addValue(Text(NotGivenMessage), -100000);
    b.add(box);
    return true;
}

// The weight (30) and the area (43): a value not set by hand starts at the item's computed one.
bool BuildMeasure(FormFieldBuild& b, int fieldId, int setFlag, int lockTable)
{
    double* value = b.record.doubleField(fieldId);
    if (!value)
        return false;
    int* set = b.record.intField(setFlag);
    // This writes to the record while the form is being built, so an unset value follows the item
    // at each rebuild. One set by hand is kept, and so is one whose record has no flag.
    if (set && *set == 0)
        *value = fieldId == 30 ? b.record.computedWeight() : b.record.computedArea();
    // Makes the panel ask the record for a lock word and, if there is one, add a padlock to the
    // row.
    b.group.lockTable = lockTable;
    return AddNumber(b, value, 0, 2147483647.0, LengthDecimals(), true) != nullptr;
}

bool BuildPartsLength(FormFieldBuild& b)
{
    const Units units = CurrentUnits();
    // Kept in the panel because the editor holds the address of its value and outlives this call.
    b.panel.shownPartsLength = units.convert(b.record.partsLength(), UnitCode(0), UnitCode(0x100));
    Control* editor = AddNumber(b, &b.panel.shownPartsLength, 0, 0, LengthDecimals(), false);
    // The address passed above is not null, so AddNumber did make an editor here.
    static_cast<EditBox*>(editor)->setReadOnly(true);
    // The unit name counts as the group's second editor, which gives it a place in the row, but it
    // is neither watched nor a tab stop.
    b.add(new StaticText(&b.panel, b.rule(), WS_CHILD, units.unitName(UnitCode(0x100)).c_str(), b.nextId++), false,
          false);
    b.group.columnMode = SplitTwoThirds;
    return true;
}

bool BuildChoice236(FormFieldBuild& b)
{
    int* value = b.record.intField(236);
    if (!value)
        return false;
    auto* box = new ComboBox(&b.panel, b.rule(), ListStyle, b.nextId++, value);
    // The position in the list is the stored value, so the texts have to be added in the order 0,
    // 1, 2.
    for (int i = 0; i < 3; ++i)
        box->addText(b.record.choiceText(236, i).c_str());
    b.add(box);
    b.group.editBit = 0x8000;
    return true;
}

bool BuildCostingChoice(FormFieldBuild& b)
{
    int* value = b.record.intField(322);
    if (!value)
        return false;
    // The list has two entries, so any other value is brought down to the second: 3 becomes 1.
    if (*value != 0)
        *value = 1;
    auto* box = new ComboBox(&b.panel, b.rule(), ListStyle, b.nextId++, value);
    box->addText(Text(3127));
    String range;
    CurrentUnits().formatRange(&range, UnitCode(UnitCodeUnset), UnitCode(0x100));
    box->addText(range.c_str());
    b.add(box);
    b.group.editBit = 0x8000;
    // While costing is flagged on the record the choice is shown but cannot be changed.
    if (const int* costing = b.record.intField(FormCostingFlag); costing && *costing)
        box->enable(false);
    return true;
}

// The time values of 328 and 329; their cost-rate lists come with the cost table.
bool BuildTime(FormFieldBuild& b, int fieldId)
{
    double* value = b.record.doubleField(fieldId);
    if (!value)
        return false;
    Control* editor = AddNumber(b, value, 0, 2147483647.0, LengthDecimals(), false);
    // The split takes effect once the group has a second editor; the layout gives a lone editor
    // the full width.
    b.group.columnMode = SplitHalf;
    b.group.editBit = 0x8000;
    if (const int* costing = b.record.intField(FormCostingFlag); costing && *costing)
        editor->enable(false);
    return true;
}

// The pair lies side by side in memory and each angle has its own editor. -360 stands for not
// given in both, and 360 in the second for a full turn.
bool BuildAngles(FormFieldBuild& b)
{
    double* angles = b.record.anglePair();
    if (!angles)
        return false;
    int low = 0, high = 3;
    CurrentUnits().secondaryDecimals(&low, &high);
    // The list with the extra entry is needed just while the first angle is not given; otherwise a
    // plain number box from 0 to 360 does.
    if (angles[0] == -360.0) {
        NumberComboBox* first = AddNumberList(b, &angles[0], 0, 360, high);
        first->addValue(Text(NotGivenMessage), -360.0);
    } else {
        AddNumber(b, &angles[0], 0, 360, high, false);
    }
    NumberComboBox* second = AddNumberList(b, &angles[1], 0, 89.9999, high);
    // 360 and -360 lie outside the 0 to 89.9999 that can be typed here, so they are offered as
    // entries of the list.
    second->addValue(Text(FullTurnMessage), 360.0);
    if (angles[1] == -360.0)
        second->addValue(Text(NotGivenMessage), -360.0);
    b.group.columnMode = SplitHalf;
    b.group.editBit = 0x4000;
    return true;
}

bool BuildExtraField(FormFieldBuild& b)
{
    Control* editor = b.record.makeExtraFieldEditor(b.entry, &b.panel, b.rule(), b.nextId);
    if (!editor)
        return false;
    // The id is counted up once the editor is known to exist, so a refused field leaves no gap.
    ++b.nextId;
    b.add(editor);
    return true;
}

bool BuildStatusHold(FormFieldBuild& b)
{
    int* flag = b.record.intField(480);
    // AddStatus may already have put its list into the group when the flag turns out to be
    // missing. Returning false is enough, since the panel removes what a failed row has made.
    if (!AddStatus(b) || !flag)
        return false;
    // A negative flag is neither on nor off, and a two-state box has no state for it.
    const unsigned style = *flag < 0 ? (WS_CHILD | WS_TABSTOP | BS_AUTO3STATE) : CheckStyle;
    b.add(new CheckBox(&b.panel, b.rule(), style, Text(1501), flag, b.nextId++));
    b.group.columnMode = SplitHalf;
    b.group.editBit = 0x200;
    return true;
}

bool BuildDrawingFile(FormFieldBuild& b)
{
    // offersField comes first, so a record that does not offer the field gets no text box.
    if (!b.record.offersField(492) || !AddText(b, b.record.textField(492)))
        return false;
    auto* browse = new PushButton(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, "...", b.nextId++);
    browse->setHandler(&b.panel, &RecordFormPanel::onBrowse);
    b.add(browse);
    return true;
}

bool BuildSecondPass(FormFieldBuild& b)
{
    // The row needs both a record that wants a second pass and a takeoff thickness mode of 0.
    if (!b.record.wantsSecondPass() || GetDatabase().takeoff().thicknessMode != 0)
        return false;
    Control* box = AddCheck(b, b.record.intField(5028));
    if (!box)
        return false;
    box->setHandler(&b.panel, &RecordFormPanel::onSecondPassClick);
    return true;
}

void RegisterPlainRows()
{
    // The hexadecimal numbers are edit bits, tested against the panel's edit mask. Rows that use a
    // lambda pass on a field id, an index or a bit that the shared builder cannot know.
    static const FormFieldRow rows[] = {
        {3, BuildName, nullptr},
        {17, [](FormFieldBuild& b) { return Simple(b, AddText(b, b.record.textField(17)), 0x40); }, nullptr},
        {20, [](FormFieldBuild& b) { return Simple(b, AddText(b, b.record.textField(20)), 0x1); }, nullptr},
        {26, [](FormFieldBuild& b) { return BuildStoredValue(b, 0); }, nullptr},
        {27, [](FormFieldBuild& b) { return BuildStoredValue(b, 1); }, nullptr},
        {146, [](FormFieldBuild& b) { return BuildStoredValue(b, 2); }, nullptr},
        {28, BuildParameter, nullptr},
        {29, BuildCount, nullptr},
        {30, [](FormFieldBuild& b) { return BuildMeasure(b, 30, FormWeightSetFlag, LockWeight); }, nullptr},
        {40, [](FormFieldBuild& b) { return Simple(b, AddStatus(b), 0x200); }, nullptr},
        {43, [](FormFieldBuild& b) { return BuildMeasure(b, 43, FormAreaSetFlag, LockArea); }, nullptr},
        {80, BuildPartsLength, nullptr},
        {148, [](FormFieldBuild& b) { return b.record.offersField(148) && AddCheck(b, b.record.intField(148)); },
         nullptr},
        {174, [](FormFieldBuild& b) { return Simple(b, AddText(b, b.record.textField(174)), 0x800); }, nullptr},
        {236, BuildChoice236, nullptr},
        {322, BuildCostingChoice, nullptr},
        {328, [](FormFieldBuild& b) { return BuildTime(b, 328); }, nullptr},
        {329, [](FormFieldBuild& b) { return BuildTime(b, 329); }, nullptr},
        {359, [](FormFieldBuild& b) { return Simple(b, AddSpin(b, b.record.intField(359), 0, 0), 0x2000); }, nullptr},
        {386, BuildAngles, nullptr},
        {387, [](FormFieldBuild& b) { return Simple(b, AddSpin(b, b.record.intField(387), 0, INT_MAX), 0x10000); },
         nullptr},
        {411, [](FormFieldBuild& b) { return b.record.offersField(411) && AddCheck(b, b.record.intField(411)); },
         nullptr},
        {413,
         [](FormFieldBuild& b) {
             Control* box = AddCheck(b, b.record.intField(413));
             // Without an item object the box shows the stored flag but cannot be switched.
             if (box && !b.record.hasItemObject())
                 box->enable(false);
             return box != nullptr;
         },
         nullptr},
        {438, BuildExtraField, nullptr},
        {446,
         [](FormFieldBuild& b) {
             Control* box = AddCheck(b, b.record.intField(446), true);
             if (box && b.record.itemMode() != 0)
                 box->enable(false);
             b.group.editBit = 0x20000;
             return box != nullptr;
         },
         nullptr},
        {447, [](FormFieldBuild& b) { return b.record.offersField(447) && AddCheck(b, b.record.intField(447)); },
         nullptr},
        {480,
         [](FormFieldBuild& b) {
             const int* flag = b.record.intField(480);
             b.group.editBit = 0x200;
             // The pointer is tested before it is read, because a record without the field hands
             // out null. A negative flag asks for the third state.
             return AddCheck(b, b.record.intField(480), flag && *flag < 0) != nullptr;
         },
         nullptr},
        {481, BuildStatusHold, nullptr},
        {492, BuildDrawingFile, nullptr},
        {5028, BuildSecondPass, nullptr},
    };
    // emplace leaves a row that is already there alone, so these act as defaults.
    for (const FormFieldRow& row : rows)
        Rows().emplace(row.fieldId, row);
}

} // namespace

// A later row for the same field replaces the earlier one, so the last registration counts.
void RegisterFormField(const FormFieldRow& row)
{
    FindFormField(row.fieldId); // the plain rows first, so that a table's row replaces one of them
    Rows()[row.fieldId] = row;
}

const FormFieldRow* FindFormField(int fieldId)
{
    // The static's initialiser runs once, at the first lookup. RegisterPlainRows has to fill
    // Rows() directly: calling RegisterFormField from it would come back here while the static is
    // still being set up.
    static const bool plain = (RegisterPlainRows(), true);
    (void)plain;
    auto found = Rows().find(fieldId);
    return found != Rows().end() ? &found->second : nullptr;
}

// The path goes straight into the record, and the text box is then loaded from it. A path typed
// but not yet saved is replaced by the chosen one.
void RecordFormPanel::browseDrawingFile()
{
    FormRecord* item = record();
    String* path = item ? item->textField(492) : nullptr;
    if (!path)
        return;
    static const char* const filters[] = {"Autocad Drawing Files (*.DWG, *.DXF)", "*.DWG;*.DXF", nullptr};
    OpenFileDialog dialog(this, Text(3277), path->c_str(), filters);
    const String chosen = dialog.fileName();
    // With no file chosen the stored path stays as it is.
    if (chosen.isEmpty())
        return;
    *path = chosen;
    const int g = groupOfField(492);
    // Editor 0 is the text box; the browse button comes after it.
    if (g >= 0 && groupList().at(g)->editors.count() > 0)
        groupList().at(g)->editors.at(0)->load();
}

int RecordFormPanel::onBrowse(WindowMessage&)
{
    browseDrawingFile();
    return 1;
}

int RecordFormPanel::onNameChange(WindowMessage&)
{
    // Filling the list while the panel builds or loads is not a change by the user.
    if (!isBusy())
        notifyItemChanged();
    return 0;
}

// The second pass switched: the item is built again, and the second material's chooser follows the flag.
int RecordFormPanel::onSecondPassClick(WindowMessage&)
{
    const int g = groupOfField(5028);
    if (g < 0)
        return 0;
    Control* box = groupList().at(g)->editors.at(0);
    // The flag has to be in the record before the owner hears of the change and before
    // enableSecondMaterial reads it.
    box->save();
    notifyItemChanged();
    enableSecondMaterial();
    return 1;
}
