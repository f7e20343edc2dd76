/*
 * Wraps the common-controls tooltip window and keeps track of whether a tip is up. The constructor
 * makes the window and hooks its show and pop notices at the nearest ancestor that has a window;
 * those two handlers set showing, which disableWindow reads. The tool methods each build a fresh
 * record with toolRecord and send it to the control, which tells tools apart by the record's hwnd
 * and uId together.
 */
#include "controls/ToolTip.h"

#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// The tool record up to its text: the first form of the record, which every version of the control takes.
TOOLINFOA toolRecord(Window* control, const char* text, unsigned flags)
{
    // Because hwnd and uId form the tool's key, a control must have the same ancestor window when
    // its tool is changed or removed as when it was added. uId holds a window handle, so flags
    // must contain TTF_IDISHWND.
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = flags;
    info.hwnd = control->ancestorHandle();
    info.uId = reinterpret_cast<UINT_PTR>(control->handle());
    info.lpszText = text ? const_cast<char*>(text) : LPSTR_TEXTCALLBACKA;
    return info;
}

} // namespace

ToolTip::ToolTip(Window* owner, unsigned style) : Control(owner, new LayoutRule(), style, -1, -1, -1, ValueNone)
{
    setControlClass(TOOLTIPS_CLASSA);
    create();
}

ToolTip::~ToolTip()
{
    if (noticeOwner) {
        // The stored owner and window are used here, not handle(), so the removal matches the
        // registration even when the window has gone. noticeOwner must therefore outlive the
        // tooltip.
        noticeOwner->removeNotify(this, &ToolTip::onShow, -1, static_cast<unsigned>(TTN_SHOW), noticeWindow);
        noticeOwner->removeNotify(this, &ToolTip::onPop, -1, static_cast<unsigned>(TTN_POP), noticeWindow);
    }
}

void ToolTip::create()
{
    if (handle())
        return;
    Application* app = TheApp();
    HWND h = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, ancestorHandle(), nullptr,
                             app ? app->instance() : GetModuleHandleA(nullptr), nullptr);
    if (!h)
        return;
    bindHandle(h, reinterpret_cast<intptr_t>(&SubclassProc));
    registerNotices();
}

void ToolTip::registerNotices()
{
    Window* owner = ancestorWithHandle();
    if (!owner || noticeOwner)
        return;
    noticeOwner = owner;
    noticeWindow = handle();
    owner->onNotify(this, &ToolTip::onShow, -1, static_cast<unsigned>(TTN_SHOW), noticeWindow);
    owner->onNotify(this, &ToolTip::onPop, -1, static_cast<unsigned>(TTN_POP), noticeWindow);
}

int ToolTip::onShow(WindowMessage&)
{
    showing = 1;
    // Zero leaves the placing of the tip to the control.
    return 0;
}

int ToolTip::onPop(WindowMessage&)
{
    showing = 0;
    return 0;
}

int ToolTip::addTool(Window* control, const char* text)
{
    if (!control || !control->handle() || !handle())
        return 0;
    // TTF_SUBCLASS lets the control watch the tool's mouse messages itself, so nobody has to relay
    // them.
    TOOLINFOA info = toolRecord(control, text, TTF_IDISHWND | TTF_SUBCLASS);
    return SendMessageA(handle(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) ? 1 : 0;
}

int ToolTip::setToolText(Window* control, const char* text)
{
    if (!control || !control->handle() || !handle())
        return 0;
    TOOLINFOA info = toolRecord(control, text, TTF_IDISHWND | TTF_SUBCLASS);
    // This message has no result: the 1 below says that it was sent, not that the tool was found.
    SendMessageA(handle(), TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
    return 1;
}

int ToolTip::removeTool(Window* control)
{
    if (!control || !control->handle() || !handle())
        return 0;
    TOOLINFOA info = toolRecord(control, nullptr, TTF_IDISHWND);
    SendMessageA(handle(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    return 1;
}

void ToolTip::pop()
{
    if (handle())
        SendMessageA(handle(), TTM_POP, 0, 0);
}

void ToolTip::update()
{
    if (handle())
        SendMessageA(handle(), TTM_UPDATE, 0, 0);
}

void ToolTip::enableWindow()
{
    if (!handle())
        return;
    SendMessageA(handle(), TTM_ACTIVATE, TRUE, 0);
    EnableWindow(handle(), TRUE);
}

void ToolTip::disableWindow()
{
    if (!handle())
        return;
    if (showing)
        SendMessageA(handle(), TTM_POP, 0, 0);
    SendMessageA(handle(), TTM_ACTIVATE, FALSE, 0);
    EnableWindow(handle(), FALSE);
}
