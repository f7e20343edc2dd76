#include "controls/EditBox.h"

#include "framework/Dialog.h"
#include "framework/Dispatch.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr unsigned EditSetFocus = 256;
constexpr unsigned EditKillFocus = 512;

// The stored texts end lines with LF; the edit control wants CR LF.
String withCarriageReturns(const String& text)
{
    String out;
    out.reserve(text.length() + 8);
    const char* s = text.c_str();
    for (int i = 0; s[i]; ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            out.appendChar('\r');
        out.appendChar(s[i]);
    }
    return out;
}

String withoutCarriageReturns(const String& text)
{
    String out;
    out.reserve(text.length() + 1);
    const char* s = text.c_str();
    for (int i = 0; s[i]; ++i) {
        if (s[i] == '\r' && s[i + 1] == '\n')
            continue;
        out.appendChar(s[i]);
    }
    return out;
}

unsigned childStyle(unsigned style)
{
    return style | WS_CHILD;
}

} // namespace

// ---- EditBox

EditBox::EditBox(Window* parent, int itemId, String* variable)
    : Control(parent, itemId, EditSetFocus, EditKillFocus, ValueText)
{
    setUp(variable);
}

EditBox::EditBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, String* variable)
    : Control(parent, rule, childStyle(style), controlId, EditSetFocus, EditKillFocus, ValueText)
{
    if (!(style & WS_BORDER))
        setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("EDIT");
    create();
    setUp(variable);
}

void EditBox::setUp(String* variable)
{
    setControlClass("EDIT");
    invalidBrush = new Brush(Colour(128, 0, 0));
    onCommand(this, &EditBox::onUpdate, controlId(), EditUpdateCode, nullptr);
    if (variable) {
        bindString(variable);
        load();
    }
}

EditBox::~EditBox()
{
    delete invalidBrush;
    invalidBrush = nullptr;
}

void EditBox::setWindowText(const String& text)
{
    const int was = updating;
    updating = 1;
    if (handle())
        SetWindowTextA(handle(), text.c_str());
    updating = was;
}

int EditBox::acceptText(String&, TextSelection&)
{
    return 1;
}

int EditBox::onUpdate(WindowMessage&)
{
    vet();
    return 0;
}

void EditBox::vet()
{
    if (updating || !handle())
        return;
    updating = 1;
    TextSelection chosen = selection();
    const String current = text();
    String candidate(current);
    const int accepted = acceptText(candidate, chosen);
    if (!accepted && current.equals(lastAccepted)) {
        updating = 0;
        return;
    }
    if (!candidate.equals(current)) {
        SetWindowTextA(handle(), candidate.c_str());
        setSelection(chosen.start, chosen.end);
    } else if (!accepted) {
        // The caret goes back to where it stood before the refused characters were typed.
        const int extra = current.length() - lastAccepted.length();
        if (chosen.start == chosen.end && extra > 0 && chosen.start >= extra)
            chosen.start = chosen.end = chosen.start - extra;
        SetWindowTextA(handle(), lastAccepted.c_str());
        setSelection(chosen.start, chosen.end);
    }
    if (accepted)
        lastAccepted = candidate;
    else
        WarningBeep(300, 300);
    invalidate(nullptr, true);
    updating = 0;
}

int EditBox::attach(HWND hwnd)
{
    const int answer = Control::attach(hwnd);
    lastAccepted = text();
    return answer;
}

Brush* EditBox::ctlColor(WindowMessage& m)
{
    textValue = text();
    if (!isEnabled() || (style() & ES_READONLY) || validate())
        return nullptr;
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    if (dc) {
        SetBkColor(dc, invalidBrush->colour.value);
        SetTextColor(dc, invalidTextColour.value);
    }
    return invalidBrush;
}

int EditBox::onMessage(WindowMessage& m)
{
    if (m.message == WM_CHAR) {
        if (m.wParam == '\t')
            return 1;
        if (m.wParam == '\r' && !(style() & ES_MULTILINE))
            return 1;
    }
    return Control::onMessage(m);
}

int EditBox::recreate()
{
    const String keep = text();
    const TextSelection chosen = selection();
    const int answer = Control::recreate();
    setWindowText(keep);
    setSelection(chosen.start, chosen.end);
    return answer;
}

void EditBox::onFocusGained()
{
    const TextSelection chosen = selection();
    if (chosen.start == chosen.end && handle())
        SendMessageA(handle(), EM_SETSEL, 0, -1);
}

int EditBox::save()
{
    textValue = withoutCarriageReturns(text());
    return ValueLink::save();
}

int EditBox::load()
{
    const int answer = ValueLink::load();
    if (!handle())
        return answer;
    setWindowText(withCarriageReturns(textValue));
    // Loaded texts pass the same vetting as typed ones (an empty number field becomes 0).
    vet();
    if (hasFocus(false))
        onFocusGained();
    return answer;
}

int EditBox::validate()
{
    if (handle())
        textValue = withoutCarriageReturns(text());
    return ValueLink::validate();
}

void EditBox::setReadOnly(bool on)
{
    if (handle())
        SendMessageA(handle(), EM_SETREADONLY, on ? TRUE : FALSE, 0);
    style();
}

