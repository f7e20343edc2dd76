/*
 * Turns pen packets from a Wintab tablet into key presses, handler calls, mouse movement or pen
 * operations. The constructor opens a context on the main window; calibrate then runs a dialog
 * that takes two corner presses and yields the origin and the counts per millimetre. From then on
 * onPacket converts raw counts to template millimetres and offers each point to the mouse pad, the
 * fields and the pen operations, in that order. Fields and the mouse pad are refused before
 * calibration. The logical context is shared state: mapping the mouse pad narrows its input area,
 * and resetInputArea widens it to the whole tablet again.
 */
#include "controls/Digitizer.h"

#include "controls/ComboBox.h"
#include "controls/FormDialog.h"
#include "controls/TextOutputWindow.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "framework/Window.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace {

enum : int {
    TextSettingsChanged = 8180, TextRestartNeeded = 8181, TextRestartNow = 8182, TextRestartTitle = 274
};

constexpr int CalibrationTemplate = 1013;
enum : int { ItemFirstInstruction = 1235, ItemSecondInstruction = 1236, ItemTemplateType = 1254 };

void restartSystem()
{
    // Restarting needs the shutdown privilege of the process's own token.
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        CloseHandle(token);
    }
    ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_HARDWARE | SHTDN_REASON_FLAG_PLANNED);
}

// Shared by all digitizers and replaced through setRestartFunction; configure calls it only after
// the user has answered yes.
Digitizer::RestartFunction currentRestart = &restartSystem;

// Counts per unit of an axis: the 16.16 resolution by the units (inches, centimetres) in millimetres.
double countsPerMmOf(const wintab::Axis& axis)
{
    // Example: a stored resolution of 65536000 is 1000 counts per unit, which gives 39.37 counts
    // per millimetre for inches and 100 for centimetres. Other units answer 0, so expectedSpan
    // becomes 0 and countsFromCorners falls back to its minimum of one count.
    const double resolution = double(axis.resolution) / 65536.0;
    switch (axis.units) {
    case wintab::UnitsInches: return resolution / 25.4;
    case wintab::UnitsCentimetres: return resolution * 0.1;
    default: return 0;
    }
}

void pressKey(int virtualKey, int scanCode)
{
    keybd_event(BYTE(virtualKey), BYTE(scanCode), 0, 0);
    keybd_event(BYTE(virtualKey), BYTE(scanCode), KEYEVENTF_KEYUP, 0);
}

} // namespace

// ---------------------------------------------------------------- the interface

namespace wintab {

const Functions& Interface()
{
    // The library is looked up once, on the first call, and stays loaded because the table keeps
    // addresses inside it. An entry point may be absent, so callers test each pointer before they
    // use it.
    static const Functions functions = [] {
        Functions f;
        // Keeps Windows from showing an error box when the tablet driver is not installed. The
        // mode belongs to the whole process, so the previous one is put back straight after the
        // load.
        const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        HMODULE library = LoadLibraryA("Wintab32.dll");
        SetErrorMode(previousMode);
        if (!library)
            return f;
        // Tries the ordinal first and the exported name second, so a library that lacks the
        // ordinal still resolves; null when neither is found.
        auto entry = [library](int ordinal, const char* name) {
            FARPROC address = ordinal ? GetProcAddress(library, MAKEINTRESOURCEA(ordinal)) : nullptr;
            if (!address)
                address = GetProcAddress(library, name);
            return reinterpret_cast<void*>(address);
        };
        f.open = reinterpret_cast<decltype(f.open)>(entry(21, "WTOpenA"));
        f.info = reinterpret_cast<decltype(f.info)>(entry(20, "WTInfoA"));
        f.close = reinterpret_cast<decltype(f.close)>(entry(22, "WTClose"));
        f.managerClose = reinterpret_cast<decltype(f.managerClose)>(entry(101, "WTMgrClose"));
        f.buttonMap = reinterpret_cast<decltype(f.buttonMap)>(entry(182, "WTMgrCsrButtonMap"));
        f.deviceConfig = reinterpret_cast<decltype(f.deviceConfig)>(entry(140, "WTMgrDeviceConfig"));
        f.managerOpen = reinterpret_cast<decltype(f.managerOpen)>(entry(100, "WTMgrOpen"));
        f.set = reinterpret_cast<decltype(f.set)>(entry(62, "WTSetA"));
        f.get = reinterpret_cast<decltype(f.get)>(entry(61, "WTGetA"));
        f.packet = reinterpret_cast<decltype(f.packet)>(entry(24, "WTPacket"));
        return f;
    }();
    return functions;
}

} // namespace wintab

