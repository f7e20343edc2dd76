/*
 * Reads and writes a template file and turns its printer choice into a printer. Both load and save
 * open an archive and hand it the template, whose io is one sequence for both directions; save
 * finds the cells' indices before writing, and load resolves the guides after reading. The printer
 * name and settings block belong to the choice PrinterOfTemplate: setPrinterChoice takes them from
 * a printer, io stores them and createPrinter hands them to a new one.
 */
#include "layouts/ReportTemplate.h"

#include "layouts/PrinterDC.h"
#include "reports/ReportSettings.h"

ReportTemplate::ReportTemplate(int kind, const char* name) : kind(kind), name(name ? name : "") {}

ReportTemplate::~ReportTemplate()
{
    clear();
}

// The kind stays as it is too, which is why load puts it back itself after a failed read.
void ReportTemplate::clear()
{
    name.assign("");
    condition.assign("");
    layout.clear();
    sortFields.clear();
    labelStockUsed = 0;
    printerChoice = 1;
    settingsBlock.clear();
    printerName.assign("");
    copiesByQuantity = 0;
}

// The order of these calls is the file format; a field moved or added shifts what follows it in
// existing files.
int ReportTemplate::io(Archive& archive)
{
    if (archive.isReading()) {
        sortFields.clear();
        settingsBlock.clear();
    }
    archive.ioString(name);
    archive.ioString(condition);
    int sortCount = int(sortFields.size());
    archive.ioCount(sortCount, 4);
    if (archive.isReading())
        sortFields.assign(size_t(sortCount), 0);
    for (int32_t& field : sortFields)
        archive.ioInt(field);
    archive.ioInt(printerChoice);
    archive.ioInt(labelStockUsed);
    archive.ioObject(&labelStock);
    archive.ioInt(paperIsPitch);
    // When reading, the flag from the file replaces this value and decides whether a name and a
    // block follow. Choice 3 writes 1 and then both, choice 1 writes 0 and neither.
    int32_t present = printerChoice == PrinterOfTemplate ? 1 : 0;
    archive.ioInt(present);
    if (present == 1) {
        archive.ioString(printerName);
        int length = int(settingsBlock.size());
        // A length that cannot be in the file is a damaged file, as is a block too short to be settings.
        archive.ioCount(length, 1);
        if (archive.isReading() && archive.error() == 0 && length > 0) {
            settingsBlock.assign(size_t(length), 0);
            archive.ioBytes(settingsBlock.data(), uint32_t(length));
            if (archive.error() == 0 && !PrinterDC::isDevModeBlock(settingsBlock.data(), length))
                archive.failDamaged();
            if (archive.failed())
                settingsBlock.clear();
        } else if (archive.isWriting() && length > 0) {
            archive.ioBytes(settingsBlock.data(), uint32_t(length));
        }
    }
    archive.ioInt(copiesByQuantity);
    int32_t reserved = 0;
    archive.ioInt(reserved);
    archive.ioInt(kind);
    if (archive.isReading() && kind == 0)
        kind = 9;
    archive.endFixedPart();
    archive.ioObject(&layout);
    return archive.endBlock();
}

bool ReportTemplate::load(const char* path, bool silent)
{
    // What a template that does not read whole would leave half read is put back as it was.
    const int32_t kindBefore = kind;
    const int32_t paperIsPitchBefore = paperIsPitch;
    LayoutReference stockBefore;
    stockBefore.assign(labelStock);
    name.assign("");
    layout.clear();
    sortFields.clear();
    bool good = false;
    {
        Archive in(path, ArchiveRead, FileType, silent ? ArchiveIgnoreAll : 0);
        if (!in.failed()) {
            in.ioObject(this);
            good = !in.failed();
        }
    }
    // A stock no page could fit is refused with the template, as the stock's own file would be.
    const LabelStockField refused = good ? labelStock.fieldOutOfRange() : LabelStockField::None;
    if (refused != LabelStockField::None) {
        if (!silent)
            LayoutReference::tellRefused(path, refused);
        good = false;
    }
    if (!good) {
        // clear() leaves the next three alone, though io may have overwritten them. The former
        // name, layout and sort fields are not brought back.
        clear();
        kind = kindBefore;
        paperIsPitch = paperIsPitchBefore;
        labelStock.assign(stockBefore);
        return false;
    }
    for (LayoutCell* cell : layout.cells)
        cell->resolveGuides(layout);
    return true;
}

bool ReportTemplate::save(const char* path)
{
    for (LayoutCell* cell : layout.cells)
        cell->findIndices(layout);
    Archive out(path, ArchiveWrite, FileType);
    out.ioObject(this);
    // Closing comes first, so that an error raised by it still counts.
    return out.close() && out.error() == 0;
}

PrinterDC* ReportTemplate::createPrinter(const ReportSettings& setup)
{
    PrinterDC* printer = nullptr;
    switch (printerChoice) {
    case 0: printer = new PrinterDC(setup.nestProfile.c_str()); break;
    case 1: printer = new PrinterDC(setup.reportProfile.c_str()); break;
    case 2: printer = new PrinterDC(setup.labelProfile.c_str()); break;
    case PrinterOfTemplate:
        printer = new PrinterDC("");
        printer->setPrinter(printerName.c_str(), settingsBlock.empty() ? nullptr : settingsBlock.data(),
                            int(settingsBlock.size()));
        break;
    // A choice outside 0 to 3 ends here with null, before the stock is fitted.
    default: return nullptr;
    }
    if (labelStockUsed) {
        labelStock.fitToPage(printer, nullptr);
        if (paperIsPitch)
            labelStock.preparePrinter(printer, nullptr);
    }
    return printer;
}

Extent ReportTemplate::printableArea(PrinterDC& printer)
{
    if (labelStockUsed) {
        // The stock is fitted to this printer before its first label is asked for, as it may last
        // have been fitted to another.
        labelStock.fitToPage(&printer, nullptr);
        return labelStock.labelRect(0);
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    printer.margins(&left, &top, &right, &bottom);
    return Extent(Point3(left, top, 0), Point3(right, bottom, 0));
}

void ReportTemplate::setPrinterChoice(int choice, PrinterDC* printer)
{
    // Emptied for each choice, so 0 to 2, or 3 without a printer, keep nothing of an earlier
    // printer. The settings bytes are copied below, so the template does not hold on to the
    // printer's memory.
    settingsBlock.clear();
    printerName.assign("");
    printerChoice = choice;
    if (choice == PrinterOfTemplate && printer) {
        printerName = printer->printerName();
        const auto* bytes = static_cast<const uint8_t*>(printer->devMode());
        if (bytes)
            settingsBlock.assign(bytes, bytes + printer->devModeSize());
    }
}

bool ReportTemplateName(const char* path, String& name)
{
    ReportTemplate document;
    // Reads the whole template for its name alone; on failure the caller's text is left untouched.
    if (!document.load(path, true))
        return false;
    name = document.name;
    return true;
}
