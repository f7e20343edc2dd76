// Time of the part editor's work on parts of 1,000, 10,000 and 100,000 elements (squares of four lines,
// a hole in each fourth one), in an editor on the display:
//   - per pointer move: the dynamic snaps, the near search and the snap marker, with the searches walking
//     the whole snap list (before) and with their index (after), and the growth per 10x;
//   - per edit: the rebuild of the snap points and the full picture;
// and, for a part of 50,000 elements with 20 undo levels, the time of an undo push and of a restore, and
// the process's peak memory after 20 pushes; and, drafting on parts of 10,000 and 100,000 elements, the
// command line's time per typed point (the line read and the next step started), the time of a rubber
// line's move with its repaint, and the time of a frame over the whole part picking its elements and
// picking its islands; and the editing commands: "fillets" on an island of 10,000 corners and "rectarray"
// 30 x 30 of an island of 100 elements.
// Usage: bench_PartEditorBench [pointer moves]   (default 200)

#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "editor/EditCommand.h"
#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/MdiFrame.h"
#include "framework/Menu.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/MachineTables.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BenchPump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Squares of 10 by 10 on a grid 15 apart, four lines each, until the part holds about n elements.
Part* SquaresPart(int n)
{
    auto* part = new Part;
    const int squares = n / 4;
    const int perRow = 100;
    for (int i = 0; i < squares; ++i) {
        const double x = (i % perRow) * 15.0, y = (i / perRow) * 15.0;
        auto* path = new IslandPath("CT");
        path->append(new LineElement(x, y, x, y + 10));
        path->append(new LineElement(x, y + 10, x + 10, y + 10));
        path->append(new LineElement(x + 10, y + 10, x + 10, y));
        path->append(new LineElement(x + 10, y, x, y));
        auto* island = new Island(i % 4 == 3 ? IslandInner : IslandOuter);
        island->appendPath(path);
        part->appendIsland(island);
    }
    return part;
}

// An editor drafting on the part, as an item of the job.
PartEditor* OpenDrafting(Window* client, Job& job, Part* part)
{
    auto* item = new JobItem;
    item->addPart(part, -1, -1, 1, 0, 1);
    job.addItem(item, false, false);
    PartEditRequest request(item, 0, nullptr);
    request.job = &job;
    request.initialMode = ModeDrafting;
    auto* editor = new PartEditor(client, request);
    BenchPump();
    return editor;
}

