// The NC program window and its drawing on programs read back through zovizpost: the line list and its
// colours, stepping and playing by ticks with the status bar's figures, reading stopped by Escape, files
// that open nothing; the compensation sides of the cuts; and the drawing's colours counted pixel by pixel.

#include "windows/sheets/NcProgramView.h"
#include "windows/sheets/NcProgramWindow.h"
#include "windows/sheets/tests/SheetTestKit.h"

#include "controls/StatusBar.h"
#include "framework/Bitmap.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/Menu.h"
#include "geometry/windows/ViewRuler.h"
#include "framework/tests/TestMdiFrame.h"
#include "plugins/common/PluginAbi.h"
#include "framework/tests/HeldKeys.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"
#include "foundation/tests/TestKit.h"
#include "nc/NcProgramReader.h"
#include "database/Units.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A 1000 x 500 outline (clockwise) and a hole of 100 mm at its middle (anticlockwise), both cut under G41,
// with a shop note that begins with '^' and a remark holding a tab and DEL.
const char* const RectangleWithHole[] = {
    "(12)",
    "%",
    "P12",
    "(STD WADR)",
    "(METRIC)",
    "G71",
    "^SHOP NOTE",
    "(TAB\tAND\x7F" "DEL)",
    "G90",
    "G00X450.000Y250.000",
    "G41",
    "M04",
    "F1500.0",
    "G03X450.000Y250.000I500.000J250.000",
    "M03",
    "G00X0.000Y0.000",
    "M04",
    "G01X0.000Y500.000",
    "G01X1000.000Y500.000",
    "G01X1000.000Y0.000",
    "G01X0.000Y0.000",
    "M03",
    "G40",
    "(END OF SHEET)",
    "M30",
};

// The second cut runs back over the first one's line before it turns away.
const char* const Retracing[] = {
    "(12)", "%", "P12", "(STD WADR)", "(METRIC)", "G71", "G90",
    "G00X100.000Y100.000", "M04", "F1500.0", "G01X400.000Y100.000", "M03",
    "G00X100.000Y100.000", "M04", "G01X400.000Y100.000", "G01X400.000Y300.000", "M03",
    "M30",
};

template <size_t N> std::vector<std::string> Lines(const char* const (&table)[N])
{
    return std::vector<std::string>(table, table + N);
}

// The colours of the view's client area and how many pixels each has. The last column is left out: the
// line list docked at the right overlaps the drawing by one pixel.
std::map<COLORREF, int> Census(Bitmap* picture)
{
    std::map<COLORREF, int> counts;
    const int width = picture->size().x;
    const std::vector<COLORREF> pixels = BitmapPixels(picture);
    for (size_t i = 0; i < pixels.size(); ++i)
        if (int(i % size_t(width)) != width - 1)
            ++counts[pixels[i] & 0xFFFFFF];
    return counts;
}

COLORREF Rgb(int r, int g, int b)
{
    return RGB(r, g, b);
}

