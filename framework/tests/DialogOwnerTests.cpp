// The owner of modal windows: the window the user sees on top. A box asked for a hidden window, for a
// disabled window under a modal dialog or for a document window lands on the window in front; a box asked
// while a modal dialog is up belongs to that dialog and takes the keyboard; a worker's box is shown by the
// user-interface thread.

#include "ModalScript.h"
#include "TestMdiFrame.h"
#include "TestWindows.h"

#include "framework/Dialog.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int OwnerTestTemplate = 1011; // edit 1230, OK and Cancel

// Real boxes for one test; the test program otherwise runs unattended.
struct RealBoxes {
    bool was = SetUnattended(false);
    ~RealBoxes() { SetUnattended(was); }
};

// The main window for one test, as the program's frame is.
struct MainWindowFor {
    explicit MainWindowFor(Window* window) { TestApp()->mainWindow = window; }
    ~MainWindowFor() { TestApp()->mainWindow = nullptr; }
};

struct OwnerFixture : ::testing::Test {
    void SetUp() override
    {
        TestApp();
        OpenTestDictionary();
        front = std::make_unique<TestWindow>();
        front->create();
        front->show(SW_SHOW);
        SetActiveWindow(front->handle());
        Pump(5);
    }
    void TearDown() override
    {
        front.reset();
        Pump(5);
    }
    std::unique_ptr<TestWindow> front;
};

// The shown dialog box of this process other than except, on whatever thread it runs.
HWND ShownProcessBox(HWND except)
{
    struct Search {
        HWND except;
        HWND found;
    } search{except, nullptr};
    EnumWindows(
        [](HWND h, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(h, &process);
            char name[16] = {};
            GetClassNameA(h, name, sizeof(name));
            if (process != GetCurrentProcessId() || h == s->except || !IsWindowVisible(h) || lstrcmpA(name, "#32770"))
                return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(OwnerFixture, TheOwnerIsTheWindowInFrontWhateverWindowWasAskedFor)
{
    MainWindowFor main(front.get());
    EXPECT_EQ(DialogOwnerHandle(static_cast<HWND>(nullptr)), front->handle()) << "none asked for: the main window";
    // A hidden window (the progress box a worker hides before its question) gives way to the window in front.
    TestWindow hidden;
    hidden.create();
    ShowWindow(hidden.handle(), SW_HIDE);
    EXPECT_EQ(DialogOwnerHandle(hidden.handle()), front->handle());

    MdiClient* client = nullptr;
    std::unique_ptr<MdiFrame> frame(MakeTestMdiFrame(500, client));
    TestApp()->mainWindow = front.get();
    auto* document = new MdiChild(client, "AutoNest", LayoutRule::constructWithRect(IntRect(0, 0, 400, 300)),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    document->create();
    Pump(5);
    EXPECT_EQ(DialogOwnerHandle(document->handle()), frame->handle()) << "a document window: its frame";
    EXPECT_EQ(DialogOwnerHandle(document), frame->handle());
    frame.reset();
    Pump(5);

    // The main window disabled under a modal dialog: the dialog.
    Dialog dialog(front.get(), ResourceRef(OwnerTestTemplate), 1, 1);
    HWND forDisabled = nullptr, shown = nullptr;
    ModalScript script;
    script.then([&] { return (shown = dialog.handle()) != nullptr && IsWindowVisible(shown); })
        .then([&] {
            forDisabled = DialogOwnerHandle(front->handle());
            ClickItem(shown, IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(forDisabled, shown);
}

// The cost detail sheet's question on Cancel: asked for the main window while the sheet is up, it belongs
// to the sheet, comes up in front and takes the keyboard; afterwards the sheet has the keyboard again.
TEST_F(OwnerFixture, AQuestionAskedWhileAModalDialogIsUpBelongsToThatDialog)
{
    RealBoxes realBoxes;
    MainWindowFor main(front.get());
    Dialog dialog(front.get(), ResourceRef(OwnerTestTemplate), 1, 1);
    HWND shown = nullptr, box = nullptr, boxOwner = nullptr, activeBox = nullptr;
    bool boxHasKeyboard = false, mainEnabled = true;
    MessageAnswer answer;
    ModalScript script;
    script.then([&] { return (shown = dialog.handle()) != nullptr && IsWindowVisible(shown); })
        .then([&] {
            // Asked from outside the script's step, as a command of the dialog asks it.
            SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
                KillTimer(nullptr, id);
                MessageAnswer* result = reinterpret_cast<MessageAnswer*>(GetPropA(GetDesktopWindow(), "owner-test"));
                ShowMessageBox(*result, nullptr, "Close without keeping the changes?", "Cost Detail",
                               MB_YESNO | MB_ICONWARNING);
            });
            SetPropA(GetDesktopWindow(), "owner-test", &answer);
            return true;
        })
        .then([&] { return (box = ShownThreadDialog(shown)) != nullptr; })
        .then([&] {
            boxOwner = GetWindow(box, GW_OWNER);
            activeBox = GetActiveWindow();
            HWND focus = GetFocus();
            boxHasKeyboard = focus == box || IsChild(box, focus);
            mainEnabled = IsWindowEnabled(front->handle()) != 0;
            SaveScreenshot("question-over-modal-dialog");
            SendMessageA(box, WM_COMMAND, IDNO, 0);
            return true;
        })
        .then([&] { return !IsWindow(box); })
        .then([&] {
            ClickItem(shown, IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    RemovePropA(GetDesktopWindow(), "owner-test");

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxOwner, shown) << "the box belongs to the dialog in front, not to the disabled main window";
    EXPECT_EQ(activeBox, box) << "it comes up in front";
    EXPECT_TRUE(boxHasKeyboard);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(answer.answer, IDNO);
}

// A worker's question (AutoNest's "No part fits on the sheet" while its progress box is hidden): shown by
// the user-interface thread, over the window in front there, and the worker gets the answer.
TEST_F(OwnerFixture, AWorkersQuestionIsShownByTheInterfaceThread)
{
    RealBoxes realBoxes;
    MainWindowFor main(front.get());
    std::atomic<int> done{0};
    MessageAnswer answer;
    HWND box = nullptr;
    DWORD boxThread = 0;
    HWND boxOwner = nullptr;
    ModalScript script;
    script.then([&] { return (box = ShownProcessBox(nullptr)) != nullptr; })
        .then([&] {
            boxThread = GetWindowThreadProcessId(box, nullptr);
            boxOwner = GetWindow(box, GW_OWNER);
            SendMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        });
    script.start();
    std::thread worker([&] {
        ShowMessageBox(answer, nullptr, "No part fits on the sheet of Galvanised steel 0.6", "Nesting Error",
                       MB_OK | MB_ICONERROR);
        done = 1;
    });
    for (int i = 0; i < 500 && done.load() == 0; ++i)
        Pump(10);
    if (done.load() == 0 && box)
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && done.load() == 0; ++i)
        Pump(10);
    worker.join();
    script.stop();

    EXPECT_EQ(boxThread, GetCurrentThreadId()) << "the box runs on the user-interface thread";
    EXPECT_EQ(boxOwner, front->handle());
    EXPECT_EQ(answer.answer, IDOK);
}

} // namespace
