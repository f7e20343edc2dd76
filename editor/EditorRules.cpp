/*
 * Answers the part editor's questions about modes, drafting states, snap cycling, check flags,
 * grid step and drawing area, and gives access to its settings, keeping no state of its own. The
 * prompt and menu look-ups share one constant table, and a mode without a row gets 0.
 * DraftingTransition only returns what is to change, so its caller has to apply it. The settings
 * go straight to the set-up record on each access, where switches are stored as 1 or 0.
 */
#include "editor/EditorRules.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

#include <cmath>

namespace {

struct EditorModeRow {
    int mode;
    int prompt;     // dictionary message; 0 none
    int menuItem;   // checked while active; 0 none
};

// Mode 9 has no row, because ModeMenuItem answers it first from its second argument; mode 4 has
// prompt 0, because its text is the literal below.
constexpr EditorModeRow EditorModeTable[] = {
    {ModeSelect, 830, CmdModeSelect},          {ModeStartPoint, 833, CmdModeSelect},
    {ModeSequence, 834, CmdModeSequence},      {ModeElementEnds, 835, CmdModeElementEnds},
    {ModeSlice, 0, CmdModeSlice},              {ModeConnector, 1081, CmdModeConnector},
};

const EditorModeRow* FindEditorMode(int mode)
{
    for (const EditorModeRow& row : EditorModeTable)
        if (row.mode == mode)
            return &row;
    return nullptr;
}

// The report words of the faults, in the order they are listed.
struct CheckWordRow {
    int32_t bit;    // 0: the part was never checked (flags 0)
    int message;
};

constexpr CheckWordRow CheckWordTable[] = {
    {0, 2299},     {0x20, 1337}, {0x80, 1338}, {0x02, 1339}, {0x04, 1340},
    {0x100, 1379}, {0x08, 1341}, {0x10, 1342}, {0x200, 3569},
};

constexpr int CheckPassedMessage = 1336;

// Mode 4's prompt is a literal of the editor; the snap name follows it.
constexpr const char* SlicePromptText = "Mode : Slice. Use the mouse to position slice line(s)";

}  // namespace

bool IsMouseMode(int mode)
{
    return (mode >= ModeSelect && mode <= ModeSlice) || mode == ModeConnector;
}

int ModeMenuItem(int mode, bool draftingPicksElements)
{
    if (mode == ModeDrafting)
        return draftingPicksElements ? CmdDraftingPick : CmdDraftingSelect;
    const EditorModeRow* row = FindEditorMode(mode);
    return row ? row->menuItem : 0;
}

int ModePromptMessage(int mode)
{
    const EditorModeRow* row = FindEditorMode(mode);
    return row ? row->prompt : 0;
}

String SlicePrompt(const char* snapName)
{
    String text(SlicePromptText);
    if (snapName && *snapName)
        text.appendFormat(" Snap to :%s", snapName);
    return text;
}

int NextSnapIndex(int index, bool forward, int count)
{
    // Guards the backward wrap, which would give -1 for an empty list.
    if (count <= 0)
        return 0;
    // With five names, forward from 4 gives 5 and wraps to 0, and backward from 0 gives -1 and
    // wraps to 4.
    index += forward ? 1 : -1;
    if (index >= count)
        return 0;
    if (index < 0)
        return count - 1;
    return index;
}

DraftingChange DraftingTransition(int state, bool stay, bool keepDrafting)
{
    // Asked first, so that the choice to stay wins over any state; drafting goes on with its bars
    // and without starting "default".
    if (keepDrafting)
        return {StateDrafting, MenuDrafting, ModeDrafting, true, false};
    switch (state) {
    case StateDrafting:
    // A single command returns to inspection just as full drafting does; stay is not looked at
    // here.
    case StateOneCommand:
        return {StateInspection, MenuInspection, ModeSelect, false, false};
    default:
        if (stay)
            return {StateOneCommand, MenuInspection, ModeDrafting, false, false};
        return {StateDrafting, MenuDrafting, ModeDrafting, true, true};
    }
}

String CheckStatusText(int32_t flags)
{
    String text;
    // Exact equality: with another bit set beside 1 the faults are listed instead, so 0x21 gives
    // text 1337 alone.
    if (flags == 1)
        return String(TheDictionary().text(CheckPassedMessage));
    for (const CheckWordRow& row : CheckWordTable) {
        // Flags 0 has no bit to test, so its row needs its own comparison. Flags 0x22 list texts
        // 1337 and 1339, in table order; a value with none of the listed bits, such as 0x400,
        // gives an empty text.
        const bool applies = row.bit == 0 ? flags == 0 : (flags & row.bit) != 0;
        if (applies)
            text.appendFormat("%s\n", TheDictionary().text(row.message));
    }
    return text;
}

// Height 300 gives base 100 and ratio 3, hence step 50. Height 150 gives ratio 1.5, which becomes
// base 20 and ratio 7.5, hence step 20. Height 800 gives base 1000 and ratio 0.8, then base 100
// and ratio 8, hence step 100.
double AutoGridStep(double height)
{
    // Written as a negation so that NaN, too, falls back to 100.
    if (!(height > 0))
        return 100;
    const int e = static_cast<int>(std::log10(height) + 0.5);
    double base = std::pow(10.0, e);
    double ratio = height / base;
    if (ratio <= 1) {
        base /= 10;
        ratio *= 10;
    }
    if (ratio <= 2) {
        base /= 5;
        ratio *= 5;
    }
    if (ratio <= 5)
        base /= 2;
    return base;
}

