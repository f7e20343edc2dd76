// A stand-in for the tablet interface's Wintab32.dll, for the tests alone and never installed. The controls
// tests reach it through WINEDLLOVERRIDES=wintab32=n from their own folder. It plays one tablet whose
// axes run 0 to 20,000 counts at 1,000 counts per inch, with two cursors; the tests queue pen packets
// (buttons, x, y) that it posts to the context's window as the interface does (0x7FF0, serial in wParam),
// send proximity (0x7FF5), and read back the context and button maps the program set. In no-tablet mode
// the default context is not there, as on a machine without a tablet.

#include "controls/Wintab.h"

#include <windows.h>

#include <cstring>
#include <deque>

namespace {

constexpr int32_t AxisMaximum = 20000;
constexpr uint32_t CountsPerInch = 1000;
constexpr unsigned CursorCount = 2;

bool tabletPresent = true;
int configAnswer = wintab::ConfigOk;
wintab::LogicalContext current{};
HWND contextWindow = nullptr;
int contextOpen = 0;
unsigned nextSerial = 1;
struct Queued {
    unsigned serial;
    wintab::Packet packet;
};
std::deque<Queued> queued;
uint8_t logicalMaps[CursorCount][32];
uint8_t systemMaps[CursorCount][32];
int setCalls = 0;

wintab::LogicalContext defaultContext()
{
    wintab::LogicalContext c{};
    std::strcpy(c.name, "Double tablet");
    c.options = wintab::OptionSystem;
    c.messageBase = wintab::MessageBase;
    c.buttonDownMask = 0xFFFF;
    c.inExtentX = AxisMaximum;
    c.inExtentY = AxisMaximum;
    c.outExtentX = AxisMaximum;
    c.outExtentY = AxisMaximum;
    return c;
}

unsigned copyOut(void* out, const void* data, unsigned size)
{
    if (out)
        std::memcpy(out, data, size);
    return size;
}

wintab::Context handleOf(int n)
{
    return reinterpret_cast<wintab::Context>(static_cast<intptr_t>(n));
}

} // namespace

extern "C" {

unsigned __stdcall WTInfoA(unsigned category, unsigned index, void* out)
{
    if (!tabletPresent)
        return 0;
    if (category == wintab::InfoDefaultContext) {
        wintab::LogicalContext c = defaultContext();
        return copyOut(out, &c, sizeof c);
    }
    if (category == wintab::InfoDevices && (index == wintab::DeviceX || index == wintab::DeviceY)) {
        wintab::Axis axis{0, AxisMaximum, wintab::UnitsInches, CountsPerInch << 16};
        return copyOut(out, &axis, sizeof axis);
    }
    if (category >= wintab::InfoCursors && category < wintab::InfoCursors + CursorCount) {
        const unsigned cursor = category - wintab::InfoCursors;
        if (index == wintab::CursorButtonMap)
            return copyOut(out, logicalMaps[cursor], 32);
        if (index == wintab::CursorSystemButtonMap)
            return copyOut(out, systemMaps[cursor], 32);
        static const char name[] = "Puck";
        return copyOut(out, name, sizeof name);
    }
    return 0;
}

wintab::Context __stdcall WTOpenA(HWND window, wintab::LogicalContext* context, int)
{
    if (!tabletPresent || !context)
        return nullptr;
    current = *context;
    contextWindow = window;
    return handleOf(++contextOpen);
}

int __stdcall WTClose(wintab::Context)
{
    contextWindow = nullptr;
    return 1;
}

int __stdcall WTPacket(wintab::Context, unsigned serial, void* out)
{
    // The interface drops older packets along with the one asked for.
    while (!queued.empty() && queued.front().serial <= serial) {
        Queued first = queued.front();
        queued.pop_front();
        if (first.serial == serial) {
            copyOut(out, &first.packet, sizeof first.packet);
            return 1;
        }
    }
    return 0;
}

int __stdcall WTGetA(wintab::Context, wintab::LogicalContext* out)
{
    copyOut(out, &current, sizeof current);
    return 1;
}

int __stdcall WTSetA(wintab::Context, wintab::LogicalContext* context)
{
    if (!context)
        return 0;
    current = *context;
    ++setCalls;
    return 1;
}

wintab::Manager __stdcall WTMgrOpen(HWND, unsigned)
{
    return tabletPresent ? handleOf(77) : nullptr;
}

int __stdcall WTMgrClose(wintab::Manager)
{
    return 1;
}

int __stdcall WTMgrDeviceConfig(wintab::Manager, unsigned, HWND)
{
    return configAnswer;
}

int __stdcall WTMgrCsrButtonMap(wintab::Manager, unsigned cursor, uint8_t* logical, uint8_t* system)
{
    if (cursor >= CursorCount || !logical || !system)
        return 0;
    std::memcpy(logicalMaps[cursor], logical, 32);
    std::memcpy(systemMaps[cursor], system, 32);
    return 1;
}

// ---- the tests' side

void __stdcall DoubleSetTablet(int present)
{
    tabletPresent = present != 0;
}

void __stdcall DoubleSetConfigAnswer(int answer)
{
    configAnswer = answer;
    std::memset(logicalMaps, 0, sizeof logicalMaps);
    std::memset(systemMaps, 0, sizeof systemMaps);
}

// Queues a packet and posts its notice to the context's window: buttons is the button word (event in the
// high half, button in the low half).
void __stdcall DoubleQueuePacket(unsigned buttons, int x, int y)
{
    const unsigned serial = nextSerial++;
    queued.push_back({serial, wintab::Packet{buttons, x, y}});
    PostMessageA(contextWindow, wintab::MessagePacket, serial, reinterpret_cast<LPARAM>(handleOf(contextOpen)));
}

void __stdcall DoubleProximity(int entering)
{
    PostMessageA(contextWindow, wintab::MessageProximity, reinterpret_cast<WPARAM>(handleOf(contextOpen)),
                 entering ? 1 : 0);
}

void __stdcall DoubleContext(wintab::LogicalContext* out)
{
    copyOut(out, &current, sizeof current);
}

void __stdcall DoubleButtonMaps(unsigned cursor, uint8_t* logical, uint8_t* system)
{
    if (cursor < CursorCount) {
        copyOut(logical, logicalMaps[cursor], 32);
        copyOut(system, systemMaps[cursor], 32);
    }
}

int __stdcall DoubleSetCalls()
{
    return setCalls;
}

} // extern "C"
