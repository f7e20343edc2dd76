// The nest progress view: its senders without a view or window, and on the test display the status text,
// the overlay list and a photograph of a sheet with two layouts, a raster overlay and the status bar.

#include "nesting/windows/NestProgressView.h"

#include "controls/tests/ControlHost.h"
#include "framework/DibImage.h"
#include "framework/LayoutRule.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"
#include "nesting/NestStrategy.h"
#include "tables/machines/ColourTable.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"
#include "nesting/SearchStrategy.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Drives the nest progress view through its free sender functions and checks it by reading back
// state, noted messages or screen pixels. The on-screen tests put a view into a host window, send
// it a sheet, overlays or a status, and pump messages where painting has to finish before the
// pixels are read. Tests of a sheet run or a search publish their view with setCurrent, because
// those are not handed one. The view is a local there, so it is withdrawn again before the test
// ends. Handlers that note messages are likewise removed before the objects they write to go out
// of scope.
TEST(NestProgressSenders, WithoutAViewNothingHappens)
{
    // The sender returns the text it replaced; without a view there is none, so the result is
    // empty.
    EXPECT_EQ(std::string(NestViewSetStatus(nullptr, "busy").c_str()), "");
    NestOverlay overlay;
    // With a view the result is the length of the list after the push, so 0 here says that nothing
    // was stored.
    EXPECT_EQ(NestViewPushOverlay(nullptr, &overlay, true), 0);
    EXPECT_EQ(NestViewPopOverlay(nullptr), nullptr);
    NestViewRedraw(nullptr);
    NestViewSetSheet(nullptr, nullptr);
    NestViewSetOrientation(nullptr, 3);
    // Relies on the tests that publish a view setting the current one back to nullptr at their
    // end.
    EXPECT_EQ(NestProgressView::current(), nullptr);
}

TEST(NestProgressViewOnScreen, StatusTextsAndTheOverlayList)
{
    // 620 - 20 by 420 - 20 gives a host of 600 by 400, the size of the rectangle the view is laid
    // out with.
    ControlHost host(IntRect(20, 20, 620, 420));
    ASSERT_NE(host.handle(), nullptr) << GetLastError();
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)));
    ASSERT_NE(view.handle(), nullptr) << GetLastError();
    // Each call hands back the text before it: first nothing, then "Nesting sheet 1". A caller can
    // keep that result and send it again to restore the status.
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 1").c_str()), "");
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 2").c_str()), "Nesting sheet 1");
    EXPECT_EQ(std::string(NestStatusPrintf(&view, "%s %d", "Sheet", 3).c_str()), "Nesting sheet 2");
    EXPECT_EQ(std::string(view.statusText().c_str()), "Sheet 3");

    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);
    NestOverlay first, second;
    // The overlay list is last in, first out, and gives back the same pointers that were pushed.
    // Both overlays are locals declared after the view and die before it, so they are popped
    // before the test ends. Popping the empty list gives nullptr.
    EXPECT_EQ(NestViewPushOverlay(&view, &first, false), 1);
    EXPECT_EQ(NestViewPushOverlay(&view, &second, true), 2);
    EXPECT_EQ(NestViewPopOverlay(&view), &second);
    EXPECT_EQ(NestViewPopOverlay(&view), &first);
    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);

    NestViewSetOrientation(&view, 3);
    EXPECT_EQ(view.nestingCorner(), 3);
    PumpMessages();
}

TEST(NestProgressSenders, DebugDrawingWithoutAViewDoesNothing)
{
    // The raster calls take the view as a plain argument and have to accept nullptr, because the
    // same joining code runs with and without a progress view. No key source is passed here
    // either.
    NestRaster raster(1.0, 4, 2);
    raster.draw(nullptr, 0, 0, 0xFF, 0);
    NestRaster::drawCell(nullptr, 1, 1, 1.0, 0xFF);
    NestRaster combined(1.0);
    combined.combineTransposed(raster, 0, nullptr);
    EXPECT_EQ(CurrentNestView(), nullptr);
}

