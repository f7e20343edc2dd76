// The digitizer on our tablet double (tests/wintab32, loaded through WINEDLLOVERRIDES=wintab32=n): template
// coordinates, the calibration by two presses (a second press on the first corner refused), key and action
// fields, the pen operations outside them and their trace, the mouse-pad field, the cursor set-up with its restart
// question, and a machine without a tablet.

#include "ControlHost.h"

#include "controls/Digitizer.h"
#include "controls/TextOutputWindow.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The double's control entries.
struct TabletDouble {
    // GetModuleHandleA finds only a module that is already loaded, so wintab::Interface() has to
    // come first.
    TabletDouble()
    {
        wintab::Interface();
        module = GetModuleHandleA("wintab32.dll");
        setTablet = entry<void(__stdcall*)(int)>("DoubleSetTablet");
        setConfigAnswer = entry<void(__stdcall*)(int)>("DoubleSetConfigAnswer");
        queue = entry<void(__stdcall*)(unsigned, int, int)>("DoubleQueuePacket");
        proximity = entry<void(__stdcall*)(int)>("DoubleProximity");
        context = entry<void(__stdcall*)(wintab::LogicalContext*)>("DoubleContext");
        buttonMaps = entry<void(__stdcall*)(unsigned, uint8_t*, uint8_t*)>("DoubleButtonMaps");
    }
    // The cast checks nothing: F must match the export's signature and calling convention. A
    // missing module or name gives null.
    template <class F> F entry(const char* name)
    {
        return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    }
    // Looks at queue alone, taking the double's entries to be present or absent together. A
    // wintab32.dll without DoubleQueuePacket counts as not loaded.
    bool loaded() const { return queue != nullptr; }

    HMODULE module = nullptr;
    void(__stdcall* setTablet)(int) = nullptr;
    void(__stdcall* setConfigAnswer)(int) = nullptr;
    void(__stdcall* queue)(unsigned, int, int) = nullptr;
    void(__stdcall* proximity)(int) = nullptr;
    void(__stdcall* context)(wintab::LogicalContext*) = nullptr;
    void(__stdcall* buttonMaps)(unsigned, uint8_t*, uint8_t*) = nullptr;
};

// The button event sits in the high word and the button number, here 1, in the low word. A move
// has no event, so its high word is 0.
constexpr unsigned Down = wintab::ButtonDown << 16 | 1;
constexpr unsigned Up = wintab::ButtonUp << 16 | 1;
constexpr unsigned Move = 1;
// The double's tablet: 1,000 counts per inch.
const double CountsPerMm = 1000 / 25.4;
// The tablet counts at which the first corner is pressed; pen() adds them to each position, so
// calibrate() and pen() must use the same point.
const Point3 Origin(1000, 2000);

// A digitizer that records its pen operations.
struct RecordingDigitizer : Digitizer {
    RecordingDigitizer() : Digitizer(false) {}
    void onPenDown(const Point3& p, int button) override { calls.push_back(describe("down", p, button)); }
    void onPenUp(const Point3& p, int button) override { calls.push_back(describe("up", p, button)); }
    void onPenMove(const Point3& p, int button) override { calls.push_back(describe("move", p, button)); }
    // One decimal hides the rounding to whole counts: 200 mm is 7874.016 counts, sent as 7874,
    // which comes back as 199.9996 and prints as 200.0.
    static std::string describe(const char* what, const Point3& p, int button)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.1f %.1f %d", what, p.x, p.y, button);
        return text;
    }
    std::vector<std::string> calls;
};

// The owner of action fields.
struct FieldOwner : MessageTarget {
    // lParam points to the hit. It is copied, so the list does not depend on the pointer after the
    // handler returns; the leading 1 or 2 tells which handler ran.
    int first(WindowMessage& m)
    {
        hits.push_back({1, *reinterpret_cast<TabletHit*>(m.lParam)});
        return 1;
    }
    int second(WindowMessage& m)
    {
        hits.push_back({2, *reinterpret_cast<TabletHit*>(m.lParam)});
        return 1;
    }
    std::vector<std::pair<int, TabletHit>> hits;
};

