// A window painted with the drawing primitives through a real paint cycle. The screenshot test runs this
// test alone with DRAWING_SHOWCASE_READY and DRAWING_SHOWCASE_DONE set: the window then stays up (after
// creating the first file) until the second file appears, while the screen is photographed.

#include "DrawingTestKit.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const Colour Paper(250, 250, 245);
const Colour Navy(0, 0, 128);
const Colour Amber(255, 200, 0);
const Colour Grey(90, 90, 90);
// The test below reads pixels at fixed places inside these boxes and the rectangle, so moving a
// shape means moving its check too.
const IntRect GradientBox(10, 64, 410, 92);
const IntRect HatchBox(10, 100, 130, 180);

Bitmap* Checkers()
{
    BITMAPINFO info{};
    // The height is negative for a top-down bitmap, so the index y * 16 + x below starts at the
    // upper left.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    auto* bits = static_cast<uint32_t*>(pixels);
    // Halving both directions at 8 gives four squares: (0, 0) and (8, 8) are light, (8, 0) and (0,
    // 8) are green. The values are written as red, green, blue from the high byte down, as a
    // 32-bit DIB stores them.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bits[y * 16 + x] = ((x / 8 + y / 8) % 2) ? 0x3CB371u : 0xF0FFF0u;
    return Bitmap::constructFromHandle(dib, true, true);
}

// Expects a context that already holds its device. The pens, brushes and fonts are locals, so each
// is popped before it goes out of scope.
void PaintShowcase(DrawContext& dc, const IntRect& client)
{
    Brush paper(Paper);
    // Comes first because it covers the whole client area, and anything drawn earlier would be
    // lost.
    dc.fillRect(client, &paper);
    dc.setBkMode(TRANSPARENT);

    std::unique_ptr<Font> title(Font::constructFromFace("DejaVu Sans", IntPoint(0, -15), 700));
    dc.pushFont(title.get());
    dc.drawWrappedText(IntRect(10, 6, 410, 60),
                       "Drawing layer check: a gradient, a hatch, shapes, tiled bitmaps and word-wrapped text", 0, 2,
                       &Navy);
    dc.popFont();

    dc.gradientRect(GradientBox, Navy, Amber, 8);
    dc.hatchRect(HatchBox, Grey);

    Pen thick(Colour(200, 0, 0), PS_SOLID, 3);
    Brush pink(Colour(255, 215, 215));
    dc.pushPen(&thick);
    dc.pushBrush(&pink);
    dc.rectangle(IntRect(140, 100, 220, 180));
    dc.ellipse(IntRect(230, 100, 320, 180));
    dc.popBrush();
    dc.popPen();

    Pen blue(Colour(0, 0, 200), PS_SOLID, 1);
    // The circle is filled with the brush on top of the stack; the null brush leaves the paper
    // visible inside it.
    std::unique_ptr<Brush> hollow(Brush::constructStock(NULL_BRUSH));
    dc.pushPen(&blue);
    dc.pushBrush(hollow.get());
    dc.circle(IntPoint(365, 140), 36);
    // The last point repeats the first, since a polyline doesn't close itself. The array isn't
    // const because the call may move points to the coordinate limit.
    IntPoint star[6] = {IntPoint(365, 108), IntPoint(384, 168), IntPoint(334, 130), IntPoint(396, 130),
                        IntPoint(346, 168), IntPoint(365, 108)};
    dc.polyline(star, 6);
    dc.arc(IntPoint(10, 190), IntPoint(70, 250), IntPoint(70, 220), IntPoint(10, 220));
    dc.popBrush();
    dc.popPen();

    Brush green(Colour(0, 160, 80));
    IntPoint triangle[3] = {IntPoint(80, 250), IntPoint(110, 192), IntPoint(140, 250)};
    dc.fillPolygon(triangle, 3, &green);

    std::unique_ptr<Bitmap> tile(Checkers());
    // Nested inside the caller's begin, so it raises the count and keeps the same device.
    dc.begin();
    // The background would otherwise be tiled over the shapes already painted. The clip confines
    // it to this box and is cleared again before the icon and the text that follow.
    dc.setClipRect(IntRect(150, 190, 250, 250));
    dc.paintBackground(tile.get(), false, false, Paper);
    dc.clearClip();
    dc.end();
    std::unique_ptr<Icon> icon(Icon::constructSystem(MB_ICONEXCLAMATION, true));
    dc.drawIcon(IntPoint(184, 204), icon.get(), DI_NORMAL);

    Brush frame(Colour(60, 60, 60));
    const IntRect textBox(260, 190, 410, 240);
    dc.frameRect(textBox, &frame);
    std::unique_ptr<Font> body(Font::constructFromFace("DejaVu Sans", IntPoint(0, -12), 400));
    dc.pushFont(body.get());
    // The box is 50 pixels high, which bounds the number of lines. This font also serves the line
    // of text further down and is popped after it.
    dc.drawWrappedText(textBox, "Word-wrapped text in a box, cut with an ellipsis once the box is full of words",
                       2, 2, &Black);
    Pen line(Black, PS_SOLID, 1);
    dc.pushPen(&line);
    dc.line(IntPoint(10, 262), IntPoint(410, 262));
    dc.popPen();
    dc.textOut(IntPoint(10, 268), "textOut, outline and focus rectangles:");
    dc.popFont();
    Pen outline(Colour(128, 0, 128), PS_SOLID, 1);
    dc.pushPen(&outline);
    dc.outlineRect(IntRect(300, 268, 340, 290));
    dc.popPen();
    dc.focusRect(IntRect(350, 268, 410, 290));
}

