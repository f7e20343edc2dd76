#pragma once
// The property pages that edit the nesting options: the general options, the AutoNest tuning with its speed
// slider, the strip division and the strategy. Each page works on the record its caller passes (the
// installation's options, a sheet's copy or a process's copy), edits a working copy and writes it back on
// OK only; without the right to change shared settings every page shows its values and changes nothing.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "nesting/NestOptions.h"

#include <vector>

class CheckBox;
class RadioGroup;
class TrackBar;

// The strip record as the strip page shows it: a count below 1 becomes 1, a length below 0 or of 1,000,000
// and more becomes 0.
SheetStripOptions ShownStripOptions(const SheetStripOptions& stored);
// The speed row the tuning page starts at: row 2 for a divisor of 0, else the row nearest the values.
int TuningStartRow(const AutoNestOptions& options);

class NestGeneralPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2054;
    static constexpr int CaptionText = 1433;
    enum : int {
        ItemPartGap = 2943, ItemEdgeMargin = 3094, ItemThreshold = 2944, ItemThresholdLabel = 2948,
        ItemSource = 2945, ItemSource0 = 3155, ItemSource2 = 3157, ItemSource0Switch = 3346, ItemStockValue = 3158,
        ItemIslandValue = 3149, ItemIslandCount = 3057, ItemIslandSwitch = 3150, ItemTurnedSheets = 3151
    };
    // allowIslands: the part threshold and the island defaults may be edited (not in the AutoNest run).
    NestGeneralPage(PropertySheet* sheet, NestOptions& options, bool allowIslands);

    int onInit(WindowMessage& m) override;
    int validate() override;
    // OK reached the page and it took its values.
    bool isConfirmed() const { return confirmed; }

private:
    int onSourceChosen(WindowMessage& m);
    void followSource();

    NestOptions& edited;
    NestOptions working;
    bool islands;
    bool editable;
    bool confirmed = false;
    RadioGroup* source = nullptr;
};

class NestTuningPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2086;
    static constexpr int CaptionText = 1859;
    enum : int {
        ItemSpeed = 3124, ItemPerPartStep = 3122, ItemSpeedSwitch = 3123, ItemRotationSearch = 3121,
        ItemPairing = 3120, ItemPairSingles = 3367, ItemExtraPass = 3126, ItemIslandSwitch2 = 3241,
        ItemResult5 = 3353, ItemCustomSpeed = 3125
    };
    NestTuningPage(PropertySheet* sheet, NestOptions& options);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // After the custom speed values were confirmed: takes them and moves the slider to their row.
    void takeCustomSpeed(double pairEfficiency, double divisor, int positionStep);
    int speedRow() const { return row; }

private:
    int onSpeedMoved(WindowMessage& m);
    int onCustomSpeed(WindowMessage& m);
    int onPairingClicked(WindowMessage& m);
    void followPairing();

    NestOptions& edited;
    NestOptions working;
    bool editable;
    int row = 2;
    bool placing = false;   // the page itself moves the slider
    TrackBar* slider = nullptr;
    CheckBox* singles = nullptr;
};

// The custom speed of the tuning page: pair efficiency, raster divisor and position step.
class CustomSpeedDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2087;
    enum : int { ItemEfficiency = 3132, ItemDivisor = 3133, ItemStep = 3134 };
    CustomSpeedDialog(Window* parent, double pairEfficiency, double divisor, int positionStep);

    int onInit(WindowMessage& m) override;

    double efficiency;
    double divisor;
    int step;
};

class NestStripPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2043;
    static constexpr int CaptionText = 1434;
    enum : int {
        ItemMode = 3272, ItemMode0 = 3269, ItemMode2 = 3271, ItemSelector = 2842, ItemByCount = 2839,
        ItemByLength = 2840, ItemCount = 2837, ItemLength = 2838, ItemStripSwitch = 3332, ItemNote = 2845
    };
    // strips: the record to edit (null: the installation's); note: shown under the controls (null: none).
    NestStripPage(PropertySheet* sheet, SheetStripOptions* strips, const char* note);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onChoice(WindowMessage& m);
    void followMode();

    SheetStripOptions& edited;
    SheetStripOptions working;
    String noteText;
    bool editable;
    RadioGroup* mode = nullptr;
    RadioGroup* selector = nullptr;
};

class NestStrategyPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2085;
    static constexpr int CaptionText = 8325;
    enum : int { ItemStrategies = 3117, ItemFinalStep = 3118, ItemStrategySwitch = 3059, ItemBatching = 3232 };
    NestStrategyPage(PropertySheet* sheet, NestOptions& options, const std::vector<String>& strategyNames);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    NestOptions& edited;
    AutoNestOptions working;
    std::vector<String> names;
    bool editable;
    bool asked = false;   // the question about another strategy was answered in this showing
};

class NestMachinePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2088;
    static constexpr int CaptionText = 8330;
    enum : int {
        ItemMachine = 3212, ItemChoice = 3139, ItemChoice0 = 3140, ItemChoice2 = 3142, ItemChoiceB = 3143,
        ItemChoiceB0 = 3145, ItemChoiceB1 = 3146, ItemMachineSwitch = 3144
    };
    NestMachinePage(PropertySheet* sheet, NestOptions& options);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    NestOptions& edited;
    AutoNestOptions working;
    bool editable;
    int chosen = -1;   // combo entry: 0 no machine, i + 1 the database's machine i
};

// The extra cut of the sheet-edge page: switch, angle and the two lengths.
class ExtraCutDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2100;
    enum : int { ItemOn = 3243, ItemAngle = 3244, ItemLengthA = 3057, ItemLengthB = 3058 };
    ExtraCutDialog(Window* parent, const ExtraCutOptions& extraCut);

    int onInit(WindowMessage& m) override;

    ExtraCutOptions edited;
};

class NestSheetEdgePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2098;
    static constexpr int CaptionText = 3947;
    enum : int {
        ItemApply = 3231, ItemA1 = 3219, ItemLength1 = 3224, ItemB1 = 3225, ItemLength2 = 3230, ItemLength3 = 3226,
        ItemExtraCut = 3242, ItemStressLoading = 3248
    };
    // The edge record is edited directly; apply: the switch to show (null: hidden); extraCut: the record the
    // extra-cut dialog edits (null: no button); readOnly as asked, or for the installation's own record
    // without the right to change it.
    NestSheetEdgePage(PropertySheet* sheet, SheetEdgeOptions& edges, int32_t* apply, ExtraCutOptions* extraCut,
                      bool readOnly);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onSideClicked(WindowMessage& m);
    int onExtraCut(WindowMessage& m);
    int onStressLoading(WindowMessage& m);
    void followSides();
    static int sideA(int i) { return ItemA1 + i; }
    // B2 to B4 follow 3226, the third length.
    static int sideB(int i) { return i == 0 ? ItemB1 : ItemLength3 + i; }

    SheetEdgeOptions& edited;
    SheetEdgeOptions working;
    int32_t* applySwitch;
    int32_t applyValue = 0;
    ExtraCutOptions* extraCutRecord;
    ExtraCutOptions extraCutWorking;
    bool editable;
};

// The sheet sort keys of the options (report field codes of sheet values, negative for descending), by
// which the job orders its sheets: the keys in order, changed in the sort order dialog.
class SheetValueListPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2099;
    static constexpr int CaptionText = 4158;
    enum : int { ItemKeys = 5145, ItemChange = 5146 };
    SheetValueListPage(PropertySheet* sheet, NestOptions& options);

    int onInit(WindowMessage& m) override;
    int validate() override;
    const std::vector<int>& keys() const { return working; }

private:
    int onChange(WindowMessage& m);
    void showKeys();

    NestOptions& edited;
    std::vector<int> working;
    bool editable;
};

// The AutoNest run's option sheet before the run starts: general, tuning, machine, strip, sheet-edge,
// strategy and sheet value list pages on the installation's options; OK saves them to NESTING.BRX.
class NestOptionsSheet : public PropertySheet {
public:
    static constexpr int TitleText = 1015;
    static constexpr int StripNoteText = 1627;
    // title: the sheet's caption (message number); a process's own options take their own.
    NestOptionsSheet(Window* owner, NestOptions& options, const std::vector<String>& strategyNames,
                     int title = TitleText);
    // Shows the sheet modally; after OK the options are saved, when asked and when the user may change them.
    // True after OK.
    bool confirm(bool save = true);

private:
    NestOptions& options;
    NestGeneralPage* general = nullptr;
};

// The job's sheet ordering asked first: a sheet titled 3029 with the sheet value list page on the
// installation's nesting options. 1 after OK, the options saved when the user may change them; 0 after
// Cancel, the options as they were.
int AskSheetSortKeys(Window* parent);
// Gives the job model its questions of these windows (the sheet sort keys).
void InstallNestingWindows();

// The sheet's pages in their order on another sheet (the set-up options carry them too); answers the
// general page.
NestGeneralPage* AddNestOptionPages(PropertySheet& sheet, NestOptions& options, const std::vector<String>& strategyNames);
