// The command record and the editor's vocabulary: the 63 registrations in their order.

#include "editor/EditCommand.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"

#include <cmath>
#include <initializer_list>

namespace {

// Sampled once per table build: the definitions choose their metric or inch defaults by it.
bool CommandMetricUnits = true;

// The two figures are separate round values and not conversions of each other: 25 goes with 1, 10
// with 0.5. Only meaningful while a definition runs, after BuildCommandTable has set the flag.
double UnitDefault(double metric, double inch)
{
    return CommandMetricUnits ? metric : inch;
}

// Joins two dictionary texts with a space, for titles such as those of the dimension and arc
// commands.
String CommandPair(int first, int second)
{
    String s;
    s.format("%s %s", DictionaryText(first), DictionaryText(second));
    return s;
}

// Joins two prompts with a slash, for a step that takes either of two answers.
String PromptPair(int first, int second)
{
    String s;
    s.format("%s/%s", DictionaryText(first), DictionaryText(second));
    return s;
}

// Tells repeated prompts apart, as the first and second point pair of align need.
String NumberedPrompt(int message, int n)
{
    String s;
    s.format("%s %d", DictionaryText(message), n);
    return s;
}

// Sets alias every time, to an empty text when none is given, so a rebuild leaves no earlier alias
// behind.
void NameCommand(EditCommand& c, const char* word, const String& title, const char* alias = "")
{
    c.word = word;
    c.title = title;
    c.alias = alias;
}

// Takes the title from the dictionary when the definition runs, so it stays in that language until
// the record is rebuilt.
void NameCommand(EditCommand& c, const char* word, int titleMessage, const char* alias = "")
{
    NameCommand(c, word, String(DictionaryText(titleMessage)), alias);
}

// One step as the table writes it: its kind with a prompt message, with a prompt text, or with no prompt.
struct Step {
    // The constructors are implicit, so that a list in a definition can mix bare kinds with pairs
    // in braces.
    Step(int kind) : kind(kind) {}
    Step(int kind, int message) : kind(kind), message(message) {}
    Step(int kind, const char* text) : kind(kind), text(text) {}
    int kind;
    int message = 0;
    // Borrowed, not copied. A text from a temporary String, as in DefineArc1, lives until the
    // AddSteps call ends, and addStep has made its own copy by then. A Step must not be kept
    // longer.
    const char* text = nullptr;
};

// Message 0 stands for "no message": the step then takes its text, and a null text becomes an
// empty prompt.
void AddSteps(EditCommand& c, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        if (step.message)
            c.addStep(step.kind, step.message);
        else
            c.addStep(step.kind, step.text);
    }
}

// The drag of the picks to a typed or clicked place, or by a typed offset.
void AddDragSteps(EditCommand& c)
{
    AddSteps(c, {{StepKind::DragTo, 2439}, {StepKind::Offset, 967}, StepKind::MoveSelection});
}

// --- the definitions, in registration order

void DefineDefault(EditCommand& c)
{
    // Its only step is resolved by addStep to the pick kind that the table was built with.
    NameCommand(c, "default", 10607);
    c.addStep(StepKind::DefaultPick);
}

void DefineTrueText(EditCommand& c)
{
    NameCommand(c, "truetext", 3495);
    c.addStep(StepKind::DoTrueText, 3503);
    AddDragSteps(c);
}

// The single default belongs to the Value step. Point and DoStitch are the two steps in front of
// RepeatLast2, so the value is asked for once.
void DefineManStitch(EditCommand& c)
{
    NameCommand(c, "manstitch", 2919);
    AddSteps(c, {{StepKind::Value, 120}, {StepKind::Point, 2621}, StepKind::DoStitch, StepKind::RepeatLast2});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
}

void DefineRemStitch(EditCommand& c)
{
    NameCommand(c, "remstitch", 2920);
    AddSteps(c, {{StepKind::Point, 2621}, StepKind::DoStitch, StepKind::RepeatLast2});
}

// StartDoMapper reads the two points as the axis and default 0 as the cylinder's radius.
// DefaultPick comes first because it works on picked items.
void DefineMapper(EditCommand& c)
{
    NameCommand(c, "mapper", 3950);
    AddSteps(c, {StepKind::DefaultPick, StepKind::LineMode, {StepKind::Point, 3951}, {StepKind::Point, 3952},
                 {StepKind::Value, 69}, StepKind::DoMapper});
    c.addDefault(UnitDefault(25, 1), nullptr);
}

// StartDoEllipse reads the defaults by index: 0 is the second radius, 1 the number of pieces. The
// order of these two calls must follow the two Value steps.
void DefineEllipse(EditCommand& c)
{
    NameCommand(c, "ellipse", 2769);
    AddSteps(c, {StepKind::LineMode, {StepKind::Point, 1190}, {StepKind::Point, 2771}, {StepKind::Value, 2772},
                 {StepKind::Value, 1920}, StepKind::DoEllipse});
    c.addDefaultValue(UnitDefault(25, 1));
    c.addDefault(20, nullptr);
}