TextSelection EditBox::selection()
{
    TextSelection out;
    if (!handle())
        return out;
    DWORD start = 0, end = 0;
    SendMessageA(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    out.start = static_cast<int>(start);
    out.end = static_cast<int>(end);
    return out;
}

void EditBox::setSelection(int start, int end)
{
    if (handle())
        SendMessageA(handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void EditBox::setInvalidColours(Colour background, Colour textColour, bool redraw)
{
    delete invalidBrush;
    invalidBrush = new Brush(background);
    invalidTextColour = textColour;
    if (redraw)
        invalidate(nullptr, true);
}

// ---- IntEdit

IntEdit::IntEdit(Window* parent, int itemId, int* variable, double minimum, double maximum, const char* format)
    : EditBox(parent, itemId)
{
    setUpInt(variable, minimum, maximum, format);
}

IntEdit::IntEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, double minimum,
                 double maximum, const char* format)
    : EditBox(parent, rule, style, controlId)
{
    setUpInt(variable, minimum, maximum, format);
}

void IntEdit::setUpInt(int* variable, double minimum, double maximum, const char* format)
{
    setIntFormat(format);
    // Both limits 0 means no range at all, not the range 0 to 0.
    if (minimum != 0 || maximum != 0)
        setRange(minimum, maximum);
    if (variable) {
        bindInt(variable);
        load();
    }
}

int IntEdit::acceptText(String& candidate, TextSelection& chosen)
{
    if (candidate.isEmpty()) {
        candidate = "0";
        chosen.start = 0;
        chosen.end = 1;
        return 1;
    }
    const char* s = candidate.c_str();
    if (*s == '+' || *s == '-')
        ++s;
    for (; *s; ++s)
        if (*s < '0' || *s > '9')
            return 0;
    return 1;
}

int IntEdit::setIntValue(int value, bool add)
{
    if (add) {
        String current = text();
        value += current.takeInt();
    }
    String shown;
    convert(ValueInt, &value, ValueText, &shown);
    setText(shown);
    invalidate(nullptr, true);
    return 1;
}

// ---- NumberEdit

NumberEdit::NumberEdit(Window* parent, int itemId, double* variable, int width, int decimals, double minimum,
                       double maximum, int numberMode)
    : EditBox(parent, itemId)
{
    setUpNumber(variable, width, decimals, minimum, maximum, numberMode);
}

NumberEdit::NumberEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, double* variable,
                       int width, int decimals, double minimum, double maximum, int numberMode)
    : EditBox(parent, rule, style, controlId)
{
    setUpNumber(variable, width, decimals, minimum, maximum, numberMode);
}

void NumberEdit::setUpNumber(double* variable, int width, int decimals, double minimum, double maximum, int mode)
{
    setNumberFormat(width, decimals);
    setNumberMode(mode);
    if (minimum != 0 || maximum != 0)
        setRange(minimum, maximum);
    if (variable) {
        bindDouble(variable);
        load();
    }
}

int NumberEdit::acceptText(String& candidate, TextSelection& chosen)
{
    if (candidate.isEmpty()) {
        formatDouble(0.0, candidate);
        chosen.start = 0;
        chosen.end = candidate.length();
        return 1;
    }
    return isNumberText(candidate.c_str()) ? 1 : 0;
}

int NumberEdit::setDoubleValue(double value, bool add)
{
    if (add)
        value += parseDouble(text());
    String shown;
    formatDouble(value, shown);
    setText(shown);
    invalidate(nullptr, true);
    return 1;
}

int NumberEdit::setIntValue(int value, bool add)
{
    return setDoubleValue(static_cast<double>(value), add);
}

// ---- SpinEdit

SpinEdit::SpinEdit(Window* parent, int itemId, int* variable, int minimum, int maximum, int stepValue)
    : IntEdit(parent, itemId, nullptr, minimum, maximum, nullptr), step(stepValue)
{
    if (handle() && !(GetWindowLongA(handle(), GWL_STYLE) & WS_VSCROLL)) {
        addStyle(WS_VSCROLL);
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    setUpArrows();
    if (variable) {
        bindInt(variable);
        load();
    }
}

SpinEdit::SpinEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable, int minimum,
                   int maximum, int stepValue)
    : IntEdit(parent, rule, style | WS_VSCROLL, controlId, nullptr, minimum, maximum, nullptr), step(stepValue)
{
    setUpArrows();
    if (variable) {
        bindInt(variable);
        load();
    }
}

void SpinEdit::setUpArrows()
{
    if (!handle())
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 2;
    info.nPage = 1;
    info.nPos = 1;
    SetScrollInfo(handle(), SB_VERT, &info, TRUE);
}

int SpinEdit::attach(HWND hwnd)
{
    const int answer = IntEdit::attach(hwnd);
    setUpArrows();
    return answer;
}

void SpinEdit::stepBy(bool up)
{
    if (!handle() || (style() & ES_READONLY))
        return;
    const int position = up ? 0 : 2;
    String current = text();
    int old = 0;
    convert(ValueText, &current, ValueInt, &old);
    const int value = old - (position - 1) * step;
    // Stepping from a value that is already out of range is never blocked.
    if (inRangeInt(value) || !inRangeInt(old)) {
        String shown;
        convert(ValueInt, &value, ValueText, &shown);
        setText(shown);
        invalidate(nullptr, true);
    }
    SetScrollPos(handle(), SB_VERT, 1, TRUE);
}

int SpinEdit::onMessage(WindowMessage& m)
{
    if (m.message == WM_VSCROLL && m.lParam == 0) {
        const int code = LOWORD(m.wParam);
        if (code == SB_LINEUP || code == SB_LINEDOWN)
            stepBy(code == SB_LINEUP);
        return 1;
    }
    return IntEdit::onMessage(m);
}

// ---- FindEditChild

namespace {

struct EditSearch {
    HWND self = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK findEdit(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<EditSearch*>(data);
    if (child == search->self)
        return TRUE;
    char name[16] = {};
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, "EDIT") == 0) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND FindEditChild(HWND window)
{
    if (!window)
        return nullptr;
    EditSearch search;
    search.self = window;
    EnumChildWindows(window, &findEdit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