class NcProgramWindowTest : public sheettest::SheetViewTest {
protected:
    void SetUp() override
    {
        SheetViewTest::SetUp();
        zoviz.name = "Zoviz";
        zoviz.sizeX = 3000;
        zoviz.sizeY = 1500;
        zoviz.ncDecimals = 3;
        zoviz.ncExtension = "B3";
        zoviz.pluginPath = String(BINARY_DIR "/plugins/zovizpost.VPL");
    }
    void TearDown() override
    {
        // The frame's children delete themselves as the frame goes.
        window = nullptr;
        if (frame)
            DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
        SheetViewTest::TearDown();
    }
    std::string WriteProgram(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string file = scratch(name);
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
        return file;
    }
    std::string scratch(const std::string& name) const { return path(name.c_str()).c_str(); }
    // The window on the file, the only child of a frame of its own, maximised.
    NcProgramWindow& open(const std::string& file, bool askOnFailure = false)
    {
        closeWindow();
        if (!frame) {
            TheApp()->mainWindow = nullptr;
            frame = MakeTestMdiFrame(720, client);
        }
        window = new NcProgramWindow(client, &zoviz, file.c_str(), askOnFailure);
        ShowWindow(window->handle(), SW_SHOWMAXIMIZED);
        PumpMessages(20);
        return *window;
    }
    void closeWindow()
    {
        if (window && window->handle())
            SendMessageA(client->handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window->handle()), 0);
        window = nullptr;
        PumpMessages(5);
    }
    // The next dialog of the thread (of the title, when given) is looked at by seen, then answered with the
    // button, from inside the modal loop that is about to run.
    void answerDialog(ModalScript& script, int button, const std::function<void(HWND)>& seen,
                      const char* title = nullptr)
    {
        auto shown = [this, title] {
            HWND dialog = frame ? ShownThreadDialog(frame->handle()) : nullptr;
            return dialog && (!title || WindowText(dialog) == title) ? dialog : nullptr;
        };
        script.then([shown] { return shown() != nullptr; }).then([shown, seen, button] {
            HWND dialog = shown();
            seen(dialog);
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            return true;
        });
        script.start(40, 8000);
    }
    // What the drawing shows now, painted afresh (or as the window's own repaints left it).
    std::unique_ptr<Bitmap> drawn(bool afresh = true)
    {
        NcProgramView* view = window->drawing();
        if (afresh)
            RedrawWindow(view->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(10);
        return sheettest::ViewPixels(view);
    }

    Machine zoviz;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;         // the frame's
    NcProgramWindow* window = nullptr;   // a child of the client
};

} // namespace

TEST_F(NcProgramWindowTest, TheLineListShowsEveryLineByItsKind)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    ASSERT_NE(w.program()->commandCount(), 0) << "zovizpost parsed the program";
    NcLineList& list = *w.lineList();
    ASSERT_EQ(list.count(), int(std::size(RectangleWithHole)));
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.itemData(i) - 1, w.program()->lineKind(i)) << "row " << i << " carries its line's kind";
    EXPECT_EQ(std::string(list.itemText(6).c_str()), "SHOP NOTE") << "the caret is not shown";
    EXPECT_EQ(list.rowColour(6).value, Colour(0, 0, 255).value) << "a '^' line is blue";
    EXPECT_EQ(std::string(list.itemText(7).c_str()), "(TAB AND DEL)") << "tab and DEL show as blanks";
    EXPECT_EQ(list.rowColour(0).value, Colour(0, 127, 0).value) << "a remark line is green";
    EXPECT_EQ(w.selectedLine(), -1);

    // Every kind's colour, and a row without a record in red.
    const std::vector<std::pair<int, Colour>> colours = {
        {0, Colour::fromValue(GetSysColor(COLOR_WINDOWTEXT))}, {1, Colour(192, 192, 192)},
        {2, Colour(0, 0, 255)}, {3, Colour(0, 127, 0)}, {-1, Colour(255, 0, 0)}};
    for (const auto& [kind, colour] : colours)
        EXPECT_EQ(NcLineKindColour(kind).value, colour.value) << kind;
    EXPECT_EQ(std::string(NcShownLine(String("^\x01" "A\x1f" "B"), true).c_str()), " A B");
}

// The menu items name their keys after a tab; a step's key is the dictionary's, and a text without a key
// gets no tab.
TEST_F(NcProgramWindowTest, NcProgramStatusMenuItemsNameTheirKeys)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    Menu* menu = w.childMenu();
    ASSERT_NE(menu, nullptr);
    // Each item: its own text, then one tab and the key (none for an item without a key).
    const struct {
        int id, message;
        std::string key;
    } items[] = {
        {3802, 5201, "F5"}, {3800, 10850, "F3"}, {3801, 10851, "F4"},
        {CmdNcStepBack, 1833, DictionaryText(1793)}, {CmdNcStepForward, 1832, DictionaryText(1794)},
        {CmdNcStop, 1831, ""},
    };
    for (const auto& item : items) {
        const std::string text = menu->textOf(item.id).c_str();
        std::string own = DictionaryText(item.message);
        own = own.substr(0, own.find('\t'));
        EXPECT_EQ(text, item.key.empty() ? own : own + "\t" + item.key) << item.id;
    }
}

