// The drawing context's life cycle, drawing state, object stacks, text measurement, coordinates and the
// coordinate limit of the older graphics layer.

#include "DrawingTestKit.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds one to a counter of the test whenever a pen is destroyed, so a test can tell which pushed
// objects the context deleted. The counter is held by pointer and has to outlive the pen.
struct CountedPen : Pen {
    int* deletions;
    CountedPen(Colour c, int* counter) : Pen(c, PS_SOLID, 1), deletions(counter) {}
    ~CountedPen() override { ++*deletions; }
};

// The same count for brushes. Tests pass a separate counter for each kind, so a deletion on one
// stack can't hide a missing one on another.
struct CountedBrush : Brush {
    int* deletions;
    CountedBrush(Colour c, int* counter) : Brush(c), deletions(counter) {}
    ~CountedBrush() override { ++*deletions; }
};

struct CountedFont : Font {
    int* deletions;
    CountedFont(const LogFont& f, int* counter) : Font(f), deletions(counter) {}
    ~CountedFont() override { ++*deletions; }
};

// Fields other than the face and the height keep what LogFont's constructor gives them. The
// heights passed here are positive, which GDI reads as the height of the character cell; a
// negative one would mean the character height without internal leading.
LogFont FaceRecord(const char* face, int height)
{
    LogFont record;
    record.setFaceName(face);
    record.lfHeight = height;
    return record;
}

// begin() and end() answer the nesting depth after the call. The device context is acquired on the
// step from 0 to 1 and let go on the step from 1 to 0; the steps between leave the handle alone.
TEST(DrawContext, NestedBeginsAcquireOnceAndExtraEndsStayAtZero)
{
    DrawContext dc;
    EXPECT_EQ(dc.begin(), 1);
    HDC first = dc.hdc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dc.begin(), 2);
    EXPECT_EQ(dc.hdc(), first);
    EXPECT_EQ(dc.end(), 1);
    EXPECT_EQ(dc.hdc(), first) << "the inner end keeps the device context";
    EXPECT_EQ(dc.end(), 0);
    EXPECT_EQ(dc.hdc(), nullptr);
    // One end too many stays at 0 instead of going to -1, so a later begin would still count up to
    // 1 and acquire a device.
    EXPECT_EQ(dc.end(), 0);
    EXPECT_EQ(dc.beginCount(), 0);
}

TEST(DrawContext, StateSetWithoutDeviceIsStoredAndAppliedAtBegin)
{
    DrawContext dc;
    // The setters answer the previous value. Without a device this is the default colour, even
    // though the new colour is stored for the next begin.
    EXPECT_TRUE(dc.setTextColor(Colour(10, 20, 30)).equals(Colour())) << "no device: black";
    dc.setBkColor(Colour(1, 2, 3));
    dc.setBkMode(TRANSPARENT);
    dc.setRop2(R2_XORPEN);
    dc.setViewportOrigin(IntPoint(5, 7));
    ASSERT_EQ(dc.begin(), 1);
    HDC h = dc.hdc();
    // The device is asked directly, so a context that only remembered its own values would fail
    // here. Colour's value has the layout of a COLORREF, with red in the lowest byte: (10, 20, 30)
    // is 0x1E140A.
    EXPECT_EQ(GetTextColor(h), Colour(10, 20, 30).value);
    EXPECT_EQ(GetBkColor(h), Colour(1, 2, 3).value);
    EXPECT_EQ(GetBkMode(h), TRANSPARENT);
    EXPECT_EQ(GetROP2(h), R2_XORPEN);
    POINT origin{};
    GetViewportOrgEx(h, &origin);
    EXPECT_EQ(origin.x, 5);
    EXPECT_EQ(origin.y, 7);
    // With a device the previous colour comes from the device.
    EXPECT_TRUE(dc.setTextColor(Colour(0, 0, 255)).equals(Colour(10, 20, 30)));
    EXPECT_EQ(dc.setBkMode(OPAQUE), TRANSPARENT);
    dc.end();
}

