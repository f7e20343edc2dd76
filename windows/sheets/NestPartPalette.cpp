/*
 * Shows the nestable parts of a job as a scrolling bar of cells, from which a part is taken by a
 * click or by dragging it out, or handled through a right-button menu. refill fetches the parts
 * from the job, accepts sifts them and insertIndex puts the larger ones first in shown; filter
 * then rebuilds cells, whose entries are indexes into shown. refill and updatePart clear
 * layoutValid, and the next paint runs recomputeLayout before it draws. The mouse handlers share
 * one press through pressed, pressButton and pressedLook until endPress ends it. choosePart then
 * sends MsgPartChosen to the window and refreshes the part's cell when the answer is not zero.
 */
#include "windows/sheets/NestPartPalette.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "nesting/NestOptions.h"
#include "nesting/NestPartList.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Text numbers for DictionaryText. PalUnlimitedQuantity is written in a cell in place of the
// count, PalUnlimited is the menu entry.
enum : int {
    PalUnlimitedQuantity = 10109,
    PalNoMaterial = 554,
    PalNothingToNest = 10108,
    PalUnlimited = 556,
    PalNoneLeft = 10107,
    PalProperties = 264,
    PalItem = 239,
    PalPart = 766,
};

COLORREF PalRef(int index) { return GetSysColor(index); }

// Measures in the font selected into dc at that moment, so the font has to be selected before a
// text is measured.
int PalTextWidth(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

// Draws a two-line edge just inside r: light at the top left and dark at the bottom right when
// raised, the other way round when pressed. The right and bottom edges of r themselves stay
// outside, as in a RECT.
void PalFrame3D(HDC dc, const IntRect& r, bool raised)
{
    HPEN light = CreatePen(PS_SOLID, 1, PalRef(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, PalRef(COLOR_BTNSHADOW));
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, raised ? light : black);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, raised ? black : light);
    LineTo(dc, r.right - 1, r.bottom - 1);
    // LineTo leaves out its end pixel, so the line runs to left - 1 to colour the corner pixel at
    // left.
    LineTo(dc, r.left - 1, r.bottom - 1);
    SelectObject(dc, shadow);
    if (raised) {
        MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
        LineTo(dc, r.right - 2, r.bottom - 2);
        LineTo(dc, r.right - 2, r.top);
    } else {
        MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
        LineTo(dc, r.left + 1, r.top + 1);
        LineTo(dc, r.right - 1, r.top + 1);
    }
    // The old pen goes back first, because GDI does not delete a pen that is still selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(shadow);
    DeleteObject(black);
}

} // namespace

// openJob may be null; the lists then stay empty and the bar shows its message text instead of
// cells.
NestPartPalette::NestPartPalette(Window* parent, Job* openJob)
    : Panel(parent, new LayoutRule(), WS_CHILD | WS_BORDER | WS_VSCROLL | WS_CLIPSIBLINGS, 0), job(openJob)
{
    // The cell size is set once here, converted to pixels; layout, hit testing and the bar sizes
    // all derive from it.
    const IntPair pixels = IntPair(44, 44).inPixels();
    cell = IntPoint(pixels.x, pixels.y);
    setText(DictionaryText(2356));
    setBackgroundColour(SystemColour(COLOR_APPWORKSPACE), false);
    refill();
}

NestPartPalette::~NestPartPalette() = default;

// ---- the lists

bool NestPartPalette::accepts(JobPart* part) const
{
    // The null test has to come first, since updatePart passes its argument on unchecked. A part
    // without pieces passes unless onlyWithQuantity is on, and one without geometry is refused
    // because there is nothing to draw.
    return part && part->material == shownMaterial && part->gauge == shownGauge &&
           (part->hasQuantityLeft() || !onlyWithQuantity) && part->geometry;
}

// The sort key of the bar: a part of 30 x 40 gives 50.
double NestPartPalette::diagonalOf(JobPart& part)
{
    const Size size = part.extents();
    return std::hypot(size.width(), size.height());
}

// Finds the first entry whose diagonal is smaller in whole units, which keeps the list descending.
// Equal whole units do not count as smaller, so a new part goes behind its equals: with 120.9,
// 80.2 and 35.0 shown, 80.7 gets index 2. The answer -1 means that no entry is smaller and the
// part belongs at the end.
int NestPartPalette::insertIndex(const std::vector<double>& shownDiagonals, double diagonal)
{
    for (size_t i = 0; i < shownDiagonals.size(); ++i)
        if (std::trunc(shownDiagonals[i]) < std::trunc(diagonal))
            return static_cast<int>(i);
    return -1;
}

