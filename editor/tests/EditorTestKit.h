#pragma once
// The part editor's test kit, for every editor test: the classes and colours of a database, a test MDI
// frame whose request target records the frame requests it is sent (and answers them as a test says),
// job items built in code, and a driver that moves, clicks and types with real input at world points of
// the canvas. The snap lists, view rules and undo history are reachable without painting.

#include "framework/tests/TestMdiFrame.h"
#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/tests/ControlHost.h"
#include "editor/CommandBar.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/tests/DatabaseTestKit.h"
#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "frame/FrameRequest.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "geometry/ArcElement.h"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace editortest {

// Puts the item in the job as it stands (no revision entry, no preparation) and answers it.
inline JobItem* AddToJob(Job& job, JobItem* item)
{
    job.addItem(item, false, false);
    return item;
}

// The classes, the dictionary and the shop's colours, once per program; the editor's settings as a test
// expects them (no snapping, 10 pixels of reach, 10 undo levels, no grid, no rulers).
inline void Prepare()
{
    static bool done = [] {
        dbtest::Prepare();
        RegisterGeometryClasses();
        RegisterMachineTables();
        ColoursOf(GetDatabase()).supplyDefaults();
        return true;
    }();
    (void)done;
    ControlHostApp();
    EditorSettings::setSnapMask(0);
    EditorSettings::setPickRadius(10);
    EditorSettings::setUndoLevels(10);
    EditorSettings::setGridShown(false);
    EditorSettings::setShowReferencePart(true);
    EditorSettings::setRulersShown(true, false);
    EditorSettings::setRulersShown(false, false);
    GetDatabase().setup().checkTolerance = 5;
}

// --- geometry fixtures
inline IslandPath* KitPath(std::initializer_list<PathElement*> elements, const char* layer = "CT")
{
    auto* path = new IslandPath(layer);
    for (PathElement* element : elements)
        path->append(element);
    return path;
}

inline Island* KitIsland(IslandPath* path, int32_t kind = IslandOuter)
{
    auto* island = new Island(kind);
    island->appendPath(path);
    return island;
}

// A closed rectangle, clockwise from the lower left.
inline Island* KitRectangle(double x, double y, double w, double h)
{
    return KitIsland(KitPath({new LineElement(x, y, x, y + h), new LineElement(x, y + h, x + w, y + h),
                              new LineElement(x + w, y + h, x + w, y), new LineElement(x + w, y, x, y)}));
}

// The snap fixture: a 100 x 50 rectangle at the origin and, apart from it, an open arc of radius 20 about
// (200, 25) from 0 to 180 degrees.
inline Part* RectangleAndArc()
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, 100, 50));
    part->appendIsland(KitIsland(KitPath({new ArcElement(200, 25, 20, 0, 180, 0)}), IslandOpen));
    return part;
}

// A part whose outline has a gap of the given width at its top right: three sides and most of the fourth.
inline Part* OutlineWithGap(double gap)
{
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 0, 300), new LineElement(0, 300, 400 - gap, 300)}),
                                 IslandOpen));
    part->appendIsland(KitIsland(KitPath({new LineElement(400, 300, 400, 0), new LineElement(400, 0, 0, 0)}),
                                 IslandOpen));
    auto* hole = new Island(IslandInner);
    hole->appendPath(KitPath({new CircleElement(200, 150, 60, 0, 0)}));
    part->appendIsland(hole);
    return part;
}

// A job item of part-file geometry (no item object) with the parts given, all passed unless flagged.
inline JobItem* KitItem(const char* name, std::vector<Part*> parts, int32_t checkFlags = CheckClean)
{
    auto* item = new JobItem;
    item->itemName = name;
    item->mode = 1;
    for (Part* part : parts)
        item->parts.at(item->addPart(part, -1, -1))->checkFlags = checkFlags;
    return item;
}

inline JobItem* ThreePartItem()
{
    auto* first = new Part;
    first->appendIsland(KitRectangle(0, 0, 400, 300));
    auto* second = new Part;
    second->appendIsland(KitRectangle(0, 0, 200, 200));
    return KitItem("Three parts", {first, second, RectangleAndArc()});
}

