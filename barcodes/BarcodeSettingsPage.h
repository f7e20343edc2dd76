#pragma once
// The page on which the shop chooses its barcode: the type among those whose library is installed, the
// narrow-to-wide ratio and the reduction or gain on track bars, the optional check and start/stop
// characters, and where the text and comment go. It edits a copy and writes it back on OK.

#include "barcodes/BarcodeSettings.h"
#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"

class TrackBar;

// The available types by name with their index as data; with the none line (message 38, data 15) first
// when asked. Without any library: the one disabled line "No BarCodes Available", which keeps the bound
// value.
class BarcodeTypeCombo : public ComboBox {
public:
    BarcodeTypeCombo(Window* parent, int controlId, int* type, bool withNone);
    void fill();

private:
    int* bound;   // not owned
    bool withNone;
};

class BarcodeSettingsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 1027;
    enum : int {
        ItemType = 1255, ItemRatio = 1265, ItemGain = 1266, ItemChecksum = 1261, ItemStopStart = 1264,
        ItemShowText = 1256, ItemTextAbove = 1258, ItemShowComment = 1259, ItemCommentAbove = 1260,
        ItemQuietZones = 1262, ItemBearerBars = 1263, ItemNotice = 1269
    };
    static constexpr int RatioCount = 11;
    static constexpr int GainCount = 15;
    static const double RatioTable[RatioCount];
    static const double GainTable[GainCount];

    // typeMayBeChosen: the type combo is enabled; readOnly: every control is disabled.
    BarcodeSettingsPage(PropertySheet* sheet, BarcodeSettings* settings, int typeMayBeChosen, int readOnly);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The index of the table entry nearest the value (the first of equally near ones).
    static int nearestIndex(const double* table, int count, double value);

    const BarcodeSettings& edited() const { return copy; }
    int ratioPosition = 0;
    int gainPosition = 0;

private:
    int onNoticeColour(WindowMessage& m);

    BarcodeSettings* target;   // not owned
    BarcodeSettings copy;
    int typeMayBeChosen;
    int readOnly;
};
