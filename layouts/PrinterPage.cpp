/*
 * Edits a printer definition on a working PrinterDC of its own and then keeps or undoes the
 * result. The controls built in onInit() are tied by address to fields of that object, and the
 * handlers change it and redraw the preview from it. validate() saves it to the file or assigns it
 * to the caller's definition. Since selectPrinter() already writes to disk, the file form relies
 * on the backup and the two flags set in its constructor, which onCancel() reads.
 */
#include "layouts/PrinterPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/LayoutRule.h"
#include "framework/GdiObject.h"
#include "layouts/PagePanel.h"
#include "layouts/PrinterDC.h"

#include <windows.h>

namespace {

// From hundredths of an inch to tenths of a millimetre, and back.
constexpr double InchToMm = 2.54;
constexpr double MmToInch = 0.39370078740157477;

} // namespace

PrinterPage::PrinterPage(PropertySheet* sheet, const char* path, bool canEdit)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CaptionMessage)),
      editable(canEdit ? 1 : 0), file(path ? path : ""), backup(path ? path : "")
{
    ChangeExtension(".pbk", backup);
    // Choosing a printer rewrites the file at once; Cancel puts this copy back. A copy that fails leaves
    // nothing to put back, and then Cancel must keep the file rather than lose it.
    DeleteFileA(backup.c_str());
    // Both flags must be set before PrinterDC opens the file: loading rewrites an older form, and
    // a later choice of printer can create a file that was not there.
    fileExisted = FileExists(file.c_str());
    backedUp = fileExisted && CopyFileA(file.c_str(), backup.c_str(), FALSE) != 0;
    edited = new PrinterDC(file.c_str());
}

PrinterPage::PrinterPage(PropertySheet* sheet, PrinterDC* target, bool canEdit)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CaptionMessage)),
      editable(canEdit ? 1 : 0), copyTarget(target)
{
    edited = new PrinterDC(target);
}

PrinterPage::~PrinterPage()
{
    delete edited;
}

int PrinterPage::onInit(WindowMessage&)
{
    printerList = new ComboBox(this, ItemPrinter, &printerIndex);
    fillPrinterList();
    showDefinitionPrinter();
    printerList->onCommand(this, &PrinterPage::onPrinterChosen, ItemPrinter, CBN_SELCHANGE);

    struct Margin {
        int item;
        // Each box writes straight into its field of edited, so that object must stay the same one
        // while the page is open.
        double* value;
    } margins[] = {{ItemLeft, &edited->marginLeft},
                   {ItemRight, &edited->marginRight},
                   {ItemTop, &edited->marginTop},
                   {ItemBottom, &edited->marginBottom}};
    for (const Margin& margin : margins) {
        auto* edit = new NumberEdit(this, margin.item, margin.value, 1, 5, 0, 2147483647.0);
        edit->setKeepExact(true);
        // Loaded before the handler is attached, so the first value does not run
        // onMarginChanged().
        edit->load();
        edit->onCommand(this, &PrinterPage::onMarginChanged, margin.item, EN_CHANGE);
        if (!editable)
            edit->disableWindow();
    }

    // The preview takes the place of the frame item.
    RECT area{};
    HWND frame = GetDlgItem(handle(), ItemPreview);
    GetWindowRect(frame, &area);
    // GetWindowRect answers in screen coordinates; both corners are mapped to the dialog's client
    // area, where the child is placed.
    MapWindowPoints(HWND_DESKTOP, handle(), reinterpret_cast<POINT*>(&area), 2);
    ShowWindow(frame, SW_HIDE);
    preview = new PagePanel(this, LayoutRule::constructWithRect(IntRect(area.left, area.top, area.right, area.bottom)),
                            WS_CHILD | WS_VISIBLE, 0, edited);
    preview->setWorkspaceColour(SystemColour(COLOR_BTNFACE), false);
    preview->setBorderColour(Colour(0, 0, 0), false);
    preview->setFrameColour(Colour(255, 0, 0), false);

    // The order of the two buttons must match the unit values, 0 then 1, because onUnitClicked()
    // compares the selection with marginUnits directly.
    unitGroup = new RadioGroup(this, ItemMargins, ItemTenthsMm, ItemHundredthsInch, &edited->marginUnits);
    unitGroup->load();
    unitGroup->onClick(this, &PrinterPage::onUnitClicked);
    if (!editable)
        unitGroup->disableWindow();

    onButton(this, &PrinterPage::onSetupButton, ItemSetup);
    refreshPreview();
    return 1;
}

