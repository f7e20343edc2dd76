#include "controls/TabControl.h"

#include "controls/CaptionedDialog.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/LayoutRule.h"

#include <windows.h>

TabControl::TabControl(Window* parent, int itemId) : TabWindow(parent, itemId)
{
    onSelChange(this, &TabControl::onSelectionChange);
}

TabControl::~TabControl()
{
    pages.deleteAllObjects();
}

void TabControl::onDestroy()
{
    for (CaptionedDialog* page : pages)
        page->close();
    TabWindow::onDestroy();
}

int TabControl::addPage(CaptionedDialog* page, int image, int index)
{
    if (!page)
        return pages.count();
    if (index < 0 || index > pages.count())
        index = pages.count();
    if (page->parent() != this)
        page->setParent(this, false, false);
    // Hidden pages take no room, so the one shown fills the page area.
    page->setLayoutRule(new FillLayoutRule(true), false, false);
    page->run(0);
    if (page->handle())
        SetWindowLongA(page->handle(), GWL_STYLE, WS_CHILD);
    page->style();
    if (page->title().isEmpty() && page->handle()) {
        char text[256] = {};
        GetWindowTextA(page->handle(), text, sizeof(text));
        page->setText(text);
    }
    page->show(SW_HIDE);
    if (Application* app = TheApp())
        app->beginModal(page);
    pages.insertAt(page, index);
    if (currentPage >= index)
        ++currentPage;
    insertItem(new TabItem(page->title().c_str(), image, 0), index);
    return pages.count();
}

int TabControl::switchTo(int index)
{
    CaptionedDialog* old = pages.at(currentPage);
    CaptionedDialog* target = pages.at(index);
    if (!target)
        return 0;
    if ((old && !old->onKillActive(LeaveOther)) || !target->onSetActive())
        return 0;
    bringForward(index);
    if (HWND first = GetNextDlgTabItem(target->handle(), nullptr, FALSE))
        SetFocus(first);
    return 1;
}

int TabControl::onSelectionChange(WindowMessage&)
{
    if (switching)
        return 1;
    const int chosen = getCurSel();
    if (chosen == currentPage)
        return 1;
    if (!switchTo(chosen)) {
        switching = 1;
        setCurSel(currentPage);
        switching = 0;
        AlertSound(MB_ICONEXCLAMATION);
    }
    return 1;
}

int TabControl::selectPage(int index)
{
    if (index == currentPage || !pages.at(index))
        return index == currentPage ? 1 : 0;
    const int old = currentPage;
    switching = 1;
    setCurSel(index);
    switching = 0;
    if (switchTo(index))
        return 1;
    switching = 1;
    setCurSel(old);
    switching = 0;
    AlertSound(MB_ICONEXCLAMATION);
    return 0;
}

int TabControl::selectNext(bool wrap)
{
    const int count = pages.count();
    if (!count)
        return 0;
    int next = currentPage + 1;
    if (next >= count) {
        if (!wrap)
            return 0;
        next = 0;
    }
    return selectPage(next);
}

int TabControl::selectPrevious(bool wrap)
{
    const int count = pages.count();
    if (!count)
        return 0;
    int previous = currentPage - 1;
    if (previous < 0) {
        if (!wrap)
            return 0;
        previous = count - 1;
    }
    return selectPage(previous);
}

int TabControl::focusStep(bool forward)
{
    CaptionedDialog* current = pages.at(currentPage);
    if (current && GetKeyState(VK_CONTROL) >= 0) {
        HWND focus = GetFocus();
        if (focus && IsChild(current->handle(), focus)) {
            HWND first = GetNextDlgTabItem(current->handle(), nullptr, FALSE);
            HWND last = first ? GetNextDlgTabItem(current->handle(), first, TRUE) : nullptr;
            if (focus != (forward ? last : first)) {
                if (HWND next = GetNextDlgTabItem(current->handle(), focus, forward ? FALSE : TRUE)) {
                    SetFocus(next);
                    return 0;
                }
            }
        }
    }
    const bool wrap = isTabRoot();
    return (forward ? selectNext(wrap) : selectPrevious(wrap)) ? 0 : 1;
}

int TabControl::focusNext()
{
    return focusStep(true);
}

int TabControl::focusPrevious()
{
    return focusStep(false);
}

int TabControl::askEveryPage(int (CaptionedDialog::*question)())
{
    int refused = 0;
    int firstRefusing = -1;
    for (int i = 0; i < pages.count(); ++i) {
        const int answer = (pages.at(i)->*question)();
        if (answer && firstRefusing < 0)
            firstRefusing = i;
        refused |= answer;
    }
    // The first refusing page comes forward (tab and page together): it is the one the user must see.
    if (firstRefusing >= 0) {
        bringForward(firstRefusing);
        AlertSound(MB_ICONEXCLAMATION);
    }
    return refused;
}

void TabControl::bringForward(int index)
{
    CaptionedDialog* target = pages.at(index);
    if (!target || index == currentPage)
        return;
    Application* app = TheApp();
    if (CaptionedDialog* old = pages.at(currentPage)) {
        old->show(SW_HIDE);
        if (app)
            app->beginModal(old);
    }
    switching = 1;
    setCurSel(index);
    switching = 0;
    target->show(SW_SHOW);
    if (layoutRule())
        layoutRule()->rearrange();
    if (app)
        app->endModal(target);
    currentPage = index;
}

int TabControl::validatePages()
{
    return askEveryPage(&CaptionedDialog::validate);
}

int TabControl::cancelPages()
{
    return askEveryPage(&CaptionedDialog::onCancel);
}