TEST(DrawContext, ReadBackTakesTheDeviceStateAndAPassedDeviceIsNotReleased)
{
    // This device context belongs to the test: it is created here, lent to the drawing context and
    // deleted at the end.
    HDC memory = CreateCompatibleDC(nullptr);
    SetTextColor(memory, RGB(9, 8, 7));
    SetBkMode(memory, TRANSPARENT);
    SetMapMode(memory, MM_LOMETRIC);
    {
        DrawContext dc;
        // With 1 as the second argument the context takes over the state it finds. None of the
        // three values was set through dc, so they can only come from the device.
        dc.begin(memory, 1);
        EXPECT_TRUE(dc.textColor().equals(Colour(9, 8, 7)));
        EXPECT_EQ(dc.bkMode(), TRANSPARENT);
        EXPECT_EQ(dc.mapMode(), MM_LOMETRIC);
        dc.end();
    }
    // GetObjectType answers 0 for a handle that no longer exists, so this would fail if end() or
    // the destructor had deleted the borrowed device context.
    EXPECT_EQ(GetObjectType(memory), DWORD(OBJ_MEMDC)) << "the caller's device context survives";
    DeleteDC(memory);
}

TEST(DrawContext, CompatibleContextCopiesTheDrawingState)
{
    // The base has no device at any time in this test, so what the copy shows is the stored state.
    // The base is declared first and therefore outlives the copy, which keeps a pointer to it.
    DrawContext base;
    base.setTextColor(Colour(1, 2, 3));
    base.setMapMode(MM_ANISOTROPIC);
    base.setWindowExtent(IntPoint(100, 200));
    base.setScale(4.0, 5.0);
    DrawContext copy(DrawContext::Compatible, &base);
    EXPECT_TRUE(copy.textColor().equals(Colour(1, 2, 3)));
    EXPECT_EQ(copy.mapMode(), MM_ANISOTROPIC);
    EXPECT_TRUE(copy.windowExtent().equals(IntPoint(100, 200)));
    EXPECT_DOUBLE_EQ(copy.scaleX(), 4.0);
    EXPECT_EQ(copy.compatibleWith(), &base);
    ASSERT_EQ(copy.begin(), 1);
    // A compatible context acquires a memory device context of its own at begin; it needs neither
    // a window nor a begun base.
    EXPECT_EQ(GetObjectType(copy.hdc()), DWORD(OBJ_MEMDC));
    copy.end();
}

TEST(DrawContext, PushedPensAndBrushesArePoppedBackToTheDevicesOwn)
{
    HDC memory = CreateCompatibleDC(nullptr);
    // The device's original objects are noted before the context touches it, because popping the
    // last pushed object has to select exactly these again.
    HGDIOBJ ownPen = GetCurrentObject(memory, OBJ_PEN);
    HGDIOBJ ownBrush = GetCurrentObject(memory, OBJ_BRUSH);
    DrawContext dc;
    dc.begin(memory);
    // These objects live on the stack of the test, while a context deletes whatever is still
    // pushed when it is destroyed. Each one therefore has to be popped before the test ends.
    Pen a(Red), b(Blue);
    Brush brush(Red);
    dc.pushPen(&a);
    dc.pushPen(&b);
    dc.pushPen(nullptr);
    dc.pushBrush(&brush);
    EXPECT_EQ(dc.penCount(), 2) << "a null pen is ignored";
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), b.handle);
    EXPECT_EQ(dc.popPen(), &b);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), a.handle);
    EXPECT_EQ(dc.popPen(), &a);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), ownPen);
    EXPECT_EQ(dc.popPen(), nullptr);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PEN), ownPen) << "popping an empty stack changes nothing";

    // What stays pushed is selected out again at the end and back in at the next begin.
    dc.end();
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), ownBrush);
    // The brush stayed on the context's stack while no device was held, so the second begin finds
    // and selects it without another push.
    dc.begin(memory);
    EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), brush.handle);
    EXPECT_EQ(dc.popBrush(), &brush);
    dc.end();
    DeleteDC(memory);
}

// Pushing works without a device: the pen waits on the stack and begin selects it. Popping works
// after the end as well, and is needed here because the pen is a local variable.
TEST(DrawContext, ObjectsPushedWithoutADeviceAreSelectedAtBegin)
{
    DrawContext dc;
    Pen pen(Blue, PS_SOLID, 1);
    dc.pushPen(&pen);
    dc.begin();
    EXPECT_EQ(GetCurrentObject(dc.hdc(), OBJ_PEN), pen.handle);
    dc.end();
    EXPECT_EQ(dc.popPen(), &pen);
}

