/*
 * Keeps a printer's name, driver settings and margins, stores them in a definition file, and turns
 * them into a device context with page measures. open, reopen, selectPrinter and setPaperSize get
 * their context from createPrinterDC, which fits the stored settings to the driver, and hand it to
 * takeDevice, which releases the old one. Name and settings must therefore be in place before a
 * context is made. The page measures come from the current context, so they change with it. open
 * takes an empty printer name to mean the system's default printer.
 */
#include "layouts/PrinterDC.h"

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Window.h"
#include "layouts/LayoutGeometryRange.h"

#include <windows.h>
#include <winspool.h>

#include <cfloat>
#include <cstddef>
#include <cstring>

static_assert(offsetof(DEVMODEA, dmSize) == 36 && offsetof(DEVMODEA, dmDriverExtra) == 38,
              "the plain settings check reads the size words at these bytes");
static_assert(offsetof(DEVMODEA, dmDitherType) + sizeof(DWORD) <= PrinterDC::PublicDevModeSize,
              "a paper-only definition's settings lie in the public part");

namespace {

// Stands first in a current file. An older file starts with the name's length, which is not
// negative, so the first word tells the two apart.
constexpr int32_t CurrentFormMarker = -1;
// A printer name is at most a few hundred characters; anything longer is a damaged file.
constexpr int32_t LongestStoredName = 4096;

void information(const char* text, const char* caption)
{
    FoundationMessage(text, caption, HookIconInformation);
}

// Printer drivers may leave the floating-point unit changed.
void resetFloatingPoint()
{
    _fpreset();
}

HWND ownerHandle(Window* owner)
{
    if (owner && owner->ancestorHandle())
        return owner->ancestorHandle();
    Application* app = TheApp();
    return app && app->mainWindow ? app->mainWindow->handle() : nullptr;
}

// Reads exactly n bytes; 0 when fewer came.
bool readExactly(File& file, void* buffer, int n)
{
    return n == 0 || file.read(buffer, n) == n;
}

} // namespace

PrinterDC::PrinterDC(const char* definitionFile) : definitionPath(definitionFile ? definitionFile : "")
{
    setFpuReset(1);
    load();
}

PrinterDC::PrinterDC(const char* definitionFile, Unopened) : definitionPath(definitionFile ? definitionFile : "")
{
    setFpuReset(1);
}

// With paper 0 the file gets an empty printer name and no settings, so loading it opens the
// default printer with the driver's own settings. A paper other than A4 or Letter returns 0 before
// anything is written.
int PrinterDC::writeDefaultDefinition(const char* path, int paper)
{
    PrinterDC definition(path, Unopened{});
    if (paper) {
        struct Paper {
            short code, width, length;   // tenths of a millimetre
            const char* form;
        };
        static constexpr Paper papers[] = {{DMPAPER_A4, 2100, 2970, "A4"}, {DMPAPER_LETTER, 2159, 2794, "Letter"}};
        const Paper* chosen = nullptr;
        for (const Paper& known : papers)
            if (known.code == paper)
                chosen = &known;
        if (!chosen)
            return 0;
        // Only the public part: a driver takes it over its own settings, so every field holds what any
        // printer understands (device-independent quality, the driver's choice of tray).
        DEVMODEA settings{};
        settings.dmSpecVersion = DM_SPECVERSION;
        settings.dmSize = PublicDevModeSize;
        // createWithPrinter turns on all the field bits when it copies these settings into a
        // driver's block, so the values below matter even where their bit is not set here.
        settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES |
                            DM_FORMNAME;
        settings.dmOrientation = DMORIENT_PORTRAIT;
        settings.dmPaperSize = chosen->code;
        settings.dmPaperLength = chosen->length;
        settings.dmPaperWidth = chosen->width;
        settings.dmScale = 100;
        settings.dmCopies = 1;
        settings.dmDefaultSource = DMBIN_AUTO;
        settings.dmPrintQuality = DMRES_HIGH;
        settings.dmColor = DMCOLOR_COLOR;
        settings.dmDuplex = DMDUP_SIMPLEX;
        settings.dmTTOption = DMTT_DOWNLOAD;
        settings.dmCollate = DMCOLLATE_FALSE;
        std::strncpy(reinterpret_cast<char*>(settings.dmFormName), chosen->form, CCHFORMNAME - 1);
        settings.dmICMMethod = DMICMMETHOD_NONE;
        settings.dmICMIntent = DMICM_CONTRAST;
        settings.dmMediaType = DMMEDIA_STANDARD;
        settings.dmDitherType = DMDITHER_FINE;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&settings);
        definition.devModeBlock.assign(bytes, bytes + PublicDevModeSize);
    }
    return definition.saveDefinition();
}

