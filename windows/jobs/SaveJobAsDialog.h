#pragma once
// A copy of a job under another name, number or kind, or in another project: the folder chosen among the
// project folders, the name typed (one plain file name), the number and whether it is an estimate. On OK the
// job's new path is built from them.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class FolderComboBox;
class Job;

class SaveJobAsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 7034;
    enum : int { ItemFolder = 7330, ItemName = 7331, ItemNumber = 7332, ItemEstimate = 7333 };

    // projectsRoot ends in '/'.
    SaveJobAsDialog(Window* parent, Job& job, const char* projectsRoot);

    int onInit(WindowMessage& m) override;
    int validate() override;

    String folder;   // ends in '/'
    String name;
    int number = 0;
    int estimate = 0;

private:
    Job& job;
    String root;
    FolderComboBox* folders = nullptr;   // a child
};

// The job saved as a copy at its (new) path: refused with a message when that job is open elsewhere (its
// lock exists), asked about when the file is there already. Answers 1 when saved.
int SaveJobCopy(Window* owner, Job& job);