TEST(DrawContext, DestroyingDeletesOnlyWhatIsStillPushedAndOnlyOnce)
{
    int penDeletions = 0, brushDeletions = 0, fontDeletions = 0;
    // The objects come from new because the context takes over the deletion of what is still
    // pushed. Popping hands the object back: the test has to delete that pen itself.
    auto* kept = new CountedPen(Red, &penDeletions);
    auto* popped = new CountedPen(Blue, &penDeletions);
    auto* brush = new CountedBrush(Red, &brushDeletions);
    auto* font = new CountedFont(FaceRecord("DejaVu Sans", 12), &fontDeletions);
    {
        DrawContext dc;
        dc.begin();
        dc.pushPen(kept);
        dc.pushPen(popped);
        dc.pushBrush(brush);
        dc.pushFont(font);
        EXPECT_EQ(dc.popPen(), popped);
        // Destroyed while still begun: the device is let go before the objects are deleted.
    }
    // One deletion and not two: the popped pen is still alive, which the delete below confirms by
    // raising the count to 2.
    EXPECT_EQ(penDeletions, 1);
    EXPECT_EQ(brushDeletions, 1);
    EXPECT_EQ(fontDeletions, 1);
    delete popped;
    EXPECT_EQ(penDeletions, 2);
}

TEST(DrawContext, CurrentFontFallsBackOnTheWindowsFont)
{
    TestApp();
    // Declared before the window so that it outlives it. The window is given no font again at the
    // end, before either is destroyed.
    Font own(FaceRecord("DejaVu Sans", 14));
    TestWindow window;
    window.create();
    window.setFont(&own, false, false);
    {
        DrawContext bound(&window);
        // The top of the context's font stack comes first, then the font of the bound window. With
        // an empty stack and no window the answer is null.
        EXPECT_EQ(bound.currentFont(), &own);
        Font pushed(FaceRecord("DejaVu Serif", 10));
        bound.pushFont(&pushed);
        EXPECT_EQ(bound.currentFont(), &pushed);
        bound.begin();
        EXPECT_EQ(GetCurrentObject(bound.hdc(), OBJ_FONT), pushed.handle);
        // Popped before the block ends, since the font is a local that the context would otherwise
        // still hold when it is destroyed.
        EXPECT_EQ(bound.popFont(), &pushed);
        bound.end();
        DrawContext unbound;
        EXPECT_EQ(unbound.currentFont(), nullptr);
    }
    window.setFont(nullptr, false, false);
}

TEST(DrawContext, WindowContextsMeasureTheClientArea)
{
    TestApp();
    TestWindow window;
    window.create();
    DrawContext dc(&window);
    IntRect client;
    window.clientRect(client);
    // The size is asked before begin: a context bound to a window measures the window's client
    // area without holding a device.
    EXPECT_TRUE(dc.size().equals(IntPoint(client.width(), client.height())));
    ASSERT_EQ(dc.begin(), 1);
    EXPECT_NE(dc.hdc(), nullptr);
    dc.end();
    DrawContext unbound;
    EXPECT_TRUE(unbound.size().equals(IntPoint())) << "no window, no device";
}

TEST(DrawContext, CharacterWidthsFromTheTableAndMeasuredAlone)
{
    DrawContext dc;
    // The -1 marks entries that were not written. After a count of 3 the fourth still has to be
    // -1, which shows that the call stays within the count.
    int widths[4] = {-1, -1, -1, -1};
    EXPECT_EQ(dc.charWidths("abc", 3, widths), 0);
    EXPECT_EQ(widths[0], 0) << "without a device every entry is 0";
    EXPECT_EQ(widths[2], 0);
    EXPECT_EQ(widths[3], -1);

    dc.begin();
    Font font(FaceRecord("DejaVu Sans", 20));
    dc.pushFont(&font);
    widths[0] = 77;
    EXPECT_EQ(dc.charWidths("abc", 0, widths), 0);
    EXPECT_EQ(widths[0], 77) << "a count of 0 writes nothing";

    // The String form takes its count from the text and answers the sum of the widths, unlike the
    // counted form tested further down, which answers 0 with a table in use.
    const int sum = dc.charWidths(String("WiW"), widths);
    EXPECT_EQ(sum, widths[0] + widths[1] + widths[2]);
    EXPECT_EQ(widths[0], dc.textExtent("W").x);
    EXPECT_GT(widths[0], widths[1]);

    Font measured(FaceRecord("DejaVu Sans", 30));
    // The second argument registers a user of the character table and has the table built for this
    // font. The table is kept until its users are released, not until the font is popped.
    dc.pushFont(&measured, 1);
    EXPECT_EQ(dc.charTableUsers(), 1);
    EXPECT_TRUE(dc.hasCharTable());
    EXPECT_EQ(dc.charWidths("WiW", 3, widths), 0) << "the table form answers 0";
    // The advances place each glyph where the whole text puts it.
    EXPECT_NEAR(widths[0] + widths[1] + widths[2], dc.textExtent("WiW").x, 3);
    EXPECT_EQ(dc.popFont(), &measured);
    EXPECT_TRUE(dc.hasCharTable()) << "rebuilt for the font now selected while someone still uses it";
    // Releasing the last user drops the table. A further release stays at 0, just as an extra
    // end() does.
    EXPECT_EQ(dc.releaseCharTable(), 0);
    EXPECT_FALSE(dc.hasCharTable());
    EXPECT_EQ(dc.releaseCharTable(), 0);
    EXPECT_EQ(dc.popFont(), &font);
    dc.end();
}

