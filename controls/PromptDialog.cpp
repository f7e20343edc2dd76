/*
 * Asks for one line, several lines or a number in a dialog, and shows a short note in a popup that
 * closes itself. The prompt dialog chooses its edit control when it is initialised: a number
 * pointer gives a NumberEdit, otherwise the string pointer is used, and extra lines stretch the
 * template. The note is measured, placed inside the work area and given the focus; losing the
 * focus, a click or Escape then asks for its deletion, which is requested at most once.
 */
#include "controls/PromptDialog.h"

#include "controls/EditBox.h"
#include "controls/IntroWindow.h"
#include "controls/StaticText.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <windows.h>

namespace {

// Shifts a control down by dy and keeps its size; an item the dialog does not have is skipped.
void moveItem(HWND dialog, int itemId, int dy)
{
    const IntRect r = DialogItemRect(dialog, itemId);
    if (HWND item = GetDlgItem(dialog, itemId))
        SetWindowPos(item, nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// ---- PromptDialog

PromptDialog::PromptDialog(Window* parent, const char* captionText, const char* promptText, String* value,
                           int lineCount)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), textValue(value), lines(lineCount < 1 ? 1 : lineCount),
      caption(captionText), prompt(promptText)
{
}

// Keeps the pointer and not the number, so the variable behind value must live as long as the
// dialog uses it. The caller receives a dialog made with new; its string pointer is null, and a
// non-null value is what makes onInit choose the number field.
PromptDialog* PromptDialog::constructNumber(Window* parent, const char* caption, const char* prompt, double* value,
                                            int width, int decimalCount, double low, double high)
{
    auto* dialog = new PromptDialog(parent, caption, prompt, nullptr, 1);
    dialog->numberValue = value;
    dialog->numberWidth = width;
    dialog->decimals = decimalCount;
    dialog->minimum = low;
    dialog->maximum = high;
    return dialog;
}

int PromptDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setText(caption.c_str());
    auto* promptLine = new StaticText(this, ItemPrompt);
    promptLine->setText(prompt);

    EditBox* edit;
    if (numberValue)
        edit = new NumberEdit(this, ItemEdit, numberValue, numberWidth, decimals, minimum, maximum, NumberPlain);
    else
        edit = new EditBox(this, ItemEdit, textValue);

    // Makes room for the extra lines: with three lines and a field 20 pixels high, extra is 40,
    // the field becomes 60 high, both buttons move down by 40 and the dialog grows by 40. A number
    // field stays on one line whatever the count.
    if (lines > 1 && !numberValue) {
        const IntRect field = DialogItemRect(h, ItemEdit);
        const int extra = (lines - 1) * field.height();
        edit->setRect(IntRect(field.left, field.top, field.right, field.top + lines * field.height()), false);
        moveItem(h, IDOK, extra);
        moveItem(h, IDCANCEL, extra);
        RECT own{};
        GetWindowRect(h, &own);
        SetWindowPos(h, nullptr, 0, 0, own.right - own.left, own.bottom - own.top + extra,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Multi-line is fixed when the edit is made: a new window of the same place takes it.
        edit->setStyle(edit->style() | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL);
        edit->recreate();
        // Asks the dialog manager to leave all keys to the edit, so that Enter starts a new line
        // instead of pressing the default button.
        edit->setDialogCode(edit->dialogCode() | DLGC_WANTALLKEYS);
        // The window was just made anew, so the value is loaded into it again.
        if (textValue)
            edit->load();
    }

    edit->setFocus(false);
    // Centring comes after the dialog has grown, so that its final size is the one centred.
    centre(true);
    return 0;
}

// ---- NotePopup

NotePopup::NotePopup(Window* parent, const char* noteText, bool showNow)
    : Panel(parent, new LayoutRule(), WS_POPUP, WS_EX_TOPMOST), text(noteText)
{
    if (DrawContext* context = drawContext()) {
        LogFont record;
        SystemLogFont(record, SystemFontStatus);
        if (record.lfFaceName[0])
            context->pushFont(new Font(record));
    }
    where = cursorPos();
    if (showNow)
        show();
}

NotePopup::~NotePopup()
{
    // Messages that still arrive while the window goes away then find the note closed and request
    // no second deletion.
    closed = 1;
}

// Limits the size first and the position afterwards. Because the width is then never more than the
// work area's, moving the note left from the right edge cannot push it past the left edge, and the
// same holds for the height. In a work area from 0 to 1000, a note 200 wide asked for at 900 lands
// at 800.
IntRect NotePopup::placement(const IntPoint& at, const IntPoint& textSize, const IntRect& work)
{
    const int p = Margin + Shadow + 16;
    int width = textSize.x + p;
    int height = textSize.y + p;
    if (width > work.width())
        width = work.width();
    if (height > work.height())
        height = work.height();
    int left = at.x;
    int top = at.y;
    if (left < work.left)
        left = work.left;
    if (top < work.top)
        top = work.top;
    if (left + width > work.right)
        left = work.right - width;
    if (top + height > work.bottom)
        top = work.bottom - height;
    return IntRect(left, top, left + width, top + height);
}

// Hides the note while it is measured and moved, so it appears only in its final place. The text
// is laid out across the full width of the work area, and the rectangle it used gives the size for
// placement().
void NotePopup::show()
{
    if (!handle())
        return;
    Window::show(SW_HIDE);
    const IntRect work = WorkArea();
    IntPoint size;
    if (DrawContext* context = drawContext()) {
        context->begin();
        const IntRect used = context->drawWrappedText(IntRect(0, 0, work.width(), 0), text.c_str(), 2, 2);
        context->end();
        size = IntPoint(used.width(), used.height());
    }
    setRect(placement(where, size, work), true);
    Window::show(SW_SHOW);
    // The note needs the focus, since WM_KILLFOCUS is one of the messages that close it.
    setFocus(false);
}

int NotePopup::eraseBackground(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 0;
    IntRect c;
    clientRect(c);
    const int m = Margin;
    const int s = Shadow;
    // The body leaves the margin free on all four sides and the shadow's width as well on the
    // right and at the bottom; the frame colour fills the ring around it.
    const IntRect body(c.left + m, c.top + m, c.right - m - s, c.bottom - m - s);
    Brush frame(SystemColour(COLOR_ACTIVECAPTION));
    Brush window(SystemColour(COLOR_WINDOW));
    context->fillOutside(IntRect(c.left, c.top, c.right - s, c.bottom - s), body, &frame);
    context->fillRect(body, &window);
    // The shadow is offset by 8 pixels and lets the desktop show through its gaps.
    context->hatchRect(IntRect(c.left + 8, c.bottom - s, c.right - s + 8, c.bottom - s + 8), Colour(0, 0, 0));
    context->hatchRect(IntRect(c.right - s, c.top + 8, c.right - s + 8, c.bottom - s + 8), Colour(0, 0, 0));
    return 1;
}

int NotePopup::paint(WindowMessage&)
{
    DrawContext* context = drawContext();
    if (!context)
        return 1;
    IntRect c;
    clientRect(c);
    const IntRect r(c.left + Margin + 4, c.top + Margin + 6, c.right - Margin - Shadow, c.bottom - Margin - Shadow);
    const Colour ink = SystemColour(COLOR_WINDOWTEXT);
    // Keeps the body colour from eraseBackground visible behind the letters.
    context->setBkMode(TRANSPARENT);
    context->drawWrappedText(r, text.c_str(), 2, 2, &ink);
    return 1;
}

// One closing can bring several of the triggering messages, for example a click followed by the
// loss of focus; the flag lets only the first through. The deletion is deferred because the note's
// own message handler is still running.
void NotePopup::requestDeletion()
{
    if (closed)
        return;
    closed = 1;
    deleteLater();
}

int NotePopup::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
        requestDeletion();
        break;
    case WM_KEYDOWN:
        if (m.wParam == VK_ESCAPE)
            requestDeletion();
        break;
    case WM_NCDESTROY:
        // The window is already going, so later requests are turned away.
        closed = 1;
        break;
    default:
        break;
    }
    return 0;
}