// Gives a test the double with a tablet present and a host as the application's main window. A
// test calls calibrate() before pen(), because pen() works in template millimetres from Origin.
struct Tablet : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        // A fatal failure here skips the test body, which would otherwise call null entries.
        // TearDown still runs, with host possibly null.
        ASSERT_TRUE(tablet.loaded()) << "the tablet double was not loaded: run the controls tests through CTest "
                                        "(WINEDLLOVERRIDES=wintab32=n)";
        // The double keeps its settings in the DLL from one test to the next, so both are set
        // again each time.
        tablet.setTablet(1);
        tablet.setConfigAnswer(wintab::ConfigOk);
        host = std::make_unique<ControlHost>();
        ControlHostApp()->mainWindow = host.get();
    }
    void TearDown() override
    {
        // Cleared before the host is destroyed, so the application never points to a deleted
        // window.
        ControlHostApp()->mainWindow = nullptr;
        host.reset();
        PumpMessages();
    }
    // A press, release or move at template millimetres of a digitizer calibrated at Origin.
    void pen(unsigned buttons, double x, double y)
    {
        // For example, x = 200 gives 1000 + 7874.016, sent as 8874. Negative positions and ones
        // beyond the template are allowed.
        tablet.queue(buttons, int(std::lround(Origin.x + x * CountsPerMm)), int(std::lround(Origin.y + y * CountsPerMm)));
        // The packet must be dispatched before returning, as callers check its effect on the next
        // line.
        PumpMessages();
    }
    // Calibrates through the dialog: the first corner twice (the second press refused), then the far one.
    void calibrate(Digitizer& digitizer, bool* secondShown = nullptr, bool* refusedKeptOpen = nullptr)
    {
        const Point3 farCorner(Origin.x + 265 * CountsPerMm, Origin.y + 190 * CountsPerMm);
        ModalScript script;
        HWND dialog = nullptr;
        // #32770 is the window class of Win32 dialogs. The step returns true only with the dialog
        // found, and the later steps use that handle.
        script.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr; })
            .then([&] {
                tablet.queue(Down, int(Origin.x), int(Origin.y));
                return true;
            })
            .then([&] {
                if (secondShown) {
                    *secondShown = IsWindowVisible(GetDlgItem(dialog, 1236)) && !IsWindowVisible(GetDlgItem(dialog, 1235));
                    SaveScreenshot("tablet-calibration");
                }
                // Three counts are less than 0.08 mm, a slip of the pen and nowhere near the
                // opposite corner.
                tablet.queue(Down, int(Origin.x) + 3, int(Origin.y) - 2);
                return true;
            })
            .then([&] {
                // Checked before the far corner is queued, since that press completes the
                // calibration and the dialog goes.
                if (refusedKeptOpen)
                    *refusedKeptOpen = IsWindow(dialog) && IsWindowVisible(dialog);
                tablet.queue(Down, int(std::lround(farCorner.x)), int(std::lround(farCorner.y)));
                return true;
            });
        // calibrate() does not return while its dialog is open, so the script has to be running
        // first. It is stopped before the locals its steps refer to go out of scope.
        script.start();
        digitizer.calibrate(1);
        script.stop();
    }

    TabletDouble tablet;
    std::unique_ptr<ControlHost> host;
};