TEST_F(NcProgramWindowTest, SteppingToTheLastLineGivesBothPerimetersAndTheTime)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    const int last = int(w.lines().size()) - 1;
    w.selectLine(0);
    while (w.step(1)) {
    }
    EXPECT_EQ(w.selectedLine(), last);
    EXPECT_EQ(w.step(1), 0) << "no step beyond the last line";
    const double perimeters = 2 * (1000 + 500) + 3.14159265358979 * 100;
    EXPECT_NEAR(w.program()->lengthAtLine(last), perimeters, 0.001);
    const std::string distance = std::string("Length ") + DisplayNumber(perimeters).c_str();
    EXPECT_EQ(std::string(w.paneText(2).c_str()).rfind(distance, 0), 0u) << w.paneText(2).c_str();
    // 3314.159 mm at 1500 mm a minute: 2 minutes and 12.57 seconds.
    EXPECT_EQ(std::string(w.paneText(3).c_str()), std::string("Time 2:13 ") + DictionaryText(2194)) << "in minutes";
    const std::string origin = DisplayNumber(0).c_str();
    EXPECT_EQ(std::string(w.paneText(1).c_str()), "(" + origin + "," + origin + ")")
        << "the tool ends where the outline closed";
    EXPECT_NE(std::string(w.paneText(0).c_str()).find("Zoviz ["), std::string::npos);

    // The time text's rounding: sixtieths, 59.5 and more carrying into the whole units.
    const std::vector<std::pair<double, std::string>> times = {
        {0, "0:00"}, {2.2095, "2:13"}, {1.99, "1:59"}, {1.995, "2:00"}, {-1, "0:00"}, {NAN, "0:00"}};
    for (const auto& [time, text] : times)
        EXPECT_EQ(std::string(NcTimeText(time, ':').c_str()), text) << time;
}

TEST_F(NcProgramWindowTest, PlayingRunsByTicksAndStopsAtEitherEnd)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    w.selectLine(0);
    w.play(1);
    EXPECT_TRUE(w.isPlaying());
    for (int tick = 0; tick < 10; ++tick)
        w.playTick();
    EXPECT_EQ(w.selectedLine(), 10) << "ten ticks from line 0";
    EXPECT_TRUE(w.isPlaying());
    w.play(0);
    EXPECT_FALSE(w.isPlaying());

    // From the last line a forward play stops on its first tick; backwards it runs to line 0 and stops.
    const int last = int(w.lines().size()) - 1;
    w.selectLine(last);
    w.play(1);
    w.playTick();
    EXPECT_FALSE(w.isPlaying());
    EXPECT_EQ(w.selectedLine(), last);
    w.play(-1);
    for (int tick = 0; tick <= last; ++tick)
        w.playTick();
    EXPECT_EQ(w.selectedLine(), 0);
    EXPECT_FALSE(w.isPlaying());

    // The play buttons are the menu's commands; each leaves the focus in the line list.
    SendMessageA(w.handle(), WM_COMMAND, 10206, 0);
    EXPECT_EQ(w.selectedLine(), last) << "the last-line button";
    SendMessageA(w.handle(), WM_COMMAND, 10203, 0);
    EXPECT_EQ(w.selectedLine(), last - 1) << "the step-back button";
    if (HoldsActivation())
        EXPECT_EQ(GetFocus(), w.lineList()->handle());
}

TEST_F(NcProgramWindowTest, EscapeHeldWhileALongFileIsReadKeepsTheLinesReadSoFar)
{
    std::vector<std::string> lines = {"(12)", "%", "P12", "G71", "G90", "G00X0.000Y0.000", "M04", "F1500.0"};
    for (int i = 0; lines.size() < 100000; ++i)
        lines.push_back("G01X" + std::to_string(i % 1000) + ".000Y" + std::to_string(i % 2 ? 0 : 10) + ".000");
    const std::string path = WriteProgram("long.B3", lines);
    HeldKeys escape({VK_ESCAPE});
    NcProgramWindow& w = open(path);
    EXPECT_GT(w.lines().size(), 0u);
    EXPECT_LT(w.lines().size(), 100000u) << "the read stopped at Escape";
    EXPECT_EQ(w.lineList()->count(), int(w.lines().size())) << "what was read is listed";
}

