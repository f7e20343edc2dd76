#include "plugins/barcodes/BarcodePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int DefaultNarrow = 33;       // hundredths of a millimetre
constexpr int DefaultBarHeight = 846;   // 24 points
constexpr int DefaultDpi = 300;
constexpr int DefaultFontPoints = 8;
const char* const DefaultFace = "Arial";
// A postal half bar against a full one, and the line height against the font's.
constexpr double ShortBarShare = 0.4;
constexpr double LineSpacing = 1.2;

// The largest side of a picture in dots: every sum of the layout stays well inside an int. A record whose
// sizes, resolution or font come to more (a damaged one) gets no picture rather than one of negative size.
constexpr double PictureLimit = double(1 << 28);

double DotsOf(double hundredthsOfMm, int dpi)
{
    return hundredthsOfMm / 100.0 / 25.4 * dpi;
}

int Dots(double hundredthsOfMm, int dpi)
{
    return int(std::lround(std::min(DotsOf(hundredthsOfMm, dpi), PictureLimit)));
}

struct Rect {
    int left, top, right, bottom;
};

struct TextLine {
    std::string text;
    int x, y;   // the top of the line at its centre
};

// The unturned picture: bars and texts in dots, with the resolution along and across the bars.
struct Picture {
    BarcodeLayout layout;
    std::vector<Rect> bars;
    std::vector<TextLine> texts;
    int lineHeight = 0;
    int fontHeight = 0;
    bool fits = true;
};

// The picture's sides worked out in double before any of it in int: whether they stay within the limit.
bool Fits(const BarcodeParameters& p, const BarcodeSymbol& symbol, int along, int across, double ratio, int points)
{
    const double module = std::max(1.0, std::round(DotsOf(p.narrowWidth > 0 ? p.narrowWidth : DefaultNarrow, along)));
    const double wide = std::max(module + 1, std::round(ratio * module));
    double width = (std::max(symbol.quietLeft, symbol.textLeft) + std::max(symbol.quietRight, symbol.textRight)) *
                   module;
    for (const BarcodeElement& e : symbol.elements)
        width += e.wide ? wide : e.units * module;
    const double line = std::max(1.0, std::round(double(points) * across / 72.0)) * LineSpacing;
    // Four lines at most (comment, upper text, text, the guards' half line) and two bearers.
    const double height = std::max(1.0, std::round(DotsOf(p.barHeight > 0 ? p.barHeight : DefaultBarHeight, across))) +
                          4 * line + 4 * module;
    return width <= PictureLimit && height <= PictureLimit;
}