// Refills even when both values are unchanged, so it also serves to read the job's parts anew.
void NestPartPalette::setMaterial(int material, int gauge)
{
    shownMaterial = material;
    shownGauge = gauge;
    refill();
}

void NestPartPalette::setQuantityOnly(bool on)
{
    // The flag is an int, so it is brought to a truth value before the comparison; an unchanged
    // setting costs no refill.
    if ((onlyWithQuantity != 0) == on)
        return;
    onlyWithQuantity = on ? 1 : 0;
    refill();
}

void NestPartPalette::refill()
{
    all.setSize(0);
    shown.setSize(0);
    if (job)
        job->collectNestableParts(all, nullptr);
    // Runs parallel to shown: each part's diagonal is inserted at the same place as the part,
    // otherwise insertIndex would answer for another order.
    std::vector<double> diagonals;
    for (JobPart* part : all) {
        if (!accepts(part))
            continue;
        const int at = insertIndex(diagonals, diagonalOf(*part));
        shown.insertAt(part, at);
        diagonals.insert(at < 0 ? diagonals.end() : diagonals.begin() + at, diagonalOf(*part));
    }
    // Only marks the layout as stale; the scroll range is worked out at the next paint, when the
    // client size is known.
    layoutValid = 0;
    filter();
    if (handle())
        invalidate();
}

void NestPartPalette::filter()
{
    // Parts whose item left the job go; the cells are what remains.
    DynPtrArray<JobPart> current(false);
    // Without a job, current stays empty and the loop below clears shown entirely.
    if (job)
        job->collectNestableParts(current, nullptr);
    // Runs backwards so that a removal does not shift the entries still to be tested.
    for (int i = shown.count() - 1; i >= 0; --i)
        if (current.indexOf(shown.at(i)) < 0)
            shown.removeAt(i, false);
    // Cells hold indexes, not pointers, so they have to be rebuilt after every insertion into or
    // removal from shown.
    cells.clear();
    for (int i = 0; i < shown.count(); ++i)
        cells.push_back(i);
}

// Brings one part's cell in line with its present state: repainted, inserted or removed. The
// answer is 1 only when the part was shown and stays; insertion, removal and a part that is
// neither shown nor accepted all give 0.
int NestPartPalette::updatePart(JobPart* part)
{
    const int at = shown.indexOf(part);
    const bool passes = accepts(part);
    if (at >= 0 && passes) {
        invalidatePart(at);
        return 1;
    }
    if (at < 0 && passes) {
        // The diagonals are not kept between calls, so they are measured again in the order of
        // shown before the place is looked up.
        std::vector<double> diagonals;
        for (JobPart* p : shown)
            diagonals.push_back(diagonalOf(*p));
        shown.insertAt(part, insertIndex(diagonals, diagonalOf(*part)));
    } else if (at >= 0) {
        shown.removeAt(at, false);
    } else {
        return 0;
    }
    filter();
    layoutValid = 0;
    if (handle())
        invalidate();
    return 0;
}

// Puts the part itself in the list first and answers how many others joined it, so 0 still means
// that one part was added. Only a null part leaves the list untouched.
int NestPartPalette::collectEquals(JobPart* part, NestPartList& list, const NestOptions* options)
{
    if (!part)
        return 0;
    list.add(part, 0);
    // In shape mode parts of one size go on together when the strips ask for it.
    if (!options || !options->strips.isLayoutMode() || !options->strips.stripSwitch)
        return 0;
    const double t = CurrentUnits().tolerance();
    const Size size = part->extents();
    int added = 0;
    for (JobPart* other : shown) {
        if (!other || other == part)
            continue;
        const Size otherSize = other->extents();
        // Width is compared with width and height with height. At a tolerance of 0.1 a part of 100
        // x 50 matches one of 100.05 x 50, but not one of 50 x 100.
        if (std::fabs(otherSize.width() - size.width()) <= t && std::fabs(otherSize.height() - size.height()) <= t) {
            list.add(other, 0);
            ++added;
        }
    }
    return added;
}