// The copy opens a device context of its own and does not take over definitionPath, so saving it
// returns 0 until saveDefinitionAs gives it a path.
PrinterDC::PrinterDC(const PrinterDC* other)
{
    setFpuReset(1);
    if (!other) {
        load();
        return;
    }
    marginLeft = other->marginLeft;
    marginRight = other->marginRight;
    marginTop = other->marginTop;
    marginBottom = other->marginBottom;
    marginUnits = other->marginUnits;
    printer = other->printer;
    devModeBlock = other->devModeBlock;
    open(nullptr, false);
}

PrinterDC::~PrinterDC()
{
    releaseDevice();
}

void PrinterDC::releaseDevice()
{
    // The context owns the printer's device context once begun: its end deletes it.
    while (beginCount() > 0)
        end();
    if (storedDc) {
        DeleteDC(storedDc);
        storedDc = nullptr;
    }
    resetFloatingPoint();
}

// Takes ownership of dc, which releaseDevice later disposes of; null just releases the old device.
// The begin here is undone by the end loop in releaseDevice.
void PrinterDC::takeDevice(HDC dc)
{
    releaseDevice();
    if (!dc)
        return;
    storedDc = dc;
    begin();
}

// A missing or damaged definition is not a failure here: the answer is that of open, which goes on
// with whatever printer name is set.
int PrinterDC::load()
{
    releaseDevice();
    freeSettings();
    loadDefinition();
    return open(nullptr, false);
}

bool PrinterDC::isDevModeBlock(const void* block, int size)
{
    return DevModeBlockFits(static_cast<const uint8_t*>(block), size, PublicDevModeSize);
}

// ---- the definition file

int PrinterDC::loadDefinition()
{
    // Current layout: the marker, the name's length, the name, the size of the settings, the
    // settings, the margin units, then four doubles for left, top, right and bottom. Without a
    // path or a file that opens, it returns 0 and keeps what is already set.
    if (definitionPath.isEmpty())
        return 0;
    File file(definitionPath.c_str());
    if (!file.open(FileRead))
        return 0;
    freeSettings();
    int32_t first = 0;
    bool good = readExactly(file, &first, 4);
    const bool older = good && first >= 0;
    if (older)
        file.seekTo(0);
    int32_t length = 0;
    // The terminator is counted, so an empty name has length 1, and 0 marks a damaged file.
    good = good && readExactly(file, &length, 4) && length > 0 && length <= LongestStoredName;
    std::vector<char> name(good ? static_cast<size_t>(length) + 1 : 1, '\0');
    good = good && readExactly(file, name.data(), length);
    int32_t settingsSize = 0;
    // Compared with the bytes left in the file before the block is sized, so a damaged count
    // cannot ask for a huge allocation.
    good = good && readExactly(file, &settingsSize, 4) && settingsSize >= 0 &&
           settingsSize <= file.size() - file.position();
    if (good) {
        devModeBlock.resize(static_cast<size_t>(settingsSize));
        good = readExactly(file, devModeBlock.data(), settingsSize);
    }
    int32_t units = 0;
    good = good && readExactly(file, &units, 4);
    // An older file may hold the margins as floats or as doubles; 16 bytes left means four floats,
    // where doubles would take 32.
    if (good && older && file.size() - file.position() == 16) {
        float values[4] = {};
        good = readExactly(file, values, sizeof(values));
        marginLeft = values[0];
        marginTop = values[1];
        marginRight = values[2];
        marginBottom = values[3];
    } else if (good) {
        double values[4] = {};
        good = readExactly(file, values, sizeof(values));
        marginLeft = values[0];
        marginTop = values[1];
        marginRight = values[2];
        marginBottom = values[3];
    }
    file.close();
    // printer and marginUnits are assigned after this check, so a damaged file leaves them as they
    // were.
    if (!good) {
        marginLeft = marginRight = marginTop = marginBottom = 0.0;
        freeSettings();
        information(definitionPath.c_str(), "Error loading file");
        return 0;
    }
    printer = name.data();
    marginUnits = units;
    // Brings an older file to the current form at once. If that save fails the user is told, but
    // the load still counts.
    if (first != CurrentFormMarker)
        saveDefinition();
    return 1;
}