// The island's contour as a ring of points for shapely: arcs and circles in steps of at most a degree.
inline std::string OutlineRing(Island* island)
{
    std::ostringstream out;
    out.precision(10);
    for (IslandPath* path : island->paths)
        for (PathElement* e : path->elements) {
            if (auto* arc = dynamic_cast<ArcElement*>(e)) {
                const double sweep = arc->sweep();
                const int n = std::max(1, static_cast<int>(std::ceil(sweep)));
                for (int i = 0; i < n; ++i) {
                    const Point3 p = arc->pointAt(arc->angleStart + (arc->clockwise ? -1 : 1) * sweep * i / n);
                    out << ' ' << p.x << ' ' << p.y;
                }
            } else if (auto* circle = dynamic_cast<CircleElement*>(e)) {
                for (int i = 0; i < 360; ++i) {
                    const double a = i * 3.14159265358979323846 / 180;
                    out << ' ' << circle->cx + circle->r * std::cos(a) << ' ' << circle->cy + circle->r * std::sin(a);
                }
            } else {
                const Point3 p = e->startPoint();
                out << ' ' << p.x << ' ' << p.y;
            }
        }
    return out.str();
}

// --- the frame and what it is sent
struct RecordedRequest {
    int code = 0;
    std::vector<std::string> itemNames;
    std::vector<const JobItem*> items;
    std::string path;
    // The area of each item's parts as the request carried them (the frame may delete the items after).
    std::vector<double> partAreas;
};

// The request target of the test frame: writes down every request, deletes it as the frame does, and
// answers code 9 with saveAnswer and code 28 with takePartsOffAnswer (taking the pieces off when it is 1).
class RequestRecorder {
public:
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        if (!FrameRequest::isLive(request))
            return 0;
        RecordedRequest record;
        record.code = request->code;
        auto take = [&record](const DynPtrArray<JobItem>& items) {
            for (JobItem* item : items) {
                record.items.push_back(item);
                record.itemNames.push_back(item ? item->itemName.c_str() : "");
                if (item)
                    for (JobPart* part : item->parts)
                        record.partAreas.push_back(part && part->geometry ? part->geometry->area() : 0);
            }
        };
        int answer = 1;
        if (auto* add = dynamic_cast<AddItemsRequest*>(request))
            take(add->items);
        if (auto* refresh = dynamic_cast<RefreshItemsRequest*>(request))
            take(refresh->items);
        if (auto* save = dynamic_cast<SaveItemsRequest*>(request)) {
            take(save->items);
            record.path = save->path.c_str();
            answer = saveAnswer;
        }
        if (auto* takeOff = dynamic_cast<TakePartsOffRequest*>(request)) {
            record.items.push_back(takeOff->item);
            answer = takePartsOffAnswer;
            if (answer && takeOff->item)
                for (JobPart* part : takeOff->item->parts)
                    part->placed = 0;
        }
        records.push_back(record);
        delete request;
        return answer;
    }

    std::vector<RecordedRequest> records;
    int saveAnswer = 1;
    int takePartsOffAnswer = 1;
};

// A main MDI frame with its client, the client recording the requests.
class EditorFrame {
public:
    EditorFrame()
    {
        Application* app = TheApp();
        app->mainWindow = nullptr;
        frame = MakeTestMdiFrame(720, client);
        client->addHandler(&recorder, &RequestRecorder::onRequest, MsgFrameRequest);
        SetForegroundWindow(frame->handle());
        PumpMessages(20);
    }
    ~EditorFrame()
    {
        client->removeHandler(&recorder, &RequestRecorder::onRequest, MsgFrameRequest);
        if (editor && IsWindow(editorHandle))
            DestroyWindow(editorHandle);
        PumpMessages(10);
        DestroyWindow(frame->handle());
        PumpMessages(10);
        TheApp()->mainWindow = nullptr;
        TheApp()->mdiClient = nullptr;
    }
    EditorFrame(const EditorFrame&) = delete;
    EditorFrame& operator=(const EditorFrame&) = delete;

    // The frame's request 15: the one editor, made or asked again.
    PartEditor* open(const PartEditRequest& request)
    {
        if (editor && IsWindow(editorHandle)) {
            editor->openRequest(request);
        } else {
            editor = new PartEditor(client, request);
            editorHandle = editor->handle();
        }
        PumpMessages(30);
        return editor;
    }
    bool editorOpen() const { return editorHandle && IsWindow(editorHandle); }