// The default of 0 is the corner radius that StartDoRectangle reads, so corners stay square unless
// a value is typed.
void DefineRectangle(EditCommand& c)
{
    NameCommand(c, "rectangle", 2768);
    AddSteps(c, {StepKind::BoxMode, {StepKind::Point, 160}, {StepKind::Point, 2770}, {StepKind::Value, 1385},
                 StepKind::DoRectangle});
    c.addDefault(0, nullptr);
}

void DefineZoom(EditCommand& c)
{
    NameCommand(c, "zoom", 2767, "z");
    AddSteps(c, {StepKind::BoxMode, {StepKind::Point, 160}, {StepKind::Point, 2770}, StepKind::DoZoom});
}

// Two defaults for two questions: 0 for the Value step and the text for LabelText. DoLabel stands
// twice, before and after the last point.
void DefineLabel(EditCommand& c)
{
    NameCommand(c, "label", 2743);
    AddSteps(c, {StepKind::BoxMode, {StepKind::Point, 1529}, {StepKind::Point, 1530}, {StepKind::Value, 3},
                 {StepKind::LabelText, 3503}, StepKind::DoLabel, {StepKind::Point, 2758}, StepKind::DoLabel});
    c.addDefault(0, nullptr);
    c.addDefault(0, "Label");
}

// The defaults follow the order of the questions: two values, then the text "y" for the option.
void DefineStitch(EditCommand& c)
{
    NameCommand(c, "stitch", 2622);
    AddSteps(c, {{StepKind::Pick, 2400}, {StepKind::Value, 109}, {StepKind::Value, 110}, {StepKind::OptionAnswer, 2286},
                 StepKind::DoStitch});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
    c.addDefault(5, nullptr);
    c.addDefault(0, "y");
}

// The three dimension commands' tail: the text's place, its default and its placing.
void AddDimensionTextSteps(EditCommand& c)
{
    AddSteps(c, {{StepKind::Point, 2621}, {StepKind::DimTextDefault, 3503}, StepKind::PlaceDimText});
}

void DefineDimL(EditCommand& c)
{
    NameCommand(c, "diml", CommandPair(351, 2623));
    AddSteps(c, {{StepKind::Point, 2432}, {StepKind::Point, 2432}, StepKind::DoLinearDim});
    AddDimensionTextSteps(c);
    c.addDefault(0, nullptr);
}

void DefineDimAl(EditCommand& c)
{
    NameCommand(c, "dimal", CommandPair(351, 2624));
    AddSteps(c, {StepKind::LineMode, {StepKind::Point, 2432}, {StepKind::Point, 2432}, StepKind::DoAlignedDim});
    AddDimensionTextSteps(c);
    c.addDefault(0, nullptr);
}

// A fresh pick of the first and of the second element.
void AddTwoFreshPicks(EditCommand& c, int between = 0)
{
    AddSteps(c, {StepKind::FreshPick, {StepKind::PickOrSelection, 2434}});
    if (between)
        c.addStep(between);
    AddSteps(c, {StepKind::FreshPick, {StepKind::PickOrSelection, 2435}});
    if (between)
        c.addStep(between);
}

void AddFreshPick(EditCommand& c, int prompt)
{
    AddSteps(c, {StepKind::FreshPick, {StepKind::PickOrSelection, prompt}});
}

// Unlike diml and dimal, which ask for points, this one takes two elements, each picked afresh.
void DefineDimAng(EditCommand& c)
{
    NameCommand(c, "dimang", CommandPair(351, 2626));
    AddTwoFreshPicks(c);
    c.addStep(StepKind::DoAngularDim);
    AddDimensionTextSteps(c);
    c.addDefault(0, nullptr);
}

void DefineDimRad(EditCommand& c)
{
    NameCommand(c, "dimrad", CommandPair(351, 2625));
    AddFreshPick(c, 2430);
    c.addStep(StepKind::DoRadialDim);
    AddDimensionTextSteps(c);
    c.addDefault(0, nullptr);
}

// Both defaults start from the same distance. The second also carries it as formatted text, which
// addDefault copies before the temporary String goes away.
void DefineChamfer(EditCommand& c)
{
    NameCommand(c, "chamfer", 2345);
    AddSteps(c, {{StepKind::Value, 2402}, {StepKind::Value, 2403}, StepKind::DoChamfer});
    const double d = UnitDefault(25, 1);
    c.addDefault(d, nullptr);
    c.addDefault(d, FormatLength(d).c_str());
}

// Asks for the choice once, then runs ChamferCorner after each pick. Its title message is shared
// with chamfer and polarchamfer, so only the word separates them in FindCommand.
void DefineRectChamfer(EditCommand& c)
{
    NameCommand(c, "rectchamfer", 2345);
    c.addStep(StepKind::Choice, 2404);
    AddTwoFreshPicks(c, StepKind::ChamferCorner);
    c.addDefault(0, "t");
}

// Works like rectchamfer with a value asked first, so its defaults are 45 for that value and then
// "t" for the choice.
void DefinePolarChamfer(EditCommand& c)
{
    NameCommand(c, "polarchamfer", 2345);
    AddSteps(c, {{StepKind::Value, 3}, {StepKind::Choice, 2404}});
    AddTwoFreshPicks(c, StepKind::ChamferCorner);
    c.addDefault(45, nullptr);
    c.addDefault(0, "t");
}

