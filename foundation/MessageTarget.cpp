#include "foundation/MessageTarget.h"

#include <windows.h>

void WindowMessage::command(WindowMessage& record, LPARAM control, int id, int code)
{
    record.hwnd = nullptr;
    record.lParam = control;
    record.wParam = static_cast<WPARAM>(static_cast<unsigned>(code) * 65536u + (static_cast<unsigned>(id) & 0xFFFFu));
    record.message = WM_COMMAND;
}

bool WindowMessage::isButton(int kind) const
{
    switch (kind) {
    case 1: return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK;
    case 2: return message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
    case 3: return message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_MBUTTONDBLCLK;
    default: return false;
    }
}

bool WindowMessage::isDoubleClick() const
{
    return message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

void WindowMessage::itemNotice(WindowMessage& record, HWND hwnd, int id, CellNotice* notice)
{
    record.hwnd = hwnd;
    record.wParam = static_cast<WPARAM>(static_cast<intptr_t>(id));
    record.lParam = reinterpret_cast<LPARAM>(notice);
    record.message = MsgItemNotice;
}

bool HandlerEntry::sameAs(const HandlerEntry& other) const
{
    return target == other.target && invoke == other.invoke && std::memcmp(member, other.member, MemberSize) == 0
        && message == other.message && id == other.id && code == other.code && window == other.window;
}

MessageTarget::~MessageTarget()
{
    handlers.deleteAllObjects();
}

int MessageTarget::addEntry(const HandlerEntry& entry)
{
    for (HandlerEntry* e : handlers)
        if (e->sameAs(entry))
            return 0;
    handlers.insertAt(new HandlerEntry(entry), -1);
    return 1;
}

int MessageTarget::removeEntry(const HandlerEntry& entry)
{
    for (int i = 0; i < handlers.count(); ++i) {
        if (handlers.at(i)->sameAs(entry)) {
            handlers.removeAt(i, true);
            return 1;
        }
    }
    return 0;
}

int MessageTarget::removeHandlersOf(const void* target)
{
    int removed = 0;
    for (int i = handlers.count() - 1; i >= 0; --i) {
        if (handlers.at(i)->target == target) {
            handlers.removeAt(i, true);
            ++removed;
        }
    }
    return removed;
}

template <class Match> int MessageTarget::walk(WindowMessage& record, Match matches)
{
    for (int i = handlers.count() - 1; i >= 0; --i) {
        // The entry is copied: its handler may remove it (or others) while it runs.
        HandlerEntry entry = *handlers.at(i);
        if (!matches(entry))
            continue;
        if (int answer = entry.call(record))
            return answer;
        if (i > handlers.count())
            i = handlers.count();
    }
    return 0;
}

int MessageTarget::dispatch(WindowMessage& record)
{
    return walk(record, [&](const HandlerEntry& e) {
        return e.message == record.message && e.id == -1 && e.code == 0 && e.window == nullptr;
    });
}

int MessageTarget::dispatchCommand(WindowMessage& record)
{
    const int id = LOWORD(record.wParam);
    const unsigned code = HIWORD(record.wParam);
    const HWND control = reinterpret_cast<HWND>(record.lParam);
    return walk(record, [&](const HandlerEntry& e) {
        return e.message == WM_COMMAND && (e.id < 0 || e.id == id) && (e.window == nullptr || e.window == control)
            && (e.code == 0 || e.code == code);
    });
}

int MessageTarget::dispatchNotify(WindowMessage& record)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(record.lParam);
    const intptr_t id = header ? static_cast<intptr_t>(header->idFrom) : -1;
    const HWND from = header ? header->hwndFrom : nullptr;
    const unsigned code = header ? header->code : 0u;
    return walk(record, [&](const HandlerEntry& e) {
        if (e.message != WM_NOTIFY)
            return false;
        if (!header)
            return e.id < 0;
        return (e.id < 0 || e.id == id) && (e.window == nullptr || e.window == from) && (e.code == 0 || e.code == code);
    });
}
