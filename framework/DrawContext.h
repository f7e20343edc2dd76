#pragma once
// The one object through which the program draws. It wraps a device context that is acquired late
// (begin) and released early (end), and keeps beside it everything the caller set (colours, modes,
// origins and extents, the pushed pens, brushes, fonts and palettes), so the drawing state outlives the
// device context.
//
// Pushed objects stay their creator's: a pop hands the object back. Only what is still pushed when the
// context is destroyed is deleted with it.

#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

struct HDC__;
typedef HDC__* HDC;
struct HPEN__;
typedef HPEN__* HPEN;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HFONT__;
typedef HFONT__* HFONT;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;

class Bitmap;
class Brush;
class Font;
class Icon;
class Palette;
class Pen;
class Window;

class DrawContext {
public:
    // Unbound: begin makes a display device context.
    DrawContext();
    // Bound to a window: begin takes the window's device context.
    explicit DrawContext(Window* window);
    // A memory context compatible with other's device; takes other's drawing state (modes, colours,
    // origins and extents, scale override). Null other: the initial state.
    enum CompatibleTag { Compatible };
    DrawContext(CompatibleTag, DrawContext* other);
    static DrawContext* constructFor(Window* window) { return new DrawContext(window); }
    static DrawContext* constructCompatible(DrawContext* other) { return new DrawContext(Compatible, other); }
    // Ends a held device context, closes the theme and deletes what is still pushed.
    virtual ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // The drawing surface in pixels: a window's client size, else a device's resolution, else 0 x 0.
    virtual IntPoint size();

    // --- lifecycle
    // Only the outermost call acquires (dc, when given, is used and never released here); readBack takes
    // the state from the device instead of applying it. Answers the new depth.
    int begin(HDC dc = nullptr, int readBack = 0);
    // Only the outermost call releases; answers the remaining depth.
    int end();
    int beginCount() const { return depth; }
    // The device context while begun, else null; for system calls the context does not wrap.
    HDC hdc() const { return deviceContext; }
    Window* window() const { return boundWindow; }
    DrawContext* compatibleWith() const { return compatibleContext; }

    // --- drawing state: stored always, applied while a device context is held
    // Each answers the device's previous colour; black without a device context.
    Colour setTextColor(Colour colour);
    Colour setBkColor(Colour colour);
    Colour textColor() const { return textColour; }
    Colour bkColor() const { return backgroundColour; }
    int setBkMode(int mode);
    int bkMode() const { return backgroundMode; }
    int setMapMode(int mode);
    int mapMode() const { return mappingMode; }
    int setRop2(int rop);
    int rop2() const { return rasterOp; }
    int setPolyFillMode(int mode);
    int polyFillMode() const { return fillMode; }
    // Each answers the system call's result, 0 without a device context.
    int setWindowOrigin(const IntPoint& p);
    int setWindowExtent(const IntPoint& p);
    int setViewportOrigin(const IntPoint& p);
    int setViewportExtent(const IntPoint& p);
    IntPoint windowOrigin() const { return windowOrg; }
    IntPoint windowExtent() const { return windowExt; }
    IntPoint viewportOrigin() const { return viewportOrg; }
    IntPoint viewportExtent() const { return viewportExt; }
    Colour nearestColour(Colour colour);
    // 1: every graphics call resets the floating-point unit before returning (printers); other values
    // mark the kind of context only.
    int fpuReset() const { return fpuResetMode; }
    void setFpuReset(int mode) { fpuResetMode = mode; }

    // --- drawing-object stacks (null objects are ignored)
    void pushPen(Pen* pen);
    void pushBrush(Brush* brush);
    // measure non-zero: the character-width table is built for the font (and counted).
    void pushFont(Font* font, int measure = 0);
    void pushPalette(Palette* palette);
    // Each answers the removed object (the caller's again), or null on an empty stack.
    Pen* popPen();
    Brush* popBrush();
    Font* popFont();
    Palette* popPalette();
    Pen* currentPen() const { return pens.count() ? pens.at(pens.count() - 1) : nullptr; }
    Brush* currentBrush() const { return brushes.count() ? brushes.at(brushes.count() - 1) : nullptr; }
    Palette* currentPalette() const { return palettes.count() ? palettes.at(palettes.count() - 1) : nullptr; }
    // The top of the font stack, else the window's font, else null.
    Font* currentFont() const;
    int paletteInBackground() const { return backgroundPalette; }
    void setPaletteInBackground(int on) { backgroundPalette = on; }
    int penCount() const { return pens.count(); }
    int brushCount() const { return brushes.count(); }
    int fontCount() const { return fonts.count(); }
    int paletteCount() const { return palettes.count(); }