// ---------------------------------------------------------------- the calibration dialog

// The two pen presses on the template's corners and the choice of template type. The first press sets
// both corners; the second, when it lies far enough from the first, the far corner, and closes the dialog
// accepted.
class TabletCalibrationDialog : public FormDialog {
public:
    TabletCalibrationDialog(Window* owner, Digitizer& tablet, const Point3& expected, int types, int* type)
        : FormDialog(owner, ResourceRef(CalibrationTemplate), 0, 1), digitizer(tablet), expectedSpan(expected),
          typeCount(types), chosenType(type)
    {
        setFlags(DialogCentre);
    }

    int onInit(WindowMessage&) override
    {
        ComboBox* types = new ComboBox(this, ItemTemplateType, chosenType);
        for (int i = 1; i <= typeCount; ++i) {
            String label;
            label.format("Template Type %i", i);
            types->addText(label.c_str());
        }
        types->load();
        return 1;
    }

    // Answers true when the press completed the calibration.
    bool press(const Point3& raw)
    {
        // The first press only records the origin and swaps the instruction texts. The corner
        // equals the origin until a second press is accepted.
        if (pressCount == 0) {
            origin = raw;
            corner = raw;
            pressCount = 1;
            ShowWindow(GetDlgItem(handle(), ItemFirstInstruction), SW_HIDE);
            ShowWindow(GetDlgItem(handle(), ItemSecondInstruction), SW_SHOW);
            return false;
        }
        Point3 counts;
        // Width and height of 1 make this a pure distance test; the resulting counts are dropped,
        // and calibrate works them out again with the real template size. A press too close beeps
        // and leaves pressCount at 1, so the user can try the far corner again with the same
        // origin.
        if (!Digitizer::countsFromCorners(origin, raw, expectedSpan, 1, 1, counts)) {
            WarningBeep(300, 300);
            return false;
        }
        corner = raw;
        // The value 2 is how calibrate tells a completed calibration from a cancelled dialog.
        pressCount = 2;
        FormDialog::validate();
        // Posted rather than sent, so that the dialog closes after the packet handler that
        // delivered this press has returned.
        PostMessageA(handle(), WM_CLOSE, 0, 0);
        return true;
    }

    Digitizer& digitizer;
    Point3 expectedSpan;
    int typeCount;
    int* chosenType;
    int pressCount = 0;
    Point3 origin;
    Point3 corner;
};

// ---------------------------------------------------------------- regions

KeyRegion::KeyRegion(const Extent& field, int key, int times)
    : area(field), virtualKey(key), repeat(times), scanCode(key ? int(MapVirtualKeyA(unsigned(key), 0)) : 0)
{
}

void KeyRegion::fire(const Point3&)
{
    // A field without a key types nothing; an action field with key 0 therefore only runs its
    // handler.
    if (!virtualKey)
        return;
    for (int i = 0; i < repeat; ++i)
        pressKey(virtualKey, scanCode);
}

ActionRegion::ActionRegion(const Extent& field, const HandlerEntry& entry, int key)
    : KeyRegion(field, key, 1), handler(entry)
{
}

void ActionRegion::fire(const Point3& point)
{
    // The hit lives on the stack, so a handler must copy what it wants to keep. Example: a field
    // from (10,155) to (50,170) hit at (25,160) gives x 15, y 5, width 40 and height 15.
    TabletHit hit;
    hit.x = point.x - area.minX();
    hit.y = point.y - area.minY();
    hit.width = area.width();
    hit.height = area.height();
    WindowMessage record(nullptr, reinterpret_cast<LPARAM>(&hit), 0, 0);
    if (handler.invoke)
        handler.call(record);
    KeyRegion::fire(point);
}