// What the view was sent, noted by a handler of the test's that lets the view handle it after.
struct NestViewTranscript {
    // Holds copies of the texts. The message carries a bare pointer, so the transcript would
    // otherwise depend on how long the sender keeps its buffer.
    std::vector<std::string> statuses;
    // The colour from wParam with a copy of the option that lParam points to, in the order of
    // arrival.
    std::vector<std::pair<uint32_t, NestSearchOption>> options;
    int onStatus(WindowMessage& m)
    {
        statuses.emplace_back(reinterpret_cast<const char*>(m.lParam));
        // Returning 0 passes the message on to the view's own handling; the run's test needs that,
        // since it also reads the status text from the view.
        return 0;
    }
    int onOption(WindowMessage& m)
    {
        options.emplace_back(uint32_t(m.wParam), *reinterpret_cast<const NestSearchOption*>(m.lParam));
        return 0;
    }
};

// The left button measures: the status shows the length of the dragged line and comes back afterwards.
TEST(NestProgressViewOnScreen, TheLeftButtonMeasures)
{
    ControlHost host(IntRect(20, 20, 620, 420));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)));
    ASSERT_NE(view.handle(), nullptr);
    NestViewSetStatus(&view, "Nesting sheet 1");
    // Mouse messages carry client coordinates in one value, x in the low word and y in the high
    // word.
    const auto at = [](int x, int y) { return LPARAM(MAKELONG(x, y)); };
    // SendMessage returns after the window procedure has handled the message, so the state can be
    // checked straight away without pumping.
    SendMessageA(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(100, 200));
    EXPECT_TRUE(view.isMeasuring());
    const std::string word = DictionaryText(1014);
    // At the press both ends of the line are the same point, hence a length of zero with two
    // decimals.
    EXPECT_EQ(std::string(view.statusText().c_str()), word + " = 0.00");
    SendMessageA(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, at(130, 240));
    // The mouse moved 30 pixels across and 40 down, 50 on the screen, but the status shows world
    // units. Both ends therefore go through the view's own transform before the distance is taken.
    const Point3 a = view.transform.screenToWorld(IntPoint(100, 200));
    const Point3 b = view.transform.screenToWorld(IntPoint(130, 240));
    const String length = DisplayNumber(std::hypot(b.x - a.x, b.y - a.y));
    EXPECT_EQ(std::string(view.statusText().c_str()), word + " = " + length.c_str());
    // Rules out a transform that maps both points to one place; the text comparison above would
    // then hold with a length of zero.
    EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 0);
    SendMessageA(view.handle(), WM_LBUTTONUP, 0, at(130, 240));
    EXPECT_FALSE(view.isMeasuring());
    EXPECT_EQ(std::string(view.statusText().c_str()), "Nesting sheet 1");
    // A capture left behind would keep sending the mouse input of this thread to the view after
    // the button is up.
    EXPECT_EQ(GetCapture(), nullptr);
    PumpMessages();
}

// A raster's spans and a single cell drawn at once in the debug colours land on the screen.
TEST(NestProgressViewOnScreen, RastersAndCellsAreDrawnAtOnce)
{
    ControlHost host(IntRect(20, 20, 520, 370));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 500, 350)));
    ASSERT_NE(view.handle(), nullptr);
    // Lets the first painting finish, because a paint that came after the direct drawing below
    // could cover it.
    PumpMessages(100);
    NestRaster raster(10.0);
    raster.addSpanAt(CellSpan{50, 150}, 75);
    raster.normalise(true);
    raster.draw(&view, 0, 0, 0x0000FF, 0);
    // Cell 250, 40 at size 10 starts at world 2500, 400, the second point that is read.
    NestRaster::drawCell(&view, 250, 40, 10.0, 0x00FF00);
    HDC dc = GetDC(view.handle());
    const IntPoint mid = view.transform.worldToScreen(1000, 750);
    const IntPoint cell = view.transform.worldToScreen(2500, 400);
    // The colour value has red in its lowest byte, as a COLORREF does: 0x0000FF is RGB(255, 0, 0).
    EXPECT_EQ(GetPixel(dc, mid.x, mid.y), RGB(255, 0, 0)) << "the span, in the colour value's red";
    EXPECT_EQ(GetPixel(dc, cell.x, cell.y), RGB(0, 255, 0));
    ReleaseDC(view.handle(), dc);

    // Joining with a transposed raster in view waits for END after each span, and only then.
    NestRaster other(10.0);
    other.addSpanAt(CellSpan{0, 20}, 0);
    other.addSpanAt(CellSpan{0, 5}, 1);
    other.addSpanAt(CellSpan{10, 20}, 1);
    other.normalise(true);
    // Takes the place of the keyboard and counts the waits, so nobody has to press END.
    ScriptedKeySource keys;
    NestRaster combined(10.0);
    combined.combineTransposed(other, 0, &view, &keys);
    EXPECT_EQ(keys.waits.load(), 3);
    // The counter runs on over both calls: still 3 means that this one added no wait.
    combined.combineTransposed(other, 1, nullptr, &keys);
    EXPECT_EQ(keys.waits.load(), 3) << "no view, no pause";
}

