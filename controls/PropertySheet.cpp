/*
 * Runs a set of pages either inside the system property sheet or inside the program's own tabbed
 * dialog; whether header exists decides the mode for the object's whole life. A run settles the
 * start page, then hands over to the base dialog or to PropertySheetA, and onInitDialog wires the
 * finished window to the framework. Page changes in own-tab mode go through selectPage, which asks
 * the old page in leavePage and the new one in showPage before currentPage moves. The lists pages
 * and created run in parallel by index, and closing, applying and cancelling look at created to
 * pass over pages without a window.
 */
#include "controls/PropertySheet.h"

#include "controls/Button.h"
#include "controls/CaptionedDialog.h"
#include "controls/TabWindow.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Template 1003: the own-tab sheet's tab strip and extra button.
constexpr int OwnTabsTemplate = 1003;
constexpr int TabStripItem = 1224;
constexpr int ExtraButtonItem = 1225;
// The margin of the own-tab layout, in dialog units.
constexpr int MarginUnits = 4;

// EnumChildWindows also descends into grandchildren, so buttons inside the pages land in the list
// too and the caller has to sort them out.
BOOL CALLBACK collectButton(HWND child, LPARAM list)
{
    char name[32] = {};
    // A class name longer than the buffer is cut to 31 characters, which still cannot compare
    // equal to "Button".
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, "Button") == 0)
        reinterpret_cast<DynPtrArray<HWND__>*>(list)->insertAt(child, -1);
    // TRUE keeps the enumeration going; FALSE would end it at the first child.
    return TRUE;
}

// The first (last) tab stop of a page, for a focus that enters it from outside.
HWND edgeTabStop(HWND page, bool first)
{
    // With no starting control the system answers the first tab stop of the page.
    HWND start = GetNextDlgTabItem(page, nullptr, FALSE);
    if (!start || first)
        return start;
    // Searching backwards from the first tab stop wraps round to the last one; a page with a
    // single tab stop gets that same one back.
    return GetNextDlgTabItem(page, start, TRUE);
}

} // namespace

// The template is used in own-tab mode only; the system sheet brings its own window, so -1 is
// passed there.
PropertySheet::PropertySheet(Window* parent, const char* caption, unsigned flags, bool ownTabs)
    : Dialog(parent, ResourceRef(ownTabs ? OwnTabsTemplate : -1), 1, 1), sheetFlags(flags)
{
    setText(caption);
    // Leaving header null is what makes isOwnTabs answer true, so no separate mode flag has to be
    // kept in step.
    if (!ownTabs) {
        header = new PROPSHEETHEADERA{};
        header->dwSize = sizeof(PROPSHEETHEADERA);
        // PSH_PROPSHEETPAGE makes the system read the pages from ppsp, and PSH_USECALLBACK makes
        // it call pfnCallback; runSystemSheet fills both before the call.
        header->dwFlags = flags | PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    }
}

PropertySheet::~PropertySheet()
{
    // The pages go first: in own-tab mode they are children of the tab strip, which the base deletes.
    pages.deleteAllObjects();
    created.clear();
    freeDescriptions();
    delete header;
    header = nullptr;
    // Pairs with the beginModal(nullptr) in run and happens only if that call was made, so key
    // commands suspended by someone else are left as they are.
    if (modalSuspended && TheApp())
        TheApp()->endModal(nullptr);
}

void PropertySheet::freeDescriptions()
{
    // The pointer is cleared as well, because this is called before each system run and again from
    // the destructor; a second call then does nothing.
    delete[] pageDescriptions;
    pageDescriptions = nullptr;
}

int PropertySheet::addPage(CaptionedDialog* page, int index)
{
    // A null page is not inserted; the answer is the unchanged count.
    if (!page)
        return pages.count();
    // An index outside the list means append: with 3 pages, both -1 and 7 become 3.
    if (index < 0 || index > pages.count())
        index = pages.count();
    pages.insertAt(page, index);
    // The created flag goes in at the same index as the page. Without it the flags of the later
    // pages would shift against their pages, and isCreated would answer for the wrong one.
    created.insertAt(0, index);
    return pages.count();
}