// ---------------------------------------------------------------- the tablet

Digitizer::RestartFunction Digitizer::setRestartFunction(RestartFunction restart)
{
    RestartFunction previous = currentRestart;
    // Null puts the system restart back, so the pointer can be called without a test.
    currentRestart = restart ? restart : &restartSystem;
    return previous;
}

Digitizer::Digitizer(bool configureFirst)
{
    const wintab::Functions& tablet = wintab::Interface();
    // Filling the context with the driver's defaults doubles as the test for a tablet: an answer
    // of 0 means there is none. Returning here leaves context and owner null, which the other
    // methods check.
    if (!tablet.info || !tablet.open || !tablet.info(wintab::InfoDefaultContext, 0, &logical))
        return;
    Application* app = TheApp();
    owner = app ? app->mainWindow : nullptr;
    // Runs after owner is set, because the configuration uses its window, and before the context
    // is opened.
    if (configureFirst)
        configure(1);

    logical.options = wintab::OptionMessages;
    logical.packetData = wintab::PacketButtons | wintab::PacketX | wintab::PacketY;
    logical.moveMask = logical.packetData;
    // Button changes come as events (up, down) in the high half of the button word.
    logical.packetMode = wintab::PacketButtons;
    // Releases are reported for the same buttons as presses; otherwise a press could arrive
    // without its matching ButtonUp.
    logical.buttonUpMask = logical.buttonDownMask;
    tablet.info(wintab::InfoDevices, wintab::DeviceX, &axisX);
    tablet.info(wintab::InfoDevices, wintab::DeviceY, &axisY);
    // The input area starts as the whole tablet. resetInputArea restores these same values, so the
    // two places must stay in step.
    logical.inOriginX = axisX.minimum;
    logical.inOriginY = axisY.minimum;
    logical.inExtentX = axisX.maximum - axisX.minimum;
    logical.inExtentY = axisY.maximum - axisY.minimum;

    context = tablet.open(owner ? owner->handle() : nullptr, &logical, 1);
    if (context && owner)
        owner->addHandler(this, &Digitizer::onProximity, wintab::MessageProximity);
}

Digitizer::~Digitizer()
{
    // The handlers come off the main window first, since it outlives this object and would
    // otherwise call into freed memory.
    stopPackets();
    if (owner)
        owner->removeHandler(this, &Digitizer::onProximity, wintab::MessageProximity);
    if (context && wintab::Interface().close)
        wintab::Interface().close(context);
    context = nullptr;
    delete trace;
    trace = nullptr;
    regions.deleteAllObjects();
}

void Digitizer::setTrace(TextOutputWindow* window)
{
    // Passing the window already in use must not delete it, as it is stored again below.
    if (trace != window)
        delete trace;
    trace = window;
}

void Digitizer::onPenDown(const Point3&, int) {}

void Digitizer::onPenUp(const Point3&, int) {}

void Digitizer::onPenMove(const Point3&, int) {}

void Digitizer::setTemplateArea(double originX, double originY, double width, double height)
{
    // Fields and the mouse pad are converted to template coordinates when they are added, so a
    // later change here does not move them. Set the area before calibrating, which divides by this
    // size.
    templateOrigin = Point3(originX, originY);
    templateSize = Point3(width, height);
}

Extent Digitizer::templateExtent(double x, double y, double width, double height) const
{
    // Flips y from the top edge to the bottom. With the default origin (10,10) and size 265 by
    // 190, a field at x 20, y 30, 40 wide and 15 high gets low.x = 10 and low.y = 190 - 20 - 15 =
    // 155, so it spans (10,155) to (50,170).
    const Point3 low(x - templateOrigin.x, templateSize.y - (y - templateOrigin.y) - height);
    return Extent(low, Point3(low.x + width, low.y + height));
}