// The largest of the parts' shorter box sides, plus three gaps. Boxes of 200 x 80 and 120 x 90
// with a gap of 5 give 90 + 15 = 105; when no part counts, the answer is the three gaps alone.
double NestPartPalette::largestShortSide(double gap)
{
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    double largest = 0;
    for (JobPart* part : shown) {
        if (!part || !part->hasQuantityLeft())
            continue;
        // The geometry as it is cut, tools and all.
        std::unique_ptr<Part> output(part->makeOutputPart(uint32_t(OutputWithTools)));
        if (!output)
            continue;
        Extent box;
        output->extents(box, MaskSelectableContour);
        if (box.isValid())
            largest = std::max(largest, std::min(box.width(), box.height()));
    }
    // Pairs with the push above; the loop leaves rounds by continue and not by return, so this
    // line is reached and the cursor restored.
    if (Application* app = TheApp())
        app->popBusyCursor(this);
    return 3 * gap + largest;
}

int NestPartPalette::choosePart(int index)
{
    // An index from outside the list or a bar without a window chooses nothing and gives 0.
    if (index < 0 || index >= shown.count() || !handle())
        return 0;
    // The pointer is fetched before the message goes out, because the index may stand for another
    // part once the receiver has acted.
    JobPart* part = shown.at(index);
    // SendMessage waits for the answer, so the part's quantity can be looked at straight
    // afterwards.
    const LRESULT placed = SendMessageA(handle(), MsgPartChosen, 0, index);
    if (placed)
        updatePart(part);
    return placed ? 1 : 0;
}

// ---- texts

String NestPartPalette::quantityText(const JobPart& part)
{
    if (part.unlimited)
        return String(DictionaryText(PalUnlimitedQuantity));
    String text;
    text.format("x%i", part.remaining);
    return text;
}

// Writes the size with as many decimals as fit beside the quantity, with one pixel between them.
// At 3 decimals 12.3456 x 7.5 is tried as "12.346 x 7.500", then "12.35 x 7.50", then "12.3 x
// 7.5".
String NestPartPalette::sizeText(double width, double height, int decimals, int contentWidth, int quantityWidth,
                                 const TextWidth& measure)
{
    String text;
    for (int d = std::max(decimals, 1);; --d) {
        String format;
        // The doubled percent signs survive this first formatting: d = 2 yields the format "%1.2f
        // x %1.2f" for the next line.
        format.format("%%1.%df x %%1.%df", d, d);
        text.format(format.c_str(), width, height);
        // One decimal is the floor and is returned even when it is too wide, which also ends the
        // loop.
        if (d <= 1 || measure(text.c_str()) + quantityWidth + 1 <= contentWidth)
            return text;
    }
}

// Cuts a name to the width but tries to keep what follows its last dash. "Bracket-12" is tried as
// "Bracke...-12" down to "...-12", and then without the ending as "Bracket-1..." down to "...".
// fits may be null; it receives 0 when not even the dots were found to fit.
String NestPartPalette::shortenText(const String& text, int width, const TextWidth& measure, int* fits)
{
    auto answer = [fits](const String& s, int ok) {
        if (fits)
            *fits = ok;
        return s;
    };
    if (text.isEmpty())
        return answer(text, 1);
    if (width <= 0 || !measure)
        return answer(String("..."), 0);
    if (measure(text.c_str()) <= width)
        return answer(text, 1);
    const std::string whole(text.c_str());
    const size_t dash = whole.rfind('-');
    // A dash in first place is not taken as an ending, since no head would be left to shorten.
    std::string tail = dash != std::string::npos && dash > 0 ? whole.substr(dash) : std::string();
    for (int pass = 0; pass < 2; ++pass) {
        const size_t headEnd = tail.empty() ? whole.size() : dash;
        // The decrement in the test makes the first candidate one character shorter than the head,
        // and the last one has no head at all.
        for (size_t n = headEnd; n-- > 0;) {
            const std::string candidate = whole.substr(0, n) + "..." + tail;
            if (measure(candidate.c_str()) <= width)
                return answer(String(candidate.c_str()), 1);
        }
        if (tail.empty())
            break;
        // The second pass cuts the whole name, the part after the dash included.
        tail.clear();
    }
    return answer(String("..."), 0);
}

String NestPartPalette::emptyText() const
{
    if (!cells.empty())
        return String();
    // A negative material or gauge means that none has been set; otherwise the material is known
    // but has no part to show.
    return String(DictionaryText(shownMaterial < 0 || shownGauge < 0 ? PalNoMaterial : PalNothingToNest));
}

