// The automatic nesting run through its window, on the test desktop: unattended runs as a process starts
// them, interactive runs with the modeless box, stops at chosen and at random moments. After every run the
// job's quantities must add up, and each run's sheets go to a JSON file that shapely checks.

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "nesting/windows/AutoNestWindow.h"

#include "controls/ProgressBox.h"
#include "controls/tests/ControlHost.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/DibImage.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/TestMdiFrame.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPlacementCheck.h"
#include "nesting/tests/RemnantTestKit.h"
#include "nesting/windows/NestProgressView.h"
#include "nesting/windows/SheetPropertiesSheet.h"
#include "nesting/windows/tests/OptionsSheetAnswer.h"
#include "tables/machines/ColourTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace nesttest;

namespace {

// Every message box of the run: its text, and the answer the test chose.
struct AutoNestBoxes {
    std::vector<std::string> texts;
    int answer = AnswerYes;
};
AutoNestBoxes& RunBoxes()
{
    static AutoNestBoxes boxes;
    return boxes;
}
std::mutex& RunBoxesLock()
{
    static std::mutex lock;
    return lock;
}
int RecordRunBox(const char* text, const char*, unsigned)
{
    std::lock_guard<std::mutex> hold(RunBoxesLock());
    RunBoxes().texts.push_back(text ? text : "");
    return RunBoxes().answer;
}

// Answers the run's sheet size questions: a thread timer, dispatched by the sheet's modal loop, finds each
// new sheet whose title begins with the question's text, notes the title and the width offered, types the
// size the test chose for that title and presses OK, or Cancel for an empty size.
class SheetSizeAnswer {
public:
    explicit SheetSizeAnswer(std::function<Size(const std::string& title)> choose)
    {
        state() = State{std::move(choose), {}, {}};
        timer = SetTimer(nullptr, 0, 30, &SheetSizeAnswer::tick);
    }
    ~SheetSizeAnswer()
    {
        KillTimer(nullptr, timer);
        state() = State{};
    }
    SheetSizeAnswer(const SheetSizeAnswer&) = delete;
    SheetSizeAnswer& operator=(const SheetSizeAnswer&) = delete;
    const std::vector<std::string>& titles() const { return state().titles; }
    const std::vector<double>& offeredWidths() const { return state().offered; }

private:
    struct State {
        std::function<Size(const std::string&)> choose;
        std::vector<std::string> titles;
        std::vector<double> offered;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static BOOL CALLBACK find(HWND window, LPARAM found)
    {
        char title[256] = {};
        GetWindowTextA(window, title, sizeof title);
        char kind[16] = {};
        GetClassNameA(window, kind, sizeof kind);
        const std::string prefix = DictionaryText(4298);
        if (std::string(kind) == "#32770" && IsWindowVisible(window) && !GetPropA(window, "answered") &&
            std::string(title).rfind(prefix + " ", 0) == 0) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND sheet = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &SheetSizeAnswer::find, LPARAM(&sheet));
        if (!sheet)
            return;
        HWND page = HWND(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        if (!page || !GetDlgItem(page, SheetPage::ItemWidth))
            return;
        SetPropA(sheet, "answered", HANDLE(1));
        State& s = state();
        char title[256] = {};
        GetWindowTextA(sheet, title, sizeof title);
        char width[64] = {};
        GetDlgItemTextA(page, SheetPage::ItemWidth, width, sizeof width);
        s.titles.push_back(title);
        s.offered.push_back(std::atof(width));
        if (s.titles.size() == 1)
            SaveScreenshot("autonest-sheet-size");
        const Size size = s.choose ? s.choose(title) : Size();
        if (size.width() > 0) {
            SetDlgItemTextA(page, SheetPage::ItemWidth, std::to_string(int(size.width())).c_str());
            SetDlgItemTextA(page, SheetPage::ItemLength, std::to_string(int(size.height())).c_str());
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, WPARAM(size.width() > 0 ? PSBTN_OK : PSBTN_CANCEL), 0);
    }
    UINT_PTR timer = 0;
};

class AutoNestFinishedRecorder {
public:
    int onFinished(WindowMessage& m)
    {
        windows.push_back(reinterpret_cast<AutoNestWindow*>(m.lParam));
        return 1;
    }
    std::vector<AutoNestWindow*> windows;
};

// Every run's sheets as one JSON object a line, the file begun afresh by each program run.
std::ofstream& RunDump()
{
    static std::ofstream out(std::string(BINARY_DIR) + "/nesting/autonest-runs.json");
    return out;
}

// STEEL 1.0 (material 1, gauge 0) and ALU 2.0 (material 0), both on 1000 x 500 sheets; rectangles of
// 300 x 200 unless told; the search strategy (the installation's default), gap 10, the cell from divisor 1.
class AutoNestRunOnScreen : public RemnantStoreTest {
protected:
    void SetUp() override
    {
        RemnantStoreTest::SetUp();
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("ALU", {{2.0}}),
                                               materialtest::MakeMaterial("STEEL", {{1.0}})});
        for (int m = 0; m < 2; ++m)
            MaterialsOf(*db)->gauge(m, 0)->sheetSizes = {Size(1000, 500)};
        NestOptions& o = options();
        o.partGap = 10;
        o.edgeMargin = 5;
        o.sheetSource = 0;
        o.autoNest.rasterDivisor = 1;
        o.autoNest.rasterCell = 5;
        o.autoNest.strategy = 0;
        o.autoNest.pairing = 0;
        o.autoNest.extraPass = 0;
        o.autoNest.perPartStep = 0;
        // The job is the test's own: no lock file to hold.
        job.lockingEnabled = 0;
        ControlHostApp()->mainWindow = nullptr;
        frame = MakeTestMdiFrame(600, client);
        // After the frame: making the program's first frame installs the program's message boxes.
        RunBoxes() = AutoNestBoxes();
        savedMessage = TheFoundationHooks().message;
        TheFoundationHooks().message = &RecordRunBox;
        client->addHandler(&recorder, &AutoNestFinishedRecorder::onFinished, MsgAutoNestFinished);
        PumpMessages(10);
    }
    void TearDown() override
    {
        client->removeHandler(&recorder, &AutoNestFinishedRecorder::onFinished, MsgAutoNestFinished);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
        TheFoundationHooks().message = savedMessage;
        RemnantStoreTest::TearDown();
    }

