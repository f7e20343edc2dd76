#include "controls/TextOutputWindow.h"

#include "controls/Control.h"
#include "controls/IntroWindow.h"
#include "controls/ScrollBar.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TabColumns = 16;
// What printf formats into; longer results are cut here rather than written past the buffer.
constexpr int FormatBufferSize = 1024;

void replaceColour(Colour*& slot, const Colour& colour)
{
    delete slot;
    slot = new Colour(colour);
}

} // namespace

String ExpandTabs(const char* text, int length, int startColumn)
{
    String out;
    int column = startColumn;
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\t') {
            const int spaces = TabColumns - column % TabColumns;
            for (int s = 0; s < spaces; ++s)
                out.appendChar(' ');
            column += spaces;
        } else {
            out.appendChar(text[i]);
            ++column;
        }
    }
    return out;
}

TextOutputWindow::TextOutputWindow(Window* parent, LayoutRule* rule, unsigned style, int lineLimit, bool anchor)
    : Panel(parent, rule, style | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE), maxLines(lineLimit),
      anchorTop(anchor ? 1 : 0)
{
    setKind(KindTextOutput);
    if (ScrollBar* down = ensureVerticalScrollBar())
        down->onScroll(this, &TextOutputWindow::onVerticalScroll);
    if (ScrollBar* across = ensureHorizontalScrollBar())
        across->onScroll(this, &TextOutputWindow::onHorizontalScroll);
    measure();
    refreshScrollBars();
}

TextOutputWindow::~TextOutputWindow()
{
    delete highlightColour;
    delete backColour;
    delete textColour;
    lines.deleteAllObjects();
}

const String& TextOutputWindow::line(int index) const
{
    static const String empty;
    const String* s = lines.at(index);
    return s ? *s : empty;
}

String TextOutputWindow::shownText() const
{
    String text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0)
            text.append("\r\n");
        text.appendString(*lines.at(i));
    }
    return text;
}

Font* TextOutputWindow::currentFont() const
{
    return drawContext() ? drawContext()->currentFont() : nullptr;
}

void TextOutputWindow::measure()
{
    DrawContext* context = drawContext();
    if (!context || !handle())
        return;
    context->begin();
    const IntPoint x = context->textExtent("X");
    context->end();
    charWidth = x.x;
    lineHeight = x.y;
}

void TextOutputWindow::clientRect(IntRect& out)
{
    Panel::clientRect(out);
    if (frameWidth > 0)
        out = IntRect(out.left + frameWidth, out.top + frameWidth, out.right - frameWidth, out.bottom - frameWidth);
}

Colour TextOutputWindow::colourOr(const Colour* colour, int systemIndex) const
{
    return colour ? *colour : SystemColour(systemIndex);
}

// -- text

void TextOutputWindow::clear()
{
    lines.deleteAllObjects();
    lineOpen = 0;
    longestLine = 0;
    leftColumn = 0;
    followEnd = 1;
    refreshScrollBars();
    invalidate();
}

int TextOutputWindow::append(const char* text)
{
    bool dropped = false;
    for (const char* p = text ? text : ""; *p;) {
        const char* newline = std::strchr(p, '\n');
        const int length = newline ? static_cast<int>(newline - p) : static_cast<int>(std::strlen(p));
        String* last = lineOpen ? lines.at(lines.count() - 1) : nullptr;
        const String part = ExpandTabs(p, length, last ? last->length() : 0);
        if (last) {
            last->appendString(part);
        } else {
            last = new String(part);
            lines.insertAt(last, -1);
            if (lines.count() >= maxLines) {
                String* oldest = lines.removeAt(0, false);
                if (oldest == last)
                    last = nullptr;
                delete oldest;
                dropped = true;
            }
        }
        if (last)
            longestLine = std::max(longestLine, last->length());
        lineOpen = newline ? 0 : 1;
        p += length + (newline ? 1 : 0);
    }
    refreshScrollBars();
    if (dropped || followEnd)
        invalidate();
    return 1;
}

