#pragma once
// A main MDI frame for window tests: a File menu with Close (100), a Window menu with Tile (300) for the
// client's window list, and the client (id 1000). The caller deletes the frame.

#include "framework/LayoutRule.h"
#include "framework/MdiFrame.h"
#include "framework/Menu.h"

#include <windows.h>

inline MdiFrame* MakeTestMdiFrame(int height, MdiClient*& client)
{
    auto* frame = new MdiFrame("Ductwork", LayoutRule::constructWithRect(IntRect(0, 0, 1000, height)),
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    Menu* bar = Menu::constructNew(-1, frame);
    Menu* file = Menu::constructPopup(-1, nullptr);
    file->appendText("&Close", 100);
    bar->appendSubmenu(file, "&File");
    frame->setMenu(bar, true);
    frame->setMenuInsertion(0);
    Menu* windowMenu = Menu::constructNew(-1, nullptr);
    Menu* window = Menu::constructPopup(-1, nullptr);
    window->appendText("&Tile", 300);
    windowMenu->appendSubmenu(window, "&Window");
    client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
    frame->setClient(client);
    return frame;
}