    JobPart* runPart(int material, int remaining, double w = 300, double h = 200)
    {
        auto* item = new JobItem;
        item->itemType = 1;
        item->itemName.format("ITEM%d", job.items.count() + 1);
        Part* geometry = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
        auto* part = new JobPart(item, geometry, material, 0, 1, remaining, 0);
        part->number = 1;
        part->checkFlags = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        return part;
    }

    struct Counts {
        int placed;
        int remaining;
    };
    std::vector<Counts> counts() const
    {
        std::vector<Counts> list;
        for (JobItem* item : job.items)
            for (JobPart* part : item->parts)
                list.push_back({part->placed, part->remaining});
        return list;
    }
    static Sheet* jobSheet(const Job& job, int i) { return dynamic_cast<Sheet*>(job.sheets.at(i)); }

    // Copies on the layouts equal each part's placed count, placed plus remaining is what it was, and
    // nothing is left with a candidate: the groups are gone with the run.
    void expectInvariant(const std::vector<Counts>& before, const char* when)
    {
        std::map<const JobPart*, int> onSheets;
        for (int s = 0; s < job.sheets.count(); ++s)
            if (Sheet* sheet = jobSheet(job, s))
                for (int l = 0; l < sheet->layouts.count(); ++l)
                    for (NestPartEntry* e : sheet->layoutAt(l)->parts.entries)
                        onSheets[e->part] += e->count;
        size_t k = 0;
        for (JobItem* item : job.items)
            for (JobPart* part : item->parts) {
                ASSERT_LT(k, before.size());
                EXPECT_EQ(onSheets[part], part->placed) << when << ": " << item->itemName.c_str();
                EXPECT_EQ(part->placed + part->remaining, before[k].placed + before[k].remaining)
                    << when << ": " << item->itemName.c_str();
                ++k;
            }
    }

    // The job's sheets for the shapely check: each copy's box (the parts are rectangles turned by quarter
    // turns, so the box is the outline), the sheet, its edge margin, and the gap less a cell.
    void dumpSheets(const char* name)
    {
        const NestOptions& o = options();
        std::ostringstream out;
        out << "{\"name\": \"" << name << "\", \"margin\": " << o.edgeMargin << ", \"gap\": " << o.partGap
            << ", \"cell\": " << o.autoNest.rasterCell << ", \"placed\": {";
        bool first = true;
        for (JobItem* item : job.items)
            for (JobPart* part : item->parts) {
                out << (first ? "" : ", ") << "\"" << item->itemName.c_str() << "\": " << part->placed;
                first = false;
            }
        out << "}, \"sheets\": [";
        for (int s = 0; s < job.sheets.count(); ++s) {
            Sheet* sheet = jobSheet(job, s);
            const Extent box = sheet->extent(false);
            out << (s ? ", " : "") << "{\"box\": [" << box.min.x << ", " << box.min.y << ", " << box.max.x << ", "
                << box.max.y << "], \"parts\": [";
            for (int l = 0; l < sheet->layouts.count(); ++l) {
                NestLayout* layout = sheet->layoutAt(l);
                const Extent e = layout->extent(false);
                const JobPart* part = layout->part();
                out << (l ? ", " : "") << "{\"part\": \"" << (part && part->owner ? part->owner->itemName.c_str() : "")
                    << "\", \"box\": [" << e.min.x << ", " << e.min.y << ", " << e.max.x << ", " << e.max.y << "]}";
            }
            out << "]}";
        }
        out << "]}\n";
        RunDump() << out.str();
        RunDump().flush();
    }

    static uint64_t bitsOf(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }

    AutoNestWindow* makeWindow() { return new AutoNestWindow(client, &job, &options()); }
    // Interactive runs confirm the options sheet they open.
    OptionsSheetAnswer confirmed{PSBTN_OK};