int Digitizer::addRegion(KeyRegion* region)
{
    // Takes ownership in either case: a refused region is deleted here, so callers must not touch
    // it after an answer of 0.
    if (!calibrated) {
        delete region;
        return 0;
    }
    regions.insertAt(region);
    return 1;
}

int Digitizer::addKeyRegion(int virtualKey, double x, double y, double width, double height, int repeat)
{
    return addRegion(new KeyRegion(templateExtent(x, y, width, height), virtualKey, repeat));
}

int Digitizer::setMappingArea(double x, double y, double width, double height)
{
    if (!calibrated)
        return 0;
    mappingArea = templateExtent(x, y, width, height);
    return 1;
}

void Digitizer::clearRegions()
{
    regions.deleteAllObjects();
    mappingArea = Extent();
    // An input area still narrowed to the removed mouse pad has to be widened again, or the pen
    // would go on driving the cursor there.
    if (mapping && context)
        resetInputArea();
}

int Digitizer::setEventsEnabled(int on)
{
    const int previous = eventsEnabled;
    eventsEnabled = on;
    return previous;
}

void Digitizer::typeText(const char* text)
{
    // Digits and capital letters have virtual-key codes equal to their character codes: "A7"
    // presses keys 65 and 55. The unsigned cast keeps characters above 127 from becoming negative.
    // Null text types nothing.
    for (const char* c = text; c && *c; ++c)
        pressKey(static_cast<unsigned char>(*c), 0);
}

Point3 Digitizer::expectedSpan() const
{
    return Point3(countsPerMmOf(axisX) * templateSize.x, countsPerMmOf(axisY) * templateSize.y);
}

bool Digitizer::countsFromCorners(const Point3& origin, const Point3& corner, const Point3& expected, double width,
                                  double height, Point3& out)
{
    const double dx = corner.x - origin.x;
    const double dy = corner.y - origin.y;
    // Half the expected span, and never less than one count: a second press on the first corner would
    // give no scale at all, and every point an infinite one.
    const double leastX = std::max(1.0, std::fabs(expected.x) / 2);
    const double leastY = std::max(1.0, std::fabs(expected.y) / 2);
    // Example: with 40 counts per millimetre and a 265 mm template the expected span is 10600, so
    // the corners must lie at least 5300 counts apart in x. The width and height tests guard the
    // division below.
    if (std::fabs(dx) < leastX || std::fabs(dy) < leastY || width <= 0 || height <= 0)
        return false;
    // The sign is kept: if counts fall from the origin towards the far corner, the scale is
    // negative and points on the template still come out as positive millimetres.
    out = Point3(dx / width, dy / height);
    return true;
}

int Digitizer::calibrate(int)
{
    if (!context) {
        calibrated = false;
        return 0;
    }
    stopPackets();
    // The dialog edits a copy, so cancelling leaves templateType as it was.
    int chosen = templateType;
    TabletCalibrationDialog dialog(owner, *this, expectedSpan(), templateTypes, &chosen);
    // Set before packets start, so that the first press reaches the dialog and not the fields. It
    // must be cleared once run returns, because the dialog is a local object.
    calibration = &dialog;
    startPackets();
    dialog.run(1);
    calibration = nullptr;
    if (dialog.pressCount == 2) {
        Point3 counts;
        if (countsFromCorners(dialog.origin, dialog.corner, expectedSpan(), templateSize.x, templateSize.y, counts)) {
            calibrationOrigin = dialog.origin;
            calibrationCorner = dialog.corner;
            countsPerMm = counts;
            templateType = chosen;
            calibrated = true;
            eventsEnabled = 1;
        }
    }
    // After a cancelled dialog this still answers 1 if an earlier calibration is in force.
    return calibrated ? 1 : 0;
}

void Digitizer::calibrationPress(const Point3& raw)
{
    if (calibration)
        calibration->press(raw);
}

