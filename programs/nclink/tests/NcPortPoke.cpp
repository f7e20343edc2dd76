// Works ncport's window from outside for the end-to-end test, as the operator would with the mouse:
//   ncport_poke TITLE click ID   posts the click of dialog item ID to the top-level window whose title
//                                starts with TITLE (answers 0, or 1 when there is no such window)
//   ncport_poke TITLE text ID    prints the item's text
//   ncport_poke TITLE exists     answers 0 when such a window is shown

#include "framework/tests/ProgramDriver.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const char* prefix = argv[1];
    HWND found = FindVisibleWindow(0, [prefix](HWND window) { return WindowTitle(window).rfind(prefix, 0) == 0; });
    if (!found)
        return 1;
    const std::string_view what = argv[2];
    const int id = argc > 3 ? std::atoi(argv[3]) : 0;
    if (what == "click") {
        PressButton(found, id);
    } else if (what == "text") {
        char text[1024] = {};
        GetDlgItemTextA(found, id, text, sizeof text);
        std::printf("%s\n", text);
    }
    return 0;
}