TEST(DrawContext, MetricsAndScale)
{
    DrawContext dc;
    EXPECT_EQ(dc.dpiX(), 0);
    EXPECT_EQ(dc.widthMm(), 0.0) << "no resolution, no width";
    EXPECT_EQ(dc.textExtent("X").x, 0);

    dc.begin();
    ASSERT_GT(dc.dpiX(), 0);
    // An inch is 25.4 mm, so 96 dpi gives about 3.78 pixels per mm.
    EXPECT_DOUBLE_EQ(dc.pixelsPerMmX(), dc.dpiX() / 25.4);
    // The width counts one pixel more than HORZRES: at 96 dpi and 1920 pixels it is 1921 / 3.7795,
    // about 508.26 mm.
    EXPECT_NEAR(dc.widthMm(), (GetDeviceCaps(dc.hdc(), HORZRES) + 1) / dc.pixelsPerMmX(), 1e-9);
    EXPECT_DOUBLE_EQ(dc.scaleX(), dc.pixelsPerMmX()) << "no override";
    EXPECT_DOUBLE_EQ(dc.logicalPerPixel(), 1.0);
    // The answer is 0 when an override is set and 1 when it is cleared. Twice the device's pixels
    // per mm makes a logical unit half as large, so the quotient is 0.5.
    EXPECT_EQ(dc.setScale(2 * dc.pixelsPerMmX(), 3.0), 0);
    EXPECT_DOUBLE_EQ(dc.logicalPerPixel(), 0.5);
    EXPECT_EQ(dc.setScale(5.0, 0.0), 1) << "one zero clears the override";
    EXPECT_FALSE(dc.hasScale());

    // The other context has no device yet. Its resolution is read by a begin and end of its own,
    // which is why its begin count is 0 again afterwards.
    DrawContext other;
    EXPECT_EQ(dc.copyScaleFrom(&other), 0);
    EXPECT_TRUE(dc.hasScale());
    EXPECT_DOUBLE_EQ(dc.scaleX(), dc.pixelsPerMmX()) << "the other's resolution, read from its own device";
    EXPECT_EQ(other.beginCount(), 0);
    // Copying from itself clears the override instead of fixing the current scale as a new one.
    EXPECT_EQ(dc.copyScaleFrom(&dc), 1);
    EXPECT_FALSE(dc.hasScale());
    dc.end();
}

TEST(DrawContext, CoordinateConversionBeginsItselfWhenNeeded)
{
    DrawContext dc;
    dc.setViewportOrigin(IntPoint(10, 20));
    // Device coordinates are logical ones plus the viewport origin, here (1, 2) + (10, 20) = (11,
    // 22). The conversion needs a device, so it takes one for the duration of the call and leaves
    // the begin count at 0.
    EXPECT_TRUE(dc.deviceToLogical(10, 20).equals(IntPoint(0, 0)));
    EXPECT_TRUE(dc.logicalToDevice(1, 2).equals(IntPoint(11, 22)));
    EXPECT_EQ(dc.beginCount(), 0);
}

