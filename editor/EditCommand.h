#pragma once
// The part editor's commands: a command is a word and a list of typed steps, each step a kind with a
// prompt, plus a queue of default values and texts that the value and answer steps offer in turn. The
// table of the editor's 63 registrations is built here, apart from any window; the canvas keeps it and runs
// copies of its entries (PartCanvas, the command engine).

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <vector>

// What a step does. The handlers of each kind sit in the canvas's four tables (start, click, move,
// finish); a kind missing from a table does nothing there. Written StepKind::Point and so on; the values are
// plain ints, as the step lists hold them.
struct StepKind {
    enum : int {
    RepeatLast4 = -4,
    RepeatLast3 = -3,
    RepeatLast2 = -2,
    RepeatLast1 = -1,
    DefaultPick = 0,   // in a definition only: the command's default pick kind
    Pick = 1,
    PickOrSelection = 2,
    Point = 3,
    DragTo = 4,
    MoveSelection = 5,
    PickNearPoint = 6,
    LineStart = 7,
    LineSegment = 8,
    ArcStart = 9,
    ArcEnd = 10,
    DoRefs = 11,
    Offset = 12,
    DoToolUse = 13,
    Value = 15,
    DoErase = 16,
    CloseLine = 17,
    CircleStep = 18,
    ArcPoint = 19,
    DoAlign2 = 20,
    AlignBase = 21,
    DoFillet = 22,
    DoRotate = 23,
    DoGridSpacing = 24,
    DoMirror = 25,
    DoExtend = 26,
    DoBreak = 27,
    DoTrim = 28,
    UnusedStep29 = 29,
    OptionAnswer = 30,
    DoArray = 31,
    OffsetDistance = 32,
    OffsetSide = 33,
    DoOffset = 34,
    ArcCentre = 35,
    ArcAngles = 36,
    ArcFromLast = 37,
    FreshPick = 38,
    UnusedStep39 = 39,
    ClearSelection = 40,
    DoChamfer = 41,
    DuplicateSelection = 42,
    DoCustRepair = 43,
    DoAlign = 44,
    DoLinearDim = 45,
    DoStitch = 46,
    LabelText = 47,
    DoRectangle = 48,
    DoEllipse = 49,
    DoZoom = 50,
    DimStyle = 51,
    DoStretch = 52,
    BoxMode = 53,
    LineMode = 54,
    TrimPoint = 55,
    DoMapper = 56,
    DoCommon = 57,
    Choice = 58,
    DoSlit = 59,
    DoTag = 60,
    DoSlopingNotch = 61,
    DoVeeNotch = 62,
    DoJunctionNotch = 63,
    DoPerp = 64,
    DoSlottedHole = 65,
    DoRectNotch = 66,
    DoRectArray = 67,
    DoPolarArray = 68,
    ChamferCorner = 69,
    DoTrueText = 70,
    DoAlignedDim = 71,
    UnusedStep72 = 72,
    DoRadialDim = 73,
    UnusedStep74 = 74,
    DoAngularDim = 75,
    DoLabel = 76,
    PlaceDimText = 77,
    RefPoint = 79,
    DimTextDefault = 80,
    SelectAll = 82,
    SelectNone = 83,
    SetRelativeInput = 84,
    ShowLength = 85
    };
};

// The point that holds no point: both coordinates at the largest int.
constexpr double HugeCoordinate = 2147483647.0;
inline Point3 HugePoint()
{
    return Point3(HugeCoordinate, HugeCoordinate, 0);
}
inline bool IsHugePoint(const Point3& p)
{
    return p.x == HugeCoordinate && p.y == HugeCoordinate;
}

// The prompts of a definition's default pick step: one for island picks, one for element picks.
enum : int { PickPromptText = 2400, PickOrSelectionPromptText = 2401 };

class EditCommand;
using CommandDefine = void (*)(EditCommand& command);

class EditCommand {
public:
    EditCommand(CommandDefine define, int defaultPickKind, bool clearsSelection, bool remembered, bool anyMode,
                bool keepsDrawingState);
    // The "default" command with element picks and no flags: the canvas's spare records start as this.
    static EditCommand makeDefault();
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;
    EditCommand(EditCommand&&) = default;

    // Empties the lists and runs the definition again; the title follows as one prompt past the steps.
    void rebuild();
    // Kind 0 stands for the default pick kind with its prompt; a null prompt is an empty one.
    void addStep(int kind, const char* prompt = nullptr);
    void addStep(int kind, int promptMessage);
    // A value with its text (null: an empty text), or a value alone.
    void addDefault(double value, const char* text);
    void addDefaultValue(double value);
    void setDefaultPickKind(int kind);
    void clearSteps();
    int stepCount() const { return static_cast<int>(stepKinds.size()); }
    int& stepKind(int i) { return stepKinds.at(static_cast<size_t>(i)); }
    int stepKindAt(int i) const { return i >= 0 && i < stepCount() ? stepKinds[static_cast<size_t>(i)] : 0; }
    // Null out of range.
    const String* stepPrompt(int i) const;
    // i < 0 means the default cursor; out of range the first entry; an empty queue gets a 0 or "" first.
    double& defaultValue(int i);
    String& defaultText(int i);
    // The text defaultText(i) would answer, without adding to the queue.
    String peekDefaultText(int i) const;
    // Word, title, definition, flags, pick kind, steps with prompts, and each value with its text. The
    // alias, the default pick prompt and the cursor stay.
    void assign(const EditCommand& other);

    int defaultPickKind = 2;
    bool clearsSelection = false;
    bool remembered = false;
    bool anyMode = false;
    bool keepsDrawingState = false;
    String defaultPickPrompt;
    String alias;
    String title;
    String word;
    std::vector<int> stepKinds;
    std::vector<String> stepPrompts;
    std::vector<double> defaultValues;
    std::vector<String> defaultTexts;
    int defaultCursor = -1;
    CommandDefine define = nullptr;
};

// Builds the 63 registrations in their order, with metric or inch defaults; answers the count.
int BuildCommandTable(DynPtrArray<EditCommand>& table, int defaultPickKind, bool metric);
// The first entry whose alias, else word, else title equals the name without regard to case; null for none.
EditCommand* FindCommand(const DynPtrArray<EditCommand>& table, const char* name);
// Whether the command tables were last built with metric defaults (read by definitions such as "common").
bool CommandTableMetric();

// A length with the decimals of the installation's units.
String FormatLength(double x);
// "x y", each as a length.
String FormatPoint(const Point3& p);

// Reads a number from the front of the text and removes it (the character that ended it stays). ok is set
// when a digit was read and the number ended at the text's end or at a blank.
double ParseLeadingNumber(String& text, bool& ok, char decimalCharacter);