    // An interactive run to its end (or its stop), pumping meanwhile; false when it hung.
    bool pumpUntilFinished(AutoNestWindow* window, int seconds = 60)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (window->isRunning() && std::chrono::steady_clock::now() < until) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(2);
        }
        PumpMessages(10);
        return !window->isRunning();
    }

    int (*savedMessage)(const char*, const char*, unsigned) = nullptr;
    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    AutoNestFinishedRecorder recorder;
};

TEST_F(AutoNestRunOnScreen, AnUnattendedRunNestsEveryPieceAndLeavesTheStoredGapAsItWas)
{
    runPart(1, 9);
    runPart(1, 4, 450, 120);
    runPart(0, 3, 200, 200);
    const auto before = counts();
    const uint64_t gap = bitsOf(options().partGap);
    AutoNestWindow* window = makeWindow();
    ASSERT_EQ(window->run(nullptr, true), 1);
    EXPECT_EQ(bitsOf(options().partGap), gap);
    EXPECT_TRUE(recorder.windows.empty()) << "an unattended run tells nobody";
    DestroyWindow(window->handle());
    PumpMessages(10);
    ASSERT_GE(job.sheets.count(), 3);
    for (JobItem* item : job.items)
        EXPECT_EQ(item->parts.at(0)->remaining, 0) << item->itemName.c_str();
    expectInvariant(before, "finished");
    dumpSheets("unattended");
    EXPECT_TRUE(RunBoxes().texts.empty());
}

TEST_F(AutoNestRunOnScreen, AStopInTheSecondGroupTakesTheFirstGroupsSheetsOffAgain)
{
    runPart(0, 6);
    runPart(1, 6);
    const auto before = counts();
    const uint64_t gap = bitsOf(options().partGap);
    AutoNestWindow* window = makeWindow();
    window->engine.probeContext = window;
    window->engine.sheetProbe = [](AutoNestEngine&, int group, int, void* context) {
        if (group == 1)
            static_cast<AutoNestWindow*>(context)->requestStop();
    };
    EXPECT_EQ(window->run(nullptr, true), 0);
    EXPECT_EQ(window->wasStopped(), 1);
    DestroyWindow(window->handle());
    PumpMessages(10);
    EXPECT_EQ(job.sheets.count(), 0);
    expectInvariant(before, "stopped");
    for (JobItem* item : job.items)
        EXPECT_EQ(item->parts.at(0)->placed, 0);
    EXPECT_EQ(bitsOf(options().partGap), gap);
}

TEST_F(AutoNestRunOnScreen, EqualSheetsRepeatTheLayoutAndARemnantTooSmallIsGivenBack)
{
    storeRemnant("SMALL", 1, 0, 10, 1);
    options().sheetSource = 2;
    runPart(1, 24);
    const auto before = counts();
    AutoNestWindow* window = makeWindow();
    ASSERT_EQ(window->run(nullptr, true), 1);
    EXPECT_GE(window->engine.repeatedSheets, 1);
    DestroyWindow(window->handle());
    PumpMessages(10);
    EXPECT_EQ(stock("SMALL").count, 1) << "given back";
    ASSERT_GE(job.sheets.count(), 3);
    for (int s = 0; s < job.sheets.count(); ++s)
        EXPECT_FALSE(jobSheet(job, s)->hasRemnantName()) << "the next sheet is a stock sheet";
    expectInvariant(before, "remnant");
    dumpSheets("repeat");
}

// With the per-part step the job's empty sheets of the group are taken first; a stopped run gives them back
// to the job empty, a finished one keeps them with their layouts.
TEST_F(AutoNestRunOnScreen, TheJobsEmptySheetsAreTakenFirstAndComeBackAfterAStop)
{
    options().autoNest.perPartStep = 1;
    runPart(1, 12);
    const auto before = counts();
    for (bool stop : {true, false}) {
        for (int s = job.sheets.count() - 1; s >= 0; --s) {
            jobSheet(job, s)->removeLayouts(nullptr, true);
            job.sheets.removeAt(s, true);
        }
        job.sheets.insertAt(new Sheet(1, 0, SheetOutline(1000, 500, "JOBSHEET"), nullptr, nullptr));
        AutoNestWindow* window = makeWindow();
        if (stop) {
            // Once the job's sheet is filled, before the stock sheet that follows.
            window->engine.probeContext = window;
            window->engine.sheetProbe = [](AutoNestEngine&, int, int sheets, void* context) {
                if (sheets == 1)
                    static_cast<AutoNestWindow*>(context)->requestStop();
            };
        }
        EXPECT_EQ(window->run(nullptr, true), stop ? 0 : 1);
        DestroyWindow(window->handle());
        PumpMessages(10);
        ASSERT_GE(job.sheets.count(), 1);
        int ours = 0;
        for (int s = 0; s < job.sheets.count(); ++s)
            if (std::string(jobSheet(job, s)->name().c_str()) == "JOBSHEET") {
                ++ours;
                EXPECT_EQ(jobSheet(job, s)->layouts.count() == 0, stop) << "the job's sheet, filled unless stopped";
            }
        EXPECT_EQ(ours, 1);
        if (stop)
            EXPECT_EQ(job.sheets.count(), 1) << "the stock sheets go";
        else
            EXPECT_GE(job.sheets.count(), 2);
        expectInvariant(before, stop ? "borrowed, stopped" : "borrowed");
    }
}

