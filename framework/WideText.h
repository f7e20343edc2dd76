#pragma once
// Texts kept as UTF-8 in the program and shown through the system's wide calls, so that they read the same
// under any ANSI code page (Chinese texts on a Western system and the other way round), and the wide command
// enabling of windows whose menus and tool bars are the system's own controls.

#include <windows.h>

#include <functional>
#include <string>

// Invalid UTF-8 becomes U+FFFD rather than an empty text.
std::wstring WideFromUtf8(const char* text);
std::string Utf8FromWide(const wchar_t* text);

// Window and control texts from UTF-8; false when the window did not take the text.
bool SetWindowTextUtf8(HWND window, const char* text);
bool SetItemTextUtf8(HWND dialog, int itemId, const char* text);
std::string WindowTextUtf8(HWND window);

// A window's text read whole, whatever its length.
std::wstring WindowTextWide(HWND window);

// Whether a command may run now.
using CommandEnabledTest = std::function<bool(int command)>;

// On WM_INITMENUPOPUP: every command item of the popup enabled or greyed by the test (sub-menus and
// separators are left alone).
void EnableMenuCommands(HMENU popup, const CommandEnabledTest& enabled);
// At idle: every button of a common-controls tool bar; answers how many buttons changed state.
int EnableToolBarCommands(HWND toolBar, const CommandEnabledTest& enabled);