class NestRunOnScreen : public nesttest::NestingTest {};

// A remnant's free space says what it is doing while its occupied parts are taken out and its regions
// found, and puts the status back; every recorded placement is drawn in white.
TEST_F(NestRunOnScreen, ARemnantRunReportsItsStepsAndDrawsItsPlacements)
{
    ControlHost host(IntRect(20, 20, 520, 370));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 500, 350)));
    ASSERT_NE(view.handle(), nullptr);
    // The sheet run gets no view as an argument, so it reports to the current one.
    NestProgressView::setCurrent(&view);
    NestViewTranscript transcript;
    // Registered before the first status is sent, which is why the transcript starts with "Sheet
    // 1".
    view.addHandler(&transcript, &NestViewTranscript::onStatus, MsgNestSetStatus);
    view.addHandler(&transcript, &NestViewTranscript::onOption, MsgNestDrawOption);
    NestViewSetStatus(&view, "Sheet 1");

    std::unique_ptr<Part> square(PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, false))}));
    NestGroup group;
    // The group takes over the candidate; the raw pointer is kept to name it in the placement and
    // to compare it later.
    PartCandidate* candidate = group.addCandidate(std::make_unique<PartCandidate>(*square, 2, false, 360));
    candidate->prepare(0, 1.0, Point3());
    std::unique_ptr<Part> sheet(nesttest::SheetOutline(100, 50, "R"));
    // The bar is 10 wide and 70 high against a sheet of 100 by 50, so there is an occupied part to
    // take out of the free space.
    std::unique_ptr<Part> bar(PartOf({PolygonIsland(
        IslandOuter, {Point3(40, -10), Point3(50, -10), Point3(50, 60), Point3(40, 60)})}));
    SheetRun run(&group, 2, *sheet, {bar.get()});
    ASSERT_EQ(run.InitRemnantSheet(1.0), 1);
    // Putting a status back is itself a status message. Two steps, each followed by the restored
    // text, therefore give five entries with "Sheet 1" three times.
    const std::vector<std::string> expected = {"Sheet 1", "Initialising Remnant Sheet", "Sheet 1",
                                               DictionaryText(1028), "Sheet 1"};
    EXPECT_EQ(transcript.statuses, expected);
    EXPECT_EQ(std::string(view.statusText().c_str()), "Sheet 1");

    SheetPlacement placement;
    placement.candidate = candidate;
    placement.cell = RasterPosition{60, 5};
    placement.copies = 2;
    placement.pitch = 12;
    placement.freeIndices = {0, 0};
    run.recordPlacement(placement, false, 0);
    // Two copies arrive as one message: the option carries the corner, the number of copies and
    // the step of 12 between them.
    ASSERT_EQ(transcript.options.size(), 1u);
    EXPECT_EQ(transcript.options[0].first, 0xFFFFFFu);
    EXPECT_EQ(transcript.options[0].second.candidate, candidate);
    EXPECT_EQ(transcript.options[0].second.corner, (RasterPosition{60, 5}));
    EXPECT_EQ(transcript.options[0].second.copies, 2);
    EXPECT_EQ(transcript.options[0].second.step, 12);
    // The handlers point into the transcript, which is declared after the view and destroyed
    // before it, so they have to be taken off first.
    view.removeHandler(&transcript, &NestViewTranscript::onStatus, MsgNestSetStatus);
    view.removeHandler(&transcript, &NestViewTranscript::onOption, MsgNestDrawOption);
    // The view is a local; left as the current one it would be a dangling pointer for the next run
    // that reports.
    NestProgressView::setCurrent(nullptr);
}

