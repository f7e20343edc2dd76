// The drawing operations of DrawContext: text, pixels and lines, shapes, fills, gradients and hatching,
// bitmaps, icons and transfers. Each works on the device context that begin acquired and does nothing
// (answering 0) without one.

#include "framework/DrawContext.h"

#include "framework/Bitmap.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <float.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Resets the floating-point unit on the way out of an operation when the context asks for it.
struct FpuGuard {
    // The context must outlive the guard, which holds only a reference and asks for the setting at
    // the end of the scope.
    const DrawContext& context;
    ~FpuGuard()
    {
        // Running in the destructor puts the reset after the drawing call, on every return path.
        // The answer has already been computed by then.
        if (context.fpuReset() == 1)
            _fpreset();
    }
};

// Works on a copy, so the caller's point keeps its value, unlike ClampedPoints, which writes into
// the caller's array.
IntPoint Clamped(IntPoint p)
{
    ClampToGdiLimit(p);
    return p;
}

// The points themselves are limited in place, so the caller's array is what the system draws.
const POINT* ClampedPoints(IntPoint* points, int count)
{
    for (int i = 0; i < count; ++i)
        ClampToGdiLimit(points[i]);
    // The cast relies on IntPoint having the same layout as POINT. The static_assert in polyline
    // checks the size for this use too.
    return reinterpret_cast<const POINT*>(points);
}

// Each corner is limited on its own and the corners are not sorted, so a rectangle with right
// below left is not put in order here.
RECT ClampedRect(const IntRect& r)
{
    IntPoint a = Clamped(r.topLeft());
    IntPoint b = Clamped(r.bottomRight());
    return RECT{a.x, a.y, b.x, b.y};
}

// One system drawing call on the device that begin acquired, under the guard; none without a device.
template <class Answer, class Call>
Answer OnDevice(const DrawContext& context, Answer none, Call call)
{
    // The device is tested before the guard exists, so a context without one returns the caller's
    // "none" value and leaves the floating-point unit alone.
    HDC dc = context.hdc();
    if (!dc)
        return none;
    FpuGuard guard{context};
    return call(dc);
}

// The same for a call at a point, and for a call on a rectangle, each limited to the system's range first.
template <class Call>
int AtClampedPoint(const DrawContext& context, const IntPoint& p, Call call)
{
    // The callback gets its own limited copy of the point. Its answer is narrowed to int, so BOOL
    // and COLORREF results pass through the same path.
    return OnDevice(context, 0, [&](HDC dc) { return int(call(dc, Clamped(p))); });
}

template <class Call>
int OnClampedRect(const DrawContext& context, const IntRect& r, Call call)
{
    // The rectangle is limited inside the callback, so nothing is computed when there is no
    // device.
    return OnDevice(context, 0, [&](HDC dc) {
        const RECT c = ClampedRect(r);
        return int(call(dc, c));
    });
}

// A solid pen one pixel wide in the colour, pushed while the scope lasts.
class SolidPenScope {
public:
    SolidPenScope(DrawContext& context, Colour colour) : context(context), pen(colour, PS_SOLID, 1)
    {
        // The context is given the address of the member pen, so the scope object must stay where
        // it is until the pop.
        context.pushPen(&pen);
    }
    // The destructor body runs before the members are destroyed, so the pen leaves the context
    // before its own system object goes away.
    ~SolidPenScope() { context.popPen(); }
    // A copy would pop a second time for a single push and unbalance the context's pen stack.
    SolidPenScope(const SolidPenScope&) = delete;
    SolidPenScope& operator=(const SolidPenScope&) = delete;

private:
    DrawContext& context;
    Pen pen;
};

// Runs the transfer with the bitmap selected into a memory context made like the device; 0 when none can be
// made.
template <class Transfer>
int WithBitmapSelected(HDC dc, const Bitmap& bitmap, Transfer transfer)
{
    HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return 0;
    // A bitmap can be selected into only one device context at a time, so this fails to take
    // effect if the caller still has it selected elsewhere.
    HGDIOBJ old = SelectObject(memory, bitmap.handle);
    int result = transfer(memory);
    // The old bitmap goes back before the memory context is deleted, so the caller's bitmap is
    // free to be selected or deleted afterwards.
    SelectObject(memory, old);
    DeleteDC(memory);
    return result;
}

