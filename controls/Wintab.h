#pragma once
// Our own small view of the published Wintab tablet interface (Wintab32.dll): the few records, numbers and
// entry points the digitizer uses, written from the interface's published description. The library is
// loaded by name when first needed and its entry points are looked up by their published ordinals.

#include <cstdint>

struct HWND__;
typedef HWND__* HWND;

namespace wintab {

using Context = void*;
using Manager = void*;
// Counts per unit as a 16.16 fixed-point number.
using Fix32 = uint32_t;

// Information categories and indexes.
enum : unsigned {
    InfoInterface = 1, InfoDefaultContext = 3, InfoDevices = 100, InfoCursors = 200,
    DeviceX = 12, DeviceY = 13,
    CursorButtonMap = 7, CursorSystemButtonMap = 8
};
// Context options, packet data bits, units, messages.
enum : unsigned {
    OptionSystem = 0x0001, OptionMessages = 0x0004,
    PacketButtons = 0x0040, PacketX = 0x0080, PacketY = 0x0100,
    UnitsInches = 1, UnitsCentimetres = 2,
    MessageBase = 0x7FF0, MessagePacket = 0x7FF0, MessageProximity = 0x7FF5
};
// Button events in the high half of a relative button word.
enum : unsigned { ButtonNone = 0, ButtonUp = 1, ButtonDown = 2 };
// System button actions, and the device configuration's answers.
enum : uint8_t { SystemLeftClick = 1, SystemRightClick = 4 };
enum : int { ConfigNone = 0, ConfigCancel = 1, ConfigOk = 2, ConfigRestart = 3 };

struct Axis {
    int32_t minimum;
    int32_t maximum;
    uint32_t units;
    Fix32 resolution;
};

// The logical context record (the interface's LOGCONTEXTA).
struct LogicalContext {
    char name[40];
    uint32_t options;
    uint32_t status;
    uint32_t locks;
    uint32_t messageBase;
    uint32_t device;
    uint32_t packetRate;
    uint32_t packetData;
    uint32_t packetMode;
    uint32_t moveMask;
    uint32_t buttonDownMask;
    uint32_t buttonUpMask;
    int32_t inOriginX, inOriginY, inOriginZ;
    int32_t inExtentX, inExtentY, inExtentZ;
    int32_t outOriginX, outOriginY, outOriginZ;
    int32_t outExtentX, outExtentY, outExtentZ;
    Fix32 sensitivityX, sensitivityY, sensitivityZ;
    int32_t systemMode;
    int32_t systemOriginX, systemOriginY, systemExtentX, systemExtentY;
    Fix32 systemSensitivityX, systemSensitivityY;
};

// A packet of the data this program asks for: buttons, X and Y, in the order of their bits.
struct Packet {
    uint32_t buttons;
    int32_t x;
    int32_t y;
};

// The entry points; each is null when the library or the entry is missing.
struct Functions {
    unsigned(__stdcall* info)(unsigned category, unsigned index, void* out) = nullptr;
    Context(__stdcall* open)(HWND window, LogicalContext* context, int enable) = nullptr;
    int(__stdcall* close)(Context context) = nullptr;
    int(__stdcall* managerClose)(Manager manager) = nullptr;
    int(__stdcall* buttonMap)(Manager manager, unsigned cursor, uint8_t* logical, uint8_t* system) = nullptr;
    int(__stdcall* deviceConfig)(Manager manager, unsigned device, HWND window) = nullptr;
    Manager(__stdcall* managerOpen)(HWND window, unsigned messageBase) = nullptr;
    int(__stdcall* set)(Context context, LogicalContext* record) = nullptr;
    int(__stdcall* get)(Context context, LogicalContext* record) = nullptr;
    int(__stdcall* packet)(Context context, unsigned serial, void* out) = nullptr;
};

// Loads the library on first use (without the system's file-error boxes) and looks every entry point up
// once.
const Functions& Interface();

} // namespace wintab