void DefineRefs(EditCommand& c)
{
    NameCommand(c, "refs", 1470);
    AddSteps(c, {{StepKind::Point, 2432}, {StepKind::RefPoint, 967}, StepKind::DoRefs});
}

// The same steps as move, with DuplicateSelection between the base point and the drag.
void DefineCopy(EditCommand& c)
{
    NameCommand(c, "copy", 1168);
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, 2167}, StepKind::DuplicateSelection});
    AddDragSteps(c);
}

void DefineMove(EditCommand& c)
{
    NameCommand(c, "move", 10122, "m");
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, 2167}});
    AddDragSteps(c);
}

// Stretch and scale share all their steps, DoStretch included; their records differ in word and
// title alone.
void AddStretchSteps(EditCommand& c)
{
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, 2167}, {StepKind::Point, 2440}, {StepKind::DoStretch, 2439}});
}

void DefineStretch(EditCommand& c)
{
    NameCommand(c, "stretch", 10853);
    AddStretchSteps(c);
}

void DefineScale(EditCommand& c)
{
    NameCommand(c, "scale", 2120);
    AddStretchSteps(c);
}

// LineStart runs once. StartLineSegment leaves a fresh rubber line at the segment's end, so Point
// and LineSegment, the two steps in front of RepeatLast2, can run again and again until the
// command is ended.
void DefineLine(EditCommand& c)
{
    NameCommand(c, "line", 2426, "l");
    AddSteps(c, {{StepKind::Point, 2440}, StepKind::LineStart, {StepKind::Point, 2439}, StepKind::LineSegment,
                 StepKind::RepeatLast2});
}

void DefineMoveSelRel(EditCommand& c)
{
    NameCommand(c, "moveselrel", 967);
    AddSteps(c, {{StepKind::Offset, 967}, StepKind::MoveSelection});
}

void DefineCustRepair(EditCommand& c)
{
    NameCommand(c, "custrepair", 2399);
    AddSteps(c, {StepKind::PickOrSelection, StepKind::DoCustRepair, StepKind::RepeatLast2});
}

// CircleStep appears twice on purpose: the first places the drag circle, the second builds it with
// the typed radius. ClearSelection stands before the second one, which picks the new circle for
// the final MoveSelection.
void DefineCircle(EditCommand& c)
{
    NameCommand(c, "circle", 2427);
    AddSteps(c, {{StepKind::Point, 1190}, StepKind::CircleStep, {StepKind::Value, 69}, StepKind::ClearSelection,
                 StepKind::CircleStep, {StepKind::Offset, 967}, StepKind::MoveSelection});
    c.addDefaultValue(UnitDefault(25, 1));
}

// Three pairs of Point and ArcPoint make one arc. StartArcPoint jumps back to step 0 after the
// third, and FinishArcPoint relies on there being fewer than ten steps.
void DefineArcs(EditCommand& c)
{
    NameCommand(c, "arcs", CommandPair(2133, 2341));
    AddSteps(c, {{StepKind::Point, 2431}, StepKind::ArcPoint, {StepKind::Point, 2437}, StepKind::ArcPoint,
                 {StepKind::Point, 1777}, StepKind::ArcPoint});
}

// Start and end are given and the centre is dragged. ArcCentre must come directly after ArcAngles,
// because StartArcAngles looks one step ahead and then lays a half circle over the chord.
void DefineArc1(EditCommand& c)
{
    NameCommand(c, "arc1", CommandPair(2133, 2343));
    AddSteps(c, {{StepKind::Point, 2431}, StepKind::ArcStart, {StepKind::Point, 1777}, StepKind::ArcEnd,
                 StepKind::ArcAngles, {StepKind::ArcCentre, PromptPair(1190, 69).c_str()}});
}

// Start and centre are given and the end is dragged. ArcEnd behind ArcAngles makes StartArcAngles
// take the radius from centre to start.
void DefineArc2(EditCommand& c)
{
    NameCommand(c, "arc2", CommandPair(2133, 2342));
    AddSteps(c, {{StepKind::Point, 2431}, StepKind::ArcStart, {StepKind::Point, 1190}, StepKind::ArcCentre,
                 StepKind::ArcAngles, {StepKind::ArcEnd, PromptPair(1777, 3).c_str()}});
}

// The same arc as arc2 with the centre asked before the start.
void DefineArc3(EditCommand& c)
{
    NameCommand(c, "arc3", CommandPair(2133, 2344));
    AddSteps(c, {{StepKind::Point, 1190}, StepKind::ArcCentre, {StepKind::Point, 2431}, StepKind::ArcStart,
                 StepKind::ArcAngles, {StepKind::ArcEnd, PromptPair(1777, 3).c_str()}});
}

// ArcAngles comes first only for the flag it sets, without which StartArcFromLast finishes the
// command at once.
void DefineArc4(EditCommand& c)
{
    NameCommand(c, "arc4", CommandPair(2133, 10123));
    AddSteps(c, {StepKind::ArcAngles, {StepKind::ArcFromLast, 1777}});
}