void Digitizer::startPackets()
{
    // packetsOn keeps the handler from being registered twice, so repeated calls are harmless.
    if (!context || !owner || packetsOn)
        return;
    owner->addHandler(this, &Digitizer::onPacket, wintab::MessagePacket);
    packetsOn = true;
}

void Digitizer::stopPackets()
{
    if (!packetsOn)
        return;
    if (owner)
        owner->removeHandler(this, &Digitizer::onPacket, wintab::MessagePacket);
    packetsOn = false;
}

int Digitizer::configure(int)
{
    const wintab::Functions& tablet = wintab::Interface();
    if (!tablet.managerOpen || !tablet.deviceConfig)
        return 0;
    HWND window = owner ? owner->handle() : nullptr;
    wintab::Manager manager = tablet.managerOpen(window, wintab::MessageBase);
    if (!manager)
        return 0;
    const int answer = tablet.deviceConfig(manager, 0, window);
    // The restart question comes before the cursor setup, which goes on whatever the reply.
    if (answer == wintab::ConfigRestart) {
        String question;
        question.format("%s\n%s\n%s\n", TheDictionary().text(TextSettingsChanged),
                        TheDictionary().text(TextRestartNeeded), TheDictionary().text(TextRestartNow));
        MessageAnswer reply;
        ShowMessageBox(reply, owner, question.c_str(), TheDictionary().text(TextRestartTitle),
                       MB_ICONWARNING | MB_YESNO);
        if (reply.answer == IDYES)
            currentRestart();
    }
    int cursors = 0;
    if (answer != wintab::ConfigNone && answer != wintab::ConfigCancel && tablet.buttonMap && tablet.info) {
        // Cursor categories are numbered in a row; the first one for which info answers 0 ends the
        // loop.
        for (unsigned cursor = 0; tablet.info(wintab::InfoCursors + cursor, 0, nullptr) > 0; ++cursor) {
            uint8_t logicalMap[32] = {};
            uint8_t systemMap[32] = {};
            tablet.info(wintab::InfoCursors + cursor, wintab::CursorButtonMap, logicalMap);
            tablet.info(wintab::InfoCursors + cursor, wintab::CursorSystemButtonMap, systemMap);
            // Both maps are indexed by button number. They are read first and only entries 1 and 2
            // replaced, so the settings of further buttons are written back unchanged.
            logicalMap[1] = 1;
            logicalMap[2] = 2;
            systemMap[1] = wintab::SystemLeftClick;
            systemMap[2] = wintab::SystemRightClick;
            tablet.buttonMap(manager, cursor, logicalMap, systemMap);
            ++cursors;
        }
    }
    if (tablet.managerClose)
        tablet.managerClose(manager);
    return cursors;
}

void Digitizer::resetInputArea()
{
    logical.inOriginX = axisX.minimum;
    logical.inOriginY = axisY.minimum;
    logical.inExtentX = axisX.maximum - axisX.minimum;
    logical.inExtentY = axisY.maximum - axisY.minimum;
    // Dropping OptionSystem takes the system cursor away from the pen. Callers check context
    // before they come here.
    logical.options = wintab::OptionMessages;
    if (wintab::Interface().set)
        wintab::Interface().set(context, &logical);
    mapping = false;
}

KeyRegion* Digitizer::regionAt(const Point3& point) const
{
    // The edges count as on the template. A point beyond them hits no field, even if a field's
    // area reaches that far.
    const bool onTemplate = point.x >= 0 && point.y >= 0 && point.x <= templateSize.x && point.y <= templateSize.y;
    if (!onTemplate)
        return nullptr;
    // Fields may overlap: the first one added wins.
    for (KeyRegion* region : regions)
        if (region->area.contains(point))
            return region;
    return nullptr;
}

bool Digitizer::rawInInputArea(const Point3& raw) const
{
    // Compares raw counts, not millimetres, with the input area in force, which is the mouse pad
    // while mapping.
    return raw.x >= logical.inOriginX && raw.x <= logical.inOriginX + logical.inExtentX &&
           raw.y >= logical.inOriginY && raw.y <= logical.inOriginY + logical.inExtentY;
}

