#pragma once
// The part editor's rules that need no window: its modes and drafting states with their prompts, menu
// checks and transitions, the snap choice by Tab, the words that report a part's check flags, the grid's
// automatic step and the canvas's drawing rectangle; and the settings the editor keeps in the set-up.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <cstdint>

// Editor modes: the mouse modes 0-4 and 8, and the command mode 9 of drafting.
enum EditorMode : int {
    ModeSelect = 0,
    ModeStartPoint = 1,
    ModeSequence = 2,
    ModeElementEnds = 3,
    ModeSlice = 4,
    ModeConnector = 8,
    ModeDrafting = 9
};

// Drafting states: the canvas runs command definitions while drafting, and for one command started
// from inspection.
enum DraftingState : int { StateOneCommand = -1, StateInspection = 0, StateDrafting = 1 };

// The bit of a job part's check flags that says the editor changed the part.
constexpr int32_t CheckModifiedByEditor = 0x400;

// The three menu bars.
enum : int { MenuInspection = 9800, MenuDrafting = 9879, MenuSlicing = 9026 };

// Command ids of the editor (menus, tool bars, keys).
enum EditorCommand : int {
    CmdModeSelect = 9801,
    CmdModeStartPoint = 9802,
    CmdModeSequence = 9803,
    CmdCheckPart = 9805,
    CmdModeConnector = 9815,
    CmdModeElementEnds = 9819,
    CmdCheckPartRounds = 9821,
    CmdModeSlice = 9824,
    CmdNextPart = 9325,
    CmdPreviousPart = 9326,
    CmdCancelEdit = 9324,
    CmdSaveEdit = 9323,
    CmdUndo = 9832,
    CmdZoomSelection = 9835,
    CmdSnapNext = 9841,
    CmdSnapPrevious = 9842,
    CmdAddMark = 9843,
    CmdDeleteMark = 9844,
    CmdToggleMarks = 9846,
    CmdCut = 9850,
    CmdCopy = 9851,
    CmdPaste = 9852,
    CmdDeletePicked = 9859,
    CmdDraftingPick = 9867,
    CmdDraftingSelect = 9868,
    CmdLeaveCommand = 9870,
    CmdToggleDrafting = 9880,
    CmdEnter = 9427,
    CmdF8 = 9878,
    CmdPasteNewPart = 9937,
    CmdPasteNewItem = 9947,
    CmdSnapSettings = 9014,
    CmdRulers = 9221,
    CmdGrid = 9222
};

// Whether the canvas itself takes the mouse in the mode (else the running command does).
bool IsMouseMode(int mode);
// The menu item checked while the mode is active; mode 9 checks the pick item or the select item.
int ModeMenuItem(int mode, bool draftingPicksElements);
// The dictionary message of the mode's prompt; 0 for none. Mode 4's prompt is a literal: SlicePrompt.
int ModePromptMessage(int mode);
// Mode 4's prompt, with the snap name when a single snap kind was chosen by Tab.
String SlicePrompt(const char* snapName);

// Tab and Shift+Tab over the snap names: forward wraps at count to 0, backward below 0 to count - 1.
int NextSnapIndex(int index, bool forward, int count);

// What leaving or entering drafting does (Part of the editor's toggle): the new state, menu bar and mode,
// and whether the drafting tool bars show and the command "default" starts.
struct DraftingChange {
    int state;
    int menu;
    int mode;
    bool draftingBars;
    bool startDefault;
};
// keepDrafting: the user chose to stay (the check question answered no).
DraftingChange DraftingTransition(int state, bool stay, bool keepDrafting);

// The words for a part's check flags: text 1336 for exactly 1; otherwise each fault's text on its own line.
String CheckStatusText(int32_t flags);

// The grid step that the automatic spacing gives a view height: the power of ten near the height, taken
// down through 1, 2 and 5 while the height holds few steps.
double AutoGridStep(double height);

// The canvas's drawing rectangle: the view's, less the command bar at the bottom when it shows, then
// every side moved in by 5 per cent of the width.
IntRect CanvasDrawingRect(const IntRect& viewRect, int commandBarHeight);

// The part editor's settings in the set-up, each in one place: which field holds what.
struct EditorSettings {
    static int32_t snapMask();
    static void setSnapMask(int32_t mask);
    static int32_t pickRadius();
    static void setPickRadius(int32_t pixels);
    static int32_t undoLevels();
    static void setUndoLevels(int32_t levels);
    static bool gridShown();
    static void setGridShown(bool on);
    static bool showReferencePart();
    static void setShowReferencePart(bool on);
    // The two remembered ruler switches: one for drafting, one for inspection.
    static bool rulersShown(bool drafting);
    static void setRulersShown(bool drafting, bool on);
    // The command engine's preferences: the idle command is "default" with pre-selection, else "none";
    // a remembered command may repeat; a drag-move may be followed by a typed offset.
    static bool preselect();
    static void setPreselect(bool on);
    static bool repeatCommands();
    static void setRepeatCommands(bool on);
    static bool noOffsets();
    static void setNoOffsets(bool on);
    // Typed points relative to the last one from the start of an offset step.
    static bool relativeInput();
    static void setRelativeInput(bool on);
    // The right button at the idle pick step starts the last remembered command again.
    static bool repeatOnRightClick();
    static void setRepeatOnRightClick(bool on);
    // The slice settings: the layer whose lines are marked as slice lines (0 none), whether entering the
    // slice mode keeps the slice lines, and the two values with their switch.
    static int32_t sliceLayer();
    static void setSliceLayer(int32_t layer);
    static bool keepSliceLines();
    static void setKeepSliceLines(bool on);
    static int32_t secondSliceLayer();
    static void setSecondSliceLayer(int32_t layer);
    static bool sliceValuesOn();
    static void setSliceValuesOn(bool on);
    static double sliceValue(int which);
    static void setSliceValue(int which, double value);
    // The NC program of a part is followed by the print choice for its sheet.
    static bool printAfterNc();
    static void setPrintAfterNc(bool on);
};