TEST(TabletTemplate, FieldsAreGivenFromTheTopAndKeptFromTheLowerLeft)
{
    // The given x and y carry a 10 mm offset, and y counts downwards on a template 190 mm high.
    // For the first case minX = 15 - 10 = 5 and maxY = 190 - (40 - 10) = 160; the size then gives
    // maxX = 65 and minY = 70.
    struct Case {
        double x, y, width, height;
        double minX, minY, maxX, maxY;
    } cases[] = {
        {15, 40, 60, 90, 5, 70, 65, 160},
        {10, 10, 265, 190, 0, 0, 265, 190},
        {265, 190, 10, 10, 255, 0, 265, 10},
    };
    TabletDouble tablet;
    Digitizer digitizer(false);
    for (const Case& c : cases) {
        Extent e = digitizer.templateExtent(c.x, c.y, c.width, c.height);
        EXPECT_DOUBLE_EQ(e.minX(), c.minX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(e.minY(), c.minY) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(e.maxX(), c.maxX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(e.maxY(), c.maxY) << c.x << "," << c.y;
    }
}

TEST(TabletTemplate, TheFarCornerMustLieHalfTheExpectedSpanAway)
{
    // The span of 265 by 190 mm at 1,000 counts per inch, in whole counts. Half of it is 5216.5 by
    // 3740, and a corner must pass on both axes.
    const Point3 expected(10433, 7480);
    struct Case {
        Point3 corner;
        bool accepted;
    } cases[] = {
        {Point3(1000, 2000), false},                  // the first corner pressed again
        {Point3(1003, 1998), false},                  // a slip of the pen
        {Point3(1000 + 5000, 2000 + 7480), false},    // short on x
        {Point3(1000 + 10433, 2000 + 3000), false},   // short on y
        {Point3(1000 + 10433, 2000 + 7480), true},
        {Point3(1000 + 5300, 2000 + 3800), true},     // just past half
    };
    for (const Case& c : cases) {
        Point3 counts(1, 1);
        EXPECT_EQ(Digitizer::countsFromCorners(Point3(1000, 2000), c.corner, expected, 265, 190, counts), c.accepted)
            << c.corner.x << "," << c.corner.y;
        if (c.accepted) {
            EXPECT_GT(counts.x, 0);
            EXPECT_TRUE(std::isfinite(counts.x) && std::isfinite(counts.y));
        }
    }
    Point3 counts;
    ASSERT_TRUE(Digitizer::countsFromCorners(Point3(1000, 2000), Point3(11433, 9480), expected, 265, 190, counts));
    // The scale is the pressed span over the template's size: 10433 / 265 is about 39.37 counts
    // per millimetre.
    EXPECT_NEAR(counts.x, 10433.0 / 265, 1e-9);
    EXPECT_NEAR(counts.y, 7480.0 / 190, 1e-9);
}

TEST_F(Tablet, CalibrationTakesTwoCornersAndRefusesTheFirstOneTwice)
{
    RecordingDigitizer digitizer;
    ASSERT_TRUE(digitizer.isOpen());
    EXPECT_EQ(digitizer.addKeyRegion('7', 15, 40, 60, 90, 1), 0) << "no fields before calibration";
    bool secondShown = false, refusedKeptOpen = false;
    digitizer.setTemplateTypes(3);
    calibrate(digitizer, &secondShown, &refusedKeptOpen);
    EXPECT_TRUE(secondShown) << "after the first press the second instruction shows";
    EXPECT_TRUE(refusedKeptOpen) << "a second press on the first corner is refused";
    ASSERT_TRUE(digitizer.isCalibrated());
    // Events are on although setEventsEnabled was not called; the tests below rely on this after
    // calibrate().
    EXPECT_EQ(digitizer.eventsOn(), 1);
    // The far corner was rounded to whole counts, which shifts the scale by a few thousandths at
    // most.
    EXPECT_NEAR(digitizer.countsPerMillimetre().x, CountsPerMm, 0.01);
    EXPECT_NEAR(digitizer.countsPerMillimetre().y, CountsPerMm, 0.01);
    EXPECT_EQ(digitizer.chosenTemplateType(), 0);

    // Cancelled, a new calibration leaves the old one.
    ModalScript cancel;
    cancel.then([] {
        HWND dialog = FindThreadWindow("#32770");
        if (dialog)
            ClickItem(dialog, IDCANCEL);
        return dialog != nullptr;
    });
    cancel.start();
    // The result is 1 even though the dialog was cancelled, so it does not tell whether a new
    // calibration was made.
    EXPECT_EQ(digitizer.calibrate(1), 1);
    cancel.stop();
    EXPECT_NEAR(digitizer.countsPerMillimetre().x, CountsPerMm, 0.01);
}

TEST_F(Tablet, FieldsTypeTheirKeysAndRunTheirHandlersTheFirstOneWinning)
{
    RecordingDigitizer digitizer;
    calibrate(digitizer);
    ASSERT_TRUE(digitizer.isCalibrated());
    FieldOwner owner;
    // The last argument is the number of times the key is typed. Fields are numbered in the order
    // added, so this is 0 and the first action field is 1.
    ASSERT_EQ(digitizer.addKeyRegion('7', 15, 40, 60, 90, 10), 1);
    ASSERT_EQ(digitizer.addActionRegion(&owner, &FieldOwner::first, 100, 20, 40, 40), 1);
    ASSERT_EQ(digitizer.addActionRegion(&owner, &FieldOwner::second, 120, 40, 40, 40), 1);
    const KeyRegion* keys = digitizer.region(0);
    EXPECT_DOUBLE_EQ(keys->area.minX(), 5);
    EXPECT_DOUBLE_EQ(keys->area.minY(), 70);
    EXPECT_DOUBLE_EQ(keys->area.maxX(), 65);
    EXPECT_DOUBLE_EQ(keys->area.maxY(), 160);

    // The first action field covers x 90 to 130, y 140 to 180; the second x 110 to 150, y 120 to 160. Their
    // overlap belongs to the first.
    pen(Down, 115, 150);
    pen(Up, 115, 150);
    // One hit for a press and a release: letting go in a field runs no handler.
    ASSERT_EQ(owner.hits.size(), 1u);
    EXPECT_EQ(owner.hits[0].first, 1);
    // The hit is measured from the field's lower left corner: 115 - 90 = 25 and 150 - 140 = 10.
    EXPECT_NEAR(owner.hits[0].second.x, 25, 0.05);
    EXPECT_NEAR(owner.hits[0].second.y, 10, 0.05);
    EXPECT_DOUBLE_EQ(owner.hits[0].second.width, 40);
    EXPECT_DOUBLE_EQ(owner.hits[0].second.height, 40);
    EXPECT_STREQ(digitizer.status().c_str(), "Bounded=Region[1]");
    // Right of the first field's edge at 130 and below its lower edge at 140, so only the second
    // holds this point.
    pen(Down, 135, 125);
    ASSERT_EQ(owner.hits.size(), 2u);
    EXPECT_EQ(owner.hits[1].first, 2);
    EXPECT_TRUE(digitizer.calls.empty()) << "presses in fields reach no pen operation";

    // Ten keys for one press, into the focused window.
    HWND edit = host->addItem("EDIT", "", WS_BORDER, 300, IntRect(10, 10, 200, 34));
    SetForegroundWindow(host->handle());
    SetFocus(edit);
    PumpMessages();
    // The keys go to whichever window has the keyboard, so without the focus the text would prove
    // nothing.
    if (!HoldsActivation() || GetFocus() != edit)
        GTEST_SKIP() << "another program holds the keyboard";
    pen(Down, 30, 100);
    pen(Up, 30, 100);
    PumpMessages(60);
    EXPECT_EQ(WindowText(edit), "7777777777");
}

TEST_F(Tablet, OutsideTheFieldsThePenOperationsRunOnlyWithEventsOn)
{
    RecordingDigitizer digitizer;
    calibrate(digitizer);
    ASSERT_TRUE(digitizer.isCalibrated());
    digitizer.addKeyRegion('7', 15, 40, 60, 90, 1);
    EXPECT_EQ(digitizer.setEventsEnabled(0), 1);
    pen(Down, 200, 50);
    // Beyond the 265 by 190 template, while the press before it lies on the template but outside
    // the key field. Neither is reported with events off.
    pen(Down, 300, 250);
    EXPECT_TRUE(digitizer.calls.empty());

    digitizer.setEventsEnabled(1);
    pen(Down, 200, 50);
    pen(Move, 201, 51);
    pen(Up, 202, 52);
    // Off the template the position is passed on as it is, negative or too large, without being
    // clamped.
    pen(Down, -20, 300);
    const std::vector<std::string> expected = {"down 200.0 50.0 1", "move 201.0 51.0 1", "up 202.0 52.0 1",
                                               "down -20.0 300.0 1"};
    EXPECT_EQ(digitizer.calls, expected);
    EXPECT_STREQ(digitizer.status().c_str(), "Bounded=NONE");

    // A trace panel shows the last packet only: counts, millimetres, event and field.
    auto* trace = new TextOutputWindow(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 410, 110)),
                                       WS_CHILD | WS_VISIBLE, 16);
    digitizer.setTrace(trace);
    pen(Down, 200, 50);
    pen(Up, -20, 300);
    std::vector<std::string> shown;
    for (int i = 0; i < trace->lineCount(); ++i)
        shown.push_back(trace->line(i).c_str());
    // The raw counts are 1000 - 787.4, rounded to 213, and 2000 + 11811.02, rounded to 13811. The
    // buttons figure is the low word alone; the event is named on the next line.
    EXPECT_EQ(shown, (std::vector<std::string>{"raw (213,13811) buttons= 1", "mm=(-20.0,300.0) event= UP ",
                                               "Bounded=NONE"}));
}

