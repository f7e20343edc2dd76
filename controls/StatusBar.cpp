#include "controls/StatusBar.h"

#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <commctrl.h>

// ---- StatusPane

StatusPane::StatusPane(StatusBar* owner, const char* text, int paneWidth, int paneStyle)
    : textValue(text ? text : ""), bar(owner), width(paneWidth), style(paneStyle)
{
}

StatusPane::StatusPane(StatusBar* owner, Window* shown, int paneWidth, int paneStyle)
    : bar(owner), width(paneWidth), style(paneStyle), window(shown)
{
}

void StatusPane::setText(const char* value)
{
    textValue = value ? value : "";
}

String StatusPane::text() const
{
    return textValue;
}

int StatusPane::onPlaced(const IntRect& r)
{
    if (window)
        window->setRect(r, true);
    return 0;
}

// ---- Layout without a window

std::vector<int> StatusPartEdges(const std::vector<int>& widths, int right)
{
    if (widths.size() <= 1)
        return std::vector<int>(1, -1);
    std::vector<int> edges(widths.size());
    int r = right;
    for (size_t i = widths.size(); i-- > 0;) {
        edges[i] = r;
        r -= widths[i];
    }
    return edges;
}

// ---- StatusBar

StatusBar::StatusBar(Window* parent, const char* firstText, unsigned style, int id)
    : Control(parent, new LayoutRule(), style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, id, -1, -1, ValueNone)
{
    setKind(KindStatusBar);
    setControlClass(STATUSCLASSNAMEA);
    panes.insertAt(new StatusPane(this, firstText ? firstText : TheDictionary().text(StatusReadyMessage), -1, 0), -1);
    create();
}

StatusBar::~StatusBar()
{
    panes.deleteAllObjects();
}

void StatusBar::create()
{
    if (handle())
        return;
    unsigned bits = cachedStyle();
    HWND h = CreateStatusWindowA(static_cast<LONG>(bits), panes.at(0)->textValue.c_str(), ancestorHandle(),
                                 static_cast<UINT>(controlId()));
    if (!h)
        return;
    bindHandle(h, reinterpret_cast<intptr_t>(&SubclassProc));
    // The side comes from the style's low bits, which the dock rule takes over from the control.
    int side = DockBottom;
    if ((bits & CCS_BOTTOM) == CCS_BOTTOM) {
        bits &= ~static_cast<unsigned>(CCS_BOTTOM);
    } else if (bits & CCS_TOP) {
        side = DockTop;
        bits &= ~static_cast<unsigned>(CCS_TOP);
    }
    setStyle(bits | CCS_NORESIZE);
    IntRect r;
    windowRect(r);
    setLayoutRule(new DockLayoutRule(side, r.height()), false, false);
    LogFont status;
    setFont(new Font(SystemLogFont(status, SystemFontStatus)), false, true);
    if (parent() && parent()->layoutRule())
        parent()->layoutRule()->rearrange();
}

int StatusBar::dockSide() const
{
    auto* dock = dynamic_cast<DockLayoutRule*>(layoutRule());
    return dock ? dock->side() : 0;
}

int StatusBar::height() const
{
    auto* dock = dynamic_cast<DockLayoutRule*>(layoutRule());
    return dock ? dock->size() : 0;
}

int StatusBar::setHeight(int value)
{
    auto* dock = dynamic_cast<DockLayoutRule*>(layoutRule());
    if (!dock)
        return 0;
    const int previous = dock->size();
    dock->setSize(value);
    return previous;
}

int StatusBar::sendText(int index, const char* text, int style)
{
    if (!handle())
        return 0;
    return SendMessageA(handle(), SB_SETTEXTA, static_cast<WPARAM>(index | style), reinterpret_cast<LPARAM>(text))
               ? 1
               : 0;
}

String StatusBar::setPaneText(const char* text, int index)
{
    StatusPane* target = panes.at(index);
    if (!target || index < 0)
        return String();
    const String previous = target->text();
    const char* value = text ? text : index == 0 ? TheDictionary().text(StatusReadyMessage) : "";
    if (sendText(index, value, target->style))
        target->setText(value);
    return previous;
}

int StatusBar::setPaneStyle(int style, int index)
{
    StatusPane* target = panes.at(index);
    if (!target || index < 0 || !sendText(index, target->text().c_str(), style))
        return 0;
    target->style = style;
    return 1;
}

int StatusBar::addTextPane(int width, const char* text, int style)
{
    return addPane(new StatusPane(this, text, width, style));
}

int StatusBar::addPane(StatusPane* added)
{
    if (!added)
        return -1;
    added->bar = this;
    panes.insertAt(added, -1);
    const int index = panes.count() - 1;
    layoutPanes();
    sendText(index, added->text().c_str(), added->style);
    return index;
}

void StatusBar::layoutPanes()
{
    HWND h = handle();
    if (!h || panes.isEmpty())
        return;
    std::vector<int> widths;
    for (StatusPane* p : panes)
        widths.push_back(p->width);
    IntRect client;
    clientRect(client);
    std::vector<int> edges = StatusPartEdges(widths, client.right);
    SendMessageA(h, SB_SETPARTS, static_cast<WPARAM>(edges.size()), reinterpret_cast<LPARAM>(edges.data()));
    int repaint = 0;
    for (int i = 0; i < panes.count(); ++i) {
        RECT r{};
        const IntRect placed = SendMessageA(h, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))
                                   ? IntRect(r.left, r.top, r.right, r.bottom)
                                   : IntRect();
        repaint |= panes.at(i)->onPlaced(placed);
    }
    if (repaint)
        invalidate();
}

int StatusBar::onSize(WindowMessage&)
{
    layoutPanes();
    return 0;
}