TEST_F(AutoNestRunOnScreen, NoPartsToNestSaysSoAndMakesNoSheet)
{
    runPart(1, 0);
    AutoNestWindow* window = makeWindow();
    EXPECT_EQ(window->progressView()->zoomCommandWindow(), window);
    EXPECT_EQ(NestProgressView::current(), window->progressView());
    EXPECT_EQ(window->run(nullptr, true), 1);
    DestroyWindow(window->handle());
    EXPECT_EQ(NestProgressView::current(), nullptr);
    std::string all;
    for (const std::string& t : RunBoxes().texts)
        all += t + " | ";
    ASSERT_EQ(RunBoxes().texts.size(), 1u) << all;
    EXPECT_EQ(RunBoxes().texts[0], DictionaryText(601));
    EXPECT_EQ(job.sheets.count(), 0);
}

// A sheet size without width or height makes no sheet: an error box, and the next group follows.
TEST_F(AutoNestRunOnScreen, ASheetSizeOfNothingEndsItsGroupWithAnErrorBox)
{
    MaterialsOf(*db)->gauge(1, 0)->sheetSizes = {Size(1000, 0)};
    runPart(1, 4);
    runPart(0, 2);
    const auto before = counts();
    AutoNestWindow* window = makeWindow();
    EXPECT_EQ(window->run(nullptr, true), 1);
    DestroyWindow(window->handle());
    PumpMessages(10);
    ASSERT_EQ(RunBoxes().texts.size(), 2u);
    EXPECT_EQ(RunBoxes().texts[0].rfind(DictionaryText(605), 0), 0u) << RunBoxes().texts[0];
    // The run's end says what it left out: the group without a sheet.
    EXPECT_EQ(RunBoxes().texts[1].rfind(DictionaryText(9402), 0), 0u) << RunBoxes().texts[1];
    EXPECT_NE(RunBoxes().texts[1].find("ITEM1"), std::string::npos) << RunBoxes().texts[1];
    EXPECT_EQ(RunBoxes().texts[1].find("ITEM2"), std::string::npos) << RunBoxes().texts[1];
    ASSERT_EQ(job.sheets.count(), 1) << "the other material's group was nested";
    EXPECT_EQ(jobSheet(job, 0)->materialIndex, 0);
    expectInvariant(before, "no size");
}

// A run says what it left out and why, one line a part, by the rules that sort the parts; a part it nested
// whole, and one of an item absent from the current revision, are not named.
TEST_F(AutoNestRunOnScreen, TheRunSaysWhatItLeftOutAndWhy)
{
    struct Case {
        const char* name;
        int reason;   // the text the line gives; 0: no line
    };
    const Case cases[] = {
        {"FITS", 0},
        {"EXCLUDED", 9404},
        {"MEASURED", 9403},   // item type 3: the measured round straight of the catalogue
        {"NO MATERIAL", 9406},
        {"NOT MADE", 9407},
        {"TOO LARGE", 9409},
    };
    for (const Case& c : cases) {
        JobPart* part = runPart(1, 2, std::string(c.name) == "TOO LARGE" ? 5000 : 300, 200);
        JobItem* item = part->owner;
        item->itemName = c.name;
        const std::string name = c.name;
        if (name == "EXCLUDED")
            item->excludedFromCutting = 1;
        if (name == "MEASURED")
            item->itemType = 3;
        if (name == "NO MATERIAL")
            part->material = 7;
        if (name == "NOT MADE")
            part->checkFlags = 1 | 32;
    }
    AutoNestWindow* window = makeWindow();
    EXPECT_EQ(window->run(nullptr, true), 1);
    const std::string lines = window->engine.leftOut.c_str();
    DestroyWindow(window->handle());
    PumpMessages(10);
    for (const Case& c : cases) {
        const size_t at = lines.find(std::string("\n  ") + c.name);
        if (c.reason == 0) {
            EXPECT_EQ(at, std::string::npos) << c.name << " is nested whole: " << lines;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << c.name << ": " << lines;
        const std::string line = lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(DictionaryText(c.reason)), std::string::npos) << line;
    }
    EXPECT_NE(lines.find("(2 / 2)"), std::string::npos) << "the pieces left of the part too large: " << lines;
    ASSERT_FALSE(RunBoxes().texts.empty());
    EXPECT_EQ(RunBoxes().texts.back().rfind(DictionaryText(9402), 0), 0u)
        << "an unattended run says it among its messages: " << RunBoxes().texts.back();
}

