/*
 * Lets the user edit a private copy of the barcode settings and writes it back when the page is
 * accepted. The controls are bound to fields of the copy, except that ratio and gain go through
 * track bar positions, which are indexes into two fixed tables. Opening the page turns the stored
 * values into positions, and validation turns the positions back into values before the copy goes
 * to the target. The type list offers just the types whose library is found.
 */
#include "barcodes/BarcodeSettingsPage.h"

#include "barcodes/BarcodeLibrary.h"
#include "controls/Button.h"
#include "controls/TrackBar.h"
#include "foundation/Dictionary.h"

#include <windows.h>

#include <cmath>
#include <vector>

namespace {

enum : int { MsgNone = 38 };
const char* const PageCaption = "BarCode";
const char* const NoBarcodes = "No BarCodes Available";

} // namespace

// The track bar positions index these tables, so each must keep as many entries as its count
// constant, from which the bar's upper end is taken.
const double BarcodeSettingsPage::RatioTable[RatioCount] = {2.0, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3.0};
const double BarcodeSettingsPage::GainTable[GainCount] = {-70, -60, -50, -40, -30, -20, -10, 0,
                                                          10,  20,  30,  40,  50,  60,  70};

// ---- BarcodeTypeCombo

BarcodeTypeCombo::BarcodeTypeCombo(Window* parent, int controlId, int* type, bool withNone)
    : ComboBox(parent, controlId, type), bound(type), withNone(withNone)
{
    // The bound int holds a type index, not a line number; the two differ as soon as a type is
    // left out or the none line comes first.
    setByData(true);
    fill();
}

void BarcodeTypeCombo::fill()
{
    clear();
    std::vector<int> types;
    if (BarcodeLibrary::availableTypes(types) == 0) {
        // Keeps the bound value: the libraries may come back, and the shop's choice with them.
        selectIndex(addString(NoBarcodes, bound ? *bound : NoBarcode));
        disableWindow();
        return;
    }
    if (withNone)
        addString(TheDictionary().text(MsgNone), NoBarcode);
    for (int type : types)
        addString(BarcodeTypeTable[type].typeName, type);
    // Comes after the lines are added, since the bound type can be shown only once its line
    // exists.
    load();
    enableWindow();
}

// ---- BarcodeSettingsPage

BarcodeSettingsPage::BarcodeSettingsPage(PropertySheet* sheet, BarcodeSettings* settings, int typeMayBeChosen,
                                         int readOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), PageCaption), target(settings), typeMayBeChosen(typeMayBeChosen),
      readOnly(readOnly)
{
    // With null settings the copy keeps its defaults, and validate() writes nothing back.
    if (settings)
        copy = *settings;
}

int BarcodeSettingsPage::nearestIndex(const double* table, int count, double value)
{
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (std::fabs(table[i] - value) < std::fabs(table[best] - value))
            best = i;
    return best;
}

int BarcodeSettingsPage::onInit(WindowMessage&)
{
    // Must precede the track bars, which are bound to these positions. A value between two steps
    // moves to the nearest one and is stored so when the page is accepted.
    ratioPosition = nearestIndex(RatioTable, RatioCount, copy.ratio);
    gainPosition = nearestIndex(GainTable, GainCount, copy.gain);
    // With the none line: a record of no barcode (type 15) shows it and keeps it.
    Control* type = new BarcodeTypeCombo(this, ItemType, &copy.type, true);
    Control* controls[] = {
        new TrackBar(this, ItemRatio, &ratioPosition, 0, RatioCount - 1),
        new TrackBar(this, ItemGain, &gainPosition, 0, GainCount - 1),
        new CheckBox(this, ItemChecksum, &copy.checksum),
        new CheckBox(this, ItemStopStart, &copy.stopStart),
        new CheckBox(this, ItemShowText, &copy.showText),
        new CheckBox(this, ItemTextAbove, &copy.textAbove),
        new CheckBox(this, ItemShowComment, &copy.showComment),
        new CheckBox(this, ItemCommentAbove, &copy.commentAbove),
        new CheckBox(this, ItemQuietZones, &copy.quietZones),
        new CheckBox(this, ItemBearerBars, &copy.bearerBars),
    };
    addHandler(this, &BarcodeSettingsPage::onNoticeColour, WM_CTLCOLORSTATIC);
    firstInvalidControl();
    // The type has its own condition: it may be locked while the other controls stay open for
    // editing.
    if (!typeMayBeChosen || readOnly)
        type->disableWindow();
    if (readOnly)
        for (Control* control : controls)
            control->disableWindow();
    return 1;
}

int BarcodeSettingsPage::onNoticeColour(WindowMessage& m)
{
    if (reinterpret_cast<HWND>(m.lParam) != GetDlgItem(handle(), ItemNotice))
        return 0;
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The brush belongs to the system and must not be deleted; Windows paints the control's
    // background with the brush returned for this message.
    return static_cast<int>(reinterpret_cast<intptr_t>(GetSysColorBrush(COLOR_BTNFACE)));
}

int BarcodeSettingsPage::validate()
{
    const int result = CaptionedDialog::validate();
    // The base class has to validate first; the target is left untouched unless the page was
    // accepted and may be edited.
    if (!target || !accepted || readOnly)
        return result;
    if (gainPosition >= 0 && gainPosition < GainCount)
        copy.gain = GainTable[gainPosition];
    if (ratioPosition >= 0 && ratioPosition < RatioCount)
        copy.ratio = RatioTable[ratioPosition];
    *target = copy;
    return result;
}
