#include "windows/jobs/SaveJobAsDialog.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/FolderComboBox.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "windows/jobs/JobFileList.h"
#include "windows/jobs/JobWindow.h"

#include <windows.h>

namespace {

enum : int {
    SaveAsTextCaption = 10410,
    SaveAsTextCopyOf = 1136,
    SaveAsTextTitle = 779,
    SaveAsTextOpenElsewhere = 3596,
    SaveAsTextNothingSaved = 10603,
    SaveAsTextFileExists = 782,
    SaveAsTextReplace = 10602,
};

}  // namespace

SaveJobAsDialog::SaveJobAsDialog(Window* parent, Job& job, const char* projectsRoot)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), job(job), root(JobFolderPath(projectsRoot))
{
    folder = JobFolderPath(FolderPart(job.header.path.c_str(), false).c_str());
    name.format("%s %s", DictionaryText(SaveAsTextCopyOf), job.header.name.c_str());
    number = job.header.estimateNumber;
    estimate = job.header.archive ? 1 : 0;
}

int SaveJobAsDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(SaveAsTextCaption));
    folders = new FolderComboBox(this, ItemFolder, root.c_str(), &folder);
    new EditBox(this, ItemName, &name);
    new IntEdit(this, ItemNumber, &number);
    new CheckBox(this, ItemEstimate, &estimate);
    centre(true);
    return 1;
}

int SaveJobAsDialog::validate()
{
    if (FormDialog::validate() != 0)
        return 1;
    name.trim(0);
    folder = JobFolderPath(folders ? folders->selectedPath().c_str() : folder.c_str());
    // The name is typed: one plain file name in the chosen folder, never a path of its own.
    if (folder.isEmpty() || !ProjectNameAllowed(name.c_str())) {
        accepted = 0;
        ErrorBeep();
        return 1;
    }
    job.header.estimateNumber = number;
    job.header.archive = estimate ? 1 : 0;
    job.setFileName(JobHeader::buildPath(folder.c_str(), "", name.c_str(), job.header.archive).c_str());
    return 0;
}

int SaveJobCopy(Window* owner, Job& job)
{
    const String path = job.header.path;
    MessageAnswer answer;
    String text;
    // Checked before the question: a copy over a job that another workstation has open would be lost when
    // that one saves.
    if (FileExists(job.header.lockPath().c_str())) {
        text.format("%s\n\n%s", DictionaryText(SaveAsTextOpenElsewhere), DictionaryText(SaveAsTextNothingSaved));
        ShowMessageBox(answer, owner, text.c_str(), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (FileExists(path.c_str())) {
        text.format("%s\n\n%s?", DictionaryText(SaveAsTextFileExists), DictionaryText(SaveAsTextReplace));
        ShowMessageBox(answer, owner, text.c_str(), DictionaryText(SaveAsTextTitle), MB_YESNO | MB_ICONWARNING);
        if (answer.answer != IDYES)
            return 0;
    }
    if (owner)
        owner->beginWait();
    const int saved = job.save(owner ? owner->handle() : nullptr, path.c_str(), false);
    if (owner)
        owner->endWait();
    return saved ? 1 : 0;
}
