/*
 * Moves and stretches a page's controls as the page changes size. hold() notes each control's
 * rectangle and, on its first call, the page size; apply() works out every position from those
 * starting values, so repeated resizing adds up no rounding errors. AnchoredPage fits itself to
 * the sheet's tab area on activation and applies the anchors whenever its size changes.
 */
#include "costing/detail/windows/PageAnchors.h"

#include <commctrl.h>
#include <prsht.h>

void PageAnchors::hold(HWND page, int id, unsigned edges)
{
    HWND control = GetDlgItem(page, id);
    if (!control)
        return;
    // The first control taken fixes the starting size for all, so the page must not be resized
    // between calls to hold().
    if (held.empty()) {
        RECT client{};
        GetClientRect(page, &client);
        startSize = SIZE{client.right, client.bottom};
    }
    RECT r{};
    GetWindowRect(control, &r);
    // Treats the rectangle as two points and turns screen coordinates into those of the page.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    held.push_back({id, edges, r});
}

void PageAnchors::apply(HWND page) const
{
    RECT client{};
    GetClientRect(page, &client);
    // Never smaller than the template: the controls then keep their places.
    const int dx = client.right > startSize.cx ? client.right - startSize.cx : 0;
    const int dy = client.bottom > startSize.cy ? client.bottom - startSize.cy : 0;
    for (const Held& h : held) {
        HWND control = GetDlgItem(page, h.id);
        if (!control)
            continue;
        RECT r = h.start;
        // The pair splits the growth without losing a pixel: for dx = 11 the first control widens
        // by 5, and the second moves right by 5 and widens by 6, so its right edge moves by the
        // full 11.
        if (h.edges & (FirstHalf | SecondHalf)) {
            r.right += dx / 2;
            if (h.edges & SecondHalf) {
                r.left += dx / 2;
                r.right += dx - dx / 2;
            }
        }
        if (h.edges & Right) {
            r.right += dx;
            if (!(h.edges & Left))
                r.left += dx;
        }
        if (h.edges & Bottom) {
            r.bottom += dy;
            if (!(h.edges & Top))
                r.top += dy;
        }
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(page, nullptr, TRUE);
}

void FitPageToSheet(HWND page)
{
    HWND sheet = page ? GetParent(page) : nullptr;
    HWND tab = sheet ? PropSheet_GetTabControl(sheet) : nullptr;
    if (!tab)
        return;
    RECT area{};
    GetWindowRect(tab, &area);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&area), 2);
    // Reduces the tab control's rectangle to the area inside it where pages are shown.
    TabCtrl_AdjustRect(tab, FALSE, &area);
    RECT at{};
    GetWindowRect(page, &at);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&at), 2);
    // The same margin on the right and at the bottom as the sheet left on the left and at the top.
    const int width = area.right - at.left - (at.left - area.left);
    const int height = area.bottom - at.top - (at.top - area.top);
    if (width > 0 && height > 0)
        SetWindowPos(page, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int AnchoredPage::onSetActive()
{
    FitPageToSheet(handle());
    return CaptionedDialog::onSetActive();
}

int AnchoredPage::onSize(WindowMessage& m)
{
    // On a page that holds no controls this only repaints.
    anchors.apply(handle());
    return CaptionedDialog::onSize(m);
}