// A sheet whose parts came to lie on each other and off the sheet (moved here between its sheets, as no
// honest input makes them) ends the run with a warning that names the sheet and those parts, and the sheet
// stays in the job as it lies for the user to mend; the clean sheets are not named.
TEST_F(AutoNestRunOnScreen, ASheetWithPartsToMoveIsNamedAndKeptAsItLies)
{
    runPart(1, 6);
    runPart(1, 2, 450, 120);
    const auto before = counts();
    struct Moved {
        Sheet* sheet = nullptr;
        int layouts = 0;
        std::string onto, under, off;   // a part moved onto another, and one moved off the sheet
        Extent ontoBox, offBox;
    } moved;
    AutoNestWindow* window = makeWindow();
    window->engine.probeContext = &moved;
    // Before the second sheet the first is done: its layouts are moved as the sheets window would.
    window->engine.sheetProbe = [](AutoNestEngine& engine, int, int sheets, void* context) {
        auto* m = static_cast<Moved*>(context);
        Sheet* sheet = engine.currentSheet;
        if (sheets != 1 || m->sheet || !sheet || sheet->layouts.count() < 3)
            return;
        auto name = [](NestLayout* l) {
            return std::string(l->part()->owner->fullName().c_str()) + " - " + l->part()->label().c_str();
        };
        NestLayout* under = sheet->layoutAt(0);
        NestLayout* onto = sheet->layoutAt(1);
        NestLayout* off = sheet->layoutAt(2);
        const Point3 a = under->extent(false).min, b = onto->extent(false).min;
        onto->move(&sheet->layouts.cutPaths, Point3(a.x - b.x + 20, a.y - b.y + 20));
        off->move(&sheet->layouts.cutPaths, Point3(sheet->extent(false).width() + 100, 0));
        *m = {sheet, sheet->layouts.count(), name(onto), name(under), name(off), onto->extent(false),
              off->extent(false)};
    };
    ASSERT_EQ(window->run(nullptr, true), 1);
    const std::string faults = window->engine.placementFaults.c_str();
    DestroyWindow(window->handle());
    PumpMessages(10);
    ASSERT_NE(moved.sheet, nullptr) << "the run made a second sheet";
    const int place = job.sheets.indexOf(moved.sheet);
    ASSERT_GE(place, 0) << "the sheet stays in the job";
    ASSERT_GE(job.sheets.count(), 2);

    const std::string sheetName = SheetPlacementName(*moved.sheet, place + 1).c_str();
    std::vector<std::string> lines;
    std::istringstream in(faults);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << faults;
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(sheetName + ": ", 0), 0u) << "only the moved sheet is named: " << line;
    const std::string overlaps = DictionaryText(10801), outside = DictionaryText(10800);
    EXPECT_TRUE(faults.find(moved.onto + " " + overlaps + " " + moved.under) != std::string::npos ||
                faults.find(moved.under + " " + overlaps + " " + moved.onto) != std::string::npos)
        << faults;
    EXPECT_NE(faults.find(moved.off + " " + outside), std::string::npos) << faults;

    // Nobody sees an unattended run's window: the warning goes among its messages, the lines after its text.
    ASSERT_FALSE(RunBoxes().texts.empty());
    const std::string& box = RunBoxes().texts.back();
    EXPECT_EQ(box.rfind(DictionaryText(10805), 0), 0u) << box;
    EXPECT_NE(box.find(faults), std::string::npos) << box;

    // Kept as it lies: every layout, the moved ones where they were moved, the pieces counted as placed.
    EXPECT_EQ(moved.sheet->layouts.count(), moved.layouts);
    auto same = [](const Extent& a, const Extent& b) {
        return std::fabs(a.min.x - b.min.x) < 1e-9 && std::fabs(a.min.y - b.min.y) < 1e-9 &&
               std::fabs(a.max.x - b.max.x) < 1e-9 && std::fabs(a.max.y - b.max.y) < 1e-9;
    };
    EXPECT_TRUE(same(moved.sheet->layoutAt(1)->extent(false), moved.ontoBox));
    EXPECT_TRUE(same(moved.sheet->layoutAt(2)->extent(false), moved.offBox));
    expectInvariant(before, "kept");
}

// Gap 0 leaves no cell for a raster strategy: the run offers the corner strategy. No ends it before any
// sheet is taken; Yes nests with the corner strategy.
TEST_F(AutoNestRunOnScreen, AZeroGapOffersTheCornerStrategyAndNoEndsTheRun)
{
    options().partGap = 0;
    options().autoNest.strategy = 0;
    runPart(1, 3);
    const auto before = counts();
    for (int answer : {AnswerNo, AnswerYes}) {
        RunBoxes() = AutoNestBoxes();
        RunBoxes().answer = answer;
        recorder.windows.clear();
        AutoNestWindow* window = makeWindow();
        window->run(nullptr, false);
        ASSERT_TRUE(pumpUntilFinished(window));
        ASSERT_FALSE(RunBoxes().texts.empty());
        EXPECT_NE(RunBoxes().texts[0].find(DictionaryText(4283)), std::string::npos) << RunBoxes().texts[0] << "|" << DictionaryText(4283);
        ASSERT_EQ(recorder.windows.size(), 1u) << "the parent hears of the end";
        EXPECT_EQ(recorder.windows[0], window);
        EXPECT_EQ(window->wasStopped(), answer == AnswerNo ? 1 : 0);
        DestroyWindow(window->handle());
        PumpMessages(10);
        if (answer == AnswerNo) {
            EXPECT_EQ(job.sheets.count(), 0);
            EXPECT_EQ(options().autoNest.strategy, 0);
        } else {
            EXPECT_EQ(options().autoNest.strategy, 2);
            EXPECT_GE(job.sheets.count(), 1);
        }
        expectInvariant(before, answer == AnswerNo ? "declined" : "corner");
    }
}