void PropertySheet::setOkEnabled(bool on)
{
    // The wish is stored even without a window; onInitDialog applies it once the OK button exists.
    okEnabled = on ? 1 : 0;
    if (handle())
        if (HWND ok = GetDlgItem(handle(), IDOK))
            EnableWindow(ok, on ? TRUE : FALSE);
}

void PropertySheet::setExtraButton(const char* text)
{
    // Only stored here. onInitOwnTabs reads it while the dialog is set up, so a call after that no
    // longer changes the button.
    hasExtraButton = 1;
    extraButtonText = text ? text : "";
}

IntPair PropertySheet::setInitialSize(const IntPair& size)
{
    // In pixels of the whole window, frame included, since the values go to MoveWindow; they count
    // only when both are positive.
    IntPair previous(initialWidth, initialHeight);
    initialWidth = size.x;
    initialHeight = size.y;
    return previous;
}

IntPair PropertySheet::setMinTrackSize(const IntPair& size)
{
    // These limits hold while the user resizes the own-tab dialog and also raise a smaller initial
    // size. If either is 0, the resize limit is left to the base class.
    IntPair previous(minTrackWidth, minTrackHeight);
    minTrackWidth = size.x;
    minTrackHeight = size.y;
    return previous;
}

// ---- running

void PropertySheet::run(int modalRun)
{
    modal = modalRun;
    // The flag keeps a second run of the same sheet from suspending the key commands twice, as the
    // destructor resumes them just once.
    if (modal && !modalSuspended && TheApp()) {
        TheApp()->beginModal(nullptr);
        modalSuspended = true;
    }
    // A negative start page counts from the end: with 4 pages, -1 becomes 3. A value still out of
    // range, such as -5, which becomes -1, falls back to page 0.
    if (startPage < 0)
        startPage += pages.count();
    if (startPage < 0 || startPage >= pages.count())
        startPage = 0;
    // Set before the window is made, because onInitOwnTabs takes the page to open from
    // currentPage.
    currentPage = startPage;
    if (isOwnTabs())
        Dialog::run(modalRun);
    else
        runSystemSheet();
}

void PropertySheet::create()
{
    if (isOwnTabs())
        Dialog::create();
    else
        runSystemSheet();
}

void PropertySheet::runSystemSheet()
{
    if (!header)
        return;
    // The descriptions are built anew for each run, so pages added since the last one are
    // included.
    freeDescriptions();
    const int count = pages.count();
    // At least one element is allocated, so the array exists even for a sheet without pages.
    pageDescriptions = new PROPSHEETPAGEA[count > 0 ? count : 1]{};
    for (int i = 0; i < count; ++i)
        pages.at(i)->fillPageDescription(pageDescriptions[i]);
    // The header outlives a run, so the modeless flag must be cleared as well as set; otherwise a
    // modal run after a modeless one would return at once.
    if (!modal)
        header->dwFlags |= PSH_MODELESS;
    else
        header->dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
    Application* app = TheApp();
    header->nStartPage = static_cast<UINT>(startPage);
    // The system sheet disables the window it is given while it runs modal: the one the user sees on top,
    // not a document window inside the frame, whose neighbours would go on taking the keyboard.
    header->hwndParent = modal ? DialogOwnerHandle(ancestorHandle()) : ancestorHandle();
    header->hInstance = app ? app->instance() : GetModuleHandleA(nullptr);
    header->nPages = static_cast<UINT>(count);
    header->ppsp = pageDescriptions;
    header->pfnCallback = reinterpret_cast<PFNPROPSHEETCALLBACK>(&PropertySheetCallback);
    // The system reads the caption while the sheet runs.
    const String caption = title();
    header->pszCaption = caption.c_str();
    if (app)
        app->dialogBeingCreated = this;
    // Failures of the system sheet are not reported: the sheet simply does not show.
    {
        // The inner block ends the watch as soon as PropertySheetA returns; a modeless sheet has
        // no disabled owner and passes null.
        ModalForwardWatch forward(modal ? header->hwndParent : nullptr);
        PropertySheetA(header);
    }
    // Cleared only if it still names this sheet, so that another dialog entered there in the
    // meantime is not lost.
    if (app && app->dialogBeingCreated == this)
        app->dialogBeingCreated = nullptr;
}