TEST_F(NcProgramWindowTest, AFileThatOpensNothingLeavesTheWindowEmpty)
{
    // A file that is not there, and one of binary bytes that yields no commands.
    const std::string binary = scratch("binary.B3");
    {
        std::ofstream out(binary, std::ios::binary);
        // No printable character: nothing a parser could take for a word.
        for (int i = 0; i < 256; ++i)
            if (i < 32 || i > 126)
                out.put(static_cast<char>(i));
    }
    for (const std::string& path : {scratch("missing.B3"), binary}) {
        // At opening the open-file dialog runs; cancelled, the window stays empty.
        // (The reading popup may show before it; only the dialog of that title is answered.)
        bool asked = false;
        ModalScript script;
        answerDialog(script, IDCANCEL, [&](HWND) { asked = true; }, DictionaryText(628));
        NcProgramWindow& w = open(path, true);
        script.stop();
        EXPECT_TRUE(asked) << "the open-file dialog ran for " << path;
        EXPECT_EQ(w.lineList()->count(), 0) << path;
        EXPECT_EQ(w.program()->commandCount(), 0) << path;
        EXPECT_FALSE(w.drawing()->isProgramShown()) << path;
        EXPECT_EQ(w.reload(true, false, true), 0) << path;
        closeWindow();
    }
}

TEST_F(NcProgramWindowTest, CompensationSidesFollowTheCommandAndTheWinding)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> cutKeys;   // each tool-on command's colour key, in order
    };
    std::vector<std::string> centre = Lines(RectangleWithHole);
    for (std::string& line : centre)
        if (line == "G41")
            line = "G40";
    std::vector<std::string> right = Lines(RectangleWithHole);
    for (std::string& line : right)
        if (line == "G41")
            line = "G42";
    const std::vector<Case> cases = {
        {"G41: the anticlockwise hole inside, the clockwise outline outside", Lines(RectangleWithHole),
         {"TC_CT_I", "TC_CT_O"}},
        {"G42 turns both", right, {"TC_CT_O", "TC_CT_I"}},
        {"no compensation: centre", centre, {"TC_CT_C", "TC_CT_C"}},
    };
    for (const Case& c : cases) {
        NcProgramWindow& w = open(WriteProgram("sides.B3", c.lines));
        NcProgramReader& p = *w.program();
        NcProgramView& view = *w.drawing();
        ASSERT_EQ(view.sideCount(), p.commandCount()) << c.what;
        std::vector<std::string> keys;
        for (int i = 0; i < p.commandCount(); ++i)
            if (p.command(i)->code == 2)
                keys.push_back(NcProgramView::toolColourKey(p.command(i)->text, view.sideOf(i), true).c_str());
        EXPECT_EQ(keys, c.cutKeys) << c.what;
        closeWindow();
    }
    // A pierce takes the centre colour whatever the side; tools other than CT and BT take no suffix.
    EXPECT_EQ(std::string(NcProgramView::toolColourKey("BT", 1, false).c_str()), "TC_BT_C");
    EXPECT_EQ(std::string(NcProgramView::toolColourKey("MT", 2, true).c_str()), "TC_MT");
}