int PrinterDC::saveDefinition()
{
    if (definitionPath.isEmpty())
        return 0;
    File file(definitionPath.c_str());
    // Written beside the old file and put in its place only when complete.
    bool good = file.openReplacing(FileWrite) != 0;
    auto put = [&](const void* data, int n) {
        good = good && (n == 0 || file.write(data, n) == n);
    };
    const int32_t marker = CurrentFormMarker;
    const int32_t length = printer.length() + 1;
    const int32_t settingsSize = devModeSize();
    const double values[4] = {marginLeft, marginTop, marginRight, marginBottom};
    put(&marker, 4);
    put(&length, 4);
    put(printer.c_str(), length);
    put(&settingsSize, 4);
    put(devModeBlock.data(), settingsSize);
    put(&marginUnits, 4);
    put(values, sizeof(values));
    good = good && file.commit();
    if (!good) {
        file.close();
        information(definitionPath.c_str(), "Error saving file");
        return 0;
    }
    return 1;
}

// Margins and definition path stay; with the name empty, the next open picks the default printer.
void PrinterDC::forgetPrinter()
{
    releaseDevice();
    freeSettings();
    printer = "";
}

int PrinterDC::saveDefinitionAs(const char* path)
{
    // The new path sticks even if the save fails, and later saves go there. Null or empty saves to
    // the path already set.
    if (path && *path)
        definitionPath = path;
    return saveDefinition();
}

// ---- the printer

HDC PrinterDC::createPrinterDC(Window* owner, bool prompt)
{
    // The caller must hand the context to takeDevice or delete it; null means failure. The printer
    // handle is closed here whichever way createWithPrinter returns, as the context no longer
    // needs it.
    confirmed = false;
    char* name = printer.buffer() ? printer.buffer() : const_cast<char*>("");
    HANDLE handle = nullptr;
    HDC dc = nullptr;
    if (OpenPrinterA(name, &handle, nullptr) && handle) {
        dc = createWithPrinter(handle, ownerHandle(owner), prompt);
        ClosePrinter(handle);
    }
    resetFloatingPoint();
    return dc;
}