// The cell follows the gap before the options are shown (10 with a gap of 5 is too coarse: 1), and the
// confirmed options make it gap x 0.5 / divisor; the part gap itself is never touched.
TEST_F(AutoNestRunOnScreen, AnInteractiveRunKeepsTheStoredGapAndTakesTheCellFromIt)
{
    options().partGap = 5;
    options().autoNest.rasterCell = 10;
    options().autoNest.rasterDivisor = 2;
    runPart(1, 5);
    const uint64_t gap = bitsOf(options().partGap);
    AutoNestWindow* window = makeWindow();
    EXPECT_EQ(window->run(nullptr, false), 0);
    EXPECT_TRUE(window->isRunning());
    ProgressBox* first = window->progressBox();
    EXPECT_EQ(window->run(nullptr, true), 0) << "one run at a time";
    EXPECT_EQ(window->progressBox(), first);
    ASSERT_TRUE(pumpUntilFinished(window));
    EXPECT_EQ(options().autoNest.rasterCell, 1.25);
    EXPECT_EQ(bitsOf(options().partGap), gap);
    EXPECT_EQ(window->engine.runOptions.partGap, (5 + 1.25 / 4) / 2)
        << "the run's own gap: a quarter cell wider, halved for the search's rasters";
    DestroyWindow(window->handle());
    PumpMessages(10);
}

// An interactive run asks its options sheet once; Cancel there nests nothing, and an unattended run never
// opens it.
TEST_F(AutoNestRunOnScreen, TheOptionsSheetIsAskedOnceAndItsCancelNestsNothing)
{
    runPart(1, 3);
    const auto before = counts();
    {
        OptionsSheetAnswer cancel(PSBTN_CANCEL);
        AutoNestWindow* window = makeWindow();
        window->run(nullptr, false);
        ASSERT_TRUE(pumpUntilFinished(window));
        EXPECT_EQ(cancel.sheetsSeen(), 1);
        EXPECT_EQ(window->wasStopped(), 1);
        EXPECT_EQ(job.sheets.count(), 0);
        DestroyWindow(window->handle());
        PumpMessages(10);
        expectInvariant(before, "cancelled options");
    }
    OptionsSheetAnswer watch(PSBTN_OK);
    AutoNestWindow* window = makeWindow();
    EXPECT_EQ(window->run(nullptr, true), 1);
    EXPECT_EQ(watch.sheetsSeen(), 0) << "an unattended run keeps the stored options";
    EXPECT_GE(job.sheets.count(), 1);
    DestroyWindow(window->handle());
    PumpMessages(10);
}

// With the database's ask-sheet-size switch, an interactive run asks the size once for each material and
// gauge on the sheet dialog: the answer is the size of every new sheet of the pair; Cancel leaves that part
// out with its counts as they were. An unattended run asks nothing and takes the stock size.
TEST_F(AutoNestRunOnScreen, TheSheetSizeQuestionSizesTheNewSheetsAndItsCancelLeavesThePartOut)
{
    GetDatabase().takeoff().nestSortOption = 1;
    options().sheetSource = 0;
    runPart(1, 6);
    runPart(1, 4, 250, 150);
    JobPart* alu = runPart(0, 3, 200, 200);
    const auto before = counts();
    {
        SheetSizeAnswer answers([](const std::string& title) {
            return title.find("ITEM3") != std::string::npos ? Size() : Size(800, 400);
        });
        AutoNestWindow* window = makeWindow();
        window->run(nullptr, false);
        ASSERT_TRUE(pumpUntilFinished(window));
        EXPECT_EQ(window->wasStopped(), 0);
        DestroyWindow(window->handle());
        PumpMessages(10);
        ASSERT_EQ(answers.titles().size(), 2u) << "once for STEEL 1.0, once for ALU 2.0";
        EXPECT_NE(answers.titles()[0].find("ITEM1"), std::string::npos) << answers.titles()[0];
        EXPECT_EQ(answers.offeredWidths()[0], 1000) << "the stock size is offered";
        ASSERT_GE(job.sheets.count(), 3);
        for (int s = 0; s < job.sheets.count(); ++s) {
            const Extent box = jobSheet(job, s)->extent(false);
            EXPECT_EQ(jobSheet(job, s)->materialIndex, 1) << "nothing of the cancelled part";
            EXPECT_EQ(box.width(), 800) << s;
            EXPECT_EQ(box.height(), 400) << s;
        }
        EXPECT_EQ(alu->placed, 0);
        EXPECT_EQ(alu->remaining, 3);
        EXPECT_EQ(job.items.at(0)->parts.at(0)->remaining, 0);
        EXPECT_EQ(job.items.at(1)->parts.at(0)->remaining, 0);
        expectInvariant(before, "asked");
        dumpSheets("asked");
    }
    for (int s = job.sheets.count() - 1; s >= 0; --s) {
        jobSheet(job, s)->removeLayouts(nullptr, true);
        job.sheets.removeAt(s, true);
    }
    SheetSizeAnswer watch([](const std::string&) { return Size(800, 400); });
    AutoNestWindow* window = makeWindow();
    ASSERT_EQ(window->run(nullptr, true), 1);
    DestroyWindow(window->handle());
    PumpMessages(10);
    EXPECT_TRUE(watch.titles().empty()) << "an unattended run never asks";
    ASSERT_GE(job.sheets.count(), 1);
    EXPECT_EQ(jobSheet(job, 0)->extent(false).width(), 1000);
    EXPECT_EQ(alu->remaining, 0);
    EXPECT_TRUE(RunBoxes().texts.empty());
}