TEST(GdiLimit, ClampsPointsIntoTheSquare)
{
    LimitScope limit(32512);
    // The two coordinates are clamped independently: one inside the limit keeps its value even if
    // the other is moved. The values one step outside, 32513, check the edge itself.
    struct Case { IntPoint in, out; } cases[] = {
        {{50000, -50000}, {32512, -32512}},
        {{-32513, 32513}, {-32512, 32512}},
        {{100, -200}, {100, -200}},
    };
    for (const Case& c : cases) {
        IntPoint p = c.in;
        ClampToGdiLimit(p);
        EXPECT_TRUE(p.equals(c.out)) << c.in.x << "," << c.in.y << " -> " << p.x << "," << p.y;
    }
    OverrideGdiLimit(0);
    IntPoint outside(50000, -50000);
    ClampToGdiLimit(outside);
    EXPECT_TRUE(outside.equals(IntPoint(50000, -50000))) << "no limit on the NT family";
}

TEST(GdiLimit, ClipsSegmentsToTheSquare)
{
    LimitScope limit(32512);
    // The slanted case is cut where x reaches 32512, half way along, so y becomes 16256. In the
    // last case the ends lie beyond different sides, left and top, yet the line misses the corner:
    // x + y is -70000 along it and -65024 at the corner. Comparing the ends with the sides is not
    // enough to refuse it. The case with two equal points has no direction to divide by.
    struct Case { IntPoint p, q; int visible; IntPoint p2, q2; } cases[] = {
        {{-40000, 0}, {40000, 0}, 1, {-32512, 0}, {32512, 0}},
        {{0, -40000}, {0, 40000}, 1, {0, -32512}, {0, 32512}},
        {{-40000, -40000}, {40000, 40000}, 1, {-32512, -32512}, {32512, 32512}},
        {{0, 0}, {65024, 32512}, 1, {0, 0}, {32512, 16256}},
        {{-100, 5}, {100, -5}, 1, {-100, 5}, {100, -5}},
        // Wholly outside: refused, the points left as they were.
        {{-40000, -40000}, {-35000, 40000}, 0, {-40000, -40000}, {-35000, 40000}},
        {{0, -40000}, {100, -39000}, 0, {0, -40000}, {100, -39000}},
        {{40000, 40000}, {40000, 40000}, 0, {40000, 40000}, {40000, 40000}},
        {{-40000, -30000}, {-30000, -40000}, 0, {-40000, -30000}, {-30000, -40000}},
    };
    for (const Case& c : cases) {
        // The call moves its arguments in place, so it works on copies and the table keeps the
        // originals for the messages.
        IntPoint p = c.p, q = c.q;
        EXPECT_EQ(ClipSegmentToGdiLimit(p, q), c.visible) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
        EXPECT_TRUE(p.equals(c.p2) && q.equals(c.q2))
            << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y << " gave " << p.x << "," << p.y << " " << q.x
            << "," << q.y;
    }
    // A limit of 0 means none: the segment counts as visible and its ends stay where they are.
    OverrideGdiLimit(0);
    IntPoint p(-40000, 0), q(40000, 0);
    EXPECT_EQ(ClipSegmentToGdiLimit(p, q), 1);
    EXPECT_EQ(p.x, -40000);
}

TEST(GdiLimit, FollowsTheApplicationUnlessOverridden)
{
    TestApp();
    // Read before the override exists; while the scope below lives, its value wins over the
    // application's.
    EXPECT_EQ(GdiLimit(), TheApp()->gdiCoordinateLimit());
    LimitScope limit(32512);
    EXPECT_EQ(GdiLimit(), 32512);
}

TEST(DrawContext, DecipointsToPixelsUsesTheDevicesResolution)
{
    DrawContext dc;
    dc.begin();
    const int dpi = dc.dpiY();
    // The device is let go again, so the conversion below has to begin the context itself and give
    // it back.
    dc.end();
    const IntPoint size = DecipointsToPixels(100, 100, &dc);
    // A decipoint is a tenth of a point, 720 to the inch: at 96 dpi 100 of them are 9600 / 720 =
    // 13.3, rounded to 13. The result is negative, the form in which a font record takes a
    // character height.
    EXPECT_EQ(size.y, -MulDiv(100, dpi, 720));
    EXPECT_EQ(dc.beginCount(), 0);
    if (dpi == 96) {
        EXPECT_TRUE(size.equals(IntPoint(-13, -13)));
    }
    EXPECT_LT(DecipointsToPixels(100, 100).y, 0) << "the screen without a context";
}

}