// One transfer of the whole bitmap to the device, under the guard; 0 without a device or a bitmap.
template <class Transfer>
int TransferBitmap(const DrawContext& context, Bitmap* bitmap, Transfer transfer)
{
    if (!bitmap || !bitmap->handle)
        return 0;
    return OnDevice(context, 0, [&](HDC dc) {
        const IntPoint size = bitmap->size();
        // The size is passed along because the transfers need the bitmap's own extent as the
        // source area, whatever the target area is.
        return WithBitmapSelected(dc, *bitmap, [&](HDC memory) { return int(transfer(dc, memory, size)); });
    });
}

}

// ---- text

void DrawContext::textOut(const IntPoint& p, const char* text)
{
    if (!text)
        return;
    OnDevice(*this, 0, [&](HDC dc) { return int(TextOutA(dc, p.x, p.y, text, int(std::strlen(text)))); });
}

// Gives each character its own advance. The array must hold at least one entry per character of
// text, since the system reads as many as the string is long.
void DrawContext::textOutSpaced(const IntPoint& p, const char* text, const int* advances)
{
    if (!text || !advances)
        return;
    OnDevice(*this, 0, [&](HDC dc) {
        return int(ExtTextOutA(dc, p.x, p.y, 0, nullptr, text, UINT(std::strlen(text)), advances));
    });
}