    // --- text measurement
    // (0, 0) without a device context or text.
    IntPoint textExtent(const char* text);
    IntPoint textExtent(const String& text) { return textExtent(text.c_str()); }
    // Advances from each character to the next. With the character table built: A(next) + B + C of each
    // character (the last one gets its full advance) and the answer 0; otherwise each character measured
    // alone, the answer their sum. Without a device context or text every entry becomes 0.
    int charWidths(const char* text, int count, int* widths);
    int charWidths(const String& text, int* widths);
    int buildCharTable(int counting);
    int releaseCharTable();
    int charTableUsers() const { return tableUsers; }
    bool hasCharTable() const { return charTable != nullptr; }

    // --- device metrics and coordinates (0 without a device context)
    int bitsPerPixel();
    int dpiX();
    int dpiY();
    double pixelsPerMmX();
    double pixelsPerMmY();
    double widthMm();
    double heightMm();
    // Both non-zero: an overriding resolution in pixels per millimetre; otherwise clears it. Both answer
    // the previous flag.
    int setScale(double x, double y);
    int copyScaleFrom(DrawContext* other);
    double scaleX();
    double scaleY();
    bool hasScale() const { return scaleSet != 0; }
    double logicalPerPixel();
    // Each begins and ends the context around itself when no device context is held.
    IntPoint deviceToLogical(int x, int y);
    IntPoint logicalToDevice(int x, int y);
    IntPoint deviceToLogical(const IntPoint& p) { return deviceToLogical(p.x, p.y); }
    IntPoint logicalToDevice(const IntPoint& p) { return logicalToDevice(p.x, p.y); }
    // Device units per logical unit under the mapping in force, measured over 128 logical units: the
    // scale a font description is made at (FontDescription::createFont). 1 when the span has no width.
    double fontScale();

    // --- clipping (device coordinates, not limited)
    void setClipRect(const IntRect& r);
    void clearClip();

    // --- visual-style themes (0 whenever themes are off or absent)
    int openTheme(Window* window, const char* className);
    int drawThemeBackground(int part, int state, const IntRect& r);
    IntRect themeContentRect(int part, int state, const IntRect& r);
    int closeTheme();
    bool hasTheme() const { return theme != nullptr; }

    // --- text output
    void textOut(const IntPoint& p, const char* text);
    void textOutSpaced(const IntPoint& p, const char* text, const int* advances);
    // Word-wraps text into r, with a margin of half an "X" inside each side. hAlign 0 centred, 1 right, else
    // left; vAlign 0 centred, 1 bottom, else top; null colours keep the context's. Equal top and bottom: no
    // height limit. Answers the rectangle the lines took, bottom at the last line's last row.
    IntRect drawWrappedText(const IntRect& r, const char* text, int hAlign, int vAlign,
                            const Colour* textColour = nullptr, const Colour* backgroundColour = nullptr);

    // --- pixels and lines (points are clamped, segments clipped to the coordinate limit)
    int setPixel(const IntPoint& p, Colour colour);
    int setPixelInPenColour(const IntPoint& p);
    Colour pixel(const IntPoint& p);
    int moveTo(const IntPoint& p);
    int lineTo(const IntPoint& p);
    // The last pixel is not drawn; 0 when the segment lies outside the limit.
    int line(const IntPoint& p, const IntPoint& q);
    // Clips each consecutive pair in the caller's array, in order; 0 for fewer than two points.
    int polyline(IntPoint* points, int count);
    int polyline(IntPointArray& points) { return polyline(points.points(), points.count()); }
    // 1 when every polyline was drawn (also for none).
    int polylines(DynPtrArray<IntPointArray>& list);

