/*
 * Adapts a form dialog to the page protocol of the system property sheet. fillPageDescription
 * gives the system the template, title, icon and this object. While the sheet runs, onMessage
 * picks the sheet's WM_NOTIFY messages out and onSheetNotification turns them into calls on the
 * sheet (showPage, leavePage, onWizardFinish, onClose) or on the page itself (apply, onApply,
 * onCancel). Their answers go back through answerSheet, because the system reads them from the
 * window and not from the return value. In the program's own tabs or a TabControl that path is
 * unused and the page becomes a bare child window.
 */
#include "controls/CaptionedDialog.h"

#include "controls/PropertySheet.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <commctrl.h>

#include <string>

namespace {

// Tab texts of non-wizard sheets: longer captions keep their head and tail around "...".
constexpr int LongestCaption = 32;
constexpr int CaptionHead = 16;
// The shortest caption that is cut has 33 characters, which is 16 + 17, so head and tail never
// overlap.
constexpr int CaptionTail = 17;

} // namespace

CaptionedDialog::CaptionedDialog(Window* parent, const ResourceRef& dialogTemplate)
    : FormDialog(parent, dialogTemplate, 0, 0), plain(1)
{
    setTabRoot(false);
}

// ownWindow keeps WM_INITDIALOG from stripping the frame; unlike the two page forms, this one
// leaves the tab root setting alone.
CaptionedDialog::CaptionedDialog(Window* parent, const ResourceRef& dialogTemplate, int wantOk, int wantCancel)
    : FormDialog(parent, dialogTemplate, wantOk, wantCancel), plain(1), ownWindow(true)
{
}

CaptionedDialog::CaptionedDialog(PropertySheet* owner, const ResourceRef& dialogTemplate, const char* caption,
                                 Icon* tabIcon)
    : FormDialog(owner, dialogTemplate, 0, 0), icon(tabIcon), sheet(owner)
{
    setTabRoot(false);
    setCaption(caption);
}

CaptionedDialog::~CaptionedDialog()
{
    if (moduleCounted)
        templateResource().release();
    delete icon;
}

void CaptionedDialog::setCaption(const char* text)
{
    std::string caption(text ? text : "");
    // A 50-character caption becomes 16 + 3 + 17 = 36 characters. Wizard pages and pages without a
    // sheet keep the full text.
    if (sheet && !sheet->isWizard() && caption.size() > LongestCaption)
        caption = caption.substr(0, CaptionHead) + "..." + caption.substr(caption.size() - CaptionTail);
    setText(caption.c_str());
}

void CaptionedDialog::setIcon(Icon* newIcon)
{
    // Passing the current icon again must not delete it; passing null removes the icon.
    if (newIcon != icon)
        delete icon;
    icon = newIcon;
}

int CaptionedDialog::setIconFromBitmap(Bitmap* bitmap, int width, int height, Colour transparent)
{
    if (!bitmap || !bitmap->isValid())
        return 0;
    IntPoint size(width, height);
    // One bad dimension discards both: 16 x 0 with a 32 x 32 bitmap gives a 32 x 32 icon.
    if (width < 1 || height < 1)
        size = bitmap->size();
    ImageList images(size, ILC_MASK | ILC_COLOR24, 1, 1);
    int answer = 0;
    if (images.addBitmap(bitmap, nullptr, false, transparent) >= 0) {
        if (Icon* made = images.icon(0)) {
            // setIcon takes ownership of the new icon. On any failure before this point the
            // previous icon stays.
            setIcon(made);
            answer = 1;
        }
    }
    images.destroy();
    return answer;
}

int CaptionedDialog::onExtraButton() { return 0; }

int CaptionedDialog::onApply() { return 0; }

int CaptionedDialog::onSetActive() { return 1; }

int CaptionedDialog::onKillActive(int) { return 1; }

int CaptionedDialog::apply()
{
    return validate();
}

void CaptionedDialog::fillPageDescription(PROPSHEETPAGEA& description)
{
    description = PROPSHEETPAGEA{};
    description.dwSize = sizeof(PROPSHEETPAGEA);
    description.dwFlags = PSP_USECALLBACK | PSP_USETITLE;
    if (icon && icon->hicon()) {
        description.dwFlags |= PSP_USEHICON;
        description.hIcon = icon->hicon();
    }
    // The system reads the title while the sheet runs: it must outlive this call.
    descriptionTitle = title();
    description.pszTitle = descriptionTitle.c_str();
    // One count of the template's module while a description refers to it; the destructor releases it.
    ResourceRef& resource = templateResource();
    // A repeated call gives back the count of the earlier description first, so the single release
    // in the destructor still balances.
    if (moduleCounted)
        resource.release();
    description.hInstance = resource.instance();
    moduleCounted = true;
    description.pszTemplate = MAKEINTRESOURCEA(resource.id);
    description.pfnDlgProc = reinterpret_cast<DLGPROC>(&PageDialogProc);
    description.pfnCallback = reinterpret_cast<LPFNPSPCALLBACKA>(&PageCallback);
    description.lParam = reinterpret_cast<LPARAM>(this);
}

