// The editor's vocabulary against a table typed by hand: every registration's word, alias, title, flags,
// steps with prompts and defaults, in metric and in inch units; the look-up by alias, word and title; the
// command record's defaults and copies; and the leading-number reader of the command line.

#include "EditorTestKit.h"

#include "editor/EditCommand.h"
#include "editor/StepHandlers.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace editortest;

namespace {

// One registration as typed: steps are "Kind prompt" separated by '|', a prompt being a message number,
// "a/b" ("%s/%s"), "a#k" ("%s k"), a quoted literal, a named choice, or nothing; defaults are separated by
// ';', "v" marks a value alone, "d" a value with a text, "m/i" a metric and an inch value.
struct GoldenCommand {
    // A word need not be unique: "rotate" stands in two neighbouring rows, so a row is identified
    // by its position in the table and not by its word.
    const char* word;
    const char* alias;
    const char* title;   // "n", "a+b" ("%s %s") or "puds"
    // Compared as plain text, so the letters must be typed in the order the dump writes them, C
    // then R then A then K: "RA" matches, "AR" would fail although it names the same flags.
    const char* flags;   // of C, R, A, K
    const char* steps;
    // A "v" entry adds a value but no text, so the two lists of a built command can differ in
    // length. Metric "v 25/1;d 20" stands for the values 25 and 20 with one text, which is empty
    // because nothing follows the 20.
    const char* defaults;
};

// Row order is part of what is tested: row i is compared with entry i of the built table, and the
// look-up test names entries 19, 23 and 33 by number. A row inserted higher up shifts those
// numbers as well.
const GoldenCommand GoldenTable[] = {
    {"default", "", "10607", "", "pick", ""},
    {"truetext", "", "3495", "CR", "DoTrueText 3503|DragTo 2439|Offset 967|MoveSelection", ""},
    {"manstitch", "", "2919", "CA", "Value 120|Point 2621|DoStitch|RepeatLast2", "d 10/0.5"},
    {"remstitch", "", "2920", "CA", "Point 2621|DoStitch|RepeatLast2", ""},
    {"mapper", "", "3950", "RA", "pick|LineMode|Point 3951|Point 3952|Value 69|DoMapper", "d 25/1"},
    {"ellipse", "", "2769", "CR", "LineMode|Point 1190|Point 2771|Value 2772|Value 1920|DoEllipse", "v 25/1;d 20"},
    {"rectangle", "", "2768", "CR", "BoxMode|Point 160|Point 2770|Value 1385|DoRectangle", "d 0"},
    {"zoom", "z", "2767", "A", "BoxMode|Point 160|Point 2770|DoZoom", ""},
    {"label", "", "2743", "CR",
     "BoxMode|Point 1529|Point 1530|Value 3|LabelText 3503|DoLabel|Point 2758|DoLabel", "d 0;d 0 Label"},
    {"stitch", "", "2622", "CA", "Pick 2400|Value 109|Value 110|OptionAnswer 2286|DoStitch",
     "d 10/0.5;d 5;d 0 y"},
    {"diml", "", "351+2623", "CR", "Point 2432|Point 2432|DoLinearDim|Point 2621|DimTextDefault 3503|PlaceDimText",
     "d 0"},
    {"dimal", "", "351+2624", "CR",
     "LineMode|Point 2432|Point 2432|DoAlignedDim|Point 2621|DimTextDefault 3503|PlaceDimText", "d 0"},
    {"dimang", "", "351+2626", "CR",
     "FreshPick|PickOrSelection 2434|FreshPick|PickOrSelection 2435|DoAngularDim|Point 2621|DimTextDefault "
     "3503|PlaceDimText",
     "d 0"},
    {"dimrad", "", "351+2625", "CR",
     "FreshPick|PickOrSelection 2430|DoRadialDim|Point 2621|DimTextDefault 3503|PlaceDimText", "d 0"},
    {"chamfer", "", "2345", "CR", "Value 2402|Value 2403|DoChamfer", "d 25/1;d 25/1 =own"},
    {"rectchamfer", "", "2345", "CR",
     "Choice 2404|FreshPick|PickOrSelection 2434|ChamferCorner|FreshPick|PickOrSelection 2435|ChamferCorner",
     "d 0 t"},
    {"polarchamfer", "", "2345", "CR",
     "Value 3|Choice 2404|FreshPick|PickOrSelection 2434|ChamferCorner|FreshPick|PickOrSelection "
     "2435|ChamferCorner",
     "d 45;d 0 t"},
    {"refs", "", "1470", "CR", "Point 2432|RefPoint 967|DoRefs", ""},
    {"copy", "", "1168", "R", "pick|Point 2167|DuplicateSelection|DragTo 2439|Offset 967|MoveSelection", ""},
    {"move", "m", "10122", "R", "pick|Point 2167|DragTo 2439|Offset 967|MoveSelection", ""},
    {"stretch", "", "10853", "R", "pick|Point 2167|Point 2440|DoStretch 2439", ""},
    {"scale", "", "2120", "R", "pick|Point 2167|Point 2440|DoStretch 2439", ""},
    {"line", "l", "2426", "CR", "Point 2440|LineStart|Point 2439|LineSegment|RepeatLast2", ""},
    {"moveselrel", "", "967", "", "Offset 967|MoveSelection", ""},
    {"custrepair", "", "2399", "CA", "PickOrSelection|DoCustRepair|RepeatLast2", ""},
    {"circle", "", "2427", "CR",
     "Point 1190|CircleStep|Value 69|ClearSelection|CircleStep|Offset 967|MoveSelection", "v 25/1"},
    {"arcs", "", "2133+2341", "CR", "Point 2431|ArcPoint|Point 2437|ArcPoint|Point 1777|ArcPoint", ""},
    {"arc1", "", "2133+2343", "CR", "Point 2431|ArcStart|Point 1777|ArcEnd|ArcAngles|ArcCentre 1190/69", ""},
    {"arc2", "", "2133+2342", "CR", "Point 2431|ArcStart|Point 1190|ArcCentre|ArcAngles|ArcEnd 1777/3", ""},
    {"arc3", "", "2133+2344", "CR", "Point 1190|ArcCentre|Point 2431|ArcStart|ArcAngles|ArcEnd 1777/3", ""},
    {"arc4", "", "2133+10123", "CR", "ArcAngles|ArcFromLast 1777", ""},
    {"align", "", "2136", "R", "pick|Point 1910#1|Point 2600#1|Point 1910#2|Point 2600#2|DoAlign 2136", ""},
    {"align2", "", "2136", "R", "pick|Point 2441|AlignBase|Point 2167|DoAlign2 2439", ""},
    {"rotate", "", "2135", "R", "pick|Point 2441|Value 2445|DoRotate", "v 0"},
    {"rotate", "", "2135", "R", "pick|Point 2441|Value 2445|DoRotate", "v 0"},
    {"filletj", "", "2141", "CR", "PickNearPoint 2442|Value 69|DoFillet", "v 25/1"},
    {"fillets", "", "2141", "R", "PickOrSelection 2401|Value 69|DoFillet", "v 25/1"},
    {"fillet", "", "2141", "CR",
     "ClearSelection|Value 69|FreshPick|PickOrSelection 2434|FreshPick|PickOrSelection 2435|DoFillet", "v 25/1"},
    {"grid", "", "10110", "RA", "SetRelativeInput|Point 2443|DoGridSpacing", "d 0"},
    {"mirror", "", "1799", "R", "pick|LineMode|Point 2436|Point 2437|Choice mirror|DoMirror", "d 0 y"},
    {"extend", "", "2143", "R", "ClearSelection|PickOrSelection 2433|Point 2430|DoExtend|RepeatLast2", ""},
    {"trim", "", "2142", "R", "ClearSelection|PickOrSelection 2433|TrimPoint 2430|DoTrim|RepeatLast2", ""},
    {"break", "", "10125", "CR", "ClearSelection|FreshPick|PickOrSelection 2430|Point 2436|Point 2437|DoBreak", ""},
    {"offset", "", "967", "CR",
     "ClearSelection|OffsetDistance 2444|FreshPick|PickOrSelection 2430|OffsetSide 2438|DoOffset|RepeatLast4",
     "d 25/1 t"},
    {"erase", "e", "2429", "R", "pick|DoErase", ""},
    {"array", "", "2144", "R", "pick|OptionAnswer 2446|DoArray", "d 0 r"},
    {"rectarray", "", "2144", "", "Value 2448|Value 2447|Value 2449|Value 2450|DoRectArray",
     "v 4;v 3;v 10/0.5;v 10/0.5"},
    {"polararray", "", "2144", "", "Point 2167|Point 2451|Value 2452|Value 2453|OptionAnswer 2454|DoPolarArray",
     "d 4;d 360;d 0 y"},
    {"puds l", "", "puds", "CR",
     "Point 2432|Point 2432|DoLinearDim|Point 2621|DimTextDefault 3503|PlaceDimText|PickOrSelection "
     "'<<Link Element Sub-Section To Dim>>'|DimStyle '<<Style [V]isible [F]ixed Orientation>>'",
     "d 0;d 0 v"},
    {"common", "", "4222", "A", "Value 126|Value 2447|Value 2448|Choice common|DoCommon", "d 1/0.05;d 3;d 4;d 0 m"},
    {"slit", "", "2406", "CR", "FreshPick|PickOrSelection 2430|LineMode|Point 2436|Point 2437|DoSlit", ""},
    {"veenotch", "", "3646", "CR",
     "FreshPick|PickOrSelection 2430|Point 2621|Value 1|Value 50|OffsetSide 2438|DoVeeNotch", "d 10/0.5;d 10/0.5"},
    {"slopingnotch", "", "4454", "CR",
     "FreshPick|PickOrSelection 2430|LineMode|Point 2436|Point 2437|Value 50|DoSlopingNotch", "d 10/0.5"},
    {"perp", "", "10606", "CR", "FreshPick|PickOrSelection 2430|Point 2439|DoPerp", ""},
    {"junctionnotch", "", "3870", "CR",
     "FreshPick|PickOrSelection 2434|FreshPick|PickOrSelection 2435|Value 1|Value 50|OffsetSide "
     "2438|DoJunctionNotch",
     "d 10/0.5;d 20/1"},
    {"slottedhole", "", "4466", "R",
     "Point 2621|Value 4465|Value 2334|Value 2336|DoSlottedHole|Offset 967|MoveSelection", "v 50/2;v 25/1;v 0"},
    {"rectnotch", "", "4532", "CR",
     "FreshPick|PickOrSelection 2434|FreshPick|PickOrSelection 2435|Value 1|Value 50|DoRectNotch",
     "d 10/0.5;d 10/0.5"},
    {"tag", "", "10124", "CR", "FreshPick|PickOrSelection 2430|Point 2451|Value 1|Value 50|OffsetSide 2438|DoTag",
     "d 10/0.5;d 10/0.5"},
    {"tooluse", "", "1819", "CA", "PickOrSelection 2401|DoToolUse|RepeatLast2", ""},
    {"c", "", "1786", "K", "CloseLine", ""},
    {"all", "a", "1801", "", "SelectAll", ""},
    {"none", "n", "1801", "C", "SelectNone", ""},
    {"length", "", "120", "R", "pick|ShowLength", ""},
};

// The kinds by name, typed from the kind table.
const std::map<std::string, int> GoldenKinds = {
    {"RepeatLast4", -4}, {"RepeatLast2", -2}, {"Pick", 1}, {"PickOrSelection", 2}, {"Point", 3}, {"DragTo", 4},
    {"MoveSelection", 5}, {"PickNearPoint", 6}, {"LineStart", 7}, {"LineSegment", 8}, {"ArcStart", 9},
    {"ArcEnd", 10}, {"DoRefs", 11}, {"Offset", 12}, {"DoToolUse", 13}, {"Value", 15}, {"DoErase", 16},
    {"CloseLine", 17}, {"CircleStep", 18}, {"ArcPoint", 19}, {"DoAlign2", 20}, {"AlignBase", 21},
    {"DoFillet", 22}, {"DoRotate", 23}, {"DoGridSpacing", 24}, {"DoMirror", 25}, {"DoExtend", 26},
    {"DoBreak", 27}, {"DoTrim", 28}, {"OptionAnswer", 30}, {"DoArray", 31}, {"OffsetDistance", 32},
    {"OffsetSide", 33}, {"DoOffset", 34}, {"ArcCentre", 35}, {"ArcAngles", 36}, {"ArcFromLast", 37},
    {"FreshPick", 38}, {"ClearSelection", 40}, {"DoChamfer", 41}, {"DuplicateSelection", 42},
    {"DoCustRepair", 43}, {"DoAlign", 44}, {"DoLinearDim", 45}, {"DoStitch", 46}, {"LabelText", 47},
    {"DoRectangle", 48}, {"DoEllipse", 49}, {"DoZoom", 50}, {"DimStyle", 51}, {"DoStretch", 52},
    {"BoxMode", 53}, {"LineMode", 54}, {"TrimPoint", 55}, {"DoMapper", 56}, {"DoCommon", 57}, {"Choice", 58},
    {"DoSlit", 59}, {"DoTag", 60}, {"DoSlopingNotch", 61}, {"DoVeeNotch", 62}, {"DoJunctionNotch", 63},
    {"DoPerp", 64}, {"DoSlottedHole", 65}, {"DoRectNotch", 66}, {"DoRectArray", 67}, {"DoPolarArray", 68},
    {"ChamferCorner", 69}, {"DoTrueText", 70}, {"DoAlignedDim", 71}, {"DoRadialDim", 73},
    {"DoAngularDim", 75}, {"DoLabel", 76}, {"PlaceDimText", 77}, {"RefPoint", 79}, {"DimTextDefault", 80},
    {"SelectAll", 82}, {"SelectNone", 83}, {"SetRelativeInput", 84}, {"ShowLength", 85},
};

// Reads the dictionary at the moment of the call, so the expected text is right once
// GiveTableTexts has run; from then on message 2401 reads "t2401" on both sides of the comparison.
std::string GoldenText(int n)
{
    return DictionaryString(n);
}

// Every message the table names gets a text of its own, so that a wrong number shows.
void GiveTableTexts()
{
    // A message number newly used in the typed table has to be added here too. Otherwise its
    // expected text is whatever the dictionary already holds for it, and two such numbers may read
    // alike and hide a mix-up.
    for (int n : {1, 3, 50, 65, 66, 69, 109, 110, 120, 126, 160, 334, 351, 967, 1012, 1168, 1190, 1385, 1470,
                  1473, 1492, 1529, 1530, 10856, 1777, 1786, 1799, 1801, 1819, 1910, 1920, 2120, 2133, 2135, 2136,
                  2141, 2142, 2143, 2144, 2167, 2286, 2334, 2336, 2341, 2342, 2343, 2344, 2345, 2399, 2400,
                  2401, 2402, 2403, 2404, 2406, 2426, 2427, 2429, 2430, 2431, 2432, 2433, 2434, 2435, 2436, 2437,
                  2438, 2439, 2440, 2441, 2442, 2443, 2444, 2445, 2446, 2447, 2448, 2449, 2450, 2451, 2452, 2453,
                  2454, 2600, 2621, 2622, 2623, 2624, 2625, 2626, 2687, 2743, 2758, 2767, 2768, 2769, 2770, 2771,
                  2772, 2919, 2920, 10853, 3495, 3503, 3646, 3870, 3950, 3951, 3952, 4222, 4454, 4465, 4466, 4532, 10110,
                  10122, 10123, 10124, 10125, 10606, 10607})
        TheDictionary().storeText(("t" + std::to_string(n)).c_str(), n);
}

// Empty input gives no parts at all, which is how a row without steps or defaults is read. An
// empty part between two separators is kept, while a separator at the very end adds nothing.
std::vector<std::string> GoldenSplit(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    if (s.empty())
        return parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The order of the tests matters. Quoted text is taken whole before its characters can be read as
// marks, and the named choices must be caught before the number conversion, which throws on a
// word.
std::string GoldenPrompt(const std::string& p)
{
    if (p.empty())
        return "";
    if (p.front() == '\'')
        return p.substr(1, p.size() - 2);
    // The prompt of a yes/no choice is put together from three messages; with the test texts it
    // reads "t2687: t66(y), t65(n)".
    if (p == "mirror")
        return GoldenText(2687) + ": " + GoldenText(66) + "(y), " + GoldenText(65) + "(n)";
    if (p == "common")
        return GoldenText(1799) + "(m), " + GoldenText(2135) + "(r), " + GoldenText(2687) + "(c)";
    // Must come before the plain number at the end: std::stoi stops at the first character that is
    // no digit, so "1190/69" would quietly become message 1190 alone. Here it gives "t1190/t69".
    if (p.find('/') != std::string::npos)
        return GoldenText(std::stoi(p.substr(0, p.find('/')))) + "/" + GoldenText(std::stoi(p.substr(p.find('/') + 1)));
    // The part after the mark is copied as typed and not looked up, so "1910#2" gives "t1910 2".
    if (p.find('#') != std::string::npos)
        return GoldenText(std::stoi(p.substr(0, p.find('#')))) + " " + p.substr(p.find('#') + 1);
    return GoldenText(std::stoi(p));
}

// "351+2623" becomes "t351 t2623", joined by one blank. The "puds" title has a form of its own
// because it starts with a fixed word and takes the same two messages in reverse order.
std::string GoldenTitle(const std::string& t)
{
    if (t == "puds")
        return "PUDS " + GoldenText(2623) + " " + GoldenText(351);
    if (t.find('+') != std::string::npos)
        return GoldenText(std::stoi(t.substr(0, t.find('+')))) + " " + GoldenText(std::stoi(t.substr(t.find('+') + 1)));
    return GoldenText(std::stoi(t));
}

// A number without a slash holds for both unit systems, as the 360 of "polararray" does. "10/0.5"
// gives 10 in metric and 0.5 in inch units.
double GoldenUnitValue(const std::string& v, bool metric)
{
    const size_t slash = v.find('/');
    if (slash == std::string::npos)
        return std::stod(v);
    return std::stod(metric ? v.substr(0, slash) : v.substr(slash + 1));
}

// One registration as a line of text, the way the dump below writes the built one.
std::string GoldenLine(const GoldenCommand& g, bool metric)
{
    // Doubles go through a stream with default formatting here and in CommandDumpLine, so values
    // are compared as printed, to six significant digits. A change of precision or separators has
    // to be made in both functions.
    std::ostringstream out;
    out << g.word << "|" << g.alias << "|" << GoldenTitle(g.title) << "|" << g.flags << "|";
    for (const std::string& step : GoldenSplit(g.steps, '|')) {
        // Short for the pick step whose kind the caller of BuildCommandTable chooses. The fixture
        // passes PickOrSelection, hence kind 2 with message 2401; another kind in build() would
        // need another text here.
        if (step == "pick") {
            out << "2:" << GoldenText(2401) << ";";
            continue;
        }
        // The step is cut at its first blank, so a quoted prompt may contain further blanks.
        // Without a blank the whole step is the kind's name and the prompt stays empty.
        const size_t blank = step.find(' ');
        const std::string name = step.substr(0, blank);
        // Reports a mistyped kind by name first, because the at() on the next line throws for an
        // unknown key and its message would not say which step was wrong.
        EXPECT_TRUE(GoldenKinds.count(name)) << name;
        out << GoldenKinds.at(name) << ":" << (blank == std::string::npos ? "" : GoldenPrompt(step.substr(blank + 1)))
            << ";";
    }
    out << "|";
    // Collected apart from the values, since the dump writes the values first and the texts after
    // the next bar. Metric "v 25/1;d 20" therefore ends the line with "25;20;|;".
    std::ostringstream texts;
    for (const std::string& d : GoldenSplit(g.defaults, ';')) {
        const std::vector<std::string> f = GoldenSplit(d, ' ');
        const double value = GoldenUnitValue(f.at(1), metric);
        out << value << ";";
        if (f.at(0) == "d") {
            // The text is the third word of the entry, so a default text in the typed table cannot
            // contain a blank. "d 0 Label" gives the value 0 and the text "Label"; "d 0" gives an
            // empty text that still counts as one.
            std::string text = f.size() > 2 ? f[2] : "";
            // Marks a default whose text is its own value written as a length. It cannot be typed
            // as a literal because the value differs with the units: 25 in metric, 1 in inch.
            if (text == "=own")
                text = FormatLength(value).c_str();
            texts << text << ";";
        }
    }
    out << "|" << texts.str();
    return out.str();
}

// The counterpart of GoldenLine: same fields, same separators, same order. One string per command
// lets a single comparison cover the whole registration, and a failure prints both lines in full.
std::string CommandDumpLine(const EditCommand& c)
{
    std::ostringstream out;
    out << c.word.c_str() << "|" << c.alias.c_str() << "|" << c.title.c_str() << "|" << (c.clearsSelection ? "C" : "")
        << (c.remembered ? "R" : "") << (c.anyMode ? "A" : "") << (c.keepsDrawingState ? "K" : "") << "|";
    // Stops at stepCount(), so the title that a table entry stores as an extra prompt behind its
    // steps does not appear in the dump; the test checks it separately.
    for (int i = 0; i < c.stepCount(); ++i)
        out << c.stepKindAt(i) << ":" << c.stepPrompt(i)->c_str() << ";";
    out << "|";
    for (double v : c.defaultValues)
        out << v << ";";
    out << "|";
    // Runs over its own list and not by the index of the values, because a table entry may hold
    // fewer texts than values.
    for (const String& t : c.defaultTexts)
        out << t.c_str() << ";";
    return out.str();
}

class CommandTable : public ::testing::Test {
protected:
    // The unit system is saved before a test builds anything, since build() overwrites it in the
    // database that other tests share.
    void SetUp() override
    {
        Prepare();
        GiveTableTexts();
        keepUnits = GetDatabase().setup().unitSystem;
    }
    // Puts the saved units back even after a failed assertion, so that an inch build cannot leak
    // into the next test, and deletes the commands of the last build.
    void TearDown() override
    {
        GetDatabase().setup().unitSystem = keepUnits;
        table.deleteAllObjects();
    }
    // Can be called repeatedly in one test. The commands of the previous build are deleted and the
    // size is set to zero first, so that counts and indices speak of the new build alone.
    void build(bool metric)
    {
        table.deleteAllObjects();
        table.setSize(0);
        // The database setting and the flag given to BuildCommandTable must agree: 0 goes with
        // metric, 1 with inch. They are set together here so that a test cannot mix them.
        GetDatabase().setup().unitSystem = metric ? 0 : 1;
        BuildCommandTable(table, StepKind::PickOrSelection, metric);
    }
    // Holds pointers to commands, which is why the objects are deleted explicitly in build() and
    // TearDown.
    DynPtrArray<EditCommand> table;
    int32_t keepUnits = 0;
};

}  // namespace

TEST_F(CommandTable, EveryRegistrationMatchesTheTypedTableInBothUnits)
{
    for (bool metric : {true, false}) {
        build(metric);
        // Fatal on purpose: with fewer entries the loop would index past the end of the built
        // table. A new registration needs a row in the typed table and a new number both here and
        // in the loop.
        ASSERT_EQ(table.count(), 63);
        for (int i = 0; i < 63; ++i) {
            EXPECT_EQ(CommandDumpLine(*table.at(i)), GoldenLine(GoldenTable[i], metric)) << "entry " << i + 1;
            // A table entry carries its title as one prompt past its steps.
            EXPECT_EQ(std::string(table.at(i)->stepPrompt(table.at(i)->stepCount())->c_str()),
                      GoldenTitle(GoldenTable[i].title));
        }
    }
}

// Runs on the metric build alone, as words, aliases and titles are the same in both unit systems.
// The cases also show that upper and lower case are treated alike.
TEST_F(CommandTable, LookUpGoesByAliasThenWordThenTitle)
{
    build(true);
    const struct {
        const char* name;
        const char* word;
    } cases[] = {{"z", "zoom"}, {"ZOOM", "zoom"}, {"zoom", "zoom"}, {"m", "move"}, {"e", "erase"}, {"l", "line"},
                 {"a", "all"},  {"n", "none"},    {"puds l", "puds l"}, {"PUDS L", "puds l"}};
    for (const auto& c : cases) {
        EditCommand* found = FindCommand(table, c.name);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_STREQ(found->word.c_str(), c.word) << c.name;
    }
    // Both "rotate" entries, 33 and 34, match this word; the one registered first is returned.
    EXPECT_EQ(FindCommand(table, "rotate"), table.at(33));
    EXPECT_EQ(FindCommand(table, "nothing of the kind"), nullptr);
    // By title: "moveselrel" and "offset" share one; the earlier entry wins. A title never shadows a word.
    EXPECT_EQ(FindCommand(table, GoldenText(967).c_str()), table.at(23));
    // Entry 19 is "move" and stands before "line" at 22. A look-up that compared word and title
    // entry by entry would stop at "move"; the expected answer needs all words to be tried before
    // any title.
    table.at(19)->title = "line";
    EXPECT_STREQ(FindCommand(table, "line")->word.c_str(), "line");
    EXPECT_STREQ(FindCommand(table, "LINE")->word.c_str(), "line");
}

// Works without the fixture, so the prompts are whatever texts the dictionary holds after
// Prepare(), and the test has to delete its commands itself.
TEST(EditCommandRecord, DefaultsAnswerTheFirstOrAZeroAndCopiesKeepTheirTexts)
{
    Prepare();
    DynPtrArray<EditCommand> table;
    BuildCommandTable(table, StepKind::PickOrSelection, true);
    EditCommand* stitch = FindCommand(table, "stitch");
    // "stitch" has the three defaults 10, 5 and 0. Index 5 lies past them, and the answer is the
    // first value.
    EXPECT_EQ(stitch->defaultValue(5), 10.0);
    EditCommand* move = FindCommand(table, "move");
    EXPECT_EQ(move->defaultValue(5), 0.0);
    // "move" is registered without defaults, so the zero answered above has been stored as its
    // first value. Asking for a default can thus change the command it is asked of.
    EXPECT_EQ(move->defaultValues.size(), 1u);

    // A copy pairs every value with a text and carries no title prompt.
    EditCommand copy = EditCommand::makeDefault();
    // "ellipse" shows the pairing because its table entry has two values but one text; after
    // assign() both lists of the copy have two items.
    copy.assign(*FindCommand(table, "ellipse"));
    EXPECT_EQ(copy.defaultValues.size(), 2u);
    EXPECT_EQ(copy.defaultTexts.size(), 2u);
    EXPECT_EQ(copy.stepPrompt(copy.stepCount()), nullptr);

    // A later pick kind changes the prompt of new pick steps, not those stored.
    stitch->setDefaultPickKind(StepKind::Pick);
    // The prompt follows the kind: Pick brings message 2400, whereas the PickOrSelection used for
    // the table brings 2401.
    EXPECT_STREQ(stitch->defaultPickPrompt.c_str(), DictionaryText(2400));
    EXPECT_EQ(FindCommand(table, "move")->stepKindAt(0), StepKind::PickOrSelection);
    table.deleteAllObjects();
}

// The reader takes the number off the front of the text and leaves the rest in place, so a caller
// can go on reading from there. "10 20" gives 10 and leaves " 20", blank included.
TEST(CommandLineNumbers, LeadingNumbersReadAsTheUserWritesThem)
{
    const struct {
        const char* text;
        char decimal;
        double value;
        // Tells whether the number ended cleanly, at the end of the text or at a blank. "10x"
        // still gives the value 10 and leaves "x", but the flag is false; an empty text gives 0
        // and false.
        bool ok;
        const char* rest;
    } cases[] = {
        {"12.5", '.', 12.5, true, ""},   {"-3", '.', -3, true, ""},       {".5", '.', 0.5, true, ""},
        {"10 20", '.', 10, true, " 20"}, {"10x", '.', 10, false, "x"},    {"line", '.', 0, false, "line"},
        {"10,2", ',', 10.2, true, ""},   {"10,2", '.', 10, false, ",2"},  {"+7", '.', 7, true, ""},
        {"", '.', 0, false, ""},
    };
    for (const auto& c : cases) {
        String text(c.text);
        // Starts as the opposite of the expected answer, so a reader that forgot to set the flag
        // would fail in every case.
        bool ok = !c.ok;
        const double v = ParseLeadingNumber(text, ok, c.decimal);
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_STREQ(text.c_str(), c.rest) << c.text;
    }
}

TEST(StepHandlerTables, TheStartTableHoldsItsKindsInOrderAndTheActionsStillToComeAreListed)
{
    // The order is that of the start table and not numeric: 79 follows 11, and 5 comes after 12.
    // Kind 55, the TrimPoint step of "trim", is absent, so a kind in use need not have an entry
    // here.
    const std::vector<int> expected = {-4, -3, -2, -1, 0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 79, 12,
                                       5,  13, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                       31, 67, 68, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 69, 42, 43, 44,
                                       46, 47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63,
                                       64, 65, 66, 17, 70, 45, 71, 72, 73, 74, 75, 76, 77, 80, 82, 83, 84, 85};
    EXPECT_EQ(StartHandlerKinds(), expected);
    // Each family of actions empties its share as it is built: drawing, transforms and cut/join, dimensions and tools.
    const std::vector<int> pending = {29, 39, 72, 74};
    // All four kinds are in the start table above, yet none occurs in a step of the typed table,
    // so no registered command depends on them.
    EXPECT_EQ(PendingActionKinds(), pending);
    for (int kind : {1, 2, 3, 33, 6, 12, 4, 15, 30, 58, 10, 35, 37})
        EXPECT_NE(ClickHandlerOf(kind), nullptr) << kind;
    // The pairs from here on share one function, so a change to the handler of one kind also
    // changes the other: OptionAnswer with Choice, Pick with PickOrSelection, OffsetSide with
    // DoOffset, OptionAnswer with LabelText.
    EXPECT_EQ(ClickHandlerOf(30), ClickHandlerOf(58));
    EXPECT_EQ(ClickHandlerOf(1), ClickHandlerOf(2));
    EXPECT_EQ(FinishHandlerOf(33), FinishHandlerOf(34));
    EXPECT_EQ(StartHandlerOf(30), StartHandlerOf(47));
}
