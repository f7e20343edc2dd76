// A window's class icon replaced for its lifetime, its pixels captured, and the capture saved to a .bmp
// file the user names (Print Screen held while the middle button double-clicks the caption).

#include "TestWindows.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"

#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A borderless window of its own class (with an icon) that paints four coloured quarters.
class QuarterWindow : public Window {
public:
    // Top left, top right, bottom left, bottom right. paint and expectedAt both rely on this
    // order: the right half adds 1 to the index, the lower half adds 2.
    static constexpr COLORREF Colours[4] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 30, 200), RGB(220, 200, 40)};

    // The class has to be registered before createHandle names it, and the draw context is set
    // first because a window created with WS_VISIBLE may be asked to paint straight away.
    explicit QuarterWindow(const IntRect& r) : Window(nullptr, LayoutRule::constructWithRect(r), 0)
    {
        TestApp();
        registerClass("BrxQuarterWindow", 0, nullptr, nullptr, LoadIconA(nullptr, IDI_APPLICATION));
        setDrawContext(new DrawContext(this));
        createHandle("BrxQuarterWindow", "capture one", WS_POPUP | WS_VISIBLE, 0, &r, nullptr, 0);
    }

    int paint(WindowMessage&) override
    {
        IntRect client;
        clientRect(client);
        const int w = client.width() / 2, h = client.height() / 2;
        // The right and lower quarters run to the full client size, so an odd width or height
        // leaves no unpainted strip.
        const IntRect quarters[4] = {IntRect(0, 0, w, h), IntRect(w, 0, client.width(), h),
                                     IntRect(0, h, w, client.height()), IntRect(w, h, client.width(), client.height())};
        for (int i = 0; i < 4; ++i) {
            Brush brush(Colour::fromValue(Colours[i]));
            drawContext()->fillRect(quarters[i], &brush);
        }
        return 1;
    }

    // paint covers the whole client area, so there is nothing to erase beforehand.
    int onEraseBackground(WindowMessage&) override { return 1; }

    // The size 120 by 80 is written in, not read from the window, so this holds for windows made
    // with that size. Example: (60, 40) gives index 3, (59, 40) gives 2.
    COLORREF expectedAt(int x, int y) const
    {
        const int w = 120 / 2, h = 80 / 2;
        return Colours[(y >= h ? 2 : 0) + (x >= w ? 1 : 0)];
    }
};

HICON classIcon(const char* className)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    GetClassInfoExA(GetModuleHandleA(nullptr), className, &info);
    return info.hIcon;
}

// The icon is kept by the window class, not by the window, so a replacement would outlast its
// window if it were not put back.
TEST(WindowIcon, TheReplacedClassIconIsBackOnceTheWindowIsDestroyed)
{
    const IntRect r(40, 500, 160, 580);
    QuarterWindow window(r);
    const HICON original = classIcon("BrxQuarterWindow");
    ASSERT_NE(original, nullptr);
    // LoadIcon returns a shared system icon that must not be destroyed; a copy can be owned and
    // destroyed.
    HICON replacement = CopyIcon(LoadIconA(nullptr, IDI_WARNING));
    ASSERT_EQ(window.setIcon(Icon::constructFromHandle(replacement, true)), 1);
    EXPECT_EQ(classIcon("BrxQuarterWindow"), replacement);
    EXPECT_EQ(window.setIcon(nullptr), 0);
    // The handle is destroyed directly while the object lives on, so the restoring has to come
    // from the destruction of the handle, not from the object's destructor.
    DestroyWindow(window.handle());
    EXPECT_EQ(classIcon("BrxQuarterWindow"), original);
    EXPECT_EQ(window.handle(), nullptr);
}

TEST(WindowCapture, ACaptureEqualsTheWindowsPixels)
{
    QuarterWindow window(IntRect(700, 420, 820, 500));
    // The window must have painted before its pixels are read, hence the update and the long pump.
    window.update();
    Pump(100);
    Bitmap* capture = window.captureBitmap(true);
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->size().x, 120);
    ASSERT_EQ(capture->size().y, 80);
    const std::vector<COLORREF> pixels = BitmapPixels(capture);
    // Wrong pixels are counted and checked once, so a bad capture gives one failure instead of up
    // to 9600.
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            wrong += pixels[static_cast<size_t>(y * 120 + x)] != window.expectedAt(x, y);
    EXPECT_EQ(wrong, 0);
    // The capture belongs to the caller.
    delete capture;

    Window handleless;
    EXPECT_EQ(handleless.captureBitmap(false), nullptr) << "an empty window rectangle";
}

// SendInput changes the key state of the whole system, so each press needs its release, or the key
// stays down for whatever runs next.
void pressKey(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
}

// The sent double-click opens a modal dialog inside the SendMessage call, so the script that
// answers the dialog has to be running before the message is sent.
TEST(WindowCapture, PrintScreenWithAMiddleDoubleClickSavesTheCaptureWhereTheUserSays)
{
    Application* app = TestApp();
    QuarterWindow window(IntRect(700, 420, 820, 500));
    window.update();
    Pump(100);
    const std::string folder = BINARY_DIR "/framework/";
    const std::string chosen = folder + "window_capture";
    // A file left from an earlier run would satisfy the last check even if nothing had been saved.
    DeleteFileA((chosen + ".bmp").c_str());
    // What counts here is the folder of this path: the bare name typed into the dialog later must
    // end up in it.
    app->lastCapturePath = (folder + "earlier.bmp").c_str();

    std::string suggested;
    ModalScript script;
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        char name[MAX_PATH] = {};
        GetDlgItemTextA(dialog, 1148, name, sizeof(name));
        // Kept for the check after the script, as the field is overwritten next.
        suggested = name;
        // The dialog opened in the folder of the last capture.
        SetDlgItemTextA(dialog, 1148, "window_capture");
        ClickItem(dialog, IDOK);
        return true;
    });
    // Nothing left open (a complaint about the name would be): else the script's time limit closes it.
    script.then([] { return FindThreadWindow("#32770") == nullptr; });
    script.start();
    pressKey(VK_SNAPSHOT, true);
    // Non-client mouse messages carry screen coordinates, and (710, 430) lies within the window
    // placed at (700, 420). HTCAPTION states the hit itself, as this popup has no caption to
    // click.
    SendMessageA(window.handle(), WM_NCMBUTTONDBLCLK, HTCAPTION, MAKELPARAM(710, 430));
    pressKey(VK_SNAPSHOT, false);
    // The script's own ticks keep the queue busy: pump until it is done.
    for (DWORD start = GetTickCount(); !script.finished() && GetTickCount() - start < 5000;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(10);
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(suggested, "capture one.bmp") << "the window's text in the folder of the last capture";
    EXPECT_STREQ(app->lastCapturePath.c_str(), (chosen + ".bmp").c_str()) << "the extension is always .bmp";
    EXPECT_NE(GetFileAttributesA((chosen + ".bmp").c_str()), INVALID_FILE_ATTRIBUTES);

    // Without Print Screen the double-click is an ordinary one.
    bool asked = false;
    // Should a dialog open after all, this cancels it, so the fault shows as a failed check and
    // not as a test that hangs.
    ModalScript guard;
    guard.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        asked = true;
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    guard.start();
    SendMessageA(window.handle(), WM_NCMBUTTONDBLCLK, HTCAPTION, MAKELPARAM(710, 430));
    EXPECT_FALSE(asked);
}

} // namespace
