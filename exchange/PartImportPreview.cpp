/*
 * Shows one part, or a short text in its place, in a child panel. The show method decides which:
 * it keeps the pointer, builds the band's text, sets the extents and asks for a repaint, and paint
 * works from that state. The part is borrowed, so its owner must call show again, with another
 * part or null, before destroying it.
 */
#include "exchange/PartImportPreview.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/PartPreviewView.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int { TextSize = 919 };

// The part keeps this share of the panel free on every side.
constexpr double PreviewMargin = 0.05;

}  // namespace

PartImportPreview::PartImportPreview(Window* parent, LayoutRule* rule)
    : DrawingView(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CLIENTEDGE)
{
    setBackgroundColour(ColoursOf(GetDatabase()).colourByName("NC_SH"), false);
    ShowScrollBar(handle(), SB_BOTH, FALSE);
}

int PartImportPreview::onSize(WindowMessage& m)
{
    // The base class goes first, so the bars end up hidden whatever it did to them.
    const int answer = DrawingView::onSize(m);
    ShowScrollBar(handle(), SB_BOTH, FALSE);
    return answer;
}

void PartImportPreview::show(Part* shown, const char* emptyText)
{
    part = shown;
    text = emptyText ? emptyText : "";
    band = "";
    Extent box;
    // Every contour counts: a raw read has not yet told outlines from holes.
    if (part)
        part->extents(box, MaskContour);
    if (part && box.isValid()) {
        band.format("%s: %s x %s", TheDictionary().text(TextSize), DisplayNumber(box.width()).c_str(),
                    DisplayNumber(box.height()).c_str());
        // The longer side sets the margin for both directions: a 100 x 50 box grows by 5 on every
        // side to 110 x 60. A box of no size grows by 1, so the extents keep a width and height
        // above zero.
        const double grow = PreviewMargin * std::max(box.width(), box.height());
        box.inflate(grow > 0 ? grow : 1);
        setExtents(box, false, nullptr);
        ShowScrollBar(handle(), SB_BOTH, FALSE);
    } else {
        // A part without valid extents is dropped as well, so paint falls back to the text and
        // shownPart answers null.
        part = nullptr;
    }
    invalidate();
}

void PartImportPreview::viewChanged(bool)
{
    invalidate();
}

IntRect PartImportPreview::drawingRect() const
{
    IntRect r = DrawingView::drawingRect();
    // With a band of 20, a panel up to 40 high keeps its full height for the part; from 41 on the
    // part gets what is left below the band.
    if (r.height() > 2 * bandHeight)
        r.top += bandHeight;
    return r;
}

int PartImportPreview::paint(WindowMessage&)
{
    IntRect client;
    clientRect(client);
    const ColourTable& colours = ColoursOf(GetDatabase());
    if (part) {
        PreviewContent content;
        content.part = part;
        content.showLines = false;
        DrawPreviewContent(transform, content, colours, nullptr, extents);
    }
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    dc->begin();
    HDC hdc = dc->hdc();
    const int mode = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    if (part) {
        RECT bandRect{client.left, client.top, client.right, client.top + bandHeight};
        FillRect(hdc, &bandRect, GetSysColorBrush(COLOR_BTNFACE));
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        RECT textRect = bandRect;
        textRect.left += 4;
        DrawTextA(hdc, band.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    } else {
        const Colour ink = colours.colourByName("TC_SL");
        SetTextColor(hdc, RGB(ink.red(), ink.green(), ink.blue()));
        RECT textRect{client.left + 8, client.top + 8, client.right - 8, client.bottom - 8};
        DrawTextA(hdc, text.c_str(), -1, &textRect, DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    SelectObject(hdc, oldFont);
    SetBkMode(hdc, mode);
    dc->end();
    return 1;
}