// The view's client area as a .bmp in the build folder, for the comparison with its reference.
bool SaveViewPicture(NestProgressView& view, const std::string& name)
{
    IntRect r;
    view.clientRect(r);
    HDC screen = GetDC(view.handle());
    HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // a bitmap compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.width(), r.height());
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies what is on the screen at this moment, so the caller has to have pumped the painting
    // through before.
    BitBlt(memory, 0, 0, r.width(), r.height(), screen, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before its bits are read into the image and before it is
    // deleted, as GDI does not delete a selected bitmap.
    SelectObject(memory, old);
    DibImage image;
    const bool made = image.create(bitmap, nullptr, 24) != nullptr;
    const std::string path = std::string(BINARY_DIR) + "/nesting/" + name + ".bmp";
    // Saving is tried only when the image was made; the clean-up below runs in either case.
    const bool saved = made && image.save(path.c_str()) != 0;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(view.handle(), screen);
    return saved;
}

class NestProgressPictureOnScreen : public nesttest::NestingTest {};

// A sheet with two layouts, a raster overlay and a status text, seen from corner 0 and from corner 3.
TEST_F(NestProgressPictureOnScreen, SheetLayoutsRasterAndStatusFromTwoCorners)
{
    // Sets the drawing colours in the test's own table before the view paints, so the picture
    // shows known values.
    ColourTable& colours = ColoursOf(GetDatabase());
    colours.add("NC_SH", 0, Colour(255, 255, 224));
    colours.add("NC_UR", 0, Colour(0, 128, 0));
    colours.add("TC_CT_O", 0, Colour(0, 0, 160));
    JobPart* big = addPart(1, 120);
    JobPart* small = addPart(1, 60, 20);
    Sheet sheet(0, 0, nesttest::SheetOutline(500, 300, "S1"), nullptr, nullptr);
    sheet.layouts.addLayout(big, Point3(20, 20), 0, false, 1, 0, 0);
    sheet.layouts.addLayout(small, Point3(200, 40), 0, false, 1, 0, 0);
    NestRaster raster(10.0);
    // Cells 30 to 45 of size 10 cover world x from 300 to 450. The three lines differ in length,
    // so a mirrored or turned raster can be told from the right one.
    raster.addSpanAt(CellSpan{30, 45}, 10);
    raster.addSpanAt(CellSpan{28, 46}, 11);
    raster.addSpanAt(CellSpan{30, 40}, 12);
    raster.normalise(true);
    NestOverlay overlay;
    overlay.kind = NestOverlay::Raster;
    // The overlay refers to the raster by pointer, so the raster has to live as long as the
    // overlay is on the view's list.
    overlay.raster = &raster;
    overlay.colour = 0x0000FF;

    ControlHost host(IntRect(20, 20, 520, 370));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 500, 350)));
    ASSERT_NE(view.handle(), nullptr);
    NestViewSetSheet(&view, &sheet);
    NestViewPushOverlay(&view, &overlay, false);
    NestViewSetStatus(&view, "Nesting sheet 1 of 2");
    // Sheet, overlay and status are sent once and have to survive the change of corner. The redraw
    // is requested and pumped through before the photograph, which would otherwise show the corner
    // before.
    for (int corner : {0, 3}) {
        NestViewSetOrientation(&view, corner);
        NestViewRedraw(&view);
        PumpMessages(100);
        // Checks that the file was written, not what it shows.
        EXPECT_TRUE(SaveViewPicture(view, "progress-corner" + std::to_string(corner)));
    }
    EXPECT_EQ(NestViewPopOverlay(&view), &overlay);
}

} // namespace

