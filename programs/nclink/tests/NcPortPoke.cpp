// Works ncport's window from outside for the end-to-end test, as the operator would with the mouse:
//   ncport_poke TITLE click ID   posts the click of dialog item ID to the top-level window whose title
//                                starts with TITLE (answers 0, or 1 when there is no such window)
//   ncport_poke TITLE text ID    prints the item's text
//   ncport_poke TITLE exists     answers 0 when such a window is shown

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Search {
    const char* prefix;
    HWND found;
};

BOOL CALLBACK Look(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    char title[512] = {};
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && std::strncmp(title, search->prefix, std::strlen(search->prefix)) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    Search search{argv[1], nullptr};
    EnumWindows(&Look, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return 1;
    const std::string_view what = argv[2];
    const int id = argc > 3 ? std::atoi(argv[3]) : 0;
    if (what == "click") {
        PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(search.found, id)));
    } else if (what == "text") {
        char text[1024] = {};
        GetDlgItemTextA(search.found, id, text, sizeof text);
        std::printf("%s\n", text);
    }
    return 0;
}