// Connects the new window to this object in either mode. The controls are wrapped before onInit
// runs, so a derived class finds the tab strip, OK and Cancel in place.
int PropertySheet::onInitDialog(WindowMessage& m)
{
    if (isOwnTabs()) {
        attachDialogWindow(m.hwnd);
        wrapStandardButtons(m.hwnd);
        okControl = okButton();
        cancelControl = cancelButton();
        onInitOwnTabs(m);
    } else {
        // The system made this window, so it is subclassed to bring its messages to the framework
        // as well.
        bindHandle(m.hwnd, reinterpret_cast<intptr_t>(&SheetSubclassProc));
        style();
        wrapSystemChildren(m.hwnd);
    }
    translateOwnTexts(true);
    // Catches up on a setOkEnabled(false) that came before the window existed.
    if (!okEnabled)
        setOkEnabled(false);
    return onInit(m);
}

// Gives the system sheet's own tab control and buttons framework objects, so that focusMembers and
// the dialog code can treat them like controls of the program.
void PropertySheet::wrapSystemChildren(HWND sheetWindow)
{
    if (HWND tab = reinterpret_cast<HWND>(SendMessageA(sheetWindow, PSM_GETTABCONTROL, 0, 0))) {
        tabStrip = new TabWindow(this, -1);
        tabStrip->attach(tab);
    }
    // The list does not own its entries: they are window handles, not objects to delete.
    DynPtrArray<HWND__> buttons(false);
    EnumChildWindows(sheetWindow, &collectButton, reinterpret_cast<LPARAM>(&buttons));
    for (HWND button : buttons) {
        // Only the sheet's own buttons: the pages' buttons belong to the pages.
        if (GetParent(button) != sheetWindow || WindowFromHandle(button))
            continue;
        const int id = GetDlgCtrlID(button);
        // OK and Cancel are remembered because the focus cycle needs them by name; the other
        // buttons are merely wrapped as children of the sheet.
        if (id == IDOK)
            okControl = new DialogItem(this, IDOK);
        else if (id == IDCANCEL)
            cancelControl = new DialogItem(this, IDCANCEL);
        else
            new PushButton(this, id);
    }
}

void PropertySheet::onInitOwnTabs(WindowMessage&)
{
    SetWindowTextA(handle(), title().c_str());
    tabStrip = new TabWindow(this, TabStripItem);
    // One tab is added per page in list order, so a tab index is also a page index; onTabSelChange
    // and selectPage rely on that.
    for (CaptionedDialog* page : pages)
        tabStrip->insertItem(new TabItem(page->title().c_str(), -1, 0), -1);
    tabStrip->setCurSel(currentPage);
    tabStrip->onSelChange(this, &PropertySheet::onTabSelChange);

    // The button is part of the template whether it is wanted or not, so it is hidden when
    // setExtraButton was not called.
    extraButton = new PushButton(this, ExtraButtonItem);
    if (hasExtraButton) {
        extraButton->setText(extraButtonText);
        extraButton->setHandler(this, &PropertySheet::onExtraClick);
        extraButton->show(SW_SHOW);
    } else {
        extraButton->show(SW_HIDE);
    }

    // No page is current until the start page agrees to be shown.
    const int first = currentPage;
    currentPage = -1;
    selectPage(first, true);

    if (initialWidth > 0 && initialHeight > 0) {
        RECT r{};
        GetWindowRect(handle(), &r);
        // The initial size is raised to the minimum in each direction by itself: 80 x 400 with a
        // minimum of 100 x 100 opens as 100 x 400.
        const int width = initialWidth > minTrackWidth ? initialWidth : minTrackWidth;
        const int height = initialHeight > minTrackHeight ? initialHeight : minTrackHeight;
        MoveWindow(handle(), r.left, r.top, width, height, TRUE);
    }
    layOutOwnTabs();
    // Growing measures the strip's page area, which is right only after the layout above.
    if (fitsLargestPage)
        growToLargestPage();
    // Centring comes last because the steps before it may change the window's size.
    centre(true);
}