namespace {

class SearchNudgesOnScreen : public nesttest::StrategyTest {};

// How many of the view's pixels have the colour (COLORREF), read from the screen.
int ViewPixelsOf(NestProgressView& view, COLORREF colour)
{
    IntRect r;
    view.clientRect(r);
    HDC dc = GetDC(view.handle());
    int n = 0;
    // Reads every second pixel of every second row, about 43750 reads for 500 by 350, because
    // GetPixel is slow. The result is a number of samples, to be compared with zero and not taken
    // as an area.
    for (int y = 0; y < r.bottom; y += 2)
        for (int x = 0; x < r.right; x += 2)
            n += GetPixel(dc, x, y) == colour ? 1 : 0;
    ReleaseDC(view.handle(), dc);
    return n;
}

// Under show-nesting-nudges every option waits for END with the room below the free rectangle drawn in
// red, the room beside it in magenta, the quad's own profiles in yellow and the path and the quad in white;
// the redraw after the wait takes them away again. Without the switch the search draws none of it.
TEST_F(SearchNudgesOnScreen, EachNudgeShowsItsProfilesUntilTheNextRedraw)
{
    ControlHost host(IntRect(20, 20, 520, 370));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 500, 350)));
    ASSERT_NE(view.handle(), nullptr);
    NestProgressView::setCurrent(&view);
    PumpMessages(50);
    struct Colours {
        // Messages counted by the colour in wParam. The handlers return 0, so the view still draws
        // what they count.
        std::map<uint32_t, int> cells, rasters;
        int onCell(WindowMessage& m)
        {
            ++cells[uint32_t(m.wParam)];
            return 0;
        }
        int onRaster(WindowMessage& m)
        {
            ++rasters[uint32_t(m.wParam)];
            return 0;
        }
    } drawn;
    view.addHandler(&drawn, &Colours::onCell, MsgNestDrawCell);
    view.addHandler(&drawn, &Colours::onRaster, MsgNestDrawRaster);
    struct Pauses : NestKeySource {
        bool endHeld() override { return false; }
        void waitForEnd(const NestStopFlag*) override
        {
            // The search waits in here while the profiles are still on the screen, so this is the
            // moment to copy the counts, the status and the pixels. Only the first wait is
            // recorded; later ones just raise the counter.
            if (waits++ == 0) {
                cells = seen->cells;
                rasters = seen->rasters;
                status = view->statusText().c_str();
                magenta = ViewPixelsOf(*view, RGB(255, 0, 255));
                yellow = ViewPixelsOf(*view, RGB(255, 255, 0));
            }
        }
        // Both pointers are used unchecked at the first wait and have to be set before the search
        // runs.
        NestProgressView* view = nullptr;
        const Colours* seen = nullptr;
        int waits = 0;
        std::map<uint32_t, int> cells, rasters;
        std::string status;
        int magenta = 0, yellow = 0;
    } keys;
    keys.view = &view;
    keys.seen = &drawn;

    addRectangle(200, 100, 3, 10);
    addRectangle(120, 80, 2, 10);
    SearchStrategy search;
    // Set before the run, so that the pauses go to the recorder and do not wait for a real key.
    search.setKeySource(&keys);
    // The switch is shared state outside the search, so it is turned off right after the run; the
    // second search below depends on that.
    NestingSwitches().showNudges = 1;
    EXPECT_GT(search.run(sheetRun(605, 305, 10), chosen(), nullptr, true), 0);
    NestingSwitches().showNudges = 0;
    // Lets the redraw after the last wait reach the screen before its pixels are counted.
    PumpMessages(50);
    ASSERT_GT(keys.waits, 0);
    // Finding the text at position 0 means that the status starts with it; the numbers after it
    // are left open.
    EXPECT_EQ(keys.status.rfind("Nudge Down=", 0), 0u) << keys.status;
    EXPECT_GT(keys.cells[0x0000FF], 0) << "the room below, in red";
    EXPECT_GT(keys.cells[0xFF00FF], 0) << "the room beside, in magenta";
    // Red is the low byte and green the next, so 0x00FFFF is yellow, RGB(255, 255, 0).
    EXPECT_GT(keys.cells[0x00FFFF], 0) << "the quad's profiles, in yellow";
    EXPECT_GT(keys.rasters[0xFFFFFF], 0) << "the quad where it went";
    // One of the two colours is enough here, while the check after the redraw wants both gone.
    EXPECT_GT(keys.magenta + keys.yellow, 0) << "on the screen while the search waits";
    EXPECT_EQ(ViewPixelsOf(view, RGB(255, 0, 255)) + ViewPixelsOf(view, RGB(255, 255, 0)), 0)
        << "gone after the redraw";

    // The handlers are still on the view, so the counts of the first search have to go before the
    // second one runs.
    drawn.cells.clear();
    drawn.rasters.clear();
    freshGroup();
    addRectangle(200, 100, 3, 10);
    SearchStrategy quiet;
    ScriptedKeySource never;
    quiet.setKeySource(&never);
    EXPECT_GT(quiet.run(sheetRun(605, 305, 10), chosen(), nullptr, true), 0);
    // The same kind of run with the switch off: it still places parts, but never asks the key
    // source to wait.
    EXPECT_EQ(never.waits.load(), 0);
    EXPECT_TRUE(drawn.cells.empty());
    view.removeHandler(&drawn, &Colours::onCell, MsgNestDrawCell);
    view.removeHandler(&drawn, &Colours::onRaster, MsgNestDrawRaster);
    NestProgressView::setCurrent(nullptr);
}

} // namespace