String NestPartPalette::menuText(int command)
{
    switch (command) {
    case CmdPaletteUnlimited: return String(DictionaryText(PalUnlimited));
    case CmdPaletteNoneLeft: return String(DictionaryText(PalNoneLeft));
    case CmdPaletteProperties: return String(DictionaryText(PalProperties));
    default: return String();
    }
}

// ---- layout

IntRect NestPartPalette::cellRect(int cellIndex) const
{
    const int place = cellIndex - scrollAt;
    IntRect client;
    const_cast<NestPartPalette*>(this)->clientRect(client);
    const int length = column ? cell.y : cell.x;
    // Neighbouring cells share one pixel line, so the pitch is one less than the cell. With a cell
    // of 44 and scrollAt 2, cell 4 lies at 2 * 43 = 86 and ends at 130. Cells before scrollAt get
    // negative positions.
    const int along = place * (length - 1);
    if (column)
        return IntRect(0, along, client.width(), along + cell.y);
    return IntRect(along, 0, along + cell.x, client.height());
}

// Answers an index into shown, not a cell number, or -1 where no part lies.
int NestPartPalette::partAt(const IntPoint& p) const
{
    IntRect client;
    const_cast<NestPartPalette*>(this)->clientRect(client);
    // Points outside the client area do arrive while the mouse is captured, and a cell cut off by
    // the edge would otherwise still be hit there.
    if (p.x < 0 || p.y < 0 || p.x >= client.width() || p.y >= client.height())
        return -1;
    // One cell more than visible is tested, since the last one may show only in part. On the pixel
    // line shared by two cells the earlier one wins.
    for (int i = scrollAt; i < static_cast<int>(cells.size()) && i < scrollAt + visible + 1; ++i) {
        const IntRect r = cellRect(i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return cells[size_t(i)];
    }
    return -1;
}

int NestPartPalette::cellOfPart(int partIndex) const
{
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == partIndex)
            return static_cast<int>(i);
    return -1;
}

// Works out how many whole cells fit, drops parts that left the job and sets the scroll bar. It
// needs the current client size, so paint calls it rather than the functions that change the
// lists.
void NestPartPalette::recomputeLayout()
{
    IntRect client;
    clientRect(client);
    const int length = column ? cell.y - 1 : cell.x - 1;
    // With cells of 44, a height of 400 gives 400 / 43 = 9. The count stays at least 1 so that
    // paging still moves in a very small bar.
    visible = std::max(1, (column ? client.height() : client.width()) / std::max(1, length));
    filter();
    const int count = static_cast<int>(cells.size());
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    // With this range and page Windows lets the thumb go as far as count - visible, the same limit
    // that onMessage keeps. For 12 cells with 9 visible that is 3.
    if (count > visible) {
        if (scrollAt > count - visible)
            scrollAt = 0;
        info.nMax = count - 1;
        info.nPage = static_cast<UINT>(visible);
        info.nPos = scrollAt;
    } else {
        scrollAt = 0;
    }
    if (handle())
        SetScrollInfo(handle(), column ? SB_VERT : SB_HORZ, &info, TRUE);
    layoutValid = 1;
}

void NestPartPalette::invalidatePart(int partIndex)
{
    const int at = cellOfPart(partIndex);
    if (at < 0 || !handle())
        return;
    const IntRect r = cellRect(at);
    invalidate(&r, true);
}

// Turns an offered size into the bar's own: the length is taken as offered, the other side is one
// cell plus room for the scroll bar. A square offer becomes a column.
void NestPartPalette::convertPoint(IntPoint& out, const IntPoint& offered)
{
    // A bar lower than it is wide becomes a row.
    column = !(offered.y < offered.x);
    out = column ? IntPoint(cell.x + GetSystemMetrics(SM_CXVSCROLL) + 2, offered.y)
                 : IntPoint(offered.x, cell.y + GetSystemMetrics(SM_CYHSCROLL) + 2);
    // The direction may have changed, and with it the cell length and the scroll bar in use.
    layoutValid = 0;
}

void NestPartPalette::defaultBarSize(IntPoint& out, int orientation)
{
    IntRect r;
    if (parent())
        parent()->clientRect(r);
    (void)orientation;
    // The default is a column whatever the orientation asked for, seven eighths of the parent's
    // height and at least one cell long: a parent of 800 gives 700.
    column = true;
    out = IntPoint(cell.x + GetSystemMetrics(SM_CXVSCROLL) + 2, std::max(cell.y, r.height() * 7 / 8));
}