    MdiFrame* frame = nullptr;
    MdiClient* client = nullptr;
    RequestRecorder recorder;
    PartEditor* editor = nullptr;   // deletes itself with its window
    HWND editorHandle = nullptr;
};

// --- real input at world points of the canvas
inline IntPoint ScreenPointOf(PartCanvas& canvas, const Point3& world)
{
    return canvas.clientToScreen(canvas.transform.worldToScreen(world));
}

inline void MoveTo(PartCanvas& canvas, const Point3& world)
{
    const IntPoint p = ScreenPointOf(canvas, world);
    SendMouse(0, p.x, p.y);
    PumpMessages(30);
}

// The left button, or the right one when asked.
inline void ClickAt(PartCanvas& canvas, const Point3& world, bool right = false)
{
    const IntPoint p = ScreenPointOf(canvas, world);
    SendMouse(0, p.x, p.y);
    PumpMessages(10);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, p.x, p.y);
    PumpMessages(10);
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, p.x, p.y);
    PumpMessages(30);
}

// A button pressed at one world point, moved there in steps and released at another (the left button, or
// the right one when asked).
inline void DragBetween(PartCanvas& canvas, const Point3& from, const Point3& to, bool right = false)
{
    const IntPoint a = ScreenPointOf(canvas, from), b = ScreenPointOf(canvas, to);
    SendMouse(0, a.x, a.y);
    PumpMessages(20);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, a.x, a.y);
    PumpMessages(20);
    for (int i = 1; i <= 4; ++i) {
        SendMouse(0, a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
        PumpMessages(15);
    }
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, b.x, b.y);
    PumpMessages(30);
}

// Asks the script that runs the real-mouse test (real-mouse.sh) for one thing on the X display, "xdotool
// ARGS..." or "screenshot NAME", pumping the test's messages until it answers: the windows it drives are
// ours. Answers its exit code, -1 without the script.
inline int MouseAskDisplay(const std::vector<std::string>& words)
{
    const char* folder = std::getenv("EDITOR_INPUT_REQUESTS");
    if (!folder || !*folder)
        return -1;
    static int count = 0;
    const std::string base = std::string("Z:") + folder + "\\" + std::to_string(++count);
    {
        std::ofstream part(base + ".part", std::ios::binary);
        for (const std::string& word : words)
            part << word << "\n";
    }
    if (!MoveFileA((base + ".part").c_str(), (base + ".request").c_str()))
        return -1;
    for (int i = 0; i < 1500; ++i) {
        std::ifstream answer(base + ".done");
        int code = -1;
        if (answer >> code) {
            answer.close();
            DeleteFileA((base + ".done").c_str());
            PumpMessages(50);
            return code;
        }
        PumpMessages(20);
    }
    return -1;
}

// A real click at a screen point: button 1 left, 3 right.
inline int MouseXClick(const IntPoint& p, int button = 1)
{
    return MouseAskDisplay({"xdotool", "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "sleep", "0.1",
                            "click", std::to_string(button), "sleep", "0.2"});
}

// The centre of a window's client rectangle, or of a rectangle of its client, on the screen.
inline IntPoint MouseScreenCentre(HWND window, const RECT* part = nullptr)
{
    RECT r{};
    if (part)
        r = *part;
    else
        GetClientRect(window, &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(window, &p);
    return IntPoint(p.x, p.y);
}

// A key pressed and released, with Shift or Ctrl held when asked. The modifiers stay down until the key's
// messages are handled: key commands read them as they are then.
inline void PressKey(WORD key, bool shift = false, bool ctrl = false)
{
    auto send = [](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &i, sizeof(INPUT));
    };
    if (shift)
        send(VK_SHIFT, false);
    if (ctrl)
        send(VK_CONTROL, false);
    PumpMessages(20);
    send(key, false);
    send(key, true);
    PumpMessages(40);
    if (ctrl)
        send(VK_CONTROL, true);
    if (shift)
        send(VK_SHIFT, true);
    PumpMessages(20);
}