// Works in three passes: breaks the text into lines that fit, finds the top from the number of
// lines, then aligns and draws each line. hAlign and vAlign take 0 for centred and 1 for right or
// bottom; other values mean left or top.
IntRect DrawContext::drawWrappedText(const IntRect& r, const char* text, int hAlign, int vAlign,
                                     const Colour* textColourIn, const Colour* backgroundColourIn)
{
    if (!hdc() || !text)
        return IntRect();
    FpuGuard guard{*this};
    // Equal top and bottom mean no lower limit: lines are then never cut for lack of height, and
    // vAlign is ignored.
    const bool bounded = r.bottom != r.top;
    const int bottom = bounded ? r.bottom : INT_MAX;

    // The letter X sets the measures. If it is 8 by 16, a line takes 17 units, and a rectangle
    // from 0 to 100 leaves 4 free on each side, so left is 4, right is 96 and 92 are available.
    const IntPoint x = textExtent("X");
    const int h = x.y + 1;
    const int left = r.left + x.x / 2;
    const int right = r.right - x.x / 2;
    const int available = right - left;

    Colour oldText, oldBackground;
    if (textColourIn)
        oldText = setTextColor(*textColourIn);
    if (backgroundColourIn)
        oldBackground = setBkColor(*backgroundColourIn);

    // Tabs are expanded before measuring. As a blank ends a word below, the eight blanks also
    // become places where the line may break.
    String all;
    for (const char* c = text; *c; ++c) {
        if (*c == '\t')
            all.appendRepeated(' ', 8);
        else
            all.appendChar(*c);
    }

    // Arithmetic near an unbounded bottom is kept in 64 bits.
    auto roomBelow = [&](long long y, long long need) { return y + need < (long long)bottom; };
    std::vector<String> lines;
    long long y = r.top;
    const char* rest = all.c_str();
    const char* const textEnd = rest + all.length();
    while (rest < textEnd) {
        // A newline at the very end adds no blank line, because rest then equals textEnd and the
        // loop stops. Two in a row give an empty paragraph, which takes one line height.
        const char* newline = std::strchr(rest, '\n');
        const char* paragraphEnd = newline ? newline : textEnd;
        String paragraph;
        for (const char* c = rest; c < paragraphEnd; ++c)
            paragraph.appendChar(*c);
        rest = newline ? newline + 1 : textEnd;

        if (paragraph.isEmpty()) {
            lines.emplace_back();
            y += h;
            continue;
        }
        const char* words = paragraph.c_str();
        const char* wordsEnd = words + paragraph.length();
        // A new line is started only while more than half its height remains above the bottom, so
        // the last one may be cut off by less than half.
        while (words < wordsEnd && roomBelow(y, h / 2)) {
            String line;
            bool holdsWord = false;
            while (words < wordsEnd) {
                const char* blank = std::strchr(words, ' ');
                // A word keeps the blank that follows it: "ab cd" is taken as "ab " and "cd". The
                // blank therefore counts in the width test.
                const char* wordEnd = blank && blank < wordsEnd ? blank + 1 : wordsEnd;
                String candidate(line);
                for (const char* c = words; c < wordEnd; ++c)
                    candidate.appendChar(*c);
                // The whole candidate line is measured each time instead of adding up word widths.
                // Reaching the available width exactly already counts as too wide.
                if (textExtent(candidate).x < available) {
                    line = candidate;
                    holdsWord = true;
                    words = wordEnd;
                    continue;
                }
                // The word moves to the next line only if a further full line fits below. With y
                // at 0, a line height of 17 and a bottom of 30, 34 is not below 30, so this line
                // is shortened with dots instead.
                if (holdsWord && roomBelow(y, 2LL * h))
                    break; // the word starts the next line
                // The word is consumed before it is shortened. Without this step a single word
                // wider than the rectangle would be tried again forever in an unbounded rectangle.
                words = wordEnd;
                String shortened(candidate);
                line.assign("");
                while (true) {
                    // Characters are dropped from the line and the new word together until the
                    // rest fits with the dots. The loop ends at the latest when nothing is left to
                    // drop, so a very narrow rectangle cannot hold it up.
                    shortened.dropRight(1);
                    String trial(shortened);
                    trial.append("...");
                    if (textExtent(trial).x < available) {
                        line = trial;
                        break;
                    }
                    if (shortened.isEmpty())
                        break;
                }
                break;
            }
            if (!line.isEmpty()) {
                lines.push_back(line);
                y += h;
            }
        }
    }

    long long top = r.top;
    const long long n = (long long)lines.size();
    // Three lines of 17 take 51: between 0 and 100 they start at 24 when centred and at 49 when
    // set to the bottom. Text taller than the rectangle then starts above r.top.
    if (bounded) {
        if (vAlign == 0)
            top = r.top + (bottom - n * h - r.top) / 2;
        else if (vAlign == 1)
            top = bottom - n * h;
    }
    y = top;
    int widest = 0;
    for (const String& line : lines) {
        if (!line.isEmpty()) {
            // For left 4, right 96 and a width of 50, the line starts at 25 when centred and at 46
            // when right-aligned.
            const int width = textExtent(line).x;
            int lineX = left;
            if (hAlign == 0)
                lineX = left + (right - width - left) / 2;
            else if (hAlign == 1)
                lineX = right - width;
            textOut(IntPoint(lineX, int(y)), line.c_str());
            widest = std::max(widest, width);
        }
        y += h;
    }

    // The colours are put back only where they were changed, and only after the last line is
    // drawn, since textOut uses the context's current ones.
    if (textColourIn)
        setTextColor(oldText);
    if (backgroundColourIn)
        setBkColor(oldBackground);
    // The answer begins at r.top even if the text was centred or set to the bottom, so its height
    // includes the space above the first line.
    return IntRect(left, r.top, left + widest, int(y - 1));
}

// ---- pixels and lines

int DrawContext::setPixel(const IntPoint& p, Colour colour)
{
    return AtClampedPoint(*this, p, [&](HDC dc, IntPoint a) {
        // SetPixel answers with a colour, and black is 0, so success is told by comparing with
        // CLR_INVALID and not by testing for zero.
        return SetPixel(dc, a.x, a.y, colour.value) != CLR_INVALID ? 1 : 0;
    });
}