// Asks for two pairs of points, numbered 1 and 2 in their prompts.
void DefineAlign(EditCommand& c)
{
    NameCommand(c, "align", 2136);
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, NumberedPrompt(1910, 1).c_str()},
                 {StepKind::Point, NumberedPrompt(2600, 1).c_str()}, {StepKind::Point, NumberedPrompt(1910, 2).c_str()},
                 {StepKind::Point, NumberedPrompt(2600, 2).c_str()}, {StepKind::DoAlign, 2136}});
}

// Needs one point, then AlignBase, then a second point, where align asks for two pairs.
void DefineAlign2(EditCommand& c)
{
    NameCommand(c, "align2", 2136);
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, 2441}, StepKind::AlignBase, {StepKind::Point, 2167},
                 {StepKind::DoAlign2, 2439}});
}

void DefineRotate(EditCommand& c)
{
    NameCommand(c, "rotate", 2135);
    AddSteps(c, {StepKind::DefaultPick, {StepKind::Point, 2441}, {StepKind::Value, 2445}, StepKind::DoRotate});
    c.addDefaultValue(0);
}

// The three fillet commands end in the same DoFillet and differ in how the elements are found:
// near a point here, from a pick or the selection in fillets, by two fresh picks in fillet.
void DefineFilletJ(EditCommand& c)
{
    NameCommand(c, "filletj", 2141);
    AddSteps(c, {{StepKind::PickNearPoint, 2442}, {StepKind::Value, 69}, StepKind::DoFillet});
    c.addDefaultValue(UnitDefault(25, 1));
}

void DefineFilletS(EditCommand& c)
{
    NameCommand(c, "fillets", 2141);
    AddSteps(c, {{StepKind::PickOrSelection, 2401}, {StepKind::Value, 69}, StepKind::DoFillet});
    c.addDefaultValue(UnitDefault(25, 1));
}

// The radius comes before the picks here, while filletj and fillets ask for it after them.
void DefineFillet(EditCommand& c)
{
    NameCommand(c, "fillet", 2141);
    AddSteps(c, {StepKind::ClearSelection, {StepKind::Value, 69}});
    AddTwoFreshPicks(c);
    c.addStep(StepKind::DoFillet);
    c.addDefaultValue(UnitDefault(25, 1));
}

void DefineGrid(EditCommand& c)
{
    NameCommand(c, "grid", 10110);
    AddSteps(c, {StepKind::SetRelativeInput, {StepKind::Point, 2443}, StepKind::DoGridSpacing});
    c.addDefault(0, nullptr);
}

// The prompt is put together from three dictionary texts with the answers y and n written in, so
// the answers stay the same letters in every language. The default is "y".
void DefineMirror(EditCommand& c)
{
    NameCommand(c, "mirror", 1799);
    String choice;
    choice.format("%s: %s(y), %s(n)", DictionaryText(2687), DictionaryText(66), DictionaryText(65));
    AddSteps(c, {StepKind::DefaultPick, StepKind::LineMode, {StepKind::Point, 2436}, {StepKind::Point, 2437},
                 {StepKind::Choice, choice.c_str()}, StepKind::DoMirror});
    c.addDefault(0, "y");
}

// The first pick lies ahead of the two steps that RepeatLast2 follows, so it holds for a whole run
// of points. Trim is laid out the same way.
void DefineExtend(EditCommand& c)
{
    NameCommand(c, "extend", 2143);
    AddSteps(c, {StepKind::ClearSelection, {StepKind::PickOrSelection, 2433}, {StepKind::Point, 2430},
                 StepKind::DoExtend, StepKind::RepeatLast2});
}

void DefineTrim(EditCommand& c)
{
    NameCommand(c, "trim", 2142);
    AddSteps(c, {StepKind::ClearSelection, {StepKind::PickOrSelection, 2433}, {StepKind::TrimPoint, 2430},
                 StepKind::DoTrim, StepKind::RepeatLast2});
}

void DefineBreak(EditCommand& c)
{
    NameCommand(c, "break", 10125);
    c.addStep(StepKind::ClearSelection);
    AddFreshPick(c, 2430);
    AddSteps(c, {{StepKind::Point, 2436}, {StepKind::Point, 2437}, StepKind::DoBreak});
}

// Exactly four steps stand between the distance and RepeatLast4: FreshPick, its pick, OffsetSide
// and DoOffset. A step added among them needs another repeat kind. The default carries both a
// distance and the text "t".
void DefineOffset(EditCommand& c)
{
    NameCommand(c, "offset", 967);
    AddSteps(c, {StepKind::ClearSelection, {StepKind::OffsetDistance, 2444}});
    AddFreshPick(c, 2430);
    AddSteps(c, {{StepKind::OffsetSide, 2438}, StepKind::DoOffset, StepKind::RepeatLast4});
    c.addDefault(UnitDefault(25, 1), "t");
}

void DefineErase(EditCommand& c)
{
    NameCommand(c, "erase", 2429, "e");
    AddSteps(c, {StepKind::DefaultPick, StepKind::DoErase});
}