int Digitizer::onProximity(WindowMessage&)
{
    // Entering or leaving proximity ends any cursor mapping.
    if (context)
        resetInputArea();
    return 0;
}

int Digitizer::onPacket(WindowMessage& m)
{
    const wintab::Functions& tablet = wintab::Interface();
    wintab::Packet packet{};
    if (!context || !tablet.packet || !tablet.packet(context, unsigned(m.wParam), &packet))
        return 1;
    Application* app = TheApp();
    // Packets are ignored while another application is in front, so a pen press cannot type keys
    // into it.
    if (app && !app->isActive())
        return 0;
    const Point3 raw(packet.x, packet.y);
    // The high half holds the button event and the low half the button number: 0x00020001 splits
    // into event 2 and button 1.
    const unsigned event = packet.buttons >> 16;
    const int button = int(packet.buttons & 0xFFFF);

    // While calibrating, the dialog takes every packet before conversion, as the scale is not yet
    // settled; moves and releases are swallowed.
    if (calibration) {
        if (event == wintab::ButtonDown)
            calibration->press(raw);
        return 1;
    }

    // Example: with the origin at 1000 counts and 40 counts per millimetre, raw x 3000 becomes 50
    // mm.
    const Point3 point((raw.x - calibrationOrigin.x) / countsPerMm.x, (raw.y - calibrationOrigin.y) / countsPerMm.y);
    if (tablet.get)
        tablet.get(context, &logical);

    // An active mouse pad comes first, so fields and pen operations see nothing until the pen
    // leaves its area. The packet that leaves only ends the mapping; the next one is matched
    // against the fields again.
    if (mapping) {
        if (!rawInInputArea(raw))
            resetInputArea();
        lastStatus = "Bounded=MAPPING";
    } else if (!mappingArea.isEmpty() && mappingArea.contains(point)) {
        // The reverse of the millimetre conversion: with origin 1000 and 40 counts per millimetre,
        // a pad starting at 50 mm and 100 mm wide gives an input origin of 3000 and an extent of
        // 4000.
        logical.inOriginX = int32_t(std::lround(calibrationOrigin.x + mappingArea.minX() * countsPerMm.x));
        logical.inOriginY = int32_t(std::lround(calibrationOrigin.y + mappingArea.minY() * countsPerMm.y));
        logical.inExtentX = int32_t(std::lround(mappingArea.width() * countsPerMm.x));
        logical.inExtentY = int32_t(std::lround(mappingArea.height() * countsPerMm.y));
        // OptionSystem makes the context move the system cursor; OptionMessages stays on so that
        // packets still arrive here and leaving the pad can be noticed.
        logical.options = wintab::OptionSystem | wintab::OptionMessages;
        if (tablet.set)
            tablet.set(context, &logical);
        mapping = true;
        lastStatus = "Bounded=MAPPING";
    } else if (KeyRegion* region = regionAt(point)) {
        lastStatus.format("Bounded=Region[%1i]", regions.indexOf(region));
        // Only the press fires. Moves and the release inside the field are absorbed, so one press
        // types its keys once and never reaches the pen operations.
        if (event == wintab::ButtonDown)
            region->fire(point);
    } else {
        lastStatus = "Bounded=NONE";
        // Switching events off silences only these three calls; fields and the mouse pad go on
        // working.
        if (eventsEnabled) {
            if (event == wintab::ButtonDown)
                onPenDown(point, button);
            else if (event == wintab::ButtonUp)
                onPenUp(point, button);
            else
                onPenMove(point, button);
        }
    }
    if (trace) {
        // Cleared for each packet, so the panel shows just the latest one.
        trace->clear();
        trace->printf("raw (%1.0f,%1.0f) buttons=%2i\n", raw.x, raw.y, button);
        trace->printf("mm=(%1.1f,%1.1f) event=%s\n", point.x, point.y,
                      event == wintab::ButtonUp ? " UP " : event == wintab::ButtonDown ? "DOWN" : "NONE");
        trace->append(lastStatus.c_str());
    }
    return 1;
}