int DrawContext::setPixelInPenColour(const IntPoint& p)
{
    return AtClampedPoint(*this, p, [&](HDC dc, IntPoint a) {
        Pen* pen = currentPen();
        // Without a current pen the pixel becomes black. The answer is the system's colour value
        // as an int, not the 1 or 0 of setPixel.
        return int(SetPixel(dc, a.x, a.y, pen ? pen->colour.value : 0));
    });
}

Colour DrawContext::pixel(const IntPoint& p)
{
    return OnDevice(*this, Colour(), [&](HDC dc) {
        IntPoint a = Clamped(p);
        COLORREF value = GetPixel(dc, a.x, a.y);
        // A point the system cannot read gives the same default Colour as a context without a
        // device, so the caller cannot tell the two apart.
        return value == CLR_INVALID ? Colour() : Colour::fromValue(value);
    });
}

int DrawContext::moveTo(const IntPoint& p)
{
    return AtClampedPoint(*this, p, [](HDC dc, IntPoint a) { return MoveToEx(dc, a.x, a.y, nullptr); });
}

int DrawContext::lineTo(const IntPoint& p)
{
    return AtClampedPoint(*this, p, [](HDC dc, IntPoint a) { return LineTo(dc, a.x, a.y); });
}

int DrawContext::line(const IntPoint& p, const IntPoint& q)
{
    return OnDevice(*this, 0, [&](HDC dc) {
        IntPoint a = p;
        IntPoint b = q;
        // The segment is clipped as a whole, because limiting each end separately would change its
        // slope. Nothing is drawn when no part lies within the limit.
        if (!ClipSegmentToGdiLimit(a, b))
            return 0;
        MoveToEx(dc, a.x, a.y, nullptr);
        // LineTo leaves out the end pixel, so a line from x 0 to 10 paints 0 to 9 with a one-pixel
        // pen. The current position ends at b.
        return int(LineTo(dc, b.x, b.y));
    });
}

// Changes the caller's array: points beyond the limit are replaced before drawing. Fewer than two
// points draw nothing and give 0.
int DrawContext::polyline(IntPoint* points, int count)
{
    HDC dc = hdc();
    if (!dc || !points || count < 2)
        return 0;
    FpuGuard guard{*this};
    for (int i = 0; i + 1 < count; ++i)
        if (!ClipSegmentToGdiLimit(points[i], points[i + 1])) {
            // A segment wholly outside still reaches the system as points inside the limit.
            ClampToGdiLimit(points[i]);
            ClampToGdiLimit(points[i + 1]);
        }
    static_assert(sizeof(IntPoint) == sizeof(POINT));
    return Polyline(dc, reinterpret_cast<const POINT*>(points), count);
}

int DrawContext::polylines(DynPtrArray<IntPointArray>& list)
{
    int all = 1;
    // A null or failing entry turns the answer to 0 but does not stop the others from being drawn.
    // An empty list gives 1.
    for (IntPointArray* points : list)
        if (!points || !polyline(*points))
            all = 0;
    return all;
}

// ---- shapes

int DrawContext::outlineRect(const IntRect& r)
{
    return OnClampedRect(*this, r, [](HDC dc, const RECT& c) {
        // The fifth point repeats the first to close the outline. Polyline uses the pen alone and
        // leaves the inside untouched, while Rectangle also fills it with the current brush.
        POINT points[5] = {{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}, {c.left, c.top}};
        return Polyline(dc, points, 5);
    });
}

int DrawContext::rectangle(const IntRect& r)
{
    return OnClampedRect(*this, r,
                         [](HDC dc, const RECT& c) { return Rectangle(dc, c.left, c.top, c.right, c.bottom); });
}

int DrawContext::polygon(IntPoint* points, int count)
{
    if (!points || count <= 0)
        return 0;
    return OnDevice(*this, 0, [&](HDC dc) { return int(Polygon(dc, ClampedPoints(points, count), count)); });
}

