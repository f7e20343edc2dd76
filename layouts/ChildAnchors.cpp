/*
 * Keeps child windows in step with their dialog: start() notes the client size, add() each child's
 * place, and follow() works out new places from those starting values, so that rounding does not
 * build up over many resizes.
 */
#include "layouts/ChildAnchors.h"

#include <algorithm>

void ChildAnchors::start(HWND dialog)
{
    RECT client;
    GetClientRect(dialog, &client);
    startClient = IntRect(client.left, client.top, client.right, client.bottom);
    owner = dialog;
    anchors.clear();
}

void ChildAnchors::add(HWND child, int x, int y, int w, int h)
{
    if (!child || !owner)
        return;
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&r), 2);
    anchors.push_back({child, IntRect(r.left, r.top, r.right, r.bottom), x, y, w, h});
}

void ChildAnchors::follow(HWND dialog, int heightShares) const
{
    RECT client;
    GetClientRect(dialog, &client);
    const int dx = client.right - startClient.width();
    // Integer share: 100 pixels more height with heightShares 2 gives dy = 50, and a child with y
    // 1 and h 0 moves down 50.
    const int dy = (client.bottom - startClient.height()) / std::max(1, heightShares);
    for (const Anchor& a : anchors) {
        const int width = std::max(8, a.start.width() + dx * a.w), height = std::max(8, a.start.height() + dy * a.h);
        SetWindowPos(a.window, nullptr, a.start.left + dx * a.x, a.start.top + dy * a.y, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}
