#pragma once
// The dialogs of the job information form: the layout editor (a field tree beside the form, with run,
// design and tab-order modes), the form's background, and the job information dialog that shows the form
// on the open job and stores it into the job on OK.

#include "controls/FormDialog.h"
#include "foundation/Colour.h"
#include "foundation/CursorList.h"
#include "foundation/String.h"
#include "jobs/DatedRecord.h"
#include "layouts/JobInfoLayout.h"

#include <vector>

class ColourPickerButton;
class Job;
class JobInfoFieldTree;
class JobInfoLayoutControl;
class RadioGroup;
class ToolBar;

class JobInfoBackgroundDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4193;
    enum : int { ItemColour = 5557, ItemBitmap = 5558, ItemPicker = 5559, ItemBrowse = 5560, ItemGroup = 5561 };

    JobInfoBackgroundDialog(Window* owner, JobInfoLayout& layout);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    int onChoice(WindowMessage& m);
    int onBrowse(WindowMessage& m);
    void enableChoice();

    JobInfoLayout& layout;   // written on OK only
    int choice = 0;
    Colour colour;
    String path;
    RadioGroup* choiceGroup = nullptr;   // a child
};

class JobInfoLayoutEditorDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4191;
    enum : int { ItemTree = 5550, ItemForm = 5551, ItemToolArea = 5566 };
    enum : int { CmdRun = 800, CmdDesign = 801, CmdTabOrder = 802 };

    // The caller's layout (null: a new one) is edited through a copy and written only on OK.
    JobInfoLayoutEditorDialog(Window* owner, JobInfoLayout* layout, Job* job, bool startInDesign);
    ~JobInfoLayoutEditorDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onClose(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    void setMode(int mode);
    JobInfoLayoutControl* formControl() const { return form; }
    JobInfoFieldTree* fieldTree() const { return tree; }
    const JobInfoLayout& workingCopy() const { return working; }
    // The tree's marks of the fields the layout shows.
    void markUsedFields();
    // The file the caller will write on OK exists but could not be read: OK asks before it replaces it.
    void guardUnreadableFile(const String& path) { unreadableFile = path; }

private:
    int onModeButton(WindowMessage& m);
    void placeChildren();

    JobInfoLayout* target;   // not owned
    JobInfoLayout working;
    Job* job;                // not owned
    bool startInDesign;
    JobInfoLayoutControl* form = nullptr;   // a child
    JobInfoFieldTree* tree = nullptr;       // a child
    ToolBar* tools = nullptr;               // a child
    int treeWidth = 0;
    int toolHeight = 0;
    bool treeShown = true;   // as the template shows it; the dialog may not be visible yet
    String unreadableFile;   // empty: nothing to ask
};

// The address book's entries to take one from; OK gives the chosen entry's place (-1 none).
class JobInfoAddressPicker : public FormDialog {
public:
    static constexpr int TemplateId = 9810;
    enum : int { ItemList = 9811 };

    JobInfoAddressPicker(Window* owner, const std::vector<String>& names);
    int onInit(WindowMessage& m) override;

    int chosen = -1;

private:
    std::vector<String> names;
};

// The user-field buttons of the form (600 to 605): an even command takes the group's address from the
// address book into the job, after the question; an odd one adds the job's address to the book unless
// one of its name is there. True when the job's address changed.
bool RunJobInfoAddressCommand(Window* owner, Job& job, int command);

// The installation's form: "jobinfo.brx" read (empty when missing or damaged), edited with the job for
// preview and written back when the editor closes with OK; a file that exists but could not be read is
// replaced only when the user agrees. True when it was written.
bool EditJobInfoLayout(Window* owner, Job* job);

class JobInfoDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4194;
    enum : int { ItemForm = 5562, ItemToolArea = 5563 };
    enum : int { CmdHeader = 700, CmdOk = 701, CmdCostDetail = 702, CmdPrint = 703 };

    JobInfoDialog(Window* owner, Job& job, bool readOnly);
    ~JobInfoDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onMessage(WindowMessage& m) override;

    // The form into the job; a changed name renames the job; stages newly ticked run their actions. False
    // (the dialog stays open) when a rename or a stage's actions failed.
    bool runOkStep();

    JobInfoLayoutControl* formControl() const { return form; }
    bool closedByOk = false;
    bool cancelled = false;
    // Closed by the form's own OK tool (701): the job is to be opened at once.
    bool openNow = false;

private:
    int onTool(WindowMessage& m);

    Job& job;
    bool readOnly;
    bool openAsked = false;    // 701 posted the OK that follows
    JobInfoLayout layout;
    String nameAtStart;
    CursorList<DatedRecord> recordsAtStart;
    JobInfoLayoutControl* form = nullptr;   // a child
    ToolBar* tools = nullptr;               // a child
};