TEST_F(Tablet, TheMousePadFieldMapsTheCursorUntilThePenLeavesIt)
{
    RecordingDigitizer digitizer;
    calibrate(digitizer);
    ASSERT_TRUE(digitizer.isCalibrated());
    // Uses the same offset and flipped y as the other fields: x starts at 200 - 10 = 190, the top
    // is 200 - 20 = 180 and the bottom 180 - 40 = 140.
    EXPECT_EQ(digitizer.setMappingArea(200, 20, 50, 40), 1);
    const Extent pad = digitizer.mouseArea();
    EXPECT_DOUBLE_EQ(pad.minX(), 190);
    EXPECT_DOUBLE_EQ(pad.minY(), 140);

    // A move is enough to start the mapping; no press is needed.
    pen(Move, 200, 150);
    EXPECT_TRUE(digitizer.isMapping());
    wintab::LogicalContext context{};
    tablet.context(&context);
    // The system option lets the tablet move the Windows cursor. The message option stays on, so
    // packets still arrive and the digitizer can notice the pen leaving.
    EXPECT_EQ(context.options, unsigned(wintab::OptionSystem | wintab::OptionMessages));
    EXPECT_NEAR(context.inOriginX, Origin.x + 190 * CountsPerMm, 1);
    EXPECT_NEAR(context.inOriginY, Origin.y + 140 * CountsPerMm, 1);
    EXPECT_NEAR(context.inExtentX, 50 * CountsPerMm, 1);
    EXPECT_NEAR(context.inExtentY, 40 * CountsPerMm, 1);
    EXPECT_STREQ(digitizer.status().c_str(), "Bounded=MAPPING");

    pen(Move, 210, 160);
    EXPECT_TRUE(digitizer.isMapping()) << "still inside the pad";
    // Left of the pad's edge at 190, which must put the context back to its full input area.
    pen(Move, 100, 100);
    EXPECT_FALSE(digitizer.isMapping());
    tablet.context(&context);
    EXPECT_EQ(context.options, unsigned(wintab::OptionMessages));
    EXPECT_EQ(context.inOriginX, 0);
    EXPECT_EQ(context.inExtentX, 20000) << "the whole device again";

    // Enters the pad again, so that the other way of ending the mapping can be tried.
    pen(Move, 200, 150);
    EXPECT_TRUE(digitizer.isMapping());
    tablet.proximity(0);
    PumpMessages();
    EXPECT_FALSE(digitizer.isMapping()) << "leaving proximity ends the mapping";
    // Events are on, yet neither the moves inside the pad nor the one that left it reached a pen
    // operation.
    EXPECT_TRUE(digitizer.calls.empty());
}

