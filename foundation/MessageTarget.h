#pragma once
// The message record every window procedure builds, and the handler lists through which one object reacts
// to another's messages without deriving from it. Kept below the window classes because worker threads
// (which are no windows) carry handler lists too.

#include "foundation/DynPtrArray.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The same declarations as <windows.h> gives, so that this header needs none of it.
struct HWND__;
typedef HWND__* HWND;
typedef unsigned long long WPARAM;
typedef long long LPARAM;

// Program messages used across the framework.
enum : unsigned {
    MsgPositionChanged = 0x8000,
    MsgItemNotice = 0x8001,
    MsgThreadFinished = 0x8003,
    MsgThreadProgress = 0x8004,
    MsgChildDestroyed = 0x8018,
    MsgConsoleCommand = 0x8039,
    MsgDeferredCall = 0x8062,
    MsgUpdate = 0x8064,
    MsgUpdateRequest = 0x8066,
    MsgOutOfMemory = 0x8067,
    MsgDeleteLater = 0x8068,
};

// A control's report of a changed cell or item (program message 0x8001): column, row and a value whose
// meaning the sending control defines (a check list box sends its new check state).
struct CellNotice {
    int column = 0;
    int row = 0;
    intptr_t value = 0;

    CellNotice() = default;
    CellNotice(int column, int row, intptr_t value) : column(column), row(row), value(value) {}
};

struct WindowMessage {
    HWND hwnd = nullptr;
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    unsigned message = 0;

    WindowMessage() = default;
    WindowMessage(HWND hwnd, LPARAM lParam, WPARAM wParam, unsigned message)
        : hwnd(hwnd), lParam(lParam), wParam(wParam), message(message) {}

    // A WM_COMMAND from a control: the id keeps only its low 16 bits, as the platform packs it.
    static void command(WindowMessage& record, LPARAM control, int id, int code);
    // kind 1 left, 2 right, 3 middle button: its down, up and double-click messages.
    bool isButton(int kind) const;
    bool isDoubleClick() const;
    static void itemNotice(WindowMessage& record, HWND hwnd, int id, CellNotice* notice);
};

// One registration of a handler list: call handler on target when a message with these selectors arrives.
// id -1, code 0 and window null match anything.
struct HandlerEntry {
    using Invoker = int (*)(void* target, const unsigned char* member, WindowMessage& record);
    static constexpr int MemberSize = 16;

    void* target = nullptr;
    Invoker invoke = nullptr;
    unsigned char member[MemberSize] = {}; // the member-operation pointer, as bytes
    unsigned message = 0;
    int id = -1;
    unsigned code = 0;
    HWND window = nullptr;

    // Equal in all six fields (target, handler, message, id, code, window): the rule for duplicates
    // and removal.
    bool sameAs(const HandlerEntry& other) const;
    int call(WindowMessage& record) const { return invoke(target, member, record); }

    template <class T, class U>
    static HandlerEntry make(T* target, int (U::*handler)(WindowMessage&), unsigned message, int id,
                             unsigned code, HWND window)
    {
        static_assert(std::is_base_of_v<U, T>, "the handler must be an operation of the target");
        static_assert(sizeof(handler) <= MemberSize, "member-operation pointer too large");
        HandlerEntry entry;
        entry.target = static_cast<void*>(static_cast<U*>(target));
        entry.invoke = &invokeMember<U>;
        std::memcpy(entry.member, &handler, sizeof(handler));
        entry.message = message;
        entry.id = id;
        entry.code = code;
        entry.window = window;
        return entry;
    }

private:
    template <class U> static int invokeMember(void* target, const unsigned char* member, WindowMessage& record)
    {
        int (U::*handler)(WindowMessage&);
        std::memcpy(&handler, member, sizeof(handler));
        return (static_cast<U*>(target)->*handler)(record);
    }
};

// The owner of a handler list. Handlers answer nonzero for "handled, stop"; the newest registration is
// asked first.
class MessageTarget {
public:
    MessageTarget() = default;
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    // 1 when added, 0 for a registration equal in all six fields to one already present.
    template <class T, class U>
    int addHandler(T* target, int (U::*handler)(WindowMessage&), unsigned message, int id = -1,
                   unsigned code = 0, HWND window = nullptr)
    {
        return addEntry(HandlerEntry::make(target, handler, message, id, code, window));
    }
    // 1 when the equal entry was found and deleted.
    template <class T, class U>
    int removeHandler(T* target, int (U::*handler)(WindowMessage&), unsigned message, int id = -1,
                      unsigned code = 0, HWND window = nullptr)
    {
        return removeEntry(HandlerEntry::make(target, handler, message, id, code, window));
    }
    template <class T, class U>
    int onCommand(T* target, int (U::*handler)(WindowMessage&), int id = -1, unsigned code = 0, HWND window = nullptr)
    {
        return addHandler(target, handler, 273u /* WM_COMMAND */, id, code, window);
    }
    template <class T, class U>
    int removeCommand(T* target, int (U::*handler)(WindowMessage&), int id = -1, unsigned code = 0, HWND window = nullptr)
    {
        return removeHandler(target, handler, 273u, id, code, window);
    }
    template <class T, class U>
    int onNotify(T* target, int (U::*handler)(WindowMessage&), int id = -1, unsigned code = 0, HWND window = nullptr)
    {
        return addHandler(target, handler, 78u /* WM_NOTIFY */, id, code, window);
    }
    template <class T, class U>
    int removeNotify(T* target, int (U::*handler)(WindowMessage&), int id = -1, unsigned code = 0, HWND window = nullptr)
    {
        return removeHandler(target, handler, 78u, id, code, window);
    }

    int addEntry(const HandlerEntry& entry);
    int removeEntry(const HandlerEntry& entry);
    // Drops every registration whose target is the given object (an object that dies before the list).
    int removeHandlersOf(const void* target);
    int handlerCount() const { return handlers.count(); }

    // Each walks the entries from the newest to the oldest and answers the first nonzero handler result,
    // or 0. A handler may add or remove registrations while it runs; one that deletes this object must
    // answer nonzero.
    int dispatch(WindowMessage& record);
    int dispatchCommand(WindowMessage& record);
    int dispatchNotify(WindowMessage& record);

private:
    template <class Match> int walk(WindowMessage& record, Match matches);

    DynPtrArray<HandlerEntry> handlers; // owning, in registration order
};

// Registers owner's handler on source's list for program message 0x8003 (a worker's end, a grid's cell
// notice) with no selectors.
template <class T, class U>
int AddAppMessageHandler(MessageTarget* source, T* owner, int (U::*handler)(WindowMessage&))
{
    return source ? source->addHandler(owner, handler, MsgThreadFinished, -1, 0, nullptr) : 0;
}
// The target's own list.
template <class T, class U> int AddAppMessageHandler(T* target, int (U::*handler)(WindowMessage&))
{
    return AddAppMessageHandler(static_cast<MessageTarget*>(target), target, handler);
}
