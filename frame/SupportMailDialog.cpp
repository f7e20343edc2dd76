/*
 * Runs the support mail from the user's choice to the mail program. The check boxes edit one
 * SupportMailChoice, which the file list, the subject and the body are all made from. OK goes
 * through validate to send, which gathers the files, writes the archive and then mails it. A
 * failed archive keeps the dialog open, while a failed mail closes it and tells the user where the
 * archive lies.
 */
#include "frame/SupportMailDialog.h"

#include "controls/Button.h"
#include "controls/ImageButton.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "framework/ShellItemList.h"
#include "jobs/Job.h"
#include "reports/ReportSettings.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int { SupportTextCaption = 4818, SupportTextMailFailed = 4815, SupportTextArchiveFailed = 4816 };
constexpr int SupportChooserImage = 3;

// The busy cursor while files are gathered and packed.
class SupportBusyCursor {
public:
    // SetCursor answers the cursor it replaces, and the destructor puts that one back. Copying is
    // deleted because a second object would restore it at the wrong moment.
    SupportBusyCursor() : before(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~SupportBusyCursor() { SetCursor(before); }
    SupportBusyCursor(const SupportBusyCursor&) = delete;
    SupportBusyCursor& operator=(const SupportBusyCursor&) = delete;

private:
    HCURSOR before;
};

String SupportCaption()
{
    String caption(DictionaryText(SupportTextCaption));
    // The text can end in dots as menu entries do; "Mail..." would become "Mail".
    while (!caption.isEmpty() && caption.lastChar() == '.')
        caption.dropRight(1);
    return caption;
}

} // namespace

SupportMailDialog::SupportMailDialog(Window* owner, Job* openJob, const char* supportAddress,
                                     const ReportSettings* reports, const SupportFolders& where)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), address(supportAddress ? supportAddress : ""), job(openJob),
      folders(where)
{
    setFlags(DialogCentre);
    // Without report settings the pointer stays null, which keeps the chooser button disabled and
    // makes SupportMailFiles skip the report kinds.
    if (reports) {
        reportSettings = std::make_unique<ReportSettings>(*reports, true);
        reportSettings->listReportTemplates(true);
    }
    // Cleared before onInit binds the check boxes, so that the disabled boxes show no tick.
    if (!job) {
        chosen.includeJob = 0;
        chosen.machinesAndNc = 0;
    }
}

SupportMailDialog::~SupportMailDialog() = default;

int SupportMailDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), SupportCaption().c_str());
    // Each box is handed the address of its field in chosen, so the boxes need no code of their
    // own to read them back.
    new CheckBox(this, ItemConfiguration, &chosen.configuration);
    new CheckBox(this, ItemJob, &chosen.includeJob);
    new CheckBox(this, ItemMachinesAndNc, &chosen.machinesAndNc);
    new CheckBox(this, ItemDatabase, &chosen.database);
    new CheckBox(this, ItemReportFiles, &chosen.reportFiles);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemChooseReports, app ? app->imageList() : nullptr, SupportChooserImage, false, tips, false);
    onButton(this, &SupportMailDialog::onReportFilesToggled, ItemReportFiles);
    onButton(this, &SupportMailDialog::chooseReports, ItemChooseReports);
    firstInvalidControl();
    if (!job) {
        EnableWindow(GetDlgItem(handle(), ItemJob), FALSE);
        EnableWindow(GetDlgItem(handle(), ItemMachinesAndNc), FALSE);
    } else if (job->header.archive) {
        // SupportMailFiles packs no database for an archived job whatever the field says, so the
        // box is just disabled and chosen.database is left alone.
        EnableWindow(GetDlgItem(handle(), ItemDatabase), FALSE);
    }
    enableChooser();
    return 1;
}

void SupportMailDialog::enableChooser()
{
    // The button itself is asked, so the answer fits the click that has just been made even if
    // chosen.reportFiles has not followed yet.
    const bool on = IsDlgButtonChecked(handle(), ItemReportFiles) == BST_CHECKED;
    EnableWindow(GetDlgItem(handle(), ItemChooseReports), on && reportSettings ? TRUE : FALSE);
}

int SupportMailDialog::onReportFilesToggled(WindowMessage&)
{
    enableChooser();
    return 0;
}

int SupportMailDialog::chooseReports(WindowMessage&)
{
    if (reportSettings)
        reportSettings->editSelection(this, false);
    return 0;
}

int SupportMailDialog::validate()
{
    if (FormDialog::validate())
        return 1;
    // accepted is held at 0 while send works and shows its messages, and is set again only when
    // send succeeds; a failed archive therefore leaves the dialog open and not accepted.
    accepted = 0;
    if (send())
        return 1;
    accepted = 1;
    return 0;
}

int SupportMailDialog::send()
{
    if (!job) {
        chosen.includeJob = 0;
        chosen.machinesAndNc = 0;
    }
    std::vector<String> files;
    String archive;
    {
        SupportBusyCursor busy;
        files = SupportMailFiles(chosen, job, GetDatabase(), reportSettings.get(), folders);
        archive = archivePath();
        // An archive from an earlier mail goes first, so that none is lying there under this name
        // if the new one fails.
        if (FileExists(archive.c_str()))
            File(archive).remove();
    }
    int written = 0;
    std::vector<String> leftOut;
    {
        // The block ends before a message box can appear, so the user does not answer it under the
        // busy cursor.
        SupportBusyCursor busy;
        written = WriteSupportArchive(archive.c_str(), files, &leftOut);
    }
    MessageAnswer answer;
    if (!written) {
        ShowMessageBox(answer, this, DictionaryText(SupportTextArchiveFailed), SupportCaption().c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    const String subject = SupportMailSubject(chosen, job);
    const String body = SupportMailBody(chosen, job, DateTime(true), leftOut);
    // The archive is complete at this point, so a mail failure is reported with its path, which
    // lets the user send it by hand, and the answer is still 0.
    if (!SendMail(this, archive.c_str(), subject.c_str(), body.c_str(), address.c_str())) {
        String text;
        text.format("%s\n\n%s", DictionaryText(SupportTextMailFailed), archive.c_str());
        ShowMessageBox(answer, this, text.c_str(), SupportCaption().c_str(), MB_OK | MB_ICONERROR);
    }
    return 0;
}
