#pragma once
// The drawing context of one printer as the program uses it: a named printer, its driver settings (the
// DEVMODE block), four page margins and the printer definition file (.PRD) that keeps all of these from
// one run to the next. Each kind of printout keeps its own definition, so reports can go to one printer
// and labels to another.
//
// Definition file, little-endian: int32 -1; int32 L = name length + 1; the name and a NUL; int32 N; N
// bytes of DEVMODE; int32 unit; doubles left, top, right, bottom. Older files start with the name (no
// marker) and may hold the margins as four floats; they are rewritten in the current form once read.

#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "framework/DrawContext.h"

#include <cstdint>
#include <vector>

class Window;
struct HWND__;
typedef HWND__* HWND;

// Margin units: tenths of a millimetre, hundredths of an inch; any other value counts the margins as 0.
enum : int { MarginTenthsMm = 0, MarginHundredthsInch = 1 };

class PrinterDC : public DrawContext {
public:
    // The public part of a DEVMODE: paper, orientation, copies, resolution and the rest.
    static constexpr int PublicDevModeSize = 148;
    // Whether size bytes read from a file can be a settings block: at least the public part, with the
    // block's own size and driver part inside it.
    static bool isDevModeBlock(const void* block, int size);

    // Reads the definition (when there is one) and opens its printer; an empty name means the system's
    // default printer.
    explicit PrinterDC(const char* definitionFile);
    // An independent copy of another definition (printer, settings, unit, margins), without its file;
    // null: the defaults and the default printer.
    explicit PrinterDC(const PrinterDC* other);
    ~PrinterDC() override;
    // Writes a definition that names no printer (the system's default) with the default margins, without
    // opening any printer: a new installation must not depend on the machine's printers or their drivers.
    // With a paper (DMPAPER_A4 or DMPAPER_LETTER) its settings name that paper, upright, one copy at full
    // scale: whichever printer is the default then prints on that paper when it has it. 0 for another paper.
    static int writeDefaultDefinition(const char* path, int paper = 0);

    // Releases the device context and the settings, reads the definition file and opens the printer.
    int load();
    int loadDefinition();
    // Writes the current form; a failed write leaves the file as it was.
    int saveDefinition();
    // Takes the path (when given) as the definition's file, then saves.
    int saveDefinitionAs(const char* path);

    // (Re)creates the device context; prompt shows the driver's own settings dialog first. A printer that
    // cannot be used falls back to the default printer once. A definition that names no printer keeps the
    // public part of its settings (its paper) for the default printer. 1 when a context exists.
    int open(Window* owner, bool prompt);
    // The driver's settings dialog (owned by the window, else the main window) and a new context; the old
    // one stays when that fails. 1 when replaced.
    int reopen(Window* owner);
    // Takes the printer by name with the driver's default settings and, when it opens, saves the
    // definition. 1 when the printer was opened.
    int selectPrinter(const char* name);
    // Takes a name and a copy of the settings (size 0: none) and opens the printer.
    int setPrinter(const char* name, const void* devMode, int size);
    // The system's default printer from the profile entry "Device" of "windows"; keepDevMode keeps the
    // public part of the settings. 1 when a printer is named there.
    int useDefaultPrinter(bool keepDevMode);
    // Copies the margins and the unit of another definition, then its printer and settings.
    void assign(const PrinterDC& source);
    // Drops the printer, its settings and the context: the definition then names the system's default
    // printer, whichever that is when it is next opened.
    void forgetPrinter();

    String printerName() const { return printer; }
    const void* devMode() const { return devModeBlock.empty() ? nullptr : devModeBlock.data(); }
    int devModeSize() const { return static_cast<int>(devModeBlock.size()); }
    const String& definitionFile() const { return definitionPath; }
    bool hasDevice() { return hdc() != nullptr; }
    // The driver confirmed its settings dialog during the last prompting open.
    bool promptConfirmed() const { return confirmed; }

    // The printable rectangle inside the margins, in device units.
    IntRect pageRect();
    // In millimetres: the left and top margins, and the right and bottom edges of the printable
    // rectangle.
    void margins(double* left, double* top, double* right, double* bottom);
    // One margin in millimetres (0 for an unknown unit).
    double marginMm(double value) const;
    // PHYSICALWIDTH/HEIGHT and PHYSICALOFFSETX/Y; 0, 0 without a context.
    IntPoint physicalSize();
    IntPoint physicalOffset();
    // A user paper size in millimetres (addUnprintable adds the device's unprintable border); the margins
    // become 0. 1 when the printer took it.
    int setPaperSize(double widthMm, double heightMm, bool addUnprintable);

    double marginLeft = 20.0;
    double marginRight = 20.0;
    double marginTop = 20.0;
    double marginBottom = 20.0;
    int32_t marginUnits = MarginTenthsMm;

private:
    struct Unopened {};
    PrinterDC(const char* definitionFile, Unopened);
    // A device context for the printer with the stored settings (shown to the user first when prompted),
    // or null after the printer layer told the user why.
    HDC createPrinterDC(Window* owner, bool prompt);
    HDC createWithPrinter(void* printerHandle, HWND ownerWindow, bool prompt);
    void releaseDevice();
    void takeDevice(HDC dc);
    void freeSettings() { devModeBlock.clear(); }

    std::vector<unsigned char> devModeBlock; // the DEVMODE as last confirmed, public and driver part
    String printer;                          // empty: the system's default printer
    String definitionPath;
    bool confirmed = false;
};

// Appends the names of the local and connected printers; answers their number, 0 when the system gives
// none.
int EnumPrinterNames(DynPtrArray<String>* names);
