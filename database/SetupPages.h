#pragma once
// The pages that edit the installation's set-up record: general (units, decimals, reports, how
// merged records match, automatic saving), geometry (tolerances of the part checks, DXF import) and
// printing (print font and options). Each page works on its own copy of the fields it shows; OK writes
// them into the record and saves it, Cancel leaves the record as it was. A user without the right to
// change tables sees the values but cannot change them.

#include "controls/CaptionedDialog.h"
#include "database/SetupSwitches.h"
#include "foundation/String.h"

#include <initializer_list>

class Setup;

// The mode in which everything on the general page may be edited; any other mode shows it read-only.
enum : int { SetupFullEdit = -1 };
// Opening option of the general page: the job backup and folder picture options are shown.
enum : unsigned { SetupShowJobOptions = 0x10 };

class SetupPage : public CaptionedDialog {
public:
    int validate() override;

protected:
    SetupPage(PropertySheet* sheet, int templateId, int captionMessage, Setup& setup);
    // Copies the page's fields into the record.
    virtual void store() = 0;
    void enableItems(std::initializer_list<int> items, bool on);
    bool itemChecked(int item) const;
    static bool mayChange();

    Setup& setup;
};

class SetupGeneralPage : public SetupPage {
public:
    static constexpr int TemplateId = 2028;
    enum : int {
        ItemUnitSystem = 2588, ItemDisplayDecimals = 2589, ItemReportOption = 2590, ItemOption2592 = 2592,
        ItemSecondaryDecimals = 2594, ItemMatchByName = 2598, ItemMatchByValue = 2599, ItemMatchGroup = 2597,
        ItemAutoSave = 2612, ItemAutoSaveInterval = 3428, ItemJobOption = 3253, ItemFolderOption = 3093
    };

    SetupGeneralPage(PropertySheet* sheet, Setup& setup, int mode = SetupFullEdit, unsigned options = 0);
    int onInit(WindowMessage& m) override;

protected:
    void store() override;

private:
    int onAutoSaveClicked(WindowMessage& m);
    void followAutoSave();

    int mode;
    unsigned options;
    int unitSystem, displayDecimals, secondaryDecimals, reportOption, option2592, matchMode, autoSave;
    int autoSaveInterval, jobOption, folderOption;
};

class SetupGeometryPage : public SetupPage {
public:
    static constexpr int TemplateId = 2029;
    enum : int {
        ItemEditorOption = 3331, ItemCheckGaps = 2605, ItemGeometryTolerance = 2600, ItemCheckTolerance = 2602,
        ItemOverlapDistance = 2607, ItemDxfOption1 = 3179, ItemDxfOption2 = 3180, ItemDxfOption3 = 3181,
        ItemRequestOption = 3366
    };

    SetupGeometryPage(PropertySheet* sheet, Setup& setup);
    int onInit(WindowMessage& m) override;
    int onKillActive(int direction) override;

    double checkToleranceShown() const { return checkTolerance; }

protected:
    void store() override;

private:
    int onCheckGapsClicked(WindowMessage& m);
    void followCheckGaps();
    // The part check can never be finer than the geometry it checks.
    void raiseCheckTolerance();

    int editorOption, checkGaps, dxfOption1, dxfOption2, dxfOption3, requestOption;
    double geometryTolerance, checkTolerance, overlapDistance;
};

class SetupPrintPage : public SetupPage {
public:
    static constexpr int TemplateId = 2065;
    enum : int {
        ItemPrintFont = 3372, ItemPrintOption2975 = 2975, ItemPrintLabels = 3095, ItemPrintOption3214 = 3214,
        ItemReportOption2976 = 2976, ItemReportOption3076 = 3076, ItemLabelGroup = 3154, ItemLabelCentre = 3152,
        ItemLabelStart = 3153, ItemNestLabels = 11430, ItemItemLabels = 11431, ItemLabelPerJobItem = 11432,
        ItemSkipFillParts = 11433, ItemPrintAfterNc = 11434
    };

    SetupPrintPage(PropertySheet* sheet, Setup& setup);
    int onInit(WindowMessage& m) override;

protected:
    void store() override;

private:
    int onPrintLabelsClicked(WindowMessage& m);
    void followPrintLabels();

    String printFont;
    int option2975, option3095, option3214, option2976, option3076, printChoice;
    LabelSwitches labels;
    int printAfterNc;
};

// How the item windows behave, how the items view duplicates and checks, and how items are added.
class SetupItemsPage : public SetupPage {
public:
    static constexpr int TemplateId = 11400;
    enum : int {
        ItemLockedOptions = 11401, ItemKeepValueOptions = 11402, ItemLockedParameters = 11403,
        ItemAddItems = 11404, ItemSounds = 11405, ItemDxfExport = 11406, ItemDxfFolder = 11407,
        ItemDxfBrowse = 11408, ItemDigitizer = 11409, ItemNaming = 11410, ItemPartCheck = 11411,
        ItemNumberNames = 11412, ItemNumberReferences = 11413, ItemNumberReferencesToo = 11414,
        ItemSaveAfter = 11415, ItemSaveAfterCount = 11416, ItemDefaultMaterials = 11417
    };

    SetupItemsPage(PropertySheet* sheet, Setup& setup);
    int onInit(WindowMessage& m) override;

    // The digitizer setting the choice's entries stand for, in their order.
    static int digitizerSettingOf(int index);
    static int digitizerIndexOf(int setting);

protected:
    void store() override;

private:
    int onSaveAfterClicked(WindowMessage& m);
    int onBrowseClicked(WindowMessage& m);
    void followSaveAfter();

    ItemWindowSwitches windows;
    ItemsViewSwitches view;
    ItemAddingSwitches adding;
    int digitizerIndex;
};