// A photograph of the window while the worker waits before its third sheet.
TEST_F(AutoNestRunOnScreen, TheWindowMidRun)
{
    ColourTable& colours = ColoursOf(GetDatabase());
    colours.add("NC_SH", 0, Colour(255, 255, 224));
    colours.add("NC_UR", 0, Colour(0, 128, 0));
    colours.add("TC_CT_O", 0, Colour(0, 0, 160));
    runPart(1, 20);
    static std::atomic<int> waiting;
    static std::atomic<int> released;
    waiting = 0;
    released = 0;
    AutoNestWindow* window = makeWindow();
    ShowWindow(window->handle(), SW_MAXIMIZE);
    window->engine.sheetProbe = [](AutoNestEngine&, int, int sheets, void*) {
        if (sheets != 2)
            return;
        waiting = 1;
        for (int i = 0; i < 3000 && !released.load(); ++i)
            Sleep(5);
    };
    window->run(nullptr, false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!waiting.load() && std::chrono::steady_clock::now() < until)
        PumpMessages(5);
    ASSERT_TRUE(waiting.load());
    PumpMessages(200);
    RedrawWindow(frame->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(100);
    IntRect r;
    frame->windowRect(r);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, r.width(), r.height());
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.width(), r.height(), screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    DibImage image;
    ASSERT_NE(image.create(bitmap, nullptr, 24), nullptr);
    EXPECT_NE(image.save((std::string(BINARY_DIR) + "/nesting/autonest-midrun.bmp").c_str()), 0);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    released = 1;
    ASSERT_TRUE(pumpUntilFinished(window));
    DestroyWindow(window->handle());
    PumpMessages(10);
}

// The worker ends while the stop question is up and the user answers No: the box that asked must still be
// there when the answer comes back to it, and the run ends normally once the question is gone.
TEST_F(AutoNestRunOnScreen, AWorkerEndingDuringTheStopQuestionEndsTheRunAfterTheAnswer)
{
    runPart(1, 3);
    const auto before = counts();
    TheFoundationHooks().message = [](const char*, const char*, unsigned) {
        PumpMessages(50);
        return int(AnswerNo);
    };
    // Only what the worker sends is delivered until its work has returned: its end is then on its way and
    // waits for the question to pump. The end can slip through the last delivery; then the run is tried
    // again.
    bool asked = false;
    for (int attempt = 0; attempt < 10 && !asked; ++attempt) {
        AutoNestWindow* window = makeWindow();
        ASSERT_EQ(window->run(nullptr, false), 0);
        while (!window->engine.workEnded.load()) {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            Sleep(1);
        }
        if (window->progressBox()) {
            asked = true;
            EXPECT_EQ(window->confirmCancel(), 1);
            EXPECT_NE(window->progressBox(), nullptr) << "the end waits for the answer";
        }
        ASSERT_TRUE(pumpUntilFinished(window));
        EXPECT_EQ(window->wasStopped(), 0);
        DestroyWindow(window->handle());
        PumpMessages(10);
        EXPECT_GE(job.sheets.count(), 1);
        expectInvariant(before, "answered after the end");
        for (int s = job.sheets.count() - 1; s >= 0; --s) {
            jobSheet(job, s)->removeLayouts(nullptr, true);
            job.sheets.removeAt(s, true);
        }
    }
    // On a machine with few cores the worker's end may never meet the question in ten runs: then this
    // run could not show the case, which is no failure of the program.
    if (!asked)
        GTEST_SKIP() << "the worker's end never met the stop question in ten runs";
}

// Cancel then Yes, or closing the window, at random moments: every run ends (a watchdog ends the program
// when one hangs) and the counts add up each time.
TEST_F(AutoNestRunOnScreen, RandomCancelsEndWithoutAHangAndKeepTheCounts)
{
    runPart(1, 30);
    runPart(1, 12, 150, 90);
    runPart(0, 10, 200, 200);
    const auto before = counts();
    std::atomic<int> running{1};
    std::atomic<int64_t> lastBeat{0};
    auto now = [] { return std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch()).count(); };
    lastBeat = now();
    std::thread watchdog([&] {
        while (running.load()) {
            if (now() - lastBeat.load() > 90000) {
                std::fprintf(stderr, "autonest run hung\n");
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), 3);
            }
            Sleep(100);
        }
    });
    std::mt19937 random(20261218);
    for (int round = 0; round < 8; ++round) {
        lastBeat = now();
        RunBoxes() = AutoNestBoxes();
        AutoNestWindow* window = makeWindow();
        HWND windowHandle = window->handle();
        ASSERT_EQ(window->run(nullptr, false), 0);
        const int delay = int(random() % 400);
        const bool closeWindow = (random() & 1) != 0;
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
        while (std::chrono::steady_clock::now() < at && window->isRunning())
            PumpMessages(2);
        if (window->isRunning()) {
            if (closeWindow)
                PostMessageA(windowHandle, WM_CLOSE, 0, 0);
            else if (ProgressBox* box = window->progressBox())
                PostMessageA(box->handle(), WM_COMMAND, IDCANCEL, 0);
        }
        ASSERT_TRUE(pumpUntilFinished(window, 60)) << "round " << round;
        if (IsWindow(windowHandle))
            DestroyWindow(windowHandle);
        PumpMessages(10);
        expectInvariant(before, ("round " + std::to_string(round)).c_str());
        if (HasFailure())
            break;
        dumpSheets(("cancel-" + std::to_string(round)).c_str());
        // Back to the start: the sheets go, and with them their pieces.
        for (int s = job.sheets.count() - 1; s >= 0; --s) {
            jobSheet(job, s)->removeLayouts(nullptr, true);
            job.sheets.removeAt(s, true);
        }
    }
    running = 0;
    watchdog.join();
}

} // namespace