// A view of 0 to 1000 by 0 to 800 with a bar of 40 gets bottom 760 and inset 50, so the result is
// 50 to 950 by 50 to 710. Top and bottom use the width's inset as well.
IntRect CanvasDrawingRect(const IntRect& viewRect, int commandBarHeight)
{
    IntRect r = viewRect;
    r.bottom -= commandBarHeight;
    const int inset = (r.right - r.left) * 5 / 100;
    r.left += inset;
    r.top += inset;
    r.right -= inset;
    r.bottom -= inset;
    return r;
}

// The set-up's fields of the part editor: the snap settings dialog's mask and aperture are its choice pair,
// the two display flags are the grid and the reference part, the step is the number of undo levels.
int32_t EditorSettings::snapMask() { return GetDatabase().setup().editorChoice1; }
void EditorSettings::setSnapMask(int32_t mask) { GetDatabase().setup().editorChoice1 = mask; }
int32_t EditorSettings::pickRadius() { return GetDatabase().setup().editorChoice2; }
void EditorSettings::setPickRadius(int32_t pixels) { GetDatabase().setup().editorChoice2 = pixels; }
int32_t EditorSettings::undoLevels() { return GetDatabase().setup().editorStep; }
void EditorSettings::setUndoLevels(int32_t levels) { GetDatabase().setup().editorStep = levels; }
bool EditorSettings::gridShown() { return GetDatabase().setup().editorDisplayFlagA != 0; }
void EditorSettings::setGridShown(bool on) { GetDatabase().setup().editorDisplayFlagA = on ? 1 : 0; }
bool EditorSettings::showReferencePart() { return GetDatabase().setup().editorDisplayFlagB != 0; }
void EditorSettings::setShowReferencePart(bool on) { GetDatabase().setup().editorDisplayFlagB = on ? 1 : 0; }
bool EditorSettings::rulersShown(bool drafting)
{
    return (drafting ? GetDatabase().setup().editorRulersA : GetDatabase().setup().editorRulersB) != 0;
}
void EditorSettings::setRulersShown(bool drafting, bool on)
{
    (drafting ? GetDatabase().setup().editorRulersA : GetDatabase().setup().editorRulersB) = on ? 1 : 0;
}
bool EditorSettings::preselect() { return GetDatabase().setup().editorPreselects != 0; }
void EditorSettings::setPreselect(bool on) { GetDatabase().setup().editorPreselects = on ? 1 : 0; }
bool EditorSettings::repeatCommands() { return GetDatabase().setup().editorRepeats != 0; }
void EditorSettings::setRepeatCommands(bool on) { GetDatabase().setup().editorRepeats = on ? 1 : 0; }
// The set-up keeps the offsets switch the positive way round.
bool EditorSettings::noOffsets() { return GetDatabase().setup().editorOffsets == 0; }
// Stored inverted, to match the getter's test: switching offsets off writes 0.
void EditorSettings::setNoOffsets(bool on) { GetDatabase().setup().editorOffsets = on ? 0 : 1; }
bool EditorSettings::relativeInput() { return GetDatabase().setup().editorSetting1 != 0; }
void EditorSettings::setRelativeInput(bool on) { GetDatabase().setup().editorSetting1 = on ? 1 : 0; }
bool EditorSettings::repeatOnRightClick() { return GetDatabase().setup().editorSetting2 != 0; }
void EditorSettings::setRepeatOnRightClick(bool on) { GetDatabase().setup().editorSetting2 = on ? 1 : 0; }
int32_t EditorSettings::sliceLayer() { return GetDatabase().setup().editorSetting3; }
void EditorSettings::setSliceLayer(int32_t layer) { GetDatabase().setup().editorSetting3 = layer; }
bool EditorSettings::keepSliceLines() { return GetDatabase().setup().editorSetting4 != 0; }
void EditorSettings::setKeepSliceLines(bool on) { GetDatabase().setup().editorSetting4 = on ? 1 : 0; }
bool EditorSettings::printAfterNc() { return GetDatabase().setup().printAfterNc != 0; }
void EditorSettings::setPrintAfterNc(bool on) { GetDatabase().setup().printAfterNc = on ? 1 : 0; }

int32_t EditorSettings::secondSliceLayer() { return GetDatabase().setup().switches.slice.secondSliceLayer; }
void EditorSettings::setSecondSliceLayer(int32_t layer) { GetDatabase().setup().switches.slice.secondSliceLayer = layer; }
bool EditorSettings::sliceValuesOn() { return GetDatabase().setup().switches.slice.sliceValuesOn != 0; }
void EditorSettings::setSliceValuesOn(bool on) { GetDatabase().setup().switches.slice.sliceValuesOn = on ? 1 : 0; }
// Index 0 picks the first value; every other index picks the second, in the setter too.
double EditorSettings::sliceValue(int which)
{
    return which == 0 ? GetDatabase().setup().editorValue1 : GetDatabase().setup().editorValue2;
}
void EditorSettings::setSliceValue(int which, double value)
{
    (which == 0 ? GetDatabase().setup().editorValue1 : GetDatabase().setup().editorValue2) = value;
}
