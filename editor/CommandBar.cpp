// The command bar: prompt, input and the characters that switch the point form while typing.

#include "editor/CommandBar.h"

#include "controls/EditBox.h"
#include "editor/PartCanvas.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <cstring>

CommandBar::CommandBar(PartCanvas* owner)
    : FormDialog(owner, ResourceRef(CommandBarTemplate), 0, 0), canvas(owner)
{
}

int CommandBar::onInit(WindowMessage& m)
{
    FormDialog::onInit(m);
    input = new EditBox(this, CommandBarInputItem, &typed);
    input->onChange(this, &CommandBar::onInputChange);
    return 0;
}

int CommandBar::setPrompt(const char* prompt, const char* inputText)
{
    loading = true;
    if (inputText)
        typed = inputText;
    if (prompt && handle())
        SetDlgItemTextA(handle(), CommandBarPromptItem, prompt);
    if (inputText && input && input->handle()) {
        SetWindowTextA(input->handle(), typed.c_str());
        DWORD start = 0, end = 0;
        SendMessageA(input->handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start == end)
            SendMessageA(input->handle(), EM_SETSEL, 0, -1);
    }
    loading = false;
    return 0;
}

String CommandBar::text()
{
    if (!input || !input->handle())
        return typed;
    char buffer[512] = {};
    GetWindowTextA(input->handle(), buffer, sizeof(buffer));
    return String(buffer);
}

String CommandBar::promptText()
{
    char buffer[512] = {};
    if (handle())
        GetDlgItemTextA(handle(), CommandBarPromptItem, buffer, sizeof(buffer));
    return String(buffer);
}

void CommandBar::place(int left, int top, int width, int height)
{
    if (!handle())
        return;
    MoveWindow(handle(), left, top, width, height, TRUE);
    if (!input || !input->handle())
        return;
    RECT field{};
    GetWindowRect(input->handle(), &field);
    MapWindowPoints(HWND_DESKTOP, handle(), reinterpret_cast<POINT*>(&field), 2);
    RECT margin{0, 0, 4, 0};
    MapDialogRect(handle(), &margin);
    const int right = width - margin.right;
    if (right > field.left)
        MoveWindow(input->handle(), field.left, field.top, right - field.left, field.bottom - field.top, TRUE);
}

int CommandBar::onInputChange(WindowMessage&)
{
    if (loading)
        return 0;
    const String now = text();
    const char* s = now.c_str();
    // The first of these characters that the line holds decides.
    if (std::strchr(s, ' ')) {
    } else if (std::strchr(s, ',')) {
        canvas->polarMode = false;
    } else if (std::strchr(s, '<')) {
        canvas->polarMode = true;
    } else if (std::strchr(s, '@')) {
        canvas->relativeMode = !canvas->relativeMode;
        setPrompt(nullptr, "");
    } else {
        return 0;
    }
    canvas->showPrompt(nullptr);
    return 0;
}