// Characters typed into the focused window as the keyboard gives them.
inline void TypeText(const std::string& text)
{
    for (char ch : text) {
        INPUT keys[2]{};
        for (int i = 0; i < 2; ++i) {
            keys[i].type = INPUT_KEYBOARD;
            keys[i].ki.wScan = static_cast<WORD>(static_cast<unsigned char>(ch));
            keys[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        SendInput(2, keys, sizeof(INPUT));
        PumpMessages(5);
    }
    PumpMessages(20);
}

// A dialog item clicked with real input near its left end (where a check box or radio button has its box).
inline void ClickDialogItem(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    const int x = r.left + 6, y = (r.top + r.bottom) / 2;
    SendMouse(0, x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
    SendMouse(MOUSEEVENTF_LEFTUP, x, y);
    PumpMessages(40);
}

// A push button clicked at its centre with real input.
inline void ClickButton(PushButton* button)
{
    RECT r{};
    GetWindowRect(button->handle(), &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    SendMouse(0, x, y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTUP, x, y);
    PumpMessages(40);
}

// The commands' tests: an editor drafting on a part of a job, with pre-selection, '.' as the decimal
// character and the given prompts stored, so that their steps offer no answer of their own.
class DraftingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        EditorSettings::setPreselect(true);
        EditorSettings::setRepeatOnRightClick(false);
        EditorSettings::setRelativeInput(false);
        keepDecimal = TheApp()->decimalSeparator;
        TheApp()->decimalSeparator = '.';
        job = std::make_unique<Job>();
        f = std::make_unique<EditorFrame>();
    }
    void TearDown() override
    {
        f.reset();
        job.reset();
        TheApp()->decimalSeparator = keepDecimal;
    }
    static void storePrompts(std::initializer_list<int> messages)
    {
        for (int n : messages)
            TheDictionary().storeText(("p" + std::to_string(n)).c_str(), n);
    }
    // The editor drafting on the part, its bar showing and the idle command running.
    PartCanvas& openDrafting(Part* part, const char* name)
    {
        item = AddToJob(*job, KitItem(name, {part}));
        PartEditRequest request(item, 0, nullptr);
        request.job = job.get();
        request.askFileName = 0;
        request.initialMode = ModeDrafting;
        PartEditor* editor = f->open(request);
        PumpMessages(30);
        canvas = editor->canvas;
        return *canvas;
    }
    // A line typed into the bar and sent with the Enter key.
    void typeLine(const std::string& line)
    {
        SetFocus(canvas->commandBar->input->handle());
        PumpMessages(10);
        TypeText(line);
        PressKey(VK_RETURN);
    }
    std::string word() const { return canvas->currentCommand.word.c_str(); }

    std::unique_ptr<Job> job;
    std::unique_ptr<EditorFrame> f;
    JobItem* item = nullptr;
    PartCanvas* canvas = nullptr;
    char keepDecimal = '.';
};

// The mouse modes' tests: an editor opened on a part of a job in the given mode, without pre-selection
// settings of its own.
class MouseModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        job = std::make_unique<Job>();
        f = std::make_unique<EditorFrame>();
    }
    void TearDown() override
    {
        f.reset();
        job.reset();
    }
    PartCanvas& openPart(Part* part, const char* name, int mode)
    {
        item = AddToJob(*job, KitItem(name, {part}));
        PartEditRequest request(item, 0, nullptr);
        request.job = job.get();
        request.askFileName = 0;
        request.initialMode = mode;
        editor = f->open(request);
        PumpMessages(30);
        return *editor->canvas;
    }

    std::unique_ptr<Job> job;
    std::unique_ptr<EditorFrame> f;
    JobItem* item = nullptr;
    PartEditor* editor = nullptr;
};

// The canvas's pixels once the paints pending are done.
inline std::unique_ptr<Bitmap> CaptureCanvas(PartCanvas& canvas)
{
    GdiFlush();
    PumpMessages(50);
    return std::unique_ptr<Bitmap>(canvas.captureBitmap(true));
}

// Pictures of the canvas for ImageMagick to compare: each saved as <stem>_<name>.bmp in the build's editor
// folder.
inline void SaveCanvasPictures(const char* stem, std::initializer_list<std::pair<const char*, const Bitmap*>> pictures)
{
    CreateDirectoryA(BINARY_DIR "/editor", nullptr);
    for (const auto& [name, picture] : pictures) {
        ASSERT_NE(picture, nullptr) << name;
        const std::string file = std::string(BINARY_DIR "/editor/") + stem + "_" + name + ".bmp";
        EXPECT_TRUE(picture->saveAs(file.c_str(), 24)) << file;
    }
}

inline std::string DictionaryString(int message)
{
    return TheDictionary().text(message);
}

}  // namespace editortest