TEST_F(NcProgramWindowTest, TheDrawingsColoursByLine)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    const COLORREF background = Rgb(0, 0, 0), axes = Rgb(192, 192, 192), moves = Rgb(127, 127, 127),
                   outside = Rgb(0, 0, 255), inside = Rgb(255, 0, 0), centre = Rgb(0, 255, 0);
    std::map<COLORREF, int> none = Census(drawn().get());
    EXPECT_EQ(std::set<COLORREF>({background, axes}), [&] {
        std::set<COLORREF> s;
        for (auto& [c, n] : none)
            s.insert(c);
        return s;
    }()) << "no line selected: background, axes and the extents outline only";

    // Half-way the hole is cut and the outline not yet; at the last line both, in their sides' colours.
    w.selectLine(14);
    std::map<COLORREF, int> half = Census(drawn().get());
    EXPECT_GT(half[inside], 0);
    EXPECT_EQ(half.count(outside), 0u);
    w.selectLine(int(w.lines().size()) - 1);
    std::unique_ptr<Bitmap> full = drawn();
    std::map<COLORREF, int> all = Census(full.get());
    // Stepping back repaints only what changed, and takes the outline out again.
    w.selectLine(14);
    std::map<COLORREF, int> back = Census(drawn(false).get());
    EXPECT_EQ(back[inside], half[inside]);
    EXPECT_EQ(back.count(outside), 0u) << "the outline is gone again";
    w.selectLine(int(w.lines().size()) - 1);
    EXPECT_EQ(Census(drawn(false).get())[outside], all[outside]) << "and comes back with only its own repaint";
    EXPECT_GT(all[inside], 0) << "the hole";
    EXPECT_GT(all[outside], 0) << "the outline";
    EXPECT_GT(all[moves], 0) << "the rapid moves";
    EXPECT_EQ(all.count(centre), 0u);
    EXPECT_GT(all[outside], 4 * all[inside]) << "the outline is the longer cut";
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        full->saveAs((std::string(dir) + "/nc-program-drawing.bmp").c_str(), 24);

    // The same picture whether retraces are searched by the index or by the plain comparison.
    w.drawing()->setPlainRetraceSearch(true);
    std::unique_ptr<Bitmap> plain = drawn();
    std::string where;
    EXPECT_TRUE(sheettest::SamePixels(full.get(), plain.get(), &where)) << where;
}

TEST_F(NcProgramWindowTest, ARetracedLineShowsInItsOwnColour)
{
    NcProgramWindow& w = open(WriteProgram("retrace.B3", Lines(Retracing)));
    const COLORREF retraced = Rgb(192, 63, 192), centre = Rgb(0, 255, 0);
    w.selectLine(11);
    std::map<COLORREF, int> first = Census(drawn().get());
    EXPECT_EQ(first.count(retraced), 0u) << "one cut retraces nothing";
    EXPECT_GT(first[centre], 0);
    w.selectLine(int(w.lines().size()) - 1);
    std::unique_ptr<Bitmap> indexed = drawn();
    std::map<COLORREF, int> both = Census(indexed.get());
    EXPECT_GT(both[retraced], 0) << "the second cut's first line lies on the first cut";
    EXPECT_GT(both[centre], 0) << "its turn away is drawn as a cut";
    w.drawing()->setPlainRetraceSearch(true);
    std::unique_ptr<Bitmap> plain = drawn();
    std::string where;
    EXPECT_TRUE(sheettest::SamePixels(indexed.get(), plain.get(), &where)) << where;
}

TEST_F(NcProgramWindowTest, TheMachineSettingsReadTheFileAgainOnlyWhenApplied)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    w.selectLine(10);
    // Cancel, then OK, on the machine's property sheet.
    for (const int button : {IDCANCEL, IDOK}) {
        const NcProgramReader* before = w.program();
        std::string caption;
        ModalScript script;
        answerDialog(script, button, [&](HWND sheet) {
            caption = WindowText(sheet);
            if (button == IDOK)
                SaveScreenshot("nc-program-machine-settings");
        });
        SendMessageA(w.handle(), WM_COMMAND, CmdNcMachineSettings, 0);
        PumpMessages(10);
        EXPECT_EQ(caption, DictionaryText(924)) << button;
        if (button == IDCANCEL) {
            EXPECT_EQ(w.program(), before) << "nothing read again";
            EXPECT_EQ(w.selectedLine(), 10);
        } else {
            // The reader is made anew for the machine; the plug-in it shares with the old one still parses.
            EXPECT_EQ(w.selectedLine(), -1) << "read again from the start";
            EXPECT_EQ(w.drawing()->program(), w.program());
            EXPECT_GT(w.program()->commandCount(), 0);
            EXPECT_EQ(w.lineList()->count(), int(std::size(RectangleWithHole)));
        }
    }
}