// Asks for the kind of array only, with "r" as the default; the counts and distances are asked for
// by rectarray and polararray.
void DefineArray(EditCommand& c)
{
    NameCommand(c, "array", 2144);
    AddSteps(c, {StepKind::DefaultPick, {StepKind::OptionAnswer, 2446}, StepKind::DoArray});
    c.addDefault(0, "r");
}

// The four values answer the four prompts in order: 4, 3 and the two distances. No texts are
// stored, so peekDefaultText gives an empty text for them.
void DefineRectArray(EditCommand& c)
{
    NameCommand(c, "rectarray", 2144);
    AddSteps(c, {{StepKind::Value, 2448}, {StepKind::Value, 2447}, {StepKind::Value, 2449}, {StepKind::Value, 2450},
                 StepKind::DoRectArray});
    c.addDefaultValue(4);
    c.addDefaultValue(3);
    c.addDefaultValue(UnitDefault(10, 0.5));
    c.addDefaultValue(UnitDefault(10, 0.5));
}

// The defaults 4 and 360 belong to the two Value steps and "y" to the option; the two points take
// none.
void DefinePolarArray(EditCommand& c)
{
    NameCommand(c, "polararray", 2144);
    AddSteps(c, {{StepKind::Point, 2167}, {StepKind::Point, 2451}, {StepKind::Value, 2452}, {StepKind::Value, 2453},
                 {StepKind::OptionAnswer, 2454}, StepKind::DoPolarArray});
    c.addDefault(4, nullptr);
    c.addDefault(360, nullptr);
    c.addDefault(0, "y");
}

// Begins with the steps of diml and adds two, whose prompts are written here and do not come from
// the dictionary. The word contains a space, so a search must pass it whole.
void DefinePudsL(EditCommand& c)
{
    String title;
    title.format("%s %s %s", "PUDS", DictionaryText(2623), DictionaryText(351));
    NameCommand(c, "puds l", title);
    AddSteps(c, {{StepKind::Point, 2432}, {StepKind::Point, 2432}, StepKind::DoLinearDim});
    AddDimensionTextSteps(c);
    AddSteps(c, {{StepKind::PickOrSelection, "<<Link Element Sub-Section To Dim>>"},
                 {StepKind::DimStyle, "<<Style [V]isible [F]ixed Orientation>>"}});
    c.addDefault(0, nullptr);
    c.addDefault(0, "v");
}

// Messages 2447 and 2448 come in the opposite order to rectarray, and so do their defaults: 2447
// keeps 3 and 2448 keeps 4 in both commands.
void DefineCommon(EditCommand& c)
{
    NameCommand(c, "common", 4222);
    String choice;
    choice.format("%s(m), %s(r), %s(c)", DictionaryText(1799), DictionaryText(2135), DictionaryText(2687));
    AddSteps(c, {{StepKind::Value, 126}, {StepKind::Value, 2447}, {StepKind::Value, 2448},
                 {StepKind::Choice, choice.c_str()}, StepKind::DoCommon});
    // Its own test of the units, made when it is defined.
    c.addDefault(CurrentUnits().isMetric() ? 1 : 0.05, nullptr);
    c.addDefault(3, nullptr);
    c.addDefault(4, nullptr);
    c.addDefault(0, "m");
}

void DefineSlit(EditCommand& c)
{
    NameCommand(c, "slit", 2406);
    AddFreshPick(c, 2430);
    AddSteps(c, {StepKind::LineMode, {StepKind::Point, 2436}, {StepKind::Point, 2437}, StepKind::DoSlit});
}

// A notch at a point of one picked element: the point, the width and depth, and the side it cuts into.
void AddPointNotchSteps(EditCommand& c, int pointPrompt, int action)
{
    AddFreshPick(c, 2430);
    AddSteps(c, {{StepKind::Point, pointPrompt}, {StepKind::Value, 1}, {StepKind::Value, 50},
                 {StepKind::OffsetSide, 2438}, action});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
    c.addDefault(UnitDefault(10, 0.5), nullptr);
}

void DefineVeeNotch(EditCommand& c)
{
    NameCommand(c, "veenotch", 3646);
    AddPointNotchSteps(c, 2621, StepKind::DoVeeNotch);
}

// Takes two points on the element where the point notches take one, and asks for a single value.
void DefineSlopingNotch(EditCommand& c)
{
    NameCommand(c, "slopingnotch", 4454);
    AddFreshPick(c, 2430);
    AddSteps(c, {StepKind::LineMode, {StepKind::Point, 2436}, {StepKind::Point, 2437}, {StepKind::Value, 50},
                 StepKind::DoSlopingNotch});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
}

void DefinePerp(EditCommand& c)
{
    NameCommand(c, "perp", 10606);
    AddFreshPick(c, 2430);
    AddSteps(c, {{StepKind::Point, 2439}, StepKind::DoPerp});
}

