/*
 * Moves a printout panel from page to page and keeps a small dialog in step with it. The panel
 * holds the page number and the range. The buttons and the number edit both end in goTo, which
 * checks the page, repaints the panel and has refresh rewrite the controls.
 */
#include "layouts/PageNavigator.h"

#include "foundation/Dictionary.h"
#include "layouts/PrintoutPanel.h"

#include <windows.h>

#include <cstdlib>

namespace {
enum : int { NavigatorPageWord = 665, NavigatorPrintName = 154 };
}

PageNavigator::PageNavigator(PrintoutPanel* panel)
    : Dialog(panel ? panel->parent() : nullptr, ResourceRef(TemplateId), 1, 1), panel(panel)
{
}

int PageNavigator::onInit(WindowMessage&)
{
    onButton(this, &PageNavigator::onPrevious, ItemPrevious);
    onButton(this, &PageNavigator::onNext, ItemNext);
    onCommand(this, &PageNavigator::onTyped, ItemPageNumber, EN_CHANGE);
    refresh();
    return 1;
}

void PageNavigator::refresh()
{
    if (!handle() || !panel)
        return;
    // SetDlgItemInt makes the edit send EN_CHANGE before it returns. While this count is above
    // zero onTyped ignores the message, so refresh and goTo do not keep calling each other.
    ++updating;
    String text;
    text.format("%s %i/%i", TheDictionary().text(NavigatorPageWord), panel->currentPage,
                panel->lastPage - panel->firstPage + 1);
    SetDlgItemTextA(handle(), ItemPageText, text.c_str());
    SetDlgItemInt(handle(), ItemPageNumber, static_cast<UINT>(panel->currentPage), FALSE);
    --updating;
}

int PageNavigator::goTo(int page)
{
    if (!panel || page < panel->firstPage || page > panel->lastPage)
        return 0;
    if (page != panel->currentPage) {
        panel->currentPage = page;
        panel->invalidate(nullptr, true);
    }
    refresh();
    return 1;
}

void PageNavigator::step(int delta)
{
    if (!panel)
        return;
    // With pages 1 to 5, a step of 1 from page 5 gives 6 and wraps to 1; a step of -1 from page 1
    // gives 0 and wraps to 5.
    int page = panel->currentPage + delta;
    if (page < panel->firstPage)
        page = panel->lastPage;
    else if (page > panel->lastPage)
        page = panel->firstPage;
    goTo(page);
}

int PageNavigator::onPrevious(WindowMessage&)
{
    step(-1);
    return 1;
}

int PageNavigator::onNext(WindowMessage&)
{
    step(1);
    return 1;
}

int PageNavigator::onTyped(WindowMessage&)
{
    if (updating || !handle())
        return 1;
    BOOL read = FALSE;
    const int page = static_cast<int>(GetDlgItemInt(handle(), ItemPageNumber, &read, FALSE));
    // A page outside the printout is left typed but not shown.
    if (read)
        goTo(page);
    return 1;
}

int PageNavigator::validate()
{
    if (panel)
        panel->print(TheDictionary().text(NavigatorPrintName), true, nullptr);
    return 1;
}

int PageNavigator::onCancel()
{
    if (panel)
        panel->closePreview();
    return 0;
}