int NestPartPalette::onSize(WindowMessage&)
{
    layoutValid = 0;
    invalidate();
    return 0;
}

// ---- painting

void NestPartPalette::drawCell(HDC__* dc, int partIndex, const IntRect& area, bool raised)
{
    JobPart* part = shown.at(partIndex);
    if (!part || !part->geometry)
        return;
    // Two pixels stay free at the right of the cell.
    IntRect r(area.left, area.top, area.right - 2, area.bottom);
    HBRUSH face = CreateSolidBrush(PalRef(COLOR_BTNFACE));
    RECT fill{r.left, r.top, r.right, r.bottom};
    FillRect(dc, &fill, face);
    DeleteObject(face);
    PalFrame3D(dc, r, raised);
    // The pressed content has the same size but lies one pixel further right and down, so the cell
    // seems to give way.
    IntRect content = raised ? IntRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2)
                             : IntRect(r.left + 3, r.top + 3, r.right - 1, r.bottom - 1);
    const int margin = static_cast<int>(0.1 * content.width());
    // Has to precede the measuring below, which works with the font selected in dc.
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    auto measure = [dc](const char* t) { return PalTextWidth(dc, t); };
    const String quantity = quantityText(*part);
    const Size size = part->extents();
    int shownDecimals = 3;
    CurrentUnits().decimals(&shownDecimals, nullptr);
    // The quantity's width goes in so that both texts can share the bottom row.
    const String sizeLine =
        sizeText(size.width(), size.height(), shownDecimals, content.width(), measure(quantity.c_str()), measure);
    SIZE textSize{};
    GetTextExtentPoint32A(dc, sizeLine.c_str(), static_cast<int>(std::strlen(sizeLine.c_str())), &textSize);
    const int rowTop = content.bottom - textSize.cy - 1;
    SetTextColor(dc, PalRef(COLOR_BTNTEXT));
    TextOutA(dc, content.left, rowTop, sizeLine.c_str(), static_cast<int>(std::strlen(sizeLine.c_str())));
    SIZE quantitySize{};
    GetTextExtentPoint32A(dc, quantity.c_str(), static_cast<int>(std::strlen(quantity.c_str())), &quantitySize);
    SetTextColor(dc, PalRef(COLOR_HIGHLIGHT));
    TextOutA(dc, content.right - quantitySize.cx - 1, content.bottom - quantitySize.cy - 1, quantity.c_str(),
             static_cast<int>(std::strlen(quantity.c_str())));
    IntRect picture(content.left + margin, content.top + margin, content.right - margin, rowTop - margin);
    // In a very small cell the picture is left out, and only the texts are drawn.
    if (picture.width() > 2 && picture.height() > 2) {
        DrawContext* context = drawContext();
        ViewTransform transform;
        Pen pen(SystemColour(COLOR_BTNTEXT));
        context->pushPen(&pen);
        IntRect box = picture;
        // drawPart relies on the transform that fitPart has set up, so nothing is drawn when the
        // fit fails.
        if (transform.fitPart(part->geometry, context, box, 0))
            transform.drawPart(part->geometry);
        context->popPen();
    }
    // The name comes after the picture and so stays readable where they overlap. A part without an
    // item has no name line.
    if (part->owner) {
        int fits = 0;
        const String name = shortenText(part->owner->name(), content.width(), measure, &fits);
        SetTextColor(dc, PalRef(COLOR_BTNTEXT));
        TextOutA(dc, content.left, content.top, name.c_str(), static_cast<int>(std::strlen(name.c_str())));
    }
    // A part with no pieces left is crossed out, over picture and name.
    if (!part->hasQuantityLeft()) {
        HPEN cross = CreatePen(PS_SOLID, 4, PalRef(COLOR_HIGHLIGHT));
        HGDIOBJ old = SelectObject(dc, cross);
        MoveToEx(dc, picture.left, picture.top, nullptr);
        LineTo(dc, picture.right, picture.bottom);
        MoveToEx(dc, picture.right, picture.top, nullptr);
        LineTo(dc, picture.left, picture.bottom);
        SelectObject(dc, old);
        DeleteObject(cross);
    }
    SelectObject(dc, oldFont);
}

