#include "framework/WideText.h"

#include <commctrl.h>

#include <vector>

std::wstring WideFromUtf8(const char* text)
{
    if (!text || !*text)
        return std::wstring();
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 1)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
    wide.resize(static_cast<std::size_t>(units - 1));
    return wide;
}

std::string Utf8FromWide(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(bytes - 1));
    return utf8;
}

bool SetWindowTextUtf8(HWND window, const char* text)
{
    return window && SetWindowTextW(window, WideFromUtf8(text).c_str());
}

bool SetItemTextUtf8(HWND dialog, int itemId, const char* text)
{
    return SetWindowTextUtf8(GetDlgItem(dialog, itemId), text);
}

std::wstring WindowTextWide(HWND window)
{
    if (!window)
        return std::wstring();
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, buffer.data(), length + 1);
    return std::wstring(buffer.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

std::string WindowTextUtf8(HWND window)
{
    return Utf8FromWide(WindowTextWide(window).c_str());
}

void EnableMenuCommands(HMENU popup, const CommandEnabledTest& enabled)
{
    const int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info) || info.hSubMenu ||
            (info.fType & MFT_SEPARATOR))
            continue;
        EnableMenuItem(popup, static_cast<UINT>(i),
                       MF_BYPOSITION | (enabled(static_cast<int>(info.wID)) ? MF_ENABLED : MF_GRAYED));
    }
}

int EnableToolBarCommands(HWND toolBar, const CommandEnabledTest& enabled)
{
    int changed = 0;
    const int count = static_cast<int>(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (!SendMessageW(toolBar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)) ||
            (button.fsStyle & BTNS_SEP))
            continue;
        const bool want = enabled(button.idCommand);
        if (want != ((button.fsState & TBSTATE_ENABLED) != 0)) {
            SendMessageW(toolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(button.idCommand), MAKELPARAM(want, 0));
            ++changed;
        }
    }
    return changed;
}