HDC PrinterDC::createWithPrinter(void* handle, HWND ownerWindow, bool prompt)
{
    char* name = printer.buffer() ? printer.buffer() : const_cast<char*>("");
    DWORD needed = 0;
    GetPrinterA(handle, 2, nullptr, 0, &needed);
    if (needed == 0)
        return nullptr;
    std::vector<unsigned char> info(needed);
    if (!GetPrinterA(handle, 2, info.data(), needed, &needed)) {
        String text;
        text.format("Error #%u accessing printer\n\"%s\"\n\nSeek technical advice.",
                    static_cast<unsigned>(GetLastError()), printer.c_str());
        information(text.c_str(), "Problem - Bad Printer");
        return nullptr;
    }
    const char* driverName = reinterpret_cast<PRINTER_INFO_2A*>(info.data())->pDriverName;
    String driver(driverName ? driverName : "");
    // Called with no mode, this answers the size of the driver's settings block, or a negative
    // number on error, which the check below also catches.
    const LONG size = DocumentPropertiesA(ownerWindow, handle, name, nullptr, nullptr, 0);
    if (size < PublicDevModeSize) {
        information(printer.c_str(), "Can't accesss printer");
        return nullptr;
    }
    // A different size means the stored settings do not fit this driver, or there are none, so the
    // driver's own block is fetched. If 500 bytes are stored and the driver wants 700, the public
    // part comes from the 500 and the rest from the fetched 700. A stored block shorter than the
    // public part is dropped.
    if (devModeBlock.size() != static_cast<size_t>(size)) {
        std::vector<unsigned char> fetched(static_cast<size_t>(size));
        DocumentPropertiesA(ownerWindow, handle, name, reinterpret_cast<DEVMODEA*>(fetched.data()), nullptr,
                            DM_OUT_BUFFER);
        if (devModeBlock.size() >= static_cast<size_t>(PublicDevModeSize)) {
            // A driver whose block grew keeps the stored public settings and takes its new driver part;
            // the block's own size fields and device name must stay the driver's (settings stored for no
            // printer name none).
            DEVMODEA* target = reinterpret_cast<DEVMODEA*>(fetched.data());
            const WORD ownSize = target->dmSize;
            const WORD ownExtra = target->dmDriverExtra;
            BYTE ownName[CCHDEVICENAME];
            std::memcpy(ownName, target->dmDeviceName, sizeof(ownName));
            std::memcpy(fetched.data(), devModeBlock.data(), PublicDevModeSize);
            target->dmSize = ownSize;
            target->dmDriverExtra = ownExtra;
            std::memcpy(target->dmDeviceName, ownName, sizeof(ownName));
            target->dmFields = 0xFFFFFFFFu;
        }
        devModeBlock.swap(fetched);
    }
    if (prompt) {
        // The dialog starts from a copy because the driver writes its result into devModeBlock.
        // Cancelling leaves confirmed false, yet a context is still created below, so a caller
        // that cares must look at confirmed.
        std::vector<unsigned char> input(devModeBlock);
        const LONG answer = DocumentPropertiesA(ownerWindow, handle, name,
                                                reinterpret_cast<DEVMODEA*>(devModeBlock.data()),
                                                reinterpret_cast<DEVMODEA*>(input.data()),
                                                DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT);
        confirmed = answer == IDOK;
        if (confirmed && String(driver).trim().isEmpty())
            driver = "WINSPOOL";
    }
    HDC dc = CreateDCA(driver.c_str(), name, nullptr, reinterpret_cast<DEVMODEA*>(devModeBlock.data()));
    if (!dc) {
        String text;
        text.format("The settings or drivers for printer %s (%s) are incomplete or corrupt and cannot be "
                    "used.\n\nPlease check the printer setup in control panel.",
                    printer.c_str(), driver.c_str());
        information(text.c_str(), "Problem with printer settings");
    }
    return dc;
}

// Releases the old device first, then tries the stored printer and, failing that, the default one
// with its own settings. The default is not tried twice when the name was empty to begin with. An
// answer of 0 means no device is open.
int PrinterDC::open(Window* owner, bool prompt)
{
    releaseDevice();
    bool withDefault = false;
    if (printer.isEmpty()) {
        // Settings stored without a printer are meant for whichever is the default: its paper stays.
        useDefaultPrinter(true);
        withDefault = true;
    }
    HDC dc = createPrinterDC(owner, prompt);
    if (!dc) {
        String text;
        text.format("Printer definition is defunct:\n\"%s\"\nUsing the default printer settings...", printer.c_str());
        information(text.c_str(), "Problem with printer settings");
        if (!withDefault && useDefaultPrinter(false))
            dc = createPrinterDC(owner, prompt);
        if (!dc) {
            information("Please setup a new default printer before continuing",
                        "Unable to access the default system printer");
            return 0;
        }
    }
    takeDevice(dc);
    return 1;
}