// The second default is twice the first, 20 against 10 or 1 against 0.5, unlike the other notches,
// whose two values start equal.
void DefineJunctionNotch(EditCommand& c)
{
    NameCommand(c, "junctionnotch", 3870);
    AddTwoFreshPicks(c);
    AddSteps(c, {{StepKind::Value, 1}, {StepKind::Value, 50}, {StepKind::OffsetSide, 2438}, StepKind::DoJunctionNotch});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
    c.addDefault(UnitDefault(20, 1), nullptr);
}

// Three values with the defaults 50, 25 and 0 (2, 1 and 0 in inches), then the same closing Offset
// and MoveSelection steps as the circle.
void DefineSlottedHole(EditCommand& c)
{
    NameCommand(c, "slottedhole", 4466);
    AddSteps(c, {{StepKind::Point, 2621}, {StepKind::Value, 4465}, {StepKind::Value, 2334}, {StepKind::Value, 2336},
                 StepKind::DoSlottedHole, {StepKind::Offset, 967}, StepKind::MoveSelection});
    c.addDefaultValue(UnitDefault(50, 2));
    c.addDefaultValue(UnitDefault(25, 1));
    c.addDefaultValue(0);
}

void DefineRectNotch(EditCommand& c)
{
    NameCommand(c, "rectnotch", 4532);
    AddTwoFreshPicks(c);
    AddSteps(c, {{StepKind::Value, 1}, {StepKind::Value, 50}, StepKind::DoRectNotch});
    c.addDefault(UnitDefault(10, 0.5), nullptr);
    c.addDefault(UnitDefault(10, 0.5), nullptr);
}

void DefineTag(EditCommand& c)
{
    NameCommand(c, "tag", 10124);
    AddPointNotchSteps(c, 2451, StepKind::DoTag);
}

void DefineToolUse(EditCommand& c)
{
    NameCommand(c, "tooluse", 1819);
    AddSteps(c, {{StepKind::PickOrSelection, 2401}, StepKind::DoToolUse, StepKind::RepeatLast2});
}

// Typed while a line is being drawn. Its row is the only one with the K flag set, since
// StartCloseLine needs the preview island and rubber line still in place.
void DefineClose(EditCommand& c)
{
    NameCommand(c, "c", 1786);
    c.addStep(StepKind::CloseLine);
}

// Shares its title message with none, so a search by that title finds this one, which is
// registered first.
void DefineAll(EditCommand& c)
{
    NameCommand(c, "all", 1801, "a");
    c.addStep(StepKind::SelectAll);
}

void DefineNone(EditCommand& c)
{
    NameCommand(c, "none", 1801, "n");
    c.addStep(StepKind::SelectNone);
}

void DefineLength(EditCommand& c)
{
    NameCommand(c, "length", 120);
    AddSteps(c, {StepKind::DefaultPick, StepKind::ShowLength});
}

// One registration: the definition and its flags C, R, A and K.
struct CommandRegistration {
    CommandDefine define;
    // Handed to the constructor in this order as clearsSelection, remembered, anyMode and
    // keepsDrawingState. Four plain bools in a row give no error when swapped.
    bool c, r, a, k;
};

constexpr bool CmdOn = true, CmdOff = false;
// The row order decides between equal names: FindCommand returns the first match. The title
// message shared by filletj, fillets and fillet, for example, leads to filletj, and the other two
// need their words.
const CommandRegistration CommandRegistrations[] = {
    {DefineDefault, CmdOff, CmdOff, CmdOff, CmdOff},
    {DefineTrueText, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineManStitch, CmdOn, CmdOff, CmdOn, CmdOff},
    {DefineRemStitch, CmdOn, CmdOff, CmdOn, CmdOff},
    {DefineMapper, CmdOff, CmdOn, CmdOn, CmdOff},
    {DefineEllipse, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineRectangle, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineZoom, CmdOff, CmdOff, CmdOn, CmdOff},
    {DefineLabel, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineStitch, CmdOn, CmdOff, CmdOn, CmdOff},
    {DefineDimL, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineDimAl, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineDimAng, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineDimRad, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineChamfer, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineRectChamfer, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefinePolarChamfer, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineRefs, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineCopy, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineMove, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineStretch, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineScale, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineLine, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineMoveSelRel, CmdOff, CmdOff, CmdOff, CmdOff},
    {DefineCustRepair, CmdOn, CmdOff, CmdOn, CmdOff},
    {DefineCircle, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineArcs, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineArc1, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineArc2, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineArc3, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineArc4, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineAlign, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineAlign2, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineRotate, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineRotate, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineFilletJ, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineFilletS, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineFillet, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineGrid, CmdOff, CmdOn, CmdOn, CmdOff},
    {DefineMirror, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineExtend, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineTrim, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineBreak, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineOffset, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineErase, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineArray, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineRectArray, CmdOff, CmdOff, CmdOff, CmdOff},
    {DefinePolarArray, CmdOff, CmdOff, CmdOff, CmdOff},
    {DefinePudsL, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineCommon, CmdOff, CmdOff, CmdOn, CmdOff},
    {DefineSlit, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineVeeNotch, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineSlopingNotch, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefinePerp, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineJunctionNotch, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineSlottedHole, CmdOff, CmdOn, CmdOff, CmdOff},
    {DefineRectNotch, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineTag, CmdOn, CmdOn, CmdOff, CmdOff},
    {DefineToolUse, CmdOn, CmdOff, CmdOn, CmdOff},
    {DefineClose, CmdOff, CmdOff, CmdOff, CmdOn},
    {DefineAll, CmdOff, CmdOff, CmdOff, CmdOff},
    {DefineNone, CmdOn, CmdOff, CmdOff, CmdOff},
    {DefineLength, CmdOff, CmdOn, CmdOff, CmdOff},
};