int NestPartPalette::paint(WindowMessage&)
{
    if (!layoutValid)
        recomputeLayout();
    // Taken after the layout, which may have changed the scroll bar and the client area.
    HDC dc = drawContext()->hdc();
    if (!dc)
        return 1;
    IntRect client;
    clientRect(client);
    if (cells.empty()) {
        const String text = emptyText();
        NONCLIENTMETRICSA metrics{};
        // The size has to be filled in before the call, as Windows uses it to tell which form of
        // the structure it gets.
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
        HGDIOBJ oldFont = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(std::strlen(text.c_str())), &size);
        // Half the text height serves as margin on all four sides: a text of 200 x 16 gets a box
        // of 216 x 32.
        const int half = size.cy / 2;
        RECT box{(client.width() - size.cx) / 2 - half, (client.height() - size.cy) / 2 - half, 0, 0};
        box.right = box.left + size.cx + 2 * half;
        box.bottom = box.top + size.cy + 2 * half;
        HBRUSH highlight = CreateSolidBrush(PalRef(COLOR_HIGHLIGHT));
        HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        HGDIOBJ oldBrush = SelectObject(dc, highlight);
        HGDIOBJ oldPen = SelectObject(dc, white);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, PalRef(COLOR_HIGHLIGHTTEXT));
        TextOutA(dc, box.left + half, box.top + half, text.c_str(), static_cast<int>(std::strlen(text.c_str())));
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldFont);
        DeleteObject(highlight);
        DeleteObject(white);
        DeleteObject(font);
        return 1;
    }
    // The extra cell fills the space left behind the last whole one.
    const int last = std::min(static_cast<int>(cells.size()), scrollAt + visible + 1);
    for (int i = std::max(0, scrollAt); i < last; ++i) {
        const int partIndex = cells[size_t(i)];
        drawCell(dc, partIndex, cellRect(i), !(partIndex == pressed && pressedLook));
    }
    return 1;
}

// ---- the mouse

namespace {
// The casts to short keep the sign: with the mouse captured, x = -5 arrives as 65531 in the low
// word.
IntPoint PalPointOf(const WindowMessage& m)
{
    return IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
}
} // namespace

int NestPartPalette::onButtonDown(WindowMessage& m)
{
    // While one button is held, a press of the other is swallowed, so the first press keeps its
    // part and button.
    if (pressed >= 0)
        return 1;
    const int button = m.message == WM_RBUTTONDOWN ? 2 : m.message == WM_LBUTTONDOWN ? 1 : 0;
    if (!button)
        return 0;
    const int part = partAt(PalPointOf(m));
    if (part < 0)
        return 1;
    // A part without pieces left is not taken by the left button.
    if (button == 1 && !shown.at(part)->hasQuantityLeft())
        return 1;
    pressed = part;
    pressButton = button;
    buttonDown = 1;
    pressedLook = 1;
    // Without the capture, moves and the release outside the bar would not arrive, and dragging a
    // part out could not be noticed.
    SetCapture(handle());
    invalidatePart(part);
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    return 1;
}

