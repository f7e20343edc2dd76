#pragma once
// The dialogs over the oversize split: the oversize parts dialog, which walks through job parts that fit
// no sheet and splits them with the user or, unattended, on a worker without asking; the oversize settings
// page of the take-off settings; and the seam list dialog. The worker only computes sections (through
// OversizeSplit); every part is replaced, and every failure reported, on the interface thread.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "jobs/OversizeSplit.h"

#include <atomic>
#include <memory>
#include <vector>

class ComboBox;
class JobPart;
class NumberEdit;
class PartPreviewView;
class ProgressBar;
class RadioGroup;
class SeamComboBox;
class SeamListView;
class SeamTable;
class TakeoffSettings;

class OversizePartsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2051;
    enum : unsigned { MsgUpdateDisplay = 32769 };
    enum : int {
        ToggleId = 3350, PanelId = 3351, SheetSizeId = 3343, TextId = 2908, LongestId = 2899, EqualId = 2900,
        EqualGroupId = 2905, SeamId = 2901, MinimumId = 2902, SplitAllId = 2904, CancelAllId = 2903
    };

    // Several job parts (not owned; a treated part's slot is emptied).
    OversizePartsDialog(Window* parent, const DynPtrArray<JobPart>& jobParts, int unattended);
    // One job part; the flags are the caller's and set to 1 by Split All and Cancel All.
    OversizePartsDialog(Window* parent, JobPart* jobPart, int unattended, const Size* sheetSize, int* splitAllFlag,
                        int* cancelAllFlag);
    ~OversizePartsDialog() override;

    int onInit(WindowMessage& m) override;
    // OK: the current part is split and the next one shown; closes when none is left.
    int validate() override;
    // Unattended: the worker is stopped and the dialog stays; else the part is skipped.
    int onCancel() override;
    int onClose(WindowMessage& m) override;

    void showPart(JobPart* jobPart);
    // The chosen sheet size, or the job part's gauge's own with no choice.
    Size sheetSizeFor(JobPart* jobPart) const;
    // Splits the part at the index in its item; its slot is emptied. A failure is told (logged unattended).
    int splitAt(int index);
    void togglePreview();

    int partCount() const { return parts.count(); }
    JobPart* partAt(int index) const { return parts.at(index); }
    int currentIndex() const { return current; }
    bool isUnattended() const { return unattended != 0; }
    bool previewOpen() const { return panelOpen; }
    const OversizeSheetList& sheetList() const { return sheets; }
    PartPreviewView* preview() const { return view; }
    ProgressBar* progressBar() const { return bar; }
    // The failure lines an unattended run wrote, in order.
    const std::vector<String>& failures() const { return failed; }
    int splitCount() const { return splits; }

private:
    int work(std::atomic<int>* stopFlag, void* extra);
    int onUpdateDisplay(WindowMessage& m);
    int onFinished(WindowMessage& m);
    int onSplitAll(WindowMessage& m);
    int onCancelAll(WindowMessage& m);
    int onToggle(WindowMessage& m);
    int onSettingChanged(WindowMessage& m);
    int onSheetChosen(WindowMessage& m);
    // The first part from the index that is still to treat; -1 when none is.
    int nextFrom(int index) const;
    // Shows the next part from the index, or closes (answers 0) when none is left.
    int moveOnFrom(int index);
    void refreshPreview();
    void failedSplit(int index);
    void setPartTitle();

    DynPtrArray<JobPart> parts{false}; // not owned; slots emptied as parts are treated
    int severalParts;
    int current = 0;
    int unattended;
    bool hasPreselected = false;
    Size preselected;
    int* splitAll = nullptr;            // the caller's
    int* cancelAll = nullptr;           // the caller's
    OversizeSheetList sheets;
    int chosen = -1;                    // the sheet list's index; -1 the gauge's size
    int splits = 0;
    std::vector<String> failed;
    bool panelOpen = true;
    int panelWidth = 0;                 // pixels, with the margin
    PartPreviewView* view = nullptr;    // child
    ComboBox* sheetBox = nullptr;       // child
    SeamComboBox* seamBox = nullptr;    // child
    RadioGroup* equalGroup = nullptr;   // child
    NumberEdit* minimumEdit = nullptr;  // child
    ProgressBar* bar = nullptr;         // child
    std::unique_ptr<FunctionThread<OversizePartsDialog>> worker;
    std::unique_ptr<OversizeSplit> pending;   // computed on the worker, applied in the handler
    bool done = false;
};

// The oversize settings as a captioned page of a sheet (settings and seams null: the database's own).
class OversizeSettingsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2052;
    enum : int {
        EqualGroupId = 2918, LongestId = 2910, EqualId = 2911, MinimumId = 2912, RectangularSeamId = 2916,
        RoundSeamId = 2915, OvalSeamId = 2914, NonDuctSeamId = 2917, TransitionSeamId = 2913, FirstFlagId = 2909,
        SecondFlagId = 3344, ThirdFlagId = 3177
    };

    OversizeSettingsPage(PropertySheet* sheet, TakeoffSettings* takeoff, const SeamTable* seams);

    int onInit(WindowMessage& m) override;
    // Fields checked; saved when valid and the user may change tables.
    int validate() override;

    bool editsOwnSettings() const { return ownSettings; }
    TakeoffSettings& settings() const { return *takeoff; }

private:
    TakeoffSettings* takeoff;   // not owned
    const SeamTable* seams;     // not owned
    bool ownSettings;
};

// The seam table (null: the database's) in a list of a copy, printed, new seams added; on OK the copy goes
// back and, with the right to change tables, is saved.
class SeamListDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2050;
    enum : int { ListId = 2896, PrintId = 3296, NewId = 2897, ListPrintCommand = 3297 };

    SeamListDialog(Window* parent, SeamTable* seams);
    ~SeamListDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    SeamTable& copy() const { return *working; }
    SeamListView* list() const { return listView; }
    int saved() const { return savedCount; }

private:
    int onPrint(WindowMessage& m);
    int onNew(WindowMessage& m);

    SeamTable* target;                      // not owned
    std::unique_ptr<SeamTable> working;
    SeamListView* listView = nullptr;       // child
    int savedCount = 0;
};

// The oversize parts dialog over the parts (not owned), modal with the window as its parent; unattended it
// splits them all without asking. Answers how many parts it split. The job model asks it through its hooks.
int RunOversizePartsDialog(Window* parent, const DynPtrArray<JobPart>& parts, int unattended);