LRESULT CALLBACK ShowcaseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it Windows would keep sending
        // WM_PAINT.
        BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        DrawContext dc;
        dc.begin(ps.hdc);
        PaintShowcase(dc, IntRect(client.left, client.top, client.right, client.bottom));
        // The context only borrows the paint device, and has to let go of it before EndPaint makes
        // the handle invalid.
        dc.end();
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Exists(const char* path)
{
    return path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

TEST(DrawingShowcase, AWindowPaintsThroughTheDrawingContext)
{
    TestApp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ShowcaseProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BrxDrawingShowcase";
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    // A popup without a border has a client area as large as the window, 420 by 300, which the
    // layout above relies on.
    HWND hwnd = CreateWindowExA(0, "BrxDrawingShowcase", "Drawing showcase", WS_POPUP | WS_VISIBLE, 600, 400, 420,
                                300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Sends the paint message at once instead of waiting for the queue to empty, so the pixels are
    // there to be read.
    UpdateWindow(hwnd);
    Pump(100);

    HDC screen = GetDC(hwnd);
    auto at = [screen](int x, int y) { return Colour::fromValue(GetPixel(screen, x, y)); };
    EXPECT_TRUE(at(GradientBox.left, 70).equals(Navy));
    // The right edge itself lies outside the gradient, so the last column is one to the left. The
    // limits below leave some room around the end colour, while the start has to match exactly.
    const Colour end = at(GradientBox.right - 1, 70);
    EXPECT_GT(end.red(), 240);
    EXPECT_GT(end.green(), 180);
    EXPECT_LT(end.blue(), 20);
    // The hatch lies on the even diagonals of the client area.
    EXPECT_TRUE(at(20, 120).equals(Grey));
    // 20 - 120 is even and inked, 21 - 120 is odd and shows the paper.
    EXPECT_TRUE(at(21, 120).equals(Paper));
    EXPECT_TRUE(at(150, 150).equals(Colour(255, 215, 215))) << "the rectangle's brush";
    ReleaseDC(hwnd, screen);

    const char* ready = std::getenv("DRAWING_SHOWCASE_READY");
    const char* done = std::getenv("DRAWING_SHOWCASE_DONE");
    if (ready && done) {
        // The file's existence is the signal, so the handle is closed at once with nothing
        // written. It is created after the painting, when the window is ready to be photographed.
        HANDLE f = CreateFileA(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f != INVALID_HANDLE_VALUE)
            CloseHandle(f);
        // Messages are still handled while waiting, so the window can repaint if it is uncovered.
        // After 600 rounds the wait is given up and the check fails.
        for (int i = 0; i < 600 && !Exists(done); ++i)
            Pump(50);
        EXPECT_TRUE(Exists(done)) << "the screenshot was never taken";
    }
    // The window goes first, because a class can't be unregistered while a window of it exists.
    DestroyWindow(hwnd);
    UnregisterClassA("BrxDrawingShowcase", GetModuleHandleA(nullptr));
    Pump(10);
}

}