// Callers copy pressed and pressedLook before calling, because both are reset here.
void NestPartPalette::endPress()
{
    const int was = pressed;
    if (GetCapture() == handle())
        ReleaseCapture();
    pressed = -1;
    buttonDown = 0;
    pressedLook = 0;
    // Comes after the reset, so that the cell is painted raised again.
    invalidatePart(was);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

int NestPartPalette::onMouseMove(WindowMessage& m)
{
    if (pressed < 0 || !buttonDown)
        return 0;
    const int over = partAt(PalPointOf(m));
    // partAt gives -1 outside the client area and also on empty space behind the last cell; both
    // end the press.
    if (over < 0) {
        // Dragged out of the bar: the part is placed.
        const int part = pressed;
        const int button = pressButton;
        // Ending the press first gives the mouse back before the receiver of the part starts to
        // work. The later button release then finds buttonDown cleared and does not place the part
        // again.
        endPress();
        if (button == 1)
            choosePart(part);
        return 1;
    }
    // Over another cell the pressed one springs up, and it goes down again when the mouse returns.
    const int look = over == pressed ? 1 : 0;
    if (look != pressedLook) {
        pressedLook = look;
        invalidatePart(pressed);
    }
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    return 1;
}

int NestPartPalette::onButtonUp(WindowMessage& m)
{
    if (!buttonDown || (m.message != WM_LBUTTONUP && m.message != WM_RBUTTONUP))
        return 0;
    const int part = pressed;
    const bool chosen = pressedLook != 0;
    const int button = pressButton;
    endPress();
    // Released over another cell, the press counts as withdrawn.
    if (!chosen)
        return 1;
    if (button == 1) {
        choosePart(part);
    } else {
        menuPart = part;
        showMenu(PalPointOf(m));
    }
    return 1;
}

// Runs the menu for the part at menuPart. Entries that do not apply are greyed, so toggling
// unlimited and opening the properties need a part with an item.
void NestPartPalette::showMenu(const IntPoint& client)
{
    JobPart* part = shown.at(menuPart);
    if (!part)
        return;
    HMENU menu = CreatePopupMenu();
    const bool mayUnlimited = part->owner != nullptr;
    AppendMenuA(menu, MF_STRING | (mayUnlimited ? 0 : MF_GRAYED) | (part->unlimited ? MF_CHECKED : 0),
                CmdPaletteUnlimited, menuText(CmdPaletteUnlimited).c_str());
    AppendMenuA(menu, MF_STRING | (part->remaining > 0 ? 0 : MF_GRAYED), CmdPaletteNoneLeft,
                menuText(CmdPaletteNoneLeft).c_str());
    AppendMenuA(menu, MF_STRING | (part->owner ? 0 : MF_GRAYED), CmdPaletteProperties,
                menuText(CmdPaletteProperties).c_str());
    POINT at{client.x, client.y};
    ClientToScreen(handle(), &at);
    // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND; a menu closed
    // without a choice gives 0 and matches no branch.
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, handle(), nullptr);
    DestroyMenu(menu);
    if (chosen == CmdPaletteUnlimited) {
        part->unlimited = part->unlimited ? 0 : 1;
        updatePart(part);
    } else if (chosen == CmdPaletteNoneLeft && part->remaining > 0) {
        // The pieces no nest will take are simply not wanted any more.
        part->remaining = 0;
        // The part may now fail accepts when only parts with quantity are wanted, and its cell
        // then disappears.
        updatePart(part);
    } else if (chosen == CmdPaletteProperties && part->owner) {
        editProperties(part);
    }
    menuPart = -1;
}

// Opens the properties of the part's item at this part; the answer is 1 only when the changes were
// applied.
int NestPartPalette::editProperties(JobPart* part)
{
    JobItem* item = part ? part->owner : nullptr;
    if (!item)
        return 0;
    ItemPropertiesDialog properties(this, item->parts.indexOf(part), false, item);
    properties.run(1);
    // apply is reached only when everything was accepted, and a failed apply leaves the cells as
    // they are.
    if (!properties.allAccepted() || !properties.apply(this))
        return 0;
    // The item's parts may have changed size, quantity or material: each finds its place again.
    std::vector<JobPart*> parts(item->parts.begin(), item->parts.end());
    for (JobPart* each : parts)
        updatePart(each);
    return 1;
}

int NestPartPalette::onCommand(WindowMessage&) { return 0; }

int NestPartPalette::onMessage(WindowMessage& m)
{
    if (m.message == WM_VSCROLL || m.message == WM_HSCROLL) {
        const int count = static_cast<int>(cells.size());
        int at = scrollAt;
        switch (LOWORD(m.wParam)) {
        case SB_LINEUP: --at; break;
        case SB_LINEDOWN: ++at; break;
        case SB_PAGEUP: at -= visible; break;
        case SB_PAGEDOWN: at += visible; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: at = HIWORD(m.wParam); break;
        // Other scroll codes, such as the end of scrolling, need no move but count as handled.
        default: return 1;
        }
        // When there are fewer cells than fit, count - visible is negative, and the outer max
        // brings the position back to 0.
        at = std::max(0, std::min(at, count - visible));
        // At either end nothing has moved, so the bar is not repainted.
        if (at != scrollAt) {
            scrollAt = at;
            SetScrollPos(handle(), column ? SB_VERT : SB_HORZ, scrollAt, TRUE);
            invalidate();
        }
        return 1;
    }
    return Panel::onMessage(m);
}

int NestPartPalette::tooltipText(String& out, const IntPoint& point)
{
    const int part = partAt(point);
    if (part < 0)
        return 0;
    JobPart* p = shown.at(part);
    // The text is emptied first because a part without an item only appends to it; with an item,
    // the item's name comes before the part's label.
    out = "";
    if (p->owner)
        out.format("%s %s ", DictionaryText(PalItem), p->owner->fullName().c_str());
    out.appendFormat("%s %s", DictionaryText(PalPart), p->label().c_str());
    return 1;
}