int PrinterDC::reopen(Window* owner)
{
    // Unlike in open, the old device stays in use until a new one exists. The settings are copied
    // first because createWithPrinter may replace or edit them and still fail.
    const std::vector<unsigned char> before(devModeBlock);
    HDC dc = createPrinterDC(owner, true);
    if (!dc) {
        devModeBlock = before;
        return 0;
    }
    takeDevice(dc);
    return 1;
}

int PrinterDC::selectPrinter(const char* name)
{
    printer = name ? name : "";
    // Settings made for another driver are dropped, so the new printer starts from its own. The
    // definition file is written once the context has been made.
    freeSettings();
    HDC dc = createPrinterDC(nullptr, false);
    if (!dc)
        return 0;
    takeDevice(dc);
    saveDefinition();
    return 1;
}

// Unlike selectPrinter, this falls back to the default printer through open and does not write the
// definition file.
int PrinterDC::setPrinter(const char* name, const void* settings, int size)
{
    releaseDevice();
    freeSettings();
    if (settings && size > 0)
        devModeBlock.assign(static_cast<const unsigned char*>(settings),
                            static_cast<const unsigned char*>(settings) + size);
    printer = name ? name : "";
    return open(nullptr, false);
}

int PrinterDC::useDefaultPrinter(bool keepDevMode)
{
    char entry[257] = {};
    // The entry reads name, driver, port, and the first field is the printer: "Office
    // Laser,winspool,Ne00:" gives Office Laser. The bare commas passed as default give an empty
    // name.
    GetProfileStringA("windows", "Device", ",,,", entry, 256);
    String device(entry);
    printer = device.takeField(',');
    // Cut down to the public part, the block no longer matches a driver's larger one, so
    // createWithPrinter merges it into a fresh block.
    if (keepDevMode && devModeBlock.size() > static_cast<size_t>(PublicDevModeSize))
        devModeBlock.resize(PublicDevModeSize);
    else if (!keepDevMode)
        freeSettings();
    if (printer.isEmpty()) {
        freeSettings();
        return 0;
    }
    return 1;
}

void PrinterDC::assign(const PrinterDC& source)
{
    // The definition path is not copied, and the result of opening is not passed on.
    marginLeft = source.marginLeft;
    marginRight = source.marginRight;
    marginTop = source.marginTop;
    marginBottom = source.marginBottom;
    marginUnits = source.marginUnits;
    setPrinter(source.printer.c_str(), source.devMode(), source.devModeSize());
}

// ---- measures

double PrinterDC::marginMm(double value) const
{
    // 50 tenths of a millimetre make 5 mm, and 100 hundredths of an inch make 25.4 mm; an unknown
    // unit turns the margins into zero.
    switch (marginUnits) {
    case MarginTenthsMm:
        return value * 0.1;
    case MarginHundredthsInch:
        return value * 0.254;
    default:
        return 0.0;
    }
}

// In device units, with margins counted from the edge of the printable area, not of the paper. At
// 600 dpi there are about 23.62 dots to the millimetre, so a 10 mm margin is 236, and on a width
// of 4800 the right edge is 4564.
IntRect PrinterDC::pageRect()
{
    HDC dc = hdc();
    if (!dc)
        return IntRect();
    const double perMmX = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
    const double perMmY = GetDeviceCaps(dc, LOGPIXELSY) / 25.4;
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    resetFloatingPoint();
    return IntRect(static_cast<int>(marginMm(marginLeft) * perMmX), static_cast<int>(marginMm(marginTop) * perMmY),
                   width - static_cast<int>(marginMm(marginRight) * perMmX),
                   height - static_cast<int>(marginMm(marginBottom) * perMmY));
}

// In millimetres. right and bottom are positions measured from the left and top of the printable
// area, not margin widths: a 10 mm margin on a 200 mm width gives 190. Null pointers are skipped.
void PrinterDC::margins(double* left, double* top, double* right, double* bottom)
{
    HDC dc = hdc();
    const double perMmX = dc ? GetDeviceCaps(dc, LOGPIXELSX) / 25.4 : 0.0;
    const double perMmY = dc ? GetDeviceCaps(dc, LOGPIXELSY) / 25.4 : 0.0;
    const double width = dc && perMmX > 0 ? (GetDeviceCaps(dc, HORZRES) + 1) / perMmX : 0.0;
    const double height = dc && perMmY > 0 ? (GetDeviceCaps(dc, VERTRES) + 1) / perMmY : 0.0;
    resetFloatingPoint();
    if (left)
        *left = marginMm(marginLeft);
    if (top)
        *top = marginMm(marginTop);
    if (right)
        *right = width - marginMm(marginRight);
    if (bottom)
        *bottom = height - marginMm(marginBottom);
}

