#pragma once
// The document of a worksheet or label template: its name, a selection condition, the fields its
// records sort by, one label layout, an optional label stock and the printer it prints on with that
// printer's stored settings. One template per file (".WZN" job worksheets, ".PWN" part worksheets ...).

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "layouts/LabelLayout.h"
#include "layouts/LayoutReference.h"

#include <cstdint>
#include <vector>

class PrinterDC;
class ReportSettings;

class ReportTemplate : public Persistent {
public:
    static constexpr int32_t TypeId = 10129801;
    static constexpr int32_t FileType = 1;
    enum : int { PrinterOfTemplate = 3 };

    explicit ReportTemplate(int kind = 0, const char* name = nullptr);
    ~ReportTemplate() override;
    ReportTemplate(const ReportTemplate&) = delete;
    ReportTemplate& operator=(const ReportTemplate&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Everything but the label stock and the paper-is-pitch switch.
    void clear();
    // False when the file cannot be opened or read whole (silent: no message boxes); the template then
    // holds what clear() leaves, with its kind, label stock and paper switch as they were before.
    bool load(const char* path, bool silent = false);
    bool save(const char* path);
    // A new printer (the caller's) for the printer choice, fitted to the label stock when it is used;
    // null for no choice.
    PrinterDC* createPrinter(const ReportSettings& setup);
    // In millimetres: the first label with the stock used, else the printable rectangle.
    Extent printableArea(PrinterDC& printer);
    // Choice 0 to 2 one of the set-up's printers, 3 the given printer kept with the template.
    void setPrinterChoice(int choice, PrinterDC* printer);

    const std::vector<uint8_t>& printerSettings() const { return settingsBlock; }

    int32_t kind = 0;
    String name;
    String condition;
    LabelLayout layout;
    std::vector<int32_t> sortFields;
    int32_t printerChoice = 1;
    int32_t paperIsPitch = 0;
    int32_t labelStockUsed = 0;
    LayoutReference labelStock;
    String printerName;
    int32_t copiesByQuantity = 0;

private:
    std::vector<uint8_t> settingsBlock;
};

// The name of a worksheet template file; false when it does not load (no message shown).
bool ReportTemplateName(const char* path, String& name);