// Fills through a path, so no outline is drawn with the pen, unlike polygon. The caller's points
// are limited in place.
int DrawContext::fillPolygon(IntPoint* points, int count, Brush* brush)
{
    HDC dc = hdc();
    if (!dc || !points || count <= 0)
        return 0;
    FpuGuard guard{*this};
    ClampedPoints(points, count);
    // The matching pop happens only for a non-null brush, so this relies on pushBrush adding
    // nothing to the stack when given null.
    pushBrush(brush);
    int result = 0;
    // Between BeginPath and EndPath the moves and lines are collected instead of drawn. FillPath
    // then paints the inside with the current brush and discards the path.
    if (BeginPath(dc)) {
        MoveToEx(dc, points[0].x, points[0].y, nullptr);
        for (int i = 1; i < count; ++i)
            LineTo(dc, points[i].x, points[i].y);
        CloseFigure(dc);
        EndPath(dc);
        result = FillPath(dc);
    }
    if (brush)
        popBrush();
    return result;
}

int DrawContext::ellipse(const IntRect& r)
{
    return OnClampedRect(*this, r, [](HDC dc, const RECT& c) { return Ellipse(dc, c.left, c.top, c.right, c.bottom); });
}

int DrawContext::circle(const IntPoint& centre, int radius)
{
    // The radius becomes a bounding box: centre (50, 50) with radius 10 gives the rectangle from
    // 40 to 60 both ways.
    return ellipse(IntRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius));
}

int DrawContext::arc(const IntPoint& corner1, const IntPoint& corner2, const IntPoint& start, const IntPoint& end)
{
    return OnDevice(*this, 0, [&](HDC dc) {
        // The two corners span the ellipse's box. Start and end need not lie on the curve: the
        // system takes the rays from the centre through them.
        IntPoint a = Clamped(corner1), b = Clamped(corner2), s = Clamped(start), e = Clamped(end);
        return int(Arc(dc, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y));
    });
}

// ---- rectangle fills

int DrawContext::fillRect(const IntRect& r, Brush* brush)
{
    // Without a brush the context's current one is used. This differs from frameRect, which draws
    // nothing in that case.
    if (!brush)
        brush = currentBrush();
    if (!brush || !brush->handle)
        return 0;
    return OnClampedRect(*this, r, [&](HDC dc, const RECT& c) { return FillRect(dc, &c, brush->hbrush()); });
}

// Covers the margin with up to four strips, skipping sides where inner reaches outer. For outer 0,
// 0, 100, 100 and inner 10, 20, 90, 80, they are x 0 to 10, y 0 to 20, x 90 to 100 and y 80 to
// 100. Each spans the full outer length, so corners are painted twice.
void DrawContext::fillOutside(const IntRect& outer, const IntRect& inner, Brush* brush)
{
    if (outer.left < inner.left)
        fillRect(IntRect(outer.left, outer.top, inner.left, outer.bottom), brush);
    if (outer.top < inner.top)
        fillRect(IntRect(outer.left, outer.top, outer.right, inner.top), brush);
    if (inner.right < outer.right)
        fillRect(IntRect(inner.right, outer.top, outer.right, outer.bottom), brush);
    if (inner.bottom < outer.bottom)
        fillRect(IntRect(outer.left, inner.bottom, outer.right, outer.bottom), brush);
}

int DrawContext::invertRect(const IntRect& r)
{
    // Inverting the same rectangle a second time brings the old pixels back.
    return OnClampedRect(*this, r, [](HDC dc, const RECT& c) { return InvertRect(dc, &c); });
}

int DrawContext::frameRect(const IntRect& r, Brush* brush)
{
    if (!brush || !brush->handle)
        return 0;
    return OnClampedRect(*this, r, [&](HDC dc, const RECT& c) { return FrameRect(dc, &c, brush->hbrush()); });
}

int DrawContext::focusRect(const IntRect& r)
{
    // The system draws this frame by exclusive or, so a second call with the same rectangle
    // removes it.
    return OnClampedRect(*this, r, [](HDC dc, const RECT& c) { return DrawFocusRect(dc, &c); });
}