TEST_F(Tablet, TheCursorSetUpMapsTwoButtonsAndAsksNeutrallyBeforeARestart)
{
    // Static, so that the lambda can count without a capture; set to 0 again in case the test is
    // repeated in one process.
    static int restarts = 0;
    restarts = 0;
    Digitizer::RestartFunction previous = Digitizer::setRestartFunction([] { ++restarts; });
    String boxes;
    // From here the texts of message boxes are collected in boxes. The pointer must be withdrawn
    // before boxes goes out of scope, which the call near the end does.
    SetUnattended(true, &boxes);

    Digitizer digitizer(false);
    EXPECT_EQ(digitizer.configure(1), 2);
    uint8_t logical[32], system[32];
    // The maps are indexed by button number. Both cursors must keep buttons 1 and 2 as they are
    // and give them the left and right click.
    for (unsigned cursor = 0; cursor < 2; ++cursor) {
        tablet.buttonMaps(cursor, logical, system);
        EXPECT_EQ(logical[1], 1);
        EXPECT_EQ(logical[2], 2);
        EXPECT_EQ(system[1], wintab::SystemLeftClick);
        EXPECT_EQ(system[2], wintab::SystemRightClick);
    }
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(boxes.isEmpty());

    tablet.setConfigAnswer(wintab::ConfigRestart);
    // The set-up succeeds with the same result as before; only the call of the restart function
    // tells the two answers apart.
    EXPECT_EQ(digitizer.configure(1), 2);
    EXPECT_EQ(restarts, 1) << "the question answered Yes";
    // String::find gives 0 for a text that is absent and a positive value for one that is found,
    // unlike std::string.
    EXPECT_GT(boxes.find("Do you wish to restart the computer now?"), 0) << boxes.c_str();
    EXPECT_EQ(boxes.find("Microsoft"), 0);
    EXPECT_EQ(boxes.find("Windows (95"), 0);

    tablet.setConfigAnswer(wintab::ConfigCancel);
    EXPECT_EQ(digitizer.configure(1), 0);
    EXPECT_EQ(restarts, 1);

    SetUnattended(true, nullptr);
    // The restart function is shared by the whole class, so leaving the counting one in place
    // would affect later tests.
    Digitizer::setRestartFunction(previous);
}

TEST_F(Tablet, WithoutATabletNothingOpens)
{
    // Set before the digitizer is constructed, because SetUp has just switched the tablet on.
    tablet.setTablet(0);
    Digitizer digitizer(true);
    EXPECT_FALSE(digitizer.isOpen());
    // No script is running to answer a dialog, so this must return without opening one, or the
    // test would hang.
    EXPECT_EQ(digitizer.calibrate(1), 0);
    EXPECT_FALSE(digitizer.isCalibrated());
    EXPECT_EQ(digitizer.addKeyRegion('7', 15, 40, 60, 90, 1), 0);
    EXPECT_EQ(digitizer.configure(1), 0);
    // Has no result to check: it must simply return when no tablet is open.
    digitizer.startPackets();
    tablet.setTablet(1);
}

} // namespace