// A run's sheet questions when it finds no sheet to take, asked through its reporter: stock sheets from an
// empty store ask whether to take the default size (No shows the sheet dialog); sheet source 1 and a group
// without a stock size show the sheet dialog; Cancel there asks the stop question, whose No shows the
// dialog again and whose Yes leaves the group without a sheet. An unattended run asks nothing.
TEST_F(AutoNestRunOnScreen, NoStockSheetOrNoSizeAsksForTheSheet)
{
    class Asking : public AutoNestReporter {
    public:
        bool asks() override { return interactive; }
        bool askSheet(Sheet& sheet, const char* title) override
        {
            titles.push_back(title);
            if (int(titles.size()) <= cancels)
                return false;
            delete sheet.outline;
            sheet.outline = MakeRectanglePart(Extent::fromBounds(0, 0, 900, 450), IslandOuter, "", 0);
            return true;
        }
        bool askStop() override
        {
            ++stopsAsked;
            return stop;
        }
        void showBox(bool shown) override { hidden += shown ? -1 : 1; }
        bool interactive = true;
        int cancels = 0;
        bool stop = false;
        std::vector<std::string> titles;
        int stopsAsked = 0;
        int hidden = 0;
    };
    struct Case {
        const char* name;
        int source;
        bool stockSize;
        int boxAnswer;     // to "Unable to secure a stock sheet"
        int cancels;       // Cancel in the sheet dialog this often
        bool stop;         // the stop question's answer
        bool interactive;
        int boxes, dialogs, stops;
        double width;      // of the sheet made; 0: none
    } cases[] = {
        {"empty store, No", 2, true, AnswerNo, 0, false, true, 1, 1, 0, 900},
        {"empty store, Yes", 2, true, AnswerYes, 0, false, true, 1, 0, 0, 1000},
        {"sheet source 1", 1, true, AnswerYes, 0, false, true, 0, 1, 0, 900},
        {"default size", 0, true, AnswerYes, 0, false, true, 0, 0, 0, 1000},
        {"no stock size", 0, false, AnswerYes, 0, false, true, 0, 1, 0, 900},
        {"Cancel, not stopped", 0, false, AnswerYes, 1, false, true, 0, 2, 1, 900},
        {"Cancel, stopped", 0, false, AnswerYes, 1, true, true, 0, 1, 1, 0},
        {"unattended, empty store", 2, true, AnswerNo, 0, false, false, 0, 0, 0, 1000},
        {"unattended, no stock size", 0, false, AnswerYes, 0, false, false, 0, 0, 0, 0},
    };
    runPart(1, 2);
    for (const Case& c : cases) {
        MaterialsOf(*db)->gauge(1, 0)->sheetSizes = c.stockSize ? std::vector<Size>{Size(1000, 500)} : std::vector<Size>{};
        options().sheetSource = c.source;
        AutoNestEngine engine(&job, &options());
        Asking asking;
        asking.interactive = c.interactive;
        asking.cancels = c.cancels;
        asking.stop = c.stop;
        engine.reporter = &asking;
        ASSERT_TRUE(engine.start(nullptr)) << c.name;
        ASSERT_GE(engine.groups.count(), 1);
        RunBoxes() = AutoNestBoxes();
        RunBoxes().answer = c.boxAnswer;
        std::unique_ptr<Sheet> sheet(engine.findStockSheet(*engine.groups.at(0)));
        EXPECT_EQ(int(RunBoxes().texts.size()), c.boxes) << c.name;
        if (c.boxes)
            EXPECT_EQ(RunBoxes().texts[0], "Unable to secure a stock sheet\n\nWould you like to use the default size instead?");
        EXPECT_EQ(int(asking.titles.size()), c.dialogs) << c.name;
        for (const std::string& title : asking.titles)
            EXPECT_EQ(title, DictionaryText(564)) << c.name;
        EXPECT_EQ(asking.stopsAsked, c.stops) << c.name;
        EXPECT_EQ(asking.hidden, 0) << c.name << ": the box is shown again";
        if (c.width == 0) {
            EXPECT_EQ(sheet, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(sheet, nullptr) << c.name;
        EXPECT_EQ(sheet->extent(false).width(), c.width) << c.name;
    }
}