void PrinterPage::fillPrinterList()
{
    // EnumPrinterNames() appends, so the old names go first. onPrinterChosen() uses the list index
    // in printerNames, so the two must be refilled together.
    printerNames.deleteAllObjects();
    EnumPrinterNames(&printerNames);
    SendMessageA(printerList->handle(), CB_RESETCONTENT, 0, 0);
    printerList->addItems(&printerNames);
}

void PrinterPage::showDefinitionPrinter()
{
    printerName = edited->printerName();
    printerIndex = printerList->selectText(printerName.c_str());
    refreshPreview();
}

int PrinterPage::onPrinterChosen(WindowMessage&)
{
    if (invalidControl())
        return 1;
    if (printerIndex >= 0 && printerIndex < printerNames.count() && !printerNames.at(printerIndex)->isEmpty()) {
        // Copied into the member because fillPrinterList() deletes the strings, and the name is
        // still needed to select it again afterwards.
        printerName = *printerNames.at(printerIndex);
        if (!edited->selectPrinter(printerName.c_str())) {
            // The printer went away: list what is there now.
            fillPrinterList();
            printerIndex = printerList->selectText(printerName.c_str());
        }
    }
    refreshPreview();
    return 1;
}

int PrinterPage::onUnitClicked(WindowMessage&)
{
    // While this is set onMarginChanged() does nothing, so no preview is drawn from margins that
    // are only partly converted.
    converting = 1;
    if (unitGroup->selection() != edited->marginUnits) {
        // Kept aside because the group is tied to marginUnits: both the factor and the way back
        // need the old unit.
        const int32_t from = edited->marginUnits;
        if (invalidControl()) {
            // A margin that cannot be read cannot be converted: the unit stays.
            edited->marginUnits = from;
            unitGroup->load();
        } else {
            // 100 hundredths of an inch become 100 * 2.54 = 254 tenths of a millimetre; 254 the
            // other way becomes 100 again.
            const double factor = from == MarginHundredthsInch ? InchToMm : MmToInch;
            for (double* margin : {&edited->marginLeft, &edited->marginRight, &edited->marginTop, &edited->marginBottom})
                *margin *= factor;
            firstInvalidControl();
            refreshPreview();
        }
    }
    converting = 0;
    return 1;
}

int PrinterPage::onMarginChanged(WindowMessage&)
{
    // A half-typed number leaves the preview as it was until the box can be read again.
    if (!converting && !invalidControl())
        refreshPreview();
    return 0;
}

int PrinterPage::onSetupButton(WindowMessage&)
{
    invalidControl();
    edited->reopen(this);
    refreshPreview();
    return 1;
}

void PrinterPage::refreshPreview()
{
    // showDefinitionPrinter() gets here from onInit() before the preview is created.
    if (preview)
        preview->refresh();
}

int PrinterPage::validate()
{
    // A refusal leaves the target, the file and the backup untouched, so the user can still
    // correct the page or cancel.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (copyTarget) {
        copyTarget->assign(*edited);
        return 0;
    }
    DeleteFileA(backup.c_str());
    edited->saveDefinition();
    return 0;
}

int PrinterPage::onCancel()
{
    // The caller's definition has not been changed yet: only validate() assigns to it.
    if (copyTarget)
        return 0;
    if (backedUp && FileExists(backup.c_str())) {
        // One step, so the definition is never missing.
        MoveFileExA(backup.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    } else if (!fileExisted) {
        DeleteFileA(file.c_str());
    }
    return 0;
}