// Width and height are taken separately, so the result may match no single page: 200 x 100 and 150
// x 180 give 200 x 180.
IntPair PropertySheet::largestPageTemplate()
{
    IntPair largest(0, 0);
    for (CaptionedDialog* page : pages) {
        if (!page)
            continue;
        const IntPair size = page->templateSize();
        largest.x = std::max(largest.x, size.x);
        largest.y = std::max(largest.y, size.y);
    }
    return largest;
}

void PropertySheet::growToLargestPage()
{
    if (!handle() || !tabStrip || !tabStrip->handle())
        return;
    const IntPair units = largestPageTemplate();
    RECT need{0, 0, units.x, units.y};
    // Turns the templates' dialog units into pixels by the font of this dialog, to be comparable
    // with the strip's rectangle.
    MapDialogRect(handle(), &need);
    IntRect content;
    tabStrip->contentRect(content);
    // The shortfall in each direction. If the pages need 360 x 180 and the strip offers 300 x 200,
    // wider is 60 and taller is -20: the window grows by 60 in width and keeps its height.
    const int wider = need.right - (content.right - content.left);
    const int taller = need.bottom - (content.bottom - content.top);
    if (wider <= 0 && taller <= 0)
        return;
    RECT r{};
    GetWindowRect(handle(), &r);
    // Never beyond the screen's work area: the frame stays resizable for what is left over.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(r.right - r.left + std::max(wider, 0), work.right - work.left);
    const int height = std::min<int>(r.bottom - r.top + std::max(taller, 0), work.bottom - work.top);
    MoveWindow(handle(), r.left, r.top, width, height, TRUE);
    layOutOwnTabs();
}

int PropertySheet::onExtraClick(WindowMessage&)
{
    if (CaptionedDialog* page = currentPageObject())
        page->onExtraButton();
    return 1;
}

int PropertySheet::onTabSelChange(WindowMessage&)
{
    if (!tabStrip)
        return 0;
    const int chosen = tabStrip->getCurSel();
    // Taken before selectPage, which changes currentPage when it succeeds.
    const int old = currentPage;
    // The strip has already moved to the chosen tab, hence false for updateTabs; if either page
    // refuses, the old tab is selected again so that strip and page agree.
    if (chosen != old && !selectPage(chosen, false))
        tabStrip->setCurSel(old);
    return 1;
}

// ---- pages

int PropertySheet::showPage(CaptionedDialog* page)
{
    // Makes the page's window state ready on the first showing, asks the page through onSetActive,
    // and only after its consent changes the visible page and currentPage.
    const int index = pages.indexOf(page);
    if (index < 0)
        return 0;
    Application* app = TheApp();
    if (!isCreated(index)) {
        if (isOwnTabs()) {
            if (!tabStrip)
                return 0;
            // The parent must be set before the page runs, so that its window is created as a
            // child of the tab strip.
            page->setParent(tabStrip, false, true);
            // Hidden pages take no room, so the one shown fills the strip's page area.
            page->setLayoutRule(new FillLayoutRule(true), false, false);
            page->run(0);
        } else {
            if (!centred && handle()) {
                // The system sheet is centred once, at the first page shown after its window
                // exists; later page changes leave it where the user has moved it.
                centre(true);
                centred = 1;
            }
            if (page->handle())
                ShowWindow(page->handle(), SW_SHOW);
        }
        // Marked before the page is asked, so a page that refuses its first showing still counts
        // as created and takes part in apply, cancel and close.
        created.at(index) = 1;
    }
    // 0 refuses the page. -2 accepts it but leaves the wizard buttons alone, for a page that sets
    // its own; other answers get the buttons chosen below.
    const int accepted = page->onSetActive();
    if (accepted == 0) {
        // A wizard page passed over stays out of sight: the control shows only the page it lands on, and
        // the page was shown above when it was made.
        if (!isOwnTabs() && page->handle() && index != currentPage)
            ShowWindow(page->handle(), SW_HIDE);
        return 0;
    }
    if (isOwnTabs()) {
        // The old page is hidden only now, so a refusal above leaves it on screen.
        CaptionedDialog* old = currentPageObject();
        if (old && old != page)
            old->show(SW_HIDE);
        page->show(SW_SHOW);
        if (tabStrip && tabStrip->layoutRule())
            tabStrip->layoutRule()->rearrange();
    } else if (isWizard() && accepted != -2) {
        // In a wizard of 3 pages, page 0 gets Next, page 1 Back and Next, page 2 Back and Finish.
        // A single page is both first and last and gets Finish alone.
        const int last = pages.count() - 1;
        unsigned buttons = PSWIZB_BACK | PSWIZB_NEXT;
        if (index == last)
            buttons = index == 0 ? PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_FINISH;
        else if (index == 0)
            buttons = PSWIZB_NEXT;
        setWizardButtons(buttons);
    }
    currentPage = index;
    if (app)
        app->endModal(page);
    return 1;
}

