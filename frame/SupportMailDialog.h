#pragma once
// The mail to support: the user chooses what to pack (configuration, the job, its machines and NC files,
// the database, report files), OK writes the archive in the program folder and hands it to the mail
// program with a subject and body that say what it holds.

#include "controls/FormDialog.h"
#include "foundation/String.h"
#include "frame/SupportMail.h"

#include <memory>

class Job;
class ReportSettings;

class SupportMailDialog : public FormDialog {
public:
    // The template is linked with the frame (frame/resources/frame.rc).
    static constexpr int TemplateId = 125;
    enum : int {
        ItemJob = 242, ItemDatabase = 243, ItemConfiguration = 244, ItemMachinesAndNc = 245, ItemReportFiles = 247,
        ItemChooseReports = 248
    };

    // job may be null; reports is copied, its templates listed afresh.
    SupportMailDialog(Window* owner, Job* job, const char* address, const ReportSettings* reports,
                      const SupportFolders& folders);
    ~SupportMailDialog() override;

    int onInit(WindowMessage& m) override;
    int onReportFilesToggled(WindowMessage& m);
    int chooseReports(WindowMessage& m);
    // OK: 0 closes once the archive is written (mailed or not), 1 keeps the dialog open.
    int validate() override;
    int send();

    const SupportMailChoice& choice() const { return chosen; }
    String archivePath() const { return SupportArchivePath(folders.program.c_str(), job); }

private:
    void enableChooser();

    std::unique_ptr<ReportSettings> reportSettings;
    String address;
    Job* job; // not owned
    SupportFolders folders;
    SupportMailChoice chosen;
};