IntPoint PrinterDC::physicalSize()
{
    HDC dc = hdc();
    return dc ? IntPoint(GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)) : IntPoint();
}

// The distance from the corner of the sheet to that of the printable area, in device units.
IntPoint PrinterDC::physicalOffset()
{
    HDC dc = hdc();
    return dc ? IntPoint(GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)) : IntPoint();
}

int PrinterDC::setPaperSize(double widthMm, double heightMm, bool addUnprintable)
{
    HDC dc = hdc();
    if (!dc || devModeBlock.size() < static_cast<size_t>(PublicDevModeSize))
        return 0;
    DEVMODEA* settings = reinterpret_cast<DEVMODEA*>(devModeBlock.data());
    const short oldSize = settings->dmPaperSize;
    const short oldLength = settings->dmPaperLength;
    const short oldWidth = settings->dmPaperWidth;
    const DWORD oldFields = settings->dmFields;
    double width = widthMm * 10.0;
    double length = heightMm * 10.0;
    if (addUnprintable) {
        const double perMmX = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
        const double perMmY = GetDeviceCaps(dc, LOGPIXELSY) / 25.4;
        // Adds the strips the printer cannot reach, so the given size becomes the printable one:
        // 4960 less 4800 dots at 600 dpi is about 6.8 mm, or 68 tenths.
        if (perMmX > 0)
            width += (GetDeviceCaps(dc, PHYSICALWIDTH) - GetDeviceCaps(dc, HORZRES)) / perMmX * 10.0;
        if (perMmY > 0)
            length += (GetDeviceCaps(dc, PHYSICALHEIGHT) - GetDeviceCaps(dc, VERTRES)) / perMmY * 10.0;
    }
    // The driver takes tenths of a millimetre in a short: a paper it cannot be told is refused.
    if (!(width >= 1 && width <= 32767 && length >= 1 && length <= 32767))
        return 0;
    settings->dmPaperSize = DMPAPER_USER;
    settings->dmPaperLength = static_cast<short>(length);
    settings->dmPaperWidth = static_cast<short>(width);
    settings->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    HDC fresh = createPrinterDC(nullptr, false);
    // Fetched again because createWithPrinter may have swapped in another block, leaving the old
    // pointer dangling.
    settings = reinterpret_cast<DEVMODEA*>(devModeBlock.data());
    if (!fresh) {
        settings->dmPaperSize = oldSize;
        settings->dmPaperLength = oldLength;
        settings->dmPaperWidth = oldWidth;
        settings->dmFields = oldFields;
        return 0;
    }
    takeDevice(fresh);
    // With no margins, pageRect covers the whole printable area of the new paper. The definition
    // file is not rewritten here.
    marginLeft = marginRight = marginTop = marginBottom = 0.0;
    return 1;
}

int EnumPrinterNames(DynPtrArray<String>* names)
{
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // This call asks for the size alone. If the list grows before the second call, that one fails
    // and the answer is 0, as it is when there are no printers.
    EnumPrintersA(flags, nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0 || !names)
        return 0;
    std::vector<unsigned char> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, 1, buffer.data(), needed, &needed, &count))
        return 0;
    const PRINTER_INFO_1A* list = reinterpret_cast<const PRINTER_INFO_1A*>(buffer.data());
    // The names point into buffer, which is freed on return, so each is copied into a String.
    for (DWORD i = 0; i < count; ++i)
        names->insertAt(new String(list[i].pName ? list[i].pName : ""), -1);
    resetFloatingPoint();
    return static_cast<int>(count);
}