void DrawContext::gradientRect(const IntRect& r, Colour fromColour, Colour toColour, int step)
{
    if (!hdc() || r.right == r.left)
        return;
    FpuGuard guard{*this};
    if (step < 1)
        step = 1;
    // A reversed rectangle is drawn as the mirror image: fromColour at r.left, bands running leftward.
    const int direction = r.right > r.left ? 1 : -1;
    const int width = std::abs(r.right - r.left);
    // Counts the steps between bands, not the bands, so that the last full band reaches toColour:
    // a width of 100 in steps of 10 has ten bands and nine changes. The minimum of 1 avoids a
    // division by zero.
    int n = width / step - 1;
    if (n < 1)
        n = 1;
    // Kept as doubles so that small changes add up: a difference of 10 over 99 steps would be lost
    // in whole numbers.
    double red = fromColour.red(), green = fromColour.green(), blue = fromColour.blue();
    const double stepRed = double(toColour.red() - fromColour.red()) / n;
    const double stepGreen = double(toColour.green() - fromColour.green()) / n;
    const double stepBlue = double(toColour.blue() - fromColour.blue()) / n;
    for (int offset = 0; offset < width; offset += step) {
        const Colour band{int(red), int(green), int(blue)};
        const int x = r.left + direction * offset;
        if (step == 1) {
            // One pen per band, deleted at once, so the objects held never grow with the width.
            SolidPenScope pen(*this, band);
            // The end pixel at r.bottom is left out by LineTo, which matches the lower edge that
            // fillRect leaves out in the wider bands.
            line(IntPoint(x, r.top), IntPoint(x, r.bottom));
        } else {
            // The last band is cut at the width: with 105 in steps of 10, the eleventh is only 5
            // wide.
            const int reach = std::min(offset + step, width);
            const int x2 = r.left + direction * reach;
            Brush brush(band);
            // For a reversed rectangle x2 lies left of x, so the edges are sorted: from 100 to 0
            // in steps of 10, the first band covers 90 to 100.
            fillRect(IntRect(std::min(x, x2), r.top, std::max(x, x2), r.bottom), &brush);
        }
        // A width that is no multiple of step has an extra band past toColour. Going from 0 to 255
        // with 105 by 10, it would reach about 283 without the limit.
        red = std::clamp(red + stepRed, 0.0, 255.0);
        green = std::clamp(green + stepGreen, 0.0, 255.0);
        blue = std::clamp(blue + stepBlue, 0.0, 255.0);
    }
}

void DrawContext::hatchRect(const IntRect& r, Colour colour)
{
    if (!hdc())
        return;
    FpuGuard guard{*this};
    SolidPenScope pen(*this, colour);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Makes x minus y even on every hatch line, whatever the corner, so the hatching of
    // neighbouring rectangles meets. With left 3 and top 0, f is 1 and the first line starts at x
    // 4.
    const int f = ((r.left & 1) != (r.top & 1)) ? 1 : 0;
    for (int i = f; i < width; i += 2) {
        // The diagonals run down to the right at 45 degrees. In a rectangle 10 wide and 6 high at
        // the origin, the first would end at (10, 10), so both coordinates go back by 4 to (6, 6),
        // which keeps the slope.
        IntPoint end(r.right, r.top + (width - i));
        if (end.y > r.bottom) {
            end.x -= end.y - r.bottom;
            end.y = r.bottom;
        }
        line(IntPoint(r.left + i, r.top), end);
    }
    // Covers the lines that start on the left edge. With f at 0 it begins at 2, because the
    // corner's diagonal was already drawn by the first loop.
    for (int j = 2 - f; j < height; j += 2) {
        IntPoint end(r.left + (height - j), r.bottom);
        if (end.x > r.right) {
            end.y -= end.x - r.right;
            end.x = r.right;
        }
        line(IntPoint(r.left, r.top + j), end);
    }
}

// ---- bitmaps, icons and transfers

int DrawContext::drawBitmap(const IntPoint& p, Bitmap* bitmap)
{
    return TransferBitmap(*this, bitmap, [&](HDC dc, HDC memory, IntPoint size) {
        return BitBlt(dc, p.x, p.y, size.x, size.y, memory, 0, 0, SRCCOPY);
    });
}

