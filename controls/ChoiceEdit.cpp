/*
 * Makes an edit control behave as a chooser over a list of texts, with intValue as the current
 * index. Keys and clicks end in select, which sets the index, shows its text and selects it. load
 * goes the same way from the bound variable, so Escape undoes a choice that has not been saved.
 * acceptText answers from intValue, which keeps the shown text tied to the index.
 */
#include "controls/ChoiceEdit.h"

#include "foundation/Dictionary.h"

#include <windows.h>

#include <cctype>

ChoiceEdit::ChoiceEdit(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : EditBox(parent, rule, style | ES_AUTOHSCROLL, controlId)
{
    setUpChoices(variable);
}

ChoiceEdit::ChoiceEdit(Window* dialog, int itemId, int* variable) : EditBox(dialog, itemId)
{
    setUpChoices(variable);
}

void ChoiceEdit::setUpChoices(int* variable)
{
    ctrlKind = ValueInt;
    intValue = -1;
    bindInt(variable);
    // The list is still empty here, so this shows nothing and leaves intValue at -1. After adding
    // texts, call load() again to show the variable's choice.
    load();
}

ChoiceEdit::~ChoiceEdit()
{
    texts.deleteAllObjects();
}

int ChoiceEdit::addText(const char* text)
{
    texts.insertAt(new String(text ? text : ""), -1);
    return texts.count();
}

int ChoiceEdit::addTexts(const DynPtrArray<String>& list)
{
    for (const String* text : list)
        addText(text ? text->c_str() : "");
    return texts.count();
}

int ChoiceEdit::addDictionaryTexts(const int* numbers)
{
    for (const int* n = numbers; n && *n != -1; ++n)
        addText(TheDictionary().text(*n));
    return texts.count();
}

int ChoiceEdit::clear()
{
    texts.deleteAllObjects();
    // With no texts left this sets intValue to -1 but does not write the variable, so its index
    // can be loaded again once new texts are added.
    load();
    return 0;
}

String ChoiceEdit::text(int index) const
{
    if (index == -1)
        index = intValue;
    const String* text = texts.at(index);
    return text ? String(*text) : String();
}

int ChoiceEdit::select(int index)
{
    const bool names = index >= 0 && index < texts.count();
    // The index is set before the text because acceptText looks the text up through intValue.
    intValue = names ? index : -1;
    setWindowText(text(intValue));
    setSelection(0, -1);
    return names ? 1 : 0;
}

int ChoiceEdit::next()
{
    int index = intValue + 1;
    // With three texts the steps run 0, 1, 2, 0. With none, index 0 is passed on and select turns
    // it into -1.
    if (intValue < 0 || index >= texts.count())
        index = 0;
    return select(index);
}

int ChoiceEdit::load()
{
    const int answer = ValueLink::load();
    select(intValue);
    return answer;
}

int ChoiceEdit::acceptText(String& candidate, TextSelection& chosen)
{
    candidate = text(-1);
    chosen.start = 0;
    chosen.end = candidate.length();
    return 1;
}

int ChoiceEdit::findStartingWith(char c) const
{
    const int n = texts.count();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented characters can have in a signed char.
    const int wanted = std::tolower(static_cast<unsigned char>(c));
    auto starts = [&](int i) {
        const String* text = texts.at(i);
        return text && !text->isEmpty() && std::tolower(static_cast<unsigned char>(text->firstChar())) == wanted;
    };
    const int current = intValue >= 0 && intValue < n ? intValue : -1;
    // With four texts and 2 current, the order is 3, then 0 and 1 in the second loop. With no
    // current text this loop covers the whole list and the second one does nothing.
    for (int i = current + 1; i < n; ++i)
        if (starts(i))
            return i;
    for (int i = 0; i < current; ++i)
        if (starts(i))
            return i;
    return -1;
}

int ChoiceEdit::onChar(WindowMessage& m)
{
    const char c = static_cast<char>(m.wParam);
    switch (c) {
    case 27:
        load();
        break;
    case ' ':
        next();
        break;
    case '\t':
    case '\r':
        break;
    default: {
        const int found = findStartingWith(c);
        if (found >= 0)
            select(found);
        break;
    }
    }
    return 1;
}

int ChoiceEdit::onButtonDown(WindowMessage& m)
{
    if (m.isButton(1) && handle()) {
        pressed = 1;
        // Capture brings the button release here even when the mouse has left the field, so
        // pressed is cleared.
        SetCapture(handle());
    }
    return 1;
}

int ChoiceEdit::onButtonUp(WindowMessage& m)
{
    if (m.isButton(1) && pressed) {
        const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
        IntRect client;
        clientRect(client);
        // Releasing outside the field abandons the click. Captured coordinates can be negative,
        // hence the signed casts above.
        if (client.containsPoint(at))
            next();
        pressed = 0;
        ReleaseCapture();
    }
    return 1;
}

int ChoiceEdit::onMouseMove(WindowMessage& m)
{
    if (!(m.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        setFocus(false);
    return 0;
}

int ChoiceEdit::onFocus(WindowMessage& m)
{
    if (m.message == WM_SETFOCUS)
        setSelection(0, -1);
    return 0;
}

int ChoiceEdit::onMessage(WindowMessage& m)
{
    // In a dialog Escape belongs to the field (it restores the value), not to the dialog's Cancel.
    if (m.message == WM_GETDLGCODE) {
        const MSG* queued = reinterpret_cast<const MSG*>(m.lParam);
        const int code = EditBox::onMessage(m);
        // lParam is null when the system asks in general and not about one message. The Escape key
        // code and the Escape character are both 27, so one comparison serves both messages.
        if (queued && (queued->message == WM_KEYDOWN || queued->message == WM_CHAR) && queued->wParam == VK_ESCAPE)
            return code | DLGC_WANTMESSAGE;
        return code;
    }
    return EditBox::onMessage(m);
}