TEST_F(NcProgramWindowTest, AMachineWhosePlugInDoesNotLoadIsSetUpBeforeTheFirstRead)
{
    zoviz.pluginPath = String(path("nowhere.VPL").c_str());
    const std::string file = WriteProgram("rect.B3", Lines(RectangleWithHole));
    // Every dialog that comes is written down and closed: the machine sheet and the open-file dialog by
    // Cancel, the plug-in's messages by OK.
    std::vector<std::string> shown;
    ModalScript script;
    script.then([&] {
        HWND dialog = frame ? ShownThreadDialog(frame->handle()) : nullptr;
        if (!dialog)
            return false;
        shown.push_back(WindowText(dialog));
        const bool ours = shown.back() == DictionaryText(924) || shown.back() == DictionaryText(628);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(ours ? IDCANCEL : IDOK, BN_CLICKED), 0);
        return shown.back() == DictionaryText(628);
    });
    script.start(40, 15000);
    NcProgramWindow& w = open(file, true);
    script.stop();
    EXPECT_FALSE(script.timedOut());
    const auto at = [&](const char* title) {
        return int(std::find(shown.begin(), shown.end(), std::string(title)) - shown.begin());
    };
    EXPECT_LT(at(DictionaryText(924)), int(shown.size())) << "the machine's settings were offered";
    EXPECT_LT(at(DictionaryText(924)), at(DictionaryText(628))) << "before the read failed and the open dialog ran";
    EXPECT_EQ(w.lineList()->count(), 0);
    EXPECT_NE(std::string(w.paneText(0).c_str()).find(DictionaryText(538)), std::string::npos)
        << "the pane says no plug-in is loaded: " << w.paneText(0).c_str();
}

TEST_F(NcProgramWindowTest, TheMenuChoosesTheToolAndTheRulersAndChecksThem)
{
    NcProgramWindow& w = open(WriteProgram("rect.B3", Lines(RectangleWithHole)));
    NcProgramView& view = *w.drawing();
    HMENU bar = w.childMenu() ? w.childMenu()->handle() : nullptr;
    ASSERT_NE(bar, nullptr);
    const auto checked = [&](int id) {
        SendMessageA(w.handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar, 2)), 2);
        return (GetMenuState(bar, UINT(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    const auto size = [&](int side) {
        RECT r{};
        if (view.ruler(side))
            GetWindowRect(view.ruler(side)->handle(), &r);
        return side == RulerTop ? r.bottom - r.top : r.right - r.left;
    };
    EXPECT_EQ(view.currentToolIndex(), 0) << "the zoom tool at the start";
    EXPECT_TRUE(checked(CmdNcZoomTool));
    SendMessageA(w.handle(), WM_COMMAND, CmdNcMeasureTool, 0);
    EXPECT_EQ(view.currentToolIndex(), 1);
    EXPECT_TRUE(checked(CmdNcMeasureTool));
    EXPECT_FALSE(checked(CmdNcZoomTool));

    EXPECT_FALSE(checked(CmdNcRulers));
    SendMessageA(w.handle(), WM_COMMAND, CmdNcRulers, 0);
    EXPECT_TRUE(view.hasRuler(RulerTop) && view.hasRuler(RulerLeft));
    EXPECT_EQ(size(RulerTop), 24);
    EXPECT_EQ(size(RulerLeft), 48);
    EXPECT_TRUE(checked(CmdNcRulers));
    SendMessageA(w.handle(), WM_COMMAND, CmdNcRulers, 0);
    EXPECT_FALSE(view.hasRuler(RulerTop) || view.hasRuler(RulerLeft));
    EXPECT_FALSE(checked(CmdNcRulers));
}