int PropertySheet::leavePage(CaptionedDialog* page, int direction)
{
    // Only the current page can be left; a request from another page is refused.
    if (!page || pages.indexOf(page) != currentPage)
        return 0;
    // An invalid field holds the user on the page: it gets the focus, and onKillActive is not
    // asked.
    if (Control* field = page->firstInvalidEditField()) {
        AlertSound(MB_ICONHAND);
        field->setFocus(false);
        return 0;
    }
    if (!page->onKillActive(direction))
        return 0;
    // Suspends the page's key commands while it is not current. Whoever calls this must follow
    // with showPage, or with endModal if the change fails.
    if (Application* app = TheApp())
        app->beginModal(page);
    return 1;
}

int PropertySheet::selectPage(int index, bool updateTabs)
{
    // The system sheet changes the page itself and looks after its own tabs, so updateTabs has no
    // effect in this mode.
    if (!isOwnTabs())
        return handle() ? static_cast<int>(SendMessageA(handle(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0))
                        : 0;
    CaptionedDialog* target = pages.at(index);
    if (!target)
        return 0;
    CaptionedDialog* old = currentPageObject();
    // Choosing the current page again succeeds without asking it to leave.
    if (old == target)
        return 1;
    if (old && !leavePage(old, LeaveOther))
        return 0;
    if (!showPage(target)) {
        // The old page stays current: give it its key commands back.
        if (old && TheApp())
            TheApp()->endModal(old);
        return 0;
    }
    if (updateTabs && tabStrip)
        tabStrip->setCurSel(index);
    // Focus moves into the new page, as it may still be in the page just hidden; a page without
    // tab stops takes it itself.
    if (HWND first = edgeTabStop(target->handle(), true))
        SetFocus(first);
    else
        target->setFocus(false);
    return 1;
}

int PropertySheet::nextPage()
{
    const int count = pages.count();
    // Wraps from the last page to the first; the test of count also keeps the remainder from
    // dividing by 0.
    return count ? selectPage((currentPage + 1) % count, true) : 0;
}

int PropertySheet::previousPage()
{
    const int count = pages.count();
    // Adding count first keeps the value from going negative: from page 0 of 4, (0 + 4 - 1) % 4 is
    // 3.
    return count ? selectPage((currentPage + count - 1) % count, true) : 0;
}

int PropertySheet::allAccepted()
{
    // Pages without a window are passed over, so a page the user has not seen does not hold back
    // the answer 1.
    for (int i = 0; i < pages.count(); ++i)
        if (isCreated(i) && !pages.at(i)->accepted)
            return 0;
    return 1;
}

void PropertySheet::setWizardButtons(unsigned flags)
{
    // Posted rather than sent, so the sheet sets the buttons after it has finished the message in
    // hand, which may be the page change that led here.
    if (handle() && isWizard())
        PostMessageA(handle(), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
}

void PropertySheet::pressButton(int button)
{
    if (handle())
        PostMessageA(handle(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

int PropertySheet::onWizardFinish() { return 0; }

// ---- OK, Cancel, close

int PropertySheet::validate()
{
    // Records that an end was asked for, not that it succeeded: it stays 1 when a page refuses.
    ended = 1;
    int refused = 0;
    CaptionedDialog* firstRefusing = nullptr;
    for (int i = 0; i < pages.count(); ++i) {
        if (!isCreated(i))
            continue;
        // The loop does not stop at a refusal: each created page is applied, and the answers are
        // combined, so nonzero means that at least one refused.
        const int answer = pages.at(i)->apply();
        if (answer && !firstRefusing)
            firstRefusing = pages.at(i);
        refused |= answer;
    }
    // The user must see the page that keeps the sheet open: its field has the focus already.
    if (firstRefusing && firstRefusing != currentPageObject()) {
        // The switch is made directly, without leavePage and showPage, so no page can veto showing
        // the one that needs correcting.
        CaptionedDialog* old = currentPageObject();
        if (old)
            old->show(SW_HIDE);
        currentPage = pages.indexOf(firstRefusing);
        firstRefusing->show(SW_SHOW);
        if (tabStrip) {
            tabStrip->setCurSel(currentPage);
            if (tabStrip->layoutRule())
                tabStrip->layoutRule()->rearrange();
        }
        if (Control* field = firstRefusing->firstInvalidEditField())
            field->setFocus(false);
    }
    return refused;
}

int PropertySheet::onCancel()
{
    ended = 1;
    int refused = 0;
    // Each created page hears of the cancel, even after an earlier one has refused.
    for (int i = 0; i < pages.count(); ++i)
        if (isCreated(i))
            refused |= pages.at(i)->onCancel();
    return refused;
}

int PropertySheet::onClose(WindowMessage& m)
{
    // The current page is asked first, since it is the one the user sees. Unlike onCancel, the
    // first refusal ends the questions, and the remaining pages are not asked.
    CaptionedDialog* current = currentPageObject();
    if (current && isCreated(currentPage))
        if (int refused = current->onClose(m))
            return refused;
    for (int i = 0; i < pages.count(); ++i) {
        CaptionedDialog* page = pages.at(i);
        if (page == current || !isCreated(i))
            continue;
        if (int refused = page->onClose(m))
            return refused;
    }
    return 0;
}

void PropertySheet::close()
{
    // The system sheet is ended by a press of its Cancel button, so it goes through its usual way
    // out; the press is posted and the window still exists on return.
    if (!isOwnTabs()) {
        if (handle())
            pressButton(PSBTN_CANCEL);
        return;
    }
    // The pages are closed before the dialog, while their parent windows still exist.
    for (int i = 0; i < pages.count(); ++i)
        if (isCreated(i))
            pages.at(i)->close();
    Dialog::close();
}

// ---- messages, layout and focus

int PropertySheet::onMessage(WindowMessage& m)
{
    // The system sheet runs itself; the framework only listens.
    if (!isOwnTabs())
        return 0;
    switch (m.message) {
    case WM_SIZE:
        layOutOwnTabs();
        break;
    case WM_GETMINMAXINFO:
        if (minTrackWidth && minTrackHeight) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
            info->ptMinTrackSize.x = minTrackWidth;
            info->ptMinTrackSize.y = minTrackHeight;
            // Stops here so that the base class does not handle the message after the limits are
            // set.
            return 1;
        }
        break;
    default:
        break;
    }
    return Dialog::onMessage(m);
}

void PropertySheet::layOutOwnTabs()
{
    HWND sheetWindow = handle();
    HWND ok = sheetWindow ? GetDlgItem(sheetWindow, IDOK) : nullptr;
    // WM_SIZE can arrive before onInitOwnTabs has made the strip; there is nothing to lay out yet.
    if (!sheetWindow || !tabStrip || !tabStrip->handle() || !ok)
        return;
    RECT margin{0, 0, MarginUnits, MarginUnits};
    MapDialogRect(sheetWindow, &margin);
    const int mx = margin.right;
    const int my = margin.bottom;
    RECT client{};
    GetClientRect(sheetWindow, &client);
    RECT inner{client.left + mx, client.top + my, client.right - mx, client.bottom - my};
    // The OK button's size from the template serves for all three buttons in the bottom row.
    RECT okRect{};
    GetWindowRect(ok, &okRect);
    const int w = okRect.right - okRect.left;
    const int h = okRect.bottom - okRect.top;
    // With a 400 x 300 client area, margins 6 and 8 and buttons of 75 x 23, the row starts at 292
    // - 23 = 269, Cancel at x 319, OK at x 238, and the strip is 253 high, which leaves a gap of 8
    // above the row.
    const int top = inner.bottom - h;
    if (HWND cancel = GetDlgItem(sheetWindow, IDCANCEL))
        MoveWindow(cancel, inner.right - w, top, w, h, TRUE);
    MoveWindow(ok, inner.right - w - mx - w, top, w, h, TRUE);
    if (extraButton && extraButton->handle())
        MoveWindow(extraButton->handle(), inner.left, top, w, h, TRUE);
    MoveWindow(tabStrip->handle(), inner.left, inner.top, inner.right - inner.left, top - my - inner.top, TRUE);
    // The pages follow the strip through its layout rule, so they are arranged after it has its
    // new size.
    if (tabStrip->layoutRule())
        tabStrip->layoutRule()->rearrange();
    InvalidateRect(sheetWindow, nullptr, TRUE);
}

// The order of insertion is the order in which Tab visits the members. An unused extra button is
// left out.
void PropertySheet::focusMembers(DynPtrArray<Window>& out)
{
    if (CaptionedDialog* page = currentPageObject())
        out.insertAt(page, -1);
    if (extraButton && hasExtraButton)
        out.insertAt(extraButton, -1);
    if (okControl)
        out.insertAt(okControl, -1);
    if (cancelControl)
        out.insertAt(cancelControl, -1);
    if (tabStrip)
        out.insertAt(tabStrip, -1);
}

int PropertySheet::focusStep(bool forward)
{
    // Ctrl with Tab changes the page instead of the control. Throughout this method 0 means the
    // focus moved and 1 that the caller has to deal with the key.
    if (isOwnTabs() && GetKeyState(VK_CONTROL) < 0)
        return (forward ? nextPage() : previousPage()) ? 0 : 1;
    DynPtrArray<Window> members(false);
    focusMembers(members);
    const int count = members.count();
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
        if (members.at(i)->hasFocus(true))
            at = i;
    if (at < 0)
        return 1;
    Window* holder = members.at(at);
    // The page moves its focus within itself first.
    if (holder == currentPageObject()) {
        HWND focus = GetFocus();
        // This search wraps within the page and would never leave it, so the page's last tab stop
        // (the first when going backwards) is recognised below as the place to step out.
        HWND next = GetNextDlgTabItem(holder->handle(), focus, forward ? FALSE : TRUE);
        HWND edge = edgeTabStop(holder->handle(), !forward);
        if (next && focus != edge) {
            SetFocus(next);
            return 0;
        }
    }
    // Only a modal sheet that is its own tab root cycles; otherwise running off either end answers
    // 1, so the focus can go on outside the sheet.
    const bool wrap = isTabRoot() && modal;
    for (int step = 1; step < count + 1; ++step) {
        int i = forward ? at + step : at - step;
        if (i < 0 || i >= count) {
            if (!wrap)
                return 1;
            // With 5 members, forwards from 4 gives 5 and wraps to 0; backwards from 0 gives -1
            // and wraps to 4.
            i = (i + count) % count;
        }
        Window* member = members.at(i);
        if (!member->isEnabled() || !member->handle() || !IsWindowVisible(member->handle()))
            continue;
        if (member == currentPageObject()) {
            // The page is entered at its near end: at the first tab stop going forwards, at the
            // last going backwards. A page without tab stops is passed over.
            if (HWND inside = edgeTabStop(member->handle(), forward)) {
                SetFocus(inside);
                return 0;
            }
            continue;
        }
        member->setFocus(false);
        return 0;
    }
    return 1;
}

int PropertySheet::focusNext()
{
    return isWizard() ? Dialog::focusNext() : focusStep(true);
}

int PropertySheet::focusPrevious()
{
    return isWizard() ? Dialog::focusPrevious() : focusStep(false);
}

Window* PropertySheet::nextControl(Window* from, bool wrap)
{
    // Outside a wizard there is no next control to name, since focusStep moves the focus itself.
    return isWizard() ? Dialog::nextControl(from, wrap) : nullptr;
}

Window* PropertySheet::previousControl(Window* from, bool wrap)
{
    return isWizard() ? Dialog::previousControl(from, wrap) : nullptr;
}

void PropertySheet::text(String& out)
{
    // The sheet's text is that of the page on view; the base class answers only while no page is
    // current.
    if (CaptionedDialog* page = currentPageObject())
        page->text(out);
    else
        Dialog::text(out);
}