int DrawContext::drawBitmapStretched(const IntRect& r, Bitmap* bitmap)
{
    return TransferBitmap(*this, bitmap, [&](HDC dc, HDC memory, IntPoint size) {
        return StretchBlt(dc, r.left, r.top, r.width(), r.height(), memory, 0, 0, size.x, size.y, SRCCOPY);
    });
}

int DrawContext::drawIcon(const IntPoint& p, Icon* icon, int flags)
{
    if (!icon || !icon->handle)
        return 0;
    return OnDevice(*this, 0, [&](HDC dc) {
        // A zero width and height leave the size to flags: the system's icon size with
        // DI_DEFAULTSIZE, otherwise the icon's own.
        return int(DrawIconEx(dc, p.x, p.y, icon->hicon(), 0, 0, 0, nullptr, UINT(flags)));
    });
}

// This context is the source and target the destination, and both must have a device. s is in this
// context's coordinates, t in the target's.
int DrawContext::blitTo(DrawContext* target, const IntRect& s, const IntRect& t, unsigned rop)
{
    HDC dc = hdc();
    if (!dc || !target || !target->hdc())
        return 0;
    FpuGuard guard{*this};
    // Equal sizes take the plain copy; only a change of size goes through the scaling call.
    if (s.width() == t.width() && s.height() == t.height())
        return BitBlt(target->hdc(), t.left, t.top, t.width(), t.height(), dc, s.left, s.top, rop);
    return StretchBlt(target->hdc(), t.left, t.top, t.width(), t.height(), dc, s.left, s.top, s.width(), s.height(),
                      rop);
}

void DrawContext::paintBackground(Bitmap* bitmap, bool stretch, bool centred, Colour fillColour)
{
    HDC dc = hdc();
    if (!dc || !bitmap || !bitmap->handle)
        return;
    FpuGuard guard{*this};
    IntRect target;
    if (centred) {
        const IntPoint extent = viewportExtent();
        const int cx = extent.x, cy = extent.y;
        // Centres the area on the logical origin and keeps odd sizes whole: an extent of 101 runs
        // from -50 to 51.
        target = IntRect(-cx / 2, -cy / 2, -cx / 2 + cx, -cy / 2 + cy);
    } else {
        const IntPoint surface = size();
        const int width = surface.x, height = surface.y;
        target = IntRect(0, 0, width, height);
        const int ox = viewportOrigin().x, oy = viewportOrigin().y;
        if (ox != 0 || oy != 0) {
            Brush fill(fillColour);
            // A moved origin uncovers a strip beside the bitmap area. With width 200 and ox 30,
            // the view spans -30 to 170 and -30 to 0 is filled; with ox -30 it spans 30 to 230 and
            // 200 to 230 is filled.
            if (ox > 0)
                fillRect(IntRect(-ox, -oy, 0, height - oy), &fill);
            else if (ox < 0)
                fillRect(IntRect(width, -oy, width - ox, height - oy), &fill);
            if (oy > 0)
                fillRect(IntRect(-ox, -oy, width - ox, 0), &fill);
            else if (oy < 0)
                fillRect(IntRect(-ox, height, width - ox, height - oy), &fill);
        }
    }
    if (stretch) {
        drawBitmapStretched(target, bitmap);
        return;
    }
    const IntPoint tile = bitmap->size();
    // A tile without extent would never advance the loops below.
    if (tile.x <= 0 || tile.y <= 0)
        return;
    WithBitmapSelected(dc, *bitmap, [&](HDC memory) {
        // All tiles share one memory context. Those at the right and bottom are drawn in full and
        // may reach past target.
        for (int x = target.left; x < target.right; x += tile.x)
            for (int y = target.top; y < target.bottom; y += tile.y)
                BitBlt(dc, x, y, tile.x, tile.y, memory, 0, 0, SRCCOPY);
        return 1;
    });
}