double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return double(counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int moves = argc > 1 ? std::atoi(argv[1]) : 200;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterMachineTables();
    ColoursOf(GetDatabase()).supplyDefaults();
    auto* app = new Application(GetModuleHandleA(nullptr));
    SetTheApp(app);
    EditorSettings::setSnapMask(0x1FFF);
    EditorSettings::setPickRadius(10);
    EditorSettings::setGridShown(false);

    auto* frame = new MdiFrame("Bench", LayoutRule::constructWithRect(IntRect(0, 0, 1000, 720)),
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Menu* windowMenu = Menu::constructNew(-1, nullptr);
    Menu* window = Menu::constructPopup(-1, nullptr);
    window->appendText("&Tile", 300);
    windowMenu->appendSubmenu(window, "&Window");
    auto* client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
    frame->setClient(client);

    // The move with the dynamic search walking the whole snap list (before) and using its index (after).
    std::printf("%-10s %14s %14s %8s %14s %16s\n", "elements", "move before", "move after", "growth", "edit (ms)",
                "snap points");
    double lastAfter = 0;
    for (int n : {1000, 10000, 100000}) {
        Job job;
        auto* item = new JobItem;
        item->itemName = "bench";
        item->addPart(SquaresPart(n), -1, -1, 1, 0, 1);
        job.addItem(item, false, false);
        PartEditRequest request(item, 0, nullptr);
        request.job = &job;
        auto* editor = new PartEditor(client, request);
        BenchPump();
        PartCanvas* canvas = editor->canvas;
        canvas->snapMarkersOn = true;
        const Extent box = canvas->extents;
        double perMove[2] = {};
        for (int plain : {1, 0}) {
            canvas->snaps.plainSearch = plain != 0;
            const double start = Now();
            for (int i = 0; i < moves; ++i) {
                canvas->currentPoint = Point3(box.minX() + box.width() * (i % 97) / 97.0,
                                              box.minY() + box.height() * (i % 89) / 89.0, 0);
                canvas->refreshSelectionSnaps();
                canvas->updateSnapMarker(1);
            }
            perMove[plain] = (Now() - start) / moves * 1000;
        }
        canvas->snaps.plainSearch = false;
        const double move = perMove[0];
        char growth[16] = "-";
        if (lastAfter > 0)
            std::snprintf(growth, sizeof growth, "%.1fx", move / lastAfter);
        lastAfter = move;
        const int edits = n >= 100000 ? 3 : 10;
        const double start = Now();
        for (int i = 0; i < edits; ++i) {
            canvas->refresh(0, 1);
            canvas->paintPart(nullptr);
        }
        const double edit = (Now() - start) / edits * 1000;
        std::printf("%-10d %11.3f ms %11.3f ms %8s %14.1f %16d\n", n, perMove[1], move, growth, edit,
                    canvas->snaps.snapPoints.count());
        std::fflush(stdout);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }

    {
        EditorSettings::setUndoLevels(20);
        Job job;
        auto* item = new JobItem;
        item->addPart(SquaresPart(50000), -1, -1, 1, 0, 1);
        job.addItem(item, false, false);
        PartEditRequest request(item, 0, nullptr);
        request.job = &job;
        auto* editor = new PartEditor(client, request);
        BenchPump();
        PartCanvas* canvas = editor->canvas;
        const double before = PeakMegabytes();
        double start = Now();
        for (int i = 0; i < 20; ++i)
            canvas->pushUndo("bench", 1);
        const double push = (Now() - start) / 20 * 1000;
        const int kept = canvas->undoHistory.count();
        start = Now();
        canvas->restoreUndo(canvas->undoHistory.at(canvas->undoHistory.count() - 1), 0, 1);
        const double restore = (Now() - start) * 1000;
        // A restored part carries the editor's changed bit, so loading it runs the part check; timed alone.
        start = Now();
        canvas->checker->checkStandard();
        const double check = (Now() - start) * 1000;
        std::printf("\nundo at 50000 elements, 20 levels: push %.1f ms, restore %.1f ms (of which the part check "
                    "%.1f ms), %d steps kept (the element limit of 20,000 keeps fewer), peak memory %.0f MB (before "
                    "the pushes %.0f MB)\n",
                    push, restore, check, kept, PeakMegabytes(), before);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    std::printf("\n%-10s %18s %18s %18s\n", "elements", "typed point (ms)", "frame, elements", "frame, islands");
    for (int n : {10000, 100000}) {
        Job job;
        PartEditor* editor = OpenDrafting(client, job, SquaresPart(n));
        PartCanvas* canvas = editor->canvas;
        // The second corner of a zoom box, typed again and again: the line read, the point fed and the
        // next step started.
        canvas->enterCommand("zoom");
        const int points = 2000;
        double start = Now();
        for (int i = 0; i < points; ++i) {
            canvas->stepIndex = 1;
            canvas->boxMode = -1;
            canvas->enterCommand(i % 2 ? "10,20" : "30 45");
        }
        const double typed = (Now() - start) / points * 1000;
        canvas->startCommand("default");
        Extent whole;
        canvas->workingPart->extents(whole, MaskContour);
        double frames[2] = {};
        for (int elements : {1, 0}) {
            canvas->clearPickedItems(0);
            canvas->dragBox = whole;
            start = Now();
            canvas->pickInFrame(elements, 0);
            frames[elements ? 0 : 1] = (Now() - start) * 1000;
        }
        std::printf("%-10d %18.4f %15.1f ms %15.1f ms\n", n, typed, frames[0], frames[1]);
        std::fflush(stdout);
        canvas->clearPickedItems(0);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    // The rubber line of "line" following the pointer over parts of 10,000 and 100,000 elements, each move
    // painted before the next.
    std::printf("\n%-10s %24s\n", "elements", "rubber line move (ms)");
    for (int n : {10000, 100000}) {
        Job job;
        PartEditor* editor = OpenDrafting(client, job, SquaresPart(n));
        PartCanvas* canvas = editor->canvas;
        canvas->enterCommand("line");
        canvas->enterCommand("0,0");
        const int moves = 40;
        const double start = Now();
        for (int i = 0; i < moves; ++i) {
            canvas->currentPoint = Point3(10.0 + i, 20.0 + (i % 7), 0);
            canvas->feedMove(canvas->currentPoint);
            UpdateWindow(canvas->handle());
        }
        std::printf("%-10d %24.2f\n", n, (Now() - start) / moves * 1000);
        std::fflush(stdout);
        canvas->finishStep(1);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    // A drawn stroke joined onto the free end of an open outline of 10,000 lines on the current layer: the
    // undo snapshot, the join and the checker's notice.
    {
        Job job;
        auto* outline = new IslandPath("CT");
        for (int i = 0; i < 10000; ++i)
            outline->append(new LineElement(i, (i % 2) * 5.0, i + 1, ((i + 1) % 2) * 5.0));
        auto* open = new Island(IslandOpen);
        open->setLayer(3);
        open->appendPath(outline);
        auto* part = new Part;
        part->appendIsland(open);
        PartEditor* editor = OpenDrafting(client, job, part);
        PartCanvas* canvas = editor->canvas;
        canvas->currentLayer = 3;
        const int strokes = 50;
        double start = Now();
        for (int i = 0; i < strokes; ++i) {
            Island* joined = canvas->workingPart->island(0);
            const Point3 end = joined->path(0)->element(joined->path(0)->count() - 1)->endPoint();
            canvas->previewIsland = canvas->newIsland(nullptr);
            canvas->addElement(canvas->previewIsland, new LineElement(end.x, end.y, end.x + 1, end.y + 3));
            canvas->commitDraftIsland();
        }
        const double perStroke = (Now() - start) / strokes * 1000;
        std::printf("\ncommit of a stroke joined to a 10000-element outline: %.2f ms (outline now %d elements)\n",
                    perStroke, canvas->workingPart->island(0)->path(0)->count());
        std::fflush(stdout);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    // The editing commands on big picks: every corner of a star of 10,000 points rounded, and a 30 by 30
    // array of a 100-element outline.
    {
        Job job;
        auto* star = new IslandPath("CT");
        const int corners = 10000;
        Point3 previous;
        for (int i = 0; i <= corners; ++i) {
            const double a = 2 * 3.14159265358979323846 * (i % corners) / corners;
            const double r = i % 2 ? 990 : 1000;
            const Point3 p(r * std::cos(a), r * std::sin(a));
            if (i > 0)
                star->append(new LineElement(previous.x, previous.y, p.x, p.y));
            previous = p;
        }
        auto* starIsland = new Island(IslandOuter);
        starIsland->appendPath(star);
        auto* part = new Part;
        part->appendIsland(starIsland);
        PartEditor* editor = OpenDrafting(client, job, part);
        PartCanvas* canvas = editor->canvas;
        canvas->pickIsland(canvas->workingPart->island(0));
        double start = Now();
        canvas->enterCommand("fillets");
        canvas->enterCommand("0.05");
        const double fillets = (Now() - start) * 1000;
        ElementIterator after(MaskContour, canvas->workingPart->island(0));
        std::printf("\nfillets on an island of %d corners: %.0f ms (%d elements after)\n", corners, fillets,
                    after.count());
        std::fflush(stdout);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    {
        Job job;
        auto* ring = new IslandPath("CT");
        for (int i = 0; i < 100; ++i) {
            const double a0 = 2 * 3.14159265358979323846 * i / 100, a1 = 2 * 3.14159265358979323846 * (i + 1) / 100;
            ring->append(new LineElement(5 * std::cos(a0), 5 * std::sin(a0), 5 * std::cos(a1), 5 * std::sin(a1)));
        }
        auto* ringIsland = new Island(IslandOuter);
        ringIsland->appendPath(ring);
        auto* part = new Part;
        part->appendIsland(ringIsland);
        PartEditor* editor = OpenDrafting(client, job, part);
        PartCanvas* canvas = editor->canvas;
        canvas->pickIsland(canvas->workingPart->island(0));
        double start = Now();
        for (const char* line : {"array", "r", "30", "30", "12", "12"})
            canvas->enterCommand(line);
        const double array = (Now() - start) * 1000;
        std::printf("rectarray 30 x 30 of a 100-element island: %.0f ms (%d islands)\n", array,
                    canvas->workingPart->islandCount());
        std::fflush(stdout);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    // The drag of a picked 10,000-element island: each pointer move moves the island and draws its outline
    // twice inverted.
    {
        Job job;
        PartEditor* editor = OpenDrafting(client, job, SquaresPart(10000));
        PartCanvas* canvas = editor->canvas;
        for (Island* island : canvas->workingPart->islands)
            canvas->pickIsland(island);
        canvas->enterCommand("move");
        canvas->enterCommand("0,0");
        const int steps = 200;
        double start = Now();
        for (int i = 1; i <= steps; ++i) {
            canvas->currentPoint = Point3(i % 7, i % 5, 0);
            canvas->feedMove(canvas->currentPoint);
        }
        const double drag = (Now() - start) / steps * 1000;
        canvas->finishStep(1);
        std::printf("drag preview of 10000 picked elements: %.2f ms per pointer move\n", drag);
        std::fflush(stdout);
        editor->discard(0);
        DestroyWindow(editor->handle());
        BenchPump();
    }
    DestroyWindow(frame->handle());
    return 0;
}
