#pragma once
// The wizard with which work begins: its first page offers what the user may start with, as large icons on
// tabs. This program offers a new blank job and, where the installation has a hot folder (PROCESS/ in the
// MAIN folder), starting without a job to watch it. A new job finishes on the first page.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class CheckBox;
class JobStartList;
class TabWindow;

// One icon of the first page.
struct JobStartEntry {
    int text;     // dictionary number of its label
    int image;    // index in the page's image list
    int action;   // what choosing it starts
};

class JobStartSheet : public PropertySheet {
public:
    static constexpr int TitleText = 1740;
    enum : int { ActionNone = 0, ActionNewJob = 1, ActionHotFolder = 10, EstimateMark = 256 };
    // What the first page may offer (the frame offers everything).
    enum : int { OfferJobEntries = 2, OfferFileActions = 64, OfferSecondCatalogue = 256, OfferAll = 0xFFFF };

    // hotFolderOn: PROCESS/ exists in the MAIN folder. showAtStart (may be null: its check box is hidden)
    // is the caller's option bound to the page's check box. initialAction is selected when offered.
    JobStartSheet(Window* parent, bool hotFolderOn, int* showAtStart, int initialAction, int offer = OfferAll);
    ~JobStartSheet() override;

    // The entries of the first tab, in their order.
    static std::vector<JobStartEntry> firstTabEntries(int offer, bool hotFolderOn);

    int onWizardFinish() override;
    // Runs the wizard modally; true when the user finished it (action then says what to start).
    bool choose();

    int action;
    DynPtrArray<String> files{true};   // the files page's chosen paths (none on the pages built so far)
    int processIndex = -1;
    int archivedConfirmed = 0;
    int* showAtStartOption;
    int offer;
    bool hotFolderOn;
    bool finished = false;
};

class JobStartChoicePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 7017;
    static constexpr int CaptionText = 3456;
    enum : int { ItemList = 7281, ItemTabs = 7282, ItemShowAtStart = 7291, NoChoiceText = 3464, ErrorTitle = 290 };

    explicit JobStartChoicePage(JobStartSheet* sheet);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;

    // The entry chosen in the list: its action, 0 when none is selected.
    int selectedAction();
    void selectionChanged();
    void activated();

private:
    void fillTab();

    JobStartSheet* wizard;
    JobStartList* list = nullptr;
    TabWindow* tabs = nullptr;
    CheckBox* showAtStart = nullptr;
    std::vector<JobStartEntry> entries;
};