Picture Lay(const BarcodeParameters& p, const BarcodeSymbol& symbol, const std::string& comment)
{
    const bool turned = p.orientation == 1 || p.orientation == 3;
    const int dpiX = p.dpiX > 0 ? p.dpiX : DefaultDpi, dpiY = p.dpiY > 0 ? p.dpiY : DefaultDpi;
    const int along = turned ? dpiY : dpiX, across = turned ? dpiX : dpiY;
    Picture picture;
    BarcodeLayout& l = picture.layout;
    const double ratio = std::clamp(p.ratio > 0 ? p.ratio / 10.0 : 2.5, 2.0, 3.0);
    const int points = p.fontName[0] && p.fontSize > 0 ? p.fontSize : DefaultFontPoints;
    if (!Fits(p, symbol, along, across, ratio, points)) {
        picture.fits = false;
        return picture;
    }
    const int narrow = p.narrowWidth > 0 ? p.narrowWidth : DefaultNarrow;
    l.module = std::max(1, Dots(narrow, along));
    l.wide = std::max(l.module + 1, int(std::lround(ratio * l.module)));
    l.gain = int(std::lround(std::clamp(p.gain, -70, 70) / 100.0 * l.module));
    l.barHeight = std::max(1, Dots(p.barHeight > 0 ? p.barHeight : DefaultBarHeight, across));
    picture.fontHeight = std::max(1, int(std::lround(double(points) * across / 72.0)));
    picture.lineHeight = int(std::lround(picture.fontHeight * LineSpacing));
    const int line = picture.lineHeight;

    const bool showText = !(p.options & BarcodeNoText);
    const bool textAbove = showText && (p.options & BarcodeTextAbove);
    const bool commentAbove = !comment.empty() && !(p.options & BarcodeCommentBelow);
    const bool quiet = p.options & BarcodeQuietZones;
    const bool placed = showText && !symbol.digits.empty();
    const int bearer = p.options & BarcodeBearerBars ? 2 * l.module : 0;

    int symbolWidth = 0;
    for (const BarcodeElement& e : symbol.elements)
        symbolWidth += e.wide ? l.wide : e.units * l.module;
    int left = quiet ? symbol.quietLeft * l.module : 0;
    int right = quiet ? symbol.quietRight * l.module : 0;
    if (placed) {
        left = std::max(left, symbol.textLeft * l.module);
        right = std::max(right, symbol.textRight * l.module);
    }
    l.width = left + symbolWidth + right;
    const int centre = left + symbolWidth / 2;

    int y = 0;
    if (commentAbove) {
        picture.texts.push_back({comment, centre, y});
        y += line;
    }
    if (showText && !symbol.upperText.empty()) {
        picture.texts.push_back({symbol.upperText, centre, y});
        y += line;
    }
    const bool hasAddOn = std::any_of(symbol.elements.begin(), symbol.elements.end(),
                                      [](const BarcodeElement& e) { return e.kind == BarcodeElement::AddOn; });
    if (textAbove) {
        if (!placed)
            picture.texts.push_back({symbol.text, centre, y});
        y += line;
    }
    const int digitsAbove = textAbove ? y - line : -1;
    y += bearer;
    const int barsTop = y;
    const int barsBottom = barsTop + l.barHeight;
    y = barsBottom + bearer;
    // Guard bars reach halfway into the digits below; an add-on's digits stand over its shorter bars.
    const int guardBottom = placed && !textAbove ? barsBottom + line / 2 : barsBottom;
    const int addOnTop = placed && hasAddOn ? barsTop + line : barsTop;
    const int digitsBelow = y;
    if (showText && !textAbove) {
        if (!placed)
            picture.texts.push_back({symbol.text, centre, y});
        y += line;
    }
    if (!comment.empty() && !commentAbove) {
        picture.texts.push_back({comment, centre, y});
        y += line;
    }
    l.height = y;

    if (bearer) {
        picture.bars.push_back({0, barsTop - bearer, l.width, barsTop});
        picture.bars.push_back({0, barsBottom, l.width, barsBottom + bearer});
    }
    const int shortTop = barsBottom - std::max(1, int(std::lround(l.barHeight * ShortBarShare)));
    int x = left;
    for (const BarcodeElement& e : symbol.elements) {
        const int w = e.wide ? l.wide : e.units * l.module;
        if (e.bar) {
            const int drawn = std::max(1, w + l.gain);
            const int from = x + (w - drawn) / 2;
            int top = barsTop, bottom = barsBottom;
            if (e.kind == BarcodeElement::Guard)
                bottom = guardBottom;
            else if (e.kind == BarcodeElement::AddOn) {
                top = addOnTop;
                bottom = guardBottom;
            } else if (e.kind == BarcodeElement::Short)
                top = shortTop;
            picture.bars.push_back({from, top, from + drawn, bottom});
        }
        x += w;
    }
    if (placed)
        for (const BarcodeDigit& d : symbol.digits) {
            const int dx = left + int(std::lround(d.centre * l.module));
            const int dy = d.overAddOn ? barsTop : textAbove ? digitsAbove : digitsBelow;
            picture.texts.push_back({std::string(1, d.character), dx, dy});
        }
    return picture;
}

// A point of the unturned picture (width w, height h) in the turned one, turned anticlockwise.
POINT Turn(int x, int y, int w, int h, int orientation)
{
    switch (orientation) {
    case 1: return {y, w - x};
    case 2: return {w - x, h - y};
    case 3: return {h - y, x};
    default: return {x, y};
    }
}

