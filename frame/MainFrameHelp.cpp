// The Help menu's own boxes: the about box and the mail to support.

#include "frame/MainFrame.h"

#include "foundation/CommonTexts.h"
#include "frame/AboutDialog.h"
#include "frame/FrameWindows.h"
#include "frame/ProgramVersion.h"
#include "frame/SupportMailDialog.h"
#include "foundation/Dictionary.h"
#include "foundation/ProgramPaths.h"

#include <windows.h>

namespace {

enum : int { HelpTextJobNotSaved = 4825 };

} // namespace

String MainFrame::aboutText()
{
    String text;
    text.format("Version : %s : %s %s", ProgramVersionText().c_str(), ProgramBuildDate(), ProgramBuildTime());
    // Refreshed first so that the comparison with sheetsWindow below uses the frame's current
    // window pointers.
    refreshWindowPointers();
    MdiChild* active = client() ? client()->activeChild() : nullptr;
    const FrameWindowService& windows = TheFrameWindowService();
    // The extra line needs the sheets window to be the active child and the service to have its
    // version callback set; otherwise the text stays at the program's own version and build.
    if (active && active == sheetsWindow && windows.sheetsWindowVersionText)
        text.appendFormat("\n%s", windows.sheetsWindowVersionText().c_str());
    return text;
}

int MainFrame::showAbout()
{
    AboutDialog about(this, aboutText().c_str(), mainFolder.c_str());
    about.run(1);
    return 1;
}

int MainFrame::mailToSupport()
{
    bool withJob = job.opened != 0;
    // Only an open job with items and no name yet is saved here: force skips the yes/no question
    // and askName brings up the file dialog. A named or empty job goes on to the dialog unsaved.
    if (withJob && job.itemCount() > 0 && !jobNamed && !saveJob(1, 1, 0)) {
        ask(DictionaryText(HelpTextJobNotSaved), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
        // A zero answer from the save does not end the command: the dialog still opens, with a
        // null job.
        withJob = false;
    }
    SupportFolders folders;
    folders.program = mainFolder;
    ProgramPaths::pathString(folders.database, PathDatabase);
    ProgramPaths::pathString(folders.reports, PathReports);
    SupportMailDialog dialog(this, withJob ? &job : nullptr, supportAddress.c_str(), reportSettings.get(), folders);
    dialog.run(1);
    return dialog.accepted;
}