int TextOutputWindow::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = printV(format, args);
    va_end(args);
    return n;
}

int TextOutputWindow::printV(const char* format, va_list args)
{
    if (!format)
        return 0;
    char buffer[FormatBufferSize];
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (n < 0)
        return 0;
    append(buffer);
    return std::min(n, FormatBufferSize - 1);
}

// -- appearance

void TextOutputWindow::setFont(Font* font)
{
    DrawContext* context = drawContext();
    if (!context || !font)
        return;
    delete context->popFont();
    context->pushFont(font);
    measure();
    refreshScrollBars();
    invalidate();
}

void TextOutputWindow::setBackColour(const Colour& colour, bool redraw)
{
    replaceColour(backColour, colour);
    if (redraw)
        invalidate();
}

void TextOutputWindow::setTextColour(const Colour& colour, bool redraw)
{
    replaceColour(textColour, colour);
    if (redraw)
        invalidate();
}

void TextOutputWindow::setHighlightColour(const Colour& colour, bool redraw)
{
    replaceColour(highlightColour, colour);
    if (redraw)
        invalidate();
}

void TextOutputWindow::setFrameWidth(int width, bool redraw)
{
    frameWidth = width;
    refreshScrollBars();
    if (redraw)
        invalidate();
}

// -- scrolling

int TextOutputWindow::visibleRows()
{
    IntRect content;
    clientRect(content);
    return lineHeight > 0 ? content.height() / lineHeight : 0;
}

void TextOutputWindow::refreshScrollBars()
{
    if (updating || charWidth == 0 || lineHeight == 0)
        return;
    IntRect content;
    clientRect(content);
    const int columns = content.width() / charWidth;
    const int rows = content.height() / lineHeight;
    if (maxLines < rows)
        maxLines = rows;
    ScrollBar* down = verticalScrollBar();
    ScrollBar* across = horizontalScrollBar();
    updating = 1;
    // Following the end with fewer lines than rows makes topLine negative: the last line sits in the
    // bottom row.
    if (followEnd)
        topLine = anchorTop ? 0 : lines.count() - rows;
    if (down) {
        down->setScroll(0, std::max(0, lines.count() - 1), rows, 1, false);
        down->setPosition(topLine, false, false);
        verticalPosition = down->position();
    }
    if (across) {
        across->setScroll(0, std::max(0, longestLine - 1), columns, 1, false);
        across->setPosition(leftColumn, false, false);
        horizontalPosition = across->position();
    }
    updating = 0;
    // The bars are drawn with the next paint: a burst of output repaints them once, not once per line.
    if (handle())
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

int TextOutputWindow::followView(ScrollBar* bar, int& shownPosition, int& first, bool vertical)
{
    if (updating || !bar)
        return 0;
    const int position = bar->position();
    const int n = position - shownPosition;
    shownPosition = position;
    if (n != 0) {
        first += n;
        IntRect content;
        clientRect(content);
        scrollRect(vertical ? 0 : -n * charWidth, vertical ? -n * lineHeight : 0, content);
    }
    return 1;
}

int TextOutputWindow::onVerticalScroll(WindowMessage&)
{
    if (followView(verticalScrollBar(), verticalPosition, topLine, true))
        followEnd = topLine >= lines.count() - visibleRows() ? 1 : 0;
    return 0;
}

int TextOutputWindow::onHorizontalScroll(WindowMessage&)
{
    followView(horizontalScrollBar(), horizontalPosition, leftColumn, false);
    return 0;
}

void TextOutputWindow::scrollBy(ScrollBar* bar, int delta)
{
    if (bar)
        bar->setPosition(bar->position() + delta, true, true);
}

// -- painting

int TextOutputWindow::eraseBackground(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context || lineHeight == 0)
        return 1;
    const Colour back = colourOr(backColour, COLOR_WINDOW);
    const Colour ink = colourOr(textColour, COLOR_WINDOWTEXT);
    Brush backBrush(back);
    IntRect client;
    Panel::clientRect(client);
    IntRect content;
    clientRect(content);
    const Colour oldText = context->setTextColor(ink);
    const Colour oldBack = context->setBkColor(back);
    const int oldMode = context->setBkMode(OPAQUE);
    const int x = content.left - charWidth * leftColumn;
    for (int y = content.top, row = 0; y < content.bottom; y += lineHeight, ++row) {
        const int bottom = std::min(y + lineHeight, content.bottom);
        const String* shown = lines.at(topLine + row);
        int textEnd = client.left;
        if (shown && topLine + row >= 0) {
            context->textOut(IntPoint(x, y), shown->c_str());
            textEnd = std::max(client.left, x + context->textExtent(*shown).x);
        }
        context->fillRect(IntRect(textEnd, y, content.right, bottom), &backBrush);
    }
    context->setBkMode(oldMode);
    context->setBkColor(oldBack);
    context->setTextColor(oldText);
    if (content.width() < client.width() || content.height() < client.height()) {
        Brush ring(GetFocus() == handle() ? colourOr(highlightColour, COLOR_HIGHLIGHT) : back);
        context->fillOutside(client, content, &ring);
    }
    return 1;
}