// A dialog procedure hands a notification result over in DWLP_MSGRESULT, and the system looks
// there only if the procedure returns nonzero. Hence the fixed 1, even when the result itself is
// 0.
int CaptionedDialog::answerSheet(HWND page, LRESULT result)
{
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    return 1;
}

int CaptionedDialog::onSheetNotification(WindowMessage& m)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(m.lParam);
    const bool wizard = sheet->isWizard();
    switch (header->code) {
    case PSN_SETACTIVE:
        return answerSheet(m.hwnd, sheet->showPage(this) ? 0 : -1);
    case PSN_KILLACTIVE:
        // Wizard pages are asked in the Next, Back and Finish cases, where the direction is known;
        // asking here too would question the page twice for one step.
        if (wizard)
            return 0;
        return answerSheet(m.hwnd, sheet->leavePage(this, LeaveOther) ? FALSE : TRUE);
    case PSN_WIZNEXT:
    case PSN_WIZBACK:
        if (!wizard)
            return 0;
        return answerSheet(m.hwnd,
                           sheet->leavePage(this, header->code == static_cast<UINT>(PSN_WIZNEXT) ? LeaveForward
                                                                                                : LeaveBack)
                               ? 0
                               : -1);
    case PSN_WIZFINISH:
        if (!wizard)
            return 0;
        // FALSE lets the wizard finish. onWizardFinish runs only after the page has agreed to be
        // left, and a nonzero answer from it keeps the wizard open.
        return answerSheet(m.hwnd, sheet->leavePage(this, LeaveFinish) && !sheet->onWizardFinish() ? FALSE : TRUE);
    case PSN_APPLY: {
        // PSHNOTIFY's lParam is nonzero for OK and zero for Apply. OK validates the fields, while
        // Apply asks onApply, which accepts unless a derived page overrides it.
        const bool okPressed = reinterpret_cast<const PSHNOTIFY*>(m.lParam)->lParam != 0;
        if ((okPressed ? apply() : onApply()) == 0)
            return answerSheet(m.hwnd, PSNRET_NOERROR);
        // The system would close the sheet over a page that refused; it shows that page instead.
        return answerSheet(m.hwnd, PSNRET_INVALID);
    }
    case PSN_RESET:
        onCancel();
        return 0;
    case PSN_QUERYCANCEL: {
        // Cancel is put to the sheet as if its window were being closed; a nonzero answer from
        // onClose becomes TRUE, which stops the cancel.
        WindowMessage close(sheet->handle(), 0, 0, WM_CLOSE);
        return answerSheet(m.hwnd, sheet->onClose(close) ? TRUE : FALSE);
    }
    default:
        return 0;
    }
}

int CaptionedDialog::onMessage(WindowMessage& m)
{
    const bool inSystemSheet = sheet && !sheet->isOwnTabs();
    switch (m.message) {
    case WM_NOTIFY:
        if (inSystemSheet && m.lParam) {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(m.lParam);
            // Controls on the page send WM_NOTIFY as well, so the sender is checked before the
            // code is read as a sheet code. A 0 answer falls through to FormDialog.
            if (header->hwndFrom == sheet->handle() || header->hwndFrom == GetParent(m.hwnd))
                if (int answer = onSheetNotification(m))
                    return answer;
        }
        break;
    case WM_CLOSE:
        if (inSystemSheet)
            return 1;
        break;
    case WM_INITDIALOG:
        // Outside the system sheet the page is a bare child of its container. A page whose template is
        // also a dialog of its own was made as a popup: it moves into its container as well. A dialog run
        // on its own keeps its frame and caption.
        if (!inSystemSheet && !ownWindow) {
            // The popup bit has to be read before the next line replaces the whole style.
            const bool popup = (GetWindowLongA(m.hwnd, GWL_STYLE) & WS_POPUP) != 0;
            SetWindowLongA(m.hwnd, GWL_STYLE, WS_CHILD);
            if (popup && sheet && parent() && parent()->handle()) {
                SetWindowLongA(m.hwnd, GWL_EXSTYLE, GetWindowLongA(m.hwnd, GWL_EXSTYLE) & ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
                SetParent(m.hwnd, parent()->handle());
            }
        }
        break;
    default:
        break;
    }
    return FormDialog::onMessage(m);
}
