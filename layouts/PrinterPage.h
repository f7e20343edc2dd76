#pragma once
// The page on which the user edits a printer definition: the printer, its driver settings, the four
// margins and their unit, with a live preview of the page. It edits either a definition file (choosing a
// printer rewrites the file at once, so the page keeps a backup ".pbk" beside it for Cancel) or a
// definition in memory, which it copies and writes back on OK.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class ComboBox;
class PagePanel;
class PrinterDC;
class RadioGroup;

class PrinterPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 1001;
    static constexpr int CaptionMessage = 1860;
    enum : int {
        ItemSetup = 1204, ItemPrinter = 1205, ItemTenthsMm = 1206, ItemHundredthsInch = 1207, ItemBottom = 1208,
        ItemTop = 1209, ItemLeft = 1211, ItemRight = 1212, ItemPreview = 1213, ItemMargins = 1215
    };

    // A definition file: a stale backup goes, a fresh one is taken of an existing file.
    PrinterPage(PropertySheet* sheet, const char* path, bool editable);
    // A definition in memory, written back on OK only.
    PrinterPage(PropertySheet* sheet, PrinterDC* target, bool editable);
    ~PrinterPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;

    PrinterDC* definition() const { return edited; }
    PagePanel* previewPanel() const { return preview; }
    const String& backupPath() const { return backup; }

private:
    // The printer of the definition selected in the list.
    void showDefinitionPrinter();
    int onPrinterChosen(WindowMessage& m);
    int onUnitClicked(WindowMessage& m);
    int onMarginChanged(WindowMessage& m);
    int onSetupButton(WindowMessage& m);
    void fillPrinterList();
    void refreshPreview();

    int editable = 1;
    int converting = 0;
    PrinterDC* edited = nullptr;      // owned
    PrinterDC* copyTarget = nullptr;  // the caller's; null for a file
    PagePanel* preview = nullptr;     // a child
    int printerIndex = -1;
    String printerName;
    String file;
    String backup;
    bool fileExisted = false;         // the definition file was there when the page opened
    bool backedUp = false;            // the backup holds the file as it was then
    ComboBox* printerList = nullptr;  // a child
    RadioGroup* unitGroup = nullptr;  // a child
    DynPtrArray<String> printerNames{true, 32};
};