int TextOutputWindow::paint(WindowMessage&)
{
    return 0;
}

int TextOutputWindow::onSize(WindowMessage&)
{
    refreshScrollBars();
    invalidate();
    return 0;
}

// -- keys and mouse

int TextOutputWindow::onFocus(WindowMessage&)
{
    invalidate();
    return 0;
}

int TextOutputWindow::onKeyDown(WindowMessage& m)
{
    ScrollBar* down = verticalScrollBar();
    ScrollBar* across = horizontalScrollBar();
    switch (m.wParam) {
    case VK_TAB:
        return TabFromWindow(this);
    case VK_PRIOR: scrollBy(down, -visibleRows()); return 0;
    case VK_NEXT: scrollBy(down, visibleRows()); return 0;
    case VK_HOME:
        if (down)
            down->setPosition(0, true, true);
        return 0;
    case VK_END:
        if (down)
            down->setPosition(lines.count() - visibleRows(), true, true);
        return 0;
    case VK_LEFT: scrollBy(across, -1); return 0;
    case VK_RIGHT: scrollBy(across, 1); return 0;
    case VK_UP: scrollBy(down, -1); return 0;
    case VK_DOWN: scrollBy(down, 1); return 0;
    default: return 0;
    }
}

int TextOutputWindow::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    // The lines as the window's text, for screen readers and for the programs that drive a console from
    // outside (the message is carried across processes).
    case WM_GETTEXTLENGTH:
        return shownText().length();
    case WM_GETTEXT: {
        const String text = shownText();
        char* buffer = reinterpret_cast<char*>(m.lParam);
        const int room = static_cast<int>(m.wParam);
        if (!buffer || room <= 0)
            return 0;
        const int copied = std::min(text.length(), room - 1);
        std::memcpy(buffer, text.c_str(), static_cast<size_t>(copied));
        buffer[copied] = 0;
        return copied;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (handle())
            SetFocus(handle());
        return 0;
    default:
        return 0;
    }
}

int TextOutputWindow::onContextMenu(WindowMessage& m)
{
    IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    // From the keyboard the message carries (-1, -1): the menu opens at the mouse.
    if (at.x == -1 && at.y == -1)
        at = cursorPos();
    PopupMenu menu(this, at);
    menu.appendText("&Font", TextOutputFontCommand);
    if (menu.track(true, 0) == TextOutputFontCommand)
        chooseFont();
    return 0;
}

int TextOutputWindow::chooseFont()
{
    FontDialog dialog(this, currentFont(), colourOr(textColour, COLOR_WINDOWTEXT), false);
    dialog.setEffects(true);
    if (!dialog.run())
        return 0;
    setTextColour(dialog.colour(), false);
    if (Font* chosen = dialog.font())
        setFont(chosen);
    else
        invalidate();
    return 1;
}
