/*
 * Shows a message window with its two buttons relabelled and turns the way it was closed into a
 * result. runReport opens the window, onInit prepares the buttons, and onCancel decides whether
 * closing asked for the fix; the caller reads answer and fixRequested afterwards.
 */
#include "editor/PartCheckReport.h"

#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

enum : int { ReportSaveText = 827, ReportFixText = 2302 };

}  // namespace

PartCheckReport::PartCheckReport(Window* owner, const char* message, const char* list, const char* title,
                                 unsigned type)
    : MessageWindow(owner, message, list, title, type | MB_OKCANCEL, 1, 0)
{
}

int PartCheckReport::onInit(WindowMessage& m)
{
    const int result = MessageWindow::onInit(m);
    SetDlgItemTextA(handle(), IDOK, TheDictionary().text(ReportSaveText));
    SetDlgItemTextA(handle(), IDCANCEL, TheDictionary().text(ReportFixText));
    if (details.isEmpty())
        EnableWindow(GetDlgItem(handle(), IDCANCEL), FALSE);
    return result;
}

int PartCheckReport::onCancel()
{
    // The second button accepts too, asking for the fix; closing the window otherwise does not.
    const bool fromButton = GetKeyState(VK_ESCAPE) >= 0 && GetDlgItem(handle(), IDCANCEL) == GetFocus();
    fixRequested = fromButton && !details.isEmpty();
    return MessageWindow::onCancel();
}

void PartCheckReport::runReport()
{
    if (NobodyAnswers()) {
        WriteAnsweredMessage(title.c_str(), text.c_str(), "OK");
        answer = IDOK;
        return;
    }
    run(1);
    // Saving and fixing exclude each other: OK withdraws the request for a fix.
    if (answer == IDOK)
        fixRequested = false;
}