// One shared object that lives as long as the program, so the reference stays valid for the
// caller.
const String& EmptyCommandText()
{
    static const String empty;
    return empty;
}

}  // namespace

// Stores the flags and the definition, then lets rebuild fill in names, steps and defaults. The
// unit flag must be set before, because the definitions read it.
EditCommand::EditCommand(CommandDefine define, int defaultPickKind, bool clearsSelection, bool remembered,
                         bool anyMode, bool keepsDrawingState)
    : defaultPickKind(defaultPickKind), clearsSelection(clearsSelection), remembered(remembered),
      anyMode(anyMode), keepsDrawingState(keepsDrawingState), define(define)
{
    rebuild();
}

// A default command outside any table, whose single step is always PickOrSelection whatever kind
// the table uses.
EditCommand EditCommand::makeDefault()
{
    EditCommand c(DefineDefault, StepKind::PickOrSelection, false, false, false, false);
    return c;
}

// Runs the definition again from empty lists, which also puts changed default values back to their
// first state. The pick kind and prompt are set before the definition, because addStep copies them
// into the steps.
void EditCommand::rebuild()
{
    clearSteps();
    setDefaultPickKind(defaultPickKind);
    if (define)
        define(*this);
    // A table entry carries its title as one prompt past its steps; copies made by assign do not.
    stepPrompts.push_back(title);
}

// DefaultPick is a placeholder: it is replaced at once by the current pick kind and its prompt,
// and a prompt passed with it is ignored. Kinds and prompts grow together, which keeps their
// indices equal.
void EditCommand::addStep(int kind, const char* prompt)
{
    if (kind == StepKind::DefaultPick) {
        stepKinds.push_back(defaultPickKind);
        stepPrompts.push_back(defaultPickPrompt);
        return;
    }
    stepKinds.push_back(kind);
    stepPrompts.emplace_back(prompt ? prompt : "");
}

// The text is looked up now and stored, so a later change of language shows only after a rebuild.
void EditCommand::addStep(int kind, int promptMessage)
{
    addStep(kind, DictionaryText(promptMessage));
}

// Adds to both lists, so that value and text share an index. A question answered by text gets a
// value of 0 as a filler, and a plain number an empty text.
void EditCommand::addDefault(double value, const char* text)
{
    defaultValues.push_back(value);
    defaultTexts.emplace_back(text ? text : "");
}

// Adds a value without a text, so the text list may be shorter than the value list; the readers of
// texts allow for that.
void EditCommand::addDefaultValue(double value)
{
    defaultValues.push_back(value);
}

// Changes only what later addStep calls use; steps already added keep their kind until rebuild.
void EditCommand::setDefaultPickKind(int kind)
{
    defaultPickKind = kind;
    defaultPickPrompt = DictionaryText(kind == StepKind::Pick ? PickPromptText : PickOrSelectionPromptText);
}

// Leaves names, flags, definition and pick kind alone, since rebuild and assign set those
// themselves.
void EditCommand::clearSteps()
{
    stepKinds.clear();
    stepPrompts.clear();
    defaultValues.clear();
    defaultTexts.clear();
}

// Answers null outside the list. The pointer leads into the vector, so it must not be kept across
// addStep, rebuild or assign.
const String* EditCommand::stepPrompt(int i) const
{
    if (i < 0 || i >= static_cast<int>(stepPrompts.size()))
        return nullptr;
    return &stepPrompts[static_cast<size_t>(i)];
}

// Never fails: an empty list gets a 0 first, a negative index means the one at defaultCursor, and
// an index out of range falls back to 0. With the values 25 and 20, index 1 gives 20 and index 5
// gives 25. The result is a reference, so writing to it changes the default, but adding values may
// move it.
double& EditCommand::defaultValue(int i)
{
    if (defaultValues.empty())
        defaultValues.push_back(0);
    if (i < 0)
        i = defaultCursor;
    if (i < 0 || i >= static_cast<int>(defaultValues.size()))
        i = 0;
    return defaultValues[static_cast<size_t>(i)];
}

// Follows the index rules of defaultValue on the text list, and likewise adds an entry when there
// is none.
String& EditCommand::defaultText(int i)
{
    if (defaultTexts.empty())
        defaultTexts.emplace_back("");
    if (i < 0)
        i = defaultCursor;
    if (i < 0 || i >= static_cast<int>(defaultTexts.size()))
        i = 0;
    return defaultTexts[static_cast<size_t>(i)];
}