// Hundredths of a millimetre that give back exactly the dots when the caller converts them to dots again
// and drops the fraction.
int64_t Hundredths(int dots, int dpi)
{
    return int64_t(dots) * 2540 / dpi + 1;
}

} // namespace

BarcodeLayout LayOutBarcode(const BarcodeParameters& parameters, const BarcodeSymbol& symbol)
{
    return Lay(parameters, symbol, std::string()).layout;
}

int DrawBarcodePicture(const BarcodeParameters& p, const BarcodeSymbol& symbol, const std::string& comment,
                       METAFILEPICT& result)
{
    const Picture picture = Lay(p, symbol, comment);
    if (!picture.fits)
        return BarcodeStatusNoPicture;
    const int w = picture.layout.width, h = picture.layout.height;
    const int orientation = p.orientation >= 0 && p.orientation <= 3 ? p.orientation : 0;
    const bool turned = orientation == 1 || orientation == 3;
    const int outW = turned ? h : w, outH = turned ? w : h;
    const int dpiX = p.dpiX > 0 ? p.dpiX : DefaultDpi, dpiY = p.dpiY > 0 ? p.dpiY : DefaultDpi;
    // The size the caller is handed is a LONG of hundredths: a picture of a few dots at one dot per inch
    // can pass it.
    const int64_t xExt = Hundredths(outW, dpiX), yExt = Hundredths(outH, dpiY);
    if (xExt > INT32_MAX || yExt > INT32_MAX)
        return BarcodeStatusNoPicture;
    HDC dc = CreateMetaFileA(nullptr);
    if (!dc)
        return BarcodeStatusNoPicture;
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, outW, outH, nullptr);

    HBRUSH back = CreateSolidBrush(p.backColour & 0xFFFFFF);
    HBRUSH ink = CreateSolidBrush(p.barColour & 0xFFFFFF);
    HGDIOBJ oldBrush = SelectObject(dc, back);
    SelectObject(dc, GetStockObject(NULL_PEN));
    PatBlt(dc, 0, 0, outW, outH, PATCOPY);
    SelectObject(dc, ink);
    for (const Rect& r : picture.bars) {
        const POINT a = Turn(r.left, r.top, w, h, orientation), b = Turn(r.right, r.bottom, w, h, orientation);
        PatBlt(dc, std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y), PATCOPY);
    }
    SelectObject(dc, oldBrush);

    HFONT font = nullptr;
    if (!picture.texts.empty()) {
        LOGFONTA face = {};
        face.lfHeight = -picture.fontHeight;
        face.lfEscapement = face.lfOrientation = orientation * 900;
        face.lfWeight = p.options & BarcodeBold ? FW_BOLD : FW_NORMAL;
        face.lfItalic = p.options & BarcodeItalic ? 1 : 0;
        face.lfCharSet = DEFAULT_CHARSET;
        face.lfQuality = ANTIALIASED_QUALITY;
        const char* name = p.fontName[0] ? p.fontName : DefaultFace;
        std::strncpy(face.lfFaceName, name, LF_FACESIZE - 1);
        font = CreateFontIndirectA(&face);
    }
    if (font) {
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, p.textColour & 0xFFFFFF);
        SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
        for (const TextLine& t : picture.texts) {
            const POINT at = Turn(t.x, t.y, w, h, orientation);
            TextOutA(dc, at.x, at.y, t.text.c_str(), int(t.text.size()));
        }
        SelectObject(dc, oldFont);
    }
    HMETAFILE made = CloseMetaFile(dc);
    DeleteObject(back);
    DeleteObject(ink);
    if (font)
        DeleteObject(font);
    if (!made)
        return BarcodeStatusNoPicture;
    result.mm = MM_ANISOTROPIC;
    result.xExt = LONG(xExt);
    result.yExt = LONG(yExt);
    result.hMF = made;
    return 0;
}
