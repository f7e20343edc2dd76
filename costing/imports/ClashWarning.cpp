/*
 * Asks the user how to settle a name clash and turns the answer into bit flags. The layout is
 * worked out from the flags alone, without a window, and is used twice: by the constructor for the
 * first selection and by onInit to set up the choices and buttons. The answer starts as cancelled
 * and is replaced only when validate succeeds, so a dialog closed in another way reports a cancel.
 * The extra button goes through the same validate, with its own bit added to the result.
 */
#include "costing/imports/ClashWarning.h"

#include "framework/Dialog.h"

#include <windows.h>

ClashWarningLayout ClashWarningLayout::of(int initialFlags, int offerFlags)
{
    ClashWarningLayout layout;
    // The first choice wins over the third, and the middle one is the fallback: flags 0x5 select
    // 0, 0x4 selects 2, and 0 selects 1.
    layout.selected = (initialFlags & ClashChoice1) ? 0 : (initialFlags & ClashChoice3) ? 2 : 1;
    for (int i = 0; i < 3; ++i)
        layout.enabled[i] = (offerFlags & (1 << i)) != 0;
    const bool extra = (offerFlags & ClashOfferExtra) != 0;
    const bool cancel = (offerFlags & ClashOfferCancel) != 0;
    // Right-aligned: the buttons that stay close up towards Cancel's place.
    if (extra && cancel) {
        layout.okPlace = 0, layout.extraPlace = 1, layout.cancelPlace = 2;
    } else if (extra) {
        layout.okPlace = 1, layout.extraPlace = 2, layout.cancelPlace = -1;
    } else if (cancel) {
        layout.okPlace = 1, layout.extraPlace = -1, layout.cancelPlace = 2;
    } else {
        layout.okPlace = 2, layout.extraPlace = -1, layout.cancelPlace = -1;
    }
    return layout;
}

ClashWarningDialog::ClashWarningDialog(Window* owner, const char* information, const char* caption,
                                       int initialFlags, int offerFlags, int iconKind)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), information(information ? information : ""),
      caption(caption ? caption : ""), initialFlags(initialFlags), offerFlags(offerFlags), iconKind(iconKind),
      selected(ClashWarningLayout::of(initialFlags, offerFlags).selected)
{
}

namespace {

LPCSTR StandardIcon(int kind)
{
    // The mask keeps the icon bits of a message box type, so 0x30 gives the exclamation mark. With
    // none of the four, onInit leaves the template's icon alone.
    switch (kind & 0xF0) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

}  // namespace

int ClashWarningDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(caption.c_str());
    SetDlgItemTextA(h, ItemText, information.c_str());
    if (LPCSTR icon = StandardIcon(iconKind))
        SendDlgItemMessageA(h, ItemIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, icon)), 0);
    const ClashWarningLayout layout = ClashWarningLayout::of(initialFlags, offerFlags);
    const int choices[3] = {ItemChoice1, ItemChoice2, ItemChoice3};
    for (int i = 0; i < 3; ++i) {
        CheckDlgButton(h, choices[i], i == layout.selected ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(h, choices[i]), layout.enabled[i]);
    }
    // The three places as the template has them, from left to right.
    const int buttons[3] = {IDOK, ItemExtra, IDCANCEL};
    RECT places[3];
    for (int i = 0; i < 3; ++i) {
        // All three places are read before a button is moved; otherwise a later button would be
        // given a place already changed. They are turned from screen into client coordinates,
        // which SetWindowPos expects for a child window.
        GetWindowRect(GetDlgItem(h, buttons[i]), &places[i]);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&places[i]), 2);
    }
    // With the extra button but no Cancel, for example, OK takes the middle place, the extra
    // button takes Cancel's, and Cancel is hidden.
    const int placeOf[3] = {layout.okPlace, layout.extraPlace, layout.cancelPlace};
    for (int i = 0; i < 3; ++i) {
        HWND button = GetDlgItem(h, buttons[i]);
        if (placeOf[i] < 0) {
            ShowWindow(button, SW_HIDE);
            // Hiding a window does not disable it, so both are done.
            EnableWindow(button, FALSE);
            continue;
        }
        const RECT& r = places[placeOf[i]];
        SetWindowPos(button, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    onCommand(this, &ClashWarningDialog::onExtra, ItemExtra);
    centre(true);
    return 1;
}

int ClashWarningDialog::validate()
{
    // A refusal by the base class leaves the selection and the answer as they were.
    if (const int refused = FormDialog::validate())
        return refused;
    HWND h = handle();
    const int choices[3] = {ItemChoice1, ItemChoice2, ItemChoice3};
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(h, choices[i]) == BST_CHECKED)
            selected = i;
    // The middle choice with the extra button gives 0x2 | 0x80 = 0x82.
    acceptedFlags = ClashWarningLayout::result(selected, extraUsed);
    return 0;
}

int ClashWarningDialog::onExtra(WindowMessage&)
{
    // Set before validate, which builds the answer from it, and taken back on a refusal so that a
    // later OK does not carry the extra bit.
    extraUsed = true;
    if (validate() == 0)
        PostMessageA(handle(), WM_CLOSE, 0, 0);
    else
        extraUsed = false;
    return 1;
}

int ShowClashWarning(Window* owner, const char* information, const char* caption, int initialFlags, int offerFlags,
                     int iconKind)
{
    ClashWarningDialog dialog(owner, information, caption, initialFlags, offerFlags, iconKind);
    dialog.run(1);
    return dialog.answer();
}
