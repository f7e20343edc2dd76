#pragma once
// How labels sit on their stock: whether a label sheet is used, the built-in stock or the user's own (the
// first label's offset, the label size and the pitch, in millimetres or 1/32 inch, from the paper edge or
// the printable area), stock files (".LBL") opened and saved, the printer and whether its paper is set to
// the sheet. A preview shows the printer's page with the labels as they print. The dialog works on a copy
// of the caller's stock; the caller takes the result after OK.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "layouts/LayoutReference.h"
#include "layouts/PagePanel.h"

#include <memory>

class LabelKind;
class LabelSheetDialog;
class PrinterDC;
class ReportSettings;
class ReportTemplate;

// A stock file written only by a user with the right to change templates, through the stock's own safe
// save (a failed write keeps the file that was there). 1 written.
int SaveLabelStockFile(LayoutReference& stock, const char* path);

// The printer's page with the label rectangles of the sheet, or the printable area without a sheet.
class LabelSheetPanel : public PagePanel {
public:
    LabelSheetPanel(LabelSheetDialog* dialog, LayoutRule* rule, const int* useSheet, LayoutReference* sheet,
                    PrinterDC* printer);

    int paint(WindowMessage& m) override;
    // The label rectangles the last paint drew, in the printer's units.
    int drawnLabels = 0;

private:
    const int* useSheet;
    LayoutReference* sheet;
};

class LabelSheetDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4163;
    enum : int {
        ItemPrinterChoice = 5366, ItemPrinterSettings = 5365, ItemUseSheet = 5367, ItemOwnStock = 5368,
        ItemBuiltIn = 5369, ItemStockGroup = 5370, ItemFromEdge = 5599, ItemOffsetX = 5374, ItemOffsetY = 5371,
        ItemWidth = 5375, ItemHeight = 5372, ItemPitchX = 5376, ItemPitchY = 5373, ItemMillimetres = 5381,
        ItemThirtySeconds = 5382, ItemOpen = 5383, ItemSave = 5384, ItemSetPaper = 5385, ItemPreview = 5386
    };

    // A report template's stock, on its printer choice and own printer name.
    LabelSheetDialog(Window* parent, ReportTemplate* templ, ReportSettings* settings, const char* printerName);
    // A label kind's stock: always used, on the label printer.
    LabelSheetDialog(Window* parent, LabelKind* definition, ReportSettings* settings, int printerChoiceValue = 2);
    ~LabelSheetDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onSize(WindowMessage& m) override;

    // The results, read after OK.
    LayoutReference sheet;
    int useSheet = 1;
    int setPaper = 0;
    int printerChoice = 2;
    String printerName;
    // 0 the user's own stock, 1 the built-in one.
    int stockSource = 0;

    LabelSheetPanel* previewPanel() const { return panel; }
    PrinterDC* previewPrinter() const { return printer.get(); }

private:
    int onChange(WindowMessage& m);
    int onSource(WindowMessage& m);
    int onOpen(WindowMessage& m);
    int onSave(WindowMessage& m);
    int onPrinterSettings(WindowMessage& m);
    void fillControls();
    void storeControls();
    void enableControls();
    void makePreview();
    void showStockName();

    ReportTemplate* templ = nullptr;      // not owned
    LabelKind* definition = nullptr;      // not owned
    ReportSettings* settings = nullptr;   // not owned
    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<PrinterDC> ownPrinter;   // the template's own printer as Printer settings changed it
    LabelSheetPanel* panel = nullptr;
    bool filling = false;
    IntRect startClient;
    IntRect startPreview;
};