    // --- shapes
    int outlineRect(const IntRect& r);
    int rectangle(const IntRect& r);
    // Clamps the caller's points in place.
    int polygon(IntPoint* points, int count);
    // No outline; the brush (when given) is pushed for the duration and stays the caller's.
    int fillPolygon(IntPoint* points, int count, Brush* brush = nullptr);
    int ellipse(const IntRect& r);
    int circle(const IntPoint& centre, int radius);
    int arc(const IntPoint& corner1, const IntPoint& corner2, const IntPoint& start, const IntPoint& end);

    // --- rectangle fills (brush null: the current brush)
    int fillRect(const IntRect& r, Brush* brush = nullptr);
    void fillOutside(const IntRect& outer, const IntRect& inner, Brush* brush = nullptr);
    int invertRect(const IntRect& r);
    int frameRect(const IntRect& r, Brush* brush);
    int focusRect(const IntRect& r);
    // A horizontal gradient in vertical bands of step pixels from fromColour at the left edge.
    void gradientRect(const IntRect& r, Colour fromColour, Colour toColour, int step);
    // A 50 % diagonal hatch whose pixels all have x - y even, so neighbouring rectangles line up.
    void hatchRect(const IntRect& r, Colour colour);

    // --- bitmaps, icons and transfers
    int drawBitmap(const IntPoint& p, Bitmap* bitmap);
    int drawBitmapStretched(const IntRect& r, Bitmap* bitmap);
    int drawIcon(const IntPoint& p, Icon* icon, int flags);
    // BitBlt when both rectangles have the same size, else StretchBlt.
    int blitTo(DrawContext* target, const IntRect& sourceRect, const IntRect& targetRect, unsigned rop);
    // The bitmap stretched over, centred on the logical origin or tiled from the surface's corner.
    void paintBackground(Bitmap* bitmap, bool stretch, bool centred, Colour fillColour);

protected:
    // A device context that begin takes (and then owns) when nothing earlier applies; the printer
    // context and the bitmap display store theirs here.
    HDC storedDc = nullptr;
    int fpuResetMode = 0;

private:
    void initialState();
    void resetFpu() const;
    void applyState();
    void readState();
    HFONT topFontHandle() const;

    Window* boundWindow = nullptr;             // not owned
    DrawContext* compatibleContext = nullptr;  // not owned
    int depth = 0;
    void* theme = nullptr;
    HDC deviceContext = nullptr;
    int32_t* charTable = nullptr;              // A, B, C of the codes 0 to 255
    DynPtrArray<Pen> pens{false};
    DynPtrArray<Brush> brushes{false};
    DynPtrArray<Font> fonts{false};
    DynPtrArray<Palette> palettes{false};
    HBRUSH savedBrush = nullptr;
    HPEN savedPen = nullptr;
    HFONT savedFont = nullptr;
    HPALETTE savedPalette = nullptr;
    int ownsDc = 0;
    bool fromWindowDc = false;                 // released with ReleaseDC, not DeleteDC
    void* dcWindow = nullptr;                  // the window handle GetDC was given
    int backgroundPalette = 0;
    int scaleSet = 0;
    double scaleXValue = 0;
    double scaleYValue = 0;
    Colour textColour;
    Colour backgroundColour;
    IntPoint windowOrg;
    IntPoint viewportOrg;
    IntPoint windowExt;
    IntPoint viewportExt;
    int rasterOp = 0;
    int mappingMode = 0;
    int backgroundMode = 0;
    int fillMode = 0;
    int tableUsers = 0;
};

// The coordinate limit L of the older graphics layer: the application's value (0, no limit, on the NT
// family and without an application) unless overridden; -1 ends an override.
int GdiLimit();
void OverrideGdiLimit(int limit);
// Clamps x and y into [-L, L] in place; nothing when L is 0.
void ClampToGdiLimit(IntPoint& p);
// Cuts the segment, in place, to its part inside the square [-L, L]^2; answers 0 (points untouched)
// when no part lies inside, 1 otherwise and always when L is 0.
int ClipSegmentToGdiLimit(IntPoint& p, IntPoint& q);

// Tenths of a point to device units of the context (a display without one), negated for a font height.
IntPoint DecipointsToPixels(int cx, int cy, DrawContext* context = nullptr);