// The reading twin of defaultText: same choice of index, but it adds nothing and answers a copy,
// so it works on a const record.
String EditCommand::peekDefaultText(int i) const
{
    if (defaultTexts.empty())
        return EmptyCommandText();
    if (i < 0)
        i = defaultCursor;
    if (i < 0 || i >= static_cast<int>(defaultTexts.size()))
        i = 0;
    return defaultTexts[static_cast<size_t>(i)];
}

void EditCommand::assign(const EditCommand& other)
{
    // Without this test, clearSteps would empty the very lists that are about to be copied.
    if (&other == this)
        return;
    clearSteps();
    word = other.word;
    title = other.title;
    define = other.define;
    clearsSelection = other.clearsSelection;
    remembered = other.remembered;
    anyMode = other.anyMode;
    keepsDrawingState = other.keepsDrawingState;
    defaultPickKind = other.defaultPickKind;
    // Bounded by the number of steps, so the source's extra title prompt stays behind.
    for (int i = 0; i < other.stepCount(); ++i) {
        stepKinds.push_back(other.stepKinds[static_cast<size_t>(i)]);
        const String* prompt = other.stepPrompt(i);
        stepPrompts.push_back(prompt ? *prompt : EmptyCommandText());
    }
    // Runs over the values and pairs each with a text, so the copy's lists are equally long even
    // if the source's were not. The ellipse has two values and one text; its copy gets that text
    // twice.
    for (size_t i = 0; i < other.defaultValues.size(); ++i) {
        defaultValues.push_back(other.defaultValues[i]);
        defaultTexts.push_back(other.peekDefaultText(static_cast<int>(i)));
    }
}

// Tells which units the last table build used, which need not be the current ones.
bool CommandTableMetric()
{
    return CommandMetricUnits;
}

// The units flag must be set before the first record is made, since each constructor runs its
// definition straight away. The answer counts the whole table, including entries it already held.
int BuildCommandTable(DynPtrArray<EditCommand>& table, int defaultPickKind, bool metric)
{
    CommandMetricUnits = metric;
    for (const CommandRegistration& r : CommandRegistrations)
        table.insertAt(new EditCommand(r.define, defaultPickKind, r.c, r.r, r.a, r.k));
    return table.count();
}

// Goes through the whole table once for aliases, then for words, then for titles, ignoring case.
// An alias anywhere thus beats a word, and a word beats a title: "L" finds line by its alias, "c"
// finds the closing command by its word. Null when nothing matches or no name is given.
EditCommand* FindCommand(const DynPtrArray<EditCommand>& table, const char* name)
{
    if (!name)
        return nullptr;
    for (EditCommand* c : table)
        if (c && !c->alias.isEmpty() && c->alias.equalsNoCase(name))
            return c;
    for (EditCommand* c : table)
        if (c && c->word.equalsNoCase(name))
            return c;
    for (EditCommand* c : table)
        if (c && c->title.equalsNoCase(name))
            return c;
    return nullptr;
}

// The number of decimals follows the current units, not the units the table was built with.
String FormatLength(double x)
{
    int shown = 0, precision = 0;
    CurrentUnits().decimals(&shown, &precision);
    String s;
    s.formatNumber(x, 0, shown, false, false);
    return s;
}

// Gives x and y with a space between them; z is left out.
String FormatPoint(const Point3& p)
{
    String s;
    s.format("%s %s", FormatLength(p.x).c_str(), FormatLength(p.y).c_str());
    return s;
}

// Reads a number from the front of the text and leaves the rest there. "12.5 7" gives 12.5 and
// leaves " 7", while "12abc" gives 12 and leaves "abc" with ok false. Callers must test ok before
// they use the result.
double ParseLeadingNumber(String& text, bool& ok, char decimalCharacter)
{
    ok = false;
    if (text.isEmpty())
        return 0;
    const char* s = text.c_str();
    const int n = text.length();
    int i = 0;
    double sign = 1;
    // One sign is taken off the front. A sign alone leaves ok false, because only a digit sets it.
    if (s[0] == '+' || s[0] == '-') {
        sign = s[0] == '-' ? -1 : 1;
        ++i;
    }
    double whole = 0, fraction = 0, scale = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            ok = true;
            if (inFraction) {
                // Each digit after the decimal character counts a tenth of the one before: in
                // "-2.75" the fraction grows from 0.7 to 0.75, and the sign is applied at the end.
                fraction += (ch - '0') * scale;
                scale /= 10;
            } else {
                whole = whole * 10 + (ch - '0');
            }
        } else if (ch == decimalCharacter) {
            // A second decimal character starts the tenths again, as the old reader did.
            inFraction = true;
            // So "1.2.5" reads as 1 + 0.2 + 0.5 = 1.7.
            scale = 0.1;
        } else {
            // A space ends the number properly; any other character spoils it, even after good
            // digits, so "1e5" is refused. A leading space stops the loop before any digit and
            // also leaves ok false.
            if (ch != ' ')
                ok = false;
            break;
        }
    }
    // The remainder is copied out first, because s points into the buffer of the text that is then
    // overwritten.
    const String rest(s + i);
    text = rest;
    return sign * (whole + fraction);
}
